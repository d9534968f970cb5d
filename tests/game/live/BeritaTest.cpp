/*
 * Feeds news texts straight into the news manager and checks what the player gets: no popup, a
 * popup that closes, or a gate that stays until the game is updated. The outcome comes from
 * comparing the running version with the text's latest and minimum versions, so the comparison is
 * tested first, on its own. The update gate and the list of opened links are static state, so both
 * are reset before and after each popup test.
 */
#include "LiveFixture.h"
#include "game/live/NewsManager.h"
#include "platform/device/LinkOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace zup::game::test {
namespace {

TEST(BandingVersi, ComparesNumberByNumberAndGivesUpOnWhatItCannotRead) {
    struct Kasus {
        const char *a, *b;
        int hasil;
    };
    // The result is the sign of a against b. A missing part counts as 0, so "1.2" equals "1.2.0",
    // and parts compare as numbers, so 1.10 is above 1.9. A part without leading digits, as in
    // "b10" or after the last dot of "1.2.", makes the whole result 0, so unreadable text never
    // counts as an older version.
    const Kasus kasus[] = {
        {"1.2", "1.2.0", 0},   {"1.2", "1.2.1", -1}, {"v1.10", "1.9", 1}, {"10b", "9", 1},
        {"b10", "1", 0},       {"1.2.", "1.2.5", 0}, {"", "1.0", 0},      {"1.0", "   ", 0},
        {" V2.0 ", "1.9.9", 1}, {"1.4.9", "1.5.0", -1},
        // More than 18 digits: the rest of the part is ignored.
        {"1234567890123456789", "123456789012345678", 0},
    };
    for (const Kasus& k : kasus) EXPECT_EQ(NewsManager::BandingVersi(k.a, k.b), k.hasil) << k.a << " vs " << k.b;
    EXPECT_EQ(NewsManager::AngkaDepan(" 42rc"), 42);
    EXPECT_EQ(NewsManager::AngkaDepan("rc1"), -1);
    EXPECT_EQ(NewsManager::AngkaDepan(""), -1);
}

class BeritaTest : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        NewsManager::reset();
        LinkOpener::reset();
        GameObject* go = &RectTransform::create("NewsManager")->gameObject();
        m = go->addComponent<NewsManager>();
        RectTransform* panel = RectTransform::create("PanelBerita", &go->transform());
        m->newsPopupPanel = &panel->gameObject();
        m->titleText = RectTransform::create("Judul", &panel->transform())->gameObject().addComponent<Text>();
        m->messageText = RectTransform::create("Pesan", &panel->transform())->gameObject().addComponent<Text>();
        RectTransform* b = RectTransform::create("BtnUpdateAtauTutup", &panel->transform());
        label = RectTransform::create("Label", &b->transform())->gameObject().addComponent<Text>();
        m->btnUpdateAtauTutup = b->gameObject().addComponent<Button>();
        // Starts hidden, so a visible panel can only be the work of TerimaBerita.
        panel->gameObject().setActive(false);
        // The tests build their news from the running version, so they hold whatever that version
        // is.
        versi = NewsManager::VersiJalan();
    }
    void TearDown() override {
        NewsManager::reset();
        LinkOpener::reset();
        LiveTest::TearDown();
    }
    std::string Berita(const std::string& latest, const std::string& min, bool show,
                       const std::string& link = "https://toko.example/zup") {
        // The values are pasted in unescaped and must not contain quotes or backslashes. The flag
        // is written as a bare true or false, since a quoted one would be ignored.
        return R"({"latestVersion":")" + latest + R"(","title":"Versi baru","message":"Gas update!","showPopup":)" +
               (show ? "true" : "false") + R"(,"updateLink":")" + link + R"(","minVersion":")" + min + R"("})";
    }
    bool Terlihat() const { return m->newsPopupPanel->activeSelf(); }
    bool AdaGerbang() const { return m->newsPopupPanel->transform().find(NewsManager::PENGHALANG) != nullptr; }

    NewsManager* m = nullptr;
    Text* label = nullptr;
    std::string versi;
};

TEST_F(BeritaTest, AMinimumAboveTheRunningVersionGatesTheGameEvenWithoutThePopup) {
    // The latest version equals the running one and the popup flag is off, so the minimum of 999.0
    // is the only reason left to show anything.
    m->TerimaBerita(Berita(versi, "999.0", false));
    EXPECT_TRUE(NewsManager::WajibUpdate());
    EXPECT_TRUE(Terlihat());
    EXPECT_EQ(label->text(), "UPDATE SEKARANG");
    EXPECT_EQ(m->titleText->text(), "Versi baru");
    ASSERT_TRUE(AdaGerbang());
    // The blocker is the first child, before the title, message and button.
    EXPECT_EQ(m->newsPopupPanel->transform().getChild(0)->gameObject().name(), NewsManager::PENGHALANG);
    Canvas* c = m->newsPopupPanel->getComponent<Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->overrideSorting());
    EXPECT_EQ(c->sortingOrder(), 2000);
    m->btnUpdateAtauTutup->onClick().invoke();
    // The button opened the link but did not close the panel, so the gate cannot be clicked away.
    EXPECT_TRUE(Terlihat());
    EXPECT_EQ(LinkOpener::opened(), std::vector<std::string>{"https://toko.example/zup"});
    EXPECT_TRUE(AdaLog("[NEWS] buka link update: https://toko.example/zup"));
    EXPECT_TRUE(AdaLog("🎆 [NEWS] POPUP BERHASIL NONGOL BOZ!"));

    // Filled again, the gate is not added twice.
    const size_t anak = m->newsPopupPanel->transform().childCount();
    m->TerimaBerita(Berita(versi, "999.0", false));
    EXPECT_EQ(m->newsPopupPanel->transform().childCount(), anak);
}

TEST_F(BeritaTest, TheButtonClosesOrUpdatesByTheLatestVersion) {
    // Same version and an empty minimum: nothing to update and no gate, so the button only closes.
    m->TerimaBerita(Berita(versi, "", true));
    EXPECT_FALSE(NewsManager::WajibUpdate());
    EXPECT_EQ(label->text(), "OKE MANTAP");
    m->btnUpdateAtauTutup->onClick().invoke();
    EXPECT_FALSE(Terlihat());
    EXPECT_TRUE(LinkOpener::opened().empty());

    m->TerimaBerita(Berita("999.0", "", true));
    EXPECT_TRUE(Terlihat());
    EXPECT_EQ(label->text(), "UPDATE SEKARANG");
    EXPECT_FALSE(AdaGerbang());
    // Two clicks must open the link twice. A listener left over from either fill would hide the
    // panel or change that count.
    m->btnUpdateAtauTutup->onClick().invoke();
    m->btnUpdateAtauTutup->onClick().invoke();
    EXPECT_TRUE(Terlihat());
    // The earlier fill's close action is gone: only the update runs.
    EXPECT_EQ(LinkOpener::opened().size(), 2u);
}

TEST_F(BeritaTest, NothingShowsWhenTheFileAsksForNothingOrCannotBeRead) {
    // A newer version alone isn't enough: with the flag off and no minimum, nothing appears.
    m->TerimaBerita(Berita("999.0", "", false));
    EXPECT_FALSE(Terlihat());
    EXPECT_TRUE(AdaLog("ℹ️ [NEWS] Aman, showPopup lagi di-set FALSE. Kaga ada pengumuman."));
    for (const char* rusak : {"", "[1,2]", "{\"showPopup\":", "\"teks\""}) {
        m->TerimaBerita(rusak);
        EXPECT_FALSE(Terlihat()) << rusak;
    }
    // A key of the wrong type keeps its default.
    m->TerimaBerita(R"({"showPopup":"ya","minVersion":5})");
    // The text "ya" does not count as true and the number 5 does not count as a minimum, so
    // neither the popup nor the gate appears.
    EXPECT_FALSE(Terlihat());
}

TEST_F(BeritaTest, AHostileUpdateLinkIsRefused) {
    m->TerimaBerita(Berita("999.0", "", true, "javascript:alert(1)"));
    m->btnUpdateAtauTutup->onClick().invoke();
    // The log line is written before the link is checked, so it does not prove that anything was
    // opened. The empty list of opened links does show the refusal, and the panel stays up.
    EXPECT_TRUE(AdaLog("[NEWS] buka link update: javascript:alert(1)"));
    EXPECT_TRUE(LinkOpener::opened().empty());
    EXPECT_TRUE(Terlihat());
}

}  // namespace
}  // namespace zup::game::test
