#pragma once
// A sound by asset path: "Sound/Hit" is the data folder's Sound/Hit.wav. The
// clip knows its length from the file without an audio device; an output
// keeps its decoded samples on the clip once it first plays it.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/AssetKind.h"
#include "platform/base/Expected.h"

namespace engine {

// What an output keeps for a clip; released with the clip, and the output
// that made it may be gone first.
class ClipHandle {
public:
    virtual ~ClipHandle() = default;
};

class AudioClip {
public:
    static Expected<std::shared_ptr<AudioClip>> LoadFile(const std::filesystem::path& file);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::filesystem::path& file() const { return m_file; }
    float length() const { return m_length; }  // seconds

    ClipHandle* handle() const { return m_handle.get(); }
    void SetHandle(std::unique_ptr<ClipHandle> handle) const;

private:
    AudioClip(std::filesystem::path file, float length);

    std::filesystem::path m_file;
    float m_length;
    mutable std::unique_ptr<ClipHandle> m_handle;
};

Expected<std::shared_ptr<AudioClip>> LoadAudioClipAsset(const std::string& path);
// Registers LoadAudioClipAsset with the asset database.
void RegisterAudioClipLoader();

template <>
struct AssetKind<AudioClip> {
    static constexpr const char* name = "sound";
};

}  // namespace engine
