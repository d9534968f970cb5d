// The frame-rate ladder: its ceiling, the windows that step it down and up,
// the hot phone's cap, and a new graphics choice starting it over.
#include "GraphicsFixture.h"
#include "game/graphics/MobilePerformaInit.h"

namespace zup::game::test {

namespace {

// Ladder tests run on simulated time and clear the static level and graphics choice on both sides,
// so that neither leaks between tests.
class LadderTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // Tying the real clock to the frames lets seconds pass in one call and gives the measured
        // windows an exact rate.
        FrameLoop::setRealClockFollowsFrames(true);
        MobilePerformaInit::_levelTerkunci = 0;
        ZupMenuGrafik::_dipakai.reset();
    }
    void TearDown() override {
        ZupMenuGrafik::_dipakai.reset();
        MobilePerformaInit::_levelTerkunci = 0;
        FrameLoop::setRealClockFollowsFrames(false);
        GraphicsTest::TearDown();
    }

    /// A ladder whose first frame has run; `kategoriFps` 0 means no device scorer.
    MobilePerformaInit* tangga(int kategoriFps, bool adaptif = false) {
        // Making the scorer already scores the device, so the category is overwritten afterwards,
        // and before the ladder's first frame.
        if (kategoriFps > 0) {
            auto* k = GameObject::create("OptimasiKentang")->addComponent<OptimasiKentang>();
            OptimasiKentang::KategoriPerforma kat;
            kat.targetFrameRate = kategoriFps;
            k->kategoriTerpilih = kat;
        }
        GameObject* go = GameObject::create("MobilePerformaInit");
        go->setActive(false);
        auto* m = go->addComponent<MobilePerformaInit>();
        m->adaptif = adaptif;
        go->setActive(true);
        FrameLoop::runFrames(1, 0.02f);
        return m;
    }
};

}  // namespace

TEST_F(LadderTest, TheCeilingComesFromTheChoiceTheCategoryOrTheMemory) {
    MobilePerformaInit* m = tangga(45);
    EXPECT_EQ(m->_ceiling, 45);
    EXPECT_EQ(FrameLoop::targetFrameRate(), 45);
    // Four good windows are more than the three a step up needs, yet the ceiling holds.
    for (int i = 0; i < 4; ++i) m->Nilai(60);
    EXPECT_EQ(m->_targetSekarang, 45) << "never above the category's rate";
    EXPECT_TRUE(RenderSystem::quality().vSyncCount == 0);

    struct Kasus {
        int ramMB, target, ceiling;
    };
    for (const Kasus k : {Kasus{2048, 60, 30}, {3500, 60, 45}, {3500, 40, 40}, {6144, 60, 60}}) {
        DeviceSettings d = Device::settings();
        d.systemMemoryMB = k.ramMB;
        Device::setSettings(d);
        m->targetFPS = k.target;
        // Without an instance the category no longer decides, and the lower of the memory limit
        // and targetFPS does: 3500 MB allows 45, but a target of 40 gives 40.
        OptimasiKentang::Instance = nullptr;
        EXPECT_EQ(m->HitungCeiling(), k.ceiling) << k.ramMB << " MB, target " << k.target;
    }
}

TEST_F(LadderTest, ShortWindowsStepDownGoodOnesStepUpAndMiddlingOnesClearBoth) {
    MobilePerformaInit* m = tangga(0);
    m->_ceiling = 60;
    m->Terapkan(60);
    // At 60 a window is short below 0.9 x 60 = 54, so 53 counts, and the second in a row brings
    // the step down.
    m->Nilai(53);
    EXPECT_EQ(m->_targetSekarang, 60) << "one short window changes nothing";
    m->Nilai(53);
    EXPECT_EQ(m->_targetSekarang, 45);
    EXPECT_EQ(FrameLoop::targetFrameRate(), 45);

    // At 45, a window of 44 is good because it passes 0.97 x 45 = 43.65. Three in a row are
    // needed, so two, a break and two more leave the rung unchanged.
    m->Nilai(44);
    m->Nilai(44);
    m->Nilai(43);  // neither short (40.5) nor good (43.65): both streaks clear
    m->Nilai(44);
    m->Nilai(44);
    EXPECT_EQ(m->_targetSekarang, 45);
    m->Nilai(44);
    EXPECT_EQ(m->_targetSekarang, 60);

    m->Terapkan(30);
    m->Nilai(10);
    m->Nilai(10);
    EXPECT_EQ(m->_targetSekarang, 30) << "the lowest rung holds";
}

TEST_F(LadderTest, TheMeasuredLoopStepsDownAfterTwoShortWindows) {
    DeviceSettings d = Device::settings();
    d.systemMemoryMB = 8192;
    Device::setSettings(d);
    MobilePerformaInit* m = tangga(0, true);
    ASSERT_EQ(m->_targetSekarang, 60);
    // Six simulated seconds at 53 frames a second, just under the limit of 54, hold one short
    // window; the four seconds after them complete the second.
    FrameLoop::runFrames(53 * 6, 1.0f / 53);  // 3 s wait and a first window
    EXPECT_EQ(m->_targetSekarang, 60);
    FrameLoop::runFrames(53 * 4, 1.0f / 53);
    EXPECT_EQ(m->_targetSekarang, 45);
    EXPECT_EQ(MobilePerformaInit::_levelTerkunci, 45);
}

TEST_F(LadderTest, AHotPhoneIsCappedUntilItCoolsAndANewChoiceStartsOver) {
    DeviceSettings d = Device::settings();
    d.systemMemoryMB = 8192;
    Device::setSettings(d);
    MobilePerformaInit* m = tangga(0);
    ASSERT_EQ(m->_targetSekarang, 60);
    // Heat caps the engine's rate but not the ladder's target, which is how 60 comes back after
    // cooling. Status 3 sets the cap, 2 keeps it and 1 lifts it, so a phone hovering between 2 and
    // 3 does not flip back and forth.
    m->CekSuhu(3);
    EXPECT_EQ(FrameLoop::targetFrameRate(), 30);
    EXPECT_EQ(m->_targetSekarang, 60);
    EXPECT_TRUE(m->debug_Panas);
    m->CekSuhu(2);
    EXPECT_EQ(FrameLoop::targetFrameRate(), 30);
    m->CekSuhu(1);
    EXPECT_EQ(FrameLoop::targetFrameRate(), 60);
    EXPECT_FALSE(m->_panas);

    d.thermalStatus = ThermalStatus::Severe;
    Device::setSettings(d);
    FrameLoop::runFrames(300, 0.02f);  // the guard reads every 5 s
    EXPECT_EQ(FrameLoop::targetFrameRate(), 30);

    ZupMenuGrafik::FITUR_AKTIF = true;
    ZupMenuGrafik::Setelan s;
    s.fps = 90;
    ZupMenuGrafik::_dipakai = s;
    // The level reached under the old choice must not hold the new one down: starting over
    // replaces 45 with 90, while the heat cap still keeps the engine at 30.
    MobilePerformaInit::_levelTerkunci = 45;
    m->SetelUlangDariGrafik();
    EXPECT_EQ(m->_ceiling, 90);
    EXPECT_EQ(m->_targetSekarang, 90);
    EXPECT_EQ(MobilePerformaInit::_levelTerkunci, 90);
    EXPECT_EQ(FrameLoop::targetFrameRate(), 30) << "still hot";
}

TEST_F(LadderTest, TheNextSceneStartsNoHigherThanTheLevelReached) {
    DeviceSettings d = Device::settings();
    d.systemMemoryMB = 8192;
    Device::setSettings(d);
    // Set before the ladder is made, as an earlier scene would leave it; memory alone would allow
    // 60 here.
    MobilePerformaInit::_levelTerkunci = 45;
    MobilePerformaInit* m = tangga(0);
    EXPECT_EQ(m->_targetSekarang, 45);
    EXPECT_EQ(MobilePerformaInit::Aktif, m);
    destroy(&m->gameObject());
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(MobilePerformaInit::Aktif, nullptr);
}

}  // namespace zup::game::test
