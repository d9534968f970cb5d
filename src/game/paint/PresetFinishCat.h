#pragma once
// The renderer values of the three finishes (0 Doff, 1 Metallic, 2 Chrome).
namespace zup::game {

struct PresetFinishCat {
    /// The newer set; the older one stays for whoever switches it off.
    static inline bool PresetV2 = true;

    static constexpr float LamaMetallic[3] = {0.0f, 0.85f, 1.0f};
    static constexpr float LamaSmoothness[3] = {0.05f, 0.65f, 1.0f};
    static constexpr float BaruMetallic[3] = {0.0f, 0.35f, 0.60f};
    static constexpr float BaruSmoothness[3] = {0.15f, 0.80f, 0.95f};

    /// The finish's value, idx clamped to 0..2.
    static float Metallic(int idx) { return (PresetV2 ? BaruMetallic : LamaMetallic)[jepit(idx)]; }
    static float Smoothness(int idx) { return (PresetV2 ? BaruSmoothness : LamaSmoothness)[jepit(idx)]; }

private:
    static int jepit(int i) { return i < 0 ? 0 : i > 2 ? 2 : i; }
};

}  // namespace zup::game
