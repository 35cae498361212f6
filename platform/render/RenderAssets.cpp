#include "platform/render/RenderAssets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"

namespace engine {

namespace {

constexpr int MAX_TARGET_SIZE = 4096;

Expected<std::shared_ptr<Texture>> LoadRenderTarget(const std::filesystem::path& file,
                                                    const std::string& name) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const auto document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return Error{name + ": not a JSON object"};
    int size[2] = {0, 0};
    const char* keys[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        const auto it = document.find(keys[i]);
        if (it == document.end() || !it->is_number_integer() || it->get<int>() < 1 ||
            it->get<int>() > MAX_TARGET_SIZE) {
            return Error{name + ": /" + keys[i] + ": expected a whole number of pixels from 1 to " +
                         std::to_string(MAX_TARGET_SIZE)};
        }
        size[i] = it->get<int>();
    }
    return Texture::CreateRenderTarget(size[0], size[1]);
}

}  // namespace

Expected<std::shared_ptr<Texture>> LoadTextureAsset(const std::string& path, PictureDecode decode) {
    std::error_code error;
    const std::filesystem::path picture = DataFolder() / (path + ".png");
    if (std::filesystem::is_regular_file(picture, error)) return Texture::LoadFile(picture, decode);
    const std::filesystem::path target = DataFolder() / (path + ".json");
    if (std::filesystem::is_regular_file(target, error))
        return LoadRenderTarget(target, path + ".json");
    return Error{path + ".png: no such picture file"};
}

void RegisterTextureLoader(PictureDecode decode) {
    AssetDatabase::Get().RegisterLoader<Texture>(
        [decode](const std::string& path) { return LoadTextureAsset(path, decode); });
}

}  // namespace engine
