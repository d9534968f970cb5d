#pragma once
// Grip points: a world correction per hand that the riding animation adds to
// each hand target, so the point inside the palm (not the wrist) sits on the
// grip whatever the rider's skeleton scale, plus a push along a library
// direction that grows with the body's plumpness and arm size.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class SkinnedMeshRenderer;
class Mesh;
}

namespace zup::game {

class BikerAnimationController;
class PustakaPose;

class TitikGenggam : public Behaviour {
public:
    std::shared_ptr<PustakaPose> pustaka;

    /// The correction to add to that hand target's world position; zero when off or impossible.
    Vector3 Koreksi(bool kiri, const Quaternion& rotasiTarget);
    /// The hand's grip point in the world; this object's position until the set-up succeeded.
    Vector3 PosisiGenggam(bool kiri);
    float SkalaKerangka() const { return _k; }
    Transform* TanganKiri() const { return _tanganKiri.get(); }
    Transform* TanganKanan() const { return _tanganKanan.get(); }
    Vector3 GripLokalKiri() const { return _gripKiri; }
    Vector3 GripLokalKanan() const { return _gripKanan; }
    /// The mean of the finger-root children ("Index1", "Middle1", "Ring1", "Pinky1") times the factor.
    static Vector3 HitungGrip(const Transform& tangan, float faktor);
    /// Forces the next use to refresh the scale and thickness (tests).
    void SegarkanNanti() { _cekBerikut = 0; }

    void onEnable() override;
    void onDisable() override;

private:
    bool Siapkan();
    void PerbaruiKeadaan();
    void CariBadan();

    Ref<BikerAnimationController> _bac;
    Ref<Transform> _tanganKiri, _tanganKanan, _kerangka;
    Vector3 _gripKiri, _gripKanan;
    bool _siap = false, _gagal = false;
    float _k = 1, _tebal = 0, _cekBerikut = 0;
    Ref<SkinnedMeshRenderer> _smr;
    const Mesh* _mesh = nullptr;
    int _iGemuk = -1, _iLengan = -1;
    float _cariSmrBerikut = 0;
};

}  // namespace zup::game
