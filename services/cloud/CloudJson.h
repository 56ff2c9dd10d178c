#pragma once
#include <nlohmann/json.hpp>

namespace Services {
using Json = nlohmann::ordered_json;
}
