#pragma once
// Films a replay like a television broadcast: borrows the follow camera and places it on
// the followed racer with a chase, roadside tripod, side, front, onboard, start or
// finish-line shot; the automatic mode cuts between them by weighted draws. Hands the
// camera back behind the player's bike when the replay ends.

#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class Transform;
}

namespace zup::game {

class BalapDirektur;
class BalapReplay;

class BalapReplayKamera : public Behaviour {
public:
    enum class Mode { Otomatis = 0, Kejar = 1, TV = 2, Samping = 3, Depan = 4, DepanMotor = 5 };
    enum class Shot { Kejar = 0, TV = 1, Samping = 2, Depan = 3, DepanMotor = 4, Start = 5, Finish = 6 };
    struct Tripod {
        Vector3 pos;
        float s = 0;
        int sisi = 1;
    };
    static constexpr std::array<const char*, 6> NAMA_MODE = {"OTOMATIS", "KEJAR", "TV", "SAMPING", "DEPAN", "ONBOARD"};

    static constexpr float JARAK = 5.2f, TINGGI = 1.8f, LIHAT_DEPAN = 3.5f, FOV = 55, HALUS = 0.16f;
    static constexpr float TV_JARAK_ANTAR = 70, TV_LUAR_TEPI_MIN = -0.8f, TV_LUAR_TEPI_MAKS = 1.2f;
    static constexpr float TV_RENTANG_DEPAN = 85, TV_RENTANG_BELAKANG = 30, TV_LEBAR_BINGKAI = 9;
    static constexpr float SHOT_MIN = 2.8f, SHOT_MAKS = 5;
    /// How far past the near plane a close shot keeps from the followed bike and rider.
    static constexpr float JARAK_BADAN = 0.25f;
    /// A followed racer moving farther than this in one frame was put back on the road: cut.
    static constexpr float LOMPAT = 8;

    void Siapkan(BalapReplay& r);
    void GantiMode(int arah = 1);
    void Potong();
    void Snap();
    std::string NamaMode() const;
    Camera* Kamera() const;
    static Shot ModeKeShot(Mode m);
    bool FinishSah(bool sedangDipakai) const;
    void Lepas();

    Mode ModeKamera() const { return _mode; }
    Shot ShotSekarang() const { return _shot; }
    const std::vector<Tripod>& tripod() const { return _tripod; }
    bool adaFinish() const { return _adaFinish; }
    const Vector3& posFinish() const { return _posFinish; }
    float progresTarget() const { return _progresTarget; }

    /// @name Pieces of a frame, open to tests
    ///@{
    /// Chase field of view at a speed.
    static float FovKejar(float v) { return 55 + 8 * std::min(std::fabs(v) / 60.0f, 1.0f); }
    /// Tripod zoom for a distance to the racer.
    static float FovTripod(float d);
    /// Plants the tripods and looks for the finish camera on the director's track.
    void BuatTripod();
    /// Pulls a camera point in front of walls between it and the racer.
    Vector3 AntiTembus(const Vector3& dari, const Vector3& k) const;
    /// The followed racer's bike and rider as a box in the frame of its pose (pos, rot): every
    /// shown mesh under its root. False when nothing is shown.
    static bool KotakPembalap(Transform& akar, const Vector3& pos, const Quaternion& rot, Vector3& lo, Vector3& hi);
    /// Moves a camera point k out along the line from `dari` until it is `jarak` outside the
    /// box lo..hi in the frame (pos, rot); k unchanged when it is already that far out.
    static Vector3 KeluarKotak(const Vector3& dari, const Vector3& k, const Vector3& pos, const Quaternion& rot,
                               const Vector3& lo, const Vector3& hi, float jarak);
    /// The weights of the automatic draw, in shot order Kejar, TV, Samping, Depan, DepanMotor.
    std::array<float, 5> Bobot(int tripodTerbaik) const;
    /// The automatic and fixed-mode shot choice for a followed pose.
    void Sutradara(const Vector3& p);
    int TripodTerbaik(const Vector3& p) const;
    /// One frame with a real time step (the component calls it after all updates).
    void Langkah(float dt);
    /// Hands in the uniform draws (tests); unset: the unseeded generator.
    std::function<float()> acak;
    /// Roadside spots tried while planting (tests see what was tried).
    std::vector<float> dicoba;
    ///@}

    void update() override;
    void lateUpdate() override;
    int executionOrder() const override { return 2000; }

private:
    bool TitikPinggir(float s, int sisi, float e, float h, Vector3& out) const;
    bool Terlihat(const Vector3& k, const Vector3& p) const;
    bool TripodSah(int i, const Vector3& p, bool dipakai) const;
    bool ShotSah(const Vector3& p) const;
    void Mulai(Shot s, float lama);
    int SisiKosong() const;
    void Ikut(const Vector3& o, const Vector3& g, float tau, float dt);
    float Acak();

    Ref<BalapReplay> _r;
    Ref<BalapDirektur> _d;
    Ref<Camera> _cam;
    float _fovAsli = 60;
    bool _potong = true;
    Vector3 _maju = Vector3::forward();
    Vector3 _off, _vOff, _lihatOff, _vLihat;
    // The followed pose of the last framed frame: a respawn or a crash reset jumps it.
    bool _adaPoseLalu = false;
    Vector3 _poseLalu;
    Quaternion _rotTripod = Quaternion::identity();
    // The last view shown: held while an HD photo renders, so the riding camera cannot move it.
    bool _adaTampil = false;
    Vector3 _posTampil;
    Quaternion _rotTampil = Quaternion::identity();
    float _fovTampil = 60;
    void TahanTampilan();
    float _fov = 55, _vFov = 0;
    Mode _mode = Mode::Otomatis;
    Shot _shot = Shot::Start;
    std::vector<Tripod> _tripod;
    int _tripodAktif = -1;
    Vector3 _posFinish;
    bool _adaFinish = false;
    float _shotSampai = -1;
    float _shotMulai = 0;
    Shot _shotTerakhir = Shot::Start;
    int _petunjuk = -1;
    float _progresTarget = 0;
    float _lateralTarget = 0;
    int _sisiSamping = 1;
    bool _finishDipakai = false;
    Random _acak{uint32_t(std::random_device{}())};
};

}  // namespace zup::game
