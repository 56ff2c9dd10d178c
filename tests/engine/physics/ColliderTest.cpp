/*
 * Checks that circle colliders and their bodies stay in step while components are added, disabled,
 * resized, replaced or destroyed. Two circles are driven at each other along the x axis, and where
 * they end up tells whether they touched and how large they were at that moment. Each case of the
 * table makes its change between building the pair and letting time run; the last test works on
 * bodies that have come to rest.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

// One circle of radius 0.5 on each side, driven at each other at 3 units/s from x = ∓2.
struct Side {
  GameObject* object;
  Rigidbody2D* body;
  CircleCollider2D* circle;
};

// With colliderFirst the collider is added while the object has no body, so the body that comes
// later has to take it up. The velocity points toward x = 0 from either side.
Side MakeSide(World& world, const char* name, float x, bool colliderFirst = false) {
  GameObject& object = world.CreateGameObject(name);
  object.transform().SetPosition({x, 0, 0});
  CircleCollider2D* circle = colliderFirst ? &object.AddComponent<CircleCollider2D>() : nullptr;
  Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
  if (!circle) circle = &object.AddComponent<CircleCollider2D>();
  body.SetVelocity({x < 0 ? 3.0f : -3.0f, 0});
  return {&object, &body, circle};
}

float X(const GameObject& object) { return object.transform().position().x; }

// The right side's body destroyed and, a frame later, a new one added, driven as before.
void ReplaceBody(Runtime& runtime, Side&, Side& right) {
  Destroy(*right.body);
  runtime.Step();
  // The old body is gone after the step, so the side has to point to the new one before it is used
  // again.
  right.body = &right.object->AddComponent<Rigidbody2D>();
  right.body->SetVelocity({-3, 0});
}

TEST(ColliderTest, DrivenCirclesStopAtTheirContactDistanceOrPassThrough) {
  using Arrange = void (*)(Runtime&, Side & left, Side & right);
  struct Case {
    const char* name;
    Arrange setup;
    std::optional<float> contactDistance;  // none: the left circle passes unhindered
    bool colliderFirst = false;
  };
  // Two circles of radius 0.5 touch at distance 1. A radius of 1.5 makes that 1.5 + 0.5 = 2. An x
  // scale of -2 doubles the radius whatever its sign, giving 1 + 0.5 = 1.5. An offset of -0.5
  // moves the right circle but not its object, so the objects stop 0.5 further apart, at 1.5.
  const Case cases[] = {
      {"plain", [](Runtime&, Side&, Side&) {}, 1.0f},
      {"collider added before its body", [](Runtime&, Side&, Side&) {}, 1.0f, true},
      {"collider disabled", [](Runtime&, Side&, Side& r) { r.circle->SetEnabled(false); }, std::nullopt},
      {"collider disabled and enabled again",
       [](Runtime& runtime, Side&, Side& r) {
         r.circle->SetEnabled(false);
         // The frame in between lets the collider really be off for a while, so enabling it has to
         // bring the contact back.
         runtime.Step();
         r.circle->SetEnabled(true);
       },
       1.0f},
      {"object inactive", [](Runtime&, Side&, Side& r) { r.object->SetActive(false); }, std::nullopt},
      {"trigger", [](Runtime&, Side&, Side& r) { r.circle->SetIsTrigger(true); }, std::nullopt},
      {"mask leaves out the other's category", [](Runtime&, Side&, Side& r) { r.circle->SetFilter(0x0002, 0xFFFE); },
       std::nullopt},
      {"layers that accept each other",
       [](Runtime&, Side& l, Side& r) {
         // The masks cross over: each circle accepts the category that the other one has.
         l.circle->SetFilter(0x0002, 0x0004);
         r.circle->SetFilter(0x0004, 0x0002);
       },
       1.0f},
      {"radius grown after wake", [](Runtime&, Side&, Side& r) { r.circle->SetRadius(1.5f); }, 2.0f},
      {"object scaled after wake", [](Runtime&, Side&, Side& r) { r.object->transform().SetLocalScale({-2, 1, 1}); },
       1.5f},
      {"offset toward the other", [](Runtime&, Side&, Side& r) { r.circle->SetOffset({-0.5f, 0}); }, 1.5f},
      {"body destroyed", [](Runtime&, Side&, Side& r) { Destroy(*r.body); }, std::nullopt},
      {"body replaced", ReplaceBody, 1.0f},
      {"body replaced, then the object scaled",
       [](Runtime& runtime, Side& l, Side& r) {
         ReplaceBody(runtime, l, r);
         // The new body gets a frame of its own first, so the scaling has to resize a circle that
         // already sits on the replacement.
         runtime.Step();
         r.object->transform().SetLocalScale({2, 1, 1});
       },
       1.5f},
      {"collider destroyed as the object is scaled",
       [](Runtime&, Side&, Side& r) {
         // Both changes fall in the same frame, and the resize must not bring back a collider that
         // is on its way out.
         Destroy(*r.circle);
         r.object->transform().SetLocalScale({2, 1, 1});
       },
       std::nullopt},
      {"facing turned and back",
       [](Runtime& runtime, Side&, Side& r) {
         r.object->transform().SetLocalScale({-1, 1, 1});
         runtime.Step();
         r.object->transform().SetLocalScale({1, 1, 1});
       },
       1.0f},
      {"object destroyed", [](Runtime&, Side&, Side& r) { Destroy(*r.object); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime runtime;  // a fresh world for each pair
    Side left = MakeSide(runtime.world(), "left", -2);
    Side right = MakeSide(runtime.world(), "right", 2, c.colliderFirst);
    c.setup(runtime, left, right);
    // From 4 apart and closing at 6 units/s, circles with contact distance 1 meet after (4 - 1) /
    // 6 = 0.5 s; the rest of the time shows that they stay there.
    runtime.StepSeconds(2);
    if (c.contactDistance) {
      EXPECT_NEAR(X(*right.object) - X(*left.object), *c.contactDistance, 0.02);
    } else {
      // Only the left object is read here, since in one case the right one no longer exists.
      // Unhindered, the left goes from -2 at 3 units/s for 2 s to 4.
      EXPECT_NEAR(X(*left.object), 4, 1e-3);
    }
  }
}

// A fighter at rest sets its facing again every frame, which leaves its body where it is and lets it sleep; one
// walking into it must still push it aside, and it must still follow a move by code.
TEST(ColliderTest, ARestingBodyKeepingItsFacingIsStillPushedAndMoved) {
  Runtime runtime;
  Side left = MakeSide(runtime.world(), "left", -4);
  Side right = MakeSide(runtime.world(), "right", 2);
  left.body->SetVelocity({});
  right.body->SetVelocity({});
  auto restFor = [&](float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      right.object->transform().SetLocalScale({1, 1, 1});
      runtime.Step();
    }
  };
  restFor(1);  // long enough to fall asleep
  // The gap of 6 shrinks to the contact distance of 1 after 5 / 6 s, which leaves more than a
  // second of pushing to move the right body from 2 to beyond 2.5.
  left.body->SetVelocity({6, 0});
  restFor(2);
  EXPECT_GT(X(*right.object), 2.5f);
  EXPECT_NEAR(X(*right.object) - X(*left.object), 1.0f, 0.02);

  right.body->SetVelocity({});
  left.body->SetVelocity({});
  // Both lie still for a second again, so the move below meets a body at rest.
  restFor(1);
  // At 0.5 apart the circles overlap by half of their contact distance. They can only be pushed
  // back to 1 if the body followed its transform and takes part in the contact again.
  right.object->transform().SetPosition({X(*left.object) + 0.5f, 0, 0});  // into the other, by code
  restFor(1);
  EXPECT_NEAR(X(*right.object) - X(*left.object), 1.0f, 0.02);
}

}  // namespace
}  // namespace Engine
