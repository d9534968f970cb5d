#pragma once
// One placement of a carried item: shifts, scale, extra seat opening and
// three turns, kept per bike, type and pose (wedged under the seat or riding
// on it) as an invariant comma text. Neutral records are never stored.
#include <optional>
#include <string>

#include "game/catalogue/MotorPartType.h"
#include "platform/math/Quaternion.h"

namespace zup {
struct Culture;
}

namespace zup::game {

class BoncengSetelan {
public:
    struct Isi {
        float maju = 0;     ///< forward, m (-0.25 .. 0.25)
        float naik = 0;     ///< up, m (-0.1 .. 0.25)
        float samping = 0;  ///< right, m (-0.2 .. 0.2)
        float skala = 1;    ///< factor (0.5 .. 1.6)
        float jok = 0;      ///< extra wedged seat opening, degrees (-20 .. 30)
        float putar = 0;    ///< about up, degrees (-180 .. 180)
        float miring = 0;   ///< about forward, degrees (-45 .. 45)
        float condong = 0;  ///< about right, degrees (-30 .. 30)

        /// Counts as neutral (within rounding of the text form).
        bool Bawaan() const;
        /// Any of the three turns is more than a hundredth of a degree.
        bool AdaPutar() const;
    };

    static Isi Polos() { return Isi{}; }
    static const Culture& Inv();
    /// motor id + "_BoncengAtur_" (wedge) or "_BoncengAturBiasa_" (riding) + type name.
    static std::string Kunci(const std::string& motorId, MotorPartType tipe, bool ganjel);
    /// The eight fields, commas, no blanks.
    static std::string Teks(const Isi& isi);
    /// Five to eight numbers (more are ignored), clamped; none (neutral out) otherwise.
    static bool Urai(const std::string& teks, Isi& hasil);
    static Isi Jepit(const Isi& isi);
    /// The stored record, neutral for an empty id, no key or a text that does not parse.
    static Isi Baca(const std::string& motorId, MotorPartType tipe, bool ganjel);
    /// Clamps (into the caller's record), deletes the key for a neutral record, else writes it;
    /// asks for a save either way. Nothing for an empty id.
    static void Simpan(const std::string& motorId, MotorPartType tipe, bool ganjel, Isi& isi);
    /// Turn about up, then forward, then right (applied to a vector: the tilt first).
    static Quaternion Putaran(const Isi& isi);
};

}  // namespace zup::game
