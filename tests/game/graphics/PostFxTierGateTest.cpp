// The effects package's gate: by quality level without a graphics choice, by the
// menu's effects level with one, and what raising the level gives back.
#include "GraphicsFixture.h"
#include "game/graphics/PostFxTierGate.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game::test {
namespace {

// One gate is built per test over a single scene volume, and the tests then change the quality
// level or the menu choice and run a frame before reading Efek(). Results must be read after that
// frame, since the gate reacts while frames run and not inside the setters.
class PostFxGate : public GraphicsTest {
protected:
    // The menu choice is static, so it is cleared here instead of being left for a next test that
    // expects the quality level to decide.
    void TearDown() override {
        ZupMenuGrafik::_dipakai.reset();
        GraphicsTest::TearDown();
    }
    /// A scene volume whose shared profile carries the package: bloom not ticked, lens dirt 0.4, flares 0.7.
    PostFxTierGate* gerbang(float bloom = 0, bool bloomOv = false) {
        shared = std::make_shared<VolumeProfile>();
        PaketEfek& e = shared->paketEfek.emplace();
        e.bloomIntensity.value = bloom;
        // Value and tick are separate: gerbang(0.3f, false) would store 0.3 but leave it unticked,
        // which is why the tests check overrideState as well as value.
        e.bloomIntensity.overrideState = bloomOv;
        e.lensDirtIntensity.override(0.4f);
        e.sunFlaresIntensity.override(0.7f);
        e.depthOfField.override(true);
        GameObject* go = GameObject::create("Showroom");
        go->addComponent<VolumeComponent>()->volume.profile = shared;
        auto* g = GameObject::create("Gerbang")->addComponent<PostFxTierGate>();
        // The frames let the gate find the volume and take its copy, so Efek() can be read as soon
        // as this returns.
        FrameLoop::runFrames(3, 0.02f);
        return g;
    }
    // Makes a menu choice the way the gate notices it: the setting is replaced first, then Versi
    // is raised. The new level shows in Efek() only after the next frame.
    void pilihan(int efek) {
        ZupMenuGrafik::FITUR_AKTIF = true;
        ZupMenuGrafik::Setelan s;
        s.efek = efek;
        ZupMenuGrafik::_dipakai = s;
        ++ZupMenuGrafik::Versi;
    }
    std::shared_ptr<VolumeProfile> shared;
};

TEST_F(PostFxGate, WithoutAChoiceTheQualityLevelCuts) {
    struct Kasus {
        int level;
        bool mati;
        bool berat;  // bloom and depth of field taken out
    };
    // The levels rise on purpose: going from 2 to 3 must bring the bloom back from 0 to 0.3 and
    // turn depth of field on again, so the cuts cannot have overwritten what the gate remembers.
    const Kasus kasus[] = {{0, true, true}, {1, false, true}, {2, false, true}, {3, false, false}, {5, false, false}};
    QualityLevel::set(3);
    PostFxTierGate* g = gerbang(0.3f, true);
    ASSERT_NE(g->Efek(), nullptr);
    EXPECT_NE(g->Efek(), &*shared->paketEfek) << "the gate works on the volume's own copy";
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.level);
        QualityLevel::set(k.level);
        // Versi is not raised here; one frame must be enough for the gate to see a changed quality
        // level by itself.
        FrameLoop::runFrames(1, 0.02f);
        const PaketEfek& e = *g->Efek();
        EXPECT_TRUE(e.disable.overrideState);
        EXPECT_EQ(e.disable.value, k.mati);
        if (k.mati) continue;
        // The flares are 0 even at level 5, although the profile asks for 0.7.
        EXPECT_FLOAT_EQ(e.sunFlaresIntensity.value, 0);
        EXPECT_FLOAT_EQ(e.bloomIntensity.value, k.berat ? 0 : 0.3f);
        EXPECT_EQ(e.depthOfField.value, !k.berat);
        EXPECT_FLOAT_EQ(e.lensDirtIntensity.value, 0.4f);
    }
    EXPECT_NE(log.find("[PostFxTierGate] q=1 (Low) → 🐌 RENDAH → efek berat MATI, sun flares 0, bloom 0"),
              std::string::npos)
        << log;
    EXPECT_FLOAT_EQ(shared->paketEfek->bloomIntensity.value, 0.3f) << "the shared profile is never touched";
}

TEST_F(PostFxGate, WithAChoiceTheMenusEffectsLevelDecides) {
    QualityLevel::set(5);
    // The defaults give a bloom of 0 that is not ticked, the case where the full effects level has
    // to supply a strength of its own.
    PostFxTierGate* g = gerbang();
    pilihan(0);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(g->Efek()->disable.value) << "effects off disables at any quality level";
    pilihan(1);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_FALSE(g->Efek()->disable.value);
    EXPECT_TRUE(g->Efek()->bloomIntensity.overrideState);
    EXPECT_FLOAT_EQ(g->Efek()->bloomIntensity.value, 0);
    EXPECT_FALSE(g->Efek()->depthOfField.value);
    pilihan(2);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(g->Efek()->bloomIntensity.value, 0.18f) << "the profile's own bloom is 0";
    EXPECT_FLOAT_EQ(g->Efek()->lensDirtIntensity.value, 0);
    EXPECT_TRUE(g->Efek()->depthOfField.value);
    EXPECT_NE(log.find("Penuh → bloom NYALA, sun flares 0, bloom 0.18"), std::string::npos) << log;

    // Back without a choice at a high level: the unticked bloom and the lens dirt return as found.
    ZupMenuGrafik::_dipakai.reset();
    // Clearing the choice directly bypasses pilihan, so the version has to be raised by hand.
    ++ZupMenuGrafik::Versi;
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_FALSE(g->Efek()->bloomIntensity.overrideState);
    EXPECT_FLOAT_EQ(g->Efek()->lensDirtIntensity.value, 0.4f);
    EXPECT_NE(log.find("ga dicentang (mati)"), std::string::npos) << log;
}

TEST_F(PostFxGate, ANegativeCutOffNeverDisablesAndNoVolumeWarns) {
    QualityLevel::set(0);
    auto* kosong = GameObject::create("Gerbang0")->addComponent<PostFxTierGate>();
    FrameLoop::runFrames(3, 0.02f);
    EXPECT_EQ(kosong->Efek(), nullptr);
    EXPECT_NE(log.find("[PostFxTierGate] ga ada volume"), std::string::npos) << log;
    // Removed at once, so this gate is gone before the volume below exists and cannot act on it.
    destroyImmediate(&kosong->gameObject());

    shared = std::make_shared<VolumeProfile>();
    shared->paketEfek.emplace();
    GameObject::create("Vol")->addComponent<VolumeComponent>()->volume.profile = shared;
    auto* g = GameObject::create("Gerbang")->addComponent<PostFxTierGate>();
    // Set before the first frame runs. With the quality level at 0, the test 0 <= -1 fails, so
    // even the lowest level keeps the package on.
    g->disableAllAtOrBelowLevel = -1;
    FrameLoop::runFrames(3, 0.02f);
    ASSERT_NE(g->Efek(), nullptr);
    EXPECT_FALSE(g->Efek()->disable.value);
}

}  // namespace
}  // namespace zup::game::test
