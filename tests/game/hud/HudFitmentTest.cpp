// The part-placement panel's layout along the bottom of the screen.
#include "HudFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game::test {

// TataFitment runs twice, first in portrait, where the controls have to stay put, then at 2400 x
// 1080. The expected row has its middle at x 1200 and y 0.075 * 1080 = 81.
TEST_F(HudTest, TheFitmentPanelLaysItsGridsAlongTheBottom) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    hud->setAman({0, 0, 2400, 1080});
    GameObject* reset = control("Panel/Keluar (1)", "FitmentCanvas");
    GameObject* save = control("Panel/Save", "FitmentCanvas");
    // control() adds an image and a label but no Button, so both Saves get theirs here and differ
    // as little as possible.
    save->addComponent<Button>();
    // A second "Save" beside the first is a duplicate.
    RectTransform* dup = RectTransform::create("Save", save->transform().parent());
    dup->gameObject().addComponent<Image>();
    dup->gameObject().addComponent<Button>();
    GameObject* exit = control("Panel/Keluar", "FitmentCanvas");
    GameObject* left = control("Panel/Arrow (2)", "FitmentCanvas");
    GameObject* title = control("Panel/Text", "FitmentCanvas");
    title->addComponent<Text>();
    // The lookup comes after the controls because the first control() call with a "Panel/..." path
    // creates the panel itself.
    hud->setAkarFitment(GameObject::find("FitmentCanvas/Panel") ? &GameObject::find("FitmentCanvas/Panel")->transform()
                                                               : nullptr);
    const Vector2 before = centre(reset);
    UiScreen::setSize(1080, 2400);
    hud->TataFitment();
    EXPECT_NEAR(centre(reset).x, before.x, 1e-3) << "portrait changes nothing";
    UiScreen::setSize(2400, 1080);
    hud->TataFitment();
    const float y0 = 0.075f * 1080;
    EXPECT_NEAR(centre(save).x, 1200, 0.5);
    EXPECT_NEAR(centre(save).y, y0, 0.5);
    // Neighbours sit 201.96 apart: one 189 wide cell plus a gap of 12.96, which is 0.012 * 1080.
    EXPECT_NEAR(centre(reset).x, 1200 - 201.96f, 0.5);
    EXPECT_NEAR(centre(exit).x, 1200 + 201.96f, 0.5);
    // The left arrow is placed by its edge: 32.4 from the side plus half of 189 puts its centre at
    // 126.9.
    EXPECT_NEAR(centre(left).x, 0.03f * 1080 + 189 / 2.0f, 0.5);
    const Rect r = H::KotakLayar(RectTransform::of(*save));
    EXPECT_NEAR(r.width, 189, 0.5);
    EXPECT_NEAR(r.height, 108, 0.5);
    ASSERT_NE(dup->gameObject().getComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(dup->gameObject().getComponent<CanvasGroup>()->alpha(), 0) << "the duplicate is hidden";
    EXPECT_EQ(title->getComponent<Text>()->text(), "MODIF FITMENT");
}

}  // namespace zup::game::test
