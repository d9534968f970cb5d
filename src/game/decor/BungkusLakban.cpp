/*
 * Adds tape wrapping to a bike as a part type: it fills in the part database and menu chip on
 * scene loads, gives a bike with a fit record a slot with its own mount and camera point, and
 * moves settings between preferences, the room and the shapes. The fit record, cached by bike id,
 * is the gate, since Siapkan does nothing without one. Settings travel as one text, written by
 * SimpanSetelan, passed on by DataJaringan and cut to limits by TerimaJaringan before shapes see
 * them. The path helpers turn an object into a text path and back, so a stored choice can be found
 * again on another instance of the bike.
 */
#include "game/decor/BungkusLakban.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/decor/BungkusLakbanBentuk.h"
#include "game/decor/DecorDaftar.h"
#include "platform/core/Core.h"
#include "platform/json/JsonRecord.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

constexpr auto kTipe = MotorPartType::BungkusLakban;

// Erases each "(Clone)" wherever it stands, then trims blanks and tabs at both ends, so "Jok
// (Clone)" becomes "Jok". A name with nothing else left gives an empty string.
std::string tanpaClone(std::string nama) {
    for (size_t p; (p = nama.find("(Clone)")) != std::string::npos;) nama.erase(p, 7);
    const auto awal = nama.find_first_not_of(" \t");
    if (awal == std::string::npos) return {};
    const auto akhir = nama.find_last_not_of(" \t");
    return nama.substr(awal, akhir - awal + 1);
}

// Depth first, with t itself tested before its children: a parent wins over its descendants, and
// the whole subtree of an earlier sibling wins over a later one. t must not be null; CariNama
// checks that.
Transform* cariNamaDalam(Transform* t, std::string_view nama) {
    if (t->gameObject().name() == nama) return t;
    for (size_t i = 0; i < t->childCount(); ++i)
        if (Transform* hasil = cariNamaDalam(t->getChild(i), nama)) return hasil;
    return nullptr;
}

}  // namespace

void BungkusLakban::Daftar() {
    static bool terdaftar = false;
    decor::SetiapScene(terdaftar, [] {
        PastikanDatabase();
        PastikanChip();
    });
}

void BungkusLakban::PastikanDatabase() {
    if (Aktif) decor::PastikanDatabase(db_, "BungkusLakban/DataBungkusLakban", kTipe);
}

// Can be called repeatedly: a chip already present on one of the rails ends the call, so the menu
// never gets a second one from here. With no menu or no fitting rail nothing is remembered, and a
// later call tries again.
void BungkusLakban::PastikanChip() {
    if (!Aktif) return;
    ZupModifUI* ui = ZupModifUI::Instance.get();
    if (!ui) return;
    for (const auto& r : ui->railMotor)
        for (const auto& p : r.parts)
            if (p.type == kTipe) return;
    ZupModifUI::RailEntry* sasaran = nullptr;
    for (auto& r : ui->railMotor)
        if (r.label == "Body") {
            sasaran = &r;
            break;
        }
    // Without a rail labelled "Body", the first rail that already offers body parts takes the
    // chip.
    if (!sasaran) {
        for (auto& r : ui->railMotor) {
            const bool adaBody = std::any_of(r.parts.begin(), r.parts.end(),
                                             [](const auto& p) { return p.type == MotorPartType::ModifBody; });
            if (adaBody) {
                sasaran = &r;
                break;
            }
        }
    }
    if (!sasaran) return;
    ZupModifUI::PartEntry e;
    e.type = kTipe;
    e.label = "Lakban";
    sasaran->parts.push_back(std::move(e));
}

// Misses are cached as empty optionals, so a bike without a record costs one read. The returned
// pointer stays valid while other bikes are added, because std::map does not move its nodes; Reset
// ends it, and TetapkanPas on the same id changes or removes what it points to.
const BungkusLakbanPas* BungkusLakban::AmbilPas(const std::string& motorId) {
    if (motorId.empty()) return nullptr;
    auto it = pas_.find(motorId);
    if (it == pas_.end()) {
        ++bacaanPas_;
        std::optional<BungkusLakbanPas> pas;
        if (auto teks = CatalogueServices::MuatTeks("BungkusLakban/Pas/" + motorId)) {
            BungkusLakbanPas p;
            if (fromJson(*teks, p)) {
                // Stored only once the whole record has read. On failure the optional stays empty
                // and is cached like a missing record, so the warning appears once and not on each
                // call.
                pas = std::move(p);
            } else {
                Log::warning("[BungkusLakban] fit record of " + motorId + " does not read");
            }
        }
        it = pas_.emplace(motorId, std::move(pas)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// A divisor near zero gives 1, so a parent flattened on one axis yields a plain scale and not an
// infinite one.
float BungkusLakban::Bagi(float a, float b) { return std::fabs(b) <= 1e-8f ? 1.0f : a / b; }

// Needs a fit record first; bikes without one get no slot, mount or camera. The slot is pushed
// last, when its mount and camera point exist.
void BungkusLakban::Siapkan(MotorModManager* motor) {
    if (!Aktif || !motor) return;
    const BungkusLakbanPas* pas = AmbilPas(motor->motorIDString);
    if (!pas) return;
    PastikanDatabase();
    // The menu may come after the scene load that would have added the chip.
    PastikanChip();
    // An existing slot ends the call, so repeated calls neither add a second slot nor move a mount
    // that is already in use.
    if (motor->SlotDari(kTipe)) return;
    Transform* akar = &motor->transform();
    Transform* induk = akar;
    // The mount becomes a sibling of the named frame object, or its child if the frame has no
    // parent. If the name is empty or not found it hangs from the bike root.
    if (Transform* rangka = CariNama(akar, pas->namaRangka)) induk = rangka->parent() ? rangka->parent() : rangka;
    Transform* mount = CariNama(akar, "Mount_BungkusLakban");
    if (!mount) mount = &GameObject::create("Mount_BungkusLakban")->transform();
    mount->setParent(induk, false);
    // Set after parenting, since setParent with false keeps the local values and the world pose
    // would otherwise shift with the new parent.
    mount->setPositionAndRotation(akar->position(), akar->rotation());
    const Vector3 sr = akar->lossyScale();
    const Vector3 si = induk->lossyScale();
    // Undoes the parent's scale so that the mount ends up at the root's: root 1 under a parent of
    // 2 gives a local 0.5.
    mount->setLocalScale({Bagi(sr.x, si.x), Bagi(sr.y, si.y), Bagi(sr.z, si.z)});
    auto* bm = mount->gameObject().getComponent<BungkusLakbanMount>();
    if (!bm) bm = mount->gameObject().addComponent<BungkusLakbanMount>();
    // Taken after position, rotation and scale are set; earlier it would record the mount's old
    // pose. BungkusLakbanBentuk::Bangun reads it to place the tape.
    bm->rootKeMount = mount->worldToLocalMatrix() * akar->localToWorldMatrix();
    ModSlot slot;
    slot.slotName = "Lakban";
    slot.mountPoint = mount;
    slot.partType = kTipe;
    Transform* kamera = BuatKamera(*motor, *mount, *pas);
    // The borrowed camera may be null too, in which case the slot has no camera angle.
    slot.cameraAngle = kamera ? kamera : KameraAcuan(*motor);
    slot.defaultPartID = "Lakban_TidakPakai";
    motor->modSlots.push_back(std::move(slot));
}

// Reuses a camera child left on the mount, so a repeated setup does not pile up objects. Works in
// the mount's local space until the final lookAt.
Transform* BungkusLakban::BuatKamera(MotorModManager&, Transform& mount, const BungkusLakbanPas& pas) {
    Transform* kam = nullptr;
    for (size_t i = 0; i < mount.childCount(); ++i)
        if (mount.getChild(i)->gameObject().name() == "CamAngle_BungkusLakban") kam = mount.getChild(i);
    if (!kam) kam = &GameObject::create("CamAngle_BungkusLakban")->transform();
    kam->setParent(&mount, false);
    Vector3 sasaran = pas.kantongPusat;
    if (!pas.jalurRel.empty()) {
        // The middle point of the path, index 2 of 5 for example. The camera aims halfway between
        // it and the pocket centre, which brings both into view; without a path it aims at the
        // pocket alone.
        const Vector3 r = pas.jalurRel[pas.jalurRel.size() / 2];
        sasaran = (sasaran + Vector3{pas.tengahX, r.y, r.z}) * 0.5f;
    }
    const float d = 2.1f * std::max(pas.meterKeLokal, 0.0001f);
    // The direction has length 1, so d alone sets the distance: 2.1 metres converted to local
    // units.
    const Vector3 pos = sasaran + Vector3{0.775488f, 0.383182f, 0.501786f} * d;
    kam->setLocalPosition(pos);
    kam->setLocalScale({1, 1, 1});
    // lookAt takes a world point and turns from the current position, so parenting and placing
    // must come first.
    kam->lookAt(mount.transformPoint(sasaran), Vector3::up());
    return kam;
}

// The order of the list is the preference: a body slot's camera wins over a front mudguard's even
// if it comes later in modSlots. After these, the first slot with a camera serves.
Transform* BungkusLakban::KameraAcuan(MotorModManager& motor) {
    for (MotorPartType t : {MotorPartType::ModifBody, MotorPartType::SpakborDepan, MotorPartType::Rangka})
        for (const auto& s : motor.modSlots)
            if (s.partType == t && s.cameraAngle) return s.cameraAngle.get();
    for (const auto& s : motor.modSlots)
        if (s.cameraAngle) return s.cameraAngle.get();
    return nullptr;
}

Transform* BungkusLakban::CariNama(Transform* akar, std::string_view nama) {
    if (!akar || nama.empty()) return nullptr;
    return cariNamaDalam(akar, nama);
}

// Gives names from just below akar down to objek, such as "Body/Jok", with clone marks removed so
// that the path also fits other instances. akar itself and objects outside it have no path.
std::optional<std::string> BungkusLakban::JalurDari(Transform* akar, Transform* objek) {
    if (!akar || !objek || akar == objek || !objek->isChildOf(*akar)) return std::nullopt;
    std::vector<std::string> nama;
    for (Transform* t = objek; t && t != akar; t = t->parent()) nama.push_back(tanpaClone(t->gameObject().name()));
    std::string out;
    for (auto it = nama.rbegin(); it != nama.rend(); ++it) {
        if (!out.empty()) out += "/";
        out += *it;
    }
    return out;
}

// Inverse of JalurDari. At each level the first matching child is taken and there is no going
// back: if two siblings share a name, only the first one's subtree is searched.
Transform* BungkusLakban::CariJalur(Transform* akar, std::string_view jalur) {
    if (!akar || jalur.empty()) return nullptr;
    Transform* t = akar;
    size_t awal = 0;
    // After the last segment awal is size + 1, which ends the loop. A trailing slash leaves awal
    // equal to size and asks for a child with an empty name.
    while (awal <= jalur.size()) {
        size_t akhir = jalur.find('/', awal);
        if (akhir == std::string_view::npos) akhir = jalur.size();
        const std::string_view seg = jalur.substr(awal, akhir - awal);
        Transform* cocok = nullptr;
        for (size_t i = 0; i < t->childCount() && !cocok; ++i) {
            const std::string& n = t->getChild(i)->gameObject().name();
            if (n == seg || tanpaClone(n) == seg) cocok = t->getChild(i);
        }
        if (!cocok) return nullptr;
        t = cocok;
        awal = akhir + 1;
    }
    return t;
}

std::string BungkusLakban::NamaRapi(const Transform* objek) {
    if (!objek) return {};
    std::string n = objek->gameObject().name();
    for (size_t p; (p = n.find("(Clone)")) != std::string::npos;) n.erase(p, 7);
    // Underscores turn into blanks before the trim, so those at the ends vanish as well:
    // "_Jok_Depan(Clone)" becomes "Jok Depan".
    std::replace(n.begin(), n.end(), '_', ' ');
    n = tanpaClone(n);
    // A name of 14 bytes stays whole; one of 15 or more is cut to 14.
    if (n.size() >= 15) n = n.substr(0, 14);
    return n;
}

// The box in objek's own space around all visible meshes below it. The flag is false when there is
// none, and the box then means nothing.
std::pair<bool, Bounds> BungkusLakban::BatasLokal(Transform* objek) {
    Bounds kotak;
    bool ada = false;
    if (!objek) return {false, kotak};
    const Matrix4x4 keLokal = objek->worldToLocalMatrix();
    for (MeshRenderer* r : objek->gameObject().getComponentsInChildren<MeshRenderer>(false)) {
        // Renderers switched off do not count, including those AturTrondol hides under the tape.
        if (!r->enabled || r->forceRenderingOff) continue;
        auto* f = r->gameObject().getComponent<MeshFilter>();
        if (!f || !f->sharedMesh) continue;
        const Bounds b = f->sharedMesh->bounds();
        const Matrix4x4 m = keLokal * r->transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            const Vector3 e = b.extents;
            // Bits 0, 1 and 2 of i pick the sign of x, y and z: i = 5 is +x, -y, +z. All eight
            // corners are needed because a rotated box is not bounded by its two extreme ones.
            const Vector3 sudut = b.center + Vector3{i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z};
            const Vector3 p = m.multiplyPoint3x4(sudut);
            if (!ada) {
                // The first corner starts the box; growing a default box would pull the origin
                // into it.
                kotak = Bounds(p, Vector3{0, 0, 0});
                ada = true;
            } else {
                kotak.encapsulate(p);
            }
        }
    }
    return {ada, kotak};
}

std::vector<Transform*> BungkusLakban::CalonObjek(MotorModManager* motor, const BungkusLakbanPas* pas,
                                                  Transform* kecuali, size_t maks) {
    std::vector<Transform*> out;
    if (!motor || !pas) return out;
    Transform* akar = &motor->transform();
    // Distance is measured to the pocket centre and to each path point, so objects along the whole
    // tape area qualify.
    std::vector<Vector3> acuan{pas->kantongPusat};
    for (const Vector3& r : pas->jalurRel) acuan.push_back({pas->tengahX, r.y, r.z});
    const float s = std::max(pas->meterKeLokal, 0.0001f);
    const Matrix4x4 keRoot = akar->worldToLocalMatrix();
    std::vector<std::pair<Transform*, float>> kunci;
    for (MeshRenderer* r : motor->gameObject().getComponentsInChildren<MeshRenderer>(false)) {
        if (!r->enabled || r->forceRenderingOff) continue;
        Transform* t = &r->transform();
        if (kecuali && (t == kecuali || t->isChildOf(*kecuali))) continue;
        // Leaves out the meshes of a rider sitting on the bike.
        if (r->gameObject().getComponentInParent<AvatarCustomizer>(true)) continue;
        auto* f = r->gameObject().getComponent<MeshFilter>();
        if (!f || !f->sharedMesh) continue;
        Transform* k = nullptr;
        // Climbs to the direct child of a "Mount_" object, so a fitted part made of several meshes
        // is offered once, as a whole. Other meshes stand for themselves.
        for (Transform* u = t; u && u != akar; u = u->parent())
            if (u->parent() && u->parent()->gameObject().name().starts_with("Mount_")) {
                k = u;
                break;
            }
        if (!k) k = t;
        // The renderer's box in root space.
        const Bounds b = f->sharedMesh->bounds();
        const Matrix4x4 m = keRoot * t->localToWorldMatrix();
        Bounds kotak;
        for (int i = 0; i < 8; ++i) {
            const Vector3 e = b.extents;
            const Vector3 p = m.multiplyPoint3x4(b.center + Vector3{i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y,
                                                                  i & 4 ? e.z : -e.z});
            if (i == 0) {
                kotak = Bounds(p, Vector3{0, 0, 0});
            } else {
                kotak.encapsulate(p);
            }
        }
        // Box diagonal in metres: 1.0 root units at 2 units per metre is 0.5, inside the 0.04 to
        // 0.7 range. The test is made per renderer, before grouping, so one suitable mesh is
        // enough to offer its part.
        const float ukuran = kotak.size().magnitude() / s;
        if (ukuran < 0.04f || ukuran > 0.7f) continue;
        float jarak = std::numeric_limits<float>::infinity();
        for (const Vector3& a : acuan) jarak = std::min(jarak, Vector3::distance(kotak.center, a) / s);
        if (jarak > 0.35f) continue;
        auto it = std::find_if(kunci.begin(), kunci.end(), [k](const auto& e) { return e.first == k; });
        if (it == kunci.end()) {
            kunci.emplace_back(k, jarak);
        } else {
            // A part with several meshes ranks by its nearest one.
            it->second = std::min(it->second, jarak);
        }
    }
    // Nearest first; equal distances keep the order the renderers were met in.
    std::vector<size_t> urut(kunci.size());
    for (size_t i = 0; i < urut.size(); ++i) urut[i] = i;
    std::sort(urut.begin(), urut.end(), [&](size_t a, size_t b) {
        return kunci[a].second < kunci[b].second || (kunci[a].second == kunci[b].second && a < b);
    });
    for (size_t i : urut) {
        if (out.size() >= maks) break;
        out.push_back(kunci[i].first);
    }
    return out;
}

// Text that does not parse, as for a bike with nothing usable stored, gives tidied defaults.
BungkusLakbanSetelan BungkusLakban::MuatSetelan(const std::string& motorId) {
    const PreferenceStore& prefs = CatalogueServices::Prefs();
    const std::string teks = prefs.getString(KunciSetelan(motorId));
    if (auto s = BungkusLakbanSetelan::DariTeks(teks)) return *s;
    BungkusLakbanSetelan s;
    s.Rapikan();
    return s;
}

// Tidies the caller's own object in place, so the caller goes on with exactly what was stored.
void BungkusLakban::SimpanSetelan(const std::string& motorId, BungkusLakbanSetelan* s) {
    if (!s || motorId.empty()) return;
    s->Rapikan();
    CatalogueServices::Prefs().setString(KunciSetelan(motorId), s->KeTeks());
    CatalogueServices::MintaSimpan();
}

// Passes on the stored text unchanged, without parsing it. Nothing stored, or text containing
// "||", sends nothing.
std::optional<std::string> BungkusLakban::DataJaringan(const std::string& motorId) {
    if (!Aktif || motorId.empty()) return std::nullopt;
    std::string teks = CatalogueServices::Prefs().getString(KunciSetelan(motorId));
    if (teks.empty() || teks.find("||") != std::string::npos) return std::nullopt;
    return teks;
}

// Limits are applied from cheap to costly: length before parsing, then list sizes before anything
// is built. A text that does not parse leaves the earlier settings in force.
void BungkusLakban::TerimaJaringan(GameObject* motor, std::string_view teks) {
    if (!motor || teks.empty()) return;
    // Every extra object costs each client a hierarchy search and a surface build.
    if (teks.size() > MAKS_TEKS_JARINGAN) {
        Log::warning("[BungkusLakban] room settings of " + std::to_string(teks.size()) + " bytes ignored");
        return;
    }
    auto s = BungkusLakbanSetelan::DariTeks(teks);
    if (!s) return;
    if (s->objekLilit.size() > MAKS_OBJEK) s->objekLilit.resize(MAKS_OBJEK);
    size_t titik = 0;
    if (auto* m = motor->getComponent<MotorModManager>()) {
        // Dents are capped at the number of floor slices, or of path points when there are fewer
        // than two slices, matching the floor that Bangun picks. A bike without a fit keeps none.
        if (const BungkusLakbanPas* pas = AmbilPas(m->motorIDString))
            titik = pas->lantaiIrisan.size() > 1 ? pas->lantaiIrisan.size() : pas->jalurRel.size();
    }
    if (s->lekuk.size() > titik) s->lekuk.resize(titik);
    auto* j = motor->getComponent<BungkusLakbanJaringan>();
    if (!j) j = motor->addComponent<BungkusLakbanJaringan>();
    // Kept on the bike as well as applied below, so a shape created later finds it through
    // SetelanJaringan.
    j->setelan = *s;
    for (BungkusLakbanBentuk* b : motor->getComponentsInChildren<BungkusLakbanBentuk>(true)) b->Terapkan(*s);
}

// Ends the life of each pointer AmbilPas has handed out, so shapes must not go on using theirs.
void BungkusLakban::Reset() {
    db_.reset();
    pas_.clear();
    bacaanPas_ = 0;
}

}  // namespace zup::game
