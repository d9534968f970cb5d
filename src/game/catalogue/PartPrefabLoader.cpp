/*
 * Builds part templates from JSON holders when a path is first asked for and lets Resources keep
 * them. The functions share one state: the builders registered here, the warned paths, a counter
 * of new templates and the ticket of the newest load ahead. Muat does the loading, MuatDulu delays
 * it through a short-lived runner object, and PembersihPart watches the counter to decide when to
 * clean up.
 */
#include "game/catalogue/PartPrefabLoader.h"

#include <map>
#include <set>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/TemplateNodes.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

struct Keadaan {
    std::map<std::string, std::function<void(GameObject&)>> dibangun;  // builders this loader registered
    std::set<std::string> diperingatkan;
    int dimuatSejakBersih = 0;
    unsigned tiket = 0;
    bool menunggu = false;
    float mulai = 0;
    Ref<GameObject> pelari;
};

Keadaan& k() {
    static Keadaan s;
    return s;
}

void peringatkan(const std::string& jalur, const std::string& nama, const std::string& sebab) {
    // The path alone is the key, so a path warned about once stays quiet even if it later fails
    // for another cause or name.
    if (!k().diperingatkan.insert(jalur).second) return;
    Log::warning("[PartPrefabLoader] " + sebab + ": " + jalur + (nama.empty() ? "" : " (" + nama + ")"));
}

// Runs the done action of the newest load ahead on the frame after it was asked for.
class PelariMuatDulu : public Behaviour {
public:
    unsigned tiket = 0;
    std::string jalur;
    std::function<void()> done;
    int frame = 0;
    void update() override {
        if (++frame < 2) return;
        const unsigned t = tiket;
        auto d = std::move(done);
        const std::string j = jalur;
        // Everything needed was taken into locals above, because this object goes away even when
        // its ticket is stale.
        destroy(&gameObject());
        if (t != k().tiket || !k().menunggu) return;
        PartPrefabLoader::Muat(j);
        // Cleared before done runs, so a MuatDulu started inside done keeps its own pending flag.
        k().menunggu = false;
        if (d) d();
    }
};

}  // namespace

GameObject* PartPrefabLoader::Muat(const std::string& jalur, const std::string& namaLog) {
    if (jalur.empty()) return nullptr;
    // A template already registered, in code or by an earlier call, skips reading and counting.
    if (!Resources::hasTemplate(jalur)) {
        auto teks = CatalogueServices::MuatTeks(jalur);
        if (!teks) {
            peringatkan(jalur, namaLog, "part holder missing");
            return nullptr;
        }
        auto json = JsonValue::parse(*teks);
        const JsonValue* node = json ? json->find("template") : nullptr;
        if (!node || !node->isObject()) {
            peringatkan(jalur, namaLog, "part holder has no template");
            return nullptr;
        }
        // The builder runs inside loadTemplate below, on a root in template storage.
        JsonValue salinan = *node;
        // Captures a copy because node points into json, which ends with this block, while the
        // builder is kept for rebuilding after a clean-up.
        std::function<void(GameObject&)> builder = [salinan, jalur](GameObject& root) {
            std::string error;
            if (!TemplateNodes::Terapkan(salinan, root, error))
                Log::warning("[PartPrefabLoader] part template " + jalur + ": " + error);
            if (!root.getComponent<PrefabPartModif>()) root.addComponent<PrefabPartModif>()->jalur = jalur;
        };
        Resources::registerTemplate(jalur, builder);
        k().dibangun[jalur] = builder;
        ++k().dimuatSejakBersih;
    }
    return Resources::loadTemplate(jalur);
}

void PartPrefabLoader::MuatDulu(const std::string& jalur, std::function<void()> done) {
    // Playing: the frame loop has run and a scene is loaded.
    const bool bermain = Time::frameCount() > 0 && SceneManager::activeScene().isLoaded();
    if (!muatDuluAktif || jalur.empty() || !bermain) {
        if (done) done();
        return;
    }
    Keadaan& s = k();
    // Makes older runners stale, so only the newest request runs its done action.
    ++s.tiket;
    s.menunggu = true;
    s.mulai = Time::realtimeSinceStartup();
    GameObject* go = GameObject::create("PartPrefabLoader (muat dulu)");
    go->setHidden(true);
    auto* p = go->addComponent<PelariMuatDulu>();
    p->tiket = s.tiket;
    p->jalur = jalur;
    p->done = std::move(done);
}

bool PartPrefabLoader::LagiMuat() {
    // The limit keeps a runner that never reached its update from holding up the cleaner for good.
    return k().menunggu && Time::realtimeSinceStartup() - k().mulai < 5.0f;
}

void PartPrefabLoader::BatalMuatDulu() {
    ++k().tiket;
    k().menunggu = false;
}

int PartPrefabLoader::DimuatSejakBersih() { return k().dimuatSejakBersih; }

int PartPrefabLoader::Bersihkan() {
    Keadaan& s = k();
    int n = 0;
    for (const auto& [jalur, builder] : s.dibangun) {
        // Registering again drops the built tree; the next load builds it afresh.
        Resources::registerTemplate(jalur, builder);
        ++n;
    }
    s.dimuatSejakBersih = 0;
    return n;
}

void PembersihPart::update() {
    const int n = PartPrefabLoader::DimuatSejakBersih();
    // A change of the counter restarts the calm pause. With the defaults, the 12th template starts
    // a 3 second wait, and a 13th during it starts the wait over.
    if (n != terakhir_) {
        terakhir_ = n;
        sejak_ = 0;
        return;
    }
    sejak_ += Time::unscaledDeltaTime();
    if (n < PartPrefabLoader::batasBersih || sejak_ < jedaTenang || PartPrefabLoader::LagiMuat()) return;
    if (SceneManager::activeScene().name() != "SCENEBARU") return;
    if (PartPrefabLoader::mintaBersih) {
        PartPrefabLoader::mintaBersih("part modif");
        // The request need not lead to Bersihkan, so the counter is cleared here; otherwise the
        // cleaner would soon ask again for the same templates.
        k().dimuatSejakBersih = 0;
    } else {
        PartPrefabLoader::Bersihkan();
    }
    terakhir_ = 0;
    sejak_ = 0;
}

void PartPrefabLoader::Reset() {
    Keadaan& s = k();
    s.dibangun.clear();
    s.diperingatkan.clear();
    s.dimuatSejakBersih = 0;
    // Raised, not zeroed: counting from zero, a runner still holding ticket 1 would match the next
    // request, also 1.
    ++s.tiket;
    s.menunggu = false;
}

}  // namespace zup::game
