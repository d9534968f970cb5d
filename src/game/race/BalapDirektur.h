#pragma once
// The offline race director: runs one race against AI riders from the moment the race
// manager has spawned the player's bike until the result. It owns the phases, the racer
// list, the start-up (cover, settling, grid poses), the start screen, the flag start or
// countdown with its beeps, GO, the per-frame standings and the wrong-way and off-track
// watch, pause, quick restart and exit. The race manager keeps spawning, finish lines,
// the finisher count and the money; the director talks to it directly.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/netsync/BalapKlonAman.h"
#include "game/race/RaceManager.h"
#include "game/race/TahapBalap.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class AudioClip;
class BikeInputProvider;
class AudioSourceComponent;
class Canvas;
class Collider;
class RideBody;
class RigidBody;
class RodalajuBikeController;
struct RaycastHit;
class Text;
}  // namespace zup

namespace zup::game {

class BalapIntroKamera;
class BalapLayarHasil;
class BalapLintasan;
class BalapRekaman;
class BalapTatap;
class BalapUI;


/// The phase event: listeners may be added or removed while it is raised; a throwing
/// listener is logged and the others still hear it.
class AcaraTahap {
public:
    using Pendengar = std::function<void(TahapBalap)>;
    uint64_t tambah(Pendengar p);
    void hapus(uint64_t id);
    void bersihkan();
    size_t jumlah() const { return _isi.size(); }
    void naikkan(TahapBalap t) const;

private:
    struct Isi {
        uint64_t id;
        Pendengar p;
        bool hidup;
    };
    std::vector<std::shared_ptr<Isi>> _isi;
    uint64_t _berikut = 1;
};

class BalapDirektur : public Behaviour {
public:
    /// One racer: the manager's entry plus what the director knows of it.
    struct Pembalap {
        std::shared_ptr<RaceManager::RacerInfo> info;
        Ref<RodalajuBikeController> bike;
        std::string nama;
        std::string julukan;
        std::string motor;
        bool pemain = false;
        /// The AI rider (none for the player, and until the director's AI exists).
        Ref<Behaviour> ai;
        const PembalapAIDaftar::Profil* profil = nullptr;
        float progres = 0;
        float lateral = 0;
        int petunjuk = -1;
        float waktu = -1;
        Vector3 gridPos;
        Quaternion gridRot = Quaternion::identity();
        Transform* T() const;
    };

    /// @name Switches
    ///@{
    static inline bool FITUR_AKTIF = true;
    static inline bool pakaiIntro = true;
    static inline bool pakaiLayarStart = true;
    static inline bool pakaiStartSempurna = true;
    static inline bool pakaiAbaAba = true;
    static inline bool LewatiIntroBerikut = false;
    static inline bool pakaiAIBaru = true;
    static inline bool logAI = false;
    static inline bool TesLompat = false;
    static inline bool pakaiHighlight = true;
    /// A fixed flag delay in seconds (scripted runs); not above 0: drawn from [ABA_MIN, ABA_MAKS].
    static inline float AbaTetap = -1;
    static constexpr std::array<float, 5> GESER_MARKA = {0, 0.75f, -0.75f, 1.5f, -1.5f};
    static constexpr std::array<const char*, 10> NAMA = {"Bang Jalu", "Ucup",  "Kang Dadang", "Opik",  "Bagas",
                                                         "Mas Gober", "Jaka", "Asep",       "Rendi", "Babeh Ojak"};
    static constexpr std::array<const char*, 8> JULUKAN = {"Raja Tikungan",     "Si Paling Ngebut", "Joki Subuh",
                                                           "Anak Bengkel",      "Penguasa Lurusan", "Rem Blong",
                                                           "Spesialis Start",   "Si Kalem"};
    ///@}

    /// @name Constants
    ///@{
    static constexpr float ABA_MIN = 2, ABA_MAKS = 4;
    static constexpr float MASA_TENGGANG = 20;
    static constexpr float HIJAU_MIN = 0.62f, HIJAU_MAX = 0.82f;
    static constexpr float MERAH = 0.95f;
    static constexpr float BOOST_DTK = 1, BOOST_AKSEL = 7;
    static constexpr float SELIP_DTK = 0.7f;
    static constexpr float PELUANG_AI_SEMPURNA = 0.35f;
    static constexpr int TIP_MAKS = 3;
    static constexpr float JARAK_SAMPING = 1.7f, JARAK_BARIS = 3;
    static constexpr float JARAK_BARIS_MIN = 1.25f, JARAK_BARIS_MAKS = 1.6f;
    static constexpr float PINDAI_MAKS = 22;
    static constexpr float AMAN_MIN = 3;
    static constexpr float JARAK_PISAH = 2.4f;
    static constexpr float KUNCI_LAJUR_AWAL = 3;
    static constexpr float JARAK_TANGAN_AI = 20;
    ///@}

    /// @name Tones of the start beeps
    ///@{
    static constexpr int RATE_NADA = 22050;
    static std::shared_ptr<AudioClip> BikinNada(const std::string& nama, float hz, float dtk);
    ///@}

    static BalapDirektur* Instance() { return _instance.get(); }
    static AcaraTahap& OnTahapBerubah();
    /// The live director, or a new object "BalapDirektur (v2)" carrying one for the manager.
    static BalapDirektur* Pasang(RaceManager& rm);
    /// Releases a bike's freeze (or makes the body dynamic without a controller).
    static void LepasBeku(RodalajuBikeController* c, RideBody* rb = nullptr);
    /// The active scene's map name for the start screen.
    static std::string NamaMap();

    /// @name State read by the race screens
    ///@{
    TahapBalap Tahap() const { return _tahap; }
    Ref<RaceManager> RM;
    float Jarum = 0;
    bool StartSempurnaDidapat = false;
    bool Dijeda = false;
    float SisaTenggang = -1;
    std::string NamaJuaraLawan;
    std::shared_ptr<BalapLintasan> Lintasan;
    float JarakFinish = 1;
    std::vector<Pembalap> pembalap;
    /// The race recording, made while the race is prepared.
    Ref<BalapRekaman> Rekaman;
    BalapUI* UIBalap() const;
    float KecepatanPuncak = 0;
    Pembalap* Pemain();
    const Pembalap* Pemain() const;
    /// Every racer that is not the player, in list order.
    std::vector<const Pembalap*> Lawan() const;
    ///@}

    /// @name Operations
    ///@{
    void Ketuk();
    void Jeda();
    void Lanjut();
    void Ulang();
    void UlangCepat();
    void KeGarasi();
    void SembunyikanHUD();
    void TampilkanHUD();
    void PemainKeLintasan();
    void Bangkitkan(Pembalap& p, float lajur);
    bool BolehFinish(Transform* t);
    void CatatFinish(RaceManager::RacerInfo& r);
    void LawanFinishDuluan(const std::string& nama);
    void PemainSelesai();
    int Hadiah(int dasar, int tempat);
    void TampilHasil(int tempat, int jumlah);
    void HadiahDigandakan(int total);
    ///@}

    /// @name Track scan and starting grid (BalapDirekturGrid.cpp)
    ///@{
    /// Plans the start row straight across the road at the player for n AI riders.
    void RencanaBaris(int n);
    /// AI rider i's grid pose: its row slot, else the fallback pattern, spawn points, a line behind.
    std::pair<Vector3, Quaternion> Grid(int i);
    /// Builds the track path on the manager's circuit and fixes the finish distance.
    void SiapkanLintasan();
    /// The path builder's road-centre callback; counts and logs the nodes.
    bool PusatJalanDi(const Vector3& p, const Vector3& dir, Vector3& pusat, float& setengah);
    /// The road across `mulai` along r, trying the marking shifts; out centre and full width.
    bool CariTengahJalan(const Vector3& mulai, const Vector3& r, bool log, Vector3& tengah, float& lebar) const;
    bool CariTengahJalanDari(const Vector3& mulai, const Vector3& r, bool log, Vector3& tengah, float& lebar) const;
    /// Ground, height and room for a bike at c; the refusal reason in alasanGrid().
    bool TitikGridSah(const Vector3& c, bool cekMotor, Vector3& tanah);
    /// The nearest ground under p that is neither a racer nor a moving body.
    bool TanahDi(const Vector3& p, float yRef, RaycastHit& hit) const;
    /// Width of the road surface from `mulai` along `arah` (same surface key, same height).
    float Pindai(const Vector3& mulai, const Vector3& arah, const RaycastHit& h0, int64_t k0) const;
    /// Collider id × 256 plus the texture cell (0..15) on a non-convex mesh collider.
    static int64_t KunciPermukaan(const RaycastHit& h);
    const std::vector<Vector3>& slotAI() const { return _slotAI; }
    bool adaBaris() const { return _adaBaris; }
    float setengahBaris() const { return _setengahBaris; }
    const Vector3& tengahBaris() const { return _tengahBaris; }
    const std::string& alasanGrid() const { return _alasanGrid; }
    ///@}

    /// @name Launch meter, perfect start and start safety (BalapDirekturStart.cpp)
    ///@{
    /// One running launch push or wheel-spin.
    struct Dorong {
        Ref<RideBody> rb;
        Ref<Transform> arah;
        float sampai = 0;
        bool selip = false;
    };
    /// One collider of a racer, with the component that owns it (gone: the collider is too).
    struct Kollider {
        Ref<Component> pemilik;
        Collider* c = nullptr;
    };
    /// Two racers that pass through each other for now.
    struct PasangHantu {
        std::vector<Kollider> a, b;
        std::shared_ptr<RaceManager::RacerInfo> pa, pb;
    };
    /// The player's throttle 0..1: the bike's input, the touch throttle, W or Up.
    float GasPemain();
    /// At GO: the needle's judgement, the player's push or wheel-spin, the AI riders' draws.
    void NilaiStartSempurna();
    void TambahDorong(RodalajuBikeController& bike, bool selip);
    /// Logs the follow camera's pose and speed feel as a start screen shows it.
    static void CatatKameraStart();
    /// At GO: every pair of racers stops colliding until they have spread out.
    void MulaiStartAman();
    void CekStartAman();
    void PulihkanTabrakan();
    static std::vector<Kollider> KolliderPembalap(const Pembalap& p);
    static void Abaikan(const std::vector<Kollider>& a, const std::vector<Kollider>& b, bool abaikan);
    const std::vector<Dorong>& dorong() const { return _dorong; }
    size_t jumlahPasangHantu() const { return _pasangHantu.size(); }
    float jarumMaks() const { return _jarumMaks; }
    ///@}

    /// @name The AI field (BalapDirekturAI.cpp)
    ///@{
    /// The render and sound budget of a device tier.
    struct AnggaranTier {
        int modelBeda = 5;
        int suara = 3;
        float jarakBayangan = 60;
    };
    static AnggaranTier Anggaran();
    static AnggaranTier AnggaranUntuk(int tier);
    /// 0..n-1 in random order (Fisher-Yates).
    static std::vector<int> Kocok(int n);
    /// A bike template's display name: "RDL_Pro_Kilat_150_AI" -> "Kilat 150".
    static std::string NamaMotor(const std::string& nama);
    /// Clones, dresses and registers the AI riders, one a frame.
    Routine SpawnAI();
    /// Sound, shadows and hand posing of the AI riders by distance to the camera.
    void TerapkanAnggaran();
    /// The player's bike's top speed in m/s with its gearing (25 without a bike).
    float PuncakTeoriPemain() const;
    /// At GO: every AI rider's speed and acceleration from the player's bike and the difficulty.
    void JalankanAI();
    /// Hard difficulty: the AI's top speed follows the player's best pace along the path.
    void KejarPuncakPemain();
    /// One line of every AI rider's state; nothing without a director.
    static void LogAI();
    static std::string DiagKaki(const Pembalap& p);
    /// One spawned AI rider: its model, and whether it was repainted.
    struct AIDibuat {
        std::string templat;
        int model = 0;
        bool diwarnai = false;
        Color warna;
        BalapKlonAman::Hasil hasil;
    };
    const std::vector<AIDibuat>& aiDibuat() const { return _aiDibuat; }
    const std::vector<std::string>& modelAI() const { return _modelAI; }
    /// Component states the budget changed so far.
    int tulisanAnggaran() const { return _tulisanAnggaran; }
    float puncakLintasan() const { return _puncakLintasan; }
    void setPuncakLintasan(float v) { _puncakLintasan = v; }
    ///@}

    /// @name Finish, prize and result hand-off (BalapDirekturFinish.cpp)
    ///@{
    /// The result held back while the highlight reel plays.
    struct HasilTertunda {
        bool ada = false;
        bool sudahHighlight = false;
        bool rekor = false;
        int rank = 0;
        int hadiah = 0;
        float fotoSejak = 0;
    };
    /// Shows the result now, or once the highlight has played.
    void TampilHasilSekarang(int tempat, int hadiah, bool rekor, float fotoSejak);
    void ReplaySelesai();
    void PutarReplay();
    void KartuNama(const Pembalap* p);
    /// Head look-at during the intro: the rivals turn to the player one after another.
    void MulaiTatap();
    /// The player's glance: -1 left, 0 ahead, 1 right, at the nearest rival on that side.
    void PemainLirik(int sisi);
    void LepasTatap();
    /// Rounds to the nearest whole coin, halves to the even neighbour.
    static int BulatGenap(double v);
    const std::string& rincianHadiah() const { return _rincianHadiah; }
    const HasilTertunda& hasilTertunda() const { return _hasilTertunda; }
    const std::vector<Ref<BalapTatap>>& tatap() const { return _tatap; }
    BalapTatap* tatapPemain() const;
    /// The result screen, made on the first result of this race.
    BalapLayarHasil* LayarHasil() const;
    ///@}

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    /// @name Read by tests and the benchmark
    ///@{
    /// Calls to Bangkitkan so far (also those that could not move the racer).
    int jumlahBangkit() const { return _jumlahBangkit; }
    bool salahArahTampil() const { return _salahArahTampil; }
    float salahArahSejak() const { return _salahArahSejak; }
    float keluarPemainSejak() const { return _keluarPemainSejak; }
    bool mengendap() const { return _mengendap; }
    const std::shared_ptr<AudioClip>& bipPendek() const { return _bipPendek; }
    const std::shared_ptr<AudioClip>& bipPanjang() const { return _bipPanjang; }
    /// Beeps played so far: 'p' short, 'P' long.
    const std::string& jejakBip() const { return _jejakBip; }
    /// Hands in an intro camera maker (none: the real one).
    static inline std::function<BalapIntroKamera*(BalapDirektur&, bool penuh)> buatIntro;
    ///@}

private:
    Routine MulaiRoutine();
    Routine Alur(bool ulang);
    Routine TungguJarum(float dtk);
    void GantiTahap(TahapBalap t);
    void SusunPembalap();
    void SimpanGrid();
    void BekukanSemua();
    bool SemuaDiam() const;
    void MatikanTraffic();
    void SiapkanBip();
    void Bunyi(bool panjang);
    void Klasemen();
    void AwasiPemain(Pembalap& p);
    BikeInputProvider* input();
    /// A probe hit that may be ground or an obstacle: no racer's, and static or kinematic.
    bool BukanPembalapDiam(const Collider* c, const RigidBody* body) const;

    static inline Ref<BalapDirektur> _instance;
    TahapBalap _tahap = TahapBalap::Persiapan;
    float _salahArahSejak = -1;
    float _keluarPemainSejak = -1;
    float _anggaranBerikut = 0;
    Ref<BalapUI> _ui;
    // The recorder, the finish show, head look-at and the result screen join here with
    // their features.
    Ref<BalapIntroKamera> _intro;
    std::vector<Ref<BalapTatap>> _tatap;
    Ref<BalapTatap> _tatapPemain;
    bool _diketuk = false;
    float _bisaKetukSejak = 0;
    std::vector<Ref<Canvas>> _hudDisembunyikan;
    Ref<AudioSourceComponent> _bip;
    std::shared_ptr<AudioClip> _bipPendek, _bipPanjang, _sorak;
    Ref<BikeInputProvider> _input;
    float _jarumMaks = 0;
    /// @name The AI field's and the grid's planning state
    ///@{
    std::map<const RaceManager::RacerInfo*, const PembalapAIDaftar::Profil*> _profilAI;
    std::map<const RaceManager::RacerInfo*, std::string> _namaPrefab;
    std::optional<PembalapAIDaftar> _daftar;
    std::vector<AIDibuat> _aiDibuat;
    std::vector<std::string> _modelAI;
    int _tulisanAnggaran = 0;
    /// Held back from the budget (frozen, unseen) so the player's bike is never touched.
    bool AnggaranPembalap(Pembalap& p, int urutan, const AnggaranTier& a, int tier, const Vector3& c);
    Routine LepasSetelahFisika(Ref<RodalajuBikeController> bike);
    std::vector<Vector3> _slotAI;
    Quaternion _rotBaris = Quaternion::identity();
    Vector3 _tengahBaris, _arahBaris;
    float _setengahBaris = 0;
    bool _adaBaris = false;
    std::string _alasanGrid;
    int _nodePusat = 0, _nodeTidak = 0;
    float _amanMulai = 0, _amanCek = 0;
    ///@}
    /// @name Launch and start safety state
    ///@{
    std::vector<Dorong> _dorong;
    std::vector<PasangHantu> _pasangHantu;
    void TerapkanDorong();
    ///@}
    /// @name Finish and result state
    ///@{
    HasilTertunda _hasilTertunda;
    Ref<BalapLayarHasil> _hasil;
    Routine Tenggang();
    Routine TungguFoto(int tempat, int hadiah, bool rekor, float sejak);
    bool MulaiHighlight(int tempat, int hadiah, bool rekor, float fotoSejak);
    Routine HighlightRoutine();
    ///@}
    float _kejarBerikut = 0;
    float _puncakLintasan = 0;
    float _logAIBerikut = 0;
    std::vector<Pembalap*> _urut, _urutJarak;
    float _waktuGO = 0;
    std::string _rincianHadiah;
    bool _mengendap = false;
    RoutineHandle _alur;
    Ref<GameObject> _layarSiap;
    int _jumlahBangkit = 0;
    bool _salahArahTampil = false;
    std::string _jejakBip;
    int _posisiRank = -1, _posisiJumlah = -1;
    Ref<Text> _posisiTeks;
    bool _posisiDiSopir = false;
};



}  // namespace zup::game
