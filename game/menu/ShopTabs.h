#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Valdrenn::Menu {

// Lights the shop's tab of the section in view, whether the strip was moved by a tab, by the menu or by a drag.
class ShopTabs : public Engine::Behaviour {
 public:
  // Set by the template / scene builder.
  Engine::Ref<Engine::RectTransform> _scrollContent;
  std::vector<Engine::Ref<Engine::Image>> _tabImages;  // by section
  Engine::Color _currentColor;
  Engine::Color _otherColor;

  // The section nearest the strip's position.
  int CurrentSection() const;

 protected:
  void LateUpdate() override;
};

}  // namespace Valdrenn::Menu
