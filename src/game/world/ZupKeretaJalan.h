#pragma once
// A train that shuttles along one track between two tunnel portals of a riding
// map and works the level crossing it passes: arms swing down, red lamps flash
// and a bell rings while it comes and goes. The map supplies only named models
// ("QAL_Kereta_..."); the track, the motion and all three sounds are made here.
// Installs itself in every riding scene and switches off where no train is.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Transform.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class AudioClip;
class AudioSourceComponent;
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace zup

namespace zup::game {

class ZupKeretaJalan : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr const char* Awalan = "QAL_Kereta_";
    // The track as drawn in the modelling tool (tool units; `_sc` turns them into metres).
    static constexpr float Y_UTARA = 598, PANJANG_B = 1121;
    static constexpr float Y_PORTAL_U = 470, Y_PORTAL_S = -395, Y_JALAN = -47.5f;
    static constexpr float KOPLER_LOKO = 7.95f, KOPLER_GB = 10.46f;
    static constexpr float BOGIE_LOKO = 4.4f, BOGIE_GB = 7.0f;
    static constexpr float R_LOKO = 0.457f, R_GB = 0.43f;
    static constexpr int HZ = 22050;
    static constexpr std::array<float, 6> PROF_Y{598, 46.5f, -25.5f, -69.5f, -141.5f, -523};
    static constexpr std::array<float, 6> PROF_Z{0.75f, 0.75f, 0.03f, 0.03f, 0.75f, 0.75f};
    static constexpr std::array<float, 5> MOBIL_Y{67.95f, 86.36f, 107.28f, 128.2f, 149.12f};

    enum class Fase { Ngumpet = 0, Jalan = 1 };

    struct Mobil {
        Ref<Transform> t;
        Quaternion koreksi;
        float off = 0;
        float bogie = 0;
        std::vector<Ref<MeshRenderer>> rend;
    };
    struct Roda {
        Ref<Transform> t;
        Quaternion q0;
        Vector3 sumbu;
        bool loko = false;
    };
    struct Palang {
        Ref<Transform> lengan;
        Quaternion tutup, buka;
    };

    /// Whether a scene is a riding scene; unset: its name begins with "SceneGameplay" or
    /// "InGameMabar" (any case).
    static inline std::function<bool(const std::string&)> AdeganMain;
    static bool SceneGameplay(const std::string& nama);
    /// Registers the scene-load handler (replacing an earlier one) and runs it for the active scene.
    static void Mulai();
    static void SaatScene(Scene scene, LoadSceneMode mode);

    // The sounds, built once per set-up (mono, HZ samples a second).
    static std::shared_ptr<AudioClip> BuatBel();
    /// Blasts as (start, end) pairs in seconds, in order.
    static std::shared_ptr<AudioClip> BuatKlakson(const std::vector<float>& tiup);
    static std::shared_ptr<AudioClip> BuatGemuruh();
    /// The lamps' red glowing material: a copy of `asal`, or a new lit one without it.
    static std::shared_ptr<Material> BahanLampu(const Material* asal);

    float kecepatan = 20;
    float tungguMin = 8, tungguMax = 20;
    bool keretaNabrak = true;
    float detikTutup = 14;
    float lamaGerakPalang = 6;
    float jarakBuka = 15;
    float sudutBuka = 84;
    float kedip = 1.1f;
    float volBel = 0.7f, volKlakson = 1, volGemuruh = 0.55f;
    float jarakKlakson = 300;

    /// Distance along the track of a tool Y.
    float DariBlender(float y) const { return (Y_UTARA - y) / PANJANG_B * _S; }
    /// The world point at a distance along the track (clamped to the track).
    Vector3 Titik(float d) const;
    /// Distance along the track of the track point nearest to q.
    float Proyeksi(const Vector3& q) const;

    bool Siap() const { return _siap; }
    bool Sibuk() const { return _sibuk; }
    Fase fase() const { return _fase; }
    float Panjang() const { return _S; }
    float Skala() const { return _sc; }
    float JarakLoko() const { return _dLoko; }
    float Arah() const { return _h; }
    float Tunggu() const { return _tunggu; }
    float Tutup() const { return _kPalang; }
    float JarakPerlintasan() const { return _dX; }
    float JarakPortalU() const { return _dPU; }
    float JarakPortalS() const { return _dPS; }
    float PanjangRangkaian() const { return _panjang; }
    float KoplerDepan() const { return _kopDepan; }
    float KoplerBelakang() const { return _kopBelakang; }
    const std::vector<Mobil>& Rangkaian() const { return _mobil; }
    const std::vector<Roda>& SemuaRoda() const { return _roda; }
    const std::vector<Palang>& SemuaPalang() const { return _palang; }
    const std::vector<Ref<MeshRenderer>>& LampuA() const { return _lampuA; }
    const std::vector<Ref<MeshRenderer>>& LampuB() const { return _lampuB; }
    AudioSourceComponent* SumberBel() const { return _bel.get(); }
    AudioSourceComponent* SumberKlakson() const { return _klakson.get(); }
    AudioSourceComponent* SumberGemuruh() const { return _gemuruh.get(); }
    const std::shared_ptr<AudioClip>& KlaksonPanjang() const { return _clipKlaksonPanjang; }
    const std::shared_ptr<AudioClip>& KlaksonPola() const { return _clipKlaksonPola; }

    void update() override;

private:
    bool Siapkan();
    void Taruh();
    void Berangkat();
    void Ngumpet(bool utara, float detik);
    void Klakson(const std::shared_ptr<AudioClip>& clip);
    void Langkah(float dt);
    AudioSourceComponent* Sumber(const std::string& nama, const Vector3& posisi, Transform* induk,
                                 std::shared_ptr<AudioClip> clip, bool ulang, float min, float maks, float volume);

    std::vector<Vector3> _p;
    std::vector<float> _cum;
    float _S = 0;
    float _sc = 1;
    std::vector<Mobil> _mobil;
    std::vector<Roda> _roda;
    std::vector<Palang> _palang;
    std::vector<Ref<MeshRenderer>> _lampuA, _lampuB;
    float _dX = 0, _dPU = 0, _dPS = 0;
    float _panjang = 0, _kopDepan = 0, _kopBelakang = 0;
    float _dLoko = 0;
    float _h = 1;
    float _tunggu = 0;
    float _kPalang = 0;
    float _sudutL = 0, _sudutG = 0;
    bool _diUtara = true;
    bool _siap = false;
    bool _sibuk = false;
    bool _lampuNyala = false;
    Fase _fase = Fase::Ngumpet;
    Ref<AudioSourceComponent> _bel, _klakson, _gemuruh;
    std::shared_ptr<AudioClip> _clipKlaksonPanjang, _clipKlaksonPola;
    int _bingkai = 0;
};

}  // namespace zup::game
