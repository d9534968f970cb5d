#pragma once
// The dyno room's tuning computer "KOMPUTER": four knobs (pilot jet, needle
// clip, main jet, timing), pulls recorded in a series of five with their
// curves, the mechanic's advice, a cooldown after five failed pulls in a row,
// and saving the tune through the engine model so it counts in every race.
// A plain object the room owns; the room calls Masuk, Tick, Tarik and friends.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/engine/DynoManager.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace zup {
class Button;
class Canvas;
class Font;
class GameObject;
class Image;
class PreferenceStore;
class RawImage;
class RectTransform;
class Sprite;
class Text;
class Transform;
class UiTexture;
}  // namespace zup

namespace zup::game {

class DynoRuang;

class DynoSetelanUI {
public:
    /// @name Switches
    ///@{
    static inline bool FITUR_AKTIF = true;
    static inline int BIAYA_SESI = 0;
    static inline bool METER_JARAK = true;
    static inline bool PANDU_LANGKAH = true;
    static inline bool NILAI_DI_DAFTAR = true;
    static inline bool JEDA_GAGAL_AKTIF = true;
    ///@}
    /// Compact mode: lasts for the app's run, never saved.
    static inline bool _ringkas = false;
    /// One-shot: open the panel on the next entry (cleared when read).
    static inline bool BukaPanelSaatMasuk = false;

    static constexpr int SESI_TARIKAN = 5;
    static constexpr int GAGAL_MAKS = 5;
    static constexpr int JEDA_DTK = 120;
    static constexpr const char* SLOT_IKLAN_JEDA = "rw_dyno_jeda";
    static constexpr const char* KUNCI_GAGAL = "ZUP_DYNOGAGAL_";
    static constexpr const char* KUNCI_JEDA = "ZUP_DYNOJEDA_";
    static constexpr const char* KUNCI_PANDUAN = "DYNO_PANDUAN_DILIHAT";
    static constexpr const char* KUNCI_SELAMAT = "ZUP_MONSTER_SELAMAT_";

    /// @name The knobs, by index
    ///@{
    static constexpr std::array<const char*, 4> JudulKarbu{"PILOT JET", "KLIP JARUM", "MAIN JET", "TIMING"};
    static constexpr std::array<const char*, 4> JudulInjeksi{"BENSIN BAWAH", "BENSIN TENGAH", "BENSIN ATAS", "TIMING"};
    static constexpr std::array<const char*, 4> PendekKarbu{"Pilot", "Jarum", "Main", "Timing"};
    static constexpr std::array<const char*, 4> PendekInjeksi{"Bawah", "Tengah", "Atas", "Timing"};
    static constexpr std::array<const char*, 4> Zona{"gas 0-1/4", "gas 1/4-3/4", "gas 3/4-penuh", "pengapian"};
    static constexpr std::array<int, 4> KMin{30, 1, 90, 22};
    static constexpr std::array<int, 4> KMaks{54, 5, 140, 42};
    static constexpr std::array<int, 4> KLangkah{1, 1, 2, 1};
    static constexpr std::array<int, 4> Pabrik{40, 3, 112, 30};
    static constexpr std::array<int, 4> UrutanLangkah{2, 1, 0, 3};
    ///@}
    static constexpr float MeterAfr = 1.6f;
    static constexpr float MeterTiming = 6;

    /// One pull.
    struct Tarikan {
        int pilot = 40, jarum = 3, main = 112, timing = 30;
        int rpmDk = 0, rpmNm = 0;
        int statusTiming = 0;
        int skor = 0;
        int tipe = 0;
        int dtTiming = 0;
        bool pabrik = false;
        float speed = 0;
        float aksel = 1;
        float dkP = 0, nmP = 0;
        float afrB = 13, afrT = 13, afrA = 13;
        std::vector<float> dk, nm, afr;

        int nilai(int k) const { return k == 0 ? pilot : k == 1 ? jarum : k == 2 ? main : timing; }
        float afrZona(int k) const { return k == 0 ? afrB : k == 1 ? afrT : afrA; }
    };

    /// @name The graph texture
    ///@{
    static constexpr int TW = 512, TH = 240;
    static constexpr int AfrY0 = 6, AfrY1 = 58, PlotY0 = 74, PlotY1 = 232;
    static constexpr int TepiKiri = 2, TepiKanan = 2;
    static constexpr float AfrMin = 11.5f, AfrMaks = 15.0f;
    static constexpr int GarisMaks = 2048;
    static constexpr float LebarTombolKepala = 1042;
    ///@}

    DynoSetelanUI(DynoRuang& ruang, int titik);
    ~DynoSetelanUI();
    DynoSetelanUI(const DynoSetelanUI&) = delete;
    DynoSetelanUI& operator=(const DynoSetelanUI&) = delete;

    /// @name What the room calls
    ///@{
    void Bangun(Canvas* kanvas, Transform* tirai, std::shared_ptr<Font> font);
    void Masuk(const std::string& motorID, const std::string& namaMotor, bool bukaPanel);
    void BukaDariRuang();
    void BukaRacikDariRuang();
    void Tarik();
    void Pesan(const std::string& isi);
    void Tick();
    bool TanganiKembali();
    void Keluar();
    void Buang();
    bool Aktif() const { return _aktif; }
    bool PanelTampil() const;
    bool RacikDipinjam() const { return _racikDipinjam; }
    static bool ModeRuang();
    bool InfoTampil() const;
    /// The TARIK button's rectangle while it is shown.
    RectTransform* RectTarik() const;
    bool AreaBebas(float& bawah, float& atas) const;
    ///@}

    /// @name The controls' operations
    ///@{
    void TampilPanel(bool tampil);
    void Putar(int i, int arah);
    void ResetSetelan();
    void SesiBaru();
    void HapusTarikan();
    void PilihBaris(int i);
    void Simpan();
    void TesSpeed();
    void BukaRacik();
    void TombolKeluarKepala();
    void TampilPanduan();
    void NontonIklanJeda();
    ///@}

    /// @name State
    ///@{
    bool SudahDitarik() const;
    bool SamaDenganTersimpan() const;
    int JedaSisa() const;
    void HapusJeda();
    const std::vector<Tarikan>& runs() const { return _runs; }
    int banding() const { return _banding; }
    const std::array<int, 4>& nilai() const { return _nilai; }
    void aturNilai(const std::array<int, 4>& v) { _nilai = v; }
    const std::string& pesan() const { return _pesan; }
    DynoManager::Status status() const { return _status; }
    bool injeksi() const { return _injeksi; }
    bool tarikJalan() const { return _tarikJalan; }
    bool lagiIklan() const { return _lagiIklan; }
    std::string teksMekanik() const;
    float base() const { return _base; }
    float maks() const { return _maks; }
    float yMaks() const { return _yMaks; }
    float faktorDk() const { return _faktorDk; }
    float dkStd() const { return _dkStd; }
    const std::vector<uint32_t>& piksel() const { return _px; }
    ///@}

    /// @name Judging a pull (pure)
    ///@{
    static std::string JarakAfr(float afr);
    static std::string JarakTiming(int selisih);
    static bool KenopPas(const Tarikan& t, int k);
    static int LangkahKini(const Tarikan* t);
    static float PosisiMeter(const Tarikan& t, int k);
    static std::string SaranLangkah(const Tarikan& t, bool injeksi);
    static std::string VonisTarikan(const Tarikan* t);
    static std::string Hasil(const std::vector<Tarikan>& runs, int i);
    static std::string Perubahan(const std::vector<Tarikan>& runs, int i, bool injeksi);
    struct Chip {
        std::string teks;
        Color warna;
    };
    /// The status chip under knob k, against the last pull (none: no pull).
    static Chip ChipKenop(DynoManager::Status status, const Tarikan* akhir, int k, int nilai);
    /// The mechanic's text without its prefix.
    static std::string Mekanik(const std::string& pesan, DynoManager::Status status, bool lemah, const Tarikan* akhir,
                               bool injeksi);
    static std::string Judul(int k, bool injeksi);
    static std::string Pendek(int k, bool injeksi);
    ///@}

    /// @name Formats
    ///@{
    static bool KomaDesimal();
    static std::string Ribu(long long v);
    static std::string Koma(double v, int desimal);
    static std::string Persen(double rasio);
    static std::string Bulat(double v);
    static std::string Kmj(float speed);
    static std::string Kecil(const std::string& satuan);
    static std::string Jam(int detik);
    static std::string NilaiKenop(int k, int v, bool injeksi);
    ///@}

    /// @name Graph arithmetic and drawing on a 512 x 240 buffer (row 0 at the bottom)
    ///@{
    static int XIdx(float f);
    static int YPlot(float v, float yMaks);
    static int YAfr(float a);
    /// Sets the pixel when inside; false otherwise.
    static bool Titik(std::vector<uint32_t>& px, int x, int y, uint32_t warna);
    /// Bresenham from (x0, y0) to (x1, y1), thick adds the pixels above and below; returns the pixels stepped.
    static int Garis(std::vector<uint32_t>& px, int x0, int y0, int x1, int y1, uint32_t warna, bool tebal);
    ///@}

    /// How the panel fits a parent of that size (no rectangle: 1920 x 1080).
    struct Sesuai {
        bool regang = true;
        float skala = 1;
        Vector2 ukuran{1920, 1080};
    };
    static Sesuai HitungSesuai(float lebar, float tinggi);
    /// The cooldown's seconds left for a stored end (ticks text) at now (ticks).
    static int SisaDariTeks(const std::string& teks, int64_t sekarang);

    /// The app's "now" in 100-nanosecond ticks since 1 January of year 1, UTC.
    static int64_t SekarangTicks();

    /// The screen's objects (built by Bangun).
    struct Layar;

private:
    struct Kenop;
    struct Angka;
    struct Baris;

    // Logic
    void BacaStatus();
    void IsiKenopAwal();
    void HitungSkala();
    void HitungInjeksi();
    void CatatGagal(const Tarikan& t);
    void UmumkanHasil(const Tarikan& t);
    void KembalikanRacik();
    bool PinjamRacik();
    void SelesaiTarik();
    bool Sibuk() const;
    bool RacikanDiBawahStandar() const;
    float DkDari(float speed) const;

    // Screen
    void Sesuaikan();
    void SegarkanSemua();
    void SegarkanKepala();
    void SegarkanAngka();
    void SegarkanKenop();
    void SegarkanDaftar();
    void SegarkanTombol();
    void SegarkanRingkas();
    void SegarkanJudulGrafik();
    void SegarkanMekanik();
    void SetRingkas(bool on);
    void BikinLabelY();
    void GambarLatar();
    void GambarKurva(const Tarikan& t, int a, int b);
    void TandaPuncak(const Tarikan& t);
    void GambarUlang();
    void GambarBanding();
    void Unggah();
    void TampilInfo(const std::string& judul, const std::string& isi, bool besar);
    void TutupInfo();
    void InfoKenop(int k);
    void InfoAngka(int k);
    void InfoGrafik();
    std::string InfoTopSpeed();
    std::string TeksDk(float v) const;
    std::string TeksNm(float v) const;
    void JudulMenarik(int rpm);
    void TombolKeluarLabel(const std::string& label);
    std::vector<float> SkalaLangkah() const;
    void TampilkanPanel(bool tampil);
    void SembunyiKomputer();
    void SembunyiPetunjukGrafik();
    bool TarikBisaDitekan() const;
    Transform& PanelTransform() const;

    DynoRuang& _r;
    int _n;
    std::vector<Tarikan> _runs;
    bool _aktif = false, _tarikJalan = false;
    int _banding = -1, _digambar = 0;
    std::string _pesan;
    std::string _motorID;
    std::string _kunciJeda;
    std::string _judulKepala;
    DynoManager::Status _status = DynoManager::Status::Standar;
    int _skor = 0;
    int32_t _versiRacikan = 0;
    float _base = 80, _racikMaks = 80, _maks = 81;
    float _dkStd = 8.8f, _dkMaks = 9.24f, _yMaks = 10.35f, _faktorDk = 0;
    bool _injeksi = false, _bikeManual = false;
    bool _racikDipinjam = false, _racikDariRuang = false;
    Ref<GameObject> _racikPanel;
    Ref<Transform> _racikInduk;
    int _racikUrut = 0;
    std::vector<Ref<Canvas>> _racikKanvas;
    int _rpmTampil = -1;
    int _panasLalu = INT32_MIN;
    int _jedaLalu = -1;
    // The stored cooldown end as last read, and the store's state it was read at.
    mutable const PreferenceStore* _jedaToko = nullptr;
    mutable uint64_t _jedaVersi = 0;
    mutable std::string _jedaKunci;
    mutable std::optional<int64_t> _jedaAkhir;
    bool _lagiIklan = false;
    bool _tesDikonfirmasi = false;
    std::array<int, 4> _nilai = Pabrik;
    std::vector<uint32_t> _px;
    std::unique_ptr<Layar> _l;
    /// Held while this object lives: a late advert callback checks it before touching anything.
    std::shared_ptr<bool> _hidup = std::make_shared<bool>(true);
};

}  // namespace zup::game
