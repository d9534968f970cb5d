#pragma once
// Three saved colour slots per bike: a slot is a snapshot of the colour and
// finish keys of the bike's zones, "v1|Zone=colour,finish|..." ("-" for a zone
// without colour key), under "CATSLOT_" + bike + "_" + n. The set of bought slots
// ("CATSLOT_DIBELI", bits 1 to 3) is shared by all bikes.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/paint/PaintType.h"
#include "platform/math/Color.h"

namespace zup::game {

class CatSlotWarna {
public:
    static constexpr const char* VERSI = "v1";
    static constexpr const char* KUNCI_DIBELI = "CATSLOT_DIBELI";

    /// One zone of a read slot: colour text ("-" for the factory colour) and finish.
    struct Isi {
        PaintType zona;
        std::string warna;
        int finish = 0;
    };
    /// The read form: zones in record order, a zone listed twice at its first place with its last values.
    using Bacaan = std::vector<Isi>;

    static std::string KeyData(const std::string& motorID, int slot);
    static bool AdaIsi(const std::string& motorID, int slot);
    /// Stores the current keys of the listed zones as the slot, then asks for a save.
    static void Simpan(const std::string& motorID, int slot, const std::vector<PaintType>& jenisDiMotor);
    /// None when the slot is empty or not of version "v1".
    static std::optional<Bacaan> Baca(const std::string& motorID, int slot);
    /// Writes the slot into the zones' keys; true when it read.
    static bool Pakai(const std::string& motorID, int slot);
    /// Up to maks distinct colours of the slot (opaque), for its swatches.
    static std::vector<Color> ContohWarna(const std::string& motorID, int slot, int maks);

    /// @name Bought slots
    ///@{
    static int GetDibeli();
    static bool SudahDibeli(int slot);
    static void TandaiDibeli(int slot);
    static void SetDibeli(int mask);
    /// Adds bits 1 to 3 of a set restored from the cloud; never removes one.
    static void GabungDibeli(int mask);
    ///@}

    /// A record's text read into its zones (for Baca); none unless it is version "v1".
    static std::optional<Bacaan> BacaTeks(const std::string& rekaman);
};

}  // namespace zup::game
