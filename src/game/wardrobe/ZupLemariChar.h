#pragma once
// The wardrobe: while the modification menu is open in rider mode it takes the
// menu's place (choose a body, then groups of categories beside the garage's
// re-docked item grid) and gives every borrowed object its layout back on leaving.
// It writes little itself: items are previewed, bought and worn through the
// garage's own item flow and action button.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/ModPartData.h"
#include "game/avatar/DataAtur.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/pillion/BoncenganKursi.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

namespace zup {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Sprite;
class Text;
}  // namespace zup

namespace zup::game {

class AvatarCustomizer;
class GarageUIManager;
class MotorModManager;
class LiveryPakaianUI;
class ModItemUI;
class PosturPanelUI;
class WarnaPanelUI;
class ZupAbaikanKameraChar;

class ZupLemariChar : public Behaviour {
public:
    enum class Layar { Pilih = 0, Menu = 1, Item = 2, Tubuh = 3 };
    enum class Grup { Tubuh = 0, Wajah = 1, Rambut = 2, Pakaian = 3 };
    enum class TabTubuh { Kosong = 0, Warna = 1, Postur = 2 };

    /// One rectangle's layout, written back in the order it was read.
    struct Rt {
        Vector2 aMin, aMax, piv, oMin, oMax;
        static Rt Dari(const RectTransform& r);
        void Ke(RectTransform& r) const;
    };
    struct Kartu {
        Ref<Button> b;
        Ref<Image> bg, garis, ikon, tanda;
        Ref<Text> label;
        ZupModifUI::KategoriChar k;
        std::string idLalu;
        bool adaIdLalu = false;
    };
    /// Where a moved-aside panel goes: a strip along the bottom, a block at the right
    /// under the top bar, or a popup scaled into the free middle.
    enum class JenisGeser { Pita = 0, Kanan = 1, Tengah = 2 };
    /// One panel of another feature that the wardrobe moves out of its way, or hides,
    /// and puts back exactly as it was.
    struct PanelGeser {
        std::string nama;
        JenisGeser jenis = JenisGeser::Pita;
        Ref<RectTransform> rt;
        bool dicatat = false;
        Rt asli{};
        Vector3 skalaAsli{1, 1, 1};
        Vector2 posLalu{}, ukLalu{};
        bool digeser = false;
        Ref<ZupAbaikanKameraChar> abaikan;
        Ref<CanvasGroup> cg;
        bool diumpet = false;
        bool kananLalu = false;
        void Catat();
        void Balikin();
        void Umpet(bool on);
    };
    /// One row of the tabbed screen's left list.
    struct Baris {
        Ref<Button> b;
        Ref<Image> bg, garis, bulat;
        Ref<Text> nama, status, harga;
        const ModPartData* data = nullptr;
    };
    /// The colour box: one block per colour type, its dots and a plus for the free editor.
    struct Bulat {
        Ref<Button> b;
        Ref<Image> isi, cincin;
        const ModPartData* data = nullptr;
        MotorPartType tipe = MotorPartType::Warna_Kulit;
    };
    struct Blok {
        Ref<RectTransform> rt;
        Ref<Text> label;
        Ref<Transform> isi;
        Ref<Button> plus;
        Ref<GameObject> templat;
        MotorPartType tipe = MotorPartType::Warna_Kulit;
        std::vector<Bulat> bulat;
    };
    /// One category tab of the tabbed screen's column.
    struct TabKat {
        Ref<Button> b;
        Ref<Image> ikon;
        Ref<Text> label;
        int idx = -1;
        MotorPartType tipe = MotorPartType::Badan;
        bool alat = false;
    };
    struct KartuBadan {
        Ref<Button> b;
        Ref<Image> bg, ikon, garis;
        Ref<Text> nama, status;
        const ModPartData* data = nullptr;
    };

    static inline ZupLemariChar* _inst = nullptr;
    static inline bool FITUR_AKTIF = true;
    /// The builder lays out the tabbed screen; off, every group opens on the older item screen.
    static inline bool LAYAR_TAB = true;

    /// @name The colour set and layout numbers
    ///@{
    static Color bgNormal() { return rgb(16, 19, 23); }
    static Color bgPilih() { return rgb(20, 32, 43); }
    static Color garisNormal() { return rgb(44, 53, 66); }
    static Color garisPilih() { return rgb(255, 196, 0); }
    static Color teksNormal() { return rgb(163, 173, 187); }
    static Color teksPilih() { return rgb(242, 244, 247); }
    static Color aksen() { return rgb(255, 196, 0); }
    static Color gelap() { return rgb(20, 22, 26); }
    float tinggiTopBar = 112, lebarKolom = 190, lebarGrid = 592, pad = 24, atasGrid = 92, tinggiAksi = 120;
    int kolomGrid = 2;
    float lebarPostur = 980, tinggiPostur = 420, skalaLivery = 0.8f, lebarKat = 230;
    float kecepatanKamera = 10;
    ///@}

    /// @name Scene references (filled by the builder; empty ones are looked up by path)
    ///@{
    Ref<ZupModifUI> modif;
    Ref<CanvasGroup> grup;
    Ref<GameObject> layarPilih, layarMenu, layarItem, layarTubuh;
    Ref<Transform> pilihIsi, kolomIsi;
    Ref<GameObject> templateBadan, templateKategori, kolom, kotakWarna, templateBlokWarna, wadahGaya;
    Ref<Button> btnPilih, btnPilihKembali, btnGantiKarakter, btnTubuh, btnWajah, btnRambut, btnPakaian, btnGaya, btnAksi,
        btnMenu;
    Ref<Text> txtJudul;
    // The tabbed screen's frame, left list, colour block and posture block.
    Ref<GameObject> kolomKat, templateTab, panelKiri, templateBaris, kananWarna, barisJenis, blokPalet, templatePalet,
        kananPostur;
    Ref<Transform> tabGrid, kiriIsi, paletIsi;
    Ref<Button> btnTabWarna, btnTabPostur, btnMenuTubuh, btnAksiKiri, btnResetWarna, btnSimpanWarna, btnResetPostur,
        btnSimpanPostur;
    Ref<Text> txtJudulKiri, txtPalet;
    Ref<ScrollRect> scrollKiri;
    Ref<Image> contohWarna;
    std::array<Ref<Button>, 2> tombolJenis;
    std::array<Ref<Slider>, 3> geserWarna;
    std::array<Ref<Button>, 4> tombolBahan;
    std::array<Ref<Slider>, 6> geserPostur;
    std::array<Ref<Text>, 6> namaPostur, nilaiPostur;
    std::shared_ptr<Sprite> ikonCadangan, ikonAlat;
    ///@}

    /// Builds the wardrobe's hierarchy under the menu's main object, every reference set.
    static ZupLemariChar* Pasang(ZupModifUI& m, std::shared_ptr<Sprite> ikonCadangan);

    /// The next frame refreshes the screen at once.
    void MintaSegar() { _cekCepat = 0; }
    static bool Aktif() { return _inst && _inst->_aktif; }
    static bool TampilGaya() { return Aktif() && _inst->_layar == Layar::Menu && _inst->_gayaBuka; }
    static bool SudahPilihKarakter();

    bool Masuk();
    void Keluar(bool bolehUbahHirarki);
    void KeLayar(Layar l);
    void KeGrup(Grup g);
    void KlikKategori(int index);
    void KlikAksi();
    void KlikBadan(const ModPartData* item);
    void KlikPilih();
    void PilihBadan(const ModPartData* item, bool dimiliki);
    void BatalPreviewBadan();
    void GeserKarakter(int arah);
    void KeTab(TabTubuh t);
    void KlikAksiKiri();
    /// The camera on the body part that an item of this type dresses.
    void FokusBagian(MotorPartType t);
    /// The camera on the whole character.
    void FokusKarakter();

    /// Sends the player to the wardrobe's pillion screen: the garage goes to rider mode and
    /// the wardrobe serves the request on its next frame with an avatar.
    static void MintaBukaBonceng();
    /// The menu screen's pillion button.
    void KlikMenuBonceng();
    void BoncengKeluar();
    void TutupAtur();

    /// @name Outfit adjust screen (ZupLemariAtur.cpp)
    ///@{
    static constexpr int M_GESER = 0, M_PUTAR = 1, M_UKURAN = 2, M_LONGGAR = 3, M_BAGIAN = 4, M_KULIT = 5, M_LEPAS = 6;
    static const std::array<MotorPartType, 10> ATUR_TIPE;
    static const std::array<MotorPartType, 6> ATUR_LEPAS;
    static const std::array<const char*, 7> ATUR_ALAT;
    static const std::array<std::vector<const char*>, 7> ATUR_SUMBU;
    static const std::array<int, 13> ATUR_KULIT;
    static const std::array<const char*, 13> NAMA_KULIT;
    AvatarCustomizer* AturAvatar() const;
    void BuatTombolAtur();
    void BukaAtur();
    void BangunAtur();
    Button* AKotakKulit(const std::string& nama, const std::string& teks);
    void IsiDaftarAtur();
    static std::string AIdDipakai(MotorPartType t);
    void IsiLepasAtur();
    void LepasLainAtur(MotorPartType t);
    void PilihItemAtur(MotorPartType t, const std::string& id);
    void PilihAlat(int m);
    void PilihArah(int i);
    void ARentang(float& min, float& max) const;
    float ABaca() const;
    float ALangkahnya() const;
    void ATulis(float v);
    void ALangkah(int arah);
    int KulitSekarang() const;
    void BalikKulit(int i);
    void SegarkanKulit();
    void ASegarkan();
    static bool ASama(const DataAtur& a, const DataAtur& b);
    std::string TeksNilai() const;
    static const ModPartData* AHarga();
    void ASimpan();
    /// Screen builders shared by the adjust, pillion and seat screens.
    Button* ATombol(Transform& induk, const std::string& nama, const std::string& teks, float lebar, float tinggi);
    Text* ATeks(Transform& induk, const std::string& teks, float ukuran, float tinggi);
    static RectTransform* ABlok(Transform& induk, const std::string& nama, bool vertikal, const Color* latar, Vector2 jangkar,
                                Vector2 poros, Vector2 posisi, Vector2 ukuran, float jarak);
    static void LabelTombol(Button* b, const std::string& teks);
    void AWarna(Button* b, bool nyala);
    bool BukaTipe(MotorPartType t);
    bool AturBuka() const { return _aBuka; }
    int AturMode() const { return _aMode; }
    int AturSumbu() const { return _aSumbuI; }
    int AturJenis() const { return _aJenis; }
    const std::string& AturID() const { return _aID; }
    const DataAtur& AturData() const { return _aD; }
    const DataAtur& AturTersimpan() const { return _aTersimpan; }
    RectTransform* LayarAturRt() const;
    Button* TombolAlat(int m) const;
    Button* TombolSimpanAtur() const;
    Button* TombolBukaAtur() const;
    Slider* SliderAtur() const;
    std::string TeksJudulAtur() const;
    const std::vector<Ref<Button>>& TombolItemAtur() const { return _aItem; }
    const std::vector<Ref<Button>>& TombolLepasAtur() const { return _aLepas; }
    Button* TombolKulit(int i) const;
    Button* TombolKulitOtomatis() const;
    ///@}

    /// @name Pillion entry, slot popup and edit bar (ZupLemariBonceng.cpp)
    ///@{
    void BoncengLateUpdate();
    void BuatTombolBonceng();
    void BukaPopupBonceng();
    void BangunPopupBonceng();
    void SegarkanPopupBonceng(const std::string& ket);
    void KlikSlotBonceng(int n);
    void KlikEditBonceng(int n);
    void TutupPopupBonceng();
    void BangunBilahEdit();
    void AkhiriEditBonceng(bool simpan);
    AvatarCustomizer* AvatarUntukEdit() const;
    Button* TombolBonceng() const;
    RectTransform* PopupBonceng() const;
    Button* TombolSlotBonceng(int n) const;
    Button* TombolEditBonceng(int n) const;
    std::string TeksKetBonceng() const;
    int SlotTimpa() const { return _slotTimpa; }
    RectTransform* BilahEdit() const;
    std::string TeksBilahEdit() const;
    ///@}

    /// @name Seat screen (ZupLemariKursi.cpp)
    ///@{
    static constexpr int LB_SUPIR = 4;
    static const std::array<const char*, 4> NAMA_SUMBU;
    void BukaLayarBonceng();
    void TutupLayarBonceng(bool kembaliKeMenu);
    void BangunLayarBonceng();
    void LbSegarkan();
    void LbPilihKursi(int i);
    void LbPilihPenumpang(int slot);
    void LbTawarPacar();
    void LbPilihPose(int p);
    void LbGeser(float v);
    void LbLangkah(int arah);
    void LbReset();
    bool AmbilMotorBonceng();
    void KameraBonceng();
    void LbManekin(bool nyala);
    void LbPratinjauSupir(bool nyala);
    /// Another rider than the mannequin sits shown on the bike (passengers aside).
    bool RiderLainDuduk(const GameObject& manekin) const;
    bool LbModeSupir() const { return _lbKursi == LB_SUPIR; }
    std::shared_ptr<BoncenganKursi::Data> LbData() const;
    void LbSimpan(const std::shared_ptr<BoncenganKursi::Data>& d);
    static float LbBatas(int sumbu, bool supir = false);
    static float LbAmbil(const BoncenganKursi::Kursi& k, int sumbu);
    static void LbTaruh(BoncenganKursi::Kursi& k, int sumbu, float v);
    static int LbSlotTombol(int i);
    static std::string LbTeksNilai(int sumbu, float v);
    static std::string LbTeksHarga(int64_t h);
    static RectTransform* LbGrid(Transform& induk, const std::string& nama, int kolom, float w, float h, int baris);
    static Transform* CariAnakBonceng(Transform* akar, std::string_view nama);
    bool LayarBoncengBuka() const { return _lbBuka; }
    int LbKursi() const { return _lbKursi; }
    int LbSumbu() const { return _lbSumbu; }
    void LbPilihSumbu(int k);
    const std::string& LbMotorID() const { return _lbMotorID; }
    RectTransform* LayarBonceng() const;
    Slider* LbSlider() const;
    std::string LbTeks(const char* apa) const;
    Button* LbTombolPenumpang(int i) const;
    Button* LbTombolSumbu(int k) const;
    Button* LbTombolPose(int k) const;
    Button* LbTab(int k) const;
    GameObject* LbManekinObj() const { return _lbManekin.get(); }
    ///@}

    /// @name Moved-aside panels
    ///@{
    /// Hides a panel engine's own panel that the wardrobe shows its own controls for.
    void UmpetMesin(Transform* t);
    void TerapkanGeser(RectTransform& aku, PanelGeser& p);
    void GeserPanelLain();
    void BalikinPanelLain();
    const std::array<PanelGeser, 4>& PanelLain() const { return _panelGeser; }
    ///@}

    /// @name Lookups shared by the wardrobe's screens
    ///@{
    static Grup GrupUntuk(MotorPartType t);
    static bool KotakSaja(MotorPartType t);
    static std::string IdTerpasang(MotorPartType t);
    static bool BarangKosong(const ModPartData* d);
    static bool LolosBadan(const ModPartData* d, MotorPartType t);
    static std::string NamaBadan(const ModPartData* d);
    static bool Dimiliki(const ModPartData* d);
    /// Every rider body the player may choose, in catalogue order (passenger-only bodies left out).
    static std::vector<const ModPartData*> DaftarKarakter();
    static std::string TeksHarga(const ModPartData* d);
    static std::string TanpaWarna(const std::string& s);
    /// The colour type dressing an item type: tops, bottoms, shoes and hair; false for others.
    static bool WarnaUntuk(MotorPartType t, MotorPartType& w);
    /// The colour kinds the tabbed screen offers for an item type (eyes and brows for the face).
    static void JenisWarnaUntuk(MotorPartType t, std::vector<MotorPartType>& out);
    ///@}

    /// @name The tabbed screen's category tabs, item list and palette
    ///@{
    void KlikTabKat(int index);
    /// The icon of a category's tab: the worn item's, else the category's first (dimmed for an empty item).
    void IkonKategori(MotorPartType t, std::shared_ptr<Sprite>& s, Color& tint);
    /// Places the card of a clothing livery's new-look panel beside the left list.
    void TaruhPopupLivery(LiveryPakaianUI* panel) { taruhPopupLivery(panel); }
    ///@}

    /// @name State read by tests
    ///@{
    bool Aktif_() const { return _aktif; }
    TabTubuh TabIni() const { return _tab; }
    static bool AdaMintaBonceng() { return _mintaBonceng; }
    bool Rusak() const { return _rusak; }
    Layar LayarIni() const { return _layar; }
    Grup GrupIni() const { return _grup; }
    const ModPartData* BadanPilih() const { return _badanPilih; }
    std::vector<std::string> KategoriGrup() const;
    bool KolomTampil() const;
    std::string TeksAksi() const;
    std::string TeksPanah() const;
    const std::vector<KartuBadan>& KartuBadanSemua() const { return _kartuBadan; }
    const std::vector<Kartu>& KartuSemua() const { return _kartu; }
    /// The left list's rows in use.
    std::vector<const Baris*> BarisTampil() const;
    /// The colour box's shown blocks, in order.
    std::vector<const Blok*> BlokTampil() const;
    std::string TeksAksiKiri() const;
    /// The category tabs shown, in column order.
    std::vector<const TabKat*> TabTampil() const;
    /// The palette's shown dots, in order.
    std::vector<const Bulat*> PaletTampil() const;
    const std::vector<MotorPartType>& JenisWarna() const { return _jenisWarna; }
    int IJenis() const { return _iJenis; }
    Button* TombolIkonEkspresi() const;
    Image* Halang(bool kiri) const;
    ///@}

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    static Color rgb(int r, int g, int b) { return Color{r / 255.f, g / 255.f, b / 255.f, 1}; }
    GarageUIManager* garasi() const;
    void sambungSendiri();
    void pasangTombol();
    void pasangTombolTubuh();
    void sambungTubuh(Transform& akar, bool& cari);
    bool harusAktif() const;
    void bangunKategori();
    bool adaKat(MotorPartType t) const;
    bool grupPunyaIsi(Grup g) const;
    int indeksDiGrup(MotorPartType t) const;
    void susunKatGrup();
    void warnaMenu();
    void bangunKolom();
    Kartu& ambilKartu(size_t i);
    KartuBadan& ambilKartuBadan(size_t i);
    void tandaiKolom();
    void isiJudul();
    void segarkanIkon();
    void saatTipeGanti();
    void cerminAksi();
    struct Cermin;
    void cerminKe(Button* b, Text* teks, Cermin& c);
    // The tabbed screen's own steps.
    Baris& ambilBaris(size_t i);
    void pulihkanBaris(size_t dari);
    void bangunDaftarWarna();
    void bangunDaftarPreset();
    void tandaiTab();
    void segarkanTubuhMesin();
    void sinkronKananPostur();
    void aturBawahKiri();
    void segarkanIkonTab();
    void ikonTabTubuh();
    TabKat& ambilTab(size_t i);
    void bangunTabKat();
    void aturTinggiTab();
    void aturPanelKiri();
    void aturPenghalang();
    Image* buatHalang(const char* nama);
    void pasangHalang(Image* img, bool on, float kiri, float kanan, float tengah);
    void segarkanPanelBarang();
    void segarkanDaftarBarang();
    void segarkanWarnaBarang();
    Bulat& ambilPalet(size_t i);
    void bangunPalet(MotorPartType w);
    void sinkronKananWarna(WarnaPanelUI* m);
    void pasangTombolIkonEkspresi();
    void segarkanTombolIkonEkspresi();
    const std::string& pakaiDari(MotorPartType t);
    void bangunBadan();
    void segarkanBadan();
    void segarkanPanah();
    void buatPanah();
    void muatBadan(const ModPartData* item, std::function<void()> lanjut);
    void bukaTipe(MotorPartType t);
    void pinjamSlotGaya();
    void balikinSlotGaya();
    void kameraDanLivery();
    void taruhPopupLivery(LiveryPakaianUI* panel);
    // What the tabbed screen, the colour box, the adjust screen and the pillion side add to the frame.
    void siapkanPanel();
    void saatTipeGantiPanel();
    bool segarkanTubuh();
    void geserWarnaKeEditor();
    void lepasPreviewPalet();
    void bangunWarna();
    void segarkanBulat();
    Blok& ambilBlok(size_t i);
    Bulat* ambilBulat(Blok& blok, size_t i);
    void bukaCustom(MotorPartType w);
    void aturLateUpdate();
    void boncengLateUpdate();
    Vector2 keInduk(RectTransform& aku, RectTransform& induk, Vector2 titik) const;
    std::shared_ptr<Sprite> ikonPertama(MotorPartType t);
    void pasangIkon(Image* img, std::shared_ptr<Sprite> s, Color tint);

    bool _aktif = false, _rusak = false, _gayaBuka = false, _aksiTunda = false;
    Layar _layar = Layar::Menu;
    Grup _grup = Grup::Pakaian;
    int _versi = -1;
    bool _adaTipe = false;
    int _tipe = -1;
    float _cekCepat = 0, _cekIkon = 0;
    const ModPartData* _badanPilih = nullptr;
    const ModPartData* _badanDimuat = nullptr;
    std::map<Grup, MotorPartType> _tipeTerakhir;
    float _kecepatanAsli = -1;
    const ModPartData* _dipilihLalu = nullptr;
    const ModPartData* _liveryLalu = nullptr;
    TabTubuh _tab = TabTubuh::Kosong;
    bool _sinkron = false;
    int _iJenis = 0;
    static inline bool _mintaBonceng = false;
    // The adjust screen's state.
    Ref<RectTransform> _lAtur, _aKiri, _aIsiLepas, _aIsiKulit;
    Ref<Button> _bBukaAtur, _aSimpan, _aKulitAuto;
    std::vector<Ref<Button>> _aItem, _aLepas;
    std::array<Ref<Button>, 7> _aAlat;
    std::array<Ref<Button>, 5> _aSumbu;
    std::array<Ref<Button>, 13> _aKulit;
    Ref<Slider> _aSlider;
    Ref<Text> _aNilai, _aJudul;
    Ref<RectTransform> _aBarisSumbu, _aBarisSlider;
    bool _aBuka = false, _aDiam = false;
    MotorPartType _aTipe = MotorPartType::Helm;
    std::string _aID, _aNama;
    int _aMode = 0, _aSumbuI = 0, _aJenis = 0;
    DataAtur _aD, _aTersimpan;
    // The pillion side's state.
    Ref<Button> _bBonceng;
    Ref<RectTransform> _pBonceng;
    std::array<Ref<Button>, 3> _bSlotBonceng, _bEditBonceng;
    Ref<Text> _tKetBonceng;
    int _slotTimpa = 0;
    Ref<RectTransform> _bilahEdit;
    Ref<Text> _tBilahEdit;
    bool _previewDisembunyikan = false;
    bool _balikKeLayarBonceng = false;
    // The seat screen's state.
    Ref<RectTransform> _lBonceng;
    bool _lbBuka = false, _lbDiam = false;
    int _lbKursi = 1, _lbSumbu = 0;
    std::string _lbMotorID;
    Ref<MotorModManager> _lbMotor;
    Ref<GameObject> _lbTitikKamera;
    Ref<Text> _lbJudul, _lbPeringatan, _lbJudulPenumpang, _lbJudulPosisi, _lbNilai;
    Ref<Slider> _lbSlider;
    std::array<Ref<Button>, 5> _lbTab;
    std::array<Ref<GameObject>, 4> _lbKhususKursi;
    Ref<Text> _lbInfoSupir;
    Ref<GameObject> _lbManekin;
    bool _lbManekinKita = false;
    std::array<Ref<Button>, 7> _lbPenumpang;
    std::array<Ref<Button>, 4> _lbPose;
    std::array<Ref<Button>, 4> _lbSumbuB;
    /// A column grows by one button of the style button's height and its spacing.
    void tumbuhKolom(Button& gaya);
    void segarkanTombolAlat();
    float _kolomBawah = 0;
    void pasKolom();
    void pasKursi();
    static PanelGeser panel(const char* nama, JenisGeser jenis) {
        PanelGeser p;
        p.nama = nama;
        p.jenis = jenis;
        return p;
    }
    std::array<PanelGeser, 4> _panelGeser{panel("PanelWarnaCustom", JenisGeser::Pita), panel("PanelPostur", JenisGeser::Pita),
                                          panel("ZUP_LiveryBaju/Panel", JenisGeser::Tengah),
                                          panel("ZUP_LiveryCelana/Panel", JenisGeser::Tengah)};
    float _cariPanelLagi = 0;

    std::vector<ZupModifUI::KategoriChar> _kat;
    std::map<MotorPartType, int> _indeksKat;
    std::vector<int> _katGrup;
    std::vector<Kartu> _kartu;
    std::vector<KartuBadan> _kartuBadan;
    std::map<MotorPartType, std::shared_ptr<Sprite>> _ikonPertama;

    Ref<RectTransform> _konten, _scrollRt, _tray, _hint;
    Ref<ScrollRect> _scroll;
    Ref<GridLayoutGroup> _grid;
    Ref<ContentSizeFitter> _fitter;
    Rt _rtTray{}, _rtScroll{}, _rtKonten{}, _rtHint{};
    Vector2 _konPos{}, _konSize{};
    bool _scH = false, _scV = true;
    GridLayoutGroup::Axis _gAxis = GridLayoutGroup::Axis::Horizontal;
    GridLayoutGroup::Constraint _gCon = GridLayoutGroup::Constraint::Flexible;
    int _gCount = 1;
    TextAnchor _gAlign = TextAnchor::UpperLeft;
    ContentSizeFitter::FitMode _fH = ContentSizeFitter::FitMode::Unconstrained, _fV = ContentSizeFitter::FitMode::Unconstrained;
    Ref<CanvasGroup> _cgRail, _cgChip, _cgTray, _cgAksi;
    Ref<Behaviour> _masukTray;
    Ref<Image> _penghalang;
    Ref<Transform> _slotGaya, _slotGayaInduk;
    size_t _slotGayaUrut = 0;
    bool _slotDipinjam = false;

    // What the action mirror last read, so an unchanged garage costs only comparisons.
    struct Cermin {
        bool ada = false;
        const ModPartData* item = nullptr;
        bool bisa = false;
        std::string harga, aksi, pakai, kosong;
    };
    Cermin _cermin, _cerminKiri;
    std::vector<Baris> _baris;
    size_t _nBaris = 0;
    int _nPreset = 0;
    std::string _pakaiLalu;
    std::vector<MotorPartType> _tipeWarna;
    std::vector<Blok> _blok;
    size_t _nBlok = 0;
    // The tabbed screen's categories, the garage cards its rows mirror and its palette.
    std::vector<TabKat> _tabKat;
    std::vector<Ref<ModItemUI>> _sumber;
    std::vector<const ModPartData*> _sumberData;
    std::vector<ModItemUI*> _bufSumber;
    std::vector<MotorPartType> _jenisWarna;
    int _wAktif = -1;
    std::vector<Bulat> _bulatPalet;
    size_t _nPalet = 0;
    Ref<WarnaPanelUI> _mesinWarna;
    float _cekIkonTab = 0;
    Ref<Image> _halangKiri, _halangKanan;
    Ref<Button> _btnIkonEks;
    Ref<Text> _txtIkonEks;
    Ref<Image> _ikIkonEks;
    // The save label and a type's worn id, read again only when the store or the editor changed.
    struct Ingat {
        std::uint64_t hitung = ~0ull;
        int tipe = -1;
        bool pratinjau = false;
        std::string nilai;
        float h = -1, s = -1, v = -1;
        int bahan = -1;
        const void* mesin = nullptr;
    };
    Ingat _ingatPakai, _ingatLabel;

    Ref<RectTransform> _panah;
    Ref<Button> _pKiri, _pTengah, _pKanan;
    Ref<Text> _tTengah, _txtAksi, _txtPilih, _txtAksiKiri, _txtSimpanWarna, _txtSimpanPostur;
    Ref<Image> _ikonAksi, _ikonAksiKiri;
    std::shared_ptr<Sprite> _spriteBulat;
};

}  // namespace zup::game
