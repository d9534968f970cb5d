// The train's three sounds, computed once when the train is set up: the
// crossing bell, the two-tone horn and the rolling rumble with wheel clacks.
#include <algorithm>
#include <cmath>

#include "game/world/ZupKeretaJalan.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Random.h"

namespace zup::game {
namespace {

constexpr double HZ = ZupKeretaJalan::HZ;

double pukulan(double c) {
    return std::exp(-c / 0.14) * (std::sin(6572.212 * c) + 0.55 * std::exp(-c / 0.05) * std::sin(18139.305 * c) +
                                  0.3 * std::exp(-c / 0.03) * std::sin(35489.945 * c));
}

}  // namespace

std::shared_ptr<AudioClip> ZupKeretaJalan::BuatBel() {
    std::vector<float> s(HZ);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / HZ;
        double v = 0;
        // Two strikes a second; ages wrap so the one-second loop joins without a seam.
        for (double umur : {t + 0.5, t, t - 0.5}) {
            if (umur < 0) umur += 1;
            if (umur >= 0 && umur <= 1) v += pukulan(umur);
        }
        s[i] = float(v);
    }
    return AudioClip::createAtPeak("KeretaBel", std::move(s), 1, ZupKeretaJalan::HZ, 0.8f);
}

std::shared_ptr<AudioClip> ZupKeretaJalan::BuatKlakson(const std::vector<float>& tiup) {
    const double akhir = tiup.empty() ? 0.0 : double(tiup.back());
    const long n = long(std::ceil((akhir + 0.3) * HZ));
    // Too short a list still gives a clip, so a sound source handed it never meets a null.
    if (n < 1) return AudioClip::createEmpty("KeretaKlakson", 1, ZupKeretaJalan::HZ);
    std::vector<float> s(static_cast<size_t>(n));
    double fasa1 = 0, fasa2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / HZ;
        double A = 0, umur = 0;
        for (size_t k = 0; k + 1 < tiup.size(); k += 2) {
            const double mulai = tiup[k], selesai = tiup[k + 1];
            if (t < mulai || t > selesai + 0.2) continue;
            double level = std::clamp((t - mulai) / 0.05, 0.0, 1.0);
            if (t > selesai) level *= std::exp(-(t - selesai) / 0.06);
            if (level > A) {
                A = level;
                umur = t - mulai;
            }
        }
        // Each blast starts a little flat and settles.
        const double g = 1 - 0.035 * std::exp(-umur / 0.08);
        fasa1 += 1954.0707 * g / HZ;
        fasa2 += 2324.7786 * g / HZ;
        double x = 0;
        for (int k = 1; k <= 7; ++k) x += (std::sin(k * fasa1) + std::sin(k * fasa2)) / k;
        s[i] = float(A * std::tanh(0.8 * x));
    }
    return AudioClip::createAtPeak("KeretaKlakson", std::move(s), 1, ZupKeretaJalan::HZ, 0.9f);
}

std::shared_ptr<AudioClip> ZupKeretaJalan::BuatGemuruh() {
    constexpr size_t KERJA = 55125, KLIP = 44100, SILANG = 11025;
    constexpr double ketuk[] = {0.1, 0.22, 1.1, 1.22, 2.1};
    Random acak(5);  // the same rumble at every start
    std::vector<double> buf(KERJA);
    double pertama = 0, kedua = 0;
    for (size_t i = 0; i < KERJA; ++i) {
        const double r = std::min(double(acak.value()), 0.9999999) * 2 - 1;
        pertama += (r - pertama) * 0.03;
        kedua += (pertama - kedua) * 0.03;
        double v = 1.2 * pertama + 6 * kedua;
        const double t = double(i) / HZ;
        for (double tau : ketuk) {
            const double b = t - tau;
            if (b >= 0 && b < 0.08) v += 0.35 * std::exp(-b / 0.015) * std::sin(596.90265 * b);
        }
        buf[i] = v;
    }
    std::vector<float> s(KLIP);
    for (size_t j = 0; j < KLIP; ++j) {
        if (j < SILANG) {
            const double w = double(j) / SILANG;
            s[j] = float(w * buf[j] + (1 - w) * buf[j + KLIP]);
        } else {
            s[j] = float(buf[j]);
        }
    }
    return AudioClip::createAtPeak("KeretaGemuruh", std::move(s), 1, ZupKeretaJalan::HZ, 0.7f);
}

}  // namespace zup::game
