/*
 * Each camera's target is bound before anything else, because the clear fills that target, the
 * world-to-view map needs its size, and binding resets the space that SetSpace then replaces.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"

namespace engine {

void RenderScene(const Scene& scene, Renderer& renderer) {
    for (const Camera* camera : Camera::ActiveCameras(scene)) {
        renderer.BeginTarget(camera->targetTexture.asset.get());
        if (camera->clear == Camera::ClearMode::Color) renderer.Clear(camera->backgroundColor);
        renderer.SetSpace(camera->WorldToView(renderer.targetSize()));
        for (const Drawable* drawable : Drawable::Collect(scene, camera->cullingMask))
            drawable->Draw(renderer);
    }
    renderer.DrawOverlays();
}

}  // namespace engine
