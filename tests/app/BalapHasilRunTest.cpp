// The rivals' difficulty card, the live HUD and the result card in the running game, from
// the splash: a hard race to the finish whose doubled prize is paid through the rewarded
// advert, a screenshot in the middle of a race, and a card closed with its X that leaves the
// lobby as it was. The runs go side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "BalapJalan.h"
#include "GameRun.h"

using namespace zup::test;

namespace {

bool dilihat(const std::vector<ShownText>& teks, const std::string& jalur, const std::string& isi) {
    for (const ShownText& s : teks)
        if (s.path.find(jalur) != std::string::npos && s.text.find(isi) != std::string::npos) return true;
    return false;
}

const ShownText* cari(const std::vector<ShownText>& teks, const std::string& jalur) {
    for (const ShownText& s : teks)
        if (s.path.find(jalur) != std::string::npos) return &s;
    return nullptr;
}

}  // namespace

TEST(BalapHasilRun, AHardRaceEndsOnTheResultCardAndItsAdvertDoublesThePrize) {
    const auto dir = freshDir("zup-balap-hasil-");
    std::vector<BalapJalan> runs = {
        {"balap-hasil.txt", {"--setting", "iklan.rewarded=watched", "--ui-texts", (dir / "hasil.txt").string()}, {}, -1},
        {"balap-hud.txt", {"--screenshot", (dir / "hud.png").string(), "--ui-texts", (dir / "hud.txt").string()}, {}, -1},
        {"balap-batal.txt", {"--ui-texts", (dir / "batal.txt").string()}, {}, -1}};
    std::vector<std::thread> threads;
    for (BalapJalan& r : runs)
        threads.emplace_back([&r, &dir] {
            const auto data = dir / r.script;
            std::filesystem::create_directories(data);
            r.log = runScript(r.script, data, r.extra, &r.status);
        });
    for (auto& t : threads) t.join();
    for (const BalapJalan& r : runs) {
        EXPECT_EQ(r.status, 0) << r.script;
        EXPECT_FALSE(ada(r.log, "timed out")) << r.script << r.log;
        EXPECT_FALSE(ada(r.log, "[InputScript]")) << r.script << ": every tap found its object\n" << r.log;
    }

    // The hard card stored its choice, the race paid the hard prize and the advert paid it again.
    const BalapJalan& hasil = runs[0];
    const auto data = dir / "balap-hasil.txt";
    EXPECT_EQ(prefsOf(data).getInt("BALAP_KESULITAN", -1), 2);
    expectInOrder(hasil.log, {"[BalapKesulitan] pilih SULIT", "[PindahScene] pindah ke SCENEGAMEPLAY",
                              "PLAYER FINISH! Menampilkan UI...", "[BalapDirektur] hasil: posisi ",
                              "Rewarded [rw_double_reward]", "✅ [SYSTEM] Iklan Selesai! Memberikan hadiah tambahan.",
                              "[BalapDirektur] hadiah digandakan: "});
    const int tempat = tempatPemain(hasil.log);
    ASSERT_GE(tempat, 1) << hasil.log;
    ASSERT_LE(tempat, 5);
    float jumlah = float(hadiahTempat(tempat)) * 1.4f;
    if (ada(hasil.log, "Start sempurna +10%")) jumlah += jumlah * 0.1f;
    const long long hadiah = std::llround(std::nearbyint(jumlah));
    const auto dataBatal = dir / "balap-batal.txt";
    EXPECT_EQ(koin(data) - koin(dataBatal), 2 * hadiah) << "place " << tempat;

    const auto teks = shownTexts(dir / "hasil.txt");
    const std::string kartu = "LayarHasil/Redup/Kartu/";
    const ShownText* judul = cari(teks, kartu + "Judul");
    ASSERT_TRUE(judul);
    EXPECT_EQ(judul->text, tempat == 1 ? std::string("JUARA 1") : "POSISI " + std::to_string(tempat));
    const ShownText* tabel = cari(teks, kartu + "Tabel");
    ASSERT_TRUE(tabel);
    int baris = 0;
    for (size_t p = 0; (p = tabel->text.find("<pos=0%>", p)) != std::string::npos; ++p) ++baris;
    EXPECT_EQ(baris, 5) << tabel->text;
    EXPECT_TRUE(dilihat(teks, kartu + "Statistik", "Waktu "));
    EXPECT_TRUE(dilihat(teks, kartu + "Statistik", "Puncak "));
    EXPECT_TRUE(dilihat(teks, kartu + "Rincian", "SULIT ×1,4"));
    EXPECT_TRUE(dilihat(teks, kartu + "Rincian", "Iklan ×2"));
    EXPECT_TRUE(dilihat(teks, kartu + "Hadiah", "+" ));
    EXPECT_TRUE(dilihat(teks, kartu + "Tombol_GARASI", "GARASI"));
    EXPECT_FALSE(dilihat(teks, kartu, "2× HADIAH (IKLAN)")) << "the paid advert takes its button away";

    // Mid-race: the standings with the player's row, the gap line, at least one rival tag.
    const auto hud = shownTexts(dir / "hud.txt");
    EXPECT_TRUE(dilihat(hud, "HudHidup/Klasemen/Baris/Nama", "KAMU"));
    EXPECT_TRUE(dilihat(hud, "HudHidup/Selisih/Teks", " m</color>"));
    EXPECT_TRUE(dilihat(hud, "HudHidup/Label_", "P"));
    EXPECT_TRUE(std::filesystem::exists(dir / "hud.png"));

    // The X closed the card: the lobby's list still up, no scene change after the tap.
    const BalapJalan& batal = runs[2];
    const size_t tanya = batal.log.find("[BalapKesulitan] tanya");
    ASSERT_NE(tanya, std::string::npos) << batal.log;
    EXPECT_EQ(batal.log.find("[PindahScene] pindah ke", tanya), std::string::npos);
    EXPECT_FALSE(ada(batal.log, "[BalapKesulitan] pilih"));
    EXPECT_TRUE(dilihat(shownTexts(dir / "batal.txt"), "PanelPilihMode/Daftar/Mode_BALAP 4 LAWAN", "BALAP 4 LAWAN"));
    EXPECT_FALSE(prefsOf(dataBatal).hasKey("BALAP_KESULITAN"));
}
