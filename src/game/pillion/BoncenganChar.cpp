#include "game/pillion/BoncenganChar.h"

#include <map>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/RiderTemplate.h"
#include "game/catalogue/MotorPartType.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/pillion/BoncenganController.h"
#include "game/pillion/BoncenganDatabase.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

constexpr const char* kTag = "[BoncenganChar] ";
constexpr const char* kAnimator = "Boncengan/BoncenganAnimator";

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// The built-in looks of the ready-made school pair: their body and its default clothes.
std::string kodeSiap(int slot) {
    if (slot == 102) return "Badan:AnakSekolah;Badan=Cowok;Atasan=ATASAN_STD;Warna_Baju=C|F2F2F2|1;Warna_Celana=C|2B3A67|1";
    if (slot == 103) return "Badan:AnakCewek;Badan=Cewek;Warna_Baju=C|F2F2F2|1";
    return {};
}

// A figure that never loads the player's own look, playing the passenger poses, its body
// under the root so that the seated hips rest on it.
bool bangunFigur(GameObject& akar) {
    GameObject* badan = GameObject::create("Badan", &akar.transform());
    badan->transform().setLocalPosition({0, -BoncenganChar::TINGGI_DUDUK, 0});
    if (!RiderTemplate::BangunDi(*badan)) return false;
    if (auto* a = badan->getComponent<AvatarCustomizer>()) a->lewatiMuatSimpanan = true;
    if (auto* anim = badan->getComponent<Animator>()) {
        anim->setControllerPath(kAnimator);
        anim->applyRootMotion = false;
    }
    akar.addComponent<BoncenganChar>();
    return true;
}

// "Type=id" entries of a look code, separated by ";" (other entries are skipped).
void dandani(GameObject& figur, const std::string& kode) {
    auto* a = figur.getComponentInChildren<AvatarCustomizer>(true);
    if (!a) return;
    size_t awal = 0;
    while (awal <= kode.size()) {
        size_t akhir = kode.find(';', awal);
        if (akhir == std::string::npos) akhir = kode.size();
        const std::string_view pasang = std::string_view(kode).substr(awal, akhir - awal);
        const size_t sama = pasang.find('=');
        if (sama != std::string_view::npos) {
            if (auto tipe = TipeDariNama(pasang.substr(0, sama))) {
                const std::string id(pasang.substr(sama + 1));
                a->EquipItemBySaklar(*tipe, id);
                if (*tipe == MotorPartType::Sepatu) a->EquipItemBySaklar(*tipe, id, a->sepatuContainerR.get());
            }
        }
        awal = akhir + 1;
    }
}

GameObject* pasangDi(const GameObject& templat, Transform& induk) {
    GameObject* f = instantiate(templat, &induk, false);
    if (!f) return nullptr;
    f->transform().setLocalPositionAndRotation({}, Quaternion::identity());
    return f;
}

}  // namespace

bool BoncenganChar::SlotSah(int slot) {
    if (slot >= 0 && slot <= 3) return true;
    return SIAP_PAKAI && slot >= 101 && slot <= 103;
}

int BoncenganChar::NomorSlot(const std::string& teks) {
    if (!IsID(teks)) return 0;
    const size_t akhir = teks.find('\n');
    const std::string angka = teks.substr(5, akhir == std::string::npos ? std::string::npos : akhir - 5);
    if (angka.size() != 1 || angka[0] < '1' || angka[0] > '3') return 0;
    return angka[0] - '0';
}

bool BoncenganChar::Terisi(int n) { return !AmbilKode(n).empty(); }

std::string BoncenganChar::AmbilKode(int n) {
    if (n < 1 || n > 3) return {};
    return prefs().getString(KunciKode(n));
}

bool BoncenganChar::PremiumTerbuka() {
    if (kreatorLokal && kreatorLokal()) return true;
    return ZupPremiumSewa::Aktif("fiturpremium");
}

std::string BoncenganChar::KodeSlot(int slot) {
    if (slot >= 1 && slot <= 3) return PremiumTerbuka() ? AmbilKode(slot) : std::string();
    if (!SIAP_PAKAI) return {};
    if (slot == 101) return prefs().getInt("OWNED_BONCENGAN_Boncengan1") == 1 ? std::string(AWALAN_SIAP) + "Boncengan1" : "";
    if (slot == 102 || slot == 103) return PremiumTerbuka() ? kodeSiap(slot) : std::string();
    return {};
}

std::string BoncenganChar::Kiriman(int n) { return IDSlot(n) + "\n" + AmbilKode(n); }

std::string BoncenganChar::KodeDariKiriman(const std::string& teks) {
    if (teks.empty() || teks.size() > size_t(MAKS_KODE)) return {};
    const size_t lf = teks.find('\n');
    if (lf == std::string::npos) return {};
    return teks.substr(lf + 1);
}

const BoncenganData* BoncenganChar::Data(int n) {
    if (n < 1 || n > 3) return nullptr;
    static std::map<int, BoncenganData> data;
    BoncenganData& d = data[n];
    d.id = IDSlot(n);
    d.price = 0;
    d.isPremium = true;
    d.templat = TEMPLAT;
    d.boncenganName = "Boncengan " + std::to_string(n);
    if (auto db = BoncenganDatabase::Load())
        if (const BoncenganData* dasar = db->GetByID("Boncengan1")) {
            d.standingStateName = dasar->standingStateName;
            d.sittingStateName = dasar->sittingStateName;
        }
    return &d;
}

GameObject* BoncenganChar::Buat(Transform& induk, const std::string& kode) {
    if (kode.rfind(AWALAN_SIAP, 0) == 0) {
        if (!SIAP_PAKAI) return nullptr;
        const std::string id = kode.substr(std::string_view(AWALAN_SIAP).size());
        if (id.empty() || id.size() > 80) return nullptr;
        auto db = BoncenganDatabase::Load();
        const BoncenganData* d = db ? db->GetByID(id) : nullptr;
        GameObject* t = d && !d->templat.empty() ? Resources::loadTemplate(d->templat) : nullptr;
        if (!t) {
            Log::warning(std::string(kTag) + "boncengan siap pakai '" + id + "' tidak ada");
            return nullptr;
        }
        GameObject* f = pasangDi(*t, induk);
        if (f)
            if (auto* c = f->getComponent<BoncenganChar>()) c->kodeTerpasang = kode;
        return f;
    }
    GameObject* t = Resources::loadTemplate(TEMPLAT);
    if (!t) {
        Log::warning(std::string(kTag) + "templat " + TEMPLAT + " tidak ada");
        return nullptr;
    }
    GameObject* f = pasangDi(*t, induk);
    if (!f) return nullptr;
    dandani(*f, kode);
    if (auto* c = f->getComponent<BoncenganChar>()) c->kodeTerpasang = kode;
    return f;
}

void BoncenganChar::PasangOptimasiRemote(GameObject& figur) {
    if (optimasiRemote) optimasiRemote(figur);
}

void BoncenganChar::SembunyikanBarang(GameObject& bike, bool sembunyi, std::vector<Ref<MeshRenderer>>& daftar) {
    if (sembunyi) {
        if (!FITUR_AKTIF || !daftar.empty() || !barangBonceng) return;
        for (MeshRenderer* r : barangBonceng(bike)) {
            if (!r || r->forceRenderingOff) continue;
            r->forceRenderingOff = true;
            daftar.push_back(r);
        }
        return;
    }
    for (const Ref<MeshRenderer>& r : daftar)
        if (MeshRenderer* x = r.get()) x->forceRenderingOff = false;
    daftar.clear();
}

void BoncenganChar::DaftarTemplat() {
    if (!Resources::hasTemplate(TEMPLAT))
        Resources::registerTemplate(TEMPLAT, [](GameObject& root) {
            root.setName("BoncenganChar");
            bangunFigur(root);
        });
    // The girlfriend passenger: the slimmer whole-body model in her own colours.
    if (!Resources::hasTemplate("Boncengan/Boncengan1"))
        Resources::registerTemplate("Boncengan/Boncengan1", [](GameObject& root) {
            root.setName("Boncengan1");
            if (!bangunFigur(root)) return;
            dandani(root, "Badan=Cewek;Warna_Baju=C|E0457B|1;Warna_Celana=C|30303A|1");
            root.addComponent<BoncenganController>();
        });
}

}  // namespace zup::game
