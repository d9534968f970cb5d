#pragma once
// The front bushing: a mirrored pair on both faces of the front hub, its
// catalogue "BushingDepan/DataBushingDepan", its chip "Bushing Depan" and its
// fitting 60 mm either side of the wheel centre or on the rim's measured faces.
#include <memory>

#include "game/catalogue/MotorPartType.h"
#include "platform/core/Scene.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class MotorModManager;
class BushingKatalog;

class BushingDepan {
public:
    static constexpr const char* DATABASE = "BushingDepan/DataBushingDepan";
    static constexpr const char* TIDAK_PAKAI = "BushingDepan_TidakPakai";
    static constexpr const char* LABEL = "Bushing Depan";
    static inline bool Aktif = true;

    static void Daftar();
    static void SaatSceneDimuat(Scene s, LoadSceneMode m);
    static void PastikanDatabase();
    static void PastikanChip();
    static void Siapkan(MotorModManager* mm);
    static void Atur(MotorModManager* mm);
    static void SetelahPasangPart(MotorModManager* mm, MotorPartType tipe);
    static void SetelahRodaRapi(MotorModManager* mm);
    /// 1 / s, or 1 when s is (near) zero.
    static float Bagi(float s);
    static Vector3 Bagi(const Vector3& s) { return {Bagi(s.x), Bagi(s.y), Bagi(s.z)}; }
    static void Reset();

private:
    static BushingKatalog& katalog();
};

}  // namespace zup::game
