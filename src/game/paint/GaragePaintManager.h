#pragma once
// The garage's paint shop: the player picks a paint zone of the bike on show,
// previews colours on it (unpaid until bought), pays one flat coin price for
// every change, puts a zone back to its factory colour after a rewarded advert
// and keeps colour schemes in three slots bought with diamonds. Finishes are
// the PaintFinishSelector's (free, saved at once). Closing throws unpaid
// colours away.
//
// One component, in four files: opening, colours on the bike, highlighting and
// camera focus (GaragePaintManager.cpp); groups, tabs and cards
// (GaragePaintTab.cpp); preview, payment and reset (GaragePaintBeli.cpp); the
// colour slots (GaragePaintSlot.cpp).
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/paint/PaintType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class Camera;
class ColorPicker;
class Font;
class GameObject;
class Image;
class Material;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class Transform;
class Tween;
}  // namespace zup

namespace zup::game {

class GarageCamera;
class GarageManager;
class MotorModManager;
class PaintGroupConfig;
class PaintablePart;

class GaragePaintManager : public Behaviour {
public:
    struct PaintIconData {
        PaintType type = PaintType::Body;
        std::shared_ptr<Sprite> icon;
    };
    /// One shown group (a tab).
    struct GrupTampil {
        std::string nama;
        std::vector<PaintType> tipe;
        Ref<Image> latar;
        Ref<Text> label;
        Ref<GameObject> titik;
        Ref<RectTransform> rt;
    };
    /// One slot card.
    struct SlotUI {
        Ref<GameObject> go;
        Ref<Text> judul;
        std::array<Ref<Image>, 4> contoh;
        Ref<GameObject> barisAksi;
        Ref<Button> pakai;
        Ref<GameObject> tombolBeli;
        Ref<Text> lblBeli;
    };

    static constexpr const char* TEKS_TANPA_GRUP =
        "[Cat] Asset grup cat (Resources/ZupPaintGroups) ga ketemu → tampilan tanpa tab.";
    static constexpr const char* TEKS_TANPA_GHOST =
        "[Cat] Shader ZUP/GhostPart ga ketemu (taruh ZupGhostPart.shader di folder Resources). Bagian lain ga disamarkan.";
    static constexpr const char* PENEMPATAN_RESET = "rw_reset_cat";

    static inline Ref<GaragePaintManager> Instance;

    /// @name Settings (opening and highlighting)
    ///@{
    Ref<GarageManager> garageManager;
    Ref<GarageCamera> garageCamera;
    Ref<ColorPicker> fcp;
    Ref<GameObject> modPanelToHide;
    Ref<GameObject> paintPanel;
    Ref<Transform> buttonContainer;
    Ref<GameObject> templatKartu;
    Ref<Transform> paintModeCameraPos;
    int32_t paintCost = 4000;
    Ref<Text> priceText;
    std::vector<PaintIconData> paintIcons;
    std::shared_ptr<Material> ghostMaterial;
    Color warnaGhost{0.55f, 0.75f, 1.0f, 0.10f};
    Color warnaPinggiranGhost{0.75f, 0.90f, 1.0f, 0.45f};
    Color warnaKedip{1.0f, 0.85f, 0.2f, 1.0f};
    float kekuatanKedip = 0.75f;
    int32_t jumlahKedip = 2;
    float durasiKedip = 0.35f;
    bool fokusKameraKePart = true;
    float jarakFokusPengali = 1.15f;
    float jarakFokusMinimal = 0.5f;
    ///@}

    /// @name Settings (groups, tabs, cards)
    ///@{
    std::shared_ptr<PaintGroupConfig> grupCat;
    Ref<RectTransform> tempatTabGrup;
    float tabJarakKiri = 776;
    float tabJarakDariDeret = 12;
    float tabTinggi = 68;
    float tabUkuranHuruf = 28;
    float tombolSeGrupLebar = 240;
    float tombolResetLebar = 170;
    float saklarDiAtasPanel = 26;
    Color warnaTab = rgb(33, 40, 51);
    Color warnaTabAktif = rgb(255, 138, 31);
    Color warnaTeksTab = rgb(242, 244, 247);
    Color warnaTeksTabAktif = rgb(20, 22, 26);
    Color warnaTitikBelumBayar = rgb(255, 196, 0);
    Color warnaGarisTabGrup = rgb(53, 96, 127);
    Color warnaTabGrupAktif = rgb(20, 32, 43);
    Color warnaTeksTabGrupAktif = rgb(108, 196, 255);
    Color warnaStrokeTabGrupAktif = rgb(108, 196, 255);
    bool animasiStrokeSeGrup = true;
    bool animasiStrokeTabGrup = true;
    bool seGrupSaklar = true;
    bool contohWarnaDiKartu = true;
    Ref<Button> tombolResetKartu;
    Ref<Button> tombolWarnaSimpan;
    bool slotWarnaAktif = true;
    Ref<GameObject> popupSlot;
    Ref<RectTransform> isiPopupSlot;
    ///@}

    /// @name Settings (colour slots)
    ///@{
    int32_t hargaSlotDasarDM = 500;
    float slotTinggi = 96;
    Color warnaHargaDM = rgb(108, 196, 255);
    ///@}

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    /// @name Entry points of the scene's controls
    ///@{
    void OpenPaintMenu();
    void ClosePaintMenu();
    void ConfirmPurchaseAndSave();
    void ResetPartHighlight();
    ///@}

    /// @name Colours on the bike
    ///@{
    bool TryGetWarnaTersimpan(PaintType t, Color& warna) const;
    Color GetWarnaBawaanMaterial(const PaintablePart& part) const;
    Color WarnaBawaanJenis(PaintType t) const;
    Color GetWarnaDasar(const PaintablePart& part) const;
    void SetMaterialColor(const PaintablePart& part, const Color& c);
    void LoadSavedColors(MotorModManager* motor);
    ///@}

    /// @name Highlight and camera
    ///@{
    void HighlightPartsForTypes(const std::set<PaintType>& tipe);
    void HighlightPartsForType(PaintType t) { HighlightPartsForTypes({t}); }
    void ResetHighlight();
    void HideNonPaintableRenderers();
    void ShowNonPaintableRenderers();
    void KameraKePosisiCat();
    void StopKedip(bool pulihkan);
    std::shared_ptr<Material> GetGhostMaterial();
    bool TryGetBoundsTerpilih(Bounds& b) const;
    static Bounds GetBoundsPart(const PaintablePart& part);
    /// The focus point's place for the selection's bounds (the framing follows the bike).
    void UpdateTitikFokus(const Bounds& b);
    /// One frame of the running blink at weight w (0 shows the zones' own colours).
    void GambarKedip(float w);
    ///@}

    /// @name Groups, tabs and cards
    ///@{
    void GeneratePaintButtons();
    void SambungTataBaru();
    void PasangTombolKartu();
    void PilihGrup(int index, bool fokus);
    void UpdateTombolSeGrup();
    void UpdateTitikBelumBayar();
    void IsiContohKartu();
    void WarnaiContoh(PaintType t, const Color& c);
    const GrupTampil* GrupAktif() const;
    void StopAnimSeGrup();
    void StopAnimTab();
    /// Scrolls the tab bar so the tab shows with a 20-unit margin.
    void GeserTabKeLayar(const RectTransform& tab);
    /// The content's x for a tab at left..left+width, content x cur, viewport V and content C wide.
    static float HitungGeserTab(float left, float lebar, float cur, float V, float C);
    /// min(0.6 / max(count, 1), 0.05): the delay step between popping cards.
    static float LangkahTundaKartu(int jumlah);
    bool PakaiPopupSlot() const;
    bool TataBaru() const;
    bool GayaSaklar() const { return seGrupSaklar && TataBaru(); }
    float LebarSeGrup() const { return GayaSaklar() ? std::max(tombolSeGrupLebar, 330.0f) : tombolSeGrupLebar; }
    ///@}

    /// @name Preview, payment, reset
    ///@{
    void OnCategoryClicked(PaintType t);
    Color GetCurrentColorOrPreview(PaintType t) const;
    void ApplyPreviewColor(PaintType t, const Color& c);
    void ApplyPreviewColors(const std::vector<PaintType>& tipe, const Color& c);
    void ToggleCatSeGrup();
    /// The purchase the confirmation was opened for: that bike, those colours.
    void ProcessTransaction(const std::string& motorID, const std::map<PaintType, Color>& beli);
    void ResetWarnaKeBawaan();
    void TerapkanReset(PaintType t, const std::string& motorID);
    ///@}

    /// @name Colour slots
    ///@{
    int HargaSlot(int n) const { return n * std::max(hargaSlotDasarDM, 1); }
    void BangunSlotWarna(const std::shared_ptr<Sprite>& sprite, const std::shared_ptr<Font>& font);
    void BangunSlotPopup();
    void RefreshSlotUI();
    void BeliSlot(int n);
    void SimpanKeSlot(int n);
    void PakaiSlot(int n);
    void DenyutSlot(int n);
    static std::vector<PaintType> JenisDiMotor(const MotorModManager* motor);
    ///@}

    /// Every PaintablePart of the bike, inactive ones included, each with its renderer looked up.
    static std::vector<PaintablePart*> PartDi(const MotorModManager* motor);

    /// @name State (read by tests and the scene)
    ///@{
    bool MenuTerbuka() const { return _menuTerbuka; }
    bool AdaTipeTerpilih() const { return _adaTipeTerpilih; }
    PaintType TipeTerpilih() const { return _tipeTerpilih; }
    bool ModeSeGrup() const { return _modeSeGrup; }
    const std::map<PaintType, Color>& PendingChanges() const { return pendingChanges; }
    const std::vector<Ref<PaintablePart>>& Highlighted() const { return currentHighlighted; }
    const std::vector<GrupTampil>& Grup() const { return _grupTampil; }
    int IndeksGrupAktif() const { return _grupAktif; }
    bool NonPaintTersembunyi() const { return _nonPaintTersembunyi; }
    bool Berkedip() const { return _berkedip; }
    Transform* TitikFokus() const;
    bool FokusAktif() const { return _fokusAktif; }
    const std::vector<SlotUI>& Slot() const { return _slotUI; }
    RectTransform* BarTab() const;
    Button* TombolSeGrup() const;
    /// The delays the last card row popped in with.
    const std::vector<float>& TundaKartu() const { return _tundaKartu; }
    static const std::string& NamaGrupTerakhir() { return _namaGrupTerakhir; }
    static void LupakanGrupTerakhir() { _namaGrupTerakhir.clear(); }
    ///@}

private:
    static constexpr Color rgb(int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

    MotorModManager* motor() const;
    std::string motorID() const;
    bool pending(PaintType t) const { return pendingChanges.count(t) != 0; }
    void tulisWarnaZona(PaintType t, const Color& c);
    void kembalikanZona(PaintType t);
    void KembalikanMaterialAsli();
    const std::vector<std::shared_ptr<Material>>* materialAsli(const Component* renderer) const;
    void MulaiKedip();
    Routine KedipRoutine();
    void gambarKedip(const std::vector<Ref<PaintablePart>>& parts, float w);
    /// The blinking parts' base colours follow a preview of their zone.
    void segarkanDasarKedip(PaintType t, const Color& c);
    /// SetMaterialColor with the zone's carries-paint answer already known.
    void tulisBlok(const PaintablePart& part, const Color& c, bool adaCat);
    void FokusKameraKeTerpilih();
    Camera* kamera();
    void pasangListener(PaintType t);
    void lepasListener();
    void sembunyikanPicker();

    // Tabs and cards.
    std::shared_ptr<PaintGroupConfig> AmbilGrupCat();
    void SusunGrup(PaintGroupConfig* tabel, const std::vector<PaintType>& zona);
    RectTransform* BuatWadahTab();
    bool BangunBarTab(PaintGroupConfig* tabel);
    RectTransform* BuatTombolTab(const std::string& nama, Transform& induk, const std::shared_ptr<Sprite>& sp,
                                 const std::shared_ptr<Font>& font);
    Button* BuatTombolKanan(const std::string& nama, const std::shared_ptr<Sprite>& sp, const std::shared_ptr<Font>& font,
                            float lebar);
    void BuatSaklarSeGrup();
    void BuatStrokeSeGrup();
    void GayaKartu(std::shared_ptr<Sprite>& sprite, std::shared_ptr<Font>& font) const;
    std::shared_ptr<Sprite> SpriteGaris() const;
    void UpdateTampilanTab();
    void PasangStrokeTabAktif();
    void MulaiAnimSeGrup();
    void SpawnKartu(const std::vector<PaintType>& tipe);
    void HapusKartu();
    void TambahContohKartu(GameObject& kartu, PaintType t);
    std::vector<PaintType> zonaDiMotor() const;

    // Slots.
    void BuatKartuSlot(int n, Transform& induk, const std::shared_ptr<Sprite>& sp, const std::shared_ptr<Font>& font,
                       bool popup);
    void SusunSlotPopup(SlotUI& s);
    void Tanya(const std::string& judul, const std::string& pesan, std::function<void()> ya);
    void catUlangDariSimpanan();

    // State.
    bool _menuTerbuka = false;
    bool _adaTipeTerpilih = false;
    PaintType _tipeTerpilih = PaintType::Body;
    bool _modeSeGrup = false;
    std::map<PaintType, Color> pendingChanges;
    std::vector<Ref<PaintablePart>> currentHighlighted;
    struct Ghost {
        Ref<Component> renderer;
        std::vector<std::shared_ptr<Material>> asli;
    };
    std::vector<Ghost> ghostedRenderers;
    std::vector<Ref<Component>> hiddenNonPaintableRenderers;
    bool _nonPaintTersembunyi = false;
    std::shared_ptr<Material> _ghostRuntime;
    bool _ghostSudahPeringatan = false;
    RoutineHandle _kedipRoutine;
    bool _berkedip = false;
    // The blinking parts and their colours, taken when the blink starts: a frame reads no store.
    std::vector<Ref<PaintablePart>> _partKedip;
    std::vector<Color> _dasarKedip;
    std::vector<char> _adaCatKedip;
    Ref<GameObject> _titikFokus;
    bool _fokusAktif = false;
    Ref<Camera> _cam;
    bool _camDicari = false;

    std::vector<GrupTampil> _grupTampil;
    int _grupAktif = -1;
    static inline std::string _namaGrupTerakhir;
    Ref<RectTransform> _barTab, _viewportTab, _isiTab;
    Ref<ScrollRect> _scrollTab;
    Ref<Button> _btnSeGrup;
    Ref<Image> _bgSeGrup;
    Ref<Text> _lblSeGrup;
    Ref<Image> _trekSeGrup, _kenopSeGrup;
    Ref<Image> _strokeSeGrup, _gelombangSeGrup;
    std::shared_ptr<Tween> _animSeGrup;
    bool _animSeGrupNyala = false;
    Ref<Button> _btnReset;
    Ref<Text> _lblReset;
    Ref<Image> _strokeTabAktif;
    std::shared_ptr<Tween> _animTab;
    std::shared_ptr<Sprite> _spGaris;
    std::map<PaintType, Ref<Image>> _contohKartu;
    std::vector<float> _tundaKartu;
    bool _grupSudahDicari = false;
    bool _sudahSambung = false;
    bool _tombolKartuTerpasang = false;

    std::vector<SlotUI> _slotUI;
    Ref<GameObject> _wadahSlot;
};

}  // namespace zup::game
