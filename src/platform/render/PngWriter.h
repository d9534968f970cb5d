#pragma once
// PNG files from RGBA8 pixels through libpng.

#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace zup {

class PngWriter {
public:
    /// Writes pixels given bottom row first (as read back) to path; false on a
    /// size mismatch or an I/O error (logged).
    static bool writeBottomUp(const std::string& path, int width, int height, const std::vector<Color32>& pixels);
    /// Same into memory; empty on failure.
    static std::vector<uint8_t> encodeBottomUp(int width, int height, const std::vector<Color32>& pixels);
};

}  // namespace zup
