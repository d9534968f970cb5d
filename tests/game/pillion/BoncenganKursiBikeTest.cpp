// The seat system on a bike: figures one per frame from the stored record,
// premium and garage gates, anchors moved without rebuilding, poses, limb
// holds and the rider's shift.
#include "PillionFixture.h"
#include "game/pillion/BoncenganIK.h"
#include "game/garage/camera/RendererGarasi.h"
#include "platform/anim/Animator.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

using K = BoncenganKursi;

namespace {

// Both codes are written to the preferences as they stand and compared with kodeTerpasang as whole
// strings, so a figure that reordered or trimmed its code would fail the checks below.
constexpr const char* kKode1 = "Badan:Cewek\nWarna_Baju:C|2E86FF|1";
constexpr const char* kKode2 = "Helm:HELM_RACING\nWarna_Baju:C|FF8800|1";

// A missing figure or a figure without an Animator gives an empty string, so the caller's
// comparison fails with a readable mismatch and the test does not crash.
std::string stateDi(GameObject* figur) {
    Animator* a = figur ? figur->getComponentInChildren<Animator>(true) : nullptr;
    return a ? a->currentStateInfo(0).name : std::string();
}

}  // namespace

TEST_F(PillionTest, FiguresAreBuiltOnePerFrameAndNamedBySeat) {
    prefs().setString("BONCHAR_1", kKode1);
    prefs().setInt("OWNED_BONCENGAN_Boncengan1", 1);
    sewaPremium();
    // The pairs are slot and pose in seat order: rear, middle, front. Slot 1 takes its look from
    // BONCHAR_1, while 101 is the ready-made Boncengan1, so the middle seat covers the other kind
    // of passenger.
    simpan("BEAT", {{1, 0}, {101, 0}, {1, 1}});
    GameObject* go = BikeTemplates::Spawn("BEAT", {}, Quaternion::identity());
    ASSERT_TRUE(go);
    frames(1);
    K* k = kursi(go);
    ASSERT_TRUE(k);
    // The wait ends on the first frame that reports ready. Running a fixed 20 frames would let the
    // figures be finished before the first sample, and the growth per frame could no longer be
    // seen.
    for (int i = 0; i < 20 && !k->Siap(); ++i) frames(1);
    ASSERT_TRUE(k->Siap());
    EXPECT_EQ(k->MotorID(), "BEAT");
    ASSERT_TRUE(k->Mount());
    // At most one figure a frame.
    const auto dibangun = [k] {
        // All four seats are counted, each adding 0 or 1, so a figure wrongly built in the empty
        // luggage space would show up as a total of 4.
        int n = 0;
        for (int i = 0; i < 4; ++i) n += k->Penumpang(i) != nullptr;
        return n;
    };
    // The first sample is taken before any further frame. With five more it gives six samples for
    // three figures: 1, 2, 3, 3, 3, 3 passes, while 0, 2, 3 fails because the step from 0 to 2 is
    // larger than one.
    std::vector<int> jejak{dibangun()};
    for (int i = 0; i < 5; ++i) {
        frames(1);
        jejak.push_back(dibangun());
    }
    for (size_t i = 1; i < jejak.size(); ++i) EXPECT_LE(jejak[i] - jejak[i - 1], 1) << "frame " << i;
    EXPECT_LE(jejak[0], 1);
    EXPECT_EQ(jejak.back(), 3);
    ASSERT_TRUE(k->Penumpang(K::BELAKANG) && k->Penumpang(K::TENGAH) && k->Penumpang(K::DEPAN));
    EXPECT_EQ(k->Penumpang(K::BELAKANG)->name(), "BoncenganKursi_BELAKANG");
    EXPECT_EQ(k->Penumpang(K::DEPAN)->name(), "BoncenganKursi_DEPAN SUPIR");
    EXPECT_EQ(k->Penumpang(K::BAGASI), nullptr);
    // Seat numbers run from 0 to 3, so 7 checks that the accessor answers null for an index
    // outside the record.
    EXPECT_EQ(k->Penumpang(7), nullptr);
    // Two seats of one slot: two figures from the same code.
    EXPECT_NE(k->Penumpang(K::BELAKANG), k->Penumpang(K::DEPAN));
    EXPECT_EQ(k->Penumpang(K::BELAKANG)->getComponent<BoncenganChar>()->kodeTerpasang, kKode1);
    EXPECT_EQ(k->Penumpang(K::DEPAN)->getComponent<BoncenganChar>()->kodeTerpasang, kKode1);
    // Each hangs under its anchor, the anchor under the seat base; each plays its pose.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(k->Penumpang(i)->transform().parent(), k->Jangkar(i));
        EXPECT_EQ(k->Jangkar(i)->parent(), k->Mount());
        EXPECT_EQ(k->Jangkar(i)->gameObject().name(), "KursiBonceng_" + std::to_string(i));
    }
    // Pose 0 on the rear seat and pose 1 on the front seat lead to different animator states,
    // although both figures wear the same code.
    EXPECT_EQ(stateDi(k->Penumpang(K::BELAKANG)), "Idle_Duduk");
    EXPECT_EQ(stateDi(k->Penumpang(K::DEPAN)), "Duduk_Depan");
    // The ready-made passenger's older animator is switched off.
    for (auto* c : k->Penumpang(K::TENGAH)->getComponentsInChildren<BoncenganController>(true)) EXPECT_FALSE(c->enabled());
    EXPECT_TRUE(K::AktifDi(*go));
    EXPECT_TRUE(K::PakaiMabar4(*go));
}

TEST_F(PillionTest, WithoutThePremiumFeatureSlotPassengersAndTheRiderShiftWaitUntilItIsRented) {
    prefs().setString("BONCHAR_2", kKode2);
    // The last two arguments are the rider's shift, forward and then up. Further down, 0.2 is
    // expected in z and 0.1 in y, so swapping the two would be noticed.
    simpan("BEAT", {{0, 0}, {2, 0}}, 0.2f, 0.1f);
    GameObject* go = motor();
    K* k = kursi(go);
    ASSERT_TRUE(k && k->Siap());
    frames(3);
    EXPECT_EQ(k->Penumpang(K::TENGAH), nullptr);
    SteeringLoader* s = go->getComponent<SteeringLoader>();
    EXPECT_EQ(s->geserSupir.sqrMagnitude(), 0.0f);
    // The premium gate holds back the figure and the shift but leaves the record as it is.
    // Emptying the slot here would lose the player's choice before the rental.
    EXPECT_EQ(K::Muat("BEAT")->kursi[K::TENGAH].slot, 2) << "the record keeps the slot";

    sewaPremium();
    // The same record is stored again after the rental, and the component already on the bike has
    // to pick it up: there is no respawn between the two halves of the test.
    simpan("BEAT", {{0, 0}, {2, 0}}, 0.2f, 0.1f);
    frames(2);
    ASSERT_TRUE(k->Penumpang(K::TENGAH));
    EXPECT_FLOAT_EQ(s->geserSupir.y, 0.1f);
    EXPECT_FLOAT_EQ(s->geserSupir.z, 0.2f);
}

TEST_F(PillionTest, AShiftMovesTheAnchorWithoutRebuildingAndAPoseChangeReseats) {
    prefs().setString("BONCHAR_1", kKode1);
    sewaPremium();
    simpan("BEAT", {{0, 0}, {1, 0}});
    K* k = kursi(motor());
    ASSERT_TRUE(k);
    frames(2);
    // The pointer is kept so that the same object can be recognised after the save. A rebuilt
    // figure would look right but have another address.
    GameObject* f = k->Penumpang(K::TENGAH);
    ASSERT_TRUE(f);
    const Vector3 sebelum = k->Jangkar(K::TENGAH)->position();
    // Muat hands out the one shared record of the bike, so these edits change the cached object
    // itself; Simpan then stores it and announces the change.
    auto d = K::Muat("BEAT");
    d->kursi[K::TENGAH].naik = 0.1f;
    d->kursi[K::TENGAH].pose = K::POSE_JONGKOK;
    K::Simpan("BEAT", d);
    frames(1);
    EXPECT_EQ(k->Penumpang(K::TENGAH), f);
    const Vector3 naik = k->Jangkar(K::TENGAH)->position() - sebelum;
    // The movement is projected on the seat base's own up axis, because naik is measured along
    // that axis and not along the world's. A naik of 0.1 must give 0.1 m there.
    EXPECT_NEAR(Vector3::dot(naik, k->Mount()->up()), 0.1f, 1e-4f);
    EXPECT_EQ(stateDi(f), "Jongkok");
    // Metres along the seat base's axes: the rear seat sits 0.24 m behind the middle one.
    const Vector3 belakang = k->Mount()->position() + k->Mount()->forward() * -0.24f + k->Mount()->up() * 0.02f;
    // The same record object is edited further, so the middle seat keeps its passenger and its
    // shift while the rear one is filled.
    d->kursi[K::BELAKANG].slot = 1;
    K::Simpan("BEAT", d);
    frames(2);
    ASSERT_TRUE(k->Jangkar(K::BELAKANG));
    EXPECT_NEAR((k->Jangkar(K::BELAKANG)->position() - belakang).magnitude(), 0.0f, 1e-4f);
    // Clearing the seat destroys its figure.
    d->kursi[K::TENGAH].slot = 0;
    K::Simpan("BEAT", d);
    frames(1);
    EXPECT_EQ(k->Penumpang(K::TENGAH), nullptr);
}

TEST_F(PillionTest, TheRearPassengerHoldsTheMiddlePassengerWhoHoldsTheRider) {
    prefs().setString("BONCHAR_1", kKode1);
    sewaPremium();
    simpan("BEAT", {{1, 0}, {1, 0}, {1, 1}});
    K* k = kursi(motor());
    ASSERT_TRUE(k);
    // Three figures at one per frame need three frames, so four leave one to spare before the limb
    // holds are read.
    frames(4);
    ASSERT_TRUE(k->IK(K::BELAKANG) && k->IK(K::TENGAH));
    Vector3 kiri, kanan;
    // TitikTangan fills both points and returns whether there is somebody to hold, so the points
    // may be read only after it has returned true.
    ASSERT_TRUE(k->IK(K::BELAKANG)->TitikTangan(kiri, kanan));
    Animator* tengah = k->Penumpang(K::TENGAH)->getComponentInChildren<Animator>(true);
    const Vector3 hips = tengah->boneTransform(HumanBone::Hips)->position();
    // The midpoint between the two hands is compared with the hips of the middle figure. Within
    // 0.15 m it can only belong to a hold around that body, whichever hand is on which side.
    EXPECT_LT(((kiri + kanan) * 0.5f - hips).magnitude(), 0.15f);
    // The seat in front of the rider holds nobody.
    if (BoncenganIK* depan = k->IK(K::DEPAN)) {
        EXPECT_FALSE(depan->Tangan());
    }
    // Without the middle passenger the rear one holds the rider (none on this bike: hands free).
    auto d = K::Muat("BEAT");
    d->kursi[K::TENGAH].slot = 0;
    K::Simpan("BEAT", d);
    frames(1);
    // Only the returned false counts here; kiri and kanan are not read again after it.
    EXPECT_FALSE(k->IK(K::BELAKANG)->TitikTangan(kiri, kanan));
}

TEST_F(PillionTest, APoseTheFigureLacksFallsBackToSittingOrStanding) {
    // MainkanPose is static and needs only a figure with an animator, so a bare object without
    // bike, seat or record is enough.
    GameObject* figur = GameObject::create("Figur");
    auto* a = figur->addComponent<Animator>();
    ASSERT_TRUE(a->setControllerPath("Figures/ZupFigureAnimator"));
    frames(1);
    // No seat states at all: nothing played, the figure's own state stays.
    K::MainkanPose(*figur, 1);
    EXPECT_EQ(a->currentStateInfo(0).name, "Idle");
    ASSERT_TRUE(a->setControllerPath("Boncengan/BoncenganAnimator"));
    // No frame runs between playing a pose and reading the state, so MainkanPose has to take
    // effect at once and not on the next animator update.
    for (int pose : {0, 1, 2, 3}) {
        K::MainkanPose(*figur, pose);
        EXPECT_EQ(a->currentStateInfo(0).name, K::STATE_POSE[size_t(pose)]);
    }
    // Pose 9 lies outside the four entries used above. It must end in the standing state and must
    // not be used as an index into STATE_POSE.
    K::MainkanPose(*figur, 9);
    EXPECT_EQ(a->currentStateInfo(0).name, "Idle_Berdiri");
}

TEST_F(PillionTest, ABikeWithoutASeatBaseWarnsOnceAndStaysNotReady) {
    // The capture starts before the bike is spawned, so a warning from any later frame is caught.
    LogCapture log;
    GameObject* go = BikeTemplates::Spawn("BEAT", {}, Quaternion::identity());
    ASSERT_TRUE(go);
    Transform* m = go->transform().findDeep("BoncenganMount");
    ASSERT_TRUE(m);
    // The point is looked up by name, so renaming it before the first frame hides it while the
    // rest of the bike stays intact.
    m->gameObject().setName("Lain");
    // 230 frames of 0.02 s make 4.6 s of game time, which gives the component time to stop
    // searching and write its warning.
    frames(230, 0.02f);
    EXPECT_TRUE(log.contains("[BoncenganKursi] mount/motorID tidak ketemu di "));
    EXPECT_FALSE(kursi(go)->Siap());
    EXPECT_FALSE(K::AktifDi(*go));
}

// Only the scene name differs from the base fixture; it puts the same bikes and seats under the
// garage rules.
class PillionGarasi : public PillionTest {
protected:
    std::string adegan() const override { return "SCENEBARU"; }
};

TEST_F(PillionGarasi, PassengersShowOnlyWhileTheWardrobeSetsTheGarageFlag) {
    prefs().setString("BONCHAR_1", kKode1);
    sewaPremium();
    simpan("BEAT", {{0, 0}, {1, 0}});
    auto* view = &pasangView();
    K* k = kursi(motor());
    ASSERT_TRUE(k);
    frames(3);
    EXPECT_EQ(k->Penumpang(K::TENGAH), nullptr);
    int kali = 0;
    // The handler captures the local counter by reference while the event is static, so it has to
    // be removed before the test ends. Otherwise a later change of the flag would write to a dead
    // variable.
    const auto t = K::TampilGarasiBerubah.add([&] { ++kali; });
    K::TampilDiGarasi(true);
    // Setting the flag to the value it already has must not raise the event again, which is why
    // the count stays at 1 after two calls.
    K::TampilDiGarasi(true);
    frames(2);
    EXPECT_EQ(kali, 1);
    EXPECT_TRUE(k->Penumpang(K::TENGAH));
    K::TampilDiGarasi(false);
    frames(1);
    EXPECT_EQ(k->Penumpang(K::TENGAH), nullptr);
    K::TampilGarasiBerubah.remove(t);
    // The garage never talks to a room.
    EXPECT_TRUE(view->teks("RPC_SyncBoncengKursi").empty());
}

// The carried item lies on the pillion seat at "Mount_BoncengAngin": that point sits on the
// seat's top, over the seat, on every bike (it once floated 15 cm above, behind the seat).
TEST_F(PillionTest, EveryBikesCargoPointSitsOnItsSeat) {
    for (const char* id : {"BEAT", "JUPITERZ", "CBR250RR", "RXKING"}) {
        SCOPED_TRACE(id);
        GameObject* go = BikeTemplates::Spawn(id, {}, Quaternion::identity());
        ASSERT_NE(go, nullptr);
        frames(3);
        Transform* titik = go->transform().findDeep("Mount_BoncengAngin");
        Transform* jok = go->transform().findDeep("Jok");
        ASSERT_TRUE(titik && jok);
        Bounds seat;
        // The first mesh sets the bounds and later ones widen them. Starting with encapsulate
        // would also take in whatever a default Bounds covers.
        bool ada = false;
        for (Component* c : rendergarasi::semua(jok->gameObject())) {
            const Bounds b = rendergarasi::batasDunia(c);
            if (!ada) seat = b; else seat.encapsulate(b);
            ada = true;
        }
        ASSERT_TRUE(ada) << "the seat has no mesh";
        const Vector3 p = titik->position();
        // The tolerance of 4 cm on either side of the seat's top rejects the earlier height of 15
        // cm. World y and z serve as the bike's up and forward because it was spawned with the
        // identity rotation.
        EXPECT_NEAR(p.y, seat.max().y, 0.04f);
        EXPECT_GT(p.z, seat.min().z);
        EXPECT_LT(p.z, seat.max().z);
        // Each bike is removed at once, since the next one is spawned at the same position.
        destroyImmediate(go);
    }
}
