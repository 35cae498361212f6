#include <memory>

#include "platform/render/RenderAssets.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/video/NullVideo.h"
#include "platform/video/Video.h"

namespace engine {

Expected<std::unique_ptr<Video>> CreateVideo(const VideoOptions& options) {
    const bool headless = options.mode == VideoOptions::Mode::Headless;
    // A window decodes a picture when it first draws it, too: its first frame
    // waits only for what it shows, and pictures of screens never opened
    // take no memory.
    RegisterTextureLoader(PictureDecode::OnFirstUse);
    if (headless) return std::unique_ptr<Video>(std::make_unique<NullVideo>());
    auto window = SdlVideo::Open(options);
    if (!window) return window.error();
    return std::unique_ptr<Video>(std::move(window.value()));
}

}  // namespace engine
