// The front fork fitted between the bike's markers: leg sides, the leg scale
// from the bike's own tube, split legs, the rate-limited lower-leg stretch,
// the stock fork's inner tubes; and the fork brace's scale and width.
#include "SuspensiFixture.h"
#include "game/chassis/BorgolShockAktif.h"
#include "game/chassis/ShockDepanAktif.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

struct GarpuUji {
    GameObject* root = nullptr;
    Transform *mount = nullptr, *atas = nullptr, *bawah = nullptr;
    TitikShockDepan* titikAtas = nullptr;
    ShockDepanAktif* garpu = nullptr;
};

// A readable lower-leg mesh: rings at the given heights.
std::shared_ptr<Mesh> meshKaki(std::initializer_list<float> tinggi) {
    std::vector<Vector3> v;
    // Four vertices per height, in the order given, so ring k starts at index 4k; the stretch test
    // reads index 8, the first vertex of its third ring.
    for (float y : tinggi)
        for (int i = 0; i < 4; ++i) v.push_back({i % 2 ? 0.02f : -0.02f, y, i < 2 ? 0.02f : -0.02f});
    auto m = std::make_shared<Mesh>("KakiBawah");
    m->setVertices(v);
    return m;
}

}  // namespace

class GarpuTest : public SuspensiTest {
protected:
    static Transform* markerDepan(Transform& induk, const char* nama, TitikShockDepan::Jenis j, Vector3 p) {
        Transform* t = anak(induk, nama, p);
        t->gameObject().addComponent<TitikShockDepan>()->jenis = j;
        return t;
    }
    /// A bike with a fork mount and top and bottom markers at mount-space points.
    static GarpuUji garpu(Vector3 a, Vector3 b) {
        GarpuUji g;
        g.root = GameObject::create("Motor");
        g.root->addComponent<MotorModManager>()->motorIDString = "UJI";
        g.mount = anak(g.root->transform(), ShockDepanAktif::NAMA_MOUNT, {0, 0.45f, 0.6f});
        // The markers hang on the root rather than the mount. A world point can serve as their
        // local position because the root is created at the origin and is neither turned nor
        // scaled.
        g.atas = markerDepan(g.root->transform(), "Atas", TitikShockDepan::Jenis::Atas, g.mount->transformPoint(a));
        g.titikAtas = g.atas->gameObject().getComponent<TitikShockDepan>();
        g.bawah = markerDepan(g.root->transform(), "Bawah", TitikShockDepan::Jenis::Bawah, g.mount->transformPoint(b));
        GameObject* f = GameObject::create("SHOCKDEPAN", g.mount);
        g.garpu = f->addComponent<ShockDepanAktif>();
        return g;
    }
    static Transform* kaki(GarpuUji& g, const char* nama) { return anak(g.garpu->transform(), nama, {0, 0, 0}); }
    static Vector3 diMount(const GarpuUji& g, const Transform& t) { return g.mount->inverseTransformPoint(t.position()); }
};

TEST_F(GarpuTest, MarkersOnTheRightStillPutTheLeftLegOnTheLeft) {
    // Both markers are on the right, at +0.08. A leg takes only the distance from the centre from
    // them and gets the sign from its own side, so the left one belongs at -0.08.
    GarpuUji g = garpu({0.08f, 0.3f, 0}, {0.08f, -0.22f, 0.05f});
    g.garpu->kakiKiri = kaki(g, "KakiKiri");
    g.garpu->kakiKanan = kaki(g, "KakiKanan");
    g.garpu->Cari();
    ASSERT_TRUE(g.garpu->Siap());
    g.garpu->Terapkan(true);
    dekat(diMount(g, *g.garpu->kakiKiri), {-0.08f, -0.22f, 0.05f});
    dekat(diMount(g, *g.garpu->kakiKanan), {0.08f, -0.22f, 0.05f});
    const Vector3 naik = g.mount->inverseTransformDirection(g.garpu->kakiKiri->up());
    dekat(naik, Vector3{0, 0.52f, -0.05f} / Vector3{0, 0.52f, -0.05f}.magnitude());
    const float t = Vector3{0, 0.52f, -0.05f}.magnitude();
    // The points are about 0.5224 apart and panjangModel is not set here, so 0.6 is its default
    // and the scale comes to about 0.871.
    EXPECT_NEAR(g.garpu->kakiKiri->localScale().y, t / 0.6f, 1e-4f);
}

TEST_F(GarpuTest, LegsTakeTheBikesOwnTubeSizeWithinLimits) {
    // The scale is the bike's tube over the model's 0.032: 0.04 gives 1.25, 0.06 would give 1.875
    // and is held at 1.3, and 0.01 would give about 0.31 and is raised to 0.55.
    for (auto [diameter, skala] : {std::pair{0.04f, 1.25f}, std::pair{0.06f, 1.3f}, std::pair{0.01f, 0.55f}}) {
        GarpuUji g = garpu({-0.08f, 0.3f, 0}, {-0.08f, -0.22f, 0.05f});
        g.titikAtas->diameterPipaBawaan = diameter;
        g.garpu->kakiKiri = kaki(g, "KakiKiri");
        g.garpu->diameterPipaModel = 0.032f;
        g.garpu->Cari();
        EXPECT_NEAR(g.garpu->SkalaUkuran(), skala, 1e-5f) << diameter;
        destroyImmediate(g.root);
    }
}

TEST_F(GarpuTest, ASplitLegStretchesItsMiddlePieceAndMovesItsTop) {
    GarpuUji g = garpu({-0.08f, 0.3f, 0}, {-0.08f, -0.4f, 0});
    Transform* kiri = kaki(g, "KakiKiri");
    g.garpu->kakiKiri = kiri;
    g.garpu->tengahKiri = anak(*kiri, "Tengah", {0, 0.2f, 0});
    g.garpu->atasKiri = anak(*kiri, "Atas", {0, 0.3f, 0});
    g.garpu->panjangModel = 0.6f;
    g.garpu->yPotongBawah = 0.2f;
    g.garpu->yPotongAtas = 0.3f;
    g.garpu->Cari();
    g.garpu->Terapkan(true);
    // The markers are 0.7 apart against a model length of 0.6. The extra 0.1 goes wholly into the
    // middle piece between the cuts at 0.2 and 0.3: it grows from 0.1 to 0.2, its foot stays and
    // the top piece rises by 0.1.
    EXPECT_NEAR(g.garpu->tengahKiri->localPosition().y, 0.2f, 1e-5f);
    EXPECT_NEAR(g.garpu->tengahKiri->localScale().y, 2, 1e-4f);
    EXPECT_NEAR(g.garpu->atasKiri->localPosition().y, 0.4f, 1e-4f);
    EXPECT_EQ(kiri->localScale(), Vector3::one());
}

TEST_F(GarpuTest, ARaisedFrontDuringThePauseCatchesUpWithinAQuarterSecond) {
    // The brace point hangs 0.52 under the top marker: 0.2 above the axle at rest.
    GarpuUji g = garpu({-0.08f, 0.3f, 0}, {-0.08f, -0.42f, 0});
    g.titikAtas->adaBorgolBawaan = true;
    g.titikAtas->borgolIkutAtas = true;
    g.titikAtas->borgolBawaan = {0, -0.52f, 0};
    Transform* kiri = kaki(g, "KakiKiri");
    Transform* bawah = anak(*kiri, "Bawah", {0, 0, 0});
    bawah->gameObject().addComponent<MeshFilter>()->sharedMesh = meshKaki({0, 0.1f, 0.2f});
    Transform* soket = anak(*kiri, "Socket", {0, 0.15f, 0});
    soket->gameObject().addComponent<SocketBorgol>()->diameter = 0.04f;
    ShockDepanAktif& f = *g.garpu;
    f.kakiKiri = kiri;
    f.tengahKiri = anak(*kiri, "Tengah", {0, 0.2f, 0});
    f.atasKiri = anak(*kiri, "Atas", {0, 0.28f, 0});
    f.panjangModel = 0.52f;
    f.yMolorBawah = 0.08f;
    f.yMolorAtas = 0.16f;
    f.yPotongBawah = 0.2f;
    f.yPotongAtas = 0.28f;
    f.Cari();
    ASSERT_TRUE(f.AdaBorgol());
    f.Terapkan(true);
    // The socket is modelled at 0.15 and the brace point is 0.2 above the axle, so the lower leg
    // needs 0.05 more.
    EXPECT_NEAR(f.MolorKiri().dMesh, 0.05f, 1e-4f);
    EXPECT_NEAR(soket->localPosition().y, 0.2f, 1e-4f);
    ASSERT_EQ(f.MolorKiri().bagian.size(), 1u);
    // The filter now holds a stretched mesh under its own name. The ring at 0.2 lies above the
    // stretched zone, 0.08 to 0.16, so it shifts by the full 0.05.
    EXPECT_EQ(bawah->gameObject().getComponent<MeshFilter>()->sharedMesh->name(), "KakiBawah (molor)");
    EXPECT_NEAR(bawah->gameObject().getComponent<MeshFilter>()->sharedMesh->vertices()[8].y, 0.25f, 1e-5f);

    // Raising the axle by 0.03 brings the brace point to 0.17 above it, which cuts the stretch
    // needed from 0.05 to 0.02. The leg goes to its new place in the first frame while the stretch
    // is still pending.
    g.bawah->setPosition(g.mount->transformPoint({-0.08f, -0.39f, 0}));
    frames(1);
    dekat(diMount(g, *kiri), {-0.08f, -0.39f, 0});
    EXPECT_NEAR(f.MolorKiri().dMesh, 0.05f, 1e-4f);
    EXPECT_TRUE(f.MolorTertunda());
    float waktu = 0;
    while (f.MolorTertunda() && waktu < 1) {
        frames(1);
        waktu += 0.02f;
    }
    EXPECT_LE(waktu, 0.25f);
    EXPECT_NEAR(f.MolorKiri().dMesh, 0.02f, 1e-4f);
    EXPECT_NEAR(soket->localPosition().y, 0.17f, 1e-4f);
}

TEST_F(GarpuTest, StockForkTubesStayInTheSlidersUnlessTheirSpanIsTooSmall) {
    // The second span, 0.0005, is too short to be a sensible divisor for a scale, so those tubes
    // are expected to keep their size and place.
    for (float rentang : {0.2f, 0.0005f}) {
        GarpuUji g = garpu({-0.08f, 0.3f, 0}, {-0.08f, -0.22f, 0});
        Transform* bawahG = kaki(g, "Bawah");
        Transform* atasG = kaki(g, "Atas");
        auto* mf = atasG->gameObject().addComponent<MeshFilter>();
        auto mesh = std::make_shared<Mesh>("Tabung");
        mesh->setVertices({{-0.1f, 0.3f - rentang, -0.01f}, {-0.06f, 0.3f, 0.01f}});
        mesh->recalculateBounds();
        mf->sharedMesh = mesh;
        ShockDepanAktif& f = *g.garpu;
        f.bagianBawah = bawahG;
        f.bagianAtas = atasG;
        // The rest points equal the markers, so the first Terapkan has nothing to correct and the
        // tubes must come out unmoved and unscaled.
        f.titikBawahAwal = {-0.08f, -0.22f, 0};
        f.titikAtasAwal = {-0.08f, 0.3f, 0};
        f.Cari();
        ASSERT_TRUE(f.Siap());
        f.Terapkan(true);
        dekat(atasG->localPosition(), Vector3::zero());
        EXPECT_NEAR(atasG->localScale().y, 1, 1e-5f);
        // The front comes up 0.1: the lower group follows, the tubes shorten into it.
        g.bawah->setPosition(g.mount->transformPoint({-0.08f, -0.12f, 0}));
        f.Terapkan(false);
        dekat(bawahG->localPosition(), {0, 0.1f, 0});
        if (rentang > 0.01f) {
            // The tubes span 0.1 to 0.3. With their top held and the lower group up by 0.1, only
            // 0.1 of the 0.2 is left, a scale of 0.5.
            EXPECT_NEAR(atasG->localScale().y, 0.1f / 0.2f, 1e-4f);
        } else {
            EXPECT_EQ(atasG->localScale(), Vector3::one());
            dekat(atasG->localPosition(), Vector3::zero());
        }
        destroyImmediate(g.root);
    }
}

// ---------------------------------------------------------------- fork brace

class BorgolTest : public GarpuTest {
protected:
    struct BorgolUji {
        GarpuUji g;
        BorgolShockAktif* borgol = nullptr;
        MeshFilter* klem = nullptr;
    };
    static BorgolUji borgol(float diameter) {
        BorgolUji b;
        b.g = garpu({-0.08f, 0.3f, 0}, {-0.08f, -0.22f, 0});
        // Only the bike, its mount and its markers are wanted; the fork goes so that a brace
        // starts without one. `g.garpu` must not be used from here on.
        destroyImmediate(&b.g.garpu->gameObject());
        b.g.titikAtas->diameterPipaBawaan = diameter;
        // Woken once its settings are in, as a template copy is.
        GameObject* go = GameObject::create("BORGOL", b.g.mount);
        go->setActive(false);
        Transform* badan = anak(go->transform(), "Badan", {0, 0, 0});
        b.klem = badan->gameObject().addComponent<MeshFilter>();
        auto mesh = std::make_shared<Mesh>("Klem");
        mesh->setVertices({{0.05f, 0, 0}, {-0.09f, 0.01f, 0}, {0.2f, 0, 0.01f}});
        b.klem->sharedMesh = mesh;
        b.borgol = go->addComponent<BorgolShockAktif>();
        b.borgol->badan = badan;
        b.borgol->bagian.push_back(b.klem);
        return b;
    }
    static void bangun(BorgolUji& b) { b.borgol->gameObject().setActive(true); }
};

TEST_F(BorgolTest, TheBodyScalesToTheTubeWithinItsLimits) {
    for (auto [diameter, skala] : {std::pair{0.04f, 0.75f}, std::pair{0.08f, 1.25f}, std::pair{0.0f, 1.0f}}) {
        BorgolUji b = borgol(diameter);
        bangun(b);
        ASSERT_TRUE(b.borgol->Siap());
        EXPECT_NEAR(b.borgol->Skala(), skala, 1e-5f) << diameter;
        destroyImmediate(b.g.root);
    }
}

TEST_F(BorgolTest, WideningStretchesTheBridgeAndShiftsTheRings) {
    BorgolUji b = borgol(0.04f);
    bangun(b);
    struct Kasus {
        float lebar, x0, x1, x2;
    };
    // The width counts from the centre and is 0.1 at rest, with the bridge reaching to 0.065. At
    // 0.12 the bridge is scaled by 0.085 / 0.065 and the rings shift 0.02 outward, -0.09 to -0.11.
    // At 0.02 the bridge factor would turn negative, so it is held at 0.15, while the rings shift
    // 0.08 inward: -0.09 to -0.01 and 0.2 to 0.12.
    for (const Kasus& k : {Kasus{0.12f, 0.05f * 0.085f / 0.065f, -0.11f, 0.22f},
                           Kasus{0.02f, 0.05f * 0.15f, -0.01f, 0.12f}}) {
        b.borgol->AturLebar(k.lebar);
        const auto& m = b.klem->sharedMesh;
        ASSERT_EQ(m->name(), "Klem_Lebar");
        EXPECT_NEAR(m->vertices()[0].x, k.x0, 1e-5f) << k.lebar;
        EXPECT_NEAR(m->vertices()[1].x, k.x1, 1e-5f) << k.lebar;
        EXPECT_NEAR(m->vertices()[2].x, k.x2, 1e-5f) << k.lebar;
        EXPECT_EQ(m->vertices()[1].y, 0.01f);
    }
    // Back within reach of the rest width: the own mesh again.
    b.borgol->AturLebar(0.1002f);
    EXPECT_EQ(b.klem->sharedMesh->name(), "Klem");
}

TEST_F(BorgolTest, OnAForkItSitsOnTheCentrePlaneAtTheSocketAndReachesTheLegs) {
    BorgolUji b = borgol(0.04f);
    GameObject* f = GameObject::create("SHOCKDEPAN", b.g.mount);
    auto* garpu = f->addComponent<ShockDepanAktif>();
    Transform* kiri = anak(f->transform(), "KakiKiri", {0, 0, 0});
    anak(*kiri, "Socket", {0, 0.15f, 0})->gameObject().addComponent<SocketBorgol>()->diameter = 0.04f;
    garpu->kakiKiri = kiri;
    garpu->Cari();
    garpu->Terapkan(true);
    b.borgol->yAtasBadan = 0;
    bangun(b);
    ASSERT_TRUE(b.borgol->AdaShock());
    // Taken through the leg's transform, so that the leg's own length scale counts in the height
    // the brace must meet.
    const Vector3 soket = b.g.mount->inverseTransformPoint(kiri->transformPoint({0, 0.15f, 0}));
    const Vector3 badan = b.g.mount->inverseTransformPoint(b.borgol->badan->position());
    dekat(badan, {0, soket.y, soket.z});
    // The leg is 0.08 from the centre, but the width is set in the body's own space, which is
    // scaled by 0.75. It has to be 0.08 / 0.75, about 0.1067, and that is far enough from the rest
    // width of 0.1 to need a widened mesh.
    EXPECT_NEAR(b.borgol->LebarDipakai(), 0.08f / 0.75f, 1e-4f);
    EXPECT_EQ(b.klem->sharedMesh->name(), "Klem_Lebar");
    // The fork gone, the brace searches again at once.
    destroyImmediate(f);
    b.borgol->Langkah();
    EXPECT_FALSE(b.borgol->AdaShock());
}
