/*
 * Checks the photo watermark from its plain helpers up to the finished layout. The tests without a
 * fixture cut names, compute the canvas scale and probe the generated alpha pictures. The fixture
 * tests set the static hooks and stored names, call Susun on a 1920 by 1080 parent and then look
 * up its children by object name. Hooks, resources, frame loop and preferences are shared state,
 * so SetUp brings them to a known start before each of these tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/photo/ZupWatermark.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

using W = ZupWatermark;

class ZupWatermarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static initialiser runs once per process, so later tests keep the same root. The
        // process id in the folder name keeps parallel runs from sharing stored preferences.
        static const bool rooted = [] {
            AppFolders::setSharedRoot(std::filesystem::temp_directory_path() /
                                      ("zup-watermark-test-" + std::to_string(::getpid())));
            return true;
        }();
        (void)rooted;
        Log::setConsoleEnabled(std::getenv("ZUP_TEST_LOG") != nullptr);
        FrameLoop::reset();
        Resources::reset();
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        SpriteLoader::install();
        W::NamaOnline = nullptr;
        // The friend code is fixed here because NamaSaya compares names with it: a name equal to
        // AB12CD must come out empty.
        W::KodeTeman = [] { return std::string("AB12CD"); };
        W::Kreator = nullptr;
        PreferenceStore::shared().deleteKey("PlayerNickname");
        PreferenceStore::shared().deleteKey("PlayerName");
        isi = RectTransform::create("Isi");
        isi->setSizeDelta(Vector2(1920, 1080));
    }
    void TearDown() override {
        W::KodeTeman = nullptr;
        W::Kreator = nullptr;
        FrameLoop::reset();
        Resources::reset();
    }
    // Looks at direct children only and returns the first match, or null. Susun may replace the
    // children, so look an item up again after another layout.
    RectTransform* anak(const std::string& nama) const {
        for (size_t i = 0; i < isi->transform().childCount(); ++i) {
            Transform* t = isi->transform().getChild(i);
            if (t->gameObject().name() == nama) return t->gameObject().getComponent<RectTransform>();
        }
        return nullptr;
    }
    RectTransform* isi = nullptr;
};

TEST(ZupWatermarkTabel, NamesAreCutByCodePointsAndTheCanvasCountsA1080ShortSide) {
    EXPECT_EQ(W::Pendekkan("RaniSpeed"), "RaniSpeed");
    EXPECT_EQ(W::Pendekkan("ABCDEFGHIJKLMNOPQR"), "ABCDEFGHIJKLMNOPQR") << "18 stay";
    // Twenty letters exceed the limit of 18, so 17 are kept and the three-byte ellipsis becomes
    // the eighteenth code point.
    EXPECT_EQ(W::Pendekkan("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOPQ\xE2\x80\xA6");
    std::string emoji;
    for (int i = 0; i < 20; ++i) emoji += "\xF0\x9F\x8F\x8D";  // a motorbike, 4 bytes
    const std::string cut = W::Pendekkan(emoji);
    EXPECT_EQ(cut, emoji.substr(0, 17 * 4) + "\xE2\x80\xA6") << "whole code points only";
    // The shorter side decides: 2160 / 1080 = 2 in both orientations.
    EXPECT_FLOAT_EQ(W::SkalaKanvas(3840, 2160), 2.0f);
    EXPECT_FLOAT_EQ(W::SkalaKanvas(2160, 3840), 2.0f);
}

TEST(ZupWatermarkTabel, TheMadeSpritesHaveOpaqueCoresAndClearEdges) {
    const auto pil = W::AlphaPil();
    ASSERT_EQ(pil.size(), 66u * 66u);
    // Pixels are addressed as row * width + column, so this is row 33, column 33 of the 66-pixel
    // square.
    EXPECT_EQ(pil[33 * 66 + 33], 255);
    EXPECT_EQ(pil[0], 0) << "corner outside the disc";
    EXPECT_EQ(pil[33 * 66 + 0], 255) << "the middle of the left edge";
    const auto bay = W::AlphaBayangan();
    ASSERT_EQ(bay.size(), 128u * 128u);
    EXPECT_EQ(bay[64 * 128 + 64], 255);
    EXPECT_EQ(bay[0], 0);
    EXPECT_GT(bay[64 * 128 + 30], 0);
    EXPECT_LT(bay[64 * 128 + 30], 255);
    EXPECT_EQ(W::SpPil()->border().x, 32);
    EXPECT_EQ(W::SpBayangan()->border().x, 60);
}

TEST_F(ZupWatermarkTest, TheNameComesFromTheStoreUnlessItIsTheFriendCodeOrPlayer) {
    PreferenceStore::shared().setString("PlayerName", "  Budi  ");
    EXPECT_EQ(W::NamaSaya(), "Budi");
    PreferenceStore::shared().setString("PlayerNickname", "Rani");
    EXPECT_EQ(W::NamaSaya(), "Rani") << "the nickname first";
    W::NamaOnline = [] { return std::string("Online"); };
    EXPECT_EQ(W::NamaSaya(), "Online");
    // Both names are refused outright: with no name there is no name text and no right-hand
    // shadow, while the logo is still laid out.
    for (const char* n : {"AB12CD", "Player"}) {
        W::NamaOnline = [n] { return std::string(n); };
        EXPECT_EQ(W::NamaSaya(), "") << n;
        W::Susun(*isi, false);
        EXPECT_EQ(anak("Nama"), nullptr) << n;
        EXPECT_EQ(anak("BayanganKanan"), nullptr) << n;
        EXPECT_NE(anak("Logo"), nullptr) << "the logo alone";
    }
}

TEST_F(ZupWatermarkTest, TheLayoutPutsTheChipRightOfTheNameAndCapsTheLogo) {
    W::NamaOnline = [] { return std::string("RaniSpeed"); };
    W::Susun(*isi, false);
    RectTransform* nama = anak("Nama");
    ASSERT_NE(nama, nullptr);
    EXPECT_EQ(nama->anchoredPosition(), Vector2(-36, -36)) << "a non-creator ends at the margin";
    EXPECT_EQ(anak("ChipCreator"), nullptr);
    ASSERT_NE(anak("BayanganKanan"), nullptr);
    EXPECT_EQ(isi->transform().getChild(0)->gameObject().name(), "BayanganKiri") << "shadows behind";

    W::Kreator = [] { return true; };
    W::Susun(*isi, false);
    RectTransform* chip = anak("ChipCreator");
    ASSERT_NE(chip, nullptr);
    nama = anak("Nama");
    EXPECT_EQ(chip->anchoredPosition(), Vector2(-36, -44));
    EXPECT_FLOAT_EQ(chip->sizeDelta().y, 34);
    // The name ends left of the chip by the margin of 36, the chip's own width and a gap of 12; a
    // chip 100 wide would put it at -148.
    EXPECT_FLOAT_EQ(nama->anchoredPosition().x, -(36 + 12 + chip->sizeDelta().x)) << "the name left of the chip";

    // Portrait: everything × 0.85.
    W::Susun(*isi, true);
    EXPECT_NEAR(anak("ChipCreator")->anchoredPosition().x, -30.6f, 1e-4f);
    // The logo (480 x 176 picture): 150 high would be 409 wide, capped at 380.
    W::Susun(*isi, false);
    // At 150 high the width would be 150 * 480 / 176 = 409, so the width cap of 380 applies and
    // the height shrinks in proportion to about 139.3.
    RectTransform* logo = anak("Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_FLOAT_EQ(logo->sizeDelta().x, 380);
    EXPECT_NEAR(logo->sizeDelta().y, 380.0f * 176 / 480, 1e-3f);
    EXPECT_EQ(logo->anchoredPosition(), Vector2(36, 36));
}

}  // namespace
}  // namespace zup::game::test
