// The dyno tune: records, fingerprints, ideal tunes, scores, shares and curves.

#include <algorithm>

#include "EngineFixture.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

// Adds nothing to the shared engine fixture; it gives the dyno tests their own suite name.
class Dyno : public EngineTest {};

TEST_F(Dyno, RecordsReadAsWrittenAndRefuseBadFields) {
    struct Row {
        const char* text;
        bool valid;
        DynoManager::Setelan s;
        bool stock;
    };
    // The fields are version, fingerprint, main, pilot, timing, stock flag and, in version 2,
    // needle. Reading accepts spaces and a plus sign and clamps the needle to 0..5 (9 becomes 5,
    // -2 becomes 0), but leaves the other numbers alone, so a timing of -3 comes back as it is. An
    // unknown version, an empty fingerprint, too few fields or a number that is no int refuses the
    // whole record.
    const std::vector<Row> rows = {
        {"2|tipe-BAGUS|100|40|30|0|3", true, {100, 40, 30, 3}, false},
        {"1|tipe-BAGUS|100|40|30|0", true, {100, 40, 30, 0}, false},
        {"1|tipe-BAGUS|100|40|30|0|4", true, {100, 40, 30, 0}, false},  // only version 2 has a needle
        {"2|tipe-BAGUS| 100 |+40|-3|0|9", true, {100, 40, -3, 5}, false},
        {"2|standar|0|0|0|1|0", true, {0, 0, 0, 0}, true},
        {"2|tipe-JELEK|95|35|25|x|-2", true, {95, 35, 25, 0}, false},  // any stock flag but "1" is a tune
        {"3|fp|1|2|3|0", false, {}, false},
        {"2||1|2|3|0", false, {}, false},
        {"2|fp|1|2|3", false, {}, false},
        {"2|fp|x|2|3|0", false, {}, false},
        {"2|fp|1|2|99999999999|0", false, {}, false},
        {"2|fp|1|2|3|0|z", false, {}, false},
        {"", false, {}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        auto rec = DynoManager::Urai(r.text);
        ASSERT_EQ(rec.has_value(), r.valid);
        // A refused row has no record to look into.
        if (!rec) continue;
        EXPECT_EQ(rec->setelan.main, r.s.main);
        EXPECT_EQ(rec->setelan.pilot, r.s.pilot);
        EXPECT_EQ(rec->setelan.timing, r.s.timing);
        EXPECT_EQ(rec->setelan.needle, r.s.needle);
        EXPECT_EQ(rec->stok, r.stock);
    }
    // Writing clamps the needle too: -1 becomes 0.
    EXPECT_EQ(DynoManager::Rangkai("tipe-MONSTER#r0a1b2c3d", {120, 44, 33, -1}, false), "2|tipe-MONSTER#r0a1b2c3d|120|44|33|0|0");
}

TEST_F(Dyno, SavedTunesAreClampedAndReadBackForTheSameRecipe) {
    manager({recipe("Ninja")});
    fitAll("Ninja", "good");
    // Saving clamps all four values: 200 to 140, 10 to 30, 50 to 42 and 9 to 5. The record also
    // carries the fingerprint of the parts fitted at that moment.
    DynoManager::SimpanSetelan("Ninja", 200, 10, 50, 9);
    EXPECT_EQ(PreferenceStore::shared().getString("DYNO_Ninja"), "2|tipe-BAGUS|140|30|42|0|5");
    int main, pilot, timing, needle;
    ASSERT_TRUE(DynoManager::BacaSetelan("Ninja", main, pilot, timing, needle));
    EXPECT_EQ(std::vector<int>({main, pilot, timing, needle}), std::vector<int>({140, 30, 42, 5}));
    DynoManager::SimpanSetelan("Ninja", 100, 40, 30, -3);
    EXPECT_EQ(PreferenceStore::shared().getString("DYNO_Ninja"), "2|tipe-BAGUS|100|40|30|0|0");

    fitAll("Ninja", "best");  // now MONSTER: the saved tune is for another recipe
    EXPECT_FALSE(DynoManager::BacaSetelan("Ninja", main, pilot, timing, needle));
    // The four still held 140, 30, 42 and 5 from the read above, so a sum of 0 shows that a failed
    // read clears its outputs.
    EXPECT_EQ(main + pilot + timing + needle, 0);
    EXPECT_EQ(DynoManager::SimpanSetelan("", 100, 40, 30, 1), 0);
}

TEST_F(Dyno, IdealTunesStayInTheirRanges) {
    for (const char* id : {"Ninja", "Beat", "Vario150", "", "Zx25R"}) {
        for (const char* fp : {"tipe-JELEK", "tipe-BAGUS", "tipe-MONSTER#r12345678"}) {
            // These ranges lie inside the limits applied on saving (main up to 140, timing up to
            // 42), so an ideal tune passes through a save unchanged. The empty bike id has to give
            // a tune in range as well.
            auto i = DynoManager::Ideal(id, fp);
            EXPECT_TRUE(i.main >= 100 && i.main <= 130) << id << fp;
            EXPECT_TRUE(i.pilot >= 36 && i.pilot <= 48) << id << fp;
            EXPECT_TRUE(i.timing >= 27 && i.timing <= 37) << id << fp;
            EXPECT_TRUE(i.needle >= 1 && i.needle <= 5) << id << fp;
        }
    }
    auto a = DynoManager::Ideal("Ninja", "tipe-BAGUS");
    auto b = DynoManager::Ideal("Ninja", "tipe-MONSTER");
    // The same bike needs another tune once its type changes. A single field may match by chance,
    // so one difference is enough.
    EXPECT_TRUE(a.main != b.main || a.pilot != b.pilot || a.timing != b.timing || a.needle != b.needle);
}

TEST_F(Dyno, ScoresFromZonesAndTiming) {
    manager({recipe("Ninja")});
    fitAll("Ninja", "good");
    auto i = DynoManager::Ideal("Ninja", "tipe-BAGUS");
    struct Row {
        const char* name;
        DynoManager::Setelan s;
        int score;
    };
    // Timing factor 1 - 0.0035 d^2 at every point: d = 4 gives 94.4 -> 94, minus 8 for knocking;
    // d = -5 gives 91.25 -> 91; d = 1 keeps every zone spot on.
    const std::vector<Row> rows = {
        {"ideal", i, 100},
        {"needle 0 is a perfect middle zone", {i.main, i.pilot, i.timing, 0}, 100},
        {"timing +1 still spot on", {i.main, i.pilot, i.timing + 1, i.needle}, 100},
        {"timing +4 knocks", {i.main, i.pilot, i.timing + 4, i.needle}, 86},
        {"timing -5", {i.main, i.pilot, i.timing - 5, i.needle}, 91},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DynoManager::HitungSkor("Ninja", r.s.main, r.s.pilot, r.s.timing, r.s.needle), r.score);
    }
    // One main-jet step small: the high zone at 13.11 is spot on; two steps (13.22) is not.
    EXPECT_GT(DynoManager::HitungSkor("Ninja", i.main - 1, i.pilot, i.timing, i.needle), 96);
    // The high zone is 0.22 too lean, which costs far less power than the 4.55 % of a full point.
    // The score still drops to 96, the most a tune gets when a zone is not spot on, and 96 falls
    // below the jump in the bonus share at 97.
    EXPECT_EQ(DynoManager::HitungSkor("Ninja", i.main - 2, i.pilot, i.timing, i.needle), 96);
    // The difference is signed, chosen timing minus ideal timing, so more advance than ideal is
    // positive.
    EXPECT_EQ(DynoManager::SelisihTiming("Ninja", i.timing + 3), 3);
}

TEST_F(Dyno, PointEfficiencyBlendAndShares) {
    // The factor peaks at a ratio of 13 with no timing error. One point rich costs 0.035, one
    // point lean 0.035 x 1.3 = 0.0455, and however far off the mixture is, the factor stops at
    // 0.45.
    EXPECT_FLOAT_EQ(DynoManager::Faktor(13, 0), 1.0f);
    EXPECT_NEAR(DynoManager::Faktor(14, 0), 0.9545f, 1e-5);  // lean costs 1.3 times
    EXPECT_NEAR(DynoManager::Faktor(12, 0), 0.965f, 1e-5);
    EXPECT_NEAR(DynoManager::Faktor(13, 4), 0.944f, 1e-5);
    EXPECT_FLOAT_EQ(DynoManager::Faktor(20, 0), 0.45f);
    // The three ratios belong to the low, middle and high zones. At 5000 rpm the result is half
    // way from the low to the middle one, (12 + 13) / 2 = 12.5, so the mixture has no step between
    // zones.
    EXPECT_FLOAT_EQ(DynoManager::AfrDi(12, 13, 14, 3000), 12.0f);
    EXPECT_FLOAT_EQ(DynoManager::AfrDi(12, 13, 14, 5000), 12.5f);
    EXPECT_FLOAT_EQ(DynoManager::AfrDi(12, 13, 14, 6250), 13.0f);
    EXPECT_FLOAT_EQ(DynoManager::AfrDi(12, 13, 14, 9000), 14.0f);

    // The share is 0.8 + 0.002 x score up to 96, then 1.15 + 0.002 x score: 96 gives 0.992 and 97
    // gives 1.344. A score of 97 is what lifts the bonus above the plain engine's.
    const std::vector<std::pair<int, float>> shares = {{0, 0.8f}, {50, 0.9f}, {96, 0.992f}, {97, 1.344f}, {100, 1.35f}};
    for (auto [score, share] : shares) EXPECT_NEAR(DynoManager::PengaliBonus(score), share, 1e-5) << score;
    EXPECT_NEAR(DynoManager::AkselDenganSkor(50), 1.025f, 1e-6);
    // Scores above 100 count as 100, so the acceleration gain ends at 5 %.
    EXPECT_NEAR(DynoManager::AkselDenganSkor(150), 1.05f, 1e-6);
    // The share scales just the part above base: 60 + (100 - 60) x 0.9 = 96. A bike already below
    // its base, like the 55 that follows, keeps its speed even with a perfect score.
    EXPECT_NEAR(DynoManager::SpeedDenganSkor(100, 60, 50), 96.0f, 1e-4);
    EXPECT_FLOAT_EQ(DynoManager::SpeedDenganSkor(55, 60, 100), 55.0f);
}

TEST_F(Dyno, StatusFollowsTheRecipeTheTuneWasMadeFor) {
    auto* m = manager({recipe("Ninja")});
    EXPECT_EQ(DynoManager::StatusMotor("Ninja"), DynoManager::Status::Standar);
    EXPECT_EQ(DynoManager::Skor("Ninja"), 100);

    // First part: a stock record of the stock engine, then the new recipe is not tuned yet.
    m->EquipEnginePart("Ninja", EngineSlotType::Coil, "Coil_good");
    EXPECT_EQ(DynoManager::StatusMotor("Ninja"), DynoManager::Status::Belum);
    EXPECT_EQ(DynoManager::Skor("Ninja"), 0);
    // An untuned recipe gets the share of score 0: 0.8 of the coil's 3.78882 bonus. Acceleration
    // stays at 1.0, so a missing tune costs top speed and nothing else.
    EXPECT_NEAR(m->CalculateMaxSpeed("Ninja"), 60 + 3.78882f * 0.8f, 1e-3);
    EXPECT_FLOAT_EQ(DynoManager::PengaliAkselerasi("Ninja"), 1.0f);

    // The ideal depends on the fingerprint, so it is asked for with the current one, after the
    // coil was fitted.
    auto i = DynoManager::Ideal("Ninja", DynoManager::SidikKini("Ninja"));
    EXPECT_EQ(DynoManager::SimpanSetelan("Ninja", i.main, i.pilot, i.timing, i.needle), 100);
    EXPECT_EQ(DynoManager::StatusMotor("Ninja"), DynoManager::Status::Disetel);
    EXPECT_NEAR(m->CalculateMaxSpeed("Ninja"), 60 + 3.78882f * 1.35f, 1e-3);
    EXPECT_NEAR(DynoManager::PengaliAkselerasi("Ninja"), 1.05f, 1e-6);

    // Every slot best: MONSTER, so the BAGUS tune no longer fits.
    for (int s = 0; s < kEngineSlotCount; ++s) {
        auto slot = static_cast<EngineSlotType>(s);
        m->EquipEnginePart("Ninja", slot, engineSlotName(slot) + "_best");
    }
    EXPECT_EQ(DynoManager::StatusMotor("Ninja"), DynoManager::Status::Belum);
    // All best is worth the full 130 - 60 = 70, of which an untuned engine gets 0.8: 116.
    EXPECT_NEAR(m->CalculateMaxSpeed("Ninja"), 60 + 70 * 0.8f, 1e-3);
}

TEST_F(Dyno, AnUnreadableRecordCountsAsStockAndIsLeftAlone) {
    auto* m = manager({recipe("Ninja")});
    fitAll("Ninja", "good");
    PreferenceStore::shared().setString("DYNO_Ninja", "2|tipe-BAGUS|abc|40|30|0|3");
    // The record was written straight to the store, past DynoManager, so the manager has to be
    // told that something changed.
    DynoManager::TandaiBerubah();
    EXPECT_EQ(DynoManager::StatusMotor("Ninja"), DynoManager::Status::Bawaan);
    // The whole bonus, without the 0.8 of a missing tune or the 1.35 of a perfect one: seven good
    // parts at 3.78882 each.
    EXPECT_NEAR(m->CalculateMaxSpeed("Ninja"), 86.52174f, 1e-3);
    // Fitting a part does not replace the unreadable record either; its text stays as it was.
    m->EquipEnginePart("Ninja", EngineSlotType::Coil, "Coil_best");
    EXPECT_EQ(PreferenceStore::shared().getString("DYNO_Ninja"), "2|tipe-BAGUS|abc|40|30|0|3");
}

TEST_F(Dyno, ARemoteRecipeSaltsTheFingerprint) {
    auto* m = manager({recipe("Ninja")});
    fitAll("Ninja", "good");
    EXPECT_EQ(DynoManager::SidikKini("Ninja"), "tipe-BAGUS");
    auto i = DynoManager::Ideal("Ninja", "tipe-BAGUS");
    DynoManager::SimpanSetelan("Ninja", i.main, i.pilot, i.timing, i.needle);
    // The remote recipe changes what counts as a good part, so a tune made under the old rules
    // must stop matching although the fitted parts are the same. The salt in the fingerprint does
    // that.
    ASSERT_TRUE(m->ApplyRacikanJson(R"({"version":1,"recipes":[{"motorID":"Ninja","slots":[{"slot":"Oli","best":"Oli_good"}]}]})"));
    EXPECT_EQ(DynoManager::SidikKini("Ninja"), "tipe-BAGUS#r" + EngineTuningManager::SidikResepWeb("Ninja"));
    EXPECT_EQ(DynoManager::StatusMotor("Ninja"), DynoManager::Status::Belum);
    // The baseline file salts nothing.
    DynoManager::SIDIK_FILE_BAKU = EngineTuningManager::SidikFileWeb();
    EXPECT_EQ(DynoManager::SidikKini("Ninja"), "tipe-BAGUS");
    EXPECT_EQ(DynoManager::SidikKini("Beat"), "");
}

TEST_F(Dyno, TypeWithoutAManagerComesFromTheFittedKeys) {
    EXPECT_EQ(DynoManager::TipeRacikan("Ninja"), 0);
    // With no manager there is no recipe to judge "R1" by; one fitted key is enough for type 2.
    PreferenceStore::shared().setString("ENGINE_Ninja_Roller", "R1");
    EXPECT_EQ(DynoManager::TipeRacikan("Ninja"), 2);
    EXPECT_EQ(DynoManager::TipeRacikan(""), 0);
}

TEST_F(Dyno, SwitchedOffEveryBikeReadsAsStock) {
    auto* m = manager({recipe("Ninja")});
    m->EquipEnginePart("Ninja", EngineSlotType::Coil, "Coil_good");
    DynoManager::FITUR_AKTIF = false;
    // With the feature on, this freshly fitted coil would read as Belum with score 0 and 0.8 of
    // its bonus. Off, the full 3.78882 counts and no tune is asked for.
    EXPECT_EQ(DynoManager::StatusMotor("Ninja"), DynoManager::Status::Bawaan);
    EXPECT_EQ(DynoManager::Skor("Ninja"), 100);
    EXPECT_FLOAT_EQ(DynoManager::PengaliAkselerasi("Ninja"), 1.0f);
    EXPECT_NEAR(m->CalculateMaxSpeed("Ninja"), 63.78882f, 1e-3);
}

TEST_F(Dyno, CurvesPeakAtThePeakPowerAndKnockRaggedly) {
    manager({recipe("Ninja")});
    fitAll("Ninja", "good");
    auto i = DynoManager::Ideal("Ninja", "tipe-BAGUS");
    // The curve runs from 3000 rpm in steps of 200, so 41 points end at 11000. Index 10 is 5000
    // rpm, 25 is 8000 and 30 is 9000. The caller sizes the vectors.
    std::vector<float> power(41), torque(41), ratio(41);
    DynoManager::Kurva k;
    ASSERT_TRUE(DynoManager::HitungKurva("Ninja", i.main, i.pilot, i.timing, i.needle, &power, &torque, &ratio, 20, k));
    EXPECT_NEAR(*std::max_element(power.begin(), power.end()), 20.0f, 0.01f);
    EXPECT_EQ(std::max_element(power.begin(), power.end()) - power.begin(), 25);  // 8000 rpm
    EXPECT_FALSE(k.knock);
    EXPECT_FLOAT_EQ(ratio[0], 13.0f);

    std::vector<float> kp(41), kt(41), kr(41);
    ASSERT_TRUE(DynoManager::HitungKurva("Ninja", i.main, i.pilot, i.timing + 4, i.needle, &kp, &kt, &kr, 20, k));
    EXPECT_TRUE(k.knock);
    EXPECT_EQ(k.statusTiming, 1);
    // Four degrees too much advance: 1 - 0.0035 x 4 x 4 = 0.944.
    EXPECT_NEAR(kt[10], torque[10] * 0.944f, 1e-4);  // 5000 rpm: only the timing factor
    EXPECT_LT(kt[30], torque[30] * 0.944f);          // above 7800 rpm the knock bites
    // The same k is used again, so the knock flag of the run before must be cleared. Too little
    // advance loses torque but does not knock.
    ASSERT_TRUE(DynoManager::HitungKurva("Ninja", i.main, i.pilot, i.timing - 5, i.needle, &kp, &kt, &kr, 20, k));
    EXPECT_FALSE(k.knock);
    EXPECT_EQ(k.statusTiming, -1);

    // Refused input must leave the caller's vector untouched, which the 7 shows.
    std::vector<float> one(1, 7.0f);
    EXPECT_FALSE(DynoManager::HitungKurva("Ninja", 100, 40, 30, 1, &one, &torque, &ratio, 20, k));
    EXPECT_FLOAT_EQ(one[0], 7.0f);
    EXPECT_FALSE(DynoManager::HitungKurva("", 100, 40, 30, 1, &power, &torque, &ratio, 20, k));
}

TEST_F(Dyno, InjectionListAndKmh) {
    // Case does not matter in this list; elsewhere the same bikes are spelled Vario150 and Zx25R.
    EXPECT_TRUE(DynoManager::MotorInjeksi("vario150"));
    EXPECT_TRUE(DynoManager::MotorInjeksi("ZX25R"));
    EXPECT_FALSE(DynoManager::MotorInjeksi("Ninja"));
    EXPECT_FALSE(DynoManager::MotorInjeksi(""));
    // Without a riding speedometer: the speedometer's own default x2.
    EXPECT_FLOAT_EQ(DynoManager::KeKmj(20), 40.0f);
    EngineBike::speedometerMultiplier = [] { return std::optional<float>(3.0f); };
    EXPECT_FLOAT_EQ(DynoManager::KeKmj(20), 60.0f);
    // A multiplier of 0 would show every speed as 0, so it counts as missing and the default x2
    // applies.
    EngineBike::speedometerMultiplier = [] { return std::optional<float>(0.0f); };
    EXPECT_FLOAT_EQ(DynoManager::KeKmj(20), 40.0f);
    // Types outside the table take the nearest end: 7 gives the last name, -1 the first.
    EXPECT_EQ(DynoManager::NamaTipe(7), "MONSTER");
    EXPECT_EQ(DynoManager::NamaTipe(-1), "STANDAR");
}
