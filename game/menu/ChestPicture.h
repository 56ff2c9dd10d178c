#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Valdrenn::Menu {

// A chest drawn from shapes: body, lid, band and lock, coloured by the chest sprite its image names
// ("chests/bronze", "chests/silver", "chests/gold", "chests/ostrem"). Whoever shows a chest sets the sprite;
// the parts follow before the frame is drawn.
class ChestPicture : public Engine::Behaviour {
 public:
  // Builds the parts inside `image`'s rectangle and keeps them coloured by its sprite.
  static ChestPicture& Build(Engine::Image& image);

 protected:
  void LateUpdate() override { Refresh(); }

 private:
  void Refresh();

  Engine::Ref<Engine::Image> _image;
  Engine::Ref<Engine::Image> _body;
  Engine::Ref<Engine::Image> _lid;
  Engine::Ref<Engine::Image> _band;
  Engine::Ref<Engine::Image> _lock;
  std::string _shown = "-";
};

}  // namespace Valdrenn::Menu
