/*
 * Gives tests a behaviour that logs its own hooks, so the order of calls across objects can be
 * compared as one list.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine::Testing {

// Records the lifecycle calls of behaviours into one shared list, as "name.Hook".
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>& log, std::string label, int order = 0)
      : _log(log), _label(std::move(label)), _order(order) {}
  // Lower numbers are started and updated first; equal ones go by creation.
  int ExecutionOrder() const override { return _order; }

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void OnDisable() override { Record("OnDisable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const char* hook) { _log.push_back(_label + "." + hook); }
  // Belongs to the caller and must outlive the last hook this behaviour receives, OnDestroy
  // included.
  std::vector<std::string>& _log;
  std::string _label;
  int _order;
};

}  // namespace Engine::Testing
