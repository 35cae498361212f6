/*
 * Parsing runs strictly from top to bottom: signature, key line, cell counts, then one line of
 * runs for each row. Each header line is checked before the next is read, and the mask is created
 * only after its size has been accepted. A single reader holds the position in the text, so the
 * order of calls has to follow the order of the file. Failures come back as errors, and those tied
 * to a place in the text carry its line number.
 */
#include "platform/terrain/MaskBake.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/util/FileText.h"

namespace engine::terrain {
namespace {

constexpr std::string_view MAGIC = "glimrath-terrain-mask 1";
// A bake larger than any picture the game would load is a damaged one.
constexpr int MAX_CELLS_A_SIDE = 1 << 14;

// Reads the text line by line, and the numbers of a line one by one.
class BakeReader {
public:
    // The reader keeps views into `text` and copies nothing, so the text has to outlive it.
    explicit BakeReader(std::string_view text) : m_rest(text) {}

    bool NextLine() {
        // A newline at the very end of the text does not produce an extra empty line.
        if (m_rest.empty()) return false;
        const std::size_t end = m_rest.find('\n');
        m_line = m_rest.substr(0, end);
        m_rest = end == std::string_view::npos ? std::string_view{} : m_rest.substr(end + 1);
        ++m_lineNumber;
        return true;
    }
    std::string_view Line() const { return m_line; }
    int LineNumber() const { return m_lineNumber; }

    // The next word of the line, which must be `word`.
    bool Word(std::string_view word) {
        SkipSpaces();
        if (!m_line.starts_with(word)) return false;
        m_line.remove_prefix(word.size());
        return true;
    }
    bool Number(int& value) {
        SkipSpaces();
        const auto [end, error] =
            std::from_chars(m_line.data(), m_line.data() + m_line.size(), value);
        // Negative values and values too large for an int are refused. The line is then left where
        // it was, so LineDone afterwards tells a clean end of line from bad input.
        if (error != std::errc{} || value < 0) return false;
        m_line.remove_prefix(static_cast<std::size_t>(end - m_line.data()));
        return true;
    }
    bool LineDone() {
        SkipSpaces();
        return m_line.empty();
    }

private:
    void SkipSpaces() {
        while (!m_line.empty() && (m_line.front() == ' ' || m_line.front() == '\r'))
            m_line.remove_prefix(1);
    }

    std::string_view m_rest;
    std::string_view m_line;
    int m_lineNumber = 0;
};

Error At(const BakeReader& reader, const std::string& what) {
    return Error{"line " + std::to_string(reader.LineNumber()) + ": " + what};
}

std::string Describe(const MaskBakeKey& key) {
    return std::to_string(key.pictureWidth) + "x" + std::to_string(key.pictureHeight) +
           " pixels at scale " + std::to_string(key.scale) + ", threshold " +
           std::to_string(key.threshold);
}

// One row of runs into cell row `y`.
Status ReadRow(BakeReader& reader, TerrainMask& mask, int y) {
    int x = 0;
    bool solid = false;
    int run = 0;
    while (reader.Number(run)) {
        // Comparing with the width still left, rather than adding first, keeps a huge run from
        // overflowing x.
        if (run > mask.Width() - x) return At(reader, "the runs pass the mask's width");
        if (solid) mask.Fill({x, y, x + run, y + 1}, CellFill::Solid);
        x += run;
        // For a width of 374, "12 350 12" fills x from 12 up to 362 and leaves 12 cells empty on
        // each side. A run of 0 only flips the state, so "0 374" is solid throughout.
        solid = !solid;
    }
    if (!reader.LineDone()) return At(reader, "expected lengths of runs");
    if (x != mask.Width()) return At(reader, "the runs fall short of the mask's width");
    return Ok();
}

}  // namespace

Expected<TerrainMask> ParseMaskBake(std::string_view text, const MaskBakeKey& key,
                                    float cellsPerUnit, glm::vec2 origin) {
    BakeReader reader(text);
    if (!reader.NextLine() || reader.Line() != MAGIC) return Error{"not a terrain mask bake"};
    MaskBakeKey baked;
    if (!reader.NextLine() || !reader.Word("picture") || !reader.Number(baked.pictureWidth) ||
        !reader.Number(baked.pictureHeight) || !reader.Word("scale") ||
        !reader.Number(baked.scale) || !reader.Word("threshold") ||
        !reader.Number(baked.threshold) || !reader.LineDone()) {
        return At(reader, "expected picture W H scale S threshold T");
    }
    if (baked != key) {
        return Error{"baked for " + Describe(baked) + ", the ground has " + Describe(key)};
    }
    int width = 0;
    int height = 0;
    if (!reader.NextLine() || !reader.Word("cells") || !reader.Number(width) ||
        !reader.Number(height) || !reader.LineDone()) {
        return At(reader, "expected cells W H");
    }
    // The cells cover the picture padded to whole cells, as the game pads it.
    if (key.scale < 1 || width != (key.pictureWidth + key.scale - 1) / key.scale ||
        height != (key.pictureHeight + key.scale - 1) / key.scale || width > MAX_CELLS_A_SIDE ||
        height > MAX_CELLS_A_SIDE) {
        return At(reader, "the cells do not cover the picture at its scale");
    }
    TerrainMask mask(width, height, cellsPerUnit, origin, CellFill::Empty);
    // The file's first row is the top one, which is the highest y in the mask, so y counts down.
    for (int y = height - 1; y >= 0; --y) {
        if (!reader.NextLine()) return At(reader, "the file ends before its last row");
        if (Status row = ReadRow(reader, mask, y); !row) return row.error();
    }
    // Blank lines after the last row are accepted; anything else there is an error.
    while (reader.NextLine()) {
        if (!reader.LineDone()) return At(reader, "more rows than the mask has");
    }
    return mask;
}

Expected<TerrainMask> LoadMaskBake(const std::filesystem::path& file, const MaskBakeKey& key,
                                   float cellsPerUnit, glm::vec2 origin) {
    const std::optional<std::string> text = ReadFileText(file);
    if (!text) return Error{file.string() + ": cannot be read"};
    auto mask = ParseMaskBake(*text, key, cellsPerUnit, origin);
    // The file's name goes in front of the parser's message, which does not know where its text
    // came from.
    if (!mask) return Error{file.string() + ": " + mask.error().message};
    return mask;
}

}  // namespace engine::terrain
