// The saved formats on their own: record JSON, the envelope and pair lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/user/PairList.h"
#include "data/user/RecordJson.h"
#include "data/user/SaveEnvelope.h"
#include "data/user/UserData.h"
#include "data/user/UserItemData.h"
#include "data/user/UserRewardStepData.h"
#include "data_user/SaveFixture.h"

namespace {

using savetest::TEST_KEY;

// Made outside the game (openssl enc -aes-256-cbc -nosalt, zero vector, then
// base64) from the default progress record under the test key.
constexpr std::string_view DEFAULT_GAME_DATA_JSON =
    R"({"playStage":0,"lastClearStage":0,"gold":0,"allClear":0,"buyRemoveAds":0,"buyAllBundle":0})";
// The JSON text is 90 bytes, padded to 96 for six cipher blocks, which makes 128 base64
// characters. Any change to the default record's members, their order or their spacing changes
// this text too, and it then has to be made again with the same key.
constexpr std::string_view DEFAULT_GAME_DATA_ENVELOPE =
    "0sNp+FFTntMDQMQ4ougYtlsFFfm8TSHJnIXIqlqR9IoNSxnewzXHedQSHbU5yXiIKLIhL+qKIUOONW8cv225OCVZ7b+v"
    "UYv/vWhpY74bvqIREEPKbeX+/Naissnc4dcw";

// The exact text matters because the envelope test compares sealed bytes. Empty lists are written
// as [] and not left out, and list values keep their order, so {3, 1} is not sorted.
TEST(RecordJson, MembersComeInDeclarationOrderWithoutWhitespace) {
    EXPECT_EQ(RecordToJson(UserData{}), DEFAULT_GAME_DATA_JSON);
    UserItemData items;
    items.chList = {3, 1};
    items.punchNotiList = {2};
    EXPECT_EQ(RecordToJson(items),
              R"({"equipChId":1,"equipPunchId":1,"chList":[3,1],"punchList":[],"chNotiList":[],)"
              R"("punchNotiList":[2]})");
}

TEST(RecordJson, ReadsBackWhatItWrote) {
    UserRewardStepData gauge;
    gauge.index = 1;
    gauge.currentStep = 4;
    gauge.chMaxStepList = {2};
    gauge.baseSubItemRewardList = {7, 3};
    auto read = RecordFromJson<UserRewardStepData>(RecordToJson(gauge));
    ASSERT_TRUE(read.ok()) << read.error().message;
    // Comparing the two JSON texts checks each member, including those left at their defaults,
    // without needing an equality operator on the record.
    EXPECT_EQ(RecordToJson(*read), RecordToJson(gauge));
}

// A record saved with fewer or additional members still loads. Here equipChId is absent and keeps
// its default 1, while "retired" has no member to go to.
TEST(RecordJson, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    auto read = RecordFromJson<UserItemData>(R"({"chList":[5],"retired":true})");
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read->equipChId, 1);
    EXPECT_EQ(read->chList, std::vector<int>{5});
}

// Numbers must be whole and fit a 32-bit int. 4294967296 is 2^32 and would wrap to 0 if it were
// cut down, and -2147483649 is one below the lowest int. A null is refused, although leaving the
// member out would be accepted.
TEST(RecordJson, RejectsTextThatIsNotTheRecord) {
    const std::string_view bad[] = {
        "",
        "not json",
        "[1,2]",
        R"({"gold":"many"})",
        R"({"gold":1.5})",
        R"({"gold":4294967296})",
        R"({"gold":-2147483649})",
        R"({"buyRemoveAds":null})",
    };
    for (const std::string_view text : bad)
        EXPECT_FALSE(RecordFromJson<UserData>(text).ok()) << text;
    // One wrong element is enough to refuse the whole list; the valid 1 before it is not kept.
    const std::string_view badList[] = {R"({"chList":3})", R"({"chList":[1,"2"]})"};
    for (const std::string_view text : badList) {
        EXPECT_FALSE(RecordFromJson<UserItemData>(text).ok()) << text;
    }
    // The lowest int itself is still accepted, so the limit is not off by one.
    EXPECT_EQ(RecordFromJson<UserData>(R"({"gold":-2147483648})")->gold, -2147483648);
}

// Checks sealing and opening separately against a text made by another tool. A plain round trip
// would also pass if both directions shared the same mistake.
TEST(SaveEnvelope, MatchesAnEnvelopeMadeOutsideTheGame) {
    const SaveEnvelope envelope = SaveEnvelope::FromKey(std::string(TEST_KEY)).value();
    auto sealed = envelope.Seal(DEFAULT_GAME_DATA_JSON);
    ASSERT_TRUE(sealed.ok());
    EXPECT_EQ(*sealed, DEFAULT_GAME_DATA_ENVELOPE);
    // The vector is fixed, so sealing again gives the same text.
    EXPECT_EQ(envelope.Seal(DEFAULT_GAME_DATA_JSON).value(), *sealed);
    auto opened = envelope.Open(DEFAULT_GAME_DATA_ENVELOPE);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    EXPECT_EQ(*opened, DEFAULT_GAME_DATA_JSON);
}

// AES-256 takes a 32-byte key, so 5 and 33 characters are both refused; a long key is not cut to
// size.
TEST(SaveEnvelope, RefusesBadKeysAndBadTexts) {
    EXPECT_FALSE(SaveEnvelope::FromKey("short").ok());
    EXPECT_FALSE(SaveEnvelope::FromKey(std::string(TEST_KEY) + "x").ok());
    const SaveEnvelope envelope = SaveEnvelope::FromKey(std::string(TEST_KEY)).value();
    // Has the right length, so the key is accepted and the failure comes later, from Open().
    const SaveEnvelope otherKey = SaveEnvelope::FromKey("ABCDEF0123456789abcdef0123456789").value();
    EXPECT_FALSE(envelope.Open("not base64!").ok());
    // Whole blocks of cipher text, but not a whole envelope.
    EXPECT_FALSE(envelope.Open("AAAAAAAAAAAAAAAAAAAAAA==").ok());
    // Another key leaves the padding wrong (with this text; CBC cannot always tell).
    EXPECT_FALSE(otherKey.Open(DEFAULT_GAME_DATA_ENVELOPE).ok());
}

TEST(SaveEnvelope, ComesFromTheBuildSettings) {
    EXPECT_FALSE(SaveEnvelope::FromBuildSettings().ok()) << "no settings were provided";
    // An environment variable could replace the key from the file, and the comparison at the end
    // would then fail.
    const platformtest::ScopedEnv noKeyOverride("GLIMRATH_SAVE_KEY", std::nullopt);
    const platformtest::TempFolder folder;
    const auto file = folder.path() / "build.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load() reads it.
    std::ofstream(file) << R"({"save_key": ")" << TEST_KEY << R"("})";
    engine::BuildSettings settings = engine::BuildSettings::Load(file).value();
    // Declared after `settings`, so it is destroyed first and the service is withdrawn while the
    // settings still exist.
    engine::ScopedService<engine::BuildSettings> provided(settings);
    auto envelope = SaveEnvelope::FromBuildSettings();
    ASSERT_TRUE(envelope.ok()) << envelope.error().message;
    EXPECT_EQ(envelope->Seal(DEFAULT_GAME_DATA_JSON).value(), DEFAULT_GAME_DATA_ENVELOPE);
}

// Copies the entries into a vector, so that a comparison checks their order as well as their
// content.
std::vector<OrderedIntMap::Entry> EntriesOf(const OrderedIntMap& map) {
    return {map.begin(), map.end()};
}

struct PairListCase {
    std::string text;
    // Decides which value stays when a key appears twice in the text.
    RepeatedKey repeated;
    std::vector<OrderedIntMap::Entry> entries;
};

// Separators around empty pieces do no harm, and the last one may be missing. For a repeated key
// the policy changes only the value: "5:1&2:2&5:3&" gives 5 the value 1 or 3, but 5 stays ahead of
// 2 both times.
TEST(PairList, ReadsEntriesInOrderSkippingEmptyPieces) {
    using E = std::vector<OrderedIntMap::Entry>;
    const PairListCase cases[] = {
        {"", RepeatedKey::FirstWins, E{}},
        {"1:3&2:1&", RepeatedKey::FirstWins, E{{1, 3}, {2, 1}}},
        {"1:3&&2:1&", RepeatedKey::FirstWins, E{{1, 3}, {2, 1}}},
        {"&&1:3", RepeatedKey::FirstWins, E{{1, 3}}},
        {"12:-1&3:0&", RepeatedKey::LastWins, E{{12, -1}, {3, 0}}},
        {"5:1&2:2&5:3&", RepeatedKey::FirstWins, E{{5, 1}, {2, 2}}},
        // The last value wins, in the place of the first.
        {"5:1&2:2&5:3&", RepeatedKey::LastWins, E{{5, 3}, {2, 2}}},
    };
    for (const PairListCase& c : cases) {
        auto map = ParsePairList(c.text, c.repeated);
        // Must stop the test here, because the next line reads the map.
        ASSERT_TRUE(map.ok()) << c.text << ": " << map.error().message;
        EXPECT_EQ(EntriesOf(*map), c.entries) << c.text;
    }
}

// One bad piece fails the whole text, even after a good one as in "1:3&oops&". The cases cover a
// missing separator, a missing key or value, a third part, and a key too large for an int.
TEST(PairList, RefusesPiecesThatAreNotTwoIntegers) {
    for (const std::string_view text :
         {"1:3&oops&", "1&", "1:&", ":2&", "1:a&", "1:2:3&", "99999999999:1&"}) {
        auto map = ParsePairList(text, RepeatedKey::FirstWins);
        ASSERT_FALSE(map.ok()) << text;
        // Looks for a quotation mark, which shows that the message quotes the piece it could not
        // read.
        EXPECT_NE(map.error().message.find('"'), std::string::npos)
            << "names the piece: " << map.error().message;
    }
}

TEST(PairList, WritesEntriesInInsertionOrder) {
    OrderedIntMap map;
    EXPECT_EQ(FormatPairList(map), "");
    map.Set(7, 3);
    map.Set(2, 1);
    map.Set(7, 0);  // replaced in place
    // Add refuses a key that is already there and leaves its value alone, so 2 still has 1 in the
    // text below; Set would have replaced it.
    EXPECT_FALSE(map.Add(2, 5));
    EXPECT_EQ(FormatPairList(map), "7:0&2:1&");
    EXPECT_EQ(ParsePairList(FormatPairList(map), RepeatedKey::FirstWins).value(), map);
}

}  // namespace
