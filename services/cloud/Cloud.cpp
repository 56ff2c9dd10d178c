#include "services/cloud/Cloud.h"

namespace Services {

Cloud::Cloud(std::filesystem::path databaseFile) : _embedded(std::move(databaseFile), _faults) {}

Pending<int> Cloud::CheckDependencies() const {
  Promise<int> check;
  check.SetResult(0);
  return check.GetPending();
}

}  // namespace Services
