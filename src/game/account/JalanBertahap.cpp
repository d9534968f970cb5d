/*
 * Drives a walk by calling Langkah until a step answers something other than Lanjut, or until the
 * time budget is used up.
 */
#include "game/account/JalanBertahap.h"

#include <chrono>

namespace zup::game {

JalanBertahap::Hasil JalanBertahap::JalankanSekaligus() {
    for (;;) {
        const Hasil h = Langkah();
        if (h != Hasil::Lanjut) return h;
    }
}

JalanBertahap::Hasil JalanBertahap::JalankanIrisan(double anggaranMs) {
    using Jam = std::chrono::steady_clock;
    const auto mulai = Jam::now();
    for (;;) {
        const Hasil h = Langkah();
        if (h != Hasil::Lanjut) return h;
        const double ms = std::chrono::duration<double, std::milli>(Jam::now() - mulai).count();
        // Tested after the step, so even a zero budget moves the walk forward.
        if (ms >= anggaranMs) return Hasil::Lanjut;
    }
}

}  // namespace zup::game
