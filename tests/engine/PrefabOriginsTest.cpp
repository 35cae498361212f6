// Where the pieces of a built prefab were written, as a content check names
// them: the node of each object, the place its tag was set (an instance's
// own override wins over its prefab), and each component field.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "TempDataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/PrefabOrigins.h"
#include "platform/scene/Field.h"

namespace enginetest {
namespace {

struct Marker : engine::Component {
    int count = 3;
    float size = 1.0f;
};
const engine::TypeRegistration<Marker> markerType("TestOriginMarker", [](auto& t) {
    t.Field("count", &Marker::count);
    t.Field("size", &Marker::size);
});

class PrefabOriginsTest : public EngineTest, public ::testing::Test {
protected:
    PrefabOriginsTest() {
        data.WritePrefab("Piece", R"({"name": "Piece", "tag": "Enemy",
            "components": [{"type": "TestOriginMarker", "count": 5}],
            "children": [{"name": "Arm"}]})");
        data.WritePrefab("Level", R"({"name": "Level",
            "children": [
              {"name": "Plain"},
              {"prefab": "Prefab/Piece", "name": "Kept"},
              {"prefab": "Prefab/Piece", "name": "Retagged", "tag": "Enmy",
               "overrides": {".": {"components": {"TestOriginMarker": {"size": 2}}}, "Arm": {"tag": "Ragdoll"}}}]})");
    }
    TempDataFolder data{"glimrath-origins"};
};

TEST_F(PrefabOriginsTest, NamesTheFileAndJsonPathOfEachPiece) {
    engine::PrefabOrigins origins;
    engine::GameObject* level = nullptr;
    {
        const engine::PrefabOrigins::Recording recording(origins);
        auto built = engine::Instantiate(scene(), "Prefab/Level");
        ASSERT_TRUE(built) << built.error().message;
        level = *built;
    }
    const engine::GameObject& plain = *level->Find("Plain");
    const engine::GameObject& kept = *level->Find("Kept");
    const engine::GameObject& retagged = *level->Find("Retagged");

    EXPECT_EQ(origins.Object(*level), "Prefab/Level.json: /");
    EXPECT_EQ(origins.Object(plain), "Prefab/Level.json: /children/0");
    // An instance is where the level places it; its parts are in its prefab.
    EXPECT_EQ(origins.Object(kept), "Prefab/Level.json: /children/1");
    EXPECT_EQ(origins.Object(*kept.Find("Arm")), "Prefab/Piece.json: /children/0");
    // A tag is where it was last set: never (the object), the prefab, an override.
    EXPECT_EQ(origins.Tag(plain), "Prefab/Level.json: /children/0");
    EXPECT_EQ(origins.Tag(kept), "Prefab/Piece.json: /tag");
    EXPECT_EQ(origins.Tag(retagged), "Prefab/Level.json: /children/2/tag");
    EXPECT_EQ(origins.Tag(*retagged.Find("Arm")),
              "Prefab/Level.json: /children/2/overrides/Arm/tag");

    const Marker& keptMarker = *kept.GetComponent<Marker>();
    const Marker& changed = *retagged.GetComponent<Marker>();
    EXPECT_EQ(origins.OfComponent(keptMarker), "Prefab/Piece.json: /components/0");
    EXPECT_EQ(origins.Field(keptMarker, "count"), "Prefab/Piece.json: /components/0/count");
    // A field never written is the component's entry.
    EXPECT_EQ(origins.Field(keptMarker, "size"), "Prefab/Piece.json: /components/0");
    EXPECT_EQ(origins.Field(changed, "size"),
              "Prefab/Level.json: /children/2/overrides/./components/TestOriginMarker/size");
}

TEST_F(PrefabOriginsTest, NothingIsNotedWithoutARecording) {
    engine::PrefabOrigins origins;
    { const engine::PrefabOrigins::Recording recording(origins); }
    auto built = engine::Instantiate(scene(), "Prefab/Level");
    ASSERT_TRUE(built) << built.error().message;
    EXPECT_EQ(origins.Object(**built), "");
    EXPECT_EQ(origins.Tag(*(*built)->Find("Kept")), "");
}

}  // namespace
}  // namespace enginetest
