// The device scorer's lookup rules: memory, graphics chip and processor rated
// 0..100, the chip's class that caps the total, and the battery readings.
// Names are matched by substring on lower-case copies; the first rule wins, so
// the order of the rules matters.
#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "game/graphics/OptimasiKentang.h"
#include "platform/android/AndroidBridge.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

bool ada(const std::string& s, const char* bagian) { return s.find(bagian) != std::string::npos; }

bool adaSalah(const std::string& s, std::initializer_list<const char*> daftar) {
    for (const char* d : daftar)
        if (ada(s, d)) return true;
    return false;
}

// Full model numbers come before the lone digits, which stand in for a whole series and match
// anywhere in the name. A 619 matches no full number and gets 60 from "6"; tested first, that rule
// would also take the 660 from its 80.
float skorAdreno(const std::string& g) {
    if (adaSalah(g, {"750", "740"})) return 100;
    if (ada(g, "730")) return 95;
    if (ada(g, "720")) return 90;
    if (ada(g, "710")) return 85;
    if (adaSalah(g, {"660", "650"})) return 80;
    if (adaSalah(g, {"640", "630"})) return 65;
    if (adaSalah(g, {"620", "618"})) return 50;
    if (adaSalah(g, {"610", "612"})) return 35;
    if (adaSalah(g, {"540", "530"})) return 45;
    if (adaSalah(g, {"510", "512"})) return 35;
    if (ada(g, "7")) return 80;
    if (ada(g, "6")) return 60;
    if (ada(g, "5")) return 40;
    return 45;
}

float skorMali(const std::string& g) {
    if (adaSalah(g, {"g720", "g715"})) return 88;
    if (adaSalah(g, {"g710", "g610"})) return 70;
    if (adaSalah(g, {"g68", "g78"})) return 65;
    if (ada(g, "g77")) return 60;
    if (adaSalah(g, {"g57", "g52"})) return 50;
    if (adaSalah(g, {"g51", "g31"})) return 30;
    if (ada(g, "t860") || ada(g, "t880")) return 35;
    return 40;
}

// The family is settled first, so a model number is compared only within its own family's table.
// The result is a base that HitungSkorGPU raises for memory and shader level.
float dasarGpu(const std::string& g) {
    if (ada(g, "adreno")) return skorAdreno(g);
    if (ada(g, "mali")) return skorMali(g);
    if (ada(g, "powervr") || ada(g, "img")) {
        if (adaSalah(g, {"ge8320", "ge8322"})) return 40;
        if (ada(g, "rogue")) return 35;
        return 30;
    }
    if (adaSalah(g, {"apple", "a14", "a15", "a16", "a17"})) return 95;
    return 30;
}

// The lone "8" must come after the 778 and 680 rules, since both numbers contain an 8: a 680 would
// otherwise score 80 instead of 48. "8+" has its own rule because "8+ gen 1" doesn't contain "8
// gen 1".
float skorSnapdragon(const std::string& c) {
    if (adaSalah(c, {"8 gen 3", "8gen3"})) return 100;
    if (adaSalah(c, {"8 gen 2", "8gen2"})) return 95;
    if (adaSalah(c, {"8 gen 1", "8gen1"})) return 90;
    if (ada(c, "8+")) return 88;
    if (ada(c, "888")) return 85;
    if (adaSalah(c, {"780", "778"})) return 68;
    if (adaSalah(c, {"680", "695"})) return 48;
    if (ada(c, "8")) return 80;
    if (ada(c, "7+ gen")) return 75;
    if (ada(c, "7 gen")) return 70;
    if (ada(c, "7")) return 60;
    if (ada(c, "6 gen")) return 50;
    if (ada(c, "6")) return 45;
    if (ada(c, "4 gen")) return 35;
    return 30;
}

float dasarCpu(int core, int mhz, const std::string& c) {
    if (ada(c, "snapdragon")) return skorSnapdragon(c);
    // Tested before the mediatek branch, because a name may hold both words: "mediatek dimensity
    // 8100" has to score 75 here, not 30 there.
    if (ada(c, "dimensity")) {
        if (ada(c, "9300")) return 98;
        if (ada(c, "9200")) return 92;
        if (ada(c, "9000")) return 88;
        if (ada(c, "8300")) return 85;
        if (ada(c, "8200")) return 80;
        if (ada(c, "8100")) return 75;
        if (ada(c, "8000")) return 70;
        return 60;
    }
    if (ada(c, "mediatek") || ada(c, "helio")) {
        if (adaSalah(c, {"g99", "g96"})) return 55;
        if (adaSalah(c, {"g91", "g88"})) return 42;
        if (ada(c, "g90")) return 50;
        if (adaSalah(c, {"g85", "g80"})) return 40;
        if (ada(c, "g81")) return 38;
        if (adaSalah(c, {"g35", "g37"})) return 25;
        // A single letter matches easily, so it waits until the numbered models have had their
        // turn.
        if (ada(c, "p")) return 35;
        return 30;
    }
    if (ada(c, "exynos")) {
        if (ada(c, "2400")) return 90;
        if (ada(c, "2200")) return 85;
        if (ada(c, "2100")) return 80;
        if (ada(c, "990")) return 60;
        if (adaSalah(c, {"9820", "9825"})) return 55;
        return 40;
    }
    if (ada(c, "kirin")) {
        if (ada(c, "9000")) return 80;
        if (ada(c, "990")) return 65;
        if (ada(c, "980")) return 55;
        return 40;
    }
    const std::pair<const char*, float> apel[] = {{"a17", 100}, {"a16", 95}, {"a15", 90}, {"a14", 85},
                                                  {"a13", 80},  {"a12", 70}, {"a11", 60}, {"a10", 50}};
    for (const auto& [nama, skor] : apel)
        if (ada(c, nama)) return skor;
    // Core count and clock decide only when no name rule matched. Eight cores at 2000 MHz give 70,
    // at 1999 MHz 40; four cores at 2400 MHz also give 40.
    if (core >= 8 && mhz >= 2800) return 80;
    if (core >= 8 && mhz > 1999) return 70;
    if (core >= 6 && mhz > 1999) return 55;
    if (mhz < 1500 || core < 4) return 30;
    return 40;
}

// The keluarga pointers in this code refer to string literals, so a Kelas can be copied and
// returned freely and owns nothing.
struct Kelas {
    const char* keluarga;
    int kelas;
};

// The thresholds run downwards, so each test covers the range up to the one before. The 530 rule
// needs its upper end: without it a 610, which belongs in class 1, would land in class 2. A
// missing number arrives as 0 and also gives class 1.
Kelas kelasAdreno(int n) {
    if (n >= 730) return {"Adreno flagship", 6};
    if (n >= 720) return {"Adreno atas", 3};
    if (n >= 710) return {"Adreno menengah", 2};
    if (n >= 700) return {"Adreno bawah", 1};
    if (n >= 650) return {"Adreno atas", 3};
    if (n >= 615) return {"Adreno menengah", 2};
    if (n >= 530 && n <= 599) return {"Adreno menengah", 2};
    return {"Adreno bawah", 1};
}

Kelas kelasMali(const std::string& g) {
    if (!ada(g, "mali-g") && !ada(g, "mali g")) return {"Mali lama", 1};
    // Two-digit and three-digit models share one number line, so the three-digit ranges are tested
    // first: G710 gives 710 and class 3, G52 gives 52 and class 1. A name without a number gives 0
    // and falls through to the last line, class 2.
    const int n = OptimasiKentang::AngkaSetelah(g, "mali");
    if (n >= 720) return {"Mali flagship", 6};
    if (n >= 710) return {"Mali atas", 3};
    if (n >= 610) return {"Mali menengah", 2};
    // The switch decides between a score cap of 30 and one of 60 for this chip.
    if (n == 57) return OptimasiKentang::MaliG57KeKentang ? Kelas{"Mali-G57 (A15/G99)", 1} : Kelas{"Mali menengah", 2};
    if (n == 68 || n == 76 || n == 77) return {"Mali menengah", 2};
    if (n == 78) return {"Mali atas", 3};
    if (n >= 1 && n <= 72) return {"Mali bawah", 1};
    return {"Mali lain", 2};
}

Kelas kelasGpu(const std::string& g, const std::string& v) {
    if (ada(g, "adreno")) return kelasAdreno(OptimasiKentang::AngkaSetelah(g, "adreno"));
    if (ada(g, "immortalis")) return {"Immortalis flagship", 6};
    if (ada(g, "mali")) return kelasMali(g);
    if (ada(g, "xclipse")) {
        const int n = OptimasiKentang::AngkaSetelah(g, "xclipse");
        if (n >= 930) return {"Xclipse flagship", 6};
        if (n >= 900) return {"Xclipse atas", 3};
        return {"Xclipse menengah", 2};
    }
    // The vendor text helps when the name itself doesn't show the family. The space after "img"
    // keeps it from matching inside a longer word.
    if (adaSalah(g, {"powervr", "rogue", "img "}) || ada(v, "imagination"))
        return ada(g, "bxm") ? Kelas{"PowerVR BXM", 2} : Kelas{"PowerVR bawah", 1};
    if (ada(g, "apple") || ada(v, "apple")) return {"Apple", 6};
    if (ada(g, "maleoon")) return {"Maleoon", 3};
    if (adaSalah(v, {"nvidia", "amd", "ati ", "intel"}) || adaSalah(g, {"geforce", "radeon", "intel"})) return {"GPU PC", 6};
    // An unknown chip gets class 2, so its score is capped at 60 however good the other figures
    // are.
    return {"GPU tidak dikenal", 2};
}

// The battery's sticky broadcast, read through the runtime bridge; the call's failure text on error.
JavaResult bacaBaterai(const char* extra) {
    AndroidBridge& b = AndroidBridge::shared();
    JavaRef activity = b.currentActivity();
    // Each step that fails returns its error as the result, so callers need only one ok() check at
    // the end.
    if (!activity) return JavaResult::fail("java.lang.NullPointerException: currentActivity");
    JavaResult filter = b.construct("android.content.IntentFilter", {std::string("android.intent.action.BATTERY_CHANGED")});
    if (!filter.ok()) return filter;
    // With a null receiver Android registers nothing and returns the last sticky broadcast at
    // once, so there is nothing to unregister later.
    JavaResult intent = activity->call("registerReceiver", {JavaRef(), *filter.as<JavaRef>()});
    if (!intent.ok()) return intent;
    const JavaRef* i = intent.as<JavaRef>();
    if (!i || !*i) return JavaResult::fail("java.lang.NullPointerException: battery intent");
    // The default of -1 marks an extra that isn't there; the readers below treat negative values
    // as unknown.
    return (*i)->call("getIntExtra", {std::string(extra), std::int32_t{-1}});
}

// Takes either integer width. Any other type gives -1, the same mark as an absent extra.
std::int64_t angka(const JavaResult& r) {
    if (const auto* a = r.as<std::int32_t>()) return *a;
    if (const auto* b = r.as<std::int64_t>()) return *b;
    return -1;
}

}  // namespace

// Expects whole gigabytes as worked out by DeteksiSpekKomprehensif: 3 scores 30, 5 and 6 score 70,
// 7 and 8 score 85.
float OptimasiKentang::HitungSkorRAM(int gb) const {
    if (gb < 3) return 10;
    if (gb == 3) return 30;
    if (gb == 4) return 50;
    if (gb <= 6) return 70;
    if (gb <= 8) return 85;
    return 100;
}

float OptimasiKentang::HitungSkorGPU(int gpuGB, const std::string& nama, const std::string& vendor, int shaderLevel) const {
    (void)vendor;
    // A Mali-G57 starts at 50; 2 GB of graphics memory add 10 and shader level 45 adds 10, which
    // makes 70. The clamp at the end keeps strong chips with bonuses at 100.
    float skor = dasarGpu(StringUtil::toLowerInvariant(nama));
    skor += static_cast<float>(gpuGB) * 5.0f;
    if (gpuGB >= 8) skor += 5;
    else if (gpuGB >= 6) skor += 3;
    if (shaderLevel >= 50) skor += 15;
    else if (shaderLevel >= 40) skor += 10;
    return std::clamp(skor, 0.0f, 100.0f);
}

float OptimasiKentang::HitungSkorCPU(int core, int mhz, const std::string& nama) const {
    // A Snapdragon 680 with eight cores at 2400 MHz gets 48 + 16 + 5 = 69. The clock steps begin
    // just above the round figure, so 2401 MHz would add 10 instead of 5.
    float skor = dasarCpu(core, mhz, StringUtil::toLowerInvariant(nama));
    skor += 2.0f * static_cast<float>(core);
    if (mhz >= 3001) skor += 20;
    else if (mhz >= 2701) skor += 15;
    else if (mhz >= 2401) skor += 10;
    else if (mhz >= 2001) skor += 5;
    return std::clamp(skor, 0.0f, 100.0f);
}

int OptimasiKentang::BatasTierGPU(const std::string& nama, const std::string& vendor, std::string& kelas) {
    const Kelas k = kelasGpu(StringUtil::toLowerInvariant(nama), StringUtil::toLowerInvariant(vendor));
    // The family text is written on every call, so the caller may pass an empty string.
    kelas = k.keluarga;
    return k.kelas;
}

// These values must match the limits in KategoriUntukSkor. Class 3 gives 75, the highest score
// that still selects performaTinggi; class 6 gives 100, which caps nothing.
int OptimasiKentang::SkorMaksTier(int kelas) {
    switch (kelas) {
        case 1: return 30;
        case 2: return 60;
        case 3: return 75;
        case 4: return 85;
        case 5: return 93;
        default: return 100;
    }
}

// Takes the first run of digits after the key, whatever stands between: "adreno (tm) 640" gives
// 640 and "mali-g57 mc2" gives 57. A missing key or number gives 0. Stopping at five digits keeps
// the value within an int.
int OptimasiKentang::AngkaSetelah(const std::string& s, const std::string& kunci) {
    const auto at = s.find(kunci);
    if (at == std::string::npos) return 0;
    size_t i = at + kunci.size();
    while (i < s.size() && !std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    int n = 0;
    for (int digit = 0; digit < 5 && i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++digit, ++i)
        n = n * 10 + (s[i] - '0');
    return n;
}

float OptimasiKentang::SuhuDariExtra(std::int64_t persepuluh) {
    // 385 becomes 38.5 °C, and -1 becomes 25 °C.
    return persepuluh >= 0 ? static_cast<float>(persepuluh) / 10.0f : 25.0f;
}

float OptimasiKentang::GetBatteryTemperature() {
    const JavaResult r = bacaBaterai("temperature");
    if (!r.ok()) {
        Log::warning("Gagal membaca temperatur baterai: " + r.error);
        // With the v2 rules and the default suhuPanasC of 42, this fallback stays under the heat
        // limit, so an unreadable battery doesn't lower the score.
        return 25.0f;
    }
    return SuhuDariExtra(angka(r));
}

float OptimasiKentang::GetBatteryLevel() {
    const JavaResult level = bacaBaterai("level");
    // When the first reading fails its error is carried over, so the single check below covers
    // both and the second call is skipped.
    const JavaResult scale = level.ok() ? bacaBaterai("scale") : level;
    if (!scale.ok()) {
        Log::warning("Gagal membaca level baterai: " + scale.error);
        return 1.0f;
    }
    const std::int64_t l = angka(level);
    const std::int64_t s = angka(scale);
    // A level of 80 on a scale of 100 gives 0.8. Requiring a scale of at least 1 rules out a
    // division by zero.
    return l >= 0 && s >= 1 ? static_cast<float>(l) / static_cast<float>(s) : 1.0f;
}

}  // namespace zup::game
