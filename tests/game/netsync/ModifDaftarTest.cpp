// The modification list: how its numbers, fields and entries are read, what a remote copy
// applies once and what later lists still change, the refused lists, and the spawn copy.
#include <filesystem>

#include "NetsyncFixture.h"
#include "game/catalogue/ModSlot.h"
#include "game/netsync/NetsyncDaftar.h"
#include "game/paint/MotorColorLoader.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/text/StringUtil.h"

namespace zup::game::test {

using S = MotorNetworkSync;

// A comma counts as a decimal separator when it stands alone, while "1.5,2" with both is refused.
// Refused text gives 0 with a warning, and empty text gives 0 silently. "1e40" is well formed but
// beyond the float range (about 3.4e38), so it is refused like "Infinity".
TEST(ModifAngka, ParseFReadsBothSeparatorsAndNothingElse) {
    struct Kasus {
        const char* teks;
        float nilai;
        bool peringatan;
    };
    for (const Kasus& k : {Kasus{" 1.5 ", 1.5f, false}, Kasus{"1e-3", 0.001f, false}, Kasus{"0,5", 0.5f, false},
                           Kasus{"-0,2", -0.2f, false}, Kasus{"1.5,2", 0, true}, Kasus{"", 0, false},
                           Kasus{"abc", 0, true}, Kasus{"NaN", 0, true}, Kasus{"Infinity", 0, true},
                           Kasus{"-Infinity", 0, true}, Kasus{"1e40", 0, true}}) {
        LogCapture log;
        const float v = S::ParseF(k.teks);
        EXPECT_TRUE(std::isfinite(v)) << k.teks;
        EXPECT_FLOAT_EQ(v, k.nilai) << k.teks;
        // Compared with the flag instead of merely expected, so a warning on a good value fails
        // the test too.
        EXPECT_EQ(log.contains(std::string("[SYNC] ParseF gagal parse '") + k.teks + "' → fallback 0"), k.peringatan)
            << k.teks;
    }
}

TEST(ModifAngka, HeightAndRimFieldsNeedTheirCount) {
    auto h = S::BacaHeight("0,35|-0,2|0|0|1");
    ASSERT_TRUE(h);
    EXPECT_FLOAT_EQ(h->front, 0.35f);
    EXPECT_FLOAT_EQ(h->rear, -0.2f);
    EXPECT_EQ(h->mount, 0);
    EXPECT_EQ(h->side, 0);
    EXPECT_TRUE(h->pas);
    // Three fields are enough for a height: the missing fourth and fifth read as 0 and false. Two
    // fields give no value at all.
    h = S::BacaHeight("0.1|0.2|0.3");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->side, 0);
    EXPECT_FALSE(h->pas);
    // The last field is trimmed before it is compared, and "1" is the text that means true; "2"
    // does not.
    EXPECT_TRUE(S::BacaHeight("0|0|0|0| 1 \t")->pas);
    EXPECT_FALSE(S::BacaHeight("0|0|0|0|2")->pas);
    EXPECT_FALSE(S::BacaHeight("0|0"));
    EXPECT_FALSE(S::BacaEnam("1|1|1|1|1"));
    // Six values are needed and a seventh is ignored, so the 9 has no effect, while the five above
    // are refused.
    auto v = S::BacaEnam("1,5|1|1|1|1|0.75|9");
    ASSERT_TRUE(v);
    EXPECT_FLOAT_EQ((*v)[0], 1.5f);
    EXPECT_FLOAT_EQ((*v)[5], 0.75f);
    // A joined list cuts a value holding "||" in two; empty pieces go.
    EXPECT_EQ(S::Pecah("A:1||||B:x||y||"), (std::vector<std::string>{"A:1", "B:x", "y"}));
}

// The longer side becomes 512 and the other keeps the ratio, rounded: 300 x 2000 gives 300 * 512 /
// 2000 = 76.8, so 77. For 4000 x 1 the result would be 0.128, which is held at 1 so that the image
// stays valid. An image already at the limit keeps its size.
TEST(ModifGambar, ResizeTextureKeepsTheLongerSideAtTheLimit) {
    struct Kasus {
        int w, h, ew, eh;
    };
    for (const Kasus& k : {Kasus{1024, 768, 512, 384}, Kasus{300, 2000, 77, 512}, Kasus{512, 512, 512, 512},
                           Kasus{513, 10, 512, 10}, Kasus{4000, 1, 512, 1}}) {
        const auto img = S::ResizeTexture(pixel::Image::filled(k.w, k.h, 10, 20, 30, 0), 512);
        EXPECT_EQ(img.width, k.ew) << k.w << "x" << k.h;
        EXPECT_EQ(img.height, k.eh) << k.w << "x" << k.h;
        ASSERT_TRUE(img.valid());
        // The source was filled with alpha 0, so opaque output shows that alpha is overwritten.
        EXPECT_EQ(img.pixels[3], 255) << "no transparency on the wire";
    }
}

class ModifDaftar : public NetsyncTest {};

TEST_F(ModifDaftar, TheFirstFullListAppliesEveryFamilyToItsReceiver) {
    // Each hook writes one line here, so a single comparison at the end checks which receivers
    // ran, with which values and in what order.
    std::vector<std::string> jejak;
    auto& k = S::kait();
    k.velgBan = [&](GameObject&, const std::array<float, 6>& v) { jejak.push_back("ban " + std::to_string(v[0])); };
    k.velgRim = [&](GameObject&, const std::array<float, 6>&) { jejak.push_back("rim"); };
    k.banTebal = [&](GameObject&, float d, float b) { jejak.push_back("tebal " + std::to_string(d + b)); };
    k.pargoy = [&](GameObject&, bool on) { jejak.push_back(on ? "pargoy on" : "pargoy off"); };
    k.pargoySetelan = [&](GameObject&, float a, float, float, bool t) {
        jejak.push_back("pargoyset " + std::to_string(int(a)) + (t ? " terus" : ""));
    };
    // The key is captured by value because the loop variable is gone by the time the hook runs.
    for (const char* key : {"UBSET", "VELGORI", "JERIGEN", "BONCENGSET"})
        k.terimaJaringan[key] = [&, key](GameObject&, const std::string& t) { jejak.push_back(std::string(key) + "=" + t); };
    S* s = motor();
    ASSERT_TRUE(s);
    LogCapture log;
    // Good entries are mixed with broken ones, and a broken entry must not stop those after it.
    // VELGWV has five values instead of six and the second PARGOYSET has two fields, so neither
    // reaches its hook. Entries with no colon, an empty key or an unknown key are passed over.
    s->ProcessModData({"ExhaustPipe:EXHAUSTPIPE_RACING", "LIVERY_Jok:", "LIVERY_Body_Halus:DEFAULT",
                       "LIVERY_CVT:NONE", "LIVERY_Sayap:ACTIVE", "COLOR_Body:#12345678", "FINISH_Body:x",
                       "FINISH_Rangka:2", "VELGW:1,5|1|1|1|1|1", "VELGWV:1|1|1|1|1", "BANTEBAL:0.5|0.25",
                       "PARGOY:1", "PARGOYSET:8|3|2|1", "PARGOYSET:1|2", "UBSET:U=1", "VELGORI:v", "JERIGEN:j",
                       "BONCENGSET:m=1|j=0", "tanpa titik dua", ":kosong", "Entah:apa"});
    auto* mm = s->getComponent<MotorModManager>();
    EXPECT_TRUE(mm->rpcSudahDiterima);
    EXPECT_TRUE(s->_rpcReceived);
    EXPECT_EQ(mm->SlotDari(MotorPartType::ExhaustPipe)->currentPartID, "EXHAUSTPIPE_RACING");
    // An empty value and DEFAULT both switch a livery on, NONE leaves it off, and a name outside
    // the enum is logged and skipped.
    EXPECT_EQ(s->LiveryAktif(), (std::set<LiveryType>{LiveryType::Jok, LiveryType::Body_Halus}));
    EXPECT_TRUE(log.contains("[LIVERY-PROC] Enum parse GAGAL untuk 'Sayap'!"));
    // There is no "rim" line, since the short VELGWV was dropped. The tape thickness line is the
    // sum 0.5 + 0.25.
    EXPECT_EQ(jejak, (std::vector<std::string>{"ban 1.500000", "tebal 0.750000", "pargoy on", "pargoyset 8 terus",
                                               "UBSET=U=1", "VELGORI=v", "JERIGEN=j", "BONCENGSET=m=1|j=0"}));
    // The cargo string is remembered so that later lists can be compared with it.
    EXPECT_EQ(s->_tokenBoncengTerakhir, "m=1|j=0");
    // Colours wait 0.2 s; a finish that is no integer is dropped, a colour text goes as it came.
    auto* warna = s->getComponent<MotorColorLoader>();
    ASSERT_TRUE(warna);
    EXPECT_TRUE(warna->networkColors.empty());
    detik(0.3f);
    EXPECT_EQ(warna->networkColors, (std::map<std::string, std::string>{{"Body", "#12345678"}}));
    EXPECT_EQ(warna->networkFinish, (std::map<std::string, int>{{"Rangka", 2}}));

    // A second full list changes nothing of that.
    jejak.clear();
    s->ProcessModData({"ExhaustPipe:EXHAUSTPIPE_STD", "COLOR_Body:#FFFFFFFF", "VELGW:2|2|2|2|2|2"});
    // Waits past the colour delay again; otherwise a colour wrongly taken from the second list
    // would not have shown yet.
    detik(0.3f);
    EXPECT_TRUE(jejak.empty());
    EXPECT_EQ(warna->networkColors.at("Body"), "#12345678");
    EXPECT_EQ(mm->SlotDari(MotorPartType::ExhaustPipe)->currentPartID, "EXHAUSTPIPE_RACING");
}

TEST_F(ModifDaftar, LateListsReachOnlyTheRunTimeSlotsTheCargoAndTheTape) {
    std::vector<std::string> kargo;
    S::kait().terimaJaringan["BONCENGSET"] = [&](GameObject&, const std::string& t) { kargo.push_back(t); };
    S* s = motor();
    auto* mm = s->getComponent<MotorModManager>();
    // The slot is added by hand so that the cargo part has a place to be fitted, with the bike's
    // own transform as its mount.
    ModSlot slot;
    slot.partType = MotorPartType::BoncengBarang;
    slot.mountPoint = &s->transform();
    mm->TambahSlot(slot);
    s->ProcessModData({"BoncengBarang:BONCENGBARANG_STD", "BONCENGSET:m=1"});
    EXPECT_EQ(kargo.size(), 1u);
    EXPECT_EQ(s->_boncengTerpasang.at(MotorPartType::BoncengBarang), "BONCENGBARANG_STD");
    const std::vector<std::string> sama = {"BoncengBarang:BONCENGBARANG_STD", "BONCENGSET:m=1", "ExhaustPipe:EXHAUSTPIPE_RACING"};
    // Part and string both equal what the first list left, so the cargo hook must not run again.
    // The exhaust entry is ignored because its slot is not one that late lists may change.
    s->ProsesBoncengSusulan(&sama);
    EXPECT_EQ(kargo.size(), 1u) << "same cargo, nothing fitted: untouched";
    EXPECT_NE(mm->SlotDari(MotorPartType::ExhaustPipe)->currentPartID, "EXHAUSTPIPE_RACING") << "ordinary slots stay";
    // The string is the same as before but the part differs, and it is the change of part that
    // sends the string out again. The empty key and the empty entry are skipped.
    const std::vector<std::string> ganti = {"BoncengBarang:BONCENGBARANG_RACING", "BONCENGSET:m=1", ":x", ""};
    s->ProsesBoncengSusulan(&ganti);
    EXPECT_EQ(kargo, (std::vector<std::string>{"m=1", "m=1"})) << "a new cargo part takes the string again";
    EXPECT_EQ(s->_boncengTerpasang.at(MotorPartType::BoncengBarang), "BONCENGBARANG_RACING");
    // The reverse case: a changed string reaches the hook without any part in the list.
    const std::vector<std::string> beda = {"BONCENGSET:m=0"};
    s->ProsesBoncengSusulan(&beda);
    EXPECT_EQ(kargo.back(), "m=0");
    // A null list is accepted and does nothing.
    s->ProsesBoncengSusulan(nullptr);
    s->ProsesLakbanSusulan(nullptr);
}

TEST_F(ModifDaftar, AListTooLargeForTheRoomIsRefusedWhole) {
    // The entry count is limited as well as the size: 1025 short entries are refused and 1024
    // pass.
    std::vector<std::string> banyak(1025, "Spion:x");
    LogCapture log;
    EXPECT_FALSE(S::DaftarMuat(banyak, "RPC_TerimaModifan"));
    banyak.resize(1024);
    EXPECT_TRUE(S::DaftarMuat(banyak, "RPC_TerimaModifan"));
    // The room server's longest property value: 64 KiB encoded, 65,532 bytes of text.
    std::vector<std::string> besar = {"TRONDOL:" + std::string(65532 - 8 - 2 - 3, 'a'), "A:b"};
    EXPECT_TRUE(S::DaftarMuat(besar, "motorMod")) << "exactly 65,532 bytes joined";
    besar[1] += "c";
    EXPECT_FALSE(S::DaftarMuat(besar, "motorMod"));
    // The two refusals are the 1025 entries and the 65,533 bytes; lists that pass are not counted.
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 2);
    EXPECT_TRUE(log.contains("[PenjagaRPC] 🛡️ motorMod ditolak: daftar modif 2 entri, 65533 byte"));
    // The spawn copy of such a list is never applied.
    S* s = motor(false, "BEAT", StringUtil::join(std::vector<std::string>(1100, "ExhaustPipe:EXHAUSTPIPE_RACING"), "||"));
    frames(3);
    EXPECT_FALSE(s->_rpcReceived);
}

TEST_F(ModifDaftar, TheOwnersListCarriesEveryEntryInOrderAndReadsBackInAnyCulture) {
    // Set before the list is built, because numbers are written with the current culture's
    // separator: 0.35 goes out as "0,35".
    Culture::setCurrent(Culture::indonesian());
    prefs().setString("BEAT_ExhaustPipe", "EXHAUSTPIPE_RACING");
    prefs().setString("LIVERY_BEAT_Body_Halus", "DEFAULT");
    prefs().setString("COLOR_BEAT_Body", "#E53935FF");
    prefs().setInt("FINISH_BEAT_Body", 2);
    prefs().setFloat("HEIGHT_F_BEAT", 0.35f);
    prefs().setFloat("HEIGHT_R_BEAT", -0.2f);
    prefs().setFloat("VELGW_FX_BEAT", 1.25f);
    prefs().setString("VELGORI_BEAT", "ori");
    // This value contains the list separator, so Pecah would cut it into two entries on the other
    // side.
    prefs().setString("JERIGEN_BEAT", "a||b");
    Files::writeAll(*AppFolders::shared().join(AppFolder::Data, "trondol_BEAT.json"), "{\"hiddenIDs\":[\"Spakbor\"]}");
    S* s = motor(true);
    const auto d = s->BuildModData();
    ASSERT_TRUE(d);
    // Gives the index of the first entry with this beginning, or -1 when there is none.
    auto urut = [&](const std::string& awal) {
        for (size_t i = 0; i < d->size(); ++i)
            if ((*d)[i].starts_with(awal)) return int(i);
        return -1;
    };
    EXPECT_GE(urut("ExhaustPipe:EXHAUSTPIPE_RACING"), 0);
    // Families with nothing saved, such as STEER and FLY, are still sent with their defaults. The
    // HEIGHT text stops after the fourth bar, which leaves the fifth field open. TRONDOL carries
    // the bare array out of the saved file.
    const std::vector<std::string> kinds = {"LIVERY_Body_Halus:ACTIVE", "COLOR_Body:#E53935FF", "FINISH_Body:2",
                                            "TRONDOL:[\"Spakbor\"]", "HEIGHT:0,35|-0,2|0|0|", "VELGW:1,25|1|1|1|1|1",
                                            "VELGWV:1|1|1|1|1|1", "BANTEBAL:1|1", "PARGOY:0", "STEER:0|0",
                                            "FLY:0", "VELGORI:ori"};
    int lalu = urut("ExhaustPipe:");
    for (const auto& kind : kinds) {
        const int i = urut(kind);
        // Each index must lie beyond the one before it, which checks presence and order at once: a
        // missing entry gives -1 and fails.
        EXPECT_GT(i, lalu) << kind;
        lalu = i;
    }
    EXPECT_EQ(urut("JERIGEN"), -1) << "a value with || is never sent";
    // Liveries that are off are listed as NONE and not left out.
    EXPECT_EQ(urut("LIVERY_CVT:NONE") > 0, true);

    // Read back by another phone of another culture.
    Culture::setCurrent(Culture::englishUnitedStates());
    auto h = S::BacaHeight((*d)[size_t(urut("HEIGHT:"))].substr(7));
    ASSERT_TRUE(h);
    EXPECT_FLOAT_EQ(h->front, 0.35f);
    EXPECT_FLOAT_EQ(h->rear, -0.2f);
    EXPECT_FLOAT_EQ((*S::BacaEnam((*d)[size_t(urut("VELGW:"))].substr(6)))[0], 1.25f);
}

TEST_F(ModifDaftar, TheSpawnCopyHoldsToItsEntriesAndOrder) {
    prefs().setString("BEAT_JokSemua", "JOKSEMUA_X");
    prefs().setString("BEAT_ExhaustPipe", "EXHAUSTPIPE_RACING");
    prefs().setFloat("VELGWV_RZ_BEAT", 0.8f);
    prefs().setFloat("BANTEBAL_F_BEAT", 1.0f);
    // A finish is saved so that its absence from the spawn copy below means something: the owner's
    // live list would carry it.
    prefs().setInt("FINISH_BEAT_Body", 1);
    Files::writeAll(*AppFolders::shared().join(AppFolder::Data, "trondol_BEAT.json"), "{}");
    auto* gm = GameObject::create("GameplayManager")->addComponent<GameplayManager>();
    GameObject* templat = Resources::loadTemplate("MotorPrefabs/Beat");
    ASSERT_TRUE(templat);
    // Built from the template and the saved preferences; no live bike is spawned in this test.
    const auto data = gm->BuildModDataForSpawn(*templat);
    ASSERT_TRUE(data);
    const auto e = S::Pecah(*data);
    auto ada = [&](const std::string& awal) {
        return std::any_of(e.begin(), e.end(), [&](const std::string& x) { return x.starts_with(awal); });
    };
    EXPECT_TRUE(ada("ExhaustPipe:EXHAUSTPIPE_RACING"));
    EXPECT_TRUE(ada("JokSemua:JOKSEMUA_X"));
    EXPECT_TRUE(ada("VELGWV:1|1|1|1|1|0.8"));
    EXPECT_TRUE(ada("HEIGHT:"));
    EXPECT_TRUE(ada("BONCENGSET:m=1|t=1")) << "the cargo string from the store, without the live seat flag";
    // The colon in "VELGW:" matters: without it the prefix would also match the VELGWV entry that
    // is expected.
    for (const char* tidak : {"VELGW:", "BANTEBAL", "FINISH_", "PARGOY", "STEER", "FLY", "TRONDOL"})
        EXPECT_FALSE(ada(tidak)) << tidak;
    // Parts, liveries, colours, then the families in list order.
    std::vector<int> rank;
    // Entries are turned into ranks and the ranks must not fall. Whatever is not named here counts
    // as a part with rank 0, so an unexpected kind after the first livery breaks the order and
    // fails as well.
    for (const auto& x : e) {
        if (x.starts_with("LIVERY_")) rank.push_back(1);
        else if (x.starts_with("HEIGHT")) rank.push_back(2);
        else if (x.starts_with("VELGWV")) rank.push_back(3);
        else if (x.starts_with("BONCENGSET")) rank.push_back(4);
        else rank.push_back(0);
    }
    EXPECT_TRUE(std::is_sorted(rank.begin(), rank.end())) << *data;
}

}  // namespace zup::game::test
