/*
 * Loads a table of texts by key and language from a JSON file, answers lookups from it, runs
 * start-up handlers, and passes events to the analytics recorder. ParseStrings fills the table and
 * the list of kept languages that Text then reads. The order of that list matters, since its first
 * entry is the fallback language. Before a parse has filled the table, Text returns the key it was
 * given.
 */
#include "platform/services/PublisherKit.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/assets/DataFolder.h"
#include "platform/services/AnalyticsRecorder.h"

namespace engine {

namespace {
constexpr std::string_view PUBLISHER_SERVICE = "publisher";
}

void PublisherKit::Initialize() {
    std::vector<std::function<void()>> handlers;
    // Emptying the member first makes each handler run once, and lets a handler register another
    // without disturbing this loop; the new one waits for the next Initialize.
    handlers.swap(m_initHandlers);
    for (const auto& handler : handlers) handler();
}

Status PublisherKit::ParseStrings(const std::string& file,
                                  const std::vector<std::string>& languages) {
    const auto path = DataFolder() / (file + ".json");
    std::ifstream in(path);
    if (!in) return Error{file + ".json: no string file"};
    std::stringstream text;
    text << in.rdbuf();
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.contains("columns") || !doc.contains("rows") ||
        !doc["columns"].is_array() || !doc["rows"].is_array()) {
        return Error{file + R"(.json: expected {"columns": [...], "rows": [...]})"};
    }
    std::vector<std::string> columns;
    for (const auto& c : doc["columns"])
        columns.push_back(c.is_string() ? c.get<std::string>() : "");
    if (columns.empty() || columns[0] != "Key")
        return Error{file + ".json: the first column must be \"Key\""};

    // The old texts go only after the file and its header have passed, so a missing file or a
    // wrong first column leaves the previous table in use.
    m_texts.clear();
    m_languages.clear();
    // Kept in the order the caller asked for, not the file's: asking for Korean then English makes
    // Korean the fallback. Languages without a column are left out.
    for (const auto& language : languages) {
        if (std::find(columns.begin(), columns.end(), language) != columns.end())
            m_languages.push_back(language);
    }
    for (size_t r = 0; r < doc["rows"].size(); ++r) {
        const auto& row = doc["rows"][r];
        if (!row.is_array() || row.empty() || !row[0].is_string()) {
            return Error{file + ".json: /rows/" + std::to_string(r) + ": expected [key, texts...]"};
        }
        // A repeated key reuses its entry, so a later row overwrites the texts it has and keeps
        // the others.
        auto& texts = m_texts[row[0].get<std::string>()];
        // Column 0 is the key. A short row simply lacks its last languages, and cells beyond the
        // header are ignored.
        for (size_t c = 1; c < row.size() && c < columns.size(); ++c) {
            if (row[c].is_string() && std::find(m_languages.begin(), m_languages.end(),
                                                columns[c]) != m_languages.end()) {
                texts[columns[c]] = row[c].get<std::string>();
            }
        }
    }
    // A language chosen before the parse is kept, even when this file has no column for it.
    if (m_language.empty() && !m_languages.empty()) m_language = m_languages.front();
    return Ok();
}

std::string PublisherKit::Text(const std::string& key) const {
    auto it = m_texts.find(key);
    if (it == m_texts.end()) return key;
    if (auto t = it->second.find(m_language); t != it->second.end()) return t->second;
    if (!m_languages.empty()) {
        if (auto t = it->second.find(m_languages.front()); t != it->second.end()) return t->second;
    }
    return key;
}

void PublisherKit::SetEventWhitelistPriority(std::string_view priority) {
    m_priority = priority;
    SendAnalytics(PUBLISHER_SERVICE, "event whitelist priority", {{"priority", priority}});
}

void PublisherKit::SendEvent(std::string_view event, nlohmann::json parameters) {
    SendAnalytics(PUBLISHER_SERVICE, event, std::move(parameters));
}

}  // namespace engine
