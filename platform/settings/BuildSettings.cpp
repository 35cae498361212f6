/*
 * Turns a flat JSON object into a map of texts, which the getters then read. Load reads the file
 * and Parse does the rest: it converts each value, lets the environment replace it and notes which
 * names were replaced. One unusable value fails the whole load. Describe uses the same notes and
 * the secret suffixes to write the settings out for a log.
 */
#include "platform/settings/BuildSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/assets/DataFolder.h"

namespace engine {

namespace {

constexpr std::string_view OVERRIDE_PREFIX = "GLIMRATH_";
constexpr std::string_view SECRET_SUFFIXES[] = {"_key", "_token"};

char Upper(char c) {
    // The cast is needed because toupper is undefined for negative values, which a plain char can
    // hold.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The setting's value as text, or none for a kind a flat file cannot hold.
std::optional<std::string> ValueText(const nlohmann::json& value) {
    // Taken as it is, since dump would put quotes around a text; for true or 12 below, dump gives
    // just "true" or "12".
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean() || value.is_number()) return value.dump();
    return std::nullopt;
}

}  // namespace

std::filesystem::path BuildSettings::DefaultFile() {
    return DataFolder() / "settings" / "build.json";
}

Expected<BuildSettings> BuildSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{"build settings " + file.string() + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

Expected<BuildSettings> BuildSettings::Parse(std::string_view text, const std::string& name) {
    const auto loadError = [&name](const std::string& why) {
        return Error{"build settings " + name + ": " + why};
    };
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return loadError("not valid JSON");
    if (!json.is_object()) return loadError("not a JSON object");

    BuildSettings settings;
    for (const auto& [name, value] : json.items()) {
        std::optional<std::string> valueText = ValueText(value);
        // Tested before the environment is asked, so an override does not rescue a null, list or
        // object in the file.
        if (!valueText) return loadError("\"" + name + "\" is not a text, true/false or number");
        // The loop runs over the file's names, so a variable for a setting the file lacks has no
        // effect. A variable that is set but empty replaces the value with an empty text.
        if (const char* replaced = std::getenv(OverrideVariable(name).c_str())) {
            valueText = replaced;
            settings.m_overridden.insert(name);
        }
        settings.m_values.emplace(name, std::move(*valueText));
    }
    return settings;
}

bool BuildSettings::IsSecret(std::string_view name) {
    return std::any_of(std::begin(SECRET_SUFFIXES), std::end(SECRET_SUFFIXES),
                       [name](std::string_view suffix) { return name.ends_with(suffix); });
}

std::string BuildSettings::OverrideVariable(std::string_view name) {
    std::string variable(OVERRIDE_PREFIX);
    std::transform(name.begin(), name.end(), std::back_inserter(variable), Upper);
    return variable;
}

bool BuildSettings::Has(std::string_view name) const {
    return m_values.find(name) != m_values.end();
}

std::string BuildSettings::GetString(std::string_view name) const {
    const auto it = m_values.find(name);
    // An absent setting and an empty one look alike here; Has tells them apart.
    return it != m_values.end() ? it->second : std::string();
}

bool BuildSettings::GetBool(std::string_view name) const {
    std::string value = GetString(name);
    std::transform(value.begin(), value.end(), value.begin(), Lower);
    // "TRUE" and "1" are true; "yes", "1.0" and an absent setting, which reads as empty, are
    // false.
    return value == "true" || value == "1";
}

std::string BuildSettings::Describe() const {
    std::string line;
    // The map is sorted by name, so the order in the line does not depend on the file's.
    for (const auto& [name, value] : m_values) {
        if (!line.empty()) line += ", ";
        line += name + "=";
        line += IsSecret(name) ? fmt::format("<{} chars hidden>", value.size()) : value;
        if (m_overridden.contains(name)) line += " (from " + OverrideVariable(name) + ")";
    }
    return line;
}

}  // namespace engine
