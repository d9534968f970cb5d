#include "app/AppSettings.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "game/live/DailyRewardManager.h"
#include "game/live/GachaAcak.h"
#include "game/live/NotificationManager.h"
#include "game/live/ZupMisi.h"
#include "game/race/BalapDirektur.h"
#include "game/shell/ZupAlamat.h"
#include "game/world/LiteTrafficManager.h"
#include "game/world/PejalanContent.h"
#include "game/world/WorldInstall.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/android/AndroidBridge.h"
#include "platform/device/Device.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "game/race/RaceManager.h"
#include "platform/gallery/Gallery.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/render/QualityLevel.h"
#include "platform/text/StringUtil.h"

namespace zup {
namespace {

// Matching is exact and in lower case, so "Banner" gives nullopt, which applySetting turns into
// its unknown format error. The app-open format has two accepted spellings.
std::optional<AdFormat> formatNamed(const std::string& name) {
    if (name == "interstitial") return AdFormat::Interstitial;
    if (name == "rewarded") return AdFormat::Rewarded;
    if (name == "appopen" || name == "app_open") return AdFormat::AppOpen;
    if (name == "banner") return AdFormat::Banner;
    return std::nullopt;
}

}  // namespace

// The branches here write to error only when they return false, so a caller should read it only
// then. The target objects are shared or static, so a setting holds for the whole process, and a
// second call with the same name replaces the stored value.
bool applySetting(const std::string& name, const std::string& value, std::string& error) {
    constexpr std::string_view prefix = "iklan.";
    if (name == "android.versi_kode") {
        int32_t code = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), code);
        // from_chars does not throw, so both tests are needed. ec catches text that is no number,
        // an empty value and one too large for the type (3000000000 here), while ptr short of the
        // end catches leftovers: "12a" parses as 12 and stops at the "a". The number settings
        // below use the same pair of tests.
        if (ec != std::errc() || ptr != value.data() + value.size()) {
            error = "setting '" + name + "' needs a whole number, not '" + value + "'";
            return false;
        }
        AndroidBridge::shared().settings().versionCode = code;
        return true;
    }
    if (name == "android.pasang_ms" || name == "android.update_ms") {
        // The app's install times as the phone's package manager reports them.
        int64_t ms = 0;
        // The time is parsed as 64 bits because milliseconds since 1970 do not fit in 32: a value
        // such as 1700000000000 would be refused as out of range by the version code's parser
        // above.
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
        if (ec != std::errc() || ptr != value.data() + value.size()) {
            error = "setting '" + name + "' needs a whole number, not '" + value + "'";
            return false;
        }
        // The conditional below yields the field itself and not a copy, so one assignment writes
        // to whichever of the two times the name asked for and leaves the other alone.
        auto& a = AndroidBridge::shared().settings();
        (name == "android.pasang_ms" ? a.firstInstallTimeMs : a.lastUpdateTimeMs) = ms;
        return true;
    }
    if (name == "cuaca.seed") {
        int32_t seed = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
        // The seed is signed, so "-7" is accepted, but from_chars takes no leading plus sign or
        // blank, so "+7" is refused.
        if (ec != std::errc() || ptr != value.data() + value.size()) {
            error = "setting '" + name + "' needs a whole number, not '" + value + "'";
            return false;
        }
        game::setelanCuaca().seed = seed;
        return true;
    }
    if (name == "lalulintas.log") {
        // Only the exact texts 0 and 1 pass. Testing them first matters because the assignment
        // below compares with "1" alone and would quietly read "true" or "yes" as off.
        if (value != "0" && value != "1") {
            error = "setting '" + name + "' takes 0 or 1, not '" + value + "'";
            return false;
        }
        game::LiteTrafficManager::LogBawaan = value == "1";
        return true;
    }
    if (name == "pejalan.tabrak") {
        if (value != "0" && value != "1") {
            error = "setting '" + name + "' takes 0 or 1, not '" + value + "'";
            return false;
        }
        game::setelanPejalan().tabrak = value == "1";
        return true;
    }
    if (name == "cuaca.hujan") {
        if (value != "0" && value != "1") {
            error = "setting '" + name + "' takes 0 or 1, not '" + value + "'";
            return false;
        }
        game::setelanCuaca().hujan = value == "1";
        return true;
    }
    if (name == "perangkat.memori_mb") {
        // The phone's memory as the game reads it (a weak phone defers its sign-in to the lobby).
        uint64_t mb = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), mb);
        // Zero parses well but is no usable memory size, so it has its own test. A negative number
        // fails in from_chars, which takes no minus sign for an unsigned type.
        if (ec != std::errc() || ptr != value.data() + value.size() || mb == 0) {
            error = "setting '" + name + "' needs a whole number of MB, not '" + value + "'";
            return false;
        }
        // The settings are copied, one field is changed and the whole set is handed back. Starting
        // from the current settings keeps what earlier perangkat settings changed, so several of
        // them on one command line add up.
        DeviceSettings d = Device::settings();
        d.systemMemoryMB = mb;
        Device::setSettings(d);
        return true;
    }
    if (name == "perangkat.gpu" || name == "perangkat.cpu") {
        // The graphics chip or processor as the phone names it (the device scorer reads them).
        if (value.empty() || value.size() > 200) {
            error = "setting '" + name + "' needs a name of 1 to 200 characters";
            return false;
        }
        DeviceSettings d = Device::settings();
        if (name == "perangkat.gpu") d.gpuName = value;
        else d.processorName = value;
        Device::setSettings(d);
        return true;
    }
    if (name == "perangkat.suhu") {
        // The battery's temperature in degrees Celsius.
        float c = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), c);
        // from_chars also reads "nan" and "inf" as floats. A NaN makes both range comparisons
        // false and would slip through them, which is why isfinite is tested as well. Both limits,
        // -40 and 100, are themselves allowed.
        if (ec != std::errc() || ptr != value.data() + value.size() || !std::isfinite(c) || c < -40 || c > 100) {
            error = "setting '" + name + "' needs degrees from -40 to 100, not '" + value + "'";
            return false;
        }
        DeviceSettings d = Device::settings();
        d.batteryTemperatureCelsius = c;
        Device::setSettings(d);
        return true;
    }
    if (name == "perangkat.jaringan") {
        // The phone's connection as the game sees it.
        DeviceSettings d = Device::settings();
        // These tests change only the local copy. An unknown word returns before setSettings, so
        // the connection stays as it was.
        if (value == "none") d.network = NetworkReachability::NotReachable;
        else if (value == "lan") d.network = NetworkReachability::ViaLocalAreaNetwork;
        else if (value == "seluler") d.network = NetworkReachability::ViaCarrierData;
        else {
            error = "setting '" + name + "' takes none, lan or seluler, not '" + value + "'";
            return false;
        }
        Device::setSettings(d);
        return true;
    }
    if (name == "gacha.benih") {
        // A fixed seed, so a scripted run draws the same gacha pulls and wheel spins every time.
        uint64_t benih = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), benih);
        // The full unsigned 64-bit range is accepted, zero included, while "-1" is refused.
        if (ec != std::errc() || ptr != value.data() + value.size()) {
            error = "setting '" + name + "' needs a whole number, not '" + value + "'";
            return false;
        }
        game::Gacha::GachaAcak::BenihTetap = benih;
        return true;
    }
    if (name == "balap.aba") {
        // A fixed flag delay, so a scripted race start does not move with the shared generator.
        float dtk = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), dtk);
        // The lower limit is open and the upper one closed: 0 is refused, 0.5 and 60 pass, 60.5 is
        // refused.
        if (ec != std::errc() || ptr != value.data() + value.size() || !std::isfinite(dtk) || dtk <= 0 || dtk > 60) {
            error = "setting '" + name + "' needs seconds above 0 up to 60, not '" + value + "'";
            return false;
        }
        game::BalapDirektur::AbaTetap = dtk;
        return true;
    }
    if (name == "balap.v2") {
        // Off, the riding scenes run the race manager's older flow instead of the director.
        if (value != "on" && value != "off") {
            error = "setting '" + name + "' takes on or off, not '" + value + "'";
            return false;
        }
        // The stored flag means switched off, so the sense turns round here: "off" stores true and
        // "on" stores false.
        game::RaceManager::V2DimatikanSetting = value == "off";
        return true;
    }
    if (name == "misi.benih") {
        // A fixed seed, so a scripted run draws the same daily missions every time.
        uint32_t benih = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), benih);
        // The seed is 32 bits wide, unlike the gacha's: 4294967295 is the largest accepted value
        // and 4294967296 is refused.
        if (ec != std::errc() || ptr != value.data() + value.size()) {
            error = "setting '" + name + "' needs a whole number, not '" + value + "'";
            return false;
        }
        game::ZupMisi::Benih(benih);
        return true;
    }
    if (name == "harian.otomatis") {
        // Off, the daily login panel does not open by itself (scripted runs keep the lobby clear).
        if (value != "nyala" && value != "mati") {
            error = "setting '" + name + "' takes nyala or mati, not '" + value + "'";
            return false;
        }
        game::DailyRewardManager::BukaOtomatis = value == "nyala";
        return true;
    }
    if (name == "balap.logai") {
        // The AI riders' state once a second in the log.
        if (value != "0" && value != "1") {
            error = "setting '" + name + "' takes 0 or 1, not '" + value + "'";
            return false;
        }
        game::BalapDirektur::logAI = value == "1";
        return true;
    }
    if (name == "galeri.izin") {
        // The player's answer when the gallery asks for permission.
        GallerySettings& g = Gallery::shared().settings();
        if (value == "beri") {
            g.permissionReply = PermissionReply::Grant;
        } else if (value == "tolak" || value == "diam") {
            g.readGranted = false;
            g.permissionReply = value == "tolak" ? PermissionReply::Deny : PermissionReply::NoAnswer;
        } else {
            error = "setting '" + name + "' takes beri, tolak or diam, not '" + value + "'";
            return false;
        }
        return true;
    }
    if (name == "grafis.kualitas") {
        int level = -1;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), level);
        // The upper limit is kLevels but the message spells out 0 to 5, so a change to the number
        // of levels needs the text changed with it.
        if (ec != std::errc() || ptr != value.data() + value.size() || level < 0 || level >= QualityLevel::kLevels) {
            error = "setting '" + name + "' needs a level 0 to 5, not '" + value + "'";
            return false;
        }
        QualityLevel::set(level);
        return true;
    }
    if (name == "lemari") {
        // The garage's own rider panels, without the wardrobe over them (older scripted runs).
        if (value != "mati" && value != "nyala") {
            error = "setting 'lemari' takes mati or nyala, not '" + value + "'";
            return false;
        }
        game::ZupLemariChar::FITUR_AKTIF = value == "nyala";
        return true;
    }
    if (name == "notif.overlay") {
        // The push messages' developer overlay with the device token.
        if (value != "mati" && value != "nyala") {
            error = "setting 'notif.overlay' takes mati or nyala, not '" + value + "'";
            return false;
        }
        game::NotificationManager::OverlayBawaan = value == "nyala";
        return true;
    }
    if (name == "lemari.tab") {
        // The wardrobe without its tabbed screen: every group on the item screen and its colour box.
        if (value != "mati" && value != "nyala") {
            error = "setting 'lemari.tab' takes mati or nyala, not '" + value + "'";
            return false;
        }
        game::ZupLemariChar::LAYAR_TAB = value == "nyala";
        return true;
    }
    if (name == "cloud.gagal") {
        // One-shot failures of the saved-game requests, as a lost connection answers them.
        GamesServicesSettings& g = GamesServices::shared().settings();
        // The steps can be combined: "buka,commit" makes the next open and the next commit fail
        // and leaves the read flag untouched. Each word sets its own flag, so their order and
        // repeats make no difference.
        for (const std::string& langkah : StringUtil::split(value, ",", SplitOptions::TrimAndRemoveEmpty)) {
            if (langkah == "buka") {
                g.failNextOpen = SavedGameStatus::InternalError;
            } else if (langkah == "baca") {
                g.failNextRead = SavedGameStatus::InternalError;
            } else if (langkah == "commit") {
                g.failNextCommit = SavedGameStatus::InternalError;
            } else {
                error = "setting 'cloud.gagal' takes buka, baca or commit (comma separated), not '" + value + "'";
                return false;
            }
        }
        return true;
    }
    // The result has three states. An empty optional means the name is not one of the games
    // services' settings and the search goes on; otherwise the bool inside is the final answer,
    // and a false one must not fall through to the address table below.
    if (auto applied = applyGamesServicesSetting(GamesServices::shared().settings(), name, value, error))
        return *applied;
    // This catches every name not matched so far, so a new fixed setting has to be tested above
    // this point, or its value is stored as an address and the call returns true.
    if (!name.starts_with(prefix)) {
        game::ZupAlamat::Atur(name, value);
        return true;
    }
    std::string rest = name.substr(prefix.size());
    // The ending is cut off before the format is looked up: "iklan.rewarded.tampil" becomes
    // "rewarded.tampil", then seconds is true and rest is "rewarded". Without the cut formatNamed
    // would not know the name.
    const bool seconds = rest.ends_with(".tampil");
    if (seconds) rest.resize(rest.size() - std::string_view(".tampil").size());
    const auto format = formatNamed(rest);
    if (!format) {
        error = "unknown advert format in setting '" + name + "'";
        return false;
    }
    AdFormatSettings& s = SimulatedAdMediation::shared().settings(*format);
    if (seconds) {
        double v = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // Zero seconds is allowed; negative, infinite and NaN times are refused.
        if (ec != std::errc() || ptr != value.data() + value.size() || !std::isfinite(v) || v < 0) {
            error = "setting '" + name + "' needs seconds, not '" + value + "'";
            return false;
        }
        s.showSeconds = v;
        return true;
    }
    // Availability is switched on first so that an outcome given after an earlier "never" brings
    // the format back. "never" then clears it again and leaves the stored outcome as it was.
    s.available = true;
    if (value == "watched") s.outcome = AdOutcome::Watched;
    else if (value == "skipped") s.outcome = AdOutcome::Skipped;
    else if (value == "lost") s.outcome = AdOutcome::LostCallback;
    else if (value == "refused") s.outcome = AdOutcome::Refused;
    else if (value == "never") s.available = false;
    else {
        error = "setting '" + name + "' takes watched, skipped, lost, refused or never, not '" + value + "'";
        return false;
    }
    return true;
}

}  // namespace zup
