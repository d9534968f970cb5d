/*
 * Exercises the rider's pose presets from the button press to the moved body targets, and the
 * offline switch for sitting positions and revving. A preset is picked by index or name; the pose
 * system sends its code to a hub, here a recording one, and blends the preset's offsets into the
 * rider's anchors frame by frame. Codes from other players take a separate entry that sends
 * nothing back. Most tests start from a shipped bike, which must run one frame before its presets
 * can be used.
 */
#include "PoseFixture.h"
#include "game/pose/BikerAnimationTargets.h"
#include "game/pose/BikerPoseButton.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/pose/BikerRigSystem.h"
#include "game/pose/ToggleAndSwitchObjects.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;
using Hub = zup::test::RecordingPoseHub;

namespace {

class PresetTest : public PoseTest {
protected:
    void SetUp() override {
        PoseTest::SetUp();
        // The library switched off: the older layer works alone.
        PustakaPose::Pasang(std::make_shared<PustakaPose>());
        // Every pose system gets the same hub, so hub.sent lists the codes of all riders in order.
        // The hub is a member of the fixture, which is why TearDown has to clear this function.
        BikerPoseSystem::CariHub = [this](Transform&) -> PoseHub* { return &hub; };
    }
    void TearDown() override {
        BikerPoseSystem::CariHub = {};
        PoseTest::TearDown();
    }
    /// A shipped bike's rider with its three presets, started.
    BikerPoseSystem* rider() {
        GameObject* bike = catalogueBike();
        frames(1);
        return bike ? bike->getComponentInChildren<BikerPoseSystem>() : nullptr;
    }
    Hub hub;
};

}  // namespace

TEST_F(PresetTest, TogglingSendsTheNewCodeAndTheActiveOneTurnsOff) {
    BikerPoseSystem* ps = rider();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(BikerPoseSystem::Local(), ps);
    ps->TogglePose(0);
    ps->TogglePose(1);
    ps->TogglePose(1);
    ps->TogglePoseByName("Superman");
    ps->SetActivePose(0);  // already active: sent again
    ps->SetActivePose(3);  // the count: nothing
    ps->SetActivePose(-2);
    ps->TogglePose(7);
    ps->TogglePoseByName("Tidak Ada");
    ps->ClearPose();
    // Ten calls give six codes: 0, then 1, then -1 as preset 1 is pressed again, 0 by name, 0
    // again from SetActivePose, and -1 from ClearPose. The two indexes outside the list, the
    // toggle of 7 and the unknown name send nothing.
    EXPECT_EQ(hub.sent, (std::vector<int>{0, 1, -1, 0, 0, -1}));
    EXPECT_NE(log_.find("[BikerPoseSystem] TogglePose(7) out of range. Total poses: 3"), std::string::npos);
    EXPECT_NE(log_.find("[BikerPoseSystem] Pose 'Tidak Ada' ga ketemu!"), std::string::npos);
}

TEST_F(PresetTest, ReceivedCodesApplyWithoutBeingSentBack) {
    BikerPoseSystem* ps = rider();
    ASSERT_NE(ps, nullptr);
    // The order matters: 2 is applied first so that 100, 3 and -5 have an active preset to leave
    // alone. With three presets, 3 is the first index past the end. Only -1 clears.
    for (auto [code, index] : {std::pair{2, 2}, {100, 2}, {3, 2}, {-5, 2}, {-1, -1}}) {
        ps->SetActivePoseFromRemote(code);
        EXPECT_EQ(ps->activePoseIndex, index) << code;
    }
    EXPECT_TRUE(hub.sent.empty());
}

TEST_F(PresetTest, PresetsBlendIntoTheAnchorsAndTheHeadAndAddByWeight) {
    BikerPoseSystem* ps = rider();
    ASSERT_NE(ps, nullptr);
    BikerAnimationTargets& at = *ps->animTargets;
    BikerAnimationController& bac = *ps->animController;
    // Read before any preset is active, so it is the plain anchor position that later offsets are
    // measured from.
    const Vector3 legBase = at.leftlegInMotionTarget->localPosition();
    ps->TogglePose(0);  // Superman: legs 0.45 up, 0.75 back; head 0.4 up
    seconds(0.5f);
    EXPECT_LT((at.leftlegInMotionTarget->localPosition() - (legBase + Vector3{0, 0.45f, -0.75f})).magnitude(), 1e-4f);
    EXPECT_NEAR(bac.poseHeadPositionOffset.y, 0.4f, 1e-4f);
    // Switching fades one out and the other in: halfway both count half.
    ps->TogglePose(2);  // Nunduk: head 0.4 down
    // Five frames are half of the ten that a blend takes. With both presets near 0.5 the head
    // offset is about 0.2 - 0.2 = 0. The check below uses the real progress values, so a small
    // timing difference does not matter.
    frames(5);
    EXPECT_NEAR(ps->poses[0].blendProgress, 0.5f, 0.03f);
    EXPECT_NEAR(bac.poseHeadPositionOffset.y, 0.4f * ps->poses[0].blendProgress - 0.4f * ps->poses[2].blendProgress, 1e-4f);
    seconds(0.5f);
    EXPECT_LT((at.leftlegInMotionTarget->localPosition() - legBase).magnitude(), 1e-4f);
    EXPECT_NEAR(bac.poseHeadPositionOffset.y, -0.4f, 1e-4f);
    // The hint layer follows the same index.
    EXPECT_EQ(ps->getComponent<BikerRigSystem>()->poses[2].blendProgress, 1);
    // An extra base offset stays while no preset is active.
    ps->ClearPose();
    // The offset is stored per anchor and read once a frame, so the position taken on the next
    // line does not contain it yet. After the frames the hip sits 0.02 higher.
    BikerPoseSystem::SetExtraBase(at.hipIdleTarget.get(), {0, 0.02f, 0});
    const Vector3 before = at.hipIdleTarget->localPosition();
    seconds(0.5f);
    EXPECT_NEAR(at.hipIdleTarget->localPosition().y, before.y + 0.02f, 1e-4f);
    // Extra offsets are kept by static functions, not by the rider, so the test removes its own.
    BikerPoseSystem::ClearExtraBase(at.hipIdleTarget.get());
}

TEST_F(PresetTest, TheLatestLiveCandidateTakesOverAsLocal) {
    BikerPoseSystem* a = rider();
    BikerPoseSystem* b = rider();
    BikerPoseSystem* c = rider();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(BikerPoseSystem::Local(), c);
    // Marks b as no candidate. When c is destroyed the choice skips b, although it is newer than
    // a, and the event fires once, with a.
    b->bukanPemain = true;
    std::vector<BikerPoseSystem*> seen;
    auto token = BikerPoseSystem::OnLocalRegistered().add([&](BikerPoseSystem* s) { seen.push_back(s); });
    destroyImmediate(&c->gameObject());
    EXPECT_EQ(BikerPoseSystem::Local(), a);  // b is nobody's rider
    EXPECT_EQ(seen, std::vector<BikerPoseSystem*>{a});
    // The handler captures the local vector by reference, so it must be gone before the test
    // returns.
    BikerPoseSystem::OnLocalRegistered().remove(token);
}

TEST_F(PresetTest, ButtonsToggleOrHoldTheirPresetAndThePanelFadesAndHides) {
    GameObject* panelRoot = GameObject::create("Panel");
    GameObject* toggleObj = GameObject::create("Toggle", &panelRoot->transform());
    toggleObj->addComponent<Image>();
    auto* toggle = toggleObj->addComponent<Button>();
    GameObject* panel = GameObject::create("PosePanel", &panelRoot->transform());
    auto make = [&](const char* name, BikerPoseButton::ButtonMode mode) {
        GameObject* go = GameObject::create(name, &panelRoot->transform());
        // Kept inactive until the name and mode are set, so the button does not come alive with
        // default values. The panel controller below is built the same way.
        go->setActive(false);
        go->addComponent<Image>();
        go->addComponent<Button>();
        auto* b = go->addComponent<BikerPoseButton>();
        b->poseName = name;
        b->mode = mode;
        go->setActive(true);
        return b;
    };
    BikerPoseButton* superman = make("Superman", BikerPoseButton::ButtonMode::Toggle);
    BikerPoseButton* nunduk = make("Nunduk", BikerPoseButton::ButtonMode::Hold);
    BikerPoseButton* missing = make("Wheelie", BikerPoseButton::ButtonMode::Toggle);
    GameObject* ctl = GameObject::create("Ctl", &panelRoot->transform());
    ctl->setActive(false);
    auto* pc = ctl->addComponent<BikerPosePanelController>();
    pc->toggleButton = toggle;
    pc->posePanel = panel;
    ctl->setActive(true);
    EXPECT_FALSE(superman->Siap());  // no rider yet
    BikerPoseSystem* ps = rider();
    ASSERT_NE(ps, nullptr);
    // The buttons were made before the rider and become ready without another call, so the order
    // of creation is free. Wheelie is not among the rider's presets: its button stays unready and
    // the log lists the names that exist.
    EXPECT_TRUE(superman->Siap());
    EXPECT_FALSE(missing->Siap());
    EXPECT_NE(log_.find("Pose 'Wheelie' tidak ditemukan di BPS! Pose tersedia: [Superman, Santai, Nunduk]"), std::string::npos);
    superman->OnToggleClick();
    EXPECT_EQ(ps->activePoseIndex, 0);
    superman->OnToggleClick();
    EXPECT_EQ(ps->activePoseIndex, -1);
    // A hold release clears only its own preset.
    nunduk->OnHoldDown();
    EXPECT_EQ(ps->activePoseIndex, 2);
    nunduk->OnHoldUp();
    EXPECT_EQ(ps->activePoseIndex, -1);
    // Nunduk is held, then Superman replaces it. When Nunduk is let go the active index is 0 and
    // no longer its own 2, so the release leaves Superman on.
    nunduk->OnHoldDown();
    superman->OnToggleClick();
    nunduk->OnHoldUp();
    EXPECT_EQ(ps->activePoseIndex, 0);
    // The panel: a fade in, reversed half-way from its alpha, hidden 2 s after the last use.
    pc->OnToggleButtonClick();
    EXPECT_TRUE(pc->PanelVisible());
    frames(4);
    const float mid = pc->Alpha();
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 1);
    pc->OnToggleButtonClick();
    // One frame after the second click the alpha is just below mid: the fade turns round where it
    // stands instead of jumping to full first. The panel object stays active while it fades out.
    frames(1);
    EXPECT_LT(pc->Alpha(), mid);
    EXPECT_TRUE(panel->activeSelf());
    pc->ShowPanel();
    seconds(0.3f);
    EXPECT_EQ(pc->Alpha(), 1);
    // This comes to 2.3 s after ShowPanel, past the hide delay. PanelVisible turns false when the
    // hiding begins, while the object itself is switched off only once the fade has ended, hence
    // the further 0.3 s.
    seconds(2);
    EXPECT_FALSE(pc->PanelVisible());
    seconds(0.3f);
    EXPECT_FALSE(panel->activeSelf());
    // A delay of zero turns the automatic hiding off: the panel is still there after 3 s.
    pc->autoHideDelay = 0;
    pc->ShowPanel();
    seconds(3);
    EXPECT_TRUE(pc->PanelVisible());
    // The rider gone: the buttons turn off.
    destroyImmediate(&ps->gameObject());
    EXPECT_FALSE(superman->Siap());
}

// Uses the base fixture directly, since this switch needs neither the hub nor a shipped bike. The
// scene objects must exist before the first frame, in which the component finds its buttons and
// label by name and sets the starting state.
TEST_F(PoseTest, ThePositionSwitchAndTheRevButtonShowTheirObjects) {
    auto button = [](const char* name) {
        GameObject* go = GameObject::create(name);
        go->addComponent<Image>();
        return go->addComponent<Button>();
    };
    button("switch_posduduk");
    GameObject* label = GameObject::create("TextPosDuduk");
    Text* text = label->addComponent<Text>();
    button("Gaya1");
    Button* geber = button("Geber");
    auto obj = [](const char* name) { return GameObject::create(name); };
    GameObject* ctl = obj("Posisi");
    auto* c = ctl->addComponent<ToggleAndSwitchObjects>();
    GameObject *p1 = obj("P1"), *p2 = obj("P2"), *style = obj("Gaya"), *idle = obj("Diam"), *rev = obj("Geber1");
    c->Posisi1 = p1;
    c->Posisi2 = p2;
    c->objectsToToggle = {style};
    // Entry 0 is the group shown at rest and entry 1 the one shown while the rev button is held.
    c->animations = {{0, {idle}}, {1, {rev}}};
    // 2205 samples at 22050 per second make a clip of 0.1 s.
    c->switchSound = AudioClip::create("Geber", std::vector<float>(2205, 0.1f), 1, 22050);
    frames(1);
    EXPECT_TRUE(p1->activeSelf());
    EXPECT_FALSE(p2->activeSelf());
    EXPECT_FALSE(style->activeSelf());
    EXPECT_TRUE(idle->activeSelf());
    EXPECT_FALSE(rev->activeSelf());
    c->SwitchObjectsAndText();
    EXPECT_FALSE(p1->activeSelf());
    EXPECT_TRUE(p2->activeSelf());
    // The label here reads Pos Duduk for the second position, while the networked component writes
    // Pos Santai. The rev button is hidden in this position and returns with the first.
    EXPECT_EQ(text->text(), "Pos Duduk");
    EXPECT_FALSE(geber->gameObject().activeSelf());
    c->SwitchObjectsAndText();
    EXPECT_TRUE(p1->activeSelf());
    EXPECT_EQ(text->text(), "Pos Balap");
    EXPECT_TRUE(geber->gameObject().activeSelf());
    // Held: the rev group and the looping sound; a second press while held does nothing.
    c->OnButtonPointerDown();
    c->OnButtonPointerDown();
    EXPECT_TRUE(rev->activeSelf());
    EXPECT_FALSE(idle->activeSelf());
    EXPECT_TRUE(c->audioSource->isPlaying());
    c->OnButtonPointerUp();
    EXPECT_FALSE(c->audioSource->isPlaying());
    EXPECT_TRUE(idle->activeSelf());
    // A style beyond the list hides both positions and keeps the rev button.
    c->ActivateObject(5);
    EXPECT_FALSE(p1->activeSelf());
    EXPECT_FALSE(p2->activeSelf());
    EXPECT_TRUE(geber->gameObject().activeSelf());
    c->ActivateObject(0);
    EXPECT_TRUE(style->activeSelf());
    EXPECT_FALSE(geber->gameObject().activeSelf());
}
