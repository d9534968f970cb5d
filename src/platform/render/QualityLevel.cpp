/*
 * Keeps one process-wide quality level that starts at the default and is clamped on every write,
 * so reads stay in range.
 */
#include "platform/render/QualityLevel.h"

#include <algorithm>
#include <array>

namespace zup {
namespace {

int& level() {
    static int l = QualityLevel::kDefault;
    return l;
}

}  // namespace

int QualityLevel::current() { return level(); }

void QualityLevel::set(int l) { level() = std::clamp(l, 0, kLevels - 1); }

std::string QualityLevel::name(int l) {
    static const std::array<const char*, kLevels> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    // Checked before the cast, which would turn a negative level into a huge index.
    if (l < 0 || l >= kLevels) return "Unknown";
    return names[static_cast<size_t>(l)];
}

}  // namespace zup
