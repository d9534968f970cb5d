/*
 * Runs one endless routine that waits for a usable sign-in, posts a report, digests the reply and
 * sleeps for the computed interval. Command ids from a reply are queued in _pendingAck, go out as
 * "ack" with the next body and leave the queue once that send succeeds. A high-water mark in the
 * preference store keeps a command that arrives again from being applied twice. ComputeInterval
 * has to run before the first send, because it decides both the pause and the "sampled" field of
 * the body.
 */
#include "game/account/ZUPBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/account/CloudSaveManager.h"
#include "game/account/ZupAkun.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/RedeemCodeManager.h"
#include "game/economy/ZupWallet.h"
#include "game/online/MabarKait.h"
#include "game/shell/ShellHttp.h"
#include "game/shell/ZupAlamat.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/http/HttpClient.h"
#include "platform/http/ServerClock.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"

namespace zup::game {

namespace {

constexpr const char* TAG = "[ZUPBackend] ";

// Empty until the games service is activated; SendSync then sends nothing and ComputeInterval
// skips the sampling.
std::string akunId() {
    const GamesServices& gs = GamesServices::shared();
    return gs.isActivated() ? gs.userId() : std::string();
}

// A hook nobody filled reads as empty text, which BuatBody takes as "leave the field out".
std::string isiAtau(const std::function<std::string()>& f) { return f ? f() : std::string(); }

const char* benar(bool b) { return b ? "True" : "False"; }

// Any other text, such as "yes", counts as off.
bool nyala(const std::string& teks) {
    const std::string t = StringUtil::toLowerInvariant(teks);
    return t == "1" || t == "true" || t == "on";
}

}  // namespace

void ZUPBackend::awake() {
    // A second instance removes its own game object and leaves the registered one in place.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    dontDestroyOnLoad(&gameObject());
    // The URL and the secret keep a value set beforehand and use the address entry only when
    // empty. The key and the HMAC switch work the other way round: a non-empty entry replaces the
    // current value.
    if (syncUrl.empty()) syncUrl = ZupAlamat::Ambil("sync");
    if (const std::string k = ZupAlamat::Ambil("sync_kunci"); !k.empty()) apiKey = k;
    if (const std::string h = ZupAlamat::Ambil("sync_hmac"); !h.empty()) useHmac = nyala(h);
    if (hmacSecret.empty()) hmacSecret = ZupAlamat::Ambil("sync_rahasia");
}

void ZUPBackend::start() {
    if (Instance.get() == this) startRoutine(Loop());
}

void ZUPBackend::onDestroy() {
    // Only the registered instance clears the reference, so the end of a duplicate does not
    // unregister the live one.
    if (Instance.get() == this) Instance = nullptr;
}

Routine ZUPBackend::Loop() {
    while (!IsAuthenticated()) co_await waitRealtime(2.0f);
    ComputeInterval();
    for (;;) {
        // The sign-in can lapse between two reports, for example when the account is detached, so
        // it is tested before each send and polled every two seconds until it returns.
        if (!IsAuthenticated()) {
            co_await waitRealtime(2.0f);
            continue;
        }
        co_await SendSync();
        // The creator list (when a creator service exists) is never still loading here.
        if (_outOfSample && outOfSampleReportOncePerSession && _lastSendOk && _pendingAck.empty()) {
            // Reached only after a successful send with no ids left to acknowledge; a reply that
            // brought commands keeps the loop alive for one more report at least.
            Log::info(std::string(TAG) + "out-of-sample 'sekali per sesi' selesai — stop loop (hemat server).");
            loopSelesai_ = true;
            co_return;
        }
        co_await waitRealtime(_intervalSec);
        ComputeInterval();
    }
}

// Being signed in is not enough: a detached account, one that differs from the data's owner, or a
// pending restart also stops reports, so this phone's balances are not sent under the wrong id.
bool ZUPBackend::IsAuthenticated() const {
    if (ZupAkun::FITUR_AKTIF && (ZupAkun::Dilepas() || ZupAkun::AkunBeda() || ZupAkun::TungguRestart)) return false;
    const GamesServices& gs = GamesServices::shared();
    return gs.isActivated() && gs.isAuthenticated();
}

// With the defaults the threshold is 0.1 * 100 = 10: buckets 0 to 9 report every 30 s, buckets 10
// to 99 every 30 * 20 = 600 s. The base never drops below 10 s. Creators, a rate of 1 and an empty
// id stay in the sample.
void ZUPBackend::ComputeInterval() {
    float base = std::max(heartbeatSeconds, 10.0f);
    const float rate = std::clamp(reportSampleRate, 0.0f, 1.0f);
    const bool creator = CreatorManager::IsLocalCreatorStatic();
    bool out = false;
    if (rate < 1.0f && !creator) {
        const std::string id = akunId();
        if (!id.empty()) {
            const int bucket = Mod100(StableHash(id));
            // Single precision, a half to the even neighbour (the default rounding mode).
            const float ambang = std::nearbyint(rate * 100.0f);
            if (float(bucket) >= ambang) {
                out = true;
                base *= float(outOfSampleMultiplier > 1 ? outOfSampleMultiplier : 1);
            }
        }
    }
    _intervalSec = base;
    _outOfSample = out;
    // Logs the first result, and later only when the account moves into or out of the sample.
    if (verboseLog && (!_sampleLogged || !out != _inSample)) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "sampling inSample=%s creator=%s interval=%.0fs (rate=%.2f)", benar(!out),
                      benar(creator), double(_intervalSec), double(rate));
        Log::info(std::string(TAG) + buf);
        _sampleLogged = true;
    }
    _inSample = !out;
}

// Builds the JSON by hand: strings go through JStr, numbers are appended as they are. The id and
// the name are always present, even when empty; the other fields appear only when there is
// something to report.
std::string ZUPBackend::BuatBody() const {
    const GamesServices& gs = GamesServices::shared();
    std::string b = "{\"google_id\":" + JStr(akunId());
    b += ",\"nama\":" + JStr(gs.isActivated() ? gs.displayName() : std::string());
    if (const std::string kode = isiAtau(kodeTeman); !kode.empty()) b += ",\"player_code\":" + JStr(kode);
    if (const std::string nick = isiAtau(mabarNickname); !nick.empty()) b += ",\"photon_nickname\":" + JStr(nick);
    if (const std::string id = GetMabarId(); !id.empty()) b += ",\"photon_id\":" + JStr(id);
    // Without an economy manager the field is missing instead of reporting a false zero.
    if (const EconomyManager* e = EconomyManager::Instance.get()) b += ",\"coin\":" + std::to_string(e->GetMoney());
    // No token manager yet: the diamonds are not reported.
    if (EkonomiRebase::Aktif()) {
        b += ",\"ekonomi_versi\":" + std::to_string(EkonomiRebase::VersiAman());
        const std::string hasil = PreferenceStore::shared().getString(EkonomiRebase::KUNCI_HASIL, "");
        if (!hasil.empty()) b += ",\"ekonomi_hasil\":" + JStr(hasil);
    }
    if (_outOfSample) b += ",\"sampled\":1";
    if (!_deviceSent) {
        b += ",\"device_cpu\":" + JStr(Device::processorName());
        b += ",\"device_gpu\":" + JStr(Device::gpuName());
        b += ",\"device_ram_mb\":" + std::to_string(Device::systemMemoryMB());
        b += ",\"device_model\":" + JStr(Device::modelName());
    }
    if (!_pendingAck.empty()) {
        b += ",\"ack\":[";
        // Ids 7 and 8 give "ack":[7,8].
        for (size_t i = 0; i < _pendingAck.size(); ++i) b += (i ? "," : "") + std::to_string(_pendingAck[i]);
        b += "]";
    }
    return b + "}";
}

Routine ZUPBackend::SendSync() {
    // Cleared first, so every early exit below counts as a failed send and keeps the loop from
    // ending.
    _lastSendOk = false;
    if (akunId().empty()) co_return;
    const std::string body = BuatBody();
    // Remembers how many ids this body carries; ids queued while the request is under way must
    // survive the erase below.
    const size_t dikirim = _pendingAck.size();
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.url = syncUrl;
    req.body = body;
    req.timeout = std::chrono::milliseconds(15000);
    req.headers = {{"Content-Type", "application/json"}, {"X-API-KEY", apiKey}};
    // The body and its keys go nowhere a balance command could not come from.
    req.redirects = HttpRedirects::HttpsOrThisMachine;
    if (useHmac) {
        const std::string waktu = UnixNow();
        req.headers.push_back({"X-Timestamp", waktu});
        // The signature covers the timestamp, a dot and the exact body text, so the body must not
        // change between signing and sending.
        req.headers.push_back({"X-Signature", Hmac(waktu + "." + body, hmacSecret)});
    }
    // The service hands an account's commands only to that account's own sign-in proof.
    if (const std::string bukti = GamesServices::shared().proof(); !bukti.empty())
        req.headers.push_back({"Authorization", "Bearer " + bukti});
    HttpTask task = ShellHttp::client().send(std::move(req));
    // Gives control back between checks instead of blocking; each check also pumps the HTTP
    // client.
    co_await waitUntil([t = &task] {
        ShellHttp::pump();
        return t->isDone();
    });
    const HttpResponse& res = task.response();
    if (res.error == HttpError::Redirect) {
        Log::warning(std::string(TAG) + "sync ditolak: " + res.url +
                     " mengalihkan ke alamat bukan HTTPS atau mesin ini (" + res.errorText + ")");
        // Leaving here or at the failure below keeps the queued ids and the device facts for the
        // next report.
        co_return;
    }
    if (res.error != HttpError::None || !res.succeeded()) {
        if (verboseLog)
            Log::warning(std::string(TAG) + "sync GAGAL (" + std::to_string(res.status) + "): " +
                         (res.errorText.empty() ? "HTTP " + std::to_string(res.status) : res.errorText));
        co_return;
    }
    ServerClock::heard(res);
    // Drops only the ids that were sent, from the front: with two sent and three queued now, the
    // third stays. The min keeps the range valid should the queue have become shorter.
    _pendingAck.erase(_pendingAck.begin(), _pendingAck.begin() + std::ptrdiff_t(std::min(dikirim, _pendingAck.size())));
    _deviceSent = true;
    _lastSendOk = true;
    // Judged on where the answer came from, which a redirect may have moved from syncUrl.
    if (!BalasanDipercaya(res.url)) {
        if (!peringatanPolos_)
            Log::warning(std::string(TAG) + "alamat sync bukan HTTPS: perintah & tanda dari balasan diabaikan.");
        peringatanPolos_ = true;
    } else if (auto r = SafeParse(res.body)) {
        // A reply that does not parse never gets here, so the flag keeps its last value and no
        // command runs.
        IsBanned = r->banned == 1;
        if (r->eko_sudah == 1 && EkonomiRebase::Aktif()) EkonomiRebase::TandaiDariServer();
        ApplyCommands(r->commands);
    }
    Log::info(std::string(TAG) + "sync OK");
}

// Expects ascending ids, since an id at or below the mark counts as already applied. With mark 5
// and commands 5, 6, 7, the first is only acknowledged, the others are applied and the mark
// becomes 7.
void ZUPBackend::ApplyCommands(const std::vector<Cmd>& commands) {
    if (commands.empty()) return;
    PreferenceStore& prefs = PreferenceStore::shared();
    int32_t mark = prefs.getInt(HIWATER_KEY, 0);
    bool applied = false;
    for (const Cmd& c : commands) {
        if (c.id > mark) {
            ApplyOne(c);
            mark = c.id;
            applied = true;
        }
        // Already applied commands are acknowledged again too, but an id is queued only once.
        if (std::find(_pendingAck.begin(), _pendingAck.end(), c.id) == _pendingAck.end()) _pendingAck.push_back(c.id);
    }
    if (!applied) return;
    // A batch with nothing new writes no preference and asks for no cloud save.
    prefs.setInt(HIWATER_KEY, mark);
    prefs.save();
    if (CloudSaveManager* m = CloudSaveManager::Instance.get()) m->ForceSyncNow();
}

// An unknown type changes no balance, yet the caller still moves the mark and acknowledges it.
void ZUPBackend::ApplyOne(const Cmd& c) {
    EconomyManager* e = EconomyManager::Instance.get();
    int64_t dicatat = c.amount;
    // Every change saturates: an amount near the 64-bit limit neither wraps nor leaves the wallet's range.
    const auto diamond = static_cast<int32_t>(
        std::clamp<int64_t>(c.amount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    if (c.tipe == "SET_COIN") {
        if (EkonomiRebase::AdminSetKoinBoleh(c.amount)) {
            int64_t selisih = 0;
            // The manager takes differences: a target of 500 with 800 held adds -300. The
            // subtraction can overflow only when the two signs differ, so the sign of the target
            // tells which limit to use.
            if (e && __builtin_sub_overflow(c.amount, e->GetMoney(), &selisih))
                selisih = c.amount < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
            if (e) e->AddMoney(selisih);
            else ZupWallet::SetKoin(c.amount, true);
        }
    } else if (c.tipe == "ADD_COIN") {
        const int64_t n = EkonomiRebase::AdminTambahKoin(c.amount);
        // The log shows the amount really added, which may differ from the one in the command.
        dicatat = n;
        if (e) e->AddMoney(n);
        else ZupWallet::TambahKoin(n, true);
    } else if (c.tipe == "SET_DIAMOND") {
        ZupWallet::SetDiamond(diamond, true);
    } else if (c.tipe == "ADD_DIAMOND") {
        ZupWallet::TambahDiamond(diamond, true);
    }
    if (verboseLog)
        Log::info(std::string(TAG) + "Command #" + std::to_string(c.id) + " " + c.tipe + "=" + std::to_string(dicatat) +
                  " diterapkan");
}

// For "A" this gives 17 * 31 + 65 = 592, so bucket 92. Unsigned arithmetic makes the wrap-around
// well defined; a change to the formula would move accounts between buckets.
int32_t ZUPBackend::StableHash(std::string_view text) {
    uint32_t h = 17;
    for (char16_t u : Utf16::fromUtf8(text)) h = h * 31u + uint32_t(u);
    return static_cast<int32_t>(h);
}

int ZUPBackend::Mod100(int32_t h) {
    const int r = h % 100;
    // The remainder takes the sign of the hash: -7 becomes 93, which keeps the bucket within 0 to
    // 99.
    return r < 0 ? r + 100 : r;
}

std::string ZUPBackend::JStr(std::string_view text) { return RedeemCodeManager::JStr(text); }

std::string ZUPBackend::UnixNow() { return RedeemCodeManager::UnixNow(); }

std::string ZUPBackend::Hmac(std::string_view message, std::string_view secret) {
    return RedeemCodeManager::Hmac(message, secret);
}

std::optional<ZUPBackend::SyncResp> ZUPBackend::SafeParse(std::string_view text) { return parseJson<SyncResp>(text); }

// The room user id wins; the authentication id is used only when the first is empty.
std::string ZUPBackend::GetMabarId() {
    if (std::string id = isiAtau(mabarUserId); !id.empty()) return id;
    return isiAtau(mabarAuthUserId);
}

bool ZUPBackend::BalasanDipercaya(std::string_view url) { return ZupAlamat::Dipercaya(url); }

}  // namespace zup::game
