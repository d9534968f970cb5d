/*
 * Builds the version text that separates players in matchmaking and compares it with a friend's.
 * GameVersion picks the source: the room client's own setting while Aktif is off, then Paksa, then
 * the cached text made from KodeVersi. TerapkanSetelahConnect pushes the full form to the client,
 * while BandingTeman compares the short form.
 */
#include "game/online/VersiMabar.h"

#include <cctype>
#include <charconv>

#include "game/online/KlienMabar.h"
#include "platform/android/AndroidBridge.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

std::string bentukV() { return "v" + AndroidBridge::shared().settings().versionName; }

void lepas(JavaRef& r) {
    if (r) r->dispose();
    r.reset();
}

}  // namespace

std::string VersiMabar::GameVersion() {
    if (!Aktif) {
        // With no client yet there is no setting to read, so the result is empty.
        NetClient* k = KlienMabar::adaKlien();
        return k ? k->settings().appVersion : std::string();
    }
    if (!Paksa.empty()) return Paksa;
    if (!_cache) _cache = "zup-" + KodeVersi();
    return *_cache;
}

std::string VersiMabar::KodeVersi() {
    AndroidBridge& bridge = AndroidBridge::shared();
    JavaRef activity, pm, info;
    std::string gagal;
    int32_t kode = 0;
    // The loop body runs once; break serves as a jump to the shared release below, with gagal
    // holding the first failure.
    do {
        const JavaResult act = bridge.getStatic(AndroidBridge::kPlayerClass, "currentActivity");
        if (!act.ok() || !act.as<JavaRef>() || !*act.as<JavaRef>()) {
            gagal = act.ok() ? "currentActivity null" : act.error;
            break;
        }
        activity = *act.as<JavaRef>();
        const JavaResult p = activity->call("getPackageManager", {});
        if (!p.ok() || !p.as<JavaRef>() || !*p.as<JavaRef>()) {
            gagal = p.ok() ? "getPackageManager null" : p.error;
            break;
        }
        pm = *p.as<JavaRef>();
        const JavaResult nama = activity->call("getPackageName", {});
        if (!nama.ok() || !nama.as<std::string>()) {
            gagal = nama.ok() ? "getPackageName null" : nama.error;
            break;
        }
        const JavaResult i = pm->call("getPackageInfo", {*nama.as<std::string>(), int32_t(0)});
        if (!i.ok() || !i.as<JavaRef>() || !*i.as<JavaRef>()) {
            gagal = i.ok() ? "getPackageInfo null" : i.error;
            break;
        }
        info = *i.as<JavaRef>();
        const JavaResult v = info->field("versionCode");
        if (!v.ok() || !v.as<int32_t>()) {
            gagal = v.ok() ? "versionCode bukan int" : v.error;
            break;
        }
        kode = *v.as<int32_t>();
    } while (false);
    // Runs on success and failure alike. lepas skips references that were never filled, so a break
    // at an early step is fine.
    lepas(info);
    lepas(pm);
    lepas(activity);
    if (!gagal.empty()) {
        Log::warning("[VersiMabar] gagal baca versionCode: " + gagal);
        return bentukV();
    }
    // A code below 1 counts as unreadable, so the version name stands in for it.
    return kode >= 1 ? std::to_string(kode) : bentukV();
}

std::string VersiMabar::AppVersionLengkap() { return GameVersion() + "_" + VERSI_KLIEN; }

void VersiMabar::TerapkanSetelahConnect() {
    if (!Aktif) return;
    const std::string v = GameVersion();
    // The client sends its full version, so it meets the population indicator's clients.
    if (NetClient* k = KlienMabar::adaKlien()) k->setAppVersion(v + "_" + VERSI_KLIEN);
    Log::info("[VersiMabar] GameVersion = " + v);
}

int VersiMabar::AngkaVersi(const std::optional<std::string>& versi) {
    if (!versi || versi->empty()) return -1;
    // "zup-120" leaves "120" and gives 120. "zup-v1.2" leaves "v1.2" and gives -1, so the name
    // fallback has no order.
    const size_t minus = versi->rfind('-');
    if (minus == std::string::npos) return -1;
    std::string_view rest = std::string_view(*versi).substr(minus + 1);
    auto spasi = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!rest.empty() && spasi(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && spasi(rest.back())) rest.remove_suffix(1);
    // from_chars takes no leading plus, so one is removed by hand.
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    if (rest.empty() || rest.front() == '+') return -1;
    int32_t n = 0;
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    // The number must reach the end of the text: "120_2.47" stops at the underscore and gives -1.
    if (ec != std::errc() || ptr != rest.data() + rest.size()) return -1;
    return n;
}

VersiMabar::HasilBanding VersiMabar::BandingTeman(const std::optional<std::string>& teman) {
    if (!Aktif) return HasilBanding::Sama;
    // A friend who sends no version is treated as running an older build.
    if (!teman || teman->empty()) return HasilBanding::TemanLebihLama;
    const std::string sendiri = GameVersion();
    if (*teman == sendiri) return HasilBanding::Sama;
    const int a = AngkaVersi(sendiri), b = AngkaVersi(teman);
    // Without two numbers of at least 1 there is no telling who is older, only that the texts
    // differ.
    if (a < 1 || b < 1) return HasilBanding::Beda;
    return b < a ? HasilBanding::TemanLebihLama : HasilBanding::TemanLebihBaru;
}

void VersiMabar::reset() {
    Aktif = true;
    Paksa.clear();
    _cache.reset();
}

}  // namespace zup::game
