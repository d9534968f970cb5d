#pragma once
// Passenger looks. The static side keeps the six passenger choices: look
// slots 1 to 3 ("BONCHAR_" + n, a copy of a rider look) and the ready-made
// passengers 101 to 103; it answers which may ride and what each shows, sells
// the girlfriend, and runs slot editing on the rider's own model (the whole
// look store backed up under "BONCHAR_EDIT_CADANGAN" and put back when the
// edit ends, a scene replaces the current one, or at the next start after a
// crash). The component marks a passenger figure with the code it wears; every
// figure is dressed from a look code ("Type:ID" lines and one "Atur:" line).
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace zup {
class Component;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace zup

namespace zup::game {

class AvatarCustomizer;
struct BoncenganData;

class BoncenganChar : public Behaviour {
public:
    /// @name Switches (fixed at set-up)
    ///@{
    static inline bool FITUR_AKTIF = true;
    static inline bool SEMBUNYIKAN_BARANG_BONCENG = true;
    static inline bool OPTIMASI_REMOTE = true;
    static inline bool SIAP_PAKAI = true;
    ///@}

    /// @name Slots and limits
    ///@{
    static constexpr int JUMLAH_SLOT = 3;
    static constexpr int SIAP_PACAR = 101, SIAP_ANAK_SEKOLAH = 102, SIAP_ANAK_CEWEK = 103;
    static constexpr std::array<int, 3> DAFTAR_SIAP = {SIAP_PACAR, SIAP_ANAK_SEKOLAH, SIAP_ANAK_CEWEK};
    static constexpr const char* AWALAN_ID = "CHAR_";
    static constexpr const char* ID_PREMIUM = "fiturpremium";
    static constexpr const char* ID_PACAR = "Boncengan1";
    static constexpr const char* AWALAN_SIAP = "@BONCENGAN:";
    static constexpr char PISAH = '\n';
    static constexpr int MAKS_KODE = 4000;
    static constexpr int MAKS_ENTRI = 48;
    static constexpr size_t MAKS_ID = 80;
    static constexpr const char* KUNCI_CADANGAN = "BONCHAR_EDIT_CADANGAN";
    static constexpr const char* AWAL_SLOT = "#slot=";
    /// Stands for "this key holds no text" in a typed read.
    static constexpr const char* PENANDA = "\x01";
    static constexpr float JEDA_BANGUN_REMOTE = 2.0f;
    static constexpr const char* TEMPLAT = "Boncengan/BoncenganChar";
    static inline float SKALA_PREFAB_LAMA = 1.0f;
    /// How far a figure's body hangs below its root, metres: a seated figure's hips rest on the
    /// root (the seat anchor); the standing poses lift the body as much again.
    static constexpr float TINGGI_DUDUK = 0.82f;
    ///@}

    /// The slot being edited on the rider model in the wardrobe, 0 for none.
    static inline int SlotDiedit = 0;
    /// Raised after every change of the slots, of ownership or of the edit state.
    static inline Event<> Berubah;

    /// @name Hooks of features built elsewhere (unset: the feature is absent)
    ///@{
    /// Whether the local player is a creator.
    static inline std::function<bool()> kreatorLokal;
    /// Adds the remote render optimiser to a figure of another player.
    static inline std::function<void(GameObject& figur)> optimasiRemote;
    /// True when the distance culling above the renderer hides it now.
    static inline std::function<bool(MeshRenderer&)> disembunyikanJarak;
    /// Hides (or stops hiding) a renderer from outside; unset: its drawing switch itself.
    static inline std::function<void(MeshRenderer&, bool)> setSembunyiLuar;
    /// The carried-goods part types; unset: none.
    static inline std::function<std::vector<MotorPartType>()> tipeBarang;
    /// Further carried-goods renderers of a bike the cargo feature knows of; unset: none.
    static inline std::function<std::vector<MeshRenderer*>(GameObject& bike)> barangBonceng;
    ///@}

    /// The code this figure was dressed from ("@BONCENGAN:" + id for a database passenger).
    std::string kodeTerpasang;

    /// @name Slots
    ///@{
    static std::string KunciKode(int n) { return "BONCHAR_" + std::to_string(n); }
    static std::string KunciNama(int n) { return "BONCHAR_NAMA_" + std::to_string(n); }
    static std::string IDSlot(int n) { return AWALAN_ID + std::to_string(n); }
    static bool IsID(std::string_view teks) { return !teks.empty() && teks.starts_with(AWALAN_ID); }
    /// n for "CHAR_" + n with n from 1 to 3 (digits ending at a line feed or the end), else 0.
    static int NomorSlot(std::string_view teks);
    static std::string AmbilKode(int n);
    static bool Terisi(int n) { return !AmbilKode(n).empty(); }
    static bool IsSiap(int s) { return s >= SIAP_PACAR && s <= SIAP_ANAK_CEWEK; }
    /// 0 to 3, and 101 to 103 while ready-made passengers are on.
    static bool SlotSah(int s);
    static bool PremiumTerbuka();
    static bool PunyaPacar();
    static bool SlotBoleh(int s);
    /// The look code to seat for a slot; empty when the player may not seat it.
    static std::string KodeSlot(int s);
    /// The rest of the first line beginning with tipe + ":"; empty when none.
    static std::string Nilai(std::string_view kode, std::string_view tipe);
    static std::string BadanSlot(int n) { return Nilai(AmbilKode(n), "Badan"); }
    static std::string NamaBadan(const std::string& id);
    /// The body's catalogue icon path; empty for none.
    static std::string IkonBadan(const std::string& id);
    static std::string NamaSlot(int n);
    static std::string LabelPendek(int n);
    static std::string TandaSingkat(int s);
    static std::string NamaSiap(int s);
    static const BoncenganData* DataPacar();
    static int64_t HargaPacar();
    static std::string IkonPacar();
    /// Buys the girlfriend; true when she is owned afterwards.
    static bool BeliPacar();
    /// "CHAR_" + n, a line feed, the slot's look code.
    static std::string Kiriman(int n);
    /// The text after the first line feed; empty for no line feed or a text over MAKS_KODE.
    static std::string KodeDariKiriman(std::string_view teks);
    /// The 22 look-type lines of the rider's own look and the "Atur:" line.
    static std::string KodeRiderSekarang();
    /// Whether the part type is one of the 22 look types.
    static bool TipeChar(MotorPartType tipe);
    /// The built-in look of a ready-made school passenger (102, 103); empty for other slots.
    static std::string KodeBawaan(int s);
    ///@}

    /// @name Slot editing on the rider
    ///@{
    static void SimpanDariRider(int n);
    /// Starts editing slot n on the rider's look component; true when started.
    static bool MulaiEdit(int n, AvatarCustomizer* rider);
    static void SelesaiEdit(bool simpan, AvatarCustomizer* rider);
    /// Puts the stored backup back and ends the edit state.
    static void Pulihkan();
    /// Before the first scene: repairs an edit cut off by a crash, registers the scene check once.
    static void PenjagaBoot();
    static void SaatSceneDimuat(bool tunggal);
    static void MuatUlang(AvatarCustomizer* rider);
    /// True while an edit runs and its backup covers the key: the text before the edit and
    /// whether the key existed.
    static bool NilaiCadangan(std::string_view kunci, std::string& nilai, bool& ada);
    /// The look-store keys an edit backs up.
    static std::vector<std::string> KunciTampilan(const std::string& badanTambahan);
    ///@}

    /// @name Figures
    ///@{
    /// The generic passenger template (kept once found), or none.
    static GameObject* Prefab();
    /// A passenger figure under the parent at zero local pose; none (logged) when it cannot be made.
    static GameObject* Buat(Transform& induk, const std::string& kode);
    static GameObject* BuatPrefabLama(Transform& induk, const std::string& id);
    static void Rampingkan(GameObject& model);
    static void Terapkan(GameObject* model, const std::string& kode);
    static bool IDSah(MotorPartType tipe, const std::string& id);
    /// The first of that name in the root's tree (root first, inactive included, depth-first).
    static Transform* CariAnak(Transform* akar, std::string_view nama);
    /// The passenger record of slot 1 to 3 (refreshed on each call), else none.
    static const BoncenganData* Data(int n);
    static void PasangOptimasiRemote(GameObject& figur);
    /// Whether the component belongs to a passenger figure.
    static bool Penumpang(const Component& c);
    /// The first look component under the root that is not a passenger's.
    static AvatarCustomizer* CariAvatarUtama(GameObject* akar);
    static AvatarCustomizer* CariAvatarUtamaScene();
    /// Hides the bike's carried goods while the pillion is taken (recording them in the list) or
    /// shows the recorded ones again.
    static void SembunyikanBarang(GameObject& bike, bool sembunyi, std::vector<Ref<MeshRenderer>>& daftar);
    /// Registers the generic figure template and the ready-made passengers' templates.
    static void DaftarTemplat();
    ///@}

    /// Forgets the run's caches and edit state (tests).
    static void Reset();

private:
    static inline std::optional<std::map<std::string, std::optional<std::string>>> cadangan_;
    static inline bool sceneTerdaftar_ = false;
    static inline EventToken tokenScene_;
};

}  // namespace zup::game
