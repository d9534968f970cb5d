/*
 * Declares the component behind the tape editor, which keeps two edits apart. The panel's session
 * lives in isi, bentuk, pas and mm, while the fields ending in Langsung hold a second set of
 * settings, shape and motor for drags made with the panel closed. Tabs are addressed by plain
 * index throughout, so a J_ constant, a LABEL_TAB entry and the tab argument of Rentang, Nilai,
 * SetNilai and TeksNilai must all mean the same tab. The state accessors hand out live pointers to
 * the component's own widgets and settings, not copies.
 */
#pragma once
// The garage editor of the tape wrap: the menu's right-hand tool for the tape
// chip opens a panel of thirteen tabs (kind and style, wraps, sizes, shifts,
// floor lift by zone, wrinkles, transparency, extra objects, tilt) with
// SIMPAN, BATAL and RESET; the tape's handles are dragged in the 3D view while
// it is open, and, with it closed and the tape chip selected, each finished
// drag is stored at once.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/decor/BungkusLakbanBentuk.h"
#include "game/decor/BungkusLakbanPegangan.h"
#include "game/decor/BungkusLakbanSetelan.h"
#include "game/decor/DecorPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace zup

namespace zup::game {

class BungkusLakbanBentuk;
class BungkusLakbanPegangan;
class MotorModManager;
class ZupModifUI;
struct BungkusLakbanPas;

class ZupAturLakban : public Behaviour {
public:
    // A mutable static rather than a constant, so the feature can be switched while the program
    // runs; the one value is shared by every includer of the header.
    static inline bool FITUR_AKTIF = true;
    // The order is tied to the J_ constants below: entry 6, "Naik", belongs to J_NAIK = 6.
    // Inserting a label in the middle means renumbering the constants after it and raising the
    // array size.
    static inline const std::array<std::string, 13> LABEL_TAB = {"Lakban", "Lilitan", "Ukuran", "Lebar", "Tebal",
                                                                 "Panjang", "Naik", "Maju", "Lekuk", "Kerut",
                                                                 "Tembus", "Objek", "Miring"};
    static inline const std::array<std::string, 4> LABEL_JENIS = {"Fragile", "Plastik", "Foil", "Polisi"};
    static inline const std::array<std::string, 3> LABEL_GAYA = {"Full", "Rapih", "Silang"};
    static constexpr int J_LAKBAN = 0, J_LILITAN = 1, J_UKURAN = 2, J_LEBAR = 3, J_TEBAL = 4, J_PANJANG = 5,
                         J_NAIK = 6, J_MAJU = 7, J_LEKUK = 8, J_KERUT = 9, J_TEMBUS = 10, J_OBJEK = 11, J_MIRING = 12;
    // Zones count from 0 to ZONA - 1, that is 0 to 4.
    static constexpr int MAKS_OBJEK = 8, ZONA = 5;
    static constexpr float GESER = 0.15f, LEKUK = 0.1f;
    static constexpr float LEBAR = 1400, TINGGI = 244;

    static void PasangOtomatis();
    static void PasangDi();
    static BungkusLakbanBentuk* BentukDi(MotorModManager* motor);
    static BungkusLakbanSetelan Salin(const BungkusLakbanSetelan& s);

    void Buka();
    void Tutup();
    bool Terbuka() const { return buka; }

    void PilihTab(int j, bool suara);
    std::pair<float, float> Rentang(int tab) const;
    float Nilai(int tab) const;
    void SetNilai(int tab, float v);
    // Static, so the text depends only on the tab and value passed in, not on the session.
    static std::string TeksNilai(int tab, float v);
    float NilaiZona() const;
    void SetZona(float v);
    bool DiZona(int i, int n) const;
    bool TabBerlaku(int tab) const;
    void AturTabTampil();
    void SaatGeser(float v);
    void Langkah(int arah);

    void PilihJenis(int i);
    void PilihGaya(int i);
    void PilihZona(int z);
    void PilihArahMiring(bool kiriKanan);
    void PilihKerutBagian(int b);
    void PilihBagian(bool bawah);
    void PilihObjek(int i);
    void IsiObjek();
    bool DiLilit(const std::string& jalur) const;

    void KlikSimpan();
    void KlikBatal();
    void KlikReset();

    void SaatTarik(int idx, Vector3 geser);
    // Settings and shape come in as arguments, so the same dragging code can serve either the
    // panel's session or the direct one.
    void TarikKe(BungkusLakbanSetelan* s, BungkusLakbanBentuk* b, int idx, Vector3 geser);
    void CekLangsung();
    void SelesaiLangsung();

    /// @name State (tests)
    ///@{
    int TabAktif() const { return tabAktif; }
    int ZonaAktif() const { return zonaAktif; }
    bool AturBawah() const { return aturBawah; }
    // Null while isi is empty. Otherwise it points into the optional itself: writes change the
    // running edit, and the pointer must not be kept past a reset of isi.
    BungkusLakbanSetelan* EditIsi() { return isi ? &*isi : nullptr; }
    BungkusLakbanBentuk* BentukLangsung() const { return bentukLangsung.get(); }
    BungkusLakbanPegangan* Pegangan() const { return peg.get(); }
    GameObject* Panel() const { return panel.get(); }
    Slider* SliderNilai() const { return slider.get(); }
    Text* TeksNilaiObj() const { return nilai.get(); }
    const std::vector<std::string>& ObjekJalur() const { return objekJalur; }
    ///@}

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    bool SiapkanPanel();
    void TandaiBagian();
    void TandaiPilihan();
    void Pratinjau();
    void JagaSesi();
    decor::Pilih TombolPilih(Transform* induk, const std::string& nama, const std::string& teks, float lebar,
                             std::function<void()> klik, float ukuran = 30);
    static float Langkahnya(int tab);

    Ref<ZupModifUI> ui;
    decor::PanelGaya gaya;
    Ref<GameObject> panel;
    std::vector<decor::Tab> tab;
    Ref<Text> judul;
    Ref<GameObject> grupSlider, grupPilih, grupZona, grupBagian, grupObjek, grupMiring, grupKerut;
    std::vector<decor::Pilih> jenis, gayaTombol, zona, bagianTombol, objekTombol, miringTombol, kerutTombol;
    Ref<Text> teksObjekKosong;
    Ref<Slider> slider;
    Ref<Text> nilai;
    std::vector<Ref<Transform>> objekGo;
    std::vector<std::string> objekJalur;
    int tabAktif = 0;
    // Starts on the middle one of the five zones, with two below it and two above.
    int zonaAktif = 2;
    bool aturBawah = false;
    bool miringKiri = false;
    int kerutBagian = 0;
    Ref<BungkusLakbanPegangan> peg;
    // The initial -1 can't be a valid handle index, so it stands apart from handle 0.
    int tarikIdx = -1;
    Vector3 tarikAwal{0, 0, 0};
    bool buka = false;
    bool mengisi = false;
    Ref<GameObject> aksiGarasi;
    Ref<MotorModManager> mm;
    // Empty means there are no panel settings to edit; EditIsi turns that state into null.
    std::optional<BungkusLakbanSetelan> isi;
    Ref<BungkusLakbanBentuk> bentuk;
    // A plain pointer among Ref fields: it holds no reference to its target and must be reset by
    // hand when that target goes away.
    const BungkusLakbanPas* pas = nullptr;
    Ref<BungkusLakbanBentuk> bentukLangsung;
    Ref<MotorModManager> mmLangsung;
    std::optional<BungkusLakbanSetelan> isiLangsung;
    float cekLangsung = 0;
    bool daftarTerpasang = false;
};

}  // namespace zup::game
