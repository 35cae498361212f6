/*
 * Finds the texture for an asset path by trying an atlas entry, then a PNG file, then a JSON
 * render target. The atlas index is held in one process-wide object, and each lookup first checks
 * whether its file has changed. A packed picture becomes a region of its page, and the page itself
 * is loaded through the asset database. Failures come back as errors that begin with the asset's
 * name.
 */
#include "platform/render/RenderAssets.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

constexpr int MAX_TARGET_SIZE = 4096;

Expected<std::shared_ptr<Texture>> LoadRenderTarget(const std::filesystem::path& file,
                                                    const std::string& name) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON gives a discarded value. A file that cannot be opened
    // leaves the text empty, which ends in the same error.
    const auto document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return Error{name + ": not a JSON object"};
    int size[2] = {0, 0};
    const char* keys[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        const auto it = document.find(keys[i]);
        // The type is tested before the value is read, because get throws on a value such as a
        // string.
        if (it == document.end() || !it->is_number_integer() || it->get<int>() < 1 ||
            it->get<int>() > MAX_TARGET_SIZE) {
            return Error{name + ": /" + keys[i] + ": expected a whole number of pixels from 1 to " +
                         std::to_string(MAX_TARGET_SIZE)};
        }
        size[i] = it->get<int>();
    }
    return Texture::CreateRenderTarget(size[0], size[1]);
}

// The asset path of an atlas page and the picture's rectangle on it.
struct AtlasEntry {
    std::string page;
    IntRect rect;
};

// Where each packed picture lies: Image/Atlas/Atlas.json of the data folder
// (tools/build-atlas writes it), read again only when the folder or the file
// changes. A folder without one, or with one that does not read, loads every
// picture from its own file.
class AtlasIndex {
public:
    const AtlasEntry* Find(const std::string& path) {
        const std::filesystem::path file = DataFolder() / ATLAS_INDEX;
        std::error_code error;
        // On failure this returns the smallest file time instead of throwing. An absent index thus
        // has a steady time and is not read at every lookup, yet is noticed once it appears.
        const auto written = std::filesystem::last_write_time(file, error);
        if (file != m_file || written != m_written) Read(file, written);
        const auto it = m_entries.find(path);
        return it == m_entries.end() ? nullptr : &it->second;
    }

private:
    void Read(const std::filesystem::path& file, std::filesystem::file_time_type written) {
        // Recorded before the file is checked, so a broken index is logged once and not at each
        // lookup until it changes.
        m_file = file;
        m_written = written;
        // Emptied first, so no entry of the previous index or folder outlives it.
        m_entries.clear();
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) return;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const auto document = nlohmann::json::parse(text.str(), nullptr, false);
        // Only an object can be searched by key, so other kinds of value take the end iterator and
        // fail the next test.
        const auto pictures = document.is_object() ? document.find("pictures") : document.end();
        if (document.is_discarded() || pictures == document.end() || !pictures->is_object()) {
            log::Error("{}: not an atlas index; pictures load from their own files", ATLAS_INDEX);
            return;
        }
        for (const auto& [name, entry] : pictures->items()) {
            const auto page = entry.is_object() ? entry.find("page") : entry.end();
            const auto rect = entry.is_object() ? entry.find("rect") : entry.end();
            const bool wellFormed = page != entry.end() && page->is_string() &&
                                    rect != entry.end() && rect->is_array() && rect->size() == 4 &&
                                    std::all_of(rect->begin(), rect->end(), [](const auto& v) {
                                        // Each number must lie between 0 and 16384. The test uses
                                        // long long, so a huge value is refused before it is
                                        // narrowed to int below.
                                        return v.is_number_integer() &&
                                               v.template get<long long>() >= 0 &&
                                               v.template get<long long>() <= MAX_TARGET_SIZE * 4;
                                    });
            if (!wellFormed) {
                log::Error("{}: /pictures/{}: expected a page and a rect of four whole numbers",
                           ATLAS_INDEX, name);
                // Only this entry is passed over; its picture is then looked for in its own file.
                continue;
            }
            m_entries[name] = {page->get<std::string>(),
                               {(*rect)[0].get<int>(), (*rect)[1].get<int>(), (*rect)[2].get<int>(),
                                (*rect)[3].get<int>()}};
        }
    }

    static constexpr const char* ATLAS_INDEX = "Image/Atlas/Atlas.json";
    std::filesystem::path m_file;
    std::filesystem::file_time_type m_written;
    std::map<std::string, AtlasEntry> m_entries;
};

AtlasIndex& Atlas() {
    static AtlasIndex atlas;
    return atlas;
}

}  // namespace

Expected<std::shared_ptr<Texture>> LoadTextureAsset(const std::string& path, PictureDecode decode) {
    // An atlas entry wins over a file of the same path, and a failure of its page or region is
    // returned without trying that file.
    if (const AtlasEntry* entry = Atlas().Find(path)) {
        // The page is an asset of its own, shared by all its pictures.
        auto page = AssetDatabase::Get().Load<Texture>(entry->page);
        if (!page) return Error{path + ": its atlas page: " + page.error().message};
        auto region = Texture::CreateRegion(page.value(), entry->rect);
        if (!region) return Error{path + ": " + region.error().message};
        return region;
    }
    std::error_code error;
    const std::filesystem::path picture = DataFolder() / (path + ".png");
    // When both files exist, the PNG wins over the JSON.
    if (std::filesystem::is_regular_file(picture, error)) return Texture::LoadFile(picture, decode);
    const std::filesystem::path target = DataFolder() / (path + ".json");
    if (std::filesystem::is_regular_file(target, error))
        return LoadRenderTarget(target, path + ".json");
    return Error{path + ".png: no such picture file"};
}

void RegisterTextureLoader(PictureDecode decode) {
    // The loader keeps its own copy of decode, since it runs after this function has returned.
    AssetDatabase::Get().RegisterLoader<Texture>(
        [decode](const std::string& path) { return LoadTextureAsset(path, decode); });
}

}  // namespace engine
