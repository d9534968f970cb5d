#pragma once
// What towing needs of the offline races until they exist: an AI clone of a
// bike template (no network, input reader or bike hub; the rider shown), the
// race director's presence and freeze release, and the AI racer roster. The
// race director (src/game/race) fills `kait().adaDirektur`; the roster and the
// clone maker's hooks stay unset until the AI field comes, and the small clone
// maker below makes the clones.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class RodalajuBikeController;
class RideBody;
}  // namespace zup

namespace zup::game {

/// The AI racer roster: display names (and looks, once the races bring them).
struct PembalapAIDaftar {
    struct Profil {
        std::string nama;
    };
    std::vector<Profil> profil;
    /// The roster "Balap/PembalapAIDaftar", or none.
    static std::optional<PembalapAIDaftar> Muat();
};

class BalapKlonAman {
public:
    /// A component type an AI copy of a bike must not keep.
    static bool BukanUntukAI(const std::string& tipe);
    /// Takes the player's tags ("PlayerMotor", "Player") off the object and its children.
    static void LepasTandaPemain(GameObject& go);
    struct Hasil {
        Ref<GameObject> go;
        Ref<RodalajuBikeController> bike;
        /// The rider look component (none without one).
        Ref<Component> rider;
        Ref<GameObject> riderObj;
        int dibuang = 0;
    };
    /// The template's copy "AI_" + name at the pose, stripped for an AI rider; none without a controller.
    static Hasil Buat(const GameObject& templat, const Vector3& pos, const Quaternion& rot, const std::string& nama);
    /// Detaches the clone keeping its pose and starts its controller; the body stays frozen.
    static void Aktifkan(Hasil& h);
    /// Dresses the clone's rider from a profile; errors are logged.
    static void Pakaikan(Hasil& h, const PembalapAIDaftar::Profil& p);
};

/// The races' answers once they exist; unset members keep the stand-ins.
struct BalapKait {
    std::function<bool()> adaDirektur;
    std::function<std::optional<PembalapAIDaftar>()> muatDaftar;
    std::function<BalapKlonAman::Hasil(const GameObject&, const Vector3&, const Quaternion&, const std::string&)> buat;
    std::function<void(BalapKlonAman::Hasil&, const PembalapAIDaftar::Profil&)> pakaikan;
    static BalapKait& kait();
    /// True while an offline race director runs in the scene (the race fills adaDirektur).
    static bool AdaDirektur();
    /// Releases the controller's physics freeze (or makes the body dynamic without a controller).
    static void LepasBeku(RodalajuBikeController* c, RideBody* rb = nullptr);
};

}  // namespace zup::game
