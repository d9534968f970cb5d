/*
 * Finds the slot whose installed object holds a piece by walking up the transform tree, and
 * compares that slot's part id with the source stored on a placement entry. SlotDari is the base:
 * Dari turns its slot into an id, and both Cocok and the tagging rest on Dari. The tagging has to
 * run while the slot still holds the outgoing object, because it reads ownership from the live
 * hierarchy. It loads the motor's file afresh and writes it back within the same call.
 */
#include "game/fitment/FitmentSumber.h"

#include <set>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/FitmentData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup::game {

const ModSlot* FitmentSumber::SlotDari(const Transform& t, Transform** akar) {
    if (akar) *akar = nullptr;
    const MotorModManager* mm = t.gameObject().getComponentInParent<MotorModManager>(true);
    if (!mm || mm->modSlots.empty()) return nullptr;
    const Transform* motor = &mm->transform();
    // Going upward from the piece makes the first match the innermost installed object, so a piece
    // of a slot object nested inside another slot's object belongs to the inner slot. The motor's
    // own transform ends the walk and is not tested.
    for (const Transform* cur = &t; cur && cur != motor; cur = cur->parent()) {
        for (const ModSlot& s : mm->modSlots) {
            if (s.currentObject && &s.currentObject->transform() == cur) {
                if (akar) *akar = const_cast<Transform*>(cur);
                return &s;
            }
        }
    }
    return nullptr;
}

std::string FitmentSumber::Dari(const FitmentPart* p) {
    if (!AKTIF || !p) return {};
    const ModSlot* s = SlotDari(p->transform());
    return s ? s->currentPartID : std::string{};
}

bool FitmentSumber::Cocok(const PartData* pd, const FitmentPart* p) {
    if (!pd || !AKTIF || pd->sumber.empty()) return true;
    const std::string milik = Dari(p);
    return milik.empty() || milik == pd->sumber;
}

void FitmentSumber::TandaiSebelumGanti(MotorModManager* mm, ModSlot* slot) {
    if (!AKTIF || !mm || !slot || !slot->currentObject || slot->currentPartID.empty() || mm->motorIDString.empty())
        return;
    auto jalur = FitmentData::Jalur(mm->motorIDString);
    if (!jalur || !Files::isFile(*jalur)) return;
    auto teks = Files::readAll(*jalur);
    if (!teks) {
        Log::warning("[FitmentSumber] tandai gagal: " + jalur->string() + " cannot be read");
        return;
    }
    std::string error;
    auto hasil = FitmentData::Baca(*teks, error);
    if (!hasil) {
        Log::warning("[FitmentSumber] tandai gagal: " + error);
        return;
    }
    FitmentDataWrapper& data = hasil->data;
    if (data.parts.empty()) return;
    bool adaKosong = false;
    // When every entry already has a source there is nothing to tag, so the child search and the
    // rewrite are skipped.
    for (const PartData& pd : data.parts) adaKosong = adaKosong || pd.sumber.empty();
    if (!adaKosong) return;
    std::set<std::string> milik;
    // The child search also reaches objects of other slots nested below this one. Dari names the
    // innermost slot, so those pieces are left out.
    for (FitmentPart* p : slot->currentObject->getComponentsInChildren<FitmentPart>(true))
        if (p && Dari(p) == slot->currentPartID) milik.insert(p->PartID());
    if (milik.empty()) return;
    int n = 0;
    for (PartData& pd : data.parts) {
        // An existing source is kept. With "a" untagged, "b" tagged and both on the outgoing
        // object, only "a" receives the id and n is 1.
        if (pd.sumber.empty() && milik.count(pd.id)) {
            pd.sumber = slot->currentPartID;
            ++n;
        }
    }
    if (n == 0) return;
    for (const PartData& pd : data.parts) {
        if (!pd.hingga) {
            // Writing the record back would turn the unreadable numbers into others.
            Log::warning("[FitmentSumber] tandai gagal: an entry of " + jalur->string() +
                         " holds an unreadable number; the file stays as it is");
            return;
        }
    }
    // Written whole and swapped in: an interrupted write must not lose the other placements.
    if (!Files::writeAll(*jalur, FitmentData::Tulis(data))) {
        Log::warning("[FitmentSumber] tandai gagal: " + jalur->string() + " cannot be written");
        return;
    }
    Log::info("🧩 [FitmentSumber] " + std::to_string(n) + " setelan fitment lama ditandai milik '" +
              slot->currentPartID + "' (motor " + mm->motorIDString + ") → tidak nempel ke part pengganti");
}

}  // namespace zup::game
