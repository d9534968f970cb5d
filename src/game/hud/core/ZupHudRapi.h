#pragma once
// The riding and walking HUD of the six gameplay scenes. No scene carries it:
// it installs itself on a single load of one of them, builds two overlay
// canvases, takes over the scene's older controls (restyled in place, hidden
// through canvas groups, never deleted) and keeps every control in screen
// slots inside the safe area, laid out twice a second and at once on a
// screen size change.
//
//   game::installHud();      // once at start-up, before the first scene
//   ZupHudRapi::Segarkan();  // a layout pass after this frame's updates
//
// Later features fill the empty arrangers through `Pengatur()` and the
// neighbouring services through `Layanan()`; unset means absent.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/shell/KanvasMengalah.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Font;
class Sprite;
class Image;
class Graphic;
class CanvasGroup;
class RectTransform;
class Text;
enum class TextAlignment;
class Transform;
class GameObject;
class Camera;
class RodalajuBikeController;
class RideBody;
}  // namespace zup

namespace zup::game {

class GameplayEditButton;

class ZupHudRapi final : public Behaviour {
public:
    /// One restyled control's old-look keeper.
    struct Jaga {
        Ref<Image> img;
        std::shared_ptr<Sprite> sprite;
        std::vector<Ref<Graphic>> mati;
        std::string nama;
        float lapor = 0;
    };

    /// The arrangers of one layout pass, in their fixed order; empty ones skip.
    enum class Langkah {
        TintBawaan, AturNaik, AturKameraNaik, AturJalan, AturMotorku, AturSpeedo, AturSinema, AturChat,
        AturBengkel, AturKick, AturFinish, AturFitment, AturJepret, AturLaciMotor, SegarkanTata,
        AturSaringMain, AturSisaSinema, AturTombolRekam, Jumlah
    };
    static constexpr int kJumlahLangkah = static_cast<int>(Langkah::Jumlah);
    using Pengatur = std::function<void(ZupHudRapi&)>;
    /// Arrangers filled by later features (by step); the built-in ones run when unset.
    static std::array<Pengatur, kJumlahLangkah>& PengaturLuar();
    /// The name of a step as logged and tested.
    static const char* NamaLangkah(Langkah l);

    /// The lights feature's speedometer buttons as the HUD sees them (each may be absent).
    struct LampuUI {
        Ref<Transform> btnSeinKiri, btnSeinKanan, btnHazard, btnKolong, btnHeadlight;
        Ref<Transform> btnPatternPrev, btnPatternNext;  ///< the LED strip's pattern steps
        Color colorOff{0.4f, 0.4f, 0.4f, 1};
    };
    /// One lamp button moved onto the row above the speedometer box.
    struct Lampu {
        Ref<Image> img;
        Color on;
        Color tulis;     ///< what the HUD last wrote to `img`
        int urutan = 0;  ///< slot 0..4 of the row
        bool nyala = false;
    };

    /// What the HUD asks of neighbouring subsystems; each unset answer means absent.
    struct Layanan {
        std::function<bool()> adaMotorku;   ///< the my-bikes button is allowed
        std::function<bool()> adaBengkel;   ///< the workshop shows its button
        std::function<bool()> adaKick;      ///< the kick tool shows its button
        std::function<bool()> lagiSinema;   ///< the cinematic camera is on
        std::function<float()> isiBarSpeedo;///< the speedometer bar fill, 0..1
        std::function<bool()> dalamRoom;    ///< the player is in an online room
        std::function<bool()> balapOffline; ///< the race session's mode is not free ride
        std::function<void()> bukaSinemaNaik;  ///< the riding camera button's action
        /// The towing feature's friend-call button and whether an AI friend is out.
        std::function<Transform*()> tombolTemen;
        std::function<bool()> adaTemenAi;
        std::function<bool()> kameraSopir;  ///< the handlebar first-person view is on
        std::function<bool()> kameraNyetir; ///< the free camera's driving view is on
        /// The lights feature's lamp buttons on a speedometer object, none without its component.
        std::function<std::optional<LampuUI>(GameObject&)> lampuUI;
        /// Every pass: the name tags' plate style onto each tag without one.
        std::function<void()> rapikanTag;
    };
    static Layanan& layanan();

    /// A chat manager as the HUD sees it: its controls, any of which may be absent.
    struct Obrolan {
        int id = 0;
        bool aktif = false;
        Ref<GameObject> btnOpenChat, btnSend, chatInput, scrollRect, chatContent;
    };
    /// The room's chat manager, when the rooms subsystem fills it.
    static std::function<Obrolan*()>& chatManager();

    // --- Static fields fixed at class set-up ---
    static inline bool FITUR_AKTIF = true;
    static inline Ref<ZupHudRapi> InstanceRef;
    static const std::vector<std::string>& SceneGameplay();
    static constexpr Color TintBiru{0.62f, 0.78f, 1.0f, 1.0f};
    static constexpr const char* kNamaObjek = "ZupHudRapi (otomatis)";
    static inline bool KAMERA_SINEMA_NAIK = true;
    static inline bool TATA_AKTIF = true;
    static const std::vector<std::string>& IsiLaci();
    static const std::vector<std::string>& LabelLaci();

    static ZupHudRapi* Instance() { return InstanceRef.get(); }

    // --- Installation (start-up hooks and the scene-loaded handler) ---
    static void Boot();
    static void CekAwal();
    static void Dimuat(Scene scene, LoadSceneMode mode);

    // --- Layout pass and triggers ---
    void Atur(bool paksa = false);
    static void Segarkan();
    static void SegeraAtur();
    bool AktifDiCache(const std::string& kunci) const;
    void CekHudBaru();
    void JagaSpeedo();
    void JagaKeeper();
    static std::shared_ptr<Font> CariFont();
    GameObject* BikinKanvas(const std::string& nama, int urutan);
    /// Layout passes run so far (tests and the bench count them).
    int jumlahAtur() const { return jumlahAtur_; }

    // --- Screen slots and geometry ---
    float U() const;
    bool Portrait() const;
    Vector2 KiriAtas(float dx, float dy) const;
    Vector2 KananAtas(float dx, float dy) const;
    Vector2 KiriBawah(float dx, float dy) const;
    Vector2 KananBawah(float dx, float dy) const;
    Vector2 TengahAtas(float dx, float dy) const;
    Vector2 TengahBawah(float dx, float dy) const;
    static float SlotKiri(int nomor) { return 0.231f + 0.113f * static_cast<float>(nomor); }
    Vector2 TitikSlotKiri(int nomor) const { return KiriAtas(0.074f, SlotKiri(nomor)); }
    bool SlotGrafik() const;
    bool AdaMotorku() const;
    bool AdaBengkel() const;
    bool AdaKick() const;
    void Taruh(Transform* t, Vector2 layar, float ukuranPx) { TaruhKotak(t, layar, {ukuranPx, ukuranPx}); }
    void TaruhKotak(Transform* t, Vector2 layar, Vector2 ukuranPx) const;
    static Vector2 UkuranLayar(const RectTransform& rt);
    float TataFaktor(const RectTransform* rt) const;
    static Rect KotakLayar(const RectTransform& rt);
    static Rect Gabung(const Rect& a, const Rect& b);
    static Rect KotakDi(Vector2 tengah, float ukuran);
    static bool Keliatan(const Transform* t);
    static void Bebas(GameObject& x);
    static void Pas(RectTransform& anak, const RectTransform& induk, Vector2 min, Vector2 max, float rasio);
    void KumpulinTombolLain(const Transform* kamera);
    bool Kosong(const Rect& r) const;
    std::vector<Rect>& kotakLain() { return kotakLain_; }

    // --- Drawing kit ---
    static std::shared_ptr<Sprite> SpZup(const std::string& nama);
    static std::shared_ptr<Sprite> BikinSprite(int S, float rad, bool sudut);
    static std::shared_ptr<Sprite> SprBulat();
    static std::shared_ptr<Sprite> SprBulatSudut();
    static GameObject* Kotak(const std::string& nama, Transform* induk, const Color& warna,
                             std::shared_ptr<Sprite> sprite);
    static void Kotakin(Image* img, std::shared_ptr<Sprite> kotak, const Color& warna);
    GameObject* TombolBulet(const std::string& nama, Transform* induk, const std::string& teks,
                            std::function<void()> aksi);
    void Label(Transform* t, const std::string& isi);
    static std::string RapiLabel(const std::string& s);
    static Color Teal();
    static Color TealGelap();
    static Color Hijau();
    static Color HijauGaris();
    static Color TealTombol();
    static Color CincinNyala();
    static Color FinishIsi();
    static Color FinishKuning();
    static Color KuningZup();
    /// Forgets the app-run caches (icons, generated sprites, kept colours); tests only.
    static void LupakanCache();

    // --- Take-over of the scene's old buttons ---
    Transform* Cari(const std::string& jalur);
    void Umpet(Transform* t, bool umpet);
    void UmpetKalauAda(Transform* t, bool umpet) { if (t) Umpet(t, umpet); }
    bool Diumpet(const Transform* t) const;
    void BuletTeks(Transform* t, const std::string& teks, const std::string& ikon, bool utama);
    static std::string JalurPendek(const Transform* t);
    void TintBawaan();
    const std::vector<Jaga>& jaga() const { return jaga_; }

    // --- Riding arrangement and its drawer ---
    void AturNaik();
    void AturKameraNaik();
    /// The camera-mode, free-camera and engine-sound buttons of the riding scene: a row at the top left.
    void AturTombolKameraSuara();
    void AturSpeedo();
    void AturMotorku();
    void AturKick();
    Transform* CariNama(const std::string& nama);
    bool AdaPermintaanTeman();
    bool AturTemenLaci(int n, int maksKolom, float kananX, float sel, float ukuran);
    bool AturTombolLaci(int n, int maksKolom, float kananX, float sel, float ukuran);
    void SimpanGrafik(Transform* grafik);
    /// Columns of a drawer whose first cell stands `kanan` U from the right edge.
    int KolomLaci(float kanan) const;
    Vector2 SelLaci(int i, int k, float kanan, float sel = 0.13f) const;
    void LatarLaci(GameObject* bg, float kanan, int n, int k);
    bool hudNaik() const { return hudNaik_; }
    bool grafikDiLaci() const { return grafikDiLaci_; }
    GameObject* btnTata() const { return btnTata_.get(); }

    // --- Saved control layouts ---
    /// One control's saved setting.
    struct TataSetelan {
        bool tampil = true;
        Vector2 geser{0, 0};  ///< offset from the default place, in U
        float skala = 1;      ///< size factor, 0.5 to 2
        bool Bawaan() const;
        TataSetelan Salin() const { return *this; }
    };
    using PetaTata = std::map<std::string, TataSetelan>;
    static constexpr float TataSkalaMin = 0.5f;
    static constexpr float TataSkalaMaks = 2.0f;
    static constexpr float TataTransparanMaks = 0.8f;
    static constexpr const char* KunciTata = "ZUP_TATATOMBOL_";
    /// The smallest opacity, 1 - 0.8 in single precision.
    static float AlphaMin() { return 1.0f - TataTransparanMaks; }
    static std::string KunciSimpan(bool jalan);
    static void MuatSatu(bool jalan, PetaTata& peta, float& alpha);
    static void SimpanSatu(bool jalan, const PetaTata& peta, float alpha);
    /// One line of the stored text ("KAMERA\t1\t-0.0521\t0.1\t1.25").
    static std::string BarisTata(const std::string& kunci, const TataSetelan& s);
    void MuatTata();
    PetaTata& SetUntuk(bool jalan) { return jalan ? setJalan_ : setNaik_; }
    float& AlphaUntuk(bool jalan) { return jalan ? alphaJalan_ : alphaNaik_; }
    /// The edited layout's setting of a control, made default when missing; locked controls are shown.
    TataSetelan& Ambil(const std::string& kunci, bool dikunci);
    void ResetElemenTata(const std::string& kunci);
    void ResetSemuaTata();
    void SetAlphaEdit(float alpha);
    bool EditJalan() const { return editJalan_; }
    void setEditJalan(bool jalan) { editJalan_ = jalan; }
    float AlphaEdit() const { return editJalan_ ? alphaJalan_ : alphaNaik_; }

    // --- The control table and the layout in force ---
    /// One control the player may rearrange.
    struct TataElemen {
        std::string kunci, nama;
        bool dikunci = false;
        std::function<Transform*()> cari;
        Ref<RectTransform> rt;
        bool posisiTerkunci = false;
        bool posSet = false, skalaSet = false, grupSet = false;
        Vector3 basisPos{}, posTerakhir{}, basisSkala{1, 1, 1}, skalaTerakhir{1, 1, 1};
        Ref<CanvasGroup> grup;
        float alphaKita = -1;
    };
    static inline bool LACI_MOTOR_AKTIF = true;
    static const std::set<std::string>& KunciMainNaik();
    static const std::set<std::string>& KunciMainJalan();
    void BangunDaftarTata();
    static void Tambah(std::vector<TataElemen>& daftar, const std::string& kunci, const std::string& nama, bool dikunci,
                       std::function<Transform*()> cari);
    void TambahKiri(std::vector<TataElemen>& daftar, bool grafik);
    Transform* AnakJalan(const std::string& jalur);
    void SegarkanTata();
    void TerapkanTata();
    void TerapkanSatu(TataElemen& e, const TataSetelan& s, float alpha);
    Vector2 JepitAman(float cx, float cy, float hx, float hy) const;
    void Lepas(TataElemen& e);
    bool TataNongol(const TataElemen& e) const;
    std::vector<TataElemen>& tataNaik() { return tataNaik_; }
    std::vector<TataElemen>& tataJalan() { return tataJalan_; }
    int modeTata() const { return modeTata_; }
    /// The layout editor is open.
    bool lagiTata() const { return static_cast<bool>(tataUI_); }
    /// Builds the editor screen on "ZUP_AturTombolEdit"; unset, there is no editor to open.
    static std::function<void(ZupHudRapi&, GameObject&)>& bangunEditor();
    void MulaiTataTombol();
    void SelesaiTataTombol(bool simpan);
    static void BukaAturTombol();
    const std::vector<TataElemen>& ElemenEdit() { return editJalan_ ? tataJalan_ : tataNaik_; }
    bool sinemaMain = false;  ///< cinema play: only the main controls stay

    // --- Chat box and workshop button ---
    void AturChat();
    void TutupKetik();
    void AturBengkel();
    bool chatNgetik() const { return chatNgetik_; }

    // --- Fitment panel measures and the areas other editors ask for ---
    struct UkuranPetak { float u, bw, bh, g, m, padW, y0; };
    static UkuranPetak UkuranFitment(const Rect& aman);
    static bool PetakAtasTengah(Rect& area, Vector2& ukuranTombol, float& jarak);
    static bool PetakKananAtas(Rect& area, Vector2& ukuranTombol, float& jarak);
    /// Lays the part-placement panel out along the bottom (landscape only).
    void TataFitment();
    /// The editor's bar of actions that need no selection, a column under its back button.
    void TataAksiFitment(const UkuranPetak& p);
    void setAkarFitment(Transform* akar);
    Transform* AnakFitment(const std::string& nama);
    Transform* TeksKembar(int urutan);
    void SliderFitment(Transform* t, Vector2 layar, Vector2 ukuranPx);
    void TeksFitment(Transform* t, Vector2 layar, Vector2 ukuranPx, TextAlignment rata, const Color& warna,
                     const std::string& isi);
    /// The name the scenes give a plain text object (the base of "Text (5)").
    static constexpr const char* kNamaTeks = "Text";

    // --- Walking HUD, its "MOTOR" drawer and the drawer helpers ---
    void AturJalan();
    /// Tints a control's button graphic (else its own graphic), writing only a changed colour.
    static void Warnain(Transform* t, const Color& c);
    void AturPitaMotor(Transform* panel, Transform* btnAtur);
    bool AdaChat() const;
    static const std::vector<std::string>& IsiSosial();
    static const std::vector<std::string>& LabelSosial();
    void AturLaciMotor();
    static void Tampil(GameObject* g, bool v);
    /// Gives the graphics button its scene rectangle back after a drawer.
    void BalikinGrafik(bool fitment);
    /// Runs the click of the scene button at a path, as if tapped.
    static void KlikAsli(const std::string& jalur);
    bool laciMotorBuka() const { return laciMotorBuka_; }
    void setLaciMotorBuka(bool buka) { laciMotorBuka_ = buka; }
    GameObject* btnMotor() const { return btnMotor_.get(); }
    GameObject* bgLaciMotor() const { return bgLaciMotor_.get(); }
    GameObject* btnFitJalan() const { return btnFitJalan_.get(); }
    GameObject* btnKeluarJalan() const { return btnKeluarJalan_.get(); }
    GameObject* pitaMotor() const { return pitaMotor_.get(); }
    const std::vector<Ref<Transform>>& isiLaciMotor() const { return isiLaciMotor_; }

    // --- Finish card, fitment mode, photo and record buttons ---
    void AturFinish();
    void AturFitment();
    void AturJepret();
    void AturTombolRekam();
    static const std::map<std::string, std::string>& NamaFitment();
    static const std::array<Vector2, 8>& SlotJepret();
    static constexpr Color MerahRekam{0.7764706f, 0.18431373f, 0.18431373f, 0.9019608f};
    static constexpr Color MerahRekamGaris{0.9411765f, 0.58431375f, 0.58431375f, 1.0f};
    GameObject* btnJepret() const { return btnJepret_.get(); }
    GameObject* btnRekam() const { return btnRekamS_.get(); }
    Transform* akarFitment() const { return akarFitment_.get(); }

    // --- Walking fitment editing ---
    void FitmentDariJalan();
    void CatatAktif(const std::vector<GameObject*>& daftar);
    void PinjamKameraJalan();
    void BalikinKameraFitment();
    static bool SedangEdit(const GameplayEditButton* e);
    void BukaJalurPanelFitment();
    void TahanUmpetFitJalan();
    void BalikinUmpetFitJalan();
    void JagaFitmentJalan();
    bool fitJalanJalan() const { return fitJalanJalan_; }
    bool kameraDipinjam() const { return camDipinjam_; }

    // --- Queries and developer self-tests ---
    static bool LagiSinema();
    float SatuanU() const { return U(); }
    Rect LayarAman() const { return aman_; }
    std::shared_ptr<Font> FontHud() const { return font_; }
    static std::string TesDaftarTampil();
    static std::string TesLaci();
    /// Closes the LAINNYA drawer (a tool opened from it takes the screen).
    static void TutupLaci();
    static std::string TesKameraNaik();

    // --- Cinema mode (hud/cinema/ZupHudRapiSinema.h) ---
    struct Sinema;
    struct SaringSinema;
    class Joystik;
    class PanahJoy;
    class GelembungSeret;
    /// The cinema controls of this HUD, made on first use.
    Sinema& sinema();

    // Objects made at start.
    GameObject* kanvasDepan() const { return kanvasDepan_.get(); }
    GameObject* kanvasBelakang() const { return kanvasBelakang_.get(); }
    GameObject* btnLainnya() const { return btnLainnya_.get(); }
    GameObject* btnGigi() const { return btnGigi_.get(); }
    GameObject* bgLaci() const { return bgLaci_.get(); }
    bool laciBuka() const { return laciBuka_; }

    /// Speedometer-box bar of the upkeep (built by the speedometer feature).
    struct KotakSpeedo {
        Ref<CanvasGroup> grup;
        Ref<RectTransform> kotak;  ///< the box, placed by the layout pass
        bool fpv = false;          ///< the driver-camera view moves it to the top
        Ref<GameObject> asal;
        Ref<RectTransform> isiBar;
        Ref<Image> barIsi;
        Color warnaAman{0.31f, 0.66f, 0.16f, 1};
        Color warnaPanas{0.96f, 0.77f, 0.09f, 1};
        Color warnaMerah{0.85f, 0.2f, 0.2f, 1};
        bool siap = false;
        Ref<GameObject> wadah, gigiKotak;
        Ref<Text> angka, satuan, gigi;
        bool gigiLalu = true;
        // The texts were just moved in: lay them out on the next pass whatever the gear shows.
        bool tataUlang = true;
        std::vector<Lampu> lampu;                 ///< the lamp row, in slot order
        std::map<int, Ref<CanvasGroup>> grupLampu;  ///< by image id: fades the row in the driver view
    };
    KotakSpeedo& speedo() { return speedo_; }
    /// Builds the speedometer box from the scene's speedometer and takes its texts in.
    void BangunSpeedo(GameObject* asal);
    void SetSpeedoSopir(bool fpv);
    bool KameraSopirAktif() const;
    RectTransform* KotakSpeedoRt() const;
    static void Garis(Transform& induk);
    static void Jangkar(Transform* t, float a, float y0, float b, float y1);
    Text* TeksSp(const std::string& nama, Transform& induk, const std::string& isi, const Color& warna, TextAlignment rata);
    void Pindah(Text* tx, Transform& induk, TextAlignment rata, const Color& warna);
    static Color AbuTeks();

    // --- Lamp buttons of the speedometer box ---
    static constexpr float LampuKedip = 0.9f;  ///< blink period, unscaled seconds
    void PindahLampu(Transform* t, int urutan, const std::string& ikon, const std::string& teks);
    void JagaLampu();
    /// Red, green and blue differ by less than 0.03 in sum (alpha ignored).
    static bool Mirip(const Color& a, const Color& b);
    /// The dimmed half of a blink.
    static Color Redup(const Color& c);
    /// The lamp's on colour of a row slot.
    static Color WarnaLampu(int urutan);

    // --- Towing button placement ---
    static constexpr Color MerahLepas{163 / 255.0f, 45 / 255.0f, 45 / 255.0f, 230 / 255.0f};
    static constexpr Color MerahGaris{240 / 255.0f, 149 / 255.0f, 149 / 255.0f, 1};
    /// The towing feature's entry: places and styles its button; true when it may show.
    static bool TaruhTombolStut(RectTransform* btn, bool lepas);
    bool TaruhStut(RectTransform* btn, bool lepas);
    /// Sets the safe area as a layout pass would (the pass reads the screen's).
    void setAman(const Rect& r) { aman_ = r; }

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;
    int executionOrder() const override { return 10000; }

private:
    void bacaAman();
    Transform* cariGrafikLatar(Transform* t, Image*& img);

    Rect aman_{};
    float berikut_ = 0;
    int ukuranW_ = 0, ukuranH_ = 0;
    Ref<GameObject> kanvasDepan_, kanvasBelakang_, bgLaci_, btnLainnya_, btnGigi_;
    bool laciBuka_ = false;
    // What lies along the top where the open drawer grows: the room's status line and the
    // parcel job's panel give way while the drawer lies over them.
    KanvasMengalah statusDiBawahLaci_{{"MabarStatusKanvas/MabarStatus"}}, paketDiBawahLaci_{{"DeliveryCanvas"}};
    void MengalahKeLaci();
    std::shared_ptr<Font> font_;
    bool segera_ = false;
    bool jalanLalu_ = false, naikLalu_ = false, resetLalu_ = false;
    int kolomKiriLalu_ = -1;  // which left-column buttons showed at the last pass
    int KolomKiriSekarang();
    std::map<std::string, Ref<Transform>> cache_;
    // Paths Cari did not find, with the structure version they were missed at: looked up
    // again only once objects came, went or moved (the ride asks for some every frame).
    std::map<std::string, uint64_t> tiada_;
    std::map<std::string, float> gagal_;
    std::vector<Jaga> jaga_;
    std::map<int, Ref<CanvasGroup>> grup_;
    std::set<int> umpetRapi_;
    std::set<int> udahDiwarnain_;
    std::set<int> udahTint_;
    float tintBerikut_ = 0;
    std::vector<Rect> kotakLain_;
    int chatDigaya_ = 0, chatDipasang_ = 0;
    bool chatNgetik_ = false;
    std::set<int> chatListener_;
    int jumlahAtur_ = 0;
    bool hudNaik_ = false;
    int kameraNaikDiganti_ = 0;
    bool lapMotorku_ = false;
    bool grafikDiLaci_ = false;
    Ref<RectTransform> grafikRt_;
    Ref<RectTransform> grafikMenutup_;  // the GRAFIK button that already closes the drawer
    struct AsliRt { Vector2 aMin, aMax, pivot, pos, size; } asliGrafik_{};
    Ref<GameObject> btnTata_;
    PetaTata setNaik_, setJalan_;
    Ref<Transform> akarFitment_;
    std::map<std::string, Ref<Transform>> anakFitment_;
    std::vector<Ref<Transform>> kembarFitment_;
    std::vector<Ref<Transform>> teksKembar_;
    std::vector<TataElemen> tataNaik_, tataJalan_;
    std::map<const RectTransform*, TataElemen*> tataDariRt_;
    bool tataSiap_ = false;
    Ref<GameObject> tataUI_;
    std::optional<PetaTata> cadangan_;
    float cadanganAlpha_ = 1;
    int modeTata_ = -1;
    float alphaNaik_ = 1, alphaJalan_ = 1;
    bool editJalan_ = false;
    KotakSpeedo speedo_;
    int stutGaya_ = -1;
    Ref<RectTransform> stutGayaT_;

    // Walking HUD and its drawer.
    Ref<GameObject> pitaMotor_, btnMotor_, bgLaciMotor_, btnFitJalan_, btnKeluarJalan_;
    bool laciMotorBuka_ = false, uiJalanDiumpet_ = false;
    std::vector<Ref<Transform>> isiLaciMotor_;
    // Fitment mode, photo and record buttons.
    bool fitmentTerakhir_ = false;
    std::map<int, std::string> labelFitment_;
    Ref<GameObject> btnJepret_, btnRekamS_;
    Vector2 slotJepret_{};
    bool slotJepretAda_ = false;
    // Walking fitment editing: what is given back when the editor ends.
    struct GrupLama {
        Ref<CanvasGroup> g;
        float alpha = 1;
        bool blok = true, inter = true, baru = false;
    };
    Ref<GameplayEditButton> gebFitJalan_;
    std::vector<std::pair<Ref<GameObject>, bool>> uiSebelumFit_;
    Ref<RodalajuBikeController> bikeSebelumFit_;
    bool bikeAktifSebelum_ = false;
    Ref<RideBody> rbSebelumFit_;
    bool rbKinSebelum_ = false;
    bool fitJalanJalan_ = false;
    std::vector<GrupLama> umpetFitJalan_;
    Ref<Camera> camFitLama_;
    bool camDipinjam_ = false;
    std::vector<Ref<Behaviour>> skripKamMati_;
    std::shared_ptr<Sinema> sinema_;
};

/// Installs the HUD's start-up hooks; call once before the first scene loads.
void installHud();

}  // namespace zup::game
