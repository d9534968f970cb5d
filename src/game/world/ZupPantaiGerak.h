#pragma once
// A riding map's beach comes alive: the shallow water and the sea scroll, wave
// strips roll in from the sea and sink back, the shore foam swings and small
// boats bob. The beach objects are found once by name; which way the land lies
// is worked out from the wave strip's shape and the sand.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Material;
class MeshRenderer;
class Transform;
}  // namespace zup

namespace zup::game {

class ZupPantaiGerak : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr const char* Awalan = "QAL_Pantai_";

    Vector2 aliranAir{0, 0.012f};
    float goyangAir = 0.004f;
    Vector2 aliranLaut{0.004f, 0.006f};
    float periodeOmbak = 7;
    float jarakMulai = 32;
    float jarakAkhir = 4;
    float tenggelam = 0.3f;
    float ayunBuih = 1.3f;
    float naikTurun = 0.08f;
    float oleng = 3;
    float angguk = 1.5f;
    float putar = 2;
    float jarakMati = 900;

    /// One moving object with its placement when collected.
    struct Gerak {
        Ref<Transform> t;
        Vector3 pos;
        Quaternion rot;
        float fase = 0;
    };

    /// Registers the scene-load check once more and runs it for the active scene.
    static void Mulai();
    static void SaatScene(Scene scene, LoadSceneMode mode);
    static Gerak Baru(Transform& t, float fase);
    /// "_BaseMap" where the material's shader has it, else "_MainTex" (also without a material).
    static std::string NamaTex(const Material* m);
    /// Alpha clipping at 0.5 and both faces drawn, on the renderer's own material copy.
    static void AlphaClip(MeshRenderer& r);
    /// Unit horizontal direction from the wave strip towards the sand (or the strip's origin); zero when unknown.
    static Vector3 ArahDarat(const MeshRenderer* ombak, const MeshRenderer* pasir);

    /// Where a wave of this phase stands t seconds in, relative to its placement: along land, then up.
    Vector2 Ombak(float t, float fase) const;
    /// The foam's offset towards land at time t.
    float Buih(float t) const;

    bool Siap() const { return _siap; }
    const std::vector<Gerak>& DaftarOmbak() const { return _ombak; }
    const std::vector<Gerak>& DaftarPerahu() const { return _perahu; }
    const Vector3& Darat() const { return _darat; }
    const Vector3& Pusat() const { return _pusat; }
    Material* MatAir() const { return _mAir.get(); }
    Material* MatLaut() const { return _mLaut.get(); }

    void start() override;
    void update() override;

private:
    Routine Kumpul();
    void Gerakkan(float t);

    std::vector<Gerak> _ombak, _perahu;
    std::unique_ptr<Gerak> _buih;
    std::shared_ptr<Material> _mAir, _mLaut;
    std::string _texAir, _texLaut;
    Vector3 _darat{}, _pusat{};
    bool _siap = false;
};

}  // namespace zup::game
