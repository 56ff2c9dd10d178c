#include "services/cloud/Cloud.h"

#include "engine/platform/DataFolder.h"

namespace Services {

Cloud::Cloud() : Cloud(Engine::DataFolder::Path() / FILE_NAME) {}

Cloud::Cloud(std::filesystem::path databaseFile) : _embedded(std::move(databaseFile), _faults) {}

Pending<int> Cloud::CheckDependencies() {
  Promise<int> check;
  check.SetResult(0);
  return check.GetPending();
}

}  // namespace Services
