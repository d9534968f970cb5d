#pragma once
// The bracket paired with every underbone: fitting an underbone fits its pair
// (the record's breketPasangan, else "TanpaBreket_UnderBone") on the player's
// bike and on other players' copies; the garage's underbone preview backs the
// fitted bracket up ("PREVIEW_BACKUP_BREKET_" + bike) and puts it back when
// the preview is cancelled; the bracket catalogue
// "UnderBoneBreket/Database_BreketUnderBone" joins the part databases.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/MotorPartType.h"

namespace zup::game {

class GameDatabaseManager;
class MotorModManager;
struct ModPartData;
struct PartDatabase;

class UnderBoneBreket {
public:
    static inline bool Aktif = true;
    static constexpr const char* DATABASE = "UnderBoneBreket/Database_BreketUnderBone";
    static constexpr const char* TANPA = "TanpaBreket_UnderBone";
    static constexpr const char* AWALAN_CADANGAN = "PREVIEW_BACKUP_BREKET_";
    /// The backup's value when the bracket key did not exist.
    static constexpr const char* TANDA_KOSONG = "\x01";

    /// The bike's bracket key: bike id + "_Breket_UnderBone".
    static std::string Kunci(std::string_view motorId);
    static std::string KunciCadangan(std::string_view motorId);
    /// The underbone's paired bracket id; "TanpaBreket_UnderBone" for none.
    static std::string Pasangan(const ModPartData* underbone);
    /// The bracket of that id when its record names a template; none otherwise.
    static const ModPartData* Cari(std::string_view id);
    static bool PunyaSlot(const MotorModManager* mm);

    /// @name After fitting an underbone
    ///@{
    /// The player's bike: outside the first load always, during it only with saving and no
    /// bracket key yet. A bracket that cannot be found leaves the fitted one.
    static void SetelahPasangPart(MotorModManager* mm, MotorPartType tipe, const ModPartData* part, bool simpan,
                                  bool muatAwal);
    /// Another player's copy.
    static void SetelahTerimaJaringan(MotorModManager* mm, MotorPartType tipe, const ModPartData* part);
    ///@}

    /// @name The garage's underbone preview
    ///@{
    static void Cadangkan(std::string_view motorId, MotorPartType tipe);
    static void Kembalikan(MotorModManager* mm, MotorPartType tipe);
    static void HapusCadangan(std::string_view motorId, MotorPartType tipe);
    /// A run that ended in the middle of a preview: every bike's bracket key back from its backup.
    static void PulihkanTertinggal();
    ///@}

    /// Appends the bracket catalogue to the list (loaded the first time it reads; a failed load is
    /// tried again next time).
    static void DaftarkanKe(GameDatabaseManager& gdm);
    /// Forgets the loaded catalogue (tests).
    static void Reset();

private:
    static inline std::shared_ptr<PartDatabase> _db;
};

}  // namespace zup::game
