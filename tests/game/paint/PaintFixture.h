/*
 * Gives paint tests a common start and the small tools to build and inspect painted parts. SetUp
 * opens the shipped content before the empty scene plays, and TearDown closes it again. A test
 * makes cubes with kubus, which falls back on bahan for their material, then reads the result
 * through blok and compares colours with warnaSama.
 */
#pragma once
// Paint tests: an empty scene, an empty store, and small renderers to paint.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/paint/PaintablePart.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-paint-test-");
        openShippedContent();
        playEmptyScene();
    }
    void TearDown() override { closeShippedContent(); }

    static PreferenceStore& prefs() { return PreferenceStore::shared(); }
    // Adding a half rounds to the nearest frame, so a quotient of 14.999 still runs 15 frames. A
    // time under half of dt runs none.
    static void seconds(float s, float dt = 0.02f) { FrameLoop::runFrames(static_cast<int>(s / dt + 0.5f), dt); }

    /// A material with its own metallic 0.3 and smoothness 0.7, optionally with a base texture.
    static std::shared_ptr<Material> bahan(std::shared_ptr<Texture> tekstur = nullptr) {
        auto m = std::make_shared<Material>("Lit");
        m->setFloat("_Metallic", 0.3f);
        m->setFloat("_Smoothness", 0.7f);
        // Without a texture the slot stays unset, not white, and tests rely on that to get a
        // material with nothing to restore.
        if (tekstur) m->setTexture("_BaseMap", tekstur);
        return m;
    }
    /// A cube renderer under parent with n material slots, and a PaintablePart per given zone.
    static MeshRenderer* kubus(GameObject& parent, const std::string& nama, PaintType zona, bool solid = false,
                               std::shared_ptr<Material> mat = nullptr) {
        GameObject* go = GameObject::create(nama, &parent.transform());
        go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
        auto* r = go->addComponent<MeshRenderer>();
        // Without a material each cube gets a new one of its own, so cubes do not affect each
        // other. A material passed in is used as it is, not copied.
        r->setSharedMaterial(mat ? mat : bahan());
        auto* p = go->addComponent<PaintablePart>();
        p->partType = zona;
        p->catSolid = solid;
        return r;
    }
    static MaterialPropertyBlock blok(const MeshRendererData& r, int slot = 0) {
        // The block is returned by value: changing it does not paint the renderer. An empty one is
        // how tests recognise an unpainted slot.
        MaterialPropertyBlock pb;
        r.getPropertyBlock(pb, slot);
        return pb;
    }
    static bool warnaSama(const Color& a, const Color& b) {
        // The tolerance is smaller than one 8-bit step, 1/255 or about 0.0039, so a colour that is
        // off by a single step is still caught.
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
               std::abs(a.a - b.a) < 1e-3f;
    }
};

}  // namespace zup::game::test
