// The instrument pod on the small test bike: outlines by shape, the mask's
// height limits, where the pod hangs, the shared meshes and mask, a template's
// own window kept, and the pod made a paintable, strippable, placeable part.
#include "SpeedoFixture.h"
#include "game/catalogue/FitmentPart.h"
#include "game/chassis/TrondolPart.h"
#include "game/paint/PaintablePart.h"
#include "platform/physics/components/BoxCollider.h"

namespace zup::game::test {
namespace {

// Pod meshes and masks are kept in a cache shared by all dashes. It is emptied before and after
// each test, so sharing seen in one test comes from pods built in that test.
class SpeedoPodTest : public SpeedoTest {
protected:
    void SetUp() override {
        SpeedoTest::SetUp();
        SpeedoLCDBar::LupakanCachePod();
    }
    void TearDown() override {
        SpeedoLCDBar::LupakanCachePod();
        SpeedoTest::TearDown();
    }
    template <class F>
    Motor berPod(const std::string& id, F atur) {
        // namaKaca names a window the bike does not have and podBuat asks for a pod in its place.
        // atur runs last, so a test can override any of these defaults.
        return motor(id, [&](SpeedoLCDBar& s) {
            s.namaKaca = "tidak_ada";
            s.podBuat = true;
            s.gayaBawaan = 1;
            atur(s);
        });
    }
    // Hands out the shared pointer itself, so comparing two results tells whether it is the same
    // mesh and not just an equal one.
    static const std::shared_ptr<Mesh>& mesh(GameObject* go) { return go->getComponent<MeshFilter>()->sharedMesh; }
};

TEST_F(SpeedoPodTest, ShapesGiveTheirLobesAndOnlyTheBridgeGoesWithoutABezel) {
    SpeedoLCDBar s;
    const struct {
        int bentuk;
        size_t lobus, titikPertama;
    } kasus[] = {{0, 1, 40}, {5, 1, 40}, {-1, 1, 40}, {1, 3, 36}, {3, 3, 8}, {2, 1, 24}, {4, 1, 4}};
    // 5 and -1 name no shape and must give the same counts as shape 0. Shapes 1 and 3 have three
    // lobes, the third being the bridge between the outer two.
    for (const auto& k : kasus) {
        s.podBentuk = k.bentuk;
        const auto l = s.LobusPod();
        ASSERT_EQ(l.size(), k.lobus) << k.bentuk;
        EXPECT_EQ(l[0].size(), k.titikPertama) << k.bentuk;
    }
    // Two circles: the bezel has rings for the two lobes only (each edge two quads of six vertices).
    s.podBentuk = 1;
    const auto dua = s.MeshPod(s.LobusPod());
    // Two circles of 36 edges, each edge two quads of six vertices, give 2 * 36 * 12 = 864. The
    // face counts the four-cornered bridge too, one triangle per edge: (72 + 4) * 3 = 228.
    EXPECT_EQ(dua[1]->vertices().size(), 2u * 36 * 12);
    EXPECT_EQ(dua[2]->vertices().size(), (2u * 36 + 4) * 3) << "every lobe has a face";
    EXPECT_TRUE(SpeedoLCDBar::DiDalam(s.LobusPod()[2], {0, 0}));
    EXPECT_FALSE(SpeedoLCDBar::DiDalam(s.LobusPod()[0], {0.02f, 0}));
}

TEST_F(SpeedoPodTest, TheMaskIsTwoHundredFiftySixWideAndKeptBetweenThirtyTwoAndFiveHundredTwelveHigh) {
    SpeedoLCDBar s;
    const struct {
        Vector2 uk;
        int tinggi;
    } kasus[] = {{{0.1f, 0.1f}, 256}, {{0.4f, 0.02f}, 32}, {{0.02f, 0.4f}, 512}, {{0.16f, 0.08f}, 128}};
    for (const auto& k : kasus) {
        s.podUkuran = k.uk;
        const auto sp = s.MaskPod(s.LobusPod());
        ASSERT_NE(sp, nullptr);
        EXPECT_EQ(sp->texture()->width(), 256);
        EXPECT_EQ(sp->texture()->height(), k.tinggi) << k.uk.x << "x" << k.uk.y;
    }
    s.podUkuran = {0.1f, 0.1f};
    const auto sp = s.MaskPod(s.LobusPod());
    EXPECT_EQ(sp->texture()->pixel(128, 128).a, 255) << "the middle is inside the ellipse";
    EXPECT_EQ(sp->texture()->pixel(0, 0).a, 0) << "a corner is outside";
}

TEST_F(SpeedoPodTest, ThePodCarriesTheDashAsAPaintableStrippablePartUnderItsHangingPoint) {
    Motor m = berPod("UJI", [](SpeedoLCDBar& s) { s.podInduk = "tidak/ada"; });
    GameObject* pod = m.dash->Pod();
    ASSERT_NE(pod, nullptr);
    EXPECT_EQ(pod->transform().parent(), &m.dash->transform()) << "a hanging point that names nothing";
    // The key holds the shape number and the measurements to four decimals. Pods with equal keys
    // can share what was built for the first.
    EXPECT_EQ(m.dash->KunciPod(), "0_0.1000_0.1000_0.0400");
    // berPod had set a name that matches nothing; building the pod replaces it with the name of
    // the pod's own face, which is where the canvas then goes.
    EXPECT_EQ(m.dash->namaKaca, SpeedoLCDBar::NAMA_POD_KACA);
    ASSERT_NE(m.kanvas(), nullptr) << "the canvas sits on the pod's face";
    Transform* badan = SpeedoLCDBar::CariAnak(&pod->transform(), SpeedoLCDBar::NAMA_POD_BADAN);
    ASSERT_NE(badan, nullptr);
    EXPECT_NE(badan->gameObject().getComponent<FitmentPart>(), nullptr);
    EXPECT_NE(badan->gameObject().getComponent<TrondolPart>(), nullptr);
    const PaintablePart* cat = badan->gameObject().getComponent<PaintablePart>();
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->partType, PaintType::CoverSpeedo);
    const BoxCollider* box = badan->gameObject().getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->size().z, 0.004f);
    // 6 % of the 0.1 side is 0.006, added on both ends: 0.1 + 0.012 = 0.112.
    EXPECT_NEAR(box->size().x, 0.1f + 2 * 0.006f, 0.001f) << "the shell grows by 6 % of the smaller side";

    Motor stang = berPod("UJI2", [](SpeedoLCDBar& s) { s.podInduk = "Front_Steering"; });
    EXPECT_EQ(stang.dash->Pod()->transform().parent()->gameObject().name(), "Front_Steering");
}

TEST_F(SpeedoPodTest, EqualPodsShareMeshesAndMaskAndATemplatesOwnWindowStays) {
    Motor a = berPod("A", [](SpeedoLCDBar&) {});
    Motor b = berPod("B", [](SpeedoLCDBar&) {});
    const auto badan = [](const Motor& m) {
        return &SpeedoLCDBar::CariAnak(&m.dash->Pod()->transform(), SpeedoLCDBar::NAMA_POD_BADAN)->gameObject();
    };
    EXPECT_EQ(mesh(badan(a)), mesh(badan(b)));
    ASSERT_NE(a.dash->maskJendela, nullptr);
    EXPECT_EQ(a.dash->maskJendela, b.dash->maskJendela);
    // The pod already exists, so another call must return its face and add nothing. The count of
    // "SpeedoPod" children below would reveal a second one.
    GameObject* muka = a.dash->BuatPod();
    ASSERT_NE(muka, nullptr);
    EXPECT_EQ(muka->name(), SpeedoLCDBar::NAMA_POD_KACA);
    EXPECT_EQ(a.dash->BuatPod(), muka) << "built once";
    int pod = 0;
    for (size_t i = 0; i < a.root->transform().childCount(); ++i)
        pod += a.root->transform().getChild(i)->gameObject().name() == "SpeedoPod" ? 1 : 0;
    EXPECT_EQ(pod, 1);

    // A mask that is set before the build has to survive it, even though this pod equals the
    // earlier ones and a shared mask is at hand.
    const auto sendiri = jendela();
    Motor c = berPod("C", [&](SpeedoLCDBar& s) { s.maskJendela = sendiri; });
    EXPECT_EQ(c.dash->maskJendela, sendiri);
}

}  // namespace
}  // namespace zup::game::test
