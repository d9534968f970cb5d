#pragma once
// The carried-goods slot on the pillion seat, in the small form the lettering
// needs until the cargo feature owns it: the part type's database, a slot at
// the bike's "Mount_Barang" and its menu chip.
#include <memory>

namespace zup::game {

class MotorModManager;
struct PartDatabase;

class BarangBonceng {
public:
    /// The carried-goods switch; the lettering chip shows only while it is on.
    static inline bool Aktif = true;
    static constexpr const char* TIDAK_PAKAI = "BoncengBarang_TidakPakai";

    static void Daftar();
    static void PastikanDatabase();
    static void PastikanChip();
    /// Adds the slot to a bike that has the mount and no such slot yet.
    static void Siapkan(MotorModManager* motor);
    static void Reset() { db_.reset(); }

private:
    static inline std::shared_ptr<PartDatabase> db_;
};

}  // namespace zup::game
