/*
 * Checks the guard component that watches one scene: it shortens the main camera's far distance,
 * turns runs of slow frame-rate windows into a hint or an automatic lowering, and lays a colour
 * style over the picture. The fixture makes one tagged camera and one guard, and the tests call
 * the guard's methods directly instead of waiting for its own timing. The choice in use, the hooks
 * and the hint flag are static, so they outlive a test and SetUp must reset them before the guard
 * is made.
 */
#include "GraphicsFixture.h"
#include "game/camera/FreeCamMode.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/graphics/ZupMenuGrafikPenjaga.h"
#include "game/graphics/ZupMenuGrafikUI.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game::test {
namespace {

using Setelan = ZupMenuGrafik::Setelan;

class PenjagaTest : public GraphicsTest {
public:
    void SetUp() override {
        GraphicsTest::SetUp();
        ZupMenuGrafik::Init();
        ZupMenuGrafik::FITUR_AKTIF = true;
        ZupMenuGrafik::mintaLadderHitungUlang = nullptr;
        ZupMenuGrafik::bayanganTerapkanUlang = nullptr;
        ZupMenuGrafik::bayanganAdaDiScene = nullptr;
        // The flag for the hint that shows once a run is static too; left set, it would keep a
        // later test from getting its hint.
        ZupMenuGrafikPenjaga::ResetSesi();
        ZupMenuGrafikPenjaga::pegangJarakKamera = nullptr;
        GameObject* c = GameObject::create("Kamera");
        c->setTag("MainCamera");
        cam = c->addComponent<Camera>();
        penjaga = GameObject::create("ZupMenuGrafik_Penjaga")->addComponent<ZupMenuGrafikPenjaga>();
    }
    void TearDown() override {
        ZupMenuGrafik::Init();
        GraphicsTest::TearDown();
    }
    // Writes preset 1 straight into the choice in use. Going through Terapkan would also set the
    // frame rate target, which the window tests choose themselves.
    void pakai(bool autoTurun = false) {
        Setelan s = ZupMenuGrafik::DariPreset(1);
        s.autoTurun = autoTurun;
        ZupMenuGrafik::_dipakai = s;
    }
    /// `n` windows of 4 s at this frame rate.
    void jendela(int n, float fps) {
        // The guard takes a frame count and a duration, not a rate: 44 fps arrives as 176 frames
        // in 4 s.
        for (int i = 0; i < n; ++i) penjaga->NilaiJendela(static_cast<int>(fps * 4), 4.0f);
    }
    Camera* cam = nullptr;
    // The scene owns the guard. A test that destroys it must store the new one here, because
    // jendela goes through this pointer.
    ZupMenuGrafikPenjaga* penjaga = nullptr;
};

TEST_F(PenjagaTest, TheFarDistanceShortensByLevelButNeverBelowLimits) {
    pakai();
    struct Kasus {
        float far;
        int jarak;
        float hasil;
    };
    // Level 0 keeps 0.6 of the distance, level 1 keeps 0.8 and level 2 all of it. 220 would become
    // 132 and is lifted to 150, while 180 is already short and stays as it is.
    for (Kasus k : {Kasus{180, 0, 180}, Kasus{1000, 0, 600}, Kasus{1000, 1, 800}, Kasus{220, 0, 150}, Kasus{1000, 2, 1000}}) {
        // Drops the remembered original; otherwise this case could be worked out from the distance
        // of the one before.
        penjaga->_farAsli.clear();
        cam->farClipPlane = k.far;
        penjaga->SetJarak(k.jarak);
        EXPECT_FLOAT_EQ(cam->farClipPlane, k.hasil) << k.far << " at " << k.jarak;
    }
}

TEST_F(PenjagaTest, EveryReasonToStopShorteningGivesTheFarDistanceBack) {
    pakai();
    struct Kasus {
        const char* nama;
        std::function<void(PenjagaTest&)> sebab, pulih;
    };
    // Each pulih must bring the camera back to 600, since the next case starts from there.
    // Clearing the choice tells the guard nothing, so that case calls it by hand; the cinematic
    // event reaches it by itself.
    const std::vector<Kasus> kasus = {
        {"level 2", [](PenjagaTest& t) { t.penjaga->SetJarak(2); }, [](PenjagaTest& t) { t.penjaga->SetJarak(0); }},
        {"no choice", [](PenjagaTest& t) { ZupMenuGrafik::_dipakai.reset(); t.penjaga->TerapkanJarakKamera(); },
         [](PenjagaTest& t) { t.pakai(); t.penjaga->TerapkanJarakKamera(); }},
        {"cinematic", [](PenjagaTest&) { CinematicCam::OnCinematicModeChanged().raise(true); },
         [](PenjagaTest&) { CinematicCam::OnCinematicModeChanged().raise(false); }},
    };
    cam->farClipPlane = 1000;
    penjaga->SetJarak(0);
    for (const Kasus& k : kasus) {
        ASSERT_FLOAT_EQ(cam->farClipPlane, 600) << k.nama;
        k.sebab(*this);
        EXPECT_FLOAT_EQ(cam->farClipPlane, 1000) << k.nama;
        k.pulih(*this);
    }
    // The free orbit camera is a camera mode as well.
    GameObject::create("Motor")->setTag("PlayerMotor");
    auto* bebas = GameObject::create("FreeCam")->addComponent<FreeCamMode>();
    FreeCamMode::Instance = bebas;
    ASSERT_FALSE(penjaga->ModeKamera());
    bebas->SetFreeCamMode(true);
    ASSERT_TRUE(bebas->IsActive()) << log;
    EXPECT_TRUE(penjaga->ModeKamera());
    penjaga->TerapkanJarakKamera();
    EXPECT_FLOAT_EQ(cam->farClipPlane, 1000);
}

TEST_F(PenjagaTest, FourBadWindowsInARowHintOnceARun) {
    FrameLoop::setTargetFrameRate(60);
    pakai();
    jendela(3, 44);
    jendela(1, 46);  // 45 is the line at 60: a good window breaks the streak
    jendela(3, 44);
    // Six of the seven windows were bad, but no more than three in a row.
    EXPECT_EQ(count("toast: Terasa berat?"), 0);
    jendela(1, 44);
    EXPECT_EQ(count("toast: Terasa berat?"), 1);
    EXPECT_TRUE(ZupMenuGrafikPenjaga::_saranSudah);
    // The hint does not come back, not even in the next scene's guard.
    destroyImmediate(&penjaga->gameObject());
    penjaga = GameObject::create("ZupMenuGrafik_Penjaga")->addComponent<ZupMenuGrafikPenjaga>();
    jendela(8, 10);
    EXPECT_EQ(count("toast: Terasa berat?"), 1);
    ZupMenuGrafikPenjaga::ResetSesi();
    jendela(4, 10);
    EXPECT_EQ(count("toast: Terasa berat?"), 2);
}

TEST_F(PenjagaTest, WithoutATargetFortyFiveIsTheLineAndAPauseResetsTheCount) {
    FrameLoop::setTargetFrameRate(-1);
    pakai();
    // Exactly 45 still counts as good; only a rate below the line is bad.
    jendela(4, 45);
    EXPECT_EQ(penjaga->_jelek, 0);
    jendela(3, 44);
    EXPECT_EQ(penjaga->_jelek, 3);
    // Each interruption starts from a count of 3, so a 10 fps window that still counted would make
    // the fourth and show the hint.
    Time::setTimeScale(0);
    jendela(1, 10);
    Time::setTimeScale(1);
    EXPECT_EQ(penjaga->_jelek, 0);
    jendela(3, 44);
    CinematicCam::OnCinematicModeChanged().raise(true);
    jendela(1, 10);
    CinematicCam::OnCinematicModeChanged().raise(false);
    EXPECT_EQ(penjaga->_jelek, 0);
    jendela(3, 44);
    ZupMenuGrafikUI::Buka();
    jendela(1, 10);
    EXPECT_EQ(penjaga->_jelek, 0);
    EXPECT_EQ(count("toast: Terasa berat?"), 0);
}

TEST_F(PenjagaTest, AutomaticLoweringToastsOnEveryStepAtMostFour) {
    FrameLoop::setTargetFrameRate(60);
    ZupMenuGrafik::Terapkan([] {
        Setelan s = ZupMenuGrafik::DariPreset(3);
        s.autoTurun = true;
        return s;
    }());
    jendela(40, 10);
    EXPECT_EQ(count("toast: Grafik diturunin otomatis biar lancar"), 4);
    EXPECT_EQ(count("toast: Terasa berat?"), 0);
}

TEST_F(PenjagaTest, StyleZeroAfterAStyleSwitchesTheVolumeOffAndGivesTheFlagBack) {
    // Starting with the flag off shows both halves: the style has to switch it on, and style 0 has
    // to return it to false.
    cam->renderPostProcessing = false;
    penjaga->TerapkanGaya(2);
    ASSERT_NE(penjaga->_vol, nullptr);
    EXPECT_TRUE(penjaga->_vol->enabled());
    EXPECT_EQ(penjaga->_vol->volume.priority, 60);
    const ColorAdjustments& ca = *penjaga->_vol->volume.profile->colorAdjustments;
    EXPECT_FLOAT_EQ(ca.contrast.value, 12);
    EXPECT_FLOAT_EQ(ca.saturation.value, -8);
    EXPECT_TRUE(cam->renderPostProcessing);
    penjaga->TerapkanGaya(0);
    EXPECT_FALSE(penjaga->_vol->enabled());
    EXPECT_FALSE(cam->renderPostProcessing);
}

}  // namespace
}  // namespace zup::game::test
