/*
 * Plays one stage frame by frame through StageRun, on a save folder of its own, and turns what
 * goes wrong into ContentProblems. CheckLeftAlone runs the opening, inspects the stage at its
 * first playable frame, lets it run on with no input and then compares the bodies with where they
 * were first seen. LeftAlone holds the notes between these steps, and its PrefabOrigins give the
 * places that the messages point at. CheckWinningInput feeds a recorded input to the same kind of
 * run and tells the traced story when the stage is not cleared.
 */
#include "core/content/StagePlayChecks.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "actors/Enemy.h"
#include "actors/Person.h"
#include "actors/StageWall.h"
#include "core/app/SaveFolder.h"
#include "core/app/StageInput.h"
#include "core/app/StageRun.h"
#include "core/app/StageTrace.h"
#include "game/GameMode.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/PrefabOrigins.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/terrain/components/DestructibleSprite.h"
#include "stage/GameManager.h"
#include "stage/Player.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"

namespace content {

namespace {

using app::StageRun;

constexpr int FRAMES_PER_SECOND = 60;
// Start-up, the cover and the opening (with the early stages' zoom) take
// well under this.
constexpr int MAX_OPENING_FRAMES = 900;

// The tags the game's rules and the engine read, any other being a typo, are
// listed in the data: a mechanism that reads a new tag adds it there.
const std::filesystem::path TAGS_FILE = "settings/tags.json";
// The tag of a liquid's drops.
constexpr std::string_view LIQUID_TAG = "Metaball_liquid";

// Gives the same error for a file that cannot be read, a document of another shape and a list with
// an entry that is not a string, so a caller gets either the full set or none of it.
engine::Expected<std::set<std::string>> KnownTags() {
    const std::filesystem::path file = engine::DataFolder() / TAGS_FILE;
    std::ifstream in(file);
    const auto document = nlohmann::json::parse(in, nullptr, false);
    // end() stands for both a missing key and a document that is not an object. The test below
    // compares with it before is_array, as end() must not be dereferenced.
    const auto tags = document.is_object() ? document.find("tags") : document.end();
    const engine::Error misshapen{"expected {\"tags\": [the tags the game's rules read]}"};
    if (!in || document.is_discarded() || tags == document.end() || !tags->is_array())
        return misshapen;
    std::set<std::string> known;
    for (const auto& tag : *tags) {
        if (!tag.is_string()) return misshapen;
        known.insert(tag.get<std::string>());
    }
    return known;
}

// Pieces the rules find by their tag, and what a wrong one costs.
struct TaggedPiece {
    std::string_view what;
    std::string_view tag;
    std::string_view lost;
    // Recognizes the piece by its component, not by its tag, so a piece with the wrong tag is
    // still found. The lambdas below capture nothing, which lets them convert to this plain
    // pointer.
    bool (*is)(const engine::GameObject&);
};
const std::array TAGGED_PIECES{
    TaggedPiece{"an enemy", "Enemy",
                "the stage gathers its enemies by it, so this one is left out of the clear check",
                [](const engine::GameObject& o) { return o.GetComponent<Enemy>() != nullptr; }},
    TaggedPiece{"a hostage", "Person",
                "the stage gathers its hostages by it, so this one is left out of the rescue check",
                [](const engine::GameObject& o) { return o.GetComponent<Person>() != nullptr; }},
    TaggedPiece{"a ground", "Ground",
                "the fist digs and drills grounds by it, and the stage's ground picture replaces "
                "only those",
                [](const engine::GameObject& o) {
                    return o.GetComponent<engine::DestructibleSprite>() != nullptr;
                }},
};

app::LaunchOptions PlayOptions(const app::LaunchOptions& base, const ListedStage& stage,
                               const std::filesystem::path& save) {
    app::LaunchOptions options = base;
    options.headless = true;
    options.screenshot.reset();
    options.saveDir = save;
    options.replay = app::StageAddress{stage.mode, stage.position};
    // Test stages load in debug mode only.
    if (stage.mode == ModeNo(GameMode::Test)) options.debug = true;
    return options;
}

std::string ModeName(int mode) {
    static const std::map<int, std::string> names{
        {0, "test"}, {1, "eliminate"}, {2, "rescue"}, {3, "challenge"}, {4, "princess"}};
    const auto found = names.find(mode);
    return "mode " + std::to_string(mode) +
           (found == names.end() ? "" : " (" + found->second + ")");
}

// Where a body stands: its object's place (a body placed by a spawn takes
// it at the next physics step).
glm::vec2 Position(const engine::RigidBody2D& body) {
    return glm::vec2(body.transform().position());
}

void Walk(const engine::GameObject& object,
          const std::function<void(const engine::GameObject&)>& visit) {
    visit(object);
    for (const auto& child : object.children()) Walk(*child, visit);
}

// Collects evidence over one run. NoteBodies may be called on any frame and EnemyDied whenever an
// enemy dies; Inspect belongs at the first playable frame and Review at the end. The stage and the
// problem list are held by reference and must outlive this object.
class LeftAlone {
public:
    LeftAlone(const ListedStage& stage, std::vector<ContentProblem>& problems)
        : m_stage(stage), m_problems(problems), m_knownTags(KnownTags()) {}

    // What the placed stage holds, at its first playable frame.
    void Inspect(const Stage& stage) {
        if (stage.MissileCount() < 1) {
            Add(m_origins.Field(stage, "missileCount"),
                fmt::format("missileCount is {}: a stage gives at least 1 launch",
                            stage.MissileCount()));
        }
        // Without the list of known tags a single problem is reported here, and InspectTag then
        // leaves out its unknown-tag check; the pieces in TAGGED_PIECES are still checked.
        if (!m_knownTags)
            m_problems.push_back({"assets/" + TAGS_FILE.string(), m_knownTags.error().message});
        Walk(stage.gameObject(), [this](const engine::GameObject& object) { InspectTag(object); });
        NeedsSomethingToClear(stage);
        ClosedOnEveryEdge(stage);
        // The character the opening swapped in stands from now.
        NoteBodies(stage);
    }

    // Where the bodies that take part are, the first time each is seen: the
    // stage's own at its placement.
    void NoteBodies(const Stage& stage) {
        for (engine::RigidBody2D* body :
             stage.gameObject().GetComponentsInChildren<engine::RigidBody2D>()) {
            if (!body->simulated || body->bodyType != engine::BodyType2D::Dynamic) continue;
            // A motor turns its wheel for good: that is the stage's design.
            const auto* hinge = body->gameObject().GetComponent<engine::HingeJoint2D>();
            if (hinge && hinge->useMotor) continue;
            // try_emplace keeps the first entry, so repeated calls never move the start: a body
            // first seen at (0, 0) and later at (0, -2) is still measured from (0, 0).
            m_bodies.try_emplace(body->GetInstanceID(), engine::Ref<engine::RigidBody2D>(body),
                                 Position(*body));
        }
    }

    // After the time left alone.
    void Review(const Stage* stage, const StageRun& run) {
        if (!stage) return;
        // A piece moves as one: the furthest any of its bodies went.
        struct Moved {
            const engine::GameObject* piece;
            std::string part;
            float distance;
            glm::vec2 from, to;
        };
        // Keyed by piece, so a crate with parts that went 0.30 and 0.80 units gives one problem,
        // with the 0.80 and the name of that part.
        std::map<int, Moved> pieces;
        // Liquid is drops that jostle as they settle: it moves as the mean of
        // its drops (the drops of one object), so only a flow counts.
        struct Liquid {
            const engine::GameObject* piece;
            glm::vec2 from{0.0f}, to{0.0f};
            int drops = 0;
        };
        std::map<int, Liquid> liquids;
        for (const auto& [id, noted] : m_bodies) {
            const auto& [body, start] = noted;
            if (!body || !body->simulated) continue;
            const engine::GameObject& part = body->gameObject();
            if (part.CompareTag(LIQUID_TAG) && part.parent()) {
                Liquid& liquid =
                    liquids.try_emplace(part.parent()->GetInstanceID(), Liquid{part.parent()})
                        .first->second;
                // Sums here, means below: two drops that swap places, (0, 0) and (1, 0), each go 1
                // unit, but their mean stays at (0.5, 0) and nothing is reported.
                liquid.from += start;
                liquid.to += Position(*body);
                ++liquid.drops;
                continue;
            }
            const float moved = glm::length(Position(*body) - start);
            // The limit itself passes: with DRIFT at 0.25, a move of exactly 0.25 is no problem.
            if (moved <= DRIFT) continue;
            const engine::GameObject& piece = PieceOf(body->gameObject(), *stage);
            // The new entry starts at distance 0, which any move that got past DRIFT exceeds, so
            // the comparison below fills it in at once.
            Moved& entry =
                pieces.try_emplace(piece.GetInstanceID(), Moved{&piece, {}, 0.0f, {}, {}})
                    .first->second;
            if (moved > entry.distance)
                entry = {&piece, body->gameObject().name(), moved, start, Position(*body)};
        }
        for (const auto& [id, liquid] : liquids) {
            // Never zero, as an entry is made only when a drop is about to be counted in it.
            const auto drops = static_cast<float>(liquid.drops);
            const glm::vec2 from = liquid.from / drops;
            const glm::vec2 to = liquid.to / drops;
            // If the same object is already in the map through a body that moved, that entry
            // stands. The part is left empty, so the message names only the object.
            if (glm::length(to - from) > DRIFT)
                pieces.try_emplace(id, Moved{liquid.piece, {}, glm::length(to - from), from, to});
        }
        for (const auto& [id, moved] : pieces) {
            const std::string part = moved.part.empty() || moved.part == moved.piece->name()
                                         ? ""
                                         : " (its part \"" + moved.part + "\")";
            Add(m_origins.Object(*moved.piece),
                fmt::format("\"{}\" moves {:.2f} units without input{}, from the stage's placement "
                            "to {:.0f} s into "
                            "play (from ({:.2f}, {:.2f}) to ({:.2f}, {:.2f})); a stage stands "
                            "still until the player "
                            "acts",
                            moved.piece->name(), moved.distance, part, LEFT_ALONE_SECONDS,
                            moved.from.x, moved.from.y, moved.to.x, moved.to.y));
        }
        for (const auto& [place, name] : m_deaths) {
            Add(place, "the enemy \"" + name + "\" dies without input");
        }
        const Player* player =
            GameManager::IsInstance() ? GameManager::instance()->Player() : nullptr;
        if (player && player->IsDie()) Add(Root(), "the player's character dies without input");
        if (stage->IsClear() || run.outcome() == StageRun::Outcome::Clear) {
            Add(Root(), "the stage clears without input");
        }
    }

    // Place and name are taken at the death, so Review does not need the enemy to exist any more.
    void EnemyDied(const Enemy& enemy) {
        m_deaths.emplace_back(m_origins.Object(enemy.gameObject()), enemy.gameObject().name());
    }

    engine::PrefabOrigins& origins() { return m_origins; }
    // Pieces the game spawned itself have no place of their own: the stage's file stands for them.
    void Add(const std::string& place, std::string message) {
        m_problems.push_back({place.empty() ? Root() : place, std::move(message)});
    }
    std::string Root() const { return m_stage.path + ".json"; }

private:
    // Reports at most one problem for each object. An enemy tagged "Enmy" is named as a wrongly
    // tagged enemy and, because of the early return, not a second time as an unknown tag.
    void InspectTag(const engine::GameObject& object) {
        const std::string& tag = object.tag();
        for (const TaggedPiece& piece : TAGGED_PIECES) {
            if (!piece.is(object) || tag == piece.tag) continue;
            Add(m_origins.Tag(object),
                fmt::format("\"{}\" is {} tagged \"{}\", not \"{}\": {}", object.name(), piece.what,
                            tag, piece.tag, piece.lost));
            return;
        }
        if (m_knownTags && !m_knownTags->contains(tag)) {
            Add(m_origins.Tag(object),
                fmt::format("\"{}\" is tagged \"{}\", a tag none of the game's rules read "
                            "(they read those in {})",
                            object.name(), tag, TAGS_FILE.string()));
        }
    }

    // The piece of the stage a body belongs to, as the stage file writes
    // it: the nearest of its objects placed there (a crate, an enemy), else
    // the body's own object (the character the game spawns).
    const engine::GameObject& PieceOf(const engine::GameObject& part, const Stage& stage) const {
        // The file name with its colon is how a place in the stage's own file begins. An object
        // whose place is in another file fails the prefix test, and the search goes on to its
        // parent, stopping short of the stage root.
        const std::string file = Root() + ": ";
        for (const engine::GameObject* object = &part; object && object != &stage.gameObject();
             object = object->parent()) {
            if (m_origins.Object(*object).rfind(file, 0) == 0) return *object;
        }
        return part;
    }

    // Exactly one of the two lists is required in each mode, so a stage about hostages may have no
    // enemies, and the other way round.
    void NeedsSomethingToClear(const Stage& stage) {
        const int mode = m_stage.mode;
        // Hostages brought home clear a stage of the modes about them (test,
        // rescue, princess), with or without enemies; elsewhere only
        // enemies do.
        const bool needsHostage = mode == ModeNo(GameMode::Test) ||
                                  mode == ModeNo(GameMode::Rescue) ||
                                  mode == ModeNo(GameMode::Princess);
        const bool needsEnemy = !needsHostage;
        if (needsEnemy && stage.Enemies().empty()) {
            Add(Root(), "nothing to clear: " + ModeName(mode) +
                            " clears a stage by its enemies, and it has none "
                            "(active and tagged \"Enemy\")");
        }
        if (needsHostage && stage.PersonList().empty()) {
            Add(Root(), "nothing to clear: " + ModeName(mode) +
                            " needs a hostage, and the stage has none "
                            "(active and tagged \"Person\")");
        }
    }

    // A flight ends only when the fist meets something: one border wall
    // closes each edge, and it is the one that moves to the edge of what
    // the player sees.
    void ClosedOnEveryEdge(const Stage& stage) {
        std::map<StageBorder, int> walls;
        for (const StageWall* wall : stage.gameObject().GetComponentsInChildren<StageWall>(
                 engine::GameObject::Inactive::Include)) {
            if (wall->border != StageBorder::None) ++walls[wall->border];
        }
        for (const StageBorder border :
             {StageBorder::Left, StageBorder::Right, StageBorder::Bottom, StageBorder::Top}) {
            // operator[] gives 0 for an edge that no wall claimed, so a missing wall is reported
            // as well as a second one. Inactive walls were counted above.
            const int count = walls[border];
            if (count == 1) continue;
            const std::string_view name =
                engine::EnumNames<StageBorder>::names.at(static_cast<size_t>(border));
            Add(Root(), fmt::format("{} border walls (StageWall with \"border\": \"{}\"); a "
                                    "stage has one on each edge",
                                    count, name));
        }
    }

    const ListedStage& m_stage;
    std::vector<ContentProblem>& m_problems;
    engine::Expected<std::set<std::string>> m_knownTags;
    engine::PrefabOrigins m_origins;
    std::map<int, std::pair<engine::Ref<engine::RigidBody2D>, glm::vec2>> m_bodies;
    std::vector<std::pair<std::string, std::string>> m_deaths;
};

}  // namespace

// The order of the locals matters. The recording and the death signal are set up before the run,
// so that the placing of the stage and deaths in the opening are caught; and as locals are
// destroyed in reverse order, the run goes before the check, the recording and the save folder.
LeftAloneResult CheckLeftAlone(const app::LaunchOptions& base, const ListedStage& stage) {
    LeftAloneResult result;
    const app::SaveFolder save({});
    LeftAlone check(stage, result.problems);
    const engine::PrefabOrigins::Recording recording(check.origins());
    const auto deaths = Enemy::onDie.Connect([&check](Enemy& enemy) { check.EnemyDied(enemy); });
    StageRun run(PlayOptions(base, stage, save.path()), {});
    // Asked anew each time, as the stage may not be placed yet or may be gone.
    const auto placedStage = [] {
        return StageManager::IsInstance() ? StageManager::instance()->CurrentStage() : nullptr;
    };
    // Notes bodies on every opening frame, so a fall during the opening counts too, measured from
    // where the body was first seen. MAX_OPENING_FRAMES stops a stage that never becomes playable:
    // 900 frames at 60 a second are 15 s.
    while (!run.Playable() && !run.Ended() && run.frame() < MAX_OPENING_FRAMES) {
        run.RunFrame();
        if (const Stage* placed = placedStage()) check.NoteBodies(*placed);
    }
    // Tested before loaded is set, so a failed load leaves it false and this is the only problem.
    if (run.outcome() == StageRun::Outcome::Error) {
        result.problems.push_back(ProblemFromError(run.error(), "the stage does not load: "));
        return result;
    }
    result.loaded = true;
    const Stage* placed = placedStage();
    if (!run.Playable() || !placed) {
        check.Add(check.Root(),
                  fmt::format("the stage never takes input within {} frames", MAX_OPENING_FRAMES));
        return result;
    }
    check.Inspect(*placed);
    // 5 s at 60 frames a second are 300 frames, counted from the current frame: a stage playable
    // at frame 400 is left alone until frame 700.
    const long long end =
        run.frame() + static_cast<long long>(LEFT_ALONE_SECONDS * FRAMES_PER_SECOND);
    while (run.frame() < end && !run.Ended()) run.RunFrame();
    check.Review(placedStage(), run);
    return result;
}

// An empty result means that the input clears the stage; otherwise there is exactly one problem,
// filed under the input file. The file must first be read and then yield events for this mode and
// position, and either failure ends the check before any frame is run.
std::vector<ContentProblem> CheckWinningInput(const app::LaunchOptions& base,
                                              const ListedStage& stage,
                                              const std::filesystem::path& input) {
    auto recording = engine::ReadInputFile(input);
    if (!recording) return {{input.string(), recording.error().message}};
    auto events = app::StageEvents(recording.value(), stage.mode, stage.position);
    if (!events) return {{input.string(), events.error().message}};
    const app::SaveFolder save({});
    StageRun run(PlayOptions(base, stage, save.path()), std::move(events.value()));
    app::StageTrace trace(run);
    // The trace is updated after each frame, so the story includes the last one. The frame limit
    // ends a run that reaches no outcome.
    while (!run.Ended() && run.frame() < app::REPLAY_DEFAULT_FRAMES) {
        run.RunFrame();
        trace.AfterFrame();
    }
    if (run.outcome() == StageRun::Outcome::Clear) return {};
    std::string story;
    for (const app::StageTrace::Line& line : trace.lines()) {
        // Taking input at the very start is no news; left in, it would also keep the story from
        // being empty and hide "nothing happened".
        if (line.frame == 0 && line.text.rfind("the stage takes input", 0) == 0) continue;
        story += (story.empty() ? "" : "; ") + app::StageTrace::Format(line);
    }
    if (story.empty()) story = "nothing happened";
    if (run.outcome() == StageRun::Outcome::None)
        story += fmt::format(", and no result within {} frames", run.frame());
    return {{input.string(),
             fmt::format("the recorded winning input of {} stage {} no longer clears it: {}",
                         ModeName(stage.mode), stage.position, story)}};
}

}  // namespace content
