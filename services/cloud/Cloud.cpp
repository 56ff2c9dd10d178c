/*
 * Hands the embedded cloud its database file, by default in the data folder, and the injected
 * faults.
 */
#include "services/cloud/Cloud.h"

#include "engine/platform/DataFolder.h"

namespace Services {

Cloud::Cloud() : Cloud(Engine::DataFolder::Path() / FILE_NAME) {}

Cloud::Cloud(std::filesystem::path databaseFile, SqliteConnection::Mode mode)
    : _embedded(std::move(databaseFile), _faults, mode) {}

}  // namespace Services
