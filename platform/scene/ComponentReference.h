#pragma once
// The reference of every component type prefabs can use, generated from the
// type registry: each field's name, what it holds, its default and, for an
// enumeration, its values.

#include <nlohmann/json.hpp>

namespace engine {

// {"Stage": {"fields": [{"name": "missileCount", "type": "int", "default": 3}, ...]}, ...}
// Every component also takes "enabled" (true or false, default true).
nlohmann::ordered_json DescribeComponentTypes();

}  // namespace engine
