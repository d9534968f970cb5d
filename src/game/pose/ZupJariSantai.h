#pragma once
// Relaxed fingers: each finger of a character's hand meshes ("Tangan_Tangan")
// is measured once from the skin in its bind pose (where the flesh really is,
// whatever the bone axes), then laid every frame along a curled path: the four
// fingers close towards the middle one and bend more at each joint, the thumb
// swings towards the palm. `kepal` scales the whole curl.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class SkinnedMeshRenderer;
}

namespace zup::game {

class ZupJariSantai : public Behaviour {
public:
    struct Tangan {
        Ref<Transform> hand;
        std::array<std::vector<Ref<Transform>>, 5> jari;
        std::array<std::vector<Vector3>, 5> lokalBind;
        /// Per finger its three segments, each in its own bone's space; empty when the finger is not usable.
        std::array<std::vector<Vector3>, 5> awal, akhir, arahBind;
        std::array<Vector3, 5> sumbu{};
        Vector3 telapak{};

        bool Pakai(int f) const { return awal[size_t(f)].size() == 3; }
        int JumlahJari() const;
    };

    static inline bool FITUR_AKTIF = true;
    static inline std::array<float, 3> SUDUT_JARI = {12, 45, 25};
    static inline std::array<float, 5> TEKUK_PER_JARI = {1, 0.85f, 1, 1.1f, 1.2f};
    static inline std::array<float, 3> SUDUT_JEMPOL = {5, 15, 15};
    static constexpr std::array<const char*, 5> NAMA = {"Thumb", "Index", "Middle", "Ring", "Pinky"};

    float kepal = 1;
    float kepalSementara = 1;
    float laju = 4;
    /// Hands farther than this from the main camera are left alone (0.01 or less: no limit).
    float jarakMaks = 30;

    std::string Dbg() const;
    const Tangan& Kiri() const { return _ki; }
    const Tangan& Kanan() const { return _ka; }
    float KepalSekarang() const { return _kepalNow; }
    size_t JumlahMeshTangan() const { return _smrTangan.size(); }

    /// Measures one hand ("Left" or "Right") from the hand meshes; an empty hand on any failure.
    Tangan Siapin(const std::string& sisi) const;
    void Terapkan(const Tangan& T, float k);

    void onEnable() override;
    void lateUpdate() override;

private:
    void TerapkanKaku(const Tangan& T, int f);

    Tangan _ki, _ka;
    std::vector<Ref<SkinnedMeshRenderer>> _smrTangan;
    int _tanda = 0;
    int _cobaLagi = 0;
    float _kepalNow = 1;
    std::array<Vector3, 3> _V{}, _ruas{}, _mau{}, _pos{};
    std::array<Quaternion, 3> _rot{};
};

}  // namespace zup::game
