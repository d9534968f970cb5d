#pragma once
// The per-bike fit table of the rear mounting: which engine point the swing
// arm carries and where each mounting plate part reaches, so the arm is
// shifted until the engine point sits at the plate's end.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace zup::game {

class MountingPasData {
public:
    static constexpr const char* NAMA_RESOURCES = "DataMountingPas";
    static constexpr const char* KUNCI_LAMA = "MOUNTING_";
    static constexpr const char* KUNCI_HALUS = "MOUNTPAS_";

    struct Plat {
        std::string partID;
        /// The plate's end point in its own space, from its pivot.
        Vector3 ujung;
        float mundurCm = 0;
    };
    struct Motor {
        std::string motorID;
        std::string platAcuan;
        /// The engine point in the swing arm's space (before its scale).
        Vector3 titikMesin;
        std::vector<Plat> plat;
        /// The end point of a plate part; false (zero) for an empty id or a part without an entry.
        bool CariUjung(const std::string& partId, Vector3& ujung) const;
    };

    bool aktif = true;
    std::vector<std::optional<Motor>> daftar;

    /// The table read from its JSON text; none when the text is not a table.
    static std::optional<MountingPasData> Baca(const std::string& json);

    /// The current table: the built-in resource, loaded on first use (kept also when missing).
    static MountingPasData* Instance();
    /// Makes this table the current one (counts as loaded); none forgets the table.
    static void Daftarkan(std::optional<MountingPasData> table);
    /// The row of a bike: none for an empty id, no table, a switched-off table or no row.
    static const Motor* Cari(const std::string& motorId);
    static bool PunyaMotor(const std::string& motorId) { return Cari(motorId) != nullptr; }
    /// The preference key of the bike's mounting ratio.
    static std::string KunciSlider(const std::string& motorId);
    /// Forgets the current table (tests).
    static void reset();

private:
    void bangunLookup() const;
    mutable bool lookupSiap_ = false;
    mutable std::map<std::string, const Motor*> lookup_;
};

}  // namespace zup::game
