#pragma once
// The placement file "fitment_<bike id>.json" in the app's data folder: the
// pieces of a bike the player moved from their default pose, one entry per
// piece, written whole as compact JSON. The same text is what a room and the
// cloud snapshot carry.
//
//   {"parts":[{"id":"SPIONKIRI_STD","pos":{"x":0,"y":0.1,"z":0},"rot":{...},"scale":{...},"sumber":"SPIONKIRI_STD"}]}
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
}

namespace zup::game {

class FitmentPart;

/// One stored piece.
struct PartData {
    std::string id;  ///< the piece's object name (FitmentPart::PartID)
    Vector3 pos{};
    Vector3 rot{};  ///< local Euler angles, degrees
    Vector3 scale{};
    std::string sumber;  ///< catalogue part that held the piece when saved; empty for none
    /// Every number read as a finite single-precision value (a number out of range is not).
    bool hingga = true;
};

struct FitmentDataWrapper {
    std::vector<PartData> parts;
};

struct FitmentData {
    /// "fitment_" + bike id + ".json".
    static std::string NamaBerkas(std::string_view motorId);
    /// The file's path in the app's data folder; none for an id that cannot name a file there.
    static std::optional<std::filesystem::path> Jalur(std::string_view motorId);

    /// Reads a placement text. None with the problem in error when it is not JSON; a root
    /// without a "parts" list gives a record with `adaDaftar` false. Unknown fields are ignored,
    /// missing ones are empty.
    struct Hasil {
        FitmentDataWrapper data;
        bool adaDaftar = false;
    };
    static std::optional<Hasil> Baca(std::string_view teks, std::string& error);
    /// Compact JSON of the record, numbers in their shortest single-precision form.
    static std::string Tulis(const FitmentDataWrapper& data);

    /// @name Saving (the placement editor)
    ///@{
    /// Two vectors count as equal when their difference's squared length is below this.
    static constexpr float EPS_SAMA = 1e-10f;
    /// The entries of the bike's pieces (depth first, inactive ones included) that are off
    /// their default pose, or marked to be saved always; each with its source.
    static FitmentDataWrapper Kumpul(GameObject& motor);
    /// Writes the record whole for the bike id (a failed write leaves the old file); false
    /// (logged) on failure.
    static bool Simpan(std::string_view motorId, const FitmentDataWrapper& data);
    /// Hoses mark pieces stored whatever their pose (SelangLenturTitik.SelaluSimpan); unset: none.
    static inline std::function<bool(const FitmentPart&)> selaluSimpan;
    ///@}
};

}  // namespace zup::game
