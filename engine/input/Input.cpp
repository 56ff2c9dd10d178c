#include "engine/input/Input.h"

namespace Engine {

void Input::BeginFrame() {}
void Input::Reset() {}

}  // namespace Engine
