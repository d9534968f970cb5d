// The lobby's DYNO door placed under the studio's door, and the studio's door
// placed under the lowest of the lobby's buttons.
#include <gtest/gtest.h>

#include <string>

#include "game/catalogue/ZupModifUI.h"
#include "game/dyno/DynoPintu.h"
#include "game/dyno/ZupStudioLobi.h"
#include "game/shell/ShellReset.h"
#include "game/shell/ShellUi.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// Checks where a cloned lobby button lands, what it says and what its click does. SetUp opens an
// empty scene with a column for the buttons, a log sink and the component under test; a test then
// adds buttons with tombol, calls Pasang on the studio's and reads the clone back through dyno.
// The last test takes the lobby's real buttons instead. Outcomes without a return value are read
// from log_, clicks on the fixture's own buttons from diklik_. Where the screen's edge matters, a
// frame must run before Pasang.
class PintuTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-dyno-pintu-");
        Resources::reset();
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        // Each line ends in a newline here, so a search that includes it also proves that nothing
        // follows the text on its line.
        sink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
        playEmptyScene("Uji");
        Canvas* c = ui::kanvas("Kanvas", 10);
        kolom_ = ui::kotak(c->transform(), "LobiBar", {0.8f, 0.2f}, {0.99f, 0.9f});
        pintu_ = GameObject::create("Pintu")->addComponent<DynoPintu>();
    }
    void TearDown() override {
        // The sink writes to log_ through this, so it must go before the fixture does.
        Log::removeSink(sink_);
        FrameLoop::reset();
    }
    // A button of the column, 140 high, anchored from the bar's top at that height.
    RectTransform* tombol(const std::string& nama, float x, float y, bool denganJudul = true) {
        Button* b = ui::tombol(kolom_->transform(), nama, {0, 1}, {1, 1}, nama, {1, 0.5f, 0, 1}, [this, nama] { diklik_ += nama; });
        RectTransform* r = RectTransform::find(b->gameObject());
        // With the pivot on the top edge, y is the button's top and its bottom lies 140 lower.
        // Steps between doors are therefore measured top to top.
        r->setPivot({0.5f, 1});
        r->setSizeDelta({0, 140});
        r->setAnchoredPosition({x, y});
        // Renamed to Judul and joined by Keterangan, the button's own label gives Pasang two named
        // children to write to. Without them the door has to go by the order of the texts.
        if (denganJudul) {
            b->gameObject().getComponentInChildren<Text>(true)->gameObject().setName("Judul");
            ui::teks(b->transform(), "Keterangan", {0, 0}, {1, 0.4f}, "", 24, {0, 0, 0, 1});
        }
        return r;
    }
    RectTransform* dyno() const {
        Transform* t = kolom_->transform().find("BtnDyno");
        return t ? RectTransform::find(t->gameObject()) : nullptr;
    }

    std::string log_, diklik_;
    int sink_ = 0;
    RectTransform* kolom_ = nullptr;
    DynoPintu* pintu_ = nullptr;
};

// The gap -76 - (-324) = 248 is taken as it is. From -300 it is 24, under half of 140, so the step
// becomes 140 + 22 = 162; a button 12 to the side is passed over and gives 162 too. The door then
// stands at -572 or -486.
TEST_F(PintuTest, TheDoorStepsDownByTheNearestButtonAboveInTheSameColumn) {
    struct Kasus {
        const char* nama;
        float xAtas, yAtas;  // a button above the studio's (none when yAtas is 0)
        float jarak;
    };
    const Kasus kasus[] = {
        {"no button above: the studio's height + 22", 0, 0, 162},
        {"the nearest above sets the step", 0, -76, 248},
        {"closer than half the height: height + 22", 0, -300, 162},
        {"another column does not count", 12, -76, 162},
    };
    for (const Kasus& k : kasus) {
        // Counted down because destroyImmediate shortens the child list at once. The last case's
        // BtnDyno goes as well, so dyno cannot return an old door.
        for (size_t i = kolom_->transform().childCount(); i-- > 0;) destroyImmediate(&kolom_->transform().getChild(i)->gameObject());
        if (k.yAtas != 0) tombol("BtnAtas", k.xAtas, k.yAtas);
        RectTransform* studio = tombol("BtnStudio", 0, -324);
        pintu_->Pasang(*studio);
        RectTransform* d = dyno();
        ASSERT_NE(d, nullptr) << k.nama;
        EXPECT_NEAR(d->anchoredPosition().y, -324 - k.jarak, 1e-3f) << k.nama;
        EXPECT_EQ(d->transform().getSiblingIndex(), studio->transform().getSiblingIndex() + 1) << k.nama;
    }
}

TEST_F(PintuTest, TheCloneIsTheDynosOwnAndPlacedOnce) {
    tombol("BtnBukaModif", 0, 0);
    RectTransform* studio = tombol("BtnStudio", 0, -162);
    FrameLoop::runFrames(1, 0.02f);  // the canvas takes the screen's size
    pintu_->Pasang(*studio);
    pintu_->Pasang(*studio);
    int n = 0;
    for (size_t i = 0; i < kolom_->transform().childCount(); ++i)
        if (kolom_->transform().getChild(i)->gameObject().name() == "BtnDyno") ++n;
    EXPECT_EQ(n, 1) << "a second Pasang places nothing";
    RectTransform* d = dyno();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->transform().find("Judul")->gameObject().getComponent<Text>()->text(), "DYNO");
    EXPECT_EQ(d->transform().find("Keterangan")->gameObject().getComponent<Text>()->text(), "Tes tenaga & setel mesin");
    // The studio's handlers do not come along: a click opens the room, never the studio.
    d->gameObject().getComponent<Button>()->onClick().invoke();
    // Had the clone kept the copied handler, diklik_ would now read BtnStudio.
    EXPECT_EQ(diklik_, "");
    // The newline matters: a door past the screen's edge gets a warning after the bracket. This
    // one ends at -162 - 162 - 140 = -464.
    EXPECT_NE(log_.find("[Dyno] pintu DYNO dipasang di bawah STUDIO (jarak 162)\n"), std::string::npos) << log_;
}

TEST_F(PintuTest, WithoutTitleChildrenTheFirstTwoTextsTakeTheWords) {
    RectTransform* studio = tombol("BtnStudio", 0, -162, false);
    ui::teks(studio->transform(), "Sub", {0, 0}, {1, 0.4f}, "", 24, {0, 0, 0, 1});
    pintu_->Pasang(*studio);
    auto teks = dyno()->gameObject().getComponentsInChildren<Text>(true);
    ASSERT_EQ(teks.size(), 2u);
    EXPECT_EQ(teks[0]->text(), "DYNO");
    EXPECT_EQ(teks[1]->text(), "Tes tenaga & setel mesin");
}

// With no button above, the step is 162 and the door spans -862 to -1002. On a canvas 1080 high
// the bar's top, anchored at 0.9, is 972 above the lower edge, so the door ends 30 below it.
TEST_F(PintuTest, ADoorBelowTheScreensEdgeIsReported) {
    RectTransform* studio = tombol("BtnStudio", 0, -700);
    FrameLoop::runFrames(1, 0.02f);
    pintu_->Pasang(*studio);
    EXPECT_NE(log_.find("(jarak 162) ⚠️ tepi bawah pintu keluar layar"), std::string::npos) << log_;
}

TEST_F(PintuTest, TheStudioDoorStepsDownFromTheLowestLobbyButton) {
    GameObject* go = GameObject::create("ZupModifUI");
    ZupModifUI* m = go->addComponent<ZupModifUI>();
    // The lobby's buttons must exist as soon as addComponent returns, since the studio's door is
    // measured from one of them.
    ASSERT_TRUE(m->btnBukaModif && m->btnBukaToko && m->btnBukaMobil);
    ZupStudioLobi* s = GameObject::create("Studio")->addComponent<ZupStudioLobi>();
    FrameLoop::runFrames(1, 0.02f);  // the canvas takes the screen's size
    EXPECT_TRUE(s->PasangPintuLobi());
    Transform* bar = m->btnBukaToko->transform().parent();
    Transform* studio = bar->find("BtnStudio");
    ASSERT_NE(studio, nullptr);
    // The car shop's door is the lowest of the lobby's own; the doors stand 118 high, 16 apart.
    const float yMobil = RectTransform::find(m->btnBukaMobil->gameObject())->anchoredPosition().y;
    EXPECT_NEAR(RectTransform::find(studio->gameObject())->anchoredPosition().y, yMobil - 134, 1e-3f);
    EXPECT_EQ(studio->find("Judul")->gameObject().getComponent<Text>()->text(), "STUDIO");
    // True means that the door stands, not that this call placed it.
    EXPECT_TRUE(s->PasangPintuLobi()) << "the door is already there";
    EXPECT_NE(log_.find("[StudioLobi] pintu STUDIO dipasang di bawah BtnBukaMobil (jarak 134)"), std::string::npos) << log_;
    // Its click opens the studio, which needs a bike on show.
    studio->gameObject().getComponent<Button>()->onClick().invoke();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_NE(log_.find("[StudioLobi] motor garasi belum tampil → studio batal"), std::string::npos) << log_;
    // The DYNO door then sits under it, inside the bar on a 1080-high screen.
    pintu_->Pasang(*RectTransform::find(studio->gameObject()));
    EXPECT_EQ(log_.find("tepi bawah"), std::string::npos) << log_;
}

}  // namespace
}  // namespace zup::game::test
