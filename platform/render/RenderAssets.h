#pragma once
// Textures by asset path: "Image/UI/Coin" is the picture Image/UI/Coin.png of
// the data folder. A path whose .json file holds {"width": W, "height": H}
// is a render target of that size instead, so a camera and the sprite that
// shows what it sees can name the same texture in a prefab.

#include <memory>
#include <string>

#include "platform/base/Expected.h"
#include "platform/render/Texture.h"

namespace engine {

Expected<std::shared_ptr<Texture>> LoadTextureAsset(const std::string& path,
                                                    PictureDecode decode = PictureDecode::OnLoad);
// Registers LoadTextureAsset with the asset database.
void RegisterTextureLoader(PictureDecode decode = PictureDecode::OnLoad);

}  // namespace engine
