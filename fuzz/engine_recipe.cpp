// The remote engine recipe file as the file host serves it: any bytes are
// either refused or parsed into a file whose fingerprints come out the same
// each time.
#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "game/engine/EngineTuningManager.h"

using namespace zup;
using namespace zup::game;

namespace {

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::string& isi) { std::ofstream(dir / name, std::ios::binary) << isi; };
    put("satu", R"({"version":3,"recipes":[{"motorID":"Ninja","slots":[{"slot":"Coil","best":"C1","good":["C2"],"bad":["C3"]}]}]})");
    put("bungkus", "\xEF\xBB\xBF racikan = {\"version\":7,\"recipes\":[{\"motorID\":\"Beat\",\"slots\":[]}]};\n");
    put("salah", R"({"version":7,"recipes":[{"motorID":"Ninja","slots":"Coil"}]})");
    put("html", "<html>not today</html>");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useScratchAppFolders();  // the fingerprints read the cached file from the preferences
    return fuzz::startWritingSeedsOnAsk(writeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string teks(reinterpret_cast<const char*>(data), size);
    const std::string potong = EngineTuningManager::potongJson(teks);
    if (potong.size() > teks.size()) std::abort();
    auto file = EngineTuningManager::parseRacikan(potong);
    if (!file) return 0;
    EngineTuningManager::HitungSidikResep(*file);
    const uint32_t sidik = EngineTuningManager::SidikFileWeb();
    EngineTuningManager::HitungSidikResep(*EngineTuningManager::parseRacikan(potong));
    if (EngineTuningManager::SidikFileWeb() != sidik) std::abort();
    return 0;
}
