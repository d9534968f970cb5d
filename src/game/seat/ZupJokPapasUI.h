#pragma once
// The garage editor of the custom seat, built in code on the modification menu's
// own object: tabs for the named models, the seat's parts, its position and its
// skin; every change shows at once on the garage bike's seat, SIMPAN stores it in
// the bike's seat file, sends it to the room and marks the cloud upload, BATAL
// puts the stored seat back. Offered as the "PAPAS JOK" chip button beside a
// seat chip and as the "Jok" tool chip.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/fitment/panel/KerangkaPanel.h"
#include "game/seat/JokPapasSetelan.h"
#include "platform/core/Component.h"

namespace zup {
class Button;
class Image;
class InputField;
class Outline;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
}  // namespace zup

namespace zup::game {

class GarageLiveryManager;
class JokPapas;
class MotorModManager;

class ZupJokPapasUI : public Behaviour {
public:
    /// @name Switches and layout
    ///@{
    static inline bool FITUR_AKTIF = true;
    static constexpr bool TabJokTampil = false;
    static constexpr float LEBAR_PANEL = 760;
    static constexpr float PAD = 40;
    static constexpr float TINGGI_TAB = 84;
    static constexpr float TINGGI_BARIS = 78;
    static constexpr float TINGGI_CATATAN = 60;
    static constexpr float TINGGI_TOMBOL = 96;
    static constexpr float LEBAR_PIL = 190;
    static constexpr float TINGGI_PIL = 60;
    static constexpr int JUMLAH_BARIS = 7;
    ///@}

    /// @name Tabs and controls
    ///@{
    static constexpr int T_JOK = 0, T_MODEL = 1, T_BENTUK = 2, T_POSISI = 3, T_GAMBAR = 4;
    static const std::array<const char*, 5> LABEL_TAB;
    static constexpr int F_GESER_U = 10, F_GESER_V = 11, F_SKALA_U = 12, F_SKALA_V = 13, F_PUTAR = 14;
    static constexpr int JUMLAH_KONTROL = 36;
    static const std::array<const char*, JUMLAH_KONTROL> NAMA_F;
    static const std::array<float, JUMLAH_KONTROL> MIN_F;
    static const std::array<float, JUMLAH_KONTROL> MAKS_F;
    static const std::array<const char*, JUMLAH_KONTROL> KATA_KURANG;
    static const std::array<const char*, JUMLAH_KONTROL> KATA_LEBIH;
    static const std::array<std::vector<int>, 7> ISI_BAGIAN;
    static const std::array<const char*, 7> NAMA_BAGIAN;
    static const std::array<const char*, 7> CATATAN_BAGIAN;
    static const std::vector<int> ISI_POSISI;
    static const std::vector<int> ISI_GAMBAR;
    static const std::array<const char*, 2> JENIS_KULIT;
    ///@}

    /// @name Control values
    ///@{
    /// The field of a control number (any other number: `putar`).
    static float Ambil(const JokPapasSetelan& s, int n);
    static void Pasang(JokPapasSetelan& s, int n, float v);
    /// The value as the row shows it (untranslated words) and whether it is the neutral state.
    static std::string TeksNilai(int n, float v, bool& netral);
    ///@}

    /// @name Self-install
    ///@{
    static void PasangOtomatis();
    static void PasangDi();
    ///@}

    struct Tab {
        Ref<Text> teks;
        Ref<Image> garis;
    };
    struct Baris {
        Ref<GameObject> go;
        Ref<Text> nama;
        Ref<Text> nilai;
        Ref<Slider> slider;
        int field = -1;
    };

    void awake() override;
    void update() override;
    void onDestroy() override;

    /// @name Opening and closing
    ///@{
    void BukaDariChip();
    void Buka();
    void Tutup(bool batal);
    void KlikSimpan();
    void KlikBatal();
    void KlikStandar();
    void JagaSesi();
    bool BolehAtur();
    JokPapas* JpGarasi();
    bool JokBisaDibentuk();
    ///@}

    /// @name Tabs and rows
    ///@{
    void PilihTab(int tab, bool bunyi);
    void PilihBagian(int bagian);
    void PasangBaris();
    void IsiBaris();
    void SaatGeser(int baris, float v);
    void TulisNilai(int baris, float v);
    void Pratinjau();
    void Catatan(const std::string& teks);
    ///@}

    /// @name MODEL, JOK, KULIT
    ///@{
    void KlikModel(int i);
    void KlikModelBaru();
    void KlikModelTimpa();
    void KlikModelNama();
    void KlikModelHapus();
    void KlikNamaOke();
    void KlikNamaBatal();
    void SegarkanModel();
    void TandaiModel();
    void KlikJok(int i);
    void TandaiJok();
    void KlikJenisKulit(int i);
    void KlikMotif(int m);
    void KlikWarnaKulit(int i);
    void KlikBahan(int i);
    void TandaiKulit();
    void KlikUnduh();
    void KlikPasang();
    void KlikLepas();
    bool SiapkanLivery();
    void KembalikanStatusLivery();
    ///@}

    /// @name State (read by tests and the app)
    ///@{
    bool TerBuka() const { return _buka; }
    int TabAktif() const { return _tabAktif; }
    int BagianAktif() const { return _bagianAktif; }
    int ModelPilih() const { return _modelPilih; }
    bool HapusSiap() const { return _hapusSiap; }
    const std::optional<JokPapasSetelan>& Setelan() const { return _s; }
    const std::vector<Baris>& DaftarBaris() const { return _baris; }
    std::string TeksCatatan() const;
    GameObject* Panel() const { return _panel.get(); }
    GameObject* Pil() const { return _pilChip.pil.get(); }
    GameObject* PopupNama() const { return _popupNama.get(); }
    InputField* IsianNama() const;
    bool TabTampil(int tab) const;
    std::vector<std::string> LabelJok() const;
    ///@}

private:
    bool SiapkanPanel();
    bool SiapkanPopupNama();
    GameObject* BuatPil();
    void bangunIsiJok(Transform& isi);
    void bangunIsiModel(Transform& isi);
    void bangunIsiKulit(Transform& isi);
    RectTransform* GrupChip(Transform& induk, const std::string& nama, const std::string& label,
                            const std::vector<std::string>& teks, std::vector<Ref<Image>>& latar,
                            std::vector<Ref<Text>>& label2, void (ZupJokPapasUI::*klik)(int));
    Button* Tombol(Transform& induk, const std::string& nama, const std::string& teks, float ukuran, const Color& latar,
                   const Color& warnaTeks, float tinggi, float lebarFleks, Image** kotak = nullptr);
    void Tandai(std::vector<Ref<Image>>& latar, std::vector<Ref<Text>>& teks, int pilih);
    static void Nyala(GameObject* go, bool nyala);
    void klikDengan(Button* b, void (ZupJokPapasUI::*fn)());
    void klikDengan(Button* b, void (ZupJokPapasUI::*fn)(int), int i);
    const std::vector<int>& daftarBaris() const;

    Ref<ZupModifUI> _ui;
    std::shared_ptr<ZupModifUI::ToolEntry> _alat;
    Ref<MotorModManager> _mmCache;
    Ref<JokPapas> _jpCache;
    GayaPanel _gaya;
    PilChip _pilChip;
    TahanGarasi _garasi;
    bool _pilTetap = false;

    Ref<GameObject> _panel;
    std::vector<Tab> _tab;
    std::vector<Ref<GameObject>> _tombolTab;
    std::vector<Baris> _baris;
    Ref<ScrollRect> _gulirIsi;
    Ref<Text> _catatan;
    Ref<GameObject> _grupJok, _grupModel, _grupBagian, _grupMotif, _grupKulit, _barisMotifLain, _barisUnduh;
    std::vector<Ref<Image>> _latarBagian;
    std::vector<Ref<Text>> _teksBagian;
    int _bagianAktif = 2;
    int _tabAktif = T_MODEL;

    // MODEL
    std::vector<Ref<GameObject>> _tombolModel;
    std::vector<Ref<Image>> _latarModel;
    std::vector<Ref<Text>> _teksModel;
    int _modelPilih = -1;
    bool _hapusSiap = false;
    Ref<GameObject> _popupNama;
    Ref<InputField> _isianNama;
    // JOK
    std::vector<Ref<Image>> _latarJok;
    std::vector<Ref<Text>> _teksJok;
    std::vector<std::string> _kunciJok;
    // KULIT
    std::vector<Ref<Image>> _latarMotif;
    std::vector<Ref<Text>> _teksMotif;
    std::vector<Ref<Image>> _latarBahan;
    std::vector<Ref<Text>> _teksBahan;
    std::vector<Ref<Outline>> _tandaKulit;
    // Livery link
    Ref<GarageLiveryManager> _glm;
    Ref<Text> _statusLama;
    bool _statusDipinjam = false;

    bool _buka = false;
    bool _mengisi = false;
    Ref<JokPapas> _jp;
    std::optional<JokPapasSetelan> _s;
};

}  // namespace zup::game
