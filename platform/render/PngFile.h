#pragma once
// Writes RGBA pixels (rows top first) to a PNG file.

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/base/Expected.h"

namespace engine {

Status SavePng(const std::filesystem::path& file, int width, int height,
               std::span<const std::uint8_t> rgba);

}  // namespace engine
