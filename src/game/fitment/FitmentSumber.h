#pragma once
// Ties each placement entry to the catalogue part it was made for: pieces of
// different parts can share a name, and a pose saved for one exhaust's piece
// must not land on the same-named piece of the exhaust that replaced it.
#include <string>

namespace zup {
class Transform;
}

namespace zup::game {

class FitmentPart;
class MotorModManager;
struct ModSlot;
struct PartData;

struct FitmentSumber {
    static inline bool AKTIF = true;

    /// The catalogue part id of the slot whose installed object holds the piece; empty when
    /// none does (or the slot has no id, or the switch is off).
    static std::string Dari(const FitmentPart* p);
    /// Whether the entry may go on the piece: either side without a source, or both equal.
    static bool Cocok(const PartData* pd, const FitmentPart* p);
    /// Before a slot's part is replaced: entries without a source that name a piece of the
    /// outgoing part are tagged with its id and the file is written whole again.
    static void TandaiSebelumGanti(MotorModManager* mm, ModSlot* slot);

    /// The slot whose installed object holds the transform (the lowest level wins), with that
    /// object's transform; none outside every slot's object.
    static const ModSlot* SlotDari(const Transform& t, Transform** akar = nullptr);
};

}  // namespace zup::game
