/*
 * Keeps one process-wide table of 32 layer names, which the lookups scan by exact text and the
 * mask builder turns into bits.
 */
#include "platform/core/LayerMask.h"

#include <array>

namespace zup {
namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a{};
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
}  // namespace

int LayerMask::nameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first unnamed
    // one, layer 3 at start.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names()[i] == name) return i;
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return names()[layer];
}

bool LayerMask::setLayerName(int layer, const std::string& name) {
    if (layer < 8 || layer > 31) return false;
    names()[layer] = name;
    return true;
}

uint32_t LayerMask::getMask(std::initializer_list<std::string> layerNames) {
    uint32_t mask = 0;
    for (const auto& n : layerNames) {
        const int layer = nameToLayer(n);
        // Layer n becomes bit n: "Water" (4) and "UI" (5) give 0x30.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace zup
