#pragma once
// Scratch folders and environment variables that tests change and put back,
// and a calendar a test moves by hand.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/time/WallClock.h"

namespace platformtest {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "glimrath-" + std::to_string(::getpid());
        if (test != nullptr)
            name += std::string("-") + test->test_suite_name() + "-" + test->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& part) const {
        return m_path / part;
    }

private:
    std::filesystem::path m_path;
};

// Sets (or, with none, removes) one environment variable for its lifetime.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : m_name(std::move(name)) {
        if (const char* old = std::getenv(m_name.c_str())) m_old = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(m_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(m_name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }

    std::string m_name;
    std::optional<std::string> m_old;
};

// The local time zone, a POSIX TZ text ("UTC0", "KST-9"), for its lifetime.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) {
        m_env.emplace("TZ", zone);
        ::tzset();
    }
    ~ScopedTimeZone() {
        m_env.reset();
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<ScopedEnv> m_env;
};

// A calendar that stands still until the test moves it.
class ManualWallClock final : public engine::WallClock {
public:
    explicit ManualWallClock(engine::WallTime start) : m_now(start) {}
    engine::WallTime Now() const override { return m_now; }
    void Set(engine::WallTime time) { m_now = time; }
    template <class Duration>
    void Advance(Duration duration) {
        m_now += std::chrono::duration_cast<engine::WallTime::duration>(duration);
    }

private:
    engine::WallTime m_now;
};

// 2024-05-01 plus `seconds`, UTC.
inline engine::WallTime May1st2024(double seconds = 0.0) {
    return engine::FromUnixMillis(1714521600000LL + static_cast<long long>(seconds * 1000.0));
}

}  // namespace platformtest
