/*
 * Fills the lobby look's callbacks with the state of the studio, dyno room, placement editor and
 * room client, and hands its object and level back to the dyno room and the neon lights. Values
 * are read when a callback runs, not when it is wired, so later changes show through.
 */
#include "app/GrafikLobiWiring.h"

#include "game/dyno/DynoRuang.h"
#include "game/dyno/ZupStudioLobi.h"
#include "game/fitment/FitmentManager.h"
#include "game/graphics/ZupGrafikLobi.h"
#include "game/online/KlienMabar.h"
#include "game/photo/ZupNeonLobi.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetClient.h"

namespace zup::app {

void wireGrafikLobi() {
    using game::ZupGrafikLobi;
    ZupGrafikLobi::Kait& k = ZupGrafikLobi::kait();
    k.studioAktif = [] { return game::ZupStudioLobi::Aktif(); };
    k.dynoGrafikLobi = [] { return game::DynoRuang::GRAFIK_LOBI; };
    k.dynoKamera = [] { return game::DynoRuang::KameraAktif(); };
    k.dynoTitikFokus = [](Vector3& titik) { return game::DynoRuang::TitikFokusLayar(titik); };
    k.fitmentModeAktif = [] {
        const game::FitmentManager* f = game::FitmentManager::Instance.get();
        // No editor instance counts as the mode being off.
        return f && f->ModeAktif();
    };
    k.dalamRoom = [] {
        const NetClient* c = game::KlienMabar::adaKlien();
        // A client alone is not enough: it must also be connected, ready and in a room.
        return c && c->isConnectedAndReady() && c->inRoom();
    };
    game::DynoRuang::kait().grafikLobi = []() -> GameObject* {
        ZupGrafikLobi* g = ZupGrafikLobi::Instance.get();
        return g ? &g->gameObject() : nullptr;
    };
    game::DynoRuang::kait().tingkatGrafik = [] { return ZupGrafikLobi::Tingkat(); };
    game::ZupNeonLobi::kait().tingkatGrafik = [] { return ZupGrafikLobi::Tingkat(); };
}

}  // namespace zup::app
