// The dash's drawing kit and its first two designs: dials, bands, needles,
// seven-segment readouts, lamps, fuel and rpm bars, arcs and number rings;
// the curved bar (segments, fuel blocks, odometer text) and the colour LCD
// (lamp test, fuel, clock, economy bar, odometer digits).
#include <algorithm>

#include "SpeedoFixture.h"
#include "platform/text/Clock.h"
#include "platform/text/DateTime.h"

namespace zup::game::test {
namespace {

/// A mounted dash drawing nothing of its own, the kits pointed at its canvas.
class SpeedoKitTest : public SpeedoTest {
protected:
    void SetUp() override {
        SpeedoTest::SetUp();
        m = motor("KIT", [](SpeedoLCDBar& s) { s.gayaBawaan = 2; });
        cv = m.kanvas();
        ASSERT_NE(cv, nullptr);
        // Both kits get the same canvas, so whatever a test draws is appended to cv's children.
        // Tests note anak() before a drawing call and read the new objects from that index on.
        m.dash->SiapkanKacaKit(cv, 300);
        m.dash->SetIsiW(cv);
    }
    size_t anak() const { return cv->transform().childCount(); }
    GameObject& ke(size_t i) const { return cv->transform().getChild(i)->gameObject(); }
    /// The readout of this frame, then every updater, with the rpm the test wants.
    void langkah(float rpm = -1) {
        // HitungData derives the readout from source fields such as odoKm, tampil and bensinSisa,
        // so the wanted rpm has to be written after it or it would be overwritten. A negative rpm
        // keeps the derived one; 0 is a real value and is written.
        m.dash->HitungData();
        if (rpm >= 0) m.dash->dRpm = rpm;
        for (const auto& f : m.dash->UpdGaya()) f();
    }
    std::vector<std::string> teks(size_t dari) const {
        std::vector<std::string> out;
        for (size_t i = dari; i < anak(); ++i)
            if (const Text* t = ke(i).getComponent<Text>()) out.push_back(t->text());
        return out;
    }
    /// The digits shown by the runs of seven "SegAsli" boxes from child `dari` on (-1 blank).
    std::vector<int> digit(size_t dari) const {
        std::vector<int> out;
        std::vector<const GameObject*> seg;
        for (size_t i = dari; i < anak(); ++i)
            if (ke(i).name() == "SegAsli") seg.push_back(&ke(i));
        // The strokes are picked by name, so backgrounds and texts between them do not shift the
        // groups of seven. Strokes left over at the end that do not fill a group are ignored.
        for (size_t d = 0; d + 7 <= seg.size(); d += 7) {
            int pola = 0;
            for (int i = 0; i < 7; ++i)
                if (seg[d + i]->getComponent<Image>()->color().a > 0.5f) pola |= 1 << i;
            const auto it = std::find(SpeedoLCDBar::POLA7.begin(), SpeedoLCDBar::POLA7.end(), pola);
            out.push_back(pola == 0 ? -1 : it == SpeedoLCDBar::POLA7.end() ? -9 : int(it - SpeedoLCDBar::POLA7.begin()));
        }
        return out;
    }
    static bool terang(const Graphic* g) { return g->color().a > 0.5f; }

    Motor m;
    RectTransform* cv = nullptr;
};

TEST_F(SpeedoKitTest, DialsRunClockwiseFromTheZeroMarkWithNumbersAtMajorTicks) {
    struct Kasus {
        Vector2 penuh;
        float nilai, langkah, sapu;
        std::vector<std::string> angka;
        size_t tik;
    };
    // With the centre at (600, 300) the zero mark lies 200 straight above it, hence R = 200 and a0
    // = 90. A full mark on the same spot means a whole turn of 360, and one to the right means 90.
    // Minor ticks fall halfway between the major ones: 8 numbers give 8 + 7 = 15 ticks, 10 give 10
    // + 9 = 19.
    const Kasus kasus[] = {
        {{600, 100}, 140, 20, 360, {"0", "20", "40", "60", "80", "100", "120", "140"}, 15},
        {{800, 300}, 9, 1, 90, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 19},
    };
    for (const Kasus& k : kasus) {
        const size_t awal = anak();
        const auto d = m.dash->Dial(true, 600, 300, {600, 100}, k.penuh, k.nilai, k.langkah, Color::white(),
                                    Color::white(), 999, 20, 1, 0.8f, 0.1f);
        EXPECT_NEAR(d.sapu, k.sapu, 1e-3f);
        EXPECT_NEAR(d.a0, 90, 1e-3f);
        EXPECT_NEAR(d.R, 200, 1e-3f);
        EXPECT_EQ(teks(awal), k.angka);
        EXPECT_EQ(anak() - awal - k.angka.size(), k.tik);
    }
}

TEST_F(SpeedoKitTest, BandsTakeAtLeastTwentyFourBoxesAndLieUnderTheDialsTicks) {
    auto d = m.dash->Dial(false, 600, 300, {400, 300}, {800, 300}, 100, 50, Color::white(), Color::white(), 999, 10, 1,
                          0.8f, 0.1f);
    const size_t awal = anak();
    m.dash->Pita(d, 0.8f, 0.9f, {"#ff0000"});
    EXPECT_EQ(anak() - awal, 24u);
    // urutan is the child position at which bands go in. The dial's five ticks (0, 50, 100 and two
    // halves) were the last children, so it started at awal - 5 and moves on by the 24 boxes.
    // Appending the boxes at the end instead would cover the ticks.
    EXPECT_EQ(d.urutan, static_cast<int>(awal) - 5 + 24) << "the five ticks stay on top";
    const size_t lagi = anak();
    m.dash->Pita(d, 0.6f, 0.7f, {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#ff00ff", "#ffffff"});
    // Seven colours need more than the minimum of 24: 42 boxes, six for each colour.
    EXPECT_EQ(anak() - lagi, 42u);
    // A text that is no colour gives a transparent one, so a bad entry draws nothing visible
    // instead of failing.
    EXPECT_EQ(SpeedoLCDBar::C("not a colour"), Color::clear());
}

TEST_F(SpeedoKitTest, SevenSegmentReadoutsShowTheOdometerTailAndTheSpeedWithBlanks) {
    const size_t odo = anak();
    m.dash->Digit7(600, 300, 600, 100, 6, Color::white(), true, "#000000");
    const size_t speed = anak();
    m.dash->Digit7(600, 500, 300, 100, 3, Color::white(), false, nullptr);
    // Seven figures meet a readout of six, so the leading 1 is dropped and 234567 remains. The
    // speed run pads 5 with blanks on the left instead of zeros.
    m.dash->odoKm = 1234567;
    m.dash->tampil = 5;
    langkah();
    // Reading from odo takes in both runs, 6 + 3 digits, because the speed readout was drawn later
    // on the same canvas.
    const std::vector<int> semua = digit(odo);
    ASSERT_EQ(semua.size(), 9u);
    EXPECT_EQ(std::vector<int>(semua.begin(), semua.begin() + 6), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(digit(speed), (std::vector<int>{-1, -1, 5}));
}

TEST_F(SpeedoKitTest, LampsFollowTheirKind) {
    m.dash->Lmp(100, 100, 20, "ECO", Color::white(), "eco");
    // A lamp's text is the newest child right after Lmp returns, so each has to be fetched before
    // the next lamp is drawn.
    Text* eco = cv->transform().getChild(anak() - 1)->gameObject().getComponent<Text>();
    m.dash->Lmp(200, 100, 20, "OK", Color::white(), "selalu");
    Text* selalu = cv->transform().getChild(anak() - 1)->gameObject().getComponent<Text>();
    m.dash->Lmp(300, 100, 20, "?", Color::white(), "");
    Text* kosong = cv->transform().getChild(anak() - 1)->gameObject().getComponent<Text>();
    // The eco lamp's band includes both 6 and 59 km/h; the cases sit on each side of the two
    // edges.
    const std::pair<float, bool> kasus[] = {{5, false}, {6, true}, {59, true}, {60, false}};
    for (const auto& [kmh, nyala] : kasus) {
        m.dash->tampil = kmh;
        langkah();
        EXPECT_EQ(terang(eco), nyala) << kmh;
        EXPECT_TRUE(terang(selalu));
        EXPECT_FALSE(terang(kosong));
    }
}

TEST_F(SpeedoKitTest, FuelBlocksAndRpmBarsLightByCount) {
    const size_t fuel = anak();
    m.dash->Bensin(600, 300, 40, 120, 6, Color::white(), true, Color{1, 0, 0, 1});
    // The next group's start index also ends the group before it, so the order of these drawing
    // calls must match the ranges used in the loops below.
    const size_t rpm24 = anak();
    m.dash->BarRpm(100, 400, 1100, 20, 24, Color::white(), Color{1, 0, 0, 1}, 10000);
    const size_t rpm7 = anak();
    m.dash->BarRpm(100, 500, 1100, 20, 7, Color::white(), Color{1, 0, 0, 1}, 10000);
    m.dash->bensinSisa = 1;
    langkah(10000);
    for (size_t i = fuel; i < rpm24; ++i) EXPECT_TRUE(terang(ke(i).getComponent<Image>()));
    // The normal colour is white and the warning colour pure red, so a green part of 0 marks a red
    // bar. Of 24 bars the last four are red (20 to 23), of 7 only the last; both are a sixth of
    // the count, rounded down.
    for (size_t i = rpm24; i < rpm7; ++i)
        EXPECT_EQ(ke(i).getComponent<Image>()->color().g == 0, i - rpm24 >= 20) << "bar " << i - rpm24;
    for (size_t i = rpm7; i < anak(); ++i)
        EXPECT_EQ(ke(i).getComponent<Image>()->color().g == 0, i - rpm7 == 6) << "bar " << i - rpm7;
    // One hundredth of a tank is far less than one of six blocks, but the first block stays lit
    // and changes to the empty colour.
    m.dash->bensinSisa = 0.01f;
    langkah(0);
    for (size_t i = fuel; i < rpm24; ++i) EXPECT_EQ(terang(ke(i).getComponent<Image>()), i == fuel);
    EXPECT_EQ(ke(fuel).getComponent<Image>()->color().g, 0) << "block 0 in the empty colour";
    for (size_t i = rpm24; i < anak(); ++i) EXPECT_FALSE(terang(ke(i).getComponent<Image>()));
}

TEST_F(SpeedoKitTest, ArcsNumberRingsAndChangingTexts) {
    const size_t awal = anak();
    // One segment over 0 to 180 degrees is centred at 90, straight up. Radius 50 is its inner edge
    // and 10 its thickness, so the middle lies at 50 + 10 / 2 = 55. The canvas is centred on (300,
    // 90), which makes the anchored x 0.
    auto bar = m.dash->Busur(300, 90, 50, 0, 180, 1, 10, 1, [](int) { return Color::white(); }, 5);
    ASSERT_EQ(bar->s.size(), 1u);
    RectTransform& b = RectTransform::of(bar->s[0]->gameObject());
    EXPECT_NEAR(b.anchoredPosition().x, 0, 1e-3f) << "at the middle angle, straight up";
    EXPECT_NEAR(b.anchoredPosition().y, 55, 1e-3f);
    EXPECT_NEAR(b.sizeDelta().y, 10, 1e-4f);
    // With no segments the colour function is not needed, so a null one is accepted and the result
    // is an empty list.
    EXPECT_TRUE(m.dash->Busur(300, 90, 50, 0, 180, 0, 10, 1, nullptr, 5)->s.empty());

    const size_t angka = anak();
    // First and last number are both 0, which leaves no span to spread the numbers over. A single
    // "0" is expected at the starting angle, 30.
    m.dash->AngkaBusur(300, 90, 50, 30, 150, 0, 0, 12, nullptr);
    ASSERT_EQ(anak() - angka, 1u);
    const Vector2 p = SpeedoLCDBar::Titik(300, 90, 50, 30);
    EXPECT_EQ(ke(angka).getComponent<Text>()->text(), "0");
    EXPECT_NEAR(RectTransform::of(ke(angka)).anchoredPosition().x, p.x - 300, 1e-3f);

    auto t = m.dash->TeksDinamis(300, 90, 20, Color::white(), TextAlignment::Center, false);
    EXPECT_EQ(t->t->text(), "");
    t->Set(5, "5");
    EXPECT_EQ(t->t->text(), "5");
    // The text is changed behind the helper's back so that a second write would show. Set compares
    // its key, not the text on screen, with the last one.
    t->t->setText("x");
    t->Set(5, "5");
    EXPECT_EQ(t->t->text(), "x") << "the same key writes nothing";
    EXPECT_GT(anak(), awal);
    EXPECT_EQ(m.dash->SegLit(6000, 12000, 40), 20);
    EXPECT_EQ(m.dash->SegLit(-5, 12000, 40), 0);
    // A maximum of zero must not break the division: a positive value then fills the whole bar.
    EXPECT_EQ(m.dash->SegLit(1, 0, 40), 40);
}

// ---------------------------------------------------------------------------
// The two designs

class SpeedoDesainTest : public SpeedoTest {
protected:
    void TearDown() override {
        // The clock is global. lama was taken when the fixture was constructed, before a test
        // could call jam, so this puts back the one that was current then.
        Clock::setCurrent(lama);
        SpeedoTest::TearDown();
    }
    void jam(int h, int menit) {
        Clock::setCurrent(std::make_shared<TestClock>(*DateTime::fromParts(2024, 5, 1, h, menit), TimeSpan()));
    }
    static std::vector<int> angka(const std::vector<SpeedoLCDBar::Seg7>& d, size_t n) {
        std::vector<int> out;
        // Reads the digit each cell last took on, not its stroke colours. -1 is a blank and -2 a
        // cell that has shown nothing yet.
        for (size_t i = 0; i < n && i < d.size(); ++i) out.push_back(d[i].cur);
        return out;
    }
    std::shared_ptr<Clock> lama = Clock::current();
};

TEST_F(SpeedoDesainTest, TheCurvedBarLightsItsSegmentsInThreeColoursAndBlinksTheLastFuelBlock) {
    Motor m = motor("JUPITERZ");
    SpeedoLCDBar& s = *m.dash;
    auto& seg = SpeedoUji::segmen(s);
    ASSERT_EQ(seg.size(), 30u);
    // Far above the scale, so all 30 segments light and each shows its zone: 20 normal, 5 orange,
    // 5 red.
    s.tampil = 1000;
    frames(1);
    for (int i = 0; i < 30; ++i) {
        const Color c = seg[i]->color();
        const Color ingin = i < 20 ? s.warnaNyala : i < 25 ? s.warnaOranye : s.warnaMerah;
        EXPECT_EQ(c, ingin) << i;
    }
    auto& fuel = SpeedoUji::bensin(s);
    for (const auto& b : fuel) EXPECT_EQ(b->color(), s.warnaNyala);
    s.bensinSisa = 0.15f;
    std::vector<bool> kedip;
    // The phase of the blink is not fixed here, so 40 frames are sampled and both states must turn
    // up. The other blocks have to stay dark in each of those frames.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        kedip.push_back(fuel[0]->color() == s.warnaNyala);
        for (size_t k = 1; k < fuel.size(); ++k) EXPECT_EQ(fuel[k]->color(), s.warnaMati);
    }
    EXPECT_NE(std::find(kedip.begin(), kedip.end(), true), kedip.end());
    EXPECT_NE(std::find(kedip.begin(), kedip.end(), false), kedip.end()) << "block 0 blinks";
    s.odoKm = 1234567.4;
    frames(1);
    EXPECT_EQ(SpeedoUji::odoTeks(s)->text(), "ODO 1234567");
}

TEST_F(SpeedoDesainTest, TheColourLcdTestsItsLampsThenShowsFuelClockAndOdometer) {
    // Set before the dash is built, so no frame can show the real time.
    jam(9, 5);
    Motor m = motor("CBR250RR", [](SpeedoLCDBar& s) { s.gayaBawaan = 1; });
    SpeedoLCDBar& s = *m.dash;
    frames(10);
    EXPECT_EQ(angka(SpeedoUji::jam(s), 4), (std::vector<int>{-2, -2, -2, -2})) << "lamp test: nothing shown yet";
    frames(70);
    EXPECT_EQ(angka(SpeedoUji::jam(s), 4), (std::vector<int>{-1, 9, 0, 5}));
    // The clock is replaced while the dash runs; the next frame must show it without a rebuild.
    // The hour 9 had a blank in front, 10 fills both cells.
    jam(10, 5);
    frames(1);
    EXPECT_EQ(angka(SpeedoUji::jam(s), 4), (std::vector<int>{1, 0, 0, 5}));
    EXPECT_EQ(angka(SpeedoUji::besar(s), 3), (std::vector<int>{-1, -1, 0}));

    auto& fuel = SpeedoUji::bensinLcd(s);
    // The limit is exactly zero: 0.001 keeps the first block steady at alpha 1, and only 0 makes
    // it alternate between 1 and 0.1.
    s.bensinSisa = 0.001f;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        EXPECT_FLOAT_EQ(fuel[0]->color().a, 1) << "steady just above empty";
        EXPECT_FLOAT_EQ(fuel[1]->color().a, 0.1f);
    }
    s.bensinSisa = 0;
    std::vector<float> a;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        a.push_back(fuel[0]->color().a);
    }
    EXPECT_NE(std::find(a.begin(), a.end(), 1.0f), a.end());
    EXPECT_NE(std::find(a.begin(), a.end(), 0.1f), a.end()) << "blinks at empty";

    s.odoKm = 1234567;
    frames(1);
    EXPECT_EQ(angka(SpeedoUji::odo(s), 7), (std::vector<int>{2, 3, 4, 5, 6, 7, -1}));
}

TEST_F(SpeedoDesainTest, TheEconomyBarFillsWhileTheSpeedFallsAndEmptiesStandingStill) {
    Motor m = motor("CBR250RR", [](SpeedoLCDBar& s) { s.gayaBawaan = 1; });
    SpeedoLCDBar& s = *m.dash;
    for (int i = 0; i < 150; ++i) {
        // The dash pulls tampil toward zero by itself, so it is written again before each frame to
        // give a steady fall from 200 to 51. That drives the economy value above 78 and lights all
        // 40 bars.
        s.tampil = 200 - i;  // smoothed toward zero every frame: falling fast
        frames(1);
    }
    EXPECT_GT(SpeedoUji::kmL(s), 78);
    auto& bar = SpeedoUji::barLcd(s);
    EXPECT_EQ(std::count_if(bar.begin(), bar.end(), [](const Ref<Image>& b) { return b->color().a == 1; }), 40);
    s.tampil = 0;
    // The value sinks gradually, so standing still needs many frames before it drops below 0.1 and
    // the last bar goes out.
    frames(200);
    EXPECT_LT(SpeedoUji::kmL(s), 0.1f);
    EXPECT_EQ(std::count_if(bar.begin(), bar.end(), [](const Ref<Image>& b) { return b->color().a == 1; }), 0);
}

}  // namespace
}  // namespace zup::game::test
