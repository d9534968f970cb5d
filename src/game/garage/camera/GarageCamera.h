#pragma once
// The garage's orbit camera, on the lobby's camera rig. It always has a
// target camera point; each frame it turns that point into a pose (the
// lobby bike framed into the screen area the menus leave free, a part of the
// bike held upright and filling that area, an object seen from the lobby's
// orbit angle), adds the player's own orbit, height and zoom, and eases
// towards it (an orbit rig that swings around the subject, or a direct
// approach). It also offers the reset-camera button and hides what blocks
// the view. Other features never move it directly: they hand it a point.
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/AreaBebasUI.h"
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace zup {
class Camera;
class Font;
class GameObject;
class MeshRendererData;
class RectTransform;
class Sprite;
}  // namespace zup

namespace zup::game {

class GarageUIManager;
class MotorModManager;

class GarageCamera : public Behaviour {
public:
    /// @name Shared state
    ///@{
    /// Every enabled garage camera, in the order they were enabled.
    static std::vector<GarageCamera*>& nyala();
    /// Garage drags orbit the camera instead of turning the bike; bikes are shown at zero yaw.
    static inline bool PutarKameraAktif = false;
    /// Part camera points stay on the bike: the turntable never detaches "CamAngle_" objects.
    static inline bool TitikPartNempelMotor = true;
    static constexpr Rect AreaLobiCadangan{0.33f, 0.27f, 0.34f, 0.6f};
    static constexpr float BATAS_JAUH_PART = 3.0f;
    static constexpr float BATAS_UKURAN_PART = 4.0f;
    static constexpr float RASIO_MOTOR_LOBI = 0.75f;
    ///@}

    /// @name Static operations on the enabled cameras
    ///@{
    static void BingkaiUlangPart();
    /// True when a camera took the turn as an orbit (the turntable then leaves the bike).
    static bool PutarKeliling(float derajat);
    static bool NaikTurunBebas(float derajat);
    static bool ZoomBebas(float faktor);
    static bool ResetBebas();
    ///@}

    /// @name Settings
    ///@{
    Ref<Transform> defaultView;
    float smoothSpeed = 5;
    bool kameraPartTegak = true;
    bool ikutPutaranMotor = false;
    bool bingkaiBebasUI = true;
    float isiArea = 0.7f;
    float jarakDariUI = 0.02f;
    float jarakMaksKali = 2.5f;
    float jarakDariTembok = 0.2f;
    bool sembunyikanCharSaatPart = true;
    bool bingkaiMotorLobi = true;
    float isiMotorLobi = 0.9f;
    float sudutAtasLobi = 16;
    bool motorTengahLayarLobi = true;
    bool sembunyikanCharDiLobi = true;
    bool putarKameraBukanMotor = true;
    bool fokusDariSudutPutar = true;
    float jarakFokusMin = 2.2f;
    float isiFokus = 0.45f;
    bool kameraModifKebut = true;
    float waktuMeluncur = 0.35f;
    float isiPartKebut = 0.6f;
    float jarakPartMin = 0.55f;
    bool kameraBebas = true;
    float naikTurunKali = 0.6f;
    float bebasSudutMin = 2, bebasSudutMaks = 75;
    float bebasZoomMin = 0.35f, bebasZoomMaks = 2.2f;
    float bebasJarakMinLobi = 1.2f, bebasJarakMinPart = 0.35f;
    bool tombolResetKamera = true;
    std::shared_ptr<Sprite> spriteTombolKamera;
    std::shared_ptr<Sprite> ikonResetKamera;
    std::shared_ptr<Font> fontTombolKamera;
    float waktuNyusulBebas = 0.1f;
    ///@}

    /// @name Player adjustments (lobby view, and every other target)
    ///@{
    float yawLobi = 0, naikLobi = 0, zoomLobi = 1;
    float yawFokus = 0, naikFokus = 0, zoomFokus = 1;
    ///@}

    GarageCamera();
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

    /// Links the garage menus this camera serves. Without the link the camera searches the
    /// scene for them, at most every 2 s: a camera made before the menus would frame the
    /// lobby (and hide its standing character) only from that second search on.
    void PakaiUi(GarageUIManager* menu);

    /// @name Focus
    ///@{
    void SetFocus(Transform* titik);
    /// A character beside the bike is hidden for the whole focus; the rider seated on it
    /// (`riderDuduk`, or a `karakter` inside the bike) only when he blocks the view of the part.
    void SetFocusPart(Transform* titik, Transform* poros, Transform* motor, Transform* karakter = nullptr,
                      Transform* riderDuduk = nullptr);
    void ResetView();
    void AturObjekFokus(Transform* titik, const Vector3& pusat, const Vector3& ukuran);
    Transform* TargetSekarang() const { return currentTarget.get(); }
    Transform* PorosPart() const { return porosPart.get(); }
    ///@}

    /// @name Touch
    ///@{
    bool TerimaPutar(float derajat);
    bool BolehBebas() const;
    bool PartKebut() const;
    bool DiaturPemain() const;
    void ResetIni();
    ///@}

    /// @name Hiding what blocks the view
    ///@{
    void SembunyikanPenghalang(Transform* titikKamera, Transform* titikPart, Transform* akarBody);
    void SembunyikanJok(Transform* motor);
    void TampilkanPenghalang();
    void SembunyikanChar();
    void TampilkanChar();
    void SembunyikanCharLobi(Transform* motor);
    /// Whether a drawn piece of the character blocks a sight line from the camera point to the part.
    static bool CharMenutupi(Transform* titikKamera, Transform* titikPart, Transform* karakter);
    bool CharTersembunyi() const { return !charDisembunyikan.empty(); }
    int JumlahPenghalang() const { return static_cast<int>(penghalangDisembunyikan.size()); }
    ///@}

    /// @name Read by tests and diagnostics
    ///@{
    /// The bike on show as this camera sees it (none outside the bike mode of its garage).
    MotorModManager* MotorLobi() const;
    const Rect& Area() const { return area; }
    const Rect& AreaTuju() const { return areaTuju; }
    bool AdaKunciLobi() const { return adaAreaKunciLobi; }
    bool AdaKunciPart() const { return adaKunciPart; }
    bool AdaKotakPart() const { return adaKotak; }
    Vector3 UkuranKotak() const { return ukuranKotak; }
    float DLobiTerakhir() const { return dLobiTerakhir; }
    GameObject* TombolReset() const;
    bool RigAda() const { return rigAda; }
    ///@}

    /// @name Free-area helpers (also used by the framings)
    ///@{
    bool PerbaruiArea(bool lobi);
    void TerimaArea(const Rect& r, bool lobi);
    static bool MiripArea(const Rect& a, const Rect& b);
    static bool MemuatArea(const Rect& a, const Rect& b);
    static bool AreaLayak(const Rect& r);
    static bool AreaLobiLayak(const Rect& r);
    float BacaLensa(float& tanV, float& tanH);
    static float RasioLayar(float w, float h, float tanV, float tanH);
    static float Proyeksi(const Vector3& e, const Vector3& k);
    Quaternion ArahkanKeArea(const Vector3& a, float tanV, float tanH) const;
    AreaBebasUI& Pemindai() { return pemindai; }
    ///@}

    /// @name Motion tools
    ///@{
    bool GerakRig(const Vector3& posisi, const Quaternion& rotasi, const Vector3& poros);
    static Quaternion BuangRoll(const Quaternion& q);
    static Vector3 PorosCadangan(const Transform& motor, const Vector3& posisi, const Quaternion& rotasi);
    void KelilingMotor(Vector3& posisi, Quaternion& rotasi);
    float JarakBebasTembok(const Vector3& dari, const Vector3& arah, float jauh, const Transform* motor);
    static float YawDari(const Transform& t);
    ///@}

    /// @name Framing
    ///@{
    bool BingkaiMotorLobi(Vector3& posisi, Quaternion& rotasi);
    Vector3 ArahKeliling(const Quaternion& q, const Vector3& cadangan) const;
    void HitungKotakMotor(const Transform& motor);
    float JarakPasMotor(const Vector3& c, const Vector3& r, const Vector3& u, const Vector3& l, float bx, float by) const;
    void HitungPoseTegak(Vector3& posisi, Quaternion& rotasi);
    void HitungKotakPart();
    static bool UkuranBedaJauh(const Vector3& baru, const Vector3& kunci);
    bool PusatBedaJauh() const;
    void FokusDariSudut(const Vector3& c, const Vector3& s, const Transform* motor, bool ukur, Vector3& posisi,
                        Quaternion& rotasi);
    ///@}

private:
    struct Koreksi {
        Quaternion q = Quaternion::identity();
        Vector3 t;
        Vector3 apply(const Vector3& x) const { return q * x + t; }
    };

    // Lifecycle and frame
    GarageUIManager* cariUi() const;
    void lepasAcuanMotor();
    void gerak(Vector3 posisi, Quaternion rotasi);
    void gerakLangsung(const Vector3& posisi, const Quaternion& rotasi);

    // Framing
    void BingkaiPartKebut(Vector3& posisi, Quaternion& rotasi, const Koreksi& k);
    void BingkaiAreaBebas(Vector3& posisi, Quaternion& rotasi, const Koreksi& k);
    void FokusPartDariSudut(Vector3& posisi, Quaternion& rotasi);
    void ukuranLayar(const Vector3& setengah, const Vector3& a, const Vector3& r, const Vector3& u, const Quaternion& balik,
                     float& W, float& H, float& Dp) const;
    Vector3 pusatKotakDunia() const;
    bool lensaDekat(float& near);

    // Touch
    void TerapkanBebas(Vector3& posisi, Quaternion& rotasi, const Vector3& poros, const Transform* motor);
    void PerbaruiTombolReset();
    void CariAsetTombol();
    void BuatTombolReset();
    bool TombolTertutup();

    // Target
    Ref<Transform> currentTarget;
    Ref<Transform> motorAcuan;
    Ref<Transform> porosPart;
    bool bisaDiputar = false;
    bool cukupBuangRoll = false;
    float yawSaatFokus = 0;
    Ref<Transform> titikObjek;
    Vector3 pusatObjek, ukuranObjek;
    bool adaObjek = false;
    bool cekFokusLagi = false;
    float waktuFokus = 0;
    bool mintaKotak = false;
    mutable Ref<GarageUIManager> ui;
    mutable float cariUiLagi = 0;
    Ref<Camera> lensa;

    // Motion
    float putarTertunda = 0;
    Vector3 porosPutar;
    bool adaPorosPutar = false;
    bool rigAda = false;
    long long rigFrame = -10;
    Vector3 rigPoros, rigVelPoros;
    float rigYaw = 0, rigPitch = 0, rigJarak = 0;
    float rigVelYaw = 0, rigVelPitch = 0, rigVelJarak = 0;
    Quaternion rigOff = Quaternion::identity();
    Vector3 rigPosTulis;
    float yawTembokBebas = std::numeric_limits<float>::quiet_NaN();
    Ref<Transform> targetTembokBebas;
    float jarakTembokBebas = std::numeric_limits<float>::infinity();
    std::array<RaycastHit, 8> bufHit{};

    // Lobby framing
    Ref<MotorModManager> motorLobi;
    bool adaMotorLobi = false;
    bool adaKotakLobi = false;
    Vector3 lobiPusatLokal, lobiSetengahLokal;
    std::vector<Ref<Component>> rendererMotor;
    float cekKotakLobi = 0;
    float waktuMotorLobi = 0;
    float dPasLobi = 0;
    float jarakBebasLobi = std::numeric_limits<float>::infinity();
    float dLobiTerakhir = 0;
    float yawLobiTerakhir = std::numeric_limits<float>::quiet_NaN();
    float putarLobiSampai = 0;
    float yawLobiKamTerakhir = 0;
    float putarKamLobiSampai = 0;
    bool adaKunciLobi = false;
    Vector3 lobiPosKunci;
    Quaternion lobiRotKunci = Quaternion::identity();
    bool hitungLobiLagi = true;
    long long frameLobi = -10;

    // Part framing
    bool adaKotak = false;
    Vector3 pusatKotakLokal, ukuranKotak;
    bool adaKunciPart = false;
    bool adaKotakKunci = false;
    Vector3 ukuranKunci, pusatKunciLokal;
    float cekPartLagi = 0;
    float jarakBebas = std::numeric_limits<float>::infinity();
    bool ukurTembok = false;
    float yawTembokPart = std::numeric_limits<float>::quiet_NaN();
    float yawTembokFokus = std::numeric_limits<float>::quiet_NaN();

    // Free area
    AreaBebasUI pemindai;
    Rect area{0, 0, 1, 1};
    Rect areaTuju{0, 0, 1, 1};
    bool adaArea = false;
    float cekBingkai = 0;
    bool adaAreaKunciLobi = false;
    Rect kunciLobi;
    int kunciLobiW = 0, kunciLobiH = 0;
    bool adaCalonLobi = false;
    Rect calonLobi;
    float calonLobiSejak = 0;
    bool adaAreaLobiSementara = false;
    float masukLobiSejak = 0;

    // Free controls and the reset button
    float inputBebasSampai = 0;
    float bebasKunciYaw = std::numeric_limits<float>::quiet_NaN(), bebasKunciEl = 0, bebasKunciJ = 0;
    float bebasJarakTembok = std::numeric_limits<float>::infinity();
    Ref<GameObject> tombolReset;
    Ref<GameObject> canvasTombol;
    Ref<RectTransform> rtTombol;
    Rect areaTombol{-1, -1, 0, 0};
    float cekTutup = 0;
    bool tertutup = false;
    bool asetTombolDicari = false;

    // Hiding: the sight lines from three eye points to five points of the part.
    struct GarisPandang {
        Vector3 mata[3];
        Vector3 part[5];
        bool terhalang(const Bounds& b) const;
    };
    static GarisPandang garisPandang(Transform& titikKamera, Transform& titikPart);
    std::vector<Ref<Component>> penghalangDisembunyikan;
    Ref<Transform> charAkar;
    Ref<Transform> riderAkar;
    std::vector<Ref<Component>> charDisembunyikan;
    bool charLobiDicoba = false;
};

}  // namespace zup::game
