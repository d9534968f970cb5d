// Towing in a loopback room: A's controller finds the bike beside him, asks its owner by event 178
// (one target actor, exact content), starts and ends the tow on a matching answer, writes "stT"
// only on change; asked, A's own bike is taken over by the follower, which steers it toward its
// point beside the pusher and holds it when both stand; the pusher's acceleration is capped.
#include "SyncRoomFixture.h"

#include <climits>
#include <cmath>

#include "Paku.h"
#include "game/mount/BikeInteraction.h"
#include "game/netsync/ZupStut.h"
#include "game/netsync/ZupStutIkut.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/log/Log.h"

namespace zup::game::test {
namespace {

struct Dengar : NetClientListener {
    std::vector<NetEventData> ev;
    void onEvent(const NetEventData& e) override {
        if (e.code == ZupStut::KodeEvent) ev.push_back(e);
    }
    std::vector<int64_t> isi(size_t i) const {
        std::vector<int64_t> r;
        if (const NetArray* a = ev.at(i).content.asArray())
            for (const NetValue& v : *a) r.push_back(v.asInteger().value_or(-99));
        return r;
    }
};

// A rider on the bike: the hub says so and the rider figure shows.
void naiki(GameObject& bike) {
    tahan(bike);
    auto* bi = bike.getComponentInChildren<BikeInteraction>(true);
    if (!bi) bi = bike.addComponent<BikeInteraction>();
    if (!bi->dummyMannequin) {
        GameObject* d = GameObject::create("Dummy_Mannequin");
        d->transform().setParent(&bike.transform(), false);
        bi->dummyMannequin = d;
    }
    bi->isPlayerRiding = true;
    bi->dummyMannequin->setActive(true);
}

Quaternion yaw(float deg) { return Quaternion::euler(0, deg, 0); }

class Stut : public SyncRoom {
protected:
    void SetUp() override {
        SyncRoom::SetUp();
        a_ = &masuk("a");
        b_ = &masuk("b");
        c_ = &masuk("c", false);
        b_->addListener(&diB);
        c_->addListener(&diC);
        ZupStut::kait().klien = [this] { return a_; };
        milikA = pemain[0].pabrik->buatJaringan("MotorPrefabs/Beat", {0, 0, 0}, Quaternion::identity(), {});
        ASSERT_TRUE(milikA);
        naiki(*milikA);
        taruh(*milikA, {}, 0);
        langkah(0.1f);
        // B's client's copy of A's bike stays put too.
        if (GameObject* salinan = pemain[1].pabrik->objectOfView(BikeNetView::of(*milikA)->viewId())) salinan->setActive(false);
        GameObject* go = GameObject::create("ZupStut (otomatis)");
        stut = go->addComponent<ZupStut>();
        langkah(0.1f);
    }
    void TearDown() override {
        b_->removeListener(&diB);
        c_->removeListener(&diC);
        ZupStut::kait() = {};
        SyncRoom::TearDown();
    }
    /// A bike of B's, as A's client sees it.
    GameObject* motorB(const Vector3& pos, float hadap = 0) {
        GameObject* milik = pemain[1].pabrik->buatJaringan("MotorPrefabs/Beat", pos, yaw(hadap), {});
        EXPECT_TRUE(milik);
        langkah(0.1f);
        GameObject* go = milik ? pemain[0].pabrik->objectOfView(view(milik)) : nullptr;
        // One process holds both clients' objects: B's own stays out of A's scene.
        if (milik) milik->setActive(false);
        if (go) {
            naiki(*go);
            taruh(*go, pos, hadap);
        }
        taruh(*milikA, {}, 0);
        return go;
    }
    /// Places a bike where a case wants it (the loose test bikes drift between frames).
    static void taruh(GameObject& go, const Vector3& pos, float hadap) {
        go.transform().setPositionAndRotation(pos, yaw(hadap));
        auto* paku = go.getComponent<Paku>();
        if (!paku) paku = go.addComponent<Paku>();
        paku->p = pos;
        paku->q = yaw(hadap);
    }
    int view(const GameObject* go) const { return BikeNetView::of(*go)->viewId(); }
    int stTA() const {
        const NetPlayer* p = b_->player(a_->localActor());
        if (!p) return -1;
        const auto it = p->customProperties.find(ZupStut::PROP);
        return it == p->customProperties.end() ? 0 : int(it->second.asInteger().value_or(-1));
    }
    void kirimB(int ke, uint8_t jenis, int vD, int vT) {
        EventOptions o;
        o.receivers = EventReceivers::Actors;
        o.targetActors = {ke};
        b_->raiseEvent(ZupStut::KodeEvent, NetValue(NetArray{NetValue(jenis), NetValue(int32_t(vD)), NetValue(int32_t(vT))}), o);
    }
    std::shared_ptr<ZupStut::Mtr> calon() {
        stut->Scan();
        return stut->CariCalon(stut->MotorSaya());
    }

    NetClient* a_ = nullptr;
    NetClient* b_ = nullptr;
    NetClient* c_ = nullptr;
    Dengar diB, diC;
    GameObject* milikA = nullptr;
    ZupStut* stut = nullptr;
};

}  // namespace

TEST_F(Stut, TheBestBikeBesideIsOfferedAndBikesOutsideTheBoxNever) {
    ASSERT_TRUE(stut->MotorSaya());
    EXPECT_FALSE(calon());
    struct Kasus {
        Vector3 pos;
        float hadap;
        bool calon;
    };
    // x is A's right, z his heading.
    for (const Kasus& k : {Kasus{{0.4f, 0, 0.5f}, 0, false}, Kasus{{1.7f, 0, 0.5f}, 0, false},
                           Kasus{{-0.95f, 0, 0.55f}, 36, false}, Kasus{{0.95f, 0, 1.7f}, 0, false},
                           Kasus{{-1.0f, 0, 0.2f}, 30, true}}) {
        GameObject* go = motorB(k.pos, k.hadap);
        ASSERT_TRUE(go);
        taruh(*go, k.pos, k.hadap);
        taruh(*milikA, {}, 0);
        const auto c = calon();
        EXPECT_EQ(bool(c), k.calon) << k.pos.x << "," << k.pos.z << " " << k.hadap;
        b_->destroy(view(go));
        langkah(0.1f);
    }
    // The ideal place scores 0 and wins over one already found; equal scores keep the first.
    GameObject* dekat = motorB({-1.2f, 0, 0.3f});
    GameObject* pas = motorB({0.95f, 0, 0.55f});
    GameObject* kembar = motorB({-0.95f, 0, 0.55f});
    taruh(*dekat, {-1.2f, 0, 0.3f}, 0);
    taruh(*pas, {0.95f, 0, 0.55f}, 0);
    taruh(*kembar, {-0.95f, 0, 0.55f}, 0);
    taruh(*milikA, {}, 0);
    EXPECT_EQ(calon()->go.get(), pas);
    // Too fast to offer any.
    stut->MotorSaya()->vel = {0, 0, 14};
    EXPECT_FALSE(stut->CariCalon(stut->MotorSaya()));
    (void)dekat;
    (void)kembar;
}

TEST_F(Stut, ARequestGoesToTheOwnerOnlyAndAnAcceptStartsTheTowUntilTheButton) {
    GameObject* go = motorB({0.95f, 0, 0.55f});
    ASSERT_TRUE(go);
    langkah(0.6f);
    ASSERT_TRUE(stut->calon());
    ASSERT_TRUE(stut->tombol()->activeSelf());
    stut->TombolDitekan();
    langkah(0.1f);
    EXPECT_EQ(stut->pesanTerakhir(), "Nunggu nick-b nerima...");
    ASSERT_EQ(diB.ev.size(), 1u);
    EXPECT_EQ(diB.isi(0), (std::vector<int64_t>{ZupStut::MINTA, view(milikA), view(go)}));
    EXPECT_EQ(diB.ev[0].senderActor, a_->localActor());
    EXPECT_TRUE(diC.ev.empty());
    // A decline from someone else is ignored; B's accept starts the tow and names the bike.
    EventOptions o;
    o.receivers = EventReceivers::Actors;
    o.targetActors = {a_->localActor()};
    c_->raiseEvent(ZupStut::KodeEvent, NetValue(NetArray{NetValue(ZupStut::TOLAK), NetValue(int32_t(view(milikA))), NetValue(int32_t(view(go)))}), o);
    langkah(0.1f);
    EXPECT_EQ(stut->tahap(), 1);
    kirimB(a_->localActor(), ZupStut::TERIMA, view(milikA), view(go));
    langkah(0.1f);
    EXPECT_EQ(stut->tahap(), 2);
    EXPECT_EQ(stut->pesanTerakhir(), "Lagi nyetut. Rem = lepas");
    EXPECT_EQ(stTA(), view(go));
    // A release naming another towed bike does not end it; the button does, with notice.
    kirimB(a_->localActor(), ZupStut::LEPAS, view(milikA), view(go) + 50);
    langkah(0.1f);
    EXPECT_EQ(stut->tahap(), 2);
    stut->TombolDitekan();
    langkah(0.1f);
    EXPECT_EQ(stut->tahap(), 0);
    EXPECT_EQ(stut->pesanTerakhir(), "Stut dilepas.");
    ASSERT_EQ(diB.ev.size(), 2u);
    EXPECT_EQ(diB.isi(1), (std::vector<int64_t>{ZupStut::LEPAS, view(milikA), view(go)}));
    EXPECT_EQ(stTA(), 0);
    EXPECT_TRUE(diC.ev.empty());
}

TEST_F(Stut, ADeclineOrNoAnswerEndsTheRequest) {
    GameObject* go = motorB({0.95f, 0, 0.55f});
    langkah(0.6f);
    stut->TombolDitekan();
    langkah(0.1f);
    kirimB(a_->localActor(), ZupStut::TOLAK, view(milikA), view(go));
    langkah(0.1f);
    EXPECT_EQ(stut->tahap(), 0);
    EXPECT_EQ(stut->pesanTerakhir(), "Temen nolak");
    langkah(0.1f);
    stut->TombolDitekan();
    langkah(7.8f);
    EXPECT_EQ(stut->tahap(), 1);
    langkah(0.4f);
    EXPECT_EQ(stut->tahap(), 0);
    EXPECT_EQ(stut->pesanTerakhir(), "Temen ga jawab.");
}

TEST_F(Stut, AnAskedRiderSeesThePopupAndHisBikeFollowsWhenHeAccepts) {
    GameObject* go = motorB({-0.5f, 0, -1.3f});
    langkah(0.6f);
    // Too far: declined at once.
    GameObject* jauh = motorB({4, 0, 0});
    kirimB(a_->localActor(), ZupStut::MINTA, view(jauh), view(milikA));
    langkah(0.1f);
    ASSERT_EQ(diB.ev.size(), 1u);
    EXPECT_EQ(diB.isi(0), (std::vector<int64_t>{ZupStut::TOLAK, view(jauh), view(milikA)}));
    EXPECT_FALSE(stut->popup()->activeSelf());
    kirimB(a_->localActor(), ZupStut::MINTA, view(go), view(milikA));
    langkah(0.1f);
    ASSERT_TRUE(stut->popup()->activeSelf());
    EXPECT_EQ(stut->temen().tahap, 1);
    stut->Terima();
    langkah(0.1f);
    EXPECT_FALSE(stut->popup()->activeSelf());
    EXPECT_EQ(stut->temen().tahap, 2);
    EXPECT_EQ(stut->pesanTerakhir(), "Motor kamu distut. Rem = lepas");
    ASSERT_EQ(diB.ev.size(), 2u);
    EXPECT_EQ(diB.isi(1), (std::vector<int64_t>{ZupStut::TERIMA, view(go), view(milikA)}));
    // A, measured 0.5 m right of and 1.3 m ahead of the pusher... seen from him: the offsets clamp.
    ZupStutIkut* ikut = milikA->getComponent<ZupStutIkut>();
    ASSERT_TRUE(ikut);
    EXPECT_TRUE(ikut->enabled());
    EXPECT_FLOAT_EQ(ikut->offKanan, 0.85f);
    EXPECT_FLOAT_EQ(ikut->offMaju, 0.8f);
    EXPECT_GE(ikut->tebakMaju, 0.1f);  // the loopback ping plus 0.1 s
    EXPECT_LT(ikut->tebakMaju, 0.2f);
    // Both standing: straight and on the brake.
    langkah(0.2f);
    EXPECT_EQ(ikut->setir(), 0);
    EXPECT_TRUE(ikut->rem());
    // The pusher's release ends it.
    kirimB(a_->localActor(), ZupStut::LEPAS, view(go), view(milikA));
    langkah(0.1f);
    EXPECT_EQ(stut->temen().tahap, 0);
    EXPECT_EQ(stut->pesanTerakhir(), "Stut dilepas.");
    EXPECT_FALSE(ikut->enabled());
}

// View ids no 32-bit id can be, sent as 64-bit values: each event is logged as broken and neither
// ends the tow nor draws an answer. The lowest 32-bit id is a well-formed event naming no bike.
TEST_F(Stut, EventsWithViewIdsOutsideThe32BitRangeAreBrokenAndChangeNothing) {
    GameObject* go = motorB({0.95f, 0, 0.55f});
    langkah(0.6f);
    stut->TombolDitekan();
    langkah(0.1f);
    kirimB(a_->localActor(), ZupStut::TERIMA, view(milikA), view(go));
    langkah(0.1f);
    ASSERT_EQ(stut->tahap(), 2);
    const size_t kirimanA = diB.ev.size();
    EventOptions o;
    o.receivers = EventReceivers::Actors;
    o.targetActors = {a_->localActor()};
    const int64_t kasus[] = {INT64_MIN, int64_t(1) << 31, -(int64_t(1) << 31) - 1, INT64_MAX};
    for (const uint8_t jenis : {ZupStut::MINTA, ZupStut::LEPAS}) {
        for (const int64_t v : kasus) {
            for (const bool diDorong : {true, false}) {
                LogCapture log;
                const NetValue vD = diDorong ? NetValue(v) : NetValue(int64_t(view(milikA)));
                const NetValue vT = diDorong ? NetValue(int64_t(view(go))) : NetValue(v);
                b_->raiseEvent(ZupStut::KodeEvent, NetValue(NetArray{NetValue(jenis), vD, vT}), o);
                langkah(0.05f);
                EXPECT_TRUE(log.contains("[Stut] event rusak")) << int(jenis) << " " << v << " " << diDorong;
                EXPECT_EQ(stut->tahap(), 2) << int(jenis) << " " << v;
            }
        }
    }
    EXPECT_EQ(diB.ev.size(), kirimanA) << "a broken request is not declined";
    LogCapture log;
    kirimB(a_->localActor(), ZupStut::LEPAS, INT32_MIN, INT32_MIN);
    langkah(0.05f);
    EXPECT_FALSE(log.contains("[Stut] event rusak"));
    EXPECT_EQ(stut->tahap(), 2);
    EXPECT_EQ(stTA(), view(go));
}

// The towed rider leaves: his bike goes before his leave arrives, and the pusher is told he left,
// not that he got off. A bike that goes while its owner stays is a rider who got off.
TEST_F(Stut, WhenTheTowedRiderLeavesThePusherIsToldHeLeftTheRoom) {
    struct Kasus {
        bool keluar;
        const char* pesan;
    };
    for (const Kasus k : {Kasus{true, "Stut lepas: temen keluar room."}, Kasus{false, "Stut lepas: temen turun motor."}}) {
        SCOPED_TRACE(k.pesan);
        GameObject* go = motorB({0.95f, 0, 0.55f});
        ASSERT_TRUE(go);
        const int v = view(go);
        langkah(0.6f);
        stut->TombolDitekan();
        langkah(0.1f);
        kirimB(a_->localActor(), ZupStut::TERIMA, view(milikA), v);
        langkah(0.1f);
        ASSERT_EQ(stut->tahap(), 2);
        if (k.keluar) {
            ASSERT_TRUE(b_->leaveRoom());
        } else {
            ASSERT_TRUE(b_->destroy(v));
        }
        for (int i = 0; i < 100 && stut->tahap() != 0; ++i) langkah(0.02f);
        EXPECT_EQ(stut->tahap(), 0);
        EXPECT_EQ(stut->pesanTerakhir(), k.pesan);
        EXPECT_EQ(pemain[0].pabrik->objectOfView(v), nullptr);
        if (k.keluar) {
            b_->joinOrCreateRoom("uji", {});
            ASSERT_TRUE(tunggu([&] { return b_->inRoom(); }));
            langkah(0.2f);
        }
    }
}

// The same on the towed side: the pusher leaves, his bike first.
TEST_F(Stut, WhenThePusherLeavesTheTowedRiderIsToldHeLeftTheRoom) {
    GameObject* go = motorB({-0.5f, 0, -1.3f});
    ASSERT_TRUE(go);
    langkah(0.6f);
    kirimB(a_->localActor(), ZupStut::MINTA, view(go), view(milikA));
    langkah(0.1f);
    stut->Terima();
    langkah(0.1f);
    ASSERT_EQ(stut->temen().tahap, 2);
    ASSERT_TRUE(b_->leaveRoom());
    for (int i = 0; i < 100 && stut->temen().tahap != 0; ++i) langkah(0.02f);
    EXPECT_EQ(stut->temen().tahap, 0);
    EXPECT_EQ(stut->pesanTerakhir(), "Stut lepas: yang nyetut keluar room.");
}

TEST_F(Stut, NothingLeavesTheClientOutsideARoomAndStTIsWrittenOnlyOnChange) {
    int tulis = 0;
    struct Hitung : NetClientListener {
        int* n;
        void onPlayerPropertiesUpdate(const NetPlayer&, const NetTable& t) override { *n += int(t.count(ZupStut::PROP)); }
    } h;
    h.n = &tulis;
    b_->addListener(&h);
    stut->TulisProp(0);  // absent counts as 0
    stut->TulisProp(77);
    stut->TulisProp(77);
    langkah(0.1f);
    EXPECT_EQ(tulis, 1);
    EXPECT_EQ(stTA(), 77);
    b_->removeListener(&h);
    a_->leaveRoom();
    langkah(0.2f);
    stut->Kirim(b_->localActor(), ZupStut::MINTA, 1, 2);
    langkah(0.1f);
    EXPECT_TRUE(diB.ev.empty());
}

TEST_F(Stut, InARoomThereIsNoFriendButtonAndNoAiFriend) {
    ASSERT_TRUE(stut->MotorSaya());
    ASSERT_TRUE(stut->tombolTemen());
    langkah(0.1f);
    EXPECT_FALSE(stut->tombolTemen()->activeSelf());
    stut->PanggilTemen();
    EXPECT_FALSE(stut->palsu());
}

}  // namespace zup::game::test

namespace zup::game::test {
namespace {

// A towed bike standing at the origin heading +z, its rider's brake and throttle as pressed buttons,
// and a pusher's bike root to follow.
class StutIkut : public NetsyncTest {
protected:
    void SetUp() override {
        NetsyncTest::SetUp();
        motorS = BikeTemplates::Spawn("BEAT", {}, Quaternion::identity());
        ASSERT_TRUE(motorS);
        bike = motorS->getComponentInChildren<RodalajuBikeController>(true);
        ASSERT_TRUE(bike);
        auto* prov = motorS->getComponentInChildren<BikeInputProvider>(true);
        if (!prov) prov = motorS->addComponent<BikeInputProvider>();
        prov->controller = bike;
        for (auto* b : {&rem, &gas}) {
            GameObject* go = GameObject::create("Tombol");
            *b = go->addComponent<UiButton_RDL_Pro>();
        }
        prov->HandBrakeButton = rem;
        prov->AccelerateButton = gas;
        pendorong = GameObject::create("Pendorong");
        frames(2);
        ikut = motorS->addComponent<ZupStutIkut>();
    }
    void siapkan(const Vector3& posPendorong) {
        pendorong->transform().setPosition(posPendorong);
        ikut->Siapkan(bike, &pendorong->transform(), nullptr, 0.95f, 0.55f, 0.2f, 0);
    }
    /// Frames of the follower alone, the bike held where it is.
    void jalan(float detik) {
        for (int i = 0; i < int(detik / 0.02f + 0.5f); ++i) {
            frames(1);
        }
    }
    GameObject* motorS = nullptr;
    GameObject* pendorong = nullptr;
    RodalajuBikeController* bike = nullptr;
    UiButton_RDL_Pro* rem = nullptr;
    UiButton_RDL_Pro* gas = nullptr;
    ZupStutIkut* ikut = nullptr;
};

}  // namespace

TEST_F(StutIkut, ItTakesTheControlsAndGivesThemBackWhenSwitchedOff) {
    auto* prov = motorS->getComponentInChildren<BikeInputProvider>(true);
    prov->setEnabled(true);
    siapkan({-0.95f, 0, -0.55f});
    EXPECT_TRUE(ikut->provDimatiin());
    EXPECT_FALSE(prov->enabled());
    ikut->setEnabled(false);
    EXPECT_TRUE(prov->enabled());
    EXPECT_EQ(bike->bikeInput.HandBrake, 0);
}

TEST_F(StutIkut, AheadOfItsPointItOnlyLinesUpWithThePusher) {
    // The pusher 1.6 m behind the point's own place: the bike is about 1 m ahead of its point,
    // turned 40 degrees away from the pusher's heading.
    motorS->transform().setRotation(Quaternion::euler(0, 40, 0));
    siapkan({-0.95f, 0, -1.6f});
    ikut->Langkah(0.02f);
    EXPECT_LT(ikut->dbgMaju, -0.6f);
    for (int i = 0; i < 50; ++i) ikut->Langkah(0.02f);
    EXPECT_LE(std::fabs(ikut->setir()), 0.3f + 1e-5f);
    EXPECT_LT(ikut->setir(), 0);  // back toward the pusher's heading, to the left
}

TEST_F(StutIkut, ABrakeTapReleasesAtOnceAndTheThrottleOnlyAfterMoreThan08s) {
    siapkan({-0.95f, 0, -0.55f});
    gas->isPressed = true;
    jalan(0.78f);
    EXPECT_EQ(ikut->alasanLepas, "");
    jalan(0.1f);
    EXPECT_EQ(ikut->alasanLepas, "gas");
    siapkan({-0.95f, 0, -0.55f});
    gas->isPressed = false;
    rem->isPressed = true;
    jalan(0.02f);
    EXPECT_EQ(ikut->alasanLepas, "rem");
}

TEST_F(StutIkut, FarFromItsPointItHoldsAtFirstThenReleasesButNeverInConvoy) {
    // 2.6 m off to the side of its point.
    siapkan({-0.95f - 2.6f, 0, -0.55f});
    auto* body = motorS->getComponentInChildren<RideBody>(true);
    if (body) body->setKinematic(true);
    jalan(1.4f);
    EXPECT_EQ(ikut->alasanLepas, "");
    jalan(0.8f);  // over 1.5 s, but not yet 0.8 s of it
    EXPECT_EQ(ikut->alasanLepas, "");
    jalan(0.2f);
    EXPECT_EQ(ikut->alasanLepas, "jauh");
    siapkan({-0.95f - 2.6f, 0, -0.55f});
    ikut->konvoi = true;
    jalan(3);
    EXPECT_EQ(ikut->alasanLepas, "");
}

}  // namespace zup::game::test
