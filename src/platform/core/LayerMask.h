#pragma once
// The 32 object layers by name, and masks built from them.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace zup {

struct LayerMask {
    uint32_t value = 0;

    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    /// Every layer but the given one ("all layers but 2").
    static constexpr uint32_t allBut(int layer) { return ~(1u << layer); }

    /// The layer's number, or -1 for an unknown name.
    static int nameToLayer(const std::string& name);
    /// The layer's name, empty when unnamed or out of range.
    static std::string layerToName(int layer);
    /// Names layers 8..31 (0..7 are fixed); false when out of range.
    static bool setLayerName(int layer, const std::string& name);
    /// A mask of the named layers; unknown names add nothing.
    static uint32_t getMask(std::initializer_list<std::string> names);
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};

}  // namespace zup
