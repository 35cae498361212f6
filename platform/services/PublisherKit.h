#pragma once
// Local stand-in for the publisher's kit: its initialised event, its
// localisation, which parses a string file (a table with a "Key" column and
// one column per language) and answers keyword lookups, and its analytics,
// whose events are recorded as events of the service "publisher".
//
// String files are JSON tables in the data folder:
//   {"columns": ["Key", "English", "Korean"], "rows": [["PLAY", "Play", "..."], ...]}

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Expected.h"

namespace engine {

class PublisherKit {
public:
    void OnInitialized(std::function<void()> handler) {
        m_initHandlers.push_back(std::move(handler));
    }
    // The kit is ready as soon as the game starts it.
    void Initialize();

    // Parses DataFolder()/file.json keeping the columns of `languages`.
    Status ParseStrings(const std::string& file, const std::vector<std::string>& languages);
    void SetLanguage(std::string language) { m_language = std::move(language); }
    const std::string& language() const { return m_language; }
    // The text of `key` in the current language; the first parsed language
    // when that one has no text; the key itself when nothing has.
    std::string Text(const std::string& key) const;

    // Analytics: the least priority of the events the kit passes on ("P3").
    void SetEventWhitelistPriority(std::string_view priority);
    const std::string& eventWhitelistPriority() const { return m_priority; }
    // One analytics event with its parameters.
    void SendEvent(std::string_view event, nlohmann::json parameters = nlohmann::json::object());

private:
    std::vector<std::function<void()>> m_initHandlers;
    std::vector<std::string> m_languages;
    std::map<std::string, std::map<std::string, std::string>> m_texts;  // key -> language -> text
    std::string m_language;
    std::string m_priority;
};

}  // namespace engine
