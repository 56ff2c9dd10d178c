#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Services {

// The pieces the services' own screens are built of (the house advertisement, the store's confirmation): a
// canvas over the game's that survives scene loads, and areas, images and centred labels on it.
namespace ServiceScreen {

struct Screen {
  Engine::GameObject& canvas;     // the screen's root, to take it down
  Engine::RectTransform& backdrop;  // over the whole screen, taking every touch; the screen's parts go on it
};
// A canvas named `name` drawn at `sortingOrder`, with a backdrop of `backdrop` colour.
Screen Build(const std::string& name, int sortingOrder, Engine::Color backdrop);
// An area of `size` whose middle lies `position` from the middle of `parent`.
Engine::RectTransform& Area(const std::string& name, Engine::RectTransform& parent, Engine::Vector2 position,
                            Engine::Vector2 size);
Engine::Image& AddImage(Engine::RectTransform& rect, Engine::Color color, std::string sprite = {});
// A label centred in `rect`.
Engine::Text& AddText(Engine::RectTransform& rect, std::string text, int fontSize);

}  // namespace ServiceScreen

}  // namespace Services
