/*
 * Turns the per-item adjustments of one body into a single text code and back. Tulis drops records
 * that carry nothing and picks the shortest number list that holds the rest; Baca parses that list
 * by position and stores each record through Atur. Both directions therefore depend on the same
 * order of numbers.
 */
#include "game/avatar/DataAtur.h"

#include <cmath>

#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

constexpr float kAmbang = 1e-5f;

// NaN compares false here and so counts as not set, while infinity counts as set; that is why
// Tulis asks Hingga as well as Netral.
bool diisi(float v) { return std::fabs(v) > kAmbang; }

std::string angka(float v) {
    // Rounding to four places multiplies first: a value that large has no places
    // to keep, and the product would overflow to infinity.
    const float bulat = std::fabs(v) < 1e30f ? std::round(v * 10000.0f) / 10000.0f : v;
    // Rounding -0.00002 gives minus zero, which equals 0 and is replaced by plain zero.
    return NumberFormat::format(bulat == 0.0f ? 0.0f : bulat, "0.####", Culture::invariant());
}

}  // namespace

float DataAtur::Bagian(int i) const {
    switch (i) {
        case 0: return lgLengan;
        case 1: return lgBadan;
        case 2: return lgPinggang;
        case 3: return lgKaki;
        default: return ujung;
    }
}

// The cases must match those of Bagian, or a zone would be read back from another field.
void DataAtur::AturBagian(int i, float v) {
    switch (i) {
        case 0: lgLengan = v; break;
        case 1: lgBadan = v; break;
        case 2: lgPinggang = v; break;
        case 3: lgKaki = v; break;
        default: ujung = v; break;
    }
}

bool DataAtur::Netral() const {
    return !diisi(geser.x) && !diisi(geser.y) && !diisi(geser.z) && !diisi(putar.x) && !diisi(putar.y) &&
           !diisi(putar.z) && !diisi(skala - 1) && !diisi(longgar) && !diisi(lgLengan) && !diisi(lgBadan) &&
           !diisi(lgPinggang) && !diisi(lgKaki) && !diisi(ujung) && kulit == 0;
}

bool DataAtur::Hingga() const {
    const float v[] = {geser.x, geser.y, geser.z, putar.x, putar.y, putar.z, skala,
                       longgar, lgLengan, lgBadan, lgPinggang, lgKaki, ujung};
    for (float f : v)
        if (!std::isfinite(f)) return false;
    return true;
}

std::string KodeAtur::Tulis(const DaftarAtur& daftar) {
    std::string out;
    for (const auto& [id, d] : daftar) {
        if (id.empty() || d.Netral() || !d.Hingga()) continue;
        std::vector<float> n = {d.geser.x, d.geser.y, d.geser.z, d.putar.x, d.putar.y, d.putar.z, d.skala};
        const bool zona = diisi(d.lgLengan) || diisi(d.lgBadan) || diisi(d.lgPinggang) || diisi(d.lgKaki) || diisi(d.ujung);
        // Positions are fixed, so a later value needs all those before it: 7 numbers, 8 with
        // longgar alone, 13 with a zone, 14 with kulit. A kulit of 5 on an otherwise neutral
        // record gives "id=0,0,0,0,0,0,1,0,0,0,0,0,0,5".
        if (d.kulit != 0 || zona) {
            n.insert(n.end(), {d.longgar, d.lgLengan, d.lgBadan, d.lgPinggang, d.lgKaki, d.ujung});
        } else if (diisi(d.longgar)) {
            n.push_back(d.longgar);
        }
        std::string e = id + "=";
        for (size_t i = 0; i < n.size(); ++i) e += (i ? "," : "") + angka(n[i]);
        if (d.kulit != 0) e += "," + std::to_string(d.kulit);
        out += (out.empty() ? "" : ";") + e;
    }
    return out;
}

DaftarAtur KodeAtur::Baca(std::string_view kode) {
    DaftarAtur out;
    for (std::string_view entri : StringUtil::split(kode, ";")) {
        // The last "=" divides the entry, so an id may itself contain one.
        const size_t sama = entri.rfind('=');
        if (sama == std::string_view::npos || sama == 0) continue;
        std::vector<float> n;
        bool bagus = true;
        for (std::string_view t : StringUtil::split(entri.substr(sama + 1), ",")) {
            auto v = NumberParse::parseFloat(t, Culture::invariant(), NumberStyle::Float);
            if (!v) {
                bagus = false;
                break;
            }
            n.push_back(*v);
        }
        if (!bagus || n.size() < 7) continue;
        // Numbers a shorter entry leaves out read as 0, the neutral value of these fields.
        auto ambil = [&](size_t i) { return i < n.size() ? n[i] : 0.0f; };
        DataAtur d;
        d.geser = {n[0], n[1], n[2]};
        d.putar = {n[3], n[4], n[5]};
        d.skala = n[6] <= 0 ? 1.0f : n[6];
        d.longgar = ambil(7);
        d.lgLengan = ambil(8);
        d.lgBadan = ambil(9);
        d.lgPinggang = ambil(10);
        d.lgKaki = ambil(11);
        d.ujung = ambil(12);
        // Passing through float loses nothing: all the flags plus 1 make 16384, which a float
        // holds exactly.
        d.kulit = static_cast<int>(std::lround(ambil(13)));
        // For a repeated id the later entry wins in the earlier one's place, and a neutral one
        // removes it.
        Atur(out, std::string(entri.substr(0, sama)), d);
    }
    return out;
}

// The pointer leads into the vector, so adding or erasing entries through Atur can leave it
// dangling.
const DataAtur* KodeAtur::Cari(const DaftarAtur& daftar, std::string_view id) {
    for (const auto& [k, d] : daftar)
        if (k == id) return &d;
    return nullptr;
}

void KodeAtur::Atur(DaftarAtur& daftar, const std::string& id, const DataAtur& data) {
    for (auto it = daftar.begin(); it != daftar.end(); ++it) {
        if (it->first != id) continue;
        if (data.Netral()) {
            // The erase invalidates the iterator, so the loop must not go on; the return below
            // ends it.
            daftar.erase(it);
        } else {
            it->second = data;
        }
        return;
    }
    if (!data.Netral()) daftar.emplace_back(id, data);
}

}  // namespace zup::game
