#pragma once
// The crash shot: when the local rider is thrown off, time slows for about
// two seconds while the main camera swings round the fallen rider, pulls
// out and slowly orbits until the bike is back. Installs itself once,
// survives scene changes and binds to the local bike every second.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class ZupKameraJatuh : public Behaviour {
public:
    static constexpr float SLOWMO_SKALA = 0.25f, SLOWMO_MASUK = 0.12f, SLOWMO_TAHAN = 1.0f, SLOWMO_KELUAR = 0.7f;
    static constexpr float JARAK_DEKET = 3, JARAK_JAUH = 4.3f, PUTAR = 12;
    static inline bool FITUR_AKTIF = true;
    static inline bool PAKAI_SLOWMO = true;
    static inline Ref<ZupKameraJatuh> inst;

    /// Creates "ZupKameraJatuh (otomatis)" once, kept across scene loads.
    static void Pasang();
    /// The slow-motion time scale t seconds after the crash (1 once it has ended).
    static float SkalaWaktu(float t);
    /// Where the camera may stand: from the focus toward wanted, kept 0.15 m off what is in the
    /// way (colliders of root ignored) and never nearer than 0.6 m.
    static Vector3 CekHalangan(const Vector3& fokus, const Vector3& mau, const Transform* root);

    bool aktif() const { return aktif_; }
    bool slowmo() const { return slowmo_; }
    GameObject* motorDipegang() const { return motor_.get(); }

    void Jatuh(GameObject& motor, GameObject& ragdoll);
    void Bangkit(GameObject& motor);
    void Selesai();
    void Lepas();

    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;
    int executionOrder() const override { return 1000; }

private:
    void langkahSlowmo();
    void pulihkanWaktu();

    Ref<GameObject> motor_;
    float cariBerikut_ = 0;
    EventToken tokenJatuh_{}, tokenBangkit_{}, tokenScene_{};
    bool dengar_ = false;
    bool aktif_ = false;
    float mulai_ = 0;
    Ref<Transform> badan_, akarRagdoll_, cam_;
    Vector3 fokus_, fokusV_, posKam_;
    float yaw_ = 0, pitch_ = 14, jarakAwal_ = 3;
    bool slowmo_ = false;
    float fixedAsli_ = 0.02f, skalaTerakhir_ = 1;
};

}  // namespace zup::game
