/*
 * Checks which face picture and which trail material ResourceManager hands out for the equipped
 * character. The tests steer it in two ways: Equip writes the character id into the user data, and
 * the manager's public lists are edited in place to make short or empty cases. SpecialFacesTest
 * adds small hand-made lists on top of the same set-up, so that a special face and an ordinary one
 * can be told apart by path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "PresentationFixture.h"
#include "platform/log/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "presentation/ResourceManager.h"

namespace presentationtest {
namespace {

using Face = ResourceManager::Face;

class ResourceManagerTest : public PresentationTest {
protected:
    ResourceManagerTest() {
        SpawnManagers();
        resources = ResourceManager::instance();
    }
    // Takes effect on the next request: the tests switch characters between calls without spawning
    // the manager again.
    static void Equip(int characterId) {
        UserDataManager::instance()->userItemData.equipChId = characterId;
    }

    // Borrowed, not owned; it is fetched only after SpawnManagers has put the manager into the
    // scene.
    ResourceManager* resources = nullptr;
};

// What each actor asks for when it shows an expression, and the picture it must get.
struct FaceCase {
    const char* what;
    std::function<Face(ResourceManager&)> ask;
    // Only the last part of the path; the test puts "Image/Face/" in front of it.
    const char* picture;
};

TEST_F(ResourceManagerTest, EveryExpressionOfEveryKindResolvesToItsShippedPicture) {
    Equip(1);
    // The enemy's launch row expects the angry picture, whereas the player's launch row expects a
    // launch picture.
    const FaceCase cases[] = {
        {"player smile", [](ResourceManager& r) { return r.GetSmile(FaceOwner::Player); },
         "Player_Smile"},
        {"player angry", [](ResourceManager& r) { return r.GetAngry(FaceOwner::Player); },
         "Player_Angry"},
        {"player die", [](ResourceManager& r) { return r.GetDie(FaceOwner::Player); },
         "Player_Die"},
        {"player launch", [](ResourceManager& r) { return r.GetLaunch(FaceOwner::Player); },
         "Player_Launch"},
        {"enemy smile", [](ResourceManager& r) { return r.GetSmile(FaceOwner::Enemy); },
         "Enemy_Smile"},
        {"enemy angry", [](ResourceManager& r) { return r.GetAngry(FaceOwner::Enemy); },
         "Enemy_Angry"},
        {"enemy die", [](ResourceManager& r) { return r.GetDie(FaceOwner::Enemy); }, "Enemy_Die"},
        {"enemy launch", [](ResourceManager& r) { return r.GetLaunch(FaceOwner::Enemy); },
         "Enemy_Angry"},
        {"enemy scare", [](ResourceManager& r) { return r.GetScare(); }, "Enemy_Scare"},
        {"princess cry", [](ResourceManager& r) { return r.GetCryPrincess(); }, "Princess_Cry"},
        {"princess smile", [](ResourceManager& r) { return r.GetSmilePrincess(); },
         "Princess_Smile"},
        {"alien smile", [](ResourceManager& r) { return r.GetSmileAlien(); }, "Alien_Smile"},
        {"alien scare", [](ResourceManager& r) { return r.GetScareAlien(); }, "Alien_Scare"},
        {"alien die", [](ResourceManager& r) { return r.GetDieAlien(); }, "Alien_Die"},
    };
    for (const FaceCase& c : cases) {
        const Face face = c.ask(*resources);
        EXPECT_EQ(face.path, std::string("Image/Face/") + c.picture) << c.what;
        // A path alone does not prove that the picture loaded, and the width check below
        // dereferences the face, so a failure has to stop the test here.
        ASSERT_TRUE(face) << c.what;
        EXPECT_EQ(face->width(), 200) << c.what << ": faces are 100 px drawn at twice the size";
    }
}

TEST_F(ResourceManagerTest, EveryShippedCharacterGetsThePlayersFaces) {
    // The expected paths do not vary with the id, so this also shows that the shipped lists give
    // none of these eight characters a special smile or die face.
    for (int id = 1; id <= 8; ++id) {
        Equip(id);
        EXPECT_EQ(resources->GetSmile(FaceOwner::Player).path, "Image/Face/Player_Smile") << id;
        EXPECT_EQ(resources->GetDie(FaceOwner::Player).path, "Image/Face/Player_Die") << id;
    }
}

// Pairs ids and special faces by position: 3 goes with Princess_Smile and 5 with Alien_Smile. The
// ordinary smiles are two other pictures, so the path of a returned face tells which list it came
// from.
class SpecialFacesTest : public ResourceManagerTest {
protected:
    SpecialFacesTest() {
        const auto load = [](const char* name) {
            return Face{std::string("Image/Face/") + name,
                        engine::AssetDatabase::Get()
                            .Load<engine::Texture>(std::string("Image/Face/") + name)
                            .value()};
        };
        resources->B_Type_Ids = {3, 5};
        resources->facial_B_Clear = {load("Princess_Smile"), load("Alien_Smile")};
        resources->facial_Smile = {load("Enemy_Smile"), load("Person_Smile")};
    }
};

TEST_F(SpecialFacesTest, AListedCharacterGetsTheSpecialFaceAtItsPosition) {
    // Id 5 stands at index 1 of {3, 5}, so index 1 of facial_B_Clear is expected; id 3 at index 0
    // gets the other one.
    Equip(5);
    EXPECT_EQ(resources->GetSmile(FaceOwner::Player).path, "Image/Face/Alien_Smile");
    Equip(3);
    EXPECT_EQ(resources->GetSmile(FaceOwner::Player).path, "Image/Face/Princess_Smile");
}

TEST_F(SpecialFacesTest, OtherwiseAnOrdinaryVariantIsChosenAtRandom) {
    const std::set<std::string> ordinary{"Image/Face/Enemy_Smile", "Image/Face/Person_Smile"};
    // Character 5 is listed, character 4 is not: only the player's face depends on it.
    for (int id : {5, 4}) {
        Equip(id);
        std::set<std::string> enemy, player;
        // Forty draws make a false failure very unlikely: if both variants are equally likely, the
        // chance of seeing only one of them is 2 × (1/2)^40, about 2 in a million million.
        for (int i = 0; i < 40; ++i) {
            enemy.insert(resources->GetSmile(FaceOwner::Enemy).path);
            player.insert(resources->GetSmile(FaceOwner::Player).path);
        }
        EXPECT_EQ(enemy, ordinary) << id;
        // Comparing whole sets proves both directions: character 4 must have shown both ordinary
        // smiles, and character 5 nothing but its special one.
        EXPECT_EQ(player, id == 4 ? ordinary : std::set<std::string>{"Image/Face/Alien_Smile"})
            << id;
    }
}

TEST_F(SpecialFacesTest, AShortSpecialListFallsBackToTheOrdinaryFacesWithAnError) {
    // Id 7 stands at index 2, but facial_B_Clear still has two faces, at indices 0 and 1.
    resources->B_Type_Ids = {3, 5, 7};
    Equip(7);
    // Set up before the request, so that the error logged during it is caught.
    engine::log::Capture capture;
    const std::string path = resources->GetSmile(FaceOwner::Player).path;
    EXPECT_TRUE(path == "Image/Face/Enemy_Smile" || path == "Image/Face/Person_Smile") << path;
    EXPECT_TRUE(capture.Contains("no special face for character 7"));
}

TEST_F(ResourceManagerTest, EmptyListsGiveNoFace) {
    // An empty list must give a Face that tests false and has an empty path, not an access outside
    // the list.
    resources->facial_Scare.clear();
    EXPECT_FALSE(resources->GetScare());
    EXPECT_TRUE(resources->GetScare().path.empty());
}

TEST_F(ResourceManagerTest, TheTrailMaterialFollowsTheEquippedCharacter) {
    Equip(4);
    const LineMaterial* material = resources->GetMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(engine::FormatColor(material->startColor),
              engine::FormatColor(*engine::ParseColor("#8FD3F4")));
    ASSERT_TRUE(material->texture);
    EXPECT_EQ(material->texture.path, "Image/Effect/TrailRibbon");

    engine::LineRenderer line;
    engine::TrailRenderer trail;
    material->ApplyTo(line);
    material->ApplyTo(trail);
    // Both ribbons carry the start colour at the fist: a trail starts there,
    // a path line ends there.
    EXPECT_EQ(trail.startColor, material->startColor);
    EXPECT_EQ(trail.endColor, material->endColor);
    EXPECT_EQ(line.endColor, material->startColor);
    EXPECT_EQ(line.startColor, material->endColor);
    // Compares the asset and not its path: both ribbons must use the very texture the material
    // holds.
    EXPECT_EQ(line.texture.asset, material->texture.asset);
    EXPECT_EQ(trail.texture.asset, material->texture.asset);
}

TEST_F(ResourceManagerTest, ACharacterBeyondTheMaterialListGetsTheFirstWithAnError) {
    // Leaves two materials, so character 8 lies past the end and gets the address of the first
    // element.
    resources->punchLineRendererM.resize(2);
    Equip(8);
    engine::log::Capture capture;
    EXPECT_EQ(resources->GetMaterial(), &resources->punchLineRendererM.front());
    EXPECT_TRUE(capture.Contains("no trail material for character 8"));
    // Now there is no first element to fall back on either, and the getter must return null.
    resources->punchLineRendererM.clear();
    EXPECT_EQ(resources->GetMaterial(), nullptr);
}

}  // namespace
}  // namespace presentationtest
