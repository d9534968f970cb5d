/*
 * Changes scenes through a hidden runner object that outlives the scenes it unloads. Muat checks
 * the request, raises the shared "changing" flag and creates the runner, whose routine empties the
 * old scenes, loads the target and lowers the flag. The flag is what refuses a second Muat during
 * a change, so each way out of the runner has to lower it.
 */
#include "game/shell/ZupPindahScene.h"

#include "platform/core/Core.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

bool& sedang() {
    static bool s = false;
    return s;
}

// Runs the change from the kept-across-loads scene so it survives the teardown.
class ZupPindahScenePelari : public Behaviour {
public:
    explicit ZupPindahScenePelari(std::string tujuan) : tujuan_(std::move(tujuan)) {}
    void start() override { startRoutine(pindah()); }
    // A runner destroyed before it finishes must release the flag, or later Muat calls would be
    // ignored.
    void onDestroy() override {
        if (!selesai_) sedang() = false;
    }

private:
    Routine pindah() {
        Scene transisi = SceneManager::getSceneByName(ZupPindahScene::SCENE_TRANSISI);
        if (!transisi.isValid()) transisi = SceneManager::createScene(ZupPindahScene::SCENE_TRANSISI);
        if (!transisi.isValid()) {
            Log::error("[PindahScene] scene transisi tidak bisa dibuat, langsung ke " + tujuan_);
        } else {
            SceneManager::setActiveScene(transisi);
            // Collected first, because unloading changes the set of loaded scenes. The kept scene
            // is left out since it holds this runner.
            std::vector<Scene> lama;
            for (Scene s : SceneManager::loadedScenes()) {
                if (s == transisi || s == SceneManager::keptScene()) continue;
                lama.push_back(s);
            }
            for (Scene s : lama) {
                ZupPindahScene::OnBongkar(s.name());
                if (auto op = SceneManager::unloadSceneAsync(s)) {
                    co_await waitUntil([o = op.get()] { return o->isDone(); });
                }
            }
            Resources::unloadUnusedAssets();
            co_await nextFrame();
        }
        auto op = SceneManager::loadSceneAsync(tujuan_, LoadSceneMode::Single);
        co_await waitUntil([o = op.get()] { return !o || o->isDone(); });
        selesai_ = true;
        // Lowered before OnSelesai so that a handler may call Muat again. With selesai_ set, this
        // runner's onDestroy then leaves the flag of that new change alone.
        sedang() = false;
        Log::info("[PindahScene] sampai di " + tujuan_);
        ZupPindahScene::OnSelesai(tujuan_);
        destroy(&gameObject());
    }

    std::string tujuan_;
    bool selesai_ = false;
};

}  // namespace

void ZupPindahScene::Muat(const std::string& nama) {
    if (nama.empty()) return;
    if (sedang()) {
        Log::warning("[PindahScene] Masih pindah scene, klik diabaikan: " + nama);
        return;
    }
    if (!SceneManager::hasScene(nama)) {
        Log::error("[PindahScene] scene tidak terdaftar: " + nama);
        return;
    }
    sedang() = true;
    Log::info("[PindahScene] pindah ke " + nama);
    GameObject* go = GameObject::create("ZupPindahScene");
    go->setHidden(true);
    // Without this the runner would be torn down with the old scene in the middle of its routine.
    dontDestroyOnLoad(go);
    go->addComponent<ZupPindahScenePelari>(nama);
}

bool ZupPindahScene::SedangPindah() { return sedang(); }

void ZupPindahScene::reset() { sedang() = false; }

}  // namespace zup::game
