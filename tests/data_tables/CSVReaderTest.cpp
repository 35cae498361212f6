/*
 * Checks the CSV reader at three levels: raw bytes parsed into typed rows, single huge lines split
 * into values, and a named file read through a callback. The first two are driven by tables of
 * named cases, so a new rule is added as one more entry. The file tests write their own tables
 * into a test folder and read them back by name. Encoded text is spelled as byte escapes, so what
 * the tests expect does not depend on how the source is saved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/table/CSVReader.h"
#include "data_tables/TableFolder.h"
#include "platform/log/Log.h"

namespace {

using CSVRows = std::vector<CSVRow>;

// "한글" (Korean for "Korean script") in EUC-KR and in UTF-8.
constexpr std::string_view HANGUL_EUC_KR = "\xC7\xD1\xB1\xDB";
// Rows come out as UTF-8 whichever encoding the file had, so the marked and the unmarked case both
// expect these bytes.
constexpr std::string_view HANGUL_UTF8 = "\xED\x95\x9C\xEA\xB8\x80";
// The byte order mark decides the encoding: with it the bytes are taken as UTF-8, without it as
// EUC-KR.
constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
// U+FFFD, expected once for each byte that does not decode. A lone lead byte at the end of a line
// must not swallow the line break after it.
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// Takes views so that literals and the constants above can be mixed in one call.
std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

// The name becomes part of the test's name, so it must be unique in its suite and hold just
// letters, digits and underscores.
struct ParseCase {
    std::string name;
    std::string bytes;
    CSVRows rows;
};

// GoogleTest prints a parameter through this; without it a failure would show the struct as a dump
// of bytes.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << c.name;
}

class ParseRowsTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseRowsTest, GivesTheRowsOfTheTable) {
    EXPECT_EQ(CSVReader::ParseRows(GetParam().bytes), GetParam().rows);
}

// Some cases rest on small details. The line break \n\r has to count as one, or the empty line
// between would end the table after its first row. 2147483648 is one more than an int holds, so it
// is expected as a float. In the backslash case the value is C:\dir\\n: the first two backslashes
// are dropped, and the third joins the n as a line break.
INSTANTIATE_TEST_SUITE_P(
    Tables, ParseRowsTest,
    testing::Values(
        ParseCase{"MarkedFileIsUtf8WithoutTheMark",
                  Concat({UTF8_MARK, "Id,Name\r\n1,", HANGUL_UTF8, "\r\n"}),
                  {{{"Id", 1}, {"Name", std::string(HANGUL_UTF8)}}}},
        ParseCase{"UnmarkedFileIsEucKr",
                  Concat({"Id,Name\r\n1,", HANGUL_EUC_KR, "\r\n"}),
                  {{{"Id", 1}, {"Name", std::string(HANGUL_UTF8)}}}},
        ParseCase{"BytesThatAreNotEucKrBecomeReplacementCharacters",
                  "Name\n\xFF"
                  "a\xC7\n",
                  {{{"Name", Concat({REPLACEMENT, "a", REPLACEMENT})}}}},
        ParseCase{"PlainAsciiReadsTheSameWithoutTheMark",
                  "Id,Name\n2,Sofa\n",
                  {{{"Id", 2}, {"Name", "Sofa"}}}},
        ParseCase{"EmptyLineEndsTheTable", "A\n1\n2\n\n3\n4\n", {{{"A", 1}}, {{"A", 2}}}},
        ParseCase{"EmptyFirstValueEndsTheTable", "A,B\n1,x\n,y\n3,z\n", {{{"A", 1}, {"B", "x"}}}},
        ParseCase{"QuotedCommaStaysInOneValue",
                  "A,B\n\"Hello, world\",2\n",
                  {{{"A", "Hello, world"}, {"B", 2}}}},
        ParseCase{"BackslashNBecomesALineBreak", "A\nfirst\\nsecond\n", {{{"A", "first\nsecond"}}}},
        ParseCase{"OtherBackslashesAreDropped", "A\nC:\\dir\\\\n\n", {{{"A", "C:dir\n"}}}},
        ParseCase{"NumbersAreTyped",
                  "A,B,C,D,E,F,G,H\n007,1.5,-3, 12 ,2147483648,1e3,inf,x1\n",
                  {{{"A", 7},
                    {"B", 1.5F},
                    {"C", -3},
                    {"D", 12},
                    {"E", 2147483648.0F},
                    {"F", 1000.0F},
                    {"G", "inf"},
                    {"H", "x1"}}}},
        ParseCase{"AllFourLineEndingsInAnyMix",
                  "A\r\n1\n\r2\n3\r4",
                  {{{"A", 1}}, {{"A", 2}}, {{"A", 3}}, {{"A", 4}}}},
        ParseCase{"ShortRowLacksColumnsAndLongRowLosesExtras",
                  "A,B,C\n1,2\n1,2,3,4\n",
                  {{{"A", 1}, {"B", 2}}, {{"A", 1}, {"B", 2}, {"C", 3}}}},
        ParseCase{"TrailingEmptyValueIsKept", "A,B\n1,\n", {{{"A", 1}, {"B", ""}}}},
        ParseCase{"HeaderNamesAreTakenAsWritten", "\" A \",B\n1,2\n", {{{"\" A \"", 1}, {"B", 2}}}},
        ParseCase{"HeaderAloneIsEmpty", "A,B\r\n", {}}, ParseCase{"SingleLineIsEmpty", "A,B", {}},
        ParseCase{"ShorterThanTheMarkIsRead", "\xEF\xBB", {}},
        // A comma splits when an even number of quotes follows it, so an
        // unmatched quote keeps the commas before it together.
        ParseCase{"UnmatchedQuoteJoinsTheCommasBeforeIt",
                  "A,B\nx,\"y,z\n",
                  {{{"A", "x,\"y"}, {"B", "z"}}}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// Lines a hostile table could hold: the splitter must neither recurse per
// character (the stack) nor look ahead from every comma (quadratic time).
struct HostileLine {
    std::string name;
    std::string line;
    // How many values the line must split into.
    size_t values;
    // Bytes in the first value, quotes included, which shows where the first split fell.
    size_t firstSize;
};

std::ostream& operator<<(std::ostream& out, const HostileLine& c) {
    return out << c.name;
}

class HostileLineTest : public testing::TestWithParam<HostileLine> {};

// Finishing is part of the check: a split that recursed per character or rescanned from each comma
// would crash or crawl on these sizes.
TEST_P(HostileLineTest, SplitsWithoutExhaustingStackOrTime) {
    const std::vector<std::string_view> values = CSVReader::SplitValues(GetParam().line);
    // Stops the test on a wrong count, so front() is not reached with an empty result.
    ASSERT_EQ(values.size(), GetParam().values);
    EXPECT_EQ(values.front().size(), GetParam().firstSize);
    // The whole table parses too: a header of the same line and one row.
    const std::string table = "A," + GetParam().line + "\n1," + GetParam().line + "\n";
    // The row begins with 1 because an empty first value ends the table: a row of bare commas
    // would give no rows at all.
    EXPECT_EQ(CSVReader::ParseRows(Concat({UTF8_MARK, table})).size(), 1u);
}

// In the last case each of the 50000 inner commas has one quote after it, an odd count, so none
// splits. The comma before b has zero, an even count, so it does: the first value is 50000 commas
// plus two quotes, 50002 bytes.
INSTANTIATE_TEST_SUITE_P(
    Lines, HostileLineTest,
    testing::Values(HostileLine{"TwentyThousandCommas", std::string(20000, ','), 20001, 0},
                    // An odd count of quotes after the comma: it does not split.
                    HostileLine{"HundredThousandAndOneQuotes", "," + std::string(100001, '"'), 1,
                                100002},
                    HostileLine{"EvenQuotesAroundManyCommas",
                                "\"" + std::string(50000, ',') + "\",b", 2, 50002}),
    [](const testing::TestParamInfo<HostileLine>& info) { return info.param.name; });

class ReadNewTest : public testing::Test {
protected:
    // Calls ReadNew and checks that it answers exactly once.
    std::optional<CSVRows> Read(const std::string& file) {
        int calls = 0;
        std::optional<CSVRows> answer;
        // The callback writes to locals by reference, so it has to run before ReadNew returns; a
        // later answer would also fail the count below.
        reader.ReadNew(file, [&](std::optional<CSVRows> rows) {
            ++calls;
            answer = std::move(rows);
        });
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void.
        EXPECT_EQ(calls, 1);
        return answer;
    }

    tabletest::TableFolder folder;
    CSVReader reader;
};

TEST_F(ReadNewTest, ReadsTheTableFileOfTheDataFolder) {
    folder.Write("Table/Table_Visitor", Concat({"Id,Name\r\n1,", HANGUL_EUC_KR, "\r\n2,Chef\r\n"}));
    const std::optional<CSVRows> rows = Read("Table/Table_Visitor");
    // Guards the dereference below: reading an empty optional is undefined.
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(*rows, (CSVRows{{{"Id", 1}, {"Name", std::string(HANGUL_UTF8)}},
                              {{"Id", 2}, {"Name", "Chef"}}}));
}

TEST_F(ReadNewTest, MissingFileIsLoggedAndAnswersNothing) {
    folder.Write("Table/Table_Ch", "Id\n1\n");
    // Has to exist before the reads, since it collects what they log.
    const engine::log::Capture log;
    EXPECT_FALSE(Read("Table/Table_Visitor").has_value());
    // The file exists under Table/, so this shows that a bare name is not searched for in
    // subfolders.
    EXPECT_FALSE(Read("Table_Ch").has_value());
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"no file Table/Table_Visitor", "no file Table_Ch"}));
}

// An empty file answers with zero rows, while a missing one answers with no value; callers can
// tell the two apart.
TEST_F(ReadNewTest, EmptyFileIsAnEmptyTable) {
    folder.Write("Table/Table_Ch", "");
    const std::optional<CSVRows> rows = Read("Table/Table_Ch");
    ASSERT_TRUE(rows.has_value());
    EXPECT_TRUE(rows->empty());
}

}  // namespace
