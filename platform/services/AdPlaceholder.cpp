#include "platform/services/AdPlaceholder.h"

#include <cmath>
#include <glm/vec4.hpp>

#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// The art's palette, as 0xRRGGBB with an opacity.
glm::vec4 Colour(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

const glm::vec4 VEIL = Colour(0x0F172A, 0.6f);
const glm::vec4 PANEL = Colour(0xFFFFFF, 0.96f);
const glm::vec4 TEXT = Colour(0x1F2937);
// The close picture is drawn white; tinted like the text it stands out on
// the light panel.
const glm::vec4 CLOSE_TINT = TEXT;
constexpr float MARGIN = 48.0f;

// The real kit counts a press on the ad as a click when it lands, not when
// the finger lifts.
class AdBodyPress final : public Component, public PointerHandler {
public:
    explicit AdBodyPress(AdsSdk& ads) : m_ads(ads) {}

    bool AcceptsPress() const override { return isActiveAndEnabled(); }
    void OnPointerDown(const PointerEventData& /*event*/) override { m_ads.Click(); }

private:
    AdsSdk& m_ads;
};

// A child of `parent` of `size` with anchors and pivot at `anchor` (a
// fraction of the parent's rectangle), moved by `offset`.
GameObject& Place(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                  glm::vec2 offset = glm::vec2(0.0f)) {
    GameObject& object = parent.scene().CreateObject(name, &parent);
    auto* rect = object.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(offset);
    return object;
}

GameObject& Stretch(GameObject& parent, const std::string& name) {
    GameObject& object = parent.scene().CreateObject(name, &parent);
    auto* rect = object.AddComponent<RectTransform>();
    const RectLayout stretch = RectLayout::Stretch();
    rect->anchorMin = stretch.anchorMin;
    rect->anchorMax = stretch.anchorMax;
    rect->sizeDelta = stretch.sizeDelta;
    return object;
}

// The game always has a picture loader, so a failed load is a missing file;
// bare engine tests have none. Either way the part keeps its plain colour.
Image& PictureOn(GameObject& object, const std::string& picture, glm::vec4 colour) {
    auto* image = object.AddComponent<Image>();
    image->color = colour;
    if (picture.empty()) return *image;
    auto loaded = AssetDatabase::Get().Load<Texture>(picture);
    if (loaded) {
        image->sprite.path = picture;
        image->sprite.asset = loaded.value();
    } else {
        log::Warning("ad placeholder: no picture " + picture + ": " + loaded.error().message);
    }
    return *image;
}

Text& TextOn(GameObject& object, int fontSize) {
    auto* text = object.AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = TEXT;
    text->raycastTarget = false;
    return *text;
}

std::string TitleFor(AdFormat format) {
    return format == AdFormat::Rewarded ? "Rewarded video" : "Advertisement";
}

}  // namespace

AdPlaceholder::AdPlaceholder(Engine& engine, AdsSdk& ads, AdPictures pictures)
    : m_engine(engine), m_ads(ads), m_pictures(std::move(pictures)) {}

AdPlaceholder& AdPlaceholder::Spawn(Engine& engine, AdsSdk& ads, AdPictures pictures) {
    GameObject& root = engine.scene().CreateObject("AdPlaceholder");
    engine.scene().SurviveSceneChange(root);
    return *root.AddComponent<AdPlaceholder>(engine, ads, std::move(pictures));
}

void AdPlaceholder::Awake() {
    Build();
    m_engine.AddSystem(*this);
    EndFrame();
}

void AdPlaceholder::OnDestroy() {
    m_engine.RemoveSystem(*this);
}

void AdPlaceholder::Build() {
    auto* canvas = gameObject().AddComponent<Canvas>();
    canvas->sortOrder = SORT_ORDER;
    BuildScreen(gameObject());
    BuildBanner(gameObject());
}

void AdPlaceholder::BuildScreen(GameObject& root) {
    GameObject& screen = Stretch(root, "Screen");
    // The veil is a raycast target without a handler: presses off the panel
    // stop at it and reach neither widgets nor the world.
    PictureOn(screen, "", VEIL);
    GameObject& panel =
        Place(screen, "Panel", glm::vec2(0.5f), glm::vec2(PANEL_WIDTH, PANEL_HEIGHT));
    Image& panelImage = PictureOn(panel, m_pictures.panel, PANEL);
    panelImage.type = ImageType::Sliced;
    panelImage.border = glm::vec4(m_pictures.panelBorder);
    panel.AddComponent<AdBodyPress>(m_ads);

    PictureOn(Place(panel, "Icon", {0.5f, 0.0f}, glm::vec2(192.0f), {0.0f, 2.0f * MARGIN}),
              m_pictures.icon, glm::vec4(1.0f));
    m_title = &TextOn(Place(panel, "Title", {0.5f, 0.0f}, {PANEL_WIDTH - 2.0f * CLOSE_SIZE, 100.0f},
                            {0.0f, 360.0f}),
                      72);
    m_placement = &TextOn(Place(panel, "Placement", {0.5f, 0.0f},
                                {PANEL_WIDTH - 2.0f * MARGIN, 60.0f}, {0.0f, 480.0f}),
                          36);
    m_personalised = &TextOn(Place(panel, "Personalised", {0.5f, 0.0f},
                                   {PANEL_WIDTH - 2.0f * MARGIN, 50.0f}, {0.0f, 560.0f}),
                             32);
    m_countdown = &TextOn(Place(panel, "Countdown", {0.5f, 1.0f},
                                {PANEL_WIDTH - 2.0f * MARGIN, 80.0f}, {0.0f, -MARGIN}),
                          48);

    GameObject& close =
        Place(panel, "Close", {1.0f, 0.0f}, glm::vec2(CLOSE_SIZE), {-MARGIN / 2.0f, MARGIN / 2.0f});
    PictureOn(close, m_pictures.close, CLOSE_TINT);
    close.AddComponent<Button>()->onClick.Subscribe([this] { m_ads.Close(); });
    m_screen = &screen;
}

void AdPlaceholder::BuildBanner(GameObject& root) {
    GameObject& banner = Place(root, "Banner", {0.5f, 1.0f}, {1080.0f, BANNER_HEIGHT});
    // A real banner takes the presses that land on it too.
    PictureOn(banner, "", PANEL);
    Text& label = TextOn(Stretch(banner, "Label"), 48);
    label.text = "Banner";
    m_banner = &banner;
}

void AdPlaceholder::EndFrame() {
    if (!m_screen || !m_banner) return;
    const std::optional<ScreenAd> ad = m_ads.currentAd();
    m_screen->SetActive(ad.has_value());
    if (ad) {
        m_title->text = TitleFor(ad->format);
        m_placement->text = m_titles ? m_titles(ad->placement) : std::string();
        m_personalised->text = ad->personalised ? "Personalised ad" : "Not personalised";
        const int seconds = static_cast<int>(std::ceil(std::max(ad->remainingSeconds, 0.0)));
        m_countdown->text = "Closes in " + std::to_string(seconds) + " s";
    }
    const std::optional<BannerPosition> position = m_ads.bannerOnScreen();
    m_banner->SetActive(position.has_value());
    if (position) {
        const float edge = *position == BannerPosition::TopCenter ? 0.0f : 1.0f;
        auto* rect = m_banner->GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.5f, edge);
    }
}

}  // namespace engine
