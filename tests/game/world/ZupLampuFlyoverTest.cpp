// The flyover lamps: finding lamps by the atlas spot, the cards each lamp gets,
// the strength by time of day and level, and the distance culling.
#include "WorldFixture.h"
#include "game/world/GrafikLobiKait.h"
#include "game/world/ZupLampuFlyover.h"
#include "platform/core/Time.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

// Builds quads whose uvs sit on the lamp spot and checks what is made of them, first by calling
// CariLampu on a bare mesh, then by placing named pieces in a scene for a ZupLampuFlyover to find.
// The scene tests lay the ground first, add the pieces, and call pasang() last, which steps frames
// until the cards can be read. After that they change the level, the time of day or the camera and
// step more frames before reading material alphas or renderer states.
const Vector2 LED{0.140625f, 0.265625f};

/// Quads in world space, each turned up or down (or sideways), on the lamp spot unless told.
struct Bentuk {
    std::vector<Vector3> v;
    std::vector<Vector2> u;
    std::vector<uint32_t> t;

    // The corner order makes the cross product of the first two edges point along -y, so the face
    // looks down. Indices start at the current vertex count, which lets calls be chained into one
    // mesh.
    Bentuk& muka(const Vector3& c, float dx, float dz, Vector2 uv = LED) {
        const auto s = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {c + Vector3{-dx / 2, 0, -dz / 2}, c + Vector3{dx / 2, 0, -dz / 2}, c + Vector3{dx / 2, 0, dz / 2},
                           c + Vector3{-dx / 2, 0, dz / 2}});
        u.insert(u.end(), {uv, uv, uv, uv});
        t.insert(t.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
        return *this;
    }
    // An upright quad with its normal along z. Its uvs are on the spot, so its direction alone
    // must rule it out.
    Bentuk& samping(const Vector3& c, float w, float h) {
        const auto s = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {c + Vector3{-w / 2, -h / 2, 0}, c + Vector3{w / 2, -h / 2, 0}, c + Vector3{w / 2, h / 2, 0},
                           c + Vector3{-w / 2, h / 2, 0}});
        u.insert(u.end(), {LED, LED, LED, LED});
        t.insert(t.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
        return *this;
    }
    std::shared_ptr<Mesh> mesh() const {
        auto m = std::make_shared<Mesh>();
        m->setVertices(v);
        m->setUv(0, u);
        m->setTriangles(t);
        return m;
    }
};

std::vector<ZupLampuFlyover::Lampu> cari(const Bentuk& b) {
    std::vector<ZupLampuFlyover::Lampu> out;
    ZupLampuFlyover::CariLampu(*b.mesh(), Matrix4x4::identity(), out);
    return out;
}

TEST(FlyoverCari, FacesMergeWithinAMetreAndAHalfAmongTheNewestEightClusters) {
    // Two faces 1 m apart make one lamp, long along X; a face 3 m off is another, long along Z.
    auto l = cari(Bentuk{}.muka({0, 7, 0}, 1, 0.5f).muka({1, 7, 0}, 1, 0.5f).muka({0, 7, 3}, 0.4f, 1));
    ASSERT_EQ(l.size(), 2u);
    // The faces are centred at x 0 and 1, so the lamp sits at 0.5. Their areas add up to 0.5 + 0.5
    // = 1, and together they reach from -0.5 to 1.5, a length of 2.
    EXPECT_NEAR(l[0].pos.x, 0.5f, 1e-5f);
    EXPECT_NEAR(l[0].luas, 1.0f, 1e-5f);
    EXPECT_NEAR(l[0].panjang, 2.0f, 1e-5f);
    EXPECT_EQ(l[0].arahPanjang, (Vector3{1, 0, 0}));
    EXPECT_EQ(l[1].arahPanjang, (Vector3{0, 0, 1}));
    EXPECT_EQ(cari(Bentuk{}.muka({0, 7, 0}, 0.6f, 0.6f))[0].arahPanjang, (Vector3{1, 0, 0})) << "a square lamp: X";

    // Nine lamps in a row, then a face at the first (no longer among the newest eight) and one at the third.
    Bentuk baris;
    for (int i = 0; i < 9; ++i) baris.muka({i * 5.0f, 7, 0}, 0.5f, 0.5f);
    // With nine clusters, the newest eight are numbers 2 to 9, so the face at the first starts a
    // tenth. The newest eight are then 3 to 10, which still include the third at x 10, so the last
    // face merges there. Searching all clusters would give 9.
    baris.muka({0, 7, 0.3f}, 0.5f, 0.5f).muka({10, 7, 0.3f}, 0.5f, 0.5f);
    EXPECT_EQ(cari(baris).size(), 10u);

    // Only faces turned up or down, only with all three corners on the spot, only with matching uvs.
    EXPECT_TRUE(cari(Bentuk{}.samping({0, 7, 0}, 1, 1)).empty());
    EXPECT_TRUE(cari(Bentuk{}.muka({0, 7, 0}, 1, 1, LED + Vector2{0.013f, 0})).empty());
    // An offset of 0.011 on both axes still counts as on the spot, while 0.013 on one axis above
    // does not.
    EXPECT_EQ(cari(Bentuk{}.muka({0, 7, 0}, 1, 1, LED + Vector2{0.011f, -0.011f})).size(), 1u);
    Bentuk rusak = Bentuk{}.muka({0, 7, 0}, 1, 1);
    auto m = rusak.mesh();
    // The vertices stay but their uvs go, so the search must give up on the mesh instead of
    // reading past an empty list.
    m->setUv(0, {});
    std::vector<ZupLampuFlyover::Lampu> out;
    ZupLampuFlyover::CariLampu(*m, Matrix4x4::identity(), out);
    EXPECT_TRUE(out.empty());
}

class Flyover : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameObject* tanah = GameObject::create("Tanah");
        tanah->addComponent<BoxCollider>()->setSize({600, 1, 600});
        // The box is 1 m thick, so a centre at -0.5 puts its top at y 0 and lamp heights can be
        // read straight from y.
        tanah->transform().setPosition({0, -0.5f, 0});
        FrameLoop::runFrames(1, 0.02f);
    }
    void TearDown() override {
        // The hook can hold a reference to a test's local variable, which is gone once the test
        // body returns, so it is dropped before the rest of the teardown.
        GrafikLobiKait::Tingkat = nullptr;
        WorldTest::TearDown();
    }
    static void potong(const std::string& nama, const Bentuk& b) {
        GameObject* go = GameObject::create(nama);
        go->addComponent<MeshFilter>()->sharedMesh = b.mesh();
        go->addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>("Lit"));
    }
    ZupLampuFlyover* pasang() {
        auto* f = GameObject::create("ZupLampuFlyover (otomatis)")->addComponent<ZupLampuFlyover>();
        FrameLoop::runFrames(12, 0.02f);
        return f;
    }
    static std::vector<Material*> bahanDari(const ZupLampuFlyover::Potong& p) {
        std::vector<Material*> out;
        for (const auto& m : p.r->sharedMaterials()) out.push_back(m.get());
        return out;
    }
    static Color warna(const Material* m) { return m->getColor("_BaseColor"); }
};

TEST_F(Flyover, EachPieceGetsOneCardMeshAndTheLampSizeDecidesItsKind) {
    potong("QAL_Flyover_Kolong", Bentuk{}.muka({0, 7.8f, 0}, 0.5f, 0.4f).muka({20, 7.8f, 0}, 0.7f, 0.6f));   // 0.2, 0.42
    potong("QAL_Flyover_Atas", Bentuk{}.muka({0, 14, 50}, 0.55f, 0.55f));                                  // 0.3025
    potong("QAL_Flyover_Rendah", Bentuk{}.muka({0, 1.0f, 100}, 1, 1));  // on the road: under 1.2 m
    potong("QAL_Flyover_Polos", Bentuk{}.samping({0, 7, 150}, 1, 1));
    potong("Jembatan", Bentuk{}.muka({0, 7, 200}, 1, 1));
    ZupLampuFlyover* f = pasang();
    const auto& p = f->Potongan();
    ASSERT_EQ(p.size(), 2u);
    const auto m = f->Bahan4();
    // The kind does not simply grow with size: 0.2 and 0.42 m² get the underside pair, while
    // 0.3025 between them gets the upper pair.
    EXPECT_EQ(bahanDari(p[0]), (std::vector<Material*>{m[0], m[1]})) << "exactly 0.2 and 0.42 m² are underside lamps";
    EXPECT_EQ(bahanDari(p[1]), (std::vector<Material*>{m[2], m[3]}));
    EXPECT_EQ(p[0].r->gameObject().name(), "Cahaya_QAL_Flyover_Kolong");
    EXPECT_EQ(p[0].r->transform().parent(), &f->transform());
    EXPECT_EQ(m[0]->name(), "LampuFlyover_SorotKolong");
    const Mesh* kartu = p[0].r->gameObject().getComponent<MeshFilter>()->sharedMesh.get();
    EXPECT_EQ(kartu->name(), "KartuCahaya_QAL_Flyover_Kolong");
    EXPECT_FALSE(kartu->isReadable()) << "handed to the GPU";
    // Three quads a lamp: the pool reaches half the lamp's length plus 1.25 of the ground half-width out.
    EXPECT_EQ(kartu->vertexCount(), 2 * 12);
    // g is min(6.216, 9) / 2 = 3.108. The width is the 20 m between the lamps, plus half of each
    // lamp's length (0.25 and 0.35), plus 2 x 1.25 x 3.108 = 7.77, so 28.37 m.
    const float g = std::min(7.77f * 0.8f, 9.0f) * 0.5f;
    EXPECT_NEAR(p[0].b.size().x, 20 + 0.25f + 0.35f + 2 * 1.25f * g, 0.02f);
    EXPECT_EQ(p[0].r->shadowCastingMode, ShadowCastingMode::Off);
    // The lamp on the road is counted among the 4 lamps and 3 pieces but gets no card, which
    // leaves 2 meshes.
    EXPECT_TRUE(ada("[LampuFlyover] 4 lampu di 3 potongan flyover → 2 mesh kartu cahaya (tanpa Light)")) << log;
}

TEST_F(Flyover, TheStrengthFollowsTheTimeOfDayAndTheLevel) {
    potong("QAL_Flyover_A", Bentuk{}.muka({0, 7.8f, 0}, 1, 1).muka({0, 14, 30}, 0.55f, 0.55f));
    int tingkat = 2;
    GrafikLobiKait::Tingkat = [&tingkat] { return tingkat; };
    ZupLampuFlyover* f = pasang();
    const auto m = f->Bahan4();
    struct Kasus {
        int tingkat;
        bool malam;
        // By day the underside lamps run at 35% of their night values (0.16 x 0.35 = 0.056, 0.34 x
        // 0.35 = 0.119) and the upper ones are off. Level 0 removes the beam but keeps the pool,
        // and -1 gives full strength.
        float sorotKolong, genangKolong, sorotAtas, genangAtas;
    } kasus[] = {
        {2, false, 0.056f, 0.119f, 0, 0},
        {0, false, 0, 0.119f, 0, 0},
        {-1, true, 0.16f, 0.34f, 0.16f, 0.34f},
        {0, true, 0, 0.34f, 0, 0.34f},
    };
    DayNightManager* d = nullptr;
    for (const Kasus& k : kasus) {
        tingkat = k.tingkat;
        // The manager is made at the first night row, so the day rows before it run without one
        // and show that its absence counts as day. Night rows must therefore stay last.
        if (k.malam && !d) {
            d = manajer(matahari());
            d->ApplyInstant(WaktuHari::Malam);
        }
        FrameLoop::runFrames(30, 0.02f);
        EXPECT_NEAR(warna(m[0]).a, k.sorotKolong, 1e-5f) << k.tingkat << k.malam;
        EXPECT_NEAR(warna(m[1]).a, k.genangKolong, 1e-5f) << k.tingkat << k.malam;
        EXPECT_NEAR(warna(m[2]).a, k.sorotAtas, 1e-5f) << k.tingkat << k.malam;
        EXPECT_NEAR(warna(m[3]).a, k.genangAtas, 1e-5f) << k.tingkat << k.malam;
        EXPECT_NEAR(warna(m[1]).g, 0.95f, 1e-5f);
    }
    d->ApplyInstant(WaktuHari::Sore);
    tingkat = 1;
    FrameLoop::runFrames(30, 0.02f);
    // Dusk gives the upper lamps 55% of night: 0.16 x 0.55 = 0.088 and 0.34 x 0.55 = 0.187.
    EXPECT_NEAR(warna(m[2]).a, 0.088f, 1e-5f);
    EXPECT_NEAR(warna(m[3]).a, 0.187f, 1e-5f);
}

TEST_F(Flyover, PiecesBeyondAHundredAndSeventyMetresHide) {
    potong("QAL_Flyover_A", Bentuk{}.muka({0, 7.8f, 0}, 1, 1));
    ZupLampuFlyover* f = pasang();
    ASSERT_EQ(f->Potongan().size(), 1u);
    MeshRenderer* r = f->Potongan()[0].r.get();
    EXPECT_TRUE(r->enabled) << "no camera: every piece shows";
    GameObject* go = GameObject::create("Kamera");
    go->setTag("MainCamera");
    go->addComponent<Camera>();
    // The distance is measured from the edge of the piece's bounds, not from its centre, so the
    // camera is placed outwards from the box's largest x. The last row comes back to 100 m to show
    // that a hidden piece returns.
    const float tepi = f->Potongan()[0].b.max().x;
    for (const auto& [jarak, tampil] : {std::pair{169.9f, true}, {170.1f, false}, {100.0f, true}}) {
        go->transform().setPosition({tepi + jarak, 4, 0});
        FrameLoop::runFrames(30, 0.02f);
        EXPECT_EQ(r->enabled, tampil) << jarak;
    }
}

}  // namespace
}  // namespace zup::game::test
