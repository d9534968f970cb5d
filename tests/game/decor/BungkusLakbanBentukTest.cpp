// The tape mesh builder on a bare bike with a hand-made fit.
#include <cmath>

#include "DecorFixture.h"
#include "game/decor/Permukaan.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

// Every test goes through buat, which wires a complete builder, and then either checks the
// finished meshes and handle points or passes BuatSatu a pocket of its own to look at the raw
// vertices.
class BentukTest : public DecorTest {
protected:
    static BungkusLakbanPas pas() {
        BungkusLakbanPas p;
        p.kantongPusat = {0, 0.8f, 0.5f};
        p.kantongLebar = 0.3f;
        p.kantongTebal = 0.2f;
        p.kantongTinggi = 0.4f;
        // The rail has two points at x 0.12, running from z 0.4 back to z -0.2, and the fit starts
        // without floor slices; the slice test tells the two sources apart by these numbers.
        p.jalurRel = {{0.12f, 0.45f, 0.4f}, {0.12f, 0.45f, -0.2f}};
        p.trondol = {"Tutup"};
        return p;
    }
    /// A bare bike "UJI" with the fit, a panel to hide, and a tape object under a mount scaled by sx.
    BungkusLakbanBentuk* buat(const BungkusLakbanPas& p, int bagian = 0, float sx = 1) {
        // Registered before the bike exists, so the lookup by ID finds it. A second call replaces
        // the fit for the same ID, which the slice test uses to build again from a changed one.
        BungkusLakban::TetapkanPas("UJI", p);
        GameObject* akar = GameObject::create("MotorUji");
        // Inactive until the ID, the part choice and both mesh filters are set, so that activation
        // finds the builder fully wired.
        akar->setActive(false);
        akar->addComponent<MotorModManager>()->motorIDString = "UJI";
        GameObject* tutup = GameObject::create("Tutup", &akar->transform());
        tutup->addComponent<MeshFilter>();
        tutupR = tutup->addComponent<MeshRenderer>();
        GameObject* mount = GameObject::create("Mount", &akar->transform());
        mount->transform().setLocalScale({sx, 1, 1});
        GameObject* go = GameObject::create("Lakban", &mount->transform());
        auto* b = go->addComponent<BungkusLakbanBentuk>();
        b->bagian = bagian;
        b->pakaiSetelanUji = true;
        for (const char* n : {"LakbanDasar", "LakbanPita"}) {
            GameObject* o = GameObject::create(n, &go->transform());
            o->addComponent<MeshRenderer>();
            (std::string(n) == "LakbanDasar" ? b->dasar : b->pita) = o->addComponent<MeshFilter>();
        }
        akar->setActive(true);
        frames();
        return b;
    }
    MeshRenderer* tutupR = nullptr;
};

TEST_F(BentukTest, BagianChoosesTheSurfaces) {
    BungkusLakbanBentuk* leher = buat(pas(), BungkusLakbanBentuk::BAGIAN_LEHERAN);
    ASSERT_TRUE(leher->PeganganKantong());
    EXPECT_EQ(leher->PeganganKantong()->size(), 2u);
    EXPECT_FALSE(leher->PeganganLantai());
    BungkusLakbanBentuk* bawah = buat(pas(), BungkusLakbanBentuk::BAGIAN_BAWAH);
    EXPECT_FALSE(bawah->PeganganKantong());
    ASSERT_TRUE(bawah->PeganganLantai());
    EXPECT_EQ(bawah->PeganganLantai()->size(), 5u);
    EXPECT_GT(bawah->MeshDasar()->vertexCount(), 0);
}

TEST_F(BentukTest, OneSliceKeepsTheRailFloorTwoSlicesReplaceIt) {
    BungkusLakbanPas p = pas();
    p.lantaiIrisan = {{{0, 0.3f, 0}, {0.1f, 0.1f, 0.1f, 0.1f}}};
    BungkusLakbanBentuk* rel = buat(p, BungkusLakbanBentuk::BAGIAN_BAWAH);
    ASSERT_TRUE(rel->PeganganLantai());
    EXPECT_NEAR(rel->PeganganLantai()->front().z, 0.4f, 0.01f);  // along the rail
    p.lantaiIrisan.push_back({{0, 0.3f, -0.5f}, {0.1f, 0.1f, 0.1f, 0.1f}});
    BungkusLakbanBentuk* iris = buat(p, BungkusLakbanBentuk::BAGIAN_BAWAH);
    ASSERT_TRUE(iris->PeganganLantai());
    // The rail lies at y 0.45, so a first point at 0.3 can only come from the slices; the last at
    // z -0.5 is past the rail's end at -0.2.
    EXPECT_NEAR(iris->PeganganLantai()->front().y, 0.3f, 1e-4f);  // along the slices
    EXPECT_NEAR(iris->PeganganLantai()->back().z, -0.5f, 1e-4f);
}

TEST_F(BentukTest, StylesLayTheirStrips) {
    BungkusLakbanBentuk* b = buat(pas(), BungkusLakbanBentuk::BAGIAN_LEHERAN);
    BungkusLakbanPas kecil;
    kecil.kantongTinggi = 0.1f;
    BungkusLakbanSetelan s;
    s.Rapikan();
    b->setelanUji = s;
    b->BangunUlang();
    lakban::Kantong k(kecil, s, 1);
    ASSERT_NEAR(k.Panjang, 0.1f, 1e-6f);
    BungkusLakbanBentuk::Wadah d, p;
    b->BuatSatu(k, d, p, 1, 11, false, 0);
    ASSERT_EQ(b->PusatPita().size(), 2u);
    EXPECT_NEAR(b->PusatPita()[0], 0.035f, 1e-6f);
    EXPECT_NEAR(b->PusatPita()[1], 0.0755f, 1e-6f);
    EXPECT_EQ(p.v.size(), 2u * 41 * 3);

    s.gaya = 2;
    s.jumlahLilitan = 5;
    b->setelanUji = s;
    b->BangunUlang();
    lakban::Kantong panjang(pas(), s, 1);
    BungkusLakbanBentuk::Wadah d2, p2;
    b->BuatSatu(panjang, d2, p2, 1, 11, false, 0);
    const float P = panjang.Panjang;
    ASSERT_EQ(b->PusatPita().size(), 5u);
    // Style 2 lays strips in pairs on one centre: strip i sits at (2 * (i / 2) + 1) * P / 6 with
    // integer division. Strip 3 gives 3P/6, and the fifth is left alone at 5P/6.
    const float harap[] = {P / 6, P / 6, P / 2, P / 2, 5 * P / 6};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(b->PusatPita()[static_cast<size_t>(i)], harap[i], 1e-5f) << i;
}

TEST_F(BentukTest, TheSameSettingsGiveTheSameMesh) {
    BungkusLakbanBentuk* a = buat(pas());
    BungkusLakbanBentuk* b = buat(pas());
    ASSERT_TRUE(a->MeshDasar() && b->MeshDasar());
    // Compared exactly, without a tolerance, so any irregularity in the tape has to come from
    // repeatable input and not from a running random state.
    EXPECT_EQ(a->MeshDasar()->vertices(), b->MeshDasar()->vertices());
    EXPECT_EQ(a->MeshPita()->vertices(), b->MeshPita()->vertices());
    EXPECT_EQ(a->MeshPita()->uv(0), b->MeshPita()->uv(0));
    // A copy, as auto drops a reference; the rebuild cannot change it.
    const auto sebelum = a->MeshPita()->vertices();
    a->BangunUlang();
    EXPECT_EQ(a->MeshPita()->vertices(), sebelum);
}

TEST_F(BentukTest, FullShrinkHoldsEveryPointAtTwoPercent) {
    BungkusLakbanBentuk* b = buat(pas(), BungkusLakbanBentuk::BAGIAN_LEHERAN);
    BungkusLakbanSetelan s;
    s.kerut = -1;
    s.Rapikan();
    b->setelanUji = s;
    b->BangunUlang();
    lakban::Kantong k(pas(), s, 1);
    BungkusLakbanBentuk::Wadah d, p;
    b->BuatSatu(k, d, p, 1, 11, false, 0);
    // Every base point sits at 2 % of the full cross-section's distance from the axis.
    float maks = 0;
    for (const Vector3& v : d.v) {
        const Vector3 r = v - k.C;
        // Taking away the part along U leaves the distance from the axis, provided U has unit
        // length.
        const Vector3 tegak = r - k.U * Vector3::dot(r, k.U);
        maks = std::max(maks, tegak.magnitude());
    }
    const Vector2 h = k.Separuh(k.Panjang);
    // Without this an empty vertex list would pass the upper bound with maks still 0.
    EXPECT_GT(maks, 0);
    // With half sizes of 0.15 and 0.1 the half diagonal is 0.180, which puts the limit near
    // 0.0036.
    EXPECT_LE(maks, 0.02f * std::sqrt(h.x * h.x + h.y * h.y) + 1e-5f);
}

TEST_F(BentukTest, AMirroredMountFlipsEveryTriangle) {
    BungkusLakbanBentuk* biasa = buat(pas());
    BungkusLakbanBentuk* cermin = buat(pas(), 0, -1);
    const auto ta = biasa->MeshDasar()->triangles();
    const auto tb = cermin->MeshDasar()->triangles();
    ASSERT_EQ(ta.size(), tb.size());
    for (size_t i = 0; i < ta.size(); i += 3) {
        // A negative scale reverses the winding, so the mirrored build swaps the last two corners:
        // 0, 1, 2 becomes 0, 2, 1, and the faces still point the same way.
        ASSERT_EQ(ta[i], tb[i]);
        ASSERT_EQ(ta[i + 1], tb[i + 2]);
        ASSERT_EQ(ta[i + 2], tb[i + 1]);
    }
}

TEST_F(BentukTest, DisablingShowsTheHiddenObjectsAgain) {
    BungkusLakbanBentuk* b = buat(pas());
    ASSERT_TRUE(tutupR);
    EXPECT_TRUE(tutupR->forceRenderingOff);
    b->setEnabled(false);
    EXPECT_FALSE(tutupR->forceRenderingOff);
    b->setEnabled(true);
    EXPECT_TRUE(tutupR->forceRenderingOff);
    // Something else had it off already: left alone, not turned back on.
    b->setEnabled(false);
    tutupR->forceRenderingOff = true;
    b->setEnabled(true);
    // Passes only if the builder remembers which renderers it switched off itself, and gives back
    // just those.
    b->setEnabled(false);
    EXPECT_TRUE(tutupR->forceRenderingOff);
}

}  // namespace
}  // namespace zup::game::test
