#include "platform/util/FileText.h"

#include <cstdio>
#include <memory>

namespace engine {

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                             std::fclose);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[1 << 16];
    // Read to the end rather than trusting a size asked for first: a file
    // may be a pipe, or change while it is read.
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, in.get())) {
        text.append(chunk, got);
    }
    if (std::ferror(in.get())) return std::nullopt;
    return text;
}

}  // namespace engine
