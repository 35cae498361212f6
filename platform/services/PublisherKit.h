#pragma once
// Local stand-in for the publisher's kit: its initialised event and its
// localisation, which parses a string file (a table with a "Key" column and
// one column per language) and answers keyword lookups.
//
// String files are JSON tables in the data folder:
//   {"columns": ["Key", "English", "Korean"], "rows": [["PLAY", "Play", "..."], ...]}

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Expected.h"

namespace engine {

class PublisherKit {
public:
    void OnInitialized(std::function<void()> handler) { m_initHandlers.push_back(std::move(handler)); }
    // The kit is ready as soon as the game starts it.
    void Initialize();

    // Parses DataFolder()/file.json keeping the columns of `languages`.
    Status ParseStrings(const std::string& file, const std::vector<std::string>& languages);
    void SetLanguage(std::string language) { m_language = std::move(language); }
    const std::string& language() const { return m_language; }
    // The text of `key` in the current language; the first parsed language
    // when that one has no text; the key itself when nothing has.
    std::string Text(const std::string& key) const;

private:
    std::vector<std::function<void()>> m_initHandlers;
    std::vector<std::string> m_languages;
    std::map<std::string, std::map<std::string, std::string>> m_texts;  // key -> language -> text
    std::string m_language;
};

}  // namespace engine
