// The player's two saved control layouts (riding and walking): one line per
// control that differs from its default, plus one opacity per layout.
#include <algorithm>
#include <cmath>

#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"

namespace zup::game {

namespace {

std::vector<std::string_view> pisah(std::string_view s, char c) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t at = s.find(c); at != std::string_view::npos; at = s.find(c, start)) {
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    out.push_back(s.substr(start));
    return out;
}

// Plain invariant numbers; NaN, infinities and overflowing values make the line malformed.
std::optional<float> angka(std::string_view s) {
    return NumberParse::parseFloat(s, Culture::invariant(), NumberStyle::Float, NonFinite::Refuse);
}

// Read values snap to the precision they are written with, so a value just
// past the "untouched" threshold cannot round to default on the next save.
// From 1024 up a float has no digits left below the written precision: kept as read
// (rounding there only moves it by an ulp).
float bulat(float v, float per) {
    if (!(std::fabs(v) < 1024.0f)) return v;
    return std::round(v * per) / per;
}

float jepitAlpha(float a) {
    if (!std::isfinite(a)) return 1.0f;  // a broken stored opacity counts as none
    return std::clamp(a, ZupHudRapi::AlphaMin(), 1.0f);
}

}  // namespace

bool ZupHudRapi::TataSetelan::Bawaan() const {
    return tampil && geser.x * geser.x + geser.y * geser.y < 1e-8f && std::abs(skala - 1.0f) < 0.001f;
}

std::string ZupHudRapi::KunciSimpan(bool jalan) { return std::string(KunciTata) + (jalan ? "JALAN" : "NAIK"); }

std::string ZupHudRapi::BarisTata(const std::string& kunci, const TataSetelan& s) {
    const Culture& inv = Culture::invariant();
    return kunci + "\t" + (s.tampil ? "1" : "0") + "\t" + NumberFormat::format(s.geser.x, "0.####", inv) + "\t" +
           NumberFormat::format(s.geser.y, "0.####", inv) + "\t" + NumberFormat::format(s.skala, "0.###", inv);
}

void ZupHudRapi::MuatSatu(bool jalan, PetaTata& peta, float& alpha) {
    peta.clear();
    PreferenceStore& p = PreferenceStore::shared();
    const std::string kunci = KunciSimpan(jalan);
    alpha = jepitAlpha(p.getFloat(kunci + "_ALPHA", 1.0f));
    const std::string teks = p.getString(kunci, "");
    if (teks.empty()) return;
    for (std::string_view baris : pisah(teks, '\n')) {
        const auto f = pisah(baris, '\t');
        if (f.size() < 5 || f[0].empty()) continue;
        const auto x = angka(f[2]), y = angka(f[3]), sk = angka(f[4]);
        if (!x || !y || !sk) continue;
        TataSetelan s;
        s.tampil = f[1] != "0";
        s.geser = {bulat(*x, 1e4f), bulat(*y, 1e4f)};
        s.skala = std::clamp(bulat(*sk, 1e3f), TataSkalaMin, TataSkalaMaks);
        peta[std::string(f[0])] = s;
    }
}

void ZupHudRapi::SimpanSatu(bool jalan, const PetaTata& peta, float alpha) {
    std::string teks;
    for (const auto& [kunci, s] : peta) {
        if (s.Bawaan()) continue;
        if (!teks.empty()) teks += '\n';
        teks += BarisTata(kunci, s);
    }
    PreferenceStore& p = PreferenceStore::shared();
    const std::string kunci = KunciSimpan(jalan);
    if (!teks.empty()) p.setString(kunci, teks);
    else p.deleteKey(kunci);
    if (alpha > 0.999f) p.deleteKey(kunci + "_ALPHA");
    else p.setFloat(kunci + "_ALPHA", alpha);
    ZupSimpanPrefs::Minta();
}

void ZupHudRapi::MuatTata() {
    MuatSatu(false, setNaik_, alphaNaik_);
    MuatSatu(true, setJalan_, alphaJalan_);
}

ZupHudRapi::TataSetelan& ZupHudRapi::Ambil(const std::string& kunci, bool dikunci) {
    TataSetelan& s = SetUntuk(editJalan_)[kunci];
    if (dikunci) s.tampil = true;
    return s;
}

void ZupHudRapi::ResetElemenTata(const std::string& kunci) { SetUntuk(editJalan_)[kunci] = TataSetelan{}; }

void ZupHudRapi::ResetSemuaTata() {
    SetUntuk(editJalan_).clear();
    AlphaUntuk(editJalan_) = 1.0f;
}

void ZupHudRapi::SetAlphaEdit(float alpha) { AlphaUntuk(editJalan_) = jepitAlpha(alpha); }

}  // namespace zup::game
