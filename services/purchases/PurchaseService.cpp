/*
 * Runs at most one purchase at a time, held in `current` from the request until the player's
 * answer or a reset. Purchase fills it and shows the screen, whose buttons lead to Answer, which
 * empties it and reports the result.
 */
#include "services/purchases/PurchaseService.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "services/purchases/PurchaseScreen.h"

namespace Services::Purchases {

namespace {

// The purchase waiting for the player's answer.
struct Waiting {
  Product product;
  PurchaseService::Completion onDone;
  Engine::ListenerGuard guard{Engine::Unowned};  // the buyer's, set with the purchase
  Engine::Ref<Engine::GameObject> screen;
  Engine::Object life;  // guards the screen's buttons against outliving this purchase
};
std::unique_ptr<Waiting> current;

void TakeDown(Waiting& purchase) {
  // The screen may already be gone, in which case there is nothing to destroy.
  if (Engine::GameObject* screen = purchase.screen.Get()) Engine::Destroy(*screen);
}

void Answer(bool confirmed) {
  // Emptying `current` first lets `onDone` start another purchase at once, and makes a second
  // answer find nothing and return.
  std::unique_ptr<Waiting> purchase = std::move(current);
  if (!purchase) return;
  TakeDown(*purchase);
  Engine::Log::Info("Purchase of " + purchase->product.id + (confirmed ? ": confirmed" : ": cancelled"));
  // When the buyer is gone the screen is still taken down, but nobody is told.
  if (purchase->guard.Alive()) purchase->onDone(confirmed ? PurchaseResult::Purchased : PurchaseResult::Cancelled);
}

}  // namespace

void PurchaseService::Purchase(const Product& product, Completion onDone, Engine::ListenerGuard guard) {
  if (current) {
    Engine::Log::Error("Purchase of " + product.id + " refused: another purchase waits for its answer");
    if (guard.Alive()) onDone(PurchaseResult::Refused);
    return;
  }
  current = std::make_unique<Waiting>();
  current->product = product;
  current->onDone = std::move(onDone);
  current->guard = std::move(guard);
  // The guard comes from `life` inside the new record, so `current` must be filled before the
  // screen is built.
  current->screen = &PurchaseScreen::Build(product, Answer, current->life.Guard());
}

bool PurchaseService::waiting() { return current != nullptr; }

void PurchaseService::Reset() {
  // The record holds the reference to the screen, so the screen goes first.
  if (current) TakeDown(*current);
  current.reset();
}

}  // namespace Services::Purchases
