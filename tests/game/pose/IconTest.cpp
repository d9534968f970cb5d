/*
 * Checks the expression icon in two ways. The static functions are fed plain numbers and must give
 * the right outline, picture, size, frame and opacity. The last test puts the component on a
 * figure before a camera, runs whole frames and looks at the renderer that results. The switch,
 * its stored key and the face shape name are static and outlive a test, so the fixture clears them
 * between tests.
 */
#include <cmath>

#include "PoseFixture.h"
#include "game/pose/IkonEkspresi.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TestFigure.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/SpriteRenderer.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;
using J = IkonEkspresi::Jenis;

namespace {

class IconTest : public PoseTest {
protected:
    // The base runs first because it points the app folders at a temporary place before the
    // preference store is touched.
    void SetUp() override {
        PoseTest::SetUp();
        PreferenceStore::shared().deleteKey(IkonEkspresi::KUNCI);
        IkonEkspresi::LupakanTampil();
    }
    void TearDown() override {
        // The hiding test sets this name and may leave early on a failed ASSERT, so it is cleared
        // here and not at the end of that test.
        IkonEkspresi::SHAPE_WAJAH.clear();
        PreferenceStore::shared().deleteKey(IkonEkspresi::KUNCI);
        IkonEkspresi::LupakanTampil();
        RenderSystem::reset();
        PoseTest::TearDown();
    }

    /// A figure 3 m in front of the main camera, with an icon of the kind.
    static IkonEkspresi* rider(J jenis) {
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        cam->transform().setPosition({0, 1.6f, -3});
        GameObject* f = TestFigure::spawn();
        f->getComponent<Animator>()->setEnabled(false);
        auto* ikon = f->addComponent<IkonEkspresi>();
        ikon->Setel(jenis, true);
        return ikon;
    }
    static bool shown(const IkonEkspresi& i) { return i.Renderer() && i.Renderer()->enabled; }
};

}  // namespace

TEST_F(IconTest, ShapesCoverTheirPictureAndLeaveTheCornersClear) {
    struct Row {
        J jenis;
        Vector2 inside, outside;
    };
    // Bentuk is negative inside the drawing and positive outside. Some outside points lie well
    // within the picture: Marah is open at (0, 0), and Kaget is filled at (0, 0.2) but open at (0,
    // -0.37), so a solid blob would fail.
    for (const Row& r : {Row{J::Marah, {0.346f, 0.346f}, {0, 0}}, Row{J::Mikir, {0, 0.2f}, {0.9f, -0.9f}},
                         Row{J::Kaget, {0, 0.2f}, {0, -0.37f}}, Row{J::Sedih, {0, -0.3f}, {0.5f, 0.7f}},
                         Row{J::Kilau, {-0.06f, -0.06f}, {0.5f, -0.5f}}, Row{J::Musik, {-0.26f, -0.52f}, {-0.5f, 0.5f}},
                         Row{J::Nangis, {-0.42f, 0.0f}, {0, 0.9f}}, Row{J::Hati, {0, 0}, {0, 0.9f}},
                         Row{J::Zzz, {-0.38f, -0.08f}, {0.5f, -0.5f}}, Row{J::Uap, {0.04f, 0.14f}, {0.9f, 0.9f}},
                         Row{J::Tanya, {0.02f, -0.64f}, {0, 0.34f}}, Row{J::Pusing, {0.33f, 0}, {0.9f, 0.9f}}}) {
        EXPECT_LT(IkonEkspresi::Bentuk(r.jenis, r.inside), 0) << IkonEkspresi::Nama(r.jenis);
        EXPECT_GT(IkonEkspresi::Bentuk(r.jenis, r.outside), 0) << IkonEkspresi::Nama(r.jenis);
        EXPECT_GT(IkonEkspresi::Bentuk(r.jenis, {-0.99f, -0.99f}), 0.05f) << IkonEkspresi::Nama(r.jenis);
    }
    EXPECT_EQ(IkonEkspresi::Bentuk(J::Tidak, {0, 0}), 9);
    // The thinking bubble fills with one to three dots, then a question mark.
    EXPECT_LT(IkonEkspresi::Dalam(J::Mikir, {-0.28f, 0.14f}, 0), 0);
    // The last argument is the frame. The dots sit 0.3 apart, at x = -0.28, 0.02 and 0.32, so the
    // second spot is empty in frame 0 and filled in frame 1.
    EXPECT_GT(IkonEkspresi::Dalam(J::Mikir, {0.02f, 0.14f}, 0), 0);
    EXPECT_LT(IkonEkspresi::Dalam(J::Mikir, {0.02f, 0.14f}, 1), 0);
    EXPECT_LT(IkonEkspresi::Dalam(J::Mikir, {0.32f, 0.14f}, 2), 0);
    EXPECT_LT(IkonEkspresi::Dalam(J::Mikir, {0.04f, -0.08f}, 3), 0);
    Color32 isi, garis;
    IkonEkspresi::Warna(J::Uap, isi, garis);
    EXPECT_EQ(isi, (Color32{238, 238, 242, 255}));
    EXPECT_EQ(garis, (Color32{85, 89, 107, 255}));
}

TEST_F(IconTest, PicturesAreDrawnOncePerKindAndFrame) {
    auto a = IkonEkspresi::Gambar(J::Mikir, 3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, IkonEkspresi::Gambar(J::Mikir, 3));
    EXPECT_NE(a, IkonEkspresi::Gambar(J::Mikir, 2));
    EXPECT_EQ(a->name(), "IkonEkspresi_Mikir3");
    EXPECT_EQ(a->texture()->width(), 128);
    EXPECT_FLOAT_EQ(a->size().x, 1) << "one world unit at scale 1";
}

TEST_F(IconTest, SizeMotionAndFramesFollowDistanceAndTime) {
    const Vector3 top{0, 1.8f, 0}, R{1, 0, 0};
    // The expected sizes fit 0.07 per metre held between 0.13 and 0.5: 5 m gives 0.35, 10 m would
    // give 0.7 and stops at 0.5, 1 m would give 0.07 and is raised to 0.13.
    for (auto [dist, size] : {std::pair{10.0f, 0.5f}, {1.0f, 0.13f}, {5.0f, 0.35f}}) {
        const auto o = IkonEkspresi::Hitung(J::Tanya, 1, top, top + Vector3{0, 0, -dist}, R);
        EXPECT_NEAR(o.skala, size, 1e-5f) << dist;
        EXPECT_NEAR(o.posisi.x, 0.7f * size, 1e-5f);
    }
    int frames[5];
    // Samples at 0.3, 0.9, 1.5, 2.1 and 2.7 s fall mid-frame when a frame lasts 0.6 s, which keeps
    // rounding away from the edges; the fifth wraps to frame 0.
    for (int i = 0; i < 5; ++i) frames[i] = IkonEkspresi::Hitung(J::Mikir, 0.3f + 0.6f * float(i), top, {0, 1.8f, -10}, R).frame;
    EXPECT_EQ(std::vector<int>(frames, frames + 5), (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_FLOAT_EQ(IkonEkspresi::Muncul(0), 0);
    EXPECT_NEAR(IkonEkspresi::Muncul(0.09f), 0.575f, 1e-5f);
    EXPECT_FLOAT_EQ(IkonEkspresi::Muncul(0.2f), 1);
    // A falling tear fades in, then out before it starts again.
    EXPECT_NEAR(IkonEkspresi::Hitung(J::Sedih, 0.12f, top, {0, 1.8f, -10}, R).alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(IkonEkspresi::Hitung(J::Sedih, 1.6f * 0.85f, top, {0, 1.8f, -10}, R).alpha, 0.5f, 1e-3f);
}

TEST_F(IconTest, TheIconShowsByTheHeadAndHidesWhenSwitchedOffOrFaceless) {
    IkonEkspresi* ikon = rider(J::Hati);
    frames(1);
    ASSERT_TRUE(shown(*ikon));
    Transform& icon = ikon->Renderer()->transform();
    EXPECT_EQ(icon.gameObject().name(), "ZUP_IkonEkspresi");
    EXPECT_EQ(ikon->Renderer()->sortingOrder, 500);
    EXPECT_EQ(ikon->Renderer()->shadowCastingMode, ShadowCastingMode::Off);
    const Transform* top = ikon->transform().findDeep("mixamorig:HeadTop_End");
    EXPECT_GT(icon.position().y, top->position().y);
    EXPECT_LT(Vector3::distance(icon.position(), top->position()), 0.5f);

    // The player's switch: off hides at the next frame and is saved; on shows without restarting.
    seconds(0.5f);
    IkonEkspresi::SetTampil(false);
    // The default asked for is 1, so a 0 can only come from the store.
    EXPECT_EQ(PreferenceStore::shared().getInt(IkonEkspresi::KUNCI, 1), 0);
    frames(1);
    EXPECT_FALSE(shown(*ikon));
    IkonEkspresi::SetTampil(true);
    ikon->Setel(J::Hati, true);
    frames(1);
    EXPECT_TRUE(shown(*ikon));
    // At about 3 m the full size is near 0.21, so a scale above 0.2 means the pop-in was already
    // over.
    EXPECT_GT(icon.localScale().x, 0.2f) << "no pop-in again";
    ikon->Setel(J::Marah, true);
    frames(1);
    EXPECT_LT(icon.localScale().x, 0.1f) << "a new kind pops in again";

    // A hidden face hides the icon.
    IkonEkspresi::SHAPE_WAJAH = "Gemuk";
    // Naming a face shape must not hide anything by itself while the mesh is still drawn.
    seconds(1.1f);
    ASSERT_TRUE(shown(*ikon));
    for (auto* r : ikon->gameObject().getComponentsInChildren<SkinnedMeshRenderer>())
        if (r->gameObject().name() == "Body") r->enabled = false;
    frames(1);
    EXPECT_FALSE(shown(*ikon));
    // The icon object goes with the component.
    Ref<GameObject> object = &icon.gameObject();
    // The Ref turns false once its object is gone; the extra frame leaves room for a removal that
    // is not immediate.
    destroyImmediate(ikon);
    frames(1);
    EXPECT_FALSE(object);
}
