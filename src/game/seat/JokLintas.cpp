/*
 * Lets a bike wear seats made for other bikes: it lists the foreign seat groups for the menu,
 * lines a foreign seat up with the bike's own and works in the player's position and size
 * settings. TerapkanPosisi zeroes the seat's local pose, calls Ratakan, offers the pose to pasPart
 * and applies the settings last. The placing maths runs in the bike root's axes, reached through
 * the rotation and scale from AmbilMount, with template boxes from KotakPrefab. The pick, table,
 * box cache and moved-seat ids share one state object behind st(). JokSemua adds its slot and
 * database only while its own switch is on.
 */
#include "game/seat/JokLintas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/paint/LiveryPart.h"
#include "game/seat/JokPapas.h"
#include "game/seat/JokPapasKatalog.h"
#include "game/seat/JokPapasSetelan.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Culture.h"
#include "platform/text/StringUtil.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// A seat type of one bike: a "Jok" type other than the all-seats one.
bool jokMotor(MotorPartType t) { return t != MotorPartType::JokSemua && JokPapas::TipeJok(t); }

// The feature's whole mutable state in one struct, so Reset can drop it with a single assignment.
struct Keadaan {
    PartLintas lintas{"[JokLintas]", JokLintas::JALUR,
                      "[JokLintas] Resources/JokPapas/JokLintas.json tidak ada → jok motor lain tidak diratakan.",
                      PartLintas::Bacaan::Dirapikan, MotorPartType::JokBeat,
                      [](const PartDatabase& d) { return !d.items.empty() && jokMotor(d.category); }};
    // Keyed by part id. An empty box records a part without a template or a visible mesh, which
    // saves repeating the search.
    std::map<std::string, Bounds> kotak;
    // Kept after loading so that the same object can be registered again when a scene brings a
    // manager that does not list it.
    std::shared_ptr<PartDatabase> dbSemua;
    // Seat objects this feature moved off the pose they were fitted with.
    std::set<int> diposisikan;
};

// A function-local static is built on first use, so callers do not depend on the start-up order of
// other globals.
Keadaan& st() {
    static Keadaan k;
    return k;
}

using T = MotorPartType;
const std::map<T, const char*>& labelTabel() {
    static const std::map<T, const char*> tabel = {
        {T::JokRevo, "Absolute Revo"},       {T::JokCrf150, "CRF150"},
        {T::JokAerox, "Aerox"},              {T::JokCbr250rr, "CBR250RR"},
        {T::JokBeat, "Beat"},                {T::JokCopperTiger, "Copper Tiger"},
        {T::JokCbIcikiwir, "CB Icikiwir"},   {T::JokDragNovaDash, "Nova Dash"},
        {T::JokFizr, "F1ZR"},                {T::JokFizrRebah, "F1ZR Rebah"},
        {T::JokGlW9, "GL W9"},               {T::JokHarleyRoadGlide, "Harley"},
        {T::JokMxOld, "Jupiter MX"},         {T::JokMioRebah, "Mio Rebah"},
        {T::JokJupiterZ, "Jupiter Z"},       {T::JokMxKingV2, "MX King"},
        {T::JokMioM3, "Mio M3"},             {T::JokNinjaFrameDrag, "Ninja Drag"},
        {T::JokMioSporty, "Mio Sporty"},     {T::JokNinjaRROld, "Ninja RR"},
        {T::JokNmaxOld, "NMAX"},             {T::JokNsrSp150, "NSR SP"},
        {T::JokPcx, "PCX"},                  {T::JokSonic, "Sonic"},
        {T::JokSupraKph, "Supra"},           {T::JokSatria120, "Satria 120"},
        {T::JokTiger2000, "Tiger 2000"},     {T::JokSatriaFuFi150, "Satria FU"},
        {T::JokVario, "Vario"},              {T::JokScoopy2017, "Scoopy"},
        {T::JokVesmet, "Vespa"},             {T::JokSepedaOntel, "Ontel"},
        {T::JokAstrea, "Astrea"},            {T::JokStylo160, "Stylo 160"},
        {T::JokRxKing, "RX King"},           {T::JokVario110Fi, "Vario 110"},
        {T::JokXmax, "XMAX"},                {T::JokVarioRebah, "Vario Rebah"},
        {T::JokYz125, "YZ125"},              {T::JokZx25R, "ZX-25R"},
    };
    return tabel;
}

// Compares byte by byte in upper case; when one text is a prefix of the other, the shorter sorts
// first, so "Vario" comes before "Vario 110".
int bandingTanpaKapital(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast matters: toupper on a negative char is undefined, and bytes above 127 can be
        // negative.
        const int x = std::toupper(static_cast<unsigned char>(a[i])), y = std::toupper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

Quaternion keQ(const JokLintas::Rot& r) { return Quaternion{r.x, r.y, r.z, r.w}; }

// Component-wise product, used to scale along the axes separately.
Vector3 kali(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

void JokLintas::Pilih(bool adaGrup, MotorPartType grup) { st().lintas.Pilih(adaGrup, grup); }

// The picked group is written to grup even when the answer is false, so callers must test the
// result before using it.
bool JokLintas::PakaiGrup(MotorPartType slot, MotorPartType& grup) {
    grup = st().lintas.Grup();
    return Aktif && st().lintas.AdaGrup() && slot != grup && jokMotor(slot);
}

std::string JokLintas::Label(MotorPartType tipe) {
    const auto& tabel = labelTabel();
    if (auto it = tabel.find(tipe); it != tabel.end()) return it->second;
    const std::string nama(NamaTipe(tipe));
    return nama.starts_with("Jok") ? nama.substr(3) : nama;
}

void JokLintas::IsiGrup(MotorPartType jokSendiri, std::vector<MotorPartType>& grup) {
    grup.clear();
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    // The list is already cleared here, so a switched-off feature or an absent manager yields no
    // groups.
    if (!Aktif || !db) return;
    for (const auto& d : db->allDatabases) {
        if (!d || !jokMotor(d->category) || d->category == jokSendiri) continue;
        // Several databases may carry the same seat type; the type is listed once.
        if (std::find(grup.begin(), grup.end(), d->category) != grup.end()) continue;
        // A database whose entries are all null counts as having no parts.
        if (std::none_of(d->items.begin(), d->items.end(), [](const auto& p) { return p != nullptr; })) continue;
        grup.push_back(d->category);
    }
    // The stable sort keeps database order between types whose labels compare equal.
    std::stable_sort(grup.begin(), grup.end(),
                     [](MotorPartType a, MotorPartType b) { return bandingTanpaKapital(Label(a), Label(b)) < 0; });
}

std::optional<JokLintas::Isi> JokLintas::Baca(const std::string& teks, std::string& error) {
    return PartLintas::Baca(teks, error, PartLintas::Bacaan::Dirapikan);
}

const JokLintas::Isi* JokLintas::Data() { return st().lintas.Data(); }

void JokLintas::Daftarkan(std::optional<Isi> isi) { st().lintas.Daftarkan(std::move(isi)); }

// The first row of the type with a rotation is the fallback, and a row naming this bike replaces
// it and ends the search. With rows for "A" and "B", bike "B" gets the second and bike "C" the
// first. Both outputs are reset to identity and 1 up front, so they hold usable values on failure
// too.
bool JokLintas::AmbilMount(MotorPartType tipe, const std::string* motor, const std::string* idMotor, Quaternion& rot,
                           float& skala) {
    rot = Quaternion::identity();
    skala = 1;
    const Isi* d = Data();
    if (!d) return false;
    const std::string nama(NamaTipe(tipe));
    const Baris* pilih = nullptr;
    for (const Baris& b : d->daftar) {
        if (b.tipe != nama || !b.rot) continue;
        if (!pilih) pilih = &b;
        // Empty names are not compared, otherwise a row with an empty bike name would pass for
        // this bike's own.
        const bool milik = (motor && !motor->empty() && b.motor == *motor) ||
                           (idMotor && !idMotor->empty() && b.motor == *idMotor);
        if (milik) {
            pilih = &b;
            break;
        }
    }
    // Written as a negated comparison so that a NaN scale is rejected along with zero and negative
    // ones; Ratakan and TerapkanPosisi divide by it.
    if (!pilih || !(pilih->skala > 0)) return false;
    rot = keQ(*pilih->rot);
    skala = pilih->skala;
    return true;
}

bool JokLintas::TipeAsal(const ModPartData* part, MotorPartType& tipe) { return st().lintas.TipeAsal(part, tipe); }

// Tests each object's own switch from go up to and including akar. Parents above akar are not
// looked at, so an inactive holder around the template does not hide its meshes. An object outside
// akar is judged by its whole parent chain.
bool JokLintas::AktifDiPrefab(const GameObject& go, const GameObject& akar) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
        if (&t->gameObject() == &akar) return true;
    }
    return true;
}

bool JokLintas::KotakPrefab(const ModPartData* part, Bounds& kotak) {
    kotak = Bounds{};
    if (!part || part->id.empty()) return false;
    Keadaan& k = st();
    if (auto it = k.kotak.find(part->id); it != k.kotak.end()) {
        kotak = it->second;
        return kotak.size().sqrMagnitude() >= 1e-10f;
    }
    GameObject* tpl = part->AmbilPrefab();
    if (!tpl) {
        // Remember the missing template as well, so the next call does not ask for it again.
        k.kotak[part->id] = Bounds{};
        return false;
    }
    // Going through world space and back cancels the template's own pose, leaving the box in the
    // template root's space.
    const Matrix4x4 keAkar = tpl->transform().worldToLocalMatrix();
    bool ada = false;
    Bounds hasil;
    // Inactive children are collected too and then filtered by AktifDiPrefab, which judges them
    // relative to the template.
    for (MeshFilter* mf : tpl->getComponentsInChildren<MeshFilter>(true)) {
        if (!mf || !mf->sharedMesh || !AktifDiPrefab(mf->gameObject(), *tpl)) continue;
        const MeshRenderer* r = mf->gameObject().getComponent<MeshRenderer>();
        if (!r || !r->enabled) continue;
        const Matrix4x4 m = keAkar * mf->transform().localToWorldMatrix();
        const Bounds b = mf->sharedMesh->bounds();
        // The bits of i choose a corner: i = 5 is binary 101 and takes max x, min y, max z. All
        // eight are needed because after a rotation any of them can become the extreme point.
        for (int i = 0; i < 8; ++i) {
            const Vector3 c{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                            (i & 4) ? b.max().z : b.min().z};
            const Vector3 p = m.multiplyPoint(c);
            // The first corner seeds the box; growing a default box instead would wrongly include
            // the origin.
            if (!ada) {
                hasil = Bounds(p, Vector3::zero());
                ada = true;
            } else {
                hasil.encapsulate(p);
            }
        }
    }
    if (!ada) {
        k.kotak[part->id] = Bounds{};
        return false;
    }
    if (hasil.size().sqrMagnitude() < 1e-10f) hasil.extents = {5e-7f, 5e-7f, 5e-7f};
    k.kotak[part->id] = hasil;
    kotak = hasil;
    return true;
}

// The result is again axis-aligned, so a 2 x 1 x 1 box turned 90 degrees about up becomes 1 x 1 x
// 2, and oblique turns enlarge it. The mount's position is left out: boxes may be compared only
// when they belong to the same mount point.
Bounds JokLintas::KeAkarMotor(const Bounds& b, const Quaternion& q, float s) {
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        const Vector3 c{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                        (i & 4) ? b.max().z : b.min().z};
        const Vector3 p = q * (c * s);
        if (i == 0)
            out = Bounds(p, Vector3::zero());
        else
            out.encapsulate(p);
    }
    return out;
}

std::string JokLintas::NamaMotor(const std::string& namaObjek) { return PartLintas::NamaMotor(namaObjek); }

// Places the foreign seat so that its box shares the horizontal centre and the bottom height of
// the bike's default seat. An early return leaves the object's pose as it is, which is why
// TerapkanPosisi zeroes it first.
void JokLintas::Ratakan(MotorModManager* motor, ModSlot* slot, const ModPartData* part, GameObject* objek) {
    if (!Aktif || !motor || !slot || !part || !objek || !jokMotor(slot->partType)) return;
    MotorPartType asal;
    // A seat of the slot's own type needs no line-up, and a part with no known type has no mount
    // row to work from.
    if (!TipeAsal(part, asal) || asal == slot->partType) return;
    const std::string nama = NamaMotor(motor->gameObject().name());
    Quaternion qT, qA;
    float sT, sA;
    if (!AmbilMount(slot->partType, &nama, &motor->motorIDString, qT, sT)) return;
    // No bike is named for the source type, so its first usable row applies.
    if (!AmbilMount(asal, nullptr, nullptr, qA, sA)) return;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    // The slot's default part is the reference to match, whatever seat was fitted before.
    const ModPartData* sendiri = db ? db->GetPartByID(slot->defaultPartID, slot->partType) : nullptr;
    Bounds bT, bA;
    if (!KotakPrefab(sendiri, bT) || !KotakPrefab(part, bA)) return;
    const Bounds t = KeAkarMotor(bT, qT, sT), a = KeAkarMotor(bA, qA, sA);
    const Quaternion balik = Quaternion::inverse(qT);
    const float bawahT = t.center.y - t.extents.y, bawahA = a.center.y - a.extents.y;
    // The shift is measured in root axes, but the mount multiplies local positions by sT, so it is
    // divided out first. With bottoms at 0.5 and 0.3 and sT = 2, the local shift is 0.1, which the
    // mount turns back into 0.2.
    const Vector3 geser{(t.center.x - a.center.x) / sT, (bawahT - bawahA) / sT, (t.center.z - a.center.z) / sT};
    Transform& tf = objek->transform();
    // The mount applies qT and sT to whatever is set here, so the inverse rotation and the
    // quotient cancel them and leave qA and sA. For sA = 1 and sT = 2 the local scale is 0.5.
    tf.setLocalRotation(balik * qA);
    tf.setLocalScale(Vector3::one() * (sA / sT));
    tf.setLocalPosition(balik * geser);
    const Vector3 p = tf.localPosition();
    Log::info(TextFormat::format(Culture::invariant(),
                                 "[JokLintas] {0} ({1}) diratakan di {2}: posisi ({3:0.###}, {4:0.###}, {5:0.###}), "
                                 "skala {6:0.###}",
                                 part->id, std::string(NamaTipe(asal)), motor->motorIDString, p.x, p.y, p.z, sA / sT));
}

void JokLintas::TerapkanPosisi(MotorModManager* motor, const JokPapasSetelan* s) {
    if (!Aktif || !motor || motor->modSlots.empty()) return;
    ModSlot* slot = nullptr;
    // Works on the first slot that holds an object of a single-bike seat type; jokMotor excludes
    // the all-seats slot.
    for (ModSlot& m : motor->modSlots)
        if (m.currentObject && jokMotor(m.partType)) {
            slot = &m;
            break;
        }
    if (!slot) return;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const ModPartData* part = db ? db->GetPartByID(slot->currentPartID, slot->partType) : nullptr;
    GameObject* objek = slot->currentObject.get();
    if (!part || !objek) return;
    // The bike's own seat without position settings keeps the pose it was fitted with (the
    // placement editor's among them) unless an earlier call moved it.
    MotorPartType asal;
    const bool asing = TipeAsal(part, asal) && asal != slot->partType;
    const bool posisi = s && !s->PosisiBawaan();
    auto& dipindah = st().diposisikan;
    if (!asing && !posisi && !dipindah.count(objek->instanceId())) return;
    // The id stays listed while position settings are in force. Going back to defaults removes it
    // but still resets the pose in this call; a later default call then returns above and leaves
    // the bike's own seat alone.
    if (posisi)
        dipindah.insert(objek->instanceId());
    else
        dipindah.erase(objek->instanceId());
    Transform& tf = objek->transform();
    // Each call starts from a zero pose, otherwise repeated calls would add up their shifts and
    // scales.
    tf.setLocalPosition(Vector3::zero());
    tf.setLocalRotation(Quaternion::identity());
    tf.setLocalScale(Vector3::one());
    Ratakan(motor, slot, part, objek);
    // Runs after Ratakan so that a fitting-table entry can override the computed line-up, and
    // before the settings so that they build on the final pose.
    if (pasPart) pasPart(tf, motor->motorIDString, slot->partType, part->id);
    if (!posisi) return;
    const std::string nama = NamaMotor(motor->gameObject().name());
    Quaternion qM;
    float sM;
    Bounds b;
    // Without a mount row or a box there are no root axes to work in; the seat then stays placed,
    // without the settings.
    if (!AmbilMount(slot->partType, &nama, &motor->motorIDString, qM, sM) || !KotakPrefab(part, b)) return;
    const Vector3 lp = tf.localPosition(), ls = tf.localScale();
    const Quaternion lr = tf.localRotation();
    // From here p and r describe the seat in root axes, measured from the mount point.
    const Vector3 p = qM * (lp * sM);
    const Quaternion r = qM * lr;
    Bounds kotak;
    for (int i = 0; i < 8; ++i) {
        const Vector3 c{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                        (i & 4) ? b.max().z : b.min().z};
        const Vector3 q = r * (kali(c, ls) * sM) + p;
        if (i == 0)
            kotak = Bounds(q, Vector3::zero());
        else
            kotak.encapsulate(q);
    }
    // The pivot is the middle of the box's underside: resizing and tilting hold that point still,
    // so a thicker seat grows upward instead of sinking into the bike.
    const Vector3 K{kotak.center.x, kotak.center.y - kotak.extents.y, kotak.center.z};
    // A setting of 0 keeps the size and each unit adds 40%: ukLebar 0.5 gives 1.2, -0.5 gives 0.8.
    const Vector3 k{1 + 0.4f * s->ukLebar, 1 + 0.4f * s->ukTebal, 1 + 0.4f * s->ukPanjang};
    const Quaternion M = Quaternion::angleAxis(-20.0f * s->posMiring, Vector3::right());
    // Scale about the pivot, then tilt, then shift. The shift comes last so that it follows the
    // bike's axes and not the tilted seat's.
    const Vector3 pBaru = K + M * kali(p - K, k) + Vector3{0.1f * s->posSamping, 0.15f * s->posNaik, 0.25f * s->posMaju};
    const Quaternion rBaru = M * r;
    const Vector3 sumbu[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    float f[3];
    for (int i = 0; i < 3; ++i) {
        const Vector3 v = r * sumbu[i];
        // The size factors belong to root axes while a transform scales along its own, so each
        // local axis takes the factors weighted by the squares of its direction, which sum to 1.
        // With k = (1.2, 1, 1), an axis along root right gets 1.2 and one at 45 degrees to it gets
        // 0.5 * 1.2 + 0.5 * 1 = 1.1.
        f[i] = k.x * v.x * v.x + k.y * v.y * v.y + k.z * v.z * v.z;
    }
    const Quaternion balik = Quaternion::inverse(qM);
    tf.setLocalRotation(balik * rBaru);
    // The position is divided by sM because the mount multiplies it again; the scale below is not,
    // since sM never entered ls.
    tf.setLocalPosition(balik * (pBaru / sM));
    tf.setLocalScale({ls.x * f[0], ls.y * f[1], ls.z * f[2]});
}

// A database already handed to the manager stays registered there; only the reference held here
// goes.
void JokLintas::Reset() {
    Keadaan& k = st();
    k = Keadaan{};
}

// ------------------------------------------------------------------ all seats

void JokSemua::Daftar() {
    static EventToken token{};
    static bool ada = false;
    // A repeated call swaps the handler instead of adding a second one.
    if (ada) SceneManager::sceneLoaded().remove(token);
    token = SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) { PastikanDatabase(); });
    ada = true;
    // The current scene may have loaded before the handler existed, so the check also runs at
    // once.
    PastikanDatabase();
}

void JokSemua::PastikanDatabase() {
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    if (!Aktif || !db) return;
    Keadaan& k = st();
    // A failed read leaves the pointer null, so the next call tries again.
    if (!k.dbSemua)
        if (auto teks = CatalogueServices::MuatTeks(JALUR_DB)) k.dbSemua = PartDatabase::DariJson("DataJokSemua", *teks);
    if (!k.dbSemua) return;
    const auto& semua = db->allDatabases;
    if (std::find(semua.begin(), semua.end(), k.dbSemua) != semua.end()) return;
    // Another database of the same type takes precedence; registering a second would list two for
    // one type.
    if (std::any_of(semua.begin(), semua.end(), [](const auto& d) { return d && d->category == T::JokSemua; })) return;
    db->Daftarkan(k.dbSemua);
}

// Depth-first search that tests akar itself first; the first match in child order wins.
Transform* JokSemua::CariAnak(Transform* akar, const std::string& nama) {
    if (!akar) return nullptr;
    if (akar->gameObject().name() == nama) return akar;
    for (size_t i = 0; i < akar->childCount(); ++i)
        if (Transform* t = CariAnak(akar->getChild(i), nama)) return t;
    return nullptr;
}

void JokSemua::Siapkan(MotorModManager* motor) {
    if (!Aktif || !motor) return;
    PastikanDatabase();
    auto& slots = motor->modSlots;
    // Makes repeated calls harmless: a bike keeps one all-seats slot.
    if (std::any_of(slots.begin(), slots.end(), [](const ModSlot& s) { return s.partType == T::JokSemua; })) return;
    Transform* kamera = nullptr;
    for (const ModSlot& s : slots)
        if (s.cameraAngle && JokPapas::TipeJok(s.partType)) {
            kamera = s.cameraAngle.get();
            break;
        }
    // The named child is the second choice, and the camera may still end up null.
    if (!kamera) kamera = CariAnak(&motor->transform(), "CamAngle_Jok");
    Transform* induk = nullptr;
    for (const ModSlot& s : slots)
        if (s.mountPoint && jokMotor(s.partType)) {
            induk = s.mountPoint.get();
            break;
        }
    // Without a seat slot's mount, the seat's livery part serves as parent, and failing that the
    // bike root.
    if (!induk)
        for (LiveryPart* lp : motor->getComponentsInChildren<LiveryPart>(true))
            if (lp && lp->type == LiveryType::Jok) {
                induk = &lp->transform();
                break;
            }
    if (!induk) induk = &motor->transform();
    GameObject* mount = GameObject::create("Mount_JokSemua", induk);
    mount->transform().setLocalPosition(Vector3::zero());
    mount->transform().setLocalRotation(Quaternion::identity());
    mount->transform().setLocalScale(Vector3::one());
    ModSlot slot;
    slot.slotName = "Jok";
    slot.partType = T::JokSemua;
    slot.mountPoint = &mount->transform();
    slot.cameraAngle = kamera;
    slot.defaultPartID = ID_BAWAAN;
    slots.push_back(std::move(slot));
}

// Null means off or no slot; an empty string means own seat, none, or a name the catalogue lacks.
// For "JokSemua_Beat" the prefix is cut and the key of the entry whose motor is "Beat" comes back,
// unless the bike itself is "Beat".
std::optional<std::string> JokSemua::KunciTerpasang(const MotorModManager* motor) {
    if (!Aktif || !motor) return std::nullopt;
    const ModSlot* slot = nullptr;
    for (const ModSlot& s : motor->modSlots)
        if (s.partType == T::JokSemua) slot = &s;
    if (!slot) return std::nullopt;
    const std::string& id = slot->currentPartID;
    const std::string awalan = "JokSemua_";
    if (id.empty() || id == ID_BAWAAN || !id.starts_with(awalan)) return std::string();
    const std::string nama = id.substr(awalan.size());
    if (nama == JokLintas::NamaMotor(motor->gameObject().name())) return std::string();
    for (int i = 0; i < JokPapasKatalog::Jumlah(); ++i)
        if (const JokPapasKatalog::Entri* e = JokPapasKatalog::Ke(i); e && e->motor == nama) return e->kunci;
    return std::string();
}

}  // namespace zup::game
