// The bike hub: stands and their limits, tilt settings, pose codes, the
// room's calls from and to the owner, placement entries, the push input and
// getting off and on over frames.

#include <cmath>
#include <limits>

#include "MountFixture.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/camera/WalkingCameraHelpers.h"
#include "game/mount/MountInstall.h"
#include "platform/input/Input.h"
#include "platform/render/scene/Camera.h"
#include "game/avatar/RiderTemplate.h"
#include "platform/net/NetTypes.h"
#include "platform/onfoot/OnFootWalker.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/physics/components/Physics.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

// Exercises a parked bike from three sides: local calls on BikeInteraction, room messages fed
// straight into onRpc, and whole frames in which RiderSystem moves the player between riding,
// walking and pushing. A recording view stands in for the network; its ownership fields decide
// whether a call may act or a sender is believed, and its list of sent messages shows what left.
// The functions in BikeInteraction::kait are static, so tests replace them with lambdas that write
// to local variables. Changes made by moving a transform directly are followed by a physics sync
// before anything depends on the ground.
class BikeHub : public MountTest {};

TEST_F(BikeHub, PushInputIsTheHorizontalDirectionAtItsClampedSize) {
    TuntunMotor t;
    // With the test input on, InputTuntun reads arahTes and besarTes, so the component can be
    // tested alone, without a bike or a scene.
    t.pakaiInputTes = true;
    struct Row {
        Vector3 arah;
        float besar;
        Vector3 hasil;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Height is dropped before normalising: (3, 7, 4) becomes (3, 0, 4) with length 5, so the
    // direction is (0.6, 0, 0.8). The size is then held to 0..1, so 2.5 counts as 1, 0.5 halves
    // the result, and a negative or NaN size gives no push.
    const Row rows[] = {
        {{3, 7, 4}, 2.5f, {0.6f, 0, 0.8f}},
        {{3, 7, 4}, 0.5f, {0.3f, 0, 0.4f}},
        {{3, 7, 4}, -1, {0, 0, 0}},
        {{0.0005f, 9, 0.0005f}, 1, {0, 0, 0}},  // under 0.001 across: no input
        {{0, 0, 0}, 1, {0, 0, 0}},
        {{-2, 0, 0}, nan, {0, 0, 0}},
        {{-2, 0, 0}, 1, {-1, 0, 0}},
    };
    for (const Row& r : rows) {
        t.arahTes = r.arah;
        t.besarTes = r.besar;
        const Vector3 v = t.InputTuntun();
        EXPECT_NEAR(v.x, r.hasil.x, 1e-6) << r.arah.x << "," << r.arah.z << " at " << r.besar;
        EXPECT_NEAR(v.y, r.hasil.y, 1e-6);
        EXPECT_NEAR(v.z, r.hasil.z, 1e-6);
    }
    t.Lepas();  // releasing clears the test input
    EXPECT_FALSE(t.pakaiInputTes);
    EXPECT_FLOAT_EQ(t.besarTes, 0);
}

TEST_F(BikeHub, CentreTiltIsClampedAndSavedPerBikeAndTiltSpeedHasAFloor) {
    BikeInteraction* b = motor();
    ASSERT_TRUE(b);
    b->SetCenterTilt(40);
    EXPECT_FLOAT_EQ(b->centerStandRearLiftAngle, b->standTiltMax);
    // The stored value is the clamped one, not the 40 that was asked for, so a later load cannot
    // bring back an angle out of range. The key ends in the bike's name, which keeps bikes apart.
    EXPECT_FLOAT_EQ(prefs().getFloat("STANDTILT_R_BEAT", -99), b->standTiltMax);
    b->SetCenterTilt(-40);
    EXPECT_FLOAT_EQ(prefs().getFloat("STANDTILT_R_BEAT", -99), b->standTiltMin);
    // NaN compares false with both limits, so an ordinary clamp would let it through. It is
    // ignored instead and the earlier minimum stays.
    b->SetCenterTilt(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(b->centerStandRearLiftAngle, b->standTiltMin);

    // Without a part manager the object's name keys it.
    auto* polos = GameObject::create("MotorPolos")->addComponent<BikeInteraction>();
    polos->SetCenterTilt(2);
    EXPECT_FLOAT_EQ(prefs().getFloat("STANDTILT_R_MotorPolos", -99), 2);

    // Values under 1 are raised to 1, while 120 passes unchanged.
    b->SetStandTiltSpeed(0.25f);
    EXPECT_FLOAT_EQ(b->standTiltSpeed, 1);
    b->SetStandTiltSpeed(120);
    EXPECT_FLOAT_EQ(b->standTiltSpeed, 120);
}

TEST_F(BikeHub, StandsChangeOnlyOnTheOwnParkedBike) {
    RekamView& v = pasangView();
    BikeInteraction* b = motor();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isSideStandDown);  // parked on its side stand
    EXPECT_TRUE(b->sideStandModel->activeSelf());

    // Centre and side stand exclude each other: lowering one raises the other, and the two models
    // follow the flags.
    b->ToggleCenterStand();
    EXPECT_TRUE(b->isCenterStandDown);
    EXPECT_FALSE(b->isSideStandDown);
    EXPECT_TRUE(b->centerStandModel->activeSelf());
    EXPECT_FALSE(b->sideStandModel->activeSelf());
    ASSERT_EQ(v.hitung("RPC_SyncStandState"), 1);
    // The stand message carries side, centre and paddock in that order, so index 1 is the centre
    // stand.
    EXPECT_EQ(v.terkirim.back().args[1].asBool(), true);

    b->TogglePaddock();  // no paddock owned or mounted
    EXPECT_FALSE(b->isPaddockActive);

    // Riding blocks both toggles and pushing, so the centre stand chosen above must survive
    // untouched.
    b->isPlayerRiding = true;
    b->ToggleSideStand();
    b->ToggleCenterStand();
    EXPECT_TRUE(b->isCenterStandDown);
    EXPECT_FALSE(b->isSideStandDown);
    EXPECT_FALSE(b->MulaiTuntun());
    b->isPlayerRiding = false;

    // Someone else's bike offers no stands, push or mount here.
    v.milikSaya = false;
    b->ToggleSideStand();
    EXPECT_FALSE(b->isSideStandDown);
    EXPECT_FALSE(b->MulaiTuntun());
    EXPECT_FALSE(b->InteractMount());
    // Still the single message from the first toggle: the calls refused while riding, for lack of
    // a paddock or on another's bike sent nothing.
    EXPECT_EQ(v.hitung("RPC_SyncStandState"), 1);
}

TEST_F(BikeHub, PoseCodesAreKeptAndResentToPlayersWhoJoin) {
    RekamView& v = pasangView();
    BikeInteraction* b = motor();
    ASSERT_TRUE(b);
    // -1 means no pose has been synced yet, and it is sent to a joining player just the same.
    EXPECT_EQ(b->lastSyncedPoseIndex, -1);
    b->OnPlayerEnteredRoom(4);
    ASSERT_GE(v.hitung("RPC_SyncBikerPose"), 1);
    // The resend is addressed to the player who joined, actor 4, while an ordinary pose sync
    // further down is recorded with target 0.
    EXPECT_EQ(v.terkirim.front().ke, 4);
    EXPECT_EQ(v.terkirim.front().args[0].asInt(), -1);

    b->SyncBikerPoseToNetwork(3);
    EXPECT_EQ(b->lastSyncedPoseIndex, 3);
    EXPECT_EQ(v.terkirim.back().ke, 0);
    // Cleared so that front() is the first message of the next join and not one from before.
    v.terkirim.clear();
    b->OnPlayerEnteredRoom(7);
    EXPECT_EQ(v.terkirim.front().args[0].asInt(), 3);

    // No id yet: nothing leaves, the code is still kept.
    v.id = 0;
    v.terkirim.clear();
    b->SyncBikerPoseToNetwork(5);
    EXPECT_TRUE(v.terkirim.empty());
    EXPECT_EQ(b->lastSyncedPoseIndex, 5);
}

TEST_F(BikeHub, OnlyTheOwnerSpeaksForTheBike) {
    RekamView& v = pasangView();
    // Actor 2 now controls the bike, so this side only receives. Each message below is sent once
    // by actor 3, who must be ignored, or by actor 2, who must be obeyed.
    v.pengendali = 2;
    BikeInteraction* b = motor();
    ASSERT_TRUE(b);
    // A value none of the messages carries, so an unchanged -9 proves that the hook was not
    // called.
    int pose = -9;
    BikeInteraction::kait.poseDariRemote = [&](GameObject&, int k) { pose = k; };
    NetMessageInfo orang;
    orang.senderActor = 3;
    NetMessageInfo pemilik;
    pemilik.senderActor = 2;

    b->onRpc("RPC_SyncBikerPose", {NetValue(int32_t(6))}, orang);
    EXPECT_EQ(pose, -9);
    b->onRpc("RPC_SyncStandState", {NetValue(false), NetValue(true), NetValue(false)}, orang);
    EXPECT_FALSE(b->isCenterStandDown);

    b->onRpc("RPC_SyncBikerPose", {NetValue(int32_t(6))}, pemilik);
    EXPECT_EQ(pose, 6);
    EXPECT_EQ(b->lastSyncedPoseIndex, 6);
    b->onRpc("RPC_SyncStandState", {NetValue(false), NetValue(true), NetValue(false)}, pemilik);
    EXPECT_TRUE(b->isCenterStandDown);
    b->onRpc("RPC_ShowRiderDummy", {}, pemilik);
    EXPECT_TRUE(b->dummyMannequin->activeSelf());
    b->onRpc("RPC_DismountBike", {}, pemilik);
    EXPECT_FALSE(b->dummyMannequin->activeSelf());

    // The seat packet has a size limit.
    std::string paket;
    BikeInteraction::kait.terimaPaketKursi = [&](GameObject&, const std::string& p) { paket = p; };
    // One character over the limit drops the packet whole; it is neither cut to fit nor handed to
    // the hook. Exactly 18000 is still accepted.
    b->onRpc("RPC_SyncBoncengKursi", {NetValue(std::string(18001, 'k'))}, pemilik);
    EXPECT_TRUE(b->PaketKursiTerakhir.empty());
    b->onRpc("RPC_SyncBoncengKursi", {NetValue(std::string(18000, 'k'))}, pemilik);
    EXPECT_EQ(b->PaketKursiTerakhir.size(), 18000u);
    EXPECT_EQ(paket.size(), 18000u);
    b->onRpc("RPC_SyncBoncengKursi", {NetValue(std::string(10, 'x'))}, orang);
    EXPECT_EQ(b->PaketKursiTerakhir.size(), 18000u);
    // The empty text is the owner clearing the pillion: kept and handed on.
    b->onRpc("RPC_SyncBoncengKursi", {NetValue(std::string())}, pemilik);
    EXPECT_TRUE(b->PaketKursiTerakhir.empty());
    EXPECT_TRUE(paket.empty());
    // A call without arguments is not the same as one with an empty text. The marker shows that it
    // never reaches the hook, whereas the empty text did.
    paket = "tetap";
    b->onRpc("RPC_SyncBoncengKursi", {}, pemilik);
    EXPECT_EQ(paket, "tetap");

    // The received costume dresses the dummy, which then never loads the local look.
    b->onRpc("RPC_SyncRiderCostume", {NetValue(std::vector<std::string>{"Helm:HELM_CUSTOM", "Atur:"})}, pemilik);
    auto* a = b->dummyMannequin->getComponent<AvatarCustomizer>();
    // Set once a costume from the room has been taken.
    EXPECT_TRUE(a->rpcDiterima);
    EXPECT_EQ(a->ItemTerpakai(MotorPartType::Helm), "HELM_CUSTOM");

    // Costume calls beyond what an honest owner sends are refused whole.
    LogCapture log;
    // The limits are the rider look's: 23 entries, ids of 80 characters.
    const struct {
        std::vector<std::string> baris;
        const char* alasan;
    } tolak[] = {
        {std::vector<std::string>(30, "Helm:" + std::string(90, 'H')), "kostum ditolak: 30 baris, 30 entri"},
        {std::vector<std::string>(24, "Helm:HELM_LAIN"), "kostum ditolak: 24 baris, 24 entri"},
        {{"Helm:" + std::string(81, 'H')}, "kostum ditolak: 1 baris, entri 86 karakter"},
        {{"Helm:HELM_LAIN", "Atur:" + std::string(786 * 1024, '1')}, "kostum ditolak: 2 baris, entri 804869 karakter"},
    };
    // Reset so that any refused call that got through would show as true again. The helmet check
    // after the loop shows that no part of a refused list was applied either.
    a->rpcDiterima = false;
    // The number of entries is judged first, so the row with 30 overlong entries is refused for
    // its count. Otherwise the length of the offending entry is logged with its prefix: "Helm:"
    // plus 81 characters is 86, and "Atur:" plus 786 * 1024 is 804869.
    for (const auto& t : tolak) {
        b->onRpc("RPC_SyncRiderCostume", {NetValue(t.baris)}, pemilik);
        EXPECT_TRUE(log.contains(t.alasan)) << t.alasan;
    }
    EXPECT_FALSE(a->rpcDiterima);
    EXPECT_EQ(a->ItemTerpakai(MotorPartType::Helm), "HELM_CUSTOM");
    // 22 repeated lines plus the helmet make exactly 23, the largest list allowed. Repeats count
    // as entries of their own, as the 24 equal lines refused above also show.
    std::vector<std::string> penuh(22, "Topi:" + std::string(80, 'T'));
    penuh.push_back("Helm:HELM_CUSTOM");
    b->onRpc("RPC_SyncRiderCostume", {NetValue(penuh)}, pemilik);
    EXPECT_TRUE(a->rpcDiterima) << "23 entries of 80 characters are taken";

}

TEST_F(BikeHub, PlacementEntriesThatAreNotRealPosesAreDropped) {
    RekamView& v = pasangView();
    v.pengendali = 2;
    BikeInteraction* b = motor();
    ASSERT_TRUE(b);
    std::vector<std::string> dipasang;
    // The pieces the bike has at the moment. "C" is added later to play a part that arrives after
    // its placement.
    std::vector<std::string> ada = {"A", "B"};
    using H = KaitBike::HasilPenempatan;
    // Stands in for the code that places a part, with three answers: Dibuang drops the entry for
    // good, BelumAda keeps it waiting, Terpasang finishes it. The source is tested before the
    // piece is looked up, so "D" is dropped although it is missing too.
    BikeInteraction::kait.fitmentTerapkan = [&](GameObject&, const std::string& id, const Vector3& p, const Vector3&,
                                                const Vector3&, const std::string& sumber) {
        if (sumber == "LAIN") return H::Dibuang;
        if (std::find(ada.begin(), ada.end(), id) == ada.end()) return H::BelumAda;
        dipasang.push_back(id + ":" + std::to_string(int(p.x)));
        return H::Terpasang;
    };
    NetMessageInfo pemilik;
    pemilik.senderActor = 2;
    // In "B" the rotation 1e39 is beyond the largest float, about 3.4e38, so the entry is not a
    // finite pose. Absent fields are no reason to refuse: "C" has no rotation at all and is still
    // placed once its piece exists.
    const std::string json = R"({"parts":[
        {"id":"A","pos":{"x":1,"y":0,"z":0},"rot":{"x":0,"y":0,"z":0},"scale":{"x":1,"y":1,"z":1},"sumber":""},
        {"id":"B","pos":{"x":2},"rot":{"x":0,"y":1e39,"z":0},"scale":{"x":1,"y":1,"z":1}},
        {"id":"D","pos":{"x":4},"rot":{"x":0},"scale":{"x":1,"y":1,"z":1},"sumber":"LAIN"},
        {"id":"C","pos":{"x":3},"scale":{"x":1,"y":1,"z":1}}]})";
    int dicoba = 0;
    // A copy is taken before the hook is replaced. The counting version calls this copy; going
    // through the hook again would make it call itself without end.
    auto terapkan = BikeInteraction::kait.fitmentTerapkan;
    BikeInteraction::kait.fitmentTerapkan = [&](GameObject& g, const std::string& id, const Vector3& p,
                                                const Vector3& r, const Vector3& sk, const std::string& sumber) {
        ++dicoba;
        return terapkan(g, id, p, r, sk, sumber);
    };
    b->onRpc("RPC_SyncFitment", {NetValue(json)}, pemilik);
    EXPECT_EQ(dipasang, std::vector<std::string>{"A:1"});
    // "D" is another part's entry: dropped, never tried again. "C" waits for its piece, tried
    // again only once the parts change, not every few frames.
    EXPECT_EQ(dicoba, 3);
    frames(120);
    EXPECT_EQ(dicoba, 3);
    ada.push_back("C");
    // This signal is what triggers the retry. Adding "C" to the list alone would change nothing,
    // as the 120 idle frames above show for a waiting entry.
    GameDatabaseManager::Berubah();
    frames(1);
    EXPECT_EQ(dipasang.back(), "C:3");
    EXPECT_EQ(dicoba, 4);
    frames(60);
    EXPECT_EQ(dicoba, 4) << "nothing left waiting";

    // A placement far beyond any honest one is refused whole.
    std::string besar = R"({"parts":[)";
    // The <= builds one entry more than the limit, 1025 in all. The size assertion that follows
    // makes sure the byte limit is not what refuses this message.
    for (size_t i = 0; i <= BikeInteraction::kBatasEntriPenempatan; ++i)
        besar += std::string(i ? "," : "") + R"({"id":"X","pos":{"x":0},"rot":{"x":0},"scale":{"x":1}})";
    besar += "]}";
    ASSERT_LE(besar.size(), BikeInteraction::kBatasBytesPenempatan);
    LogCapture log;
    b->onRpc("RPC_SyncFitment", {NetValue(besar)}, pemilik);
    EXPECT_EQ(dicoba, 4);
    EXPECT_TRUE(log.contains("penempatan ditolak: 1025 bagian"));
    // Spaces are enough here, since the length alone, one byte over the limit of 262144, has the
    // text refused.
    b->onRpc("RPC_SyncFitment", {NetValue(std::string(BikeInteraction::kBatasBytesPenempatan + 1, ' '))}, pemilik);
    EXPECT_TRUE(log.contains("penempatan ditolak: 262145 byte"));

    int reset = 0;
    BikeInteraction::kait.fitmentReset = [&](GameObject&) { ++reset; };
    NetMessageInfo orang;
    orang.senderActor = 9;
    b->onRpc("RPC_ResetFitment", {}, orang);
    EXPECT_EQ(reset, 0);
    b->onRpc("RPC_ResetFitment", {}, pemilik);
    EXPECT_EQ(reset, 1);
    // A reset also forgets the remembered placement, so it leaves nothing behind to be applied
    // again.
    EXPECT_TRUE(b->fitmentTerakhir.empty());

    // From here the local side speaks for the bike. An empty placement is not sent, a real one
    // goes out once, and a reset travels as a message of its own.
    v.pengendali = 1;
    b->SyncFitmentToNetwork("");
    EXPECT_EQ(v.hitung("RPC_SyncFitment"), 0);
    b->SyncFitmentToNetwork(json);
    EXPECT_EQ(v.hitung("RPC_SyncFitment"), 1);
    b->SyncFitmentResetToNetwork();
    EXPECT_EQ(v.hitung("RPC_ResetFitment"), 1);
}

TEST_F(BikeHub, GettingOffAndOnRunsStepByStep) {
    auto* rs = GameObject::create("RiderSystem")->addComponent<RiderSystem>();
    BikeInteraction* b = motor();
    ASSERT_TRUE(b);
    // The tag goes on before the first frames, because those frames are what seat the player on
    // the bike.
    b->gameObject().setTag("PlayerMotor");
    frames(2);
    ASSERT_TRUE(b->isPlayerRiding);  // the scene starts on the bike
    EXPECT_EQ(rs->bikeRiding.get(), b);
    EXPECT_TRUE(b->dummyMannequin->activeSelf());
    int turun = 0, naik = 0;
    b->OnPlayerDismount.push_back([&] { ++turun; });
    b->OnPlayerMount.push_back([&] { ++naik; });

    LogCapture log;
    // Getting off is a sequence spread over frames. The event fires at once, the riding flag
    // changes later, and a second request in between is refused without firing the event again.
    ASSERT_TRUE(b->InteractDismount());
    EXPECT_FALSE(b->InteractDismount());  // already on its way
    EXPECT_EQ(turun, 1);
    EXPECT_TRUE(b->isPlayerRiding);  // not at once
    frames(10);
    EXPECT_FALSE(b->isPlayerRiding);
    EXPECT_TRUE(b->isSideStandDown);
    EXPECT_FALSE(b->dummyMannequin->activeSelf());
    GameObject* pejalan = rs->activePlayerInstance.get();
    ASSERT_TRUE(pejalan);
    EXPECT_EQ(pejalan->tag(), "Player");
    Vector3 selisih = pejalan->transform().position() - b->dismountPoint->position();
    // Only the horizontal distance counts, because the walker's height is set by the ground and
    // need not equal that of the dismount point.
    selisih.y = 0;
    EXPECT_LT(selisih.magnitude(), 0.05f);
    const auto baris = log.lines();
    std::vector<std::string> langkah;
    for (const auto& l : baris)
        if (l.text.find("[BikeInteraction] TURUN BEAT") != std::string::npos) langkah.push_back(l.text);
    // Five lines, in order: the start, then the stop, the side stand, the dummy and walking.
    // Checking them by index catches a step that runs out of turn.
    ASSERT_EQ(langkah.size(), 5u);
    EXPECT_NE(langkah[1].find("berhenti"), std::string::npos);
    EXPECT_NE(langkah[2].find("standar samping"), std::string::npos);
    EXPECT_NE(langkah[3].find("dummy"), std::string::npos);
    EXPECT_NE(langkah[4].find("jalan kaki"), std::string::npos);

    // The walker needs a moment beside the bike before it is noted as in range, and NaikMotor
    // mounts the bike that is in range.
    frames(2);
    EXPECT_EQ(rs->bikeInRange.get(), b);
    rs->NaikMotor();
    frames(10);
    EXPECT_TRUE(b->isPlayerRiding);
    EXPECT_FALSE(b->isSideStandDown);
    EXPECT_TRUE(b->dummyMannequin->activeSelf());
    // The walker is switched off, not destroyed. That is why the pointer stays usable and the same
    // object returns at the next dismount.
    EXPECT_FALSE(pejalan->activeSelf());
    EXPECT_FALSE(rs->activePlayerInstance) << "no walking character while riding";
    EXPECT_EQ(naik, 1);
    // Off again: the same character comes back.
    ASSERT_TRUE(b->InteractDismount());
    frames(10);
    EXPECT_EQ(rs->activePlayerInstance.get(), pejalan);
    EXPECT_TRUE(pejalan->activeSelf());
    EXPECT_TRUE(log.contains("[BikeInteraction] NAIK BEAT: berkendara"));
}

TEST_F(BikeHub, OnFootTheScenePinchZoomsTheWalkingCameraOnce) {
    // Fills the static KitKameraJalan functions, which the end of the test sets back to null so
    // that they do not carry over into other tests.
    isiKitKameraJalan();
    GameObject* cam = GameObject::create("Main Camera");
    cam->addComponent<Camera>();
    GameObject::create("MobilePCZoom")->addComponent<MobilePCZoom>();
    auto* rs = GameObject::create("RiderSystem")->addComponent<RiderSystem>();
    BikeInteraction* b = motor();
    ASSERT_TRUE(b);
    b->gameObject().setTag("PlayerMotor");
    // The rider has to be seated first, as only a dismount hands the main camera over to the
    // walking kit.
    frames(2);
    ASSERT_TRUE(b->InteractDismount());
    frames(10);
    auto* kit = cam->getComponent<OnFootCamera>();
    ASSERT_TRUE(kit && kit->isActiveAndEnabled());
    ASSERT_TRUE(rs->activePlayerInstance);
    EXPECT_EQ(kit->target.get(), &rs->activePlayerInstance->transform());
    EXPECT_TRUE(KitKameraJalan::PunyaInput(*rs->activePlayerInstance));

    // Fingers spread by 100 px, clear of the stick strip: nearer by exactly 100 * 0.01.
    const float sebelum = kit->distance;
    Input::shared().releaseAll();
    Input::shared().setScreen(1280, 720, 160);
    auto kirim = [](const InputEvent& e) { Input::shared().queue().push(e); };
    // Each step gives the queued events a frame of their own. Pushed together, the touches and
    // their moves would fall into one frame.
    auto langkah = [] {
        Input::shared().beginFrame(0.02f);
        frames(1);
    };
    kirim(InputEvent::touchDown(0, {700, 300}));
    kirim(InputEvent::touchDown(1, {900, 300}));
    langkah();
    kirim(InputEvent::touchMove(0, {650, 300}));
    kirim(InputEvent::touchMove(1, {950, 300}));
    langkah();
    kirim(InputEvent::touchUp(0, {650, 300}));
    kirim(InputEvent::touchUp(1, {950, 300}));
    langkah();
    Input::shared().releaseAll();
    // The fingers go from 200 px apart (700 and 900) to 300 px (650 and 950), so the distance
    // drops by 1.0. A pinch handled by two zoom components would take off 2.0 and fail here.
    EXPECT_NEAR(kit->distance, sebelum - 1.0f, 1e-4f);
    KitKameraJalan::Zoom = nullptr;
    KitKameraJalan::PunyaInput = nullptr;
    KitKameraJalan::IkutiPemain = nullptr;
    KitKameraJalan::PasangKameraInput = nullptr;
}

TEST_F(BikeHub, PushingMovesTheBikeAndParkingPutsItOnItsStand) {
    auto* rs = GameObject::create("RiderSystem")->addComponent<RiderSystem>();
    // Keeps the scene from starting in the saddle, since pushing begins on foot. The walker is
    // then placed at the dismount point to be in range of the bike.
    rs->mulaiDiMotor = false;
    BikeInteraction* b = motor();
    ASSERT_TRUE(b);
    rs->TampilkanPejalan(b->dismountPoint->position(), Quaternion::identity());
    frames(2);
    ASSERT_EQ(rs->bikeInRange.get(), b);
    // The same button starts and ends the push. Starting raises the side stand and makes this
    // bike's TuntunMotor the active one; the second press puts the stand down and clears the test
    // input.
    rs->TombolTuntun();
    auto* t = b->getComponent<TuntunMotor>();
    ASSERT_EQ(TuntunMotor::Aktif.get(), t);
    EXPECT_FALSE(b->isSideStandDown);
    t->pakaiInputTes = true;
    t->arahTes = {0, 0, 1};
    t->besarTes = 1;
    const Vector3 awal = b->transform().position();
    frames(50);
    // Fifty frames make one second, so at full input the distance covered equals the speed.
    EXPECT_NEAR(b->transform().position().z - awal.z, t->kecepatan, 0.1f);
    EXPECT_NEAR(b->transform().position().y, 0, 0.01f);  // on the ground
    rs->TombolTuntun();
    EXPECT_FALSE(TuntunMotor::Aktif);
    EXPECT_TRUE(b->isSideStandDown);
    EXPECT_FALSE(t->pakaiInputTes);
}

TEST_F(BikeHub, TheLocalCostumeListHasTheFixedOrder) {
    prefs().setString("EQUIPPED_Helm", "HELM_RACING");
    prefs().setString("EQUIPPED_Ekspresi", "EKSPRESI_STD");
    prefs().setString("ATUR_Cowok", "HELM_RACING=0.01,0,0,0,0,0,1;TAS_STD=0.02,0,0,0,0,0,1");
    const auto d = RiderSystem::DataKostumLokal();
    // 22 slots plus one closing "Atur" line, which is exactly the most entries a receiving bike
    // accepts.
    ASSERT_EQ(d.size(), 23u);
    const char* urut[] = {"Badan", "Helm", "Atasan", "Bawahan", "Sepatu", "Tas", "Kacamata", "Muka",
                          "Kopiah", "Rambut", "Topi", "Warna_Kulit", "Warna_Rambut", "Warna_Mata", "Postur",
                          "Warna_Alis", "Warna_Baju", "Warna_Celana", "Warna_Sepatu", "Jubah", "AksesorisChar",
                          "Ekspresi"};
    // Compares only the part before the colon. The order is fixed, so a changed or added slot has
    // to be reflected in this list.
    for (int i = 0; i < 22; ++i) EXPECT_EQ(d[i].substr(0, d[i].find(':')), urut[i]);
    // Nothing was saved for this slot, so it is sent as DEFAULT and not left out.
    EXPECT_EQ(d[0], "Badan:DEFAULT");
    EXPECT_EQ(d[1], "Helm:HELM_RACING");
    EXPECT_EQ(d[21], "Ekspresi:EKSPRESI_STD");
    // The saved text also adjusts TAS_STD, but no bag was equipped, so that piece is filtered out.
    EXPECT_EQ(d[22], "Atur:HELM_RACING=0.01,0,0,0,0,0,1");  // only worn items
}

TEST_F(BikeHub, APaddockStandSetsTheBikeOnItsFoot) {
    BikeInteraction* b = motor();
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->TapakkanPaddockAtauBan(nullptr, nullptr));  // no paddock
    // Owning a paddock is recognised by an object under the mount point, so creating this child is
    // enough.
    GameObject* stand = GameObject::create("Paddock", b->mountPointPaddock.get());
    EXPECT_TRUE(b->PunyaPaddockGarasi());
    // The fit is whether it brings its own lift angle, that angle, and a scale for the stand.
    BikeInteraction::kait.paddockPas = [](Transform&, Transform&, GameObject&) { return PaddockFit{true, 4, {1, 1, 1}}; };
    // Puts the foot 0.2 m below the stand's origin, so the foot touches the ground when the origin
    // is at 0.2.
    BikeInteraction::kait.paddockKakiY = [](GameObject& s) { return s.transform().position().y - 0.2f; };
    b->PakaiPaddockSport(stand, "PADDOCK_A");
    EXPECT_FLOAT_EQ(b->paddockFrontLiftAngle, 4);
    b->TogglePaddock();
    ASSERT_TRUE(b->isPaddockActive);
    EXPECT_FALSE(b->isSideStandDown);
    // Lifts the bike off the ground to give the call something to correct. It returns true only
    // when it moved the bike, hence the false on the repeat.
    b->transform().setPosition({0, 0.5f, 0});
    Physics::syncTransforms();
    ASSERT_TRUE(b->TapakkanPaddockAtauBan(nullptr, nullptr));
    EXPECT_NEAR(stand->transform().position().y - 0.2f, 0, 1e-3);  // the foot on the ground
    EXPECT_FALSE(b->TapakkanPaddockAtauBan(nullptr, nullptr));     // already there
    // NaN marks missing fit data. The bike is raised again first, so the false cannot come from it
    // already standing on the ground.
    b->tiltPaddock = std::nanf("");
    b->transform().setPosition({0, 0.5f, 0});
    EXPECT_FALSE(b->TapakkanPaddockAtauBan(nullptr, nullptr));     // no fit data
    // A fit without its own lift angle keeps the bike's but still scales the stand.
    BikeInteraction::kait.paddockPas = [](Transform&, Transform&, GameObject&) { return PaddockFit{false, 9, {1.2f, 1, 1}}; };
    b->TerapkanUlangPaddock();
    // The new fit offers 9, but its flag is false, so the 4 from the first fit stays.
    EXPECT_FLOAT_EQ(b->paddockFrontLiftAngle, 4);
    EXPECT_TRUE(std::isnan(b->tiltPaddock));
    EXPECT_FLOAT_EQ(stand->transform().localScale().x, 1.2f * b->skalaPaddockRiding.x);
}

TEST_F(BikeHub, ParkedBikesAreKeptOnTheGround) {
    RekamView& v = pasangView();
    BikeInteraction* b = motor();
    ASSERT_TRUE(b);
    // Sunk 0.2 m on its stand: the owner's parked bike comes back up.
    b->transform().setPosition({0, -0.2f, 0});
    Physics::syncTransforms();
    frames(30);
    EXPECT_NEAR(b->transform().position().y, 0, 0.01f);

    // A remote copy snaps up to 5 m with a stand down, 0.3 m without.
    v.milikSaya = false;
    struct Row {
        bool standar;
        float tenggelam;
        bool naik;
    };
    // The rows lie on both sides of each limit: 2 and 6 around 5 m with the stand down, 0.25 and
    // 0.5 around 0.3 m without it. Beyond the limit the copy stays exactly where it was put.
    const Row rows[] = {{true, 2.0f, true}, {true, 6.0f, false}, {false, 0.25f, true}, {false, 0.5f, false}};
    for (const Row& r : rows) {
        b->isSideStandDown = r.standar;
        b->transform().setPosition({0, -r.tenggelam, 0});
        Physics::syncTransforms();
        frames(30);
        EXPECT_NEAR(b->transform().position().y, r.naik ? 0.0f : -r.tenggelam, 0.01f) << r.standar << " " << r.tenggelam;
    }
    // Nothing to keep while ridden.
    b->isPlayerRiding = true;
    b->transform().setPosition({0, -0.2f, 0});
    // Called directly, without running frames, to show that the reset itself declines while
    // someone rides.
    b->ForceResetToGround();
    EXPECT_NEAR(b->transform().position().y, -0.2f, 1e-4);
}

TEST_F(BikeHub, TheSeatOpensTellsTheRoomAndHonoursTheCargoLock) {
    RekamView& v = pasangView();
    BikeInteraction* b = motor();
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->jokObject);
    // The closed rotation is kept so that closing can be checked as a full return, not merely as a
    // smaller angle.
    const Quaternion tutup = b->jokObject->transform().localRotation();
    std::vector<bool> ganjel;
    BikeInteraction::kait.jokBerubah = [&](GameObject&, bool buka) { ganjel.push_back(buka); };
    b->ToggleJok();
    EXPECT_TRUE(b->isJokOpen);
    EXPECT_GT(Quaternion::angle(tutup, b->jokObject->transform().localRotation()), 30);
    ASSERT_EQ(v.hitung("RPC_SyncJok"), 1);
    EXPECT_EQ(v.terkirim.back().args[0].asBool(), true);

    bool terkunci = true;
    BikeInteraction::kait.kunciTerganjel = [&](GameObject&) { return terkunci; };
    b->ToggleJok();  // the cargo holds it open
    EXPECT_TRUE(b->isJokOpen);
    terkunci = false;
    b->ToggleJok();
    EXPECT_FALSE(b->isJokOpen);
    EXPECT_LT(Quaternion::angle(tutup, b->jokObject->transform().localRotation()), 0.01f);
    // Two entries for three toggles: the one blocked by the cargo did not reach the hook, so
    // listeners hear only of real changes.
    EXPECT_EQ(ganjel, (std::vector<bool>{true, false}));

    // The owner's state arriving applies without a sound or a send of its own.
    v.pengendali = 2;
    NetMessageInfo pemilik;
    pemilik.senderActor = 2;
    b->onRpc("RPC_SyncJok", {NetValue(true)}, pemilik);
    EXPECT_TRUE(b->isJokOpen);
    EXPECT_TRUE(b->jokDariPemilik);
    // Both messages come from the local opening and closing. Sending again on receipt would echo
    // the owner's state back into the room.
    EXPECT_EQ(v.hitung("RPC_SyncJok"), 2);
}

TEST_F(BikeHub, GaragePosesSetStandsAndLiftOnThePaddock) {
    BikeInteraction* b = motor();
    ASSERT_TRUE(b);
    b->PoseFotoGarasi(false, true, false);  // only in the garage
    EXPECT_FALSE(b->isCenterStandDown);
    b->diGarasi = true;
    // The centre stand is applied although the paddock asked for in the same call is missing; one
    // request failing does not cancel the other.
    b->PoseFotoGarasi(false, true, true);  // no paddock: its flag stays off
    EXPECT_TRUE(b->isCenterStandDown);
    EXPECT_FALSE(b->isPaddockActive);
    GameObject::create("Paddock", b->mountPointPaddock.get());
    b->paddockFrontLiftAngle = 6;
    const float y = b->transform().position().y;
    b->PoseFotoGarasi(false, false, true);
    EXPECT_TRUE(b->isPaddockActive);
    EXPECT_NEAR(b->transform().position().y - y, b->paddockLiftHeight, 1e-4);
    // Euler angles are read in the range 0 to 360, so a lift of -6 degrees appears as 354.
    EXPECT_NEAR(b->transform().eulerAngles().x, 360 - 6, 0.01f);
    b->PoseFotoGarasi(true, false, false);
    // Leaving the paddock takes back the whole lift, so changing poses repeatedly does not make
    // the bike climb.
    EXPECT_NEAR(b->transform().position().y, y, 1e-4);
    EXPECT_TRUE(b->isSideStandDown);
}
