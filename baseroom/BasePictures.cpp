/*
 * Turns the picture names of the tables into loaded textures by trying candidate paths in order.
 * Item and Visitor offer two paths and Punch one; First does the loading for all three.
 */
#include "baseroom/BasePictures.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"

namespace basepictures {

namespace {
// "SubObject_03" -> "Sub_03": the art's name keeps the table name's number.
std::string ArtName(const std::string& image, const std::string& tablePrefix,
                    const std::string& artPrefix) {
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. Other names pass unchanged.
    if (image.rfind(tablePrefix, 0) != 0) return image;
    return artPrefix + image.substr(tablePrefix.size());
}
}  // namespace

Picture First(std::initializer_list<std::string> paths) {
    for (const std::string& path : paths) {
        auto loaded = engine::AssetDatabase::Get().Load<engine::Texture>(path);
        if (loaded) return {path, loaded.value()};
    }
    // Names only the first path, the one built from the table's layout. The size check keeps an
    // empty list from being dereferenced.
    engine::log::Warning("BasePictures: no picture at {}", paths.size() ? *paths.begin() : "");
    return {};
}

Picture Item(BaseItemType type, const std::string& image) {
    if (type == BaseItemType::Main)
        return First(
            {"Image/MainObject/" + image, "Image/Base/" + ArtName(image, "MainObject_", "Main_")});
    return First(
        {"Image/SubObject/" + image, "Image/Base/" + ArtName(image, "SubObject_", "Sub_")});
}

Picture Visitor(const std::string& image) {
    return First({"Image/Visitor/" + image, "Image/Base/Visitor/" + image});
}

Picture Punch(const std::string& punchName) {
    return First({"Image/Punch/" + punchName});
}

}  // namespace basepictures
