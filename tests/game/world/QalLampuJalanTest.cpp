// The street lamps: the level by time of day and forcing, where halos and pools
// go, which materials count as glass, the shared halo texture and the restore.
#include "WorldFixture.h"
#include "game/world/QalLampuJalan.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

// Stands up lamps as scaled cubes on flat ground, brings up QalLampuJalan through its static calls
// and checks what it did to each renderer's materials, halo and pool. Tests that need lamps place
// them before the call that makes the manager, then fetch its record of a renderer with cari. The
// level ties the checks together: 0 leaves the lamps as they were, 1 lights glass and halo, 2 adds
// the pools.
class LampuJalan : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameObject* tanah = GameObject::create("Tanah");
        tanah->addComponent<BoxCollider>()->setSize({200, 1, 200});
        // The box is 1 m thick, so centring it at -0.5 puts its top at y = 0, where the lamps
        // stand.
        tanah->transform().setPosition({0, -0.5f, 0});
        frame();
    }
    static std::shared_ptr<Material> mat(const std::string& nama) {
        auto m = std::make_shared<Material>("Unlit");
        m->setName(nama);
        return m;
    }
    /// A renderer over a unit cube scaled to size, its base at (x, dasar, 0).
    MeshRenderer* lampu(const std::string& nama, std::vector<std::shared_ptr<Material>> mats, const Vector3& ukuran,
                        float x = 0, float dasar = 0) {
        // Shared by all lamps. Two opposite corners already give bounds of one unit a side; the
        // third vertex only completes a triangle.
        static std::shared_ptr<Mesh> kubus = [] {
            auto m = std::make_shared<Mesh>();
            m->setVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
            m->setTriangles({0, 1, 2});
            m->recalculateBounds();
            return m;
        }();
        GameObject* go = GameObject::create(nama);
        // The mesh is centred on its origin, so a 7 m lamp with its base at 0 has its centre at
        // 3.5.
        go->transform().setPosition({x, dasar + ukuran.y / 2, 0});
        go->transform().setLocalScale(ukuran);
        go->addComponent<MeshFilter>()->sharedMesh = kubus;
        auto* r = go->addComponent<MeshRenderer>();
        r->setSharedMaterials(std::move(mats));
        return r;
    }
    void frame() { FrameLoop::runFrames(1, 0.02f); }
    // Needs a live Instance. Null means the manager did not take this renderer as a lamp;
    // otherwise the result points into the manager's own list and lasts only as long as that
    // entry.
    static const QalLampuJalan::Lampu* cari(const MeshRenderer* r) {
        for (const auto& l : QalLampuJalan::Instance->DaftarLampu())
            if (l.r.get() == r) return &l;
        return nullptr;
    }
};

// The level in force is the higher of the time of day's and the forced one: day (0) with 1 forced
// gives 1, night (2) with 1 forced stays 2.
TEST_F(LampuJalan, ForcingRaisesButNeverLowersTheTimeOfDay) {
    Light* sun = matahari();
    DayNightManager* d = manajer(sun);
    MeshRenderer* r = lampu("LampuKota_A", {mat("Tiang"), mat("KACA_Lampu")}, {0.3f, 7, 0.3f});
    QalLampuJalan::Pastikan();
    frame();
    QalLampuJalan* q = QalLampuJalan::Instance.get();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->LevelSekarang(), 0);

    QalLampuJalan::Paksa(1);
    EXPECT_EQ(q->LevelSekarang(), 1);
    const QalLampuJalan::Lampu* l = cari(r);
    ASSERT_NE(l, nullptr);
    ASSERT_NE(q->MatHalo(), nullptr);
    EXPECT_FLOAT_EQ(q->MatHalo()->getColor("_BaseColor").a, 0.45f);
    EXPECT_TRUE(l->halo->activeSelf());
    ASSERT_TRUE(l->genangan.get());
    EXPECT_FALSE(l->genangan->activeSelf()) << "no pools at dusk";
    EXPECT_NE(r->sharedMaterials()[1], l->asli[1]) << "the glass is swapped";
    EXPECT_EQ(r->sharedMaterials()[0], l->asli[0]) << "the pole keeps its paint";

    QalLampuJalan::Paksa(0);
    EXPECT_EQ(q->LevelSekarang(), 0) << "released at once, not at the next check";
    EXPECT_FALSE(l->halo->activeSelf());
    // The lists compare by pointer, so the very same material objects must be back in their slots,
    // not copies.
    EXPECT_EQ(r->sharedMaterials(), l->asli);

    d->ApplyInstant(WaktuHari::Malam);
    // Unlike Paksa, a change of the time of day is only noticed at the manager's next check; 30
    // frames give it 0.6 s.
    FrameLoop::runFrames(30, 0.02f);
    EXPECT_EQ(q->LevelSekarang(), 2);
    EXPECT_FLOAT_EQ(q->MatHalo()->getColor("_BaseColor").a, 0.85f);
    EXPECT_TRUE(l->genangan->activeSelf());
    QalLampuJalan::Paksa(1);
    EXPECT_EQ(q->LevelSekarang(), 2) << "a forced dusk does not dim the night";
    EXPECT_TRUE(ada("[LampuJalan] 1 lampu jalan ketemu")) << log;
}

TEST_F(LampuJalan, ForcingMakesAManagerOnlyWhenItLights) {
    QalLampuJalan::Paksa(0);
    EXPECT_EQ(QalLampuJalan::Instance.get(), nullptr);
    QalLampuJalan::PasangKalauPerlu();
    EXPECT_EQ(QalLampuJalan::Instance.get(), nullptr) << "no time of day, no manager";
    // The object's name is not a LampuKota one, so this lamp is found by its Lamp_Glass material
    // alone.
    MeshRenderer* r = lampu("Tiang", {mat("Lamp_Glass_01")}, {0.3f, 0.5f, 0.3f});
    QalLampuJalan::Paksa(2);
    ASSERT_NE(QalLampuJalan::Instance.get(), nullptr);
    EXPECT_EQ(QalLampuJalan::Instance->LevelSekarang(), 2);
    EXPECT_NE(r->sharedMaterials()[0]->name(), "Lamp_Glass_01");
    // A second manager leaves at once.
    GameObject* kedua = GameObject::create("QalLampuJalan");
    kedua->addComponent<QalLampuJalan>();
    frame();
    EXPECT_EQ(findObjectsOfType<QalLampuJalan>(true).size(), 1u);
    EXPECT_NE(&QalLampuJalan::Instance->gameObject(), kedua);
}

TEST_F(LampuJalan, HaloAndPoolFollowTheLampsShape) {
    struct Kasus {
        const char* nama;
        // Case does not matter in the glass names. A kaca material counts only on a LampuKota
        // object, a lamp_glass one on others too.
        std::vector<std::string> mats;
        Vector3 ukuran;
        // For the mixed lamps, 8 % of 6 m is 0.48, so the 0.4 limit holds and the head is at 5.6;
        // 8 % of 2 m is 0.16, which gives 1.84.
        Vector3 kepala;
        float halo;
        // The width is 1.5 x the head's height, kept within 5 to 11: 5.6 gives 8.4, while 1.84
        // would give 2.76 and is raised to 5.
        float genangan;  // 0: no pool
    };
    // All glass: the halo at the centre, 2.8 x the largest side; otherwise 0.4 m (at most 8 %) below the top.
    const Kasus kasus[] = {
        {"LampuKota_tinggi", {"Besi", "kaca_bening"}, {0.3f, 6, 0.3f}, {0, 5.6f, 0}, 1.6f, 8.4f},
        {"Kepala", {"LAMP_GLASS"}, {0.3f, 0.5f, 0.3f}, {0, 0.25f, 0}, 1.4f, 0},
        {"LampuKota_pendek", {"Besi", "KACA"}, {0.3f, 2, 0.3f}, {0, 2 - 0.16f, 0}, 1.6f, 5},
    };
    std::vector<MeshRenderer*> rs;
    float x = 0;
    for (const Kasus& k : kasus) {
        std::vector<std::shared_ptr<Material>> m;
        for (const auto& n : k.mats) m.push_back(mat(n));
        rs.push_back(lampu(k.nama, m, k.ukuran, x));
        x += 20;
    }
    lampu("LampuKota_besi", {mat("Besi")}, {0.3f, 6, 0.3f}, 80);
    lampu("Lain", {mat("KACA")}, {0.3f, 6, 0.3f}, 100);
    QalLampuJalan::Paksa(2);
    ASSERT_EQ(QalLampuJalan::Instance->DaftarLampu().size(), 3u) << "no glass, or KACA outside a LampuKota";
    for (size_t i = 0; i < rs.size(); ++i) {
        SCOPED_TRACE(kasus[i].nama);
        const QalLampuJalan::Lampu* l = cari(rs[i]);
        ASSERT_NE(l, nullptr);
        const Vector3 want = kasus[i].kepala + Vector3{20.0f * i, 0, 0};
        EXPECT_NEAR((l->kepala - want).magnitude(), 0, 1e-3f);
        EXPECT_NEAR(l->halo->transform().localScale().x, kasus[i].halo, 1e-4f);
        if (kasus[i].genangan == 0) {
            EXPECT_FALSE(l->genangan.get()) << "a head under 1.5 m gets no pool";
        } else {
            ASSERT_TRUE(l->genangan.get());
            EXPECT_NEAR(l->genangan->transform().localScale().x, kasus[i].genangan, 1e-3f);
            EXPECT_NEAR(l->genangan->transform().position().y, 0.04f, 1e-3f);
            EXPECT_NEAR((l->genangan->transform().forward() - Vector3::up()).magnitude(), 0, 1e-4f);
        }
    }
}

TEST_F(LampuJalan, PoolSizeIsClampedByHeadHeight) {
    const std::pair<float, float> kasus[] = {{7, 10.5f}, {9, 11}, {2, 5}};
    float x = 0;
    std::vector<MeshRenderer*> rs;
    for (auto [tinggi, _] : kasus) {
        // A small all-glass cube has its head at its centre, so a base 0.05 lower puts the head at
        // exactly tinggi. Of the three, 9 m would give 13.5 and is cut to 11, and 2 m would give 3
        // and is raised to 5.
        rs.push_back(lampu("Kaca", {mat("lamp_glass")}, {0.1f, 0.1f, 0.1f}, x, tinggi - 0.05f));
        x += 20;
    }
    QalLampuJalan::Paksa(2);
    for (size_t i = 0; i < rs.size(); ++i) {
        const QalLampuJalan::Lampu* l = cari(rs[i]);
        ASSERT_TRUE(l && l->genangan.get()) << i;
        EXPECT_NEAR(l->genangan->transform().localScale().x, kasus[i].second, 1e-3f) << kasus[i].first;
    }
}

TEST_F(LampuJalan, DestroyingTheManagerAtNightGivesTheLampsTheirGlassBack) {
    manajer(matahari())->ApplyInstant(WaktuHari::Malam);
    MeshRenderer* r = lampu("LampuKota", {mat("Tiang"), mat("Kaca")}, {0.3f, 7, 0.3f});
    // Copied before the manager exists, so the check at the end does not lean on the manager's own
    // record.
    const auto asli = r->sharedMaterials();
    QalLampuJalan::PasangKalauPerlu();
    frame();
    ASSERT_EQ(QalLampuJalan::Instance->LevelSekarang(), 2);
    EXPECT_NE(r->sharedMaterials(), asli);
    destroyImmediate(&QalLampuJalan::Instance->gameObject());
    EXPECT_EQ(QalLampuJalan::Instance.get(), nullptr);
    EXPECT_EQ(r->sharedMaterials(), asli);
}

TEST_F(LampuJalan, TheHaloTextureFallsFromTheCentreToClearCorners) {
    const auto tex = QalLampuJalan::TexHalo();
    ASSERT_EQ(tex, QalLampuJalan::TexHalo()) << "made once";
    const auto& px = tex->appliedPixels();
    ASSERT_EQ(px.size(), 64u * 64u);
    // With 64 pixels a side the centre falls between pixels 31 and 32. These two lie equally far
    // from it, so they share one alpha, just short of 255.
    EXPECT_EQ(px[31 * 64 + 31].a, 241);
    EXPECT_EQ(px[32 * 64 + 32].a, 241);
    for (int i : {0, 63, 63 * 64, 64 * 64 - 1}) EXPECT_EQ(px[static_cast<size_t>(i)].a, 0);
    EXPECT_EQ(px[31 * 64 + 31].r, 255);
    EXPECT_FALSE(tex->isReadable());
}

}  // namespace
}  // namespace zup::game::test
