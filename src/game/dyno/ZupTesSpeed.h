#pragma once
// The road speed test: from the tuning computer's "TES SPEED" to the city map in
// free ride, the bike set down on a long straight, and a strip at the top that
// times every run from standstill. "KE DYNO" goes back to the lobby and reopens
// the dyno at the tuning computer.
//
// No scene carries it: a scene-loaded handler registered once at start-up makes
// the component on the map's load while Aktif, and the opener in the lobby.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Text.h"

namespace zup {
class Font;
class GameObject;
class RectTransform;
class RideBody;
class RodalajuBikeController;
}  // namespace zup

namespace zup::game {

class ZupTesSpeed : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr const char* SCENE_TES = "SceneGameplayBandung";
    static inline const Vector3 START{-2240, -2.5f, -403};
    static constexpr float X_UJUNG = 68;
    static constexpr float ARAH_Y = 90;
    static constexpr float KMJ_GANTI_TAMPIL = 20;
    static constexpr float LebarStrip = 1200;
    static constexpr float KiriStrip = 265;
    static inline bool Aktif = false;
    static inline bool _bukaDyno = false;
    static constexpr Color CPanel{0.05f, 0.06f, 0.08f, 0.86f};
    static constexpr Color CRedup{0.62f, 0.67f, 0.74f, 1};
    static constexpr Color CHijau{0.243f, 0.878f, 0.478f, 1};
    static constexpr Color CTombol{0.12f, 0.14f, 0.17f, 0.95f};

    enum class Fase { Siap = 0, Lari = 1 };

    struct Hasil {
        float jarak = 0, puncak = 0;
        float t60 = -1, t100 = -1;
        float t201 = -1, v201 = 0;
        float t402 = -1, v402 = 0;
        static Hasil Kosong() { return {}; }
    };

    /// What other subsystems answer (unset: absent).
    struct Kait {
        /// Switches the light traffic off; false while there is none yet.
        std::function<bool()> matikanTraffic;
    };
    static Kait& kait();

    /// @name Static entry points
    ///@{
    static void Mulai();
    static Transform* TitikStart();
    static Vector3 PosisiStart();
    static void KembaliKeDyno();
    static void Daftar();
    static void SaatSceneDimuat(Scene scene, LoadSceneMode mode);
    static float Silang(float t0, float t1, float a0, float a1, float target);
    static std::string Detik(float d);
    ///@}

    void awake() override;
    void update() override;

    /// One frame's measurement on a horizontal speed (m/s) at game time `kini` (steps 3 to 5).
    void Ukur(float v, float kini);
    void MulaiLari(float t);
    void Segarkan(float kmj);
    void Ulang();
    bool MatikanTraffic();
    void CariMotor();

    /// @name Read by tests
    ///@{
    Fase fase() const { return _fase; }
    const Hasil& lari() const { return _lari; }
    const Hasil& tampil() const { return _tampil; }
    float puncakSesi() const { return _puncakSesi; }
    bool trafficMati() const { return _trafficMati; }
    Text* nilai(int i) const { return _nilai[i].get(); }
    Text* ket(int i) const { return _ket[i].get(); }
    Text* sub() const { return _sub.get(); }
    Text* judul() const { return _judul.get(); }
    Text* petunjuk() const { return _petunjuk.get(); }
    void aturMotor(RodalajuBikeController* bike);
    ///@}

    /// The lobby's opener: waits for the garage's bike, then enters the dyno at the computer.
    class PembukaDyno : public Behaviour {
    public:
        void start() override;

    private:
        Routine Jalan();
    };

private:
    void BikinHUD();
    void SegarkanPetunjuk();
    Routine Lepas();
    RectTransform* Buat(const std::string& nama, Transform& induk);
    Text* Teks(Transform& induk, const std::string& isi, float ukuran, Color warna, TextAlignment rata, bool tebal);

    Ref<RodalajuBikeController> _bike;
    Ref<RideBody> _rb;
    std::string _motorID;
    bool _trafficMati = false;
    Fase _fase = Fase::Siap;
    float _tMulai = 0;
    float _vLalu = 0, _tLalu = 0;
    Hasil _lari, _tampil;
    float _puncakSesi = 0;
    float _tUlang = -10;
    std::shared_ptr<Font> _font;
    Ref<Text> _judul, _sub, _petunjuk;
    std::array<Ref<Text>, 6> _nilai{}, _ket{};
    int _kmjTampil = -1;
    float _segarBerikut = 0;
};

}  // namespace zup::game
