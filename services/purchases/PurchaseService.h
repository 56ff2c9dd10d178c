#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace Services::Purchases {

// One thing the shop sells through the platform's store.
struct Product {
  std::string id;     // the store's product id, e.g. "gems_500"
  std::string title;  // what the player gets, e.g. "500 Gems"
  std::string price;  // as the store shows it, e.g. "$4.99"
};

enum class PurchaseResult { Purchased, Cancelled, Refused };

// The stand-in for a platform store: it asks the player to confirm on a screen of its own and then reports the
// purchase as made. Nothing is charged and no payment data exists; a platform build replaces this service with
// one that talks to its store. Main thread only, while the engine runs.
class PurchaseService {
 public:
  using Completion = std::function<void(PurchaseResult)>;

  // Asks for `product`; `onDone` runs once, on the main thread, while `guard` is alive: Purchased when the player
  // confirms, Cancelled when they decline. While another purchase waits for its answer the request is Refused at
  // once and nothing is shown.
  static void Purchase(const Product& product, Completion onDone, Engine::ListenerGuard guard);
  static bool waiting();
  // Takes down a waiting confirmation without an answer (tests, a new run).
  static void Reset();
};

}  // namespace Services::Purchases
