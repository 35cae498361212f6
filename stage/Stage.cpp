/*
 * Referees one stage from its opening to its result. Init subscribes to the shared death and
 * rescue signals, prepares the stage and starts OpeningSequence, which swaps in the character and
 * gathers the enemy and person lists the clear checks read. Deaths, rescues and finished flights
 * then lead to ResultSequence or StageFail, coroutines that can be under way at the same time.
 * isResult is the latch between them: the first to set it reports the outcome, and the other
 * returns when it finds it set. State that can change during a wait is therefore tested again
 * after it.
 */
#include "stage/Stage.h"

#include <glm/geometric.hpp>

#include "actors/Enemy.h"
#include "actors/Person.h"
#include "actors/Weapon.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "platform/app/Service.h"
#include "platform/assets/Prefab.h"
#include "platform/log/Log.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/terrain/components/DestructibleSprite.h"
#include "presentation/EffectManager.h"
#include "presentation/LocalizeUIText.h"
#include "presentation/PresentationEnums.h"
#include "stage/CameraZoomInOut.h"
#include "stage/GameManager.h"
#include "stage/MissileMovement.h"
#include "stage/Player.h"
#include "stage/StageManager.h"
#include "stage/StageScreens.h"

namespace {
const engine::TypeRegistration<Stage> stageRegistration("Stage", [](auto& t) {
    t.Field("player", &Stage::player);
    t.Field("groundBgName", &Stage::groundBgName).template NamesAsset<engine::Texture>();
    t.Field("isDrillStage", &Stage::isDrillStage);
    t.Field("missileCount", &Stage::missileCount);
});

// Seconds of the opening's steps.
constexpr double HIDE_GOLD_WAIT = 0.01;
constexpr double PLAYER_WAIT = 0.02;
constexpr double SET_PUNCH_WAIT = 0.01;
constexpr double ZOOM_HOLD_TIME = 1.0;
constexpr double OPEN_WAIT = 0.1;
constexpr double OPEN_HOLD_TIME = 0.5;
constexpr double ZOOM_OUT_WAIT = 0.5;
// Seconds of the result sequence's steps.
constexpr double NOT_CLEAR_WAIT = 2.0;
constexpr double RESULT_ANIMATION_WAIT = 0.5;
constexpr double RATE_POPUP_WAIT = 1.5;
constexpr double RESULT_INTER_WAIT = 2.0;

StageManager& Stages() {
    return *StageManager::instance();
}

void ShowResultScreen(bool clear, int rating) {
    if (StageScreens* screens = StageScreens::Current()) screens->StageResult(clear, rating);
}

// The interstitial between a stage's end and its result screen; the screen
// follows whatever the ad did.
void ShowResultAfterInter(bool clear, int rating) {
    StageManager::RequestInter(AdsType::InterStageEnd, Stages().CurrentStageNo(),
                               [clear, rating](int) { ShowResultScreen(clear, rating); });
}

template <class T>
std::vector<engine::Ref<T>> TaggedComponents(const engine::Scene& scene, std::string_view tag) {
    // Holds refs rather than pointers, since enemies and persons can be destroyed while the lists
    // live on; AllDone then sees an empty ref. A tagged object without the component is left out.
    std::vector<engine::Ref<T>> found;
    for (engine::GameObject* object : scene.FindGameObjectsWithTag(tag)) {
        if (T* component = object->GetComponent<T>()) found.emplace_back(component);
    }
    return found;
}

// The log lines of one clear check.
struct ClearLines {
    const char* count;
    const char* notDone;
    const char* result;
};
constexpr ClearLines ENEMY_CLEAR_LINES{
    "CheckClear Enemys count : ", "CheckClear Enemys isDie false !!!", "CheckClear : "};
constexpr ClearLines PERSON_CLEAR_LINES{
    "CheckClear Person count : ", "CheckClear Person isRescue false !!!", "CheckClear Person : "};

// Walks `list` in order: one that was removed from the scene counts as
// done; the first living one that is not done ends the walk. A list not
// gathered yet is never done.
template <class T, class Done>
bool AllDone(const std::vector<engine::Ref<T>>& list, bool gathered, const ClearLines& lines,
             Done done) {
    engine::log::Info("{}{}", lines.count, list.size());
    if (!gathered) return false;
    // Starts true, so a list that was gathered but is empty counts as done. With three enemies,
    // one destroyed, one with isDie set and one alive, the walk stops at the living one and the
    // result is false.
    bool all = true;
    for (const engine::Ref<T>& item : list) {
        if (item && !done(*item)) {
            engine::log::Info(lines.notDone);
            all = false;
            break;
        }
    }
    engine::log::Info("{}{}", lines.result, all ? "True" : "False");
    return all;
}
}  // namespace

void Stage::OnEnable() {
    if (engine::Camera* main = engine::Camera::Main(scene())) main->targetTexture = {};
}

void Stage::Start() {
    isClear = false;
    isResult = false;
}

void Stage::Init() {
    // Only the stage in play referees: one being removed hears nothing more.
    const auto inPlay = [self = engine::Ref<Stage>(this)] {
        // RemoveStage resets the manager's current stage at once, while the object lives until the
        // end of the frame; the comparison keeps this stage quiet in that gap.
        return self && StageManager::IsInstance() &&
               StageManager::instance()->CurrentStage() == self.Get();
    };
    m_enemyDeaths = Enemy::onDie.Connect([this, inPlay](Enemy& /*enemy*/) {
        if (inPlay()) CheckClear();
    });
    m_rescues = Person::onRescued.Connect([this, inPlay](Person& /*person*/) {
        if (inPlay()) CheckClearPersonRescue();
    });
    m_personDeaths = Person::onDie.Connect([this, inPlay](Person& /*person*/) {
        if (inPlay()) StartStageFail(true);
    });
    ReplaceGroundPicture();
    weapons.clear();
    // Inactive children are included because SetWeapon later looks for switched-off pickups;
    // clearing the list first keeps a second call from doubling it.
    for (Weapon* weapon :
         gameObject().GetComponentsInChildren<Weapon>(engine::GameObject::Inactive::Include)) {
        weapons.emplace_back(weapon);
    }
    isCheckVelocity = true;
    if (EffectManager::IsInstance()) EffectManager::instance()->ReleaseAllEffect();
    effectCameraZoomInOut = gameObject().GetComponentInChildren<CameraZoomInOut>();
    if (CameraZoomInOut* zoom = effectCameraZoomInOut.Get()) {
        waterCamera = zoom->gameObject().GetComponent<engine::Camera>();
    }
    (void)StartRoutine(OpeningSequence());
}

void Stage::ReplaceGroundPicture() {
    if (groundBgName.empty()) return;
    auto loaded = engine::AssetDatabase::Get().Load<engine::Texture>(groundBgName);
    if (!loaded) {
        engine::log::Warning("Stage: no ground picture {}: {}", groundBgName,
                             loaded.error().message);
        return;
    }
    const engine::Asset<engine::Texture> picture{groundBgName, loaded.value()};
    // Keeps what follows the last slash, so "Bg/Cave_2" is logged as "Cave_2". Without a slash
    // find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    const std::string pictureName = groundBgName.substr(groundBgName.find_last_of('/') + 1);
    for (auto* sprite : gameObject().GetComponentsInChildren<engine::DestructibleSprite>(
             engine::GameObject::Inactive::Include)) {
        const engine::GameObject& ground = sprite->gameObject();
        // Both tests must pass: an object named "Ground_L" with the tag "Ground" gets the picture,
        // one named "Rock" with the same tag does not.
        if (ground.name().find("Ground") == std::string::npos || !ground.CompareTag("Ground"))
            continue;
        engine::log::Info("_loadBg name : {}", pictureName);
        // A ground that has not been built yet (its object was never
        // active) has nothing cut to keep: it simply starts from the picture.
        if (!sprite->terrain()) {
            sprite->SetPicture(picture);
        } else if (const engine::Status replaced = sprite->ReplacePicture(picture); !replaced) {
            engine::log::Warning("Stage: the ground {} keeps its picture: {}", ground.name(),
                                 replaced.error().message);
        }
    }
}

engine::Routine Stage::OpeningSequence() {
    if (StageScreens* screens = StageScreens::Current()) screens->ShowGold(false);
    co_await engine::WaitSeconds(HIDE_GOLD_WAIT);
    SetStagePlayer();
    co_await engine::WaitSeconds(PLAYER_WAIT);

    // The search covers the whole scene, not just this stage's children, so the previous stage has
    // to be gone by now; StageLoading removes it before placing this one.
    enemys = TaggedComponents<Enemy>(scene(), "Enemy");
    personList = TaggedComponents<Person>(scene(), "Person");
    // Set once both lists are filled, with no wait in between, so a clear check sees either both
    // or neither.
    m_listsGathered = true;

    StageManager& stages = Stages();
    CameraZoomInOut* mainZoom = GameManager::instance()->CameraZoomInOut();
    // With StageNoZoomInOut() at 5, stage 6 skips the zoom and stage 5 still has it; a challenge
    // stage skips it at any number.
    if (stages.StageNoZoomInOut() < stages.CurrentStageNo() ||
        stages.CurrentModeNo() == ModeNo(GameMode::Challenge)) {
        co_await engine::WaitSeconds(OPEN_WAIT);
        // No zoom runs in this branch, so these steps do what StageManager::OnZoomOutEnded does
        // after one: open play, show health and bring up the joystick. In the other branch that
        // handler opens play.
        stages.StagePlay(true);
        if (::Stage* current = stages.CurrentStage()) current->SetHp();
        if (StageScreens* screens = StageScreens::Current()) screens->SetDrawJoystick(true);
        co_await engine::WaitSeconds(OPEN_HOLD_TIME);
    } else {
        const glm::vec3 focus = player ? player->transform().position() : transform().position();
        if (CameraZoomInOut* zoom = effectCameraZoomInOut.Get()) {
            zoom->SetEnabled(true);
            zoom->Init(focus, waterCamera.Get());
        }
        if (mainZoom) {
            mainZoom->SetEnabled(true);
            mainZoom->Init(focus, nullptr);
        }
        co_await engine::WaitSeconds(ZOOM_OUT_WAIT);
        if (CameraZoomInOut* zoom = effectCameraZoomInOut.Get()) zoom->ZoomOut();
        if (mainZoom) mainZoom->ZoomOut();
        co_await engine::WaitSeconds(ZOOM_HOLD_TIME);
    }

    if (mainZoom) mainZoom->SetEnabled(false);
    if (CameraZoomInOut* zoom = effectCameraZoomInOut.Get()) zoom->SetEnabled(false);
    for (LocalizeUIText* text : gameObject().GetComponentsInChildren<LocalizeUIText>())
        text->ActiveOn();
    UserDataManager* user = UserDataManager::instance();
    const int mode = stages.CurrentModeNo();
    const int stageNo = stages.CurrentStageNo();
    // Raised before the start event, which reads the count back through Attempt(): after two
    // earlier tries, 3 is saved and the event goes out as attempt 3.
    user->SaveModeAttempt(mode, stageNo, user->GetModeAttempt(mode, stageNo) + 1);
    stages.AnalyticLevelStartEvent();
    engine::log::Info("Stage StageInit !! ");
}

void Stage::SetStagePlayer() {
    std::string name = DEFAULT_CHARACTER;
    if (const TableChInfo* row =
            TableManager::instance()->GetChInfo(UserDataManager::instance()->EquipChId())) {
        name = row->name;
    }
    const std::string path = "Prefab/Character/" + name;
    // Loaded before the old character is touched, so a failed load leaves the stage with the one
    // it already had.
    auto loaded = engine::AssetDatabase::Get().Load<engine::PrefabAsset>(path);
    if (!loaded) {
        engine::log::Error("Stage: no character {}: {}", path, loaded.error().message);
        return;
    }
    glm::vec3 position = transform().position();
    glm::quat rotation = transform().rotation();
    if (Player* old = player.Get()) {
        position = old->transform().position();
        rotation = old->transform().rotation();
        scene().Destroy(old->gameObject());
    }
    auto spawned = engine::Instantiate(scene(), *loaded.value(), &gameObject());
    if (!spawned) {
        engine::log::Error("Stage: the character {} could not be placed: {}", path,
                           spawned.error().message);
        return;
    }
    engine::GameObject& character = **spawned;
    character.transform().SetPosition(position);
    character.transform().SetRotation(rotation);
    player = character.GetComponent<Player>();
    if (!player) engine::log::Error("Stage: the character {} has no Player on its root", path);
    GameManager::instance()->SetPlayer(player.Get());
    (void)StartRoutine(SetPunchLater());
}

engine::Routine Stage::SetPunchLater() {
    co_await engine::WaitSeconds(SET_PUNCH_WAIT);
    if (Player* current = GameManager::instance()->Player()) current->SetPunch();
}

void Stage::SetHp() {
    for (const engine::Ref<Enemy>& enemy : enemys) {
        if (enemy) enemy->SetHp();
    }
}

void Stage::CheckClear() {
    const int mode = Stages().CurrentModeNo();
    // Test and Princess stages are not won by kills. Rescue is not excluded, so killing every
    // enemy clears a rescue stage too.
    if (mode == ModeNo(GameMode::Test) || mode == ModeNo(GameMode::Princess) || isResult) return;
    // Runs inside the onDie signal, so isDie has to be set before the signal is raised, or the
    // last kill would not count.
    isClear = AllDone(enemys, m_listsGathered, ENEMY_CLEAR_LINES,
                      [](const Enemy& enemy) { return enemy.isDie; });
    if (isClear) (void)StartRoutine(ResultSequence());
}

void Stage::CheckClearPersonRescue() {
    if (isResult) return;
    isClear = AllDone(personList, m_listsGathered, PERSON_CLEAR_LINES,
                      [](const Person& person) { return person.isRescue; });
    if (isClear) (void)StartRoutine(ResultSequence());
}

void Stage::CheckMissile() {
    if (isResult) return;
    (void)StartRoutine(CheckMissileRoutine());
}

engine::Routine Stage::CheckMissileRoutine() {
    if (isCheckResult) co_return;
    co_await engine::WaitSeconds(LAUNCH_CHECK_WAIT);
    StageManager& stages = Stages();
    stages.LaunchMissile();
    // Launches still pending mean the player can go on; only the flight that uses up the last one
    // gets to the fail decision.
    if (stages.LaunchMissileCount() > 0) co_return;
    isCheckResult = true;
    (void)StartRoutine(FailTimer());
    co_await engine::WaitSeconds(REST_CHECK_INTERVAL);
    for (;;) {
        // Polls every 0.05 s until the bodies settle or FailTimer's 4 s are up, about 80 polls at
        // most. With the 3 s wait above, a stage that keeps moving fails roughly 7 s after its
        // last flight ended.
        isCheckVelocity = !isMaxFailTime && IsAtRest();
        if (isCheckVelocity || isResult || isMaxFailTime) {
            // A clear whose ResultSequence is still waiting has isClear set but not isResult;
            // testing both keeps it from being turned into a failure here.
            if (!isClear && !isResult) StartStageFail(false);
            co_return;
        }
        co_await engine::WaitSeconds(REST_CHECK_INTERVAL);
    }
}

engine::Routine Stage::FailTimer() {
    co_await engine::WaitSeconds(MAX_FAIL_TIME);
    engine::log::Info("CheckFailMaxTime !!");
    isMaxFailTime = true;
}

bool Stage::IsAtRest() const {
    for (const engine::RigidBody2D* body :
         gameObject().GetComponentsInChildren<engine::RigidBody2D>()) {
        if (!body->simulated) continue;
        const auto* hinge = body->gameObject().GetComponent<engine::HingeJoint2D>();
        // A body hinged to another body is left out, so a swinging chain cannot hold up the
        // result; one hinged to no body still counts.
        if (hinge && hinge->connectedBody) continue;
        // The length counts, not the components: a velocity of (0.06, 0.09) has speed 0.108 and is
        // still moving at a limit of 0.1.
        if (glm::length(body->velocity()) > REST_SPEED) return false;
    }
    return true;
}

bool Stage::IsMissileOut() const {
    // False without a player, which also ends the frame-by-frame waits in StageFail and
    // ResultSequence if the character disappears.
    return player && player->MissileMove() != nullptr;
}

void Stage::StartStageFail(bool isDie) {
    (void)StartRoutine(StageFail(isDie));
}

engine::Routine Stage::StageFail(bool isDie) {
    isCheckResult = true;
    if (isResult) co_return;
    // Latched before the wait for the missile, while ResultSequence latches after its waits; a
    // person dying in that span therefore turns a pending clear into a failure.
    isResult = true;
    while (IsMissileOut()) co_await engine::NextFrame();
    for (const engine::Ref<Enemy>& enemy : enemys) {
        if (enemy && !enemy->isDie) enemy->SetFacial(FacialType::Smile);
    }
    StageManager& stages = Stages();
    if (stages.CurrentModeNo() != ModeNo(GameMode::Test)) {
        stages.AnalyticLevelFailEvent();
        stages.ProgressionEvent(StageManager::Progression::Fail);
    }
    if (player) player->SetFacial(FacialType::Angry);
    stages.OnStageResult();
    if (UserDataManager::instance()->RvTest_Case() == StageManager::RV_TEST_CASE_INTER) {
        ShowResultAfterInter(false, 0);
    } else {
        ShowResultScreen(false, 0);
    }
    // The fail animation is for a stage that ran out of launches; after a death it is left out.
    if (!isDie && player) player->AniFail();
}

engine::Routine Stage::ResultSequence() {
    isCheckResult = true;
    StageManager& stages = Stages();
    const int mode = stages.CurrentModeNo();
    if (!isClear) {
        co_await engine::WaitSeconds(NOT_CLEAR_WAIT);
    } else {
        if (IsMissileOut()) player->MissileMove()->StartReturn(WeaponType::None);
        co_await engine::NextFrame();
        while (IsMissileOut()) co_await engine::NextFrame();
        const std::vector<float>& waits = stages.CheckClearWaitTime();
        // Mode numbers start at 1 and the list at 0: mode 2 waits waits[1] seconds. A mode without
        // an entry, such as 4 in a list of three, goes on after one frame.
        if (mode >= 1 && mode <= static_cast<int>(waits.size())) {
            co_await engine::WaitSeconds(waits[static_cast<size_t>(mode - 1)]);
        } else {
            co_await engine::NextFrame();
        }
    }
    // A failure, or a second clear check's sequence, may have taken the result during the waits.
    if (isResult) co_return;
    isResult = true;

    const int stageNo = stages.CurrentStageNo();
    UserDataManager* user = UserDataManager::instance();
    if (isClear && mode != ModeNo(GameMode::Test)) {
        stages.ProgressionEvent(StageManager::Progression::Complete);
        if (mode == ModeNo(GameMode::Challenge)) {
            user->SaveChallengeModeInfo(stageNo, 1);
        } else {
            // The missiles left are the rating: the same number is shown on the result screen
            // below.
            user->SaveModeInfo(mode, stageNo, stages.MissileCount());
        }
    }
    if (player) player->SetFacial(FacialType::Smile);
    stages.OnStageResult();
    if (isClear) {
        if (player) player->AniClear();
        for (const engine::Ref<Person>& person : personList) {
            if (person) person->AniClear();
        }
        if (mode == ModeNo(GameMode::Test) || mode == ModeNo(GameMode::Princess)) {
            for (const engine::Ref<Enemy>& enemy : enemys) {
                if (enemy && !enemy->isDie) enemy->AniAngry();
            }
        }
    }
    co_await engine::WaitSeconds(RESULT_ANIMATION_WAIT);

    // The first clear of the game asks for a rating; the prompt shows the
    // result when it closes. Without one the result follows as on any clear.
    if (isClear && user->Rate() == 0 && user->StageAllClear() == 0 &&
        mode == ModeNo(GameMode::Eliminate) && stageNo == 1) {
        co_await engine::WaitSeconds(RATE_POPUP_WAIT);
        StageScreens* screens = StageScreens::Current();
        if (screens && screens->ShowRatePopup()) co_return;
    }
    if (user->RvTest_Case() != StageManager::RV_TEST_CASE_INTER) {
        ShowResultScreen(isClear, stages.MissileCount());
        co_return;
    }
    // In the interstitial case the ad comes 0.5 + 2.0 = 2.5 s after the clear animations start, or
    // 1.5 s later still when the rating prompt was due but did not show.
    co_await engine::WaitSeconds(RESULT_INTER_WAIT);
    ShowResultAfterInter(isClear, stages.MissileCount());
}

void Stage::SetWeapon() {
    if (isResult || Stages().LaunchMissileCount() == 0) return;
    for (const engine::Ref<Weapon>& weapon : weapons) {
        if (weapon && weapon->weaponType == WeaponType::Hand &&
            !weapon->gameObject().activeSelf()) {
            weapon->gameObject().SetActive(true);
        }
    }
}
