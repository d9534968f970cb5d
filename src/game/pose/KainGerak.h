#pragma once
// Swinging cloth on a worn item (skirts, capes, scarves, tails, hair): every
// non-body bone of the item's skinned meshes forms chains whose tips swing
// under gravity, air drag, wind, a travelling wave and, on the bike, a lift
// backwards; tips are pulled back to the animated rest, kept within an angle,
// kept beside neighbouring chains and pushed out of capsules around the body.
// Rigid settings tilt the item as a whole. Off screen or far away it sleeps at rest.
#include <memory>
#include <optional>
#include <vector>

#include "game/pose/SetelanKain.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class SkinnedMeshRenderer;
}  // namespace zup

namespace zup::game {

class BikerRigReferences;

class KainGerak : public Behaviour {
public:
    struct Ruas {
        Ref<Transform> t;
        Quaternion diam = Quaternion::identity();
        Vector3 ujungLokal{};
        float panjang = 0.0001f;
        Vector3 pos{}, lama{}, kepala{}, ujungD{};
        std::vector<float> batas;
    };
    struct Kapsul {
        Ref<Transform> a, b;
        float r = 0;
    };

    std::shared_ptr<SetelanKain> setelan;
    JenisKain jenis = JenisKain::Jubah;
    /// A preview tool steps the cloth itself.
    bool pratinjau = false;
    Vector3 pratinjauKecepatan{};
    bool pratinjauMotor = false;

    void Siapkan(bool pulihkanDulu = false);
    void Langkah(float dt, std::optional<Vector3> kecepatanPaksa = std::nullopt, std::optional<bool> motorPaksa = std::nullopt);
    void KembaliKeDiam();
    Vector3 Maju();

    /// @name Read by tests and diagnostics
    ///@{
    const std::vector<std::vector<Ruas>>& Rantai() const { return _rantai; }
    const std::vector<Kapsul>& KapsulBadan() const { return _kapsul; }
    size_t JumlahTautan() const { return _pasA.size(); }
    std::pair<int, int> Tautan(size_t k) const { return {_pasA[k], _pasB[k]}; }
    const SetelanKain& Setelan() const { return *_s; }
    bool Tidur() const { return _tidur; }
    bool DiMotor() const { return _diMotor; }
    float Angkat() const { return _angkat; }
    float Skala() const { return _skala; }
    ///@}

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void KembaliDiam();
    void SusunTetangga();
    void HitungBatas();
    bool Terlihat();
    Vector3 Batasi(const Ruas& r, Vector3 p) const;
    void LangkahKaku(float h, const Vector3& F);

    std::shared_ptr<SetelanKain> _s;
    std::vector<std::vector<Ruas>> _rantai;
    std::vector<int> _pasA, _pasB;
    std::vector<Kapsul> _kapsul;
    std::vector<Ref<SkinnedMeshRenderer>> _rend;
    Ref<Transform> _akar, _bahuKi, _bahuKa;
    Ref<BikerRigReferences> _rig;
    bool _siap = false, _diMotor = false, _perluReset = true, _tidur = false;
    float _cek = 0, _cekKamera = 0;
    Ref<Camera> _kamera;
    Vector3 _posLama{};
    bool _adaPosLama = false;
    Vector3 _kecepatan{};
    float _skala = 1, _angkat = 0;
};

}  // namespace zup::game
