// Riders in a loopback room: the walking character's copy wears the owner's look, hides and shows
// where the owner says (and only when he says it), joins hidden while he rides, replays his jumps;
// the owner's bike moves on the other screen; liveries are taken within the id limit only.
#include "SyncRoomFixture.h"

#include <cmath>
#include <limits>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/LiveryPakaianLoader.h"
#include "game/avatar/RiderTemplate.h"
#include "game/netsync/AvatarNetworkSync.h"
#include "game/netsync/CanvasNicknameStats.h"
#include "game/netsync/NetTransformView.h"
#include "game/netsync/PlayerNetworkSetup.h"
#include "game/netsync/WalkerNetworkSync.h"
#include "platform/anim/Animator.h"
#include "game/ride/RideBody.h"
#include "platform/image/ImageCodec.h"
#include "game/online/PenjagaRPC.h"
#include "platform/onfoot/OnFootWalker.h"
#include "platform/physics/components/CharacterController.h"

namespace zup::game::test {
namespace {

// Adds the walking character to the two-client room. The template is registered after the base
// SetUp, and pejalan() needs the first client to have joined, since it spawns through pemain[0].
class RiderRoom : public SyncRoom {
protected:
    void SetUp() override {
        SyncRoom::SetUp();
        RiderTemplate::registerTemplate();
    }
    /// A's walking character made on every client, and B's copy of it.
    GameObject* pejalan(const Vector3& pos = {}) {
        GameObject* milik = pemain[0].pabrik->buatJaringan(RiderTemplate::kPath, pos, Quaternion::identity(), {});
        EXPECT_TRUE(milik);
        if (!milik) return nullptr;
        // Only the owner's object gets the walker component, as the copies are driven by what
        // arrives over the network.
        milik->addComponent<OnFootWalker>();
        idPejalan = BikeNetView::of(*milik)->viewId();
        // Gives the spawn and the first calls time to reach the other clients before a test looks
        // at their copies.
        langkah(0.2f);
        return milik;
    }
    // Finds B's copy by the view id remembered in pejalan(), so it is only of use after that call
    // and once "b" has joined.
    GameObject* salinanB() { return pemain[1].pabrik->objectOfView(idPejalan); }
    int idPejalan = 0;
};

// Arguments of RPC_ZupKarakterTampil in the order it takes them: shown or hidden, position,
// rotation. A hide call carries a pose as well.
NetArray tampil(bool on, const Vector3& p, const Quaternion& q = Quaternion::identity()) {
    return {NetValue(on), NetValue(p), NetValue(q)};
}

// Checks that the texts appear in the log in the given order, with other lines allowed in between.
// Moving one past each hit means that the same text listed twice needs two occurrences. The
// assertion ends only this helper, so the calling test carries on.
void urut(const LogCapture& log, std::initializer_list<const char*> langkah) {
    std::string semua;
    for (const auto& l : log.lines()) semua += l.text + "\n";
    size_t pos = 0;
    for (const char* s : langkah) {
        pos = semua.find(s, pos);
        ASSERT_NE(pos, std::string::npos) << s << "\n" << semua;
        ++pos;
    }
}

std::string jpegKecil() {
    return *ImageCodec::encodeJpeg(pixel::Image::filled(8, 8, 200, 30, 30), 70);
}

}  // namespace

TEST_F(RiderRoom, TheWalkerCopyWearsTheOwnersLookAndOnlyTheOwnerShowsOrHidesIt) {
    NetClient& a = masuk("a");
    masuk("b");
    NetClient& c = masuk("c", false);
    LogCapture log;
    GameObject* milik = pejalan();
    ASSERT_TRUE(milik);
    GameObject* diB = salinanB();
    ASSERT_TRUE(diB);
    // 23 entries is also the longest list that DaftarAman accepts, see CostumeList below.
    EXPECT_EQ(hitung(log, "👔 [AVATAR-KIRIM] Kirim 23 kostum: Badan:"), 1);
    // All keys were missing: the default body's items (the shipped one has no bag) are fitted,
    // DEFAULT elsewhere is skipped.
    EXPECT_TRUE(log.contains("👔 [AVATAR-TERIMA] Selesai! 4 item kostum di-apply ke remote player."));
    EXPECT_TRUE(diB->getComponentInChildren<AvatarCustomizer>(true)->rpcDiterima);
    EXPECT_FALSE(milik->getComponentInChildren<AvatarCustomizer>(true)->rpcDiterima);
    ASSERT_TRUE(diB->getComponent<PlayerNetworkSetup>()->remoteSiap());

    BikeNetView::of(*milik)->sendToOthers("RPC_ZupKarakterTampil", tampil(false, {}));
    langkah(0.1f);
    EXPECT_FALSE(diB->activeSelf());
    const Quaternion hadap = Quaternion::euler(0, 90, 0);
    // The owner's own character has to move too. Its position is synced as well and would
    // otherwise pull the copy away from the pose sent in the call.
    milik->getComponent<CharacterController>()->teleport({5, 0, 7});  // where the owner got off
    milik->transform().setRotation(hadap);
    BikeNetView::of(*milik)->sendToOthers("RPC_ZupKarakterTampil", tampil(true, {5, 0, 7}, hadap));
    langkah(0.1f);
    EXPECT_TRUE(diB->activeSelf());
    EXPECT_NEAR(diB->transform().position().x, 5, 0.05f);
    EXPECT_NEAR(diB->transform().position().z, 7, 0.05f);

    // A third player's call and the owner's call with a broken pose change nothing.
    c.rpc(idPejalan, "RPC_ZupKarakterTampil", RpcTarget::Others, tampil(false, {}));
    c.rpc(idPejalan, "RPC_AnimRoll", RpcTarget::Others, {});
    c.rpc(idPejalan, "RPC_TerimaKostum", RpcTarget::Others, {NetValue(std::vector<std::string>{"Helm:X"})});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    BikeNetView::of(*milik)->sendToOthers("RPC_ZupKarakterTampil", tampil(true, {nan, 0, 0}));
    // A quaternion of four zeros is no rotation and cannot be normalised, so the call is dropped
    // whole, along with its valid position.
    BikeNetView::of(*milik)->sendToOthers("RPC_ZupKarakterTampil", tampil(true, {1, 0, 1}, Quaternion{0, 0, 0, 0}));
    langkah(0.2f);
    EXPECT_TRUE(diB->activeSelf());
    EXPECT_NEAR(diB->transform().position().x, 5, 0.05f);
    // Four lines are enough for the five bad calls: both broken poses have the same sender and the
    // same call name, and repeats of that kind may share one line.
    EXPECT_GE(hitung(log, "[PenjagaRPC]"), 4);
    // The one line dates from the spawn, so the third player's costume list was not applied.
    EXPECT_EQ(hitung(log, "👔 [AVATAR-TERIMA] Selesai!"), 1);
    (void)a;
}

TEST_F(RiderRoom, AWalkerJoinsHiddenWhileItsOwnerRidesAndItsJumpsPlayOnTheCopy) {
    NetClient& a = masuk("a");
    // Set before "b" joins. B gets no hide call, so the copy can only learn from this player
    // property that it has to start hidden.
    a.setLocalPlayerProperties({{PlayerNetworkSetup::PROP_JALAN, NetValue(false)}});
    GameObject* milik = pejalan();
    ASSERT_TRUE(milik);
    masuk("b");
    langkah(0.3f);
    GameObject* diB = salinanB();
    ASSERT_TRUE(diB);
    EXPECT_FALSE(diB->activeSelf());
    milik->getComponent<CharacterController>()->teleport({2, 0, 3});
    BikeNetView::of(*milik)->sendToOthers("RPC_ZupKarakterTampil", tampil(true, {2, 0, 3}));
    langkah(0.1f);
    ASSERT_TRUE(diB->activeSelf());
    EXPECT_NEAR(diB->transform().position().z, 3, 0.05f);  // at the sent pose at once
    // The test reads the copy's debug lines, so they are switched on before any action is sent.
    diB->getComponent<PlayerActionAnimSync>()->logDebug = true;
    LogCapture log;
    auto* walker = milik->getComponent<OnFootWalker>();
    walker->useTestInput = true;
    auto* aksi = milik->getComponent<PlayerActionAnimSync>();
    ASSERT_TRUE(aksi->lokal());
    walker->testDirection = {0.3f, 0};  // squared 0.09: standing
    aksi->KirimJump();
    langkah(0.1f);
    // Squared 0.25: moving, so the same jump now arrives with diam=False.
    walker->testDirection = {0.5f, 0};
    aksi->KirimJump();
    langkah(0.1f);
    aksi->KirimRoll();
    langkah(0.1f);
    urut(log, {"[ActionSync] terima JUMP (diam=True)", "[ActionSync] terima JUMP (diam=False)",
                        "[ActionSync] terima ROLL"});
}

// The owner's client floods jumps and rolls: each kind plays at most ten times within 5 s on the
// copy, the excess is refused with a counted line.
TEST_F(RiderRoom, AFloodOfJumpsAndRollsIsCutToTenOfEachInFiveSeconds) {
    masuk("a");
    GameObject* milik = pejalan();
    ASSERT_TRUE(milik);
    masuk("b");
    langkah(0.3f);
    GameObject* diB = salinanB();
    ASSERT_TRUE(diB);
    diB->getComponent<PlayerActionAnimSync>()->logDebug = true;
    // Clears what the spawn has already counted, so that the limits and the number of refusals
    // below start from zero.
    PenjagaRPC::reset();
    double t = 10;
    // The guard's time stands still at 10 while frames run, which puts all 80 calls into one
    // window of 5 s.
    PenjagaRPC::kait().waktu = [&t] { return t; };
    LogCapture log;
    for (int i = 0; i < 40; ++i) {
        BikeNetView::of(*milik)->sendToOthers("RPC_AnimJump", {NetValue(true)});
        BikeNetView::of(*milik)->sendToOthers("RPC_AnimRoll", {});
    }
    langkah(0.2f);
    EXPECT_EQ(hitung(log, "[ActionSync] terima JUMP"), 10);
    EXPECT_EQ(hitung(log, "[ActionSync] terima ROLL"), 10);
    // Every refusal counts; one line per kind and sender in 5 s.
    EXPECT_EQ(hitung(log, "RPC_AnimJump ditolak: aktor #"), 1);
    // 40 calls of each kind less the 10 accepted leaves 30 refused, and two kinds make 60.
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 60);
    // 5.1 s takes the first ten out of the window, so the next jump is the eleventh to play.
    t += 5.1;
    BikeNetView::of(*milik)->sendToOthers("RPC_AnimJump", {NetValue(false)});
    langkah(0.1f);
    EXPECT_EQ(hitung(log, "[ActionSync] terima JUMP"), 11);
    // The clock hook refers to the local `t`, so it must not stay in place once the test body
    // ends.
    PenjagaRPC::reset();
}

TEST_F(RiderRoom, TheWalkerCopyWalksWhenItsOwnerWalksAndStandsWhenHeStops) {
    masuk("a");
    masuk("b");
    GameObject* milik = pejalan();
    ASSERT_TRUE(milik);
    GameObject* diB = salinanB();
    ASSERT_TRUE(diB);
    auto* sync = diB->getComponent<WalkerNetworkSync>();
    ASSERT_TRUE(sync);
    Animator* anim = diB->getComponentInChildren<Animator>(true);
    ASSERT_TRUE(anim && anim->hasParameter("Speed"));
    LogCapture log;
    auto* walker = milik->getComponent<OnFootWalker>();
    walker->useTestInput = true;
    walker->testDirection = {0, 1};
    langkah(1.0f);
    EXPECT_GT(sync->netSpeed, 0.9f);
    EXPECT_GT(anim->getFloat("Speed"), 0.8f);
    EXPECT_TRUE(sync->berjalan());
    EXPECT_GT(diB->transform().position().z, 1.0f);  // moved there by its transform view
    // The speed is right by now, but the animator still needs time to finish its transition before
    // its state can be checked by name.
    langkah(0.4f);
    EXPECT_TRUE(anim->currentStateInfo(0).isName("Walk"));
    walker->testDirection = {};
    langkah(1.0f);
    EXPECT_LT(anim->getFloat("Speed"), 0.05f);
    EXPECT_FALSE(sync->berjalan());
    langkah(0.4f);
    EXPECT_TRUE(anim->currentStateInfo(0).isName("Idle"));
    urut(log, {"[WalkerSync] nick-a jalan (Speed ", "[WalkerSync] nick-a berhenti (Speed "});
}

TEST_F(RiderRoom, ABrokenWalkingPaceIsDroppedAndTheLastOneStays) {
    masuk("a");
    masuk("b");
    ASSERT_TRUE(pejalan());
    GameObject* diB = salinanB();
    ASSERT_TRUE(diB);
    auto* sync = diB->getComponent<WalkerNetworkSync>();
    // The stream is fed to the component directly, with no network between. NaN needs a case of
    // its own because every ordered comparison with it is false, so a check for "below the minimum
    // or above the maximum" would accept it.
    for (float rusak : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.5f, 7.0f}) {
        // Set again in each round, so a value that slipped through in one round cannot hide in the
        // next.
        sync->netSpeed = 0.6f;
        NetStreamWriter tulis;
        tulis.sendNext(rusak);
        const NetArray isi = tulis.take();
        NetStreamReader baca(isi);
        sync->onReadStream(baca);
        EXPECT_FLOAT_EQ(sync->netSpeed, 0.6f) << rusak;
    }
}

TEST_F(RiderRoom, TheOwnersBikeMovesOnTheOtherScreen) {
    masuk("a");
    masuk("b");
    GameObject* milik = pemain[0].pabrik->buatJaringan("MotorPrefabs/Beat", {}, Quaternion::identity(), {});
    ASSERT_TRUE(milik);
    const int id = BikeNetView::of(*milik)->viewId();
    langkah(0.5f);
    GameObject* diB = pemain[1].pabrik->objectOfView(id);
    ASSERT_TRUE(diB);
    ASSERT_TRUE(diB->getComponent<NetTransformView>());
    EXPECT_TRUE(diB->getComponent<NetTransformView>()->extrapolatePosition);
    // The copy is moved by its transform view, so its rigidbody view is off and the two do not
    // both write the pose.
    EXPECT_FALSE(diB->getComponent<NetRigidbodyView>()->enabled());
    // 60 steps of 0.3 m make 18 m in 1.2 s, a speed of 15 m/s.
    for (int i = 1; i <= 60; ++i) {
        if (auto* rb = milik->getComponent<RideBody>()) rb->setPose({0, 0, i * 0.3f}, Quaternion::identity());
        langkah(0.02f);
    }
    langkah(0.5f);
    // The copy extrapolates, so it may run past the stopping point or lag behind it. The half
    // second lets it settle and 1.5 m is the slack left for it.
    EXPECT_NEAR(diB->transform().position().z, 18, 1.5f);
    ASSERT_TRUE(diB->getComponentInChildren<CanvasNicknameStats>(true));
}

TEST_F(RiderRoom, ALiveryIsTakenWithAnItemIdOfAtMost64CharactersAndNeverOnTheOwnersCopy) {
    masuk("a");
    masuk("b");
    GameObject* milik = pejalan();
    ASSERT_TRUE(milik);
    GameObject* diB = salinanB();
    ASSERT_TRUE(diB);
    LogCapture log;
    const std::string jpg = jpegKecil();
    const NetValue gambar(std::vector<uint8_t>(jpg.begin(), jpg.end()));
    // 64 characters is the longest id accepted. 65 and the empty id are dropped, which is why only
    // one livery is reported as taken below.
    for (const std::string& id : {std::string(64, 'a'), std::string(65, 'b'), std::string()})
        BikeNetView::of(*milik)->sendToOthers("RPC_ApplyAtasanLivery", {NetValue(id), gambar});
    langkah(0.1f);
    EXPECT_EQ(hitung(log, "[AVATAR-SYNC] RPC_ApplyAtasanLivery DITERIMA! item='" + std::string(64, 'a') + "'"), 1);
    EXPECT_EQ(hitung(log, "DITERIMA!"), 1);
    // The owner's own copy ignores all five calls.
    log.clear();
    auto* sync = milik->getComponent<AvatarNetworkSync>();
    // The sender is the owner himself, so the check of the sender cannot be what stops these
    // calls. They are ignored because this object is the owner's own.
    NetMessageInfo dariA;
    dariA.senderActor = 1;
    sync->RPC_TerimaKostum({NetValue(std::vector<std::string>{"Helm:X"})}, dariA);
    sync->RPC_ApplyLivery(true, {NetValue(std::string("a")), gambar}, dariA);
    sync->RPC_ApplyLivery(false, {NetValue(std::string("a")), gambar}, dariA);
    sync->RPC_ResetLivery(true, {NetValue(std::string("a"))}, dariA);
    sync->RPC_ResetLivery(false, {NetValue(std::string("a"))}, dariA);
    EXPECT_EQ(hitung(log, "Selesai!"), 0);
    EXPECT_EQ(hitung(log, "DITERIMA"), 0);
}

TEST(CostumeList, AListOverItsBoundsIsDroppedWhole) {
    std::vector<std::string> ok(23, "Helm:DEFAULT");
    EXPECT_TRUE(AvatarNetworkSync::DaftarAman(ok));
    // The new entry is well formed, so the list fails only for being the 24th item long.
    ok.push_back("Tas:X");
    EXPECT_FALSE(AvatarNetworkSync::DaftarAman(ok));
    // An ordinary entry may have 80 characters after "Helm:", and 81 makes the whole list fail.
    EXPECT_TRUE(AvatarNetworkSync::DaftarAman({"Helm:" + std::string(80, 'x')}));
    EXPECT_FALSE(AvatarNetworkSync::DaftarAman({"Helm:" + std::string(81, 'x')}));
    // An "Atur:" entry has a far higher bound: 5 + 3995 = 4000 characters in all still pass, and
    // 4001 do not.
    EXPECT_TRUE(AvatarNetworkSync::DaftarAman({"Atur:" + std::string(3995, 'x')}));
    EXPECT_FALSE(AvatarNetworkSync::DaftarAman({"Atur:" + std::string(3996, 'x')}));
}

}  // namespace zup::game::test
