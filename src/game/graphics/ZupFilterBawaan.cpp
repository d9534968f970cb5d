/*
 * Keeps one global filter volume in the active scene in step with the player's choice. The getters
 * answer from a running preview, else from the saved preferences. SetNyala, Pratinjau and Simpan
 * end in Beritahu, which restarts the attach routine on the live component and then raises
 * Berubah; a Single scene load restarts the routine too. That routine removes the old volume,
 * leaves if the scene or the switch rules a filter out, and otherwise fills a new one. _inst marks
 * the component that does this work.
 */
#include "game/graphics/ZupFilterBawaan.h"

#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/FilterFoto.h"
#include "game/graphics/ZupGrafikLobi.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[FilterBawaan] ";

std::string kataBool(bool b) { return b ? "True" : "False"; }

}  // namespace

// Used both when reading and when storing, so a name FilterFoto does not know becomes Bawaan
// either way.
std::string ZupFilterBawaan::Sah(const std::string& nama) { return FilterFoto::AdaFilter(nama) ? nama : Bawaan; }

std::string ZupFilterBawaan::NamaTersimpan() { return Sah(PreferenceStore::shared().getString(PrefNama, Bawaan)); }

bool ZupFilterBawaan::NyalaTersimpan() { return PreferenceStore::shared().getInt(Pref, 1) == 1; }

std::string ZupFilterBawaan::NamaFilter() { return _adaPratinjau ? _prNama : NamaTersimpan(); }

bool ZupFilterBawaan::Nyala() { return _adaPratinjau ? _prNyala : NyalaTersimpan(); }

void ZupFilterBawaan::SetNyala(bool nyala) {
    PreferenceStore::shared().setInt(Pref, nyala ? 1 : 0);
    ZupSimpanPrefs::Minta();
    Beritahu();
}

void ZupFilterBawaan::Pratinjau(bool nyala, const std::string& nama) {
    _adaPratinjau = true;
    _prNyala = nyala;
    _prNama = Sah(nama);
    Beritahu();
}

void ZupFilterBawaan::BatalPratinjau() {
    // Without a preview nothing changes, so listeners are not called and the volume is not
    // rebuilt.
    if (!_adaPratinjau) return;
    _adaPratinjau = false;
    Beritahu();
}

void ZupFilterBawaan::Simpan(bool nyala, const std::string& nama) {
    PreferenceStore& p = PreferenceStore::shared();
    p.setInt(Pref, nyala ? 1 : 0);
    p.setString(PrefNama, Sah(nama));
    ZupSimpanPrefs::Minta();
    // Must come before Beritahu: listeners ask NamaFilter and Nyala, which would still answer from
    // the preview.
    _adaPratinjau = false;
    Beritahu();
}

void ZupFilterBawaan::Beritahu() {
    if (ZupFilterBawaan* f = _inst.get()) f->Segarkan();
    Berubah.raise();
}

void ZupFilterBawaan::Pasang() {
    if (_inst.get()) return;
    GameObject* go = GameObject::create("ZupFilterBawaan");
    dontDestroyOnLoad(go);
    go->addComponent<ZupFilterBawaan>();
}

void ZupFilterBawaan::reset() {
    _adaPratinjau = false;
    _prNyala = true;
    _prNama = Bawaan;
    _inst.reset();
}

int ZupFilterBawaan::LapisanVolume() {
    const Camera* c = Camera::main();
    if (!c) {
        const auto semua = Camera::allCameras();
        if (!semua.empty()) c = semua.front();
    }
    if (!c) return 0;
    const uint32_t mask = c->volumeLayerMask;
    // Layer 0 wins if the camera's mask has it, else the lowest set bit: mask 12 (binary 1100)
    // gives layer 2. An empty mask or no camera gives 0.
    if (mask & 1u) return 0;
    for (int i = 0; i < 32; ++i)
        if ((mask >> i) & 1u) return i;
    return 0;
}

void ZupFilterBawaan::awake() {
    if (ZupFilterBawaan* lain = _inst.get(); lain && lain != this) {
        destroy(&gameObject());
        return;
    }
    _inst = this;
}

void ZupFilterBawaan::onEnable() {
    // A duplicate on its way out must not subscribe, and a held token means the handler is already
    // in place.
    if (_inst.get() != this || _muat) return;
    Ref<ZupFilterBawaan> self = this;
    _muat = SceneManager::sceneLoaded().add([self](Scene, LoadSceneMode mode) {
        if (ZupFilterBawaan* f = self.get(); f && mode == LoadSceneMode::Single) f->Segarkan();
    });
}

void ZupFilterBawaan::onDisable() {
    if (_muat) SceneManager::sceneLoaded().remove(_muat);
    _muat = {};
}

void ZupFilterBawaan::start() {
    if (_inst.get() == this) Segarkan();
}

void ZupFilterBawaan::onDestroy() {
    HapusVolume();
    if (_inst.get() == this) _inst.reset();
}

void ZupFilterBawaan::Segarkan() {
    // Two routines running at once could each make a volume, and _volume can hold just one of
    // them.
    if (_jalan) stopRoutine(_jalan);
    _jalan = startRoutine(Pasangkan());
}

void ZupFilterBawaan::HapusVolume() {
    if (GameObject* g = _volume.get()) destroy(g);
    _volume.reset();
    _profil.reset();
}

Routine ZupFilterBawaan::Pasangkan() {
    // Restarts within one frame, such as a scene load followed by start, stop each other here, so
    // one rebuild remains.
    co_await nextFrame();
    // Comes before the early exits, so switching the filter off also takes the old volume away.
    HapusVolume();
    const Scene scene = SceneManager::activeScene();
    const std::string nama = scene.name();
    // ZupGrafikLobi has its own filter volume in these scenes; leaving here keeps them to one.
    if (ZupGrafikLobi::PegangGameplay(nama)) {
        Log::info(TAG + nama + ": filter dipegang ZupGrafikLobi (grafik HD lobi)");
        co_return;
    }
    if (!Nyala()) {
        Log::info(TAG + std::string("MATI (saklar off) di ") + nama);
        co_return;
    }
    if (findObjectsOfType<CinematicCam>(true).empty()) {
        Log::info(TAG + std::string("dilewat: ") + nama + " bukan scene gameplay");
        co_return;
    }
    GameObject* go = GameObject::create("ZupFilterBawaan_Volume");
    // The volume belongs to the scene and goes with it, while this component lives on across
    // scenes.
    SceneManager::moveGameObjectToScene(go, scene);
    const int layer = LapisanVolume();
    go->setLayer(layer);
    auto* v = go->addComponent<VolumeComponent>();
    v->volume.isGlobal = true;
    v->volume.priority = Prioritas;
    v->volume.weight = 1;
    v->volume.layer = layer;
    _profil = std::make_shared<VolumeProfile>();
    v->volume.profile = _profil;
    // Stored before the profile is filled, so that HapusVolume can remove the object if the filter
    // name fails.
    _volume = go;
    const std::string filter = NamaFilter();
    if (!FilterFoto::IsiProfilFilter(*_profil, filter)) {
        Log::warning(TAG + std::string("filter ") + filter + " ga ketemu");
        HapusVolume();
        co_return;
    }
    if (_adaPratinjau) co_return;
    co_await waitRealtime(1);
    // The scene may have changed during the second's wait and taken the volume with it.
    if (_volume.get()) LogKamera(nama, layer);
}

void ZupFilterBawaan::LogKamera(const std::string& scene, int layer) {
    std::string baris = TAG + NamaFilter() + " KEPASANG di " + scene + " (layer " + std::to_string(layer) + ", prioritas " +
                        std::to_string(Prioritas) + "). Kamera:";
    for (const Camera* c : Camera::allCameras())
        baris += " [" + c->gameObject().name() + " post=" + kataBool(c->renderPostProcessing) +
                 " mask=" + std::to_string(static_cast<int32_t>(c->volumeLayerMask)) + " depth=" +
                 std::to_string(static_cast<int>(c->depth)) + "]";
    Log::info(baris);
}

}  // namespace zup::game
