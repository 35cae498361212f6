#pragma once
// Opens a link in the desktop's browser or the app that handles it (SDL's
// URL handler). Headless runs and tests provide a recorder instead: nothing
// leaves the process, and what would have opened is kept.

#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

// The desktop's URL handler.
class DesktopUrlOpener final : public UrlOpener {
public:
    void Open(const std::string& url) override;
};

// Keeps the links instead of opening them.
class RecordingUrlOpener final : public UrlOpener {
public:
    void Open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

}  // namespace engine
