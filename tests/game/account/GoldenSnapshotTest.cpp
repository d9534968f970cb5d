// A seeded phone packs to the expected snapshot, checked by Python's json.
#include <cstdlib>

#include "AccountFixture.h"
#include "game/economy/ZupWallet.h"
#include "game/account/CloudSaveMesin.h"
#include "platform/text/Base64.h"

namespace zup::game::test {
namespace {

// Seeds the preferences, wallet, catalogue and data files of a phone, packs them with PackData,
// and hands the JSON to a Python script that compares it with a stored snapshot. The text is then
// read back and written again to check that nothing is lost. A second test covers how the reader
// treats text that is incomplete or malformed.
class GoldenSnapshot : public AccountTest {};

TEST_F(GoldenSnapshot, SeededPhonePacksToTheExpectedJson) {
    // The fixed clock keeps time out of the comparison: 01:02:03 UTC at an offset of seven hours
    // is 08:02:03 local time on the same day.
    Clock::setCurrent(std::make_shared<TestClock>(*DateTime::fromParts(2026, 8, 17, 1, 2, 3, 0, DateKind::Utc),
                                                  TimeSpan::fromHours(7)));
    katalog({db(MotorPartType::Silencer, {part("knalpot_gratis", CaraBayar::Gratis, 0),
                                          part("knalpot_racing", CaraBayar::Koin, 900, {"knalpot_lama"})})});
    // The wallet is reset before the balances are set, so nothing remembered from an earlier test
    // gets into the snapshot.
    ZupWallet::ResetStatic();
    ZupWallet::SetKoin(125000, false);
    ZupWallet::SetDiamond(7, false);
    prefs().setInt("LAST_SELECTED_MOTOR_INDEX", 1);
    prefs().setString("SELECTED_MOTOR_ID", "VARIO");
    prefs().setString("SELECTED_CAR_ID", "avanza");
    prefs().setString("CAR_OWNED_LIST", "avanza");
    prefs().setInt("OWNED_BEAT_knalpot_lama", 1);
    prefs().setInt("MOTOR_OWNED_BEAT", 1);
    prefs().setString("EQUIPPED_Helm", "helm_bogo");
    prefs().setString("VARIO_Silencer", "knalpot_racing");
    prefs().setString("REDEEMED_CODES_LIST", "ZUP17");
    prefs().setString("MY_PLAYER_CODE", "ZUP-ABC123");
    prefs().setString("FRIEND_LIST_DATA", R"({"friends":[]})");
    prefs().setInt("DAILY_STREAK", 3);
    prefs().setString("DAILY_LAST_LOGIN", "2026-08-16");
    // 0.125, like the 2.75 below, is exact in binary, so its text form does not depend on
    // rounding.
    prefs().setFloat("HEIGHT_F_BEAT", 0.125f);
    prefs().setString("COLOR_VARIO_Body", "#112233FF");
    prefs().setString("ENGINE_BEAT_Busi", "busi_iridium");
    prefs().setFloat("GEAR_BEAT_0", 2.75f);
    prefs().setString(CloudSaveMesin::KUNCI_INDEX, "busi_iridium");
    prefs().setInt("MOUNTINGPARGOY_ON", 0);
    prefs().setString("LIVERY_VARIO_Body", "livery_VARIO_Body.png");
    Files::writeAll(data_ / "fitment_BEAT.json", R"({"parts":[{"id":"knalpot_racing"}]})");
    Files::writeAll(data_ / "trondol_BEAT.json", R"({"hiddenIDs":["spakbor"]})");
    Files::writeAll(data_ / "steering_VARIO.json", R"({"offsetY":0.01,"offsetZ":-0.02})");
    Files::writeAll(data_ / "jokpapas__model.json", R"({"v":8})");
    // Eight bytes of PNG signature and six of filler give the length 14.
    Files::writeAll(data_ / "livery_VARIO_Body.png", std::string("\x89PNG\r\n\x1a\n-tiny-", 14));

    const std::string json = manager().PackData().ToJson();
    const auto snapshot = bindDataRoot("") / "snapshot.json";
    // Asserted, because the script would otherwise report a missing file as a mismatch.
    ASSERT_TRUE(Files::writeAll(snapshot, json));
    const std::string cmd = "python3 " ZUP_TEST_DATA_DIR "/check_snapshot.py '" + snapshot.string() + "' '" +
                            data_.string() + "' " ZUP_TEST_DATA_DIR "/golden_snapshot.json";
    // The script signals a match with exit status 0. The JSON is printed on failure.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << json;

    // The text reads back into the same record.
    auto back = SaveData::FromJson(json);
    ASSERT_TRUE(back.has_value());
    // Comparing the text covers each field that ToJson writes without naming it here.
    EXPECT_EQ(back->ToJson(), json);
}

TEST_F(GoldenSnapshot, MissingFieldsKeepTheirDefaultsAndBadTextReadsAsNone) {
    // An unknown field is ignored and absent ones keep their defaults, so copies with a different
    // set of fields can still be read.
    auto d = SaveData::FromJson(R"({"playerMoney":5,"ownedIDs":["OWNED_A"],"futureField":1})");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->playerMoney, 5);
    EXPECT_EQ(d->ownedIDs, (std::vector<std::string>{"OWNED_A"}));
    EXPECT_EQ(d->mountingPargoy, "");
    EXPECT_FALSE(d->removeAdsActive);
    // A value of the wrong type rejects the whole record instead of falling back to a default, and
    // so does the missing closing brace below.
    EXPECT_FALSE(SaveData::FromJson(R"({"playerMoney":"lima"})").has_value());
    EXPECT_FALSE(SaveData::FromJson(R"({"playerMoney":5)").has_value());
}

}  // namespace
}  // namespace zup::game::test
