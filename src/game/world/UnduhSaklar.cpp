/*
 * Pumps the shared HTTP client while waiting, then passes the parsed flag to the callback. An
 * empty address or a failed response leaves the result empty, and the callback still runs.
 */
#include "game/world/UnduhSaklar.h"

#include <chrono>

#include "game/shell/ShellHttp.h"
#include "game/shell/ZupAlamat.h"
#include "game/world/AgustusanManager.h"
#include "platform/text/Clock.h"

namespace zup::game {

Routine UnduhSaklar(std::string berkas, std::function<void(std::optional<bool>)> selesai) {
    const std::string alamat = ZupAlamat::Berkas(berkas);
    std::optional<bool> hasil;
    if (!alamat.empty()) {
        HttpRequest req;
        req.url = alamat + "?t=" + std::to_string(Clock::current()->localNow().ticks());
        req.timeout = std::chrono::seconds(10);
        req.connectTimeout = std::chrono::seconds(10);
        HttpTask task = ShellHttp::client().send(std::move(req));
        // The pointer stays valid across waits because task lives in the coroutine's frame.
        co_await waitUntil([t = &task] {
            ShellHttp::pump();
            return t->isDone();
        });
        const HttpResponse& res = task.response();
        if (res.succeeded()) hasil = AgustusanManager::BacaFlag(res.body);
    }
    if (selesai) selesai(hasil);
}

}  // namespace zup::game
