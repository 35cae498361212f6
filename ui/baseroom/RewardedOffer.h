#pragma once
// A rewarded advertisement asked for from a button of the base room's
// screens, one at a time: `pending` (the owner's flag) refuses a second tap
// until the answer; a paid answer calls `onPaid` on the owner, any other
// clears the flag so the button can be tapped again. An owner removed while
// the ad shows hears nothing.

#include <utility>

#include "platform/scene/Ref.h"
#include "services/AdsManager.h"

namespace rewardedoffer {

template <class Owner>
void Request(Owner& owner, bool Owner::*pending, AdsType type, AnalyticsReward reward,
             void (Owner::*onPaid)()) {
    if (owner.*pending) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    owner.*pending = true;
    ads->SetRVReward(std::move(reward));
    ads->ShowReward(type, [self = engine::Ref<Owner>(&owner), pending, onPaid](int result) {
        if (!self) return;
        if (result == 1) {
            ((*self).*onPaid)();
        } else {
            (*self).*pending = false;
        }
    });
}

}  // namespace rewardedoffer
