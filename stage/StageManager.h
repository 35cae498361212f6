#pragma once
// Knows which stage is played and owns its lifetime: turns a (mode,
// position) pair into a stage asset, removes the previous stage, places the
// new one behind the loading cover, keeps the two launch counters of the
// running stage, and performs the ways out of a stage (next, retry, skip,
// exit). It also sends the stage-progress analytics events.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/singleton/SceneSingleton.h"
#include "platform/assets/Prefab.h"
#include "platform/base/Signal.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Field.h"
#include "platform/scene/Ref.h"
#include "platform/services/GameAnalyticsKit.h"
#include "services/AdsType.h"

class Stage;
namespace Vantoro {
enum class StageStatus;
}

class StageManager : public SceneSingleton<StageManager> {
public:
    // Seconds of the short waits between the loading steps.
    static constexpr double LOADING_STEP_WAIT = 0.05;
    static constexpr double RELEASE_WAIT = 0.15;
    static constexpr double UNCOVER_WAIT = 0.1;
    static constexpr int GOLD_DOUBLE_VALUE = 5;
    // The experiment case whose interstitial variant changes the stage flows.
    static constexpr int RV_TEST_CASE_INTER = 2;

    // The loading cover's clips: covering, then uncovering.
    static constexpr const char* COVER_CLIP = "UI_Loading_01";
    static constexpr const char* UNCOVER_CLIP = "UI_Loading_02";

    // The launches left after each launch, for the play screen's counter.
    static inline engine::Signal<int> onMissileCountChanged;
    // A stage that could not be placed (no asset, a load error, no Stage on
    // its root), with the reason: the developer tools report it.
    static inline engine::Signal<const std::string&> onStageLoadFailed;

    int TestPlayStageNo() const { return testPlayStageNo; }
    void TestPlayStageNo(int stageNo) { testPlayStageNo = stageNo; }
    bool IsFirstGameStart() const { return isFirstGameStart; }
    void IsFirstGameStart(bool on) { isFirstGameStart = on; }
    bool IsRetryGameStart() const { return isRetryGameStart; }
    void IsRetryGameStart(bool on) { isRetryGameStart = on; }
    int StageNoZoomInOut() const { return stageNoZoomInOut; }
    int CurrentModeNo() const { return currentModeNo; }
    void CurrentModeNo(int mode) { currentModeNo = mode; }
    // "eliminate", "rescue", "challenge", "princess"; "unknown" for any other mode.
    std::string CurrentModeName() const;
    int CurrentGroupNo() const { return currentGroupNo; }
    void CurrentGroupNo(int group) { currentGroupNo = group; }
    const std::vector<int>& GetGoldAmount() const { return getGoldAmount; }
    const std::vector<float>& CheckClearWaitTime() const { return checkClearWaitTime; }
    int GoldDoubleValue() const { return goldDoubleValue; }
    void GoldDoubleValue(int value) { goldDoubleValue = value; }
    int CurrentStageNo() const { return currentStageNo; }
    void CurrentStageNo(int stage) { currentStageNo = stage; }
    ::Stage* CurrentStage() const { return currentStage.Get(); }
    bool StagePlay() const { return stagePlay; }
    void StagePlay(bool on) { stagePlay = on; }
    bool StageResult() const { return stageResult; }
    void StageResult(bool on) { stageResult = on; }
    float ScareMinDistance() const { return scareMinDistance; }
    // The step counts of the A/B variant the saved progress picks.
    int ShowStepClearRewardPopup() const;
    int ShowStepExitVisitRoomPopup() const;

    // The table mode a stage of `mode` is looked up in: challenge play uses
    // the mode its saved state names.
    static int TableMode(int mode);
    // The asset path of position `stageNo` in table mode `tableMode`.
    static std::string StagePath(int tableMode, int group, int assetNo);
    static std::string TestStagePath(int testStageNo);
    // The asset path of position `stageNo` of `mode` (not the test mode),
    // and whether that asset ships.
    static std::string ModeStagePath(int mode, int stageNo);
    static bool StageExists(int mode, int stageNo);
    // The positions mode `mode` has: the test stages in mode 0, else the
    // rows of its table mode.
    int ModeStageCount(int mode) const;
    // The stage number an interstitial after "next" passes, or none when
    // that experiment case makes no request for the stage reached.
    static std::optional<int> NextStageInterStageNo(int rvTestCase, int mode, int stageNo);
    // An interstitial through the ads manager; without one the callback
    // hears 0 at once, as from a refused request.
    static void RequestInter(AdsType type, int stageNo, std::function<void(int)> callback);

    // Plays position `stageNo` of the current mode.
    void SetStageNo(int stageNo);
    // Plays the position after the current one; `isLobby` when the call
    // comes from outside a stage (no interstitial then).
    void NextStage(bool isLobby);
    // Replays the current stage after an interstitial opportunity.
    void RetryStage();
    // Skips the stage for a rewarded ad; `finish` (may be empty) hears 1
    // when the skip led to the next stage.
    void SkipStage(std::function<void(int)> finish);
    // Removes the current stage; the play screen shows the lobby.
    void ExitStage();
    // Starts the load proper; the loading cover's end event calls it.
    void StageLoadingStart();
    // A result (clear or fail) was decided.
    void OnStageResult();

    // Launches left to the player, and launches not yet counted as finished.
    int MissileCount() const { return _missileCount; }
    int LaunchMissileCount() const { return _launchMissileCount; }
    // A loaded stage hands out its launches (both counters).
    void SetMissiles(int count) { _missileCount = _launchMissileCount = count; }
    // One launch was made; the play screen's counter follows.
    void UseMissile();
    // One launch is finished.
    void LaunchMissile() { --_launchMissileCount; }

    void DebugNextStage();
    void DebugPrevStage();

    std::string GetChallengeMissionName() const;
    std::string GetChallengeMissionID() const;
    // "{prizes claimed + 1}.{place of `stageNo` in the challenge set, 1-based}".
    static std::string ChallengeMissionID(int stageNo);

    // Analytics of the current stage (StageAnalytics.cpp).
    void AnalyticLevelStartEvent();
    void AnalyticLevelCompleteEvent(int rating, int coins);
    void AnalyticLevelFailEvent();
    void AnalyticLevelAbandonEvent();
    void AnalyticPowerUpUsedEvent();
    void AnalyticFeatureUnlockEvent(int mode, const std::string& type);
    // The game-analytics progression event "{mode}_{position}".
    using Progression = engine::ProgressionStatus;
    void ProgressionEvent(Progression status);

    // Scene values.
    engine::Ref<engine::GameObject> tr_Stage;
    float scareMinDistance = 0.0f;
    engine::Asset<engine::PrefabAsset> testStage;
    std::vector<float> checkClearWaitTime;
    std::vector<int> getGoldAmount;
    std::vector<int> modeUnLockClearStageNo;
    std::vector<int> modeFreeUnLockClearStageNo;
    int stageNoZoomInOut = 0;
    int showStepClearRewardPopup_A = 0;
    int showStepClearRewardPopup_B = 0;
    int showStepExitVisitRoomPopup_A = 0;
    int showStepExitVisitRoomPopup_B = 0;
    int playModeNo = 0;
    int playStageNo = 0;
    int testModeStageCount = 0;

protected:
    void Init() override;

private:
    void NormaliseStageNo();
    // The playStageNo override of next, retry and debug stepping.
    void ApplyPlayStageNo();
    void SetStage();
    // What a load does when the stage asset does not exist: leave things as
    // they are, or go back to the lobby (going on to the next stage).
    enum class MissingStage { Stay, BackToLobby };
    void SetStage(MissingStage missing);
    engine::Routine SetStageRoutine();
    engine::Routine StageLoading();
    engine::Routine OnExitStage();
    // Removes the loaded stage and waits until unreferenced assets are released.
    engine::Routine RemoveStage();
    // Spawns the stage of `path` under the holder; none when it cannot.
    ::Stage* PlaceStage(const std::string& path);
    void OnSkipRewarded(int result, const std::function<void(int)>& finish);
    void OnZoomOutEnded();
    int Attempt() const;
    // A mission event in challenge play, a level event otherwise; `coins`
    // won make the reward of a complete event.
    void StageEvent(Vantoro::StageStatus status, int score = 0, int coins = 0) const;

    engine::Signal<>::Connection m_zoomOutEnded;
    int testPlayStageNo = 0;
    bool isFirstGameStart = false;
    bool isRetryGameStart = false;
    int currentModeNo = 0;
    int currentGroupNo = 0;
    int goldDoubleValue = 0;
    int currentStageNo = 0;
    engine::Ref<::Stage> currentStage;
    bool stagePlay = false;
    bool stageResult = false;
    int _missileCount = 0;
    int _launchMissileCount = 0;
    MissingStage onMissingStage = MissingStage::Stay;
};
