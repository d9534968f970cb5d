#pragma once
// A rotating iris picture on two overlaid screens of a bi-LED part. Each
// step of the programme shows one cell of a 4 x 4 picture atlas spinning; in
// the last moments of a step the next picture fades in over it on the
// overlay. Every cell keeps its own angle, so a picture resumes its spin.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/Material.h"

namespace zup {
class MeshRenderer;
}

namespace zup::game {

class BiledSharinganAnimator final : public Behaviour {
public:
    struct Langkah {
        int kotak = 0;
        float durasi = 1;
        float putar = 0;
    };

    Ref<MeshRenderer> layarA, layarB;
    float emisi = 0.9f;
    Color dasar{0.3f, 0.3f, 0.3f, 1};
    float transisi = 0.3f;
    std::vector<Langkah> urutan = ProgramAwal();

    static inline const std::string BaseMapST = "_BaseMap_ST";
    static inline const std::string BaseColor = "_BaseColor";
    static inline const std::string EmissionColor = "_EmissionColor";

    MaterialPropertyBlock _mpb;
    Quaternion _rotA0 = Quaternion::identity(), _rotB0 = Quaternion::identity();
    Vector3 _sumbuA, _sumbuB;
    bool _siap = false;
    float _t = 0;
    std::array<float, 16> _sudut{};
    /// The overlay's fade of the last frame (tests).
    float _pudar = 0;

    /// The default programme: 14 steps, one cycle of 18.2 s.
    static std::vector<Langkah> ProgramAwal();
    /// The screen's normal in its parent's space (the axis of the mesh's thinnest extent).
    static Vector3 SumbuLokalInduk(const MeshRenderer& r);
    /// Scale and offset of atlas cell k (clamped to 0..15).
    static Vector4 ST(int kotak);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void pasang(MeshRenderer& r, const Quaternion& awal, const Vector3& sumbu, int kotak, float alfa, float e);
};

}  // namespace zup::game
