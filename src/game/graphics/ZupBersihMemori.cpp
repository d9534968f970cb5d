/*
 * Minta notes a request in static fields and makes the worker object if there is none; update then
 * checks each frame whether the request may turn into an unload. Two clocks hold it back, the time
 * since the worker's last unload and the time since the last touch, both unscaled so that a
 * changed time scale does not stretch them. As the request lives outside the worker, Reset has to
 * restore the fields by hand.
 */
#include "game/graphics/ZupBersihMemori.h"

#include "game/catalogue/PartPrefabLoader.h"
#include "game/graphics/SimulasiHP.h"
#include "game/shell/ZupJejak.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {
int bongkar = 0;
}

void ZupBersihMemori::Minta(const std::string& alasan, bool darurat) {
    if (!Aktif) {
        Resources::unloadUnusedAssets();
        return;
    }
    // The wait counts from the first of the merged requests, so a stream of later ones can't push
    // the MaksNunggu limit further away.
    if (!_minta) _mintaSejak = Time::unscaledTime();
    _alasan = alasan;
    _minta = true;
    _darurat = _darurat || darurat;
    if (!_i) {
        GameObject* go = GameObject::create("[ZupBersihMemori]");
        dontDestroyOnLoad(go);
        go->addComponent<ZupBersihMemori>();
    }
}

void ZupBersihMemori::SetelRamKecil() {
    const int mb = SimulasiHP::RamMB();
    if (mb > BATAS_RAM_KECIL_MB) return;
    JedaMinimal = 25;
    JedaDarurat = 12;
    PartPrefabLoader::batasBersih = 6;
    Log::info("[BersihMemori] HP RAM kecil (" + std::to_string(mb) + " MB) \u2192 bersih-bersih lebih rajin");
}

int ZupBersihMemori::JumlahBongkar() { return bongkar; }

void ZupBersihMemori::Reset() {
    if (_i) destroyImmediate(&_i->gameObject());
    _i = nullptr;
    Aktif = true;
    JedaMinimal = 45;
    JedaDarurat = 20;
    TenangSentuh = 2;
    MaksNunggu = 30;
    _minta = _darurat = _jalan = false;
    _mintaSejak = -1;
    _terakhir = -999;
    _sentuhTerakhir = 0;
    _alasan.clear();
    bongkar = 0;
}

void ZupBersihMemori::awake() {
    _i = this;
    _scene = SceneManager::activeScene().name();
}

void ZupBersihMemori::onDestroy() {
    // A worker that no longer holds _i must not clear the pointer of its successor.
    if (_i == this) _i = nullptr;
}

void ZupBersihMemori::update() {
    const float now = Time::unscaledTime();
    const Input& in = Input::shared();
    if (in.touchCount() > 0 || in.getMouseButton(0)) _sentuhTerakhir = now;

    if (const std::string scene = SceneManager::activeScene().name(); scene != _scene) {
        // A new scene brings its own assets; what the old one asked for no longer matters.
        _scene = scene;
        _minta = false;
        _darurat = false;
        return;
    }
    if (!_minta) return;
    _jalan = false;  // our unload finished within its call
    // With the defaults and an unload at 70 s, an ordinary request waits until 115 s and an urgent
    // one until 90 s.
    if (now - _terakhir < (_darurat ? JedaDarurat : JedaMinimal)) return;
    if (now - _sentuhTerakhir < TenangSentuh && !(_darurat && now - _mintaSejak >= MaksNunggu)) return;

    _minta = false;
    _darurat = false;
    _terakhir = now;
    Log::info("[BersihMemori] UnloadUnusedAssets (" + _alasan + ")");
    ZupJejak::Tanda("bersih memori (" + _alasan + ")");
    Resources::unloadUnusedAssets();
    ++bongkar;
    _jalan = true;
}

}  // namespace zup::game
