// Ride height, rear mounting and its plate fit, the room's "HEIGHT:" entry,
// and fly mode, on a hand-made bike.
#include <limits>

#include "ChassisFixture.h"
#include "platform/log/Log.h"
#include "platform/net/NetTypes.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

// A full ratio is worth 0.15 m, and a positive one moves the wheel up against the frame, which
// lowers the bike. The wheel goes from 0.3 to 0.45 or 0.15 and the guard from 0.5 to 0.65 or 0.35.
TEST_F(ChassisTest, FrontRatioMovesWheelAndGuardOnceOnAnOwnBike) {
    for (float ratio : {1.0f, -1.0f}) {
        MotorUji m = motor();
        m.adj->SetFrontHeight(ratio);
        frames(1);
        EXPECT_NEAR(m.rodaDepan->localPosition().y, 0.3f + 0.15f * ratio, 1e-6);
        EXPECT_NEAR(m.spakbor->localPosition().y, 0.5f + 0.15f * ratio, 1e-6);
        // Nothing changed: later frames leave whatever else put there.
        m.rodaDepan->setLocalPosition({0, 9, 0});
        frames(3);
        EXPECT_FLOAT_EQ(m.rodaDepan->localPosition().y, 9);
        // The lift is measured from where the wheel is now, 9 - 0.3 = 8.7, and not worked out from
        // the ratio.
        EXPECT_NEAR(m.adj->GetCeperLiftY(true), 9 - 0.3f, 1e-5);
        destroy(m.root);
    }
}

TEST_F(ChassisTest, RearLoweringTurnsTheArmByItsLengthOrSlidesWhenTooShort) {
    struct Row {
        float lengan;
        float derajat;      // arm turn; 0 means the slide fallback
        bool peringatan;
    };
    // The turn is the arcsine of lift over arm length: 0.15 / 0.5 = 0.3 gives 17.46 degrees. For
    // 0.1 the quotient is 1.5, held at 1, which gives 90 degrees and a warning. At 0.005 the arm
    // is too short to turn, so arm and wheel both slide up by 0.15.
    const Row rows[] = {{0.5f, 17.4576f, false}, {0.1f, 90, true}, {0.005f, 0, true}};
    for (const Row& r : rows) {
        // A new capture for each length, so a warning from one row is not counted for the next.
        LogCapture log;
        MotorUji m = motor(r.lengan);
        // Taken before the height is set, as the start of the swing measured below.
        const Vector3 roda0 = m.rodaBelakang->position();
        m.adj->SetRearHeight(1);
        frames(1);
        EXPECT_EQ(log.contains("[HEIGHT]"), r.peringatan) << r.lengan;
        if (r.derajat > 0) {
            EXPECT_NEAR(sudut(m.lengan->localRotation()), r.derajat, 0.01f) << r.lengan;
            // The wheel swings by the same angle about the pivot: same distance, turned.
            const Vector3 pivot = m.lengan->position();
            EXPECT_NEAR(Vector3::distance(pivot, m.rodaBelakang->position()), Vector3::distance(pivot, roda0), 1e-5);
            EXPECT_NEAR(Vector3::angle(roda0 - pivot, m.rodaBelakang->position() - pivot), r.derajat, 0.01f);
        } else {
            EXPECT_NEAR(sudut(m.lengan->localRotation()), 0, 1e-4);
            EXPECT_NEAR(m.rodaBelakang->localPosition().y - 0.3f, 0.15f, 1e-6);
            EXPECT_NEAR(m.lengan->localPosition().y - 0.3f, 0.15f, 1e-6);
        }
        destroy(m.root);
    }
}

TEST_F(ChassisTest, MountingAndSideShiftArmAndWheelAndSettersClamp) {
    MotorUji m = motor();
    // One unit is 0.3 m on either axis: mounting 1 moves arm and wheel back by 0.3 and side -2
    // moves them by -0.6 in x. The arm rests at z = -0.6 + 0.5 = -0.1.
    m.adj->SetMounting(1);
    m.adj->SetSide(-2);
    frames(1);
    EXPECT_NEAR(m.lengan->localPosition().z - (-0.1f), -0.3f, 1e-5);
    EXPECT_NEAR(m.lengan->localPosition().x, -0.6f, 1e-5);
    EXPECT_NEAR(m.rodaBelakang->localPosition().z - (-0.6f), -0.3f, 1e-5);
    EXPECT_NEAR(m.rodaBelakang->localPosition().x, -0.6f, 1e-5);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Mounting is held to -0.5 to 1, side to -2 to 2 and the height ratios to -1 to 1. A NaN
    // passes through plain comparisons, so it needs its own case and becomes 0.
    m.adj->SetMounting(-0.8f);
    m.adj->SetSide(3);
    EXPECT_FLOAT_EQ(m.adj->DbgMount(), -0.5f);
    EXPECT_FLOAT_EQ(m.adj->DbgSide(), 2);
    m.adj->SetFrontHeight(nan);
    m.adj->SetRearHeight(-4);
    EXPECT_FLOAT_EQ(m.adj->DbgFront(), 0);  // not a clamped NaN
    EXPECT_FLOAT_EQ(m.adj->DbgRear(), -1);
    // With front 0 and rear -1 the bias is the full 0.15 m of the raised end.
    EXPECT_NEAR(m.adj->GetCeperBiasY(), 0.15f, 1e-6);
}

TEST_F(ChassisTest, StoredValuesLoadAndPendingRoomValuesWinOneFrameAfterStart) {
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat("HEIGHT_F_UJI", 0.4f);
    p.setFloat("HEIGHT_R_UJI", 7);  // clamped on load
    p.setFloat("MOUNTING_UJI", 0.2f);
    p.setFloat("MOUNTPAS_UJI", 0.9f);  // another key's value is never read
    MotorUji m = motor(0.5f, false);
    // No frame has run yet, so the values are kept until the bike is ready and then replace the
    // stored ones. They are clamped as well: 3 becomes 1 and -9 becomes -2.
    m.adj->ApplyFromNetwork(-0.25f, 0.5f, 3, -9, false);
    frames(1);
    EXPECT_FALSE(m.adj->IsReady());
    frames(1);
    ASSERT_TRUE(m.adj->IsReady());
    EXPECT_FLOAT_EQ(m.adj->DbgFront(), -0.25f);
    EXPECT_FLOAT_EQ(m.adj->DbgRear(), 0.5f);
    EXPECT_FLOAT_EQ(m.adj->DbgMount(), 1);
    EXPECT_FLOAT_EQ(m.adj->DbgSide(), -2);

    // A second bike with the same id still loads 0.4 from the store, so the received values were
    // never saved. Without a fit table its mounting comes from MOUNTING_, not from the 0.9 beside
    // it.
    MotorUji n = motor(0.5f, true, "UJI");
    EXPECT_FLOAT_EQ(n.adj->DbgFront(), 0.4f);
    EXPECT_FLOAT_EQ(n.adj->DbgRear(), 1);
    EXPECT_FLOAT_EQ(n.adj->DbgMount(), 0.2f);
    // After readiness a receipt applies at once.
    n.adj->ApplyFromNetwork(0.1f, 0, 0, 0, true);
    EXPECT_FLOAT_EQ(n.adj->DbgFront(), 0.1f);
}

TEST_F(ChassisTest, ReceivedNumbersAndHeightEntries) {
    struct Row {
        const char* teks;
        float nilai;
    };
    // A comma counts as a decimal point, and text that is no number, NaN included, gives 0.
    const Row rows[] = {{"0.5", 0.5f}, {"0,5", 0.5f}, {"-1,25", -1.25f}, {"", 0}, {"abc", 0}, {"NaN", 0}, {"1e-3", 0.001f}};
    for (const Row& r : rows) EXPECT_FLOAT_EQ(MotorHeightNet::ParseF(r.teks), r.nilai) << r.teks;

    MotorUji m = motor();
    EXPECT_FALSE(MotorHeightNet::TerimaHeight(*m.root, "0.5|0.5"));  // fewer than three fields
    // Three fields are enough: the unreadable second one becomes 0, and the absent side and fit
    // flag become 0 and false.
    ASSERT_TRUE(MotorHeightNet::TerimaHeight(*m.root, "0,5|abc|0.25"));
    EXPECT_FLOAT_EQ(m.adj->DbgFront(), 0.5f);
    EXPECT_FLOAT_EQ(m.adj->DbgRear(), 0);
    EXPECT_FLOAT_EQ(m.adj->DbgMount(), 0.25f);
    EXPECT_FLOAT_EQ(m.adj->DbgSide(), 0);
    EXPECT_FALSE(m.adj->_pasJaringan);
    // Entries are split at a double bar and their fields at a single one. The spaces around the
    // fit flag must not keep it from being read as 1.
    MotorHeightNet::ProsesDaftar(*m.root, "LIVERY_Body:NONE||HEIGHT:0|0|0|1.5| 1 ||FLY:1");
    EXPECT_FLOAT_EQ(m.adj->DbgSide(), 1.5f);
    EXPECT_TRUE(m.adj->_pasJaringan);
    EXPECT_TRUE(m.adj->IsFlyActive());

    // The sent entry: stored values unclamped, the fit flag from the table.
    PreferenceStore::shared().setFloat("HEIGHT_F_UJI", 3);
    // The order is front, rear, mounting, side, fit flag. The 3 is sent as stored, since a
    // receiver clamps it when applying.
    EXPECT_EQ(MotorHeightNet::EntriHeight("UJI"), "HEIGHT:3|0|0|0|0");
    tabelPas();
    PreferenceStore::shared().setFloat("MOUNTPAS_UJI", 0.6f);
    // With a row for this bike the third field is read from MOUNTPAS_ and the flag turns to 1. A
    // bike without a row keeps MOUNTING_.
    EXPECT_EQ(MotorHeightNet::EntriHeight("UJI"), "HEIGHT:3|0|0.6|0|1");
    EXPECT_EQ(MountingPasData::KunciSlider("UJI"), "MOUNTPAS_UJI");
    EXPECT_EQ(MountingPasData::KunciSlider("LAIN"), "MOUNTING_LAIN");
}

TEST_F(ChassisTest, PlateFitShiftsTheArmAndAimsThePlateWithinFortyDegrees) {
    tabelPas();
    MotorUji m = motor();
    ASSERT_TRUE(m.adj->MountingPasJalan());
    const float s = m.adj->DbgPasSkalar();
    // At rest the engine point is at (0, 0.4, -0.05), about 0.158 from the plate's pivot at (0,
    // 0.55, 0), while the plate reaches about 0.189. The arm therefore has to shift, and a shift
    // of zero would mean that no fit was made.
    EXPECT_GT(std::fabs(s), 1e-4f);
    // The engine point lies at the plate's reach from the plate's pivot.
    const Vector3 mesin = m.lengan->transformPoint({0, 0.1f, 0.05f});
    EXPECT_NEAR(Vector3::distance(mesin, m.plat->position()), Vector3(0, -0.16f, -0.1f).magnitude(), 1e-4);
    EXPECT_LE(sudut(m.plat->localRotation()), 40.0f + 1e-3f);

    // A far engine point: the turn stops at 40 degrees.
    MotorUji jauh = motor();
    (void)jauh;
    // The new table takes the place of the first one, and the bike that uses it is built
    // afterwards.
    tabelPas({0, 0.8f, 1.5f});
    MotorUji n = motor(0.5f, true, "UJI");
    EXPECT_NEAR(sudut(n.plat->localRotation()), 40, 0.05f);

    // A plate part without an entry: the plate goes back to rest.
    n.mm->modSlots[0].currentPartID = "PLAT_LAIN";
    frames(1);
    EXPECT_FALSE(n.adj->MountingPasJalan());
    EXPECT_NEAR(sudut(n.plat->localRotation()), 0, 1e-4);
}

TEST_F(ChassisTest, ASenderWithoutARowNeverFits) {
    tabelPas();
    MotorUji m = motor(0.5f, false);
    // This machine has a row for the bike, but the sender's flag is 0 and it decides. Otherwise
    // the bike would sit differently here than on the sender's screen.
    MotorHeightNet::TerimaHeight(*m.root, "0|0|0.5|0|0");
    frames(3);
    EXPECT_FALSE(m.adj->MountingPasJalan());
    EXPECT_NEAR(sudut(m.plat->localRotation()), 0, 1e-5);
    MotorHeightNet::TerimaHeight(*m.root, "0|0|0.5|0|1");
    frames(1);
    EXPECT_TRUE(m.adj->MountingPasJalan());
}

TEST_F(ChassisTest, FlyEasesLiftTiltAndOffsetsAtItsSpeed) {
    struct Row {
        float speed, lift, detik;
    };
    // The time is lift over speed: 2 / 8 = 0.25 s, or 10 steps of 0.025 s, and 2 / 0.5 = 4 s, or
    // 160 steps.
    const Row rows[] = {{8, 2, 0.25f}, {0.5f, 2, 4}};
    for (const Row& r : rows) {
        MotorUji m = motor();
        const float y0 = m.root->transform().position().y;
        m.adj->SetFlySpeed(r.speed);
        m.adj->SetBodyLift(r.lift);
        m.adj->SetFlyMode(true);
        const int n = static_cast<int>(std::lround(r.detik / 0.025f));
        // One step short of the end the bike must still be below its target, which rules out a
        // jump; the next step has to reach it.
        for (int i = 0; i < n - 1; ++i) m.adj->ApplyBodyFly(0.025f);
        EXPECT_LT(m.root->transform().position().y - y0, r.lift - 1e-3f) << r.speed;
        m.adj->ApplyBodyFly(0.025f);
        EXPECT_NEAR(m.root->transform().position().y - y0, r.lift, 1e-4) << r.speed;
        destroy(m.root);
    }
    MotorUji m = motor();
    m.adj->SetFlySpeed(0);
    // A speed of 0 is raised to 0.01, so the easing cannot stand still for good.
    EXPECT_FLOAT_EQ(m.adj->FlySpeed(), 0.01f);
    m.adj->SetFlySpeed(8);
    m.adj->SetFlyTilt(30, 0);
    m.adj->SetFlyMode(true);
    // Nine steps of 3 degrees make 27, and the tenth lands on 30.
    for (int i = 0; i < 9; ++i) m.adj->ApplyBodyFly(0.025f);
    EXPECT_LT(m.adj->_curPitch, 30);
    m.adj->ApplyBodyFly(0.025f);
    EXPECT_FLOAT_EQ(m.adj->_curPitch, 30);  // 120 degrees a second
}

TEST_F(ChassisTest, SwitchingOffLeavesTheBikeWhereItIsAndANegativeLiftSinks) {
    MotorUji m = motor();
    // The first offset is the forward one and moves the bike along z, its heading here.
    m.adj->SetFlyOffset(1, 0);
    m.adj->SetFlyMode(true);
    for (int i = 0; i < 20; ++i) m.adj->ApplyBodyFly(0.02f);
    const Vector3 di = m.root->transform().position();
    EXPECT_NEAR(di.z, 1, 1e-4);
    m.adj->SetFlyMode(false);
    frames(2);
    // The bike stays at z = 1 although the offset is cleared, so the asked offset and the place
    // reached are separate things.
    EXPECT_NEAR(Vector3::distance(m.root->transform().position(), di), 0, 1e-5);
    EXPECT_FLOAT_EQ(m.adj->FlyMaju(), 0);
    m.adj->SetFlyMode(false);  // the same state: nothing

    MotorUji n = motor();
    const float y0 = n.root->transform().position().y;
    // The lift may be negative, and the body then eases down by the same steps.
    n.adj->SetBodyLift(-0.5f);
    n.adj->SetFlyMode(true);
    for (int i = 0; i < 20; ++i) n.adj->ApplyBodyFly(0.02f);
    EXPECT_NEAR(n.root->transform().position().y - y0, -0.5f, 1e-4);
}

TEST_F(ChassisTest, FlyFlagFromTheRoomOnlyFromTheOwner) {
    MotorUji m = motor();
    NetMessageInfo info;
    info.senderActor = 2;
    // Without a view the guard lets the call through.
    MotorHeightNet::TerimaFly(*m.adj, NetArray{NetValue(true)}, info);
    EXPECT_TRUE(m.adj->IsFlyActive());
    EXPECT_EQ(MotorHeightNet::EntriFly(*m.root), "FLY:1");
    // The room entry carries the flag as text and comes without sender data, unlike the direct
    // call above.
    MotorHeightNet::TerimaFlyEntri(*m.root, "0");
    EXPECT_EQ(MotorHeightNet::EntriFly(*m.root), "FLY:0");
}
