/*
 * Publishes a JSON text in two stages, cached first and downloaded second, and keeps a server
 * clock beside it. start() raises OnConfigLoaded for a cached text and then calls FetchConfig,
 * whose routine checks the reply and passes it to terima, which stores it and raises the event
 * again; listeners must cope with repeated events. The clock is static state, filled from
 * preferences on first query or by a reply, so time can be asked for without an instance.
 */
#include "game/shell/RemoteConfigManager.h"

#include <optional>

#include "game/shell/ShellClock.h"
#include "game/shell/ShellHttp.h"
#include "game/shell/ZupAlamat.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/http/ServerClock.h"
#include "platform/json/JsonValue.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"

namespace zup::game {
namespace {

struct WaktuServer {
    bool dicek = false;  // the cache was looked at
    std::optional<DateTime> server;  // at `dibaca`
    double dibaca = 0.0;             // real seconds when it was read
};

WaktuServer& ws() {
    static WaktuServer w;
    return w;
}

// Returns none for empty or unreadable text and otherwise a UTC time: text without a zone is taken
// as UTC, and a local result is converted.
std::optional<DateTime> bacaIso(const std::string& teks) {
    if (teks.empty()) return std::nullopt;
    auto t = DateFormat::parse(teks, Culture::invariant(), DateZone::AssumeUniversal);
    if (!t) return std::nullopt;
    return t->kind() == DateKind::Local ? Clock::current()->toUniversal(*t) : t->withKind(DateKind::Utc);
}

// A cached server time moves on by the device clock's advance since the fetch
// (never backwards: a clock set back must not rewind server time).
void muatWaktuCache() {
    WaktuServer& w = ws();
    if (w.dicek) return;
    // Set before reading, so an empty cache is also looked at only once.
    w.dicek = true;
    PreferenceStore& prefs = PreferenceStore::shared();
    auto server = bacaIso(prefs.getString(RemoteConfigManager::KUNCI_WAKTU_SERVER));
    auto lokal = bacaIso(prefs.getString(RemoteConfigManager::KUNCI_AMBIL_LOKAL));
    if (!server) return;
    TimeSpan maju;
    if (lokal) {
        // Example: server 10:00 stored with device time 09:58; at device time 10:28 the advance is
        // 30 minutes, giving 10:30. With no stored device time the advance stays zero.
        const TimeSpan beda = Clock::current()->utcNow() - *lokal;
        if (beda > TimeSpan()) maju = beda;
    }
    w.server = *server + maju;
    // Anchors the time to the real-seconds counter, from which GetServerTimeUtc continues.
    w.dibaca = ShellClock::realSeconds();
}

}  // namespace

void RemoteConfigManager::awake() {
    if (!claimSingleton(Instance, this)) return;
    // Only a root object is kept across scenes here; a child shares its parent's lifetime.
    if (!transform().parent()) dontDestroyOnLoad(&gameObject());
}

void RemoteConfigManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void RemoteConfigManager::start() {
    muatWaktuCache();
    const std::string cache = PreferenceStore::shared().getString(KUNCI_JSON);
    if (!cache.empty()) {
        // Text and flag are set before the event, so listeners can read them at once. The cache is
        // not parsed again, as ambil passes on only bodies that parsed.
        CurrentJson = cache;
        IsConfigReady = true;
        OnConfigLoaded();
    }
    FetchConfig();
}

void RemoteConfigManager::FetchConfig() {
    if (mengambil_) return;
    const std::string alamat = ZupAlamat::Berkas(NAMA_BERKAS);
    if (alamat.empty()) {
        Log::warning("[RemoteConfig] alamat berkas belum diatur, pakai konfigurasi tersimpan");
        return;
    }
    startRoutine(ambil(alamat));
}

Routine RemoteConfigManager::ambil(std::string alamat) {
    mengambil_ = true;
    HttpRequest req;
    req.url = alamat;
    req.timeout = std::chrono::milliseconds(int64_t(batasWaktuDetik * 1000.0f));
    // The connect limit never exceeds the total: 10 s allows 5 s to connect, 3 s allows 3 s.
    req.connectTimeout = std::min(req.timeout, std::chrono::milliseconds(5000));
    HttpTask task = ShellHttp::client().send(std::move(req));
    // Capture frame locals by address: copies of non-trivial captures inside a
    // co_await expression are destroyed twice by g++ 12.
    co_await waitUntil([t = &task] {
        // The client is pumped on each poll while the routine waits for the task.
        ShellHttp::pump();
        return t->isDone();
    });
    // Cleared before the checks below, so every failure path leaves FetchConfig free to try again.
    mengambil_ = false;
    const HttpResponse& res = task.response();
    if (!res.succeeded()) {
        Log::warning("[RemoteConfig] gagal ambil " + alamat + ": " +
                     (res.error != HttpError::None ? std::string(httpErrorName(res.error)) : "status " + std::to_string(res.status)));
        co_return;
    }
    ServerClock::heard(res);
    // The parse is only a check; the raw text is what gets stored.
    if (!JsonValue::parse(res.body)) {
        Log::warning("[RemoteConfig] balasan bukan JSON, konfigurasi lama dipakai (" + std::to_string(res.body.size()) +
                     " byte: " + res.body.substr(0, 40) + ")");
        co_return;
    }
    terima(res.body, res.header("Date").value_or(""));
}

void RemoteConfigManager::terima(const std::string& body, const std::string& tanggal) {
    PreferenceStore& prefs = PreferenceStore::shared();
    CurrentJson = body;
    IsConfigReady = true;
    prefs.setString(KUNCI_JSON, body);
    // Without a readable date the new configuration is still accepted and the earlier server time
    // stays.
    if (auto server = DateFormat::parse(tanggal, Culture::invariant(), DateZone::AssumeUniversal)) {
        WaktuServer& w = ws();
        // Marks the cache as handled, so a later query does not replace this fresh time with a
        // stored one.
        w.dicek = true;
        w.server = server->withKind(DateKind::Utc);
        w.dibaca = ShellClock::realSeconds();
        prefs.setString(KUNCI_WAKTU_SERVER, DateFormat::roundTrip(*w.server));
        // Stored together with the server time, because muatWaktuCache needs the pair to work out
        // how much time has passed.
        prefs.setString(KUNCI_AMBIL_LOKAL, DateFormat::roundTrip(Clock::current()->utcNow()));
    } else if (!tanggal.empty()) {
        Log::warning("[RemoteConfig] header Date tidak terbaca: " + tanggal);
    }
    ZupSimpanPrefs::Minta();
    Log::info("[RemoteConfig] konfigurasi diperbarui (" + std::to_string(body.size()) + " byte)");
    // Raised last, when text, flag and clock are all up to date.
    OnConfigLoaded();
}

DateTime RemoteConfigManager::GetServerTimeUtc() {
    muatWaktuCache();
    const WaktuServer& w = ws();
    if (!w.server) return Clock::current()->utcNow();
    // Read at 100 s and asked at 160 s, the result is the server time plus 60 s; a counter below
    // the reading adds nothing.
    const double lewat = std::max(0.0, ShellClock::realSeconds() - w.dibaca);
    return *w.server + TimeSpan::fromSeconds(lewat);
}

bool RemoteConfigManager::AdaWaktuServer() {
    muatWaktuCache();
    return ws().server.has_value();
}

// Clears the looked-at flag as well, so the next query reads the preferences again; the stored
// values are untouched.
void RemoteConfigManager::resetWaktu() { ws() = WaktuServer{}; }

}  // namespace zup::game
