// The cost of landing the player's writes: a record envelope written and
// flushed at once (fsync included), and an ordinary frame's commit.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace {

// A store in a fresh file under the temporary folder (set TMPDIR to measure
// another disk); the file is removed afterwards.
class BenchStore {
public:
    explicit BenchStore(const std::string& name)
        : m_folder(std::filesystem::temp_directory_path() /
                   ("glimrath-bench-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::remove_all(m_folder);
        auto opened = engine::KeyValueStore::Open(m_folder / "save.db");
        if (opened.ok())
            m_store = std::move(opened).value();
        else
            m_error = opened.error().message;
    }
    ~BenchStore() {
        m_store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    engine::KeyValueStore* get() const { return m_store.get(); }
    const std::string& error() const { return m_error; }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<engine::KeyValueStore> m_store;
    std::string m_error;
};

// About the size of the largest saved record's Base64 envelope.
std::string Envelope(int serial) {
    std::string text(600, 'A');
    const std::string tag = std::to_string(serial);
    text.replace(0, tag.size(), tag);
    return text;
}

void BM_SetStringAndFlush(benchmark::State& state) {
    BenchStore store("flush");
    if (store.get() == nullptr) return state.SkipWithError(store.error().c_str());
    int serial = 0;
    for (auto _ : state) {
        store.get()->SetString("GameData", Envelope(++serial));
        store.get()->Flush();
    }
}
BENCHMARK(BM_SetStringAndFlush)->Unit(benchmark::kMicrosecond);

void BM_EndFrameFiveKeys(benchmark::State& state) {
    BenchStore store("frame");
    if (store.get() == nullptr) return state.SkipWithError(store.error().c_str());
    const std::string envelope = Envelope(0);
    int serial = 0;
    for (auto _ : state) {
        ++serial;
        store.get()->SetString("GameData", envelope + std::to_string(serial));
        store.get()->SetString("ModeInfo_1", "1:3&2:" + std::to_string(serial % 4) + "&");
        store.get()->SetInt("ChallengeRewardTypeNo", serial);
        store.get()->SetInt("Vibration", serial % 2);
        store.get()->SetFloat("volume", static_cast<float>(serial) * 0.01f);
        store.get()->EndFrame();
    }
}
BENCHMARK(BM_EndFrameFiveKeys)->Unit(benchmark::kMicrosecond);

// Most frames write nothing; their EndFrame must cost next to nothing.
void BM_EndFrameNothingChanged(benchmark::State& state) {
    BenchStore store("idle");
    if (store.get() == nullptr) return state.SkipWithError(store.error().c_str());
    store.get()->SetInt("Sound", 1);
    for (auto _ : state) {
        store.get()->SetInt("Sound", 1);
        store.get()->EndFrame();
    }
}
BENCHMARK(BM_EndFrameNothingChanged);

}  // namespace
