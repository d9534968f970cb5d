#pragma once
// Makes a bike's seat follow its custom seat record: on the local rider's bike
// the stored record of the fitted seat, on another rider's bike the record that
// rider published as the player property "JP". Reshapes a private copy of each
// seat mesh, hides the parts that would poke through, puts the procedural skin
// on the seat material (or takes it off for the rider's own picture), borrows
// another bike's seat shape from the seat catalogue, and sends the local
// rider's record to the room. Added at run time by the part manager's load
// hook; the static hooks are what the part manager and the liveries call.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "game/seat/JokPapasKatalog.h"
#include "game/seat/JokPapasSetelan.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetClient.h"

namespace zup {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Texture;
class Texture2D;
class Transform;
}  // namespace zup

namespace zup::game {

class LiveryPart;
class MotorModManager;
class SumberJok;

/// What the seat needs of features it cannot see, with the answers they give when absent.
struct JokPapasKait {
    /// The run's room client (connected or not); none without one.
    std::function<NetClient*()> klien;
    /// The catalogue key of another bike's seat fitted through the all-seats slot; empty for none.
    std::function<std::string(const MotorModManager&)> kunciJokSemua;
    /// Places and sizes the seat object from the position fields (none: where it was fitted).
    std::function<void(MotorModManager&, const JokPapasSetelan*)> terapkanPosisi;

    static JokPapasKait& shared();
    static void reset() { shared() = JokPapasKait{}; }
};

class JokPapas : public Behaviour, public NetClientListener {
public:
    /// @name Switches and names
    ///@{
    static inline bool Aktif = true;
    /// When on, only scooters get a custom seat.
    static inline bool HANYA_MATIC = false;
    static constexpr const char* KUNCI_PROP = "JP";
    static constexpr const char* FOLDER_SUMBER = "JokPapas";
    static constexpr char AWALAN_NAMA = '*';
    ///@}

    /// @name Shaping constants
    ///@{
    static constexpr float KUAT_PAPAS = 0.75f;
    static constexpr float KUAT_TEBAL = 0.5f;
    static constexpr float KUAT_CEKUNG = 0.5f;
    static constexpr float KUAT_GEMBUNG = 0.35f;
    static constexpr float KUAT_BUNTUT = 0.5f;
    static constexpr float KUAT_LEBAR = 0.3f;
    static constexpr float KUAT_LEBAR_BAGIAN = 0.3f;
    static constexpr float KUAT_BEVEL = 0.6f;
    static constexpr float BEVEL_MULAI = 0.5f;
    static constexpr float KUAT_LANCIP = 0.85f;
    static constexpr float PANJANG_LANCIP = 0.3f;
    static constexpr float KUAT_UNDAK = 0.7f;
    static constexpr float KUAT_UJUNG = 0.5f;
    static constexpr float KUAT_PUNUK = 0.9f;
    static constexpr float KUAT_GESER_MAJU = 0.12f;
    static constexpr float KUAT_GESER_NAIK = 0.06f;
    static constexpr float SUDUT_MIRING = 8.0f;
    static constexpr float KUAT_UKURAN = 0.3f;
    static constexpr float SKALA_TINGGI_MIN = 0.2f;
    static constexpr float SKALA_TINGGI_MAKS = 2.2f;
    static constexpr int BIN = 16;
    static constexpr float LANDAI = 0.12f;
    static constexpr float HALUS_KILAP = 0.75f;
    static constexpr float HALUS_SUEDE = 0.05f;
    ///@}

    /// One seat mesh of the fitted seat.
    struct Sasaran {
        Ref<MeshFilter> mf;
        Ref<Transform> tf;
        std::shared_ptr<Mesh> asli;
        std::shared_ptr<Mesh> hasil;
        std::shared_ptr<SumberJok> sumber;
        /// Floor in force (empty: none).
        std::vector<float> lantai;
        Ref<MeshRenderer> rend;
        int matIdx = 0;
        Ref<LiveryPart> lp;
        std::shared_ptr<SumberJok> sumberSendiri;
        std::vector<float> lantaiSendiri;
        bool dipinjam = false;
        bool kusembunyikan = false;
        std::shared_ptr<SumberJok> sumberHasil;
        std::shared_ptr<SumberJok> sumberKulit;
        std::shared_ptr<Material> mat;
        std::shared_ptr<Texture2D> texKulit;
        int32_t sidikKulit = 0;
        bool kulitPasang = false;
        std::shared_ptr<Texture> texAsli;
        Color warnaAsli;
        float halusAsli = 0;
        std::string propHalus;
    };

    /// @name Hooks of the part manager and the liveries
    ///@{
    /// The part type is a seat type: its name begins with "Jok" (the all-seats type too).
    static bool TipeJok(MotorPartType tipe);
    static bool Berlaku(const MotorModManager* motor);
    /// One of the bike's slots takes a stand: a scooter.
    static bool Matic(const MotorModManager* motor);
    /// All saved parts are loaded: the bike gets its seat component and applies its record.
    static void SetelahMuat(MotorModManager* motor);
    /// A part was fitted: a seat rebuilds; under a reshaped seat, new parts are hidden too.
    static void SetelahPasangPart(MotorModManager* motor, MotorPartType tipe);
    /// Takes the skin off while the player works on the seat picture (true), or puts it back.
    static void TahanKulit(MotorModManager* motor, bool tahan);
    /// A seat picture was saved: a skinned own seat turns to the picture.
    static void SimpanMotifGambar(MotorModManager* motor);
    /// The seat keeps a picture under its skin instead of showing it; true when it did.
    static bool TahanLivery(LiveryPart* part, const std::shared_ptr<Texture>& gambar);
    ///@}

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// @name Applying
    ///@{
    /// Rebuilds the targets, finds the record (own file or the owner's "JP") and applies it.
    void Segarkan();
    /// Applies a record (none: the seat's own shape and skin).
    void Terapkan(const JokPapasSetelan* setelan);
    /// The editor's change on the own bike: applied, and with simpan stored and sent.
    void Ubah(JokPapasSetelan setelan, bool simpan);
    /// The editor opens or closes; closing finalises the shaped mesh.
    void ModeSunting(bool buka);
    /// A copy of the record in force (defaults without one), for the fitted seat.
    JokPapasSetelan AmbilSetelan() const;
    /// Publishes the record in force as the local player's "JP" (own bike in a room only).
    void KirimKeRoom();
    void KabariRoom() { KirimKeRoom(); }
    ///@}

    /// @name Questions
    ///@{
    bool Milikku() const;
    /// The fitted seat part's id, "bawaan" for none.
    std::string IdJok() const;
    bool AdaJok() const { return !sasaran_.empty(); }
    /// At least one target has a source (the seat can be shaped).
    bool JokDidukung() const;
    bool PunyaSlotJok() const;
    MotorModManager* Motor() const;
    /// The source of the first target with one, and the bike's up in that mesh's space.
    std::shared_ptr<SumberJok> SumberPertama(Vector3& atas) const;
    MeshRenderer* RendererPertama() const;
    const std::vector<Sasaran>& DaftarSasaran() const { return sasaran_; }
    /// The record in force; none for no custom seat.
    const std::optional<JokPapasSetelan>& SetelanAktif() const { return setelan_; }
    bool SedangSunting() const { return modeSunting_; }
    /// The renderers switched off under the reshaped seat.
    std::vector<MeshRenderer*> Tersembunyi() const;
    ///@}

    static float Lonceng(float x, float tengah, float lebar);

    /// @name Shaping (one target; public for the editor and tests)
    ///@{
    void Bentuk(Sasaran& s, const JokPapasSetelan& setelan);
    void TerapkanKulit(Sasaran& s, const JokPapasSetelan* setelan);
    void LepasKulit(Sasaran& s, bool buangAsli);
    /// Bins of a position along the seat: b0, b1 and the fraction between their centres.
    static void Ruas(float tn, int& b0, int& b1, float& f);
    static void IsiBinKosong(std::array<float, BIN>& bawah, std::array<float, BIN>& atas);
    static void Haluskan(std::array<float, BIN>& nilai);
    ///@}

    void onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) override;

private:
    void KumpulkanSasaran();
    std::shared_ptr<SumberJok> SumberPinjam(const Sasaran& s, const JokPapasKatalog::Entri& entri);
    void SembunyikanPartDalam();
    void TampilkanPartDalam();
    void lepasSasaran();
    void putHasilKembali(Sasaran& s);
    bool TeksturJalan(const Sasaran& s, const std::shared_ptr<Texture>& tex) const;
    std::optional<JokPapasSetelan> setelanDariRoom() const;
    void catatTerapan();
    void bingkai(const Sasaran& s, Vector3& U, Vector3& F, Vector3& R) const;

    Ref<MotorModManager> motor_;
    std::vector<Sasaran> sasaran_;
    std::optional<JokPapasSetelan> setelan_;
    bool modeSunting_ = false;
    std::vector<std::string> jalurSembunyi_;
    std::vector<Ref<MeshRenderer>> disembunyikan_;
    bool sudahCariSembunyi_ = false;
    bool adaNamaSembunyi_ = false;
    bool kulitDitahan_ = false;
    bool terkirim_ = false;
    bool pendengar_ = false;
    std::vector<uint8_t> terakhirDicatat_;
};

}  // namespace zup::game
