/*
 * Moves the game from one stage to the next. A call that changes the stage number ends in
 * SetStage, whose coroutine resets the per-stage flags and plays the loading cover; the cover's
 * end, or its absence, leads to StageLoadingStart and on to StageLoading, which removes the old
 * stage, places the new one and calls its Init. These steps run over several frames and read
 * currentModeNo and currentStageNo as they go, so both have to be right before SetStage is called.
 * Ad callbacks that act on the manager hold a Ref and do nothing once it is gone.
 */
#include "stage/StageManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "actors/WindowShape.h"
#include "data/table/TableManager.h"
#include "data/user/StageStars.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "platform/animation/Animation.h"
#include "platform/app/Service.h"
#include "platform/assets/Prefab.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "services/AdsManager.h"
#include "services/AnalyticsReward.h"
#include "stage/CameraZoomInOut.h"
#include "stage/GameManager.h"
#include "stage/Stage.h"
#include "stage/StageScreens.h"

namespace {
const engine::TypeRegistration<StageManager> stageManagerRegistration("StageManager", [](auto& t) {
    t.Field("tr_Stage", &StageManager::tr_Stage);
    t.Field("scareMinDistance", &StageManager::scareMinDistance);
    t.Field("testStage", &StageManager::testStage);
    t.Field("checkClearWaitTime", &StageManager::checkClearWaitTime);
    t.Field("getGoldAmount", &StageManager::getGoldAmount);
    t.Field("modeUnLockClearStageNo", &StageManager::modeUnLockClearStageNo);
    t.Field("modeFreeUnLockClearStageNo", &StageManager::modeFreeUnLockClearStageNo);
    t.Field("stageNoZoomInOut", &StageManager::stageNoZoomInOut);
    t.Field("showStepClearRewardPopup_A", &StageManager::showStepClearRewardPopup_A);
    t.Field("showStepClearRewardPopup_B", &StageManager::showStepClearRewardPopup_B);
    t.Field("showStepExitVisitRoomPopup_A", &StageManager::showStepExitVisitRoomPopup_A);
    t.Field("showStepExitVisitRoomPopup_B", &StageManager::showStepExitVisitRoomPopup_B);
    // An override for the mode: StageLoading copies it over currentModeNo unless it is the Test
    // mode. playStageNo does the same for the stage number unless it is 0.
    t.Field("playModeNo", &StageManager::playModeNo);
    t.Field("playStageNo", &StageManager::playStageNo);
    t.Field("testModeStageCount", &StageManager::testModeStageCount);
});

constexpr int RV_STEP_TEST_CASE_B = 2;

engine::GameObject* LoadingCover() {
    StageScreens* screens = StageScreens::Current();
    return screens ? screens->StageLoading() : nullptr;
}

// Plays `clipName` on the loading cover; false when the cover or its clip is
// missing, so the caller goes on without the cover's end event.
bool PlayCoverClip(const char* clipName) {
    engine::GameObject* cover = LoadingCover();
    if (!cover) return false;
    // The cover is switched on before its clip is looked up, so it can be showing even when this
    // returns false; StageLoading switches it off itself in that case.
    if (!cover->activeSelf()) cover->SetActive(true);
    auto* animation = cover->GetComponent<engine::Animation>();
    if (!animation) return false;
    const bool hasClip = std::any_of(animation->clips.begin(), animation->clips.end(),
                                     [clipName](const engine::Asset<engine::AnimationClip>& clip) {
                                         return clip && clip->name == clipName;
                                     });
    return hasClip && animation->Play(clipName);
}

// The border walls of the stage placed next stand just inside the view
// the stage rests in: the main camera at its zoom's resting place and
// size, less the banner if one shows.
void FitWallsToRestingView(const engine::Scene& scene) {
    const engine::Camera* main = engine::Camera::Main(scene);
    if (!main || main->orthographicSize <= 0.0f) return;
    // Half width over half height: 2.8125 over 5 gives 0.5625, a 9:16 portrait view.
    const float aspect = main->HalfWidth() / main->orthographicSize;
    glm::vec2 centre(main->transform().position());
    float size = main->orthographicSize;
    const CameraZoomInOut* zoom =
        GameManager::IsInstance() ? GameManager::instance()->CameraZoomInOut() : nullptr;
    if (zoom) {
        // A zoom may be anywhere between its ends when the stage is loaded, so its resting values
        // replace the camera's present ones.
        centre = {0.0f, zoom->posY};
        size = zoom->orthographicSizeOut;
    }
    AspectUtility::SetCamera(centre, size, aspect, AdsManager::IsBannerVisible());
}

}  // namespace

void StageManager::Init() {
    SceneSingleton::Init();
    // One subscription for every zoom controller, ending with the manager:
    // the signal outlives every run, and a listener left by each would pile
    // up for as long as the process plays.
    if (!m_zoomOutEnded.connected()) {
        m_zoomOutEnded =
            CameraZoomInOut::onZoomOutEnded.Connect([self = engine::Ref<StageManager>(this)] {
                if (self) self->OnZoomOutEnded();
            });
    }
}

void StageManager::OnZoomOutEnded() {
    // A stage opened with a zoom becomes playable here; OpeningSequence does the same steps itself
    // when it skips the zoom. Two controllers may share the signal in one opening, so the steps
    // have to bear repeating.
    stagePlay = true;
    if (::Stage* stage = currentStage.Get()) stage->SetHp();
    if (StageScreens* screens = StageScreens::Current()) screens->SetDrawJoystick(true);
}

std::string StageManager::CurrentModeName() const {
    // The names go into the analytics events; a test stage matches no case and is reported as
    // "unknown".
    switch (currentModeNo) {
        case 1:
            return "eliminate";
        case 2:
            return "rescue";
        case 3:
            return "challenge";
        case 4:
            return "princess";
        default:
            return "unknown";
    }
}

int StageManager::ShowStepClearRewardPopup() const {
    // Only case 2 takes the B value; every other case number falls back to A.
    return UserDataManager::instance()->RvStepTest_Case() == RV_STEP_TEST_CASE_B
               ? showStepClearRewardPopup_B
               : showStepClearRewardPopup_A;
}

int StageManager::ShowStepExitVisitRoomPopup() const {
    return UserDataManager::instance()->RvStepTest_Case() == RV_STEP_TEST_CASE_B
               ? showStepExitVisitRoomPopup_B
               : showStepExitVisitRoomPopup_A;
}

int StageManager::TableMode(int mode) {
    // A challenge borrows the tables and assets of another mode: with ChallengeModeNo() at 2, its
    // stages come from Mode_2. Other modes stand for themselves.
    return mode == ModeNo(GameMode::Challenge) ? UserDataManager::instance()->ChallengeModeNo()
                                               : mode;
}

std::string StageManager::StagePath(int tableMode, int group, int assetNo) {
    return fmt::format("Prefab/Stage/Mode_{}/Group_{}/Stage_{}", tableMode, group, assetNo);
}

std::string StageManager::TestStagePath(int testStageNo) {
    return fmt::format("Prefab/Stage/Mode_Test/Stage_{}", testStageNo);
}

std::string StageManager::ModeStagePath(int mode, int stageNo) {
    // The stage number is the place in the mode's order, and the table turns it into a group and
    // an asset number: if stage 12 of mode 1 maps to group 2 and asset 7, the path is
    // "Prefab/Stage/Mode_1/Group_2/Stage_7".
    const int tableMode = TableMode(mode);
    const TableManager* tables = TableManager::instance();
    return StagePath(tableMode, tables->ModeStageGroupNo(tableMode, stageNo),
                     tables->ModeStageNo(tableMode, stageNo));
}

bool StageManager::StageExists(int mode, int stageNo) {
    return engine::PrefabFileExists(ModeStagePath(mode, stageNo));
}

int StageManager::ModeStageCount(int mode) const {
    if (mode == ModeNo(GameMode::Test)) return testModeStageCount;
    return TableManager::instance()->GetModeStageCount(TableMode(mode));
}

std::optional<int> StageManager::NextStageInterStageNo(int rvTestCase, int mode, int stageNo) {
    // stageNo is the stage being entered. Outside the interstitial case an ad is asked for with
    // that number, 5 for stage 5. In the interstitial case the ad has already come before the
    // result screen, so none follows here, except with Eliminate stage 1.
    if (rvTestCase != RV_TEST_CASE_INTER) return stageNo;
    if (mode == ModeNo(GameMode::Eliminate) && stageNo == 1) return 1;
    return std::nullopt;
}

void StageManager::RequestInter(AdsType type, int stageNo, std::function<void(int)> callback) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowInter(type, stageNo, std::move(callback));
    } else if (callback) {
        // Without ads the callback still runs, at once and with 0, so that a retry or a result
        // screen waiting on it goes on.
        callback(0);
    }
}

void StageManager::NormaliseStageNo() {
    if (currentModeNo == ModeNo(GameMode::Test)) {
        // One past the end wraps to the first: with 40 stages, 41 becomes 1 and 40 stays. The
        // result is copied to testPlayStageNo, from which StageLoading builds the test path.
        if (testModeStageCount < currentStageNo) currentStageNo = 1;
        testPlayStageNo = currentStageNo;
        return;
    }
    if (ModeStageCount(currentModeNo) < currentStageNo) currentStageNo = 1;
}

void StageManager::ApplyPlayStageNo() {
    if (playStageNo != 0) currentStageNo = playStageNo;
}

void StageManager::SetStageNo(int stageNo) {
    currentStageNo = stageNo;
    NormaliseStageNo();
    if (currentModeNo != ModeNo(GameMode::Test)) ProgressionEvent(Progression::Start);
    SetStage();
}

void StageManager::NextStage(bool isLobby) {
    isRetryGameStart = false;
    ++currentStageNo;
    // The order matters: the raised number is wrapped first and the fixed playStageNo comes last,
    // so with playStageNo at 7 each next stage is 7 whatever the count.
    NormaliseStageNo();
    ApplyPlayStageNo();
    engine::log::Info("NextStage {}_{}{}", currentModeNo, currentStageNo,
                      isLobby ? " (from outside a stage)" : "");
    SetStage(MissingStage::BackToLobby);
    if (currentModeNo != ModeNo(GameMode::Test)) ProgressionEvent(Progression::Start);
    if (isLobby) return;
    const std::optional<int> interStageNo = NextStageInterStageNo(
        UserDataManager::instance()->RvTest_Case(), currentModeNo, currentStageNo);
    if (interStageNo) RequestInter(AdsType::InterClearNext, *interStageNo, [](int) {});
}

void StageManager::RetryStage() {
    RequestInter(AdsType::InterReplay, playStageNo, [self = engine::Ref<StageManager>(this)](int) {
        if (!self) return;
        if (StageScreens* screens = StageScreens::Current()) screens->OffGameResult();
        self->isRetryGameStart = true;
        self->ApplyPlayStageNo();
        self->SetStage();
    });
}

void StageManager::SkipStage(std::function<void(int)> finish) {
    isRetryGameStart = false;
    if (currentModeNo == ModeNo(GameMode::Test)) {
        NextStage(false);
        if (finish) finish(1);
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        // Result 0 is not a reward, so without ads the skip is refused and finish is not called.
        OnSkipRewarded(0, finish);
        return;
    }
    ads->SetRVReward(AnalyticsReward::Item("RvSkipStage", "skip", 1));
    ads->ShowReward(AdsType::RvSkipStage, [self = engine::Ref<StageManager>(this),
                                           finish = std::move(finish)](int result) {
        if (self) self->OnSkipRewarded(result, finish);
    });
}

void StageManager::OnSkipRewarded(int result, const std::function<void(int)>& finish) {
    engine::log::Info("SkipStage 000000 : {}", result);
    if (result != 1) return;
    // A skipped challenge stage is rated as cleared, any other as earning nothing.
    const int stars = stagestars::ClearStars(currentModeNo, stagestars::SKIPPED);
    if (currentModeNo == ModeNo(GameMode::Challenge)) {
        UserDataManager::instance()->SaveChallengeModeInfo(currentStageNo, 1);
        AnalyticLevelCompleteEvent(stars, 0);
        if (StageScreens* screens = StageScreens::Current()) screens->OnPlayExit();
        return;
    }
    UserDataManager::instance()->SaveModeInfo(currentModeNo, currentStageNo, stagestars::SKIPPED);
    AnalyticLevelCompleteEvent(stars, 0);
    // Challenge has already returned, so the mode number is its own table number here. With 40
    // stages, skipping 39 goes on to 40, and skipping 40 leaves play without calling finish.
    if (currentStageNo < TableManager::instance()->GetModeStageCount(currentModeNo)) {
        NextStage(false);
        if (finish) finish(1);
    } else if (StageScreens* screens = StageScreens::Current()) {
        screens->OnPlayExit();
    }
}

void StageManager::ExitStage() {
    (void)StartRoutine(OnExitStage());
}

void StageManager::OnStageResult() {
    isRetryGameStart = false;
    stageResult = true;
    if (StageScreens* screens = StageScreens::Current()) screens->SetDrawJoystick(false);
}

void StageManager::UseMissile() {
    // Lowered before the signal, so listeners get the number left: from 3 they hear 2.
    --_missileCount;
    onMissileCountChanged.Emit(_missileCount);
}

void StageManager::DebugNextStage() {
    if (currentModeNo == ModeNo(GameMode::Test)) return;
    ++currentStageNo;
    if (TableManager::instance()->GetModeStageCount(TableMode(currentModeNo)) < currentStageNo)
        currentStageNo = 1;
    ApplyPlayStageNo();
    SetStage();
}

void StageManager::DebugPrevStage() {
    if (currentModeNo == ModeNo(GameMode::Test)) return;
    // Going back from stage 1 wraps to the last stage, the mirror of DebugNextStage: with 40
    // stages 1 becomes 40, and 40 becomes 1 there.
    currentStageNo = currentStageNo <= 1
                         ? TableManager::instance()->GetModeStageCount(TableMode(currentModeNo))
                         : currentStageNo - 1;
    ApplyPlayStageNo();
    SetStage();
}

std::string StageManager::GetChallengeMissionName() const {
    return fmt::format("Challenge_{}",
                       UserDataManager::instance()->ChallengeRewardClaimCount() + 1);
}

std::string StageManager::GetChallengeMissionID() const {
    return ChallengeMissionID(currentStageNo);
}

std::string StageManager::ChallengeMissionID(int stageNo) {
    const UserDataManager* user = UserDataManager::instance();
    const std::vector<int> stages = user->GetChallengeModeInfoList();
    const auto found = std::find(stages.begin(), stages.end(), stageNo);
    // Counts from 1, with 0 for a stage that is not in the list. With the list 12, 30, 45 and two
    // rewards claimed, stage 30 has the id "3.2" and stage 50 "3.0".
    const auto index = found == stages.end() ? 0 : static_cast<int>(found - stages.begin()) + 1;
    return fmt::format("{}.{}", user->ChallengeRewardClaimCount() + 1, index);
}

int StageManager::Attempt() const {
    return UserDataManager::instance()->GetModeAttempt(currentModeNo, currentStageNo);
}

// Loading.

void StageManager::SetStage() {
    SetStage(MissingStage::Stay);
}

void StageManager::SetStage(MissingStage missing) {
    // Kept in a member because the load may be resumed by the cover's end event, well after this
    // call; the next SetStage overwrites it.
    onMissingStage = missing;
    (void)StartRoutine(SetStageRoutine());
}

engine::Routine StageManager::SetStageRoutine() {
    goldDoubleValue = GOLD_DOUBLE_VALUE;
    stagePlay = false;
    stageResult = false;
    co_await engine::NextFrame();
    if (StageScreens* screens = StageScreens::Current()) screens->SetDrawJoystick(false);
    // The first start plays no cover clip, so no end event will come and the load is started from
    // here after a short wait.
    if (isFirstGameStart) {
        isFirstGameStart = false;
        co_await engine::WaitSeconds(LOADING_STEP_WAIT);
        StageLoadingStart();
        co_return;
    }
    // The cover's end event starts the load; without the cover's clip
    // nothing would, so the load starts here.
    if (!PlayCoverClip(COVER_CLIP)) StageLoadingStart();
}

void StageManager::StageLoadingStart() {
    if (StageScreens* screens = StageScreens::Current()) screens->RefreshStageNo();
    (void)StartRoutine(StageLoading());
}

engine::Routine StageManager::RemoveStage() {
    if (::Stage* stage = currentStage.Get()) scene().Destroy(stage->gameObject());
    // Reset at once, so CurrentStage() is empty while the old object waits for the end of the
    // frame and its signal handlers stay quiet.
    currentStage.Reset();
    // The stage object goes at the end of this frame; only then are its
    // assets unreferenced.
    co_await engine::NextFrame();
    const int released = engine::AssetDatabase::Get().ReleaseUnused();
    engine::log::Info("StageManager: released {} unused assets", released);
}

engine::Routine StageManager::StageLoading() {
    co_await engine::WaitSeconds(LOADING_STEP_WAIT);
    if (StageScreens* screens = StageScreens::Current()) screens->SetPlay();
    co_await RemoveStage();
    co_await engine::WaitSeconds(RELEASE_WAIT);
    co_await engine::WaitSeconds(RELEASE_WAIT);
    if (playModeNo != ModeNo(GameMode::Test)) currentModeNo = playModeNo;

    std::string path;
    if (GameManager::instance()->IsDebugMode() && currentModeNo == ModeNo(GameMode::Test)) {
        path = TestStagePath(testPlayStageNo);
    } else if (currentModeNo != ModeNo(GameMode::Test)) {
        currentGroupNo =
            TableManager::instance()->ModeStageGroupNo(TableMode(currentModeNo), currentStageNo);
        path = ModeStagePath(currentModeNo, currentStageNo);
    }
    engine::log::Info("SetStage _path : {}", path);

    // Has to come before PlaceStage, because the border walls take their places from the view set
    // here.
    FitWallsToRestingView(scene());
    ::Stage* stage = PlaceStage(path);
    if (!stage) {
        // The table may list stages of a mode that are not shipped yet; going
        // on to one would leave the cover up for good with nothing behind it,
        // so the player goes back to the lobby instead.
        if (onMissingStage == MissingStage::BackToLobby) {
            if (StageScreens* screens = StageScreens::Current()) screens->OnPlayExit();
        }
        co_return;
    }
    currentStage = stage;
    // currentStage is assigned first, since the handlers Init connects ask the manager whether
    // their stage is the current one.
    stage->Init();
    // A challenge gives one missile whatever the asset says; other stages use their own count, 3
    // unless the asset sets another.
    SetMissiles(currentModeNo == ModeNo(GameMode::Challenge) ? 1 : stage->MissileCount());

    co_await engine::WaitSeconds(UNCOVER_WAIT);
    // Without the clip nothing would lift the cover, so it is switched off directly.
    if (!PlayCoverClip(UNCOVER_CLIP)) {
        if (engine::GameObject* cover = LoadingCover()) cover->SetActive(false);
    }
    if (StageScreens* screens = StageScreens::Current()) {
        screens->SetMissileCount(_missileCount);
        screens->ShowButtonSkipStage(true);
    }
}

::Stage* StageManager::PlaceStage(const std::string& path) {
    // The prefab at this path has to load even when the debug test stage is placed instead of it.
    auto loaded = engine::AssetDatabase::Get().Load<engine::PrefabAsset>(path);
    if (!loaded) {
        engine::log::Error("_loadStage null !!!  _path : {}", path);
        engine::log::Error(loaded.error().message);
        onStageLoadFailed.Emit(loaded.error().message);
        return nullptr;
    }
    const bool useTestStage = GameManager::instance()->IsDebugMode() && testStage;
    const engine::PrefabAsset& prefab = useTestStage ? *testStage.asset : *loaded.value();
    auto spawned = engine::Instantiate(scene(), prefab, tr_Stage.Get());
    if (!spawned) {
        engine::log::Error("StageManager: the stage {} could not be placed: {}", prefab.path,
                           spawned.error().message);
        onStageLoadFailed.Emit(spawned.error().message);
        return nullptr;
    }
    engine::GameObject& root = **spawned;
    root.transform().SetPosition(glm::vec3(0.0f));
    auto* stage = root.GetComponent<::Stage>();
    if (!stage) {
        engine::log::Error("StageManager: the stage {} has no Stage on its root", prefab.path);
        onStageLoadFailed.Emit(prefab.path + ".json: /components: the root has no Stage component");
        // Removed at once, so no object without a referee stays in the scene; the null stage is
        // returned below and the load ends as for a missing one.
        scene().DestroyImmediate(root);
    }
    return stage;
}

engine::Routine StageManager::OnExitStage() {
    co_await engine::WaitSeconds(LOADING_STEP_WAIT);
    // Leaving a stage removes it and loads nothing in its place.
    co_await RemoveStage();
}
