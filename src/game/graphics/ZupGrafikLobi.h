#pragma once
// The "HD" look of the garage scene and the riding scenes, graded 0 (low),
// 1 (medium) or 2 (strong): the scene's own global volumes stand back for three
// of ours (colour, effects, the player's filter), the camera gets
// post-processing and, from level 1, anti-aliasing. The bike on show (or the
// player's own in a ride) is dressed with product lights, a gloss layer and
// contact shadows. Everything it changes is given back when it goes.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/CameraData.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"

namespace zup {
class Mesh;
class MeshFilter;
class MeshRenderer;
class RodalajuBikeController;
class Transform;
class VolumeComponent;
}  // namespace zup

namespace zup::game {

class GarageCamera;
class GarageUIManager;
class MotorModManager;

class ZupGrafikLobi : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static inline bool MATIKAN_VOLUME_SCENE = true;
    static inline int PaksaTingkat = -1;
    static inline bool FITUR_GAMEPLAY = true;
    static constexpr int PrioritasWarna = 50, PrioritasFilter = 65, PrioritasEfek = 940;
    static constexpr const char* SceneLobi = "SCENEBARU";
    static inline Ref<ZupGrafikLobi> Instance;

    /// What other folders answer (unset: absent, false, none).
    struct Kait {
        std::function<bool()> studioAktif;
        /// The dyno room may lend its camera to the look.
        std::function<bool()> dynoGrafikLobi;
        std::function<Camera*()> dynoKamera;
        std::function<bool(Vector3&)> dynoTitikFokus;
        /// The placement editor is in its editing mode.
        std::function<bool()> fitmentModeAktif;
        /// Connected and in a room.
        std::function<bool()> dalamRoom;
    };
    static Kait& kait();

    /// A riding scene's name: starts with "SceneGameplay" or "InGameMabar", any case.
    static bool SceneGameplay(const std::string& scene);
    /// The look holds this riding scene's post-processing.
    static bool PegangGameplay(const std::string& scene);
    /// The live instance's level once ready, else -1.
    static int Tingkat();
    /// The level from the choice in use, or the quality level q and memory m (MB).
    static int HitungTingkat(int q, int memoriMB);
    /// Registers the scene-load check once.
    static void Pasang();
    /// The same check for the scene already loaded.
    static void Awal();
    static void Dimuat(Scene scene, LoadSceneMode mode);
    /// Rubber by renderer or material name: the word at the start or after a non-letter.
    static bool Karet(const std::string& nama);

    /// @name Tunables
    ///@{
    bool pakaiTonemap = true;
    TonemappingMode modeTonemap = TonemappingMode::Neutral;
    float suhu = 0;
    float glow = 0.25f;
    float ambangGlow = 1.2f;
    float vignet = 0.22f;
    float bukaanLensa = 2.2f;
    bool bayanganKontak = true;
    bool lampuProduk = true;
    float kuatKunci = 0.8f, kuatTepi = 2.4f;
    Color warnaTepiKanan{0.72f, 0.9f, 1, 1}, warnaTepiKiri{1, 0.8f, 0.94f, 1};
    float kuatKilap = 1, pantulanDepan = 0.05f, kuatKilau = 1.3f, tajamKilau = 256, batasTerang = 1;
    int bagianKilapHemat = 24, kilapGameplaySeimbang = 48, kilapGameplayTajam = 120;
    ///@}

    /// One gloss layer: a shiny sub-mesh drawn again with the gloss material.
    struct Lapis {
        Ref<MeshRenderer> r;
        Ref<MeshFilter> mf;
        std::shared_ptr<Mesh> mesh;
        int sub = 0;
        MaterialPropertyBlock* mpb = nullptr;
        float ukuran = 0;
    };
    /// One contact patch as placed.
    struct Kontak {
        Vector3 titik, normal;
        float lebar = 0, panjang = 0, opasitas = 0;
    };

    /// @name State for tests and the benchmark
    ///@{
    bool Siap() const { return _siap; }
    bool Mati() const { return _mati; }
    bool Gameplay() const { return _gameplay; }
    bool EfekNyala() const { return _efek; }
    VolumeProfile* ProfilWarna() const;
    VolumeProfile* ProfilEfek() const;
    VolumeProfile* ProfilFilter() const { return _profFilter.get(); }
    GameObject* VolumeEfek() const { return _volEfekGo.get(); }
    GameObject* VolumeFilter() const { return _volFilterGo.get(); }
    GameObject* VolumeWarna() const { return _volWarnaGo.get(); }
    Camera* KameraPakai() const { return _kamPakai.get(); }
    Transform* Motor() const { return _motor.get(); }
    const std::vector<Lapis>& LapisKilap() const { return _lapis; }
    int JumlahKontak() const { return _jumlahKontak; }
    const std::array<Kontak, 3>& KontakSekarang() const { return _kontak; }
    Light* LampuKunci() const { return _lKunci.get(); }
    Light* LampuTepiKanan() const { return _lTepiKa.get(); }
    Light* LampuTepiKiri() const { return _lTepiKi.get(); }
    Vector3 ArahRig() const { return _rigArah; }
    int KilapDigambar() const { return _kilapDigambar; }
    int VolumeSceneMati() const { return static_cast<int>(_volumeSceneMati.size()); }
    ///@}

    /// One periodic check now.
    void Cek();
    /// Patches for two wheels on their ground points (none found: nullopt).
    void SusunKontak(const Vector3& depan, const std::optional<RaycastHit>& tanahDepan, const Vector3& belakang,
                     const std::optional<RaycastHit>& tanahBelakang);

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    Routine Mulai();
    void MatikanVolumeScene();
    void CariKamera();
    void CariKameraGameplay();
    void Bangun();
    void IsiProfil();
    void SegarkanFilter();
    void IsiFilter();
    void PasangAA(Camera* k);
    /// True when the device is a software rasteriser (asked once).
    static bool RasterLunak();
    void BalikinAA();
    void BalikinSemua();
    void IkutiMotor();
    void GantiMotor(Transform* t);
    void HitungBatas();
    Vector3 PusatMotor() const;
    void Fokus();
    int LapisanVolume() const;

    // Dressing
    void LampuProduk(float dt);
    void LampuMati();
    void SetLampu(Light& l, const Vector3& pos, const Vector3& bidik, const Color& c, float kuat, float sudut,
                  float tambah);
    bool SiapinMatKilap();
    void TulisMatKilap();
    void Kilap();
    void KilapMati();
    void SusunLapis();
    void GambarLapis();
    bool FitmentAktif();
    void BayanganKontak();
    std::optional<RaycastHit> Tanah(const Vector3& roda);
    void TambahKontak(const Vector3& titik, const Vector3& normal, Vector3 arah, float lebar, float panjang, float op);
    void GambarKontak();
    void HapusDandan();

    bool _siap = false, _mati = false;
    int _tingkat = -1;
    bool _hdr = false;
    int _efekMenu = -1;
    float _cekBerikut = 0;
    bool _gameplay = false;
    float _motorBerikut = 0;

    Ref<Camera> _kam;
    Ref<GarageCamera> _garCam;
    Ref<Camera> _kamPakai;
    bool _diDyno = false;

    Ref<Camera> _kamAcd;
    bool _postLama = false;
    CameraAntialiasing _aaLama = CameraAntialiasing::None;
    AntialiasingQuality _aaQLama = AntialiasingQuality::High;

    Ref<GameObject> _volWarnaGo, _volEfekGo, _volFilterGo;
    Ref<VolumeComponent> _volEfek;
    std::shared_ptr<VolumeProfile> _profWarna, _profFilter;
    bool _filterNyala = false;
    std::string _namaFilter;
    bool _efek = false;
    std::vector<Ref<VolumeComponent>> _volumeSceneMati;
    EventToken _dengarFilter;

    Ref<MotorModManager> _motorMM;
    bool _adaMotorMM = false;
    Ref<Transform> _motor;
    Vector3 _pusatLokal{0, 0.55f, 0};
    Bounds _batas;
    bool _adaBatas = false;
    float _batasBerikut = 0;
    Ref<RodalajuBikeController> _bike;
    Ref<GarageUIManager> _ui;

    Ref<GameObject> _rigGo;
    Ref<Light> _lKunci, _lTepiKa, _lTepiKi;
    bool _rigNyala = false, _rigArahAda = false;
    Vector3 _rigArah;

    std::vector<Lapis> _lapis;
    std::vector<std::shared_ptr<MaterialPropertyBlock>> _poolMpb;
    std::shared_ptr<Material> _matLapis;
    bool _shaderDicoba = false;
    bool _kilap = false;
    float _susunBerikut = 0;
    bool _fitmentAktif = false;
    float _fitmentBerikut = 0;
    int _kilapDigambar = 0;

    std::shared_ptr<Material> _matKontak;
    std::shared_ptr<Mesh> _quad;
    std::array<Kontak, 3> _kontak{};
    std::array<Matrix4x4, 3> _kontakMat{};
    std::array<MaterialPropertyBlock, 3> _kontakMpb{};
    int _jumlahKontak = 0;
    float _kontakBerikut = 0;
    std::array<RaycastHit, 16> _hit{};
};

}  // namespace zup::game
