/*
 * Checks the list of the player's bikes: how it is kept as text in the preference store and how
 * the recorder fills it from the garage. An entry is one line of three fields separated by tabs:
 * id, name and template. ZupMotorkuDaftar joins the garage's templates with the lobby's entries,
 * leaves out bikes that cannot be ridden and hands the rest to ZupMotorkuData. The store is
 * written again when the result changes, and an empty result does not replace what is there.
 */
#include "LiveFixture.h"
#include "game/bengkel/ZupMotorkuDaftar.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/lobby/ZupLobbyUI.h"

namespace zup::game::test {
namespace {

using MotorkuTest = LiveTest;
using Item = ZupMotorkuData::Item;

TEST_F(MotorkuTest, StoredTextsReadAsTheirBikes) {
    struct Case {
        const char* teks;
        std::vector<Item> daftar;
    };
    const Case cases[] = {
        {"a1\tVario\tBeat150\n\nb2\t\tX\n", {{"a1", "Vario", "Beat150"}, {"b2", "", "X"}}},
        {"a1\tVario\n\tNama\tT\nc3\tC\tT3\n", {{"c3", "C", "T3"}}},  // two fields; empty id
        {"d4\tD\tT4\tlebih\n", {{"d4", "D", "T4"}}},
        {"e5\tE\tT5\r\n", {{"e5", "E", "T5\r"}}},  // carriage returns stay
        {"f6\tF\tT6", {{"f6", "F", "T6"}}},       // a last line without its line feed
        {"", {}},
        {"\n\n\t\t\n", {}},
    };
    // Loading replaces the previous list, so no case sees the bikes of the one before. A line
    // needs exactly three fields and an id; an empty name is allowed, as b2 shows.
    for (const Case& c : cases) {
        ZupMotorkuData::Muat(c.teks);
        EXPECT_EQ(ZupMotorkuData::Daftar(), c.daftar) << c.teks;
    }
}

TEST_F(MotorkuTest, ANameWithATabIsStoredWithASpaceAndReadBackSo) {
    // Tabs and line feeds separate fields and entries, so inside a name each becomes a space. Left
    // as they were, they would break the line when it is read back.
    ZupMotorkuData::Set({{"a1", "Vario\tMerah", "Beat150"}, {"b2", "Dua\nBaris", "X"}});
    const std::string teks = PreferenceStore::shared().getString(ZupMotorkuData::KUNCI);
    EXPECT_EQ(teks, "a1\tVario Merah\tBeat150\nb2\tDua Baris\tX\n");
    // Drops the list held in memory, so the next read has to come from the stored text.
    ZupMotorkuData::reset();
    EXPECT_EQ(ZupMotorkuData::Daftar(), (std::vector<Item>{{"a1", "Vario Merah", "Beat150"}, {"b2", "Dua Baris", "X"}}));
}

TEST_F(MotorkuTest, NoGarageEverOpenedLeavesTheListEmpty) {
    EXPECT_TRUE(ZupMotorkuData::Daftar().empty());
    // Reading alone must not create the key.
    EXPECT_FALSE(PreferenceStore::shared().hasKey(ZupMotorkuData::KUNCI));
}

// The garage and lobby lists are matched by position, so entry i of one describes the same bike as
// entry i of the other. A test that changes one list has to keep that pairing.
class MotorkuGarasiTest : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        // The two screens' components without their scenes: only their lists are read.
        GameObject* go = GameObject::create("Garasi");
        // Kept inactive so that the screens' own start-up does not run, which is why both Instance
        // pointers are set by hand below.
        go->setActive(false);
        garasi = go->addComponent<GarageManager>();
        lobi = go->addComponent<ZupLobbyUI>();
        GarageManager::Instance = garasi;
        ZupLobbyUI::Instance = lobi;
        garasi->motorPrefabNames = {"RDL_Beat", "JupiterZ", "Cbr250rr", "RxKing"};
        // The last number is the price in coins: the CBR at 5000 needs buying, those at 0 do not.
        lobi->daftarMotor = {{"", "BEAT", 0}, {"Jupiter Z", "JUPITER", 0}, {"CBR", "CBR", 5000}, {"RX", "", 0}};
        perekam = GameObject::create("Perekam")->addComponent<ZupMotorkuDaftar>();
    }
    void TearDown() override {
        GarageManager::Instance = nullptr;
        ZupLobbyUI::Instance = nullptr;
        LiveTest::TearDown();
    }
    GarageManager* garasi = nullptr;
    ZupLobbyUI* lobi = nullptr;
    ZupMotorkuDaftar* perekam = nullptr;
};

TEST_F(MotorkuGarasiTest, RecordsTheRideableBikesInGarageOrder) {
    perekam->Catat();
    // The coin bike not bought and the entry without an id are left out; an empty name is
    // the template's without "RDL_".
    EXPECT_EQ(ZupMotorkuData::Daftar(),
              (std::vector<Item>{{"BEAT", "Beat", "RDL_Beat"}, {"JUPITER", "Jupiter Z", "JupiterZ"}}));
    // The stored mark of a purchase is enough; the price in the list stays as it was.
    PreferenceStore::shared().setInt("MOTOR_OWNED_CBR", 1);
    perekam->Catat();
    EXPECT_EQ(ZupMotorkuData::Daftar().size(), 3u);
    EXPECT_EQ(ZupMotorkuData::Daftar()[2], (Item{"CBR", "CBR", "Cbr250rr"}));
}

TEST_F(MotorkuGarasiTest, AnUnchangedGarageWritesTheKeyOnce) {
    perekam->Catat();
    // A mark behind the store's back: a second write would replace it.
    PreferenceStore::shared().setString(ZupMotorkuData::KUNCI, "tanda");
    perekam->Catat();
    // 150 frames are 3 s, so at least one round of the recorder passes without a write.
    FrameLoop::runFrames(150, 0.02f);  // the recorder's own 2 s rounds
    EXPECT_EQ(PreferenceStore::shared().getString(ZupMotorkuData::KUNCI), "tanda");
    // With an id the fourth bike becomes rideable, so the list really changes and the round within
    // the next 2.2 s writes it.
    lobi->daftarMotor[3].id = "RX";
    FrameLoop::runFrames(110, 0.02f);
    EXPECT_NE(PreferenceStore::shared().getString(ZupMotorkuData::KUNCI), "tanda");
}

TEST_F(MotorkuGarasiTest, AGarageWithNothingRideableKeepsTheStoredList) {
    ZupMotorkuData::Set({{"LAMA", "Lama", "T"}});
    // One entry has no id and the other is not bought, so nothing is left to record.
    lobi->daftarMotor = {{"", "", 0}, {"CBR", "CBR", 5000}};
    perekam->Catat();
    // No garage at all is handled the same way: the stored list stays.
    GarageManager::Instance = nullptr;
    perekam->Catat();
    EXPECT_EQ(ZupMotorkuData::Daftar(), (std::vector<Item>{{"LAMA", "Lama", "T"}}));
}

}  // namespace
}  // namespace zup::game::test
