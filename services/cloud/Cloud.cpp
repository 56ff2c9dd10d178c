/*
 * Wires the cloud together; _faults is handed to _embedded, so it must be declared first.
 */
#include "services/cloud/Cloud.h"

#include "engine/platform/DataFolder.h"

namespace Services {

Cloud::Cloud() : Cloud(Engine::DataFolder::Path() / FILE_NAME) {}

Cloud::Cloud(std::filesystem::path databaseFile) : _embedded(std::move(databaseFile), _faults) {}

}  // namespace Services
