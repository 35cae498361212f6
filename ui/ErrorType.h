#pragma once
// The short error panels the UI root can show; the value is the panel's
// index in the error popup's list.

enum class ErrorType : int {
    Ads = 0,
    Internet = 1,
    Gold = 2,
    RestoreComplete = 3,
    RestoreFail = 4,
    Locked = 5,
    StageMissing = 6,  // the stage chosen does not ship yet
};
