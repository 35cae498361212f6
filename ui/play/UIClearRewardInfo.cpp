#include "ui/play/UIClearRewardInfo.h"

#include <fmt/format.h>

#include "baseroom/BaseRoomManager.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "game/LayoutShow.h"
#include "platform/animation/Animation.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/Field.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBindings.h"
#include "services/AdsManager.h"
#include "ui/play/PlayLookups.h"
#include "ui/play/UIResultChain.h"
#include "ui/play/steps/ClearRewardStep.h"

namespace {
const engine::TypeRegistration<UIClearRewardInfo> uiClearRewardInfoRegistration(
    "UIClearRewardInfo", [](auto& t) {
        t.Field("m_Ani", &UIClearRewardInfo::m_Ani);
        t.Field("m_Ch", &UIClearRewardInfo::m_Ch);
        t.Field("m_Punch", &UIClearRewardInfo::m_Punch);
        t.Field("m_BaseSubItem", &UIClearRewardInfo::m_BaseSubItem);
        t.Field("image_Ch", &UIClearRewardInfo::image_Ch);
        t.Field("image_Punch", &UIClearRewardInfo::image_Punch);
        t.Field("image_BaseSubItem", &UIClearRewardInfo::image_BaseSubItem);
        t.Field("image_ChBg", &UIClearRewardInfo::image_ChBg);
        t.Field("image_PunchBg", &UIClearRewardInfo::image_PunchBg);
        t.Field("image_BaseSubItemBg", &UIClearRewardInfo::image_BaseSubItemBg);
        t.Field("m_Steps", &UIClearRewardInfo::m_Steps);
    });

using layoutshow::Show;
using playlookups::Progress;

void ShowImage(engine::Image* image, bool show) {
    if (image) image->gameObject().SetActive(show);
}

// Puts the picture at `path` into `image`; a missing picture leaves it as it was.
bool LoadPictureInto(engine::Image* image, const std::string& path) {
    // PicturePath gives an empty path when the table has no row, so that case ends here without a
    // log line. The false result matters to EndEvent, which then leaves the cover on.
    if (!image || path.empty()) return false;
    auto loaded = engine::AssetDatabase::Get().Load<engine::Texture>(path);
    if (!loaded) {
        engine::log::Warning("UIClearRewardInfo: no picture {}: {}", path, loaded.error().message);
        return false;
    }
    image->sprite = engine::Asset<engine::Texture>{path, loaded.value()};
    return true;
}

// The names the publisher's kit files a reward item under.
AnalyticsReward RewardDescription(const TableRewardInfo& reward) {
    switch (reward.itemType) {
        case ItemType::BaseSub:
            return AnalyticsReward::Item(fmt::format("base_sub_item_{}", reward.id), "base_item",
                                         1);
        case ItemType::Punch:
            return AnalyticsReward::Item(fmt::format("punch_{}", reward.id), "punch", 1);
        // ItemType::Ch lands here, and so would a kind without a case of its own, which would then
        // be reported as a character.
        default:
            return AnalyticsReward::Item(fmt::format("character_{}", reward.id), "character", 1);
    }
}
}  // namespace

void UIClearRewardInfo::Awake() {
    // A repeated Awake does nothing, so each handler is bound once.
    if (m_bound) return;
    m_bound = true;
    // The handlers hold a Ref instead of a bare this and test it before the call, so a tap does
    // nothing once the Ref no longer resolves.
    const engine::Ref<UIClearRewardInfo> self(this);
    engine::BindHandler(gameObject(), "GetAds_OnClick", [self] {
        if (self) self->GetAds_OnClick();
    });
    engine::BindHandler(gameObject(), "NoThanks_OnClick", [self] {
        if (self) self->NoThanks_OnClick();
    });
}

// A kind without a case gives three nulls, and a single entry may be null too when the layout
// leaves it out, so callers test each pointer before use.
UIClearRewardInfo::Display UIClearRewardInfo::DisplayOf(ItemType itemType) const {
    switch (itemType) {
        case ItemType::Ch:
            return {m_Ch.Get(), image_Ch.Get(), image_ChBg.Get()};
        case ItemType::Punch:
            return {m_Punch.Get(), image_Punch.Get(), image_PunchBg.Get()};
        case ItemType::BaseSub:
            return {m_BaseSubItem.Get(), image_BaseSubItem.Get(), image_BaseSubItemBg.Get()};
        default:
            return {nullptr, nullptr, nullptr};
    }
}

std::string UIClearRewardInfo::PicturePath(bool standIn) const {
    const TableManager& tables = *TableManager::instance();
    switch (rewardInfo.itemType) {
        case ItemType::Ch: {
            const auto& rows = tables.ChInfoList();
            const TableChInfo* row = standIn ? (rows.empty() ? nullptr : &rows.front())
                                             : tables.GetChInfo(rewardInfo.id);
            return row ? row->PicturePath() : std::string();
        }
        case ItemType::Punch: {
            const auto& rows = tables.PunchInfoList();
            const TablePunchInfo* row = standIn ? (rows.empty() ? nullptr : &rows.front())
                                                : tables.GetPunchInfo(rewardInfo.id);
            return row ? row->PicturePath() : std::string();
        }
        case ItemType::BaseSub: {
            const auto& kinds = tables.BaseItemInfoList();
            const auto subs = kinds.find(BaseItemType::Sub);
            const TableBaseItemInfo* row =
                standIn
                    ? (subs == kinds.end() || subs->second.empty() ? nullptr
                                                                   : &subs->second.begin()->second)
                    : tables.GetBaseItemInfo(BaseItemType::Sub, rewardInfo.id);
            return row ? row->PicturePath() : std::string();
        }
        default:
            return {};
    }
}

void UIClearRewardInfo::SetInfo(const RewardReached& reached, UIResultChain& chain) {
    m_chain = &chain;
    rewardInfo = reached.reward;
    step = reached.step;
    // Lowered for each new reward, since both buttons ignore taps while it is up.
    isGetAdsClick = false;
    // Close only deactivates the panel, so the group and lamps lit for an earlier reward are still
    // on and have to be cleared before this one is shown.
    for (const auto* group : {&m_Ch, &m_Punch, &m_BaseSubItem}) Show(*group, false);
    for (const auto& lamp : m_Steps) Show(lamp, false);
    for (engine::Image* image : {image_Ch.Get(), image_Punch.Get()}) {
        if (image) image->fillAmount = 1.0f;
    }
    // The cover hides a stand-in, not the reward: what is won shows at the reveal.
    const Display display = DisplayOf(rewardInfo.itemType);
    LoadPictureInto(display.picture, PicturePath(true));
    ShowImage(display.cover, true);
    if (display.group) display.group->SetActive(true);
    // The panel goes up before SetReward starts, so the lamp animation and the reveal clip begin
    // on an active object.
    gameObject().SetActive(true);
    (void)StartRoutine(SetReward());
}

engine::Routine UIClearRewardInfo::SetReward() {
    // The step counts from 1 and the lamps from 0: step 3 gives lit = 2, so lamps 0, 1 and 2 go on
    // and only lamp 2 plays its animation. Step 0 gives -1 and lights none; a step beyond the last
    // lamp lights them all and animates none.
    const int lit = step - 1;
    for (int i = 0; i < static_cast<int>(m_Steps.size()) && i <= lit; ++i) {
        Show(m_Steps[i], true);
        if (i != lit || !m_Steps[i]) continue;
        if (auto* animation = m_Steps[i]->GetComponent<engine::Animation>()) animation->Play();
    }
    if (m_Ani) m_Ani->Play(REVEAL_CLIP);
    // All the work is done before this wait; the co_await is what makes the function a coroutine.
    co_await engine::NextFrame();
}

void UIClearRewardInfo::OnAnimationEvent(const std::string& function, int value) {
    // Events with another name are ignored, so the clips may carry events of their own.
    if (function == EVENT_FUNCTION) EndEvent(value);
}

void UIClearRewardInfo::EndEvent(int /*value*/) {
    const Display display = DisplayOf(rewardInfo.itemType);
    if (!display.group) return;
    if (LoadPictureInto(display.picture, PicturePath(false))) ShowImage(display.cover, false);
    display.group->SetActive(true);
}

void UIClearRewardInfo::GetAds_OnClick() {
    if (isGetAdsClick) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::log::Warning("UIClearRewardInfo: no ads service for the reward");
        // With no ads service the tap is treated as an unwatched ad: result 0 grants nothing, and
        // OnGetAds closes the panel so the chain can go on.
        OnGetAds(0);
        return;
    }
    // Raised before ShowReward, because OnGetAds lowers it: a callback that ran inside the call
    // would otherwise leave it up for good.
    isGetAdsClick = true;
    ads->SetRVReward(RewardDescription(rewardInfo));
    ads->ShowReward(AdsType::RvClearRewardGet,
                    [self = engine::Ref<UIClearRewardInfo>(this)](int result) {
                        if (self) self->OnGetAds(result);
                    });
}

void UIClearRewardInfo::OnGetAds(int result) {
    engine::log::Info("GetAds_OnClick ShowRewardAd result : {}", result);
    isGetAdsClick = false;
    // A panel the next stage took down while the ad played still pays what
    // was watched, but the chain it belonged to is over.
    const bool open = gameObject().activeSelf();
    // Only 1 counts as watched, and Grant runs for no other result. A false from Grant means the
    // base room is opening, so the panel goes down without Close and the chain is not resumed. A
    // refused or failed ad falls through to Close.
    if (result == 1 && !Grant()) {
        gameObject().SetActive(false);
        return;
    }
    if (open) Close();
}

bool UIClearRewardInfo::Grant() {
    UserDataManager& progress = Progress();
    const int id = rewardInfo.id;
    switch (rewardInfo.itemType) {
        case ItemType::BaseSub: {
            progress.AddSubBaseItem(id);
            progress.RemoveMaxStep(ItemType::BaseSub, id);
            BaseRoomManager& room = *BaseRoomManager::instance();
            // A room that closed meanwhile keeps the item for the next visit.
            if (!room.Unlock()) return true;
            // The room opens on the new item, where it is placed.
            room.GetSubItem(id);
            const bool challenge =
                IsMode(playlookups::Stages().CurrentModeNo(), GameMode::Challenge);
            room.Enter(challenge ? BaseRoomEntry::Quiet : BaseRoomEntry::VisitorAfterClear);
            return false;
        }
        case ItemType::Punch:
            progress.AddPunch(id);
            progress.RemoveMaxStep(ItemType::Punch, id);
            // The ownership test after the add keeps an item the player does not hold from being
            // equipped, and the id test skips one already in use.
            if (progress.EquipPunchId() != id && progress.IsHavePunch(id))
                progress.EquipItem(ItemType::Punch, id);
            return true;
        case ItemType::Ch:
            progress.AddCharacter(id);
            progress.RemoveMaxStep(ItemType::Ch, id);
            // A claimed character is no news in the collection; a claimed punch stays marked.
            progress.RemoveInvenNoti(ItemType::Ch, id);
            if (progress.EquipChId() != id && progress.IsHaveCh(id))
                progress.EquipItem(ItemType::Ch, id);
            return true;
        // A kind without a case grants nothing but still returns true, so the panel closes and the
        // chain goes on.
        default:
            return true;
    }
}

void UIClearRewardInfo::NoThanks_OnClick() {
    // While an ad is out, its result decides how the panel closes, so a refusal is ignored until
    // then.
    if (isGetAdsClick) return;
    Close();
}

void UIClearRewardInfo::Close() {
    // The reward's picture goes with the panel (nothing keeps it loaded into
    // the next stage); the covers keep theirs, the layout's, for the next reward.
    for (engine::Image* image : {image_Ch.Get(), image_Punch.Get(), image_BaseSubItem.Get()}) {
        if (image) image->sprite = {};
    }
    gameObject().SetActive(false);
    // ModeUnlock is the link right after the clear reward in the chain's order, so the chain
    // resumes there without offering this reward again.
    if (m_chain) m_chain->StartAt(ResultLink::ModeUnlock);
}
