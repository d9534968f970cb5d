/*
 * Fills a bike's part slots with objects made from catalogue records. awake runs the steps that
 * may add slots, then start fits the saved or default parts. Local, received, start-up and preview
 * fittings go through pasang, which swaps the object and its mirrored twin, runs the hook points
 * in order, writes the part key when saving is on and lines up the wheels; a received stand may be
 * taken over by its own step instead. The preview calls keep the earlier key in a backup entry so
 * that a cancel can restore it.
 */
#include "game/catalogue/MotorModManager.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/ColliderPartAman.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/ride/RideBody.h"
#include "platform/physics/RigidBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

GameDatabaseManager* katalog() { return GameDatabaseManager::Instance.get(); }

void buangObjek(Ref<GameObject>& ref) {
    if (GameObject* go = ref.get()) {
        // Hidden at once so nothing finds the old part before it goes at the end of the phase.
        go->setActive(false);
        destroy(go);
    }
    // The destroy takes effect later, so the reference is cleared here to make the slot read as
    // empty at once.
    ref.reset();
}

}  // namespace

void MotorModManager::awake() {
    // A second call would run the creation steps again on the same bike.
    if (awakeDone_) return;
    awakeDone_ = true;
    CaptureFitmentDefaults(&gameObject(), false);
    KaitPasang k;
    k.motor = this;
    MotorModHooks::SaatDibuat().Jalankan(k);
}

void MotorModManager::start() { MuatPartTersimpan(); }

std::string MotorModManager::KunciPart(MotorPartType tipe) const {
    return motorIDString + "_" + std::string(NamaTipe(tipe));
}

std::string MotorModManager::KunciBackup(MotorPartType tipe) const {
    return std::string(PREFIX_BACKUP) + KunciPart(tipe);
}

std::string MotorModManager::IdTersimpan(const std::string& motorId, const ModSlot& slot) {
    const PreferenceStore& prefs = CatalogueServices::Prefs();
    const std::string key = motorId + "_" + std::string(NamaTipe(slot.partType));
    std::string id = prefs.hasKey(key) ? prefs.getString(key) : std::string{};
    // An absent key and an empty value count alike: both give the slot's default, or TidakPakai
    // when there is none. TidakPakai is a marker and not a catalogue id, so it returns below
    // without the lookup for renamed ids.
    if (id.empty()) return slot.defaultPartID.empty() ? std::string(TIDAK_PAKAI) : slot.defaultPartID;
    if (id == TIDAK_PAKAI) return id;
    if (GameDatabaseManager* db = katalog()) return db->IDBaru(id);
    return id;
}

// The pointer refers into modSlots and can go stale when a slot is appended and the vector grows;
// look it up again after anything that may add slots.
ModSlot* MotorModManager::SlotDari(MotorPartType tipe) {
    for (auto& s : modSlots)
        if (s.partType == tipe) return &s;
    return nullptr;
}

const ModSlot* MotorModManager::SlotDari(MotorPartType tipe) const {
    for (const auto& s : modSlots)
        if (s.partType == tipe) return &s;
    return nullptr;
}

bool MotorModManager::TambahSlot(ModSlot slot) {
    // Lookups stop at the first slot of a type, so a second one would never be found by SlotDari.
    if (SlotDari(slot.partType)) return false;
    modSlots.push_back(std::move(slot));
    return true;
}

void MotorModManager::buangKembar(ModSlot& slot) {
    if (MirrorPartLink* link = slot.mirrorLink.get()) {
        link->gameObject().setActive(false);
        destroy(&link->gameObject());
    }
    slot.mirrorLink.reset();
}

// Overwrites the link without destroying an earlier twin, so buangKembar has to run first. Nothing
// is made for a slot that is not mirrored, holds no object or has no plane.
void MotorModManager::buatKembar(ModSlot& slot) {
    GameObject* part = slot.currentObject.get();
    if (!slot.mirrorKiriKanan || !part) return;
    Transform* plane = GetMirrorPlane(slot);
    if (!plane) return;
    slot.mirrorLink = MirrorPartLink::Buat(*part, *plane, slot.sumbuMirror, slot.offsetTengah,
                                           "Mirror_" + std::string(NamaTipe(slot.partType)));
}

// Has three outcomes: a new object is fitted, a null part empties the slot, or nothing changes
// because the slot, template or mount is missing. The after-fit steps and the catalogue's change
// notice run in all three, so steps must cope with a null slot, part or object.
void MotorModManager::pasang(ModSlot* slot, MotorPartType tipe, const ModPartData* part, bool simpan,
                             bool dariJaringan) {
    KaitPasang k;
    k.motor = this;
    k.slot = slot;
    k.tipe = tipe;
    k.part = part;
    // The AI check sits here so that no caller can save for a computer rider's bike. pemain
    // follows from the result, and is therefore false as well on AI bikes and during the start-up
    // load.
    k.simpan = simpan && !modeAI;
    k.muatAwal = muatAwal;
    k.pemain = k.simpan && !muatAwal;
    k.dariJaringan = dariJaringan;

    GameObject* tpl = part ? part->AmbilPrefab() : nullptr;
    bool berubah = false;
    if (slot && part && tpl && slot->mountPoint) {
        // Has to run before the old object is discarded, because this point is for steps that
        // still need it. It is skipped when the same part is fitted again.
        if (!dariJaringan && k.pemain && slot->currentObject && slot->currentPartID != part->id)
            MotorModHooks::SebelumGanti().Jalankan(k);
        buangKembar(*slot);
        buangObjek(slot->currentObject);
        GameObject* obj = instantiate(*tpl, slot->mountPoint.get());
        obj->setName(tpl->name());
        obj->transform().setLocalPositionAndRotation(Vector3{}, Quaternion::identity());
        obj->transform().setLocalScale({1, 1, 1});
        k.objek = obj;
        // At this point the new object hangs under its mount, but the slot still has no current
        // object and keeps the old part id. Steps reach the new object through k.objek.
        MotorModHooks::Ratakan().Jalankan(k);
        slot->currentObject = obj;
        slot->currentPartID = part->id;
        MotorModHooks::SetelahRekam().Jalankan(k);
        // Defaults are taken after the steps above, so they record the pose those steps leave. The
        // twin follows, so it is built from the part after its placement.
        CaptureFitmentDefaults(obj, true);
        buatKembar(*slot);
        MotorModHooks::SetelahKembar().Jalankan(k);
        amankanCollider();
        berubah = true;
    } else if (slot && !part) {
        // No record: the slot is emptied ("TidakPakai").
        buangKembar(*slot);
        buangObjek(slot->currentObject);
        slot->currentPartID = std::string(TIDAK_PAKAI);
        berubah = true;
    } else if (!slot) {
        Log::info("[MotorModManager] " + motorIDString + " has no slot " + std::string(NamaTipe(tipe)));
    } else {
        // Slot and part are both set when this branch is reached, so part->id can be read. The
        // part fitted before stays, and no key is written.
        Log::warning("[MotorModManager] part " + part->id + " has no template to fit");
    }

    // The key changes only together with the slot, so a fitting that failed never replaces the
    // saved choice.
    if (berubah && k.simpan) {
        CatalogueServices::Prefs().setString(KunciPart(tipe), part ? std::string_view(part->id) : TIDAK_PAKAI);
        CatalogueServices::MintaSimpan();
    }
    (dariJaringan ? MotorModHooks::SetelahTerima() : MotorModHooks::SetelahPasang()).Jalankan(k);
    // A new rim or tyre is lined up at once; the start-up load lines up once at its end.
    const bool roda = tipe == MotorPartType::VelgDepan || tipe == MotorPartType::VelgBelakang ||
                      tipe == MotorPartType::BanDepan || tipe == MotorPartType::BanBelakang;
    if (berubah && roda && !muatAwal) RapikanRoda();
    GameDatabaseManager::Berubah();
}

void MotorModManager::amankanCollider() {
    // A part fitted on a moving bike: its non-convex colliders cannot ride with a dynamic body.
    RideBody* body = getComponentInParent<RideBody>();
    if (!body) return;
    const RigidBody* rb = body->bodyIfBuilt();
    // A body that is not built yet has no kinematic state to ask, so the motion it is set up for
    // decides instead.
    const bool dinamis = rb ? !rb->isKinematic() : body->settings.motion == BodyMotion::Dynamic;
    if (dinamis) ColliderPartAman::SebelumDinamis(body);
}

void MotorModManager::EquipPart(MotorPartType tipe, const ModPartData* part, bool simpan) {
    pasang(SlotDari(tipe), tipe, part, simpan, false);
}

void MotorModManager::EquipPartByIDFromNetwork(MotorPartType tipe, std::string_view partId) {
    GameDatabaseManager* db = katalog();
    if (partId.empty() || !db) return;
    if (modeAI) {
        // A computer rider's bike is set up by its own race, never by a room.
        Log::warning("[MotorModManager] " + motorIDString + " is an AI bike: received " + std::string(partId) +
                     " ignored");
        return;
    }
    // An unset punyaFiturShockDepan counts as no feature. The bike then gets its own default fork
    // whatever id was sent, and nothing at all if it has no such default.
    if (tipe == MotorPartType::ShockDepan && !(punyaFiturShockDepan && punyaFiturShockDepan(*this))) {
        // Another bike's fork only fits where the fork is stretched to this bike's points.
        const ModSlot* slot = SlotDari(tipe);
        if (!slot || slot->defaultPartID.empty() || slot->defaultPartID == TIDAK_PAKAI) return;
        if (slot->defaultPartID != partId)
            Log::info("[MotorModManager] " + motorIDString + " has no front-shock feature: received " +
                      std::string(partId) + " fitted as " + slot->defaultPartID);
        const std::string bawaan = slot->defaultPartID;  // fitting steps may add slots
        pasangDariJaringan(tipe, bawaan, *db);
        return;
    }
    pasangDariJaringan(tipe, std::string(partId), *db);
}

void MotorModManager::pasangDariJaringan(MotorPartType tipe, const std::string& partId, GameDatabaseManager& db) {
    const ModPartData* part = db.GetPartByID(partId, tipe);
    // A record without a template is dropped here, so the part already in the slot is kept and no
    // after-receive step runs.
    if (!part || !part->PunyaPrefab()) return;
    // An exhaust of another exhaust type fits the bike's own exhaust slot (lined up when fitted).
    if (part->partType != tipe && !(TipePipa(part->partType) && TipePipa(tipe))) {
        // The lookup falls back to any type; a peer's id of another type has no place in this slot.
        Log::warning("[MotorModManager] received " + partId + " is a " + std::string(NamaTipe(part->partType)) +
                     " part, not " + std::string(NamaTipe(tipe)) + "; ignored");
        return;
    }
    if (tipe == MotorPartType::Stand) {
        KaitPasang k;
        k.motor = this;
        k.slot = SlotDari(tipe);
        k.tipe = tipe;
        k.part = part;
        k.dariJaringan = true;
        // When this step is registered it handles the stand alone: pasang and the rest of
        // SetelahTerima are skipped. When it is not, the stand is fitted like other parts.
        if (MotorModHooks::SetelahTerima().JalankanSatu("BikeHub.GantiStandar", k)) return;
    }
    pasang(SlotDari(tipe), tipe, part, false, true);
}

bool MotorModManager::PasangBawaanSlot(MotorPartType tipe) {
    ModSlot* slot = SlotDari(tipe);
    if (!slot || slot->defaultPartID.empty()) return false;
    GameDatabaseManager* db = katalog();
    const ModPartData* part = db ? db->GetPartByID(slot->defaultPartID, tipe) : nullptr;
    // A missing record is accepted only for the default TidakPakai. EquipPart then gets a null
    // part, empties the slot and saves that choice.
    if (!part && slot->defaultPartID != TIDAK_PAKAI) return false;
    EquipPart(tipe, part, true);
    return true;
}

// The saved key is left alone, so a later load from the saved state can fit the part again.
void MotorModManager::RemovePartRuntime(MotorPartType tipe) {
    ModSlot* slot = SlotDari(tipe);
    if (!slot) return;
    buangKembar(*slot);
    buangObjek(slot->currentObject);
    // Nothing is fitted any more: the slot must not keep naming the removed part.
    slot->currentPartID.clear();
    KaitPasang k;
    k.motor = this;
    k.slot = slot;
    k.tipe = tipe;
    MotorModHooks::SetelahLepas().Jalankan(k);
}

void MotorModManager::MuatPartTersimpan() {
    // While this is set, pasang does not line up the wheels after each rim or tyre and no fitting
    // counts as the player's.
    muatAwal = true;
    bool adaTerpasang = false;
    GameDatabaseManager* db = katalog();
    const bool jarak = CatalogueServices::salinanJarak && CatalogueServices::salinanJarak(*this);
    if (db) {
        // Slots appended by fitting steps are fitted by their own features.
        const size_t n = modSlots.size();
        for (size_t i = 0; i < n; ++i) {
            ModSlot& slot = modSlots[i];
            const MotorPartType tipe = slot.partType;
            // The room's list may arrive before start runs. Fitting defaults now would overwrite
            // the parts it named.
            if (jarak && rpcSudahDiterima) {
                // The room's list was applied already: only an empty front shock takes its default.
                if (tipe != MotorPartType::ShockDepan || slot.currentObject) continue;
            }
            const bool bawaanSaja = modeAI || jarak;
            // AI bikes and remote copies must not read the preferences, which hold the choices of
            // the local player.
            std::string id = bawaanSaja ? slot.defaultPartID : IdTersimpan(slot);
            if (id.empty()) continue;
            const ModPartData* part = nullptr;
            // A saved id that is unknown or has no template falls back to the slot's default. With
            // no usable record the slot is left as it is, whereas TidakPakai goes on with a null
            // part and empties it.
            if (id != TIDAK_PAKAI) {
                part = db->GetPartByID(id, tipe);
                if ((!part || !part->PunyaPrefab()) && id != slot.defaultPartID) {
                    Log::info("[MotorModManager] saved part " + id + " cannot be fitted; default part instead");
                    part = slot.defaultPartID.empty() ? nullptr : db->GetPartByID(slot.defaultPartID, tipe);
                }
                if (!part) continue;
            }
            if (slot.currentObject && part && slot.currentPartID == part->id) continue;
            // Saving is off, so falling back to the default does not overwrite the saved id, and
            // the part can return once the catalogue can fit it.
            pasang(&modSlots[i], tipe, part, false, false);
            // The slot is read again by index, because the steps inside pasang may have appended
            // slots and moved the vector's storage, leaving the reference above stale.
            adaTerpasang = adaTerpasang || modSlots[i].currentObject;
        }
    } else {
        Log::warning("[MotorModManager] no catalogue: saved parts of " + motorIDString + " not fitted");
    }
    // Cleared before the after-load steps, so a part they fit is treated as an ordinary fitting.
    // The wheels are lined up after them, once, with the final parts.
    muatAwal = false;
    KaitPasang k;
    k.motor = this;
    k.adaTerpasang = adaTerpasang;
    MotorModHooks::SetelahMuat().Jalankan(k);
    RapikanRoda();
}

void MotorModManager::KumpulJalurTersimpan(std::vector<std::string>& jalur) const {
    GameDatabaseManager* db = katalog();
    if (!db || modSlots.empty()) return;
    for (const auto& slot : modSlots) {
        const std::string id = IdTersimpan(slot);
        const ModPartData* part = id == TIDAK_PAKAI ? nullptr : db->GetPartByID(id, slot.partType);
        // Uses the same fallback as the start-up load: a saved part without a template path gives
        // way to the slot's default, while TidakPakai adds no path.
        if ((!part || part->jalurPrefab.empty()) && id != TIDAK_PAKAI && !slot.defaultPartID.empty())
            part = db->GetPartByID(slot.defaultPartID, slot.partType);
        if (!part || part->jalurPrefab.empty()) continue;
        if (std::find(jalur.begin(), jalur.end(), part->jalurPrefab) == jalur.end()) jalur.push_back(part->jalurPrefab);
    }
}

// Tests for the key and not its value, since an empty backup is valid and means that no choice was
// saved before the preview.
bool MotorModManager::AdaPratinjau(MotorPartType tipe) const { return CatalogueServices::Prefs().hasKey(KunciBackup(tipe)); }

void MotorModManager::PratinjauPart(MotorPartType tipe, const ModPartData* part) {
    PreferenceStore& prefs = CatalogueServices::Prefs();
    const std::string key = KunciPart(tipe);
    const std::string bk = KunciBackup(tipe);
    // The first preview keeps the value from before the previews; an absent key is kept as "".
    if (!prefs.hasKey(bk)) prefs.setString(bk, prefs.hasKey(key) ? prefs.getString(key) : std::string{});
    // The backup must exist before this call, which overwrites the part key. Previewing A and then
    // B over a saved C leaves B in the key and C in the backup.
    EquipPart(tipe, part, true);
}

void MotorModManager::KonfirmasiPratinjau(MotorPartType tipe) {
    CatalogueServices::Prefs().deleteKey(KunciBackup(tipe));
    CatalogueServices::MintaSimpan();
}

void MotorModManager::BatalkanPratinjau(MotorPartType tipe) {
    PreferenceStore& prefs = CatalogueServices::Prefs();
    const std::string bk = KunciBackup(tipe);
    if (!prefs.hasKey(bk)) return;
    const std::string lama = prefs.getString(bk);
    prefs.deleteKey(bk);
    const std::string key = KunciPart(tipe);
    // An empty backup means the key did not exist before the preview, so it is deleted and
    // IdTersimpan gives the slot's default again.
    if (lama.empty())
        prefs.deleteKey(key);
    else
        prefs.setString(key, lama);
    CatalogueServices::MintaSimpan();
    ModSlot* slot = SlotDari(tipe);
    GameDatabaseManager* db = katalog();
    if (!slot || !db) return;
    const std::string id = IdTersimpan(*slot);
    const ModPartData* part = id == TIDAK_PAKAI ? nullptr : db->GetPartByID(id, tipe);
    if (!part && id != TIDAK_PAKAI) return;
    // The key was already put back above, so the part is fitted with saving off.
    pasang(slot, tipe, part, false, false);
}

void MotorModManager::BatalkanSemuaPratinjau() {
    // The types are copied first, because each cancel may fit a part whose steps append slots,
    // which would invalidate a loop over modSlots.
    std::vector<MotorPartType> tipe;
    for (const auto& s : modSlots) tipe.push_back(s.partType);
    for (MotorPartType t : tipe) BatalkanPratinjau(t);
}

std::int64_t MotorModManager::HargaPartDiGarasi(const ModPartData* part) const {
    if (!part) return 0;
    std::int64_t harga = part->price;
    // An unset modeMotorDiGarasi counts as bike mode. A mirrored slot's two-sided part priced 500
    // then becomes 1000 before Harga converts it, while a part marked satuSisi stays at 500.
    const bool modeMotor = !CatalogueServices::modeMotorDiGarasi || CatalogueServices::modeMotorDiGarasi();
    if (modeMotor) {
        const ModSlot* slot = SlotDari(part->partType);
        if (slot && slot->mirrorKiriKanan && !part->satuSisi) harga *= 2;
    }
    return CatalogueServices::Harga(harga);
}

// Both sides are done before the hook point runs, so its steps see the final front and rear
// wheels.
void MotorModManager::RapikanRoda() {
    if (!rodaRapi || modSlots.empty()) return;
    Transform* depan = nullptr;
    Transform* belakang = nullptr;
    if (auto* c = getComponent<RodalajuBikeController>()) {
        depan = c->bikeReferences.FrontWheel.get();
        belakang = c->bikeReferences.RearWheel.get();
    }
    RapikanSisi(MotorPartType::VelgDepan, MotorPartType::BanDepan, depan);
    RapikanSisi(MotorPartType::VelgBelakang, MotorPartType::BanBelakang, belakang);
    KaitPasang k;
    k.motor = this;
    MotorModHooks::SetelahRodaRapi().Jalankan(k);
}

void MotorModManager::RapikanSisi(MotorPartType tipeVelg, MotorPartType tipeBan, Transform* roda) {
    ModSlot* sv = SlotDari(tipeVelg);
    ModSlot* sb = SlotDari(tipeBan);
    GameDatabaseManager* db = katalog();
    const ModPartData* pv = sv && db ? db->GetPartByID(sv->currentPartID, tipeVelg) : nullptr;
    const ModPartData* pb = sb && db ? db->GetPartByID(sb->currentPartID, tipeBan) : nullptr;
    GameObject* ov = sv ? sv->currentObject.get() : nullptr;
    GameObject* ob = sb ? sb->currentObject.get() : nullptr;
    const bool depan = tipeBan == MotorPartType::BanDepan;
    // Without the controller's wheel the parts line up on their own mounts.
    if (!roda && sv) roda = sv->mountPoint.get();
    if (!roda && sb) roda = sb->mountPoint.get();
    // The hook needs both slots and the catalogue, but either object or record may still be null.
    // The settings are in millimetres and are passed in metres, so an overlap of 2 becomes 0.002.
    if (sv && sb && db && rodaRapiSisi)
        rodaRapiSisi(*this, depan, roda, ov, ob, pv, pb, tumpangBibirVelgMm * 0.001f, profilBanMinMm * 0.001f,
                     lebarFlensMm * 0.001f);
    auto* c = getComponent<RodalajuBikeController>();
    if (!c) return;
    // Without a measured tyre the controller goes back to the template's wheel (radius 0 is refused).
    float jari = 0, angkat = 0;
    // Both values stay 0 unless a measured tyre is really fitted, which also clears the radius and
    // lift left by an earlier tyre.
    if (pb && ob && pb->rodaTerukur && pb->jariLuar > 0) {
        const float aktif = jariLuarAktifBan ? jariLuarAktifBan(*ob) : 0.0f;
        jari = JariDunia(ob->transform(), *pb, aktif > 0 ? aktif : pb->jariLuar);
        // The lift is the growth of the live tyre over its catalogue radius. At scale 1, a live
        // radius of 0.32 against 0.30 gives a radius of 0.32 and a lift of 0.02.
        angkat = jari - JariDunia(ob->transform(), *pb, pb->jariLuar);
    }
    // A radius the controller refuses keeps its own wheel; the tyre's growth then shows as a lift.
    const bool diterima = c->SetRadiusBan(depan, jari);
    // An accepted radius already contains the growth, so adding the lift as well would count it
    // twice.
    c->SetAngkatBan(depan, diterima ? 0.0f : angkat);
}

float MotorModManager::JariDunia(const Transform& objek, const ModPartData& part, float jari) {
    Vector3 sumbu = part.sumbuRoda;
    sumbu = sumbu.sqrMagnitude() <= 1e-8f ? Vector3{1, 0, 0} : sumbu.normalized();
    // The helper must not be nearly parallel to the axis, or the cross product would shrink
    // towards zero. Z therefore replaces Y once the axis leans close to Y.
    const Vector3 bantu = std::fabs(sumbu.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
    const Vector3 u = Vector3::cross(sumbu, bantu).normalized();
    const Vector3 v = Vector3::cross(sumbu, u).normalized();
    // u and v span the wheel plane, so scale along the axle does not count. With the axle on X,
    // scales of 1.0 on Y and 1.2 on Z average 1.1, and a radius of 0.30 becomes 0.33.
    return (objek.transformVector(u).magnitude() + objek.transformVector(v).magnitude()) * 0.5f * jari;
}

bool MotorModManager::BawahBanDunia(bool depan, float& tinggi) const {
    // The output is 0 on every failure, which is also a possible height, so callers have to check
    // the result.
    tinggi = 0;
    GameDatabaseManager* db = katalog();
    if (!rodaRapi || !db) return false;
    const ModSlot* slot = SlotDari(depan ? MotorPartType::BanDepan : MotorPartType::BanBelakang);
    if (!slot || !slot->currentObject) return false;
    const ModPartData* part = db->GetPartByID(slot->currentPartID, slot->partType);
    if (!part || !part->rodaTerukur || part->jariLuar <= 0) return false;
    const Transform& t = slot->currentObject->transform();
    const Vector3 pusat = t.transformPoint(part->pusatRoda);
    const Vector3 s = t.lossyScale();
    // A tyre reshaped to its rim stands on its live tread.
    const float aktif = jariLuarAktifBan ? jariLuarAktifBan(*slot->currentObject) : 0.0f;
    // The larger of the Y and Z scales is used. With a centre at 0.40, a radius of 0.30 and scales
    // 1.0 and 1.1, the bottom is at 0.07.
    tinggi = pusat.y - (aktif > 0 ? aktif : part->jariLuar) * std::max(std::fabs(s.y), std::fabs(s.z));
    return true;
}

void MotorModManager::RescaleRimsFromEquippedTires() {
    GameDatabaseManager* db = katalog();
    if (!db) return;
    const std::pair<MotorPartType, MotorPartType> sisi[] = {{MotorPartType::BanDepan, MotorPartType::VelgDepan},
                                                            {MotorPartType::BanBelakang, MotorPartType::VelgBelakang}};
    for (const auto& [tb, tv] : sisi) {
        ModSlot* ban = SlotDari(tb);
        ModSlot* velg = SlotDari(tv);
        if (!ban || !velg || !ban->currentObject || !velg->currentObject) continue;
        const ModPartData* p = db->GetPartByID(ban->currentPartID, tb);
        // The scale comes from the tyre's record and replaces the rim's local scale instead of
        // multiplying it, so repeated calls give the same size.
        if (p) velg->currentObject->transform().setLocalScale(p->targetDependentScale);
    }
}

void MotorModManager::CaptureFitmentDefaults(GameObject* root, bool force) {
    if (root && tangkapDefault) tangkapDefault(*root, force);
}

Transform* MotorModManager::GetMirrorPlane(ModSlot& slot) {
    if (Transform* own = slot.bidangMirror.get()) return own;
    Transform* akar = &transform();
    if (tipeIkutBody && tipeIkutBody(slot.partType)) {
        Transform* mount = slot.mountPoint.get();
        Transform* induk = mount ? mount->parent() : nullptr;
        // Without a parent other than the root there is nothing separate to follow, so the root
        // itself serves as the plane.
        if (!induk || induk == akar) return akar;
        Transform* bidang = nullptr;
        for (size_t i = 0; i < induk->childCount(); ++i)
            if (induk->getChild(i)->gameObject().name() == "BidangCermin_IkutBody") bidang = induk->getChild(i);
        if (!bidang) bidang = &GameObject::create("BidangCermin_IkutBody", induk)->transform();
        // The pose is set again on each call, because the plane is reused and its parent may have
        // moved relative to the root since.
        bidang->setPositionAndRotation(akar->position(), akar->rotation());
        const Vector3 sa = akar->lossyScale(), si = induk->lossyScale();
        // Dividing by the parent's scale gives the plane the root's world scale: a root of 1 under
        // a parent of 2 needs a local 0.5. A zero parent scale uses 1 to avoid dividing by zero.
        bidang->setLocalScale({si.x != 0 ? sa.x / si.x : 1, si.y != 0 ? sa.y / si.y : 1, si.z != 0 ? sa.z / si.z : 1});
        return bidang;
    }
    return akar;
}

}  // namespace zup::game
