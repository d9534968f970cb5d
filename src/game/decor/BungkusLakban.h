#pragma once
// The tape-wrap part type: its part database and menu chip, the per-bike fit
// records, the part slot with its mount and camera point, the stored settings
// and the room value.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/decor/BungkusLakbanPas.h"
#include "game/decor/BungkusLakbanSetelan.h"
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"

namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class MotorModManager;
struct PartDatabase;

/// On the tape slot's mount: the bike root's space, as it was when the slot was made, in the mount's.
class BungkusLakbanMount : public Component {
public:
    Matrix4x4 rootKeMount = Matrix4x4::identity();
};

/// On another player's bike: the settings last received for it.
class BungkusLakbanJaringan : public Component {
public:
    std::optional<BungkusLakbanSetelan> setelan;
};

class BungkusLakban {
public:
    static inline bool Aktif = true;
    static inline const std::vector<std::string> NAMA_JENIS = {"Fragile", "Plastik", "Foil", "Polisi"};
    static inline const std::vector<std::string> NAMA_GAYA = {"Full", "Rapih", "Silang"};
    /// A received text longer than this is ignored (the room value has no bound of its own).
    static constexpr size_t MAKS_TEKS_JARINGAN = 16 * 1024;
    /// Extra objects a received record may ask for (the panel's own limit).
    static constexpr size_t MAKS_OBJEK = 8;

    static void Daftar();
    static void PastikanDatabase();
    static void PastikanChip();
    static const BungkusLakbanPas* AmbilPas(const std::string& motorId);
    static void Siapkan(MotorModManager* motor);
    static Transform* CariNama(Transform* akar, std::string_view nama);
    static std::optional<std::string> JalurDari(Transform* akar, Transform* objek);
    static Transform* CariJalur(Transform* akar, std::string_view jalur);
    static std::string NamaRapi(const Transform* objek);
    static std::pair<bool, Bounds> BatasLokal(Transform* objek);
    /// Objects near the tape area the panel offers for extra wrapping, nearest first, at most `maks`.
    static std::vector<Transform*> CalonObjek(MotorModManager* motor, const BungkusLakbanPas* pas,
                                              Transform* kecuali, size_t maks);
    static BungkusLakbanSetelan MuatSetelan(const std::string& motorId);
    static void SimpanSetelan(const std::string& motorId, BungkusLakbanSetelan* s);
    static std::optional<std::string> DataJaringan(const std::string& motorId);
    static void TerimaJaringan(GameObject* motor, std::string_view teks);

    static std::string KunciSetelan(const std::string& motorId) { return "LAKBAN_" + motorId; }
    /// How many times a fit resource was read (tests: misses are cached).
    static int BacaanPas() { return bacaanPas_; }
    /// Puts a fit (or a known miss) in the cache, as a loaded resource would (tests, tools).
    static void TetapkanPas(const std::string& motorId, std::optional<BungkusLakbanPas> pas) {
        pas_[motorId] = std::move(pas);
    }
    /// Forgets the fits and the database (tests).
    static void Reset();

private:
    static float Bagi(float a, float b);
    static Transform* BuatKamera(MotorModManager& motor, Transform& mount, const BungkusLakbanPas& pas);
    static Transform* KameraAcuan(MotorModManager& motor);
    static inline std::shared_ptr<PartDatabase> db_;
    static inline std::map<std::string, std::optional<BungkusLakbanPas>> pas_;
    static inline int bacaanPas_ = 0;
};

}  // namespace zup::game
