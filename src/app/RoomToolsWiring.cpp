/*
 * Fills the hooks of ZupKickPemain, ZupBengkel and ScoreboardManager with lambdas that look up the
 * free camera, the fitment manager and the stats tracker at each call, so an absent one reads as
 * off or as no statistics.
 */
#include "app/RoomToolsWiring.h"

#include "game/bengkel/ZupBengkel.h"
#include "game/camera/FreeCamMode.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/fitment/FitmentManager.h"
#include "game/netsync/PlayerStatsTracker.h"
#include "game/online/ScoreboardManager.h"
#include "game/online/ZupKickPemain.h"

namespace zup::app {

void wireRoomTools() {
    using game::ZupKickPemain;
    ZupKickPemain::Kait& k = ZupKickPemain::kait();
    k.kameraBebas = [] {
        const game::FreeCamMode* f = game::FreeCamMode::Instance.get();
        return f && f->IsActive();
    };
    k.modeFitment = [] {
        const game::FitmentManager* f = game::FitmentManager::Instance.get();
        return f && f->ModeAktif();
    };
    // The scene is searched once per call, but each returned probe reads isActive anew. A probe
    // holds a Ref, so a camera that is gone answers false.
    k.cariSinema = [] {
        std::vector<std::function<bool()>> kamera;
        for (game::CinematicCam* c : findObjectsOfType<game::CinematicCam>()) {
            Ref<game::CinematicCam> r = c;
            kamera.push_back([r] {
                const game::CinematicCam* cc = r.get();
                return cc && cc->isActive;
            });
        }
        return kamera;
    };
    game::ZupBengkel::Kait& b = game::ZupBengkel::kait();
    // These are copied from k, so k's three hooks must be filled first.
    b.kameraBebas = k.kameraBebas;
    b.modeFitment = k.modeFitment;
    b.cariSinema = k.cariSinema;
    game::ScoreboardManager::Kait& s = game::ScoreboardManager::kait();
    // Without a tracker the answer is nullopt, which stays distinct from a streak of 0.
    s.statistik = []() -> std::optional<std::pair<int, int>> {
        const game::PlayerStatsTracker* t = game::PlayerStatsTracker::Instance.get();
        if (!t) return std::nullopt;
        return std::pair<int, int>{t->Streak(), t->RankIndex()};
    };
    s.hitungRank = [](float detik) { return game::PlayerStatsTracker::HitungRank(detik); };
}

}  // namespace zup::app
