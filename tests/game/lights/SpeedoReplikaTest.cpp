// The stock replicas and the per-model dashes on the small test bike: which
// names draw what, the replicas' needles, digits, temperature blocks and lamp
// arch, the unit-space kit's lamp kinds, gear lamps, segment rounding,
// temperature bar and value needles, and the rpm-only view of every dash.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SpeedoFixture.h"
#include "platform/core/Transform.h"

namespace zup::game::test {
namespace {

// Names that AdaReplika accepts. Matching is exact, including letter case, and none of them begins
// with "M_".
const char* const REPLIKA[] = {"MioM3",   "VarioKarbu", "Xmax2018",   "MioSporty", "Vario150", "Vario125",
                               "LedOld",  "BeatFi",     "BeatDG1",    "BeatDG2",   "NmaxOld",  "Scoopy2017",
                               "VarioKzr", "Vario160",  "BeatESP",    "BeatKarbu", "VespaSprint", "PCX"};
const char* const MANUAL[] = {"M_AbsoluteRevo", "M_Astrea",       "M_CBIcikiwir",     "M_CRF150",   "M_Cbr250rr",
                              "M_CopperTiger",  "M_Fizr",         "M_FizrRebah",      "M_Gl100",    "M_GlW9",
                              "M_Harley",       "M_JupiterMxOld", "M_JupiterZWaskit", "M_Koso",     "M_MxKingV2",
                              "M_NinjaRROld",   "M_NinjaSS",      "M_NsrSp150",       "M_RxKing",   "M_Satria120",
                              "M_SatriaFuFi150", "M_Sonic",       "M_SupraKPH",       "M_Tiger2000", "M_Yz125",
                              "M_Zx25R"};
// The dashes that mark no rpm group.
const char* const TANPA_RPM[] = {"M_AbsoluteRevo", "M_Astrea", "M_CBIcikiwir", "M_Fizr",
                                 "M_FizrRebah",    "M_GlW9",   "M_JupiterZWaskit", "M_SupraKPH"};

// Builds a dash by its design name, writes the readout fields directly and runs the updaters
// without recomputing them. Log lines are collected as well, since the warning for an unknown name
// is part of what is tested.
class ReplikaTest : public SpeedoTest {
protected:
    void SetUp() override {
        SpeedoTest::SetUp();
        // The sink holds a pointer to this fixture, so TearDown must remove it before the fixture
        // is destroyed.
        _sink = Log::addSink([this](const LogLine& l) { _log += l.text + "\n"; });
    }
    void TearDown() override {
        Log::removeSink(_sink);
        SpeedoTest::TearDown();
    }
    Motor dengan(const std::string& nama, bool jendelaAda = true) {
        return motor("UJI", [&](SpeedoLCDBar& s) {
            asli(s);
            // Written after asli(s), so the name asked for stands whatever that call sets.
            s.desainAsli = nama;
            if (jendelaAda) s.maskJendela = jendela();
        });
    }
    static void jalan(SpeedoLCDBar& s) {
        for (const auto& f : s.UpdGaya()) f();
    }
    static Text* teks(const SpeedoLCDBar& s, const std::string& isi) {
        // Returns the first object with exactly this text, in build order. A test that adds its
        // own lamp therefore gives it a text that occurs nowhere else.
        for (const auto& r : s.SemuaObj())
            if (Text* t = r ? r->getComponent<Text>() : nullptr; t && t->text() == isi) return t;
        return nullptr;
    }
    static bool sama(const Color& a, const Color& b) {
        // Alpha is left out on purpose: a dimmed and a lit lamp of one colour compare equal, and
        // lit tells them apart.
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.01f;
    }
    static bool lit(const Graphic* g) { return g && g->color().a > 0.5f; }
    /// Needles (boxes pivoting behind their centre) of the rpm group or the whole dash.
    static std::vector<RectTransform*> jarum(const SpeedoLCDBar& s, bool rpm) {
        std::vector<RectTransform*> out;
        // A needle is known by its pivot, 0.12 of its length from the end. A box with another
        // pivot is not counted, so changing that value in the kit empties this list.
        for (const auto& r : rpm ? s.RpmObj() : s.SemuaObj())
            if (r && r->getComponent<Image>() && std::fabs(RectTransform::of(*r.get()).pivot().y - 0.12f) < 1e-4f)
                out.push_back(&RectTransform::of(*r.get()));
        return out;
    }
    static float sudut(const RectTransform* r) {
        float z = r->transform().localRotation().eulerAngles().z;
        while (z > 180) z -= 360;
        return z;
    }
    int hitungLog(const std::string& baris) const {
        int n = 0;
        for (size_t p = _log.find(baris); p != std::string::npos; p = _log.find(baris, p + 1)) ++n;
        return n;
    }
    /// The glass-space scale of the test bike's dash.
    static float skala(const SpeedoLCDBar& s) { return (600 / std::max(s.isiKaca, 0.5f)) * 1.15f / 1200; }

    std::string _log;
    int _sink = 0;
};

TEST_F(ReplikaTest, NamesChooseTheReplicaThePerModelDashOrTheStockLayoutByExactCase) {
    for (const char* n : REPLIKA) {
        EXPECT_TRUE(SpeedoLCDBar::AdaReplika(n)) << n;
        Motor m = dengan(n);
        EXPECT_GT(m.dash->SemuaObj().size(), 10u) << n;
        // LatarAngkaAsli belongs to the stock layout, so not finding it shows that the name chose
        // a design of its own.
        EXPECT_EQ(m.cari("LatarAngkaAsli"), nullptr) << n;
    }
    for (const char* n : MANUAL) {
        EXPECT_TRUE(SpeedoLCDBar::AdaManual(n)) << n;
        EXPECT_FALSE(SpeedoLCDBar::AdaReplika(n)) << n;
        Motor m = dengan(n);
        EXPECT_GT(m.dash->SemuaObj().size(), 10u) << n;
        EXPECT_EQ(m.cari("LatarAngkaAsli"), nullptr) << n;
    }
    EXPECT_EQ(hitungLog("desain manual ga dikenal"), 0) << _log;
    // Another letter case is another name: a replica's falls to the stock layout, an "M_" one to nothing.
    for (const char* n : {"miom3", "MIOM3", "m_Cbr250rr", "Beat"}) {
        EXPECT_FALSE(SpeedoLCDBar::AdaReplika(n));
        Motor m = dengan(n);
        EXPECT_NE(m.cari("LatarAngkaAsli"), nullptr) << n;
    }
    EXPECT_EQ(hitungLog("desain manual ga dikenal"), 0) << _log;
}

TEST_F(ReplikaTest, AnUnknownPerModelKeyWarnsOncePerBuildAndDrawsNothing) {
    for (const char* n : {"M_cbr250rr", "M_", "M_Vixion"}) {
        _log.clear();
        Motor m = dengan(n);
        // The line break is part of the pattern, so the warning for "M_" cannot match one for a
        // longer name.
        const std::string baris = std::string("[SpeedoLCD] desain manual ga dikenal: ") + n + "\n";
        EXPECT_EQ(hitungLog(baris), 1) << _log;
        GameObject* isi = m.cari("Isi");
        ASSERT_NE(isi, nullptr) << n;
        EXPECT_EQ(isi->transform().childCount(), 0u) << n;
        EXPECT_EQ(m.cari("LatarAngkaAsli"), nullptr) << n;
        // The log is not cleared in between, so the count of 2 is one warning from the first build
        // and one from this rebuild.
        m.dash->BangunUlang();
        EXPECT_EQ(hitungLog(baris), 2) << n;
    }
}

TEST_F(ReplikaTest, Xmax2018PointsItsRightNeedleMidScaleAtHalfRpmAndShowsRedDigits) {
    Motor m = dengan("Xmax2018");
    const auto rpm = jarum(*m.dash, true);
    ASSERT_EQ(rpm.size(), 1u);
    ASSERT_EQ(jarum(*m.dash, false).size(), 2u);
    // The scale ends at 9000, so 4500 is half of it. The needle starts at 180 and turns clockwise
    // by 270 / 2 = 135 degrees, which leaves 45.
    m.dash->dRpm = 4500;
    jalan(*m.dash);
    // Half of 270 degrees from the bottom: the needle points up and to the left.
    EXPECT_NEAR(sudut(rpm[0]), 45, 0.05f);
    m.dash->dRpm = 0;
    jalan(*m.dash);
    EXPECT_NEAR(sudut(rpm[0]), 180, 0.05f);

    const Color merah = SpeedoLCDBar::C("#ff3b30");
    const auto merahNyala = [&] {
        int n = 0;
        for (const auto& r : m.dash->SemuaObj())
            if (Image* img = r ? r->getComponent<Image>() : nullptr; img && lit(img) && sama(img->color(), merah)) ++n;
        return n;
    };
    m.dash->dKmh = 1;
    jalan(*m.dash);
    // Other red boxes may be lit too, so only the difference counts. A 1 lights two strokes and 88
    // lights fourteen, which makes 12 more.
    const int satu = merahNyala();
    m.dash->dKmh = 88;
    jalan(*m.dash);
    EXPECT_EQ(merahNyala() - satu, 14 - 2) << "two red eights where a red one was";
}

TEST_F(ReplikaTest, NmaxOldLightsItsTemperatureBlocksFromThirtyDegrees) {
    Motor m = dengan("NmaxOld");
    const float s = skala(*m.dash);
    std::vector<Image*> blok;
    for (const auto& r : m.dash->SemuaObj())
        if (Image* img = r ? r->getComponent<Image>() : nullptr) {
            const Vector2 d = RectTransform::of(*r.get()).sizeDelta();
            // The blocks measure 60 by 50 replica units, and skala gives their size on this
            // canvas.
            if (std::fabs(d.x - 60 * s) < 0.01f && std::fabs(d.y - 50 * s) < 0.01f) blok.push_back(img);
        }
    ASSERT_EQ(blok.size(), 6u);
    // 94 and 95 sit on the edge of the top block. Heat beyond it lights no more than the six, and
    // a reading below the scale lights none.
    const std::pair<int, int> kasus[] = {{32, 0}, {60, 3}, {94, 5}, {95, 6}, {130, 6}, {-10, 0}};
    for (const auto& [suhu, n] : kasus) {
        m.dash->dSuhu = suhu;
        jalan(*m.dash);
        EXPECT_EQ(std::count_if(blok.begin(), blok.end(), lit), n) << suhu;
    }
    EXPECT_TRUE(sama(blok[5]->color(), SpeedoLCDBar::C("#ff3b30")));
    EXPECT_TRUE(sama(blok[0]->color(), SpeedoLCDBar::C("#e8e8c8")));
    // Lamps of no kind stay dimmed, "selalu" lamps lit.
    EXPECT_FALSE(lit(teks(*m.dash, "TEMP")));
    EXPECT_NEAR(teks(*m.dash, "TEMP")->color().a, 0.1f, 1e-4f);
    EXPECT_TRUE(lit(teks(*m.dash, "FI")));
}

TEST_F(ReplikaTest, BeatDG2SetsItsSixLampsOnAnArch) {
    Motor m = dengan("BeatDG2");
    const float s = skala(*m.dash);
    const auto y = [&](const char* t) { return RectTransform::of(teks(*m.dash, t)->gameObject()).anchoredPosition().y; };
    const auto x = [&](const char* t) { return RectTransform::of(teks(*m.dash, t)->gameObject()).anchoredPosition().x; };
    EXPECT_NEAR(y("<"), y(">"), 1e-3f);
    // The lamps in the middle sit 245 - 187.94 = 57.06 units higher than the two arrows at the
    // ends, which share one height.
    EXPECT_NEAR(y("HI") - y("<"), (245 - 187.94f) * s, 0.05f);
    EXPECT_NEAR(y("N"), y("HI"), 1e-3f);
    EXPECT_NEAR(x(">") - x("<"), 700 * s, 0.01f);
}

TEST_F(ReplikaTest, LampKindsFollowTheirSignals) {
    Motor m = dengan("M_Cbr250rr");
    SpeedoLCDBar& s = *m.dash;
    const auto lampu = [&](const char* jenis) {
        // Adds a lamp to the finished dash and labels it with its kind. The prefix keeps the label
        // from matching a text the design already has.
        s.LU(.5f, .5f, .05f, std::string("L_") + jenis, "#ffffff", jenis);
        return teks(s, std::string("L_") + jenis);
    };
    Text* eco = lampu("eco");
    Text* shift = lampu("shift");
    Text* sein = lampu("sein");
    Text* selalu = lampu("selalu");
    Text* mati = lampu("");
    Text* iss = lampu("iss");  // the glass kit's kind, not this one's
    const std::pair<int, bool> kmh[] = {{5, false}, {6, true}, {59, true}, {60, false}};
    for (const auto& [v, on] : kmh) {
        s.dKmh = v;
        jalan(s);
        EXPECT_EQ(lit(eco), on) << v;
    }
    s.dKedip = true;
    // The shift lamp needs both an rpm above 10500 and the bright half of the blink. dKedip is set
    // first, so darkness here can come only from the rpm.
    s.dRpm = 10500;
    jalan(s);
    EXPECT_FALSE(lit(shift)) << "exactly 10500";
    s.dRpm = 10501;
    jalan(s);
    EXPECT_TRUE(lit(shift));
    s.dKedip = false;
    jalan(s);
    EXPECT_FALSE(lit(shift)) << "the blink's dark half";
    s.dKanan = true;
    s.dIss = true;
    jalan(s);
    // The turn lamp lights from dKanan although dKedip is false at this point, so in this kit it
    // does not go dark with the blink flag.
    EXPECT_TRUE(lit(sein));
    EXPECT_TRUE(lit(selalu));
    EXPECT_FALSE(lit(mati));
    EXPECT_FALSE(lit(iss));
}

TEST_F(ReplikaTest, GearLampsAndTextsFollowTheGear) {
    Motor m = dengan("M_Fizr");
    SpeedoLCDBar& s = *m.dash;
    // Both lamps are looked up before GigiU adds a gear text that also reads "N".
    Text* top = teks(s, "TOP");
    Text* n = teks(s, "N");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(n, nullptr);
    s.GigiU(.5f, .5f, .1f, "#ffffff");
    Text* gigi = nullptr;
    // GigiU's text is the newest one, so the search runs from the end and stops at the first
    // object that has a Text.
    for (auto it = s.SemuaObj().rbegin(); it != s.SemuaObj().rend() && !gigi; ++it) gigi = (*it)->getComponent<Text>();
    ASSERT_NE(gigi, nullptr);
    EXPECT_EQ(gigi->text(), "N");
    // TOP begins at gear 4 and stays lit above it. Letters are not gear numbers and leave it dark.
    const std::pair<const char*, bool> kasus[] = {{"N", false}, {"D", false}, {"1", false}, {"3", false},
                                                  {"4", true},  {"6", true},  {"R", false}};
    for (const auto& [g, on] : kasus) {
        s.dGigi = g;
        jalan(s);
        EXPECT_EQ(lit(top), on) << g;
        EXPECT_EQ(lit(n), std::string(g) == "N") << g;
        EXPECT_EQ(gigi->text(), g);
    }
    // An automatic: "N" at rest, "D" moving, and "TOP" never.
    s.dGigi = "N";
    jalan(s);
    EXPECT_EQ(gigi->text(), "N");
    s.dGigi = "D";
    jalan(s);
    EXPECT_EQ(gigi->text(), "D");
    EXPECT_FALSE(lit(top));
}

TEST_F(ReplikaTest, SegmentsRoundHalfToEvenAndTheTemperatureBarTopsRed) {
    Motor m = dengan("M_Cbr250rr");
    SpeedoLCDBar& s = *m.dash;
    // Objects are appended, so whatever lies from this index on was drawn by the next call.
    const size_t awal = s.SemuaObj().size();
    s.BusurRpm(.5f, .5f, .3f, .02f, 180, 180, 10, "#ffffff", "#ff0000", 10000);
    std::vector<Image*> seg;
    for (size_t i = awal; i < s.SemuaObj().size(); ++i) seg.push_back(s.SemuaObj()[i]->getComponent<Image>());
    ASSERT_EQ(seg.size(), 10u);
    EXPECT_TRUE(sama(seg[7]->color(), Color::white()));
    // Ten segments over 10000 rpm: 2500 is 2.5 and goes to the even 2, 3500 is 3.5 and goes to the
    // even 4. Rounding halves up would give 3 for the first.
    const std::pair<float, int> rpm[] = {{2500, 2}, {3500, 4}, {10000, 10}, {-5, 0}};
    for (const auto& [r, n] : rpm) {
        s.dRpm = r;
        jalan(s);
        EXPECT_EQ(std::count_if(seg.begin(), seg.end(), lit), n) << r;
    }
    EXPECT_TRUE(sama(seg[8]->color(), SpeedoLCDBar::C("#ff0000"))) << "the last fifth is red";

    const size_t awalSuhu = s.SemuaObj().size();
    s.BarSuhu(.5f, .5f, .03f, .14f, 5, "#2bd6ff");
    std::vector<Image*> suhu;
    for (size_t i = awalSuhu; i < s.SemuaObj().size(); ++i) suhu.push_back(s.SemuaObj()[i]->getComponent<Image>());
    ASSERT_EQ(suhu.size(), 5u);
    EXPECT_LT(RectTransform::of(suhu[0]->gameObject()).anchoredPosition().y,
              RectTransform::of(suhu[4]->gameObject()).anchoredPosition().y) << "segment 0 is the lowest";
    // The bar runs from 40 to 100 degrees: 70 is half of it, 2.5 of 5 segments, and rounds to 2.
    // Readings outside are held at 0 or 5.
    const std::pair<int, int> kasus[] = {{40, 0}, {20, 0}, {100, 5}, {130, 5}, {70, 2}};
    for (const auto& [c, n] : kasus) {
        s.dSuhu = c;
        jalan(s);
        EXPECT_EQ(std::count_if(suhu.begin(), suhu.end(), lit), n) << c;
    }
    s.dSuhu = 100;
    jalan(s);
    EXPECT_TRUE(sama(suhu[4]->color(), SpeedoLCDBar::C("#ff3b30")));
    EXPECT_TRUE(sama(suhu[3]->color(), SpeedoLCDBar::C("#2bd6ff")));
}

TEST_F(ReplikaTest, ValueNeedlesReadFuelTemperatureAndVoltsWithinTheirDials) {
    Motor m = dengan("M_Harley");
    SpeedoLCDBar& s = *m.dash;
    // 11.0 volts is empty and 15.0 is full, in tenths: (130 - 110) / 40 = 0.5. The temperature
    // below uses (c - 40) / 60, so 70 is also the middle.
    const std::pair<int, float> volt[] = {{110, 0}, {100, 0}, {130, 0.5f}, {150, 1}, {170, 1}};
    for (const auto& [v, f] : volt) {
        s.dVolt10 = v;
        EXPECT_FLOAT_EQ(s.Volt01(), f) << v;
    }
    const std::pair<int, float> suhu[] = {{40, 0}, {70, 0.5f}, {100, 1}, {120, 1}};
    for (const auto& [c, f] : suhu) {
        s.dSuhu = c;
        EXPECT_FLOAT_EQ(s.Suhu01(), f) << c;
    }
    // Four needles: speed, rpm, fuel, volts; the volt needle is the last made.
    const auto semua = jarum(s, false);
    ASSERT_EQ(semua.size(), 4u);
    // jarum keeps the build order, so the count is asserted first; another needle added to the
    // design would shift this index.
    RectTransform* v = semua[3];
    s.dVolt10 = 110;
    jalan(s);
    EXPECT_NEAR(sudut(v), 60, 0.05f) << "empty leans left";
    s.dVolt10 = 150;
    jalan(s);
    EXPECT_NEAR(sudut(v), -60, 0.05f) << "full leans right";
}

TEST_F(ReplikaTest, ScaleNumbersAndRedZonesOfTheCatalogue) {
    Motor mx = dengan("M_MxKingV2");
    for (int b = 1; b <= 12; ++b) {
        Text* t = teks(*mx.dash, std::to_string(b));
        ASSERT_NE(t, nullptr) << b;
        // 9 still has the normal colour; red starts at 10.
        EXPECT_TRUE(sama(t->color(), SpeedoLCDBar::C(b > 9 ? "#ff3b30" : "#9fb6d8"))) << b;
    }
    for (const char* n : {"M_SatriaFuFi150", "M_Yz125"}) {
        Motor m = dengan(n);
        // Well past the top of the scale, so a red zone would have to show. The minimum of 18
        // segments keeps the loop from succeeding on an empty group.
        m.dash->dRpm = 20000;
        jalan(*m.dash);
        int seg = 0;
        for (const auto& r : m.dash->RpmObj())
            if (Image* img = r ? r->getComponent<Image>() : nullptr) {
                ++seg;
                EXPECT_FALSE(sama(img->color(), SpeedoLCDBar::C("#ff3b30"))) << n;
            }
        EXPECT_GE(seg, 18) << n;
    }
}

TEST_F(ReplikaTest, TheRpmOnlyViewKeepsTheRpmGroupOrFallsBackToItsOwnReadout) {
    SpeedoLCDBar::Setelan set;
    set.tampil = 1;
    // Saved under the id that dengan gives the bike, and before the dash is built, so each build
    // finds the rpm-only setting.
    SpeedoLCDBar::SimpanSetelan("UJI", &set);
    for (const char* n : MANUAL) {
        // Names are compared as strings, because comparing the two char pointers would compare
        // addresses.
        const bool tanpa = std::find_if(std::begin(TANPA_RPM), std::end(TANPA_RPM),
                                        [&](const char* t) { return std::string(t) == n; }) != std::end(TANPA_RPM);
        Motor m = dengan(n);
        EXPECT_FALSE(m.dash->RpmObj().empty()) << n;
        EXPECT_EQ(m.cari("RpmCadangan") != nullptr, tanpa) << n;
        int tampak = 0, rpmTampak = 0;
        for (const auto& r : m.dash->SemuaObj()) {
            // The window and its frame are not part of the readout and may stay visible, so they
            // are left out. Among the rest, each active object must belong to the rpm group.
            if (!r || !r->activeInHierarchy() || r->name() == "Jendela" || r->name() == "BingkaiRGB") continue;
            ++tampak;
            rpmTampak += std::find(m.dash->RpmObj().begin(), m.dash->RpmObj().end(), r) != m.dash->RpmObj().end();
        }
        EXPECT_EQ(tampak, rpmTampak) << n << ": only the rpm group (or the fallback readout) shows";
        EXPECT_GT(tampak, 0) << n;
    }
}

}  // namespace
}  // namespace zup::game::test
