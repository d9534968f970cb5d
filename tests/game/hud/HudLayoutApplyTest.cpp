// The layout in force: the control table, the choice of list, and the layer of
// offset, size and opacity applied every frame.
#include "HudFixture.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game::test {

class HudLayoutApplyTest : public HudTest {
protected:
    // The base SetUp has to come first: it points the preferences at the test folder, and only
    // then may deleteAll() run.
    void SetUp() override {
        HudTest::SetUp();
        PreferenceStore::shared().deleteAll();
    }
    void TearDown() override {
        PreferenceStore::shared().deleteAll();
        HudTest::TearDown();
    }
    // Riding, with the throttle and the wheelie button in the scene.
    H* riding() {
        // The Fitment control is what makes the HUD count as riding here; switching it off later
        // ends the riding layout. Atur() and the frame come last so that the HUD picks up controls
        // made after the scene was loaded.
        H* hud = hudIn("SCENEGAMEPLAY");
        control("PanelFiturMotor/Fitment", "Canvas");
        gas = control("Mobile Input Buttons RDL Pro/Accelerate", "Canvas");
        wheelie = control("Mobile Input Buttons RDL Pro/Wheelie", "Canvas");
        RectTransform::of(*gas).setSizeDelta({100, 100});
        hud->Atur();
        frames(1);
        return hud;
    }
    H::TataElemen& elemen(H* hud, const std::string& kunci) {
        for (auto& e : hud->tataNaik())
            if (e.kunci == kunci) return e;
        throw std::runtime_error(kunci);
    }
    GameObject* gas = nullptr;
    GameObject* wheelie = nullptr;
};

// The second build must leave the tables alone; appending again would double the 19 riding and 13
// walking rows.
TEST_F(HudLayoutApplyTest, TheTableIsBuiltOnceWithItsRows) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    hud->BangunDaftarTata();
    hud->BangunDaftarTata();
    EXPECT_EQ(hud->tataNaik().size(), 19u);
    EXPECT_EQ(hud->tataJalan().size(), 13u);
    EXPECT_EQ(hud->tataNaik().front().kunci, "GAS");
    EXPECT_TRUE(hud->tataNaik().front().dikunci);
    EXPECT_EQ(hud->tataNaik()[4].nama, "REM TANGAN");
    EXPECT_EQ(hud->tataNaik().back().kunci, "CHAT");
}

TEST_F(HudLayoutApplyTest, ADefaultLayoutNeverTouchesTheControls) {
    H* hud = riding();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->modeTata(), 0);
    const Vector3 before = gas->transform().position();
    frames(5);
    // Absence of a CanvasGroup is the proof here: the layout adds one only when it has something
    // to change, so a default layout costs the control nothing.
    EXPECT_EQ(gas->getComponent<CanvasGroup>(), nullptr);
    EXPECT_NEAR((gas->transform().position() - before).magnitude(), 0, 1e-4);
}

TEST_F(HudLayoutApplyTest, OffsetsMoveFromTheLatestBaseAndStopAtTheSafeAreaEdge) {
    H* hud = riding();
    ASSERT_NE(hud, nullptr);
    // Offsets are fractions of the 1080 screen height, so -0.1 moves the control 108 pixels to the
    // left.
    hud->Ambil("GAS", true).geser = {-0.1f, 0};
    const Vector2 base = centre(gas);
    frames(1);
    EXPECT_NEAR(centre(gas).x, base.x - 108, 0.5);
    EXPECT_NEAR(centre(gas).y, base.y, 0.5);
    // Someone else moves it: that becomes the base.
    gas->transform().setPosition(gas->transform().position() + Vector3{0, 50, 0});
    const Vector2 moved = centre(gas);
    frames(1);
    EXPECT_NEAR(centre(gas).x, moved.x - 108, 0.5);
    EXPECT_NEAR(centre(gas).y, moved.y, 0.5);
    // Far past the edge: stopped at it, the stored offset kept.
    hud->Ambil("GAS", true).geser = {-100, 0};
    frames(1);
    const Rect r = H::KotakLayar(RectTransform::of(*gas));
    EXPECT_NEAR(r.x, 0, 0.5);
    EXPECT_FLOAT_EQ(hud->Ambil("GAS", true).geser.x, -100);
}

TEST_F(HudLayoutApplyTest, HidingFadingAndTheEditorLook) {
    H* hud = riding();
    ASSERT_NE(hud, nullptr);
    hud->Ambil("WHEELIE", false).tampil = false;
    frames(1);
    ASSERT_NE(wheelie->getComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(wheelie->getComponent<CanvasGroup>()->alpha(), 0);
    EXPECT_FALSE(wheelie->getComponent<CanvasGroup>()->blocksRaycasts());
    // A locked control stays shown whatever is stored.
    hud->SetUntuk(false)["GAS"].tampil = false;
    frames(1);
    EXPECT_TRUE(gas->getComponent<CanvasGroup>() == nullptr || gas->getComponent<CanvasGroup>()->alpha() == 1);

    // The editor shows hidden controls faintly and shown ones at least at 0.35, none touchable.
    hud->MulaiTataTombol();
    ASSERT_TRUE(hud->lagiTata());
    // With an edit opacity of 0.2 the hidden wheelie button shows at a fixed 0.3, while the
    // throttle is raised from 0.2 to the floor of 0.35.
    hud->SetAlphaEdit(0.2f);
    frames(1);
    EXPECT_FLOAT_EQ(wheelie->getComponent<CanvasGroup>()->alpha(), 0.3f);
    EXPECT_FLOAT_EQ(gas->getComponent<CanvasGroup>()->alpha(), 0.35f);
    EXPECT_FALSE(gas->getComponent<CanvasGroup>()->interactable());
    // Opacity goes back to 1 before saving, otherwise the check for full alpha below would see the
    // edited value.
    hud->SetAlphaEdit(1);
    hud->Ambil("WHEELIE", false).tampil = true;
    hud->SelesaiTataTombol(true);
    frames(1);
    EXPECT_EQ(wheelie->getComponent<CanvasGroup>()->alpha(), 1);
    EXPECT_TRUE(wheelie->getComponent<CanvasGroup>()->blocksRaycasts());

    // Under a faded layout, another feature's fade stays and is not taken as the layout's own.
    hud->SetAlphaEdit(0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(wheelie->getComponent<CanvasGroup>()->alpha(), 0.5f);
    // The outside fade to 0 must outlast two passes: the layout may neither write its 0.5 back nor
    // mistake the 0 for a value it set.
    wheelie->getComponent<CanvasGroup>()->setAlpha(0);
    frames(2);
    EXPECT_EQ(wheelie->getComponent<CanvasGroup>()->alpha(), 0);
}

TEST_F(HudLayoutApplyTest, GettingOffReleasesTheRidingLayout) {
    H* hud = riding();
    ASSERT_NE(hud, nullptr);
    hud->Ambil("GAS", true).geser = {-0.1f, 0};
    // The base is read before the frame that applies the offset. The check for a shift of more
    // than one pixel then makes sure that the later return to it proves something.
    const Vector3 base = gas->transform().position();
    frames(1);
    ASSERT_GT((gas->transform().position() - base).magnitude(), 1);
    GameObject::find("Canvas/PanelFiturMotor/Fitment")->setActive(false);
    frames(1);
    EXPECT_EQ(hud->modeTata(), -1);
    EXPECT_NEAR((gas->transform().position() - base).magnitude(), 0, 1e-3) << "back at its base";
}

TEST_F(HudLayoutApplyTest, CancellingTheEditorRestoresTheLayoutAndSavingWritesOnlyIt) {
    H* hud = riding();
    ASSERT_NE(hud, nullptr);
    hud->SegarkanTata();
    hud->Ambil("WHEELIE", false).tampil = false;
    hud->SetAlphaEdit(0.6f);
    H::SimpanSatu(false, hud->SetUntuk(false), 0.6f);
    // The walking layout is put into the store directly, so any save that touched both layouts
    // would change or drop this text.
    PreferenceStore::shared().setString("ZUP_TATATOMBOL_JALAN", "LARI\t0\t0\t0\t1");
    hud->MulaiTataTombol();
    hud->MulaiTataTombol();  // twice does nothing more
    EXPECT_FALSE(hud->EditJalan());
    EXPECT_FALSE(hud->laciBuka());
    // Resetting empties the live layout while the editor is open; closing with false then has to
    // bring back both the hidden flag and the 0.6 opacity.
    hud->ResetSemuaTata();
    EXPECT_TRUE(hud->SetUntuk(false).empty());
    hud->SelesaiTataTombol(false);
    EXPECT_FALSE(hud->lagiTata());
    EXPECT_FALSE(hud->SetUntuk(false).at("WHEELIE").tampil) << "the backup is back";
    EXPECT_FLOAT_EQ(hud->AlphaEdit(), 0.6f);

    hud->MulaiTataTombol();
    hud->Ambil("GAS", true).skala = 1.5f;
    hud->SelesaiTataTombol(true);
    const std::string naik = PreferenceStore::shared().getString("ZUP_TATATOMBOL_NAIK");
    // Fields of a stored line are key, shown flag, x offset, y offset and size, separated by tabs.
    // The throttle is shown, unmoved and enlarged to 1.5.
    EXPECT_NE(naik.find("GAS\t1\t0\t0\t1.5"), std::string::npos) << naik;
    EXPECT_EQ(PreferenceStore::shared().getString("ZUP_TATATOMBOL_JALAN"), "LARI\t0\t0\t0\t1") << "the other layout untouched";
    frames(1);
    EXPECT_EQ(GameObject::find("ZupHudRapi (otomatis)/ZUP_AturTombolEdit"), nullptr);
}

// Without the riding or walking controls there is nothing to arrange, so the request to edit is
// ignored and no editing state is entered.
TEST_F(HudLayoutApplyTest, NoLayoutOnScreenMeansNoEditing) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    hud->MulaiTataTombol();
    EXPECT_FALSE(hud->lagiTata());
}

}  // namespace zup::game::test
