#pragma once
// What progress changes tell the screens and services that show them. Data
// code includes no screen and no ads service, so those subscribe here:
// the gold counter to goldChanged, the ads service to noAdsChanged (it reads
// the purchase flags again), the challenge screen to challengeChanged (its
// set or prize tier changed).

#include "platform/base/Signal.h"

struct UserDataEvents {
    engine::Signal<> goldChanged;
    engine::Signal<> noAdsChanged;
    engine::Signal<> challengeChanged;
};
