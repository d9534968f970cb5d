#pragma once
// Towing ("stut"): a rider beside another rider's bike pushes it along with
// his foot. Every client runs one controller per riding scene: it keeps the
// scene's bikes, offers the "STUT" button beside a bike that can be pushed,
// asks its owner by raised event 178, shows the asked player a popup, starts
// the follower on the towed bike when he accepts, and ends the tow on either
// side (the button, braking, speed, distance, getting off, leaving). The
// player property "stT" names the bike a player is pushing.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/netsync/BalapKlonAman.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetClient.h"

namespace zup {
class RodalajuBikeController;
class RideBody;
class Animator;
class Button;
class Image;
class Text;
}  // namespace zup

namespace zup::game {

class BikeInteraction;
class ZupStutIkut;
class ZupStutSupirTes;

class ZupStut : public Behaviour, public NetClientListener {
public:
    static constexpr bool FITUR_AKTIF = true;
    static constexpr uint8_t KodeEvent = 178;
    static constexpr const char* PROP = "stT";
    static constexpr float LAJU_MAKS = 13.9f;
    static constexpr int AKTOR_PALSU = -7;
    static constexpr uint8_t MINTA = 1, TERIMA = 2, TOLAK = 3, LEPAS = 4;
    static constexpr float LAMA_MINTA = 8;
    static constexpr std::array<const char*, 3> MAP_OFFLINE = {"SCENEGAMEPLAY", "SceneGameplayBandung",
                                                               "SceneGameplaySirkuit"};
    static inline bool ModeTes = false;
    static inline float TundaTes = 0.12f;
    static constexpr float LAJU_SINEMA = 3.6f, AKSEL_STUT = 2.2f, KONVOI_SAMPING = 1.6f, KONVOI_BELAKANG = 2.6f;
    static constexpr float JARAK_LEPAS = 3.6f, JARAK_MINTA = 3.5f, LAMA_PESAN = 2.5f;
    static const Color Merah;
    static Color Gelap();
    static Color Gelap2();
    static Color Garis();
    static Color Hijau();

    /// One bike of the scene.
    struct Mtr {
        Ref<GameObject> go;
        Ref<RodalajuBikeController> bike;
        Ref<RideBody> rb;
        Ref<Transform> arah;
        Ref<GameObject> rider;
        Ref<BikeInteraction> bi;
        bool lokal = false;
        bool palsu = false;
        Ref<Animator> an;
        std::string nama;
        Vector3 vel;
        Vector3 pLalu_;
        bool ada_ = false;

        bool Dinaiki() const;
        int View() const;
        int Aktor() const;
        Vector3 Pos() const;
        Vector3 Maju() const;
        Vector3 Kanan() const;
        float Laju() const;
        void Ukur(float dt);
    };
    /// The player's own bike being towed.
    struct Temen {
        bool palsu = false;
        std::shared_ptr<Mtr> saya, dorong;
        int aktorDorong = 0;
        int tahap = 0;
        float sampai = 0;
        float mulai = 0;
        Ref<ZupStutIkut> ikut;
    };
    /// One pusher bike whose rider's leg is posed.
    struct Kaki {
        std::shared_ptr<Mtr> dorong, temen;
        float w = 0;
        bool aktif = false;
    };
    /// The room client the controller speaks through (the game's one, tests give theirs).
    struct Kait {
        std::function<NetClient*()> klien;
    };
    static Kait& kait();

    static ZupStut* Instance();
    /// The scene check of the self-installation: makes "ZupStut (otomatis)" in a riding scene.
    static void PasangKalauPerlu(const std::string& scene);
    static bool SceneCocok(const std::string& scene);

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    /// After animation: the pushers' legs.
    void lateUpdate() override;
    int executionOrder() const override { return 900; }
    void onDestroy() override;

    void onEvent(const NetEventData& event) override;
    void onPlayerLeftRoom(const NetPlayer& player) override;
    void onJoinedRoom() override;
    void onLeftRoom() override;

    /// The state as the other Parts and the tests read it.
    int tahap() const { return tahap_; }
    const Temen& temen() const { return temen_; }
    const std::shared_ptr<Mtr>& target() const { return target_; }
    const std::shared_ptr<Mtr>& calon() const { return calon_; }
    const std::vector<std::shared_ptr<Mtr>>& motor() const { return motor_; }
    const std::string& pesanTerakhir() const { return pesanTerakhir_; }
    GameObject* tombol() const { return tombol_.get(); }
    GameObject* popup() const { return popup_.get(); }

    void Scan();
    std::shared_ptr<Mtr> MotorSaya() const;
    std::shared_ptr<Mtr> MotorView(int view) const;
    std::shared_ptr<Mtr> MotorAktor(int aktor) const;
    std::shared_ptr<Mtr> CariCalon(const std::shared_ptr<Mtr>& s) const;
    void TombolDitekan();
    void Tolak();
    void Terima();
    void Kirim(int keAktor, uint8_t jenis, int vDorong, int vTemen, bool dariPalsu = false);
    void Diterima(int dari, uint8_t jenis, int vDorong, int vTemen);
    void Pesan(const std::string& teks);
    void LepasPendorong(const std::string& teks, bool kabari);
    void LepasTemen(Temen& t, const std::string& teks, bool kabari);
    void MulaiDidorong(Temen& t);
    /// Writes "stT" when it changes (in a room only).
    void TulisProp(int view);
    /// One frame with the given time (tests call it with their own).
    void Langkah(float dt);
    /// The pusher's acceleration cap for one physics step.
    void BatasAksel(float dt);
    /// Marks a pair for the leg pose this frame.
    void Pasangan(const std::shared_ptr<Mtr>& dorong, const std::shared_ptr<Mtr>& temen);
    /// The leg pose of every wanted pair, faded by weight.
    void PoseKaki(float dt);
    /// Bends the pusher rider's leg on the towed bike's side toward its footrest; false without the bones.
    static bool Napak(Mtr& dorong, Mtr& temen, float w);
    /// Two-bone step: a (root), b (middle) turned so c reaches toward x, bending toward k.
    /// False (bones untouched) when x is at the root, a bone has no length or k lies along x.
    static bool IkDuaTulang(Transform* a, Transform* b, Transform* c, const Vector3& x, Vector3 k);
    const std::map<const GameObject*, Kaki>& kaki() const { return kaki_; }

    /// @name The simulated friend offline (the AI friend or the developer's test friend)
    ///@{
    /// The friend button's rectangle, or none (the HUD places it in its drawer).
    static Transform* TombolTemenRt();
    static bool AdaTemenAi();
    static bool LagiBalap();
    void PanggilTemen();
    /// Builds the simulated friend beside the own ridden bike; a failure text or none, the name in `nama`.
    std::optional<std::string> BikinMotorPalsu(const std::shared_ptr<Mtr>& s, bool ai, std::string& nama);
    /// The convoy point on the own bike's side (+1 right, -1 left), on the ground below it.
    Vector3 TitikKonvoi(const Mtr& s, float sisi) const;
    void TaruhAiDiBelakang(const Mtr& s);
    void PulanginTemen(const std::string& teks);
    /// The simulated friend's side of the event.
    void DiterimaPalsu(uint8_t jenis, int vD, int vT);
    /// Keeps the pusher rolling while the cinematic camera moves by itself.
    void SupirSinema(const std::shared_ptr<Mtr>& s);
    /// Throttle of the cinematic auto-driver at a forward speed.
    static float GasSinema(float laju);
    const std::shared_ptr<Mtr>& palsu() const { return palsu_; }
    const Temen& temenPalsu() const { return temenPalsu_; }
    bool palsuAi() const { return palsuAi_; }
    bool konvoiAktif() const { return konvoiAktif_; }
    float jatuhSejak() const { return jatuhSejak_; }
    GameObject* tombolTemen() const { return tombolTemen_.get(); }
    const BalapKlonAman::Hasil& hasilPalsu() const { return hasilPalsu_; }
    ///@}

    /// @name Developer test hooks (F10 to F12 in the riding scenes); each returns its report
    ///@{
    static std::string TesMulai(float tunda);
    static std::string TesTombolTemen();
    static std::string TesTombol();
    static std::string TesLaporan();
    static std::string TesSupir(float gas, float setir, float detik, float rem);
    static std::string TesSelesai();
    std::string TesLaporanInst();
    ///@}

private:
    NetClient* klien() const;
    bool diRoom() const;
    std::shared_ptr<Mtr> Bungkus(GameObject& go, RodalajuBikeController& c);
    int propStT(const NetPlayer& p) const;
    bool diStutOrangLain(int view) const;
    void Tunda(float lagi, std::function<void()> aksi);
    void JalankanAntrian();
    void JalanPendorong(const std::shared_ptr<Mtr>& s);
    void JalanTemen(Temen& t);
    void AturTombol();
    void AturPesan();
    void BukaPopup(const std::string& nama);
    void BangunUi();
    void daftarKlien();
    /// Once a second while towed: how far the bike is from its point (a line for the logs).
    void LaporDitarik();
    float laporBerikut_ = 0;
    int stTKirim_ = -1;
    size_t jumlahLalu_ = 0;

    int tahap_ = 0;
    std::shared_ptr<Mtr> target_;
    float mintaSampai_ = 0;
    float mulai_ = 0;
    float jauhSejak_ = -1;
    /// The target's owner, kept: his bike goes before his leave arrives, and with it the view
    /// that names him.
    int aktorTarget_ = -1;
    /// Since when the target's bike is gone (-1: it is there).
    float targetHilangSejak_ = -1;
    /// The pusher waits up to this long on a target bike that went away for its owner's leave
    /// before taking it as a rider who got off.
    static constexpr float TUNGGU_KELUAR = 1.0f;
    bool TungguKeluar(const std::shared_ptr<Mtr>& m, float& sejak) const;
    std::shared_ptr<Mtr> calon_;
    Temen temen_;
    std::vector<std::shared_ptr<Mtr>> motor_;
    std::map<const GameObject*, std::shared_ptr<Mtr>> peta_;
    float scanBerikut_ = 0;
    std::vector<std::pair<float, std::function<void()>>> antri_;
    float lajuLalu_ = 0;
    bool adaLaju_ = false;
    Ref<GameObject> kanvas_, tombol_, popup_, pesanAkar_;
    Ref<Text> teksTombol_, teksPesan_, teksPopup_;
    Ref<Image> gambarTombol_;
    float pesanSampai_ = 0;
    std::string pesanTerakhir_;
    std::string labelLalu_;
    NetClient* terdaftar_ = nullptr;
    std::map<const GameObject*, Kaki> kaki_;
    std::vector<const GameObject*> hapus_;

    void BikinTombolTemen();
    void AturTombolTemen(const std::shared_ptr<Mtr>& s);
    void JalanPalsu(const std::shared_ptr<Mtr>& s);
    void JalanTemenAi(const std::shared_ptr<Mtr>& s);
    void BuangPalsu();
    void Catat(const std::string& baris);
    bool catatan() const { return ModeTes || catatAi_; }
    static ZupStut* Pastikan();
    Temen temenPalsu_;
    std::shared_ptr<Mtr> palsu_;
    BalapKlonAman::Hasil hasilPalsu_;
    bool palsuAi_ = false;
    bool konvoiAktif_ = false;
    float cekAiBerikut_ = 0;
    float jatuhSejak_ = -1;
    Ref<GameObject> tombolTemen_;
    Ref<Text> teksTombolTemen_;
    bool adaAiLalu_ = false;
    bool tampilTemenLalu_ = false;
    std::string labelTemenLalu_;
    std::string log_;
    bool catatAi_ = false;
    Ref<ZupStutSupirTes> supirSinema_;
};

}  // namespace zup::game
