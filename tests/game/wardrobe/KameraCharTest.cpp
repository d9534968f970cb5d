#include <cmath>

#include "WardrobeFixture.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/ride/RideBody.h"
#include "game/wardrobe/KameraChar.h"
#include "platform/input/Input.h"
#include "platform/physics/ColliderShape.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {

using T = MotorPartType;

class KameraCharTest : public WardrobeTest {
protected:
    void SetUp() override {
        WardrobeTest::SetUp();
        KameraChar::OrbitBebas = false;
        GameObject* go = GameObject::create("Main Camera");
        go->addComponent<Camera>();
        GameObject* view = GameObject::create("defaultView");
        view->transform().setPosition({0, 1.5f, 4});
        kam = go->addComponent<GarageCamera>();
        kam->defaultView = &view->transform();
        frames();
    }
    void bingkai(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Input::shared().beginFrame(0.02f);
            FrameLoop::runFrames(1, 0.02f);
        }
    }
    KameraChar* fokus(MotorPartType t) {
        Transform* titik = KameraChar::Fokus(avatar, t, kam, nullptr);
        kam->SetFocus(titik);
        return avatar->gameObject().getComponent<KameraChar>();
    }
    static float sudut(Vector3 a, Vector3 b) {
        a.y = b.y = 0;
        return std::acos(std::clamp(Vector3::dot(a.normalized(), b.normalized()), -1.0f, 1.0f)) * 180 / 3.14159265f;
    }
    GarageCamera* kam = nullptr;
};

TEST(KameraCharArea, ASidePanelDropsTheColumnsItCoversAndAFullyCoveredScreenFallsBack) {
    std::array<std::array<bool, KameraChar::GRID_Y>, KameraChar::GRID_X> tutup{};
    // A panel over the right 40 %: the centres of columns 7 to 11 lie under it.
    for (int i = 7; i < KameraChar::GRID_X; ++i) tutup[size_t(i)].fill(true);
    Rect r = KameraChar::AreaDariGrid(tutup, 0.02f);
    EXPECT_NEAR(r.x, 0.02f, 1e-5f);
    EXPECT_NEAR(r.x + r.width, 7.0f / 12 - 0.02f, 1e-5f);
    EXPECT_NEAR(r.height, 1 - 0.04f, 1e-5f);
    // A strip along the bottom goes first, before a right column of the same share.
    tutup = {};
    for (auto& kolom : tutup) kolom[0] = true;
    r = KameraChar::AreaDariGrid(tutup, 0);
    EXPECT_NEAR(r.y, 1.0f / 8, 1e-5f);
    EXPECT_NEAR(r.width, 1, 1e-5f);
    // Everything covered: trimming stops at its limits and the narrow rest gives the whole screen.
    for (auto& kolom : tutup) kolom.fill(true);
    r = KameraChar::AreaDariGrid(tutup, 0.1f);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.width, 1);
}

TEST(KameraCharBagian, ItemTypesFrameTheirBodyPart) {
    const std::pair<T, KameraChar::Bagian> kasus[] = {
        {T::Helm, KameraChar::KEPALA},    {T::Warna_Mata, KameraChar::KEPALA}, {T::Atasan, KameraChar::ATASAN},
        {T::Bawahan, KameraChar::BAWAHAN}, {T::Sepatu, KameraChar::KAKI},      {T::Jubah, KameraChar::PUNGGUNG},
        {T::Postur, KameraChar::SELURUH}, {T::Warna_Kulit, KameraChar::SELURUH}};
    for (auto [t, b] : kasus) EXPECT_EQ(KameraChar::BagianUntuk(t), b) << NamaTipe(t);
}

TEST_F(KameraCharTest, TheHeadIsFramedFromTheFrontCloserThanTheWholeBody) {
    KameraChar* k = fokus(T::Badan);
    ASSERT_NE(k, nullptr) << log;
    const Vector3 seluruh = k->Titik()->position();
    const float jarakSeluruh = Vector3::distance(seluruh, k->Kotak(KameraChar::SELURUH).center);
    fokus(T::Helm);
    const Vector3 kepala = k->Titik()->position();
    const Bounds kotak = k->Kotak(KameraChar::KEPALA);
    EXPECT_LT(Vector3::distance(kepala, kotak.center), jarakSeluruh);
    EXPECT_GT(kepala.y, kotak.center.y);  // a little from above
    // The point looks at the head and stands on the rider's front.
    EXPECT_LT(sudut(kepala - kotak.center, k->ArahPakai()), 1.0f);
    EXPECT_GT(Vector3::dot(k->ArahPakai(), avatar->transform().forward()), 0.9f);
    EXPECT_GE(kepala.y, k->Tapak() + 0.12f);
    // From the face side: the face item's place lies toward the camera.
    const Vector3 muka = avatar->Wadah(T::Muka)->getChild(0)->position();
    const Vector3 pusatKepala = avatar->Wadah(T::Muka)->parent()->position();
    EXPECT_GT(Vector3::dot(kepala - pusatKepala, muka - pusatKepala), 0);
}

TEST_F(KameraCharTest, AWallInFrontTurnsTheViewToTheNearestClearAngle) {
    fokus(T::Badan);  // the front direction, found once
    KameraChar* k = avatar->gameObject().getComponent<KameraChar>();
    const Vector3 depan = k->ArahPakai();
    const Vector3 pinggul = k->Kotak(KameraChar::SELURUH).center;
    // A 1 m wide wall 1 m in front blocks the straight ray and the ones 15 degrees aside.
    GameObject* dinding = GameObject::create("Dinding");
    dinding->transform().setPosition(pinggul + depan * 1.0f);
    dinding->transform().setRotation(Quaternion::lookRotation(depan));
    RidePhysics::addStatic(ColliderShape::box(Vector3{1.0f, 4, 0.1f}),
                           {pinggul + depan * 1.0f, Quaternion::lookRotation(depan)});
    fokus(T::Badan);
    EXPECT_NEAR(sudut(k->ArahPakai(), depan), 30, 0.5f);
}

TEST_F(KameraCharTest, AWheelZoomsOutTowardTheWholeBodyAndComesBackAfterAPause) {
    KameraChar* k = fokus(T::Helm);
    ASSERT_NE(k, nullptr);
    bingkai();
    Input::shared().queue().push(InputEvent::mouseWheel({0, -2}));
    bingkai();
    EXPECT_NEAR(k->ZoomTuju(), 0.5f, 1e-4f);
    bingkai(20);
    EXPECT_GT(k->Zoom(), 0.3f);
    bingkai(int(3.2f / 0.02f));  // no input for longer than detikKembali
    EXPECT_EQ(k->ZoomTuju(), 0);
    bingkai(60);
    EXPECT_EQ(k->Zoom(), 0);
}

TEST_F(KameraCharTest, ADragRaisesTheViewWithinItsLimitsAndNeverBelowTheSoles) {
    KameraChar* k = fokus(T::Sepatu);
    ASSERT_NE(k, nullptr);
    Input& in = Input::shared();
    // Downward drags over empty screen: the view goes up; far enough, it stops at 65 degrees.
    in.queue().push(InputEvent::mouseDown(MouseButton::Left, {960, 900}));
    bingkai();
    for (int i = 0; i < 40; ++i) {
        in.queue().push(InputEvent::mouseMove({960, 900 - 20.0f * float(i + 1)}));
        bingkai();
    }
    EXPECT_NEAR(k->NaikTuju(), KameraChar::SUDUT_MAKS - KameraChar::SUDUT_ATAS[KameraChar::KAKI], 1e-3f);
    in.queue().push(InputEvent::mouseUp(MouseButton::Left, {960, 100}));
    bingkai();
    // Upward: at most down to -8 degrees in all, and the point stays above the soles.
    in.queue().push(InputEvent::mouseDown(MouseButton::Left, {960, 100}));
    bingkai();
    for (int i = 0; i < 60; ++i) {
        in.queue().push(InputEvent::mouseMove({960, 100 + 20.0f * float(i + 1)}));
        bingkai();
    }
    EXPECT_NEAR(k->NaikTuju(), KameraChar::SUDUT_MIN - KameraChar::SUDUT_ATAS[KameraChar::KAKI], 1e-3f);
    bingkai(30);
    EXPECT_GE(k->Titik()->position().y, k->Tapak() + 0.12f - 1e-4f);
    in.queue().push(InputEvent::mouseUp(MouseButton::Left, {960, 1000}));
    bingkai();
}

TEST_F(KameraCharTest, AWornItemWidensTheFramingUnlessItIsHugeOrFarAway) {
    pakai(T::Jubah, avatar->Wadah(T::Jubah)->getChild(0)->gameObject().name());
    avatar->ApplyPart(T::Jubah);
    KameraChar* k = fokus(T::Jubah);
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->AdaOutfit());
    const Bounds cape = k->KotakOutfit();
    // Too big (over 3 m) or too far (over 1.5 m from the part): left out.
    Transform* wadah = avatar->Wadah(T::Jubah);
    GameObject* jauh = instantiate(wadah->getChild(0)->gameObject(), wadah);
    jauh->transform().setLocalPosition({0, 0, -3});
    jauh->setActive(true);
    GameObject* besar = instantiate(wadah->getChild(0)->gameObject(), wadah);
    besar->transform().setLocalScale({20, 20, 20});
    besar->setActive(true);
    fokus(T::Jubah);
    EXPECT_NEAR(k->KotakOutfit().size().x, cape.size().x, 1e-3f);
    EXPECT_NEAR(k->KotakOutfit().size().z, cape.size().z, 1e-3f);
}

}  // namespace zup::game::test
