#pragma once
// The per-bike pose system: poses from the shared library, scaled to the
// seat of the bike it sits on, with per-bike corrections. It takes the older
// pose and hint layers over (they forward every operation here), writes the
// pose anchors and the riding animation's pose offsets after each frame's
// updates, and moves the four IK hints only while the rig is solved.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/pose/BikerPoseSystem.h"
#include "game/pose/PustakaPose.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class BikerAnimationController;
class BikerAnimationTargets;
class BikerRigReferences;
class BikerRigSystem;

class SistemPoseMotor : public Behaviour, public PenerusPose {
public:
    struct Slot {
        Ref<Transform> t;
        BagianPose bagian = BagianPose::Pinggul;
        int keadaan = 0;
        Vector3 basisLokal;
        Quaternion rotLokal = Quaternion::identity();
        Vector3 basisF;
        Vector3 accPos, accRot;
    };

    static SistemPoseMotor* Local() { return local_.get(); }
    static Event<SistemPoseMotor*>& OnLocalBerubah();
    static constexpr std::array<BagianPose, 4> BAGIAN_HINT{BagianPose::SikuKiri, BagianPose::SikuKanan, BagianPose::LututKiri,
                                                          BagianPose::LututKanan};

    std::shared_ptr<PustakaPose> pustaka;
    Ref<BikerAnimationController> animController;
    Ref<BikerAnimationTargets> animTargets;
    Ref<BikerRigReferences> rigReferences;
    bool verboseLog = false;

    const PoseMotor* PoseAktif() const { return _aktif; }
    int KodeAktif() const { return _aktif ? _aktif->kodeSync : -1; }
    float SkalaMotor();
    Vector3 BuntutF();
    const std::string& NamaMotor() const { return _namaMotor; }
    bool Siap() const { return _siap; }

    /// Makes the pose active (one not in the library is refused) and mirrors it into the older layer.
    void Pasang(const PoseMotor* pose, bool kirim);
    void Toggle(const PoseMotor* pose);
    void ToggleKode(int kode) override;
    void PilihKode(int kode) override;
    void ClearPose() override { Lepas(); }
    void TerimaDariRemote(int kode) override;
    void Lepas() { Pasang(nullptr, true); }
    void Kirim();
    bool IsLocal() const;
    /// The object's name before "(Clone)", trimmed; empty for none.
    static std::string NamaMotorDari(const Transform* t);

    /// After the older layer (its blending is off once taken over) and before the riding animation.
    int executionOrder() const override { return -6; }
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void AmbilAlihSistemLama();
    void Tambah(Transform* t, BagianPose bagian, int keadaan);
    void SiapkanDataPose();
    void HitungProfil();
    void LepasHint();
    float skalaUntuk(const PoseMotor& p) { return p.ikutUkuranMotor ? SkalaMotor() : 1.0f; }

    std::vector<Slot> _slot;
    std::array<Ref<Transform>, 4> _hint;
    std::array<Vector3, 4> _hintGeser{};
    std::array<bool, 4> _hintDipakai{};
    const PoseMotor* _aktif = nullptr;
    std::vector<float> _blend;
    std::vector<std::array<Vector3, 11>> _khususGeser, _khususPutar;
    bool _siap = false, _kotor = false, _profilSiap = false, _adaPose = false;
    float _skala = 1;
    Vector3 _buntutF;
    std::string _namaMotor;
    Ref<BikerPoseSystem> _bpsLama;
    bool _bpsLamaDimatikan = false;
    Ref<BikerRigSystem> _brsLama;
    bool _brsLamaDimatikan = false;
    static inline Ref<SistemPoseMotor> local_;
};

}  // namespace zup::game
