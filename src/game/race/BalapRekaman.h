#pragma once
// The race recording: from the countdown on, every racer's pose, speeds, engine and flags
// at a fixed rate, plus the race events (overtakes, close battles, long wheelies,
// finishes) the highlight reel is cut from. Lives in memory only, as long as the director.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/race/BalapDirektur.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class RodalajuBikeController;
class Transform;
}  // namespace zup

namespace zup::game {

class AdvancedEngineAudio;
class BikerAnimationController;

class BalapRekaman : public Behaviour {
public:
    static constexpr float DURASI_MAKS = 150;
    static constexpr float SALIP_JARAK = 12;
    static constexpr float SALIP_JEDA = 3;
    static constexpr float KETAT_JARAK = 2.5f;
    static constexpr float KETAT_LAMA = 2;
    static constexpr float KETAT_JEDA = 6;
    static constexpr float WHEELIE_LAMA = 0.8f;

    enum class Jenis { Salip = 0, AduKetat = 1, Wheelie = 2, Finish = 3 };

    /// Flag bits of `bendera`.
    static constexpr uint8_t DI_TANAH = 1, WHEELIE = 2, BURNOUT = 4;

    struct Sampel {
        float t = 0;
        Vector3 posAkar, posRb, posRotator;
        Quaternion rotAkar{0, 0, 0, 0}, rotRb{0, 0, 0, 0}, rotRotator{0, 0, 0, 0};
        Quaternion setir{0, 0, 0, 0}, wheelie{0, 0, 0, 0}, lean{0, 0, 0, 0};
        float laju = 0, miring = 0, gas = 0, stoppie = 0, rpm = 0;
        uint8_t gigi = 0, bendera = 0;
    };

    struct Jejak {
        const BalapDirektur::Pembalap* p = nullptr;
        std::vector<Sampel> s;
        int n = 0;
        Ref<Transform> akar;
        Ref<Transform> rbT;
        Ref<Transform> rotator, setir, wheelie, lean;
        Ref<RodalajuBikeController> bike;
        Ref<BikerAnimationController> anim;
        Ref<AdvancedEngineAudio> mesin;
        float progresLalu = 0;
        bool finishLalu = false;
        float wheelieSejak = -1;
        int kursor = 0;
        /// A bike was there at the start; once it is gone the track stops.
        bool adaMotor = false;
    };

    struct Kejadian {
        float t = 0;
        Jenis jenis = Jenis::Salip;
        int pelaku = 0;
        int korban = -1;
        int nilai = 0;
    };

    static BalapRekaman* Pasang(BalapDirektur& d);
    /// Samples per second and per-racer capacity for a device tier.
    static int Rate(int tier) { return tier == 0 ? 20 : 30; }
    static int Kapasitas(int tier);

    /// A racer's track with its pivots and parts; none without a root or a bike.
    static std::optional<Jejak> JejakDari(const BalapDirektur::Pembalap& p);
    /// (Re)starts from nothing with the director's racers.
    void MulaiRekam();
    /// The same with tracks made by the caller (their sample arrays are allocated here).
    void MulaiRekamJejak(std::vector<Jejak> daftar, int tier);
    void TandaiGO();
    void Berhenti();
    bool Ada() const { return Durasi() > 0.5f && !jejak.empty(); }
    int IndeksPemain() const;
    float WaktuFinish(int i) const;
    static bool Ambil(Jejak* j, float t, Sampel& out);
    static BikerAnimationController* RiderAktif(Transform* akar);

    bool Merekam() const { return _merekam; }
    float Durasi() const { return _durasi; }
    float WaktuGO() const { return _waktuGO; }
    float Interval() const { return _interval; }

    /// One sampling step at game time `sekarang` (the component calls it after all updates).
    void Langkah(float sekarang);
    /// The event check at recording time t.
    void CatatKejadian(float t);

    void lateUpdate() override;
    int executionOrder() const override { return 1000; }

    std::vector<Jejak> jejak;
    std::vector<Kejadian> kejadian;

private:
    void Isi(Jejak& j, Sampel& s, float t) const;
    void CekPasangan(float t);

    bool _merekam = false;
    float _durasi = 0;
    Ref<BalapDirektur> _d;
    float _mulai = 0;
    float _interval = 1.0f / 30;
    float _berikut = 0;
    float _waktuGO = -1;
    std::map<int, float> _salipTerakhir;
    std::map<int, float> _ketatSejak;
};

}  // namespace zup::game
