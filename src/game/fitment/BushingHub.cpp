/*
 * Holds the steps both bushings need in the menu and on the bike. SisipChipRoda edits the menu's
 * rails, MukaHub turns a rim's catalogue measurements into world points, and Pengunci and Cat
 * change how a fitted part looks. No state is kept here apart from the paint callback, so callers
 * can repeat each step after any refit.
 */
#include "game/fitment/BushingHub.h"

#include <algorithm>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace zup::game {
namespace {

// The length test comes first because the subtraction would wrap around for a name shorter than
// the suffix.
bool berakhir(std::string_view s, std::string_view akhir) {
    return s.size() >= akhir.size() && s.substr(s.size() - akhir.size()) == akhir;
}

void kunci(Transform& t, int mode) {
    GameObject& go = t.gameObject();
    const std::string_view nama = go.name();
    // -1 marks an object without a lock suffix; its active state is not touched. In mode 2 a
    // "_Mur" and an "_As" object are shown and a "_Baut" object is hidden.
    int tampil = -1;
    if (berakhir(nama, "_Baut"))
        tampil = mode == 1;
    else if (berakhir(nama, "_Mur"))
        tampil = mode == 2;
    else if (berakhir(nama, "_As"))
        tampil = mode == 2 || mode == 3;
    if (tampil >= 0 && go.activeSelf() != (tampil == 1)) go.setActive(tampil == 1);
    // Children are visited even below a piece just hidden, so their own flags already fit the mode
    // when it is shown again.
    for (size_t i = 0; i < t.childCount(); ++i) kunci(*t.getChild(i), mode);
}

}  // namespace

void BushingHub::SisipChipRoda(MotorPartType tipe, const std::string& label) {
    using T = MotorPartType;
    ZupModifUI* menu = ZupModifUI::Instance.get();
    if (!menu || menu->railMotor.empty()) return;
    // Clearing the type from every rail first keeps a single chip however often this runs.
    for (auto& r : menu->railMotor)
        r.parts.erase(std::remove_if(r.parts.begin(), r.parts.end(),
                                     [tipe](const ZupModifUI::PartEntry& e) { return e.type == tipe; }),
                      r.parts.end());
    auto rail = std::find_if(menu->railMotor.begin(), menu->railMotor.end(), [](const ZupModifUI::RailEntry& r) {
        return std::any_of(r.parts.begin(), r.parts.end(),
                           [](const ZupModifUI::PartEntry& e) { return e.type == T::VelgDepan; });
    });
    if (rail == menu->railMotor.end()) return;
    auto& parts = rail->parts;
    ZupModifUI::PartEntry e;
    e.type = tipe;
    e.label = label;
    auto tempat = parts.end();
    if (tipe == T::BushingDepan)
        tempat = std::find_if(parts.begin(), parts.end(), [](const ZupModifUI::PartEntry& p) { return p.type == T::Boshing; });
    // Used for the rear bushing, and for the front one while no rear chip exists. The front
    // bushing counts as a wheel entry here, so a rear chip added later still lands behind it.
    // After rim, tyre, rim, tyre at 0 to 3 the chip goes to 4.
    if (tempat == parts.end()) {
        auto akhir = parts.end();
        for (auto it = parts.begin(); it != parts.end(); ++it)
            if (it->type == T::VelgDepan || it->type == T::BanDepan || it->type == T::VelgBelakang ||
                it->type == T::BanBelakang || it->type == T::BushingDepan)
                akhir = it;
        tempat = akhir == parts.end() ? parts.end() : akhir + 1;
    }
    parts.insert(tempat, std::move(e));
    if (menu->IsOpen()) menu->SusunEntri();
}

ModSlot* BushingHub::Slot(MotorModManager* mm, MotorPartType t) { return mm ? mm->SlotDari(t) : nullptr; }

const ModPartData* BushingHub::Cari(const std::string& id, MotorPartType t) {
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    return db ? db->GetPartByID(id, t) : nullptr;
}

bool BushingHub::MukaHub(MotorModManager* mm, MotorPartType tVelg, Vector3& wMin, Vector3& wMax) {
    // Both outputs are zero whenever the result is false, so callers must test the result before
    // using them.
    wMin = wMax = Vector3{};
    ModSlot* s = Slot(mm, tVelg);
    if (!s || !s->currentObject || s->currentPartID.empty()) return false;
    const ModPartData* p = Cari(s->currentPartID, tVelg);
    if (!p || !p->hubTerukur || p->hubMax < p->hubMin) return false;
    // An axis of length 1e-4 or less can't be normalised reliably, so the rim's local x stands in.
    const Vector3 sumbu = p->sumbuRoda.sqrMagnitude() <= 1e-8f ? Vector3{1, 0, 0} : p->sumbuRoda.normalized();
    const Transform& t = s->currentObject->transform();
    // The faces lie along the axis from the wheel centre in the rim's local space: a centre at 0
    // with -0.05 and 0.05 on x gives two points 0.1 apart before the transform. Min and max refer
    // to this axis, not to world order.
    wMin = t.transformPoint(p->pusatRoda + sumbu * p->hubMin);
    wMax = t.transformPoint(p->pusatRoda + sumbu * p->hubMax);
    return true;
}

void BushingHub::Cat(MotorModManager* mm, ModSlot* s) {
    if (!mm || !s || !s->currentObject) return;
    GameObject* kembar = nullptr;
    if (MirrorPartLink* link = s->mirrorLink.get()) kembar = link->MirrorPart.get();
    // An empty std::function would throw when called, so without a callback nothing is painted.
    if (!cat) return;
    cat(*mm, *s->currentObject);
    if (kembar) cat(*mm, *kembar);
}

void BushingHub::Pengunci(GameObject* part, int mode) {
    if (part) kunci(part->transform(), mode);
}

}  // namespace zup::game
