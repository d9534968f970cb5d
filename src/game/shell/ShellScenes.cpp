/*
 * Ties each scene name to a builder and constructs the scene in code when it loads. daftarkan()
 * has to run before the first load: it registers the templates and the exit method, then connects
 * every name to bangun(), which lays the sky, builds the scene file and adds the shell's
 * components on top. The splash gets its own screen and loader, while the other scenes get a key
 * listener, a menu and, for riding maps, a gameplay manager. The developer key slots and the sky
 * material live for the whole process.
 */
#include "game/shell/ShellScenes.h"

#include "game/shell/AudioManager.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/RemoteConfigManager.h"
#include "game/shell/SplashLoader.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupPindahScene.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/TextureAsset.h"
#include "platform/scenedata/SceneFile.h"
#include "platform/scenedata/SceneUi.h"

namespace zup::game {
namespace {

// F10 to F12: the later subsystems' developer test keys; true when one was pressed.
bool pintasTes(const Input& in) {
    // The array order matters: index i belongs to slot pintasF(10 + i), so F11 at index 1 runs
    // slot 11.
    static constexpr KeyCode kunci[] = {KeyCode::F10, KeyCode::F11, KeyCode::F12};
    for (int i = 0; i < 3; ++i)
        if (in.getKeyDown(kunci[i])) {
            // Taken by reference, so the slot's function is tested and called without being
            // copied. The key counts as handled even when its slot is empty.
            if (auto& f = ShellScenes::pintasF(10 + i)) f();
            return true;
        }
    return false;
}

// Keys of the placeholder scenes, so a script or a developer can move
// between them before the lobby and the HUD exist.
class ZupPintasScene : public Behaviour {
public:
    // The branches are exclusive, so one frame acts on one of them. The lobby comes first and has
    // no Escape action. In a riding scene a pressed F9 to F12 wins over Escape in the same frame,
    // and the IsGameplay tests keep those keys without effect in the launcher.
    void update() override {
        Input& in = Input::shared();
        const std::string here = SceneManager::activeScene().name();
        if (here == ShellScenes::LOBI) {
            if (in.getKeyDown(KeyCode::Alpha1)) ZupPindahScene::Muat("SCENEGAMEPLAY");
            if (in.getKeyDown(KeyCode::Alpha2)) ZupPindahScene::Muat("SceneGameplayBandung");
            if (in.getKeyDown(KeyCode::Alpha3)) ZupPindahScene::Muat("SceneGameplaySirkuit");
            if (in.getKeyDown(KeyCode::M)) SceneManager::loadScene(ShellScenes::LAUNCHER);
        } else if (in.getKeyDown(KeyCode::F9) && ShellScenes::IsGameplay(here)) {
            if (auto& f9 = ShellScenes::pintasF9()) f9();
        } else if (ShellScenes::IsGameplay(here) && pintasTes(in)) {
            // answered by the subsystem that set the key
        } else if (in.getKeyDown(KeyCode::Escape)) {
            // Exits back to the garage are a plain load.
            SceneManager::loadScene(ShellScenes::LOBI);
        }
    }
};

// Gives the object a mesh and a new material of its own, so a caller can change the material
// afterwards without recolouring objects built by another call.
void meshOf(GameObject& go, std::shared_ptr<Mesh> mesh, Color color) {
    go.addComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto* r = go.addComponent<MeshRenderer>();
    auto mat = std::make_shared<Material>();
    mat->setColor("_Color", color);
    r->setSharedMaterial(mat);
}

void daftarTemplate() {
    Resources::registerTemplate("Zup/Tanah", [](GameObject& root) {
        meshOf(root, MeshPrimitives::plane(), Color{0.9f, 0.9f, 0.88f, 1.0f});
        root.transform().setLocalScale(Vector3(20, 1, 20));
        // The material exists only because meshOf has just added the renderer, so this has to stay
        // after that call.
        Material& m = *root.getComponent<MeshRenderer>()->sharedMaterial();
        m.setTexture("_BaseMap", TextureAsset::load("Textures/Tanah"));
        // The first two numbers repeat the texture 25 times along each axis and the last two are
        // its offset. Without the repeat one copy would stretch over the whole scaled ground.
        m.setVector("_BaseMap_ST", Vector4{25, 25, 0, 0});
    });
    Resources::registerTemplate("Zup/Matahari", [](GameObject& root) {
        auto* l = root.addComponent<Light>();
        l->type = LightType::Directional;
        l->intensity = 1.1f;
        l->color = Color{1.0f, 0.96f, 0.9f, 1};
        l->shadows = LightShadows::Soft;
        l->shadowStrength = 0.8f;
    });
    Resources::registerTemplate("Zup/Kamera", [](GameObject& root) {
        // The tag lets other code find this camera by its role instead of by its object name.
        root.setTag("MainCamera");
        root.addComponent<Camera>();
        root.addComponent<AudioListenerComponent>();
    });
    // Stand-in door of the online maps until the online rooms bring the sliding one.
    Resources::registerTemplate("Zup/PintuMabar", [](GameObject& root) {
        meshOf(root, MeshPrimitives::cube(), Color{0.45f, 0.3f, 0.18f, 1});
        // Half the height of 2.4, so a unit cube centred here spans 0 to 2.4 and stands on the
        // ground.
        root.transform().setLocalPosition(Vector3(0, 1.2f, 0));
        root.transform().setLocalScale(Vector3(3, 2.4f, 0.2f));
    });
    // Stand-in bike until the catalogue brings the real templates.
    Resources::registerTemplate(std::string(GameplayManager::FOLDER_MOTOR) + "ZupDummy", [](GameObject& root) {
        // The mesh sits on a child so that the stretched scale stays off the bike's root, where it
        // would also distort anything else attached to it.
        GameObject* body = GameObject::create("Bodi", &root.transform());
        meshOf(*body, MeshPrimitives::cube(), Color{0.8f, 0.1f, 0.1f, 1.0f});
        body->transform().setLocalScale(Vector3(0.4f, 0.8f, 1.8f));
        // With a height of 0.8 around 0.5, a unit cube reaches from 0.1 to 0.9 above the root.
        body->transform().setLocalPosition(Vector3(0, 0.5f, 0));
    });
}

// The splash screen: the game's name, the status text and the progress bar.
void layarSplash(SplashLoader& splash) {
    // Sorting order 100 keeps the splash above the order 10 that menuPengganti uses for its
    // canvas.
    Canvas* c = ui::kanvas("Canvas", 100);
    ui::gambar(c->transform(), "Latar", Vector2(0, 0), Vector2(1, 1), ZupTemaUI::Latar(Color{0.04f, 0.06f, 0.09f, 1}));
    Text* judul = ui::teks(c->transform(), "Judul", Vector2(0.2f, 0.55f), Vector2(0.8f, 0.75f), "ZUP", 120,
                           ZupTemaUI::Aksen(Color{1.0f, 0.69f, 0.0f, 1}));
    ZupTemaUI::GayaTeks(judul, PeranTeks::Judul);
    Text* status = ui::teks(c->transform(), "Status", Vector2(0.1f, 0.2f), Vector2(0.9f, 0.28f), "", 32,
                            ZupTemaUI::Teks(Color::white()));
    // Status texts may carry colour tags, as SplashLoader::PESAN_TANPA_CLOUD does; without rich
    // text the tags would show as plain characters.
    status->setRichText(true);
    Text* kategori = ui::teks(c->transform(), "Kategori", Vector2(0.1f, 0.3f), Vector2(0.9f, 0.38f), "", 28,
                              ZupTemaUI::Teks(Color{0.75f, 0.78f, 0.84f, 1}));
    ui::gambar(c->transform(), "Bar", Vector2(0.2f, 0.15f), Vector2(0.8f, 0.17f), ZupTemaUI::Kartu(Color{0.2f, 0.22f, 0.26f, 1}));
    // The fill starts with its left and right anchors both at 0.2, so it has no width until the
    // first report arrives.
    Image* isi = ui::gambar(c->transform(), "IsiBar", Vector2(0.2f, 0.15f), Vector2(0.2f, 0.17f),
                            ZupTemaUI::Aksen(Color{1.0f, 0.69f, 0.0f, 1}));
    // The callbacks below keep Ref handles and check get() on each call, so a report that comes
    // when the widgets are gone is skipped instead of using a dead pointer.
    Ref<Text> teks = status;
    Ref<RectTransform> bar = RectTransform::find(isi->gameObject());
    splash.tampilkan = [teks, bar](float f, const std::string& s) {
        if (Text* t = teks.get()) t->setText(s);
        // Maps progress onto the track, which runs from 0.2 to 0.8 of the width: 0 gives 0.2, 0.5
        // gives 0.5 and 1 gives 0.8. The factor 0.6 has to change together with the anchors of
        // Bar.
        if (RectTransform* b = bar.get()) b->setAnchorMax(Vector2(0.2f + 0.6f * f, 0.17f));
    };
    Ref<Text> teksKategori = kategori;
    splash.tampilkanKategori = [teksKategori](const std::string& s) {
        if (Text* t = teksKategori.get()) t->setText(s);
    };
}

// Buttons of the placeholder scenes until the garage and the HUD exist.
void menuPengganti(const std::string& nama) {
    Canvas* c = ui::kanvas("Canvas", 10);
    c->gameObject().setName("MenuZup");
    const Color warna = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1});
    if (nama == ShellScenes::LOBI) {
        const std::pair<const char*, const char*> tujuan[] = {{"MAIN", "SCENEGAMEPLAY"},
                                                              {"BANDUNG", "SceneGameplayBandung"},
                                                              {"SIRKUIT", "SceneGameplaySirkuit"}};
        float x = 0.05f;
        for (auto [label, scene] : tujuan) {
            // An owned string for the click handler, which runs long after this loop has ended.
            const std::string target = scene;
            // The object name uses the raw label and only the caption goes through T, so a lookup
            // by name does not depend on the language.
            ui::tombol(c->transform(), std::string("Tombol ") + label, Vector2(x, 0.05f), Vector2(x + 0.17f, 0.15f),
                       ZupBahasa::T(label), warna, [target] { ZupPindahScene::Muat(target); });
            // Each button is 0.17 wide and the step is 0.19, which leaves a gap of 0.02: they
            // cover 0.05 to 0.22, 0.24 to 0.41 and 0.43 to 0.60, clear of MABAR at 0.78.
            x += 0.19f;
        }
        ui::tombol(c->transform(), "Tombol MABAR", Vector2(0.78f, 0.05f), Vector2(0.95f, 0.15f), ZupBahasa::T("MABAR"), warna,
                   [] { SceneManager::loadScene(ShellScenes::LAUNCHER); });
    } else if (!ShellScenes::IsGameplay(nama)) {
        // The riding scenes go back through their own HUD's exit button.
        ui::tombol(c->transform(), "Tombol GARASI", Vector2(0.02f, 0.85f), Vector2(0.17f, 0.95f), ZupBahasa::T("GARASI"), warna,
                   [] { SceneManager::loadScene(ShellScenes::LOBI); });
    }
    // Comes last, so the canvas is handed over with all of its buttons already in place.
    ZupBahasa::Daftar(&c->transform());
}

// Sky gradient and a sky-and-ground ambient for the scenes under the open sky.
void pasangLangit() {
    RenderSettings& env = RenderSystem::environment();
    // Created on the first call and then reused, so later scenes do not load the sky texture
    // again. The environment values below are written on every call, because the scene before may
    // have changed them.
    static std::shared_ptr<Material> langit;
    if (!langit) {
        langit = std::make_shared<Material>("Skybox");
        langit->setTexture("_Tex", TextureAsset::load("Textures/Langit"));
    }
    env.skybox = langit;
    env.ambientMode = AmbientMode::Trilight;
    env.ambientSkyColor = Color{0.42f, 0.48f, 0.58f, 1};
    env.ambientEquatorColor = Color{0.36f, 0.37f, 0.38f, 1};
    env.ambientGroundColor = Color{0.2f, 0.19f, 0.17f, 1};
}

// Looks at the scene's root objects only and returns the first match, or null when no root has the
// name.
GameObject* rootNamed(Scene scene, const std::string& name) {
    for (GameObject* go : scene.getRootGameObjects())
        if (go->name() == name) return go;
    return nullptr;
}

// The scene file, then the shell's own components.
void bangun(Scene scene, const std::string& nama) {
    // The sky goes first, so a time-of-day manager in the scene file lights over it.
    if (nama != ShellScenes::SPLASH) pasangLangit();
    // A missing scene file is logged but does not stop the build: the components below are still
    // added, so the scene can be left through its keys.
    if (auto file = Resources::load<TextAsset>("Scenes/" + nama)) {
        SceneFile::build(file->text());
    } else {
        Log::warning("[Scene] berkas scene tidak ada: Scenes/" + nama);
    }
    // Runs after the scene file, which may have brought an event system; a second one is not
    // created.
    if (!EventSystem::current()) GameObject::create("EventSystem")->addComponent<EventSystem>();
    if (nama == ShellScenes::SPLASH) {
        auto* splash = GameObject::create("SplashLoader")->addComponent<SplashLoader>();
        // Connects the loader's display callbacks while the scene is still being built, so the
        // screen is in place for its reports.
        layarSplash(*splash);
        GameObject::create("RemoteConfigManager")->addComponent<RemoteConfigManager>();
        GameObject::create("AudioManager")->addComponent<AudioManager>();
        // The splash ends here: it gets no shortcut keys and no menu, so neither can leave it
        // while the start-up sequence is running.
        return;
    }
    GameObject::create("ZupPintasScene")->addComponent<ZupPintasScene>();
    GameObject::create("GlobalUIManager")->addComponent<GlobalUIManager>();
    menuPengganti(nama);
    if (ShellScenes::IsGameplay(nama)) {
        GameObject::create("VolumeSettingsManager")->addComponent<VolumeSettingsManager>();
        auto* gm = GameObject::create("GameplayManager")->addComponent<GameplayManager>();
        // This is the template name without its folder; it has to match the "Zup/..." style
        // registration in daftarTemplate, which puts FOLDER_MOTOR in front of "ZupDummy".
        gm->motorPrefabNames = {"ZupDummy"};
        // Without a root object of this name the manager keeps the start point it was created
        // with.
        if (GameObject* start = rootNamed(scene, "TitikMulai")) gm->defaultStartPoint = &start->transform();
        // Online maps spawn through the room (online subsystem).
        gm->spawnSaatMulai = !ShellScenes::IsOnline(nama);
    }
}

}  // namespace

const std::vector<std::string>& ShellScenes::sceneGameplay() {
    static const std::vector<std::string> s = {"SCENEGAMEPLAY", "SceneGameplayBandung", "SceneGameplaySirkuit",
                                               "InGameMabar",   "InGameMabarBandung",   "InGameMabarSirkuit"};
    return s;
}

// An exact, case-sensitive match against the list, so a new riding scene counts as one only after
// it is added to sceneGameplay().
bool ShellScenes::IsGameplay(const std::string& nama) {
    const auto& s = sceneGameplay();
    return std::find(s.begin(), s.end(), nama) != s.end();
}

std::function<void()>& ShellScenes::pintasF9() {
    static std::function<void()> f;
    return f;
}

// Returns a writable slot: n of 10, 11 or 12 maps to index 0, 1 or 2, and assigning to the result
// sets the key.
std::function<void()>& ShellScenes::pintasF(int n) {
    static std::function<void()> f[3];
    static std::function<void()> kosong;
    // Other numbers share one spare slot that is emptied on each such call, so a function stored
    // there by mistake is gone before the next caller sees it.
    if (n < 10 || n > 12) return kosong = {};
    return f[n - 10];
}

// Tests the prefix only, so it is also true for a name that sceneGameplay() does not list.
bool ShellScenes::IsOnline(const std::string& nama) { return nama.starts_with("InGameMabar"); }

void ShellScenes::daftarkan() {
    daftarTemplate();
    // The riding scenes' exit button goes back to the garage.
    SceneUi::registerMethod("ZupPindahScene.KeLobi", [](GameObject&) { ZupPindahScene::Muat(LOBI); });
    std::vector<std::string> semua = {SPLASH, LOBI, LAUNCHER};
    // Both iterators come from the same static vector. The result is three fixed scenes plus the
    // six riding ones, nine names in all.
    semua.insert(semua.end(), sceneGameplay().begin(), sceneGameplay().end());
    for (const auto& nama : semua) {
        // The name is captured by value because the builder runs at load time, when this local
        // list no longer exists.
        SceneManager::registerScene(nama, [nama](Scene scene) { bangun(scene, nama); });
    }
}

}  // namespace zup::game
