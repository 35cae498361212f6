#pragma once
// The loaded game tables as JSON for the developer tools: every record with
// its typed fields, and per mode the answers of the mode queries, so a table
// edit can be checked without starting the game.

#include <nlohmann/json.hpp>

class TableManager;

nlohmann::json InspectTables(const TableManager& tables);
