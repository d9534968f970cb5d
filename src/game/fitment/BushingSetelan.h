#pragma once
// The player's settings of the two bushings of a bike: shift, turn, scale,
// the lock pieces and (rear) the swing arm taken off. One record per bike and
// side ("BUSHSET_" + bike + "_D" or "_B"), the one live preview of the
// bushing panel, which record a bike shows, the room's form "D=...;B=..."
// and the fitting of a record onto the bushing part.
//
// Text form: "1|keluar|naik|maju|putar|miring|belok|skala|pengunci|lepasArm".
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/catalogue/MotorPartType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class MotorModManager;
struct ModSlot;

class BushingSetelan {
public:
    struct Isi {
        float keluar = 0;  ///< m along the mount's x (outwards)
        float naik = 0;    ///< m along the mount's y
        float maju = 0;    ///< m along the mount's z
        float putar = 0;   ///< degrees about the mount's x
        float miring = 0;  ///< degrees about the mount's z
        float belok = 0;   ///< degrees about the mount's y
        float skala = 1;
        /// 0 automatic, 1 bolt, 2 nut and axle, 3 none, 4 axle only.
        int pengunci = 0;
        /// Rear only: the swing arm is taken off.
        bool lepasArm = false;
        /// Every value at its default (the scale within a relative 1e-6).
        bool Bawaan() const;
    };

    static constexpr const char* DEPAN = "D";
    static constexpr const char* BELAKANG = "B";
    static const std::array<std::string, 2> Sisi;
    /// "D" for the front bushing type, "B" for every other type.
    static std::string SisiDari(MotorPartType t);

    static Isi Kosong() { return Isi{}; }
    static std::string Kunci(std::string_view motorId, std::string_view sisi);
    static std::string Tulis(const Isi& s);
    /// "0.#####", invariant culture.
    static std::string F(float v);
    /// A finite float with sign, decimal point and exponent; false for anything else.
    static bool P(std::string_view t, float& v);
    /// Reads a text form into s (defaults first); false when it does not read.
    static bool Baca(std::string_view teks, Isi& s);
    static bool BacaTersimpan(std::string_view motorId, std::string_view sisi, Isi& s);
    /// A default record deletes the key; either way a save is asked for.
    static void Simpan(std::string_view motorId, std::string_view sisi, const Isi& s);
    /// After the player fitted another swing arm: the stored rear record has the arm on again.
    static void ArmDipilihPemain(MotorModManager* mm);

    /// @name The one preview of the game (the bushing panel)
    ///@{
    static void SetPratinjau(Transform* motor, std::string_view sisi, const Isi& s);
    static void HapusPratinjau();
    ///@}

    /// The record the bike shows on that side: preview, received, stored (own bikes), defaults.
    static Isi Ambil(const MotorModManager* mm, std::string_view sisi);
    /// The lock hardware mode of a record: 0 none, 1 bolt, 2 nut and axle, 3 axle; its automatic
    /// choice gives the caller's own.
    static int ModePengunci(const Isi& s, int otomatis);

    /// "D=stored text;B=stored text" of the sides whose record reads; none without any.
    static std::optional<std::string> DataJaringan(std::string_view motorId);
    /// Keeps a received text on the remote bike and fits both bushings again.
    static void TerimaJaringan(GameObject* motor, std::string_view data);

    /// Puts the side's record on the slot's part over its base pose (taken on first use).
    static void Terapkan(MotorModManager* mm, ModSlot* slot, std::string_view sisi);
    /// The size of v, or 1 when it is (near) zero.
    static float Aman(float v);
};

/// Received bushing settings on another player's bike.
class BushingSetelanJaringan : public Behaviour {
public:
    void IsiDari(std::string_view data);
    /// The received record of the side, or the defaults.
    BushingSetelan::Isi Ambil(std::string_view sisi) const;
    size_t Jumlah() const { return _isi.size(); }

private:
    std::map<std::string, BushingSetelan::Isi, std::less<>> _isi;
};

/// A fitted bushing part's base pose in its mount, which the settings move from.
class BushingDasar : public Component {
public:
    Vector3 pos{};
    Quaternion rot = Quaternion::identity();
    Vector3 skala{1, 1, 1};
};

}  // namespace zup::game
