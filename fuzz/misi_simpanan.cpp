// The daily missions' stored text (the preference key, and the cloud copy another
// phone uploaded) and the my-bikes list: a manager loading either must end with
// missions of the catalogue only and a stored text that reads back; the cloud
// merge must never take a text that does not read. The bike list reads to a
// list whose stored form reads back to itself.
#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "game/bengkel/ZupMotorkuData.h"
#include "game/live/DailyMissionManager.h"
#include "game/live/ZupMisi.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

using namespace zup;
using namespace zup::game;

namespace {

constexpr const char* kLokal =
    R"({"missions":[{"missionID":"zup_ngebut_80","progress":3,"completed":false,"claimed":false}],)"
    R"("lastResetTime":"2026-12-30 09:00:00","rerollAdsUsed":0,"rerollAllAdsUsed":0,"rerollAllAdsProgress":0,"urut":5})";

void siap() {
    static const bool done = [] {
        fuzz::useScratchAppFolders();
        FrameLoop::reset();
        test::playEmptyScene("UjiMisi");
        // What the objects use at exit must exist before the exit hook, or it is gone first.
        PreferenceStore::shared();
        ZupMisi::Katalog({});
        ZupSimpanPrefs::Minta();
        ZupSimpanPrefs::Flush();
        fuzz::clearWorldAtExit();
        return true;
    }();
    (void)done;
}

void cekManajer(const std::vector<std::shared_ptr<DailyMissionData>>& katalog) {
    auto* m = GameObject::create("DailyMissionManager")->addComponent<DailyMissionManager>();
    for (const auto& a : m->activeMissions) {
        if (!a || !a->missionData) std::abort();
        bool ada = false;
        for (const auto& d : katalog) ada = ada || d == a->missionData;
        if (!ada) std::abort();
    }
    m->UpdateMissionProgress(MissionType::Collect_Coin, 2147483647);
    for (const auto& a : m->activeMissions)
        if (a->currentProgress > a->missionData->targetValue && a->missionData->missionType == MissionType::Collect_Coin)
            std::abort();
    if (!DailyMissionManager::BacaSimpanan(PreferenceStore::shared().getString(DailyMissionManager::KUNCI)))
        std::abort();
    destroyImmediate(&m->gameObject());
}

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::string& isi) { std::ofstream(dir / name, std::ios::binary) << isi; };
    put("lokal", kLokal);
    put("hilang", R"({"missions":[{"missionID":"zup_tidak_ada","progress":1}],"lastResetTime":"2026-12-30 09:00:00","urut":2})");
    put("urut-puncak", R"({"missions":[],"lastResetTime":"2026-12-30 08:00:00","urut":2147483647})");
    put("waktu-aneh", R"({"missions":[{"missionID":"zup_koin_500","progress":-40}],"lastResetTime":"30/12/2026","urut":-9})");
    put("motorku", "a1\tVario\tBeat150\n\nb2\t\tX\n");
    put("tanpa-daftar", R"({"urut":9})");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    siap();
    const std::string teks(reinterpret_cast<const char*>(data), size);
    PreferenceStore& prefs = PreferenceStore::shared();
    const auto katalog = ZupMisi::Katalog({});

    // The bike list.
    ZupMotorkuData::Muat(teks);
    const auto daftar = ZupMotorkuData::Daftar();
    for (const auto& it : daftar)
        if (it.id.empty()) std::abort();
    ZupMotorkuData::Muat(ZupMotorkuData::Teks(daftar));
    if (ZupMotorkuData::Daftar() != daftar) std::abort();

    // The stored text as the manager reads it at creation.
    prefs.setString(DailyMissionManager::KUNCI, teks);
    cekManajer(katalog);

    // The cloud's copy over a readable local one: taken unchanged or not at all.
    prefs.setString(DailyMissionManager::KUNCI, kLokal);
    DailyMissionManager::TerimaDariCloud(teks);
    const std::string sesudah = prefs.getString(DailyMissionManager::KUNCI);
    if (sesudah != kLokal && (sesudah != teks || !DailyMissionManager::BacaSimpanan(teks))) std::abort();
    cekManajer(katalog);
    return 0;
}
