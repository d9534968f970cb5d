/*
 * Splits a received list at "||", sorts its paint entries into colours and finishes, and buffers
 * them on a component of the bike. The first buffered list starts one delayed routine; lists that
 * arrive during the wait join the same buffers, so a burst is applied together in arrival order.
 * The flag menunggu_ keeps a second routine from starting meanwhile.
 */
#include "game/paint/TerimaCatJaringan.h"

#include "game/paint/MotorColorLoader.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/text/NumberParse.h"

namespace zup::game {

void TerimaCatJaringan::Proses(GameObject& motor, const std::string& daftar) {
    std::vector<std::pair<std::string, std::string>> warna, finish;
    size_t awal = 0;
    while (awal <= daftar.size()) {
        size_t akhir = daftar.find("||", awal);
        if (akhir == std::string::npos) akhir = daftar.size();
        const std::string entri = daftar.substr(awal, akhir - awal);
        // Steps over the separator. After the last entry this lands past the end and stops the
        // loop.
        awal = akhir + 2;
        // Splits at the first colon, so later colons stay in the value; an entry without one is
        // skipped.
        const size_t titik = entri.find(':');
        if (titik == std::string::npos) continue;
        const std::string nama = entri.substr(0, titik), nilai = entri.substr(titik + 1);
        if (nama.starts_with("COLOR_")) warna.emplace_back(nama.substr(6), nilai);
        else if (nama.starts_with("FINISH_")) finish.emplace_back(nama.substr(7), nilai);
    }
    if (warna.empty() && finish.empty()) return;
    auto* t = motor.getComponent<TerimaCatJaringan>();
    if (!t) t = motor.addComponent<TerimaCatJaringan>();
    if (!t) return;
    t->pendingColors.insert(t->pendingColors.end(), warna.begin(), warna.end());
    t->pendingFinish.insert(t->pendingFinish.end(), finish.begin(), finish.end());
    if (!t->menunggu_) {
        t->menunggu_ = true;
        t->startRoutine(t->tundaLaluTerapkan());
    }
}

Routine TerimaCatJaringan::tundaLaluTerapkan() {
    co_await waitSeconds(TUNDA);
    // Cleared before applying, so a list that comes later starts a wait of its own.
    menunggu_ = false;
    ApplyPendingColors();
}

void TerimaCatJaringan::ApplyPendingColors() {
    auto warna = std::move(pendingColors);
    auto finish = std::move(pendingFinish);
    // A moved-from vector has no guaranteed content, hence the explicit clear.
    pendingColors.clear();
    pendingFinish.clear();
    MotorColorLoader* loader = getComponent<MotorColorLoader>();
    if (!loader) {
        Log::warning("[COLOR-APPLY] MotorColorLoader TIDAK ADA di " + gameObject().name() + "!");
        return;
    }
    for (const auto& [zona, teks] : warna) loader->ApplyColorFromNetwork(zona, teks);
    for (const auto& [zona, teks] : finish)
        if (auto n = NumberParse::parseInt32(teks)) loader->ApplyFinishFromNetwork(zona, *n);
    Log::info("[COLOR-APPLY] " + std::to_string(warna.size()) + " warna diterima untuk " + gameObject().name());
}

}  // namespace zup::game
