// Name tags: the streak bands, the rank badge's clamp, the code plate's rule, the plate style's
// re-layout on a rename, the cinematic mode, the creator marks and the offline tag.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "game/camera/cinematic/CinematicCam.h"
#include "game/netsync/CanvasNicknameStats.h"
#include "game/online/CreatorManager.h"
#include "game/netsync/PlayerStatsTracker.h"
#include "game/netsync/ZupNametagGaya.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/math/Mathf.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "support/GameTestRoot.h"
#include "support/KreatorUji.h"

namespace zup::game::test {
namespace {

// The creator state and the preferences are shared by the whole process, so both are cleared
// before the tag's owner is made. The creator state is cleared again afterwards.
class NameTag : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-nametag-test-");
        playEmptyScene();
        PreferenceStore::shared().deleteAll();
        lepasKreator();
        pemilik = GameObject::create("Pemilik");
    }
    void TearDown() override {
        lepasKreator();
        FrameLoop::reset();
    }
    // Hangs a tag 2 above the owner. The plate style is added before the first frame, so that
    // frame already lays the tag out with it. Repeated calls give separate tags on the same owner.
    CanvasNicknameStats* tag(bool gaya) {
        CanvasNicknameStats* t = CanvasNicknameStats::Pasang(pemilik->transform(), 2);
        if (gaya) t->gameObject().addComponent<ZupNametagGaya>();
        FrameLoop::runFrames(1, 0.02f);
        return t;
    }
    static std::shared_ptr<Sprite> sprite(int i) {
        return Sprite::create(UiTexture::create(4, 4), Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 100, {}, "r" + std::to_string(i));
    }
    GameObject* pemilik = nullptr;
};

TEST_F(NameTag, TheStreakTakesItsBandsColourAndHidesBelowTheMinimum) {
    CanvasNicknameStats* t = tag(false);
    // Both edges of the bands are tried: 2 is still cold, 3 to 6 orange, 7 to 29 red, and 30
    // starts the legend colour.
    const std::vector<std::pair<int, Color>> kasus{{2, t->colorDingin},  {3, t->colorOranye}, {6, t->colorOranye},
                                                   {7, t->colorMerah},   {29, t->colorMerah}, {30, t->colorLegend}};
    for (const auto& [streak, warna] : kasus) {
        t->SetUI(streak, 0);
        EXPECT_TRUE(t->streakRoot->activeSelf()) << streak;
        EXPECT_EQ(t->streakText->text(), std::to_string(streak));
        EXPECT_EQ(t->streakText->color(), warna) << streak;
        EXPECT_EQ(t->fireIcon->color(), warna) << streak;
    }
    // The cold streak of 2 above was still shown; zero hides the whole streak group.
    t->SetUI(0, 0);
    EXPECT_FALSE(t->streakRoot->activeSelf());
}

TEST_F(NameTag, TheRankIndexIsClampedToTheBadges) {
    CanvasNicknameStats* t = tag(false);
    t->rankSprites.clear();
    for (int i = 0; i < 6; ++i) t->rankSprites.push_back(sprite(i));
    // With six badges the valid indices are 0 to 5, so 9 takes the last badge and -1 the first,
    // and the badge stays visible in both cases.
    t->SetUI(1, 9);
    EXPECT_EQ(t->rankBadge->sprite(), t->rankSprites[5]);
    t->SetUI(1, -1);
    EXPECT_EQ(t->rankBadge->sprite(), t->rankSprites[0]);
    EXPECT_TRUE(t->rankBadge->enabled());
}

TEST(NameTagCode, OnlyFourToTenLettersAndDigitsMakeACodePlate) {
    // Lengths 4 and 10 pass while 3 and 11 fail. A hyphen or a space rejects the whole code
    // instead of being stripped.
    const std::vector<std::pair<std::string, bool>> kasus{{"AB12CD", true},     {"abc", false},     {"ABCDEFGHIJK", false},
                                                          {"AB-12C", false},    {"ABCD", true},     {"A1B2C3D4E5", true},
                                                          {"", false},          {"AB 12C", false}};
    for (const auto& [kode, tampil] : kasus) EXPECT_EQ(ZupNametagGaya::KodeRapi(kode), tampil) << kode;
}

TEST_F(NameTag, ARenameIsLaidOutInTheSameFrameAndThePlateFollowsTheName) {
    CanvasNicknameStats* t = tag(true);
    auto* gaya = t->getComponent<ZupNametagGaya>();
    ASSERT_TRUE(gaya->siap());
    ASSERT_TRUE(gaya->platNama());
    // Siblings are drawn in order, so index 0 keeps the plate behind the text.
    EXPECT_EQ(gaya->platNama()->transform().getSiblingIndex(), 0);
    const float sempit = gaya->platNama()->getComponent<RectTransform>()->sizeDelta().x;
    // Counts the layouts done so far; the rename must add exactly one, in the very next frame.
    const int sebelum = gaya->jumlahAtur();
    t->SetNama("Seorang Pembalap Berjuluk Panjang");
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(gaya->jumlahAtur(), sebelum + 1);
    const auto* plat = gaya->platNama()->getComponent<RectTransform>();
    EXPECT_GT(plat->sizeDelta().x, sempit);
    // The height stays fixed while the width follows the name.
    EXPECT_NEAR(plat->sizeDelta().y, ZupNametagGaya::TinggiPlat * kSatuanTag, 1e-3f);
    // Half of the sprite spans half the plate: its ends are half circles at any width.
    EXPECT_NEAR(gaya->platNama()->pixelsPerUnitMultiplier(), 16 / (ZupNametagGaya::TinggiPlat * kSatuanTag * 0.5f), 1e-4f);
    // Ten frames are 0.2 s, too short for the regular layout to come round.
    FrameLoop::runFrames(10, 0.02f);
    EXPECT_EQ(gaya->jumlahAtur(), sebelum + 1);  // no change: the next layout comes with the second
    EXPECT_FALSE(gaya->platId()->gameObject().activeSelf());  // offline: no code
}

TEST_F(NameTag, CloseToTheCameraATagShrinksAndFadesAndAlwaysReadsLeftToRight) {
    GameObject* kamera = GameObject::create("Kamera");
    kamera->setTag("MainCamera");
    Camera* cam = kamera->addComponent<Camera>();
    cam->fieldOfView = 60;
    // The camera is turned 30 degrees so that a tag aligned with the world axes, not with the
    // camera, would fail the checks on its directions.
    kamera->transform().setRotation(Quaternion::euler(0, 30, 0));
    CanvasNicknameStats* t = tag(true);
    auto* gaya = t->getComponent<ZupNametagGaya>();
    ASSERT_TRUE(gaya->platNama());
    const Vector3 maju = kamera->transform().forward();
    const float penuh = t->transform().localScale().y;
    const auto alphaTag = [&] {
        const CanvasGroup* g = t->getComponent<CanvasGroup>();
        // A tag without a CanvasGroup has never been faded and counts as fully visible.
        return g ? g->alpha() : 1.0f;
    };
    // depth in metres, the alpha wanted, whether the tag keeps its own size
    const std::vector<std::tuple<float, float, bool>> kasus{
        {0.8f, 0, false}, {2.25f, 0.5f, false}, {3.5f, 1, false}, {6, 1, false}, {40, 1, true}};
    for (const auto& [depth, alpha, utuh] : kasus) {
        // The tag hangs 2 above its owner, so lowering the owner by 2 puts the tag on the camera's
        // axis at exactly this depth.
        pemilik->transform().setPosition(maju * depth - Vector3::up() * 2);
        FrameLoop::runFrames(1, 0.02f);
        const float tinggi = ZupNametagGaya::TinggiPlat * kSatuanTag * gaya->platNama()->transform().lossyScale().y;
        // The share of the screen height the plate fills. With a 60 degree field of view the
        // visible height is 2 * depth * tan(30°), about 6.93 at a depth of 6. The shrinking has to
        // keep the share under kLayarMaks.
        const float bagian = tinggi / (2 * depth * std::tan(30 * Mathf::Deg2Rad));
        EXPECT_LE(bagian, CanvasNicknameStats::kLayarMaks + 1e-3f) << depth;
        EXPECT_NEAR(alphaTag(), alpha, 1e-3f) << depth;
        // Of these depths only 40 is far enough for the unshrunk scale; at 6 the tag is already
        // opaque but still reduced.
        EXPECT_EQ(std::fabs(t->transform().localScale().y - penuh) < 1e-6f, utuh) << depth;
        // Parallel to the screen, its right the camera's right: never seen from behind, mirrored.
        EXPECT_GT(Vector3::dot(t->transform().right(), kamera->transform().right()), 0.999f) << depth;
        EXPECT_GT(Vector3::dot(t->transform().forward(), maju), 0.999f) << depth;
    }
    pemilik->transform().setPosition(-maju * 3 - Vector3::up() * 2);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(alphaTag(), 0) << "behind the camera";
}

TEST_F(NameTag, TheCinematicModeHidesShownTagsAndBringsBackOnlyThose) {
    CanvasNicknameStats* t = tag(false);
    CanvasNicknameStats* sendiri = tag(false);
    // Hidden before the mode starts, so switching the mode off must not show it: the mode may
    // bring back just what it hid itself.
    sendiri->gameObject().setActive(false);  // as a local tag hidden in a room
    CinematicCam::OnCinematicModeChanged().raise(true);
    EXPECT_FALSE(t->gameObject().activeSelf());
    CinematicCam::OnCinematicModeChanged().raise(false);
    EXPECT_TRUE(t->gameObject().activeSelf());
    EXPECT_FALSE(sendiri->gameObject().activeSelf());
}

TEST_F(NameTag, ACreatorGetsTheRibbonInThePlateStyleAndThePulsingMarkWithout) {
    // Set before the tags are made, so they come up as a creator's from their first frame.
    pasangKreator(true);
    CanvasNicknameStats* polos = tag(false);
    EXPECT_EQ(polos->nicknameText->color(), polos->creatorColor);
    ASSERT_TRUE(polos->generatedCreatorRoot());
    EXPECT_TRUE(polos->generatedCreatorRoot()->activeSelf());
    EXPECT_TRUE(polos->pulsing());
    FrameLoop::runFrames(30, 0.02f);  // 0.6 s: half a beat, the largest scale
    EXPECT_NEAR(polos->pulseScale(), 1.25f, 0.01f);

    CanvasNicknameStats* gaya = tag(true);
    auto* g = gaya->getComponent<ZupNametagGaya>();
    EXPECT_TRUE(g->pitaCreator()->gameObject().activeSelf());
    ASSERT_TRUE(gaya->generatedCreatorRoot());
    // The pulsing mark exists in the plate style too but is kept inactive, so the two marks are
    // not shown together.
    EXPECT_FALSE(gaya->generatedCreatorRoot()->activeSelf());

    pasangKreator(false);
    // No frame runs between the change and this check: the plain tag has to react to the change
    // itself. The ribbon goes with a later layout, which the 60 frames (1.2 s) below leave time
    // for.
    EXPECT_FALSE(polos->pulsing());
    EXPECT_NE(polos->nicknameText->color(), polos->creatorColor);
    FrameLoop::runFrames(60, 0.02f);
    EXPECT_FALSE(g->pitaCreator()->gameObject().activeSelf());
}

TEST_F(NameTag, OfflineTheTagReadsTheSavedStatsAndName) {
    // Saved before the tag is made, because an offline tag takes its values from the store. A
    // streak of 7 is the first one in the red band.
    PreferenceStore& p = PreferenceStore::shared();
    p.setInt(PlayerStatsTracker::KUNCI_STREAK, 7);
    p.setFloat(PlayerStatsTracker::KUNCI_TOTAL, 7200);
    p.setString("PlayerName", "Budi <b>");
    CanvasNicknameStats* t = tag(false);
    EXPECT_EQ(t->streakText->text(), "7");
    EXPECT_EQ(t->streakText->color(), t->colorMerah);
    // The readable start of the name survives, and the next check wants the text to differ from
    // the raw name, so the "<b>" does not get through as it was typed.
    EXPECT_EQ(t->nicknameText->text().rfind("Budi <", 0), 0u);
    EXPECT_NE(t->nicknameText->text(), "Budi <b>");  // the tag's own markup cannot be opened by a name
    // With nothing saved, a new tag falls back to "Player".
    p.deleteAll();
    EXPECT_EQ(tag(false)->nicknameText->text(), "Player");
}

}  // namespace
}  // namespace zup::game::test
