#pragma once
// The whole progress as one record: its compact JSON text is the account's one
// saved game and the local account backup. Lists carry preference keys, or
// (key, value) pairs, exactly as they stand in the preference store, so a
// restore writes them back unchanged. Field order is the JSON key order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/economy/EquippedPair.h"
#include "platform/json/JsonRecord.h"

namespace zup {
template <>
struct JsonFieldsOf<game::EquippedPair> {
    static constexpr auto get() {
        using P = game::EquippedPair;
        return std::tuple{jsonField("key", &P::key), jsonField("value", &P::value)};
    }
};
}  // namespace zup

namespace zup::game {

/// One per-bike JSON file of the data folder (placement, stripped body, grip offsets, seat).
struct FitmentFile {
    std::string motorID;
    std::string json;
    bool operator==(const FitmentFile&) const = default;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("motorID", &FitmentFile::motorID), jsonField("json", &FitmentFile::json)};
    }
};

/// One livery picture: its file name and its PNG bytes in standard base64.
struct LiveryFile {
    std::string namaFile;
    std::string png;
    bool operator==(const LiveryFile&) const = default;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("namaFile", &LiveryFile::namaFile), jsonField("png", &LiveryFile::png)};
    }
};

struct SaveData {
    int64_t playerMoney = 0;
    int32_t ekonomiVersi = 0;
    int32_t lastMotorIndex = 0;
    std::string selectedMotorID;
    std::string selectedCarID;
    std::string carOwnedList;
    std::string lastSync;
    std::vector<std::string> ownedIDs;
    std::vector<EquippedPair> equippedData;
    bool removeAdsActive = false;
    int32_t tokenHokiBalance = 0;
    std::vector<EquippedPair> gachaState;
    std::vector<std::string> redeemedCodes;
    std::string playerCode;
    std::string friendListJson;
    std::string friendRequestJson;
    int32_t dailyStreak = 0;
    std::string dailyLastLogin;
    std::string dailyMissionsJson;
    std::vector<EquippedPair> tuningData;
    std::vector<FitmentFile> fitmentFiles;
    std::vector<EquippedPair> mesinData;
    std::vector<FitmentFile> trondolFiles;
    std::vector<FitmentFile> steeringFiles;
    std::vector<LiveryFile> liveryFiles;
    std::string mountingPargoy;
    std::vector<FitmentFile> jokPapasFiles;

    static constexpr auto jsonFields() {
        using S = SaveData;
        return std::tuple{
            jsonField("playerMoney", &S::playerMoney),
            jsonField("ekonomiVersi", &S::ekonomiVersi),
            jsonField("lastMotorIndex", &S::lastMotorIndex),
            jsonField("selectedMotorID", &S::selectedMotorID),
            jsonField("selectedCarID", &S::selectedCarID),
            jsonField("carOwnedList", &S::carOwnedList),
            jsonField("lastSync", &S::lastSync),
            jsonField("ownedIDs", &S::ownedIDs),
            jsonField("equippedData", &S::equippedData),
            jsonField("removeAdsActive", &S::removeAdsActive),
            jsonField("tokenHokiBalance", &S::tokenHokiBalance),
            jsonField("gachaState", &S::gachaState),
            jsonField("redeemedCodes", &S::redeemedCodes),
            jsonField("playerCode", &S::playerCode),
            jsonField("friendListJson", &S::friendListJson),
            jsonField("friendRequestJson", &S::friendRequestJson),
            jsonField("dailyStreak", &S::dailyStreak),
            jsonField("dailyLastLogin", &S::dailyLastLogin),
            jsonField("dailyMissionsJson", &S::dailyMissionsJson),
            jsonField("tuningData", &S::tuningData),
            jsonField("fitmentFiles", &S::fitmentFiles),
            jsonField("mesinData", &S::mesinData),
            jsonField("trondolFiles", &S::trondolFiles),
            jsonField("steeringFiles", &S::steeringFiles),
            jsonField("liveryFiles", &S::liveryFiles),
            jsonField("mountingPargoy", &S::mountingPargoy),
            jsonField("jokPapasFiles", &S::jokPapasFiles),
        };
    }

    /// The compact JSON text of the saved game.
    std::string ToJson() const { return toJson(*this); }
    /// A record read from a saved game's text; fields the text lacks keep their defaults.
    /// None (logged) when the text does not read.
    static std::optional<SaveData> FromJson(std::string_view text) { return parseJson<SaveData>(text); }
};

}  // namespace zup::game
