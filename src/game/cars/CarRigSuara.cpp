// The car's two loops, computed in code: the engine, whose revs come from the
// source's pitch, and the tyres' squeal, heard only when they slip. Both last
// one second and every tone in them is a whole number of hertz, so the loop
// joins without a seam; their noise is cross-faded over the join instead.
#include <algorithm>
#include <cmath>

#include "game/cars/CarRig.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Random.h"

namespace zup::game {
namespace {

constexpr int HZ = CarRig::SUARA_HZ;
constexpr double DUA_PI = 6.283185307179586;
constexpr size_t KLIP = HZ, SILANG = HZ / 4, KERJA = KLIP + SILANG;

std::shared_ptr<AudioClip> klip(const char* nama, const std::vector<double>& s, float puncak) {
    return AudioClip::createAtPeak(nama, std::vector<float>(s.begin(), s.end()), 1, HZ, puncak);
}

// Noise for a little more than a second, its tail faded over its head, so the
// one-second loop carries on where it ended.
std::vector<double> derauMelingkar(uint32_t benih, double lolosRendah, double lolosTinggi) {
    Random acak(benih);
    std::vector<double> kerja(KERJA);
    double rendah = 0, rendahLagi = 0;
    for (double& v : kerja) {
        const double r = std::min(double(acak.value()), 0.9999999) * 2 - 1;
        rendah += (r - rendah) * lolosRendah;
        rendahLagi += (rendah - rendahLagi) * lolosTinggi;
        // The slower follower taken away leaves a band between the two.
        v = rendah - rendahLagi;
    }
    std::vector<double> s(KLIP);
    for (size_t j = 0; j < KLIP; ++j) {
        const double w = j < SILANG ? double(j) / SILANG : 1;
        s[j] = w * kerja[j] + (1 - w) * (j < SILANG ? kerja[j + KLIP] : 0);
    }
    return s;
}

}  // namespace

std::shared_ptr<AudioClip> CarRig::BuatSuaraMesin() {
    // A four-cylinder's firing note with its harmonics, strongest where the
    // exhaust booms, a slight unevenness between cylinder pairs and a puff of
    // noise on each firing.
    constexpr int HARMONIK = 30;
    Random acak(31);
    double fasa[HARMONIK + 1];
    for (double& f : fasa) f = acak.value() * DUA_PI;
    const std::vector<double> derau = derauMelingkar(47, 0.35, 0.02);
    std::vector<double> s(KLIP);
    for (size_t i = 0; i < KLIP; ++i) {
        const double t = double(i) / HZ;
        double nada = 0;
        for (int k = 1; k <= HARMONIK; ++k) {
            const double hz = k * double(SUARA_MESIN_HZ);
            const double dengung = 1 + 1.2 * std::exp(-std::pow((hz - 320) / 140, 2));
            nada += dengung / std::pow(k, 0.9) * std::sin(DUA_PI * hz * t + fasa[k]);
        }
        nada *= 1 + 0.12 * std::sin(DUA_PI * (SUARA_MESIN_HZ / 2) * t);
        const double putaran = std::fmod(t * SUARA_MESIN_HZ, 1.0);
        const double letupan = std::exp(-putaran / 0.18);
        s[i] = std::tanh(0.9 * (nada + 0.9 * letupan * derau[i]));
    }
    return klip("MobilMesin", s, 0.8f);
}

std::shared_ptr<AudioClip> CarRig::BuatSuaraBan() {
    // Rubber scrubbing the road: a wavering squeal over a hiss.
    const std::vector<double> desis = derauMelingkar(59, 0.6, 0.15);
    constexpr double GOYANG = 7, SIMPANG = 45, KASAR = 13;
    std::vector<double> s(KLIP);
    for (size_t i = 0; i < KLIP; ++i) {
        const double t = double(i) / HZ;
        const double fasa = DUA_PI * SUARA_BAN_HZ * t + SIMPANG / GOYANG * std::sin(DUA_PI * GOYANG * t);
        const double jerit = std::sin(fasa) + 0.3 * std::sin(2 * fasa + 0.7);
        const double naikTurun = 0.75 + 0.25 * std::sin(DUA_PI * KASAR * t);
        s[i] = naikTurun * jerit + 1.1 * desis[i];
    }
    return klip("MobilBan", s, 0.6f);
}

const std::shared_ptr<AudioClip>& CarRig::SuaraMesin() {
    static const std::shared_ptr<AudioClip> sekali = BuatSuaraMesin();
    return sekali;
}

const std::shared_ptr<AudioClip>& CarRig::SuaraBan() {
    static const std::shared_ptr<AudioClip> sekali = BuatSuaraBan();
    return sekali;
}

}  // namespace zup::game
