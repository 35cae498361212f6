// Gold, owned and equipped items, the reward gauge, the base room and the
// purchase flags.

#include <algorithm>

#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"

namespace {

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Appends `id` unless present; whether it did.
bool AddOnce(std::vector<int>& list, int id) {
    if (Contains(list, id)) return false;
    list.push_back(id);
    return true;
}

// Removes one entry at most, which is enough for lists filled through AddOnce; an absent id
// changes nothing.
void RemoveFirst(std::vector<int>& list, int id) {
    if (const auto found = std::find(list.begin(), list.end(), id); found != list.end())
        list.erase(found);
}

// Points into `items`, so callers edit the record itself. Item types without marks give nullptr,
// which callers must check.
std::vector<int>* NotiList(UserItemData& items, ItemType itemType) {
    switch (itemType) {
        case ItemType::Ch:
            return &items.chNotiList;
        case ItemType::Punch:
            return &items.punchNotiList;
        default:
            return nullptr;
    }
}

// The gauge's lists for characters or punches: won and not yet taken, and
// handed out; none for other item types.
struct GaugeLists {
    // Both pointers are set or both are null, so callers test just maxStep.
    std::vector<int>* maxStep = nullptr;
    std::vector<int>* unLockReward = nullptr;
};

GaugeLists GaugeListsOf(UserRewardStepData& gauge, ItemType itemType) {
    switch (itemType) {
        case ItemType::Ch:
            return {&gauge.chMaxStepList, &gauge.chUnLockRewardList};
        case ItemType::Punch:
            return {&gauge.punchMaxStepList, &gauge.punchUnLockRewardList};
        default:
            return {};
    }
}

}  // namespace

// The order matters: the gold is changed and saved before the signal, so the listeners read the
// new amount.
void UserDataManager::AddGold(int _gold) {
    userData.gold += _gold;
    Save();
    events.goldChanged.Emit();
}

void UserDataManager::AddGoldDrop(int value) {
    AddGold(value);
}

// Subtracts the amount as given, so the caller has to compare the price with the gold beforehand.
void UserDataManager::UseGold(int useGold) {
    userData.gold -= useGold;
    Save();
    events.goldChanged.Emit();
}

// A character already owned is not added twice and causes no save.
void UserDataManager::AddCharacter(int id) {
    if (AddOnce(userItemData.chList, id)) SaveItem();
}

void UserDataManager::AddPunch(int id) {
    if (AddOnce(userItemData.punchList, id)) SaveItem();
}

bool UserDataManager::IsHaveCh(int id) const {
    return Contains(userItemData.chList, id);
}
bool UserDataManager::IsHavePunch(int id) const {
    return Contains(userItemData.punchList, id);
}

// Ownership is not checked here, so the caller passes an item the player has. Types other than
// characters and punches leave both equipped ids as they are.
void UserDataManager::EquipItem(ItemType itemType, int id) {
    if (itemType == ItemType::Punch) userItemData.equipPunchId = id;
    if (itemType == ItemType::Ch) userItemData.equipChId = id;
    SaveItem();
}

void UserDataManager::SaveInvenNoti(ItemType itemType, int id) {
    std::vector<int>* marks = NotiList(userItemData, itemType);
    if (marks && AddOnce(*marks, id)) SaveItem();
}

void UserDataManager::RemoveInvenNoti(ItemType itemType, int id) {
    std::vector<int>* marks = NotiList(userItemData, itemType);
    if (!marks) return;
    // An id of 0 clears the marks of the whole type, so no item with marks can use 0 as its own
    // id.
    if (id == 0) {
        marks->clear();
    } else {
        RemoveFirst(*marks, id);
    }
    SaveItem();
}

void UserDataManager::SetRewardStep(int step) {
    userRewardStepData.currentStep = step;
    SaveReward();
}

void UserDataManager::RemoveRewardStep() {
    SetRewardStep(0);
}

// Records a reward won from the gauge. Characters and punches go in two lists: one for items
// waiting to be taken, the other to keep GetRewardIndex from offering the item again. Base sub
// items need just the second kind.
void UserDataManager::AddMaxStep(ItemType itemType, int id) {
    if (const GaugeLists lists = GaugeListsOf(userRewardStepData, itemType); lists.maxStep) {
        AddOnce(*lists.maxStep, id);
        AddOnce(*lists.unLockReward, id);
    } else if (itemType == ItemType::BaseSub) {
        AddOnce(userRewardStepData.baseSubItemRewardList, id);
    }
    SaveReward();
}

// Undoes AddMaxStep for characters and punches. Base sub items stay listed until
// ClearUnLockRewardIndex empties their list.
void UserDataManager::RemoveMaxStep(ItemType itemType, int id) {
    if (const GaugeLists lists = GaugeListsOf(userRewardStepData, itemType); lists.maxStep) {
        RemoveFirst(*lists.maxStep, id);
        RemoveFirst(*lists.unLockReward, id);
    }
    SaveReward();
}

bool UserDataManager::IsMaxStepCh(int id) const {
    return Contains(userRewardStepData.chMaxStepList, id);
}
bool UserDataManager::IsMaxStepPunch(int id) const {
    return Contains(userRewardStepData.punchMaxStepList, id);
}
bool UserDataManager::IsUnLockRewardCh(int id) const {
    return Contains(userRewardStepData.chUnLockRewardList, id);
}
bool UserDataManager::IsUnLockRewardPunch(int id) const {
    return Contains(userRewardStepData.punchUnLockRewardList, id);
}
bool UserDataManager::IsRewardBaseSubItem(int id) const {
    return Contains(userRewardStepData.baseSubItemRewardList, id);
}

// Finds the next reward on the track: the first row, in table order, whose item is neither owned
// nor handed out. If the first row's item is owned and the second's handed out, the third row's
// index is returned. 0 means nothing is left, so no row may use it as its index.
int UserDataManager::GetRewardIndex() const {
    for (const TableRewardInfo& row : TableManager::instance()->RewardInfoList()) {
        bool open = true;
        switch (row.itemType) {
            case ItemType::Ch:
                open = !IsHaveCh(row.id) && !IsUnLockRewardCh(row.id);
                break;
            case ItemType::Punch:
                open = !IsHavePunch(row.id) && !IsUnLockRewardPunch(row.id);
                break;
            case ItemType::BaseSub:
                open = !Contains(userBaseItemData.subObjectList, row.id) &&
                       !IsRewardBaseSubItem(row.id);
                break;
            // Rows of other item types have no owned list to consult and stay open, so the search
            // stops at the first one it meets.
            default:
                break;
        }
        if (open) return row.index;
    }
    return 0;
}

// Makes items that were handed out but are not owned eligible for GetRewardIndex again. The lists
// of items waiting to be taken are left alone.
void UserDataManager::ClearUnLockRewardIndex() {
    userRewardStepData.chUnLockRewardList.clear();
    userRewardStepData.punchUnLockRewardList.clear();
    userRewardStepData.baseSubItemRewardList.clear();
    SaveReward();
}

void UserDataManager::AddMainBaseItem(int id) {
    if (AddOnce(userBaseItemData.mainObjectList, id)) SaveBaseItem();
}

void UserDataManager::AddSubBaseItem(int id) {
    if (AddOnce(userBaseItemData.subObjectList, id)) SaveBaseItem();
}

void UserDataManager::AddVisitor(int id) {
    if (AddOnce(userBaseItemData.visitorList, id)) SaveBaseItem();
}

// Changes nothing, so it can be asked at will, unlike GetCurrentVisitorId, which moves the turn
// on.
bool UserDataManager::IsRemainVisitor() const {
    const std::vector<TableVisitorInfo>& visitors = TableManager::instance()->VisitorInfoList();
    return std::any_of(visitors.begin(), visitors.end(), [this](const TableVisitorInfo& visitor) {
        return !Contains(userBaseItemData.visitorList, visitor.id);
    });
}

// Not a plain getter: each call advances the turn and saves it, so a caller that needs the same
// visitor again must keep the result. The visitor is not marked as invited here; AddVisitor does
// that. Returns -1, with the turn unchanged, when nobody is waiting.
int UserDataManager::GetCurrentVisitorId() {
    std::vector<int> waiting;
    for (const TableVisitorInfo& visitor : TableManager::instance()->VisitorInfoList()) {
        if (!Contains(userBaseItemData.visitorList, visitor.id)) waiting.push_back(visitor.id);
    }
    if (waiting.empty()) return -1;
    // The visitors take turns in table order, starting again from the first.
    const int last = userBaseItemData.lastVisitorId;
    // With 2, 5 and 7 waiting, a last id of 5 gives 7, and a last id of 7 wraps round to 2.
    // Comparing by size works even if the last visitor has since been invited and left the list,
    // but it needs the table to list ids in rising order.
    const auto next =
        std::find_if(waiting.begin(), waiting.end(), [last](int id) { return id > last; });
    userBaseItemData.lastVisitorId = next == waiting.end() ? waiting.front() : *next;
    SaveBaseItem();
    return userBaseItemData.lastVisitorId;
}

// Saved before the signal, because the ads service reads the flags again when it arrives.
void UserDataManager::SetBuyRemoveAds(int buy) {
    userData.buyRemoveAds = buy;
    Save();
    events.noAdsChanged.Emit();
}

void UserDataManager::SetBuyAllBundle(int buy) {
    userData.buyAllBundle = buy;
    Save();
    events.noAdsChanged.Emit();
}

// Grants each character and punch in the tables. RemoveMaxStep also drops any gauge win of the
// same item, so nothing now owned is still waiting to be taken. The purchase flag is not touched
// here; SetBuyAllBundle sets it.
void UserDataManager::SetAllBundleProduct(ChallengeRedraw redraw) {
    const TableManager* tables = TableManager::instance();
    for (const TableChInfo& ch : tables->ChInfoList()) {
        AddCharacter(ch.id);
        RemoveMaxStep(ItemType::Ch, ch.id);
    }
    for (const TablePunchInfo& punch : tables->PunchInfoList()) {
        AddPunch(punch.id);
        RemoveMaxStep(ItemType::Punch, punch.id);
    }
    // With three reward types, 3 is held at tier 3, the random set. This counts as one more claim,
    // and `redraw` decides whether an unfinished set is replaced.
    SaveChallengGetRewad(3, redraw);
}
