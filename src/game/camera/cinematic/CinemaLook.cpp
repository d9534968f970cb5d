/*
 * Keeps a switchable HD look on the cinematic camera, plus the colour filter, effects panel and
 * studio toggles that feed it. Each frame update() runs UpdateHD, which compares what is wanted
 * (_hdMau, camera active, photo mode closed, a target present) with what is running (_hdNyala) and
 * calls NyalainHD or MatikanHD. NyalainHD saves camera, light and quality settings before changing
 * them, and MatikanHD puts them back, so the two must stay in step. Scene effects go through the
 * optional callbacks in foto(). Toggles only change flags; SegarkanHD then tears the look down and
 * rebuilds it from them.
 */
#include "game/camera/cinematic/CinemaLook.h"

#include <algorithm>
#include <cmath>

#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/PanelSinema.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

const std::array<const char*, 3> CinemaLook::NamaTingkatHD = {"RINGAN", "SEDANG", "PENUH"};
// The order is the effect number: the same index selects the case in EfekSinemaNyala and
// GantiEfekSinema and the slot in XEfekSinema and LebarEfekSinema.
const std::array<const char*, 5> CinemaLook::NamaEfekSinema = {"BLUR LATAR", "LANTAI BASAH (BERAT)", "HUJAN", "KABUT",
                                                               "FILTER"};
// Left edge and width of each chip as fractions of the panel, with gaps of 0.006: 0.006 + 0.168 =
// 0.174, and the next starts at 0.18. The last is wider because its label also carries the filter
// name, and it ends at 0.994.
const std::array<float, 5> CinemaLook::XEfekSinema = {0.006f, 0.18f, 0.354f, 0.528f, 0.702f};
const std::array<float, 5> CinemaLook::LebarEfekSinema = {0.168f, 0.168f, 0.168f, 0.168f, 0.292f};
// Index 0 keeps the scene's present light: NyalainHD skips saving and changing the light for it.
const std::array<const char*, 4> CinemaLook::NamaSuasana = {"SEKARANG", "SIANG", "SENJA", "MALAM"};

namespace {

// An empty slot is skipped, so the look also runs when some of the callbacks are not installed.
void panggil(const CinemaLook::Foto::Aksi& a, CinemaLook& l) {
    if (a) a(l);
}

std::string labelFilter(const FilterFoto& f) { return ZupBahasa::T("FILTER") + ": " + ZupBahasa::T(f.nama); }

}  // namespace

// One table is shared by every CinemaLook; the instance is passed to each callback instead.
CinemaLook::Foto& CinemaLook::foto() {
    static Foto f;
    return f;
}

CinematicCam* CinemaLook::cam() const { return const_cast<CinemaLook*>(this)->getComponent<CinematicCam>(); }

Camera* CinemaLook::kamera() const {
    CinematicCam* c = cam();
    return c ? c->selfCam() : nullptr;
}

Transform* CinemaLook::subjek() const {
    CinematicCam* c = cam();
    return c ? c->targetMotor.get() : nullptr;
}

// Returns the camera's own centre once scInit is set, and until then a point 0.6 above the
// target's position. Without a target it returns zero, which can't be told from a real position,
// so SebelumRenderHD checks subjek() first.
Vector3 CinemaLook::PusatSepeda() const {
    CinematicCam* c = cam();
    if (!c || !c->targetMotor) return Vector3::zero();
    if (c->scInit) return c->sc();
    return c->targetMotor->position() + Vector3::up() * 0.6f;
}

void CinemaLook::start() {}

void CinemaLook::update() { UpdateHD(); }

// _hdMau is left as it is, so HD comes back by itself when the component is updated again.
void CinemaLook::onDisable() {
    MatikanHD();
    HapusPanelEfek();
}

void CinemaLook::onDestroy() {
    MatikanHD();
    // MatikanHD returns early when HD is off, yet photo mode can have applied a filter style
    // without HD, so the style is removed separately.
    HapusGaya();
}

// Colour filters and the effects panel.

bool CinemaLook::ModeEfekAktif() const {
    CinematicCam* c = cam();
    // The wish for HD is enough here; the look need not be running yet.
    return c && c->isActive && (_hdMau || _fotoBuka);
}

bool CinemaLook::PanelEfekTerbuka() const {
    const GameObject* p = _efekKanvas.get();
    return p && p->activeSelf();
}

// Acts as a toggle: an open panel is just hidden. Opening it also switches HD on, because the
// panel's effects are put on the scene by NyalainHD.
void CinemaLook::EfekSinema() {
    CinematicCam* c = cam();
    if (!c || !c->isActive || _fotoBuka) return;
    if (GameObject* k = _efekKanvas.get(); k && k->activeSelf()) {
        k->setActive(false);
        return;
    }
    // Must come before _hdMau is set: its first run resets _hdMau to false and would undo the
    // switch.
    BacaPrefHD();
    if (!_hdMau) {
        _hdMau = true;
        UpdateHD();
    }
    // The panel is built on first use and afterwards only shown and hidden.
    if (!_efekKanvas) bikinPanelEfek();
    if (GameObject* k = _efekKanvas.get()) k->setActive(true);
    WarnainEfekSinema();
    Log::info("[Sinema] panel efek buka");
}

void CinemaLook::bikinPanelEfek() {
    Canvas* kanvas = PanelSinema::Kanvas(transform(), "UIEfekSinema", 340);
    _efekKanvas = &kanvas->gameObject();
    // Below the cinema controls' top rows (exit, mode, target, settings, zoom) and clear of the
    // side columns (HD, record), not over them.
    RectTransform* panel = PanelSinema::Kotak(kanvas->transform(), "PanelEfek", Vector2(0.08f, 0.49f), Vector2(0.855f, 0.72f),
                                              PanelSinema::WarnaPanel());
    _efekPanel = &panel->gameObject();
    Ref<CinemaLook> self = this;
    PanelSinema::Tombol(panel->transform(), "X", [self] {
        if (CinemaLook* l = self.get()) l->SembunyiPanelEfek();
    }, Vector2(0.006f, 0.55f), Vector2(0.06f, 0.94f), PanelSinema::WarnaMerah(), Color::white());
    RectTransform* judul = PanelSinema::Kotak(panel->transform(), "Judul", Vector2(0.066f, 0.55f), Vector2(0.2f, 0.94f), Color{0, 0, 0, 0});
    PanelSinema::Teks(judul->transform(), ZupBahasa::T("EFEK SINEMA"), 34, PanelSinema::WarnaKuning());
    // Mood buttons fill the upper row from x 0.21 in steps of 0.197, each 0.19 wide, so the fourth
    // runs from 0.801 to 0.991.
    for (int i = 0; i < 4; ++i) {
        const float x = 0.21f + 0.197f * static_cast<float>(i);
        Text* t = nullptr;
        Image* b = PanelSinema::Tombol(panel->transform(), ZupBahasa::T(NamaSuasana[static_cast<size_t>(i)]), [self, i] {
            if (CinemaLook* l = self.get()) l->PilihSuasanaSinema(i);
        }, Vector2(x, 0.55f), Vector2(x + 0.19f, 0.94f), PanelSinema::WarnaTombol(), PanelSinema::WarnaTeksTombol(), &t);
        // The object name uses the untranslated constant, so it is the same in every language.
        b->gameObject().setName(std::string("Suasana_") + NamaSuasana[static_cast<size_t>(i)]);
        _btnSuasanaE[static_cast<size_t>(i)] = b;
        _txtSuasanaE[static_cast<size_t>(i)] = t;
    }
    for (int i = 0; i < 5; ++i) {
        const float x = XEfekSinema[static_cast<size_t>(i)];
        Text* t = nullptr;
        Image* b = PanelSinema::Tombol(panel->transform(), ZupBahasa::T(NamaEfekSinema[static_cast<size_t>(i)]), [self, i] {
            if (CinemaLook* l = self.get()) l->GantiEfekSinema(i);
        }, Vector2(x, 0.06f), Vector2(x + LebarEfekSinema[static_cast<size_t>(i)], 0.45f), PanelSinema::WarnaTombol(),
                                     PanelSinema::WarnaTeksTombol(), &t);
        b->gameObject().setName("Efek_" + std::to_string(i));
        _chipEfekE[static_cast<size_t>(i)] = b;
        _txtEfekE[static_cast<size_t>(i)] = t;
    }
}

void CinemaLook::SembunyiPanelEfek() {
    if (GameObject* k = _efekKanvas.get()) k->setActive(false);
}

// Clearing the references lets the next EfekSinema build a new panel.
void CinemaLook::HapusPanelEfek() {
    if (GameObject* k = _efekKanvas.get()) destroy(k);
    _efekKanvas.reset();
    _efekPanel.reset();
    _btnSuasanaE = {};
    _txtSuasanaE = {};
    _chipEfekE = {};
    _txtEfekE = {};
}

bool CinemaLook::EfekSinemaNyala(int i) const {
    switch (i) {
        case 0: return _fotoBlur;
        case 1: return _fotoBasah;
        case 2: return _gayaHujan;
        case 3: return _gayaKabut;
        default: return _filter != 0;
    }
}

// GantiStudio can get here with no panel built, so WarnaiToggle has to accept null pointers.
void CinemaLook::WarnainEfekSinema() {
    for (int i = 0; i < 4; ++i)
        PanelSinema::WarnaiToggle(_btnSuasanaE[static_cast<size_t>(i)].get(), _txtSuasanaE[static_cast<size_t>(i)].get(),
                            i == _hdSuasana);
    for (int i = 0; i < 5; ++i)
        PanelSinema::WarnaiToggle(_chipEfekE[static_cast<size_t>(i)].get(), _txtEfekE[static_cast<size_t>(i)].get(),
                            EfekSinemaNyala(i));
    // The filter chip's text changes with the choice, so it is rewritten at each refresh instead
    // of keeping the plain name from NamaEfekSinema.
    if (Text* t = _txtEfekE[4].get()) t->setText(labelFilter(FilterSekarang()));
}

void CinemaLook::PilihSuasanaSinema(int s) {
    _hdSuasana = std::clamp(s, 0, 3);
    SegarkanHD();
}

void CinemaLook::GantiEfekSinema(int i) {
    switch (i) {
        case 0: _fotoBlur = !_fotoBlur; break;
        case 1: _fotoBasah = !_fotoBasah; break;
        case 2: _gayaHujan = !_gayaHujan; break;
        case 3: _gayaKabut = !_gayaKabut; break;
        default:
            // Steps through the filters and wraps from the last one to 0, which means no filter.
            _filter = (_filter + 1) % FilterFoto::Jumlah;
            Log::info("[Sinema] filter " + FilterSekarang().nama);
            break;
    }
    SegarkanHD();
}

// Finds a layer on which the camera will see a volume. A zero mask gives this object's own layer;
// otherwise the lowest set bit wins, so mask 10 (binary 1010) gives layer 1.
int CinemaLook::lapisanVolume() const {
    const Camera* c = kamera();
    if (!c) return 0;
    const uint32_t mask = c->volumeLayerMask;
    if (mask == 0) return gameObject().layer();
    for (int i = 0; i < 32; ++i)
        if ((mask >> i) & 1u) return i;
    return 0;
}

void CinemaLook::HapusGaya() {
    if (GameObject* g = _gayaVolume.get()) destroy(g);
    _gayaVolume.reset();
    _gayaProfil.reset();
}

// The old style is always removed first, so filter 0 simply leaves no volume behind and a repeated
// call does not stack two.
void CinemaLook::TerapinGaya() {
    HapusGaya();
    if (_filter < 1) return;
    GameObject* go = GameObject::create("QalFotoGaya");
    go->transform().setParent(&transform(), false);
    const int layer = lapisanVolume();
    go->setLayer(layer);
    auto* v = go->addComponent<VolumeComponent>();
    v->volume.isGlobal = true;
    // Below the 950 of the HD volume, which sets a vignette of its own; BikinVolumeHD therefore
    // takes the filter's vignette into account.
    v->volume.priority = 900;
    v->volume.weight = 1;
    v->volume.layer = layer;
    _gayaProfil = std::make_shared<VolumeProfile>();
    v->volume.profile = _gayaProfil;
    FilterFoto::IsiProfil(*_gayaProfil, FilterSekarang());
    _gayaVolume = go;
}

void CinemaLook::BikinChipFilter(Transform& bar, Vector2 a, Vector2 b) {
    Ref<CinemaLook> self = this;
    Text* t = nullptr;
    // Created without text, since WarnainFilter below writes the label with the current filter's
    // name.
    _chipFilterUtama = PanelSinema::Tombol(bar, "", [self] {
        if (CinemaLook* l = self.get()) l->BukaTutupFilter();
    }, a, b, PanelSinema::WarnaTombol(), PanelSinema::WarnaTeksTombol(), &t);
    _txtFilterUtama = t;
    WarnainFilter();
}

void CinemaLook::BikinBarisFilter(Transform& panel) {
    const int n = FilterFoto::Jumlah;
    // Up to 12 filters share one row; more are split over two, the first row taking the odd one.
    // With 15 filters that is 8 columns and (15 + 7) / 8 = 2 rows, so the bar is 0.2 high. At
    // least one filter must exist, as kolom is a divisor.
    const int kolom = n < 13 ? n : (n + 1) / 2;
    const int baris = (n + kolom - 1) / kolom;
    RectTransform* bar = PanelSinema::Kotak(panel, "BarFilter", Vector2(0.02f, 0.35f),
                                            Vector2(0.98f, 0.35f + 0.1f * static_cast<float>(baris)), PanelSinema::WarnaPanel());
    _barFilter = &bar->gameObject();
    // A chip's position in these lists is its filter number, so chips from an earlier bar must not
    // stay in front.
    _chipFilter.clear();
    _txtFilter.clear();
    Ref<CinemaLook> self = this;
    const float h = 1.0f / static_cast<float>(baris), w = 0.994f / static_cast<float>(kolom);
    for (int i = 0; i < n; ++i) {
        const int c = i % kolom, r = i / kolom;
        // Rows count down from the top. With two rows h is 0.5, and a margin of 12% of h puts row
        // 0 at 0.56 to 0.94 and row 1 at 0.06 to 0.44.
        const float atas = 1 - h * static_cast<float>(r);
        Text* t = nullptr;
        Image* chip = PanelSinema::Tombol(bar->transform(), ZupBahasa::T(FilterFoto::Di(i).nama), [self, i] {
            if (CinemaLook* l = self.get()) l->PilihFilter(i);
        }, Vector2(0.003f + w * static_cast<float>(c), atas - h + 0.12f * h),
                                          Vector2(0.003f + w * static_cast<float>(c + 1) - 0.004f, atas - 0.12f * h),
                                          PanelSinema::WarnaTombol(), PanelSinema::WarnaTeksTombol(), &t);
        _chipFilter.emplace_back(chip);
        _txtFilter.emplace_back(t);
    }
    bar->gameObject().setActive(false);
    WarnainFilter();
}

void CinemaLook::WarnainFilter() {
    for (size_t i = 0; i < _chipFilter.size(); ++i)
        PanelSinema::WarnaiToggle(_chipFilter[i].get(), i < _txtFilter.size() ? _txtFilter[i].get() : nullptr,
                            static_cast<int>(i) == _filter);
    const GameObject* bar = _barFilter.get();
    // The main chip is also lit while the bar is open, even when no filter is chosen.
    PanelSinema::WarnaiToggle(_chipFilterUtama.get(), _txtFilterUtama.get(), _filter != 0 || (bar && bar->activeSelf()));
    if (Text* t = _txtFilterUtama.get()) t->setText(labelFilter(FilterSekarang()));
}

void CinemaLook::BukaTutupFilter() {
    GameObject* bar = _barFilter.get();
    // The filter controls are locked while _fotoRender is set, so neither the bar nor the filter
    // changes during it.
    if (_fotoRender || !bar) return;
    bar->setActive(!bar->activeSelf());
    WarnainFilter();
}

// Replaces only the filter volume and leaves the HD look alone, unlike GantiEfekSinema, which
// rebuilds everything.
void CinemaLook::PilihFilter(int i) {
    if (_fotoRender) return;
    _filter = std::clamp(i, 0, FilterFoto::Jumlah - 1);
    Log::info("[Sinema] filter " + FilterSekarang().nama);
    TerapinGaya();
    WarnainFilter();
}

// HD look.

int CinemaLook::TingkatHD() const {
    // A forced tier of 0 or more wins, then the platform's callback, then the guess from the
    // render device. The result is at most 2, which keeps it inside NamaTingkatHD.
    if (hdPaksaTingkat >= 0) return std::min(hdPaksaTingkat, 2);
    const Foto& f = foto();
    if (f.tingkatPerangkat) return std::clamp(f.tingkatPerangkat(), 0, 2);
    // A software rasteriser is the weakest device there is.
    static const int tingkat = [] {
        const RenderDevice* d = RenderSystem::device();
        return d && d->softwareRasteriser() ? 0 : 2;
    }();
    return tingkat;
}

// Turns a mood into a time of day. Without a callback, moods 0 and 1 give 0, mood 2 gives 1 and
// mood 3 gives 2, the value that NyalainHD treats as night.
int CinemaLook::WaktuSuasana(int suasana) {
    const Foto& f = foto();
    if (f.waktuSuasana) return f.waktuSuasana(*this, suasana);
    return suasana <= 1 ? 0 : suasana - 1;
}

// Runs once per instance. The stored key is deleted without being read, so HD starts off. Code
// that sets _hdMau must call this first or lose its change at the first run.
void CinemaLook::BacaPrefHD() {
    if (_hdPrefDibaca) return;
    _hdPrefDibaca = true;
    _hdMau = false;
    PreferenceStore::shared().deleteKey(PrefHD);
}

void CinemaLook::ToggleHD() {
    BacaPrefHD();
    _hdMau = !_hdMau;
    // Applied at once rather than on the next frame. The label below announces the wish, even if
    // HD can't start yet, for instance without a target.
    UpdateHD();
    CinematicCam* c = cam();
    const std::string teks = !_hdMau ? "HD \xC2\xB7 " + ZupBahasa::T("MATI")
                                     : "HD \xC2\xB7 " + ZupBahasa::T("NYALA") + " \xC2\xB7 " +
                                           ZupBahasa::T(NamaTingkatHD[static_cast<size_t>(std::clamp(TingkatHD(), 0, 2))]);
    if (c) c->TampilLabel(teks);
}

void CinemaLook::UpdateHD() {
    BacaPrefHD();
    CinematicCam* c = cam();
    Transform* s = subjek();
    if (_hdMau && c && c->isActive && !_fotoBuka && s) {
        // A running look belongs to one target and one time of day. If either changes it is taken
        // down here and started again by the next line, within the same call.
        if (_hdNyala && (s != _hdMotor.get() || WaktuSuasana(_hdSuasana) != _hdWaktu)) MatikanHD();
        if (!_hdNyala) NyalainHD();
    } else if (_hdNyala && !_fotoBuka) {
        // Reached when the wish, the active camera or the target is gone. While photo mode is open
        // neither branch runs.
        MatikanHD();
    }
    SegarkanLabelHD();
}

void CinemaLook::SegarkanLabelHD() {
    if (!_hdLabelDicari) {
        // Set before the search so that a failed search over all buttons is not repeated each
        // frame. The button must therefore exist by the first UpdateHD.
        _hdLabelDicari = true;
        for (Button* b : findObjectsOfType<Button>(true)) {
            const auto& e = b->onClick();
            for (int i = 0; i < e.getPersistentEventCount(); ++i)
                if (e.getPersistentMethodName(i) == "ToggleHD" && e.getPersistentTarget(i) == this) {
                    _hdLabelTombol = b->getComponentInChildren<Text>(true);
                    break;
                }
            if (_hdLabelTombol) break;
        }
    }
    Text* t = _hdLabelTombol.get();
    if (!t) return;
    const char* mau = _hdMau ? "HD ON" : "HD OFF";
    // This runs every frame, so the text is written only when it differs.
    if (t->text() != mau) t->setText(mau);
}

// Called from UpdateHD, which has already checked camera, target and photo mode. The fields set
// first are read further down: _suasana by the mood callback, _hdTingkat and _hdWaktu by
// BikinVolumeHD.
void CinemaLook::NyalainHD() {
    CinematicCam* c = cam();
    _hdNyala = true;
    _hdTingkat = TingkatHD();
    _suasana = _hdSuasana;
    _hdMotor = subjek();
    _hdWaktu = WaktuSuasana(_hdSuasana);
    Foto& f = foto();
    if (_hdSuasana != 0) {
        // Light that is already saved is not saved again, otherwise the altered light would
        // replace the original and balikinCahaya would restore the wrong one.
        if (!_cahayaDisimpen) panggil(f.simpenCahaya, *this);
        _cahayaDisimpen = true;
        _hdCahaya = true;
        panggil(f.terapinSuasana, *this);
    }
    if (Camera* k = kamera()) {
        // Read before the lines below change them; _hdAcdDisimpen tells MatikanHD that these
        // values are valid.
        _hdPostLama = k->renderPostProcessing;
        _hdAaLama = static_cast<int>(k->antialiasing);
        _hdAaQLama = static_cast<int>(k->antialiasingQuality);
        _hdAcdDisimpen = true;
        k->renderPostProcessing = true;
        // Tier 2 sets SMAA, tier 1 adds FXAA only if the camera had no antialiasing, and tier 0
        // leaves the setting as it was.
        if (_hdTingkat >= 2) {
            k->antialiasing = CameraAntialiasing::Smaa;
            k->antialiasingQuality = AntialiasingQuality::Medium;
        } else if (_hdTingkat == 1 && k->antialiasing == CameraAntialiasing::None) {
            k->antialiasing = CameraAntialiasing::Fxaa;
        }
    }
    panggil(f.terapinKinclong, *this);
    TerapinGaya();
    BikinVolumeHD();
    if (_gayaKabut) panggil(f.terapinKabut, *this);
    if (_gayaHujan) panggil(f.terapinHujan, *this);
    panggil(f.bikinBayanganKontak, *this);
    _hdMalam = _hdWaktu == 2;
    // Night lamps are built only if fewer than two exist, because AturLampuMalam places the first
    // two; at other times they are removed.
    if (!_hdMalam) {
        panggil(f.hapusLampuMalam, *this);
    } else if (!f.lampuMalam || f.lampuMalam(*this).size() < 2) {
        panggil(f.bikinLampuMalam, *this);
    }
    // Must be set before BoostHD, which skips the extra samples when the floor is wet.
    _hdBasah = _fotoBasah;
    if (_hdBasah) panggil(f.terapinBasah, *this);
    if (_hdTingkat >= 2) BoostHD(true);
    Ref<CinemaLook> self = this;
    // A non-zero id means the callback is registered. It runs at the start of each rendered frame
    // and must be removed in MatikanHD.
    if (!sebelumRenderId_)
        sebelumRenderId_ = RenderSystem::addBeginFrame([self](const std::vector<Camera*>&) {
            if (CinemaLook* l = self.get()) l->SebelumRenderHD();
        });
    Log::info("[Sinema] HD \xC2\xB7 NYALA tingkat " + std::to_string(_hdTingkat) + " waktu " + std::to_string(_hdWaktu));
    (void)c;
}

// Undoes NyalainHD and does nothing when HD is off. _hdMau is not touched, so the next UpdateHD
// may start the look again; SegarkanHD relies on that.
void CinemaLook::MatikanHD() {
    if (!_hdNyala) return;
    _hdNyala = false;
    if (sebelumRenderId_) RenderSystem::removeBeginFrame(sebelumRenderId_);
    sebelumRenderId_ = 0;
    Foto& f = foto();
    panggil(f.balikinKinclong, *this);
    HapusGaya();
    HapusVolumeHD();
    panggil(f.hapusHujan, *this);
    panggil(f.balikinKabut, *this);
    panggil(f.hapusBayanganKontak, *this);
    panggil(f.hapusLampuMalam, *this);
    panggil(f.hapusBasah, *this);
    BoostHD(false);
    _hdBasah = _hdMalam = false;
    // Light is put back only if this look changed it. Clearing _cahayaDisimpen makes the next
    // start save the light afresh.
    if (_hdCahaya) {
        _hdCahaya = false;
        panggil(f.balikinCahaya, *this);
        _cahayaDisimpen = false;
    }
    if (_hdAcdDisimpen) {
        if (Camera* k = kamera()) {
            k->renderPostProcessing = _hdPostLama;
            k->antialiasing = static_cast<CameraAntialiasing>(_hdAaLama);
            k->antialiasingQuality = static_cast<AntialiasingQuality>(_hdAaQLama);
        }
        // Cleared even when the camera is gone, so old values are not written to a camera later.
        _hdAcdDisimpen = false;
    }
    Log::info("[Sinema] HD \xC2\xB7 MATI");
}

// UpdateHD alone would notice a new target or time but not a changed blur, wet floor, fog, rain or
// filter flag, hence the full stop first. If HD is not wanted or photo mode is open, it stays off.
void CinemaLook::SegarkanHD() {
    if (_hdNyala) MatikanHD();
    UpdateHD();
    WarnainEfekSinema();
}

void CinemaLook::HapusVolumeHD() {
    if (GameObject* g = _hdVolume.get()) destroy(g);
    _hdVolume.reset();
    _hdProfil.reset();
    _hdDof = false;
}

// Needs _hdTingkat and _hdWaktu to be set already. Any earlier volume is destroyed first.
void CinemaLook::BikinVolumeHD() {
    HapusVolumeHD();
    GameObject* go = GameObject::create("ZupHDVolume");
    go->transform().setParent(&transform(), false);
    const int layer = lapisanVolume();
    go->setLayer(layer);
    auto* v = go->addComponent<VolumeComponent>();
    v->volume.isGlobal = true;
    v->volume.priority = 950;
    v->volume.weight = 1;
    v->volume.layer = layer;
    _hdProfil = std::make_shared<VolumeProfile>();
    v->volume.profile = _hdProfil;
    Bloom& b = _hdProfil->bloom.emplace();
    b.threshold.override(0.95f);
    // Bloom grows as it gets darker: 0.4 for time 0, 0.7 for time 1 and 1.0 for time 2.
    b.intensity.override(_hdWaktu == 2 ? 1.0f : _hdWaktu == 1 ? 0.7f : 0.4f);
    b.scatter.override(0.72f);
    b.clamp.override(3);
    if (_hdTingkat == 0) {
        b.downscale.override(BloomDownscale::Quarter);
        b.maxIterations.override(4);
    }
    Vignette& vg = _hdProfil->vignette.emplace();
    // 0.24 is the floor: a filter with vignette 0.4 keeps 0.4, one with 0 gets 0.24.
    vg.intensity.override(std::max(FilterSekarang().vignet, 0.24f));
    vg.smoothness.override(0.5f);
    if (_fotoBlur) {
        DepthOfField& d = _hdProfil->depthOfField.emplace();
        // The lowest tier uses the Gaussian mode, the others Bokeh. The distances and focal length
        // here are only starting values; SebelumRenderHD replaces them each frame.
        if (_hdTingkat == 0) {
            d.mode.override(DepthOfFieldMode::Gaussian);
            d.gaussianMaxRadius.override(1);
            d.gaussianStart.override(6);
            d.gaussianEnd.override(20);
        } else {
            d.mode.override(DepthOfFieldMode::Bokeh);
            d.aperture.override(fotoBukaanLensa);
            d.focusDistance.override(5);
            d.focalLength.override(50);
        }
        _hdDof = true;
    }
    _hdVolume = go;
}

void CinemaLook::BoostHD(bool on) {
    // A second call with the same state must not run on, or the raised values would be saved as
    // the old ones.
    if (on == boost_) return;
    QualitySettings& q = RenderSystem::quality();
    if (on) {
        boost_ = true;
        _hdMsaaLama = q.msaaSamples;
        // The wet floor renders its own reflection camera: no extra samples on top.
        if (!_hdBasah && q.msaaSamples < 5) q.msaaSamples = 4;
        // A map of 2048 or more is left alone and _hdBayanganLama stays empty, so switching off
        // does not write a resolution back.
        if (q.shadowResolution <= 2047) {
            _hdBayanganLama = q.shadowResolution;
            q.shadowResolution = 2048;
        }
        _hdLembutLama = q.softShadows;
        q.softShadows = true;
        return;
    }
    boost_ = false;
    q.msaaSamples = _hdMsaaLama;
    if (_hdBayanganLama) q.shadowResolution = *_hdBayanganLama;
    if (_hdLembutLama) q.softShadows = *_hdLembutLama;
    _hdBayanganLama.reset();
    _hdLembutLama.reset();
}

// Refreshes what depends on the camera's position just before rendering: focus, rain, night lamps
// and contact shadow.
void CinemaLook::SebelumRenderHD() {
    Camera* k = kamera();
    if (!_hdNyala || !k || !subjek()) return;
    const Vector3 s = PusatSepeda();
    const Vector3 c = k->transform().position();
    if (_hdDof && _hdProfil && _hdProfil->depthOfField) {
        DepthOfField& d = *_hdProfil->depthOfField;
        const Vector3 f = cam() ? cam()->TitikFokus(s) : s;
        // The distance is kept at 0.5 or more, so the focus can't collapse when the camera sits on
        // the subject.
        const float jarak = std::max((c - f).magnitude(), 0.5f);
        if (d.mode.value == DepthOfFieldMode::Gaussian) {
            // Blur starts 1.5 behind the focus point and is full at 14 behind it: at distance 5
            // that is 6.5 and 19.
            d.gaussianStart.override(jarak + 1.5f);
            d.gaussianEnd.override(jarak + 14);
        } else {
            d.focusDistance.override(jarak);
            const float half = k->fieldOfView * 0.5f * Mathf::Deg2Rad;
            // A narrower view gets a longer lens and so a stronger blur. A field of view of 60
            // gives 12 / tan(30°), about 20.8, and 20 gives about 68; the clamp holds extreme
            // zooms.
            d.focalLength.override(std::clamp(12.0f / std::tan(half), 20.0f, 300.0f));
        }
    }
    Foto& f = foto();
    if (_gayaHujan && f.objekHujan)
        if (Transform* hujan = f.objekHujan(*this)) {
            Vector3 h = k->transform().forward();
            h.y = 0;
            // Looking straight up or down leaves no horizontal direction to normalise, so world
            // forward is used.
            h = h.sqrMagnitude() < 1e-6f ? Vector3::forward() : h.normalized();
            // The rain travels with the camera, 8 ahead and 9 above, and stays upright because the
            // heading has no height.
            hujan->setPosition(c + h * 8 + Vector3::up() * 9);
            hujan->setRotation(Quaternion::lookRotation(h, Vector3::up()));
        }
    if (_hdMalam && f.lampuMalam && f.lampuMalam(*this).size() >= 2) AturLampuMalam(s, c);
    // Rebuilt at most about ten times a second. Unscaled time keeps this going when game time is
    // slowed or paused.
    if (Time::unscaledTime() >= _hdKontakBerikut) {
        _hdKontakBerikut = Time::unscaledTime() + 0.1f;
        panggil(f.bikinBayanganKontak, *this);
    }
}

void CinemaLook::AturLampuMalam(const Vector3& s, const Vector3& c) {
    if (!foto().lampuMalam) return;
    std::vector<Light*> lampu = foto().lampuMalam(*this);
    Vector3 h = s - c;
    h.y = 0;
    h = h.magnitude() < 0.01f ? Vector3::forward() : h.normalized();
    if (lampu.size() > 0 && lampu[0]) {
        // The first lamp hangs 3 above the subject and 0.8 towards the camera. That is about 3.1
        // away, so its range becomes about 9.1 and the subject lies well inside it.
        lampu[0]->transform().setPosition(s + Vector3::up() * 3 - h * 0.8f);
        const float d = (lampu[0]->transform().position() - s).magnitude();
        lampu[0]->intensity = 1.1f;  // range falloff only, as where the lamps are made
        lampu[0]->range = d + 6;
    }
    if (lampu.size() > 1 && lampu[1]) {
        // The second is a weak light just above the camera; its range grows with the distance, so
        // it still reaches the subject from afar.
        lampu[1]->transform().setPosition(c + Vector3::up() * 0.4f);
        const float d = (lampu[1]->transform().position() - s).magnitude();
        lampu[1]->intensity = 0.3f;
        lampu[1]->range = d + 4;
    }
}

// Studio look.

void CinemaLook::GantiStudio() {
    if (_fotoRender) return;
    if (_fotoStudio) {
        StudioMati();
    } else {
        // Blur and wet floor are remembered before being forced on, so that StudioMati can return
        // the user's own choice.
        _studioBasahLama = _fotoBasah;
        _studioBlurLama = _fotoBlur;
        _fotoStudio = _fotoBlur = _fotoBasah = true;
        panggil(foto().terapinBasah, *this);
        panggil(foto().terapinSuasana, *this);
    }
    WarnainStudio();
    WarnainEfekSinema();
}

// Removes the studio lamps before the flags and the mood are restored. Does nothing when the
// studio is off, so the remembered flags are not applied twice.
void CinemaLook::StudioMati() {
    if (!_fotoStudio) return;
    _fotoStudio = false;
    for (auto& l : _lampuStudio)
        if (Light* x = l.get()) destroy(&x->gameObject());
    _lampuStudio.clear();
    _fotoBlur = _studioBlurLama;
    _fotoBasah = _studioBasahLama;
    // A floor that was wet before the studio opened stays wet.
    if (!_fotoBasah) panggil(foto().hapusBasah, *this);
    panggil(foto().terapinSuasana, *this);
    WarnainStudio();
}

void CinemaLook::WarnainStudio() {
    if (!_btnStudio) return;
    PanelSinema::WarnaiToggle(_btnStudio.get(), _txtStudio.get(), _fotoStudio);
}

// Creates one lamp at a world position, aimed at target, and records it in _lampuStudio.
// StudioMati destroys the lamps in that list, so callers must not keep the returned pointer beyond
// it.
Light* CinemaLook::LampuStudio(const std::string& nama, LightType type, bool bayangan, const Vector3& posisi,
                               const Vector3& target, const Color& warna, float intensitas, float jangkauan, float sudut,
                               float sudutDalam) {
    GameObject* go = GameObject::create(nama);
    go->transform().setParent(&transform(), true);
    go->transform().setPosition(posisi);
    const Vector3 arah = target - posisi;
    // If position and target coincide there is no direction to look along, and the default
    // rotation is kept.
    if (arah.sqrMagnitude() > 1e-8f) go->transform().setRotation(Quaternion::lookRotation(arah.normalized(), Vector3::up()));
    auto* l = go->addComponent<Light>();
    l->type = type;
    l->color = warna;
    l->intensity = intensitas;
    l->range = jangkauan;
    // The two angles are used for spot lamps only and ignored for other types.
    if (type == LightType::Spot) {
        l->spotAngle = sudut;
        l->innerSpotAngle = sudutDalam;
    }
    l->shadows = bayangan ? LightShadows::Soft : LightShadows::None;
    l->shadowStrength = 0.7f;
    _lampuStudio.emplace_back(l);
    return l;
}

}  // namespace zup::game
