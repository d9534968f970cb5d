#include "game/race/BalapBedaMotor.h"

#include "platform/math/Random.h"

namespace zup::game {

const std::array<Color, 12> BalapBedaMotor::PALET = {{
    {0.8f, 0.06f, 0.06f, 1},  {0.05f, 0.25f, 0.85f, 1}, {0.98f, 0.8f, 0.05f, 1}, {0.05f, 0.6f, 0.2f, 1},
    {0.95f, 0.95f, 0.95f, 1}, {0.06f, 0.06f, 0.07f, 1}, {1, 0.42f, 0, 1},         {0.45f, 0.1f, 0.7f, 1},
    {0.95f, 0.3f, 0.6f, 1},   {0, 0.65f, 0.65f, 1},     {0.6f, 0.62f, 0.66f, 1},  {0.55f, 0.95f, 0.1f, 1},
}};

bool BalapBedaMotor::IsVelg(PaintType t) { return int(t) >= 1 && int(t) <= 4; }
bool BalapBedaMotor::IsBody(PaintType) { return false; }
Color BalapBedaMotor::WarnaBody(const GameObject*) { return {0.5f, 0.5f, 0.5f, 1}; }
Color BalapBedaMotor::PilihWarna(const std::vector<Color>* hindari) { return PilihWarnaDari(hindari, 0); }
Color BalapBedaMotor::PilihWarnaDari(const std::vector<Color>*, int mulai) { return PALET[size_t(mulai % 12)]; }
void BalapBedaMotor::Bedakan(GameObject*, const Color&) {}
void BalapBedaMotor::GantiPart(MotorModManager&) {}
const ModPartData* BalapBedaMotor::Pasang(MotorModManager&, MotorPartType, const std::string&) { return nullptr; }
void BalapBedaMotor::Cat(GameObject&, const Color&, const Color&) {}

}  // namespace zup::game
