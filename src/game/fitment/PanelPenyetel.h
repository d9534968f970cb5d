#pragma once
// The bar the garage's adjuster panels (bushings, paddock stand, underbone)
// dock at the bottom of the modification menu: a title and a row of tabs, one
// control row (a slider with "-", "+" and a readout, or a panel's own choice
// row) and RESET, BATAL, SIMPAN. Every change is previewed on the bike, only
// SIMPAN stores it, and every way of closing brings the stored record back.
// A panel gives its tabs, ranges, readouts and record as overrides; the
// controls are built with the shared editor panel frame.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "game/fitment/panel/KerangkaPanel.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class MotorModManager;
class ZupModifUI;

class PanelPenyetel : public Behaviour {
public:
    using K = KerangkaPanel;

    /// @name Sizes in units of the menu's canvas
    ///@{
    static constexpr float LEBAR = 1360, TINGGI = 170, BAWAH = 16;
    static constexpr int PAD_X = 20, PAD_Y = 14;
    static constexpr float JARAK = 8, JARAK_BARIS = 10;
    static constexpr float TINGGI_TAB = 60, TINGGI_KONTROL = 72, TINGGI_TOMBOL = 64;
    static constexpr float LEBAR_TAB = 128, LEBAR_PLUS = 72, LEBAR_NILAI = 170, LEBAR_JUDUL = 220;
    static constexpr float LEBAR_RESET = 130, LEBAR_BATAL = 140, LEBAR_SIMPAN = 170;
    ///@}

    struct Tab {
        Ref<GameObject> go;
        Ref<Text> teks;
        Ref<Image> garis;
    };

    /// @name Readouts (invariant culture)
    ///@{
    /// v × faktor as "+0.0;-0.0;0" and the unit; a product below 0.05 in size reads "0".
    static std::string TeksPanjang(float v, float faktor, const char* satuan);
    static std::string TeksMm(float v) { return TeksPanjang(v, 1000, " mm"); }
    /// Rounded half to even, "°".
    static std::string TeksDerajat(float v);
    /// v × 100 rounded half to even, "%".
    static std::string TeksPersen(float v);
    ///@}

    void Buka();
    void Tutup();
    void PilihTab(int j, bool bunyi);
    void SaatGeser(float v);
    void Langkah(int arah);
    void KlikReset();
    void KlikBatal();
    void KlikSimpan();

    bool Terbuka() const { return _buka; }
    int TabAktif() const { return _tabAktif; }
    GameObject* Panel() const;
    Slider* SliderNilai() const;
    Text* Readout() const;
    Text* Judul() const;
    const std::vector<Tab>& Tabs() const { return _tab; }

    void awake() override;
    void update() override;
    void onDestroy() override;

protected:
    /// What differs between panels in the shared build.
    struct Bentuk {
        const char* nama = "";
        float lebarTab = LEBAR_TAB;
        float ukuranTab = 30;
        bool judul = true;
        /// The tab that shows the panel's choice row instead of the slider; -1 for none.
        int tabPilihan = -1;
    };
    virtual const Bentuk& bentuk() const = 0;
    virtual const std::vector<std::string>& LabelTab() const = 0;
    virtual float LangkahTab(int j) const = 0;
    virtual void Rentang(int j, float& min, float& maks) const = 0;
    virtual float Nilai(int j) const = 0;
    virtual void SetNilai(int j, float v) = 0;
    virtual std::string TeksNilai(int j, float v) const = 0;

    /// The opening's own checks, the build (SiapkanPanel) and the record; false stays closed.
    virtual bool Mulai() = 0;
    /// After the remembered tab is selected at opening: marks and previews.
    virtual void SetelahMulai() {
        TandaiPilihan();
        Pratinjau();
    }
    /// The record as the live preview of the bike, re-fitted at once.
    virtual void Pratinjau() = 0;
    virtual void HapusPratinjau() = 0;
    /// Re-fits the adjusted part from what is stored.
    virtual void TerapkanTersimpan() = 0;
    /// RESET: the defaults into the record.
    virtual void IsiBawaan() = 0;
    /// SIMPAN: stores the record; false closes without the backup check and the cloud call.
    virtual bool SimpanIsi() = 0;
    virtual bool AdaTarget() const = 0;
    /// The stored key and what it holds now, for the log.
    virtual std::string Tersimpan() const = 0;
    virtual std::string IdMotor() const = 0;
    virtual MotorPartType TipeCadangan() const = 0;
    /// The per-frame guard: false closes the panel.
    virtual bool MasihSah() = 0;
    /// Marks the choice row and the panel's other controls from the record.
    virtual void TandaiPilihan() {}
    /// Controls at the start of the tab row, before the tabs.
    virtual void BangunAwalTab(Transform& baris) {}
    /// Controls in the control row between the slider and the buttons.
    virtual void BangunKontrol(Transform& kontrol) {}
    /// Pieces of the panel outside its layout.
    virtual void BangunLuar(RectTransform& panel) {}
    /// After closing: forgets the session.
    virtual void Lupakan() {}
    /// A built text's final look (the paddock panel takes the theme's text style).
    virtual void GayakanTeks(Text& t, float ukuran) {}
    /// After a slider change wrote the record, before the preview.
    virtual void SaatDiubah() {}
    /// Between the tab labels and the slider filling of PilihTab.
    virtual void SaatPilihTab() {}
    virtual void SaatDihancurkan() {}

    /// The hidden "ATUR" chip button that opens the bar: accent box, the menu's tool icon and
    /// "ATUR"; with gayaMenu, the look of the menu's own tool button when it lends one.
    GameObject* BuatPilAtur(const std::string& nama, bool gayaMenu);
    static constexpr float LEBAR_PIL = 168, TINGGI_PIL = 60;
    /// Builds the bar once; false without the menu's screen.
    bool SiapkanPanel();
    /// The shared text builder followed by GayakanTeks.
    Text* Teks(const std::string& nama, Transform& induk, const std::string& isi, float ukuran, const Color& warna,
               TextAnchor rata, bool tebal);
    /// The panel's text look, shrinking to stay whole.
    void Rapikan(Text& t, float ukuran);
    /// Shows the panel sized to its parent, hides the menu's main area and the garage's item list.
    void Tampilkan();
    static void Nyala(GameObject* go, bool on);
    /// The garage's bike on show, or none.
    static MotorModManager* MotorGarasi();
    /// The translated text in the shared message popup, when there is one.
    static void Pesan(const std::string& teks);
    /// "key = stored text", or "key dihapus" when the key is gone.
    static std::string IsiKunci(const std::string& kunci);
    /// The kit's guard: the menu open, its main area hidden, the bike still on show and its slot
    /// of the type still holding a part object.
    bool JagaSlot(MotorModManager* mm, MotorPartType tipe) const;
    /// Offers Buka as the menu's right-hand tool for these types while the switch holds; the
    /// tools go with the component.
    void DaftarAlat(std::initializer_list<MotorPartType> tipe, const bool& aktif);

    Ref<ZupModifUI> _ui;
    GayaPanel _gaya;
    Ref<GameObject> _panel;
    Ref<Text> _judul;
    std::vector<Tab> _tab;
    Ref<GameObject> _grupSlider;
    Ref<Slider> _slider;
    Ref<Text> _nilai;
    int _tabAktif = 0;
    bool _buka = false;
    bool _mengisi = false;
    TahanGarasi _garasi;
    std::vector<std::shared_ptr<int>> _alat;
};

}  // namespace zup::game
