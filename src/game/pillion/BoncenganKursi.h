#pragma once
// Up to three pillion passengers on a bike's four seats. The record of each
// bike ("BONCKURSI_" + bike id, one JSON text) names the passenger, pose and
// shift of every seat and the rider's own shift; the component of the same
// name on every bike hangs an anchor per seat under "BoncenganMount", builds
// the figures one per frame, seats them with their limb holds, hides the
// carried goods while the pillion is taken and moves the rider. On another
// player's bike the owner's seat packet stands in for the record.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Animator;
class JsonWriter;
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
class MeshRenderer;
class MeshRendererData;
class Component;
class Transform;
}  // namespace zup

namespace zup::game {

class BikeInteraction;
class BikerAnimationTargets;
class BoncenganIK;
class BoncenganRagdoll;
class RagdollActivator;
class SteeringLoader;

class BoncenganKursi : public Behaviour {
public:
    /// @name Switches (fixed at set-up; tests set them before the first bike)
    ///@{
    static inline bool FITUR_AKTIF = true;
    static inline bool TOMBOL_TURUNKAN = true;
    static inline bool TOMBOL_DI_MABAR = false;
    static inline bool ATUR_SUPIR = true;
    static inline bool MABAR_4 = true;
    static inline bool GARASI_CUMA_DI_MENU = true;
    static inline bool IKUTI_PEMAIN = true;
    static inline bool KAKI_NAPAK = true;
    static inline float TOMBOL_SEBENTAR_DTK = 3.0f;
    ///@}

    /// @name Seats, poses and limits
    ///@{
    static constexpr int JUMLAH = 4;
    static constexpr int MAKS_PENUMPANG = 3;
    static constexpr int BELAKANG = 0, TENGAH = 1, DEPAN = 2, BAGASI = 3;
    static constexpr int POSE_DUDUK = 0, POSE_DUDUK_DEPAN = 1, POSE_JONGKOK = 2, POSE_BERDIRI = 3, JUMLAH_POSE = 4;
    static constexpr float BATAS_MAJU = 0.6f, BATAS_NAIK = 0.4f, BATAS_SAMPING = 0.4f, BATAS_PUTAR = 180.0f;
    static constexpr float BATAS_SUPIR_MAJU = 0.3f, BATAS_SUPIR_NAIK = 0.2f;
    static constexpr std::array<const char*, JUMLAH> NAMA_KURSI = {"BELAKANG", "TENGAH", "DEPAN SUPIR", "BAGASI DEPAN"};
    /// Base offsets along the seat base's right, up and forward axes, metres.
    static inline const std::array<Vector3, JUMLAH> DASAR = {
        Vector3{0, 0.02f, -0.24f}, Vector3{0, 0, 0}, Vector3{0, -0.08f, 0.74f}, Vector3{0, -0.27f, 0.86f}};
    static constexpr std::array<int, JUMLAH> POSE_AWAL = {0, 0, 1, 3};
    static constexpr std::array<int, JUMLAH> URUTAN_UTAMA = {1, 0, 2, 3};
    static constexpr std::array<const char*, JUMLAH_POSE> NAMA_POSE = {"Duduk", "Duduk depan", "Jongkok", "Berdiri"};
    static constexpr std::array<const char*, JUMLAH_POSE> STATE_POSE = {"Idle_Duduk", "Duduk_Depan", "Jongkok",
                                                                        "Idle_Berdiri"};
    static const std::array<int, JUMLAH_POSE>& HASH_POSE();
    static constexpr size_t MAKS_PAKET = 18000;
    static constexpr size_t MAKS_KODE_PAKET = 4;
    ///@}

    /// One seat of the record.
    struct Kursi {
        int32_t slot = 0;
        int32_t pose = 0;
        float maju = 0, naik = 0, samping = 0, putar = 0;
    };
    /// The record of one bike.
    struct Data {
        int32_t versi = 1;
        std::vector<Kursi> kursi;
        float supirMaju = 0, supirNaik = 0;
        int JumlahTerisi() const;
    };
    /// One seat of the seat packet.
    struct KursiNet {
        int32_t i = -1;
        int32_t p = 0;
        float m = 0, n = 0, s = 0, r = 0;
        bool t = false;
    };
    /// Key names of one seat's six values, in the stored record or the seat packet.
    struct KunciKursi {
        const char *slot, *pose, *maju, *naik, *samping, *putar;
    };
    /// Writes one seat's six values into the open object: two integers, then four numbers.
    static void TulisKursi(JsonWriter& w, const KunciKursi& kunci, int32_t slot, int32_t pose, float maju, float naik,
                           float samping, float putar);
    /// The seat packet (version 2).
    struct Paket {
        int32_t v = 2;
        float sm = 0, sn = 0;
        std::vector<KursiNet> k;
        std::vector<std::string> kode;
        std::string KeJson() const;
    };

    /// @name The stored records (shared by every bike and the wardrobe)
    ///@{
    static std::string Kunci(const std::string& motorId) { return "BONCKURSI_" + motorId; }
    static std::string KunciEquip(const std::string& motorId) { return "EQUIPPED_BONCENGAN_" + motorId; }
    static std::shared_ptr<Data> Baru();
    /// The cached record of the bike, read and repaired on first use (an empty id: a new, uncached one).
    static std::shared_ptr<Data> Muat(const std::string& motorId);
    /// Repairs, caches and stores the record, keeps the older key in step, raises Berubah.
    static void Simpan(const std::string& motorId, const std::shared_ptr<Data>& data);
    static void Rapikan(Data& data);
    /// The main passenger's slot: the first occupied seat in main order, 0 if none.
    static int SlotUtama(const Data& data);
    static void BuangCache();
    static Vector3 Geser(const Kursi& kursi, int indeks);
    static void TampilDiGarasi(bool tampil);
    static bool TampilGarasi() { return _tampilGarasi; }
    /// The stored JSON form of a record.
    static std::string KeJson(const Data& data);
    /// A record read from its stored form; none when the text is no JSON object.
    static std::shared_ptr<Data> DariJson(const std::string& teks);
    ///@}

    /// @name Questions about a bike
    ///@{
    /// The seat system is on and the bike carries a ready seat component.
    static bool AktifDi(const GameObject& bike);
    static bool PakaiMabar4(const GameObject& bike) { return MABAR_4 && AktifDi(bike); }
    /// Plays a pose on a figure's animator (a random point of its cycle).
    static void MainkanPose(GameObject& figur, int pose);
    ///@}

    static inline Event<> TampilGarasiBerubah;
    static inline Event<const std::string&> Berubah;

    /// @name Per bike
    ///@{
    const std::string& MotorID() const { return _motorID; }
    bool Siap() const { return _siap; }
    Transform* Mount() const { return _mount.get(); }
    GameObject* Penumpang(int indeks) const;
    bool Diturunkan(int indeks) const;
    /// Applies the record (the received one on another player's bike).
    void Terapkan();
    /// Another player's bike.
    bool Remote() const;
    /// The anchor of a seat, or none before it was placed.
    Transform* Jangkar(int indeks) const;
    BoncenganIK* IK(int indeks) const;
    ///@}

    /// @name Getting off and on beside the parked bike
    ///@{
    static constexpr float JARAK_TOMBOL = 4, JARAK_SEMUA = 5, JARAK_TERTINGGAL = 80;
    static constexpr float LEBAR_TOMBOL = 80, TINGGI_TOMBOL = 64, PUDAR_DTK = 0.4f, GERAK_ULANG = 2;
    static constexpr float LEBAR_SEMUA = 150, TINGGI_SEMUA = 40, PAD_SENTUH = 18, UKURAN_TITIK = 30;
    static constexpr float JARAK_MULAI_IKUT = 2.5f, JARAK_IKUT = 1.3f, LAJU_MAKS = 9, JARAK_TELEPORT = 25;
    static constexpr float LAJU_ANIM_JALAN = 1.4f;
    static constexpr Color WARNA_GELAP{0.043f, 0.055f, 0.07f, 0.85f};
    static constexpr Color WARNA_KUNING{1, 0.77f, 0, 1};
    static int HASH_JALAN();
    static int HASH_BERDIRI();
    void Turunkan(int indeks);
    void Naikkan(int indeks);
    void TurunkanSemua();
    void NaikSemua();
    /// The seat button's mode (0 hidden, 1 "TURUN", 2 "NAIK") and whether "TURUN SEMUA" shows.
    int ModeTombol(int indeks) const { return indeks >= 0 && indeks < JUMLAH ? _modeTombol[size_t(indeks)] : 0; }
    bool TampilSemua() const;
    bool Ikut(int indeks) const { return indeks >= 0 && indeks < JUMLAH && _ikut[size_t(indeks)]; }
    float TanahTurun(int indeks) const { return indeks >= 0 && indeks < JUMLAH ? _tanah[size_t(indeks)] : 0; }
    /// The layout step: a seat's button point pushed clear of the earlier seats' buttons.
    Vector2 Rapikan(int indeks, Vector2 titik);
    /// The dot picture of the seat buttons (shared).
    static std::shared_ptr<Sprite> SpriteTitik();
    static GameObject* Kanvas();
    ///@}

    /// @name Falls in a crash (the local bike outside the garage)
    ///@{
    /// Listens to the bike's crash component; once, when the local bike is ready.
    void KaitJatuh();
    void LepasKaitJatuh();
    /// The crash: every seated passenger flies off as a ragdoll with the rider.
    void SaatJatuh();
    /// The bike is back: the ragdolls taken apart, the passengers seated again.
    void SaatBangkit();
    bool Terkait() const { return _ra.get() != nullptr; }
    bool DalamJatuh() const { return _jatuh; }
    BoncenganRagdoll* Ragdoll(int indeks) const;
    /// What the crash component hid: owners, renderers and their states before.
    struct CacheRenderer {
        std::vector<Ref<Component>> pemilik;
        std::vector<MeshRendererData*> renderer;
        std::vector<bool> nyala;
    };
    std::optional<CacheRenderer> AmbilCacheRenderer() const;
    /// Shows a thrown figure again that the crash hid with the bike.
    static void TampilkanLagi(GameObject& figur, const std::optional<CacheRenderer>& cache);
    ///@}

    /// @name The room
    ///@{
    std::string BuatPaket();
    void KirimPaket();
    void KirimJaringan();
    void TerimaPaket(const std::string& teks);
    Routine TerimaTunda(float detik);
    void AturTurunRemote(int indeks);
    ///@}

    void awake() override;
    void start() override;
    /// Follows the bike's view: room bikes get theirs after their components start.
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    /// Keeps standing passengers' feet on the ground after the frame's animation.
    void lateUpdate() override;

private:
    Routine Siapkan();
    Routine BangunBertahap(bool boleh);
    bool Boleh() const;
    bool BolehTampil() const;
    bool SupirBoleh() const;
    std::string KodeKursi(int indeks, bool boleh) const;
    const Data* dataAktif();
    void AturJangkar(int indeks);
    void Hapus(int indeks);
    void Dudukkan(int indeks);
    void langkahTurun();
    void MulaiTurun(int indeks, float tanah);
    void SelesaiTurun(int indeks);
    GameObject* CariPemain() const;
    void IkutiPemain(GameObject& pemain);
    float CariTanah(const Vector3& titik, float cadangan) const;
    bool tanahDi(const Vector3& asal, float panjang, float& tinggi) const;
    void AturAnimJalan(int indeks);
    void kakiNapak();
    void BuatTombol();
    GameObject* BikinTitik(int indeks);
    GameObject* BikinTombol();
    void SetTombol(int indeks, int mode, Vector2 titik);
    void Picu(const Vector3& posPemain);
    void SetelahPencet();
    void SembunyikanTombol();
    void BuangTombol();
    void SegarkanIK();
    void SegarkanBarang();
    void laporFigur() const;
    void mulaiBangun(bool boleh);
    void terapkanBaru();

    /// One record object per bike id, handed to every caller (the wardrobe changes it in place).
    static inline std::map<std::string, std::shared_ptr<Data>> _cache;
    static inline bool _tampilGarasi = false;

    std::string _motorID;
    Ref<Transform> _mount;
    Ref<BikeInteraction> _bike;
    Ref<SteeringLoader> _setir;
    bool _garasi = false;
    bool _siap = false;
    std::shared_ptr<Data> _data;
    std::array<Ref<Transform>, JUMLAH> _jangkar;
    std::array<Ref<GameObject>, JUMLAH> _penumpang;
    std::array<std::string, JUMLAH> _kodePasang;
    std::array<bool, JUMLAH> _turun{};
    /// The code a seat failed to build from; tried again on the next change.
    std::array<std::string, JUMLAH> _gagal;
    std::vector<Ref<MeshRenderer>> _barang;
    RoutineHandle _bangun;
    bool _bangunJalan = false;
    std::array<Ref<BoncenganIK>, JUMLAH> _ik;
    Ref<BikerAnimationTargets> _target;
    Ref<Animator> _animSupir;
    bool _cariSupir = false;
    bool _jatuh = false;
    bool _terapkanSetelahBangkit = false;
    Ref<Component> _ra;  // the crash component (RagdollActivator)
    RagdollActivator* crash() const;
    EventToken _aksiJatuh, _aksiBangkit;
    std::array<Ref<BoncenganRagdoll>, JUMLAH> _ragdoll;
    EventToken _tokenBerubah, _tokenChar, _tokenGarasi;

    std::optional<std::string> _kirimanLalu;
    std::shared_ptr<Data> _dataRemote;
    std::array<std::string, JUMLAH> _kodeRemote;
    std::array<bool, JUMLAH> _turunRemote{};
    double _bolehBangunRemote = 0;
    std::optional<std::string> _paketTunda;
    bool _tundaJalan = false;
    RoutineHandle _tunda;
    const void* _view = nullptr;  // compared only: the view may be gone

    std::array<Ref<GameObject>, JUMLAH> _tombol;
    std::array<Ref<Text>, JUMLAH> _teksTombol;
    std::array<Ref<Image>, JUMLAH> _latarTombol;
    std::array<Ref<CanvasGroup>, JUMLAH> _grupTombol;
    std::array<int, JUMLAH> _modeTombol{};
    std::array<Vector2, JUMLAH> _posTombol{};
    std::array<bool, JUMLAH> _tampilTombol{};
    std::array<Ref<Animator>, JUMLAH> _animTurun;
    std::array<Ref<Transform>, JUMLAH> _kakiKiri, _kakiKanan;
    std::array<float, JUMLAH> _tanah{};
    std::array<Vector3, JUMLAH> _posTanah{};
    std::array<float, JUMLAH> _laju{};
    std::array<bool, JUMLAH> _ikut{};
    std::array<bool, JUMLAH> _animJalan{};
    Ref<GameObject> _tombolSemua;
    Ref<CanvasGroup> _grupSemua;
    Ref<GameObject> _pemain;
    float _cariPemain = 0;
    bool _adaTombol = false;
    float _tampilSampai = 0;
    bool _dekatLalu = false;
    Vector3 _posPicu{};
    float _alfaLalu = -1;
    float _cekTertinggal = 0;
    bool _lapIkut = false;
};

}  // namespace zup::game
