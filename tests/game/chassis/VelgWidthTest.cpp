// Rim and tyre scale on the bike: saved ratios loaded at start-up (clamped),
// the mounts scaled every frame only on a change, the thickness re-fitting at
// once, and the room entries that carry them to other players' copies.
#include "VelgFixture.h"

#include "game/chassis/VelgWidthNet.h"
#include "platform/text/Culture.h"

namespace zup::game::test {
namespace {

using VWA = VelgWidthAdjuster;

Vector3 skala(const Transform* t) { return t->localScale(); }

void expectV(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(VelgTest, WithoutSavedKeysTheMountsKeepTheirBaseScaleAndNothingIsRefitted) {
    PreferenceStore::shared().setFloat("BANTEBAL_F_UJI", 1.000f);  // as good as no key
    MotorVelg m = motor(true, false);
    destroyImmediate(m.adj);
    m.depan.mountVelg->setLocalScale({1, 2, 1});  // a template's own base scale
    m.adj = m.root->addComponent<VelgWidthAdjuster>();
    frames(1);                                    // the part manager's start-up line-up
    const int sebelum = hitungRapi;
    frames(4);
    EXPECT_TRUE(m.adj->IsReady());
    expectV(skala(m.depan.mountVelg), {1, 2, 1});
    expectV(skala(m.belakang.mountBan), {1, 1, 1});
    EXPECT_EQ(hitungRapi, sebelum);
}

TEST_F(VelgTest, SavedRatiosAreClampedAtStartUp) {
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat("VELGWV_FY_UJI", 100);                                  // a restored or imported key
    p.setFloat("VELGWV_FX_UJI", 0);
    p.setFloat("VELGW_RZ_UJI", std::numeric_limits<float>::quiet_NaN());
    p.setFloat("BANTEBAL_F_UJI", 0.1f);
    p.setFloat("BANTEBAL_R_UJI", 1);
    MotorVelg m = motor();
    expectV(m.adj->Velg(true), {0.5f, 2, 1});
    expectV(m.adj->Ban(false), {1, 1, 1});
    EXPECT_FLOAT_EQ(m.adj->BanTebalDepan(), 0.4f);
    EXPECT_FLOAT_EQ(m.adj->BanTebalBelakang(), 1);
    expectV(skala(m.depan.mountVelg), {0.5f, 2, 1});
    // The line-up ran with the clamped size: the lip is 0.2 x the mean (2 + 1) / 2 of the wheel plane.
    auto* b = m.depan.ban->getComponent<BanIkutVelg>();
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->RDalamAktif(), 0.3f - 0.002f, 1e-4f);
}

TEST_F(VelgTest, SetterClampsAndTheRimCarriesTyreTimesRim) {
    MotorVelg m = motor();
    m.adj->SetFrontY(3);
    m.adj->SetVelgRearX(0.2f);
    EXPECT_FLOAT_EQ(m.adj->Ban(true).y, 2);
    EXPECT_FLOAT_EQ(m.adj->Velg(false).x, 0.5f);
    m.adj->SetFrontY(1.5f);
    m.adj->SetVelgFrontY(1.2f);
    m.adj->SetFrontX(std::numeric_limits<float>::infinity());
    frames(1);
    EXPECT_NEAR(skala(m.depan.mountVelg).y, 1.8f, 1e-5f);
    EXPECT_NEAR(m.adj->FaktorBesarVelgDepan(), 1.8f, 1e-5f);
    EXPECT_FLOAT_EQ(m.adj->Ban(true).x, 1);  // non-finite: the default
    // With the line-up on the tyre mounts stay: the tyre is fitted to the rim instead.
    expectV(skala(m.depan.mountBan), {1, 1, 1});
    expectV(skala(m.belakang.mountVelg), {0.5f, 1, 1});
}

TEST_F(VelgTest, WithoutTheLineUpTyresScaleByTheirRatiosAndRimsByBoth) {
    MotorVelg m = motor(false);
    m.adj->SetFrontX(1.2f);
    m.adj->SetVelgFrontX(1.5f);
    frames(1);
    expectV(skala(m.depan.mountBan), {1.2f, 1, 1});
    expectV(skala(m.depan.mountVelg), {1.8f, 1, 1});
}

TEST_F(VelgTest, OnlyARealChangeRefitsTheWheels) {
    MotorVelg m = motor();
    const int awal = hitungRapi;
    m.adj->SetBanTebalDepan(1.5f);
    EXPECT_EQ(hitungRapi, awal + 1);  // at once, before the next frame
    m.adj->SetBanTebalDepan(1.5f);
    EXPECT_EQ(hitungRapi, awal + 1);
    frames(3);
    EXPECT_EQ(hitungRapi, awal + 1);  // an unchanged pass writes nothing
    m.adj->SetVelgFrontY(1.1f);
    m.adj->SetVelgFrontZ(1.1f);
    frames(1);
    EXPECT_EQ(hitungRapi, awal + 2);  // one line-up per pass
    // A mount another part of the game reset is put back the next frame.
    m.depan.mountVelg->setLocalScale({1, 1, 1});
    frames(1);
    EXPECT_NEAR(skala(m.depan.mountVelg).y, 1.1f, 1e-6f);
    m.adj->ResetToDefault();
    expectV(skala(m.depan.mountVelg), {1, 1, 1});
    EXPECT_FLOAT_EQ(m.adj->BanTebalDepan(), 1);
}

TEST_F(VelgTest, AMissingMountIsFoundLaterAndTheFirstOfANameWins) {
    MotorVelg m = motor();
    destroyImmediate(&m.belakang.mountVelg->gameObject());
    GameObject* dua = GameObject::create("Mount_VelgBelakang", m.belakang.roda);
    GameObject* tiga = GameObject::create("Mount_VelgBelakang", m.belakang.roda);
    dua->setActive(false);  // inactive ones count
    m.adj->SetVelgRearY(1.4f);
    frames(60);  // the search runs at most once a second
    EXPECT_EQ(m.adj->mountVelgBelakang.get(), &dua->transform());
    EXPECT_NEAR(dua->transform().localScale().y, 1.4f, 1e-6f);
    EXPECT_EQ(tiga->transform().localScale().y, 1.0f);
}

struct Entri {
    const char* nilai;
    bool diterima;
    float depanX, belakangY;
};

TEST_F(VelgTest, TheRoomEntriesNeedTheirFieldsAndReadEitherDecimalMark) {
    MotorVelg m = motor();
    const Entri kasus[] = {
        {"1.2|1|1|1|1|1", true, 1.2f, 1},
        {"1,3|1|1|1|0,9|1", true, 1.3f, 0.9f},
        {"1|1|1|1|1", false, 1.3f, 0.9f},  // five values: nothing changes
        {"x|1|1|1|1|1", true, 0.5f, 1},    // no number: 0, raised to the least ratio
        {"1|1|1|1|9|1|extra", true, 1, 2},
    };
    for (const Entri& k : kasus) {
        SCOPED_TRACE(k.nilai);
        EXPECT_EQ(VelgWidthNet::Terima(*m.root, "VELGW", k.nilai), k.diterima);
        EXPECT_FLOAT_EQ(m.adj->Ban(true).x, k.depanX);
        EXPECT_FLOAT_EQ(m.adj->Ban(false).y, k.belakangY);
    }
    EXPECT_TRUE(VelgWidthNet::Terima(*m.root, "BANTEBAL", "1,3|0,9"));
    EXPECT_FLOAT_EQ(m.adj->BanTebalDepan(), 1.3f);
    EXPECT_FLOAT_EQ(m.adj->BanTebalBelakang(), 0.9f);
    EXPECT_FALSE(VelgWidthNet::Terima(*m.root, "BANTEBAL", "1.5"));
    EXPECT_FALSE(VelgWidthNet::Terima(*m.root, "HEIGHT", "1|1|1"));
    VelgWidthNet::ProsesDaftar(*m.root, "PART:x||VELGWV:1|1.25|1|1|1|1||BANTEBAL:2|2");
    EXPECT_FLOAT_EQ(m.adj->Velg(true).y, 1.25f);
    EXPECT_FLOAT_EQ(m.adj->BanTebalBelakang(), 2);
}

TEST_F(VelgTest, TheSpawnCopyCarriesOnlyChangedEntriesAndTheRoomCopyAlways) {
    std::vector<std::string> e;
    VelgWidthNet::Entri("UJI", true, e);
    EXPECT_TRUE(e.empty());
    VelgWidthNet::Entri("UJI", false, e);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[2], "BANTEBAL:1|1");
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat("VELGWV_FY_UJI", 1.2f);
    p.setFloat("BANTEBAL_R_UJI", 1.5f);
    p.setString("VELGORI_UJI", "F,r1,1,90");
    e.clear();
    VelgWidthNet::Entri("UJI", true, e);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0], "VELGWV:1|1.2|1|1|1|1");
    EXPECT_EQ(e[1], "BANTEBAL:1|1.5");
    EXPECT_EQ(e[2], "VELGORI:F,r1,1,90");
    // The scale entries follow the device's number culture; the thickness never does.
    const Culture lama = Culture::current();
    Culture::setCurrent(Culture::indonesian());
    EXPECT_EQ(VelgWidthNet::EntriVelgWV("UJI"), "VELGWV:1|1,2|1|1|1|1");
    EXPECT_EQ(VelgWidthNet::EntriBanTebal("UJI"), "BANTEBAL:1|1.5");
    Culture::setCurrent(lama);
}

TEST_F(VelgTest, ARemoteBikeNeverReadsTheLocalKeys) {
    static ViewLain lain;
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat("VELGWV_FY_UJI", 1.5f);
    p.setFloat("BANTEBAL_F_UJI", 2);
    p.setString("VELGORI_UJI", "F,VELG_UJI,1,90");
    MotorVelg m = motor(true, false);
    BikeNetView::setLookup([&m](const GameObject& g) -> BikeNetView* { return &g == m.root ? &lain : nullptr; });
    frames(4);
    EXPECT_TRUE(m.adj->IsRemote());
    EXPECT_FLOAT_EQ(m.adj->Velg(true).y, 1);
    EXPECT_FLOAT_EQ(m.adj->BanTebalDepan(), 1);
    EXPECT_TRUE(VelgOrientasi::Ambil(m.mm, true, "VELG_UJI").Bawaan());
    // What the owner sent shows.
    VelgWidthNet::ProsesDaftar(*m.root, "VELGWV:1|1.1|1|1|1|1||VELGORI:F,VELG_UJI,0,45");
    frames(1);
    EXPECT_NEAR(m.depan.mountVelg->localScale().y, 1.1f, 1e-6f);
    EXPECT_FLOAT_EQ(VelgOrientasi::Ambil(m.mm, true, "VELG_UJI").putar, 45);
}

}  // namespace
}  // namespace zup::game::test
