// The player's colour filter: the saved choice and the preview over it, and the
// volume the attach routine lays one frame after each change or scene load.
#include "GraphicsFixture.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/graphics/ZupFilterBawaan.h"
#include "game/graphics/ZupGrafikLobi.h"
#include "platform/core/SceneManager.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game::test {
namespace {

// The filter's state is static, so it is reset both before and after each test. The usual order is
// a scene first, then pasang, then changes followed by at least one frame.
class FilterBawaanTes : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ZupFilterBawaan::reset();
        // The success line waits a second on the real clock; tying that clock to the frames lets
        // run() pass the second without real waiting.
        FrameLoop::setRealClockFollowsFrames(true);
    }
    void TearDown() override {
        ZupFilterBawaan::reset();
        GraphicsTest::TearDown();
    }
    /// A scene built with a main camera (volume mask given) and, when asked, an idle cinematic camera.
    void scene(const std::string& nama, bool sinema, uint32_t mask = 0xFFFFFFFFu) {
        // The builder runs when the scene is loaded, so it captures its settings by value. It is
        // stored with the scene's name and must not point to this function's arguments.
        SceneManager::registerScene(nama, [sinema, mask](Scene) {
            GameObject* k = GameObject::create("Main Camera");
            k->setTag("MainCamera");
            k->addComponent<Camera>()->volumeLayerMask = mask;
            // The cinematic camera is what marks a scene as one that gets a filter. Its object is
            // made inactive before the component is added, so it is present without running.
            if (sinema) {
                GameObject* s = GameObject::create("Sinema");
                s->setActive(false);
                s->addComponent<CinematicCam>();
            }
        });
        SceneManager::loadScene(nama);
        FrameLoop::runFrames(1, 0.02f);
    }
    ZupFilterBawaan& pasang() {
        ZupFilterBawaan::Pasang();
        // The volume is laid a frame after the install, so a caller may use Volume() directly; it
        // is null where no volume belongs.
        FrameLoop::runFrames(2, 0.02f);
        return *ZupFilterBawaan::_inst;
    }
};

TEST_F(FilterBawaanTes, AFreshInstallLaysPerangOverAScene) {
    scene("Uji", true);
    ZupFilterBawaan& f = pasang();
    EXPECT_EQ(ZupFilterBawaan::NamaFilter(), "PERANG");
    EXPECT_TRUE(ZupFilterBawaan::Nyala());
    ASSERT_NE(f.Volume(), nullptr);
    EXPECT_EQ(f.Volume()->name(), "ZupFilterBawaan_Volume");
    const auto* v = f.Volume()->getComponent<VolumeComponent>();
    EXPECT_TRUE(v->volume.isGlobal);
    EXPECT_EQ(v->volume.priority, 50);
    EXPECT_TRUE(v->volume.profile && v->volume.profile->colorAdjustments) << "the filter's values are in the profile";
    EXPECT_EQ(count("KEPASANG"), 0) << "the success line waits a second";
    run(1.2f, 0.1f);
    EXPECT_EQ(count("[FilterBawaan] PERANG KEPASANG di Uji (layer 0, prioritas 50). Kamera: [Main Camera post="), 1)
        << log;
    // The object survives the next scene; the volume goes with its scene and comes again.
    scene("Uji2", true);
    FrameLoop::runFrames(2, 0.02f);
    // The same object must still be there, while the volume's scene name shows that it was laid
    // anew for the second scene.
    ASSERT_EQ(ZupFilterBawaan::_inst.get(), &f);
    ASSERT_NE(f.Volume(), nullptr);
    EXPECT_EQ(f.Volume()->scene().name(), "Uji2");
}

TEST_F(FilterBawaanTes, UnknownNamesFallBackToPerangWhenStoredOrPreviewed) {
    for (const char* nama : {"NORMAL", "", "perang", "TIDAKADA"}) {
        SCOPED_TRACE(nama);
        ZupFilterBawaan::Simpan(true, nama);
        // Reads the store itself, so the name must have been corrected when it was saved and not
        // only when it is read back.
        EXPECT_EQ(PreferenceStore::shared().getString(ZupFilterBawaan::PrefNama), "PERANG");
        ZupFilterBawaan::Pratinjau(true, nama);
        EXPECT_EQ(ZupFilterBawaan::NamaFilter(), "PERANG");
        // A running preview hides the saved choice, so it is ended before the next name is tried.
        ZupFilterBawaan::BatalPratinjau();
    }
    // A name saved by an older game and since removed reads as the default too.
    PreferenceStore::shared().setString(ZupFilterBawaan::PrefNama, "HILANG");
    // Written past Simpan, so the bad name really is in the store and the reading side has to
    // correct it.
    EXPECT_EQ(ZupFilterBawaan::NamaTersimpan(), "PERANG");
    ZupFilterBawaan::Simpan(false, "SEPIA");
    EXPECT_EQ(ZupFilterBawaan::NamaTersimpan(), "SEPIA");
    EXPECT_FALSE(ZupFilterBawaan::NyalaTersimpan());
    EXPECT_EQ(PreferenceStore::shared().getInt(ZupFilterBawaan::Pref), 0);
    // The switch setter keeps a running preview on top.
    ZupFilterBawaan::Pratinjau(true, "HANGAT");
    // Changes the saved switch only. The saved name is SEPIA, yet NamaFilter() still gives HANGAT
    // because the preview is read first.
    ZupFilterBawaan::SetNyala(true);
    EXPECT_TRUE(ZupFilterBawaan::AdaPratinjau());
    EXPECT_EQ(ZupFilterBawaan::NamaFilter(), "HANGAT");
    EXPECT_TRUE(ZupFilterBawaan::NyalaTersimpan());
}

TEST_F(FilterBawaanTes, PreviewsRebuildTheVolumeAFrameLaterWithoutASuccessLine) {
    scene("Uji", true);
    ZupFilterBawaan::Simpan(true, "SEPIA");
    ZupFilterBawaan& f = pasang();
    ASSERT_NE(f.Volume(), nullptr);
    int raised = 0;
    // Each preview and each cancel should raise the event once: off, HANGAT and cancel make the
    // three expected below.
    const EventToken t = ZupFilterBawaan::Berubah.add([&] { ++raised; });
    ZupFilterBawaan::Pratinjau(false, "SEPIA");
    EXPECT_EQ(raised, 1);
    EXPECT_NE(f.Volume(), nullptr) << "the old volume stays until the routine's frame";
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(f.Volume(), nullptr);
    EXPECT_EQ(count("[FilterBawaan] MATI (saklar off) di Uji"), 1);
    ZupFilterBawaan::Pratinjau(true, "HANGAT");
    FrameLoop::runFrames(1, 0.02f);
    ASSERT_NE(f.Volume(), nullptr);
    // Longer than the one second delay, so a missing success line means it was held back and not
    // that it was still to come.
    run(1.5f, 0.1f);
    EXPECT_EQ(count("HANGAT KEPASANG"), 0) << "no success line during a preview\n" << log;
    ZupFilterBawaan::BatalPratinjau();
    EXPECT_EQ(raised, 3);
    FrameLoop::runFrames(1, 0.02f);
    ASSERT_NE(f.Volume(), nullptr);
    run(1.2f, 0.1f);
    // The first preview stopped the start's routine before its line.
    EXPECT_EQ(count("[FilterBawaan] SEPIA KEPASANG di Uji"), 1) << log;
    // The event is static and the handler refers to a local counter, so it has to be removed
    // before this test returns.
    ZupFilterBawaan::Berubah.remove(t);
}

TEST_F(FilterBawaanTes, TwoPreviewsInOneFrameRunOneAttach) {
    scene("Uji", false);
    pasang();
    const int awal = count("bukan scene gameplay");
    EXPECT_EQ(awal, 1) << "a scene without a cinematic camera is skipped\n" << log;
    ZupFilterBawaan::Pratinjau(true, "SEPIA");
    ZupFilterBawaan::Pratinjau(true, "HANGAT");
    // Both previews fall between two frames, so the second replaces the waiting attach of the
    // first. The skip line, written once per attach, grows by one and not by two.
    FrameLoop::runFrames(3, 0.02f);
    EXPECT_EQ(count("[FilterBawaan] dilewat: Uji bukan scene gameplay"), awal + 1) << log;
}

TEST_F(FilterBawaanTes, TheVolumeTakesTheCamerasLowestVolumeLayer) {
    struct Kasus {
        uint32_t mask;
        int layer;
    };
    // Bits 5 and 9 give layer 5, and bits 0 and 9 give layer 0. An empty mask has no lowest bit
    // and falls back to layer 0.
    for (const Kasus k : {Kasus{(1u << 5) | (1u << 9), 5}, Kasus{1u | (1u << 9), 0}, Kasus{0, 0}}) {
        SCOPED_TRACE(k.mask);
        // The mask is part of the name, so each case registers its own scene instead of reusing an
        // earlier builder.
        scene("Lapis" + std::to_string(k.mask), true, k.mask);
        ZupFilterBawaan& f = pasang();
        ASSERT_NE(f.Volume(), nullptr);
        EXPECT_EQ(f.Volume()->layer(), k.layer);
        EXPECT_EQ(f.Volume()->getComponent<VolumeComponent>()->volume.layer, k.layer);
    }
}

TEST_F(FilterBawaanTes, ARidingSceneTheLobbyLookHoldsGetsNoVolume) {
    scene("SceneGameplayBandung", true);
    ZupFilterBawaan& f = pasang();
    EXPECT_EQ(f.Volume(), nullptr);
    EXPECT_EQ(count("[FilterBawaan] SceneGameplayBandung: filter dipegang ZupGrafikLobi (grafik HD lobi)"), 1) << log;
    // Changing this flag does not lay a volume by itself; the preview after it is what starts a
    // new attach, which then finds the scene free.
    ZupGrafikLobi::FITUR_GAMEPLAY = false;
    ZupFilterBawaan::Pratinjau(true, "SEPIA");
    FrameLoop::runFrames(1, 0.02f);
    // Put back before the check, as this fixture's TearDown does not restore it and it is shared
    // with other tests.
    ZupGrafikLobi::FITUR_GAMEPLAY = true;
    EXPECT_NE(f.Volume(), nullptr) << "without the look the scene gets its filter";
}

}  // namespace
}  // namespace zup::game::test
