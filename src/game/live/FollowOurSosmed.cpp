/*
 * Gives each complete entry's button a click handler at start that logs and opens its link; an
 * entry without a button or link is logged and skipped.
 */
#include "game/live/FollowOurSosmed.h"

#include "platform/device/LinkOpener.h"
#include "platform/log/Log.h"

namespace zup::game {

void FollowOurSosmed::BukaLinkSosmed(const std::string& alamat) {
    Log::info("Membuka Link: " + alamat);
    LinkOpener::open(alamat);
}

void FollowOurSosmed::start() {
    for (const SosmedData& s : sosmedList) {
        Button* b = s.sosmedButton.get();
        if (!b || s.urlLink.empty()) {
            Log::warning("⚠️ Woy Bang! " + s.namaSosmed + " Button-nya belum dimasukin atau Link-nya kosong!");
            continue;
        }
        // Earlier listeners go first, so a button listed twice opens only the later link.
        b->onClick().removeAllListeners();
        b->onClick().addListener([alamat = s.urlLink] { BukaLinkSosmed(alamat); });
    }
}

}  // namespace zup::game
