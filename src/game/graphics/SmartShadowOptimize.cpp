/*
 * Records the original shadow settings of the scene's renderers and reapplies them according to
 * the menu's shadow level. Inventaris walks the renderers over several frames; Catet stores each
 * one's originals and passes it to Atur, which applies the level. TerapkanUlangSemua repeats that
 * last step for every enabled instance, working from the stored values, so a level can go up again
 * without loss.
 */
#include "game/graphics/SmartShadowOptimize.h"

#include <algorithm>

#include "game/graphics/RemoteRenderOptimizer.h"
#include "game/graphics/ZupMenuGrafik.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

// Judged by the tag of the topmost object, so a part deep inside a player's bike counts as the
// player's.
bool MilikPemain(const Component& c) {
    const GameObject& atas = c.transform().root().gameObject();
    return atas.compareTag("PlayerMotor") || atas.compareTag("Player");
}

}  // namespace

bool SmartShadowOptimize::AdaDiScene() { return !_semua.empty(); }

int SmartShadowOptimize::TingkatBayangan() {
    return ZupMenuGrafik::PakaiSetelan() ? ZupMenuGrafik::BayanganDipakai() : 0;
}

void SmartShadowOptimize::TerapkanUlangSemua() {
    const int tingkat = TingkatBayangan();
    for (SmartShadowOptimize* s : _semua)
        for (std::size_t i = 0; i < s->_rend.size(); ++i) s->Atur(i, tingkat);
}

void SmartShadowOptimize::onEnable() {
    if (std::find(_semua.begin(), _semua.end(), this) == _semua.end()) _semua.push_back(this);
}

void SmartShadowOptimize::onDisable() { std::erase(_semua, this); }

// The index addresses four parallel vectors that Catet fills together. Level 0 or below removes
// casting and receiving, level 1 lets only player-owned renderers cast, and higher levels restore
// both originals.
void SmartShadowOptimize::Atur(std::size_t i, int tingkat) {
    if (i >= _rend.size()) return;
    MeshRendererData* d = RemoteRenderOptimizer::Data(_rend[i].get());
    if (!d) return;  // gone with its object
    if (tingkat <= 0) {
        d->shadowCastingMode = ShadowCastingMode::Off;
        d->receiveShadows = false;
    } else if (tingkat == 1) {
        d->receiveShadows = _terimaAsli[i];
        d->shadowCastingMode = _milikPemain[i] ? _castAsli[i] : ShadowCastingMode::Off;
    } else {
        d->receiveShadows = _terimaAsli[i];
        d->shadowCastingMode = _castAsli[i];
    }
}

void SmartShadowOptimize::Catet(Component* renderer) {
    const MeshRendererData* d = renderer ? RemoteRenderOptimizer::Data(renderer) : nullptr;
    if (!d) return;
    _rend.emplace_back(renderer);
    // The originals must be read before Atur runs, because it overwrites both fields.
    _castAsli.push_back(d->shadowCastingMode);
    _terimaAsli.push_back(d->receiveShadows);
    _milikPemain.push_back(MilikPemain(*renderer));
    Atur(_rend.size() - 1, TingkatBayangan());
}

Routine SmartShadowOptimize::Inventaris() {
    // While the graphics choice is switched off the scenes keep the shadows they were built with.
    if (!ZupMenuGrafik::FITUR_AKTIF) co_return;
    co_await endOfFrame();
    // Spread over frames so a big scene's first frames stay smooth.
    const auto mesh = findObjectsOfType<MeshRenderer>();
    for (std::size_t i = 0; i < mesh.size(); ++i) {
        Catet(mesh[i]);
        // The remainder is also 0 for the first item, so 250 meshes pause three times, after
        // indices 0, 100 and 200.
        if (i % 100 == 0) {
            ++_jedaDitunggu;
            co_await nextFrame();
        }
    }
    const auto kulit = findObjectsOfType<SkinnedMeshRenderer>();
    for (std::size_t i = 0; i < kulit.size(); ++i) {
        Catet(kulit[i]);
        if (i % 50 == 0) {
            ++_jedaDitunggu;
            co_await nextFrame();
        }
    }
    _selesai = true;
    // Lights come last, once every renderer found has been handled. Without the menu's choice the
    // level is 0, and the lights' own shadows are switched off to match.
    if (ZupMenuGrafik::PakaiSetelan()) {
        ZupMenuGrafik::TerapkanBayanganLampu();
    } else {
        for (Light* l : findObjectsOfType<Light>()) l->shadows = LightShadows::None;
    }
}

}  // namespace zup::game
