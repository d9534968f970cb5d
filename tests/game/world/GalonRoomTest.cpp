// Two players in a loopback room: A's "GLN" shows the gallon on A's bike at
// B (at once, or at the next check once the bike exists), 0 takes it off, a
// player who leaves is forgotten, and A's own job sends the property.
#include "GalonFixture.h"
#include "platform/net/LoopbackPair.h"

namespace zup::game::test {
namespace {

class GalonRoom : public GalonTest, protected zup::test::LoopbackPair {
protected:
    void SetUp() override {
        GalonTest::SetUp();
        a.client.connect(zup::test::testSettings("loopback", "a"));
        b.client.connect(zup::test::testSettings("loopback", "b"));
        ASSERT_TRUE(until([&] { return a.client.isConnectedAndReady() && b.client.isConnectedAndReady(); }));
        a.client.joinOrCreateRoom("galon", {});
        ASSERT_TRUE(until([&] { return a.client.inRoom(); }));
        b.client.joinOrCreateRoom("galon", {});
        ASSERT_TRUE(until([&] { return b.client.inRoom() && a.client.room()->playerCount() == 2; }));
    }
    /// A's bike as B sees it: a copy whose view A owns.
    MotorModManager* motorA() {
        GameObject* go = BikeTemplates::Spawn("BEAT", {5, 0, 0}, Quaternion::identity());
        frames(1);
        salinan = go;
        return go->getComponent<MotorModManager>();
    }
    void pasangLookup() {
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            return salinan && &go.transform().root().gameObject() == salinan.get() ? &viewA : nullptr;
        });
    }
    static const NetValue* gln(const zup::test::TestClient& c, int aktor) {
        const NetPlayer* p = c.client.player(aktor);
        if (!p) return nullptr;
        auto it = p->customProperties.find("GLN");
        return it == p->customProperties.end() ? nullptr : &it->second;
    }
    void jalan(float detik) {
        for (int i = 0; i < int(detik / 0.02f + 0.5f); ++i) frame();
    }

    Ref<GameObject> salinan;
    ViewLain viewA{0};
};

TEST_F(GalonRoom, AsGallonFollowsHisPropertyOnHisBikeAtB) {
    viewA.setPemilik(a.client.localActor());
    KerjaanGalonManager::kait().klien = [this] { return &b.client; };
    MotorModManager* bike = motorA();
    pasangLookup();
    depot();
    frame();
    ASSERT_TRUE(m());

    // The property change arrives: fitted at once, before any periodic check.
    jalan(1.1f);
    a.client.setLocalPlayerProperties({{"GLN", NetValue(int32_t(1))}});
    ASSERT_TRUE(until([&] { return gln(b, a.client.localActor()); }));
    EXPECT_TRUE(galon(bike));
    EXPECT_EQ(m()->GalonRemote().count(a.client.localActor()), 1u);

    // 0 takes it off.
    a.client.setLocalPlayerProperties({{"GLN", NetValue(int32_t(0))}});
    ASSERT_TRUE(until([&] { return !galon(bike); }, 10));
    EXPECT_TRUE(m()->GalonRemote().empty());

    // Another kind of value, or any other number, is not carrying.
    a.client.setLocalPlayerProperties({{"GLN", NetValue(std::string("1"))}});
    jalan(1.2f);
    EXPECT_FALSE(galon(bike));
    a.client.setLocalPlayerProperties({{"GLN", NetValue(int32_t(2))}});
    jalan(1.2f);
    EXPECT_FALSE(galon(bike));

    // Carrying before the bike exists: fitted at the next check once it is there.
    destroyImmediate(salinan.get());
    a.client.setLocalPlayerProperties({{"GLN", NetValue(int32_t(1))}});
    jalan(1.2f);
    EXPECT_TRUE(m()->GalonRemote().empty());
    MotorModManager* baru = motorA();
    jalan(1.1f);
    EXPECT_TRUE(galon(baru));

    // A leaves: forgotten, the bike untouched.
    a.client.leaveRoom();
    ASSERT_TRUE(until([&] { return m()->GalonRemote().empty(); }));
    EXPECT_TRUE(galon(baru));
}

TEST_F(GalonRoom, TheCarriersJobSendsTheFlagAndClearsItWhenItGoes) {
    KerjaanGalonManager::kait().klien = [this] { return &a.client; };
    KerjaanGalonManager::kait().amanInt = [](const NetValue* v, int bawaan) {
        return v && v->type() == NetType::Int ? *v->asInt() : bawaan;
    };
    MotorModManager* mm = motor();
    GalonDepot* d = depot();
    tujuan("Tujuan1");
    frame();
    const int aktorA = a.client.localActor();

    d->Masuk(&mm->gameObject(), nullptr);
    ASSERT_TRUE(until([&] { return gln(b, aktorA) && gln(b, aktorA)->asInt() == 1; }));
    EXPECT_EQ(gln(b, aktorA)->type(), NetType::Int);
    m()->HandleDismount();
    ASSERT_TRUE(until([&] { return gln(b, aktorA)->asInt() == 0; }));

    // The scene goes while the gallon is loaded: the flag is cleared first.
    jalan(1.6f);
    d->Masuk(&mm->gameObject(), nullptr);
    ASSERT_TRUE(until([&] { return gln(b, aktorA)->asInt() == 1; }));
    destroyImmediate(&m()->gameObject());
    ASSERT_TRUE(until([&] { return gln(b, aktorA)->asInt() == 0; }));
}

}  // namespace
}  // namespace zup::game::test
