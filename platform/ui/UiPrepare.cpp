/*
 * Hands the renderer the sprites and texts found under a root, at the size they will be drawn. The
 * main view's reference space has to be set before the texts are prepared.
 */
#include "platform/ui/UiPrepare.h"

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

void PrepareGraphics(const GameObject& root, Renderer& renderer) {
    using Inactive = GameObject::Inactive;
    const Canvas* canvas = root.GetComponentInParent<Canvas>();
    // A font size of 40 on a canvas scaled by 1.5 is prepared at 60; outside a canvas it stays 40.
    const float canvasScale = canvas ? canvas->scale() : 1.0f;
    // Texts are sized in the main view's reference space, as overlays draw.
    renderer.BeginTarget(nullptr);
    renderer.SetReferenceSpace();
    for (const Image* image : root.GetComponentsInChildren<Image>(Inactive::Include)) {
        if (image->sprite.asset) renderer.Prepare(*image->sprite.asset);
    }
    for (const Text* text : root.GetComponentsInChildren<Text>(Inactive::Include))
        renderer.PrepareText(text->text, static_cast<float>(text->fontSize) * canvasScale);
}

}  // namespace engine
