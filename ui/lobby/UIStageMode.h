#pragma once
// The lobby's mode list: a card per mode (slot mode − 1) with its star
// gauge and count, its title, its lock overlay and the hint of what unlocks
// it. A card plays the mode's next stage or opens its stage list; a locked
// card's overlay unlocks it for a rewarded ad. The challenge card (mode 3)
// is a screen of its own: its clicks go to whoever listens.

#include <string>
#include <vector>

#include "platform/base/Signal.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UILobby;

class UIStageMode : public engine::Component {
public:
    void Awake() override;
    // Lock state, labels and stars of every card, then the lobby's requests.
    void Init();
    void SetModeInfo();
    void ModeStage_OnClick(int mode);
    void ModePlay_OnClick(int mode);
    void UnLockMode_OnClick(int mode);
    void SetChallengeMode();

    const std::string& ModeTitle() const { return modeTitle; }

    // The challenge card's clicks and its set-up.
    engine::Signal<> onChallengePlay;
    engine::Signal<> onChallengeInfo;

    // Layout, each list by mode − 1; any slot may be empty.
    std::vector<engine::Ref<engine::GameObject>> modeCards;
    std::vector<engine::Ref<engine::Image>> image_Gauges;
    std::vector<engine::Ref<engine::Text>> text_StarCounts;
    std::vector<engine::Ref<engine::Text>> text_Mode_Titles;
    std::vector<engine::Ref<engine::GameObject>> modeLocks;
    std::vector<engine::Ref<engine::GameObject>> mode_LockTextList;
    std::vector<engine::Ref<engine::GameObject>> mode_UnLockTextList;
    // The next stage a card's play button goes to.
    std::vector<engine::Ref<engine::Text>> text_NextStages;

private:
    UILobby* Lobby() const;
    void SetTitle(int mode);
    void OnUnlockReward(int mode, int result);
    void ServeRequests();

    std::string modeTitle;
};
