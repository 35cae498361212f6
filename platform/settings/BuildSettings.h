#pragma once
// The settings of this build (save key, advertisement and analytics keys, ad
// units, store and social links, the China-build switch), read from a flat
// JSON object: setting name -> text, true/false or number.
//
// Each setting can be replaced for one run by the environment variable
// "GLIMRATH_" + its name in capitals (save_key -> GLIMRATH_SAVE_KEY); the
// environment is read once, by Load.
//
// Settings whose name ends in "_key" or "_token" are secrets: nothing here
// logs or returns their values except GetString, and Describe masks them.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/base/Expected.h"

namespace engine {

class BuildSettings {
public:
    // "settings/build.json" in the data folder.
    static std::filesystem::path DefaultFile();
    // A missing file, a file that is not one JSON object, or a setting that
    // is not a text, true/false or number is an error naming the file (and
    // the setting, never its value).
    static Expected<BuildSettings> Load(const std::filesystem::path& file);
    // Load's reading of the file's text; `name` names it in errors.
    static Expected<BuildSettings> Parse(std::string_view text, const std::string& name);
    static bool IsSecret(std::string_view name);
    // The environment variable that replaces a setting: "GLIMRATH_SAVE_KEY".
    static std::string OverrideVariable(std::string_view name);

    bool Has(std::string_view name) const;
    // The value as text (true/false as "true"/"false", numbers as written in
    // JSON); empty when absent.
    std::string GetString(std::string_view name) const;
    // True for "true" (any case) and "1".
    bool GetBool(std::string_view name) const;
    // One line for the log, every setting by name with the secrets masked:
    // "save_key=<32 chars hidden>, store_url=..."; a value replaced from the
    // environment is marked "(from GLIMRATH_...)".
    std::string Describe() const;

private:
    std::map<std::string, std::string, std::less<>> m_values;
    std::set<std::string, std::less<>> m_overridden;
};

}  // namespace engine
