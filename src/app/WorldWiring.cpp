#include "app/WorldWiring.h"

#include "game/camera/cinematic/CinemaLook.h"
#include "game/graphics/OptimasiKentang.h"
#include "game/graphics/ZupMenuGrafik.h"
#include "game/online/KlienMabar.h"
#include "game/race/RaceManager.h"
#include "game/world/LiteTrafficManager.h"
#include "game/world/WeatherManager.h"
#include "game/world/WeatherNetworkSync.h"
#include "game/world/ZupTetesLayar.h"
#include "platform/core/GameObject.h"

namespace zup::app {

void wireWorld() {
    game::WeatherManager::TierPerangkat = [] {
        const game::OptimasiKentang* o = game::OptimasiKentang::Instance;
        return o && o->kategoriTerpilih ? o->kategoriTerpilih->prioritas : -1;
    };
    game::RaceManager::kait().balapMulai = [] {
        if (game::LiteTrafficManager* m = game::LiteTrafficManager::Instance.get()) m->MatikanUntukBalap();
    };
    game::WeatherNetworkSync::Klien = [] { return game::KlienMabar::adaKlien(); };
    game::ZupTetesLayar::PilihanGrafik = []() -> std::optional<game::ZupTetesLayar::Pilihan> {
        if (!game::ZupMenuGrafik::PakaiSetelan()) return std::nullopt;
        const auto s = game::ZupMenuGrafik::Dipakai();
        if (!s) return std::nullopt;
        return game::ZupTetesLayar::Pilihan{s->dasar, s->efek};
    };
    game::ZupTetesLayar::CariSinema = [] {
        std::vector<game::ZupTetesLayar::Sinema> out;
        for (game::CinemaLook* c : findObjectsOfType<game::CinemaLook>(true))
            out.push_back({c->isActiveAndEnabled(), c->ModeEfekAktif(), c->HujanEfekNyala()});
        return out;
    };
}

}  // namespace zup::app
