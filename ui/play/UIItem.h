#pragma once
// The drill button of the play screen with the player's drill count: a tap
// arms the next launch with the drill and uses one; at 0 it opens the refill
// popup instead; the all-in bundle makes drills unlimited.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Text;
}  // namespace engine
class UIItemPopup;

class UIItem : public engine::Component {
public:
    // The count, the refill mark at 0, the drill hint on a retried drill
    // stage (once: the retry is forgotten here) and the unlimited mark.
    void SetInfo();
    void ItemDrill_OnClick();

    // Whether a drill may be armed or refilled now: a stage in play, its
    // player standing with no flight out and no result coming.
    static bool IsStageReady();

    void Awake() override;
    void OnDisable() override;

    // Layout.
    engine::Ref<engine::Text> text_DrillCount;
    engine::Ref<engine::GameObject> m_DrillCount;
    engine::Ref<engine::GameObject> m_AddDrillCount;
    engine::Ref<engine::GameObject> m_DrillNoti;
    engine::Ref<engine::GameObject> m_DrillUnlimited;
    engine::Ref<UIItemPopup> uiItemPopup;

private:
    bool m_bound = false;
};
