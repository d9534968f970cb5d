#pragma once
// The paddock stand fit table: how each shared stand model sits under each
// bike (offset from the bike's paddock mount, turn, scale, front lift angle)
// and how far below its origin each stand's foot lies; the placement that
// applies a row or the player's settings, the foot's world height and the
// component that keeps a stand upright while the bike pitches on it.
//
// Resource "PaddockPasData" (JSON):
//   {"daftar": [{"motorID": "BEAT", "paddock": "Paddock1", "geser": {"x":0,"y":0,"z":0},
//                "putarY": 0, "aturMiring": true, "miring": 4, "skala": 1}],
//    "kaki": [{"paddock": "Paddock1", "bawah": -0.3}]}
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Component.h"
#include "platform/json/JsonMath.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class PaddockPas {
public:
    static constexpr const char* NAMA_RESOURCES = "PaddockPasData";

    struct Baris {
        std::string motorID;
        std::string paddock;
        Vector3 geser{};
        float putarY = 0;
        bool aturMiring = false;
        float miring = 0;
        float skala = 1;
        /// A scale of 0.01 or less reads as 1.
        float Skala() const { return skala <= 0.01f ? 1.0f : skala; }
        static constexpr auto jsonFields() {
            return std::tuple{jsonField("motorID", &Baris::motorID), jsonField("paddock", &Baris::paddock),
                              jsonField("geser", &Baris::geser),     jsonField("putarY", &Baris::putarY),
                              jsonField("aturMiring", &Baris::aturMiring), jsonField("miring", &Baris::miring),
                              jsonField("skala", &Baris::skala)};
        }
    };
    struct Kaki {
        std::string paddock;
        /// The foot's height below the stand's origin in its own units (times its world y scale).
        float bawah = 0;
        static constexpr auto jsonFields() {
            return std::tuple{jsonField("paddock", &Kaki::paddock), jsonField("bawah", &Kaki::bawah)};
        }
    };

    std::vector<Baris> daftar;
    std::vector<Kaki> kaki;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("daftar", &PaddockPas::daftar), jsonField("kaki", &PaddockPas::kaki)};
    }

    /// Placement, foot grounding and the paddock panel.
    static inline bool Aktif = true;
    /// The older per-bike stored front lift angle ("STANDTILT_F_" + bike id) is not used.
    static inline bool PakaiTiltLama = false;

    /// The table, read from "PaddockPasData" on first use; none when the resource is missing.
    static PaddockPas* Data();
    /// Makes a table the one in use (tests); none forgets it, so the next use reads it again.
    static void Daftarkan(std::shared_ptr<PaddockPas> tabel);

    const Baris* Cari(std::string_view motorId, std::string_view paddock) const;
    const Kaki* CariKaki(std::string_view paddock) const;

    /// The stand name of an object: its PaddockNoRotate's namaData when set, else its name cut
    /// before "(Clone)" and trimmed; empty for none.
    static std::string NamaPaddock(const GameObject* stand);
    /// The same without a copy; valid while the object and its name live.
    static std::string_view NamaPaddockView(const GameObject& stand);

    /// Places the stand by the player's settings or the table row; true when the caller should
    /// take miring as the bike's paddock front lift angle. skala is the stand's local scale to
    /// set either way: (1, 1, 1) with neither settings nor row, when the stand is left alone.
    static bool Terapkan(Transform* motor, Transform* mount, GameObject* stand, float& miring, Vector3& skala);
    /// Stand at the mount plus the offset in the bike's axes, turned about the bike's up axis.
    static void TerapkanPosisi(Transform* motor, Transform* mount, Transform* stand, float x, float y, float z,
                               float putarY);
    static void TerapkanBaris(Transform* motor, Transform* mount, Transform* stand, const Baris& baris);
    /// World height of the stand's foot (upright first): the foot row, else the lowest bottom of
    /// its shown renderers; not-a-number when neither tells. Allocates nothing.
    static float KakiY(GameObject* stand);
    /// Moves the bike so the foot touches the ground height; false when off, unknown, or the
    /// move would be under 1 mm or over 1.5 m.
    static bool TapakkanKaki(Transform* motor, GameObject* stand, float tanah);
};

/// Keeps a stand upright with its heading while the bike under it pitches or rolls.
class PaddockNoRotate : public Behaviour {
public:
    /// The stand name when the object's own name is not it (a sport paddock part: its part id).
    std::string namaData;

    void onEnable() override { Relock(); }
    void start() override { Relock(); }
    /// After every other frame work.
    void lateUpdate() override { TegakkanSekarang(); }
    int executionOrder() const override { return 32000; }

    /// Takes the upright heading from the object's forward (its rotation when it looks straight up).
    void Relock();
    /// Turns the object upright along its flattened forward (or the kept heading).
    void TegakkanSekarang();
    bool Terkunci() const { return _has; }

private:
    Quaternion _locked = Quaternion::identity();
    bool _has = false;
};

}  // namespace zup::game
