// The makers' creator list as the file host serves it: any text is either
// refused with the cache kept, or applied so that the cache it writes reads
// back as the same number of fingerprints.
#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "game/online/CreatorManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/StringUtil.h"
#include "support/GameTestRoot.h"

using namespace zup;
using namespace zup::game;

namespace {

// Builds the world on the first call and returns the same manager afterwards, so whatever it holds
// from one input is still there when the next arrives.
CreatorManager* siap() {
    static CreatorManager* m = [] {
        fuzz::useScratchAppFolders();
        FrameLoop::reset();
        test::playEmptyScene("UjiKreator");
        // Touched here so the store already exists when clearWorldAtExit is called below.
        PreferenceStore::shared();
        GameObject* go = GameObject::create(CreatorManager::NAMA_OBJEK);
        // The object stays inactive until unduhOtomatis is false, so the component never becomes
        // active with automatic downloading still at its default.
        go->setActive(false);
        auto* c = go->addComponent<CreatorManager>();
        c->unduhOtomatis = false;
        go->setActive(true);
        fuzz::clearWorldAtExit();
        return c;
    }();
    return m;
}

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::string& isi) { std::ofstream(dir / name, std::ios::binary) << isi; };
    put("biasa", R"({"creators":[{"id":"AB12CD"}],"h":["0123456789abcdef0123456789abcdef"]})");
    // Near-JSON: a script assignment around the object, commas before closing brackets and a
    // trailing semicolon.
    put("sampah-koma", "var x = {\"creators\":[{\"id\":\"Q1\"},],\"h\":[],}\n;");
    put("kosong", R"({"creators":[]})");
    put("tanpa-daftar", R"({"lain":1})");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CreatorManager* m = siap();
    PreferenceStore& prefs = PreferenceStore::shared();
    const std::string teks(reinterpret_cast<const char*>(data), size);
    // A marker no applied list can leave behind: its "s" is not a hex digit, so a text reported as
    // taken with the cache untouched aborts in the loop below.
    prefs.setString(CreatorManager::CACHE_KEY, "sebelum");
    const bool diambil = m->ParseAndApply(teks);
    const std::string cache = prefs.getString(CreatorManager::CACHE_KEY, "");
    if (!diambil && cache != "sebelum") std::abort();
    if (diambil) {
        // The written cache holds exactly the set, as fingerprints.
        int n = 0;
        for (const std::string& p : StringUtil::split(cache, "|")) {
            // Empty pieces are not counted, so an empty cache gives n = 0 and then requires
            // Jumlah() to be 0.
            if (p.empty()) continue;
            if (p.size() != size_t(CreatorManager::PANJANG_SIDIK)) std::abort();
            for (char c : p)
                if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) std::abort();
            ++n;
        }
        if (n != m->Jumlah()) std::abort();
    }
    return 0;
}
