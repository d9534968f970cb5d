#pragma once
// A bike made in code with livery layers, a seat slot and, when asked, a
// networked view that makes it another player's copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../support/GameTestRoot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/paint/LiveryKait.h"
#include "game/paint/LiveryPart.h"
#include "game/paint/MotorLiveryLoader.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {

/// Another player's view of a bike: connected, id 7, not ours.
class ViewLain : public BikeNetView {
public:
    int viewId() const override { return 7; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

inline std::string png(int w, int h, uint8_t r, uint8_t g = 0, uint8_t b = 0) {
    return *ImageCodec::encodePng(pixel::Image::filled(w, h, r, g, b));
}
inline std::string jpeg(uint8_t r) { return *ImageCodec::encodeJpeg(pixel::Image::filled(8, 8, r, 0, 0), 80); }

class LiveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("paint");
        LiveryKait::reset();
        GarageLiveryManager::motorDiLayar = nullptr;
        BikeNetView::setLookup(nullptr);
        playEmptyScene();
        prefs().deleteAll();
        for (const auto& p : Files::listFiles(data(), "*")) Files::remove(p);
    }
    void TearDown() override {
        BikeNetView::setLookup(nullptr);
        GarageLiveryManager::motorDiLayar = nullptr;
        LiveryKait::reset();
        // Nothing of the scene may outlive the test: at exit the UI's registries go first.
        FrameLoop::reset();
    }

    static PreferenceStore& prefs() { return PreferenceStore::shared(); }
    static std::filesystem::path data() { return AppFolders::shared().folderPath(AppFolder::Data); }
    static void frames(int n) { FrameLoop::runFrames(n, 0.02f); }
    static void detik(float s) { frames(static_cast<int>(s / 0.02f + 0.5f)); }

    /// A bike "X" (no loader yet), optionally with a seat slot holding seat part `jok`.
    MotorModManager* bike(const std::string& id = "X", bool slotJok = true) {
        GameObject* root = GameObject::create("MotorUji");
        auto* mm = root->addComponent<MotorModManager>();
        mm->motorIDString = id;
        if (slotJok) {
            ModSlot s;
            s.slotName = "JokBeat";
            s.partType = MotorPartType::JokBeat;
            s.mountPoint = &GameObject::create("Mount_JokBeat", &root->transform())->transform();
            s.defaultPartID = "JOKBEAT_STD";
            mm->modSlots.push_back(std::move(s));
        }
        return mm;
    }

    /// A seat part object under the seat slot, with its own seat layer.
    GameObject* pasangJok(MotorModManager& mm, const std::string& id) {
        ModSlot* s = mm.SlotDari(MotorPartType::JokBeat);
        GameObject* jok = GameObject::create(id, s->mountPoint.get());
        layer(*jok, LiveryType::Jok, "Lapisan_" + id);
        s->currentObject = jok;
        s->currentPartID = id;
        prefs().setString(mm.motorIDString + "_JokBeat", id);
        return jok;
    }

    /// A layer object with a renderer whose shared material shows `asli` (a fresh one by default).
    LiveryPart* layer(GameObject& parent, LiveryType type, const std::string& name = "Lapisan", bool aktif = false) {
        GameObject* go = GameObject::create(name, &parent.transform());
        auto* r = go->addComponent<MeshRenderer>();
        auto mat = std::make_shared<Material>();
        auto asli = std::make_shared<Texture2D>(2, 2);
        mat->setMainTexture(asli);
        r->setSharedMaterial(mat);
        bahan_.push_back(mat);
        auto* p = go->addComponent<LiveryPart>();
        p->type = type;
        go->setActive(aktif);
        return p;
    }

    static std::shared_ptr<Texture> gambarDi(LiveryPart& p) {
        MeshRenderer* r = p.meshRenderer.get();
        return r && r->hasInstancedMaterial(0) ? r->material(0)->mainTexture() : p.originalTexture;
    }

    void jadikanRemote(GameObject& root) {
        auto view = std::make_shared<ViewLain>();
        views_.push_back(view);
        GameObject* target = &root;
        BikeNetView::setLookup([target, view](const GameObject& o) -> BikeNetView* {
            for (const Transform* t = &o.transform(); t; t = t->parent())
                if (&t->gameObject() == target) return view.get();
            return nullptr;
        });
    }

    std::vector<std::shared_ptr<Material>> bahan_;
    std::vector<std::shared_ptr<ViewLain>> views_;
};

}  // namespace zup::game::test
