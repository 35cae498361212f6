#pragma once
// The invitation of a visitor waiting at the door: watch a rewarded
// advertisement and the visitor joins with its gold, or send it away. The
// description panel shown rotates from one invitation to the next.

#include <vector>

#include "baseroom/BaseRoomEntry.h"
#include "data/table/TableVisitorInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIInviteCharacterPopup : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> descriptions;
    engine::Ref<engine::Image> inviteCharacter;
    engine::Ref<engine::Text> rewardGold;

    void Awake() override;
    void Init(BaseRoomEntry prevMode, int visitorId);
    void InviteCharacter_OnClick();
    void Close_OnClick();

    int DescriptionNo() const { return descriptionNo; }
    bool IsAddVisitorGet() const { return isAddVisitorGet; }
    const TableVisitorInfo& VisitorInfo() const { return visitorInfo; }

private:
    void OnRewarded(int result);

    int descriptionNo = 0;
    BaseRoomEntry prevMode = BaseRoomEntry::Quiet;
    bool isAddVisitorGet = false;
    TableVisitorInfo visitorInfo;
};
