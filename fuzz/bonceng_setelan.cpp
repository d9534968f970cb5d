// Cargo placement records, stored per bike and received inside other
// players' cargo strings: whatever parses lies within the fields' ranges, and
// its text reads back to the same text.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "game/pillion/BoncengSetelan.h"

using namespace zup;
using namespace zup::game;

namespace {

bool dalam(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);
    BoncengSetelan::Isi isi;
    if (!BoncengSetelan::Urai(text, isi)) {
        if (!isi.Bawaan()) std::abort();
        return 0;
    }
    if (!dalam(isi.maju, -0.25f, 0.25f) || !dalam(isi.naik, -0.1f, 0.25f) || !dalam(isi.samping, -0.2f, 0.2f) ||
        !dalam(isi.skala, 0.5f, 1.6f) || !dalam(isi.jok, -20, 30) || !dalam(isi.putar, -180, 180) ||
        !dalam(isi.miring, -45, 45) || !dalam(isi.condong, -30, 30))
        std::abort();
    const std::string sekali = BoncengSetelan::Teks(isi);
    BoncengSetelan::Isi lagi;
    if (!BoncengSetelan::Urai(sekali, lagi) || BoncengSetelan::Teks(lagi) != sekali) std::abort();
    return 0;
}
