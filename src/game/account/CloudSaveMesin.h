#pragma once
// The engine side of the cloud snapshot: fitted engine parts, overheat flag,
// condition values, gear ratios and dyno tune of every bike, rental expiry
// times and the underglow mode, plus a persistent index of engine part ids so
// packing knows them in scenes where the engine model is not loaded.
#include <string>
#include <unordered_set>
#include <vector>

#include "game/account/SaveData.h"

namespace zup::game {

class CloudSaveMesin {
public:
    static constexpr const char* KUNCI_INDEX = "CLOUD_IDX_PART_MESIN";

    /// Fills mesinData and adds per-bike engine ownership names to ownedIDs.
    static void Pack(SaveData* data, const std::vector<std::string>* motorIds);
    /// The index merged with the engine model's part list; written back when it changed.
    static std::vector<std::string> DaftarPart();
    static void PackFloat(SaveData& data, const std::string& key);
    /// Appends the index's ids (each cut at its first ">") not seen yet.
    static void BacaIndex(const std::string& teks, std::vector<std::string>& ids, std::unordered_set<std::string>& sudah);
    static std::string TulisIndex(const std::vector<std::string>& ids);
    /// Writes mesinData back; the number of pairs applied.
    static int Restore(const SaveData* data);
};

}  // namespace zup::game
