#pragma once
// Whole items: from any piece, the installed object of the slot it belongs
// to; the item's top-level pieces (moved together when the player selects the
// whole item), their common centre and the item's display name.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
}

namespace zup::game {

class FitmentPart;

struct FitmentItemUtuh {
    static inline bool AKTIF = true;

    /// The installed object of the slot that holds the piece; none outside every slot's object.
    static GameObject* AkarItem(const FitmentPart* p);
    /// The item's pieces with no other piece between them and the root (the root itself when it
    /// is a piece); only pieces in milikMotor when that is not empty.
    static void KumpulkanAtas(GameObject* akar, const std::set<const FitmentPart*>& milikMotor,
                              std::vector<FitmentPart*>& hasil);
    /// True and the centre of the pieces' shown mesh bounds; false and zero when none shows.
    static bool Pusat(const std::vector<FitmentPart*>& bagian, Vector3& pusat);
    /// The root's name without "(Clone)", trimmed; empty for none.
    static std::string NamaItem(const GameObject* akar);

    /// The hose's rule that keeps a piece out of a select-all (SelangLentur.LewatiPilihSemua).
    static inline std::function<bool(const FitmentPart&)> lewatiPilihSemua;
};

}  // namespace zup::game
