#pragma once
// Spins the disc of the part fitted in the bike's Magnet slot with the
// engine: 240°/s at idle up to 600°/s at the redline, while its covers stay
// still. The part is measured at run time: its empty pivot object, the disc
// mesh and the disc's axis from the mesh bounds.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class MeshRenderer;
}

namespace zup::game {

class AdvancedEngineAudio;
class MotorModManager;

class ZupRotorMagnet : public Behaviour {
public:
    static inline bool Aktif = true;

    static constexpr float KECEPATAN_IDLE = 240, KECEPATAN_TAMBAH = 360;
    static constexpr float NAIK_PER_DETIK = 900, TURUN_PER_DETIK = 300, LANGKAH_MAKS = 9;

    /// Adds the component to a bike whose part manager has a Magnet slot.
    static void Siapkan(MotorModManager* mm);
    /// A cover piece: its name holds "cover" or "tutup" in any case.
    static bool Tutup(const GameObject& object);

    void lateUpdate() override;
    void onDisable() override;
    void BalikinDiam();

    /// @name Readouts
    ///@{
    float sudut() const { return _sudut; }
    float kecepatan() const { return _kecepatan; }
    Transform* poros() const { return _poros.get(); }
    const Vector3& sumbuInduk() const { return _sumbuInduk; }
    bool adaSumbuMesh() const { return _adaSumbuMesh; }
    ///@}

    /// The speed the disc heads for with this engine (240 without one).
    static float kecepatanTarget(const AdvancedEngineAudio* audio);

private:
    void siapkanPart(GameObject& root);
    void ukurSumbu();
    void sumbuMotor();
    void terapkan();
    /// Whether the object carries a placement marker (FitmentPart).
    static bool ditandai(const GameObject& g);

    Ref<MotorModManager> _mm;
    bool _slotDicari = false;
    bool _adaSlot = false;
    Ref<AdvancedEngineAudio> _audio;
    float _cariAudio = 0;
    Ref<GameObject> _partTadi;
    Ref<Transform> _poros;
    Vector3 _pos0, _skala0{1, 1, 1};
    Quaternion _rot0 = Quaternion::identity();
    Vector3 _tengahPoros, _sumbuPoros, _sumbuInduk;
    bool _adaSumbuMesh = false;
    Ref<MeshRenderer> _utama;
    float _hitungLagi = 0;
    struct Diam {
        Ref<Transform> t;
        Vector3 posInduk, posLokal;
        Quaternion rotInduk, rotLokal;
    };
    std::vector<Diam> _diam;
    float _sudut = 0, _kecepatan = 0;
};

}  // namespace zup::game
