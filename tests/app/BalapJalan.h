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

}  // namespace zup::test
