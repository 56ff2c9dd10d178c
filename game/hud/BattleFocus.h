#pragma once
#include <optional>

namespace Valdrenn::Levels {

// Where the battle camera looks while the player leaves it alone: the fight that decides the battle. A side's
// front is its foremost fighter out of its tower. Two fronts that the view shows together are shown together (the
// camera looks at their middle); farther apart, it follows the front with the stronger claim: how deep it stands
// in the enemy's half of the lane, and more still how much health the tower ahead of it has lost. It keeps the
// front it follows until the other's claim is clearly the stronger, so a fight on the edge of the choice does not
// swing the view to and fro. With nobody of the player's out, it looks at the player's tower until the bot's
// front comes into the player's half; once a tower has fallen, at that tower. It reads both armies and their towers; it
// keeps nothing of the battle but its choice.
class BattleFocus {
 public:
  // Fronts this much nearer than the view's width are shown together: room for the fighters at both ends.
  static constexpr float EDGE_ROOM = 2;
  // How much stronger the other front's claim must be for the camera to turn to it, in world units.
  static constexpr float SWITCH_MARGIN = 2;

  // The world x to centre a view `viewWidth` wide on.
  float Point(float viewWidth);
  // The x of a tower that has fallen, if one has.
  static std::optional<float> FallenTower();

 private:
  bool _followsBot = false;  // of two fronts apart, the bot's is the one followed
};

}  // namespace Valdrenn::Levels
