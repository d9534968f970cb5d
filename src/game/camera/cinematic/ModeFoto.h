#pragma once
// Photo mode of the show camera: the camera stops its own movement, the ridden
// bike is held (time paused offline, braked online), and a full-screen panel
// lets the player frame the bike with gestures, pick a mood, effects, a stand
// pose, a 9:16 crop and a grid, and take an HD photo. Closing gives back every
// change from saved values. Lives beside CinematicCam on the camera object.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game/photo/ZupJepretHD.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/scene/Camera.h"

namespace zup {
class Camera;
class Font;
class Image;
class Light;
class Material;
class MaterialPropertyBlock;
class MeshRenderer;
class ParticleSystem;
class RectTransform;
class RenderTexture;
class Slider;
class Text;
class Texture2D;
class VolumeComponent;
}  // namespace zup

namespace zup::game {

class CinematicCam;
class ZupFotoHasil;
class ZupPutarUI;

class ModeFoto : public Behaviour {
public:
    /// What photo mode needs of the bikes' stand hub, the rider and the garage;
    /// mounting and the garage fill it at install, unset entries read as none.
    struct Layanan {
        /// The stand hub on the bike or a parent, else a child; none without one.
        std::function<GameObject*(Transform& bike)> hub;
        /// 2 paddock, 1 centre stand, 0 side stand, -1 none.
        std::function<int(GameObject& hub)> pose;
        std::function<bool(GameObject& hub)> punyaPaddock;
        /// The local player rides that bike.
        std::function<bool(GameObject& hub)> dinaiki;
        /// The stand operations: 0 side stand, 1 centre stand, 2 paddock.
        std::function<void(GameObject& hub, int pose)> toggle;
        /// The hub of the bike the local rider rides; none while walking or without a rider.
        std::function<GameObject*()> motorDinaikin;
        /// The lobby bike's hub; none outside the lobby.
        std::function<GameObject*()> lobbyBike;
        std::function<int()> poseFotoGarasi;
        std::function<bool(int pose)> aturPoseFoto;
        /// In a room of the multiplayer service (not its offline mode).
        std::function<bool()> diRoom;
    };
    static Layanan& layanan();

    static constexpr const char* KUNCI_916 = "ZUP_FOTO_916";
    static constexpr const char* KUNCI_GRID = "ZUP_FOTO_GRID";
    static constexpr float AspekWallpaper = 0.5625f;
    static constexpr float HalusK = 15, DerajatPerLayar = 140, CubitZonaMati = 0.04f, CubitLunak = 0.85f,
                           PutarZonaMati = 12, LensaMin = 12, LensaMax = 75, JarakAmanLantai = 0.12f, JarakMin = 0.6f,
                           JarakMax = 30, MiringMaks = 45;
    static const std::array<const char*, 4> NamaSuasana, NamaEfek;
    static const std::array<const char*, 3> NamaPose, NamaTingkatHD;
    static const std::regex& Karet();
    static bool CocokKaret(const std::string& name);
    static inline bool tesMabar = false;
    /// The custom path anchors itself to the world (the path issue sets it).
    static inline bool customDunia = false;

    /// @name Tuning
    ///@{
    float fotoSkalaRender = 2, fotoBokehKuat = 0.013f, fotoBukaanBlur = 3.5f, fotoStudioBukaan = 1.2f;
    int fotoSampelHalus = 8;
    bool fotoBayanganKontak = true, fotoKinclong = true;
    float fotoKilap = 0.25f, fotoLapisKilap = 1, fotoStudioTerang = 1, fotoStudioRedup = 0.6f;
    int hdPaksaTingkat = -1;
    bool tanpaLantaiStudio = false, uiRaycastStudio = false;
    /// The HD look is wanted (the cinema looks set it); photo mode then keeps its contact shadows.
    bool hdMau = false;
    /// The HD look's mood: photo mode starts from it and hands its choice back.
    int hdSuasana = 0;
    ///@}

    /// @name Photo mode
    ///@{
    void FotoHD();
    void TutupFoto();
    void Jepret();
    void LepasMotorFoto();
    void StudioMati();
    void UmpetUIFoto();
    void TampilUIFoto();
    void TerapUmpet();
    void GantiGarisFoto();
    void Ganti916();
    void SegarkanFotoV2();
    void AturBingkaiFoto();
    void KeVideo();
    void BukaRekam();
    bool Potong916() const;
    bool FotoBuka() const { return buka_; }
    bool FotoBeku() const { return beku_; }
    bool FotoRender() const { return render_; }
    /// "MERENDER FOTO HD..." with the percentage, as the loading text shows it.
    static std::string TeksProgres(float fraction);
    /// "MIRING" with the whole degrees.
    static std::string TeksMiring(float derajat);
    /// Inner frame x range for a screen and the crop wish: b = height x 0.5625 / width, when below 1.
    static float LebarBingkai(int width, int height, bool potong);
    /// Developer hook: one of sixteen test actions, then a one-line dump of the photo state.
    std::string TesFoto(int aksi);
    ///@}

    /// @name Rig and gestures
    ///@{
    struct Rangka {
        Vector3 o;
        Quaternion q = Quaternion::identity();
    };
    Rangka RangkaCustom() const;
    void MulaiRigFoto();
    void RigDariKamera();
    void AmbilUlangRigFoto();
    void TerapRigFoto();
    void GesturFoto();
    bool GesturBaca(const std::function<bool(float, float)>& diUI, bool bolehMiring);
    struct Tarikan {
        float yaw = 0, pitch = 0;
        Vector2 geser;
        float zoom = 0, miring = 0;
    };
    Tarikan GesturTarik(float dt);
    void GeserRig(Vector2 dLayar);
    void GesturReset();
    void HalusKosong();
    bool GesturMeluncur() const;
    bool GesturLagiMiring() const { return gPutarOn_; }
    static float Kuras(float& sisa, float a, float eps);
    void AturLensaFoto(float v);
    void AturMiringFoto(float v);
    void LurusFoto();
    void TahanMotorFoto();
    GameObject* MotorDinaikin() const;
    static bool LagiMabar();
    float rkYaw = 0, rkPitch = 10, rkJarak = 4, rkFov = 40, rkMiring = 0;
    Vector3 rkPusat;
    float hYaw = 0, hPitch = 0, hZoom = 0, hMiring = 0;
    Vector2 hGeser;
    float fotoMiring = 0, fotoLensa = 0, fotoRollDasar = 0;
    Vector3 fotoPosKini;
    Quaternion fotoRot0 = Quaternion::identity();
    ///@}

    /// @name Light and atmosphere
    ///@{
    void SimpenCahaya();
    void BalikinCahaya();
    int WaktuSuasana() const;
    void TerapinSuasana();
    void PilihSuasana(int s);
    void TerapinKabut();
    void BalikinKabut();
    void BikinLampuMalam(const Vector3& s);
    void HapusLampuMalam();
    void TerapinCahayaStudio(int waktu);
    void HapusLampuStudio();
    void GantiStudio();
    void TerapinHujan();
    void HapusHujan();
    bool EfekNyala(int i) const;
    void GantiEfek(int i);
    int TingkatHD() const;
    /// Holds the riding scene's own fog off (true) while photo mode is open, so its fog chip alone
    /// decides; false gives it back. Unset: the scene keeps its fog.
    static inline std::function<void(bool)> TahanKabutScene;
    /// The device's memory and the quality level, for the tier (platform by default).
    static inline std::function<int()> MemoriMB, LevelKualitas;
    static int TingkatDari(int paksa, int levelKualitas, int memoriMB);
    /// The pipeline settings the HD look swaps, by field name; the old value, none for an unknown field.
    std::optional<float> TukarSetelan(const std::string& field, float nilai);
    void BalikinSetelan(const std::string& field, std::optional<float> lama);
    Vector3 PusatSepeda() const;
    int suasana = 0;
    bool fotoBlur = true, fotoBasah = false, gayaHujan = false, gayaKabut = false, fotoStudio = false;
    Light* matahari() const;
    const std::vector<Ref<Light>>& lampuStudio() const { return lampuStudio_; }
    const std::vector<Ref<Light>>& lampuMalam() const { return lampuMalam_; }
    ParticleSystem* hujan() const;
    ///@}

    /// @name Poses
    ///@{
    GameObject* BikePose() const;
    int PoseDari(GameObject* hub) const;
    void PilihPose(int i);
    void WarnaiPose();
    Routine AbisPose();
    ///@}

    /// @name Contact shadows, shine and floor helpers
    ///@{
    void BikinBayanganKontak();
    void Bercak(const Vector3& pos, const Vector3& normal, Vector3 arah, float lebar, float panjang, float pekat);
    static bool KontakTanah(const Vector3& p, Vector3& titik, Vector3& normal);
    void HapusBayanganKontak();
    Transform* CariPemainJalan();
    void TerapinKinclong();
    void BalikinKinclong();
    float Kilap(float s) const;
    static float GerbangKilap(float s);
    static float GerbangKilap(float s, float m);
    void BikinLapis(MeshRenderer& r, const std::vector<float>& gates);
    static Matrix4x4 MatriksCermin(const Vector4& plane);
    static Vector4 BidangKamera(const Matrix4x4& worldToCamera, const Vector3& point, const Vector3& normal);
    bool TinggiAspal(Vector3& tanah) const;
    void TerapinBasah();
    void HapusBasah();
    void PerbaruiDofFoto();
    void HapusDofFoto();
    void UpdateFotoV2();
    /// Reflection size for a screen: half with shadows, else a quarter, at least 256 x 144.
    static Vector2 UkuranPantul(int width, int height, bool bayangan);
    /// Blur preview focal length in millimetres for a vertical field of view.
    static float FokalBokeh(float fovDeg);
    int jumlahBercak() const;
    const std::vector<Ref<GameObject>>& bercak() const { return kontak_; }
    RenderTexture* rtPantul() const { return rtPantul_.get(); }
    Camera* kamPantul() const { return kamPantul_.get(); }
    GameObject* lantaiBasah() const { return lantaiBasah_.get(); }
    VolumeComponent* dofFoto() const;
    size_t jumlahPoles() const { return poles_.size(); }
    size_t jumlahLapis() const { return lapis_.size(); }
    ///@}

    /// @name Panel
    ///@{
    void BikinUIFoto();
    /// Records the panel's portrait anchors in the rotation container (the lobby studio turns it).
    void AturPutarFotoV2(ZupPutarUI& p);
    /// Puts control c into grid cell `urutan` through the container; a missing control is skipped.
    static void AturPetakPutar(ZupPutarUI& p, RectTransform* c, int urutan, int perBaris, int jumlahBaris, float a,
                               float b, float y0, float y1, float celahX, float celahY);
    /// Slot for the colour filter chip (cinema looks): builds it in the given cell; unset: no chip.
    static inline std::function<void(ModeFoto&, Transform& bar, Vector2 min, Vector2 max)> BikinChipFilter;
    /// Slot for the studio look switch (cinema looks); unset: the built-in style toggle.
    static inline std::function<void(ModeFoto&)> GantiStudioKait;
    /// The colour filter's film grain (cinema looks); unset reads 0.
    static inline std::function<float(ModeFoto&)> BintikFilter;
    /// The cinema looks' HD look off, colour filter style on and off; unset: nothing to do.
    static inline std::function<void(ModeFoto&)> MatikanHD, TerapinGaya, HapusGaya;
    GameObject* kanvas() const { return kanvas_.get(); }
    ZupFotoHasil* hasilUI() const;
    float uiAlpha = 1;
    bool uiBlocks = true, unhideAktif = false;
    ///@}

    CinematicCam* cam() const;
    Camera* kamera() const;

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    int executionOrder() const override { return 901; }

private:
    Routine RenderFoto();
    Routine Kilat();
    void MulaiKameraFoto();
    void BalikinKameraFoto();
    void BikinBingkaiFoto(Transform& akar);
    void BikinPanelFotoV2(Transform& pn);
    void WarnainSuasana();
    void WarnainEfek();
    void WarnainStudio();
    void TampilLabel(const std::string& t);
    void hapusKanvas();

    bool buka_ = false, beku_ = false, render_ = false, umpet_ = false, foto916_ = false, garis_ = false;
    bool kamSimpen_ = false, putar2_ = false, pause_ = false, rem_ = false, audioTadi_ = false;
    float fov0_ = 24, timeScaleTadi_ = 1;
    Vector3 posAsal_;
    Quaternion rotAsal_ = Quaternion::identity();
    Vector2 layarFoto_;
    std::shared_ptr<Texture2D> fotoHasil_;
    int abisPoseDijalankan_ = 0;
    float abisPoseSampai_ = 0;

    // Gesture reader.
    bool gJariUI_ = false, gMouseUI_ = false, gDua_ = false, gCubitOn_ = false, gPutarOn_ = false, gGeserOn_ = false;
    int gJariTadi_ = 0;
    Vector2 gMouseTadi_;
    float gCubitAkum_ = 0, gPutarAkum_ = 0, gGeserJalan_ = 0;

    // Saved lighting.
    bool cahayaDisimpen_ = false;
    Ref<Light> matahari_;
    float mInten_ = 1;
    Color mWarna_;
    Quaternion mRot_ = Quaternion::identity();
    AmbientMode ambMode_ = AmbientMode::Flat;
    Color ambFlat_, ambSky_, ambEq_, ambGround_;
    Color kabutWarnaCahaya_;
    float ambInten_ = 1;
    std::shared_ptr<Material> skyAsli_;
    Color skyWarnaAsli_;
    bool kabutDisimpen_ = false, kabutAsli_ = false;
    FogMode kabutModeAsli_ = FogMode::ExponentialSquared;
    float kabutDensAsli_ = 0;
    Color kabutWarnaAsli_;
    std::vector<Ref<Light>> lampuMalam_, lampuStudio_;
    Ref<GameObject> hujanGo_;
    std::shared_ptr<Material> matHujan_;
    bool studioBasahLama_ = false, studioBlurLama_ = true;
    std::vector<std::pair<std::string, float>> setelan_;

    // Contact shadows, shine.
    std::vector<Ref<GameObject>> kontak_;
    size_t kontakIdx_ = 0;
    std::shared_ptr<Material> matKontak_;
    Ref<Transform> pemainJalan_;
    struct Poles {
        Ref<MeshRenderer> r;
        std::vector<std::shared_ptr<Material>> asli;
        bool adaBlok = false;
        float smoothBlok = 0;
    };
    std::vector<Poles> poles_;
    std::vector<std::pair<const Material*, std::shared_ptr<Material>>> salinanKilap_;
    std::vector<Ref<GameObject>> lapis_;
    std::shared_ptr<Material> matLapis_;

    // Wet floor, blur preview.
    Ref<GameObject> kamPantulGo_;
    Ref<Camera> kamPantul_;
    std::shared_ptr<RenderTexture> rtPantul_;
    Ref<GameObject> lantaiBasah_;
    std::shared_ptr<Material> matBasah_;
    std::string basahAlasan_;
    int hookMip_ = -1;
    Ref<GameObject> dofGo_;

    // Panel.
    std::shared_ptr<Font> font_;
    Ref<GameObject> kanvas_, panel_, loading_, balikUI_, sisiGO_, tepiGO_, garisGO_, barisPose_, btnLurus_, btn916Go_;
    Ref<Image> kilat_, btnGaris_, btn916_, btnStudio_;
    Ref<Text> txtLoading_, txtMiring_, txtGaris_, txt916_, txtStudio_;
    Ref<RectTransform> sisiKiri_, sisiKanan_, dalam_;
    std::array<Ref<Image>, 4> btnSuasana_, chipEfek_;
    std::array<Ref<Text>, 4> txtSuasana_, txtEfek_;
    std::array<Ref<Image>, 3> chipPose_;
    std::array<Ref<Text>, 3> txtPose_;
    Ref<Slider> slLensa_, slMiring_;
    Ref<ZupFotoHasil> hasilUI_;
    Ref<CinematicCam> cam_;
};

}  // namespace zup::game
