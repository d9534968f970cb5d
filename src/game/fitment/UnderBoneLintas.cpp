/*
 * Builds the garage's part lists and lines up underbones and brackets borrowed from another bike.
 * Id prefixes and each record's bike list decide whether a part belongs to the bike, is a default,
 * or is a reference bracket. For the line-up, the rows of the part's source bike and of the target
 * bike are combined into a relative rotation and scale. Those rows come from a JSON resource
 * parsed on first use into one table shared by all callers.
 */
#include "game/fitment/UnderBoneLintas.h"

#include <algorithm>
#include <memory>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

using T = MotorPartType;

// A null pointer means not loaded yet, which differs from a loaded but empty table; Peta() relies
// on that difference to avoid loading again.
std::unique_ptr<UnderBoneLintas::Peta_>& tabel() {
    static std::unique_ptr<UnderBoneLintas::Peta_> t;
    return t;
}

bool berawal(const ModPartData* p, std::string_view awalan) { return p && p->id.starts_with(awalan); }

// The default family of exactly this type.
bool bawaanTipe(const ModPartData* p, T tipe) {
    // The type is compared as well as the prefix, so a record whose id and type disagree does not
    // get into either list.
    if (!p || p->partType != tipe) return false;
    switch (tipe) {
        case T::Under_Bone:
            return berawal(p, UnderBoneLintas::AWALAN_UNDERBONE);
        case T::Breket_UnderBone:
            return berawal(p, UnderBoneLintas::AWALAN_BREKET);
        case T::Persneling:
            return berawal(p, UnderBoneLintas::AWALAN_PERSNELING);
        default:
            return false;
    }
}

Quaternion q(const UnderBoneLintas::Rot& r) {
    const Quaternion a{r.x, r.y, r.z, r.w};
    // A zero row would scale the part away; any other row is a rotation, whatever its length.
    return Quaternion::dot(a, a) > 1e-12f ? Quaternion::normalize(a) : Quaternion::identity();
}

}  // namespace

bool UnderBoneLintas::Tipe(MotorPartType t) { return t == T::Under_Bone || t == T::Breket_UnderBone; }

bool UnderBoneLintas::TipeDaftar(MotorPartType t) { return Tipe(t) || t == T::Persneling; }

bool UnderBoneLintas::Bawaan(const ModPartData* p) {
    return berawal(p, AWALAN_UNDERBONE) || berawal(p, AWALAN_BREKET) || berawal(p, AWALAN_PERSNELING);
}

// The default brackets' ids also start with "Breket_UnderBone", so the prefix alone is not enough:
// defaults and the empty bracket have to be taken out explicitly.
bool UnderBoneLintas::BreketAsli(const ModPartData* p) {
    return berawal(p, "Breket_UnderBone") && !Bawaan(p) && p->id != "TanpaBreket_UnderBone";
}

bool UnderBoneLintas::HitamAcuan(const ModPartData* p) {
    return berawal(p, "Breket_UnderBone") && p->id.ends_with("_Vario125") && !Bawaan(p);
}

// A null part fits no bike, while a part with an empty bike list fits every bike.
bool UnderBoneLintas::Cocok(const ModPartData* p, std::string_view motorId) {
    if (!p) return false;
    const auto& ids = p->compatibleBikeIds;
    return ids.empty() || std::find(ids.begin(), ids.end(), motorId) != ids.end();
}

bool UnderBoneLintas::DariMotorLain(const ModPartData* p, std::string_view motorId) {
    return p && !p->compatibleBikeIds.empty() && !Cocok(p, motorId);
}

std::vector<const ModPartData*> UnderBoneLintas::Saring(const std::vector<const ModPartData*>& semua, MotorPartType tipe,
                                                        std::string_view motorId) {
    std::vector<const ModPartData*> hasil;
    for (const ModPartData* p : semua)
        if (p && Cocok(p, motorId)) hasil.push_back(p);
    if (!Aktif || !TipeDaftar(tipe)) return hasil;
    // Decided from the bike's own parts before extras are added. A bracket without a bike list
    // counts here too, and one such bracket is enough to keep the reference brackets out.
    const bool punyaBreket = std::any_of(hasil.begin(), hasil.end(), BreketAsli);
    std::vector<const ModPartData*> tambahan;
    // Compares record pointers, not ids, so an extra that occurs twice in the source list is added
    // once.
    auto ada = [](const std::vector<const ModPartData*>& v, const ModPartData* p) {
        return std::find(v.begin(), v.end(), p) != v.end();
    };
    for (const ModPartData* p : semua) {
        if (!p || ada(hasil, p) || ada(tambahan, p)) continue;
        if (bawaanTipe(p, tipe) || (tipe == T::Breket_UnderBone && !punyaBreket && HitamAcuan(p))) tambahan.push_back(p);
    }
    // By name ignoring case; equal names keep their list order.
    std::vector<std::pair<std::string, size_t>> urut;
    // The index is the second half of the sort key, which settles equal names: "ABC" at 0 and
    // "abc" at 3 both become "ABC" and stay in that order.
    for (size_t i = 0; i < tambahan.size(); ++i) urut.emplace_back(StringUtil::toUpperInvariant(tambahan[i]->partName), i);
    std::sort(urut.begin(), urut.end());
    for (const auto& u : urut) hasil.push_back(tambahan[u.second]);
    return hasil;
}

void UnderBoneLintas::Ratakan(MotorModManager* mm, ModSlot* slot, const ModPartData* part, GameObject* objek) {
    if (!Aktif || !mm || !slot || !part || !objek || !Tipe(slot->partType)) return;
    // Only parts made for other bikes are lined up.
    if (Cocok(part, mm->motorIDString)) return;
    const Peta_& peta = Peta();
    // Cocok has just failed for a non-null part, so its bike list cannot be empty and front()
    // exists. The first listed bike alone serves as the source, even if a later one has a row.
    auto sumber = peta.find(part->compatibleBikeIds.front());
    auto target = peta.find(mm->motorIDString);
    // Without both rows the object keeps the pose it was given, since nothing has been written
    // yet.
    if (sumber == peta.end() || target == peta.end()) return;
    // A source scale of 1.2 on a target of 0.8 gives 1.5. The lower bound keeps a zero or negative
    // target scale out of the division.
    const float skala = sumber->second.skala / std::max(target->second.skala, 0.000001f);
    Transform& t = objek->transform();
    t.setLocalPosition({0, 0, 0});
    // Undoes the target bike's rotation after applying the source's, so two equal rows give no
    // turn. Position and scale are overwritten outright, not added to what the object had.
    t.setLocalRotation(Quaternion::inverse(q(target->second.rot)) * q(sumber->second.rot));
    t.setLocalScale({skala, skala, skala});
    Log::info("[UnderBoneLintas] " + mm->motorIDString + ": " + part->id + " dari " + sumber->first +
              " diratakan, skala " + std::to_string(skala));
}

// Rows go into the map as they are read. An error ends the reading, but the rows before it stay in
// peta, and Peta() keeps such a partial table.
bool UnderBoneLintas::Baca(std::string_view teks, Peta_& peta, std::string& error) {
    auto doc = JsonValue::parse(teks);
    if (!doc || !doc->isObject()) return error = "bukan objek JSON", false;
    const JsonValue* baris = doc->find("baris");
    if (!baris) return true;
    if (!baris->isArray()) return error = "'baris' harus daftar", false;
    for (size_t i = 0; i < baris->size(); ++i) {
        const JsonValue& r = baris->at(i);
        if (r.isNull()) continue;
        const std::string ke = "baris " + std::to_string(i) + ": ";
        if (!r.isObject()) return error = ke + "bukan objek", false;
        Baris b;
        if (const JsonValue* m = r.find("motor"); m && !m->isNull()) {
            auto s = m->asString();
            if (!s) return error = ke + "'motor' harus teks", false;
            b.motor = std::string(*s);
        }
        // Components left out keep their defaults: {"y": 1} reads as (0, 1, 0, 1), which q() later
        // normalises to a quarter turn about y.
        if (const JsonValue* rot = r.find("rot"); rot && !rot->isNull()) {
            if (!rot->isObject()) return error = ke + "'rot' harus objek", false;
            float* f[] = {&b.rot.x, &b.rot.y, &b.rot.z, &b.rot.w};
            const char* nama[] = {"x", "y", "z", "w"};
            for (int k = 0; k < 4; ++k) {
                const JsonValue* v = rot->find(nama[k]);
                if (!v) continue;
                auto n = v->asFloat();
                if (!n) return error = ke + "'rot." + nama[k] + "' harus angka", false;
                *f[k] = *n;
            }
        }
        if (const JsonValue* s = r.find("skala"); s && !s->isNull()) {
            auto n = s->asFloat();
            if (!n) return error = ke + "'skala' harus angka", false;
            b.skala = *n;
        }
        // A row without a bike name is dropped without an error.
        if (!b.motor.empty()) peta.insert_or_assign(b.motor, std::move(b));
    }
    return true;
}

const UnderBoneLintas::Peta_& UnderBoneLintas::Peta() {
    auto& t = tabel();
    if (t) return *t;
    // Stored at once: a load that fails is not tried again.
    t = std::make_unique<Peta_>();
    // If the resource is missing the table stays empty, so Ratakan finds no rows and leaves parts
    // as they were fitted.
    auto teks = CatalogueServices::MuatTeks(RESOURCE);
    if (!teks) return *t;
    std::string error;
    if (!Baca(*teks, *t, error)) Log::warning("[UnderBoneLintas] data rusak: " + error);
    return *t;
}

// Destroys the map, so references obtained earlier from Peta() must not be used afterwards.
void UnderBoneLintas::Reset() { tabel().reset(); }

}  // namespace zup::game
