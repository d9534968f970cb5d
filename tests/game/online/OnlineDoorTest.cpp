// Doors of the online maps: what a tap toggles, the markers beside a door, and the door's state shared
// through the room (a later joiner finds it as it is, without motion).
#include "OnlineLoop.h"
#include "game/online/ZupPintuSentuh.h"
#include "platform/input/Input.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

class Pintu : public OnlineLoop {
protected:
    void SetUp() override {
        OnlineLoop::SetUp();
        ZupPintuSentuh::reset();
        playEmptyScene("UjiPintu");
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        cam->transform().setPosition(Vector3(0, 1.2f, -10));
        kamera = cam->getComponent<Camera>();
    }
    /// A 3 x 2.4 m door at that place, opening by sliding 3 m aside.
    ZupPintuSentuh* pintu(const std::string& nama, Vector3 posisi, Transform* induk = nullptr) {
        GameObject* go = GameObject::create(nama, induk);
        go->transform().setLocalPosition(posisi);
        go->transform().setLocalScale(Vector3(3, 2.4f, 0.2f));
        go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
        go->addComponent<MeshRenderer>();
        GameObject* buka = GameObject::create("buka", &go->transform());
        buka->transform().setLocalPosition(posisi + Vector3(3, 0, 0));
        auto* p = go->addComponent<ZupPintuSentuh>();
        p->buka = &buka->transform();
        jalan(0.04f);
        return p;
    }
    Vector2 layar(Vector3 dunia) {
        kamera->syncFromScene();
        const Vector3 s = kamera->worldToScreenPoint(dunia);
        return Vector2(s.x, s.y);
    }
    void bingkai() {
        Input::shared().beginFrame(0.02f);
        FrameLoop::runFrames(1, 0.02f);
    }
    /// A touch down at a, moved to b, lifted after `detik`.
    void sentuh(Vector2 a, Vector2 b, float detik) {
        Input& in = Input::shared();
        in.queue().push(InputEvent::touchDown(0, a));
        bingkai();
        for (int i = 0; i < int(detik / 0.02f); ++i) bingkai();
        in.queue().push(InputEvent::touchMove(0, b));
        bingkai();
        in.queue().push(InputEvent::touchUp(0, b));
        bingkai();
        bingkai();
    }
    Camera* kamera = nullptr;
};

TEST_F(Pintu, OnlyAShortStillTouchOnTheNearerDoorOrItsMarkerTogglesIt) {
    ZupPintuSentuh* dekat = pintu("Pintu_Dekat", Vector3(0, 1.2f, 0));
    ZupPintuSentuh* jauh = pintu("Pintu_Jauh", Vector3(0, 1.2f, 8));
    // A wall between the camera and the doors does not stop the tap.
    GameObject* dinding = GameObject::create("Dinding");
    dinding->transform().setPosition(Vector3(0, 1.2f, -5));
    dinding->addComponent<BoxCollider>()->setSize(Vector3(4, 4, 0.2f));
    const Vector2 p = layar(Vector3(0, 1.2f, 0));
    const float batas = Input::shared().dpi() * 0.15f + 10;
    const struct {
        const char* apa;
        Vector2 ke;
        float lama;
        bool buka;
    } kasus[] = {{"dragged", p + Vector2(batas + 2, 0), 0.05f, false},
                 {"long", p, 0.5f, false},
                 {"short and still", p + Vector2(batas - 2, 0), 0.05f, true}};
    for (const auto& c : kasus) {
        sentuh(p, c.ke, c.lama);
        EXPECT_EQ(dekat->Terbuka(), c.buka) << c.apa;
        EXPECT_FALSE(jauh->Terbuka()) << c.apa;
    }
    // A mouse click opens nothing.
    Input::shared().queue().push(InputEvent::mouseDown(MouseButton::Left, p));
    bingkai();
    Input::shared().queue().push(InputEvent::mouseUp(MouseButton::Left, p));
    bingkai();
    EXPECT_TRUE(dekat->Terbuka());

    // Of two doors on the ray the nearer wins.
    EXPECT_EQ(ZupPintuSentuh::PintuDiKetuk(layar(Vector3(0, 1.2f, 8)), 35), dekat);
    // A marker outside its door's collider opens its door (here the door's own collider is off).
    ZupPintuSentuh* sisi = pintu("Pintu_Sisi", Vector3(5, 1.2f, 3));
    sisi->getComponent<BoxCollider>()->setEnabled(false);
    ASSERT_EQ(sisi->titik().size(), 2u);
    Transform* m = sisi->titik()[1].get();
    EXPECT_NEAR(m->position().z, 3 - 0.1f - 0.06f, 1e-3);
    EXPECT_NEAR(m->position().y, 1.2f, 1e-3);
    EXPECT_EQ(ZupPintuSentuh::PintuDiKetuk(layar(m->position()), 35), sisi);
    EXPECT_EQ(ZupPintuSentuh::PintuDiKetuk(layar(Vector3(5, 2.2f, 3)), 35), nullptr);
    // Outside a room the door toggles for this player only.
    EXPECT_FALSE(k().inRoom());
}

TEST_F(Pintu, MarkersHideFarAwayPulseAndKeepTheirSizeUnderAScaledParent) {
    GameObject* induk = GameObject::create("Bingkai");
    induk->transform().setLocalScale(Vector3(2, 2, 2));
    ZupPintuSentuh* p = pintu("Pintu_A", Vector3(0, 0.6f, 0), &induk->transform());
    Transform* m = p->titik()[0].get();
    ASSERT_TRUE(m);
    float kecil = 10, besar = 0;
    for (int i = 0; i < 120; ++i) {
        jalan(0.02f);
        kecil = std::min(kecil, m->lossyScale().x);
        besar = std::max(besar, m->lossyScale().x);
    }
    EXPECT_NEAR(kecil, 0.16f * 0.6f, 0.004f);
    EXPECT_NEAR(besar, 0.16f * 1.1f, 0.004f);
    kamera->transform().setPosition(Vector3(0, 1.2f, -40));
    jalan(0.04f);
    EXPECT_FALSE(m->gameObject().activeSelf());
    kamera->transform().setPosition(Vector3(0, 1.2f, -20));
    jalan(0.04f);
    EXPECT_TRUE(m->gameObject().activeSelf());
}

TEST_F(Pintu, TheRoomSharesADoorAndALaterDoorFindsItOpenAtOnce) {
    temanBikin("app-1", "PINTU");
    NetSettings s;
    s.serverAddress = "loop";
    s.appId = "app-1";
    s.appVersion = VersiMabar::AppVersionLengkap();
    k().connect(s);
    ASSERT_TRUE(sampai([this] { return k().state() == ClientState::ConnectedToMaster; }));
    k().joinRoom("PINTU");
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));

    ZupPintuSentuh* a = pintu("Pintu_A", Vector3(0, 1.2f, 0));
    EXPECT_EQ(a->Kunci(), "PT_A");
    a->Alihkan();
    EXPECT_TRUE(a->bergerak());
    ASSERT_TRUE(sampai([this] {
        auto it = teman().room()->customProperties.find("PT_A");
        return it != teman().room()->customProperties.end() && it->second.asBool() == true;
    }));
    jalan(1.3f);
    EXPECT_FALSE(a->bergerak());
    EXPECT_NEAR(a->transform().localPosition().x, 3, 1e-4);

    // The friend closes it: this side moves back.
    teman().setRoomProperties({{"PT_A", NetValue(false)}});
    ASSERT_TRUE(sampai([a] { return !a->Terbuka(); }));
    EXPECT_TRUE(a->bergerak());

    // A door opened in the room before this player's door existed is open at once.
    teman().setRoomProperties({{"PT_B", NetValue(true)}});
    jalan(0.2f);
    ZupPintuSentuh* b = pintu("Pintu_B", Vector3(6, 1.2f, 0));
    EXPECT_TRUE(b->Terbuka());
    EXPECT_FALSE(b->bergerak());
    EXPECT_NEAR(b->transform().localPosition().x, 9, 1e-4);
}

}  // namespace
}  // namespace zup::game::test
