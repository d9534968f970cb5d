// Two players in a room over LoopbackService: player A's bike, a copy on B's side, rides
// through B's pedestrian at speed. The pedestrian is knocked down on B's side, but the
// bike is not B's own: nobody is thrown off and the bike keeps its speed.
#include <map>
#include <memory>

#include "WorldFixture.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/world/ZupNpcHidup.h"
#include "game/world/ZupTitikNpc.h"
#include "platform/anim/TestFigure.h"
#include "platform/core/Resources.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetTestSupport.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/scene/Camera.h"
#include "server/LoopbackService.h"

namespace zup::game::test {
namespace {

// Runs two network clients and the loopback service in one process, joined to one room and moved
// forward by a single step function. When a client is told of a new object, its factory builds a
// physical bike and files a network view under it; the lookup given to BikeNetView finds that view
// again from the bike's root. Both players' objects share one world, so the test parks A's own
// bike far away and drives the copy made for B.
constexpr float kDt = 0.02f;

// The ground's top is at height 0 and the 0.3 m sphere is placed at 0.6 m without gravity, so the
// bike glides clear of it and no ground contact slows it.
GameObject* motorJaringan(const Vector3& pos) {
    GameObject* go = GameObject::create("MotorRoom");
    go->transform().setPosition(pos);
    auto* rb = go->addComponent<RideBody>();
    rb->settings.useGravity = false;
    rb->addCollider(ColliderShape::sphere(0.3f));
    rb->setUseGravity(false);
    go->addComponent<RodalajuBikeController>();
    return go;
}

// The client keeps a pointer to this object as its factory, so a player must stay at one address;
// the fixture holds it by unique_ptr. The views are built on the client and, declared after it,
// are destroyed first.
struct Pemain : NetObjectFactory {
    NetClient client;
    std::map<GameObject*, std::unique_ptr<NetClientBikeView>> views;
    Pemain(NetConnector& c, const NetClock& clock) : client(c, clock) { client.setObjectFactory(this); }
    std::optional<NetObjectHandle> instantiate(const NetInstantiateInfo& info) override {
        GameObject* motor = motorJaringan(info.position);
        auto view = std::make_unique<NetClientBikeView>(client, info.viewIds.front());
        view->bind();
        views[motor] = std::move(view);
        return NetObjectHandle(reinterpret_cast<uintptr_t>(motor));
    }
    void destroy(NetObjectHandle) override {}
    // Takes the first entry in pointer order, which is enough while a player has one bike.
    GameObject* motor() const { return views.empty() ? nullptr : views.begin()->first; }
};

class PejalanRoom : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ZupTitikNpc::LupakanSemua();
        TestFigure::registerTemplate();
        ZupTitikNpc::MuatDaftar = [] { return ZupTitikNpc::Daftar{{{"Figur", true}}}; };
        ZupTitikNpc::MuatModel = [](const std::string&) { return Resources::loadTemplate(TestFigure::kTemplatePath); };
        GameObject* tanah = GameObject::create("Tanah");
        tanah->addComponent<BoxCollider>()->setSize({200, 1, 200});
        tanah->transform().setPosition({0, -0.5f, 0});
        GameObject* kamera = GameObject::create("Kamera");
        kamera->setTag("MainCamera");
        kamera->addComponent<Camera>();
        service = std::make_unique<LoopbackService>(clock);
        a = std::make_unique<Pemain>(service->network(), clock);
        b = std::make_unique<Pemain>(service->network(), clock);
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            const GameObject* root = &go.transform().root().gameObject();
            for (Pemain* p : {a.get(), b.get()})
                if (auto it = p->views.find(const_cast<GameObject*>(root)); it != p->views.end()) return it->second.get();
            return nullptr;
        });
        // Joining steps both clients, so both players must exist before the first one joins.
        masuk(*a, "a");
        masuk(*b, "b");
    }
    // The lookup reads both players, so it is removed before they are. The clients work over the
    // service's network, so they go before the service.
    void TearDown() override {
        BikeNetView::setLookup(nullptr);
        ZupNpcHidup::LemparPemain = nullptr;
        ZupTitikNpc::MuatDaftar = nullptr;
        ZupTitikNpc::MuatModel = nullptr;
        ZupTitikNpc::LupakanSemua();
        a.reset();
        b.reset();
        service.reset();
        WorldTest::TearDown();
    }
    // Each wait is at most 100 steps, 2 s of simulated time. The first player creates the room and
    // the second, using the same name, joins it.
    void masuk(Pemain& p, const std::string& user) {
        p.client.connect(zup::test::testSettings("loopback", user, "pejalan-1"));
        for (int i = 0; i < 100 && p.client.state() != ClientState::ConnectedToMaster; ++i) langkah();
        p.client.joinOrCreateRoom("pejalan", {});
        for (int i = 0; i < 100 && !p.client.inRoom(); ++i) langkah();
        ASSERT_TRUE(p.client.inRoom()) << user;
    }
    // The network clock and the game frame advance by the same step, so both times stay level.
    void langkah() {
        clock.advance(kDt);
        a->client.service();
        b->client.service();
        service->network().pump();
        FrameLoop::runFrames(1, kDt);
    }

    ManualNetClock clock;
    std::unique_ptr<LoopbackService> service;
    std::unique_ptr<Pemain> a, b;
};

TEST_F(PejalanRoom, ARemoteBikeKnocksALocalPedestrianDownButThrowsNoOne) {
    int lempar = 0;
    ZupNpcHidup::LemparPemain = [&lempar](GameObject&) {
        ++lempar;
        return std::vector<ZupNpcRagdoll::Asing>{};
    };
    ASSERT_TRUE(a->client.instantiate("Pejalan/MotorRoom", {0, 0.6f, -3}, Quaternion::identity()));
    for (int i = 0; i < 100 && !b->motor(); ++i) langkah();
    ASSERT_TRUE(a->motor() && b->motor());
    // Only B's copy rides: A's own bike is put far away.
    a->motor()->getComponent<RideBody>()->setPose({300, 0.6f, 300}, Quaternion::identity());
    GameObject* salinan = b->motor();
    salinan->setTag("PlayerMotor");  // even a copy carrying the local tag is not B's
    EXPECT_FALSE(BikeNetView::isLocal(*salinan));

    GameObject* go = GameObject::create("TitikNpc");
    // Kept inactive until its point and fields are in place, so the area does not start with
    // default settings.
    go->setActive(false);
    GameObject::create("Titik", &go->transform());
    auto* titik = go->addComponent<ZupTitikNpc>();
    titik->bentuk = ZupTitikNpc::Bentuk::Bulat;
    titik->jumlah = 1;
    go->setActive(true);
    for (int i = 0; i < 50; ++i) langkah();
    ASSERT_EQ(titik->Npc().size(), 1u);
    ZupNpcHidup* n = titik->Npc()[0].get();
    n->transform().setPosition({0, 0, 0});
    RideBody* rb = salinan->getComponent<RideBody>();
    rb->setPose({0, 0.6f, -3}, Quaternion::identity());
    rb->setVelocity({0, 0, 12});
    ZupNpcHidup::SegarkanMotor(true);
    // At 0.24 m a step the 3 m take about 13 steps of the 40. The speed is set again before a step
    // but not after the hit, so the last check sees what the hit did to it.
    for (int i = 0; i < 40 && n->ModeKini() != ZupNpcHidup::Mode::Ambruk; ++i) {
        rb->setVelocity({0, 0, 12});
        langkah();
    }
    EXPECT_EQ(n->ModeKini(), ZupNpcHidup::Mode::Ambruk);
    // 12 m/s is far above the 8.3 m/s at which the player's own bike throws its rider, so a zero
    // here comes from whose bike it is.
    EXPECT_EQ(lempar, 0);
    EXPECT_NEAR(rb->velocity().magnitude(), 12, 0.05f);
}

}  // namespace
}  // namespace zup::game::test
