#include "data/table/CSVReader.h"

#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/assets/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"

namespace {

const engine::TypeRegistration<CSVReader> CSV_READER_TYPE("CSVReader");

constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

std::string_view Trim(std::string_view text, std::string_view chars) {
    const size_t first = text.find_first_not_of(chars);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

// Copies into a new string rather than replacing in place, which GCC's
// string-overflow check misreads at -O3.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string FromEucKr(std::string_view bytes) {
    const iconv_t opened = iconv_open("UTF-8", "EUC-KR");
    if (opened == reinterpret_cast<iconv_t>(-1)) {
        engine::log::Error("EUC-KR conversion is not available; table read as it is");
        return std::string(bytes);
    }
    const std::unique_ptr<void, int (*)(iconv_t)> converter(opened, &iconv_close);
    std::string text;
    // No EUC-KR byte grows into more than two bytes of UTF-8 (the replacement
    // characters are added outside the buffer), so one pass always fits.
    std::string buffer(bytes.size() * 3, '\0');
    char* in = const_cast<char*>(bytes.data());  // iconv's interface is not const-correct
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        size_t outLeft = buffer.size();
        const size_t converted = iconv(converter.get(), &in, &inLeft, &out, &outLeft);
        text.append(buffer.data(), out);
        if (converted != static_cast<size_t>(-1)) break;
        // An invalid or cut sequence: mark it and go on after its first byte.
        text.append(REPLACEMENT_CHARACTER);
        ++in;
        --inLeft;
    }
    return text;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

void CSVReader::ReadNew(const std::string& file, const ReadResult& result) {
    const std::filesystem::path path = engine::DataFolder() / (file + ".csv");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        engine::log::Error("no file " + file);
        result(std::nullopt);
        return;
    }
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        engine::log::Error("cannot read " + file);
        result(std::nullopt);
        return;
    }
    result(ParseRows(*bytes));
}

std::string CSVReader::DecodeText(std::string_view bytes) {
    if (bytes.starts_with(UTF8_MARK)) return std::string(bytes.substr(UTF8_MARK.size()));
    return FromEucKr(bytes);
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c != '\n' && c != '\r') {
            ++at;
            continue;
        }
        lines.push_back(text.substr(start, at - start));
        // A two-character ending is one break, whichever order it comes in.
        const bool pair = at + 1 < text.size() && (text[at + 1] == '\n' || text[at + 1] == '\r') &&
                          text[at + 1] != c;
        at += pair ? 2 : 1;
        start = at;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitValues(std::string_view line) {
    // A comma splits when the quotes after it are even, that is when the
    // quotes before it have the same parity as the whole line's.
    const bool oddLine = std::count(line.begin(), line.end(), '"') % 2 == 1;
    std::vector<std::string_view> values;
    bool oddBefore = false;
    size_t start = 0;
    for (size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '"') {
            oddBefore = !oddBefore;
        } else if (line[at] == ',' && oddBefore == oddLine) {
            values.push_back(line.substr(start, at - start));
            start = at + 1;
        }
    }
    values.push_back(line.substr(start));
    return values;
}

std::vector<CSVRow> CSVReader::ParseText(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<CSVRow> rows;
    if (lines.size() < 2) return rows;
    const std::vector<std::string_view> header = SplitValues(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> values = SplitValues(lines[i]);
        if (values[0].empty()) break;
        CSVRow& row = rows.emplace_back();
        for (size_t j = 0; j < header.size() && j < values.size(); ++j) {
            row.insert_or_assign(std::string(header[j]), CleanValue(values[j]));
        }
    }
    return rows;
}

std::vector<CSVRow> CSVReader::ParseRows(std::string_view bytes) {
    return ParseText(DecodeText(bytes));
}

CSVValue CSVReader::CleanValue(std::string_view raw) {
    // Trimming the quotes again after the line breaks would change nothing:
    // a break never turns into a quote, and the ends are already free of them.
    std::string value = ReplaceAll(Trim(raw, TRIM_CHARS), "\\n", "\n");
    std::erase(value, '\\');
    if (const std::optional<int> number = ParseInt32(value)) return *number;
    if (const std::optional<float> number = ParseFloat(value)) return *number;
    return value;
}
