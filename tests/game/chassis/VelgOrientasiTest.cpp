// Rim orientation: the saved text per bike, the garage preview on one bike,
// and the copy received for another player's bike.
#include "VelgFixture.h"

namespace zup::game::test {
namespace {

struct Baca {
    const char* teks;
    bool ada;
    bool balik;
    float putar;
};

TEST_F(VelgTest, TheSavedTextIsReadEntryByEntryAndBadEntriesAreSkipped) {
    const Baca kasus[] = {
        {"F,r1,1,720.5", true, true, 0.5f},
        {"F,r1,yes,90", true, false, 90},
        {"F,r1,1,-10", true, true, 350},
        {"F,r1,0,360", false, false, 0},  // 360 wraps to 0: the default pair
        {"X,r1,1,90", false, false, 0},
        {"F,,1,90", false, false, 0},
        {"F,r1,1", false, false, 0},
        {"F,r1,1,NaN", false, false, 0},
        {"F,r1,1,90,more;F,r1,0,30", true, false, 30},  // later wins, extra fields ignored
        {"R,r1,1,90;;F,r1,1,12", true, true, 12},
    };
    for (const Baca& k : kasus) {
        SCOPED_TRACE(k.teks);
        VelgOrientasi::Daftar d;
        VelgOrientasi::Urai(k.teks, d);
        const VelgOrientasi::Isi* isi = d.cari("F|r1");
        const bool bukanBawaan = isi && !isi->Bawaan();
        EXPECT_EQ(bukanBawaan, k.ada);
        if (!isi || !k.ada) continue;
        EXPECT_EQ(isi->balik, k.balik);
        EXPECT_FLOAT_EQ(isi->putar, k.putar);
    }
    // Read and written again: the same text.
    const std::string teks = "F,velg_a,1,90;R,velg_b,0,12.5";
    VelgOrientasi::Daftar d;
    VelgOrientasi::Urai(teks, d);
    EXPECT_EQ(VelgOrientasi::Tulis(d), teks);
    d.set("R|velg_b", {false, 12.46f});
    d.set("F|velg_c", {false, 0});
    EXPECT_EQ(VelgOrientasi::Tulis(d), "F,velg_a,1,90;R,velg_b,0,12.5");
}

TEST_F(VelgTest, SavingKeepsFirstStoredOrderAndADefaultPairRemovesItsEntry) {
    PreferenceStore& p = PreferenceStore::shared();
    VelgOrientasi::Simpan("UJI", false, "velg_b", {false, 12.5f});
    VelgOrientasi::Simpan("UJI", true, "velg_a", {true, 90});
    VelgOrientasi::Simpan("UJI", false, "velg_b", {true, 12.5f});
    EXPECT_EQ(p.getString("VELGORI_UJI"), "R,velg_b,1,12.5;F,velg_a,1,90");
    VelgOrientasi::Simpan("UJI", false, "velg_b", {false, 0.004f});
    EXPECT_EQ(p.getString("VELGORI_UJI"), "F,velg_a,1,90");
    VelgOrientasi::Simpan("UJI", true, "velg_a", {});
    EXPECT_FALSE(p.hasKey("VELGORI_UJI"));  // deleted, not left empty
    VelgOrientasi::Simpan("", true, "velg_a", {true, 1});
    VelgOrientasi::Simpan("UJI", true, "", {true, 1});
    EXPECT_FALSE(p.hasKey("VELGORI_UJI"));
    EXPECT_FALSE(p.hasKey("VELGORI_"));
}

TEST_F(VelgTest, EachRimKeepsItsOwnOrientationAndThePreviewShowsOnlyOnItsBike) {
    MotorVelg a = motor(true, true, "UJI");
    MotorVelg b = motor(true, true, "UJI");  // the same bike id in the same scene
    VelgOrientasi::Simpan("UJI", true, "VELG_UJI", {true, 90});
    VelgOrientasi::Simpan("UJI", true, "VELG_LAIN", {false, 30});
    EXPECT_TRUE(VelgOrientasi::Ambil(a.mm, true, "VELG_UJI").balik);
    EXPECT_FLOAT_EQ(VelgOrientasi::Ambil(a.mm, true, "VELG_LAIN").putar, 30);
    EXPECT_TRUE(VelgOrientasi::Ambil(a.mm, false, "VELG_UJI").Bawaan());  // per side
    EXPECT_TRUE(VelgOrientasi::Ambil(nullptr, true, "VELG_UJI").Bawaan());

    VelgOrientasi::SetPratinjau(&a.root->transform(), {false, 45}, {true, 0});
    EXPECT_FLOAT_EQ(VelgOrientasi::Ambil(a.mm, true, "VELG_LAIN").putar, 45);  // whatever rim is fitted
    EXPECT_TRUE(VelgOrientasi::Ambil(a.mm, false, "VELG_UJI_B").balik);
    EXPECT_TRUE(VelgOrientasi::Ambil(b.mm, true, "VELG_UJI").balik);  // the other bike: its saved one
    EXPECT_FLOAT_EQ(VelgOrientasi::Ambil(b.mm, true, "VELG_UJI").putar, 90);
    VelgOrientasi::HapusPratinjau();
    EXPECT_FLOAT_EQ(VelgOrientasi::Ambil(a.mm, true, "VELG_UJI").putar, 90);
}

TEST_F(VelgTest, AReceivedOrientationWinsOverTheLocalSavedOne) {
    VelgOrientasi::Simpan("UJI", true, "r1", {false, 30});
    MotorVelg m = motor();
    VelgOrientasi::TerimaJaringan(*m.root, "F,r1,1,0;Q,bad");
    EXPECT_TRUE(VelgOrientasi::Ambil(m.mm, true, "r1").balik);
    EXPECT_FLOAT_EQ(VelgOrientasi::Ambil(m.mm, true, "r1").putar, 0);
    VelgOrientasi::TerimaJaringan(*m.root, "R,r2,0,10");  // replaces what it held
    EXPECT_TRUE(VelgOrientasi::Ambil(m.mm, true, "r1").Bawaan());
    // A remote bike without a received entry shows every rim unturned.
    static ViewLain lain;
    MotorVelg r = motor(true, true, "UJI");
    BikeNetView::setLookup([&r](const GameObject& g) -> BikeNetView* { return &g == r.root ? &lain : nullptr; });
    EXPECT_TRUE(VelgOrientasi::Ambil(r.mm, true, "r1").Bawaan());
    EXPECT_EQ(VelgOrientasi::DataJaringan("UJI"), "F,r1,0,30");
    EXPECT_EQ(VelgOrientasi::DataJaringan(""), "");
}

// The line-up turns the fitted rim by what Ambil answers.
TEST_F(VelgTest, TheLineUpShowsTheSavedOrientationOfTheFittedRim) {
    MotorVelg m = motor();
    Transform& t = m.depan.velg->transform();
    VelgOrientasi::Simpan("UJI", true, "VELG_UJI", {true, 90});
    m.mm->RapikanRoda();
    // Turned 90 about the axle then flipped: the rim's own x faces -x.
    EXPECT_NEAR(t.transformDirection({1, 0, 0}).x, -1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(t.transformDirection({0, 1, 0}).z), 1.0f, 1e-5f);
    VelgOrientasi::Simpan("UJI", true, "VELG_UJI", {});
    m.mm->RapikanRoda();
    EXPECT_NEAR(t.transformDirection({1, 0, 0}).x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace zup::game::test
