#pragma once
// The race intro: a low fly-in along the track to the player's bike, then a slow orbit in
// front of the rider while he glances at his rivals. Borrows the riding camera for its
// length, keeps it out of walls and hands it back behind the player.

#include <vector>

#include "game/race/BalapDirektur.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class Collider;
class RigidBody;
}  // namespace zup

namespace zup::game {

class BalapIntroKamera : public Behaviour {
public:
    static constexpr float DURASI_PEMBUKA_PENUH = 4, DURASI_PEMBUKA_PENDEK = 2.6f;
    static constexpr float DURASI_PEMAIN_PENUH = 9, DURASI_PEMAIN_PENDEK = 6;
    static constexpr float LIRIK_KIRI = 0.12f, LIRIK_KANAN = 0.42f, LIRIK_DEPAN = 0.74f;

    /// One camera move: straight from a to b, or round `pusat` by angle, distance and height.
    struct Shot {
        float durasi = 0;
        Vector3 a, b, la, lb;
        bool orbit = false;
        Vector3 pusat;
        float sudutA = 0, sudutB = 0, jarakA = 0, jarakB = 0, tinggiA = 0, tinggiB = 0;
        bool kartuTerdekat = false;
        const BalapDirektur::Pembalap* kartu = nullptr;
        bool tatap = false;
        bool lirik = false;
        float fov = 50;
        /// Not above 0: `fov` for the whole shot.
        float fovB = -1;
    };

    static BalapIntroKamera* Mainkan(BalapDirektur& d, bool penuh);
    /// The intro has ended, was skipped to its end, or could not run.
    bool Selesai = false;
    /// Jumps to 1.2 s before the end of the last shot.
    void Lewati();

    /// The point `jarak` metres along the circuit ahead of the grid.
    Vector3 TitikLintasan(float jarak) const;
    /// The ground under p nearest the player's height, raised by h.
    Vector3 Tanah(const Vector3& p, float h) const;
    /// The camera point c pulled in front of the first wall between l and c.
    Vector3 AntiTembus(const Vector3& l, const Vector3& c) const;

    /// @name Read by tests
    ///@{
    const std::vector<Shot>& shot() const { return _shot; }
    int indeks() const { return _i; }
    float waktuShot() const { return _t; }
    /// The planned length of the whole intro.
    float Lama() const;
    const Vector3& maju() const { return _F; }
    /// The last glance sent to the player's head (99 before the first).
    int lirik() const { return _lirik; }
    /// Skips that moved the intro.
    int dilewati = 0;
    ///@}

    int executionOrder() const override { return 2000; }
    void lateUpdate() override;
    void onDestroy() override;

private:
    void Siapkan(bool penuh);
    void Masuk(int i);
    void Akhiri();
    /// A hit that is a racer or a moving body, which neither ground nor walls are.
    bool Abaikan(const Collider* c, const RigidBody* body) const;
    const BalapDirektur::Pembalap* LawanTerdekat(const Vector3& c) const;

    int _lirik = 99;
    Ref<BalapDirektur> _d;
    Ref<Camera> _cam;
    std::vector<Shot> _shot;
    int _i = -1;
    float _t = 0;
    float _fovAsli = 60;
    Vector3 _P, _F, _R;
};

}  // namespace zup::game
