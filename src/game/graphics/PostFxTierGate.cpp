/*
 * Adjusts one scene volume's effects package to the current quality level or to the menu's
 * graphics choice. After start, update waits briefly, then FindPostFxVolume picks the volume and
 * captures its values, and Terapkan writes the resulting state. Later updates can call Terapkan
 * again when the level or the menu version differs from the last one applied. Whatever a pass
 * gives back comes from the captured originals, so the capture has to happen before the first
 * write.
 */
#include "game/graphics/PostFxTierGate.h"

#include <cstdio>
#include <memory>
#include <string>

#include "game/graphics/ZupMenuGrafik.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[PostFxTierGate] ";

// Prints three decimals, then drops trailing zeros and a bare point: 0.18 becomes 0.180 and then
// 0.18, while 1 becomes 1.000 and then 1.
std::string tigaDesimal(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    std::string t = b;
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

}  // namespace

PaketEfek* PostFxTierGate::Efek() const {
    VolumeComponent* v = postFxVolume.get();
    if (!v || !v->volume.profile || !v->volume.profile->paketEfek) return nullptr;
    return &*v->volume.profile->paketEfek;
}

bool PostFxTierGate::FindPostFxVolume() {
    if (!postFxVolume.get()) {
        for (VolumeComponent* v : findObjectsOfType<VolumeComponent>(true))
            if (v->volume.profile && v->volume.profile->paketEfek) {
                postFxVolume = v;
                break;
            }
        if (!postFxVolume.get()) {
            if (verboseLog) Log::warning(std::string(TAG) + "ga ada volume dengan efek paket di scene");
            return false;
        }
    }
    VolumeComponent* v = postFxVolume.get();
    // The volume's own copy: a profile shared with other volumes stays as it was.
    if (!_captured && v->volume.profile) v->volume.profile = std::make_shared<VolumeProfile>(*v->volume.profile);
    PaketEfek* e = Efek();
    if (!e) {
        if (verboseLog) Log::warning(std::string(TAG) + "volume " + v->gameObject().name() + " ga punya override efek paket");
        return false;
    }
    // Captured once only: after the first Terapkan these fields hold the gate's own writes, and a
    // second capture would take those for the originals.
    if (!_captured) {
        _captured = true;
        _origBloom = e->bloomIntensity.value;
        _origBloomOv = e->bloomIntensity.overrideState;
        _origDoF = e->depthOfField.value;
        _origDoFOv = e->depthOfField.overrideState;
        _origSunFlaresOv = e->sunFlaresIntensity.overrideState;
        _origDisabled = e->disable.value;
        _origLensDirt = e->lensDirtIntensity.value;
        _origLensDirtOv = e->lensDirtIntensity.overrideState;
    }
    return true;
}

void PostFxTierGate::Terapkan() {
    if (!Efek() && !FindPostFxVolume()) return;
    PaketEfek& e = *Efek();
    const int q = QualityLevel::current();
    _lastLevel = q;
    _lastVersiGrafik = ZupMenuGrafik::Versi;
    const bool m = ZupMenuGrafik::PakaiSetelan();
    const int efek = m ? ZupMenuGrafik::EfekDipakai() : -1;
    // Under the menu, choice 0 switches everything off. Otherwise the level decides, and a
    // negative threshold turns that rule off. With the default of 0, level 0 is all off and level
    // 1 goes on to the heavy-effects test below.
    const bool semuaMati = m ? efek == 0 : disableAllAtOrBelowLevel >= 0 && q <= disableAllAtOrBelowLevel;
    const std::string awal = std::string(TAG) + "q=" + std::to_string(q) + " (" + QualityLevel::name(q) + ") → ";
    e.disable.overrideState = true;
    if (semuaMati) {
        e.disable.value = true;
        if (verboseLog) Log::info(awal + "efek MATI semua");
        return;
    }
    // Undoes an earlier all-off pass, which leaves by the return above with the disable value
    // still true.
    e.disable.value = _origDisabled;
    const bool beratMati = m ? efek < 2 : q <= maxLevelToKillHeavy;
    if (killSunFlares) {
        e.sunFlaresIntensity.value = 0;
        e.sunFlaresIntensity.overrideState = _origSunFlaresOv;
    }
    if (killBloom) {
        if (beratMati) {
            e.bloomIntensity.override(0);
        } else {
            e.bloomIntensity.overrideState = _origBloomOv;
            e.bloomIntensity.value = _origBloom;
        }
    }
    if (killDoF) {
        if (beratMati) {
            e.depthOfField.override(false);
        } else {
            e.depthOfField.overrideState = _origDoFOv;
            e.depthOfField.value = _origDoF;
        }
    }
    bool lensDirtMati = false;
    // Has to follow the bloom branch because it replaces that result: the full choice shows bloom
    // even where the scene had none, so a captured 0 becomes bloomPenuh, 0.18 by default.
    if (m && efek > 1) {
        e.bloomIntensity.override(_origBloom > 0 ? _origBloom : bloomPenuh);
        lensDirtMati = matiinLensDirtPasPenuh;
    }
    if (lensDirtMati) {
        e.lensDirtIntensity.override(0);
    } else {
        e.lensDirtIntensity.overrideState = _origLensDirtOv;
        e.lensDirtIntensity.value = _origLensDirt;
    }
    if (!verboseLog) return;
    std::string hasil = m ? (efek > 1 ? "Penuh → bloom NYALA" : "Sedang → bloom/DoF mati")
                          : (beratMati ? "🐌 RENDAH → efek berat MATI" : "profil apa adanya");
    const std::string bloom = e.bloomIntensity.overrideState ? tigaDesimal(e.bloomIntensity.value) : "ga dicentang (mati)";
    Log::info(awal + hasil + ", sun flares 0, bloom " + bloom);
}

void PostFxTierGate::start() {
    _mulai = true;
    _tungguFrame = 2;
}

void PostFxTierGate::update() {
    if (!_mulai) return;
    if (_tungguFrame > 0) {
        // The scene's volumes settle over the first frame; the gate looks one frame later.
        --_tungguFrame;
        if (_tungguFrame == 0) {
            // Called even if a volume was assigned beforehand: Terapkan skips the search when Efek
            // already answers, so this call is what makes the private copy and captures the
            // originals before anything is written.
            FindPostFxVolume();
            Terapkan();
        }
        return;
    }
    if (liveUpdateOnQualityChange &&
        (QualityLevel::current() != _lastLevel || ZupMenuGrafik::Versi != _lastVersiGrafik))
        Terapkan();
}

}  // namespace zup::game
