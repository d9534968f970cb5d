#pragma once
// The towed bike's driver. While a tow runs it takes the bike from its
// rider's controls: it steers toward a point beside the pusher's bike,
// pushes the bike with an added acceleration toward the pusher's speed, and
// holds it on its brake when both stand. The rider's own brake or a long
// throttle, or falling too far behind, is reported as a release reason for
// the towing controller. Switching it off gives the controls back.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace zup {
class RodalajuBikeController;
class BikeInputProvider;
class RideBody;
}  // namespace zup

namespace zup::game {

class ZupStutIkut : public Behaviour {
public:
    struct Sampel {
        float t = 0;
        Vector3 p, f;
    };

    Ref<RodalajuBikeController> bike;
    Ref<Transform> pendorong;
    Ref<Transform> pendorongArah;
    float offKanan = 0.95f;
    float offMaju = 0.55f;
    float tebakMaju = 0.2f;
    float tundaTes = 0;
    bool konvoi = false;
    /// "rem", "gas" or "jauh"; the first reason stays until the next set-up.
    std::string alasanLepas;
    float dbgLateral = 0, dbgMaju = 0, dbgLajuTuju = 0, dbgLaju = 0, dbgSetir = 0;

    static constexpr float GAS_LAMA = 0.8f, JAUH_MAKS = 2.5f, JAUH_LAMA = 0.8f, AWAL_TENANG = 1.5f;

    /// Sets the follower up for a new pusher and switches it on.
    void Siapkan(RodalajuBikeController* b, Transform* root, Transform* arah, float kanan, float maju, float tebak,
                 float tunda);
    /// One frame with the given time (tests call it with their own).
    void Langkah(float dt);
    /// One physics step.
    void Dorong(float dt);

    float setir() const { return setir_; }
    float lajuTuju() const { return lajuTuju_; }
    bool rem() const { return rem_; }
    bool provDimatiin() const { return provDimatiin_; }
    /// The pusher's forward speed as last estimated.
    float lajuDorong() const { return lajuDorongLalu_; }
    /// The flat heading of a transform: world forward when it points straight up or down.
    static Vector3 Arah(const Transform* t);
    static Vector3 Kanan(const Vector3& maju) { return Vector3::cross(Vector3::up(), maju); }

    void update() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void PosePendorong(Vector3& p, Vector3& f);
    void LepasKontrol();
    Ref<RideBody> rb_;
    Ref<Transform> arah_;
    Ref<BikeInputProvider> prov_;
    float setir_ = 0;
    float lajuTuju_ = 0;
    float gasSejak_ = -1;
    float jauhSejak_ = -1;
    float mulai_ = 0;
    bool rem_ = false;
    bool provDimatiin_ = false;
    Vector3 vel_;
    Vector3 pLalu_;
    bool adaLalu_ = false;
    float akselDorong_ = 0;
    float lajuDorongLalu_ = 0;
    float putar_ = 0;
    Vector3 pfLalu_;
    bool adaArah_ = false;
    std::vector<Sampel> buf_;
};

}  // namespace zup::game
