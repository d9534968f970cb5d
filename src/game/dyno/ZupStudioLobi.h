#pragma once
// The lobby photo studio: the bike on show becomes a photo set. The door (or
// a row of the lobby's menu) opens it behind a black curtain; the lobby's
// canvases, garage orbit camera and turntable go quiet, a studio camera rig
// frames the bike, the rooms component builds the chosen set, and a touch
// panel with a double-tap toolbar hosts the show camera's photo and video
// studios. Leaving gives back exactly what entering took and checks the
// bike's pose against the snapshot taken on the way in.
//
// Files: ZupStudioLobi.cpp (door, entering, leaving, rig, rider),
// ZupStudioLobiPose.cpp (the pose snapshot), ZupStudioLobiUI.cpp (the panel).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/dyno/UiLobiMati.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class AudioListenerComponent;
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class Component;
class Font;
class GraphicRaycaster;
class Image;
class MeshRendererData;
class RectTransform;
class Text;
}  // namespace zup

namespace zup::game {

class CinematicCam;
class GarageCamera;
class ZupPutarUI;
class ZupStudioRuangan;

class ZupStudioLobi : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr const char* SceneLobi = "SCENEBARU";
    static constexpr const char* PrefRuang = "ZUP_STUDIO_RUANG";
    static constexpr const char* PrefWarna = "ZUP_STUDIO_WARNA";
    static constexpr const char* PrefLangit = "ZUP_STUDIO_LANGIT";
    static constexpr const char* PrefRider = "ZUP_STUDIO_RIDER";
    static constexpr const char* RuangAwal = "putih";
    static constexpr float TinggiBidik = 0.55f;
    static constexpr float LamaAlat = 4.0f;
    static constexpr float JedaKetukGanda = 0.35f;
    static constexpr const char* TeksPintu = "STUDIO";
    static constexpr const char* TeksPintuSub = "Foto & sinematik tanpa tombol";
    static constexpr const char* TeksPetunjuk =
        "Ketuk 2x layar untuk menu  \xC2\xB7  geser = putar  \xC2\xB7  cubit = zoom  \xC2\xB7  2 jari = geser";
    static inline Ref<ZupStudioLobi> Instance;

    static bool Aktif();
    static bool RiderTampil();
    static void GantiRiderDariRekam();
    static void Klik();
    static std::string TesRekam();
    static void Boot();
    static void CekSceneAwal();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// @name Door
    ///@{
    bool PasangPintuLobi();
    void PasangBarisMenu();
    void SegarkanTeksPintu();
    ///@}

    /// @name Entering and leaving
    ///@{
    void Masuk();
    void Keluar();
    Camera* KameraLobi() const;
    void SembunyikanUILobi();
    void TampilkanUILobi();
    void MatikanPendengarLain();
    void PulihkanLobi();
    void TerapkanRider();
    void SaatSinemaBerubah(bool nyala);
    ///@}

    /// @name Bike pose snapshot
    ///@{
    static constexpr int MaksBagianDitulis = 14;
    void PotretPoseMotor();
    std::string BedaPoseMotor(int& jumlah) const;
    void CatatPoseMotor(const std::string& label);
    void BalikinPoseMotor();
    /// Angle in degrees between two rotations (0 when they are practically equal).
    static float SudutAntara(const Quaternion& a, const Quaternion& b);
    ///@}

    /// @name Panel
    ///@{
    static Color WarnaPanel();
    static Color WarnaTombol();
    static Color WarnaKuning();
    static Color WarnaGelap();
    static Color WarnaTeksTombol();
    static Color WarnaMerah();
    void BikinUI();
    void TampilAlat(bool tampil);
    void BukaPanelRuang(bool buka);
    void Tahan();
    void SegarkanBarisPilihan();
    /// The tap reading of one frame (public for the panel's tests).
    void CekKetuk();
    void Ketuk();
    /// Screen pixels a touch may move and still be a tap.
    static float BatasGeser(float dpi);
    /// A download progress as the curtain's percentage: -1 for none, else rounded half to even.
    static int PersenUnduh(float p);
    void PilihRuang(int i);
    void PilihWarna(int i);
    void PilihLangit(int i);
    void TanyaUnduh(int i);
    void PilihFotoGaleri();
    void SetelahPasang();
    void TampilPesan(const std::string& teks);
    void WarnainUI();
    void TerapkanPutar();
    void SegarkanBahasa();
    void TiraiLangsung(float alpha);
    void AturKanvasStudio(bool nyala);
    void DevPortrait(bool potret);
    void AksiKeluar();
    void AksiKamera();
    void AksiRuangan();
    void AksiRider();
    void AksiEfek();
    void AksiFoto();
    void AksiRekam();
    void AksiPotret();
    void AksiGantiFoto();
    void AksiYaUnduh();
    void AksiTidakUnduh();
    void AksiBatalUnduh();
    ///@}

    /// @name Read by tests
    ///@{
    bool aktif() const { return _aktif; }
    bool sibuk() const { return _sibuk; }
    const std::string& ruangId() const { return _ruangId; }
    int warnaIdx() const { return _warnaIdx; }
    int langitIdx() const { return _langitIdx; }
    bool riderTampil() const { return _riderTampil; }
    bool alatTampil() const { return _alatTampil; }
    bool panelRuangBuka() const { return _panelRuangBuka; }
    bool tanyaTampil() const;
    int tanyaIdx() const { return _tanyaIdx; }
    int persenTirai() const { return _persenTirai; }
    float tiraiAlpha() const;
    GameObject* rig() const;
    CinematicCam* cine() const;
    ZupStudioRuangan* ruang() const;
    int jumlahMasukRutin() const { return _jumlahMasukRutin; }
    size_t jumlahPose() const { return _poseT.size(); }
    bool adaPotret() const { return static_cast<bool>(_poseAkar); }
    Text* teksPotret() const;
    Text* teksRider() const;
    RectTransform* kartuRuang(int i) const;
    /// A fault injected after the lobby was changed (tests only): entering stops there.
    static inline bool GagalSetelahLangkah7 = false;
    ///@}

private:
    struct RendererMati {
        Ref<Component> komponen;
        MeshRendererData* data = nullptr;
    };

    Routine pasangPintu();
    Routine MasukRutin();
    Routine KeluarRutin();
    Routine BikinRig(Camera* lobi);
    Routine CekPoseSesudahKeluar();
    Routine GantiRuangRutin();
    Routine PakaiFotoRutin(std::string jalur);
    Routine Fade(float ke, float lama);
    void mulaiGantiRuang();
    void dropPotret();
    void langkahPanel();
    void langkahAlat();
    /// The rider's renderers: skinned and plain, as renderer data with their component.
    void kumpulkanRenderer(Transform& akar, std::vector<RendererMati>& keluar);
    /// Forces off every renderer under the root not already off, listing them to bring back.
    void SembunyikanSemua(Transform& akar, std::vector<RendererMati>& daftar);

    // Panel building blocks.
    Canvas* Kanvas(const std::string& nama, int urutan);
    Image* Kotak(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const Color& warna);
    Image* Tombol(Transform& induk, const std::string& kunci, void (ZupStudioLobi::*aksi)(), Vector2 a, Vector2 b,
                  const Color& warna, const Color& warnaTeks, Text** label = nullptr);
    Image* TombolIdx(Transform& induk, const std::string& kunci, void (ZupStudioLobi::*aksi)(int), int idx, Vector2 a,
                     Vector2 b, const Color& warna, const Color& warnaTeks, Text** label = nullptr);
    Text* Teks(Transform& induk, const std::string& kunci, float ukuran, const Color& warna, int peran = -1);
    void Tegak(Component* c, float minX, float minY, float maxX, float maxY);
    void BikinIkonPotret();

    bool _aktif = false, _sibuk = false;
    Ref<ZupStudioRuangan> _ruang;
    std::string _ruangId = RuangAwal;
    int _warnaIdx = 0, _langitIdx = 0;
    bool _riderTampil = false;
    Ref<GameObject> _rig;
    Ref<Camera> _kamCine;
    Ref<CinematicCam> _cine;
    Ref<GarageCamera> _garCam;
    bool _garCamNyala = false, _garCamDiingat = false;
    Ref<Transform> _motor, _char;
    UiLobiMati _uiLobi;
    std::vector<Ref<AudioListenerComponent>> _dengarMati;
    std::vector<RendererMati> _riderMati, _gores;
    // The garage's standing figure, unseen for the visit when the bike carries its own rider.
    std::vector<RendererMati> _berdiriMati;
    int _jumlahMasukRutin = 0;

    Ref<Transform> _poseAkar;
    int _poseGen = 0;
    Vector3 _poseAkarPos;
    Quaternion _poseAkarRot;
    std::vector<Ref<Transform>> _poseT;
    std::vector<Vector3> _posePos;
    std::vector<Quaternion> _poseRot;

    Ref<Text> _judulPintu, _ketPintu, _labelMenu;
    EventToken _langgananBahasa, _langgananSinema;

    // Panel.
    std::shared_ptr<Font> _font;
    Ref<Canvas> _cvUI, _cvTirai;
    Ref<ZupPutarUI> _putarUI, _putarTirai;
    Ref<CanvasGroup> _grupAlat;
    bool _alatTampil = false;
    float _alatSampai = 0;
    int _modeTerakhir = -1;
    Ref<Text> _txtMode, _txtRider, _txtPotret;
    Ref<Image> _btnPotret, _ikonPotret, _ikonLayar;
    Ref<Image> _panelRuang;
    bool _panelRuangBuka = false;
    std::vector<Ref<Image>> _kartuRuang, _kotakWarna, _tombolLangit;
    std::vector<Ref<Text>> _txtKartu, _txtLangit;
    Ref<Image> _barisWarna, _barisLangit, _barisFoto;
    Ref<Image> _panelTanya;
    Ref<Text> _txtTanya;
    int _tanyaIdx = -1;
    Ref<CanvasGroup> _grupPesan, _grupPetunjuk;
    Ref<Text> _txtPesan;
    float _pesanSampai = 0, _petunjukSampai = 0;
    Ref<CanvasGroup> _fade;
    Ref<Text> _txtTirai;
    int _persenTirai = -2;
    Ref<Image> _btnBatalUnduh;
    std::vector<std::pair<Ref<Text>, std::string>> _teksTetap;
    Vector2 _tapAwal;
    float _tapWaktu = 0, _tapTerakhir = -10;
    bool _tapSah = false;
    bool _fotoBaru = false;
};

}  // namespace zup::game
