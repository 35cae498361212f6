// `glimrath check-content` over the shipped content, and over small broken
// fixtures, one per fault, each with the message it must give.

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "support/ContentFixture.h"
#include "support/GlimrathCommand.h"

namespace devtools {
namespace {

using nlohmann::json;

// This is both the file the fixtures write and the place that the expected problem lines start
// with.
constexpr const char* STAGE = "Prefab/Stage/Mode_1/Group_1/Stage_1.json";
constexpr const char* ONE_ROW = "1,1,1,1,1,Bg_01\n";
// Children of the shipped stage 1.
constexpr int GROUND = 2;
// These are positions in the stage's "children" array, so ENEMY is also the 8 in the expected
// "/children/8". It is the last shipped child: anything a case appends becomes "/children/9".
// Reordering the shipped stage's children means changing these numbers and the paths written out
// in the cases.
constexpr int BUSH = 4;
constexpr int ENEMY = 8;

// Passes both of the fixture's folders, so the command reads the fixture's data and replays in
// place of the shipped ones.
CommandRun CheckContent(const ContentFixture& fixture) {
    return RunGlimrath("check-content --data-dir " + Quoted(fixture.data().string()) +
                       " --replays " + Quoted(fixture.replays().string()));
}

TEST(CheckContent, TheShippedContentPasses) {
    // The tables list more stages than are built yet; those rows are counted.
    const CommandRun run = RunGlimrath("check-content --only-built");
    EXPECT_EQ(run.exitCode, 0);
    // The count must start with 1 to 9, so a run that found no stages at all does not pass: "12
    // stages checked, 0 problems" matches, "0 stages checked, 0 problems" does not.
    EXPECT_TRUE(std::regex_match(
        run.LastLine(), std::regex("check-content: [1-9][0-9]* stages? checked, 0 problems.*")))
        << run.LastLine();
    // The summary is the only line, so nothing was reported ahead of it.
    EXPECT_EQ(run.lines.size(), 1u) << run.lines.front();
}

// A fixture of the shipped stage 1 alone, changed by `make`, checked.
CommandRun CheckStageOne(const std::string& name,
                         const std::function<void(const ContentFixture&, json&, json&)>& make) {
    const ContentFixture fixture(name);
    fixture.Table(ONE_ROW);
    json stage = ShippedStage();
    json input = ShippedInput();
    // The edits happen in memory and are written just below, so a file that `make` itself writes
    // at stage 1's own path would be overwritten.
    make(fixture, stage, input);
    fixture.Stage("Mode_1/Group_1/Stage_1", stage);
    fixture.Input("Mode_1/Stage_1", input);
    return CheckContent(fixture);
}

// The counterpart of the UnknownTag case: the same wall gets a new tag, but here the tag list
// names it, and the check passes.
TEST(CheckContent, ATagTheDataListsIsKnownWithoutAChangeToTheCheck) {
    const CommandRun run = CheckStageOne("NewTag", [](const ContentFixture& f, json& stage, json&) {
        // Extends a copy of the shipped list, because the stage's other tags must still be found
        // in it.
        json tags = ReadJson(SHIPPED / "settings/tags.json");
        tags["tags"].push_back("Laser");
        f.Tags(tags);
        stage["children"][1]["children"][0]["tag"] = "Laser";
    });
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
}

TEST(CheckContent, AWinningInputRecordedInASessionPlaysFromItsStageMark) {
    const CommandRun run = CheckStageOne("SessionInput", [](auto&, json&, json& input) {
        // As a window session records it: 500 frames of menus first.
        for (json& event : input["events"]) event["frame"] = event["frame"].get<int>() + 500;
        // The mark stands at the same 500 frames by which the events were shifted. An event first
        // recorded at frame 20 is now at 520 and plays 20 frames after the mark, as it did before.
        input["marks"] = {{{"frame", 500}, {"name", "Mode_1/Stage_1"}}};
    });
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
}

// One way to break the content, with the full set of problems it must cause.
struct BrokenContent {
    // Names the fixture and the test case, so it must be unique and made of letters, digits and
    // underscores, as GoogleTest asks of parameter names.
    std::string name;
    // The rows of the stage table.
    std::string rows;
    // Changes the copy of the shipped stage 1 (and may write more).
    std::function<void(const ContentFixture&, json& stage, json& input)> make;
    // Each problem line: where (a suffix of the printed place) and the start of what.
    std::vector<std::string> problems;
};

// Test names print as the fixture name.
void PrintTo(const BrokenContent& content, std::ostream* out) {
    *out << content.name;
}

class BrokenContentTest : public testing::TestWithParam<BrokenContent> {};

// Each expected problem must be printed and the number of printed problems must match, so an extra
// report fails the case as surely as a lost one. The order of the lines is left open.
TEST_P(BrokenContentTest, NamesTheFaultWhereItIs) {
    const BrokenContent& broken = GetParam();
    const ContentFixture fixture(broken.name);
    fixture.Table(broken.rows);
    json stage = ShippedStage();
    json input = ShippedInput();
    broken.make(fixture, stage, input);
    // Null means there is no such file at the usual path: either the case leaves it out on purpose
    // or `make` has written it elsewhere.
    if (!stage.is_null()) fixture.Stage("Mode_1/Group_1/Stage_1", stage);
    if (!input.is_null()) fixture.Input("Mode_1/Stage_1", input);

    const CommandRun run = CheckContent(fixture);
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_FALSE(run.lines.empty());
    // The last line is the summary, not a problem. The assertion above keeps end() - 1 valid when
    // nothing was printed.
    std::vector<std::string> printed(run.lines.begin(), run.lines.end() - 1);
    EXPECT_EQ(printed.size(), broken.problems.size()) << testing::PrintToString(printed);
    for (const std::string& problem : broken.problems) {
        // Splits at the first ": ". For "Prefab/Stage/Mode_1/Group_1/Stage_1.json: /children/9:
        // \"Crate\" moves" the place is the file and the rest, JSON path included, is what must be
        // said. A place therefore must not contain ": " itself.
        const size_t where = problem.find(": ");
        const std::string place = problem.substr(0, where);
        const std::string what = problem.substr(where + 2);
        const bool found =
            std::any_of(printed.begin(), printed.end(), [&](const std::string& line) {
                // The place may have a longer folder path in front of it, but the message must
                // follow it directly. Only the start of the message is compared, so the line may
                // go on with details.
                const size_t at = line.find(place + ": ");
                return at != std::string::npos &&
                       line.compare(at + place.size() + 2, what.size(), what) == 0;
            });
        EXPECT_TRUE(found) << "no line at " << place << " saying \"" << what << "\" in "
                           << testing::PrintToString(printed);
    }
    EXPECT_TRUE(
        std::regex_match(run.LastLine(), std::regex("check-content: .* checked, [0-9]+ problems?")))
        << run.LastLine();
}

const std::string AT = std::string(STAGE) + ": ";
// Stops before the reason, so it matches whichever reason the command prints. InputNoLongerClears
// adds the reason to it.
const std::string INPUT =
    "replays/Mode_1/Stage_1.json: the recorded winning input of mode 1 (eliminate) stage 1 no "
    "longer clears it";

// Built during static initialisation, which runs from top to bottom in a file, so AT and INPUT
// must stay above this list and the instantiation that reads it below. One edit can have several
// consequences, and a case lists them all.
const std::vector<BrokenContent> BROKEN = {
    {"RowWithoutAsset",
     std::string(ONE_ROW) + "1,1,2,2,2,Bg_01\n",
     [](auto&, json&, json&) {},
     {"Table/Table_Stage.csv: line 3: mode 1 stage 2 names "
      "Prefab/Stage/Mode_1/Group_1/Stage_2.json, which does "
      "not exist"}},
    {"AssetNoRowLists",
     ONE_ROW,
     [](const ContentFixture& f, json& stage, json&) { f.Stage("Mode_1/Group_1/Stage_9", stage); },
     {"Prefab/Stage/Mode_1/Group_1/Stage_9.json: no row of Table/Table_Stage.csv lists this "
      "stage"}},
    {"StageDoesNotLoad",
     ONE_ROW,
     [](auto&, json& stage, json&) { stage["components"][0]["missileCount"] = "three"; },
     {AT + "/components/0/missileCount: the stage does not load: expected an integer"}},
    {"NoLaunches",
     ONE_ROW,
     [](auto&, json& stage, json&) { stage["components"][0]["missileCount"] = 0; },
     {AT + "/components/0/missileCount: missileCount is 0: a stage gives at least 1 launch",
      INPUT}},
    {"MisspeltEnemyTag",
     ONE_ROW,
     [](auto&, json& stage, json&) { stage["children"][ENEMY]["tag"] = "Enmy"; },
     {AT + "/children/8/tag: \"Enemy_A\" is an enemy tagged \"Enmy\", not \"Enemy\"",
      AT + "nothing to clear: mode 1 (eliminate) clears a stage by its enemies, and it has none"}},
    {"MisspeltHostageTag",
     ONE_ROW,
     [](auto&, json& stage, json&) {
         // The position matters too: a single problem is listed, so a report that the added
         // hostage moves would fail the case.
         stage["children"].push_back({{"prefab", "Prefab/Figure/Hostage"},
                                      {"name", "Hostage_A"},
                                      {"tag", "Hostage"},
                                      {"transform", {{"position", {-3.86, -2.11}}}},
                                      {"components", {{{"type", "Person"}}}}});
     },
     {AT + "/children/9/tag: \"Hostage_A\" is a hostage tagged \"Hostage\", not \"Person\""}},
    {"MisspeltGroundTag",
     ONE_ROW,
     [](auto&, json& stage, json&) { stage["children"][GROUND]["tag"] = "Grnd"; },
     {AT + "/children/2/tag: \"Ground\" is a ground tagged \"Grnd\", not \"Ground\""}},
    {"UnknownTag",
     ONE_ROW,
     [](auto&, json& stage, json&) { stage["children"][1]["children"][0]["tag"] = "StageWal"; },
     {AT + "/children/1/children/0/tag: \"Wall_Left\" is tagged \"StageWal\", a tag none of the "
           "game's rules read"}},
    {"BorderWallsUnmarked",
     ONE_ROW,
     [](auto&, json& stage, json&) {
         // Two edits give three problems. Wall 0 loses its mark, which leaves no "Left"; wall 3
         // changes from "Bottom" to "Top", which leaves no "Bottom" and makes two of "Top".
         json& walls = stage["children"][1]["children"];
         walls[0]["components"][0].erase("border");
         walls[3]["components"][0]["border"] = "Top";
     },
     {AT + "0 border walls (StageWall with \"border\": \"Left\")",
      AT + "0 border walls (StageWall with \"border\": \"Bottom\")",
      AT + "2 border walls (StageWall with \"border\": \"Top\")"}},
    {"TagListMisshapen",
     ONE_ROW,
     [](const ContentFixture& f, json&, json&) {
         // A text stands where a list is expected. The one problem is about the list itself; the
         // stage's own tags must not be reported on top of it.
         f.Tags({{"tags", "Enemy"}});
     },
     {"assets/settings/tags.json: expected {\"tags\": [the tags the game's rules read]}"}},
    {"NothingToClear",
     ONE_ROW,
     [](auto&, json& stage, json&) { stage["children"].erase(ENEMY); },
     {AT + "nothing to clear: mode 1 (eliminate) clears a stage by its enemies, and it has none",
      INPUT}},
    {"PrincessWithoutHostage",
     "4,1,1,1,1,Bg_01\n",
     [](const ContentFixture& f, json& stage, json& input) {
         // The table lists mode 4 alone, so stage and input are written under Mode_4 first and
         // then set to null. Otherwise the test would also write the Mode_1 copy, which no row
         // lists and which would be one more problem.
         f.Stage("Mode_4/Group_1/Stage_1", stage);
         f.Input("Mode_4/Stage_1", input);
         stage = nullptr;
         input = nullptr;
     },
     {"Prefab/Stage/Mode_4/Group_1/Stage_1.json: nothing to clear: mode 4 (princess) needs a "
      "hostage, and the stage "
      "has none",
      "replays/Mode_4/Stage_1.json: the recorded winning input of mode 4 (princess) stage 1 no "
      "longer clears it"}},
    {"MovesWhenLeftAlone",
     ONE_ROW,
     [](auto&, json& stage, json&) {
         // With no "bodyType" given the body is dynamic, the default, so gravity acts on it from
         // the first frame.
         stage["children"].push_back(
             {{"name", "Crate"},
              {"transform", {{"position", {-1.0, -1.0}}}},
              {"components",
               {{{"type", "RigidBody2D"}}, {{"type", "BoxCollider2D"}, {"size", {0.6, 0.6}}}}}});
     },
     {AT + "/children/9: \"Crate\" moves"}},
    {"LiquidFlows",
     ONE_ROW,
     [](auto&, json& stage, json&) {
         // Three drops stand 0.3 apart above each other, so they cannot stay as placed.
         json drops = json::array();
         for (const double y : {0.0, 0.3, 0.6})
             drops.push_back({{"prefab", "Prefab/Stage/LiquidDrop"},
                              {"name", "Drop"},
                              {"transform", {{"position", {0.4, y}}}}});
         // The drops share one parent, and the expected line names that parent once instead of
         // each drop.
         stage["children"].push_back({{"name", "Puddle"}, {"children", drops}});
     },
     {AT + "/children/9: \"Puddle\" moves"}},
    {"ClearsWithoutInput",
     ONE_ROW,
     [](auto&, json& stage, json&) {
         // Moved up to y = 6, the enemy sets off three reports: it moves, it dies, and since it is
         // the stage's only enemy, its death clears the stage.
         stage["children"][ENEMY]["transform"]["position"] = {3.0, 6.0};
     },
     {AT + "/children/8: \"Enemy_A\" moves",
      AT + "/children/8: the enemy \"Enemy_A\" dies without input",
      AT + "the stage clears without input"}},
    {"NoWinningInput",
     ONE_ROW,
     [](auto&, json&, json& input) { input = nullptr; },
     {AT + "no recorded winning input"}},
    {"InputNoLongerClears",
     ONE_ROW,
     [](auto&, json&, json& input) {
         // An empty event list is still a recorded input: the file exists and is played.
         // NoWinningInput is the case with no file.
         input = {{"events", json::array()}};
     },
     {INPUT + ": nothing happened, and no result within"}},
    {"MissingPicture",
     ONE_ROW,
     [](auto&, json& stage, json&) {
         // The reported path takes the same steps as this edit: child 4, its component 0, the
         // field "sprite".
         stage["children"][BUSH]["components"][0]["sprite"] = "Image/Stage/NoSuchBush";
     },
     {AT +
      "/children/4/components/0/sprite: the picture \"Image/Stage/NoSuchBush\" does not exist"}},
    {"MissingGroundPicture",
     ONE_ROW,
     [](auto&, json& stage, json&) {
         stage["components"][0]["groundBgName"] = "Image/Stage/NoSuchGround";
     },
     {AT + "/components/0/groundBgName: the picture \"Image/Stage/NoSuchGround\" does not exist"}},
    {"MissingPrefab",
     ONE_ROW,
     [](auto&, json& stage, json&) {
         // Only the missing prefab is expected, with no "nothing to clear" besides, although the
         // enemy cannot be built from it.
         stage["children"][ENEMY]["prefab"] = "Prefab/Enemy/NoSuchEnemy";
     },
     {AT + "/children/8/prefab: the prefab \"Prefab/Enemy/NoSuchEnemy\" does not exist"}},
    {"MissingSound",
     ONE_ROW,
     [](auto&, json& stage, json&) {
         stage["children"].push_back(
             {{"name", "Chime"},
              {"components", {{{"type", "AudioSource"}, {"clip", "Sound/NoSuchChime"}}}}});
     },
     {AT + "/children/9/components/0/clip: the sound \"Sound/NoSuchChime\" does not exist"}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenContentTest, testing::ValuesIn(BROKEN),
                         [](const testing::TestParamInfo<BrokenContent>& info) {
                             // Makes a case readable and selectable by name, as in
                             // Fixtures/BrokenContentTest.NamesTheFaultWhereItIs/NoLaunches.
                             return info.param.name;
                         });

}  // namespace
}  // namespace devtools
