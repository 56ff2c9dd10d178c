/*
 * Ties a profile change to a scope: the destructor reports it abandoned when more exceptions are
 * in flight than at construction.
 */
#include "game/profile/ProfileChange.h"

#include <exception>

#include "game/profile/CloudManager.h"

namespace Valdrenn {

ProfileChange::ProfileChange()
    : _exceptions(std::uncaught_exceptions()), _saved(CloudManager::Instance->BeginChange()) {}

ProfileChange::~ProfileChange() { CloudManager::Instance->EndChange(std::uncaught_exceptions() > _exceptions); }

}  // namespace Valdrenn
