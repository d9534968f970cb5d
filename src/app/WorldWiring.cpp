#include "app/WorldWiring.h"

#include "game/camera/cinematic/CinemaLook.h"
#include "game/graphics/OptimasiKentang.h"
#include "game/graphics/ZupMenuGrafik.h"
#include "game/online/KlienMabar.h"
#include "game/pose/RagdollActivator.h"
#include "game/race/BalapPenonton.h"
#include "game/race/PenontonDaftar.h"
#include "game/race/PenontonGerak.h"
#include "game/race/RaceManager.h"
#include "game/world/LiteTrafficManager.h"
#include "game/world/ZupNpcHidup.h"
#include "game/world/ZupTitikNpc.h"
#include "game/world/WeatherManager.h"
#include "game/world/WeatherNetworkSync.h"
#include "game/world/ZupTetesLayar.h"
#include "platform/core/GameObject.h"
#include "platform/physics/components/ColliderComponent.h"

namespace zup::app {

void wireWorld() {
    game::WeatherManager::TierPerangkat = [] {
        const game::OptimasiKentang* o = game::OptimasiKentang::Instance;
        return o && o->kategoriTerpilih ? o->kategoriTerpilih->prioritas : -1;
    };
    game::RaceManager::kait().balapMulai = [] {
        if (game::LiteTrafficManager* m = game::LiteTrafficManager::Instance.get()) m->MatikanUntukBalap();
    };
    game::ZupTitikNpc::MuatDaftar = []() -> std::optional<game::ZupTitikNpc::Daftar> {
        const auto d = game::PenontonDaftar::Muat();
        if (!d || !d->adaSlot) return std::nullopt;
        game::ZupTitikNpc::Daftar out;
        for (const auto& s : d->slot) out.slot.push_back({s.nama, s.aktif});
        return out;
    };
    game::ZupTitikNpc::MuatModel = [](const std::string& nama) { return game::PenontonDaftar::MuatPrefab(nama); };
    game::ZupTitikNpc::BuangGerakPenonton = [](GameObject& model) {
        for (game::PenontonGerak* g : model.getComponentsInChildren<game::PenontonGerak>(true)) destroyImmediate(g);
    };
    game::ZupTitikNpc::TierBalap = [] { return game::BalapPenonton::TierBalap(); };
    game::ZupNpcHidup::LemparPemain = [](GameObject& motor) {
        std::vector<game::ZupNpcRagdoll::Asing> out;
        auto* r = motor.getComponentInChildren<game::RagdollActivator>(true);
        if (!r) r = motor.getComponentInParent<game::RagdollActivator>(true);
        if (!r) return out;
        r->ForceActivateRagdoll();
        if (GameObject* badan = r->characterRagdollInstance.get())
            for (ColliderComponent* c : badan->getComponentsInChildren<ColliderComponent>(true))
                if (Collider* col = c->collider()) out.push_back({c, col});
        return out;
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
