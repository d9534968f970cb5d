#pragma once
// The rear bushing: its slot beside the rear hub on the swing-arm side, its
// catalogue "Boshing/DataBoshing", its chip "Bushing Belakang" and its
// fitting at the arm's socket, the rim's measured hub face or the table of
// arm faces, with the lock pieces and the player's settings.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/math/Vector3.h"

namespace zup {
class Transform;
}

namespace zup::game {

class MotorModManager;
class BushingKatalog;

/// On the rear bushing's mount: the arm mount it follows and the rear wheel's centre there.
class BoshingTitik : public Behaviour {
public:
    Ref<Transform> asal;
    Vector3 asLokal{};
};

class Boshing {
public:
    static constexpr const char* DATABASE = "Boshing/DataBoshing";
    static constexpr const char* TIDAK_PAKAI = "Boshing_TidakPakai";
    static constexpr const char* LABEL = "Bushing Belakang";
    static inline bool Aktif = true;
    /// The x of each arm's outer face in its mount's local units.
    static const std::map<std::string, float, std::less<>> MukaLuar;

    /// Start-up: the scene-load handler once, then the catalogue and the chip.
    static void Daftar();
    static void SaatSceneDimuat(Scene s, LoadSceneMode m);
    static void PastikanDatabase();
    static void PastikanChip();
    static void Siapkan(MotorModManager* mm);
    static void Atur(MotorModManager* mm);
    static void SetelahPasangPart(MotorModManager* mm, MotorPartType tipe, bool pemainGanti);
    static void SetelahRodaRapi(MotorModManager* mm);

    static void AturX(Transform* t, const std::string& armID);
    static void PasangX(Transform* t, float x);
    static float MeterKeLokal(Transform* a, float m);
    /// Depth-first, the object itself first.
    static Transform* CariAnak(Transform* akar, const std::string& nama);

    /// True when the bike is the garage's bike on show; set by the app.
    static inline std::function<bool(const MotorModManager&)> motorGarasi;
    /// Forgets the loaded catalogue (tests).
    static void Reset();

private:
    static BushingKatalog& katalog();
};

}  // namespace zup::game
