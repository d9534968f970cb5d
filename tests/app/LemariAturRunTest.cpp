// The wardrobe's adjust screen, passenger slots and seat screen from the splash by
// taps: a paid helmet adjustment, a look copied into slot 1 and edited on the rider,
// an edit cut off by a kill, and a passenger seated on BEAT and moved forward.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <thread>
#include <csignal>
#include <ctime>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

namespace {

// Slot 1 as an earlier save left it: another body and the free helmet.
constexpr const char* kSlot = "Badan:Cewek\nHelm:HELM_STD\nAtasan:ATASAN_RACING";

// Tests use this one path both to seed the preferences before a run and to read them after it. The
// game is given the same dir, so both sides meet in the same file.
std::filesystem::path berkas(const std::filesystem::path& dir) {
    return zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat";
}

// A player who chose the base body, rents premium for a day and wears the racing helmet.
void pemainPremium(const std::filesystem::path& dir, bool slotTerisi) {
    // The ASSERT below needs a void function, and when it fails it returns from this helper only,
    // not from the test that called it.
    zup::PreferenceStore p(berkas(dir));
    p.setString("EQUIPPED_Badan", "Cowok");
    // The rent is stored as text holding its end in Unix seconds: a run started at 1700000000
    // writes "1700086400". Counting from the current time keeps the rent unexpired on whatever day
    // the test runs.
    p.setString("SEWA_fiturpremium", std::to_string(std::time(nullptr) + 86400));
    p.setInt("OWNED_HELM_RACING", 1);
    p.setString("EQUIPPED_Helm", "HELM_RACING");
    // Without the flag BONCHAR_1 does not exist, which suits the scripts that save into the slot
    // themselves. With it, a run can edit or seat slot 1 straight away.
    if (slotTerisi) p.setString("BONCHAR_1", kSlot);
    ASSERT_TRUE(p.save());
}

// The small device only probes whether this machine can render at all. If not, the list is empty
// and the run goes on without a picture, and also without the 960x540 size.
std::vector<std::string> gambar(const std::filesystem::path& dir, const char* nama) {
    if (!zup::RenderDevice::createHeadless(16, 16)) return {};
    return {"--screenshot", (dir / nama).string(), "--size", "960x540"};
}

// Wants a line such as "[UiCheck] menu 1280x720: 0 faults" for each mark. A mark the script never
// reached fails just like one with faults, because its line is missing.
void cekTata(const std::string& log, const std::string& size, std::initializer_list<const char*> marks) {
    // EXPECT lets the loop report every bad mark in one go. The message starts at the first
    // "[UiCheck]" line; the npos case falls back to 0 because substr throws on a start past the
    // end.
    for (const char* mark : marks)
        EXPECT_NE(log.find(std::string("[UiCheck] ") + mark + " " + size + ": 0 faults"), std::string::npos)
            << mark << " at " << size << ":\n"
            << log.substr(log.find("[UiCheck]") == std::string::npos ? 0 : log.find("[UiCheck]"));
}

}  // namespace

TEST(LemariAturRun, TheHelmetIsMovedAndKeptWithAPaidSave) {
    const auto dir = freshDir("zup-lemari-atur-");
    // Starts as a failure, so a run that never sets the status cannot pass for a clean exit.
    int rc = -1;
    auto extra = gambar(dir, "atur.png");
    // Added whether or not there is a picture, since the checks on the shown texts below need this
    // file on every machine.
    extra.insert(extra.end(), {"--ui-texts", (dir / "teks.txt").string()});
    const std::string log = runScript("lemari-atur.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << "every tap found its button\n" << log;
    expectInOrder(log, {"[Avatar] PAKAI Helm=HELM_STD", "[ZupLemariChar] atur outfit dibuka",
                        "[ZupLemariChar] atur HELM_STD disimpan"});
    // Opened after the game has ended, so it reads what really reached the disk. The save costs
    // 800: 50000 - 800 = 49200, so paying twice would show up as 48400.
    zup::PreferenceStore p(berkas(dir));
    // The key carries the body's name and the entry the item's id. The whole text is compared, so
    // the seven numbers must also keep their written form: "0", not "0.0".
    EXPECT_EQ(p.getString("ATUR_Cowok"), "HELM_STD=0.003,0,0,0,0,0,1");
    EXPECT_EQ(p.getString("EQUIPPED_Helm"), "HELM_STD");
    // A new player's 50,000 coins less the price of the save.
    EXPECT_EQ(p.getString("PLAYER_MONEY"), "49200");
    // KEMBALI: the menu screen again, the adjust screen gone.
    const auto teks = shownTexts(dir / "teks.txt");
    EXPECT_EQ(shownText(teks, "Menu/Tombol/AturOutfit/Label"), "ATUR OUTFIT");
    // No path may contain the adjust screen's name, so even one leftover label of it fails.
    for (const ShownText& t : teks) EXPECT_EQ(t.path.find("LayarAtur"), std::string::npos) << t.path;
    // After a failure the folder stays, with its preferences, texts and picture to look into. An
    // ASSERT that ends the test early leaves it too.
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(LemariAturRun, TheAdjustScreenIsWholeAndApartAtThreeSizes) {
    for (const std::string size : {"1280x720", "1920x1080", "2400x1080"}) {
        // A folder for each size keeps the adjustment and the coins spent in one run out of the
        // next.
        const auto dir = freshDir("zup-lemari-atur-ui-" + size + "-");
        int rc = -1;
        const std::string log = runScript("lemari-atur.txt", dir, {"--check-ui", "--size", size}, &rc);
        // A bad exit ends the whole test here, so the sizes after it are not run.
        ASSERT_EQ(rc, 0) << log;
        cekTata(log, size, {"menu", "atur", "geser", "simpan", "ukuran", "lepas", "kembali"});
        // HasFailure looks at the whole test, so once one size has failed, the folders of later
        // sizes stay as well.
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }
}

TEST(LemariAturRun, EveryWornItemFitsTheAdjustScreenAtThreeSizes) {
    for (const std::string size : {"1280x720", "1920x1080", "2400x1080"}) {
        const auto dir = freshDir("zup-lemari-atur-banyak-" + size + "-");
        {
            // The store lives in its own block and is saved and closed before the game opens the
            // same file.
            zup::PreferenceStore p(berkas(dir));
            p.setString("EQUIPPED_Badan", "Cowok");
            // Nine items worn at once, so that the adjust screen has a long list to fit.
            for (const char* tipe : {"Helm", "Topi", "Kopiah", "Kacamata", "Rambut", "Tas", "Sepatu", "Atasan", "Bawahan"}) {
                std::string id = tipe;
                // "Kacamata" becomes "KACAMATA", giving EQUIPPED_Kacamata = KACAMATA_STD. The cast
                // matters because toupper is undefined for negative char values.
                for (char& c : id) c = char(std::toupper(static_cast<unsigned char>(c)));
                p.setString(std::string("EQUIPPED_") + tipe, id + "_STD");
            }
            ASSERT_TRUE(p.save());
        }
        int rc = -1;
        const std::string log = runScript("lemari-atur-banyak.txt", dir, {"--check-ui", "--size", size}, &rc);
        ASSERT_EQ(rc, 0) << log;
        EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << "every tap found its button\n" << log;
        cekTata(log, size, {"banyak", "kulit", "lepas"});
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }
}

TEST(LemariAturRun, ALookIsSavedIntoSlotOneEditedOnTheRiderAndTheRiderGetsHisOwnBack) {
    const auto dir = freshDir("zup-lemari-bonceng-");
    // Slot 1 starts empty and the rider wears HELM_RACING, so a HELM_STD found in the slot later
    // can only come from the edit.
    pemainPremium(dir, false);
    int rc = -1;
    auto extra = gambar(dir, "bonceng.png");
    extra.insert(extra.end(), {"--ui-texts", (dir / "teks.txt").string()});
    const std::string log = runScript("lemari-bonceng.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << "every tap found its button\n" << log;
    // The seat screen and its popup stand at both ends of the list: finishing the edit must lead
    // back to where it began.
    expectInOrder(log, {"[ZupLemariChar] layar boncengan dibuka: BEAT", "[ZupLemariChar] popup slot boncengan dibuka",
                        "[BoncenganChar] slot 1 disimpan dari rider", "[BoncenganChar] edit slot 1 dimulai",
                        "[Avatar] PAKAI Helm=HELM_STD", "[BoncenganChar] edit slot 1 selesai",
                        "[ZupLemariChar] layar boncengan dibuka: BEAT", "[ZupLemariChar] popup slot boncengan dibuka"});
    zup::PreferenceStore p(berkas(dir));
    const std::string slot = p.getString("BONCHAR_1");
    size_t baris = 0;
    // Adds 1 for each line break. The last line has none after it, so 23 lines give 22; a closing
    // line break would make it 23 and fail.
    for (char c : slot) baris += c == '\n';
    EXPECT_EQ(baris, 22u) << slot;  // 22 "Type:ID" lines and the "Atur:" line
    // The leading line break makes sure "Atur:" starts a line of its own.
    EXPECT_NE(slot.find("\nAtur:"), std::string::npos) << slot;
    EXPECT_NE(slot.find("Helm:HELM_STD"), std::string::npos) << slot;
    EXPECT_EQ(p.getString("EQUIPPED_Helm"), "HELM_RACING");
    // The backup must go once the edit is finished; the killed edit's test below shows that a
    // start which finds one restores the rider from it.
    EXPECT_FALSE(p.hasKey("BONCHAR_EDIT_CADANGAN"));
    // The popup over the seat screen says so.
    bool pesan = false;
    for (const ShownText& t : shownTexts(dir / "teks.txt"))
        pesan = pesan || (t.path.find("PopupJadikanBoncengan") != std::string::npos &&
                          t.text == "Boncengan 1 disimpan. Karakter kamu sudah kembali.");
    EXPECT_TRUE(pesan);
    EXPECT_EQ(shownText(shownTexts(dir / "teks.txt"), "Judul/Teks"), "BONCENGAN · BEAT");
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(LemariAturRun, ThePillionScreensAreWholeAndApartAtThreeSizes) {
    for (const std::string size : {"1280x720", "1920x1080", "2400x1080"}) {
        const auto dir = freshDir("zup-lemari-bonceng-ui-" + size + "-");
        pemainPremium(dir, false);
        int rc = -1;
        const std::string log = runScript("lemari-bonceng.txt", dir, {"--check-ui", "--size", size}, &rc);
        ASSERT_EQ(rc, 0) << log;
        cekTata(log, size, {"menu", "kursi", "popup", "tersimpan", "edit", "edit-helm", "selesai"});
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }
}

TEST(LemariAturRun, AnEditCutOffByAKillGivesTheRiderHisOwnLookAtTheNextStart) {
    const auto dir = freshDir("zup-lemari-bonceng-putus-");
    pemainPremium(dir, true);
    {
        // Started as a process of its own, not through runScript, because the test has to act
        // while the game is still running.
        GameProcess game({"--headless", "--fixed-dt", "0.02", "--script", dataFile("lemari-bonceng-putus.txt"), "--data-dir",
                          dir.string()},
                         dir / "log1.txt");
        ASSERT_TRUE(game.waitForLog("[BoncenganChar] edit slot 1 dimulai", 120000)) << game.log();
        // The edit's backup is written at once; give the rider's look a moment on screen, then kill.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // SIGKILL cannot be caught, so no shutdown code of the game runs and only what is already
        // on disk survives.
        kill(game.pid(), SIGKILL);
    }
    {
        zup::PreferenceStore p(berkas(dir));
        // Proves that the kill fell inside the edit. Without a backup there would be nothing to
        // restore, and the checks after the second start would mean little.
        ASSERT_TRUE(p.hasKey("BONCHAR_EDIT_CADANGAN"));
    }
    int rc = -1;
    // The second start uses the same folder, so it finds the preferences just as the kill left
    // them.
    const std::string log = runScript("bonceng-pulih.txt", dir, gambar(dir, "pulih.png"), &rc);
    ASSERT_EQ(rc, 0) << log;
    // The lobby rider wears his own look again, not the slot's.
    expectInOrder(log, {"[BoncenganChar] 🛟 Ditemukan edit boncengan yang belum selesai → tampilan rider dipulihkan.",
                        "[Scene] loaded SCENEBARU", "[Avatar] TAMPIL Helm=HELM_RACING"});
    zup::PreferenceStore p(berkas(dir));
    EXPECT_FALSE(p.hasKey("BONCHAR_EDIT_CADANGAN"));
    EXPECT_EQ(p.getString("EQUIPPED_Helm"), "HELM_RACING");
    // The cut-off edit must not touch the slot: it still holds the seeded text, with its Cewek
    // body, while the rider is Cowok.
    EXPECT_EQ(p.getString("BONCHAR_1"), kSlot);
    EXPECT_EQ(p.getString("EQUIPPED_Badan"), "Cowok");
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(LemariAturRun, APassengerIsSeatedOnBeatsMiddleSeatAndMovedForward) {
    const auto dir = freshDir("zup-lemari-kursi-");
    pemainPremium(dir, true);
    int rc = -1;
    auto extra = gambar(dir, "kursi.png");
    extra.insert(extra.end(), {"--ui-texts", (dir / "teks.txt").string()});
    const std::string log = runScript("lemari-kursi.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << "every tap found its button\n" << log;
    expectInOrder(log, {"[ZupLemariChar] layar boncengan dibuka: BEAT", "[ZupLemariChar] kursi TENGAH = 1"});
    zup::PreferenceStore p(berkas(dir));
    const std::string kursi = p.getString("BONCKURSI_BEAT");
    // Only the start of a seat's entry is matched. The comma after 0.25 ends the number, so 0.255
    // would not pass.
    EXPECT_NE(kursi.find(R"({"slot":1,"pose":1,"maju":0.25,)"), std::string::npos) << kursi;
    // The same shift as the player reads it: 0.25 stored is 25 cm on screen.
    EXPECT_EQ(shownText(shownTexts(dir / "teks.txt"), "Posisi/Geser/Teks"), "+25 cm");
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(LemariAturRun, TheSeatScreenIsWholeAndApartAtThreeSizes) {
    for (const std::string size : {"1280x720", "1920x1080", "2400x1080"}) {
        const auto dir = freshDir("zup-lemari-kursi-ui-" + size + "-");
        pemainPremium(dir, true);
        int rc = -1;
        // Unlike the other size checks in these tests, this one uses --check-text, which judges
        // the size of the text as well as the layout.
        const std::string log = runScript("lemari-kursi.txt", dir, {"--check-text", "--size", size}, &rc);
        ASSERT_EQ(rc, 0) << log;
        cekTata(log, size, {"kursi", "bagasi", "duduk", "supir", "tengah"});
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }
}
