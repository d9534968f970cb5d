#pragma once
// What the two bushings share: the chip of each in the modification menu's
// wheel rail, a bike's bushing slot, the catalogue lookup, a rim's measured
// hub faces, the lock pieces a bushing model shows and its repainting.
#include <functional>
#include <string>

#include "game/catalogue/MotorPartType.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
}

namespace zup::game {

class MotorModManager;
struct ModPartData;
struct ModSlot;

class BushingHub {
public:
    /// Puts the type's chip into the wheel rail (the first rail holding a front rim) after the
    /// wheel entries, the front bushing before the rear one; every earlier entry of the type goes.
    static void SisipChipRoda(MotorPartType tipe, const std::string& label);
    static ModSlot* Slot(MotorModManager* mm, MotorPartType t);
    static const ModPartData* Cari(const std::string& id, MotorPartType t);
    /// World points of the fitted rim's two measured hub faces; false without measurements.
    static bool MukaHub(MotorModManager* mm, MotorPartType tVelg, Vector3& wMin, Vector3& wMax);
    /// Repaints the slot's part and its mirrored twin as the bike's paint says.
    static void Cat(MotorModManager* mm, ModSlot* s);
    /// Shows the pieces of a mode: "_Baut" for 1, "_Mur" for 2, "_As" for 2 and 3.
    static void Pengunci(GameObject* part, int mode);

    /// The bike's colour loader repainting a part (MotorColorLoader.TerapkanUlangPart, else
    /// CatPartDariSimpanan with the bike id); set by the app.
    static inline std::function<void(MotorModManager& mm, GameObject& part)> cat;
};

}  // namespace zup::game
