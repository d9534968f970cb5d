// Passengers off the parked bike: the floating buttons and their window, the
// spot beside the bike, the followers walking after the player and getting
// back on.
#include "PillionFixture.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiScreen.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

using K = BoncenganKursi;

namespace {

class TurunTest : public PillionTest {
protected:
    void SetUp() override {
        PillionTest::SetUp();
        K::TOMBOL_SEBENTAR_DTK = 3.0f;
        K::IKUTI_PEMAIN = true;
        K::TOMBOL_DI_MABAR = false;
        prefs().setString("BONCHAR_1", "Badan:Cewek\nWarna_Baju:C|2E86FF|1");
        sewaPremium();
    }
    void TearDown() override {
        K::TOMBOL_SEBENTAR_DTK = 3.0f;
        PillionTest::TearDown();
    }
    // A bike at the origin facing +z with its passengers seated, ground 0.3 m below it.
    K* siap(std::vector<std::pair<int, int>> isi) {
        GameObject* tanah = GameObject::create("Tanah");
        tanah->transform().setPosition({0, -0.4f, 0});
        tanah->addComponent<BoxCollider>()->setSize({100, 0.2f, 100});
        simpan("BEAT", std::move(isi));
        GameObject* go = motor();
        K* k = kursi(go);
        if (!k) return nullptr;
        frames(6);
        return k;
    }
    GameObject* pemain(Vector3 di) {
        GameObject* p = GameObject::create("Pejalan");
        p->setTag("Player");
        p->transform().setPosition(di);
        return p;
    }
    static void kamera() {
        GameObject* c = GameObject::create("Kamera");
        c->setTag("MainCamera");
        c->addComponent<Camera>();
        c->transform().setPositionAndRotation({0, 1.6f, -6}, Quaternion::identity());
    }
    static int tombol(const K& k) {
        int n = 0;
        for (int i = 0; i < K::JUMLAH; ++i) n += k.ModeTombol(i) != 0;
        return n;
    }
};

}  // namespace

TEST_F(TurunTest, ButtonsShowForSeatedPassengersInReachAndTurunSemuaOnlyForTwo) {
    K* k = siap({{1, 0}, {1, 0}});
    ASSERT_TRUE(k && k->Penumpang(K::BELAKANG) && k->Penumpang(K::TENGAH));
    kamera();
    // Within 4 m of the middle passenger only (the one behind is 0.24 m farther), near the bike.
    pemain(k->Penumpang(K::TENGAH)->transform().position() + Vector3{0, 0, 3.9f});
    frames(55);  // the player is looked for once a second
    EXPECT_EQ(k->ModeTombol(K::TENGAH), 1);
    EXPECT_EQ(k->ModeTombol(K::BELAKANG), 0);
    EXPECT_TRUE(k->TampilSemua());
    // Standing still: gone after 3 s, back after walking 2 m.
    frames(160);
    EXPECT_EQ(tombol(*k), 0);
    EXPECT_FALSE(k->TampilSemua());
    GameObject::findWithTag("Player")->transform().setPosition({2.0f, 0, 1.0f});
    frames(2);
    EXPECT_GT(tombol(*k), 0);
    // "TURUN SEMUA" lets both off; the seat buttons then read "NAIK".
    k->TurunkanSemua();
    frames(1);
    EXPECT_TRUE(k->Diturunkan(K::BELAKANG) && k->Diturunkan(K::TENGAH));
    EXPECT_FALSE(k->TampilSemua());
}

TEST_F(TurunTest, OneSeatedPassengerGetsNoTurunSemua) {
    K* k = siap({{0, 0}, {1, 0}});
    ASSERT_TRUE(k && k->Penumpang(K::TENGAH));
    kamera();
    pemain({1.5f, 0, 0});
    frames(55);
    EXPECT_EQ(k->ModeTombol(K::TENGAH), 1);
    EXPECT_FALSE(k->TampilSemua());
}

TEST_F(TurunTest, GettingOffStandsBesideTheBikeOnTheGroundFacingIt) {
    K* k = siap({{0, 0}, {1, 0}});
    ASSERT_TRUE(k && k->Penumpang(K::TENGAH));
    k->Turunkan(K::TENGAH);
    GameObject* f = k->Penumpang(K::TENGAH);
    ASSERT_TRUE(k->Diturunkan(K::TENGAH));
    EXPECT_EQ(f->transform().parent(), nullptr);
    const Vector3 p = f->transform().position();
    EXPECT_NEAR(p.x, 1.25f, 1e-3f);
    EXPECT_NEAR(p.z, 0.20f, 1e-3f);
    EXPECT_NEAR(k->TanahTurun(K::TENGAH), -0.3f, 1e-3f);
    // Facing the bike: its forward points back to the left.
    EXPECT_NEAR(f->transform().forward().x, -1.0f, 1e-3f);
    k->Naikkan(K::TENGAH);
    EXPECT_FALSE(k->Diturunkan(K::TENGAH));
    EXPECT_EQ(f->transform().parent(), k->Jangkar(K::TENGAH));
}

TEST_F(TurunTest, FollowersWaitThenWalkTwoAbreastJumpWhenFarAndSitAgainWhenHeRides) {
    K* k = siap({{1, 0}, {1, 0}, {1, 0}});
    ASSERT_TRUE(k && k->Penumpang(K::BELAKANG) && k->Penumpang(K::TENGAH) && k->Penumpang(K::DEPAN));
    GameObject* p = pemain({-1, 0, 0});
    for (int i : {K::BELAKANG, K::TENGAH, K::DEPAN}) k->Turunkan(i);
    frames(30);
    EXPECT_FALSE(k->Ikut(K::TENGAH)) << "the player is still within 2.5 m";
    // The player walks 30 m ahead facing +z: every passenger follows.
    p->transform().setPosition({0, 0, 12});
    frames(400);
    ASSERT_TRUE(k->Ikut(K::BELAKANG) && k->Ikut(K::TENGAH) && k->Ikut(K::DEPAN));
    const auto di = [&](int i) { return k->Penumpang(i)->transform().position(); };
    EXPECT_NEAR(di(K::BELAKANG).z, 12 - 1.3f, 0.4f);
    EXPECT_NEAR(di(K::BELAKANG).x, -0.5f, 0.4f);
    EXPECT_NEAR(di(K::TENGAH).z, 12 - 1.3f, 0.4f);
    EXPECT_NEAR(di(K::TENGAH).x, 0.5f, 0.4f);
    EXPECT_NEAR(di(K::DEPAN).z, 12 - 2.2f, 0.4f);
    // A run far ahead: they jump to their places at once.
    p->transform().setPosition({0, 0, 50});
    frames(1);
    EXPECT_NEAR(di(K::BELAKANG).z, 50 - 1.3f, 0.5f);
    // Riding again seats all three in the same frame.
    k->gameObject().getComponent<BikeInteraction>()->isPlayerRiding = true;
    frames(1);
    for (int i : {K::BELAKANG, K::TENGAH, K::DEPAN}) EXPECT_FALSE(k->Diturunkan(i)) << i;
}

TEST_F(TurunTest, InARoomNoButtonsAndAStandingPassengerSitsNextFrame) {
    ViewUji& v = pasangView(true);
    v.diRoom = true;
    K* k = siap({{0, 0}, {1, 0}});
    ASSERT_TRUE(k && k->Penumpang(K::TENGAH));
    kamera();
    pemain({1.5f, 0, 0});
    k->Turunkan(K::TENGAH);
    frames(1);
    EXPECT_FALSE(k->Diturunkan(K::TENGAH));
    frames(2);
    EXPECT_EQ(tombol(*k), 0);
}

TEST_F(TurunTest, OverlappingButtonsStackAndTheDotIsAWhiteDiscInADarkRing) {
    K* k = siap({{1, 0}, {1, 0}});
    ASSERT_TRUE(k);
    kamera();
    pemain({0, 0, 1.5f});
    frames(55);
    ASSERT_EQ(tombol(*k), 2);
    const Vector2 a = k->Rapikan(K::BELAKANG, {400, 300});
    const Vector2 b = k->Rapikan(K::TENGAH, {420, 320});
    EXPECT_FLOAT_EQ(a.y, 300);
    EXPECT_NEAR(b.y - a.y, 100 * float(UiScreen::height()) / 1080.0f, 0.01f);

    const auto tex = K::SpriteTitik()->texture();
    ASSERT_EQ(tex->width(), 64);
    const Color32 tengah = tex->pixel(32, 32), cincin = tex->pixel(32, 32 + 27), luar = tex->pixel(0, 0);
    EXPECT_EQ(tengah.r, 255);
    EXPECT_EQ(tengah.a, 255);
    EXPECT_LT(cincin.r, 20);
    EXPECT_EQ(cincin.a, 217);
    EXPECT_EQ(luar.a, 0);
}
