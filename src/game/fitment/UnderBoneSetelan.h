#pragma once
// The player's nudges of a bike's underbone ("U"), bracket ("B") and gear
// lever ("P") away from their fitted pose: one record per bike and side
// ("UBSET_" + bike + "_" + side), the one live preview of the underbone
// panel, which record a bike shows, the room's form "U=…;P=…", and the
// placing of a fitted part from its base pose in the bike root's axes.
//
// Text form: "1|samping|naik|maju|putar|miring|belok|skala|tengah".
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class MotorModManager;
struct ModSlot;

class UnderBoneSetelan {
public:
    struct Isi {
        float samping = 0;  ///< along the bike root's x; a mirrored pair's half spread
        float naik = 0;     ///< along the root's y
        float maju = 0;     ///< along the root's z
        float putar = 0;    ///< degrees about the root's x
        float miring = 0;   ///< degrees about the root's z
        float belok = 0;    ///< degrees about the root's y
        float skala = 1;
        float tengah = 0;   ///< the mirror centre (and the part) along the root's x
        /// Every value at its default (the scale within a relative 1e-6).
        bool Bawaan() const;
    };

    /// The sides in the order the room's form and the cloud backup walk them.
    static const std::array<std::string, 3> Sisi;

    /// @name Types and keys
    ///@{
    /// The underbone, its bracket and the gear lever.
    static bool Tipe(MotorPartType t);
    /// "B" for the bracket, "P" for the gear lever, "U" for every other type.
    static std::string SisiDari(MotorPartType t);
    static std::string Kunci(std::string_view motorId, std::string_view sisi);
    ///@}

    /// @name Text form
    ///@{
    static Isi Kosong() { return Isi{}; }
    static std::string Tulis(const Isi& s);
    /// "0.#####", invariant culture.
    static std::string F(float v);
    /// A finite float with white space, sign, decimal point and exponent; false for anything else.
    static bool P(std::string_view t, float& v);
    /// Reads a text form into s, clamped (defaults first); false, with the defaults, when it does
    /// not read. A non-finite number anywhere makes it unreadable.
    static bool Baca(std::string_view teks, Isi& s);
    /// The stored record; false with the defaults when the key is missing or unreadable.
    static bool BacaTersimpan(std::string_view motorId, std::string_view sisi, Isi& s);
    /// A default record deletes the key; either way a save is asked for.
    static void Simpan(std::string_view motorId, std::string_view sisi, const Isi& s);
    ///@}

    /// @name The one preview of the game (the underbone panel)
    ///@{
    static void SetPratinjau(Transform* motor, std::string_view sisi, const Isi& s);
    static void HapusPratinjau();
    ///@}

    /// The record the bike shows on that side: preview, received (remote bikes), stored (own
    /// bikes), else the defaults.
    static Isi Ambil(const MotorModManager* mm, std::string_view sisi);

    /// Places the slot's fitted part from its base pose (taken on first use); nothing for other
    /// types or without part or mount. The underbone's followers move with it.
    static void Terapkan(MotorModManager* mm, ModSlot* slot);
    /// Terapkan for every slot of the three types, in slot order.
    static void TerapkanMotor(MotorModManager* mm);

    /// "U=stored text;B=…;P=…" of the sides whose stored record reads; none without any or for an
    /// empty bike id.
    static std::optional<std::string> DataJaringan(std::string_view motorId);
    /// Keeps a received text on the remote bike and places its three parts again.
    static void TerimaJaringan(GameObject* motor, std::string_view data);
};

/// Received underbone settings on another player's bike.
class UnderBoneSetelanJaringan : public Behaviour {
public:
    /// Empties the map and fills it from a received text; unreadable entries are skipped.
    void IsiDari(std::string_view data);
    /// The received record of the side, or the defaults.
    UnderBoneSetelan::Isi Ambil(std::string_view sisi) const;
    size_t Jumlah() const { return _isi.size(); }

private:
    std::map<std::string, UnderBoneSetelan::Isi, std::less<>> _isi;
};

/// A fitted part object's pose in its mount before any setting, which the settings move from.
class UnderBoneDasar : public Component {
public:
    Vector3 pos{};
    Quaternion rot = Quaternion::identity();
    Vector3 skala{1, 1, 1};
    /// The mirror link's centre offset when the base was taken; 0 without a twin.
    float tengahCermin = 0;
};

}  // namespace zup::game
