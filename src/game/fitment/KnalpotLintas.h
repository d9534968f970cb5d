#pragma once
// Exhausts of the other exhaust types: the menu's vocabulary (which types are
// exhausts, their labels, the group the player picked) and the line-up of a
// foreign exhaust in the bike's own exhaust slot by the two types' mount
// rotations and scales from the built-in table "KnalpotLintas".
//
//   {"daftar": [{"motor": "Beat", "id": "BEAT", "tipe": "ExhaustPipe",
//                "rot": {"x":0,"y":0,"z":0,"w":1}, "skala": 1}]}
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "game/catalogue/PartLintas.h"
#include "platform/math/Quaternion.h"

namespace zup {
class GameObject;
}

namespace zup::game {

class MotorModManager;
struct ModPartData;
struct ModSlot;

class KnalpotLintas {
public:
    using Rot = PartLintas::Rot;
    using Baris = PartLintas::Baris;
    using Isi = PartLintas::Isi;

    static inline bool Aktif = true;

    /// The four exhaust slot types, in menu order.
    static const std::vector<MotorPartType>& SemuaPipa();
    static bool TipePipa(MotorPartType t);
    /// Switch on and an exhaust type or Silencer: listed for every bike.
    static bool BebasMotor(MotorPartType t);
    /// "Knalpot", "Knalpot Tegak", "Knalpot Bawah", "Knalpot Trail", else the type's name.
    static std::string Label(MotorPartType t);
    /// The first exhaust type (in SemuaPipa order) among the bike's slot types; ExhaustPipe and
    /// false when there is none.
    static bool SlotPipa(const std::vector<MotorPartType>& tipeSlot, MotorPartType& hasil);
    /// The menu's pick.
    static void Pilih(bool adaGrup, MotorPartType grup);
    /// True with the picked group when both it and the slot are exhaust types and they differ.
    static bool PakaiGrup(MotorPartType slot, MotorPartType& grup);

    /// The mount table, loaded once (none when missing or unreadable, with one warning).
    static const Isi* Data();
    /// Reads a table text; none with the problem in error.
    static std::optional<Isi> Baca(const std::string& teks, std::string& error);
    /// Replaces the table (tests); none forgets it without loading again.
    static void Daftarkan(std::optional<Isi> isi);
    /// Rows of the type with a rotation and a scale above 0: the first of the named bike, else of
    /// the bike id, else the first of the type; an empty name or id skips that test.
    static const Baris* AmbilMount(MotorPartType tipe, const std::string& motor, const std::string& id);
    static Quaternion Q(const Baris& b);
    /// The local rotation and uniform scale carrying a part from the source type's mount (of
    /// the source bike id) to the slot's mount of this bike.
    static bool HitungPose(const std::string& motor, const std::string& id, MotorPartType slot, MotorPartType asal,
                           const std::string& idAsal, Quaternion& rot, float& skala);
    /// The same for a part made for a named home bike (any row of it with a rotation).
    static bool PoseRumah(const std::string& motor, const std::string& id, MotorPartType slot,
                          const std::string& motorRumah, float skalaRumah, Quaternion& rot, float& skala);
    /// The exhaust type whose catalogue lists the part (the first in registration order).
    static bool TipeAsal(const ModPartData* part, MotorPartType& tipe);
    /// Lines up an exhaust of another type fitted in the slot (a bent pipe goes first).
    static void Ratakan(MotorModManager* mm, ModSlot* slot, const ModPartData* part, GameObject* objek);
    /// The bike object's name without "(Clone)", trimmed.
    static std::string NamaMotor(const std::string& namaObjek);

    /// The bent pipe (PipaLentur.Coba): true when it bent the pipe into place; unset: never.
    static inline std::function<bool(MotorModManager&, ModSlot&, const ModPartData&, GameObject&)> pipaLenturCoba;

    /// Forgets the pick, the table and the part map (tests).
    static void Reset();
};

}  // namespace zup::game
