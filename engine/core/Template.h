#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class GameObject;

// A named recipe for a scene object: the components, editor values, children and template-wired listeners that
// every copy gets. `Instantiate` builds a fresh copy from it; the copy remembers its template, so copying an
// existing object copies it from the same recipe.
struct Template {
  std::string name;
  std::function<void(GameObject&)> build;
};

using TemplatePtr = std::shared_ptr<const Template>;

inline TemplatePtr MakeTemplate(std::string name, std::function<void(GameObject&)> build) {
  return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

}  // namespace Engine
