/*
 * Builds small actor scenes from JSON documents written in code. The constructor puts the shared
 * assets on disk and fills the effect manager; the builders then assemble a document and pass it
 * to Spawn, which instantiates it directly without a file. References inside a document are plain
 * strings, either child paths or asset paths, so a renamed child or asset has to be renamed
 * wherever it is mentioned. Assets have to be written before anything that loads them is created.
 */
#include "ActorFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "actors/Enemy.h"
#include "actors/Punch.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/animation/AnimationClip.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Prefab.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/Scene.h"
#include "presentation/Effect.h"
#include "presentation/EffectManager.h"
#include "presentation/ResourceManager.h"
#include "ui/UIManager.h"

namespace actorstest {

namespace {
// SpawnEnemy turns each name into an animator state, all sharing the one still clip.
const char* const ENEMY_STATES[] = {"Idle",   "Scare",  "Angry",  "ShieldL", "ShieldR",
                                    "Dance1", "Dance2", "Dance3", "Dance4"};

json Box(glm::vec2 size, bool enabled = true, bool trigger = false) {
    return {{"type", "BoxCollider2D"},
            {"size", {size.x, size.y}},
            {"enabled", enabled},
            {"isTrigger", trigger}};
}
// The body is not simulated and its collider is disabled, so a part stays out of the physics until
// something switches both on.
json FrozenPart(const std::string& name, glm::vec2 position) {
    return {{"name", name},
            {"transform", {{"position", {position.x, position.y}}}},
            {"components",
             {{{"type", "RigidBody2D"}, {"bodyType", 1}, {"simulated", false}},
              Box({0.4f, 0.4f}, false)}}};
}
}  // namespace

// Singletons are reset before the effect manager is created and again on destruction, so one
// test's managers do not carry over into the next.
ActorScene::ActorScene() {
    singleton::ResetForNewRun();
    engine::RegisterTextureLoader();
    engine::RegisterAnimationClipLoader();
    std::filesystem::create_directories(data.path() / "Image" / "Test");
    // Four by four pixels of four bytes each, 64 bytes of 255: an opaque white picture.
    const std::vector<std::uint8_t> white(std::size_t{4} * 4 * 4, 255);
    EXPECT_TRUE(engine::SavePng(data.path() / "Image" / "Test" / "Face.png", 4, 4, white));
    // With no tracks the clip animates nothing, so playing a state leaves the figure's pose alone.
    WriteAsset("Animation/Test/Still",
               {{"length", 1.0}, {"loop", true}, {"tracks", json::array()}});
    // In these JSON braces a list of string-keyed pairs becomes an object and other lists become
    // arrays, so the extra brace level around a single component or child is what keeps it a
    // one-item array.
    WriteAsset("Test/Effect",
               {{"name", "Effect"},
                {"components",
                 {{{"type", "Effect"}}, {{"type", "TerrainExplosionStamp"}, {"radius", 0.5}}}}});
    for (const char* model : {"Glove", "Hand"})
        WriteAsset(std::string("Test/") + model, {{"name", model}});
    // Unlike the other prefabs this one lies outside Test. Its effect field names the Sparks
    // child, so the two strings have to agree.
    WriteAsset("Prefab/Weapon/Drill",
               {{"name", "Drill"},
                {"components", {{{"type", "Drill"}, {"effect", "Sparks"}}}},
                {"children",
                 {{{"name", "Sparks"},
                   {"components", {{{"type", "ParticleSystem"}, {"emitting", true}}}}}}}});

    // The load needs the file written above. A failure is recorded but does not stop the
    // constructor; the entries below then carry a null prefab.
    auto effectAsset = engine::AssetDatabase::Get().Load<engine::PrefabAsset>("Test/Effect");
    EXPECT_TRUE(effectAsset) << (effectAsset ? "" : effectAsset.error().message);
    effects = scene().CreateObject("EffectManager").AddComponent<EffectManager>();
    // The index is cast straight to the type, which relies on the enumerators counting up from 0
    // without gaps.
    for (size_t i = 0; i < engine::EnumNames<EffectType>::names.size(); ++i) {
        effects->m_effectList.push_back({static_cast<EffectType>(i),
                                         {"Test/Effect", effectAsset ? *effectAsset : nullptr},
                                         5.0f});
    }
}

ActorScene::~ActorScene() {
    singleton::ResetForNewRun();
}

// The path is relative to the data folder and has no extension: "Test/HpBar" becomes
// Test/HpBar.json. The temporary stream closes at the end of its statement, so the asset can be
// loaded right after the call.
void ActorScene::WriteAsset(const std::string& path, const json& document) const {
    const auto file = data.path() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << document.dump(1);
}

// A failed instantiation fails the test without ending it, and an empty object is returned so that
// the reference stays valid. That object has none of the requested components.
engine::GameObject& ActorScene::Spawn(const json& document, engine::GameObject* parent) {
    auto spawned = engine::Instantiate(scene(), engine::PrefabAsset{"Test", document}, parent);
    if (!spawned) {
        ADD_FAILURE() << spawned.error().message;
        return scene().CreateObject("spawn failed");
    }
    return **spawned;
}

json ActorScene::FistDocument(float speed) {
    return {{"name", "Fist"},
            {"tag", "Punch"},
            {"components",
             {{{"type", "RigidBody2D"}, {"bodyType", 1}},
              {{"type", "CircleCollider2D"}, {"radius", FIST_RADIUS}},
              {{"type", "MissileMovement"}, {"speed", speed}, {"backSpeed", FIST_BACK_SPEED}},
              {{"type", "Punch"}, {"punch", "Model"}},
              {{"type", "TerrainRepeatStamp"}, {"radius", 0.2}}}},
            {"children", {{{"name", "Model"}}}}};
}

// The position goes into the document before spawning, so the fist is created in place and not
// moved there afterwards.
engine::GameObject& ActorScene::Fist(glm::vec2 position, float speed) {
    json document = FistDocument(speed);
    document["transform"] = {{"position", {position.x, position.y}}};
    return Spawn(document);
}

// The component is dereferenced unchecked, so the object must carry a Punch, as those from Fist
// do.
Punch& ActorScene::PunchOf(engine::GameObject& fist) {
    return *fist.GetComponent<Punch>();
}

// An empty model is written as JSON null, not as an empty path. The weapon type also ends the
// object's name, which tells several pickups apart.
engine::GameObject& ActorScene::Pickup(const std::string& weaponType, const std::string& model,
                                       glm::vec2 position, float colliderScale) {
    return Spawn({{"name", "Pickup" + weaponType},
                  {"transform", {{"position", {position.x, position.y}}}},
                  {"components",
                   {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
                    Box({0.5f, 0.5f}, true, true),
                    {{"type", "Weapon"},
                     {"weaponType", weaponType},
                     {"loadWeapon", model.empty() ? json(nullptr) : json(model)},
                     {"colliderScale", colliderScale}}}}});
}

engine::GameObject& ActorScene::Target(const std::string& tag, glm::vec2 position, bool trigger) {
    return Spawn(
        {{"name", "Target" + tag},
         {"tag", tag},
         {"transform", {{"position", {position.x, position.y}}}},
         {"components",
          {{{"type", "RigidBody2D"}, {"gravityScale", 0}}, Box({1.0f, 0.5f}, true, trigger)}}});
}

Enemy& ActorScene::SpawnEnemy(glm::vec2 position, const json& fields) {
    json states = json::array();
    for (const char* state : ENEMY_STATES)
        states.push_back({{"name", state}, {"clip", "Animation/Test/Still"}});
    // These paths start at the enemy's root and must match the children built below.
    json enemy = {{"type", "Enemy"},
                  {"charObj", "Char"},
                  {"tr_effectBlood", "Char/Body"},
                  {"shieldL", "ShieldL"},
                  {"shieldR", "ShieldR"},
                  {"shieldL_Collider", "ShieldL_Collider"},
                  {"shieldR_Collider", "ShieldR_Collider"},
                  {"scareFacial", "Char/Head/ScareFace"},
                  {"scareFacialEyes", {"Char/Head/EyeL", "Char/Head/EyeR"}}};
    // Merged last, so a test's fields replace the defaults above key by key: {"shieldL": null}
    // clears that one reference and keeps the others.
    enemy.update(fields);
    // The head sits at height 1.4, where the root's circle collider is also centred. While the
    // parts are frozen, the root's box and circle do the colliding for the figure.
    json head = FrozenPart("Head", {0.0f, 1.4f});
    head["children"] = {
        {{"name", "Face"},
         {"components", {{{"type", "SpriteRenderer"}, {"sprite", "Image/Test/Face"}}}}},
        {{"name", "ScareFace"}},
        {{"name", "EyeL"}, {"transform", {{"position", {-0.1, 0}}}}},
        {{"name", "EyeR"}, {"transform", {{"position", {0.1, 0}}}}}};
    const json shieldCollider = {{"type", "Shield"}};
    engine::GameObject& root =
        Spawn({{"name", "Enemy"},
               {"tag", "Enemy"},
               {"transform", {{"position", {position.x, position.y}}}},
               {"components",
                {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
                 Box({0.8f, 1.2f}),
                 {{"type", "CircleCollider2D"}, {"radius", 0.3}, {"offset", {0, 1.4}}},
                 {{"type", "Animator"}, {"states", states}},
                 enemy}},
               {"children",
                {{{"name", "Char"}, {"children", {FrozenPart("Body", {0.0f, 0.6f}), head}}},
                 {{"name", "ShieldL"}},
                 {{"name", "ShieldR"}},
                 {{"name", "ShieldL_Collider"},
                  {"components", {Box({0.2f, 1.0f}, true, true), shieldCollider}}},
                 {{"name", "ShieldR_Collider"},
                  {"components", {Box({0.2f, 1.0f}, true, true), shieldCollider}}}}}});
    return *root.GetComponent<Enemy>();
}

ResourceManager& ActorScene::Faces() {
    auto* faces = scene().CreateObject("ResourceManager").AddComponent<ResourceManager>();
    // Each list gets one blank 1x1 texture. The pictures look alike, so the path is what tells a
    // test which list a face came from.
    const auto face = [](const std::string& name) {
        return ResourceManager::Faces{{"Image/Test/" + name, engine::Texture::Create(1, 1, {})}};
    };
    faces->facial_Smile = face("Smile");
    faces->facial_Angry = face("Angry");
    faces->facial_Die = face("Die");
    faces->facial_Launch = face("Launch");
    faces->facial_Scare = face("Scare");
    faces->facial_SmileAlien = face("SmileAlien");
    faces->facial_ScareAlien = face("ScareAlien");
    faces->facial_DieAlien = face("DieAlien");
    return *faces;
}

// The bar prefab is written first because the UI root spawned next names it as its item.
UIManager& ActorScene::Bars() {
    WriteAsset("Test/HpBar", {{"name", "HpBar"}, {"components", {{{"type", "Item_Hp"}}}}});
    engine::GameObject& root = Spawn(
        {{"name", "UIRoot"},
         {"children", {{{"name", "HpBars"}}}},
         {"components",
          {{{"type", "UIManager"}, {"m_hpItem", "Test/HpBar"}, {"m_hpTransform", "HpBars"}}}}});
    return *root.GetComponent<UIManager>();
}

// One entry for each effect found, so a type playing twice appears twice. Tests should not rely on
// the order, which is that of the scene search.
std::vector<EffectType> ActorScene::ShownEffects() {
    std::vector<EffectType> shown;
    for (const Effect* effect : scene().FindObjectsOfType<Effect>()) {
        shown.push_back(effect->EffectType());
    }
    return shown;
}

// Counts repeats: with two effects of the type and one of another showing, the result is 2, and 0
// when none is.
int ActorScene::CountShown(EffectType type) {
    const auto shown = ShownEffects();
    return static_cast<int>(std::count(shown.begin(), shown.end(), type));
}

}  // namespace actorstest
