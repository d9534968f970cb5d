#pragma once
// The dyno room: a workshop built for a while around the bike on show in the
// lobby. Entering loads the set, fits it to the bike, hides the garage and the
// lobby's UI behind a black curtain and gives the room its own light, grading
// and camera; leaving switches back on exactly what it switched off.
//
// Other code enters through Masuk and reads Aktif, MotorAktif, KameraAktif and
// TitikFokusLayar. The pull, effects, screens, tuning computer, signboards and
// rider are reached through the entry points below; they do nothing until
// those features exist.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/dyno/UiLobiMati.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderSettings.h"

namespace zup {
class AudioListenerComponent;
class AudioSource;
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class ColliderComponent;
class Font;
class GraphicRaycaster;
class Light;
class MeshRendererData;
class RectTransform;
class ReflectionProbeComponent;
class RodalajuBikeController;
class Text;
class VolumeComponent;
class Image;
class Material;
class ParticleSystem;
class UiTexture;
struct Gradient;
enum class TextAlignment;
}  // namespace zup

namespace zup::game {

class AdvancedEngineAudio;
class DynoKarakter;
class DynoSetelanUI;
class MotorModManager;
class DynoTulisanRuang;
class GarageCamera;

class DynoRuang : public Behaviour {
public:
    /// @name Switches
    ///@{
    static inline bool FITUR_AKTIF = true;
    static inline bool GRAFIK_LOBI = true;
    static inline float EksposurHD = 0.25f;
    static inline bool KARAKTER_GEBER = true;
    static inline bool SUHU_DYNO = true;
    static inline bool MUSIK_MATI = true;
    static inline bool TAHAN_GAS_AKTIF = true;
    ///@}
    static constexpr const char* PathModel = "DynoRuang/DynoRuang";
    static constexpr int MaksLayar = 3;
    /// @name The pull
    ///@{
    static constexpr float LamaGas = 3.6f;
    static constexpr float LamaLepas = 1.4f;
    static constexpr float LIMITER_PANAS_MIN = 0.03f;
    static constexpr float LIMITER_MAKS_DTK = 30;
    static constexpr int MainBawaan = 112, PilotBawaan = 40, TimingBawaan = 30;
    static constexpr int TitikKurva = 64;
    static constexpr float KecepatanVisualMaks = 32;
    static constexpr float RadiusDrum = 0.2f;
    ///@}

    static inline Ref<DynoRuang> Instance;
    /// Open the tuning computer's engine-recipe menu once entered.
    static inline bool _bukaRacikNanti = false;
    static inline bool _tahanGas = false;
    static inline bool GasOtomatis = false;

    /// What later features answer (unset: absent).
    struct Kait {
        /// The lobby photo studio is open.
        std::function<bool()> studioAktif;
        /// The lobby HD-look controller's object and its level (-1 while none is ready).
        std::function<GameObject*()> grafikLobi;
        std::function<int()> tingkatGrafik;
        /// Tests: true breaks the entering routine at that step of phase B.
        std::function<bool(int langkah)> putusDiFaseB;
    };
    static Kait& kait();

    /// @name State read by other code
    ///@{
    static bool Aktif();
    static Transform* MotorAktif();
    static Camera* KameraAktif();
    static bool TitikFokusLayar(Vector3& titik);
    static bool BisaMasuk();
    static void Masuk(bool bukaRacik = false);
    static void Keluar();
    ///@}

    /// @name The pull and the engine heat
    ///@{
    /// The GEBER button's action.
    static void Geber();
    /// The tuning computer's pull with its tune; false when refused.
    bool Tarik(int main, int pilot, int timing, int jarum, bool pabrik, float tenagaDk);
    static void TahanGas(bool tahan) { _tahanGas = tahan && TAHAN_GAS_AKTIF; }
    static void SetGasOtomatis(bool nyala);
    static bool SedangGeberStatis() { return Instance && Instance->_geber; }
    static bool SuhuDynoAktif();
    bool SedangGeber() const { return _geber; }
    float Kemajuan() const { return _kemajuan; }
    float RpmSekarang() const { return _rpm; }
    float SuhuDyno() const { return _suhuDyno; }
    bool KunciPanas() const { return SuhuDynoAktif() && _kunciPanas; }
    bool MesinJebol() const;
    void JebolDiDyno();
    void HitungStandar();
    float TenagaPuncak() const;
    float dkStd() const { return _dkStd; }
    float faktorDk() const { return _faktorDk; }
    float gas() const { return _gas; }
    const std::vector<float>& kurvaDk() const { return _dk; }
    /// Tests: the tune of the last pull (main, pilot, timing, needle).
    std::array<int, 4> setelanTerakhir() const { return _setelanTerakhir; }
    void aturSuhu(float s) { _suhuDyno = s; }
    /// Tests: a rear wheel and its parent, as the bike's controller would name them.
    void aturRoda(Transform* roda, Transform* induk) {
        _rodaB = roda;
        _rodaBInduk = induk;
    }
    ///@}
    /// @name For the room's other parts
    ///@{
    bool KanvasDimatikan(const Canvas* kanvas) const;
    void TombolLama(bool tampil);
    void Petunjuk(const std::string& teks);
    void Ketuk(const Vector2& layar);
    void Kembali();
    void TulisanDiketuk(int jenis);
    static Transform* Cari(Transform* akar, const std::string& nama);
    static Transform* CariDalam(Transform* akar, const std::string& nama) { return Cari(akar, nama); }
    /// The tuning computer (none before the room's UI is built).
    DynoSetelanUI* setelan() const { return _setelan.get(); }
    /// The signboards (none before the computer was entered).
    DynoTulisanRuang* tulisan() const { return _tulisan.get(); }
    ///@}

    DynoRuang();
    ~DynoRuang() override;
    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;
    /// After the garage's turntables, so the pin wins in the same frame.
    int executionOrder() const override { return 100; }

    /// @name Read by tests and the room's parts
    ///@{
    bool sibuk() const { return _sibuk; }
    bool buka() const { return _aktif; }
    int fokus() const { return _fokus; }
    float petunjukAlpha() const;
    float petunjukSampai() const { return _petunjukSampai; }
    float tiraiAlpha() const;
    GameObject* kanvasObjek() const;
    Transform* ruang() const { return _ruang.get(); }
    const Vector3& maju() const { return _maju; }
    float radiusDepan() const { return _radiusDepan; }
    float jarak() const { return _jarak; }
    float yaw() const { return _yaw; }
    float pitch() const { return _pitch; }
    const Vector3& poros() const { return _poros; }
    float rpmIdle() const { return _rpmIdle; }
    float rpmMaks() const { return _rpmMaks; }
    bool pakaiGrafikLobi() const { return _pakaiGrafikLobi; }
    int resolusiProbe() const { return _resolusiProbe; }
    VolumeComponent* volumeLayar() const;
    size_t jumlahRendererMati() const { return _rendererMati.size(); }
    ///@}

    /// @name Steps of the room (public for the tests that drive one step alone)
    ///@{
    void CariTapakRoda(Vector3& belakang, Vector3& depan);
    void SetelPenjepit(const Vector3& tapakDepan, const Vector3& sisi);
    float LebarBanDepan(const Vector3& sisi) const;
    static Vector3 DariBlender(const Transform& belakang, const Transform& depan, const Transform* tuner, const Vector3& b);
    void TerangkanTekstur();
    void MatikanVolumeGarasi();
    Routine PasangProbeDyno();
    void TerapkanKamera();
    void Putar(const Vector2& geser);
    void PoseFokus(int layar, Vector3& pos, Quaternion& rot) const;
    void PasangKamera(Transform* titikKamera, const Vector3& belakang, const Vector3& depan);
    void SetelahUpdate(float dt, float dtAsli);
    ///@}

    /// @name The screens (public for the tests that build or draw one alone)
    ///@{
    static constexpr int LebarTex = 256, TinggiTex = 144;
    void BikinLayar(const std::string& nama, bool penuh);
    Text* TeksL(Transform& induk, const std::string& isi, TextAlignment rata, bool tebal, float ukuran, float x, float y,
                float w, float h, Color warna);
    static void Kotak(RectTransform& rt, float x, float y, float w, float h);
    void GambarLatar();
    void Garis(int i0, float v0, int i1, float v1, float min, float max, uint32_t warna, bool tebal);
    void Titik(int x, int y, uint32_t warna);
    static void SetAngka(std::vector<Ref<Text>>& daftar, float nilai);
    void SetTenaga(std::vector<Ref<Text>>& daftar, float nilai, float standar);
    int LevelMesin() const;
    void IsiStatus();
    void SegarkanLayar(bool paksa);
    void SegarkanSuhu();
    int jumlahLayar() const { return _jumlahLayar; }
    const std::vector<uint32_t>& pikselGrafik() const { return _px; }
    UiTexture* texGrafik() const { return _texGrafik.get(); }
    ColliderComponent* klikLayar(int i) const;
    const Vector3& layarPusat(int i) const { return _layarPusat[i]; }
    const Vector3& layarNormal(int i) const { return _layarNormal[i]; }
    float layarLebar(int i) const { return _layarLebar[i]; }
    float layarTinggi(int i) const { return _layarTinggi[i]; }
    std::vector<Ref<Text>>& teksRpm() { return _tRpm; }
    std::vector<Ref<Text>>& teksDk() { return _tDk; }
    std::vector<Ref<Text>>& teksStatus() { return _tStatus; }
    std::vector<Ref<Text>>& teksSuhu() { return _tSuhu; }
    RectTransform* batangRpm() const;
    Image* gambarBatangRpm() const;
    void aturTenaga(float dkStd, float faktor) {
        _dkStd = dkStd;
        _faktorDk = faktor;
    }
    ///@}
    /// @name The exhaust effects
    ///@{
    Transform* CariKnalpot(MotorModManager* mm);
    void BikinEfek();
    void ArahkanAsap();
    void SemburApi();
    /// The per-frame rates of smoke and dust and the end of the flash.
    void LangkahEfek();
    static Gradient Pudar(const Color& awal, const Color& akhir);
    ParticleSystem* psAsap() const;
    ParticleSystem* psApi() const;
    ParticleSystem* psAngin() const;
    ParticleSystem* psDebu() const;
    Light* kilatApi() const;
    Transform* titikKnalpot() const { return _titikKnalpot.get(); }
    /// Tests: the outlet, the smoke target and the rear contact point, as the entry would set them.
    void aturKnalpot(Transform* titik, const Vector3& corong, const Vector3& tapakB) {
        _titikKnalpot = titik;
        _titikCorong = corong;
        _tapakB = tapakB;
    }
    void aturRuang(Transform* ruang, Transform* baling) {
        _ruang = ruang;
        _baling = baling;
    }
    void aturRpm(float rpm, float gas) {
        _rpm = rpm;
        _gas = gas;
    }
    ///@}
    /// The rider (none without an avatar that can be one).
    DynoKarakter* karakter() const { return _kar.get(); }
    /// Tests set the lobby look's level for the HD path.
    void paksaGrafikLobi(bool pakai) { _pakaiGrafikLobi = pakai; }

private:
    struct RendererMati {
        Ref<Component> komponen;
        MeshRendererData* data = nullptr;
    };
    struct AkhirRutin;

    Routine MasukRutin();
    Routine KeluarRutin();
    Routine Tirai(float ke, float lama);
    void TiraiLangsung(float alpha);
    void akhirMasuk(bool selesai);
    void akhirKeluar();
    void Pulihkan();
    void SembunyikanGarasi();
    void SembunyikanUILobi();
    bool Dikecualikan(const Transform& t) const;
    void SimpanSetting();
    void TerangiRuang(Transform* belakang, Transform* depan, Transform* tuner);
    void PasangLampuAtap(Transform* belakang, Transform* depan, Transform* tuner);
    void JedaMusik();
    void LanjutMusik();
    void MuatSuara();
    void TaruhAvatar(Transform* tuner, Transform* laptop);
    void BikinUI();
    Button* Tombol(const std::string& nama, Vector2 anchor, Vector2 pos, Vector2 ukuran, Color warna,
                   const std::string& label, Color warnaLabel, std::function<void()> aksi);
    Text* TeksL(Transform& induk, const std::string& nama, const std::string& isi, float ukuran, Color warna, bool tebal);
    Routine GeberRutin();
    void LangkahSuhu(float dt);
    void PutarRoda(float dt);
    void LangkahPetunjuk(float dtAsli);
    void LangkahVolumeLayar(float dtAsli);
    void GerakKamera();
    void TerapkanProyeksiStrip(float dtAsli);
    VolumeComponent* VolumeGlobal(const std::string& nama, float prioritas, const std::string& profil);
    ColorAdjustments* BikinVolumeDyno(const std::string& nama, const std::string& profil);
    void SembunyiBuatProbe(Transform* akar);
    void TampilkanLagiProbe();

    // Life
    bool _aktif = false, _sibuk = false, _geber = false;
    bool _garasiDisentuh = false;
    RoutineHandle _rutin{}, _rutinGeber{};
    // Room model
    Ref<Transform> _ruang, _drum, _baling, _penjepit, _statis;
    Bounds _batasLokal;
    // Bike
    Ref<Transform> _motor;
    std::string _motorID;
    Ref<RodalajuBikeController> _abc;
    Ref<AdvancedEngineAudio> _audio;
    Vector3 _motorPos, _motorPasang;
    Quaternion _motorRot, _motorPasangRot;
    bool _sudahLogPutar = false;
    Vector3 _maju{0, 0, 1};
    Vector3 _tapakBelakang, _tapakDepan;
    Ref<Transform> _rodaB, _rodaBInduk;
    Quaternion _rodaBRotAwal;
    float _radiusRoda = 0.28f, _radiusDepan = 0.28f;
    // Engine
    float _rpm = 1500, _rpmIdle = 1500, _rpmMaks = 10000, _gas = 0;
    float _batasDyno = 0.55f;
    int _suhuTampil, _kunciStatus;
    float _rpmTampil = -1, _skalaY = 20, _dkStd = 6.6f;
    std::vector<float> _dk, _nm, _afr, _dkLama, _nmLama;
    float _kemajuan = 0, _dkPuncak = 0, _nmPuncak = 0, _faktorDk = 0;
    float _suhuDyno = 0, _panasTarikan = 0;
    bool _kunciPanas = false, _adaKurva = false, _adaLama = false;
    int _tergambar = 0;
    bool _uAda = false, _uPabrik = false;
    int _uMain = 0, _uPilot = 0, _uTiming = 0, _uJarum = 0;
    float _uTenaga = 0;
    std::array<int, 4> _setelanTerakhir{};
    // Exhaust effects
    std::shared_ptr<Material> _matAsap;
    Ref<ParticleSystem> _psAsap, _psApi, _psAngin, _psDebu;
    Ref<Light> _kilatApi;
    float _kilatSampai = 0;
    Ref<Transform> _titikKnalpot;
    Vector3 _titikCorong, _tapakB;
    float _gasLalu = 0;
    ParticleSystem* Partikel(const std::string& nama, int maks, const Color& warna, float umurMin, float umurMaks,
                             float ukuranMin, float ukuranMaks);
    void LupakanEfek();
    // Switched off
    std::vector<RendererMati> _rendererMati, _sembunyiProbe;
    std::vector<Ref<Light>> _lampuMati;
    UiLobiMati _uiLobi;
    std::vector<Ref<AudioListenerComponent>> _dengarMati;
    std::vector<Ref<VolumeComponent>> _volumeMati;
    // Cameras
    Ref<Camera> _kam, _kamGarasi;
    bool _kamGarasiNyala = false;
    Ref<GarageCamera> _garCam;
    bool _garCamNyala = false;
    Vector3 _poros, _orbitPos;
    Quaternion _orbitRot;
    float _yaw = 0, _pitch = 18, _jarak = 3.2f;
    Vector2 _posSentuhLama, _tekanPos;
    bool _seret = false, _tekanSah = false;
    float _cubitLama = 0, _tekanWaktu = 0;
    float _geserStrip = 0, _stripPusat = 0, _stripTinggi = 1;
    bool _proyeksiDiubah = false;
    float _getarT = 0;
    // Avatar
    Ref<Transform> _avatar;
    Vector3 _avatarPos;
    Quaternion _avatarRot;
    std::unique_ptr<DynoKarakter> _kar;
    // Render settings
    bool _settingDisimpan = false;
    RenderSettings _settingAsli;
    Ref<Light> _lampuDyno;
    Ref<VolumeComponent> _volDyno, _volLayar;
    Ref<ReflectionProbeComponent> _probeDyno;
    bool _rtProbeAsli = true, _rtProbeDiubah = false, _pakaiGrafikLobi = false;
    int _resolusiProbe = 0;
    // UI
    Ref<Canvas> _kanvas;
    Ref<CanvasGroup> _tirai, _grupPetunjuk;
    Ref<Button> _btnGeber, _btnKeluar, _btnKembali;
    Ref<Text> _teksPetunjuk;
    float _petunjukSampai = 0;
    std::shared_ptr<Font> _font;
    std::shared_ptr<DynoSetelanUI> _setelan;
    std::shared_ptr<DynoTulisanRuang> _tulisan;
    bool _racikTerbukaSaatMasuk = false;
    Vector3 _pusatLaptop;
    // Music
    std::shared_ptr<AudioSource> _musikDijeda;
    // Screens
    std::array<Ref<ColliderComponent>, MaksLayar> _klikLayar{};
    std::array<Vector3, MaksLayar> _layarPusat{}, _layarNormal{}, _layarAtas{};
    std::array<float, MaksLayar> _layarLebar{}, _layarTinggi{};
    int _jumlahLayar = 0, _fokus = -1;
    int _langLog = 0;
    std::vector<Ref<Text>> _tRpm, _tDk, _tNm, _tAfr, _tStatus, _tSuhu;
    Ref<RectTransform> _batangRpm;
    Ref<Image> _gBatangRpm;
    std::shared_ptr<UiTexture> _texGrafik;
    std::vector<uint32_t> _px;
    float _waktuLayar = 0, _waktuStatus = 0;
    std::array<float, 3> _angkaTampil{};
    void Unggah();
    void KosongkanLayar();
    void BikinTulisan();
};

}  // namespace zup::game
