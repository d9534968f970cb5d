// The bushing and paddock stand settings records: their text forms, what a stored, received or
// previewed record gives, and the room's form.
#include <gtest/gtest.h>

#include <cmath>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/BushingSetelan.h"
#include "game/fitment/PaddockSetelan.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

using B = BushingSetelan;
using P = PaddockSetelan;

// Stands in for a bike that belongs to another player: isMine is false, so a record lookup on it
// must use received settings. Both sends do nothing, so no room is needed.
struct ViewLain : BikeNetView {
    int viewId() const override { return 9; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

// Saved records, previews and the view lookup are reached through shared or static state, so they
// can outlast a test. The fixture resets them so that no case sees values left by another.
class AdjusterSettings : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-fitment-test-");
        PreferenceStore::shared().deleteAll();
        // The hook captures the fixture, so TearDown has to clear it before the fixture is
        // destroyed. The counter shows how often a save was requested.
        CatalogueServices::mintaSimpan = [this] { ++simpan; };
        B::HapusPratinjau();
        P::HapusPratinjau();
    }
    void TearDown() override {
        CatalogueServices::mintaSimpan = nullptr;
        // Tests install lookups that capture their own locals by reference, so none may stay in
        // place for a later test to call.
        BikeNetView::setLookup(nullptr);
        PreferenceStore::shared().deleteAll();
    }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }
    // The ID is the only part of the bike these tests set, because it selects the stored keys:
    // "BEAT" with side "B" leads to BUSHSET_BEAT_B.
    static MotorModManager* motor(const std::string& id) {
        GameObject* go = GameObject::create("Motor_" + id);
        auto* mm = go->addComponent<MotorModManager>();
        mm->motorIDString = id;
        return mm;
    }
    int simpan = 0;
};

TEST_F(AdjusterSettings, BushingTextsReadClampedOrNotAtAll) {
    // For a text that is refused, the expected values are the defaults, since Baca still writes to
    // its output.
    struct Kasus {
        const char* teks;
        bool terbaca;
        float keluar, skala;
        int pengunci;
        bool lepasArm;
    };
    // By position, piece 1 is the version, 2 keluar, 7 belok, 8 skala, 9 pengunci and 10 lepasArm;
    // the last two may be absent. The limits exercised are 0.05 either way for keluar, 0.5 to 2
    // for skala and 0 to 4 for pengunci.
    const Kasus kasus[] = {
        {"1|0|0|0|0|0|0|1", true, 0, 1, 0, false},             // eight pieces: the defaults
        {"2|0|0|0|0|0|0|1|0|0", false, 0, 1, 0, false},        // another version
        {"1|0|0|0|0|0|0", false, 0, 1, 0, false},              // seven pieces
        {"1|0.2|0|0|0|0|0|1|0|0", true, 0.05f, 1, 0, false},   // clamped, never refused
        {"1|0|0|0|0|0|0|3|9|0", true, 0, 2, 4, false},
        {"1|-0.3|0|0|0|0|0|0.1|-3|0", true, -0.05f, 0.5f, 0, false},
        {"1|0.01|0|0|0|0|0|1|x|0", true, 0.01f, 1, 0, false},  // a lock that does not read is automatic
        {"1|0|0|0|0|0|0|1|2|true", true, 0, 1, 2, false},      // only "1" takes the arm off
        {"1|0|0|0|0|0|0|1| 4 |1", true, 0, 1, 4, true},
        {"1|abc|0|0|0|0|0|1|0|0", false, 0, 1, 0, false},
        // Not-a-number and the infinities would pass every clamp into the part's pose.
        {"1|NaN|0|0|0|0|0|1|0|0", false, 0, 1, 0, false},
        {"1|0|0|0|Infinity|0|0|1|0|0", false, 0, 1, 0, false},
        {"1|0|0|0|0|0|0|-Infinity|0|0", false, 0, 1, 0, false},
        {"", false, 0, 1, 0, false},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.teks);
        B::Isi s;
        // Starting from a non-zero value proves that Baca resets the record; with a fresh one the
        // check on naik below would pass even if nothing were written.
        s.naik = 0.03f;
        EXPECT_EQ(B::Baca(k.teks, s), k.terbaca);
        EXPECT_FLOAT_EQ(s.keluar, k.keluar);
        EXPECT_FLOAT_EQ(s.skala, k.skala);
        EXPECT_EQ(s.pengunci, k.pengunci);
        EXPECT_EQ(s.lepasArm, k.lepasArm);
        EXPECT_EQ(s.naik, 0) << "a failed read leaves the defaults, not the old values";
    }
    B::Isi s;
    s.keluar = 0.012f;
    s.skala = 1.1f;
    s.pengunci = 1;
    EXPECT_EQ(B::Tulis(s), "1|0.012|0|0|0|0|0|1.1|1|0");
    // Numbers are written to six significant digits, so -2.123456 becomes -2.12346, while 1.1f
    // prints as 1.1 without float noise.
    s.belok = -2.123456f;
    s.lepasArm = true;
    EXPECT_EQ(B::Tulis(s), "1|0.012|0|0|0|0|-2.12346|1.1|1|1");
    EXPECT_EQ(B::Kunci("BEAT", "B"), "BUSHSET_BEAT_B");
    EXPECT_EQ(B::SisiDari(MotorPartType::BushingDepan), "D");
    EXPECT_EQ(B::SisiDari(MotorPartType::Boshing), "B");
    // The stored lock number is not the mode itself: 1 and 2 map to themselves, but 3 gives mode 0
    // and 4 gives mode 3. Stored 0 returns the 7 passed in.
    const int mode[] = {7, 1, 2, 0, 3};  // automatic keeps the caller's
    for (int p = 0; p <= 4; ++p) {
        B::Isi r;
        r.pengunci = p;
        EXPECT_EQ(B::ModePengunci(r, 7), mode[p]) << p;
    }
}

TEST_F(AdjusterSettings, ABushingRecordAtItsDefaultsDeletesItsKey) {
    prefs().setString("BUSHSET_BEAT_B", "1|0.01|0|0|0|0|0|1|0|0");
    B::Isi s;
    // As a float this is one step above 1, so an exact comparison with the default would keep the
    // key.
    s.skala = 1.0000001f;  // within the tolerance
    B::Simpan("BEAT", "B", s);
    EXPECT_FALSE(prefs().hasKey("BUSHSET_BEAT_B"));
    // Deleting a key changes the stored data too, so it requests a save just as writing does.
    EXPECT_EQ(simpan, 1);
    s.skala = 1.01f;
    B::Simpan("BEAT", "B", s);
    EXPECT_EQ(prefs().getString("BUSHSET_BEAT_B"), "1|0|0|0|0|0|0|1.01|0|0");
    EXPECT_EQ(simpan, 2);
    // A stored record that does not read counts as none.
    prefs().setString("BUSHSET_BEAT_D", "1|NaN|0|0|0|0|0|1|0|0");
    // s still holds skala 1.01 from the save above, so the next check also shows that a failed
    // read resets it.
    EXPECT_FALSE(B::BacaTersimpan("BEAT", "D", s));
    EXPECT_TRUE(s.Bawaan());
    // Fitting another arm puts the arm back in a stored record that took it off.
    MotorModManager* mm = motor("BEAT");
    prefs().setString("BUSHSET_BEAT_B", "1|0|0|0|0|0|0|1|0|1");
    B::ArmDipilihPemain(mm);
    EXPECT_FALSE(prefs().hasKey("BUSHSET_BEAT_B")) << "back at the defaults";
    // With keluar at 0.02 the record still differs from the defaults once the arm is back, so the
    // key stays and only its last piece changes.
    prefs().setString("BUSHSET_BEAT_B", "1|0.02|0|0|0|0|0|1|0|1");
    B::ArmDipilihPemain(mm);
    EXPECT_EQ(prefs().getString("BUSHSET_BEAT_B"), "1|0.02|0|0|0|0|0|1|0|0");
}

TEST_F(AdjusterSettings, BushingRecordsTravelAsSideEqualsStoredText) {
    EXPECT_FALSE(B::DataJaringan("BEAT"));
    prefs().setString("BUSHSET_BEAT_B", "1|0.012|0|0|0|0|0|1.1|4|0");
    // An absent result becomes "-", which fails the comparison with a readable message instead of
    // throwing.
    EXPECT_EQ(B::DataJaringan("BEAT").value_or("-"), "B=1|0.012|0|0|0|0|0|1.1|4|0") << "no ';' for one side";
    prefs().setString("BUSHSET_BEAT_D", "1|0|0.004|0|0|0|0|1|2|0");
    // D comes before B although B was stored first, so the order is fixed by the sides and not by
    // when they were saved.
    EXPECT_EQ(B::DataJaringan("BEAT").value_or("-"), "D=1|0|0.004|0|0|0|0|1|2|0;B=1|0.012|0|0|0|0|0|1.1|4|0");
    prefs().setString("BUSHSET_BEAT_D", "2|0|0|0|0|0|0|1|2|0");
    EXPECT_EQ(B::DataJaringan("BEAT").value_or("-"), "B=1|0.012|0|0|0|0|0|1.1|4|0") << "an unreadable side is left out";
    EXPECT_FALSE(B::DataJaringan(""));

    BushingSetelanJaringan j;
    // Of the three entries only the first counts: the second has no side name and the third has a
    // record that does not read.
    j.IsiDari("B=1|0.01|0|0|0|0|0|1|0|0;=1|0|0|0|0|0|0|1|0|0;D=junk");
    EXPECT_EQ(j.Jumlah(), 1u);
    EXPECT_FLOAT_EQ(j.Ambil("B").keluar, 0.01f);
    // A side that was not received gives a default record here, whereas the paddock counterpart
    // returns false.
    EXPECT_TRUE(j.Ambil("D").Bawaan());
    j.IsiDari("B=1|0.01|0|0|0|0|0|1|0|0;B=1|0.02|0|0|0|0|0|1|0|0;D=1|NaN|0|0|0|0|0|1|0|0");
    EXPECT_FLOAT_EQ(j.Ambil("B").keluar, 0.02f) << "a later entry for the side replaces the earlier";
    EXPECT_EQ(j.Jumlah(), 1u) << "a non-finite record is skipped";
    j.IsiDari("");
    EXPECT_EQ(j.Jumlah(), 0u) << "an empty text returns both sides to the defaults";
}

TEST_F(AdjusterSettings, ABushingPreviewWinsOnlyForItsBikeAndSide) {
    MotorModManager* a = motor("BEAT");
    MotorModManager* b = motor("RXKING");
    prefs().setString("BUSHSET_BEAT_B", "1|0.01|0|0|0|0|0|1|0|0");
    prefs().setString("BUSHSET_BEAT_D", "1|0.02|0|0|0|0|0|1|0|0");
    prefs().setString("BUSHSET_RXKING_B", "1|0.03|0|0|0|0|0|1|0|0");
    // Each source has its own value (0.01, 0.02 and 0.03 stored, -0.04 previewed), so every result
    // below shows which one was used.
    B::Isi pra;
    pra.keluar = -0.04f;
    B::SetPratinjau(&a->transform(), "B", pra);
    EXPECT_FLOAT_EQ(B::Ambil(a, "B").keluar, -0.04f);
    EXPECT_FLOAT_EQ(B::Ambil(a, "D").keluar, 0.02f);
    EXPECT_FLOAT_EQ(B::Ambil(b, "B").keluar, 0.03f);
    B::HapusPratinjau();
    EXPECT_FLOAT_EQ(B::Ambil(a, "B").keluar, 0.01f);
    EXPECT_TRUE(B::Ambil(nullptr, "B").Bawaan());
    // Another player's copy shows only what it received, never this phone's keys for that bike.
    ViewLain view;
    const GameObject* lain = &b->gameObject();
    // Only b is matched, by object address, so a remains a local bike.
    BikeNetView::setLookup([&](const GameObject& g) -> BikeNetView* { return &g == lain ? &view : nullptr; });
    // RXKING has 0.03 stored for this side, yet the result is the defaults because b now counts as
    // remote.
    EXPECT_TRUE(B::Ambil(b, "B").Bawaan());
    B::TerimaJaringan(&b->gameObject(), "B=1|0.015|0|0|0|0|0|1|0|0");
    EXPECT_FLOAT_EQ(B::Ambil(b, "B").keluar, 0.015f);
    EXPECT_TRUE(B::Ambil(b, "D").Bawaan());
}

TEST_F(AdjusterSettings, PaddockTextsReadClampedOrNotAtAll) {
    P::Isi s;
    // The eight-piece form lacks the final gap, so rapat takes its default of 1. A lone "-" means
    // no tint.
    ASSERT_TRUE(P::Baca("1|0|0|0|0|1|0|-", s));
    EXPECT_FLOAT_EQ(s.rapat, 1);
    EXPECT_FALSE(s.adaWarna);
    ASSERT_TRUE(P::Baca("1|0.5|0|0|0|1|0|-|1", s));
    EXPECT_FLOAT_EQ(s.geserX, 0.2f);
    EXPECT_FALSE(P::Baca("2|0|0|0|0|1|0|-|1", s));
    ASSERT_TRUE(P::Baca("1|0|0|0|0|1|0|E53935|1", s));
    ASSERT_TRUE(s.adaWarna);
    // The tint is three hex pairs: E5 is 14 * 16 + 5 = 229, 39 is 57 and 35 is 53. Alpha is not in
    // the text and reads as 1.
    EXPECT_NEAR(s.warna.r * 255, 229, 1e-3);
    EXPECT_NEAR(s.warna.g * 255, 57, 1e-3);
    EXPECT_NEAR(s.warna.b * 255, 53, 1e-3);
    EXPECT_FLOAT_EQ(s.warna.a, 1);
    // Every number here is out of range, which also shows the order: geserX, geserZ, naik, putarY,
    // skala, miring, tint, gap. The angle is clamped, not wrapped: 400 gives 180, not 40.
    ASSERT_TRUE(P::Baca("1|-1|2|0.3|400|9|-30|zz|7", s));
    EXPECT_FLOAT_EQ(s.geserX, -0.2f);
    EXPECT_FLOAT_EQ(s.geserZ, 0.8f);
    EXPECT_FLOAT_EQ(s.naik, 0.25f);
    EXPECT_FLOAT_EQ(s.putarY, 180);
    EXPECT_FLOAT_EQ(s.skala, 1.6f);
    EXPECT_FLOAT_EQ(s.miring, -20);
    EXPECT_FALSE(s.adaWarna) << "a tint that is not a colour gives none; the rest applies";
    EXPECT_FLOAT_EQ(s.rapat, 1.5f);
    EXPECT_FALSE(P::Baca("1|0|0|0|0|1|0", s)) << "seven parts";
    EXPECT_FALSE(P::Baca("1|0|NaN|0|0|1|0|-|1", s));
    EXPECT_FALSE(P::Baca("1|0|0|0|0|Infinity|0|-|1", s));
    // A gap that does not read, a non-finite one included, stays 1 and the rest applies.
    for (const char* teks : {"1|0.1|0|0|0|1|0|-|NaN", "1|0.1|0|0|0|1|0|-|Infinity", "1|0.1|0|0|0|1|0|-|lebar"}) {
        ASSERT_TRUE(P::Baca(teks, s)) << teks;
        EXPECT_FLOAT_EQ(s.geserX, 0.1f) << teks;
        EXPECT_FLOAT_EQ(s.rapat, 1) << teks;
    }
    EXPECT_EQ(P::Tulis(P::Isi{}), "1|0|0|0|0|1|0|-|1");
    P::Isi t;
    // Lengths here are rounded to four decimals, giving -0.1235; the six significant digits used
    // for bushings would have kept -0.12345.
    t.geserZ = -0.12345f;
    t.adaWarna = true;
    t.warna = Color{229 / 255.0f, 57 / 255.0f, 53 / 255.0f, 0.2f};
    // A gap of 0 is written as 1, and the tint's alpha of 0.2 is dropped.
    t.rapat = 0;
    EXPECT_EQ(P::Tulis(t), "1|0|-0.1235|0|0|1|0|E53935|1");
    EXPECT_EQ(P::Kunci("BEAT", "Paddock2"), "PADDOCKSET_BEAT_Paddock2");
}

TEST_F(AdjusterSettings, PaddockRecordsTravelInListOrderAndOnlyTheFourteenNames) {
    // A record equal to the defaults is still sent as long as its key exists.
    prefs().setString("PADDOCKSET_BEAT_PaddockSport1", "1|0|0|0|0|1|0|-|1");
    prefs().setString("PADDOCKSET_BEAT_Paddock3", "1|0.05|0|0|0|1|0|-");
    prefs().setString("PADDOCKSET_BEAT_PaddockLain", "1|0.1|0|0|0|1|0|-|1");  // used locally only
    prefs().setString("PADDOCKSET_BEAT_Paddock4", "junk");
    // The stored text is passed on as it is: Paddock3 keeps its eight pieces and gains no gap. The
    // unreadable Paddock4 is left out.
    EXPECT_EQ(P::DataJaringan("BEAT").value_or("-"), "Paddock3=1|0.05|0|0|0|1|0|-;PaddockSport1=1|0|0|0|0|1|0|-|1");
    EXPECT_FALSE(P::DataJaringan(""));
    MotorModManager* mm = motor("BEAT");
    P::Isi s;
    EXPECT_TRUE(P::Ambil(&mm->transform(), "BEAT", "PaddockLain", s));
    EXPECT_FLOAT_EQ(s.geserX, 0.1f);

    PaddockSetelanJaringan j;
    // The first entry has no stand name and the second has no '=', so neither is kept.
    j.IsiDari("=1|0|0|0|0|1|0|-|1;Paddock1");
    EXPECT_EQ(j.Jumlah(), 0u);
    // The later Paddock1 replaces the earlier one, and the non-finite Paddock2 is skipped without
    // spoiling its neighbours.
    j.IsiDari("Paddock1=1|0.1|0|0|0|1|0|-|1;Paddock2=1|NaN|0|0|0|1|0|-|1;Paddock1=1|0.15|0|0|0|1|0|-|1");
    EXPECT_EQ(j.Jumlah(), 1u);
    ASSERT_TRUE(j.Ambil("Paddock1", s));
    EXPECT_FLOAT_EQ(s.geserX, 0.15f);
    EXPECT_FALSE(j.Ambil("Paddock2", s));
    EXPECT_FALSE(j.Ambil("", s));
}

TEST_F(AdjusterSettings, APaddockPreviewAtItsDefaultsLetsTheTableShow) {
    MotorModManager* mm = motor("BEAT");
    Transform* t = &mm->transform();
    prefs().setString("PADDOCKSET_BEAT_Paddock2", "1|0.1|0|0|0|1|0|-|1");
    P::Isi s, pra;
    pra.geserX = -0.1f;
    // The final true marks the preview as being at its defaults, so the -0.1 in pra is ignored and
    // Ambil returns false. The same record with false, below, is used.
    P::SetPratinjau(t, "Paddock2", pra, true);
    EXPECT_FALSE(P::Ambil(t, "BEAT", "Paddock2", s)) << "though a key is saved";
    P::SetPratinjau(t, "Paddock2", pra, false);
    ASSERT_TRUE(P::Ambil(t, "BEAT", "Paddock2", s));
    EXPECT_FLOAT_EQ(s.geserX, -0.1f);
    EXPECT_FALSE(P::Ambil(t, "BEAT", "Paddock1", s)) << "another stand: its own (none)";
    P::HapusPratinjau();
    ASSERT_TRUE(P::Ambil(t, "BEAT", "Paddock2", s));
    EXPECT_FLOAT_EQ(s.geserX, 0.1f);
    // A remote bike without received settings shows the table's pose; received ones win.
    ViewLain view;
    // This lookup answers for every object, so the bike that was local until now counts as remote,
    // and its stored 0.1 no longer applies.
    BikeNetView::setLookup([&](const GameObject&) -> BikeNetView* { return &view; });
    EXPECT_FALSE(P::MotorLokal(&mm->gameObject()));
    EXPECT_FALSE(P::Ambil(t, "BEAT", "Paddock2", s));
    int ulang = 0;
    // The hook captures a local counter by reference, so it is cleared right after the call; the
    // count is already 1 by then because TerimaJaringan runs it before returning.
    P::terapkanUlangPaddock = [&](GameObject&) { ++ulang; };
    P::TerimaJaringan(&mm->gameObject(), "Paddock2=1|0.05|0|0|0|1|0|-|1");
    P::terapkanUlangPaddock = nullptr;
    EXPECT_EQ(ulang, 1) << "the stand is placed again at once";
    ASSERT_TRUE(P::Ambil(t, "BEAT", "Paddock2", s));
    EXPECT_FLOAT_EQ(s.geserX, 0.05f);
}

}  // namespace
}  // namespace zup::game::test
