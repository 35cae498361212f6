#pragma once
// The window's stand-in for what the ads kit puts on screen: while a
// full-screen ad is up, a veil and a panel over every other canvas (title,
// placement, whether it is personalised, countdown, close button) that takes every pointer; while a
// banner is shown, a strip at its edge. It is UI like the rest, so the
// canvas overlay draws it and the pointer router gives it the presses, and
// headless runs keep the input handling without drawing anything.
//
// It follows the kit at the end of each frame, after the kit's own turn, so
// an ad that appeared this frame already blocks the next frame's presses.

#include <functional>
#include <string>

#include "platform/engine/FrameSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class AdsSdk;
class Canvas;
class Engine;
class GameObject;
class Text;

// The pictures the placeholder shows, from the game's art; a part without
// one keeps its plain colour.
struct AdPictures {
    std::string panel;         // nine-sliced
    float panelBorder = 0.0f;  // the panel picture's nine-slice borders, in picture pixels
    std::string icon;
    std::string close;
};

class AdPlaceholder final : public Component, public FrameSystem {
public:
    // The player's words for a placement (say "Bonus gold"); empty for none.
    using PlacementTitles = std::function<std::string(const std::string& placement)>;

    // Above every canvas the game's layouts use.
    static constexpr int SORT_ORDER = 30000;
    static constexpr float PANEL_WIDTH = 900.0f;
    static constexpr float PANEL_HEIGHT = 1200.0f;
    static constexpr float CLOSE_SIZE = 144.0f;
    static constexpr float BANNER_HEIGHT = 150.0f;

    AdPlaceholder(Engine& engine, AdsSdk& ads, AdPictures pictures);

    // Makes the placeholder on a root object that survives scene changes and
    // joins the engine's frame systems; add it after the kit's system.
    static AdPlaceholder& Spawn(Engine& engine, AdsSdk& ads, AdPictures pictures);

    // Without titles the panel names no placement: the kit's placement
    // names are the game's own and mean nothing to a player.
    void SetPlacementTitles(PlacementTitles titles) { m_titles = std::move(titles); }

    // The parts the kit's state shows and hides.
    GameObject& screen() const { return *m_screen; }
    GameObject& banner() const { return *m_banner; }
    const Text& title() const { return *m_title; }
    const Text& countdown() const { return *m_countdown; }

    void Awake() override;
    void OnDestroy() override;
    void EndFrame() override;

private:
    void Build();
    void BuildScreen(GameObject& root);
    void BuildBanner(GameObject& root);

    Engine& m_engine;
    AdsSdk& m_ads;
    AdPictures m_pictures;
    PlacementTitles m_titles;
    Ref<GameObject> m_screen;
    Ref<GameObject> m_banner;
    Ref<Text> m_title;
    Ref<Text> m_placement;
    Ref<Text> m_personalised;  // whether the player's consent chose the ad
    Ref<Text> m_countdown;
};

}  // namespace engine
