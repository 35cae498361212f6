#pragma once
// The settings: sound and vibration switches (saved and applied at once),
// the ads kit's consent dialog where its consent flow applies (or in debug
// mode), links to the studio's and the publisher's pages, and the title
// that counts taps for the hidden debug mode (seven within one opening,
// judged when the popup closes).

#include <string>

#include "platform/scene/Ref.h"
#include "ui/screens/UIScreen.h"

namespace engine {
class GameObject;
}  // namespace engine

class UISettingPopup : public UIScreen {
public:
    void Awake() override;
    void OnEnable() override;

    void Sound_OnClick();
    void Vibrate_OnClick();
    void Privacy_OnClick();
    void Twitter_OnClick() { OpenUrl(url_Twitter); }
    void Instagram_OnClick() { OpenUrl(url_Instagram); }
    void Facebook_OnClick() { OpenUrl(url_Facebook); }
    void Youtube_OnClick() { OpenUrl(url_Youtube); }
    void Orvane_OnClick() { OpenUrl(url_Orvane); }
    static void OpenUrl(const std::string& url);
    void Title_OnClick();
    void Close_OnClick();

    bool SoundOn() const { return sound; }
    bool VibrateOn() const { return vibrate; }

    // Layout.
    std::string url_Twitter;
    std::string url_Instagram;
    std::string url_Facebook;
    std::string url_Youtube;
    std::string url_Orvane;
    engine::Ref<engine::GameObject> check_Sound;
    engine::Ref<engine::GameObject> check_Vibrate;
    engine::Ref<engine::GameObject> privacy;
    engine::Ref<engine::GameObject> restore;

private:
    bool sound = true;
    bool vibrate = true;
};
