/*
 * Keeps one scene in line with the graphics choice through two routines and an event. The first
 * routine waits two frames, applies the choice, then repeats the camera work once a second, so a
 * main camera that appears later is covered too; the second measures the frame rate in four-second
 * windows. Cinematic mode arrives by event and, like the free camera, suspends the shortened far
 * distance. Camera values are remembered before they are changed, so they can be put back.
 */
#include "game/graphics/ZupMenuGrafikPenjaga.h"

#include <cmath>

#include "game/camera/FreeCamMode.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/graphics/ZupMenuGrafik.h"
#include "game/graphics/ZupMenuGrafikTombol.h"
#include "game/graphics/ZupMenuGrafikUI.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game {

namespace {

struct Gaya {
    float exposure, contrast, saturation;
};
constexpr Gaya kGaya[] = {{0, 0, 0}, {0.1f, 8, 18}, {0, 12, -8}, {-0.05f, 18, -14}};

bool hampirSama(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

void ZupMenuGrafikPenjaga::awake() { Ini = this; }

void ZupMenuGrafikPenjaga::onEnable() {
    if (berlangganan_) return;
    // The listener captures this, so onDisable must remove it by token; berlangganan_ keeps a
    // second enable from adding another.
    sinemaToken_ = CinematicCam::OnCinematicModeChanged().add([this](bool on) { PasSinema(on); });
    berlangganan_ = true;
}

void ZupMenuGrafikPenjaga::onDisable() {
    if (!berlangganan_) return;
    CinematicCam::OnCinematicModeChanged().remove(sinemaToken_);
    berlangganan_ = false;
}

void ZupMenuGrafikPenjaga::start() {
    startRoutine(SetelScene());
    startRoutine(PantauLag());
}

void ZupMenuGrafikPenjaga::onDestroy() {
    onDisable();
    // A newer guard may have registered itself already, so only the own entry is cleared.
    if (Ini == this) Ini = nullptr;
    BalikinPostProcess();
    if (_vol) _vol->volume.profile.reset();
    _vol = nullptr;
}

bool ZupMenuGrafikPenjaga::ModeKamera() const {
    if (_sinema) return true;
    FreeCamMode* f = FreeCamMode::Instance.get();
    return f && f->IsActive();
}

void ZupMenuGrafikPenjaga::PasSinema(bool aktif) {
    _sinema = aktif;
    TerapkanJarakKamera();
}

void ZupMenuGrafikPenjaga::SetJarak(int jarak) {
    _jarak = jarak;
    TerapkanJarakKamera();
}

void ZupMenuGrafikPenjaga::TerapkanJarakKamera() {
    const bool pendek = ZupMenuGrafik::PakaiSetelan() && (_jarak == 0 || _jarak == 1) && !ModeKamera();
    const float faktor = _jarak == 0 ? 0.6f : 0.8f;
    // While the gameplay look holds the distance it receives a factor instead; values written here
    // are put back once, then it is asked to write its own again.
    if (pegangJarakKamera && pegangJarakKamera()) {
        if (setKaliJarak) setKaliJarak(pendek ? faktor : 1.0f);
        if (_farAsli.empty()) return;
        for (auto& [_, v] : _farAsli)
            if (Camera* c = v.first.get()) c->farClipPlane = v.second;
        _farAsli.clear();
        if (mintaTulisUlangKamera) mintaTulisUlangKamera();
        return;
    }
    if (pendek) {
        Camera* cam = Camera::main();
        if (!cam) return;
        auto it = _farAsli.find(cam);
        // Keeps the original distance from the first visit, so repeated calls do not shrink it
        // further. A dead Ref means the address now belongs to another camera, and its value is
        // read afresh.
        if (it == _farAsli.end() || !it->second.first) it = _farAsli.insert_or_assign(cam, std::pair{Ref<Camera>(cam), cam->farClipPlane}).first;
        const float asli = it->second.second;
        if (asli < 200) return;
        // With level 0, an original of 1000 becomes 600, while 220 would give 132 and stops at
        // 150.
        const float baru = std::max(asli * faktor, 150.0f);
        if (!hampirSama(cam->farClipPlane, baru)) cam->farClipPlane = baru;
        return;
    }
    for (auto& [_, v] : _farAsli)
        if (Camera* c = v.first.get(); c && c->farClipPlane != v.second) c->farClipPlane = v.second;
}

void ZupMenuGrafikPenjaga::TerapkanGaya(int gaya) {
    _gaya = gaya;
    // The range check also guards the kGaya index; other values switch the volume off and restore
    // the camera.
    if (gaya >= 1 && gaya <= 3) {
        if (!_vol) {
            _vol = gameObject().addComponent<VolumeComponent>();
            _vol->volume.isGlobal = true;
            _vol->volume.priority = 60;
            _vol->volume.weight = 1;
            _vol->volume.profile = std::make_shared<VolumeProfile>();
            ColorAdjustments& ca = _vol->volume.profile->colorAdjustments.emplace();
            ca.postExposure.overrideState = ca.contrast.overrideState = ca.saturation.overrideState = true;
        }
        _vol->setEnabled(true);
        if (_vol->volume.profile && _vol->volume.profile->colorAdjustments) {
            ColorAdjustments& ca = *_vol->volume.profile->colorAdjustments;
            ca.postExposure.value = kGaya[gaya].exposure;
            ca.contrast.value = kGaya[gaya].contrast;
            ca.saturation.value = kGaya[gaya].saturation;
        }
        PastikanPostProcess();
        return;
    }
    if (_vol) _vol->setEnabled(false);
    BalikinPostProcess();
}

void ZupMenuGrafikPenjaga::PastikanPostProcess() {
    if (ModeKamera()) return;
    Camera* cam = Camera::main();
    if (!cam || _camPP.get() == cam) return;
    // Restoring the previous camera first keeps _ppAsli paired with _camPP; the new value would
    // overwrite the old camera's.
    BalikinPostProcess();
    _camPP = cam;
    _ppAsli = cam->renderPostProcessing;
    if (!cam->renderPostProcessing) cam->renderPostProcessing = true;
}

void ZupMenuGrafikPenjaga::BalikinPostProcess() {
    if (Camera* c = _camPP.get(); c && c->renderPostProcessing != _ppAsli) c->renderPostProcessing = _ppAsli;
    _camPP = nullptr;
}

Routine ZupMenuGrafikPenjaga::SetelScene() {
    co_await nextFrame();
    co_await nextFrame();
    ZupMenuGrafikUI::GantiPanelLama(gameObject().scene());
    ZupMenuGrafikTombol::PasangKalauGameplay(this);
    ZupMenuGrafik::TerapkanAwalScene();
    while (true) {
        co_await waitRealtime(1.0f);
        if (_gaya != 0) PastikanPostProcess();
        TerapkanJarakKamera();
    }
}

void ZupMenuGrafikPenjaga::NilaiJendela(int frame, float detik) {
    const std::optional<ZupMenuGrafik::Setelan> s = ZupMenuGrafik::Dipakai();
    const bool otomatis = s && s->autoTurun;
    // With automatic lowering off, the hint was the only thing left to do, so windows are no
    // longer counted.
    if (!otomatis && _saranSudah) {
        _jelek = 0;
        return;
    }
    if (Time::timeScale() < 0.01f || ZupMenuGrafikUI::Terbuka() || ModeKamera()) {
        _jelek = 0;
        return;
    }
    const float fps = detik > 0 ? static_cast<float>(frame) / detik : 0.0f;
    const int target = FrameLoop::targetFrameRate();
    // Target 60 gives a limit of 45, target 45 gives 33.75; without a target the limit is 45. Four
    // bad windows in a row are needed, since one good one resets the count.
    const float batas = target >= 1 ? 0.75f * static_cast<float>(target) : 45.0f;
    _jelek = fps < batas ? _jelek + 1 : 0;
    if (_jelek < 4) return;
    _jelek = 0;
    if (!otomatis) {
        if (!ZupMenuGrafik::FITUR_AKTIF) return;
        _saranSudah = true;
        ZupMenuGrafikUI::Toast(ZupBahasa::T("Terasa berat? Turunkan setelan di menu GRAFIK"));
    } else if (ZupMenuGrafik::TurunSatuTingkat()) {
        ZupMenuGrafikUI::Toast(ZupBahasa::T("Grafik diturunin otomatis biar lancar"));
    }
}

Routine ZupMenuGrafikPenjaga::PantauLag() {
    // The first twelve seconds are not measured, so action comes after 28 seconds at the earliest.
    co_await waitRealtime(12.0f);
    _jelek = 0;
    while (true) {
        float detik = 0;
        int frame = 0;
        while (detik < 4.0f) {
            co_await nextFrame();
            detik += Time::unscaledDeltaTime();
            ++frame;
        }
        NilaiJendela(frame, detik);
    }
}

}  // namespace zup::game
