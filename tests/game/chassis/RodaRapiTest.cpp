// The wheel line-up: tyres seated on their rims with their own section height,
// rims turned onto the axle and flipped in place, tyre meshes reshaped through
// the shared cache.
#include "VelgFixture.h"

#include "platform/math/Quaternion.h"

namespace zup::game::test {
namespace {

struct Seat {
    const char* nama;
    float skalaVelg;  // the rim mount's scale (the rim size factor)
    float tebal;
    float dalam, luar;
};

TEST_F(VelgTest, TheTyreSitsOnTheLipWithItsOwnSectionHeight) {
    // Lip 0.200 m, overlap 2 mm, tyre bead 0.18 and tread 0.28.
    const Seat kasus[] = {
        {"as made", 1, 1, 0.198f, 0.28f},
        {"rim x 1.2: same section", 1.2f, 1, 0.238f, 0.32f},
        {"thickness 2", 1, 2, 0.198f, 0.362f},
        {"thickness 5 counts as 3", 1, 5, 0.198f, 0.198f + 3 * 0.082f},
    };
    MotorVelg m = motor();
    for (const Seat& k : kasus) {
        SCOPED_TRACE(k.nama);
        m.depan.mountVelg->setLocalScale({k.skalaVelg, k.skalaVelg, k.skalaVelg});
        RodaRapi::PasBan(m.depan.velg, velg.get(), m.depan.ban, ban.get(), 0.002f, 0.008f, k.skalaVelg, k.tebal);
        auto* b = m.depan.ban->getComponent<BanIkutVelg>();
        ASSERT_NE(b, nullptr);
        // Radii are held to 1/4000 of the tread.
        EXPECT_NEAR(b->RDalamAktif(), k.dalam, 0.28f / 4000);
        EXPECT_NEAR(b->RLuarAktif(), k.luar, 0.28f / 4000);
    }
    // The least section height holds a thin tyre up.
    RodaRapi::PasBan(m.depan.velg, velg.get(), m.depan.ban, ban.get(), 0.002f, 0.008f, 1, 0.1f);
    EXPECT_NEAR(m.depan.ban->getComponent<BanIkutVelg>()->RLuarAktif(), 0.198f + 0.0082f, 0.28f / 4000);
    // No rim: the tyre's own meshes come back.
    RodaRapi::PasBan(nullptr, nullptr, m.depan.ban, ban.get(), 0.002f, 0.008f, 1, 1);
    EXPECT_EQ(m.depan.ban->getComponent<BanIkutVelg>()->RLuarAktif(), 0.0f);
    EXPECT_EQ(m.depan.ban->transform().getChild(0)->gameObject().getComponent<MeshFilter>()->sharedMesh, mesh);
}

TEST_F(VelgTest, TheReshapedMeshMovesTheBeadAndTreadAndSpreadsTheRest) {
    MotorVelg m = motor(false);
    auto* b = m.depan.ban->addComponent<BanIkutVelg>();
    b->Terapkan(ban.get(), 0.198f, 0.30f);
    auto* mf = m.depan.ban->transform().getChild(0)->gameObject().getComponent<MeshFilter>();
    ASSERT_NE(mf->sharedMesh, mesh);
    EXPECT_EQ(mf->sharedMesh->name(), "Tapak_pasVelg");
    EXPECT_FALSE(mf->sharedMesh->isReadable());  // sent without a readable copy
    const auto& v = mf->sharedMesh->deviceData().vertices;
    ASSERT_EQ(v.size(), 24u);
    auto jari = [&](size_t i) { return std::sqrt(v[i].y * v[i].y + v[i].z * v[i].z); };
    const float rI = b->RDalamAktif(), rO = b->RLuarAktif();
    EXPECT_NEAR(jari(0), rI, 1e-5f);
    EXPECT_NEAR(jari(16), rO, 1e-5f);
    EXPECT_NEAR(jari(8), (rI + rO) / 2, 1e-5f);  // midway stays midway
    EXPECT_NEAR(v[1].x, mesh->vertices()[1].x, 1e-6f);  // nothing moves along the axle
    EXPECT_TRUE(mesh->isReadable());                     // the source is untouched
    EXPECT_NEAR(mesh->vertices()[0].y, 0.18f, 1e-6f);
}

TEST_F(VelgTest, EqualFitsShareOneCachedMeshPerComponentAndCloseRadiiKeepTheOwnMeshes) {
    MotorVelg m = motor(false);
    GameObject* kedua = banObjek("BAN_DUA", m.depan.mountBan, 2);
    auto* b = kedua->addComponent<BanIkutVelg>();
    b->Terapkan(ban.get(), 0.2f, 0.3f);
    // Two components with the same mesh: two entries, the index is part of the key.
    ASSERT_EQ(BanIkutVelg::Cache().size(), 2u);
    EXPECT_NE(b->KunciKomponen(0), b->KunciKomponen(1));
    // The same tyre on a second bike with the same fit shares them.
    MotorVelg lain = motor(false, true, "LAIN");
    GameObject* ketiga = banObjek("BAN_DUA", lain.depan.mountBan, 2);
    auto* c = ketiga->addComponent<BanIkutVelg>();
    c->Terapkan(ban.get(), 0.20001f, 0.3f);  // below a quantum: the same fit
    ASSERT_EQ(BanIkutVelg::Cache().size(), 2u);
    for (const auto& [k, e] : BanIkutVelg::Cache()) EXPECT_EQ(e.pakai, 2) << k;
    EXPECT_EQ(ketiga->transform().getChild(1)->gameObject().getComponent<MeshFilter>()->sharedMesh,
              kedua->transform().getChild(1)->gameObject().getComponent<MeshFilter>()->sharedMesh);

    // Within 0.002 x the tread of both own radii: the own meshes again, counts drop.
    c->Terapkan(ban.get(), 0.18f + 0.0005f, 0.28f - 0.0005f);
    EXPECT_EQ(ketiga->transform().getChild(0)->gameObject().getComponent<MeshFilter>()->sharedMesh, mesh);
    EXPECT_EQ(c->RLuarAktif(), 0.0f);
    for (const auto& [k, e] : BanIkutVelg::Cache()) EXPECT_EQ(e.pakai, 1) << k;
    // The last user gone: the entries are dropped.
    destroyImmediate(kedua);
    EXPECT_TRUE(BanIkutVelg::Cache().empty());
}

TEST_F(VelgTest, AnUnreadableTyreMeshStaysAsItIsWithOneWarningPerRun) {
    LogCapture log;
    MotorVelg m = motor(false);
    mesh->uploadMeshData(true);
    auto* b = m.depan.ban->addComponent<BanIkutVelg>();
    b->Terapkan(ban.get(), 0.2f, 0.3f);
    b->Terapkan(ban.get(), 0.21f, 0.3f);
    EXPECT_EQ(m.depan.ban->transform().getChild(0)->gameObject().getComponent<MeshFilter>()->sharedMesh, mesh);
    int n = 0;
    for (const LogLine& l : log.lines()) n += l.text.find("tidak bisa dibaca") != std::string::npos;
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(BanIkutVelg::Cache().empty());
}

TEST_F(VelgTest, APartTurnsOntoTheAxleAndItsCentreOntoTheAxleLine) {
    MotorVelg m = motor();
    // A rim modelled with its axle along z, centred off its origin, in a turned wheel.
    velg->sumbuRoda = {0, 0, 1};
    velg->pusatRoda = {0.01f, 0.05f, 0.02f};
    m.depan.roda->setLocalRotation(Quaternion::euler(0, 30, 0));
    Transform& t = m.depan.velg->transform();
    t.setLocalPosition({0.3f, -0.2f, 0.1f});
    RodaRapi::Luruskan(m.depan.velg, velg.get(), m.depan.roda, nullptr, false, 0);
    const Vector3 sumbu = t.transformDirection(velg->sumbuRoda).normalized();
    EXPECT_NEAR(std::fabs(Vector3::dot(sumbu, m.depan.roda->right())), 1.0f, 1e-5f);
    const Vector3 c = m.depan.roda->inverseTransformPoint(t.transformPoint(velg->pusatRoda));
    EXPECT_NEAR(c.y, 0, 1e-5f);
    EXPECT_NEAR(c.z, 0, 1e-5f);
    EXPECT_NEAR(c.x, 0.3f + 0.02f, 1e-4f);  // not moved sideways: no centring asked for
    // Centred sideways on the reference when the part asks for it.
    velg->rataLateral = 1;
    RodaRapi::Luruskan(m.depan.velg, velg.get(), m.depan.roda, m.depan.mountBan, false, 0);
    EXPECT_NEAR(m.depan.roda->inverseTransformPoint(t.transformPoint(velg->pusatRoda)).x, 0, 1e-5f);
}

TEST_F(VelgTest, AFlippedRimTurnsOverInPlaceAndFullTurnsAreNoTurn) {
    MotorVelg m = motor();
    velg->pusatRoda = {0.02f, 0, 0};
    Transform& t = m.depan.velg->transform();
    t.setLocalPosition({0.05f, 0, 0});
    auto pusatX = [&] { return m.depan.roda->inverseTransformPoint(t.transformPoint(velg->pusatRoda)).x; };
    RodaRapi::Luruskan(m.depan.velg, velg.get(), m.depan.roda, nullptr, false, 0);
    const float x0 = pusatX();
    struct Putar {
        float sudut;
        bool berputar;
    };
    for (const Putar p : {Putar{720, false}, Putar{359.995f, false}, Putar{-0.004f, false}, Putar{90, true},
                          Putar{359.9f, true}}) {
        SCOPED_TRACE(p.sudut);
        RodaRapi::Luruskan(m.depan.velg, velg.get(), m.depan.roda, nullptr, false, p.sudut);
        const float sinus = Vector3::cross(t.transformDirection({0, 1, 0}), m.depan.roda->up()).magnitude();
        EXPECT_EQ(sinus > 1e-4f, p.berputar);
        EXPECT_NEAR(pusatX(), x0, 1e-5f);
    }
    const Vector3 muka0 = t.transformDirection({1, 0, 0});
    RodaRapi::Luruskan(m.depan.velg, velg.get(), m.depan.roda, nullptr, true, 0);
    EXPECT_NEAR(Vector3::dot(t.transformDirection({1, 0, 0}), muka0), -1.0f, 1e-5f);  // the other face out
    EXPECT_NEAR(pusatX(), x0, 1e-5f);                                                   // its sideways centre kept
    EXPECT_NEAR(t.transformPoint(velg->pusatRoda).y, m.depan.roda->position().y, 1e-5f);
}

TEST_F(VelgTest, TheTyreTakesTheRimsWidthLessTheFlanges) {
    MotorVelg m = motor();
    Transform& t = m.depan.ban->transform();
    RodaRapi::PasLebarBan(m.depan.velg, velg.get(), m.depan.ban, ban.get(), 0.004f);
    EXPECT_NEAR(t.localScale().x, 0.96f, 1e-5f);
    m.depan.mountVelg->setLocalScale({1.5f, 1, 1});  // a wider rim, corrections on both parts
    velg->pasLebarMm = 4;
    ban->pasLebarMm = 10;
    RodaRapi::PasLebarBan(m.depan.velg, velg.get(), m.depan.ban, ban.get(), 0.004f);
    EXPECT_NEAR(t.localScale().x, (0.15f + 0.004f + 0.01f - 0.004f) / 0.1f, 1e-5f);
    m.depan.mountVelg->setLocalScale({50, 1, 1});
    RodaRapi::PasLebarBan(m.depan.velg, velg.get(), m.depan.ban, ban.get(), 0.004f);
    EXPECT_NEAR(t.localScale().x, 3.0f, 1e-6f);
    // An unmeasured rim width: the tyre goes back to its own width.
    velg->lebarRoda = 0;
    RodaRapi::PasLebarBan(m.depan.velg, velg.get(), m.depan.ban, ban.get(), 0.004f);
    EXPECT_EQ(t.localScale().x, 1.0f);
}

// The part manager's line-up hands the controller-side radius from the reshaped tyre.
TEST_F(VelgTest, TheLineUpSeatsBothTyresAndReportsTheLiveRadius) {
    MotorVelg m = motor();
    m.mm->RapikanRoda();
    auto* f = m.depan.ban->getComponent<BanIkutVelg>();
    auto* r = m.belakang.ban->getComponent<BanIkutVelg>();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(f->RDalamAktif(), 0.198f, 1e-4f);
    EXPECT_NEAR(MotorModManager::jariLuarAktifBan(*m.depan.ban), f->RLuarAktif(), 0);
    // Without the line-up switch nothing is touched.
    m.mm->rodaRapi = false;
    const int sebelum = hitungRapi;
    m.mm->RapikanRoda();
    EXPECT_EQ(hitungRapi, sebelum);
}

}  // namespace
}  // namespace zup::game::test
