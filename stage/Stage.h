#pragma once
// The referee on the root of every stage asset. Once the stage manager has
// placed it, it prepares the stage (ground picture, weapons, effect camera),
// swaps in the equipped character, gathers the enemies and hostages, runs
// the opening (a camera zoom on early stages), then decides clear and fail
// and runs the result sequence that ends on the play screen's result.

#include <string>
#include <vector>

#include "platform/base/Signal.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Camera;
}
class CameraZoomInOut;
class Enemy;
class Person;
class Player;
class Weapon;

class Stage : public engine::Component {
public:
    // Seconds after a flight's end before the launch counts as finished.
    static constexpr double LAUNCH_CHECK_WAIT = 3.0;
    // Seconds after the last launch before the stage fails even if bodies still move.
    static constexpr double MAX_FAIL_TIME = 4.0;
    // Interval of the at-rest check.
    static constexpr double REST_CHECK_INTERVAL = 0.05;
    // A body faster than this is not at rest.
    static constexpr float REST_SPEED = 0.1f;
    static constexpr const char* DEFAULT_CHARACTER = "Player_01";

    // Called once by the stage manager right after the stage was placed;
    // from then on this stage hears the deaths and rescues it referees.
    void Init();
    // Replaces the stage's character by the equipped one.
    void SetStagePlayer();
    // Shows the enemies' health bars.
    void SetHp();
    // An enemy died: clear when every enemy is dead (not in modes 0 and 4).
    void CheckClear();
    // A hostage was brought back: clear when every hostage is rescued.
    void CheckClearPersonRescue();
    // A flight ended: counts the launch 3 s later; after the last one, fails
    // the stage once it is at rest or the fail timer ran out.
    void CheckMissile();
    // The player or a hostage died (`isDie`), or the stage came to rest.
    void StartStageFail(bool isDie);
    // A flight is over: used hand pickups come back while launches are pending.
    void SetWeapon();

    bool IsCheckResult() const { return isCheckResult; }
    int MissileCount() const { return missileCount; }
    const std::vector<engine::Ref<Enemy>>& Enemies() const { return enemys; }
    const std::vector<engine::Ref<Person>>& PersonList() const { return personList; }
    bool IsResult() const { return isResult; }
    bool IsDrillStage() const { return isDrillStage; }
    bool IsClear() const { return isClear; }
    bool IsMaxFailTime() const { return isMaxFailTime; }
    const std::vector<engine::Ref<Weapon>>& Weapons() const { return weapons; }

    void OnEnable() override;
    void Start() override;

    // Set in the stage asset.
    engine::Ref<Player> player;
    std::string groundBgName;
    bool isDrillStage = false;
    int missileCount = 3;

private:
    void ReplaceGroundPicture();
    engine::Routine OpeningSequence();
    engine::Routine SetPunchLater();
    engine::Routine CheckMissileRoutine();
    engine::Routine FailTimer();
    engine::Routine StageFail(bool isDie);
    engine::Routine ResultSequence();
    // Every body under the stage that takes part is slower than REST_SPEED.
    bool IsAtRest() const;
    bool IsMissileOut() const;
    // The result screen (or the interstitial before it, by the experiment case).
    void ShowResult(bool clear);

    std::vector<engine::Ref<Weapon>> weapons;
    std::vector<engine::Ref<Enemy>> enemys;
    bool isClear = true;
    bool isResult = false;
    bool isCheckResult = false;
    bool isCheckVelocity = true;
    bool isMaxFailTime = false;
    engine::Ref<engine::Camera> waterCamera;
    engine::Ref<CameraZoomInOut> effectCameraZoomInOut;
    std::vector<engine::Ref<Person>> personList;
    // The opening has gathered the enemies and hostages; before that no
    // check can clear the stage.
    bool m_listsGathered = false;
    engine::Signal<Enemy&>::Connection m_enemyDeaths;
    engine::Signal<Person&>::Connection m_rescues;
    engine::Signal<Person&>::Connection m_personDeaths;
};
