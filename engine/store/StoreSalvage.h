#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Json.h"

namespace Engine {

// The entries that can still be read from a damaged store file: every `"key": {"type": value}` with a text or a
// number as value, found wherever it stands, in order; text around and between them is skipped. Each entry is
// the key and its typed object, still to be checked by the store.
std::vector<std::pair<std::string, Json>> SalvageStoreEntries(std::string_view text);

}  // namespace Engine
