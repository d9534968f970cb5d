/*
 * Holds the one shared set of optional callbacks and answers for the unset ones: an unset check
 * reads as false, an unset advert as not watched, an absent theme as the caller's own colour.
 */
#include "game/economy/EkonomiKait.h"

namespace zup::game {

EkonomiKait& EkonomiKait::kait() {
    static EkonomiKait k;
    return k;
}

void EkonomiKait::reset() {
    kait() = EkonomiKait{};
    // The event is a static member, so replacing the instance above leaves its listeners in place;
    // they need their own clear.
    OnTokenChanged.clear();
}

bool EkonomiKait::adaCloud() { return kait().cloudAda && kait().cloudAda(); }

bool EkonomiKait::kreator() { return kait().kreatorLokal && kait().kreatorLokal(); }

bool EkonomiKait::adaToken() { return kait().tokenAda && kait().tokenAda(); }

void EkonomiKait::mintaIklanHadiah(const std::string& alasan, std::function<void(bool)> selesai) {
    if (kait().iklanHadiah) {
        kait().iklanHadiah(alasan, std::move(selesai));
        return;
    }
    // Until adverts exist a rewarded request is never watched.
    if (selesai) selesai(false);
}

Color EkonomiKait::warna(TemaPeran peran, Color fallback) {
    if (kait().warnaTema && kait().temaAktif && kait().temaAktif()) return kait().warnaTema(peran, fallback);
    return fallback;
}

}  // namespace zup::game
