#pragma once
// Safe clones of ordinary bike templates for AI riders (the offline races' field and the
// towing friend): the copy is built inactive, stripped to a keep list, told it is nobody's
// bike, then activated frozen and its rider dressed from a roster profile. Also the hooks
// through which towing reaches the offline race director.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/netsync/PembalapAIDaftar.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class RodalajuBikeController;
class RideBody;
}  // namespace zup

namespace zup::game {

class AvatarCustomizer;

class BalapKlonAman {
public:
    struct Hasil {
        Ref<GameObject> go;
        Ref<RodalajuBikeController> bike;
        Ref<AvatarCustomizer> rider;
        Ref<GameObject> riderObj;
        int dibuang = 0;
    };

    /// Class names of our game components a clone keeps.
    static const std::vector<std::string_view>& PUTIH();
    /// The inactive holder clones are built under ("Balap_Gudang (nonaktif)"), made on first use.
    static GameObject& Gudang();

    /// The template's copy "AI_" + name at the pose, still inactive under the warehouse, stripped
    /// and switched to non-player behaviour; empty when the template cannot be copied.
    static Hasil Buat(const GameObject& templat, const Vector3& pos, const Quaternion& rot, const std::string& nama);
    /// Moves the copy to the scene root keeping its world pose and starts its bike, physics frozen.
    static void Aktifkan(Hasil& h);
    /// Dresses the clone's rider from a profile; failures are logged, items fitted so far stay.
    static void Pakaikan(Hasil& h, const PembalapAIDaftar::Profil& p);

    /// Removes what the keep test rejects, up to five passes; the number removed.
    static int Kuliti(GameObject& go);
    /// The keep test of one component.
    static bool Simpan(const Component* c);
    /// Removes any left-over network, loader, input or bike-hub component with a warning; the number removed.
    static int Periksa(GameObject& go);

    /// A component type an AI copy must never keep (network, loaders, input, bike hub).
    static bool BukanUntukAI(const std::string& tipe);
    /// Takes the player's tags ("PlayerMotor", "Player") off the object and its children.
    static void LepasTandaPemain(GameObject& go);
};

/// The races' answers for towing; an unset member means the default (no director, the built-in
/// roster, the clone above).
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
