// The race UI: the launch meter's needle, the countdown digits' life, the start screen's
// summary card, reward and daily-limit lines, the progress bar's dots and metres left, and
// the pause button against the pause panel.
#include "BalapFixture.h"

#include "game/race/BalapRekor.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game::test {
namespace {

// Looks up the race UI's objects by name and checks their text, colour, size and visibility while
// the director or the UI is driven directly. Some tests write a value such as the needle and run a
// frame to see it drawn; others call the UI's own methods and let time pass to check when a text
// comes and goes. The start-screen tests build a whole race per case, because the card takes its
// content from the field and the saved wins. The pause tests check that Jeda and Lanjut act within
// the call, without a frame.
class BalapUIT : public BalapTest {
protected:
    // Gives null for a missing object, whereas `ukuran` below dereferences its result and needs
    // the object to exist.
    Text* teks(const std::string& nama) {
        GameObject* go = objekUI(nama);
        return go ? go->getComponent<Text>() : nullptr;
    }
    Vector2 ukuran(const std::string& nama) { return RectTransform::of(*objekUI(nama)).sizeDelta(); }
};

// Alpha is not compared, so a fading text still matches its colour.
bool warnaSama(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f;
}

TEST_F(BalapUIT, TheNeedleIsGreenInsideTheZoneRedAtTheTopWhiteElseAndStillAtTheBottom) {
    siapkan(1);
    detik(0.35f);
    d->Ketuk();
    sampai(TahapBalap::HitungMundur);
    // The case sets the needle itself: the countdown stops moving it.
    BalapDirektur::pakaiStartSempurna = false;
    GameObject* jarum = objekUI("Jarum");
    // The countdown has already put the meter up, so it stays visible and goes on drawing the
    // needle that the test writes.
    ASSERT_TRUE(jarum && objekUI("MeterStart")->activeSelf());
    const Color merah = ZupTemaUI::Merah(Color{224 / 255.0f, 68 / 255.0f, 58 / 255.0f, 1});
    struct Kasus {
        float v;
        Color warna;
    };
    // The colours change at the same edges as the launch judgement: 0.62 and 0.82 are still green
    // and 0.95 is red, with white between them at 0.9.
    for (const Kasus& k : {Kasus{0.62f, BalapUI::HijauTerang}, Kasus{0.82f, BalapUI::HijauTerang},
                           Kasus{0.95f, merah}, Kasus{0.9f, Color::white()}, Kasus{0.3f, Color::white()}}) {
        d->Jarum = k.v;
        frames(1);
        EXPECT_TRUE(warnaSama(jarum->getComponent<Image>()->color(), k.warna)) << k.v;
    }
    d->Jarum = 0.05f;
    for (int i = 0; i < 5; ++i) {
        frames(1);
        // The track is 640 wide and centred, so 0.05 sits at -288. Exact equality over five frames
        // rules out any shake.
        EXPECT_FLOAT_EQ(RectTransform::of(*jarum).anchoredPosition().x, -320 + 640 * 0.05f) << "no tremble at 0.05";
    }
    // 0.5 is the middle of the track, x 0, so any distance from 0 is the tremble.
    d->Jarum = 0.5f;
    float palingJauh = 0;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        // The largest of ten frames is kept, since a single frame may catch the needle close to
        // its resting place.
        palingJauh = std::max(palingJauh, std::fabs(RectTransform::of(*jarum).anchoredPosition().x - 0));
    }
    EXPECT_GT(palingJauh, 0.5f) << "trembles above 0.05";
    // The fill is half of 640 and has no tremble in it.
    EXPECT_FLOAT_EQ(RectTransform::of(*objekUI("MeterStart/Isi")).sizeDelta().x, 320);
}

TEST_F(BalapUIT, ADigitGoesAfterPointNineFiveSecondsAndGoAfterOnePointOne) {
    siapkan(1);
    BalapUI* ui = d->UIBalap();
    GameObject* angka = objekUI("Angka");
    struct Kasus {
        const char* s;
        bool go;
        float masih, hilang;
    };
    for (const Kasus& k : {Kasus{"3", false, 0.92f, 0.98f}, Kasus{"GO!", true, 1.08f, 1.14f}}) {
        ui->Angka(k.s, k.go);
        frames(1);
        EXPECT_GT(angka->transform().localScale().x, 1.0f) << "pops in from 1.6";
        // The 0.02 s makes room for the frame already run, so the two checks fall at about 0.92
        // and 0.98 s for a digit and 1.08 and 1.14 s for "GO!", either side of the moment it goes.
        detik(k.masih - 0.02f);
        EXPECT_TRUE(angka->activeSelf()) << k.s;
        detik(k.hilang - k.masih);
        EXPECT_FALSE(angka->activeSelf()) << k.s;
    }
    // "GO!" was the last text shown, so this is its colour.
    EXPECT_TRUE(warnaSama(angka->getComponent<Text>()->color(), BalapUI::HijauTerang));
}

TEST_F(BalapUIT, TheLaunchVerdictWaitsForGoToGoAndThenShowsItsFullTime) {
    siapkan(1);
    BalapUI* ui = d->UIBalap();
    GameObject* start = objekUI("TeksStart");
    ui->Angka("GO!", true);
    frames(1);
    ui->TeksStart("START SEMPURNA!", BalapUI::HijauTerang);
    frames(1);
    EXPECT_FALSE(start->activeSelf()) << "not behind GO!";
    // 1.15 s is past the 1.1 s life of "GO!", so the waiting verdict has just come up.
    detik(1.15f);
    EXPECT_FALSE(ui->AngkaTampil());
    EXPECT_TRUE(start->activeSelf()) << "shown once GO! has gone";
    // About 2.65 s after the call, which is longer than 1.6 s: the text would be gone if its time
    // ran from the call and not from when it appeared.
    detik(1.5f);
    EXPECT_TRUE(start->activeSelf()) << "for its own 1.6 s from then";
    detik(0.2f);
    EXPECT_FALSE(start->activeSelf());
    ui->TeksStart("BAN SELIP!", Color::white());
    EXPECT_TRUE(start->activeSelf()) << "without a countdown text it shows at once";
}

TEST_F(BalapUIT, TheOpponentListGrowsFiftyFourALineAndTheCardWithIt) {
    struct Kasus {
        int lawan;
        float h, kartu;
        const char* judul;
    };
    // The list is 54 a line with at least one line: none and one both give 54, four give 216. The
    // card is the list plus 236, so 290 and 452.
    for (const Kasus& k : {Kasus{0, 54, 290, "BALAP 1 LAWAN 0  ·  KOTA"}, Kasus{1, 54, 290, "BALAP 1 LAWAN 1  ·  KOTA"},
                           Kasus{4, 216, 452, "BALAP 1 LAWAN 4  ·  KOTA"}}) {
        siapkan(k.lawan);
        EXPECT_FLOAT_EQ(ukuran("LayarStart/Info/Lawan").y, k.h) << k.lawan;
        EXPECT_FLOAT_EQ(ukuran("LayarStart/Info").y, k.kartu) << k.lawan;
        EXPECT_EQ(teks("LayarStart/Info/Judul")->text(), k.judul);
        if (k.lawan == 4) {
            // Name, then the bike's name (a fixture racer's object name).
            const std::string baris = d->pembalap[1].nama + "  <alpha=#AA>Lawan 1<alpha=#FF>";
            // Only the start of the text is compared, which is the first rival's line; the other
            // three follow it.
            EXPECT_EQ(teks("LayarStart/Info/Lawan")->text().substr(0, baris.size()), baris);
        }
        // Director and manager both go, and two frames pass, so that the next pass builds a fresh
        // race and finds no objects of the old one by name.
        destroy(&d->gameObject());
        destroy(&rm->gameObject());
        frames(2);
    }
}

TEST_F(BalapUIT, FiveWinsTodayHalveTheShownPrizeAndTwoLeaveThreeFullPrizeWins) {
    const std::string scene = "SCENEGAMEPLAY";
    struct Kasus {
        int menang;
        const char* hadiah;
        const char* batas;
        bool oranye;
    };
    // Five wins a day pay in full, so two leave three. From the fifth on the prize is half, 15.000
    // becoming 7.500, and the limit line turns orange.
    for (const Kasus& k : {Kasus{2, "Hadiah juara 1: 15.000 koin  ·  NORMAL", "Hadiah penuh hari ini: sisa 3 kemenangan", false},
                           Kasus{5, "Hadiah juara 1: 7.500 koin  ·  NORMAL",
                                 "Sudah 5× juara di map ini hari ini: hadiah 50% sampai besok", true}}) {
        // Wins are kept in the preferences; without this the second case would start from the two
        // of the first and reach seven.
        prefs().deleteAll();
        for (int i = 0; i < k.menang; ++i) BalapRekor::TambahMenang(scene);
        siapkan(1);
        EXPECT_EQ(teks("LayarStart/Info/Hadiah")->text(), k.hadiah);
        Text* b = teks("LayarStart/Info/Batas");
        EXPECT_EQ(b->text(), k.batas);
        // Comparing with the flag also checks that the line is not orange while full prizes
        // remain.
        EXPECT_EQ(warnaSama(b->color(), Color{1, 176 / 255.0f, 64 / 255.0f, 1}), k.oranye);
        destroy(&d->gameObject());
        destroy(&rm->gameObject());
        frames(2);
    }
}

TEST_F(BalapUIT, ASecondStartScreenKeepsTheOpponentListAndRefreshesRewardAndLimit) {
    siapkan(1);
    lintasanLurus();
    Text* lawan = teks("LayarStart/Info/Lawan");
    const std::string daftar = lawan->text();
    EXPECT_EQ(teks("LayarStart/Info/Batas")->text(), "Hadiah penuh hari ini: sisa 5 kemenangan");
    keBalap();
    // The new name would show up in the list if the second start screen wrote it again.
    d->pembalap[1].nama = "Ganti";
    BalapRekor::TambahMenang("SCENEGAMEPLAY");
    d->UlangCepat();
    sampai(TahapBalap::LayarStart);
    // The same Text object means that the card was reused and not rebuilt.
    EXPECT_EQ(teks("LayarStart/Info/Lawan"), lawan) << "the same card";
    EXPECT_EQ(lawan->text(), daftar);
    // The win added during the race takes the count from 5 to 4, so this line is read anew.
    EXPECT_EQ(teks("LayarStart/Info/Batas")->text(), "Hadiah penuh hari ini: sisa 4 kemenangan");
}

TEST_F(BalapUIT, AFinishedDotStaysAtTheRightEndAndTheMetresLeftEmptyNearTheEndAndAfterIt) {
    siapkan(1);
    lintasanLurus();
    keBalap();
    rm->racers[1]->isFinished = true;
    rm->racers[1]->currentRank = 1;
    // Progress counts from 10 m before z 0 on a 400 m course: z 180 is 190 m done and 210 m left.
    rm->racers[0]->rb->setPose({0, 0, 180}, Quaternion::identity());
    frames(2);
    std::vector<GameObject*> titik;
    for (size_t i = 0; i < objekUI("BilahProgres")->transform().childCount(); ++i) {
        GameObject& c = objekUI("BilahProgres")->transform().getChild(i)->gameObject();
        // The bar has other children too, the metres text among them, so the dots are picked by
        // name, in sibling order.
        if (c.name() == "Titik") titik.push_back(&c);
    }
    ASSERT_EQ(titik.size(), 2u);
    // Later siblings are drawn over earlier ones, so the player's dot must come last to stay
    // visible when two overlap.
    EXPECT_EQ(titik.back()->getComponent<Image>()->transform().getSiblingIndex(),
              int(objekUI("BilahProgres")->transform().childCount()) - 1)
        << "the player's dot on top";
    const Vector2 pemain = RectTransform::of(*titik.back()).anchoredPosition();
    const Vector2 lawan = RectTransform::of(*titik.front()).anchoredPosition();
    EXPECT_FLOAT_EQ(lawan.x, 320) << "finished: right end whatever its progress";
    // 640 × 0.475 - 320 = -16, a little left of the middle.
    EXPECT_NEAR(pemain.x, 640 * (190.0f / 400) - 320, 0.5f);
    EXPECT_FLOAT_EQ(RectTransform::of(*titik.back()).sizeDelta().x, 30);
    Text* sisa = teks("BilahProgres/Sisa");
    EXPECT_EQ(sisa->text(), "210 m");
    struct Kasus {
        float z;
        bool selesai;
        const char* isi;
    };
    // The course ends at z 390. At 389.5 the half metre left shows nothing, while at 388.6 the 1.4
    // m left is rounded up to "2 m". A finished player gets no text even with 90 m to go.
    for (const Kasus& k : {Kasus{389.5f, false, ""}, Kasus{388.6f, false, "2 m"}, Kasus{300, true, ""}}) {
        rm->racers[0]->isFinished = k.selesai;
        rm->racers[0]->rb->setPose({0, 0, k.z}, Quaternion::identity());
        frames(2);
        EXPECT_EQ(sisa->text(), k.isi) << k.z;
    }
}

TEST_F(BalapUIT, PausingSwapsThePauseButtonForThePanel) {
    siapkan(1);
    EXPECT_FALSE(objekUI("TombolJeda")->activeSelf());
    keBalap();
    EXPECT_TRUE(objekUI("TombolJeda")->activeSelf());
    d->Jeda();
    EXPECT_FALSE(objekUI("TombolJeda")->activeSelf());
    EXPECT_TRUE(objekUI("PanelJeda")->activeSelf());
    // These three lines only check that the buttons exist under the card, not that they are
    // visible.
    EXPECT_TRUE(objekUI("PanelJeda/Kartu/Tombol_LANJUT"));
    EXPECT_TRUE(objekUI("PanelJeda/Kartu/Tombol_ULANG"));
    EXPECT_TRUE(objekUI("PanelJeda/Kartu/Tombol_GARASI"));
    d->Lanjut();
    EXPECT_TRUE(objekUI("TombolJeda")->activeSelf());
    EXPECT_FALSE(objekUI("PanelJeda")->activeSelf());
}

TEST_F(BalapUIT, TheRivalsFinishBannerWaitsBehindThePauseCard) {
    siapkan(1);
    keBalap();
    BalapUI* ui = d->UIBalap();
    ui->Banner("Dodi sudah finish!  9");
    EXPECT_TRUE(objekUI("Banner")->activeSelf());
    d->Jeda();
    EXPECT_FALSE(objekUI("Banner")->activeSelf()) << "not over LANJUT";
    // A text that arrives during the pause is stored but must not bring the banner up.
    ui->Banner("Dodi sudah finish!  8");  // the grace's count goes on being written
    EXPECT_FALSE(objekUI("Banner")->activeSelf());
    d->Lanjut();
    EXPECT_TRUE(objekUI("Banner")->activeSelf()) << "back with the race";
    // The count written during the pause is the one shown, not the 9 from before it.
    EXPECT_EQ(objekUI("Banner/Teks")->getComponent<Text>()->text(), "Dodi sudah finish!  8");
    // An empty text clears the banner for good; the pause and resume that follow must not bring
    // the old one back.
    ui->Banner("");
    d->Jeda();
    d->Lanjut();
    EXPECT_FALSE(objekUI("Banner")->activeSelf()) << "a cleared banner stays away";
}

}  // namespace
}  // namespace zup::game::test
