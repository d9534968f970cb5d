/*
 * Decides whether forced adverts are switched off, from a small key and value text fetched from
 * the file host and cached in the preferences. Boot applies the cached text and registers
 * PaksaMati as the check for Iklan. The component's update then starts Ambil at intervals, which
 * replaces both switch and cache when a usable text arrives. All of this works on one static
 * Keadaan, so the switch does not depend on the component being alive.
 */
#include "game/economy/ZupSaklarIklan.h"

#include "game/economy/Iklan.h"
#include "game/shell/RemoteConfigManager.h"
#include "game/shell/ShellClock.h"
#include "game/shell/ShellHttp.h"
#include "game/shell/ZupAlamat.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/http/ServerClock.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

// sampaiUtc has meaning only while adaBatas is true, and jamServer and jamDiambil only while
// adaJam is true.
struct Keadaan {
    bool mati = false;
    bool adaBatas = false;
    DateTime sampaiUtc;
    bool adaJam = false;
    DateTime jamServer;
    double jamDiambil = 0;
    // Far in the past, so the first update sees at least 99999 s elapsed and fetches without
    // waiting out an interval.
    double terakhirAmbil = -99999;
    bool statusLog = false;
};

Keadaan& k() {
    static Keadaan s;
    return s;
}

const TimeSpan kWib = TimeSpan::fromParts(0, 7, 0, 0);

// Trimming can uncover a byte order mark and removing one can uncover spaces, so both repeat until
// nothing changes. A mark left in front would keep the first key from matching. The result is a
// view into the caller's text, which must outlive it.
std::string_view potongBom(std::string_view s) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    for (bool ubah = true; ubah;) {
        ubah = false;
        s = StringUtil::trim(s);
        if (s.starts_with(bom)) s.remove_prefix(bom.size()), ubah = true;
        if (s.ends_with(bom)) s.remove_suffix(bom.size()), ubah = true;
    }
    return s;
}

// Logs only when the state differs from the last one logged, so repeated fetches do not repeat the
// line.
void tulisStatus() {
    const bool mati = ZupSaklarIklan::PaksaMati();
    if (mati == k().statusLog) return;
    k().statusLog = mati;
    std::string baris = std::string("[SaklarIklan] iklan paksa sekarang ") + (mati ? "MATI" : "NORMAL");
    if (mati && k().adaBatas)
        baris += " sampai " + DateFormat::format(k().sampaiUtc + kWib, "yyyy-MM-dd HH:mm", Culture::invariant()) + " WIB";
    Log::info(baris);
}

}  // namespace

// Trims twice because removing quotes can expose inner spaces: "OFF ", with its quotes and
// trailing comma, becomes off.
std::string ZupSaklarIklan::Bersih(std::string_view teks) {
    std::string_view s = StringUtil::trim(teks);
    auto buang = [](char c) { return c == '"' || c == '\'' || c == ',' || c == ';'; };
    while (!s.empty() && buang(s.front())) s.remove_prefix(1);
    while (!s.empty() && buang(s.back())) s.remove_suffix(1);
    return StringUtil::toLowerInvariant(StringUtil::trim(s));
}

// The switch is cleared first, so a text without the keys means normal adverts. When a key is
// repeated, the later line wins.
void ZupSaklarIklan::Baca(std::string_view teksMasuk) {
    Keadaan& s = k();
    s.mati = false;
    s.adaBatas = false;
    const std::string teks = StringUtil::replace(teksMasuk, "\r", "");
    for (const std::string& barisMentah : StringUtil::split(teks, "\n")) {
        const std::string_view baris = potongBom(barisMentah);
        if (baris.empty() || baris.starts_with("#") || baris.starts_with("//")) continue;
        // The equals sign is looked for first and the colon is the fallback, so "iklan_paksa: off"
        // is read too.
        size_t pisah = baris.find('=');
        if (pisah == std::string_view::npos) pisah = baris.find(':');
        if (pisah == std::string_view::npos || pisah == 0) continue;
        const std::string kunci = Bersih(baris.substr(0, pisah));
        const std::string nilai = Bersih(baris.substr(pisah + 1));
        if (kunci == "iklan_paksa") {
            // Only these five words switch forced adverts off; another value, such as "on", leaves
            // them normal.
            s.mati = nilai == "off" || nilai == "0" || nilai == "false" || nilai == "mati" || nilai == "no";
        } else if (kunci == "mati_sampai") {
            if (nilai.empty()) continue;
            auto tanggal = DateFormat::parseExact(nilai, {"yyyy-MM-dd", "yyyy-M-d", "yyyy/MM/dd", "dd-MM-yyyy", "dd/MM/yyyy"},
                                                  Culture::invariant());
            if (!tanggal) {
                Log::warning("[SaklarIklan] tanggal mati_sampai ga kebaca: '" + nilai +
                             "' (pakai bentuk 2026-12-20) → dianggap tanpa batas");
                s.adaBatas = false;
                continue;
            }
            // The end of that day in UTC+7.
            s.sampaiUtc = (tanggal->date().addDays(1) - kWib).withKind(DateKind::Utc);
            s.adaBatas = true;
        }
    }
}

DateTime ZupSaklarIklan::Sekarang() {
    const Keadaan& s = k();
    // The server time is advanced by the real seconds since it was heard: heard at 50 s and asked
    // at 80 s, it has moved on by 30 s. Changing the device date does not affect this. The other
    // clocks serve only until a server time is known.
    if (s.adaJam) return s.jamServer + TimeSpan::fromSeconds(std::max(0.0, ShellClock::realSeconds() - s.jamDiambil));
    if (RemoteConfigManager::Instance) return RemoteConfigManager::GetServerTimeUtc();
    return Clock::current()->utcNow();
}

// The limit is exclusive and tested at each call, so the switch ends without a new fetch. A limit
// of 2026-12-20 is stored as 17:00 UTC that day: forced adverts are off at 16:59:59 and back at
// 17:00:00.
bool ZupSaklarIklan::PaksaMati() {
    const Keadaan& s = k();
    return FITUR_AKTIF && s.mati && (!s.adaBatas || Sekarang() < s.sampaiUtc);
}

bool ZupSaklarIklan::AdaBatas() { return k().adaBatas; }
DateTime ZupSaklarIklan::SampaiUtc() { return k().sampaiUtc; }

void ZupSaklarIklan::Boot() {
    Keadaan& s = k();
    s.adaJam = false;
    s.mati = false;
    s.adaBatas = false;
    s.terakhirAmbil = -99999;
    Baca(PreferenceStore::shared().getString(KunciTeks));
    // The check runs PaksaMati when asked, so it follows later fetches too.
    AturIklan::Iklan::CekIklanPaksaDimatikan = [] { return PaksaMati(); };
    // Recording the state here keeps tulisStatus from logging it again after the first fetch.
    s.statusLog = PaksaMati();
    if (s.statusLog) Log::info("[SaklarIklan] (dari simpanan) iklan paksa MATI");
}

void ZupSaklarIklan::Pasang() {
    // Allows one instance only, and the object is kept across scene changes.
    if (!FITUR_AKTIF || findObjectOfType<ZupSaklarIklan>(true)) return;
    GameObject* go = GameObject::create("ZupSaklarIklan (otomatis)");
    dontDestroyOnLoad(go);
    go->addComponent<ZupSaklarIklan>();
}

std::string ZupSaklarIklan::Url() { return ZupAlamat::Berkas(NAMA_BERKAS); }

void ZupSaklarIklan::reset() { k() = Keadaan{}; }

void ZupSaklarIklan::update() {
    if (lagiAmbil_) return;
    if (ShellClock::realSeconds() - k().terakhirAmbil < double(UlangMenit) * 60.0) return;
    startRoutine(Ambil());
}

Routine ZupSaklarIklan::Ambil() {
    lagiAmbil_ = true;
    // Marked at the start, so a failed fetch or an empty address also waits a full interval before
    // the next try.
    k().terakhirAmbil = ShellClock::realSeconds();
    const std::string alamat = Url();
    if (alamat.empty()) {
        lagiAmbil_ = false;
        co_return;  // no file host set: keep the cached switch
    }
    HttpRequest req;
    req.url = alamat;
    req.timeout = std::chrono::seconds(BatasDetik);
    req.connectTimeout = std::chrono::seconds(BatasDetik);
    HttpTask task = ShellHttp::client().send(std::move(req));
    // The wait itself drives the request by pumping the client. The task lives in the routine's
    // frame, so the pointer stays valid while suspended.
    co_await waitUntil([t = &task] {
        ShellHttp::pump();
        return t->isDone();
    });
    const HttpResponse& res = task.response();
    if (res.succeeded()) {
        ServerClock::heard(res);
        if (auto tanggal = res.header("Date")) {
            if (auto jam = DateFormat::parse(*tanggal, Culture::invariant(), DateZone::AssumeUniversal)) {
                // Kept together with the local real time at which it was heard; Sekarang needs the
                // pair. It is taken even if the body is rejected below.
                k().jamServer = jam->withKind(DateKind::Utc);
                k().jamDiambil = ShellClock::realSeconds();
                k().adaJam = true;
            }
        }
        // A successful answer may carry an unrelated page. Baca clears the switch before reading,
        // so such a body must not reach it.
        if (!StringUtil::containsIgnoreCase(res.body, "iklan_paksa")) {
            Log::warning("[SaklarIklan] file kebaca tapi ga ada baris iklan_paksa → diabaikan, pakai simpanan lama");
        } else {
            Baca(res.body);
            // The raw text is cached, so Boot reads it by the same rules.
            PreferenceStore::shared().setString(KunciTeks, res.body);
            ZupSimpanPrefs::Minta();
        }
    }
    lagiAmbil_ = false;
    // Also runs after a failed fetch, since the limit may have passed in the meantime.
    tulisStatus();
}

}  // namespace zup::game
