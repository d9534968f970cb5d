#pragma once
// Makes a repeated AI bike model look different on the grid: another silencer and rims,
// then body and rims repainted through property blocks (shared materials stay as they are).

#include <array>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "game/paint/PaintType.h"
#include "platform/math/Color.h"

namespace zup {
class GameObject;
class MaterialPropertyBlock;
}  // namespace zup

namespace zup::game {

class MotorModManager;
struct ModPartData;

class BalapBedaMotor {
public:
    static inline bool Aktif = true;
    static constexpr const char* ID_BaseColor = "_BaseColor";
    static constexpr const char* ID_Color = "_Color";
    static const std::array<Color, 12> PALET;

    static bool IsVelg(PaintType t);
    static bool IsBody(PaintType t);

    /// The bike's body colour; grey 0.5 without a painted body part.
    static Color WarnaBody(const GameObject* bike);
    /// The palette colour farthest from those to avoid, from a random start (ties keep the earlier).
    static Color PilihWarna(const std::vector<Color>* hindari);
    /// As above from a given start index (0..11).
    static Color PilihWarnaDari(const std::vector<Color>* hindari, int mulai);
    /// New silencer and rims (AI part managers only), then body and rims repainted.
    static void Bedakan(GameObject* bike, const Color& warnaBody);

    /// Silencer, front rim, then the rear rim named like the new front rim when there is one.
    static void GantiPart(MotorModManager& mm);
    /// Fits a random candidate of the type (the one named samaNama when given and present);
    /// null when the bike has no such slot or nothing fits.
    static const ModPartData* Pasang(MotorModManager& mm, MotorPartType tipe, const std::string& samaNama = {});
    /// Paints body zones with the body colour and rim zones with the rim colour.
    static void Cat(GameObject& bike, const Color& body, const Color& velg);

private:
    static MaterialPropertyBlock& _pb();
};

}  // namespace zup::game
