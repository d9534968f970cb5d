// Players of one loopback room, each client with its own object factory as the game has: the
// owner's list reaches every copy once in full (by the call, the spawn copy or the property), later
// lists only as late entries, a joiner is brought up to date, the lifted pose travels at once, and
// calls or properties of anyone but the owner change nothing.
#include "SyncRoomFixture.h"

namespace zup::game::test {

TEST_F(SyncRoom, TheOwnersCallWinsOverTheSpawnCopyAndAJoinerIsBroughtUpToDate) {
    prefs().setString("BEAT_ExhaustPipe", "EXHAUSTPIPE_RACING");
    prefs().setString("LIVERY_BEAT_Body_Halus", "DEFAULT");
    prefs().setString("COLOR_BEAT_Body", "#00FF00FF");
    NetClient& a = masuk("a");
    masuk("b");
    LogCapture log;
    // The spawn copy is stale: the owner's call, inside two frames, is what the copy applies.
    GameObject* milik = pemain[0].pabrik->buatJaringan("MotorPrefabs/Beat", {}, Quaternion::identity(),
                                                       {"ExhaustPipe:EXHAUSTPIPE_STD||LIVERY_CVT:ACTIVE"});
    ASSERT_TRUE(milik);
    const int id = BikeNetView::of(*milik)->viewId();
    langkah(0.5f);
    MotorNetworkSync* diB = salinan(1, id);
    ASSERT_TRUE(diB);
    EXPECT_TRUE(diB->_rpcReceived);
    EXPECT_EQ(knalpot(diB), "EXHAUSTPIPE_RACING");
    EXPECT_EQ(diB->LiveryAktif(), (std::set<LiveryType>{LiveryType::Body_Halus}));
    EXPECT_EQ(hitung(log, "[SYNC] Data modif dari spawn"), 0);
    EXPECT_EQ(diB->getComponent<MotorColorLoader>()->networkColors, (std::map<std::string, std::string>{{"Body", "#00FF00FF"}}));
    const auto* prop = a.localPlayer();
    ASSERT_TRUE(prop && prop->customProperties.count("motorMod"));
    EXPECT_NE(prop->customProperties.at("motorMod").asString()->find("ExhaustPipe:EXHAUSTPIPE_RACING"), std::string::npos);

    // The lifted pose reaches the copy at once.
    milik->getComponent<MotorNetworkSync>()->SyncFlyToNetwork(true);
    langkah(0.1f);
    EXPECT_TRUE(diB->getComponent<MotorHeightAdjuster>()->IsFlyActive());

    // The livery layers: the slot in use on, a slot marked NONE off, the seat's on. The DEFAULT slot
    // has no picture: one request, nothing new, no second one.
    langkah(8.5f);
    for (LiveryPart* p : diB->gameObject().getComponentsInChildren<LiveryPart>(true)) {
        const bool on = p->type == LiveryType::Body_Halus || p->type == LiveryType::Jok;
        EXPECT_EQ(p->gameObject().activeSelf(), on) << NamaLivery(p->type);
    }
    EXPECT_EQ(hitung(log, "[LIVERY-PULL] Minta texture ke owner"), 1);
    EXPECT_EQ(hitung(log, "[LIVERY-RESEND] Tetap kosong setelah reload"), 1);

    // A change in the room: a second buffered list; a joiner applies the first one whole, the other late.
    prefs().setString("BEAT_ExhaustPipe", "EXHAUSTPIPE_STD");
    milik->getComponent<MotorNetworkSync>()->KirimUlangModifan();
    langkah(0.2f);
    EXPECT_EQ(knalpot(diB), "EXHAUSTPIPE_RACING") << "an ordinary slot waits for the next spawn";
    log.clear();
    masuk("c");
    langkah(0.5f);
    MotorNetworkSync* diC = salinan(2, id);
    ASSERT_TRUE(diC);
    EXPECT_EQ(hitung(log, "diterapkan ke BEAT"), 1);
    EXPECT_EQ(hitung(log, "[RPC-RECV] Data sudah ada, skip duplicate RPC dari nick-a"), 1);
    EXPECT_EQ(hitung(log, "[RE-SEND] Data dikirim ulang setelah"), 0);
    langkah(3.0f);
    EXPECT_EQ(hitung(log, "[RE-SEND] Data dikirim ulang setelah nick-c join"), 1);
    // The joiner's own pull asked once by now (3 s after its list); the owner's pictures follow 1 s
    // after the re-sent list (the DEFAULT slot has none to send).
    EXPECT_EQ(hitung(log, "[LIVERY-RESEND] Tetap kosong setelah reload"), 1);
    langkah(1.1f);
    EXPECT_EQ(hitung(log, "[LIVERY-RESEND] Tetap kosong setelah reload"), 2) << "pictures 1 s after the list";
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 0);
}

TEST_F(SyncRoom, ACopyWithoutAListAsksItsOwnerOnceAndOnlyTheOwnerChangesIt) {
    NetClient& a = masuk("a", false);
    masuk("b");
    NetClient& c = masuk("c", false);
    LogCapture log;
    ASSERT_FALSE(a.instantiate("MotorPrefabs/Beat", {}, Quaternion::identity()));
    const int id = a.localActor() * 1000 + 1;
    CatatView diA;
    ASSERT_TRUE(tunggu([&] { return pemain[1].pabrik->objectOfView(id) != nullptr; }));
    a.bindView(id, &diA);
    langkah(2.0f);
    EXPECT_EQ(diA.jumlah("RPC_RequestModData"), 0);
    langkah(0.4f);
    EXPECT_EQ(diA.jumlah("RPC_RequestModData"), 1) << "at 2.3 s";
    EXPECT_EQ(hitung(log, "[SYNC-PULL] Minta langsung dari owner nick-a"), 1);
    MotorNetworkSync* diB = salinan(1, id);
    ASSERT_TRUE(diB);
    EXPECT_FALSE(diB->_rpcReceived);

    // Another player's calls and property change nothing.
    const NetArray daftar{NetValue(std::vector<std::string>{"ExhaustPipe:EXHAUSTPIPE_RACING"})};
    c.rpc(id, "RPC_TerimaModifan", RpcTarget::Others, daftar);
    c.rpc(id, "RPC_SyncFly", RpcTarget::Others, {NetValue(true)});
    c.setLocalPlayerProperties({{"motorMod", NetValue("ExhaustPipe:EXHAUSTPIPE_RACING")}});
    langkah(0.2f);
    EXPECT_FALSE(diB->_rpcReceived);
    EXPECT_FALSE(diB->getComponent<MotorHeightAdjuster>()->IsFlyActive());
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 2);

    // The owner's property is taken; no further request went out.
    a.setLocalPlayerProperties({{"motorMod", NetValue("ExhaustPipe:EXHAUSTPIPE_RACING||LIVERY_Jok:NONE")}});
    langkah(4.0f);
    EXPECT_TRUE(diB->_rpcReceived);
    EXPECT_EQ(knalpot(diB), "EXHAUSTPIPE_RACING");
    EXPECT_EQ(diA.jumlah("RPC_RequestModData"), 1);
    // Its later call reaches only the late readers.
    a.rpc(id, "RPC_TerimaModifan", RpcTarget::Others, NetArray{NetValue(std::vector<std::string>{"ExhaustPipe:EXHAUSTPIPE_STD"})});
    langkah(0.1f);
    EXPECT_EQ(knalpot(diB), "EXHAUSTPIPE_RACING");
    EXPECT_EQ(hitung(log, "[RPC-RECV] Data sudah ada, skip duplicate RPC dari nick-a"), 1);
}

TEST_F(SyncRoom, TheSpawnCopyIsAppliedWhenNoCallComesAndRequestsAreServedOncePerTwentySeconds) {
    NetClient& a = masuk("a", false);
    masuk("b");
    NetClient& c = masuk("c", false);
    LogCapture log;
    a.instantiate("MotorPrefabs/Beat", {}, Quaternion::identity(), {NetValue("ExhaustPipe:EXHAUSTPIPE_RACING")});
    const int id = a.localActor() * 1000 + 1;
    langkah(0.3f);
    MotorNetworkSync* diB = salinan(1, id);
    ASSERT_TRUE(diB);
    EXPECT_TRUE(diB->_rpcReceived);
    EXPECT_EQ(knalpot(diB), "EXHAUSTPIPE_RACING");
    EXPECT_EQ(hitung(log, "[SYNC] Data modif dari spawn nick-a"), 1);

    // B's own bike answers requests: one per requester within 20 s.
    GameObject* milikB = pemain[1].pabrik->buatJaringan("MotorPrefabs/Beat", {}, Quaternion::identity(), {});
    const int idB = BikeNetView::of(*milikB)->viewId();
    langkah(0.2f);
    CatatView diC;
    ASSERT_TRUE(tunggu([&] { return c.viewOwner(idB) > 0; }));
    c.bindView(idB, &diC);
    auto minta = [&] {
        c.rpcToPlayer(idB, "RPC_RequestModData", pemain[1].klien->localActor());
        langkah(0.1f);
    };
    const int awal = diC.jumlah("RPC_TerimaModifan");
    minta();
    EXPECT_EQ(diC.jumlah("RPC_TerimaModifan"), awal + 1);
    langkah(10);
    minta();
    EXPECT_EQ(diC.jumlah("RPC_TerimaModifan"), awal + 1);
    EXPECT_EQ(hitung(log, "[PenjagaRPC] 🛡️ RPC_RequestModData ditolak: peminta #"), 1);
    langkah(15);
    minta();
    EXPECT_EQ(diC.jumlah("RPC_TerimaModifan"), awal + 2) << "25 s later";
}

}  // namespace zup::game::test

namespace zup::game::test {

// The room server and the list's readers take the same longest list, and the owner sends no longer one.
TEST_F(SyncRoom, TheLongestListTheRoomKeepsIsTheLongestTheReadersTakeAndTheOwnerTrimsToIt) {
    NetClient& a = masuk("a");
    NetClient& b = masuk("b");
    const auto diB = [&]() -> std::string {
        const NetPlayer* p = b.player(a.localActor());
        auto it = p ? p->customProperties.find("motorMod") : NetTable::const_iterator{};
        return p && it != p->customProperties.end() && it->second.asString() ? *it->second.asString() : "";
    };
    const size_t batas = MotorNetworkSync::kDaftarBytesMaks;
    for (const size_t panjang : {batas, batas + 1}) {
        const std::string daftar = "TRONDOL:" + std::string(panjang - 8, 'a');
        a.setLocalPlayerProperties({{"motorMod", NetValue("")}});
        langkah(0.1f);
        a.setLocalPlayerProperties({{"motorMod", NetValue(daftar)}});
        langkah(0.1f);
        EXPECT_EQ(diB().size(), panjang == batas ? panjang : 0u) << panjang << " kept by the room";
        EXPECT_EQ(MotorNetworkSync::DaftarMuat({daftar}, "motorMod"), panjang == batas) << panjang << " taken";
    }

    // An owner whose list runs past it sends the entries that fit, and the room keeps them.
    prefs().setString("BEAT_ExhaustPipe", "EXHAUSTPIPE_RACING");
    prefs().setString("COLOR_BEAT_Body", std::string(batas, 'S'));
    LogCapture log;
    GameObject* milik = pemain[0].pabrik->buatJaringan("MotorPrefabs/Beat", {}, Quaternion::identity(), {});
    ASSERT_TRUE(milik);
    langkah(0.5f);
    EXPECT_TRUE(log.contains("entri terakhir tidak dikirim"));
    const std::string kirim = diB();
    EXPECT_NE(kirim.find("ExhaustPipe:EXHAUSTPIPE_RACING"), std::string::npos) << kirim.substr(0, 200);
    EXPECT_LE(kirim.size(), batas);
    MotorNetworkSync* salin = salinan(1, BikeNetView::of(*milik)->viewId());
    ASSERT_TRUE(salin);
    EXPECT_TRUE(salin->_rpcReceived);
    EXPECT_EQ(knalpot(salin), "EXHAUSTPIPE_RACING");
}

TEST(DaftarModif, TrimmingDropsWholeEntriesFromTheEndUntilBothBoundsHold) {
    using S = MotorNetworkSync;
    const size_t batas = S::kDaftarBytesMaks;
    struct Kasus {
        std::vector<std::string> daftar;
        size_t sisa;
    };
    const std::vector<Kasus> kasus = {
        {{}, 0},
        {{"A:b", "C:d"}, 2},
        {{std::string(batas - 5, 'x'), "A:b"}, 2},      // exactly the bound joined
        {{std::string(batas - 4, 'x'), "A:b"}, 1},      // one byte over: the last entry goes
        {{std::string(batas + 1, 'x'), "A:b"}, 0},      // nothing fits
        {std::vector<std::string>(S::kDaftarEntriMaks + 3, "A:b"), S::kDaftarEntriMaks},
    };
    for (const auto& k : kasus) {
        std::vector<std::string> d = k.daftar;
        EXPECT_EQ(S::PangkasDaftar(d), k.daftar.size() - k.sisa);
        ASSERT_EQ(d.size(), k.sisa);
        EXPECT_TRUE(std::equal(d.begin(), d.end(), k.daftar.begin()));
        if (!d.empty()) EXPECT_TRUE(S::DaftarMuat(d, "uji"));
    }
}

}  // namespace zup::game::test
