#pragma once
// Reads the game's comma-separated tables from the read-only data folder.
// A file is UTF-8 when it starts with the byte-order mark, EUC-KR otherwise;
// the first line names the columns, and the first line whose first value is
// empty ends the table.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/table/CSVRow.h"
#include "game/singleton/Immortal.h"

class CSVReader : public Immortal<CSVReader> {
public:
    static constexpr std::string_view TRIM_CHARS = "\"";

    using ReadResult = std::function<void(std::optional<std::vector<CSVRow>>)>;

    CSVReader() = default;

    // Reads the table `file` (such as "Table/Table_Stage") and calls `result`
    // once: with the rows, or with nothing when the file is missing.
    void ReadNew(const std::string& file, const ReadResult& result);

    // The file's bytes as UTF-8 text: the byte-order mark dropped, or
    // converted from EUC-KR (bytes that are not EUC-KR become U+FFFD).
    static std::string DecodeText(std::string_view bytes);
    // The lines of a text, at any of the four line endings ("\r\n", "\n\r",
    // "\n", "\r") in any mix; the last line is kept even when empty.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // The values of one line: split at each comma followed by an even number
    // of double quotes up to the end of the line, that is a comma outside
    // quotes. One pass, whatever the line holds.
    static std::vector<std::string_view> SplitValues(std::string_view line);
    // The rows of a decoded table.
    static std::vector<CSVRow> ParseText(std::string_view text);
    // DecodeText, then ParseText.
    static std::vector<CSVRow> ParseRows(std::string_view bytes);
    // One raw field cleaned of its quotes and escapes, then typed.
    static CSVValue CleanValue(std::string_view raw);
};
