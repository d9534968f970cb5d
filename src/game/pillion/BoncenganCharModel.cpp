// Passenger figures from look codes: the generic figure dressed per code, the
// database passengers that come dressed, the look slots' passenger records,
// and telling a passenger's look component from the rider's own.
#include <algorithm>
#include <exception>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/RiderTemplate.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganController.h"
#include "game/pillion/BoncenganDatabase.h"
#include "game/pose/PoseGenderRider.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

// Turns a look code into a figure parented to a given transform. Buat routes by prefix: a code
// starting with AWALAN_SIAP goes to BuatPrefabLama and its database record, other codes go to the
// cached template and then through Terapkan, which splits them into name:id entries and equips
// these on the figure's AvatarCustomizer. The BoncenganChar component on the root ties the steps
// together: it remembers the applied code and marks what lies beneath it as a passenger, which
// Penumpang and both avatar searches test. DaftarTemplat registers the builder behind TEMPLAT, so
// it belongs before the first Buat.
constexpr const char* kTag = "[BoncenganChar] ";
constexpr const char* kAnimator = "Boncengan/BoncenganAnimator";

Ref<GameObject>& prefabCache() {
    static Ref<GameObject> p;
    return p;
}

// A figure that never loads the player's own look, playing the passenger poses, its body
// under the root so that the seated hips rest on it.
bool bangunFigur(GameObject& akar) {
    GameObject* badan = GameObject::create("Badan", &akar.transform());
    badan->transform().setLocalPosition({0, -BoncenganChar::TINGGI_DUDUK, 0});
    // A failed build returns before the marker is added, leaving the root with a bare body child;
    // callers must test the result before dressing the figure.
    if (!RiderTemplate::BangunDi(*badan)) return false;
    if (auto* a = badan->getComponent<AvatarCustomizer>()) a->lewatiMuatSimpanan = true;
    if (auto* anim = badan->getComponent<Animator>()) {
        anim->setControllerPath(kAnimator);
        anim->applyRootMotion = false;
    }
    // The marker goes on the root, not on the body, so that a lookup through the parents finds it
    // from the customizer below.
    akar.addComponent<BoncenganChar>();
    return true;
}

// Only position and rotation are reset to the parent's; the scale stays as the template set it,
// and BuatPrefabLama may change it afterwards.
GameObject* pasangDi(const GameObject& templat, Transform& induk) {
    GameObject* f = instantiate(templat, &induk, false);
    if (!f) return nullptr;
    f->transform().setLocalPositionAndRotation({}, Quaternion::identity());
    return f;
}

// Reuses a marker that the template already carries, so the remembered code lives in one place per
// figure.
BoncenganChar& penanda(GameObject& model) {
    auto* c = model.getComponent<BoncenganChar>();
    return c ? *c : *model.addComponent<BoncenganChar>();
}

// Without the hook no renderer counts as hidden by distance, and SembunyikanBarang then skips
// whatever is not rendering.
bool tersembunyiJarak(MeshRenderer& r) {
    return BoncenganChar::disembunyikanJarak && BoncenganChar::disembunyikanJarak(r);
}

// Hiding and showing must take the same route: with the hook set, forceRenderingOff is not touched
// here at all.
void sembunyiLuar(MeshRenderer& r, bool sembunyi) {
    if (BoncenganChar::setSembunyiLuar) BoncenganChar::setSembunyiLuar(r, sembunyi);
    else r.forceRenderingOff = sembunyi;
}

}  // namespace

GameObject* BoncenganChar::Prefab() {
    Ref<GameObject>& p = prefabCache();
    // A failed load leaves the cache empty, so the next call tries again instead of remembering
    // the failure.
    if (!p) p = Resources::loadTemplate(TEMPLAT);
    return p.get();
}

GameObject* BoncenganChar::Buat(Transform& induk, const std::string& kode) {
    // Tested before anything else, so a database id is not parsed as a look code. What follows the
    // prefix is the id, and an empty rest is turned down by BuatPrefabLama.
    if (kode.starts_with(AWALAN_SIAP)) return BuatPrefabLama(induk, kode.substr(std::string_view(AWALAN_SIAP).size()));
    GameObject* t = Prefab();
    if (!t) {
        Log::warning(std::string(kTag) + "templat " + TEMPLAT + " tidak ada");
        return nullptr;
    }
    GameObject* f = pasangDi(*t, induk);
    if (!f) return nullptr;
    penanda(*f);
    // Must precede Terapkan: the saved look has to be switched off before the customizer starts to
    // work on the passenger. The figure is returned even when the code is refused, then in the
    // template's look.
    Rampingkan(*f);
    Terapkan(f, kode);
    return f;
}

GameObject* BoncenganChar::BuatPrefabLama(Transform& induk, const std::string& id) {
    if (!SIAP_PAKAI || id.empty() || id.size() > MAKS_ID) return nullptr;
    auto db = BoncenganDatabase::Load();
    const BoncenganData* d = db ? db->GetByID(id) : nullptr;
    // Records whose id passes IsID are refused here, so they cannot be built through the
    // ready-made route.
    if (!d || d->prefab.empty() || IsID(d->id)) return nullptr;
    GameObject* t = Resources::loadTemplate(d->prefab);
    if (!t) {
        Log::warning(std::string(kTag) + "boncengan siap pakai '" + id + "' tidak punya model " + d->prefab);
        return nullptr;
    }
    GameObject* f = pasangDi(*t, induk);
    if (!f) return nullptr;
    // A scale of zero or less means that the template keeps its own.
    if (SKALA_PREFAB_LAMA > 0) f->transform().setLocalScale(Vector3{1, 1, 1} * SKALA_PREFAB_LAMA);
    // Stores the full prefixed code, replacing any code left by the template's own dressing, so
    // that Terapkan called with the same string returns early and leaves the look alone.
    penanda(*f).kodeTerpasang = AWALAN_SIAP + id;
    Rampingkan(*f);
    return f;
}

void BoncenganChar::Rampingkan(GameObject& model) {
    if (auto* a = model.getComponentInChildren<AvatarCustomizer>(true)) a->lewatiMuatSimpanan = true;
    if (auto* p = model.getComponentInChildren<PoseGenderRider>(true)) p->setEnabled(false);
    // The figure's animator sits on its body child, below the seat anchor.
    Animator* anim = model.getComponent<Animator>();
    if (!anim) anim = model.getComponentInChildren<Animator>(true);
    if (anim) {
        anim->applyRootMotion = false;
        anim->cullingMode = AnimatorCullingMode::CullCompletely;
    }
}

// Decides whether an entry may be equipped. "KOSONG" empties a part and suits every type except
// the body, which a figure cannot do without. Colours, posture and expression are accepted without
// a lookup, as is any id while no database exists; otherwise the part found must also have the
// requested type.
bool BoncenganChar::IDSah(MotorPartType tipe, const std::string& id) {
    if (id == "KOSONG") return tipe != MotorPartType::Badan;
    if (AvatarCustomizer::IsWarna(tipe) || tipe == MotorPartType::Postur || tipe == MotorPartType::Ekspresi) return true;
    const GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    if (!db) return true;
    const ModPartData* p = db->GetPartByID(id, tipe);
    return p && p->partType == tipe;
}

void BoncenganChar::Terapkan(GameObject* model, const std::string& kode) {
    if (!model) return;
    BoncenganChar& c = penanda(*model);
    AvatarCustomizer* a = model->getComponentInChildren<AvatarCustomizer>(true);
    if (!a) return;
    a->lewatiMuatSimpanan = true;
    // Checked before the code is remembered, so an overlong code leaves both the current look and
    // kodeTerpasang as they were.
    if (kode.size() > size_t(MAKS_KODE)) {
        Log::warning(std::string(kTag) + "kode terlalu panjang — diabaikan.");
        return;
    }
    if (kode == c.kodeTerpasang) return;
    // Remembered before dressing begins: if an entry throws, the same code is not tried again on
    // this figure until a different one has been applied.
    c.kodeTerpasang = kode;
    std::vector<std::string> baris;
    size_t awal = 0;
    // The <= lets an empty code, or one ending in the separator, yield a final empty entry, which
    // the loop below skips for want of a colon. Since awal moves one past each separator, it
    // exceeds the size after the last piece and ends the loop. Entries beyond MAKS_ENTRI are
    // dropped.
    while (awal <= kode.size() && baris.size() < size_t(MAKS_ENTRI)) {
        size_t akhir = kode.find(PISAH, awal);
        if (akhir == std::string::npos) akhir = kode.size();
        baris.push_back(kode.substr(awal, akhir - awal));
        awal = akhir + 1;
    }
    try {
        // Gets the raw entries before any part is equipped, including those that the loop below
        // will skip.
        AvatarCustomizer::TerimaAturDariData(a, &baris);
        for (const std::string& b : baris) {
            // Only the first colon splits, so the value may hold other punctuation:
            // "Warna_Baju:C|E0457B|1" has it at index 10, giving the name "Warna_Baju" and the id
            // "C|E0457B|1".
            const size_t titik = b.find(':');
            if (titik == std::string::npos || titik == 0) continue;
            const std::string id = b.substr(titik + 1);
            // "DEFAULT" equips nothing, so the part stays as the figure already wears it.
            if (id.empty() || id == "DEFAULT" || id.size() > MAKS_ID) continue;
            auto tipe = TipeDariNama(std::string_view(b).substr(0, titik));
            if (!tipe || !TipeChar(*tipe) || !IDSah(*tipe, id)) continue;
            if (*tipe != MotorPartType::Sepatu) {
                a->EquipItemBySaklar(*tipe, id);
                continue;
            }
            // Shoes are equipped once per foot, each into its own container. Containers not yet
            // assigned are looked up by name under this model, and a foot without one is passed
            // over.
            if (!a->sepatuContainerL) a->sepatuContainerL = CariAnak(&model->transform(), "Wadah_Sepatu_L");
            if (!a->sepatuContainerR) a->sepatuContainerR = CariAnak(&model->transform(), "Wadah_Sepatu_R");
            if (Transform* l = a->sepatuContainerL.get()) a->EquipItemBySaklar(*tipe, id, l);
            if (Transform* r = a->sepatuContainerR.get()) a->EquipItemBySaklar(*tipe, id, r);
        }
        // Runs once after all entries; an exception above skips it, while parts equipped until
        // then stay on.
        a->RefreshBadan();
    } catch (const std::exception& e) {
        Log::warning(std::string(kTag) + "pasang kode: " + e.what());
    }
}

// Depth first with the start node included, so the first match in child order wins when a name
// occurs twice. Names must match exactly.
Transform* BoncenganChar::CariAnak(Transform* akar, std::string_view nama) {
    if (!akar) return nullptr;
    if (akar->gameObject().name() == nama) return akar;
    for (size_t i = 0; i < akar->childCount(); ++i)
        if (Transform* t = CariAnak(akar->getChild(i), nama)) return t;
    return nullptr;
}

// Returns the one shared record of a slot, numbered from 1 to JUMLAH_SLOT. Map nodes do not move
// when others are inserted, so the pointer stays valid, but a later call for the same slot
// rewrites some of its fields.
const BoncenganData* BoncenganChar::Data(int n) {
    if (n < 1 || n > JUMLAH_SLOT) return nullptr;
    static std::map<int, BoncenganData> data;
    auto it = data.find(n);
    if (it == data.end()) {
        BoncenganData d;
        if (const BoncenganData* dasar = DataPacar()) {
            d.standingStateName = dasar->standingStateName;
            d.sittingStateName = dasar->sittingStateName;
            d.walkingStateName = dasar->walkingStateName;
            d.overrideFollowDistance = dasar->overrideFollowDistance;
            d.overrideKeepDistance = dasar->overrideKeepDistance;
            d.overrideMoveSpeed = dasar->overrideMoveSpeed;
            d.sideOffset = dasar->sideOffset;
            // The lists are copied, not shared, so that a change to a slot's variants does not
            // reach the base record.
            d.idleVariantStatesStanding = std::make_shared<std::vector<std::string>>(*dasar->idleVariantStatesStanding);
            d.idleVariantStatesSitting = std::make_shared<std::vector<std::string>>(*dasar->idleVariantStatesSitting);
            d.idleSwapMinInterval = dasar->idleSwapMinInterval;
            d.idleSwapMaxInterval = dasar->idleSwapMaxInterval;
            d.avoidSameVariantConsecutive = dasar->avoidSameVariantConsecutive;
            d.icon = dasar->icon;
        }
        d.id = IDSlot(n);
        d.price = 0;
        d.isPremium = true;
        it = data.emplace(n, std::move(d)).first;
    }
    BoncenganData& d = it->second;
    // From here on the values are refreshed at every call, because template, name and body can
    // change after the record was made. An empty icon path keeps the icon already there.
    d.prefab = Prefab() ? TEMPLAT : "";
    d.boncenganName = NamaSlot(n);
    if (std::string ikon = IkonBadan(BadanSlot(n)); !ikon.empty()) d.icon = ikon;
    return &d;
}

void BoncenganChar::PasangOptimasiRemote(GameObject& figur) {
    if (OPTIMASI_REMOTE && optimasiRemote) optimasiRemote(figur);
}

bool BoncenganChar::Penumpang(const Component& c) { return c.getComponentInParent<BoncenganChar>(true) != nullptr; }

// The passenger may hang under the same root as the rider, so taking the first customizer could
// dress the wrong figure; marked ones are skipped.
AvatarCustomizer* BoncenganChar::CariAvatarUtama(GameObject* akar) {
    if (!akar) return nullptr;
    for (AvatarCustomizer* a : akar->getComponentsInChildren<AvatarCustomizer>(true))
        if (!Penumpang(*a)) return a;
    return nullptr;
}

AvatarCustomizer* BoncenganChar::CariAvatarUtamaScene() {
    for (AvatarCustomizer* a : findObjectsOfType<AvatarCustomizer>())
        if (!Penumpang(*a)) return a;
    return nullptr;
}

// The list is the caller's record of what was hidden here. Asking to hide while it is filled does
// nothing; asking to show, or to hide with either switch off, shows those renderers again and
// empties it.
void BoncenganChar::SembunyikanBarang(GameObject& bike, bool sembunyi, std::vector<Ref<MeshRenderer>>& daftar) {
    if (sembunyi && SEMBUNYIKAN_BARANG_BONCENG && FITUR_AKTIF) {
        if (!daftar.empty()) return;
        std::vector<MeshRenderer*> calon;
        const std::vector<MotorPartType> tipe = tipeBarang ? tipeBarang() : std::vector<MotorPartType>{};
        if (const MotorModManager* m = bike.getComponent<MotorModManager>(); m && !tipe.empty())
            for (const ModSlot& s : m->modSlots)
                if (Transform* mp = s.mountPoint.get(); mp && std::find(tipe.begin(), tipe.end(), s.partType) != tipe.end())
                    for (MeshRenderer* r : mp->gameObject().getComponentsInChildren<MeshRenderer>(true)) calon.push_back(r);
        if (barangBonceng)
            for (MeshRenderer* r : barangBonceng(bike)) calon.push_back(r);
        for (MeshRenderer* r : calon) {
            // A renderer can arrive twice, through nested mount points or through both sources; it
            // is listed once.
            if (!r || std::any_of(daftar.begin(), daftar.end(), [r](const Ref<MeshRenderer>& x) { return x.get() == r; }))
                continue;
            // Switched off for another reason: not ours to hide or show again.
            if (!r->isRendering() && !tersembunyiJarak(*r)) continue;
            sembunyiLuar(*r, true);
            daftar.push_back(r);
        }
        return;
    }
    for (const Ref<MeshRenderer>& r : daftar)
        if (MeshRenderer* x = r.get()) sembunyiLuar(*x, false);
    daftar.clear();
}

void BoncenganChar::DaftarTemplat() {
    if (!Resources::hasTemplate(TEMPLAT))
        Resources::registerTemplate(TEMPLAT, [](GameObject& root) {
            root.setName("BoncenganChar");
            bangunFigur(root);
        });
    // The ready-made passengers: the rider figure in their own look.
    const std::pair<const char*, const char*> siap[] = {
        {"Boncengan1", "Badan:Cewek\nWarna_Baju:C|E0457B|1\nWarna_Celana:C|30303A|1"},
        {"Boncengan2", "Badan:Cowok\nHelm:KOSONG\nWarna_Baju:C|2E7D32|1\nWarna_Celana:C|1B1B1F|1"}};
    for (const auto& [id, kode] : siap) {
        const std::string jalur = std::string("Boncengan/") + id;
        if (Resources::hasTemplate(jalur)) continue;
        // The builder holds its own strings, because id and kode refer to an array that ends with
        // this function.
        Resources::registerTemplate(jalur, [nama = std::string(id), k = std::string(kode)](GameObject& root) {
            root.setName(nama);
            if (!bangunFigur(root)) return;
            // Dressing comes after the build has added the marker and the customizer, both of
            // which Terapkan uses.
            Terapkan(&root, k);
            root.addComponent<BoncenganController>();
        });
    }
}

}  // namespace zup::game
