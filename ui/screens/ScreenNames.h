#pragma once
// The names the UI root registers its screens under.

namespace screen {

inline constexpr const char* LOBBY = "Lobby";
inline constexpr const char* PLAY = "Play";
inline constexpr const char* BASE_ROOM = "BaseRoom";
// The results over the play screen.
inline constexpr const char* RESULT_CLEAR = "ResultClear";
inline constexpr const char* RESULT_FAIL = "ResultFail";
// Popups of the lobby's buttons, registered by the screens that own them.
inline constexpr const char* SETTING_POPUP = "SettingPopup";
inline constexpr const char* SHOP_POPUP = "ShopPopup";
inline constexpr const char* QUIT_POPUP = "QuitPopup";

}  // namespace screen
