// The seat packet: what the owner's bike sends, and how another player's copy
// repairs, applies and paces what it receives.
#include "PillionFixture.h"
#include "platform/json/JsonValue.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

using K = BoncenganKursi;

namespace {

constexpr const char* kKode1 = "Badan:Cewek\nWarna_Baju:C|2E86FF|1";

// A packet of seats {i, p, m, n, s, r} with the codes given.
std::string paket(const std::string& kursi, const std::string& kode, const std::string& depan = R"("v":2,"sm":0,"sn":0,)") {
    return "{" + depan + R"("k":[)" + kursi + R"(],"kode":[)" + kode + "]}";
}

std::string seat(long long i, int p = 0, const std::string& lain = "") {
    return R"({"i":)" + std::to_string(i) + R"(,"p":)" + std::to_string(p) + lain + "}";
}

// A JSON text: look codes carry line feeds.
std::string q(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

class PillionPaket : public PillionTest {
protected:
    /// Another player's bike, ready.
    K* remote() {
        pasangView(false);
        GameObject* go = motor();
        K* k = kursi(go);
        EXPECT_TRUE(k && k->Siap() && k->Remote());
        return k;
    }
    static int jumlah(K* k) {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += k->Penumpang(i) != nullptr;
        return n;
    }
};

}  // namespace

TEST_F(PillionPaket, TheOwnersBikeSendsOneCodePerSlotAndNothingUnchangedTwice) {
    prefs().setString("BONCHAR_1", kKode1);
    sewaPremium();
    ViewUji& v = pasangView(true);
    GameObject* go = motor();
    K* k = kursi(go);
    ASSERT_TRUE(k && k->Siap());
    frames(2);
    // The first send always goes, even empty.
    auto kirim = v.teks("RPC_SyncBoncengKursi");
    ASSERT_EQ(kirim.size(), 1u);
    EXPECT_EQ(kirim[0], "");
    simpan("BEAT", {{1, 0}, {1, 2}}, 0.1f, 0);
    frames(4);
    kirim = v.teks("RPC_SyncBoncengKursi");
    ASSERT_GE(kirim.size(), 2u);
    const std::string& t = kirim.back();
    EXPECT_EQ(t.rfind(R"({"v":2,"sm":0.1,"sn":0,"k":[{"i":0,"p":0,"m":0,"n":0,"s":0,"r":0,"t":false},)", 0), 0u) << t;
    auto doc = JsonValue::parse(t);
    ASSERT_TRUE(doc);
    const JsonValue* kode = doc->find("kode");
    ASSERT_TRUE(kode && kode->isArray());
    EXPECT_EQ(kode->size(), 1u) << "two seats of one slot share a code";
    EXPECT_EQ(doc->find("k")->at(1).find("i")->asInt64(), 0);
    EXPECT_EQ(doc->find("k")->at(2).find("i")->asInt64(), -1);
    EXPECT_EQ(go->getComponent<BikeInteraction>()->PaketKursiTerakhir, t);
    const size_t n = kirim.size();
    k->Terapkan();
    k->KirimJaringan();
    EXPECT_EQ(v.teks("RPC_SyncBoncengKursi").size(), n);
}

TEST_F(PillionPaket, ReceivedSeatsAreRepairedNeverRefused) {
    K* k = remote();
    ASSERT_TRUE(k);
    const std::string lama(4001, 'x');
    // Seat 2's code is too long: that seat stays empty while the others apply.
    k->TerimaPaket(paket(seat(0, 0, R"(,"m":1e39,"r":500)") + "," + seat(0) + "," + seat(1, 1), q(kKode1) + "," + q(lama)));
    frames(3);
    EXPECT_TRUE(k->Penumpang(K::BELAKANG));
    EXPECT_TRUE(k->Penumpang(K::TENGAH));
    EXPECT_FALSE(k->Penumpang(K::DEPAN));
    // Non-finite "m" became 0, "r" 500 became 180.
    const Transform* j = k->Jangkar(K::BELAKANG);
    ASSERT_TRUE(j);
    EXPECT_NEAR(j->localPosition().z, K::DASAR[0].z / k->Mount()->lossyScale().z, 1e-3f);
    EXPECT_NEAR(std::abs(j->localRotation().eulerAngles().y - 180.0f), 0.0f, 0.01f);
    // Garbage, no "k" or an over-long text change nothing.
    for (const std::string& t : {std::string("{rusak"), std::string(R"({"v":2,"kode":[]})"), std::string("[]"),
                                 std::string(18001, ' ')}) {
        k->TerimaPaket(t);
        frames(1);
        EXPECT_EQ(jumlah(k), 2) << t.substr(0, 20);
    }
}

TEST_F(PillionPaket, VersionsOverflowsFourSeatsAndTheEmptyText) {
    struct Kasus {
        const char* nama;
        std::string teks;
        std::vector<int> terisi;
    };
    const std::string a = q(kKode1);
    const std::vector<Kasus> kasus = {
        {"version 1", paket(seat(-1) + "," + seat(0), a, R"("v":1,)"), {K::TENGAH}},
        {"no version", paket(seat(-1) + "," + seat(0), a, ""), {K::TENGAH}},
        {"four seats", paket(seat(0) + "," + seat(0) + "," + seat(0) + "," + seat(0), a), {0, 1, 2}},
        {"overflowing i", paket(seat(4294967296) + "," + seat(0), a), {K::TENGAH}},
        {"index beyond the first four codes", paket(seat(4) + "," + seat(0), a + "," + a + "," + a + "," + a + "," + a), {1}},
        {"an empty code", paket(seat(0) + "," + seat(1), q("") + "," + a), {1}},
    };
    for (const Kasus& c : kasus) {
        SCOPED_TRACE(c.nama);
        K* k = remote();
        ASSERT_TRUE(k);
        k->TerimaPaket(c.teks);
        frames(5);
        std::vector<int> ada;
        for (int i = 0; i < 4; ++i)
            if (k->Penumpang(i)) ada.push_back(i);
        EXPECT_EQ(ada, c.terisi);
        destroy(&k->gameObject());
        frames(1);
    }
}

TEST_F(PillionPaket, AnEmptyTextRemovesEveryPassengerAndTheRiderShift) {
    K* k = remote();
    ASSERT_TRUE(k);
    k->TerimaPaket(paket(seat(0) + "," + seat(0), q(kKode1), R"("v":2,"sm":0.2,"sn":0.1,)"));
    frames(3);
    SteeringLoader* s = k->gameObject().getComponent<SteeringLoader>();
    EXPECT_EQ(jumlah(k), 2);
    EXPECT_FLOAT_EQ(s->geserSupir.z, 0.2f) << "no premium needed on the receiving side";
    frames(100);  // out of the rebuild window
    k->TerimaPaket("");
    frames(1);
    EXPECT_EQ(jumlah(k), 0);
    EXPECT_EQ(s->geserSupir.sqrMagnitude(), 0.0f);
}

TEST_F(PillionPaket, PassengerChangesArePacedWhileShiftsApplyAtOnce) {
    K* k = remote();
    ASSERT_TRUE(k);
    const std::string a = q("Warna_Baju:C|FF0000|1"), b = q("Warna_Baju:C|00FF00|1"), c = q("Warna_Baju:C|0000FF|1");
    const auto kode = [k] {
        GameObject* f = k->Penumpang(K::TENGAH);
        auto* ch = f ? f->getComponent<BoncenganChar>() : nullptr;
        return ch ? ch->kodeTerpasang : std::string();
    };
    const float dt = 0.05f;
    k->TerimaPaket(paket(seat(-1) + "," + seat(0), a));
    frames(1, dt);
    EXPECT_EQ(kode(), "Warna_Baju:C|FF0000|1");
    frames(9, dt);  // 0.5 s later: a second change waits
    k->TerimaPaket(paket(seat(-1) + "," + seat(0), b));
    // A shift-only packet applies at once in the window, without a rebuild.
    GameObject* f = k->Penumpang(K::TENGAH);
    k->TerimaPaket(paket(seat(-1) + "," + seat(0, 0, R"(,"n":0.1)"), a));
    EXPECT_EQ(k->Penumpang(K::TENGAH), f);
    EXPECT_NEAR(k->Jangkar(K::TENGAH)->localPosition().y * k->Mount()->lossyScale().y, 0.1f, 1e-3f);
    frames(10, dt);  // 1.0 s after the second: still waiting; a third replaces it
    k->TerimaPaket(paket(seat(-1) + "," + seat(0), c));
    frames(20, dt);  // 1.5 s after the second, 2.0 s after the first
    EXPECT_EQ(kode(), "Warna_Baju:C|FF0000|1");
    frames(2, dt);  // 2.1 s after the first: the newest waiting text, built 1.55 s after the second arrived
    EXPECT_EQ(kode(), "Warna_Baju:C|0000FF|1");
}

TEST_F(PillionPaket, ABikeThatGetsItsRoomViewLateFollowsWhoseItTurnsOutToBe) {
    prefs().setString("BONCHAR_1", kKode1);
    sewaPremium();
    simpan("BEAT", {{0, 0}, {1, 0}});
    K* k = kursi(motor());
    ASSERT_TRUE(k);
    frames(2);
    ASSERT_TRUE(k->Penumpang(K::TENGAH)) << "offline: this phone's record";
    // Bound as another player's bike: this phone's passengers leave it.
    pasangView(false);
    frames(2);
    EXPECT_EQ(jumlah(k), 0);
    // Bound as the own bike: the first packet goes out on the new view.
    ViewUji& v = pasangView(true);
    frames(3);
    EXPECT_TRUE(k->Penumpang(K::TENGAH));
    ASSERT_FALSE(v.teks("RPC_SyncBoncengKursi").empty());
    EXPECT_NE(v.teks("RPC_SyncBoncengKursi").back(), "");
}

TEST_F(PillionPaket, AFigureThatCannotBeBuiltIsTriedAgainOnlyOnTheNextChange) {
    K* k = remote();
    ASSERT_TRUE(k);
    LogCapture log;
    const auto gagal = [&log] {
        int n = 0;
        for (const auto& l : log.lines()) n += l.text.find("gagal dibuat") != std::string::npos;
        return n;
    };
    // An unknown ready-made passenger on the middle seat, a buildable one behind.
    const std::string teks = paket(seat(1) + "," + seat(0), q("@BONCENGAN:TidakAda") + "," + q(kKode1));
    k->TerimaPaket(teks);
    frames(20);
    EXPECT_EQ(gagal(), 1) << "the routine does not restart itself for the seat";
    EXPECT_FALSE(k->Penumpang(K::TENGAH));
    EXPECT_TRUE(k->Penumpang(K::BELAKANG));
    k->TerimaPaket(teks);
    frames(2);
    EXPECT_EQ(gagal(), 2);
}
