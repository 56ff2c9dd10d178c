#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

// Something a component offers through an interface, as the battle screen does.
class Shown {
 public:
  virtual int Value() const = 0;

 protected:
  ~Shown() = default;
};

class Label : public Component, public Shown {
 public:
  int Value() const override { return 7; }
};

// A reference to a component, to the interface it implements and to a transform all turn false when their
// object is removed at the end of the frame, and reaching through one then throws instead of touching freed memory.
TEST(RefTest, ReferencesEndWithTheirObjectAndRefuseUseAfterwards) {
  Runtime runtime;
  GameObject& holder = runtime.world().CreateGameObject("holder");
  Label& label = holder.AddComponent<Label>();
  const Ref<Label> component = label;
  const Ref<Shown> shown = &label;
  const Ref<Transform> place = &holder.transform();
  EXPECT_EQ(shown->Value(), 7);
  EXPECT_EQ(component.Get(), &label);

  Destroy(holder);
  EXPECT_TRUE(component && shown && place) << "still there until the frame ends";
  runtime.Step();
  EXPECT_FALSE(component);
  EXPECT_FALSE(shown);
  EXPECT_FALSE(place);
  EXPECT_EQ(shown.Get(), nullptr);
  EXPECT_THROW(shown->Value(), std::logic_error);
  EXPECT_THROW((void)place->position(), std::logic_error);
  EXPECT_THROW((void)*Ref<Label>(), std::logic_error) << "an empty reference is refused too";
}

}  // namespace
}  // namespace Engine
