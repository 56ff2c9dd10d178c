#pragma once
#include <cstdint>
#include <functional>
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
    _template.push_back(Entry{0, std::move(listener), std::move(guard)});
  }
  ListenerId AddListener(Listener listener, ListenerGuard guard) {
    const ListenerId id = _nextId++;
    _runtime.push_back(Entry{id, std::move(listener), std::move(guard)});
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(_runtime, [id](const Entry& entry) { return entry.id == id; });
  }
  void RemoveAllListeners() { _runtime.clear(); }
  std::size_t ListenerCount() const { return _template.size() + _runtime.size(); }

  void Invoke(Args... args) const {
    if (_template.empty() && _runtime.empty()) return;
    std::vector<Entry> snapshot;
    snapshot.reserve(_template.size() + _runtime.size());
    snapshot.insert(snapshot.end(), _template.begin(), _template.end());
    snapshot.insert(snapshot.end(), _runtime.begin(), _runtime.end());
    for (const Entry& entry : snapshot) {
      if (entry.guard.Alive()) entry.listener(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
    ListenerGuard guard;
  };
  std::vector<Entry> _template;
  std::vector<Entry> _runtime;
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
    _entries.push_back(Entry{subscriber, std::move(callback), std::move(guard)});
  }
  void Unsubscribe(const void* subscriber) {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
      if (it->subscriber == subscriber) {
        _entries.erase(std::next(it).base());
        return;
      }
    }
  }
  std::size_t Count() const { return _entries.size(); }
  void Clear() { _entries.clear(); }

  void Raise(Args... args) const {
    if (_entries.empty()) return;
    const std::vector<Entry> snapshot = _entries;
    for (const Entry& entry : snapshot) {
      if (entry.guard.Alive()) entry.callback(args...);
    }
  }

 private:
  struct Entry {
    const void* subscriber;
    Callback callback;
    ListenerGuard guard;
  };
  std::vector<Entry> _entries;
};

}  // namespace Engine
