#pragma once
// The lobby's tabs, in the order of their highlights.

enum class ModeType : int { Mode = 1, InvenCh = 2, InvenPunch = 3, BaseRoom = 4 };
