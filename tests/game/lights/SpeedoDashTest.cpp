// The speedometer dash's spine: mounting on the glass, the canvas and its
// guard, the readout (speed snap, multiplier, odometer), the stock design's
// needles and digits, the window's content box and the empty choice.
#include <cmath>

#include "SpeedoFixture.h"
#include "game/hud/widgets/SpeedometerUI.h"
#include "platform/ui/Mask.h"

namespace zup::game::test {
namespace {

using Gaya = SpeedoLCDBar::GayaSpeedo;

// Collects the value each digit currently shows, where -1 stands for a blank place.
std::vector<int> angka(const std::vector<SpeedoLCDBar::Seg7>& d) {
    std::vector<int> out;
    for (const auto& s : d) out.push_back(s.cur);
    return out;
}

TEST_F(SpeedoTest, MountsOnTheGlassWithOneLogLineAndKeepsTheCanvasWhereItPutIt) {
    // The capture opens before the bike is built, because motor() runs the frame in which the dash
    // mounts and logs.
    LogCapture log;
    Motor m = motor();
    ASSERT_TRUE(m.dash->Siap());
    ASSERT_NE(m.kanvas(), nullptr);
    EXPECT_EQ(m.kanvas()->gameObject().name(), "SpeedoLCD_Canvas");
    EXPECT_EQ(m.kanvas()->transform().parent(), &m.kaca->transform());
    EXPECT_TRUE(log.contains("[SpeedoLCD] RxKing di RxKing: canvas posRoot=("));
    EXPECT_TRUE(log.contains("(target posePos=(0.0000, 0.0000, 0.0000), poseSiap=False)"));
    // 600 canvas units span the glass width times isiKaca.
    const float lebarDunia = 600 * m.kanvas()->transform().lossyScale().x;
    // The glass is 0.16 wide, so the canvas spans 0.16 x 0.92 = 0.1472. The height keeps the
    // glass's proportions: 600 x 0.08 / 0.16 = 300 units.
    EXPECT_NEAR(lebarDunia, 0.16f * 0.92f, 1e-4f);
    EXPECT_NEAR(m.kanvas()->sizeDelta().y, 300, 0.5f);

    const Vector3 asal = m.kanvas()->transform().localPosition();
    // The canvas is pushed away twice, along different axes. The guard must put it back within a
    // frame both times, yet warn only for the first.
    m.kanvas()->transform().setLocalPosition(asal + Vector3{0.01f, 0, 0});
    frames(1);
    EXPECT_LT((m.kanvas()->transform().localPosition() - asal).magnitude(), 1e-6f);
    m.kanvas()->transform().setLocalPosition(asal + Vector3{0, 0.02f, 0});
    frames(1);
    EXPECT_LT((m.kanvas()->transform().localPosition() - asal).magnitude(), 1e-6f);
    int peringatan = 0;
    for (const LogLine& l : log.lines())
        if (l.text.find("canvas digeser pihak lain di RxKing: localPos (") != std::string::npos) ++peringatan;
    EXPECT_EQ(peringatan, 1) << "one warning per dash";
}

// Each case has its own scope, so a log capture sees only the lines of its own bike. A missing
// glass or mesh switches the dash off; a glass that is too small leaves it ready but without a
// canvas.
TEST_F(SpeedoTest, AGlassThatIsMissingWithoutMeshOrTooSmallLeavesThePlainBike) {
    {
        LogCapture log;
        Motor m = motor("A", [](SpeedoLCDBar& s) { s.namaKaca = "Stang/kaca"; });
        EXPECT_TRUE(log.contains("[SpeedoLCD] Kaca 'Stang/kaca' ga ketemu di RxKing"));
        EXPECT_FALSE(m.dash->enabled());
        EXPECT_EQ(m.kanvas(), nullptr);
    }
    {
        LogCapture log;
        Motor m = motor("B", [](SpeedoLCDBar&) {}, {0.0008f, 0.0008f, 0.0002f});
        EXPECT_TRUE(log.contains("[SpeedoLCD] Kaca terlalu kecil"));
        EXPECT_TRUE(m.dash->Siap()) << "mounted, drawing nothing";
        EXPECT_EQ(m.kanvas(), nullptr);
        // A dash without a canvas still gets its frames and has to get through them.
        frames(3);
    }
    {
        Motor m = motor("C", [](SpeedoLCDBar& s) { s.namaKaca = "Front_Steering/kacaspeedometer"; });
        EXPECT_NE(m.kanvas(), nullptr) << "a path: the first name anywhere, then children";
    }
    {
        LogCapture log;
        // The settings callback runs before the dash's first frame, so the mesh parts are gone by
        // the time it looks for them.
        Motor m = motor("D", [](SpeedoLCDBar& s) {
            GameObject& kaca = SpeedoLCDBar::CariAnak(&s.transform(), "kacaspeedometer")->gameObject();
            destroyImmediate(kaca.getComponent<MeshRenderer>());
            destroyImmediate(kaca.getComponent<MeshFilter>());
        });
        EXPECT_TRUE(log.contains("[SpeedoLCD] Kaca ga punya mesh"));
        EXPECT_FALSE(m.dash->enabled());
    }
}

TEST_F(SpeedoTest, AStoppedBikeSnapsToZeroAndLightsTheIdleStopLamp) {
    Motor m = motor("RXKING", asli);
    m.dash->tampil = 0.45f;
    frames(1);
    // The comparison is exact on purpose. Smoothing alone would leave a small remainder after one
    // frame, while the snap gives a true 0.
    EXPECT_EQ(m.dash->tampil, 0.0f);
    EXPECT_EQ(m.dash->dKmh, 0);
    EXPECT_TRUE(m.dash->dIss);
    EXPECT_EQ(m.dash->dGigi, "N");
}

TEST_F(SpeedoTest, TheMultiplierIsTheTemplatesWithoutTheHudAndTheHudsWithIt) {
    Motor m = motor(
        "RXKING",
        [](SpeedoLCDBar& s) {
            asli(s);
            s.pengaliKecepatan = 3;
        },
        {0.16f, 0.08f, 0.004f}, true);
    m.body->setVelocity({0, 0, 10});
    frames(60);
    // The velocity is set again just before the measured frame, so the reading belongs to exactly
    // 10.
    m.body->setVelocity({0, 0, 10});
    frames(1);
    // 10 x 3 = 30: with no HUD in the scene the dash's own multiplier counts.
    EXPECT_NEAR(m.dash->tampil, 30, 0.5f);
    EXPECT_GT(m.dash->odoKm, 0.0) << "distance runs without the multiplier";
    EXPECT_LT(m.dash->bensinSisa, 1.0f);
    GameObject* hud = GameObject::create("Speedo");
    hud->addComponent<SpeedometerUI>()->speedMultiplier = 2;
    // The HUD component is switched off and its multiplier must still be found and used.
    hud->getComponent<SpeedometerUI>()->setEnabled(false);
    for (int i = 0; i < 60; ++i) {
        m.body->setVelocity({0, 0, 10});
        frames(1);
    }
    // 10 x 2 = 20: the HUD's multiplier replaces the dash's 3 and is not combined with it.
    EXPECT_NEAR(m.dash->tampil, 20, 0.5f);
    EXPECT_EQ(m.dash->dGigi, "D");
    destroyImmediate(hud);
}

// Negative numbers show as 0, and zero still shows one digit. A number too long for its places
// loses its leading digits, so 1234 in three places reads 234. Only leading places go blank: 40
// keeps its final 0.
TEST_F(SpeedoTest, NumbersShowRightAlignedWithBlankLeadingPlaces) {
    struct Kasus {
        int n, jumlah;
        std::vector<int> tampil;
    };
    const Kasus kasus[] = {{0, 3, {-1, -1, 0}}, {-7, 3, {-1, -1, 0}}, {1234, 3, {2, 3, 4}},
                           {5, 3, {-1, -1, 5}}, {40, 3, {-1, 4, 0}},  {1234567, 6, {2, 3, 4, 5, 6, 7}}};
    for (const Kasus& k : kasus) {
        std::vector<SpeedoLCDBar::Seg7> d(k.jumlah);
        SpeedoLCDBar::TampilAngka(d, k.n, k.jumlah);
        EXPECT_EQ(angka(d), k.tampil) << k.n;
    }
}

TEST_F(SpeedoTest, TheStockLookDrawsTwoNeedlesAndThreeDigitsThatFollowTheSpeed) {
    Motor m = motor("BEAT", asli);
    EXPECT_EQ(m.dash->GayaTerbangun(), 9);
    int jarum = 0, seg = 0;
    for (size_t i = 0; i < m.kanvas()->transform().childCount(); ++i) {
        const std::string& n = m.kanvas()->transform().getChild(i)->gameObject().name();
        jarum += n == "JarumAsli";
        seg += n == "SegAsli";
    }
    EXPECT_EQ(jarum, 2);
    // Three digits of seven segments each. Unlit segments exist as objects too, so the count does
    // not depend on the number shown.
    EXPECT_EQ(seg, 21);
    EXPECT_NE(m.cari("LatarAngkaAsli"), nullptr);
    EXPECT_NE(m.cari("PorosAsli"), nullptr);
    EXPECT_EQ(m.cari("Jendela"), nullptr) << "the stock look never gets a window";

    GameObject* speed = m.cari("JarumAsli");
    // The angle at standstill is read first, so the turn can be measured from it whatever way the
    // needle picture points.
    const float nol = speed->transform().localEulerAngles().z;
    m.dash->tampil = 70;
    frames(1);
    // 56 is 70 x 0.8: one frame of 0.02 s takes the shown speed a fifth of the way down to 0.
    EXPECT_EQ(m.dash->dKmh, 56) << "smoothed toward 0 without a body";
    // Clockwise from the zero mark by sweep x 56 / 140; the marks are 2 x 0.2 glass widths apart
    // around a pivot 0.2 above them: (0.2 * 600 / 0.92, 0.2 * 300 / 0.92) each way.
    const float a0 = std::atan2(-0.2f * 300, -0.2f * 600) * 180 / 3.14159265f;
    // The zero mark lies at about -153.4 degrees and the maximum at about -26.6. Their difference
    // of -126.9 wraps to a clockwise sweep of 233.1 degrees. Adding 720 keeps the value positive,
    // because fmod keeps the sign of its first argument.
    const float sapu = std::fmod(a0 - std::atan2(-0.2f * 300, 0.2f * 600) * 180 / 3.14159265f + 720, 360.0f);
    // Angles grow anticlockwise, so a clockwise turn is the old angle minus the new. At 56 it
    // should be 233.1 x 56 / 140, about 93.3 degrees.
    const float putar = std::fmod(nol - speed->transform().localEulerAngles().z + 720, 360.0f);
    EXPECT_NEAR(putar, sapu * m.dash->tampil / 140, 0.3f);
    int nyala = 0;
    for (size_t i = 0; i < m.kanvas()->transform().childCount(); ++i) {
        GameObject& o = m.kanvas()->transform().getChild(i)->gameObject();
        // Lit and unlit segments differ only in their alpha, so the test counts those above one
        // half.
        if (o.name() == "SegAsli" && o.getComponent<Image>()->color().a > 0.5f) ++nyala;
    }
    EXPECT_EQ(nyala, 5 + 6) << "a blank, a 5 and a 6";
}

TEST_F(SpeedoTest, ANeedleWhoseMarksCoincideSweepsAWholeTurn) {
    Motor m = motor("BEAT", [](SpeedoLCDBar& s) {
        asli(s);
        s.jarumPoros = {0.5f, 0.5f};
        s.jarumNol = {0.5f, 0.1f};
        // Equal marks give an angle difference of 0, which has to be read as 360 degrees.
        // Otherwise the needle would never move.
        s.jarumMaks = {0.5f, 0.1f};
        s.jarumNilaiMaks = 100;
    });
    m.dash->tampil = 50;  // halfway round a whole turn: straight down
    frames(1);
    // The speed is read back after the frame, because smoothing has already brought 50 down to
    // about 40.
    const float t = m.dash->tampil / 100;
    // The zero mark is straight above the pivot, at 90 degrees, and the last 90 is taken off
    // because the needle points up when unrotated. With t at 0.4 the result is -144 degrees.
    const float ingin = 90 - 360 * t - 90;
    const float z = m.cari("JarumAsli")->transform().localEulerAngles().z;
    EXPECT_NEAR(std::fmod(z - ingin + 720, 360.0f), 0, 0.3f);
}

TEST_F(SpeedoTest, TheEmptyChoiceHidesTheGlassAndShowsThePlainBackdrop) {
    Motor m = motor("JUPITERZ", [](SpeedoLCDBar& s) {
        s.gayaBawaan = 10;
        s.materialLatar = std::make_shared<Material>();
        // A window is supplied as well, to show that the empty choice builds nothing even when it
        // could.
        s.maskJendela = jendela();
    });
    EXPECT_EQ(m.dash->GayaTerbangun(), 10);
    // Only the renderer is switched off. The glass object has to stay active, because the canvas
    // and the backdrop are its children and would vanish with it.
    EXPECT_FALSE(m.kaca->getComponent<MeshRenderer>()->enabled);
    Transform* latar = SpeedoLCDBar::CariAnak(&m.kaca->transform(), "SpeedoLCD_Latar");
    ASSERT_NE(latar, nullptr);
    EXPECT_TRUE(latar->gameObject().activeSelf());
    EXPECT_FALSE(latar->gameObject().getComponent<MeshRenderer>()->hasPropertyBlock());
    EXPECT_EQ(m.kanvas()->transform().childCount(), 0u);
    // The backdrop sits behind the glass, away from the rider.
    const Vector3 n = m.kanvas()->transform().forward();
    // The canvas's forward points away from the rider, so a positive distance along it means
    // behind the glass.
    EXPECT_GT(Vector3::dot(latar->position() - m.kaca->transform().position(), n), 0.0006f);
}

TEST_F(SpeedoTest, TheContentBoxIsTheWholeWindowWhenTooNarrowAndACentredBandWhenTooTall) {
    struct Kasus {
        Vector4 kotak;
        Vector2 pos;    // anchored position of "Isi" in window units
        float skala;    // its scale
        float tinggi;   // its height in canvas units
    };
    // The whole glass in canvas units, about 652 x 326. The canvas covers 0.92 of the glass, so
    // the window is larger than the canvas's 600 x 300.
    const float Ww = 600 / 0.92f, Wh = 300 / 0.92f;
    const Kasus kasus[] = {
        // 0.04 wide: the whole window, whose height is within 0.62 x its width.
        {{0.3f, 0, 0.34f, 1}, {0, 0}, Ww / 600, 300},
        // A tall box: a band 0.62 x its width, centred on the box's middle.
        {{0.1f, 0.1f, 0.3f, 0.9f}, {Ww * (0.2f - 0.5f), 0}, 0.2f * Ww / 600, 0.62f * 600},
        {{0, 0, 1, 0.4f}, {0, Wh * (0.5f - 0.2f)}, Ww / 600, 0.4f * Wh * 600 / Ww},
    };
    for (const Kasus& k : kasus) {
        // Clears the dash's shared state, so each row starts fresh. The bike is destroyed at the
        // end of the row for the same reason.
        SpeedoLCDBar::ResetStatis();
        Motor m = motor("JUPITERZ", [&](SpeedoLCDBar& s) {
            s.maskJendela = jendela();
            s.isiKotak = k.kotak;
        });
        GameObject* isi = m.cari("Isi");
        ASSERT_NE(isi, nullptr);
        RectTransform& rt = RectTransform::of(*isi);
        // For the tall box the middle is at 0.2 of the width, so x is 652 x (0.2 - 0.5), about
        // -196.
        EXPECT_NEAR(rt.anchoredPosition().x, k.pos.x, 0.05f);
        // Box coordinates run down from the top while anchored positions run up. The strip in the
        // top 0.4 has its middle at 0.2 and lands at 326 x 0.3, about +98.
        EXPECT_NEAR(rt.anchoredPosition().y, k.pos.y, 0.05f);
        EXPECT_NEAR(isi->transform().localScale().x, k.skala, 1e-4f);
        // The size is measured before scaling. The strip is 0.4 x 326, about 130 units high on the
        // glass; divided by its scale of 1.087 that is 120.
        EXPECT_NEAR(rt.sizeDelta().y, k.tinggi, 0.05f);
        EXPECT_TRUE(m.cari("Jendela")->getComponent<Mask>()->showMaskGraphic());
        EXPECT_FALSE(m.cari("Layar")->activeSelf()) << "the design's screen became the window";
        destroyImmediate(m.root);
    }
}

TEST_F(SpeedoTest, UpsideDownTurnsTheCanvasHalfAboutItsNormal) {
    Motor a = motor("A");
    Motor b = motor("B", [](SpeedoLCDBar& s) { s.balikAtasBawah = true; });
    const Vector3 ua = a.kanvas()->transform().up(), ub = b.kanvas()->transform().up();
    // A half turn about the normal reverses up and leaves forward alone. Checking both rules out a
    // canvas that was flipped to show its back.
    EXPECT_NEAR(Vector3::dot(ua, ub), -1, 1e-4f);
    EXPECT_NEAR(Vector3::dot(a.kanvas()->transform().forward(), b.kanvas()->transform().forward()), 1, 1e-4f);
    // The fitted canvas faces away from the rider, its up towards the bike's top and front.
    EXPECT_GT(Vector3::dot(a.kanvas()->transform().forward(), Vector3{0, -1, 1}), 0);
    EXPECT_GT(Vector3::dot(ua, Vector3{0, 1, 1}), 0);
}

TEST_F(SpeedoTest, APreviewForAnotherBikeCostsNoRebuild) {
    Motor a = motor("A");
    Motor b = motor("B");
    GameObject* layarA = a.cari("Seg0");
    ASSERT_NE(layarA, nullptr);
    // A Ref turns empty when its object is destroyed. If it still holds after the preview, the
    // content was kept and not built again as a lookalike.
    Ref<GameObject> ref = layarA;
    SpeedoLCDBar::SetPratinjauGaya("B", 1);
    frames(1);
    EXPECT_TRUE(ref.get()) << "bike A's content stayed";
    EXPECT_EQ(a.dash->GayaTerbangun(), 0);
    EXPECT_EQ(b.dash->GayaTerbangun(), 1);
    // Dropping the preview returns bike B to its own design 0, again without touching bike A.
    SpeedoLCDBar::HapusPratinjauGaya();
    frames(1);
    EXPECT_EQ(b.dash->GayaTerbangun(), 0);
    EXPECT_TRUE(ref.get());
}

TEST_F(SpeedoTest, TheOdometerIsReadGuardedAndStoredEveryFifteenSeconds) {
    PreferenceStore& p = PreferenceStore::shared();
    // Both bad values are stored before the bikes exist, because each dash reads its odometer when
    // it starts.
    p.setFloat("SPEEDO_ODO_RXKING", std::nanf(""));
    p.setFloat("SPEEDO_ODO_UMUM", 3e12f);
    Motor m = motor("RXKING", asli);
    EXPECT_EQ(m.dash->odoKm, 0.0) << "a stored value that is not a number reads as 0";
    Motor u = motor("", asli);
    // A bike with an empty id uses the common key, which is why it picks up the huge value.
    EXPECT_EQ(u.dash->KunciOdo(), "SPEEDO_ODO_UMUM");
    frames(1);
    EXPECT_EQ(m.dash->dOdo, 0);
    // 3e12 does not fit an int, and converting such a float directly is undefined in C++, so the
    // display value is limited first.
    EXPECT_EQ(u.dash->dOdo, std::numeric_limits<int>::max()) << "saturated, not undefined";
    // The trip counts from this start and does not take over the stored distance.
    EXPECT_EQ(u.dash->dTrip10, 0);

    m.dash->odoKm = 12.5;
    // 760 frames of 0.02 s are 15.2 s, just past one storing interval. Without a body the bike
    // covers no distance, so 12.5 is stored unchanged.
    frames(760);  // past 15 s
    EXPECT_FLOAT_EQ(p.getFloat("SPEEDO_ODO_RXKING", -1), 12.5f);
    m.dash->odoKm = 20;
    // The interval has only just restarted, so the 20 can reach the store only through the
    // switching off.
    m.dash->setEnabled(false);
    EXPECT_FLOAT_EQ(p.getFloat("SPEEDO_ODO_RXKING", -1), 20.0f) << "stored when switched off";
}

TEST_F(SpeedoTest, RemoteAndAiBikesKeepThePlainGlass) {
    // The AI flag is set in the callback, before the first frame, because the dash decides at its
    // start whether to mount.
    Motor m = motor("RXKING", [](SpeedoLCDBar& s) { s.gameObject().getComponent<MotorModManager>()->modeAI = true; });
    EXPECT_FALSE(m.dash->enabled());
    EXPECT_EQ(m.kanvas(), nullptr);
}

}  // namespace
}  // namespace zup::game::test

namespace zup::game::test {
namespace {

TEST_F(SpeedoTest, ABikeWhoseIdArrivesLateTakesItsOwnDesignAndOdometerThen) {
    // The design and the distance are stored under the real id, so they stay out of reach while
    // the id is empty.
    PreferenceStore::shared().setInt("SPEEDO_GAYA_BEAT", 1);
    PreferenceStore::shared().setFloat("SPEEDO_ODO_BEAT", 42);
    // With no id the dash does not wait: it mounts with design 0 and the common odometer key.
    Motor m = motor("");
    EXPECT_EQ(m.dash->GayaTerbangun(), 0);
    EXPECT_EQ(m.dash->KunciOdo(), "SPEEDO_ODO_UMUM");
    m.root->getComponent<MotorModManager>()->motorIDString = "BEAT";
    // One frame is enough to notice the new id, rebuild in the stored design and load that bike's
    // own distance in place of the common one.
    frames(1);
    EXPECT_EQ(m.dash->MotorID(), "BEAT");
    EXPECT_EQ(m.dash->GayaTerbangun(), 1) << "its stored colour LCD";
    EXPECT_NEAR(m.dash->odoKm, 42, 1e-6);
}

}  // namespace
}  // namespace zup::game::test
