#pragma once
// Marks a renderer of a car as one paint area; the paint screen reads the markers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zup {
class MeshRendererData;
}

namespace zup::game {

enum class CarPaintType {
    Body = 0, Body2, Atap, Kap, Bumper, Spoiler, VelgDepan, VelgBelakang, BanDepan, BanBelakang, Kaca, Interior,
    Jok, Dashboard, Grill, Lampu, Chrome, Emblem, Handle, SpionKiri, SpionKanan, Knalpot, Rangka
};

/// The area's name ("Body" ... "Rangka").
std::string NamaArea(CarPaintType t);
std::optional<CarPaintType> AreaDariNama(std::string_view nama);

class PaintablePartMobil : public Behaviour {
public:
    CarPaintType partType = CarPaintType::Body;
    int32_t materialIndex = 0;
    /// The renderer on the same object, taken when the component wakes.
    Ref<Component> meshRenderer;

    void awake() override;
    /// Paints the slot's own property block ("_BaseColor" and "_Color"), never the shared material;
    /// false without a renderer.
    bool SetWarna(const Color& c);
    /// The finish preset (clamped to 0..2) as "_Metallic" and "_Smoothness".
    bool SetFinish(int finish);
    /// The colour the slot's block holds, or none.
    std::optional<Color> Warna() const;

    static constexpr float FinishMetallic[3] = {0, 0.85f, 1};
    static constexpr float FinishSmoothness[3] = {0.05f, 0.65f, 1};
    static int JepitFinish(int f) { return f < 0 ? 0 : f > 2 ? 2 : f; }

private:
    MeshRendererData* renderer();
    const MeshRendererData* renderer() const;
};

/// Colour texts of the car paint keys: "#" and six (opaque) or eight hex digits.
struct WarnaMobil {
    static std::optional<Color> Baca(std::string_view teks);
    /// "#" and eight upper-case hex digits, red, green, blue, alpha.
    static std::string Tulis(const Color& c);
};

}  // namespace zup::game
