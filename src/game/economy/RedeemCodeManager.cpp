/*
 * Takes a code typed by the player through to a reward, a joke or a refusal. OnBtnRedeem
 * normalises the code, marks it as in progress and starts Klaim, which either waits for sign-in,
 * searches a downloaded code list or asks the redeem service. The list route falls back to the
 * service when no entry matches. Outcomes end in Award, DoPrank or Gagal, which share one result
 * popup. The claim record in PreferenceStore is what stops a second payment, so it is read before
 * paying and written together with the reward.
 */
#include "game/economy/RedeemCodeManager.h"

#include <algorithm>
#include <cstdio>

#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/ZupKodeSamar.h"
#include "game/economy/TokenManager.h"
#include "game/economy/ZupWallet.h"
#include "game/shell/ShellHttp.h"
#include "game/shell/ZupAlamat.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Hash.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/StringUtil.h"
#include "platform/worker/WorkerPool.h"

namespace zup::game {
namespace {

// Typed codes and list codes both pass through here, so " abc " and "ABC" are the same code. Claim
// keys depend on this form: changing it would make codes that were already claimed look new.
std::string normal(std::string_view kode) { return StringUtil::toUpperInvariant(StringUtil::trim(kode)); }

bool sudahKlaim(const std::string& kode) { return PreferenceStore::shared().getInt("REDEEMED_" + kode, 0) == 1; }

// Records the claim in memory; the caller saves.
void catatKlaim(const std::string& kode) {
    PreferenceStore& prefs = PreferenceStore::shared();
    prefs.setInt("REDEEMED_" + kode, 1);
    // Besides its own key, each code is kept once in a list joined by "|": adding B to "A" stores
    // "A|B", and adding A again leaves it alone. Whole parts are compared, so "AB" in the list
    // does not hide "A".
    const std::string daftar = prefs.getString(RedeemCodeManager::KUNCI_DAFTAR);
    const auto bagian = StringUtil::split(daftar, "|");
    if (std::find(bagian.begin(), bagian.end(), kode) == bagian.end())
        prefs.setString(RedeemCodeManager::KUNCI_DAFTAR, daftar.empty() ? kode : daftar + "|" + kode);
}

// A present field of the wrong type or range makes the whole reply invalid.
bool bacaBool(const JsonValue& o, std::string_view k, bool& out) {
    const JsonValue* v = o.find(k);
    if (!v || v->isNull()) return true;
    if (!v->asBool()) return false;
    out = *v->asBool();
    return true;
}
// A missing or null field leaves `out` at its default and counts as success. The range check comes
// before the cast: 3000000000 read into an int32_t returns false instead of wrapping to a negative
// reward.
template <class T>
bool bacaBulat(const JsonValue& o, std::string_view k, T& out) {
    const JsonValue* v = o.find(k);
    if (!v || v->isNull()) return true;
    auto n = v->asInt64();
    if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max()) return false;
    out = T(*n);
    return true;
}
// Texts are lenient where numbers and flags are not: a value of another type is ignored and `out`
// keeps what it had.
void bacaTeks(const JsonValue& o, std::string_view k, std::string& out) {
    if (const JsonValue* v = o.find(k); v && v->asString()) out = std::string(*v->asString());
}

// Tells a reward of 0 that was written down from one that was left out, which the parsed number
// alone cannot show.
bool ada(const JsonValue& o, std::string_view k) {
    const JsonValue* f = o.find(k);
    return f && !f->isNull();
}

}  // namespace

// ---------------------------------------------------------------- lifecycle and panel

void RedeemCodeManager::awake() {
    // A second instance stops here and stays without configuration. For the first one, values
    // already set on the fields win and ZupAlamat fills only the empty ones.
    if (!claimSingleton(Instance, this)) return;
    if (remoteCodesUrl.empty()) remoteCodesUrl = ZupAlamat::Berkas(NAMA_BERKAS);
    if (apiUrl.empty()) apiUrl = ZupAlamat::Ambil("redeem");
    if (apiKey.empty()) apiKey = ZupAlamat::Ambil("redeem_kunci");
    if (apiKey.empty()) apiKey = KUNCI_API_BAWAAN;
    const std::string hmac = StringUtil::toLowerInvariant(ZupAlamat::Ambil("redeem_hmac"));
    // An empty setting keeps the field's own value. Any other text decides it: "1", "true" and
    // "on" switch signing on, and everything else, such as "0", switches it off.
    if (!hmac.empty()) useHmac = hmac == "1" || hmac == "true" || hmac == "on";
    if (hmacSecret.empty()) hmacSecret = ZupAlamat::Ambil("redeem_rahasia");
    if (!prankAudioSource) prankAudioSource = AudioEngine::shared().createSource();
}

void RedeemCodeManager::onDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate does not
    // unregister the live one.
    if (Instance.get() == this) Instance.reset();
}

void RedeemCodeManager::start() {
    if (GameObject* p = redeemPanel.get()) p->setActive(false);
    if (GameObject* p = popupPanel.get()) p->setActive(false);
    if (Button* b = btnRedeem.get()) {
        // Clearing first leaves exactly one handler on the button, so one click starts one claim.
        b->onClick().removeAllListeners();
        b->onClick().addListener([this] { OnBtnRedeem(); });
    }
    if (Button* b = btnClose.get()) {
        b->onClick().removeAllListeners();
        b->onClick().addListener([this] { ClosePanel(); });
    }
    SetBtnLoading(false);
}

namespace {

// Ease out with overshoot (back), 0..1.
float keluarLewat(float u) {
    // Starts at 0, peaks at about 1.1 near u = 0.58 and returns to exactly 1, so callers see about
    // 10% of the travel as overshoot.
    const float c = 1.70158f;
    return 1.0f + (c + 1.0f) * std::pow(u - 1.0f, 3.0f) + c * std::pow(u - 1.0f, 2.0f);
}
// Ease in with a back swing, 0..1.
float masukAyun(float u) {
    // Mirror of the curve above: it dips to about -0.1 near u = 0.42 before rising to 1. Shrinking
    // from 1.0 to 0.8 therefore first swells to about 1.02.
    const float c = 1.70158f;
    return (c + 1.0f) * u * u * u - c * u * u;
}

// Scales an object from `dari` to `ke` over `detik` of scaled time.
Routine skalakan(Ref<GameObject> go, float dari, float ke, float detik, bool lewat, bool sembunyiAkhir) {
    // The minimum step keeps the loop advancing while scaled time stands still, so an awaiting
    // routine is not stuck. A `detik` of 0 skips the loop, and with it the division, and goes
    // straight to the final scale.
    for (float t = 0; t < detik; t += std::max(Time::deltaTime(), 1e-4f)) {
        // Resolved again every frame, because the object may be destroyed while the routine is
        // suspended.
        GameObject* g = go.get();
        if (!g) co_return;
        const float u = t / detik;
        const float s = dari + (ke - dari) * (lewat ? keluarLewat(u) : masukAyun(u));
        g->transform().setLocalScale({s, s, 1});
        co_await nextFrame();
    }
    // The last frame rarely lands on u = 1, so the exact end scale is set here before the object
    // is hidden.
    if (GameObject* g = go.get()) {
        g->transform().setLocalScale({ke, ke, 1});
        if (sembunyiAkhir) g->setActive(false);
    }
}

}  // namespace

void RedeemCodeManager::OpenPanel() {
    if (GameObject* p = redeemPanel.get()) {
        p->setActive(true);
        // Set at once so that the panel does not show at its old scale before the routine runs.
        p->transform().setLocalScale({0.8f, 0.8f, 1});
        startRoutine(skalakan(p, 0.8f, 1.0f, 0.35f, true, false));
    }
    if (InputField* in = inputCode.get()) in->setText("");
    if (GameObject* p = popupPanel.get()) p->setActive(false);
    if (Graphic* e = laughEmojiImage.get()) e->gameObject().setActive(false);
}

void RedeemCodeManager::ClosePanel() {
    // Hiding is left to the end of the animation; an inactive panel is skipped because there is
    // nothing to shrink.
    if (GameObject* p = redeemPanel.get(); p && p->activeSelf()) startRoutine(skalakan(p, 1.0f, 0.8f, 0.2f, false, true));
}

// ---------------------------------------------------------------- the claim

void RedeemCodeManager::OnBtnRedeem() {
    // Covers the phases in which a request or the key derivation is running; the sign-in wait does
    // not set this flag.
    if (isLoading) return;
    const std::string kode = inputCode ? normal(inputCode->text()) : std::string();
    if (kode.empty()) {
        Gagal("Kode tidak boleh kosong!");
        return;
    }
    // The sign-in wait leaves the button usable: one claim per code at a time.
    if (dalamProses_.contains(kode)) {
        Log::info("[REDEEM] '" + kode + "' masih diproses, klik diabaikan");
        return;
    }
    dalamProses_.insert(kode);
    const EkonomiKait& k = EkonomiKait::kait();
    // Sign-in is asked for only when cloud support exists. A cloudLogin hook that is not set
    // counts as not signed in.
    const bool perluMasuk = EkonomiKait::adaCloud() && !(k.cloudLogin && k.cloudLogin());
    // Route 0 signs in first, 1 searches the downloaded list and 2 goes directly to the service.
    startRoutine(Klaim(kode, perluMasuk ? 0 : (useRemoteRedeem ? 1 : 2)));
}

// The code is passed by value here and in the routines below: a coroutine outlives the call that
// started it, so a reference to the caller's string would dangle after the first suspension.
Routine RedeemCodeManager::Klaim(std::string kode, int jalur) {
    if (jalur == 0) co_await LoginThenRetry(kode);
    else if (jalur == 1) co_await ProcessRedeemRemote(kode);
    else co_await ProcessRedeem(kode);
    // The routes report failures through popups and then return, so this one line releases the
    // code after success and refusal alike. Without it the code would be ignored on every later
    // click.
    dalamProses_.erase(kode);
}

Routine RedeemCodeManager::LoginThenRetry(std::string kode) {
    Suara(sfxError);
    ShowPopup("LOGIN DULU", "Pilih akun Google kamu ya 👇\nbiar kode & progres aman ke-backup ☁️", colorError, false);
    const EkonomiKait& k = EkonomiKait::kait();
    if (EkonomiKait::adaCloud() && k.cloudMasuk) k.cloudMasuk();
    // Polls once per frame for up to 60 seconds of game time. The button stays usable meanwhile,
    // which is why dalamProses_ has to hold back a second claim of the same code.
    for (float t = 0; t < 60.0f; t += Time::deltaTime()) {
        if (EkonomiKait::kait().cloudLogin && EkonomiKait::kait().cloudLogin()) {
            ShowPopup("BERHASIL LOGIN!", "Akun tertaut ☁️\nLanjut klaim kode...", colorSuccess, true);
            Suara(sfxSuccess);
            // Leaves the sign-in message readable for a moment, since the claim's own result will
            // replace the popup.
            co_await waitSeconds(1.3f);
            // This route goes to the service directly; the downloaded list is not searched after a
            // sign-in.
            co_await ProcessRedeem(kode);
            co_return;
        }
        co_await nextFrame();
    }
    ShowPopup("GAGAL!", "Login dibatalkan.\nKlik KLAIM lagi & pilih akun Google ya.", colorError, false);
    Suara(sfxError);
}

// The time and attempt number run together as one value: time 1000 and attempt 2 give "?t=10002",
// or "&t=10002" if the address already has a query. Each attempt thus has its own address, which a
// reply cached under an earlier one does not match.
std::string RedeemCodeManager::AlamatDaftar(const std::string& alamat, int64_t unix, int percobaan) {
    return alamat + (StringUtil::contains(alamat, "?") ? "&" : "?") + "t=" + std::to_string(unix) +
           std::to_string(percobaan);
}

Routine RedeemCodeManager::ProcessRedeemRemote(std::string kode) {
    if (!remoteCodesUrl.empty() && !ZupAlamat::Dipercaya(remoteCodesUrl)) {
        Log::warning("[REDEEM] daftar kode ditolak: " + remoteCodesUrl + " bukan HTTPS atau mesin ini");
        Gagal(PESAN_DITOLAK);
        co_return;
    }
    SetBtnLoading(true);
    std::string teks;
    for (int i = 1; i <= 3; ++i) {
        HttpRequest req;
        req.url = AlamatDaftar(remoteCodesUrl, Clock::current()->unixSeconds(), i);
        req.timeout = std::chrono::milliseconds(int64_t(batasDetik * 1000));
        // Caps the reply size, so an oversized list cannot fill memory.
        req.maxBodyBytes = BATAS_DAFTAR;
        req.redirects = HttpRedirects::HttpsOrThisMachine;
        HttpTask task = ShellHttp::client().send(std::move(req));
        // The pointer is valid across the wait because `task` lives in the coroutine frame. The
        // condition also pumps the HTTP client, so the request progresses while this routine waits
        // for it.
        co_await waitUntil([t = &task] {
            ShellHttp::pump();
            return t->isDone();
        });
        // A refused origin ends the claim at once, without using up the remaining attempts: the
        // list may name rewards, so it has to come from an accepted address.
        if (const std::string asal = AlasanTolakAsal(task.response(), "daftar kode"); !asal.empty()) {
            SetBtnLoading(false);
            Log::warning("[REDEEM] " + asal);
            Gagal(PESAN_DITOLAK);
            co_return;
        }
        // An error status or an empty body counts as a failed attempt and is tried again.
        if (task.response().succeeded() && !task.response().body.empty()) {
            teks = task.response().body;
            break;
        }
        if (i < 3) co_await waitSeconds(jedaUlang);
    }
    SetBtnLoading(false);
    if (teks.empty()) {
        Gagal("Koneksi internet bermasalah.\nCek internet & coba lagi.");
        co_return;
    }
    const IsiDaftar daftar = BacaDaftar(teks, kode);
    // Means the text held no usable list at all. A proper list that lacks this code goes on to the
    // service instead.
    if (!daftar.siap) {
        Gagal("Data kode belum siap.\nCoba lagi sebentar lagi.");
        co_return;
    }
    std::optional<Hadiah> cocok = daftar.cocok;
    // The derivation is needed only for entries that do not show their code, so it is skipped when
    // a plain entry matched or there are no such entries. It runs on a worker to keep frames
    // going, with its own copy of the code.
    if (!cocok && !daftar.samar.empty()) {
        SetBtnLoading(true);
        auto kerja = WorkerPool::shared().run([kode] { return ZupKodeSamar::Turunkan(kode); });
        co_await waitUntil([t = &kerja] { return t->isDone(); });
        SetBtnLoading(false);
        const ZupKodeSamar::Turunan* hasil = kerja.result();
        // An empty `sidik` is refused because BacaDaftar stores malformed entries with empty
        // texts, and the two would compare equal.
        if (!kerja.failed() && hasil && !hasil->sidik.empty()) {
            for (const auto& [sidik, d] : daftar.samar) {
                if (sidik != hasil->sidik) continue;
                // The first entry with the same `sidik` settles the search. If it cannot be opened
                // or read, `cocok` stays empty and the service is asked.
                if (auto json = ZupKodeSamar::Buka(hasil->kunci, d)) cocok = BacaHadiahSamar(*json);
                break;
            }
        }
    }
    // Reached for unlisted codes and for listed entries that could not be read; the service then
    // has the final say.
    if (!cocok) {
        co_await ProcessRedeem(kode);
        co_return;
    }
    // The joke comes before the claim check because it is not recorded and may be repeated. The
    // reward is judged last, so an already claimed code gets the more useful message.
    if (cocok->prank) DoPrank(kode);
    else if (sudahKlaim(kode)) Gagal("Kode ini sudah kamu klaim!");
    else if (const std::string alasan = AlasanTolakHadiah(cocok->adaHadiah, cocok->koin, cocok->diamond);
             !alasan.empty()) {
        Log::warning("[REDEEM] '" + kode + "' dari daftar ditolak: " + alasan);
        Gagal("Data kode belum siap.\nCoba lagi sebentar lagi.");
    } else Award(kode, cocok->koin, cocok->diamond, "");
}

Routine RedeemCodeManager::ProcessRedeem(std::string kode) {
    // The same rule as the sync service's balance commands: no grant from a plain outside address.
    if (!apiUrl.empty() && !ZupAlamat::Dipercaya(apiUrl)) {
        Log::warning("[REDEEM] layanan kode ditolak: " + apiUrl + " bukan HTTPS atau mesin ini");
        Gagal(PESAN_DITOLAK);
        co_return;
    }
    // From here every exit has to switch loading off again, otherwise OnBtnRedeem would ignore all
    // later clicks.
    SetBtnLoading(true);
    const std::string akun = GamesServices::shared().userId();
    if (akun.empty()) {
        SetBtnLoading(false);
        Gagal("Belum login Google.\nKlik KLAIM lagi & pilih akun.");
        co_return;
    }
    // Tells the service whether this device has already recorded the code. Built once, so all
    // attempts send the same bytes.
    const std::string body = BuatBody(akun, kode, sudahKlaim(kode) ? 1 : 0);
    // Drawn once, outside the loop: all three attempts carry the same id, so a repeat after a lost
    // reply can be recognised as the same claim. A new id per attempt would make it look like a
    // new one.
    const std::string idPermintaan = IdPermintaan();
    struct Jawaban {
        int status = 0;
        std::string body;
        bool sukses = false;
    };
    std::optional<Jawaban> jawaban;
    for (int i = 1; i <= 3; ++i) {
        HttpRequest req;
        req.method = HttpMethod::Post;
        req.url = apiUrl;
        req.body = body;
        req.timeout = std::chrono::milliseconds(int64_t(batasDetik * 1000));
        req.maxBodyBytes = BATAS_JAWABAN;
        req.headers = {{"Content-Type", "application/json"}, {"X-API-KEY", apiKey}, {"X-Request-Id", idPermintaan}};
        req.redirects = HttpRedirects::HttpsOrThisMachine;
        // The signature covers the time, a dot and the exact body, so all three must match what is
        // sent. It is made anew per attempt because the time moves on between retries.
        if (useHmac) {
            const std::string waktu = UnixNow();
            req.headers.push_back({"X-Timestamp", waktu});
            req.headers.push_back({"X-Signature", Hmac(waktu + "." + body, hmacSecret)});
        }
        HttpTask task = ShellHttp::client().send(std::move(req));
        co_await waitUntil([t = &task] {
            ShellHttp::pump();
            return t->isDone();
        });
        const HttpResponse& res = task.response();
        if (const std::string asal = AlasanTolakAsal(res, "layanan kode"); !asal.empty()) {
            SetBtnLoading(false);
            Log::warning("[REDEEM] '" + kode + "' " + asal);
            Gagal(PESAN_DITOLAK);
            co_return;
        }
        // Unlike the list download, an error status with a body is a final answer, since it may
        // carry the service's reason. Only a failed transfer or an empty body is retried.
        if (res.error == HttpError::None && !res.body.empty()) {
            jawaban = Jawaban{res.status, res.body, res.succeeded()};
            break;
        }
        if (i < 3) co_await waitSeconds(jedaUlang);
    }
    SetBtnLoading(false);
    if (!jawaban) {
        Gagal("Koneksi ke server terputus!\nCek internet & coba lagi.");
        co_return;
    }
    const auto r = BacaRespon(jawaban->body);
    // A grant that names no reward, a negative one or one over the ceiling is a reply we do not
    // understand: paying it, or paying 0 and recording the code, would be wrong for good.
    const bool hibah = r && r->ok && !r->prank && jawaban->sukses;
    const std::string alasan = hibah ? AlasanTolakHadiah(r->adaHadiah, r->reward_coin, r->reward_diamond) : "";
    if (!r || !alasan.empty()) {
        // The reply is cut to 200 bytes to keep the log short.
        Log::warning("[REDEEM] '" + kode + "' jawaban tak dikenal (" + std::to_string(jawaban->status) +
                     (alasan.empty() ? "" : ", " + alasan) + "): " + jawaban->body.substr(0, 200));
        Gagal("Respon server tidak valid.");
        co_return;
    }
    // "ok" in an error reply is not a grant.
    const bool ok = r->ok && jawaban->sukses;
    // Tested before `ok`, so a reply flagged as a joke pays nothing even when it also names a
    // reward.
    if (r->prank) DoPrank(kode);
    else if (ok && sudahKlaim(kode)) {
        Log::warning("[REDEEM] '" + kode + "' sudah diklaim di perangkat ini; jawaban layanan tidak dibayar: " +
                     jawaban->body.substr(0, 200));
        Gagal("Kode ini sudah kamu klaim!");
    } else if (ok) Award(kode, r->reward_coin, r->reward_diamond, r->pesan);
    else Gagal(r->error.empty() ? "Kode salah / tidak berlaku!" : r->error);
}

// Returns an empty text when there is nothing to object to. It judges the address reported in the
// response, not the one requested, because redirects can lead elsewhere.
std::string RedeemCodeManager::AlasanTolakAsal(const HttpResponse& res, const std::string& apa) {
    if (res.error == HttpError::Redirect)
        return apa + " ditolak: " + res.url + " mengalihkan ke alamat bukan HTTPS atau mesin ini (" + res.errorText + ")";
    // Only an answer that arrived is judged: a failed attempt pays nothing and is retried.
    if (res.error == HttpError::None && !ZupAlamat::Dipercaya(res.url))
        return apa + " ditolak: jawaban dari " + res.url + " bukan HTTPS atau mesin ini";
    return {};
}

// ---------------------------------------------------------------- outcomes

void RedeemCodeManager::TandaiSudahKlaim(const std::string& kode) {
    // Marks a code as claimed without paying anything and saves at once, unlike catatKlaim.
    if (kode.empty()) return;
    catatKlaim(kode);
    PreferenceStore::shared().save();
}

void RedeemCodeManager::Award(const std::string& kode, int64_t koin, int32_t diamond, const std::string& pesan) {
    // The local record is the last word: a code claimed on this phone is never paid twice.
    if (sudahKlaim(kode)) {
        Log::warning("[REDEEM] '" + kode + "' sudah diklaim di perangkat ini, tidak dibayar lagi");
        Gagal("Kode ini sudah kamu klaim!");
        return;
    }
    // Clears the laughing image that a joke code may have left on screen.
    if (Graphic* e = laughEmojiImage.get()) e->gameObject().setActive(false);
    // Amounts after conversion: the wallet, the popup and the log all use `h.koin`, so they agree
    // with each other.
    const HasilKoin h = HitungHadiahKoin(koin, diamond, pesan);
    const int32_t d = std::max(0, diamond);
    // Reward and record land in one write, so a kill can neither pay twice nor lose it.
    if (h.koin > 0) ZupWallet::TambahKoin(h.koin, false);
    if (d > 0) ZupWallet::TambahDiamond(d, false);
    catatKlaim(kode);
    PreferenceStore::shared().save();
    // Displays are told only after the save, so what they show is already stored. Without an
    // EconomyManager the change event is raised directly.
    if (h.koin > 0) {
        if (EconomyManager* m = EconomyManager::Instance.get()) m->TampilkanTambahan(h.koin);
        else EconomyManager::OnMoneyChanged();
    }
    if (d > 0) TokenManager::kabari();
    if (InputField* in = inputCode.get()) in->setText("");
    ShowPopup("BERHASIL!", h.deskripsi, colorSuccess, true);
    Suara(sfxSuccess);
    // Comes after the local save, so balance and claim record are both in place when the cloud
    // hook runs.
    if (EkonomiKait::adaCloud() && EkonomiKait::kait().cloudSimpanSekarang) EkonomiKait::kait().cloudSimpanSekarang();
    Log::info("[REDEEM] ✅ '" + kode + "' +" + std::to_string(h.koin) + " coin +" + std::to_string(d) + " diamond");
}

void RedeemCodeManager::DoPrank(const std::string& kode) {
    if (Graphic* e = laughEmojiImage.get()) e->gameObject().setActive(true);
    // The error sound stands in when the clip or its source is missing.
    if (laughClip && prankAudioSource) prankAudioSource->playOneShot(laughClip);
    else Suara(sfxError);
    ShowPopup(prankTitle, prankDesc, colorPrank, false);
    ShakeInput();
    if (InputField* in = inputCode.get()) in->setText("");
    // The image has its own timer, separate from the popup's, so it can stay longer or shorter
    // than the message.
    startRoutine(SembunyiEmoji(prankEmojiDuration));
    Log::info("[REDEEM] 🤣 PRANK '" + kode + "' — no reward.");
}

Routine RedeemCodeManager::SembunyiEmoji(float detik) {
    co_await waitSeconds(detik);
    // Looked up after the wait, since the image may have been destroyed in the meantime.
    if (Graphic* e = laughEmojiImage.get()) e->gameObject().setActive(false);
}

// Common end for refused claims. The typed text is kept so the player can correct it, whereas
// Award and DoPrank clear the field.
void RedeemCodeManager::Gagal(const std::string& pesan) {
    ShowPopup("GAGAL!", pesan, colorError, false);
    ShakeInput();
    Suara(sfxError);
}

void RedeemCodeManager::Suara(AudioID id) {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(id);
}

// Keeps flag, button and label in step. The flag matters beyond the looks: OnBtnRedeem checks it
// even if no button is assigned.
void RedeemCodeManager::SetBtnLoading(bool loading) {
    isLoading = loading;
    if (Button* b = btnRedeem.get()) b->setInteractable(!loading);
    if (Text* t = btnRedeemText.get()) t->setText(loading ? "MENGECEK..." : "KLAIM SEKARANG");
}

void RedeemCodeManager::ShowPopup(const std::string& judul, const std::string& isi, Color warna, bool sukses) {
    Log::info("[REDEEM] " + judul + " " + StringUtil::replace(isi, "\n", " "));
    if (Text* t = popupTitleText.get()) {
        t->setText(judul);
        t->setColor(warna);
    }
    if (Text* t = popupDescText.get()) t->setText(isi);
    GameObject* p = popupPanel.get();
    if (!p) return;
    // A newer popup replaces the one on show.
    if (adaPopup_) stopRoutine(popupJalan_);
    p->setActive(true);
    p->transform().setLocalScale({0, 0, 1});
    popupJalan_ = startRoutine(AnimasiPopup(sukses));
    adaPopup_ = true;
}

// Grow with a little overshoot, settle, stay, shrink, hide.
Routine RedeemCodeManager::AnimasiPopup(bool sukses) {
    if (sukses) {
        if (GameObject* fx = successParticles.get()) fx->setActive(true);
    }
    // The four steps add up to 2.8 seconds. With the overshoot the first one briefly reaches about
    // 1.23 (1.12 × 1.1) before it settles.
    Ref<GameObject> p = popupPanel.get();
    co_await skalakan(p, 0.0f, 1.12f, 0.3f, true, false);
    co_await skalakan(p, 1.12f, 1.0f, 0.1f, true, false);
    co_await waitSeconds(2.2f);
    co_await skalakan(p, 1.0f, 0.0f, 0.2f, false, true);
    // Runs whatever `sukses` is: a success popup that was replaced midway does not get here, so
    // the next popup's end switches its particles off.
    if (GameObject* fx = successParticles.get()) fx->setActive(false);
}

void RedeemCodeManager::ShakeInput() {
    InputField* in = inputCode.get();
    if (!in) return;
    // Stopping the old shake and returning to the rest position keeps quick repeated errors from
    // overlapping.
    if (adaGoyang_) stopRoutine(goyangJalan_);
    in->transform().setLocalPosition(posisiDiam_);
    goyangJalan_ = startRoutine(Goyang());
    adaGoyang_ = true;
}

Routine RedeemCodeManager::Goyang() {
    // Pairs of sideways offset and seconds, 0.27 seconds in total. Offsets are added to
    // posisiDiam_, not to the current position, so they do not accumulate, and the last one of 0
    // ends at rest.
    const std::pair<float, float> langkah[] = {{-14.0f, 0.06f}, {14.0f, 0.06f}, {-9.0f, 0.05f}, {9.0f, 0.05f}, {0.0f, 0.05f}};
    for (auto [dx, detik] : langkah) {
        if (InputField* x = inputCode.get()) x->transform().setLocalPosition(posisiDiam_ + Vector3{dx, 0, 0});
        co_await waitSeconds(detik);
    }
}

// ---------------------------------------------------------------- rules

RedeemCodeManager::HasilKoin RedeemCodeManager::HitungHadiahKoin(int64_t koin, int32_t diamond, const std::string& pesan) {
    // Negative amounts count as 0, so -5 coins neither reduce the balance nor appear in the text.
    const int64_t sebelum = std::max<int64_t>(0, koin);
    HasilKoin h;
    h.koin = EkonomiRebase::HadiahRedeem(sebelum);
    const int32_t d = std::max(0, diamond);
    // The service's message is used only if conversion left the amount alone. Otherwise it might
    // name the old figure, so a text with both the original and the paid amount replaces it.
    h.dikonversi = h.koin != sebelum;
    if (!h.dikonversi) {
        h.deskripsi = pesan.empty() ? BuildRewardDesc(h.koin, d) : pesan;
    } else {
        h.deskripsi = "Hadiah kode " + NumberFormat::format(sebelum, "N0") + " coin dikonversi ke skala koin baru.\n" +
                      BuildRewardDesc(h.koin, d);
    }
    return h;
}

// An empty result means the reward is acceptable. It checks raw amounts before conversion; a
// stated 0 and an amount exactly at the limit both pass, while one coin more is refused.
std::string RedeemCodeManager::AlasanTolakHadiah(bool adaHadiah, int64_t koin, int32_t diamond) {
    if (!adaHadiah) return "hadiah tidak disebut";
    if (koin < 0 || diamond < 0) return "hadiah negatif";
    if (koin > MAKS_KOIN_KODE || diamond > MAKS_DIAMOND_KODE)
        return "hadiah lewat batas satu kode (" + std::to_string(MAKS_KOIN_KODE) + " coin, " +
               std::to_string(MAKS_DIAMOND_KODE) + " diamond)";
    return "";
}

// Parts of 0 are left out: 500 and 2 give "+500 coin  +2 diamond", 0 and 2 only the diamonds. With
// neither, a general success text is used.
std::string RedeemCodeManager::BuildRewardDesc(int64_t koin, int32_t diamond) {
    std::vector<std::string> bagian;
    if (koin > 0) bagian.push_back("+" + NumberFormat::format(koin, "N0") + " coin");
    if (diamond > 0) bagian.push_back("+" + std::to_string(diamond) + " diamond");
    if (bagian.empty()) return "Reward berhasil diklaim!";
    return "Selamat! " + StringUtil::join(bagian, "  ") + " 🎉";
}

// Makes a hand-edited list parseable: it keeps the text from the first "{" to the last "}" and
// drops commas that stand before a closing bracket. For example, x{"a":[1,2,],} becomes
// {"a":[1,2]}.
std::string RedeemCodeManager::SanitizeJson(std::string_view teks) {
    std::string s(teks);
    const size_t awal = s.find('{');
    const size_t akhir = s.rfind('}');
    if (awal != std::string::npos && akhir != std::string::npos && awal < akhir) s = s.substr(awal, akhir - awal + 1);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ',') {
            size_t j = i + 1;
            while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
            if (j < s.size() && (s[j] == '}' || s[j] == ']')) continue;
        }
        out += s[i];
    }
    return out;
}

RedeemCodeManager::IsiDaftar RedeemCodeManager::BacaDaftar(std::string_view teks, const std::string& kode) {
    IsiDaftar out;
    auto daftar = JsonValue::parse(SanitizeJson(teks));
    if (!daftar || !daftar->isObject()) return out;
    const JsonValue* codes = daftar->find("codes");
    const JsonValue* k3 = daftar->find("k3");
    // A field of the wrong type is treated as absent, so one broken list does not spoil the other.
    // If neither is usable, `siap` stays false; an empty array still counts as ready.
    if (codes && !codes->isArray()) codes = nullptr;
    if (k3 && !k3->isArray()) k3 = nullptr;
    if (!codes && !k3) return out;
    out.siap = true;
    for (size_t i = 0; codes && i < codes->size(); ++i) {
        const JsonValue& e = codes->at(i);
        if (!e.isObject()) continue;
        std::string kodeDaftar;
        bacaTeks(e, "code", kodeDaftar);
        // The list's code is normalised here, but `kode` is compared as given, so the caller has
        // to pass it normalised.
        if (kodeDaftar.empty() || normal(kodeDaftar) != kode) continue;
        Hadiah h;
        int32_t prank = 0;
        // A malformed entry for this code pays nothing.
        if (!bacaBulat(e, "reward", h.koin) || !bacaBulat(e, "token", h.diamond) || !bacaBulat(e, "prank", prank))
            break;
        // Only exactly 1 marks a joke; the first readable match ends the search, so later
        // duplicates have no effect.
        h.prank = prank == 1;
        h.adaHadiah = ada(e, "reward") || ada(e, "token");
        out.cocok = h;
        break;
    }
    for (size_t i = 0; k3 && i < k3->size(); ++i) {
        const JsonValue& e = k3->at(i);
        std::string sidik, d;
        if (e.isObject()) {
            bacaTeks(e, "i", sidik);
            bacaTeks(e, "d", d);
        }
        // Malformed entries are kept with empty texts, so `samar` has as many items as the array.
        out.samar.emplace_back(std::move(sidik), std::move(d));
    }
    return out;
}

// Same strict reading as a plain list entry, under shorter field names. One bad field discards the
// whole reward, and the claim then moves on to the service.
std::optional<RedeemCodeManager::Hadiah> RedeemCodeManager::BacaHadiahSamar(std::string_view json) {
    auto v = JsonValue::parse(json);
    if (!v || !v->isObject()) return std::nullopt;
    Hadiah h;
    int32_t p = 0;
    if (!bacaBulat(*v, "r", h.koin) || !bacaBulat(*v, "t", h.diamond) || !bacaBulat(*v, "p", p)) return std::nullopt;
    h.prank = p == 1;
    h.adaHadiah = ada(*v, "r") || ada(*v, "t");
    return h;
}

std::string RedeemCodeManager::JStr(std::string_view teks) {
    std::string out = "\"";
    for (char c : teks) {
        // Where char is signed, bytes of multi-byte UTF-8 characters are negative and would pass
        // the `b < 32` test as control characters. Read as unsigned, they are copied unchanged.
        const auto b = static_cast<unsigned char>(c);
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '"' || c == '\\') (out += '\\') += c;
        else if (b < 32) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", b);
            out += buf;
        } else out += c;
    }
    return out + "\"";
}

std::string RedeemCodeManager::Hmac(std::string_view pesan, std::string_view rahasia) {
    // The hash function takes the key first, the reverse of this method's parameter order.
    return Hash::toHex(Hash::hmacSha256(rahasia, pesan));
}

std::string RedeemCodeManager::UnixNow() { return std::to_string(Clock::current()->unixSeconds()); }

// Codes are typed by the player, so both texts go through JStr: a quote in the input stays inside
// its string and cannot add fields. Example: {"google_id":"g1","kode":"ABC","seen_local":0}.
std::string RedeemCodeManager::BuatBody(const std::string& googleId, const std::string& kode, int seenLocal) {
    return "{\"google_id\":" + JStr(googleId) + ",\"kode\":" + JStr(kode) + ",\"seen_local\":" +
           std::to_string(seenLocal) + "}";
}

std::string RedeemCodeManager::IdPermintaan() {
    // 16 random bytes become 32 hex characters, which fit in a header as plain text.
    const std::string acak = Cipher::randomBytes(16);
    return Hash::toHex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(acak.data()), acak.size()));
}

std::optional<RedeemCodeManager::RedeemResponse> RedeemCodeManager::BacaRespon(std::string_view body) {
    auto v = JsonValue::parse(body);
    if (!v || !v->isObject()) return std::nullopt;
    RedeemResponse r;
    // Any of these with a wrong type or range voids the reply, which ProcessRedeem reports as
    // invalid. The two texts below are only shown, so a bad one is ignored.
    if (!bacaBool(*v, "ok", r.ok) || !bacaBool(*v, "prank", r.prank) || !bacaBulat(*v, "reward_coin", r.reward_coin) ||
        !bacaBulat(*v, "reward_diamond", r.reward_diamond))
        return std::nullopt;
    r.adaHadiah = ada(*v, "reward_coin") || ada(*v, "reward_diamond");
    bacaTeks(*v, "pesan", r.pesan);
    bacaTeks(*v, "error", r.error);
    return r;
}

}  // namespace zup::game
