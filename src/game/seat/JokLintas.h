#pragma once
// Seats of other bikes on this bike's seat slot: the menu's seat groups (other
// bikes' seat types that have parts) with their labels, the group the player
// picked, the line-up of such a seat on this bike's seat mount from the built-in
// mount table "JokPapas/JokLintas" and the two seats' template bounds, and the
// seat's position and size settings applied after every shaping.
//
//   {"daftar": [{"tipe": "JokBeat", "motor": "Beat", "rot": {"x":0,"y":0,"z":0,"w":1}, "skala": 1}]}
//
// A row takes its seat type's mount space to the bike root's axes; the first row
// of a type serves every bike without a row of its own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "game/catalogue/PartLintas.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"

namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class JokPapasSetelan;
class MotorModManager;
struct ModPartData;
struct ModSlot;

class JokLintas {
public:
    using Rot = PartLintas::Rot;
    using Baris = PartLintas::Baris;
    using Isi = PartLintas::Isi;

    static inline bool Aktif = true;
    static constexpr const char* JALUR = "JokPapas/JokLintas";

    /// The fitting table (PasPartData.Terapkan): true when it placed the object; unset: false.
    static inline std::function<bool(Transform&, const std::string& idMotor, MotorPartType, const std::string& idPart)>
        pasPart;

    /// @name The menu's side
    ///@{
    static void Pilih(bool adaGrup, MotorPartType grup);
    /// True with the picked group when on, a group is picked and the slot is another seat type
    /// (never the all-seats type).
    static bool PakaiGrup(MotorPartType slot, MotorPartType& grup);
    /// The table's label, else the type's name without a leading "Jok".
    static std::string Label(MotorPartType tipe);
    /// Other seat types with at least one part, sorted by label (ordinal, case ignored).
    static void IsiGrup(MotorPartType jokSendiri, std::vector<MotorPartType>& grup);
    ///@}

    /// @name Placing
    ///@{
    /// Lines up a seat of another seat type fitted in the slot (zero local pose before).
    static void Ratakan(MotorModManager* motor, ModSlot* slot, const ModPartData* part, GameObject* objek);
    /// Re-places the fitted seat and applies the record's position and size (none: only placed).
    static void TerapkanPosisi(MotorModManager* motor, const JokPapasSetelan* setelan);
    ///@}

    /// @name Helpers
    ///@{
    /// The mount table, read once (none when missing or unreadable, with a warning).
    static const Isi* Data();
    static std::optional<Isi> Baca(const std::string& teks, std::string& error);
    /// Replaces the table (tests); none forgets it without reading again.
    static void Daftarkan(std::optional<Isi> isi);
    /// The first row of the type with a rotation, or the first of them made for the bike (by its
    /// object name or its id); false without one or for a scale not above 0.
    static bool AmbilMount(MotorPartType tipe, const std::string* motor, const std::string* idMotor, Quaternion& rot,
                           float& skala);
    /// The seat type whose database lists the part (the first database wins).
    static bool TipeAsal(const ModPartData* part, MotorPartType& tipe);
    /// The visible meshes' bounds in the part template's own space (cached per id).
    static bool KotakPrefab(const ModPartData* part, Bounds& kotak);
    static bool AktifDiPrefab(const GameObject& go, const GameObject& akar);
    /// The bounds' corners scaled and rotated, boxed again.
    static Bounds KeAkarMotor(const Bounds& b, const Quaternion& q, float s);
    /// The bike object's name without "(Clone)", trimmed.
    static std::string NamaMotor(const std::string& namaObjek);
    ///@}

    /// Forgets the pick, the table and the caches (tests).
    static void Reset();
};

/// The all-seats part type: one slot offering every bike's seat from one database. Off, and
/// switched on by no code: the menu shows the per-group seat chips instead.
class JokSemua {
public:
    static inline bool Aktif = false;
    static constexpr const char* JALUR_DB = "JokPapas/DataJokSemua";
    static constexpr const char* ID_BAWAAN = "JokSemua_Bawaan";

    /// The start-up hook: the database offered on every scene load.
    static void Daftar();
    static void PastikanDatabase();
    /// Adds the all-seats slot to the bike.
    static void Siapkan(MotorModManager* motor);
    /// The catalogue key of another bike's seat fitted through the slot; empty for the bike's
    /// own or none; null while off or without the slot.
    static std::optional<std::string> KunciTerpasang(const MotorModManager* motor);
    static Transform* CariAnak(Transform* akar, const std::string& nama);
};

}  // namespace zup::game
