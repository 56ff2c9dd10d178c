/*
 * Checks that Rigidbody2D turns velocity, impulses, forces, drag and moves by code into the right
 * motion. Expected values come from arithmetic on a step of 1/60 s, one for each frame, and are
 * compared with the velocity of the body and the position of its transform. Some cases make their
 * calls inside a BuildScope, which holds back waking until it closes, to show that settings made
 * before wake count as much as later ones.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

class RigidbodyTest : public ::testing::Test {
 protected:
  Runtime runtime;
  World& world = runtime.world();

  // The position is set before the body is added, so the body starts there and need not follow a
  // move afterwards.
  Rigidbody2D& MakeBody(const std::string& name, Vector3 position, Vector2 velocity = {}) {
    GameObject& object = world.CreateGameObject(name);
    object.transform().SetPosition(position);
    Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
    body.SetVelocity(velocity);
    return body;
  }
};

Vector3 PositionOf(const Component& component) { return component.transform().position(); }

constexpr float STEP = 1.0f / 60.0f;

TEST_F(RigidbodyTest, VelocityMovesTheBodyByVelocityTimesTimeAndKeepsDepth) {
  struct Case {
    const char* name;
    RigidbodyType2D type;
    bool setBeforeWake;
  };
  const Case cases[] = {
      {"dynamic, set after wake", RigidbodyType2D::Dynamic, false},
      {"dynamic, set before wake", RigidbodyType2D::Dynamic, true},
      {"kinematic, set after wake", RigidbodyType2D::Kinematic, false},
      {"kinematic, set before wake", RigidbodyType2D::Kinematic, true},
  };
  // The bodies of earlier cases stay in the world and share the same path, but without colliders
  // they cannot disturb each other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody2D* body = nullptr;
    {
      // Objects made in this scope wake when it closes, so the calls inside it reach a body that
      // has not woken yet.
      World::BuildScope scope(world);
      GameObject& object = world.CreateGameObject(c.name);
      object.transform().SetPosition({1, 2, 7});
      body = &object.AddComponent<Rigidbody2D>();
      if (c.setBeforeWake) {
        body->SetBodyType(c.type);
        body->SetVelocity({3, 0});
      }
    }
    if (!c.setBeforeWake) {
      body->SetBodyType(c.type);
      body->SetVelocity({3, 0});
    }
    EXPECT_EQ(body->velocity(), (Vector2{3, 0}));
    runtime.StepFrames(60);
    // 60 steps of 1/60 s at 3 units/s add 3 to the starting x of 1. The depth of 7 means nothing
    // to 2D physics and must come through untouched.
    EXPECT_NEAR(PositionOf(*body).x, 4, 1e-3);
    EXPECT_FLOAT_EQ(PositionOf(*body).y, 2);
    EXPECT_FLOAT_EQ(PositionOf(*body).z, 7);
  }
}

TEST_F(RigidbodyTest, ImpulseChangesVelocityAtOnceAndForceOverTheNextStep) {
  struct Case {
    float mass;
    bool beforeWake;
  };
  for (const Case c : {Case{0.5f, false}, Case{1, false}, Case{4, false}, Case{4, true}}) {
    SCOPED_TRACE(testing::Message() << "mass " << c.mass << (c.beforeWake ? ", before wake" : ""));
    // An impulse changes the velocity at once by impulse / mass: with mass 4, (2, -1) gives (0.5,
    // -0.25). The force added after it must not show until a step has run.
    auto push = [&c](Rigidbody2D& body) {
      body.SetMass(c.mass);
      body.AddForce({2, -1}, ForceMode2D::Impulse);
      EXPECT_NEAR(body.velocity().x, 2 / c.mass, 1e-5);
      EXPECT_NEAR(body.velocity().y, -1 / c.mass, 1e-5);
      body.AddForce({6, 0});
      EXPECT_NEAR(body.velocity().x, 2 / c.mass, 1e-5) << "a force waits for the step";
    };
    Rigidbody2D* body = nullptr;
    {
      World::BuildScope scope(world);
      body = &world.CreateGameObject("body").AddComponent<Rigidbody2D>();
      if (c.beforeWake) push(*body);
    }
    if (!c.beforeWake) push(*body);
    runtime.Step();
    // Over one step the force adds 6 * STEP / mass on top of the impulse: with mass 4 that is (2 +
    // 0.1) / 4 = 0.525.
    EXPECT_NEAR(body->velocity().x, (2 + 6 * STEP) / c.mass, 1e-5);
    runtime.Step();
    EXPECT_NEAR(body->velocity().x, (2 + 6 * STEP) / c.mass, 1e-5) << "a force acts for one step only";
  }
}

TEST_F(RigidbodyTest, MassSurvivesWhatMakesBox2DRecomputeIt) {
  struct Case {
    const char* name;
    void (*change)(Rigidbody2D&, CircleCollider2D&);
  };
  const Case cases[] = {
      {"nothing", [](Rigidbody2D&, CircleCollider2D&) {}},
      {"kinematic and back", [](Rigidbody2D& body, CircleCollider2D&) {
         body.SetBodyType(RigidbodyType2D::Kinematic);
         body.SetBodyType(RigidbodyType2D::Dynamic);
       }},
      {"radius changed", [](Rigidbody2D&, CircleCollider2D& circle) { circle.SetRadius(2); }},
      {"collider disabled", [](Rigidbody2D&, CircleCollider2D& circle) { circle.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody2D& body = MakeBody(c.name, {});
    CircleCollider2D& circle = body.gameObject().AddComponent<CircleCollider2D>();
    // Box2D works out a body's mass from its shapes when its type or its shapes change, which
    // would replace the mass given here unless it is set again after each such change.
    body.SetMass(4);
    c.change(body, circle);
    // The impulse shows the mass that the physics really uses, which the mass() getter alone might
    // not: 4 / 4 = 1.
    body.AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 1, 1e-5);
  }
}

TEST_F(RigidbodyTest, DragDividesVelocityEachStep) {
  Rigidbody2D& body = MakeBody("body", {}, {3, 0});
  body.SetDrag(2);
  runtime.Step();
  // One step divides the velocity by 1 + step * drag: 3 / (1 + 2 / 60) is about 2.903.
  EXPECT_NEAR(body.velocity().x, 3 / (1 + STEP * 2), 1e-5);
}

TEST_F(RigidbodyTest, RefusedValuesChangeNothing) {
  Rigidbody2D& body = MakeBody("body", {});
  body.SetMass(2);
  body.SetDrag(1);
  EXPECT_THROW(body.SetMass(0), std::invalid_argument);
  EXPECT_THROW(body.SetMass(-1), std::invalid_argument);
  EXPECT_THROW(body.SetDrag(-1), std::invalid_argument);
  EXPECT_EQ(body.mass(), 2);
  EXPECT_EQ(body.drag(), 1);
  // The getters could be right while the physics had taken a refused value, so an impulse tests
  // the mass in use: 2 / 2 = 1.
  body.AddForce({2, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(body.velocity().x, 1, 1e-5);
}

TEST_F(RigidbodyTest, NothingMovesAtTimeScaleZeroAndNoStepsAreSavedUp) {
  Rigidbody2D& body = MakeBody("body", {}, {3, 0});
  Time::SetTimeScale(0);
  runtime.StepFrames(60);
  EXPECT_EQ(PositionOf(body).x, 0);
  Time::SetTimeScale(1);
  runtime.Step();
  // The first frame after the pause covers a single step, 3 / 60 = 0.05. If the 60 paused frames
  // were made up for, the body would be at 3.05.
  EXPECT_NEAR(PositionOf(body).x, 3 * STEP, 1e-5);
}

TEST_F(RigidbodyTest, MovingTheTransformByCodeMovesTheBody) {
  for (const bool moveParent : {false, true}) {
    SCOPED_TRACE(moveParent ? "parent moved" : "object moved");
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& object = world.CreateGameObject("object", &parent.transform());
    Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
    body.SetVelocity({3, 0});
    // A frame runs first, so the body has already moved under physics when code takes hold of the
    // transform.
    runtime.Step();
    (moveParent ? parent : object).transform().SetPosition({10, 5, 0});
    // Read back instead of assumed to be (10, 5, 0): when the parent is moved, the child keeps the
    // 0.05 it covered in the first step and stands at x = 10.05.
    const Vector3 moved = PositionOf(body);
    runtime.Step();
    EXPECT_NEAR(PositionOf(body).x, moved.x + 3 * STEP, 1e-4);
    EXPECT_NEAR(PositionOf(body).y, moved.y, 1e-4);
  }
}

TEST_F(RigidbodyTest, DeactivatedBodyStandsStillAndResumesFromWhereCodePutIt) {
  Rigidbody2D& body = MakeBody("body", {}, {3, 0});
  runtime.Step();
  const float x = PositionOf(body).x;
  body.gameObject().SetActive(false);
  runtime.StepFrames(30);
  EXPECT_EQ(PositionOf(body).x, x);
  // The velocity is kept while the object is inactive, though it moves nothing, and it acts again
  // once the object is back.
  EXPECT_EQ(body.velocity(), (Vector2{3, 0}));
  body.transform().SetPosition({10, 0, 0});
  body.gameObject().SetActive(true);
  runtime.StepFrames(60);
  // 60 frames at 3 units/s from the new place: 10 + 3 = 13. A body that resumed from where it had
  // stopped would end near 3.
  EXPECT_NEAR(PositionOf(body).x, 13, 1e-3);
}

}  // namespace
}  // namespace Engine
