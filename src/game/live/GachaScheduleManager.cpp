/*
 * Fetches the schedule text over HTTP and passes it to GachaSchedule. One instance is kept: awake
 * claims it, start begins the download, and Unduh waits as a routine until the response is there.
 * Terima then tidies and parses the body, and a failure at either stage leaves the schedule
 * already in memory as it was.
 */
#include "game/live/GachaScheduleManager.h"

#include "game/live/GachaSchedule.h"
#include "game/shell/ShellHttp.h"
#include "game/shell/ZupAlamat.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/text/Clock.h"
#include "platform/text/Regex.h"

namespace zup::game::Gacha {

namespace {
constexpr uint64_t BATAS_BERKAS = 256 * 1024;
}

std::string GachaScheduleManager::AlamatBawaan() {
    std::string folder = ZupAlamat::Ambil(ZupAlamat::BERKAS);
    if (folder.empty()) return {};
    // Makes a folder given with or without its final slash yield the same address.
    if (folder.back() != '/') folder += '/';
    return folder + NAMA_BERKAS;
}

std::string GachaScheduleManager::AlamatDenganWaktu(const std::string& url) {
    // The changing tick count makes each request address differ, so a cache is not asked for an
    // earlier copy. "x?a=1" gets "&t=", plain "x" gets "?t=".
    return url + (url.find('?') != std::string::npos ? "&" : "?") + "t=" +
           std::to_string(Clock::current()->localNow().ticks());
}

std::string GachaScheduleManager::Bersihkan(std::string_view teks) {
    std::string s(teks);
    const size_t awal = s.find('{'), akhir = s.rfind('}');
    // Without an opening brace followed by a closing one the text stays whole, and DariJson
    // reports the error.
    if (awal != std::string::npos && akhir != std::string::npos && akhir > awal) s = s.substr(awal, akhir - awal + 1);
    static const auto kurawal = Regex::compile(R"(,\s*\})");
    static const auto siku = Regex::compile(R"(,\s*\])");
    // Curly brackets first, then square ones: '{"a":[1,],}' becomes '{"a":[1,]}' and then
    // '{"a":[1]}'.
    if (kurawal) s = kurawal->replace(s, "}");
    if (siku) s = siku->replace(s, "]");
    return s;
}

GachaScheduleManager* GachaScheduleManager::Pastikan() {
    if (GachaScheduleManager* m = instance_.get(); m && !m->isDestroyPending()) return m;
    GameObject* go = GameObject::create(NAMA_OBJEK);
    return go->addComponent<GachaScheduleManager>();
}

void GachaScheduleManager::awake() {
    // A second object removes itself and returns before claiming instance_; one that is already
    // being destroyed does not block its successor.
    if (GachaScheduleManager* lain = instance_.get(); lain && lain != this && !lain->isDestroyPending()) {
        destroy(&gameObject());
        return;
    }
    instance_ = this;
    if (jsonUrl.empty()) jsonUrl = AlamatBawaan();
    if (dontDestroyOnLoad) zup::dontDestroyOnLoad(&gameObject());
}

void GachaScheduleManager::start() {
    if (instance_.get() == this && fetchOnAwake) Refresh();
}

void GachaScheduleManager::onDestroy() {
    // The check keeps a rejected duplicate from clearing the live instance.
    if (instance_.get() == this) instance_ = nullptr;
}

void GachaScheduleManager::Refresh() {
    if (_isFetching) return;
    startRoutine(Unduh());
}

bool GachaScheduleManager::Terima(std::string_view teks) {
    std::string error;
    auto list = GachaScheduleList::DariJson(Bersihkan(teks), error);
    // SetData is not reached on this path, so a broken file does not wipe a good schedule.
    if (!list) {
        if (verboseLog) Log::warning("[GACHA-SCHEDULE] Parse error: " + error);
        return false;
    }
    GachaSchedule::SetData(&*list);
    if (verboseLog) Log::info("[GACHA-SCHEDULE] Loaded " + std::to_string(list->schedules.size()) + " jadwal.");
    return true;
}

Routine GachaScheduleManager::Unduh() {
    if (jsonUrl.empty()) {
        if (verboseLog) Log::info("[GACHA-SCHEDULE] jsonUrl kosong, skip download.");
        co_return;
    }
    _isFetching = true;
    HttpRequest req;
    req.url = AlamatDenganWaktu(jsonUrl);
    // Copied because req is moved into send below, and the failure message still needs the
    // address.
    const std::string alamat = req.url;
    req.timeout = std::chrono::milliseconds(int64_t(timeoutSeconds) * 1000);
    req.maxBodyBytes = BATAS_BERKAS;
    HttpTask task = ShellHttp::client().send(std::move(req));
    // Each check pumps the HTTP client before asking whether the task is done. The task lives in
    // the routine's frame, so the pointer stays valid while it waits.
    co_await waitUntil([t = &task] {
        ShellHttp::pump();
        return t->isDone();
    });
    const HttpResponse& r = task.response();
    if (!r.succeeded()) {
        const std::string galat = r.errorText.empty() ? ("HTTP " + std::to_string(r.status)) : r.errorText;
        if (verboseLog) Log::warning("[GACHA-SCHEDULE] Gagal download: " + galat + "\nURL: " + alamat);
        // Has to be cleared on this exit too, or Refresh would refuse every later download.
        _isFetching = false;
        co_return;
    }
    Terima(r.body);
    _isFetching = false;
}

}  // namespace zup::game::Gacha
