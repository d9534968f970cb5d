#pragma once
// The look component on every character model that shows a rider, passenger
// or clone. The look itself lives in the preference store ("EQUIPPED_" + type,
// "ATUR_" + body, "SLOTGAYA_" + body + "_" + n, "SIMPAN_" + body + "_" + type,
// "BADAN_SET_AKTIF"); the component puts it on its model: items are children
// named by id in the containers "Wadah_" + type, the body is drawn by region
// meshes named "..._Badan", "..._Kepala" and so on, which worn items hide
// through their TutupBadan markers.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/avatar/DataAtur.h"
#include "game/avatar/SetelanKameraChar.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"

namespace zup {
class GameObject;
class MeshRendererData;
class Transform;
}  // namespace zup

namespace zup::game {

/// A slot of the model: its type, container and the wardrobe camera's focus point.
struct AvatarSlot {
    MotorPartType partType = MotorPartType::Helm;
    Ref<Transform> wadah;
    Ref<Transform> fokusKamera;
};

/// Marks which body parts an item hides (a union of BagianBadan flags).
class TutupBadan : public Component {
public:
    int bagian = 0;
};

/// An item object's own pose, kept so adjustments apply from it and copies carry it.
class AturAsal : public Component {
public:
    Vector3 posisi{};
    Quaternion rotasi = Quaternion::identity();
    Vector3 skala{1, 1, 1};
};

/// The hooks of the rider-animation subsystem, called at creation to add its helpers.
struct KaitPoseAvatar {
    std::function<void(GameObject&)> tambahPoseGenderRider;
    std::function<void(GameObject&)> tambahGayaFeminin;
    std::function<void(GameObject&)> tambahLenganTurun;
    std::function<void(GameObject&)> tambahJariSantai;
};

class AvatarCustomizer : public Behaviour {
public:
    /// @name Fields
    ///@{
    /// Never load the player's saved look (passengers, clones).
    bool lewatiMuatSimpanan = false;
    /// A look was received from the network for this model.
    bool rpcDiterima = false;
    Ref<Transform> sepatuContainerL;
    Ref<Transform> sepatuContainerR;
    int jumlahSlotGaya = 3;
    bool fiturSlotGaya = true;
    bool fiturAturOutfit = true;
    bool fiturWarna = true;
    bool fiturWarnaOutfit = true;
    /// Colour types with nothing to tint report so (else every colour type counts as present).
    bool sembunyikanWarnaKosong = true;
    bool fiturPoseGender = true;
    bool fiturGayaFeminin = true;
    SetelanKameraChar kameraChar;
    SetelanAturOutfit aturOutfit;
    std::vector<AvatarSlot> avatarSlots;
    ///@}

    /// @name Constants
    ///@{
    static constexpr std::array<const char*, 4> BAHAN_NAMA = {"Doff", "Glossy", "Metalik", "Chrome"};
    static constexpr std::array<float, 6> POSTUR_MAKS = {8, 100, 100, 100, 100, 10};
    static constexpr std::array<const char*, 6> POSTUR_KIRI = {"Pendek", "Kurus", "Sempit", "Kecil", "Kecil", "Kecil"};
    static constexpr std::array<const char*, 6> POSTUR_KANAN = {"Tinggi", "Gemuk", "Lebar", "Besar", "Besar", "Besar"};
    ///@}

    using Postur = std::array<float, 6>;

    /// @name Types and codes (no model needed)
    ///@{
    static bool IsWarna(MotorPartType tipe);
    static bool IsWarnaOutfit(MotorPartType tipe);
    /// Item types worn in containers (not colours, posture or expression).
    static bool IsItem(MotorPartType tipe);
    /// "C|RRGGBB|m" with m clamped to the material names.
    static std::string KodeCustom(const Color& warna, int bahan);
    /// False (white, material 1) unless the code is "C|" + a hexadecimal colour without "#".
    static bool BacaCustom(std::string_view kode, Color& warna, int& bahan);
    /// Six values clamped to their limits, "0.#" each, joined by "|"; non-finite ones read 0.
    static std::string KodePostur(const Postur& p);
    static Postur BacaPostur(std::string_view kode);
    static Postur PosturDariItem(const ModPartData& item);
    ///@}

    /// @name Saved look (preference store)
    ///@{
    static std::string BadanAktifID();
    static std::string KunciPakai(MotorPartType tipe);
    static std::string KunciAtur(std::string_view badan) { return "ATUR_" + std::string(badan); }
    static std::string KunciSlot(std::string_view badan, int n) {
        return "SLOTGAYA_" + std::string(badan) + "_" + std::to_string(n);
    }
    static std::string KunciSimpan(std::string_view badan, MotorPartType tipe);
    static inline const char* KUNCI_SET_AKTIF = "BADAN_SET_AKTIF";
    /// Fills the body's default garments where the keys are empty or "KOSONG".
    static void IsiOutfitBawaan();
    /// After a body change: stores the worn items under the old body and brings back the
    /// new body's (else its default garments); true when the set changed.
    static bool GantiSetBadan();
    static DataAtur AmbilAturLokal(std::string_view itemId);
    static void SimpanAturLokal(const std::string& itemId, const DataAtur& data);
    /// "Atur:" + the active body's adjust code of the items worn now.
    static std::string EntriAturKirim();
    static std::string KodeGayaSekarang();
    static std::string IsiSlot(std::string_view badan, int n);
    void SimpanSlot(int n) const;
    /// Writes the slot's look into the keys (deleting types it omits) and reloads the model;
    /// false for an empty slot.
    bool PakaiSlot(int n);
    ///@}

    /// @name The model
    ///@{
    void awake() override;
    void start() override;
    /// The item saved for the type, back on the model (ends a preview of that type).
    void ApplyPart(MotorPartType tipe);
    /// Fits one value: colours, posture and expression as such; items by showing the
    /// container child named by the id ("KOSONG" shows none).
    void EquipItemBySaklar(MotorPartType tipe, const std::string& itemId, Transform* wadah = nullptr);
    void LoadSavedVisuals();
    void RefreshBadan();
    /// The clothes worn in the copy cut for the whole body "badan" (none: the base body's cut).
    void pakaianUntukBadan(const std::string& badan);
    void PreviewWarna(MotorPartType tipe, const std::string& kode);
    void PreviewPostur(const Postur& p);
    void PreviewAtur(const std::string& itemId, const DataAtur& data);
    void BatalPreviewAtur();
    bool BisaDiatur(MotorPartType tipe, const std::string& itemId) const;
    /// 0 none, 1 rigid, 2 skinned garment.
    int JenisAtur(MotorPartType tipe, const std::string& itemId) const;
    int TutupBawaan(MotorPartType tipe, const std::string& itemId) const;
    void TerapkanAtur();
    /// The adjust data of a costume list's "Atur:" line becomes the model's own.
    static void TerimaAturDariData(AvatarCustomizer* avatar, const std::vector<std::string>* baris);
    /// A received costume list: at most this many entries, item ids and the adjustment entry within
    /// the look code's own limits (a rider's and a parked bike's dummy alike).
    static constexpr size_t kKostumEntriMaks = 23, kKostumIdMaks = 80, kKostumAturMaks = 4000;
    /// Why a received list is refused ("30 entri", "entri 95 karakter"); empty when it is within limits.
    static std::string KostumKebesaran(const std::vector<std::string>& daftar);
    DataAtur Jepit(const DataAtur& data) const;
    static bool BadanUtuhAktif(const AvatarCustomizer* avatar);
    bool BadanUtuhAktif() const { return BadanUtuhAktif(this); }
    TipeBadan TipeBadanAktif();
    void SetHideForFpv(bool sembunyi);
    Transform* GetCameraFocus(MotorPartType tipe) const;
    bool PunyaEkspresi() const;
    bool PunyaWarnaBadan(MotorPartType tipe) const;
    bool PunyaWarnaOutfit(MotorPartType tipe) const;
    ///@}

    /// @name State read by tests and neighbours
    ///@{
    /// The container of a type (shoes: the left one); null when the model has none.
    Transform* Wadah(MotorPartType tipe) const;
    /// The id of the shown child of a container, or empty.
    std::string ItemTerpakai(MotorPartType tipe) const;
    const std::string& BadanModel() const { return badanModel_; }
    const std::string& EkspresiAktif() const { return ekspresi_; }
    const Postur& PosturAktif() const { return postur_; }
    /// The colour and material shown for a colour type; none until one is set.
    std::optional<std::pair<Color, int>> WarnaAktif(MotorPartType tipe) const;
    /// Region meshes hidden by worn items, as BagianBadan flags.
    int BagianTertutup() const { return tertutup_; }
    ///@}

    static inline KaitPoseAvatar kaitPose;
    /// Asks for a coalesced save; the shell's saver by default.
    static inline std::function<void()> mintaSimpan;

private:
    void cariWadah();
    void terapkanWarna(MotorPartType tipe, const Color& warna, int bahan);
    void warnaUlang(MotorPartType tipe);
    std::vector<MeshRendererData*> sasaranWarna(MotorPartType tipe) const;
    void terapkanPostur(const Postur& p);
    const DaftarAtur& sumberAtur() const;
    DataAtur aturItem(const std::string& itemId) const;
    void aturObjek(GameObject& item, const DataAtur& data);

    std::string badanModel_ = "Cowok";
    std::string badanTipeCache_;
    TipeBadan tipeCache_ = TipeBadan::Cowok;
    std::string ekspresi_;
    Postur postur_{};
    std::map<int, std::pair<Color, int>> warna_;
    int tertutup_ = 0;
    bool pakaiAturDiterima_ = false;
    DaftarAtur aturDiterima_;
    mutable DaftarAtur aturLokalCache_;
    std::optional<std::pair<std::string, DataAtur>> previewAtur_;
    bool tersembunyiFpv_ = false;
    std::vector<Ref<Component>> dimatikanFpv_;
    struct TulangAsal {
        Ref<Transform> tulang;
        Vector3 posisi, skala;
    };
    std::vector<TulangAsal> tulang_;
};

}  // namespace zup::game
