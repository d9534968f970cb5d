#include "game/chassis/ZupSpanduk.h"

#include "platform/log/Log.h"

namespace zup::game {

void ZupSpanduk::Peringatan(const std::string& teks, float detik) {
    if (teks.empty()) return;
    terakhir_ = teks;
    lamaTerakhir_ = detik;
    // The banner logs what it shows; unset, the log is all there is.
    if (peringatan) peringatan(teks, detik);
    else Log::info("[Peringatan] " + std::to_string(static_cast<int>(detik)) + " dtk: " + teks);
}

void ZupSpanduk::Toast(const std::string& teks, float detik) {
    if (teks.empty()) return;
    if (toast) toast(teks, detik);
    else Log::info("[Peringatan] toast: " + teks);
}

}  // namespace zup::game
