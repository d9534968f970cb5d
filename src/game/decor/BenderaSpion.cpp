/*
 * Fits a flag in place of a bike's mirror and keeps the mirror hidden while the flag is on.
 * Siapkan gives the bike a flag slot modelled on its mirror slot. After a part is fitted,
 * SetelahPasangPart settles which of the two shows and, for a flag, prepares the twin, picture and
 * waving. The preview functions work beside this on stored preferences: Cadangkan saves the flag
 * choice, and Kembalikan puts it back or HapusCadangan drops it. Databases, textures and records
 * of hidden objects are static and shared by all bikes.
 */
#include "game/decor/BenderaSpion.h"

#include <algorithm>
#include <cctype>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/chassis/TrondolPart.h"
#include "game/decor/BenderaKibar.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/render/Material.h"
#include "platform/render/TextureAsset.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

constexpr auto kTipe = MotorPartType::BenderaSpion;

bool tipeSpion(MotorPartType t) { return t == MotorPartType::SpionKiri || t == MotorPartType::SpionKanan; }

// Null when the slot has no mirror link or the link has no twin object.
GameObject* kembaran(const ModSlot& slot) {
    const MirrorPartLink* l = slot.mirrorLink.get();
    return l ? l->MirrorPart.get() : nullptr;
}

}  // namespace

void BenderaSpion::Daftar() {
    // The flag keeps the scene handler from being added twice, while the two steps below run on
    // every call, which also covers a scene that is already loaded.
    static bool terdaftar = false;
    if (!terdaftar) {
        terdaftar = true;
        SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) {
            PastikanDatabase();
            PastikanChip();
        });
    }
    PastikanDatabase();
    PastikanChip();
}

void BenderaSpion::PastikanDatabase() {
    if (!Aktif) return;
    GameDatabaseManager* g = GameDatabaseManager::Instance.get();
    if (!g) return;
    if (!db_) {
        if (auto teks = CatalogueServices::MuatTeks("BenderaSpion/DataBenderaSpion"))
            db_ = PartDatabase::DariJson("BenderaSpion/DataBenderaSpion", *teks);
    }
    if (!db_) return;
    // Any registered database of this category counts as present, not just the one loaded here, so
    // a catalogue that brings its own flags isn't doubled.
    for (const auto& d : g->allDatabases)
        if (d == db_ || (d && d->category == kTipe)) return;
    g->Daftarkan(db_);
}

void BenderaSpion::PastikanChip() {
    if (!Aktif) return;
    ZupModifUI* ui = ZupModifUI::Instance.get();
    if (!ui) return;
    for (const auto& r : ui->railMotor)
        for (const auto& p : r.parts)
            if (p.type == kTipe) return;
    // The chip goes right behind the last mirror chip of the first rail that has one. With mirrors
    // at indexes 0 and 1, terakhir is 1 and the chip is inserted at index 2. Without a mirror chip
    // on any rail, nothing is added.
    for (auto& r : ui->railMotor) {
        int terakhir = -1;
        for (size_t i = 0; i < r.parts.size(); ++i)
            if (tipeSpion(r.parts[i].type)) terakhir = static_cast<int>(i);
        if (terakhir < 0) continue;
        ZupModifUI::PartEntry e;
        e.type = kTipe;
        e.label = "Bendera Spion";
        r.parts.insert(r.parts.begin() + terakhir + 1, std::move(e));
        return;
    }
}

ModSlot* BenderaSpion::SlotBendera(MotorModManager* motor) { return motor ? motor->SlotDari(kTipe) : nullptr; }

// The type loop is the outer one, so a left mirror slot wins over a right one whatever their order
// on the bike. Slots without a mount point are passed over. The result points into modSlots and
// shouldn't be kept across changes to that list.
ModSlot* BenderaSpion::SlotSpion(MotorModManager* motor) {
    if (!motor) return nullptr;
    for (MotorPartType t : {MotorPartType::SpionKiri, MotorPartType::SpionKanan})
        for (auto& s : motor->modSlots)
            if (s.partType == t && s.mountPoint) return &s;
    return nullptr;
}

bool BenderaSpion::IdKosong(const std::string& id) { return id.empty() || id == TIDAK_PAKAI; }

// Looser than IdKosong, which accepts one exact id: any id containing "tidakpakai", in any letter
// case, counts as no mirror.
bool BenderaSpion::SpionTidakPakai(const std::string& id) {
    std::string kecil = id;
    std::transform(kecil.begin(), kecil.end(), kecil.begin(), [](unsigned char c) { return std::tolower(c); });
    return id.empty() || kecil.find("tidakpakai") != std::string::npos;
}

// Needs both a live object and a real id, since the "not used" choice also fills currentPartID.
bool BenderaSpion::Terpasang(MotorModManager* motor) {
    const ModSlot* s = SlotBendera(motor);
    return s && s->currentObject && !IdKosong(s->currentPartID);
}

const ModPartData* BenderaSpion::CariData(const std::string& id) {
    GameDatabaseManager* g = GameDatabaseManager::Instance.get();
    if (!g || id.empty()) return nullptr;
    // A match within the flag type comes first; the search across all types is only the fallback.
    if (const ModPartData* p = g->GetPartByID(id, kTipe)) return p;
    return g->GetPartByID(id);
}

std::shared_ptr<Texture2D> BenderaSpion::AmbilTekstur(const std::string& id) {
    if (auto it = tekstur_.find(id); it != tekstur_.end()) return it->second;
    // Pictures load by catalogue ids only, so a path never leaves the flag folder.
    const bool aman = !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
    // The id must pass the character test and also exist in the catalogue. "../x" fails on the
    // dots and the slash before any load is tried.
    std::shared_ptr<Texture2D> t = aman && CariData(id) ? TextureAsset::load("BenderaSpion/Tekstur/" + id) : nullptr;
    // Failures aren't cached, so a missing picture is looked up and logged again on the next
    // request.
    if (!t) {
        Log::warning("🏳️ [BENDERA-SPION] Texture 'BenderaSpion/Tekstur/" + id + "' tidak ada.");
        return nullptr;
    }
    tekstur_[id] = t;
    return t;
}

void BenderaSpion::Siapkan(MotorModManager* motor) {
    if (!Aktif || !motor) return;
    PastikanDatabase();
    // The menu may come after the scene load that would have added the chip.
    PastikanChip();
    if (SlotBendera(motor)) return;
    ModSlot* spion = SlotSpion(motor);
    if (!spion) return;
    Transform* mm = spion->mountPoint.get();
    // The flag gets its own mount next to the mirror's, under the same parent and with the same
    // pose, so the two slots don't share a mount object.
    GameObject* mount = GameObject::create("Mount_BenderaSpion");
    mount->transform().setParent(mm->parent(), false);
    mount->transform().setLocalPosition(mm->localPosition());
    mount->transform().setLocalRotation(mm->localRotation());
    mount->transform().setLocalScale(mm->localScale());
    ModSlot slot;
    slot.slotName = "Bendera Spion";
    slot.partType = kTipe;
    slot.mountPoint = &mount->transform();
    slot.cameraAngle = spion->cameraAngle;
    slot.defaultPartID = TIDAK_PAKAI;
    // Copying the mirroring settings makes the flag's twin follow the same side, axis and plane
    // rules as the mirror's. Everything is read from spion before push_back, because spion points
    // into the list being grown.
    slot.mirrorKiriKanan = spion->mirrorKiriKanan;
    slot.sumbuMirror = spion->sumbuMirror;
    slot.bidangMirror = spion->bidangMirror;
    slot.offsetTengah = spion->offsetTengah;
    slot.rangkaAcuan = spion->rangkaAcuan;
    motor->modSlots.push_back(std::move(slot));
}

void BenderaSpion::SetelahPasangPart(MotorModManager* motor, MotorPartType tipe, bool pemain) {
    if (!Aktif || !motor) return;
    if (tipeSpion(tipe)) {
        ModSlot* spion = SlotSpion(motor);
        // A player choosing a real mirror takes the flag off. This applies only to the slot the
        // flag stands in for, and only when pemain is set; other fittings leave the flag on.
        if (pemain && spion && spion->partType == tipe && !SpionTidakPakai(spion->currentPartID) && Terpasang(motor)) {
            if (const ModPartData* kosong = CariData(TIDAK_PAKAI)) {
                Log::info("[BenderaSpion] " + motor->motorIDString + " bendera dilepas: spion " + spion->currentPartID);
                motor->EquipPart(kTipe, kosong, true);
            }
        }
        // The newly fitted mirror is a new object with its parts still switched on, so the hiding
        // has to be applied again.
        TerapkanGantian(motor);
    } else if (tipe == kTipe) {
        if (ModSlot* s = SlotBendera(motor)) {
            SiapkanKembaran(*s);
            TerapkanTekstur(*s);
            PasangKibar(*s);
        }
        TerapkanGantian(motor);
    }
}

// Gives the parts on the twin ids of their own, so that they differ from those on the fitted side.
// The suffix test keeps repeated calls from stacking it: "Kain" becomes "Kain__Seberang" and then
// stays.
void BenderaSpion::SiapkanKembaran(ModSlot& slot) {
    MirrorPartLink* l = slot.mirrorLink.get();
    GameObject* k = kembaran(slot);
    if (!l || !k) return;
    l->aktifSendiri = true;
    for (TrondolPart* p : k->getComponentsInChildren<TrondolPart>(true)) {
        const std::string id = p->PartID();
        if (!id.ends_with(AKHIRAN_SEBERANG)) p->partIdOverride = id + AKHIRAN_SEBERANG;
    }
}

void BenderaSpion::TerapkanTekstur(ModSlot& slot) {
    if (!slot.currentObject || IdKosong(slot.currentPartID)) return;
    auto t = AmbilTekstur(slot.currentPartID);
    if (!t) return;
    PasangTekstur(slot.currentObject.get(), t);
    if (GameObject* k = kembaran(slot)) PasangTekstur(k, t);
}

// Puts the picture on every cloth material below akar, inactive children included, through
// property blocks. The shared materials stay unchanged, so flags using the same material can show
// different pictures.
void BenderaSpion::PasangTekstur(GameObject* akar, const std::shared_ptr<Texture2D>& tekstur) {
    if (!akar || !tekstur) return;
    for (MeshRenderer* r : akar->getComponentsInChildren<MeshRenderer>(true)) {
        const auto& mats = r->sharedMaterials();
        for (size_t i = 0; i < mats.size(); ++i) {
            if (!mats[i] || !mats[i]->name().starts_with(AWALAN_KAIN)) continue;
            MaterialPropertyBlock blok;
            // The current block is read first so that other overrides on this material slot
            // survive the write.
            r->getPropertyBlock(blok, static_cast<int>(i));
            // The picture is set under both texture names, so it shows with shaders that read
            // either one.
            blok.setTexture("_BaseMap", tekstur);
            blok.setTexture("_MainTex", tekstur);
            r->setPropertyBlock(blok, static_cast<int>(i));
        }
    }
}

void BenderaSpion::PasangKibar(ModSlot& slot) {
    GameObject* go = slot.currentObject.get();
    if (!go || IdKosong(slot.currentPartID)) return;
    auto filter = go->getComponentsInChildren<MeshFilter>(true);
    if (filter.empty()) return;
    // The renderer is taken from the first filter's own object, so mesh and materials belong
    // together.
    MeshRenderer* r = filter.front()->gameObject().getComponent<MeshRenderer>();
    MeshRenderer* rk = nullptr;
    if (GameObject* k = kembaran(slot)) {
        auto semua = k->getComponentsInChildren<MeshRenderer>(true);
        if (!semua.empty()) rk = semua.front();
    }
    auto* kibar = go->getComponent<BenderaKibar>();
    // An existing component is reused; its Siapkan then just takes over the current renderers.
    if (!kibar) kibar = go->addComponent<BenderaKibar>();
    if (kibar) kibar->Siapkan(filter.front(), r, rk, AWALAN_KAIN);
}

// Brings the mirror's visibility in line with the flag's state, so it can be called after any
// change. With Aktif off, sembunyi is false and a hidden mirror comes back.
void BenderaSpion::TerapkanGantian(MotorModManager* motor) {
    ModSlot* spion = SlotSpion(motor);
    if (!spion) return;
    const bool sembunyi = Aktif && Terpasang(motor);
    // Logs only when the state is about to change, not on every call.
    if (GameObject* go = spion->currentObject.get(); go && DisembunyikanKah(go) != sembunyi)
        Log::info("[BenderaSpion] " + motor->motorIDString + " spion " + (sembunyi ? "disembunyikan" : "ditampilkan"));
    SembunyikanPart(spion->currentObject.get(), sembunyi);
    if (spion->mirrorLink) SembunyikanPart(kembaran(*spion), sembunyi);
}

bool BenderaSpion::DisembunyikanKah(GameObject* objek) {
    return objek && tersembunyi_.count(static_cast<uint64_t>(objek->instanceId())) != 0;
}

// Hides or shows an object by switching its renderers and colliders, and remembers exactly which
// ones it switched off. Parts that were already off aren't recorded and so stay off when the
// object is shown again. Hiding twice or showing something never hidden does nothing.
void BenderaSpion::SembunyikanPart(GameObject* objek, bool sembunyi) {
    // Records of destroyed objects are dropped first, on every call, so the map doesn't grow as
    // parts are swapped.
    for (auto it = tersembunyi_.begin(); it != tersembunyi_.end();)
        it = it->second.first ? std::next(it) : tersembunyi_.erase(it);
    if (!objek) return;
    const uint64_t kunci = static_cast<uint64_t>(objek->instanceId());
    auto it = tersembunyi_.find(kunci);
    // The lookup matters here: a second recording would find everything off and replace the list
    // with an empty one.
    if (sembunyi && it == tersembunyi_.end()) {
        Tersembunyi t;
        for (MeshRenderer* r : objek->getComponentsInChildren<MeshRenderer>(true))
            if (r->enabled) {
                r->enabled = false;
                t.r.push_back(r);
            }
        for (ColliderComponent* c : objek->getComponentsInChildren<ColliderComponent>(true))
            if (c->enabled()) {
                c->setEnabled(false);
                t.c.push_back(c);
            }
        tersembunyi_[kunci] = {objek, std::move(t)};
    } else if (!sembunyi && it != tersembunyi_.end()) {
        for (auto& r : it->second.second.r)
            if (MeshRenderer* x = r.get()) x->enabled = true;
        for (auto& c : it->second.second.c)
            if (ColliderComponent* x = c.get()) x->setEnabled(true);
        tersembunyi_.erase(it);
    }
}

// Saves the stored flag choice before a mirror is previewed. A marker stands for "no key stored",
// which keeps that case apart from a stored empty string and lets Kembalikan delete the key
// instead of writing one.
void BenderaSpion::Cadangkan(const std::string& motorId, MotorPartType tipe) {
    if (!Aktif || !tipeSpion(tipe) || motorId.empty()) return;
    PreferenceStore& prefs = CatalogueServices::Prefs();
    const std::string kunci = KunciBendera(motorId);
    prefs.setString(KunciCadangan(motorId), prefs.hasKey(kunci) ? prefs.getString(kunci) : std::string(BELUM_ADA));
}

void BenderaSpion::HapusCadangan(const std::string& motorId) {
    if (motorId.empty()) return;
    CatalogueServices::Prefs().deleteKey(KunciCadangan(motorId));
}

// Puts back the flag choice saved by Cadangkan. Without a backup it changes nothing, so it can be
// called at the end of any preview.
void BenderaSpion::Kembalikan(MotorModManager* motor) {
    if (!motor || motor->motorIDString.empty()) return;
    PreferenceStore& prefs = CatalogueServices::Prefs();
    const std::string kc = KunciCadangan(motor->motorIDString);
    if (!prefs.hasKey(kc)) return;
    const std::string nilai = prefs.getString(kc);
    // The backup is removed before the remaining checks, so it is used at most once, even if the
    // feature is off or the bike has no flag slot.
    prefs.deleteKey(kc);
    if (!Aktif || !SlotBendera(motor)) return;
    const std::string kunci = KunciBendera(motor->motorIDString);
    if (nilai == BELUM_ADA)
        prefs.deleteKey(kunci);
    else
        prefs.setString(kunci, nilai);
    CatalogueServices::MintaSimpan();
    // An empty id, the "not used" id, the marker and an id unknown to the catalogue all give null
    // here; then only the mirror's visibility is updated.
    const ModPartData* part = !IdKosong(nilai) && nilai != BELUM_ADA ? CariData(nilai) : nullptr;
    if (part) {
        Log::info("[BenderaSpion] " + motor->motorIDString + " bendera dikembalikan: " + part->id);
        // The last argument is false here, while removing the flag for a player's mirror choice
        // passes true.
        motor->EquipPart(kTipe, part, false);
    } else {
        TerapkanGantian(motor);
    }
}

// The database and pictures load again on next use. Mirrors hidden at this moment aren't switched
// back on, as the records needed for that are cleared too.
void BenderaSpion::Reset() {
    db_.reset();
    tekstur_.clear();
    tersembunyi_.clear();
}

}  // namespace zup::game
