#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Marks a listener that no object owns (`Engine::Unowned`): whoever adds it keeps what it refers to alive for as
// long as the event may be raised.
struct UnownedListener {};
inline constexpr UnownedListener Unowned{};

// Tells whether a listener's owner still lives. Every listener names its owner (`object.Guard()`), or says
// `Engine::Unowned`.
class ListenerGuard {
 public:
  explicit ListenerGuard(std::weak_ptr<const void> ownerLife) : _owner(std::move(ownerLife)), _owned(true) {}
  ListenerGuard(UnownedListener) {}  // NOLINT: `Engine::Unowned` reads as the guard

  bool Alive() const { return !_owned || !_owner.expired(); }

 private:
  std::weak_ptr<const void> _owner;
  bool _owned = false;
};

// An ordered list walked over a snapshot without copying it: a walk shares the list, and a change made while a walk
// holds it copies the list first, so the walk goes on over the list as it was when it began.
template <class Item>
class SnapshotList {
 public:
  using Items = std::vector<Item>;

  // For a walk: keeps the list as it is for as long as the walk holds it.
  std::shared_ptr<const Items> Snapshot() const { return _items; }
  // For a look that calls nothing.
  const Items& items() const {
    static const Items none;
    return _items ? *_items : none;
  }
  // The list to change in place; a copy of its own when a walk holds the present one.
  Items& Change() {
    if (!_items) {
      _items = std::make_shared<Items>();
    } else if (_items.use_count() > 1) {
      _items = std::make_shared<Items>(*_items);
    }
    return *_items;
  }

 private:
  std::shared_ptr<Items> _items;
};

// An event hook with ordered listeners. Template listeners are wired when a template builds its object and stay
// for the object's life; run-time listeners come and go (`RemoveAllListeners` removes only these).
// `Invoke` calls template listeners first, then run-time ones, each in the order added, over a snapshot taken at
// invocation: a listener added or removed meanwhile does not change that call. A listener whose owner is gone is
// skipped, and is never called again.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  void AddTemplateListener(Listener listener, ListenerGuard guard) {
    auto& entries = _entries.Change();
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(_templateCount++),
                   Entry{0, std::move(listener), std::move(guard)});
  }
  ListenerId AddListener(Listener listener, ListenerGuard guard) {
    const ListenerId id = _nextId++;
    _entries.Change().push_back(Entry{id, std::move(listener), std::move(guard)});
    return id;
  }
  void RemoveListener(ListenerId id) {
    const auto& present = _entries.items();
    const auto found = std::find_if(present.begin() + static_cast<std::ptrdiff_t>(_templateCount), present.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    if (found == present.end()) return;
    const auto at = found - present.begin();
    auto& entries = _entries.Change();
    entries.erase(entries.begin() + at);
  }
  void RemoveAllListeners() {
    if (_entries.items().size() == _templateCount) return;
    auto& entries = _entries.Change();
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(_templateCount), entries.end());
  }
  std::size_t ListenerCount() const { return _entries.items().size(); }

  void Invoke(Args... args) const {
    const auto snapshot = _entries.Snapshot();
    if (!snapshot) return;
    for (const Entry& entry : *snapshot) {
      if (entry.guard.Alive()) entry.listener(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;  // 0 for template listeners
    Listener listener;
    ListenerGuard guard;
  };
  SnapshotList<Entry> _entries;  // the template listeners, then the run-time ones
  std::size_t _templateCount = 0;
  ListenerId _nextId = 1;
};

// A multicast callback (the armies' mode events): an ordered list of (subscriber, call) entries.
// Unsubscribing removes the last entry of that subscriber; raising walks a snapshot and skips subscribers that
// are gone.
template <class... Args>
class Multicast {
 public:
  using Callback = std::function<void(Args...)>;

  void Subscribe(const void* subscriber, Callback callback, ListenerGuard guard) {
    _entries.Change().push_back(Entry{subscriber, std::move(callback), std::move(guard)});
  }
  void Unsubscribe(const void* subscriber) {
    const auto& present = _entries.items();
    const auto found = std::find_if(present.rbegin(), present.rend(),
                                    [subscriber](const Entry& entry) { return entry.subscriber == subscriber; });
    if (found == present.rend()) return;
    const auto at = std::prev(found.base()) - present.begin();
    auto& entries = _entries.Change();
    entries.erase(entries.begin() + at);
  }
  std::size_t Count() const { return _entries.items().size(); }
  void Clear() {
    if (Count() > 0) _entries.Change().clear();
  }

  void Raise(Args... args) const {
    const auto snapshot = _entries.Snapshot();
    if (!snapshot) return;
    for (const Entry& entry : *snapshot) {
      if (entry.guard.Alive()) entry.callback(args...);
    }
  }

 private:
  struct Entry {
    const void* subscriber;
    Callback callback;
    ListenerGuard guard;
  };
  SnapshotList<Entry> _entries;
};

}  // namespace Engine
