/*
 * Hooks the liveries and the number plate into the rest of the game. installLivery registers two
 * template keys, whose readers bacaLayer and bacaPlat add components to the node being built, and
 * then callbacks for finished templates, spawned bikes, the spawn list, start-up and scene loads.
 * The lobby's part runs later: when the lobby scene loads, a helper object is created, and its
 * start builds the panels and adds their tools to the modification menu.
 */
#include "game/paint/LiveryInstall.h"

#include <algorithm>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/paint/CustomPlatUI.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/paint/LiveryPart.h"
#include "game/paint/MotorLiveryLoader.h"
#include "game/paint/PlatNomerLoader.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupAlamat.h"
#include "game/paint/LiveryKait.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Canvas.h"

namespace zup::game {
namespace {

// A template node's "livery": {"type": slot name, "materialIndex": n}.
bool bacaLayer(const JsonValue& v, GameObject& go, std::string& error) {
    if (!v.isObject()) return error = "'livery' must be an object", false;
    const JsonValue* t = v.find("type");
    // A missing "type", one that is not text and a name LiveryDariNama does not know all end in
    // the same error, before a component is added to the node.
    auto nama = t ? t->asString() : std::nullopt;
    auto type = nama ? LiveryDariNama(*nama) : std::nullopt;
    if (!type) return error = "unknown livery slot in node " + go.name(), false;
    auto* part = go.addComponent<LiveryPart>();
    part->type = *type;
    // Without this key the part keeps its default index 0, and a value that is no integer becomes
    // 0 too, so neither counts as an error.
    if (const JsonValue* i = v.find("materialIndex")) part->materialIndex = static_cast<int>(i->asInt64().value_or(0));
    part->Siapkan();
    return true;
}

// A template node's "platNomer": {"lebar": m, "tinggi": m, "posisi": [x, y, z], "euler": [x, y, z]}.
bool bacaPlat(const JsonValue& v, GameObject& go, std::string& error) {
    if (!v.isObject()) return error = "'platNomer' must be an object", false;
    // Falls back to f both when the key is missing and when its value is not a number, so an empty
    // "platNomer" object still gives a plate of 0.15 by 0.1.
    auto angka = [&](const char* k, float f) {
        const JsonValue* x = v.find(k);
        return x ? x->asFloat().value_or(f) : f;
    };
    auto vektor = [&](const char* k) {
        const JsonValue* x = v.find(k);
        Vector3 out{};
        // Only an array of exactly three entries is read; anything else gives the zero vector. An
        // entry that is not a number counts as 0, so [0.1, "a", 0.2] becomes (0.1, 0, 0.2).
        if (x && x->isArray() && x->size() == 3)
            out = {x->at(0).asFloat().value_or(0), x->at(1).asFloat().value_or(0), x->at(2).asFloat().value_or(0)};
        return out;
    };
    PlatNomerLoader* plat = PlatNomerLoader::Pasang(go.transform(), angka("lebar", 0.15f), angka("tinggi", 0.1f));
    plat->transform().setLocalPosition(vektor("posisi"));
    plat->transform().setLocalEulerAngles(vektor("euler"));
    return true;
}

// Puts the shop and the plate panel into the lobby and their tools into the modification menu.
class LiveryLobi : public Behaviour {
public:
    void start() override {
        ZupModifUI* menu = ZupModifUI::Instance.get();
        if (!menu) {
            Log::warning("[Livery] menu modif tidak ada, toko livery tidak terpasang");
            return;
        }
        Canvas* kanvas = ui::kanvas("LiveryShop", 100);
        auto* toko = kanvas->gameObject().addComponent<GarageLiveryManager>();
        toko->Bangun(kanvas->transform());
        toko->modPanelToHide = menu->screen;
        auto* plat = kanvas->gameObject().addComponent<CustomPlatUI>();
        plat->Bangun(kanvas->transform());
        // The state test covers both shop panels, so it also answers true while the upload panel
        // alone is showing.
        menu->TambahAlatKomponen<GarageLiveryManager>(
            "Body", "LIVERY", toko, &GarageLiveryManager::OpenMainLiveryMenu,
            [](const GarageLiveryManager& s) { return ZupModifUI::PanelTampil(s.mainLiveryPanel.get()) || ZupModifUI::PanelTampil(s.uploadPanel.get()); },
            &GarageLiveryManager::CloseAllMenus);
        menu->TambahAlatKomponen<CustomPlatUI>("Aksesoris", "PLAT", plat, &CustomPlatUI::OpenPanel,
                                               [](const CustomPlatUI& s) { return ZupModifUI::PanelTampil(s.panelPlatUI.get()); },
                                               &CustomPlatUI::ClosePanel);
        // Comes after both tools are added, so that LIVERY and PLAT are already in the menu when
        // it arranges its entries.
        menu->SusunEntri();
        // The shop and the plate panel sit on the canvas object, so they stay when this helper
        // goes.
        destroy(&gameObject());
    }
};

}  // namespace

// Meant to run once: a second call would append the template callback and the loader entry again.
// The colour loader must be in the list before this runs, as its place is looked up here and not
// later.
void installLivery() {
    // A development build's extra lines, also asked for by a run's setting "livery.log=1".
    if (ZupAlamat::Ambil("livery.log") == "1") LiveryKait::shared().buildPengembangan = true;
    TemplateNodes::TambahKunci("livery", bacaLayer);
    TemplateNodes::TambahKunci("platNomer", bacaPlat);
    // Every catalogue bike carries its livery loader from the template on.
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        // A root without MotorModManager is left alone, and one that already has the loader does
        // not get a second.
        if (root.getComponent<MotorModManager>() && !root.getComponent<MotorLiveryLoader>())
            root.addComponent<MotorLiveryLoader>();
    });
    auto& loaders = BikeNetworkSetup::kait().loaders;
    BikeNetworkSetup::Loader loader{
        "MotorLiveryLoader", [](const GameObject& go) { return go.getComponent<MotorLiveryLoader>() != nullptr; },
        [](GameObject& go) { go.addComponent<MotorLiveryLoader>(); }};
    // After the colour loader when it is there.
    auto warna = std::find_if(loaders.begin(), loaders.end(),
                              [](const BikeNetworkSetup::Loader& l) { return l.name == "MotorColorLoader"; });
    // A list of MotorColorLoader and X becomes MotorColorLoader, MotorLiveryLoader, X; without a
    // colour loader the entry goes last. The insertion may move the list's storage, so warna must
    // not be used afterwards.
    loaders.insert(warna == loaders.end() ? loaders.end() : warna + 1, std::move(loader));

    GameplayManager::DaftarDataModif(300, "Livery", [](const MotorSpawnInfo& info, std::vector<std::string>& entri) {
        const MotorModManager* m = info.templat ? info.templat->getComponent<MotorModManager>() : nullptr;
        if (!m) return;
        const PreferenceStore& prefs = PreferenceStore::shared();
        for (LiveryType t : SemuaLivery()) {
            // The key's presence alone makes a slot ACTIVE; the value stored under it is not read
            // here.
            const bool aktif = prefs.hasKey(GarageLiveryManager::KunciLivery(m, t));
            entri.push_back("LIVERY_" + std::string(NamaLivery(t)) + (aktif ? ":ACTIVE" : ":NONE"));
        }
    });
    StartupHooks::addBeforeFirstScene(LiveryCleanupBoot::AutoCleanup);
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        if (scene.name() != ShellScenes::LOBI) return;
        GameObject::create("LiveryLobi (otomatis)")->addComponent<LiveryLobi>();
    });
}

}  // namespace zup::game
