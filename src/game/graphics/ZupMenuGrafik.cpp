/*
 * Turns the player's graphics choice, or a preset recommended for the phone, into quality level,
 * render scale, shadows, frame rate and view distances, and can put the earlier values back.
 * Terapkan is the centre: on its first run it notes the original values, then makes the setting
 * the one in force and writes what differs. Saving, automatic lowering and the scene start lead to
 * it; a cancelled preview does too, unless no setting is left and BalikinSistemLama takes over.
 * Init hooks scene loads, and each newly accepted scene clears the per-scene memory and gets a new
 * guard object.
 */
#include "game/graphics/ZupMenuGrafik.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "game/graphics/OptimasiKentang.h"
#include "game/graphics/RemoteRenderOptimizer.h"
#include "game/graphics/SimulasiHP.h"
#include "game/graphics/ZupMenuGrafikUI.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

constexpr int kQualityTerakhir = QualityLevel::kLevels - 1;

// Accepts a text only if all of it is one int: empty text, "12x", " 12" and numbers too big for
// int all fail. On failure keluar must not be used.
bool angka32(std::string_view teks, int& keluar) {
    const char* akhir = teks.data() + teks.size();
    auto [p, ec] = std::from_chars(teks.data(), akhir, keluar);
    return ec == std::errc() && p == akhir && !teks.empty();
}

// Float settings are written only when they really change, so a re-application costs nothing.
bool beda(float a, float b) { return std::fabs(a - b) > 1e-6f * std::max({1.0f, std::fabs(a), std::fabs(b)}); }

// With no earlier setting each field counts as changed, which is how clearing _terap forces a full
// application.
bool berubah(const std::optional<ZupMenuGrafik::Setelan>& lama, int ZupMenuGrafik::Setelan::*f, const ZupMenuGrafik::Setelan& baru) {
    return !lama || (*lama).*f != baru.*f;
}

PreferenceStore& prefs() { return PreferenceStore::shared(); }

}  // namespace

// --- The record -----------------------------------------------------------------------

std::string ZupMenuGrafik::Setelan::KeTeks() const {
    // The leading "2" is the record version, followed by nine numbers in a fixed order that
    // DariTeks relies on. Preset 2 unchanged becomes "2|2|2|60|1|100|0|2|1|0".
    std::string s = "2";
    for (int v : {preset, dasar, fps, gaya, resolusi, bayangan, jarak, efek, autoTurun ? 1 : 0}) s += "|" + std::to_string(v);
    return s;
}

// Reads a record back. Too few fields, an unknown version or a field that is no number reject the
// whole record; a number out of range is only clamped, so fps 200 becomes 120. Fields after the
// tenth are ignored.
std::optional<ZupMenuGrafik::Setelan> ZupMenuGrafik::Setelan::DariTeks(const std::string& teks) {
    if (teks.empty()) return std::nullopt;
    std::vector<std::string_view> bagian;
    std::string_view sisa = teks;
    while (true) {
        const auto at = sisa.find('|');
        bagian.push_back(sisa.substr(0, at));
        if (at == std::string_view::npos) break;
        sisa.remove_prefix(at + 1);
    }
    if (bagian.size() < 10) return std::nullopt;
    if (bagian[0] != "1" && bagian[0] != "2") return std::nullopt;
    int v[9];
    for (int i = 0; i < 9; ++i)
        if (!angka32(bagian[static_cast<size_t>(i) + 1], v[i])) return std::nullopt;
    Setelan s;
    s.preset = std::clamp(v[0], 0, 4);
    s.dasar = std::clamp(v[1], 0, 3);
    s.fps = std::clamp(v[2], 30, 120);
    s.gaya = std::clamp(v[3], 0, 3);
    s.resolusi = std::clamp(v[4], 50, 100);
    s.bayangan = std::clamp(v[5], 0, 2);
    s.jarak = std::clamp(v[6], 0, 2);
    s.efek = std::clamp(v[7], 0, 2);
    // A version 1 record switches automatic lowering off whatever its last number says, though
    // that number must still parse.
    s.autoTurun = bagian[0] == "2" && v[8] == 1;
    return s;
}

// --- Queries --------------------------------------------------------------------------

bool ZupMenuGrafik::PakaiSetelan() { return FITUR_AKTIF && _dipakai.has_value(); }

std::optional<ZupMenuGrafik::Setelan> ZupMenuGrafik::Dipakai() { return FITUR_AKTIF ? _dipakai : std::nullopt; }

// With no setting in force these getters answer with fixed defaults: 60 fps, effects 2, shadows 0.
int ZupMenuGrafik::FpsDipakai() { return PakaiSetelan() ? _dipakai->fps : 60; }
int ZupMenuGrafik::EfekDipakai() { return PakaiSetelan() ? _dipakai->efek : 2; }
int ZupMenuGrafik::BayanganDipakai() { return PakaiSetelan() ? _dipakai->bayangan : 0; }
// Adaptive lowering is open when the menu holds nothing; otherwise the setting in force must allow
// it.
bool ZupMenuGrafik::BolehAdaptif() { return !PakaiSetelan() || _dipakai->autoTurun; }
bool ZupMenuGrafik::AdaPilihanPemain() { return FITUR_AKTIF && prefs().hasKey(KUNCI); }

// A key whose record cannot be read gives no setting here, though AdaPilihanPemain still answers
// true.
std::optional<ZupMenuGrafik::Setelan> ZupMenuGrafik::Tersimpan() {
    if (!AdaPilihanPemain()) return std::nullopt;
    return Setelan::DariTeks(prefs().getString(KUNCI, ""));
}

// A category chosen in this run has the last word and is copied to the preferences when it
// changes. Until there is one, the tier stored earlier is used; 0 means unknown, and a negative
// cache means the preferences were not read yet.
int ZupMenuGrafik::TierHP() {
    const OptimasiKentang* k = OptimasiKentang::Instance;
    if (k && k->kategoriTerpilih && k->kategoriTerpilih->prioritas > 0) {
        const int tier = k->kategoriTerpilih->prioritas;
        if (tier != _tierCache) {
            _tierCache = tier;
            if (prefs().getInt(KUNCI_TIER, 0) != tier) prefs().setInt(KUNCI_TIER, tier);
        }
        return tier;
    }
    if (_tierCache < 0) _tierCache = prefs().getInt(KUNCI_TIER, 0);
    return _tierCache;
}

bool ZupMenuGrafik::RamKecil() { return SimulasiHP::RamMB() < 3500; }

// Maps tier 1 to preset 0, 2 to 1, 3 and 4 to 2, and higher tiers to 3, and stores the result.
// With the tier unknown the stored preset is used, and failing that the memory decides: 4000 MB
// gives preset 1. That guess is not stored.
int ZupMenuGrafik::PresetRekomendasi() {
    const int tier = TierHP();
    if (tier >= 1) {
        const int rekom = tier == 1 ? 0 : tier == 2 ? 1 : tier <= 4 ? 2 : 3;
        if (prefs().getInt(KUNCI_REKOM, -1) != rekom) prefs().setInt(KUNCI_REKOM, rekom);
        return rekom;
    }
    if (const int disimpan = prefs().getInt(KUNCI_REKOM, -1); disimpan >= 0) return std::min(disimpan, 3);
    const int mb = SimulasiHP::RamMB();
    return mb < 3500 ? 0 : mb < 6000 ? 1 : mb < 10000 ? 2 : 3;
}

std::optional<ZupMenuGrafik::Setelan> ZupMenuGrafik::SetelanAwal() {
    if (!FITUR_AKTIF || !GRAFIK_AWAL_AKTIF) return std::nullopt;
    return DariPreset(PresetRekomendasi());
}

ZupMenuGrafik::Setelan ZupMenuGrafik::SetelanTampil() {
    if (auto s = Tersimpan()) return *s;
    return DariPreset(PresetRekomendasi());
}

bool ZupMenuGrafik::MenuPegangGrafik() { return AdaPilihanPemain() || (FITUR_AKTIF && GRAFIK_AWAL_AKTIF); }

int ZupMenuGrafik::MaksFpsLayar() {
    const float hz = Device::screen().refreshRate;
    // Casting NaN or infinity to int is undefined, so such a rate counts as 60. Otherwise 59.94
    // rounds to 60, 90 stays 90 and a 48 Hz screen still gives 60.
    if (!std::isfinite(hz)) return 60;
    return std::max(60, static_cast<int>(Mathf::roundHalfEven(hz)));
}

bool ZupMenuGrafik::QualityTertunda() { return PakaiSetelan() && BedaQuality(_dipakai->dasar); }

// Tells beforehand whether BatalPratinjau would change the quality level or mip limit, so it must
// try the same sources in the same order. The last case compares with the recorded originals,
// which BalikinSistemLama would restore.
bool ZupMenuGrafik::BatalAkanGantiQuality() {
    if (!FITUR_AKTIF) return false;
    if (auto s = Tersimpan()) return BedaQuality(s->dasar);
    if (auto s = SetelanAwal()) return BedaQuality(s->dasar);
    return PakaiSetelan() && _asliDicatet &&
           (QualityLevel::current() != _qAsli || RenderSystem::quality().textureMipLimit != _mipAsli);
}

// --- Mappings -------------------------------------------------------------------------

ZupMenuGrafik::Setelan ZupMenuGrafik::DariPreset(int preset) {
    // One row per preset; the columns are fps, gaya, resolusi, bayangan, jarak and efek, as read
    // below.
    static constexpr int tabel[4][6] = {
        {30, 1, 80, 0, 0, 0}, {45, 1, 90, 0, 1, 1}, {60, 1, 100, 0, 2, 1}, {60, 2, 100, 1, 2, 1}};
    const int p = std::clamp(preset, 0, 3);
    Setelan s;
    s.preset = s.dasar = p;
    s.fps = std::min(tabel[p][0], MaksFpsLayar());
    s.gaya = tabel[p][1];
    s.resolusi = tabel[p][2];
    s.bayangan = tabel[p][3];
    s.jarak = tabel[p][4];
    s.efek = tabel[p][5];
    s.autoTurun = false;
    return s;
}

int ZupMenuGrafik::QualityIndex(int dasar) {
    const int d = std::clamp(dasar, 0, 3);
    const int tier = TierHP();
    // The recommended preset follows the exact tier, since two tiers can share a preset: tiers 3
    // and 4 both recommend 2 but get levels 2 and 3. Other presets use the fixed levels 0, 1, 3
    // and 5, so preset 3 on tier 4 asks for level 5, capped at the last one.
    const int level = tier >= 1 && d == PresetRekomendasi() ? tier - 1 : (d == 0 ? 0 : d == 1 ? 1 : d == 2 ? 3 : 5);
    return std::clamp(level, 0, kQualityTerakhir);
}

// Memory can lower the limit the preset would give, as long as GRAFIK_AWAL_AKTIF is on. Preset 0
// gets 2 with 2000 MB, 1 with 3000 MB and 0 with 4000 MB.
int ZupMenuGrafik::MipUntuk(int dasar) {
    const int d = std::clamp(dasar, 0, 3);
    const int dasarMip = d == 0 ? 2 : d == 1 ? 1 : 0;
    if (!GRAFIK_AWAL_AKTIF) return dasarMip;
    const int mb = SimulasiHP::RamMB();
    if (mb >= 3500) return 0;
    if (mb >= 2500) return d <= 1 ? 1 : 0;
    return dasarMip;
}

float ZupMenuGrafik::LodUntuk(int jarak) { return jarak <= 0 ? 0.7f : jarak == 1 ? 1.0f : 1.5f; }

bool ZupMenuGrafik::BedaQuality(int dasar) {
    return QualityLevel::current() != QualityIndex(dasar) || RenderSystem::quality().textureMipLimit != MipUntuk(dasar);
}

bool ZupMenuGrafik::PerluGantiQuality(const std::optional<Setelan>& s) { return FITUR_AKTIF && s && BedaQuality(s->dasar); }

// --- Applying -------------------------------------------------------------------------

void ZupMenuGrafik::CatatAsliSekali() {
    // The originals are taken once, before Terapkan writes anything; a later reading would record
    // the menu's own values as the ones to restore.
    if (_asliDicatet) return;
    _asliDicatet = true;
    _qAsli = QualityLevel::current();
    _mipAsli = RenderSystem::quality().textureMipLimit;
    _lodAsli = RenderSystem::quality().lodBias;
    _fpsAsli = FrameLoop::targetFrameRate();
    _cullAsli = RemoteRenderOptimizer::CullDistance;
    _detailAsli = RemoteRenderOptimizer::DetailDistance;
}

void ZupMenuGrafik::Simpan(const Setelan& s) {
    if (!FITUR_AKTIF) return;
    prefs().setString(KUNCI, s.KeTeks());
    ZupSimpanPrefs::Minta();
    // A new choice gets its full number of automatic steps again.
    _turunOtomatisKe = 0;
    Terapkan(s);
}

// Applies a setting. With tahanQuality the quality level and mip limit are left as they are;
// QualityTertunda then reports the difference and TerapkanQualityTertunda makes it up later.
void ZupMenuGrafik::Terapkan(const Setelan& s, bool tahanQuality) {
    if (!FITUR_AKTIF) return;
    CatatAsliSekali();
    // Copied before _terap is replaced further down, as the comparisons need the previous setting.
    // _dipakai must be set early because TerapkanBayanganLampu reads its shadow value from there.
    const std::optional<Setelan> lama = _terap;
    _dipakai = s;
    QualitySettings& q = RenderSystem::quality();

    bool qualityBerubah = false;
    if (!tahanQuality && BedaQuality(s.dasar)) {
        const int level = QualityIndex(s.dasar);
        if (QualityLevel::current() != level) {
            QualityLevel::set(level);
            qualityBerubah = true;
        }
        // Compared after the level switch, so the limit ends up right whatever the switch left
        // behind.
        if (q.textureMipLimit != MipUntuk(s.dasar)) q.textureMipLimit = MipUntuk(s.dasar);
    }
    if (q.vSyncCount != 0) q.vSyncCount = 0;
    if (beda(q.lodBias, LodUntuk(s.jarak))) q.lodBias = LodUntuk(s.jarak);

    // The one render pipeline asset: render scale and shadow distance.
    if (!_asetAsli) _asetAsli = AsetAsli{q.renderScale, q.shadowDistance};
    const float skala = std::clamp(static_cast<float>(s.resolusi) / 100.0f, 0.5f, 1.0f);
    if (beda(q.renderScale, skala)) q.renderScale = skala;
    // Level 0 keeps the original distance, 1 uses 25, and 2 uses at least 50 without shortening a
    // longer original: 40 becomes 50, 70 stays 70.
    const float jarakBayangan = s.bayangan == 0   ? _asetAsli->shadowDistance
                                : s.bayangan == 1 ? 25.0f
                                                  : std::max(_asetAsli->shadowDistance, 50.0f);
    if (beda(q.shadowDistance, jarakBayangan)) q.shadowDistance = jarakBayangan;

    if (berubah(lama, &Setelan::fps, s) || !lama || lama->autoTurun != s.autoTurun) {
        // The frame rate is written here only if the hook is unset or answers false.
        if (!(mintaLadderHitungUlang && mintaLadderHitungUlang())) FrameLoop::setTargetFrameRate(s.fps);
    }
    if (berubah(lama, &Setelan::efek, s)) ++Versi;
    if (berubah(lama, &Setelan::bayangan, s)) {
        TerapkanBayanganLampu();
        // _bayTerakhir remembers the value even while _terap is empty, so the hook is not called
        // again for the same shadow level within a scene.
        if (s.bayangan != _bayTerakhir) {
            _bayTerakhir = s.bayangan;
            if (bayanganTerapkanUlang) bayanganTerapkanUlang();
        }
    }
    if (berubah(lama, &Setelan::jarak, s)) TerapkanTerrain(s.jarak);
    if (ZupMenuGrafikPenjaga* p = ZupMenuGrafikPenjaga::Ini) {
        if (berubah(lama, &Setelan::gaya, s)) p->TerapkanGaya(s.gaya);
        if (berubah(lama, &Setelan::jarak, s)) p->SetJarak(s.jarak);
    }
    if (berubah(lama, &Setelan::dasar, s)) TerapkanJarakPemain(s.dasar);
    // Without a guard object gaya and jarak could not be handed over, so the setting is not marked
    // as applied and the next call does everything again.
    _terap = ZupMenuGrafikPenjaga::Ini ? std::optional<Setelan>(s) : std::nullopt;
    if (qualityBerubah && mintaCekSegera) mintaCekSegera();
    Log::info("[ZupMenuGrafik] terap dasar " + std::to_string(s.dasar) + " fps " + std::to_string(s.fps) + " quality " +
              std::to_string(QualityLevel::current()) + " mip " + std::to_string(q.textureMipLimit) + " resolusi " +
              std::to_string(s.resolusi) + " bayangan " + std::to_string(s.bayangan));
    OnBerubah();
}

void ZupMenuGrafik::TerapkanQualityTertunda() {
    if (PakaiSetelan()) Terapkan(*_dipakai);
}

namespace {
// Which choice a scene start or a cancelled preview left in force.
void catatPilihan(const ZupMenuGrafik::Setelan& s, const char* sebab) {
    Log::info(std::string("[ZupMenuGrafik] ") + sebab + ": " + ZupMenuGrafik::NamaPreset[std::clamp(s.preset, 0, 4)] +
              " quality " + std::to_string(QualityLevel::current()));
}
}  // namespace

// Goes back to the saved choice, then to the recommended start; with neither, the values from
// before the menu return.
void ZupMenuGrafik::BatalPratinjau() {
    std::optional<Setelan> s = Tersimpan();
    if (!s) s = SetelanAwal();
    if (!s) {
        BalikinSistemLama();
        return;
    }
    Terapkan(*s);
    catatPilihan(*s, "batal pratinjau");
}

// Takes one step down in a fixed order: resolution first, then effects, shadows, distance, and
// last resolution down to 60. From 100 the resolution goes to 85 and then 70, after which effects
// are next. At most four steps are taken until Simpan resets the count, and the lowered setting is
// not saved.
bool ZupMenuGrafik::TurunSatuTingkat() {
    if (!PakaiSetelan() || _turunOtomatisKe > 3) return false;
    Setelan s = *_dipakai;
    if (s.resolusi > 70) s.resolusi = std::max(s.resolusi, 75) - 15;
    else if (s.efek > 0) --s.efek;
    else if (s.bayangan > 0) --s.bayangan;
    else if (s.jarak > 0) --s.jarak;
    else if (s.resolusi >= 61) s.resolusi = 60;
    else return false;
    ++_turunOtomatisKe;
    Terapkan(s);
    return true;
}

void ZupMenuGrafik::TerapkanAwalScene() {
    if (!FITUR_AKTIF) return;
    // The setting already in force comes first, so an automatic lowering or an unsaved preview
    // carries over into the next scene.
    std::optional<Setelan> s = _dipakai;
    if (!s) s = Tersimpan();
    if (!s) s = SetelanAwal();
    if (!s) return;
    Terapkan(*s);
    catatPilihan(*s, "awal scene");
}

void ZupMenuGrafik::TerapkanBayanganLampu() {
    if (!PakaiSetelan()) return;
    const int bayangan = _dipakai->bayangan;
    for (Light* l : findObjectsOfType<Light>()) {
        if (!l->gameObject().activeInHierarchy()) continue;
        // try_emplace keeps the first value seen, so a second pass does not overwrite a lamp's
        // original with the one set here. Only directional lights may cast shadows under the menu.
        _lampuAsli.try_emplace(l, l->shadows);
        if (l->type == LightType::Directional)
            l->shadows = bayangan == 0 ? LightShadows::None : bayangan == 1 ? LightShadows::Hard : LightShadows::Soft;
        else
            l->shadows = LightShadows::None;
    }
}

void ZupMenuGrafik::TerapkanTerrain(int jarak) {
    // The maps carry no terrain yet; a terrain component would be scaled here by 0.5, 1 or 1.25.
    (void)jarak;
}

void ZupMenuGrafik::TerapkanJarakPemain(int dasar) {
    // On the recommended preset the distances recorded at the start are used instead of the table.
    if (dasar == PresetRekomendasi()) {
        RemoteRenderOptimizer::CullDistance = _cullAsli;
        RemoteRenderOptimizer::DetailDistance = _detailAsli;
        return;
    }
    static constexpr float cull[] = {60, 75, 90, 120};
    static constexpr float detail[] = {25, 30, 35, 35};
    const int d = std::clamp(dasar, 0, 3);
    RemoteRenderOptimizer::CullDistance = cull[d];
    RemoteRenderOptimizer::DetailDistance = detail[d];
}

void ZupMenuGrafik::BalikinAsetRender() {
    if (!_asetAsli) return;
    QualitySettings& q = RenderSystem::quality();
    q.renderScale = _asetAsli->renderScale;
    q.shadowDistance = _asetAsli->shadowDistance;
}

// Ends the menu's hold and restores the recorded values; with no setting in force it does nothing.
// _dipakai is cleared first, so hooks called further down already get the default answers.
void ZupMenuGrafik::BalikinSistemLama() {
    if (!PakaiSetelan()) return;
    _dipakai.reset();
    _terap.reset();
    ++Versi;
    if (_asliDicatet) {
        bool qualityBerubah = false;
        if (QualityLevel::current() != _qAsli) {
            QualityLevel::set(_qAsli);
            qualityBerubah = true;
        }
        QualitySettings& q = RenderSystem::quality();
        if (q.textureMipLimit != _mipAsli) q.textureMipLimit = _mipAsli;
        q.lodBias = _lodAsli;
        if (qualityBerubah && mintaCekSegera) mintaCekSegera();
        RemoteRenderOptimizer::CullDistance = _cullAsli;
        RemoteRenderOptimizer::DetailDistance = _detailAsli;
    }
    BalikinAsetRender();
    // Only lights the menu touched are written. If the hook reports a shadow handler in the scene
    // they are set to None instead of their old value, before bayanganTerapkanUlang runs.
    const bool pengendali = bayanganAdaDiScene && bayanganAdaDiScene();
    for (Light* l : findObjectsOfType<Light>(true)) {
        auto it = _lampuAsli.find(l);
        if (it == _lampuAsli.end()) continue;
        l->shadows = pengendali ? LightShadows::None : it->second;
    }
    _bayTerakhir = -1;
    if (bayanganTerapkanUlang) bayanganTerapkanUlang();
    TerapkanTerrain(1);
    if (ZupMenuGrafikPenjaga* p = ZupMenuGrafikPenjaga::Ini) {
        p->TerapkanGaya(0);
        p->SetJarak(2);
    }
    if (!(mintaLadderHitungUlang && mintaLadderHitungUlang()) && _asliDicatet) FrameLoop::setTargetFrameRate(_fpsAsli);
    OnBerubah();
}

// --- Start-up and scene loads ---------------------------------------------------------

void ZupMenuGrafik::Init() {
    // Returns the static state to its starting point, so a second call does not inherit originals
    // or light pointers from an earlier run.
    _dipakai.reset();
    _terap.reset();
    _asliDicatet = false;
    _turunOtomatisKe = 0;
    _sceneTerakhir = -1;
    _tierCache = -1;
    _bayTerakhir = -1;
    _lampuAsli.clear();
    _asetAsli.reset();
    // The tokens outlive the call, so each Init removes its previous registration before adding
    // one; otherwise a repeated Init would handle every load twice. On quitting, render scale and
    // shadow distance are put back.
    static EventToken dimuat, keluar;
    SceneManager::sceneLoaded().remove(dimuat);
    dimuat = SceneManager::sceneLoaded().add(PasSceneDimuat);
    FrameLoop::quitting().remove(keluar);
    keluar = FrameLoop::quitting().add(BalikinAsetRender);
}

void ZupMenuGrafik::SceneAwal() { PasSceneDimuat(SceneManager::activeScene(), LoadSceneMode::Single); }

void ZupMenuGrafik::PasSceneDimuat(Scene scene, LoadSceneMode mode) {
    // The handle check lets SceneAwal and the load event both report the same scene without
    // creating two guards. Additive loads are ignored.
    if (!FITUR_AKTIF || mode != LoadSceneMode::Single || !scene.isValid() || scene.handle == _sceneTerakhir) return;
    _sceneTerakhir = scene.handle;
    // Called for its side effect: a known tier and its preset are stored for runs in which the
    // tier is not known yet.
    PresetRekomendasi();
    // The map is keyed by light pointers of the previous scene, which must not be matched with new
    // lights. Clearing _terap and _bayTerakhir makes the next Terapkan act in full on the new
    // scene.
    _lampuAsli.clear();
    _terap.reset();
    _bayTerakhir = -1;
    GameObject::create("ZupMenuGrafik_Penjaga")->addComponent<ZupMenuGrafikPenjaga>();
    ZupMenuGrafikUI::GantiPanelLama(scene);
}

}  // namespace zup::game
