// The panel designs beyond the first two on the small test bike: which design
// a value builds, the rpm bars, the shift-light counts and their order, the
// blue dial's needle at its stop, the compass and the EV battery cells.
#include <algorithm>
#include <cmath>

#include "SpeedoFixture.h"
#include "game/lights/SpeedoGayaLain.h"
#include "platform/core/Transform.h"
#include "platform/text/Culture.h"

namespace zup::game::test {
namespace {

using G = SpeedoLCDBar::GayaSpeedo;

// Installs the builder of the further designs before each test and takes it out afterwards. The
// tests write readout fields such as dRpm or dBensin by hand and then call jalan; nothing
// recomputes those fields in between, so the written value is what the updaters draw.
class GayaLainTest : public SpeedoTest {
protected:
    void SetUp() override {
        SpeedoTest::SetUp();
        SpeedoGayaLain::Pasang();
    }
    void TearDown() override {
        // desain() is reached without a dash, so the hook outlives the dash a test built. Clearing
        // it keeps the builder out of fixtures that never call Pasang.
        SpeedoLCDBar::desain().bangunGayaLain = nullptr;
        SpeedoTest::TearDown();
    }
    // Design and window go in through the callback because motor() returns a dash that is already
    // drawn: the tests look up labels and boxes on the result at once.
    Motor dengan(G g) {
        return motor("UJI", [g](SpeedoLCDBar& s) {
            s.gayaBawaan = static_cast<int>(g);
            s.maskJendela = jendela();
        });
    }
    static void jalan(SpeedoLCDBar& s) {
        for (const auto& f : s.UpdGaya()) f();
    }
    /// Boxes of the size among the drawn objects (rpm-marked ones only when asked), in build order.
    static std::vector<Image*> kotakUkuran(const SpeedoLCDBar& s, Vector2 uk, bool rpm = false) {
        std::vector<Image*> out;
        for (const auto& r : rpm ? s.RpmObj() : s.SemuaObj())
            if (GameObject* go = r.get())
                if (Image* img = go->getComponent<Image>()) {
                    const Vector2 d = RectTransform::of(*go).sizeDelta();
                    // A box is recognised by its drawn size alone, both sides within 0.01. If a
                    // design changes that size the list comes back shorter, which is why callers
                    // assert the count before they index into it.
                    if (std::fabs(d.x - uk.x) < 0.01f && std::fabs(d.y - uk.y) < 0.01f) out.push_back(img);
                }
        return out;
    }
    /// The digits shown by the seven-segment run whose first upright stroke has the size (-1 blank).
    static std::vector<int> digitDari(const SpeedoLCDBar& s, Vector2 tegak, int jumlah) {
        const auto& semua = s.SemuaObj();
        size_t awal = semua.size();
        // The first stroke of a digit is not an upright, so the first box of the upright size is
        // stroke 1 and the run starts one object earlier. Beginning at i = 1 keeps i - 1 from
        // wrapping. Without a match awal stays at semua.size(), the loop below does not run and
        // the result is empty.
        for (size_t i = 1; i < semua.size() && awal == semua.size(); ++i) {
            const Vector2 d = RectTransform::of(*semua[i].get()).sizeDelta();
            if (std::fabs(d.x - tegak.x) < 0.01f && std::fabs(d.y - tegak.y) < 0.01f) awal = i - 1;
        }
        std::vector<int> out;
        for (int k = 0; k < jumlah && awal + 7 * static_cast<size_t>(k + 1) <= semua.size(); ++k) {
            int pola = 0;
            for (int j = 0; j < 7; ++j)
                if (semua[awal + 7 * static_cast<size_t>(k) + static_cast<size_t>(j)]->getComponent<Image>()->color().a > 0.5f)
                    pola |= 1 << j;
            // Bit j of pola is stroke j, and the position of the pattern in POLA7 is the digit. An
            // 8 has all seven strokes lit and gives 127; a pattern outside the table becomes -9,
            // so it cannot pass for a blank or a digit.
            const auto it = std::find(SpeedoLCDBar::POLA7.begin(), SpeedoLCDBar::POLA7.end(), pola);
            out.push_back(pola == 0 ? -1 : it == SpeedoLCDBar::POLA7.end() ? -9 : int(it - SpeedoLCDBar::POLA7.begin()));
        }
        return out;
    }
    static int nyala(const std::vector<Image*>& v) {
        int n = 0;
        for (const Image* i : v) n += i->color().a > 0.5f ? 1 : 0;
        return n;
    }
};

TEST_F(GayaLainTest, EveryValueOutsideTwoToSevenBuildsTheEvDash) {
    Motor m = motor("UJI", [](SpeedoLCDBar& s) { s.gayaBawaan = static_cast<int>(G::Tanpa); });
    ASSERT_NE(m.kanvas(), nullptr);
    // Shows that the canvas starts without the label, so a READY found after the first direct call
    // to BangunGayaLain was drawn by that call.
    EXPECT_EQ(m.cari("READY"), nullptr);
    for (int g : {8, 42, -3}) {
        SpeedoGayaLain::BangunGayaLain(*m.dash, m.kanvas(), 180, g);
        EXPECT_NE(m.cari("READY"), nullptr) << g;
    }
    Motor led = dengan(G::VarioLed);
    EXPECT_EQ(led.cari("READY"), nullptr);
    EXPECT_NE(led.cari("ODO"), nullptr);
}

TEST_F(GayaLainTest, VarioLedLightsItsTwentySixRpmBarsByTwelveThousand) {
    Motor m = dengan(G::VarioLed);
    // The 26 rpm bars are the marked boxes that are not the rim (2.5 long) or a number.
    const auto bar = [&] {
        std::vector<Image*> out;
        for (const auto& r : m.dash->RpmObj())
            if (Image* img = r ? r->getComponent<Image>() : nullptr)
                if (RectTransform::of(*r.get()).sizeDelta().y > 3) out.push_back(img);
        return out;
    };
    ASSERT_EQ(bar().size(), 26u);
    // Full scale is 12000 rpm over 26 bars: 6000 gives 6000 / 12000 * 26 = 13, and 15000 is held
    // at 26.
    const std::pair<float, int> kasus[] = {{12000, 26}, {15000, 26}, {6000, 13}, {0, 0}};
    for (const auto& [rpm, n] : kasus) {
        m.dash->dRpm = rpm;
        jalan(*m.dash);
        EXPECT_EQ(nyala(bar()), n) << rpm;
    }
}

TEST_F(GayaLainTest, ShiftLightsCountInSinglePrecisionAndCloseInTowardsTheMiddle) {
    // 8400 rpm tells the two rules apart: it lights one of five lamps but none of seven, whose
    // first lamp comes by 8500. Values past either end are held, so 20000 gives 5 and -100 gives
    // 0.
    const std::pair<float, int> lima[] = {{8400, 1}, {8000, 0}, {12000, 5}, {20000, 5}, {-100, 0}};
    for (const auto& [rpm, n] : lima) EXPECT_EQ(SpeedoGayaLain::JumlahShift5(rpm), n) << rpm;
    const std::pair<float, int> tujuh[] = {{8400, 0}, {8500, 1}, {13100, 7}, {14000, 7}};
    for (const auto& [rpm, n] : tujuh) EXPECT_EQ(SpeedoGayaLain::JumlahShift7(rpm), n) << rpm;

    Motor tft = dengan(G::TftLengkung);
    std::vector<Image*> shift = kotakUkuran(*tft.dash, {18, 6}, true);
    const std::vector<Image*> tengah = kotakUkuran(*tft.dash, {34, 6}, true);
    ASSERT_EQ(shift.size(), 4u);
    ASSERT_EQ(tengah.size(), 1u);
    // The wide middle lamp was found separately by its size. Putting it at index 2 restores the
    // row, with 0 and 4 as the ends and 2 as the centre.
    shift.insert(shift.begin() + 2, tengah[0]);
    tft.dash->dRpm = 9400;  // two lit: the outermost pair
    jalan(*tft.dash);
    EXPECT_EQ(nyala(shift), 2);
    EXPECT_GT(shift[0]->color().a, 0.5f);
    EXPECT_GT(shift[4]->color().a, 0.5f);
    EXPECT_LT(tengah[0]->color().a, 0.5f);

    Motor racing = dengan(G::TftRacing);
    // JumlahShift7 counts to seven but six boxes have this size, so the list is not the whole row.
    // The check holds because the one lamp lit at 8500 rpm is the first in it.
    const std::vector<Image*> tujuhLampu = kotakUkuran(*racing.dash, {18, 6}, true);
    ASSERT_EQ(tujuhLampu.size(), 6u);
    racing.dash->dRpm = 8500;
    jalan(*racing.dash);
    EXPECT_EQ(nyala(tujuhLampu), 1);
    EXPECT_GT(tujuhLampu[0]->color().a, 0.5f) << "the left-most lights first";
}

TEST_F(GayaLainTest, TheBlueDialsNeedleStopsAtTheLastMark) {
    Motor m = dengan(G::JarumBiru);
    const std::vector<Image*> jarum = kotakUkuran(*m.dash, {4.5f, 140});
    ASSERT_EQ(jarum.size(), 1u);
    const auto sudut = [&] {
        float z = jarum[0]->transform().localRotation().eulerAngles().z;
        // Brings the angle from 0..360 to -180..180, so the needle's right stop reads -90 and not
        // 270.
        return z > 180 ? z - 360 : z;
    };
    // The scale turns 180 degrees over 140 km/h, z = 90 - kmh * 180 / 140: 70 gives 0 and 140
    // gives -90. At 200 the needle stays at -90.
    const std::pair<float, float> kasus[] = {{200, -90}, {140, -90}, {70, 0}, {0, 90}};
    for (const auto& [kmh, z] : kasus) {
        m.dash->tampil = kmh;
        jalan(*m.dash);
        EXPECT_NEAR(sudut(), z, 0.01f) << kmh;
    }
}

TEST_F(GayaLainTest, TheBlueDialsVoltsFollowThePhonesDecimalSeparator) {
    const Culture semula = Culture::current();
    const std::pair<const Culture*, const char*> kasus[] = {{&Culture::invariant(), "12.9"},
                                                            {&Culture::indonesian(), "12,9"}};
    for (const auto& [budaya, teks] : kasus) {
        Culture::setCurrent(*budaya);
        Motor m = dengan(G::JarumBiru);
        m.dash->dVolt10 = 129;
        jalan(*m.dash);
        bool ada = false;
        for (const auto& r : m.dash->SemuaObj())
            if (Text* t = r ? r->getComponent<Text>() : nullptr) ada = ada || t->text() == teks;
        EXPECT_TRUE(ada) << teks;
        // dVolt10 counts tenths of a volt, so 5 must read as 0.5 with its leading zero. teks[2] is
        // the separator taken from the expected "12.9" or "12,9".
        m.dash->dVolt10 = 5;
        jalan(*m.dash);
        ada = false;
        for (const auto& r : m.dash->SemuaObj())
            if (Text* t = r ? r->getComponent<Text>() : nullptr) ada = ada || t->text() == std::string("0") + teks[2] + "5";
        EXPECT_TRUE(ada) << "half a volt";
    }
    // The culture is global, so later tests would inherit the last one set. The loop uses EXPECT
    // and not ASSERT, which lets a failed match still reach this line.
    Culture::setCurrent(semula);
}

TEST_F(GayaLainTest, TheCompassLightsTheNearestQuarterWithHalvesToEven) {
    // The heading is divided by 90 and rounded, and quarters 0, 1, 2, 3 light lamps 0, 3, 1, 2. 45
    // is 0.5 and goes to quarter 0, 135 is 1.5 and goes to quarter 2, and 359 wraps round to lamp
    // 0.
    const std::pair<float, int> kasus[] = {{44, 0}, {46, 3}, {45, 0}, {135, 1}, {180, 1}, {270, 2}, {359, 0}};
    for (const auto& [h, lampu] : kasus) EXPECT_EQ(SpeedoGayaLain::ArahKompas(h), lampu) << h;
}

TEST_F(GayaLainTest, TheDigitalDashShowsTheClockWithoutBlanksAndTheTemperatureTail) {
    Motor m = dengan(G::BebekDigital);
    m.dash->dMenitHari = 9 * 60 + 5;
    m.dash->dSuhu = 105;
    jalan(*m.dash);
    EXPECT_EQ(digitDari(*m.dash, {4, 26.0f / 2 - 4.4f}, 4), (std::vector<int>{0, 9, 0, 5}));
    // Two digits cannot hold 105, so the tail 05 is shown, and its zero is blanked as a leading
    // one. The clock above keeps its leading zero; the differing stroke sizes tell the two runs
    // apart.
    EXPECT_EQ(digitDari(*m.dash, {3, 22.0f / 2 - 3.3f}, 2), (std::vector<int>{-1, 5}));
    m.dash->dMenitHari = 23 * 60 + 59;
    m.dash->dSuhu = 38;
    jalan(*m.dash);
    EXPECT_EQ(digitDari(*m.dash, {4, 26.0f / 2 - 4.4f}, 4), (std::vector<int>{2, 3, 5, 9}));
    EXPECT_EQ(digitDari(*m.dash, {3, 22.0f / 2 - 3.3f}, 2), (std::vector<int>{3, 8}));
}

TEST_F(GayaLainTest, AnAlmostEmptyEvBatteryKeepsOneCellLit) {
    Motor m = dengan(G::EvReady);
    const std::vector<Image*> sel = kotakUkuran(*m.dash, {34, 12});
    ASSERT_EQ(sel.size(), 4u);
    // 0.004 of four cells would round to none, yet one stays lit until the charge is exactly 0.
    const std::pair<float, int> kasus[] = {{0.004f, 1}, {0, 0}, {0.5f, 2}, {1, 4}};
    for (const auto& [bensin, n] : kasus) {
        m.dash->dBensin = bensin;
        jalan(*m.dash);
        EXPECT_EQ(nyala(sel), n) << bensin;
    }
    m.dash->dBensin = 0.004f;
    jalan(*m.dash);
    EXPECT_EQ(digitDari(*m.dash, {4, 26.0f / 2 - 4.4f}, 3), (std::vector<int>{-1, -1, 0})) << "the percent reads 0";
}

}  // namespace
}  // namespace zup::game::test
