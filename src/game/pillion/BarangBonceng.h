#pragma once
// Carried goods on the pillion: a spare rear rim, silencer, rear shock,
// brake disc or a cargo item, each an ordinary part of its own type. This
// registry loads their part databases, keeps the "Boncengan" rail of the
// modification menu, adds the five slots to every bike with a pillion mount,
// and routes fittings to the bike's cargo component (GanjelJok), which shows
// the one main item. It also keeps the main item across garage previews.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"

namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class MotorModManager;
struct PartDatabase;

class BarangBonceng {
public:
    /// The carried-goods switch; off, every operation does nothing.
    static inline bool Aktif = true;
    /// The empty cargo part ("Tidak Pakai").
    static constexpr const char* TIDAK_PAKAI = "BoncengBarang_TidakPakai";
    static constexpr const char* KUNCI_BACKUP = "PREVIEW_BACKUP_UTAMA_";
    static constexpr const char* RAIL = "Boncengan";

    struct Jenis {
        MotorPartType _tipe;
        const char* _namaSlot;
        const char* _jalurDB;
        MotorPartType _asal;  ///< the bike's own slot whose size a carried copy takes
    };
    /// The five carried types in their fixed order.
    static const std::array<Jenis, 5>& Tabel();
    static const std::array<MotorPartType, 5>& SemuaTipe();
    /// The eight pillion menu categories, with their chip labels.
    static const std::array<MotorPartType, 8>& TipeKategori();
    static const std::array<const char*, 8>& LabelKategori();

    static bool TipeBarang(MotorPartType t);
    /// The deflector or a carried type.
    static bool TipeUtama(MotorPartType t);
    static bool TipeKategoriBonceng(MotorPartType t);
    /// A carried type's source type; any other type unchanged.
    static MotorPartType SlotAsal(MotorPartType t);
    /// A carried type's slot name; any other type's enum name.
    static std::string NamaSlot(MotorPartType t);
    /// Seat part types (names beginning "Jok", any case).
    static bool TipeJokBonceng(MotorPartType t);

    /// @name Registration
    ///@{
    /// Start-up: runs the registration now and after every scene load.
    static void Daftar();
    static void PastikanDatabase();
    static void PastikanChip();
    static void SaatSceneDimuat();
    ///@}

    /// Adds the carried slots next to the pillion mount; nothing without one.
    static void Siapkan(MotorModManager* motor);
    /// Depth-first: the root or a descendant with exactly that name; none.
    static Transform* CariAnak(Transform* akar, const std::string& nama);
    /// After a part was fitted (pemain: the player's saved choice outside the first load).
    static void SetelahPasangPart(MotorModManager* motor, MotorPartType tipe, bool pemain);
    static void SetelahMuat(MotorModManager* motor);

    /// @name Main item across a garage preview
    ///@{
    static void CadangkanUtama(const std::string& motorId, MotorPartType tipe);
    static void HapusCadanganUtama(const std::string& motorId);
    static void KembalikanUtama(MotorModManager* motor);
    ///@}

    /// Forgets the loaded databases (tests).
    static void Reset();

private:
    static inline std::array<std::shared_ptr<PartDatabase>, 5> _db{};
    static inline bool _dbDimuat = false;
};

}  // namespace zup::game
