#pragma once
// What the race runs read of a finished game: a run's script, extra flags and result, the
// preferences it left and the wallet in them.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::test {

struct BalapJalan {
    const char* script;
    std::vector<std::string> extra;
    std::string log;
    int status = -1;
};

inline zup::PreferenceStore prefsOf(const std::filesystem::path& dir) {
    return zup::PreferenceStore(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
}

inline long long koin(const std::filesystem::path& dir) {
    const std::string s = prefsOf(dir).getString("PLAYER_MONEY", "0");
    return s.empty() ? 0 : std::stoll(s);
}

inline bool ada(const std::string& log, const std::string& s) { return log.find(s) != std::string::npos; }

/// The player's place from "[RACE] Player Finish di Posisi {n}"; 0 without that line.
inline int tempatPemain(const std::string& log) {
    const std::string kunci = "[RACE] Player Finish di Posisi ";
    const size_t p = log.find(kunci);
    if (p == std::string::npos) return 0;
    int n = 0;
    for (size_t i = p + kunci.size(); i < log.size() && log[i] >= '0' && log[i] <= '9'; ++i) n = n * 10 + (log[i] - '0');
    return n;
}

/// The race manager's base prize of a city race for a place.
inline long long hadiahTempat(int tempat) {
    switch (tempat) {
        case 1: return 15000;
        case 2: return 7500;
        case 3: return 3000;
        default: return 500;
    }
}

}  // namespace zup::test
