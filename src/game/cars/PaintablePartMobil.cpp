/*
 * Paints one material slot of a car's renderer through its property block, and turns area names
 * and colour texts into values and back. Each write first reads the slot's block, changes its own
 * two keys and puts the block back, so a colour and a finish set by separate calls keep each
 * other. The renderer is assigned beforehand or found on waking; without one the writes return
 * false and the colour read gives none.
 */
#include "game/cars/PaintablePartMobil.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {
// The position in the list is the enum value (Atap is 2 in both), so a new area needs its name at
// the matching place or both lookups go wrong.
constexpr std::array<std::string_view, 23> kNama = {
    "Body",  "Body2", "Atap",    "Kap",       "Bumper", "Spoiler", "VelgDepan", "VelgBelakang",
    "BanDepan", "BanBelakang", "Kaca", "Interior", "Jok", "Dashboard", "Grill", "Lampu",
    "Chrome", "Emblem", "Handle", "SpionKiri", "SpionKanan", "Knalpot", "Rangka"};
}

std::string NamaArea(CarPaintType t) {
    // A negative value turns into a huge size_t, so the single bounds check catches both ends.
    const auto i = static_cast<size_t>(t);
    return i < kNama.size() ? std::string(kNama[i]) : std::string{};
}

std::optional<CarPaintType> AreaDariNama(std::string_view nama) {
    for (size_t i = 0; i < kNama.size(); ++i)
        if (kNama[i] == nama) return static_cast<CarPaintType>(i);
    return std::nullopt;
}

void PaintablePartMobil::awake() {
    if (meshRenderer) return;
    if (auto* r = getComponent<MeshRenderer>()) meshRenderer = static_cast<Component*>(r);
}

// The reference holds a plain Component, so one that is not a MeshRendererData counts as no
// renderer.
MeshRendererData* PaintablePartMobil::renderer() {
    Component* c = meshRenderer.get();
    return c ? dynamic_cast<MeshRendererData*>(c) : nullptr;
}

const MeshRendererData* PaintablePartMobil::renderer() const {
    const Component* c = meshRenderer.get();
    return c ? dynamic_cast<const MeshRendererData*>(c) : nullptr;
}

bool PaintablePartMobil::SetWarna(const Color& c) {
    MeshRendererData* r = renderer();
    if (!r) return false;
    MaterialPropertyBlock pb;
    r->getPropertyBlock(pb, materialIndex);
    pb.setColor("_BaseColor", c);
    pb.setColor("_Color", c);
    r->setPropertyBlock(pb, materialIndex);
    return true;
}

bool PaintablePartMobil::SetFinish(int finish) {
    MeshRendererData* r = renderer();
    if (!r) return false;
    const int i = JepitFinish(finish);
    MaterialPropertyBlock pb;
    r->getPropertyBlock(pb, materialIndex);
    pb.setFloat("_Metallic", FinishMetallic[i]);
    pb.setFloat("_Smoothness", FinishSmoothness[i]);
    r->setPropertyBlock(pb, materialIndex);
    return true;
}

std::optional<Color> PaintablePartMobil::Warna() const {
    const MeshRendererData* r = renderer();
    if (!r) return std::nullopt;
    MaterialPropertyBlock pb;
    r->getPropertyBlock(pb, materialIndex);
    if (!pb.hasProperty("_BaseColor")) return std::nullopt;
    return pb.getColor("_BaseColor");
}

std::optional<Color> WarnaMobil::Baca(std::string_view teks) {
    if (teks.size() != 7 && teks.size() != 9) return std::nullopt;
    if (teks[0] != '#') return std::nullopt;
    float kanal[4] = {0, 0, 0, 1};
    // Seven characters give three passes and leave alpha at 1; nine give a fourth, since 3 * 2 + 1
    // = 7 is below 9.
    for (size_t i = 0; i * 2 + 1 < teks.size(); ++i) {
        int v = 0;
        for (char ch : teks.substr(1 + i * 2, 2)) {
            int d = -1;
            if (ch >= '0' && ch <= '9') d = ch - '0';
            else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
        }
        kanal[i] = static_cast<float>(v) / 255.0f;
    }
    return Color{kanal[0], kanal[1], kanal[2], kanal[3]};
}

std::string WarnaMobil::Tulis(const Color& c) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "#";
    for (float k : {c.r, c.g, c.b, c.a}) {
        // Clamping first keeps a channel of 1.2 at 255, so both digit indices stay below 16.
        // Rounding turns 0.5 into 127.5, then 128, written "80".
        const int v = static_cast<int>(std::lround(std::clamp(k, 0.0f, 1.0f) * 255.0f));
        out += kHex[v / 16];
        out += kHex[v % 16];
    }
    return out;
}

}  // namespace zup::game
