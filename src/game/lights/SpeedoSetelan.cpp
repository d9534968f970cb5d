// The dash's stored choice and settings: the design and settings keys with
// their garage previews, the odometer key, and how a built design takes the
// settings record (size, shift, height, brightness, colours, rainbow, the
// rpm-only view with its fallback gauge).
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "game/lights/SpeedoBantu.h"
#include "game/lights/SpeedoLCDBar.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

const std::array<const char*, 11> SpeedoLCDBar::NAMA_GAYA = {
    "Bar Lengkung", "LCD Warna", "Vario LED", "Bebek Digital", "Jarum Biru", "TFT Lengkung",
    "RGB Pelangi",  "TFT Racing", "EV Ready", "Asli",          "Tanpa Speedo"};
// `warna` in the record indexes this table, and -1 leaves the design's own colours. Tint takes hue
// and saturation from an entry and keeps the graphic's own brightness and alpha, so the white
// entry turns content grey rather than plain white.
const std::array<Color, 11> SpeedoLCDBar::PALET_ISI = {
    Color{1, 1, 1, 1},          Color{1, 0.25f, 0.2f, 1},  Color{1, 0.55f, 0.1f, 1},   Color{1, 0.86f, 0.15f, 1},
    Color{0.3f, 0.95f, 0.35f, 1}, Color{0.15f, 0.95f, 0.8f, 1}, Color{0.3f, 0.85f, 1, 1}, Color{0.25f, 0.5f, 1, 1},
    Color{0.6f, 0.35f, 1, 1},   Color{1, 0.35f, 0.75f, 1}, Color{1, 0.75f, 0.45f, 1}};
// Indexed by `latar`. Unlike the fill palette, an entry replaces the window colour whole.
const std::array<Color, 10> SpeedoLCDBar::PALET_LATAR = {
    Color{0.02f, 0.02f, 0.025f, 1}, Color{0.03f, 0.06f, 0.16f, 1}, Color{0.02f, 0.12f, 0.14f, 1},
    Color{0.03f, 0.12f, 0.05f, 1},  Color{0.16f, 0.03f, 0.04f, 1}, Color{0.12f, 0.03f, 0.16f, 1},
    Color{0.14f, 0.15f, 0.17f, 1},  Color{0.24f, 0.26f, 0.3f, 1},  Color{0.16f, 0.1f, 0.03f, 1},
    Color{0.85f, 0.87f, 0.84f, 1}};
// The position is the stored `rgb` value and the table size is its upper bound when parsed.
// SetelahUpdate tints the content for 1 and 3 and colours the frame for 2 and 3.
const std::array<const char*, 4> SpeedoLCDBar::NAMA_RGB = {"Mati", "Isi Pelangi", "Bingkai RGB", "Semua"};
const std::array<const char*, 2> SpeedoLCDBar::NAMA_TAMPIL = {"Semua", "RPM saja"};

// One preview slot shared by all dashes: a design previewed for a second bike replaces the first.
// -1 in `_pratinjauGaya` means no preview.
std::string SpeedoLCDBar::_pratinjauMotor;
int SpeedoLCDBar::_pratinjauGaya = -1;
int SpeedoLCDBar::_versiGaya = 0;
std::string SpeedoLCDBar::_pratinjauSetMotor;
std::shared_ptr<SpeedoLCDBar::Setelan> SpeedoLCDBar::_pratinjauSet;
// Raised on a settings or preview change. A dash compares it with `_versiSetTerpakai` to learn
// that its record is out of date.
int SpeedoLCDBar::_versiSetelan = 0;

namespace {

constexpr const char* kGaya = "SPEEDO_GAYA_";
constexpr const char* kSet = "SPEEDO_SET_";
constexpr const char* kOdo = "SPEEDO_ODO_";

// Tolerates rounding noise of about one millionth around 1, so 1.0000005 passes and 1.001 does
// not.
bool kiraSatu(float v) {
    return std::fabs(v - 1) <= std::max(0.000001f * std::max(std::fabs(v), 1.0f), 8 * FLT_MIN);
}

using speedo::jarak2;

// Using floor keeps negative input in the 0 to 1 range as well: -0.25 gives 0.75, so hues wrap
// instead of going negative.
float pecahan(float v) { return v - std::floor(v); }

int jepitGaya(int g) { return std::clamp(g, 0, SpeedoLCDBar::JumlahGaya() - 1); }

}  // namespace

// ---------------------------------------------------------------------------
// The settings record

bool SpeedoLCDBar::Setelan::Bawaan() const {
    // Decides whether SimpanSetelan stores a record or deletes the key. Offsets and height must be
    // exactly 0, while the three factors may differ from 1 by rounding.
    return kiraSatu(skala) && kiraSatu(terang) && kiraSatu(rgbCepat) && geserX == 0 && geserY == 0 && tinggi == 0 &&
           warna < 0 && latar < 0 && rgb == 0 && tampil == 0;
}

// The field order is the storage format and must match the indices in DariTeks. The invariant
// culture keeps a dot as the decimal mark. Size 1.25, right shift 0.1, colour 3 and the rest at
// default gives "1.25;0.1;0;3;-1;1;0;1;0;0".
std::string SpeedoLCDBar::Setelan::Teks() const {
    const Culture& c = Culture::invariant();
    auto f = [&](float v) { return NumberFormat::format(v, "0.###", c); };
    return f(skala) + ";" + f(geserX) + ";" + f(geserY) + ";" + std::to_string(warna) + ";" + std::to_string(latar) +
           ";" + f(terang) + ";" + std::to_string(rgb) + ";" + f(rgbCepat) + ";" + std::to_string(tampil) + ";" +
           NumberFormat::format(tinggi, "0.####", c);
}

SpeedoLCDBar::Setelan SpeedoLCDBar::Setelan::DariTeks(std::string_view teks) {
    Setelan s;
    std::vector<std::string_view> bagian;
    // Keeps empty pieces so that later fields hold their index: "1.1;;0.2" gives three pieces, the
    // middle one empty.
    for (size_t dari = 0;;) {
        const size_t ujung = teks.find(';', dari);
        bagian.push_back(teks.substr(dari, ujung == std::string_view::npos ? std::string_view::npos : ujung - dari));
        if (ujung == std::string_view::npos) break;
        dari = ujung + 1;
    }
    // Splitting an empty text leaves one empty piece; dropping it makes all fields count as
    // missing.
    if (teks.empty()) bagian.clear();
    // A piece that is not a finite number keeps its default, as a missing one does.
    auto f = [&](size_t i, float& out) {
        if (i >= bagian.size()) return;
        if (auto v = NumberParse::parseFloat(bagian[i], Culture::invariant(), NumberStyle::Float, NonFinite::Refuse))
            out = *v;
    };
    auto n = [&](size_t i, int& out) {
        if (i >= bagian.size()) return;
        if (auto v = NumberParse::parseInt32(bagian[i])) out = *v;
    };
    // Height sits last, so a record with nine pieces still reads correctly and leaves height at
    // its default. A new field belongs after it for the same reason.
    f(0, s.skala);
    f(1, s.geserX);
    f(2, s.geserY);
    n(3, s.warna);
    n(4, s.latar);
    f(5, s.terang);
    n(6, s.rgb);
    f(7, s.rgbCepat);
    n(8, s.tampil);
    f(9, s.tinggi);
    // Clamping keeps stored indices inside the tables: colour 99 becomes 10 and -7 becomes -1.
    // Non-finite numbers had to be refused earlier, because std::clamp lets NaN through.
    s.skala = std::clamp(s.skala, SKALA_MIN, SKALA_MAKS);
    s.geserX = std::clamp(s.geserX, -0.3f, 0.3f);
    s.geserY = std::clamp(s.geserY, -0.3f, 0.3f);
    s.warna = std::clamp(s.warna, -1, static_cast<int>(PALET_ISI.size()) - 1);
    s.latar = std::clamp(s.latar, -1, static_cast<int>(PALET_LATAR.size()) - 1);
    s.terang = std::clamp(s.terang, 0.35f, 1.0f);
    s.rgb = std::clamp(s.rgb, 0, static_cast<int>(NAMA_RGB.size()) - 1);
    s.rgbCepat = std::clamp(s.rgbCepat, 0.3f, 3.0f);
    s.tampil = std::clamp(s.tampil, 0, static_cast<int>(NAMA_TAMPIL.size()) - 1);
    s.tinggi = std::clamp(s.tinggi, TINGGI_MIN, TINGGI_MAKS);
    return s;
}

// ---------------------------------------------------------------------------
// Stored choice, settings and previews

int SpeedoLCDBar::BacaGaya(const std::string& motorId, int fallback) {
    // Reads the stored choice and ignores a preview. The fallback is clamped too, so an
    // out-of-range default cannot get out.
    return jepitGaya(PreferenceStore::shared().getInt(kGaya + motorId, fallback));
}

// The preview wins only for the bike it was set for; other bikes keep their stored design.
int SpeedoLCDBar::GayaUntuk(const std::string& motorId, int fallback) {
    if (_pratinjauGaya >= 0 && _pratinjauMotor == motorId) return _pratinjauGaya;
    return BacaGaya(motorId, fallback);
}

// A negative design is clamped to 0, so this cannot be used to end a preview; HapusPratinjauGaya
// does that.
void SpeedoLCDBar::SetPratinjauGaya(const std::string& motorId, int gaya) {
    _pratinjauMotor = motorId;
    _pratinjauGaya = jepitGaya(gaya);
    ++_versiGaya;
}

// Returns early when there is nothing to clear, so the version does not move without a change.
void SpeedoLCDBar::HapusPratinjauGaya() {
    if (_pratinjauGaya < 0) return;
    _pratinjauGaya = -1;
    _pratinjauMotor.clear();
    ++_versiGaya;
}

// Leaves the preview alone: while one is set for this bike, GayaUntuk keeps returning it instead
// of the value saved here.
void SpeedoLCDBar::SimpanGaya(const std::string& motorId, int gaya) {
    PreferenceStore::shared().setInt(kGaya + motorId, jepitGaya(gaya));
    ZupSimpanPrefs::Minta();
    ++_versiGaya;
}

SpeedoLCDBar::Setelan SpeedoLCDBar::BacaSetelan(const std::string& motorId) {
    return Setelan::DariTeks(PreferenceStore::shared().getString(kSet + motorId));
}

SpeedoLCDBar::Setelan SpeedoLCDBar::SetelanUntuk(const std::string& motorId) {
    if (_pratinjauSet && _pratinjauSetMotor == motorId) return *_pratinjauSet;
    return BacaSetelan(motorId);
}

// Stores a copy, so later edits to the caller's record do not show until this is called again.
// Null drops the preview but still raises the version, which sends dashes back to the stored
// record.
void SpeedoLCDBar::SetPratinjauSetelan(const std::string& motorId, const Setelan* s) {
    _pratinjauSetMotor = motorId;
    _pratinjauSet = s ? std::make_shared<Setelan>(*s) : nullptr;
    ++_versiSetelan;
}

void SpeedoLCDBar::HapusPratinjauSetelan() {
    if (!_pratinjauSet) return;
    _pratinjauSet.reset();
    _pratinjauSetMotor.clear();
    ++_versiSetelan;
}

// Null and an all-default record both remove the key, and reading an empty text gives the defaults
// back.
void SpeedoLCDBar::SimpanSetelan(const std::string& motorId, const Setelan* s) {
    PreferenceStore& p = PreferenceStore::shared();
    if (!s || s->Bawaan())
        p.deleteKey(kSet + motorId);
    else
        p.setString(kSet + motorId, s->Teks());
    ZupSimpanPrefs::Minta();
    ++_versiSetelan;
}

// Puts previews and versions back to their starting values; stored preferences are not touched.
void SpeedoLCDBar::ResetStatis() {
    _pratinjauMotor.clear();
    _pratinjauGaya = -1;
    _versiGaya = 0;
    _pratinjauSetMotor.clear();
    _pratinjauSet.reset();
    _versiSetelan = 0;
}

// Resolves the choice to a design this bike can show. Asli without `asliAda` falls back to
// `gayaBawaan`, and if that is Asli as well, to BarLengkung, so Asli is never returned when it is
// absent.
int SpeedoLCDBar::GayaEfektif() const {
    int g = GayaUntuk(motorID, gayaBawaan);
    if (g == static_cast<int>(GayaSpeedo::Asli) && !asliAda) {
        g = jepitGaya(gayaBawaan);
        if (g == static_cast<int>(GayaSpeedo::Asli)) g = static_cast<int>(GayaSpeedo::BarLengkung);
    }
    return g;
}

SpeedoLCDBar::Setelan SpeedoLCDBar::SetelanSaya() const { return SetelanUntuk(motorID); }

// Bikes with an empty id share the key "SPEEDO_ODO_UMUM".
std::string SpeedoLCDBar::KunciOdo() const { return kOdo + (motorID.empty() ? std::string("UMUM") : motorID); }

// Does nothing until `siap` is set, so an unready dash cannot overwrite the stored distance. The
// value is narrowed to float, which holds about seven significant digits.
void SpeedoLCDBar::Simpan() {
    if (!siap) return;
    PreferenceStore::shared().setFloat(KunciOdo(), static_cast<float>(odoKm));
}

// ---------------------------------------------------------------------------
// Applying the record to a built design

void SpeedoLCDBar::MulaiCatat() {
    // Has to run before a design is built: it empties the object lists from the last build and
    // fixes the view being built. TerapkanSetelan later compares that view with the record to see
    // whether a rebuild is due.
    _semuaObj.clear();
    _rpmObj.clear();
    _tandaiRpm = false;
    _tampilTerbangun = SetelanSaya().tampil;
}

// Takes over a freshly built design. Position, scale, window size and colour are captured here
// before a setting changes them, and TerapkanSetelan works from these base values, so repeated
// changes do not add up.
void SpeedoLCDBar::SiapkanSetelan(RectTransform* akarIsi, Image* jendela) {
    _targetWarna.clear();
    _grafik.clear();
    _akarIsi = akarIsi;
    _jendelaImg = jendela;
    _bingkai = nullptr;
    _cgIsi = nullptr;
    _versiSetTerpakai = -1;
    _tintLalu = false;
    // Without content or window the record is still applied, because the height moves the canvas
    // and needs neither of them.
    if (!akarIsi || !jendela) {
        _akarIsi = nullptr;
        _jendelaImg = nullptr;
        TerapkanSetelan();
        return;
    }
    _isiPosDasar = akarIsi->anchoredPosition();
    _isiSkalaDasar = akarIsi->transform().localScale();
    RectTransform& rtJ = RectTransform::of(jendela->gameObject());
    _ukJendela = rtJ.sizeDelta();
    _latarDasar = jendela->color();

    // The group lets one alpha dim the whole content. It is kept out of input so the dash does not
    // catch touches.
    CanvasGroup* cg = akarIsi->gameObject().getComponent<CanvasGroup>();
    if (!cg) cg = akarIsi->gameObject().addComponent<CanvasGroup>();
    cg->setInteractable(false);
    cg->setBlocksRaycasts(false);
    _cgIsi = cg;

    // The frame is larger than the window by 7% of its shorter side: a 400 by 200 window gets 14
    // extra, a rim of 7 on each side.
    const float tambah = 0.07f * std::min(_ukJendela.x, _ukJendela.y);
    Image* bingkai = Kotak(_kanvas.get(), "BingkaiRGB", rtJ.anchoredPosition(),
                           {_ukJendela.x + tambah, _ukJendela.y + tambah}, Color::white());
    bingkai->setSprite(jendela->sprite());
    // Taking the window's place among its siblings moves the window one later, so with a shared
    // parent the frame is drawn behind it and shows only as a rim.
    bingkai->transform().setSiblingIndex(jendela->transform().getSiblingIndex());
    bingkai->gameObject().setActive(false);
    _bingkai = bingkai;

    _rpmPusat = _rpmTarget = {0, 0};
    _rpmFit = 1;
    // The order matters here. The fallback gauge is built before the rest is hidden, so there is
    // something left to show, and measuring comes last because HitungBingkaiRpm skips inactive
    // objects.
    if (_tampilTerbangun == 1) {
        if (_rpmObj.empty()) BangunRpmCadangan();
        for (const Ref<GameObject>& r : _semuaObj) {
            GameObject* o = r.get();
            if (!o || !o->transform().isChildOf(akarIsi->transform())) continue;
            if (std::find(_rpmObj.begin(), _rpmObj.end(), r) != _rpmObj.end()) continue;
            o->setActive(false);
        }
        HitungBingkaiRpm();
    }

    // Collected after hiding, so switched-off graphics are left out of tinting. The last value is
    // the place across the content: width 600 and x -150 gives 0.25. The minimum width of 1
    // prevents a division by zero.
    const float w = std::max(akarIsi->rect().width, 1.0f);
    for (Graphic* g : akarIsi->gameObject().getComponentsInChildren<Graphic>(true)) {
        if (!g->gameObject().activeSelf()) continue;
        const float x = akarIsi->transform().inverseTransformPoint(g->transform().position()).x;
        _grafik.push_back({g, g->color(), g->color(), std::clamp(x / w + 0.5f, 0.0f, 1.0f)});
    }
    TerapkanSetelan();
}

// Applies the current record from the base values. The height goes first since it also works when
// there is no content.
void SpeedoLCDBar::TerapkanSetelan() {
    _versiSetTerpakai = _versiSetelan;
    _set = SetelanSaya();
    TerapkanTinggi();
    RectTransform* isi = _akarIsi.get();
    if (!isi) return;
    // Which objects are hidden and how the rpm view is fitted is settled while building, so a
    // change of view needs BangunUlang instead of the steps below.
    if (_set.tampil != _tampilTerbangun) {
        BangunUlang();
        return;
    }
    const bool rpmSaja = _tampilTerbangun == 1;
    const float k = _set.skala * (rpmSaja ? _rpmFit : 1.0f);
    isi->transform().setLocalScale(_isiSkalaDasar * k);
    Vector2 o{0, 0};
    // Moves the measured gauge centre onto the target centre after scaling. With base scale 1, k
    // 2, centre (100, 20) and target (0, 0) the offset is (-200, -40), which cancels the scaled
    // centre exactly.
    if (rpmSaja) o = _rpmTarget * _isiSkalaDasar.x - _rpmPusat * (k * _isiSkalaDasar.x);
    // Shifts are fractions of the window and positive `geserY` moves down: 0.1 and 0.1 on a 400 by
    // 200 window is 40 right and 20 down.
    isi->setAnchoredPosition(
        Vector2{_isiPosDasar.x + _set.geserX * _ukJendela.x, _isiPosDasar.y - _set.geserY * _ukJendela.y} + o);
    if (CanvasGroup* cg = _cgIsi.get()) cg->setAlpha(_set.terang);
    if (Image* j = _jendelaImg.get()) j->setColor(_set.latar >= 0 ? PALET_LATAR[_set.latar] : _latarDasar);
    if (Image* b = _bingkai.get()) b->gameObject().setActive(_set.rgb == 2 || _set.rgb == 3);
    // Graphics whose colour did not change are normally skipped, so a new colour choice has to
    // force one full pass.
    _paksaTint = true;
}

// Raises the canvas along its own up direction, converted to the parent's space. It starts from
// `_lokalPosDasar` each time, so calls do not pile up; without a parent the height has no effect.
void SpeedoLCDBar::TerapkanTinggi() {
    RectTransform* cv = _kanvas.get();
    if (!cv) return;
    const Transform* induk = cv->transform().parent();
    const Vector3 v =
        induk ? induk->inverseTransformDirection(cv->transform().up() * _set.tinggi) : Vector3{0, 0, 0};
    _lokalPos = _lokalPosDasar + v;
    cv->transform().setLocalPosition(_lokalPos);
    // The offset is expressed in the canvas parent's space, so the backing object follows only
    // while it has that same parent.
    if (GameObject* l = _latar.get(); l && l->transform().parent() == induk) l->transform().setLocalPosition(_latarPosDasar + v);
}

// The area the rpm gauge should fill, in content coordinates with y up. `isiKotak` holds left,
// top, right and bottom as fractions from the top left: (0.1, 0.2, 0.9, 0.7) on 600 by 300 gives x
// -240 to 240 and y -60 to 90. Boxes under 5% wide or high are ignored in favour of the full
// rectangle.
SpeedoLCDBar::KotakR SpeedoLCDBar::KotakTarget() const {
    const RectTransform* isi = _akarIsi.get();
    if (!isi) return {};
    const Rect r = isi->rect();
    KotakR k{r.xMin(), r.yMin(), r.xMin() + r.width, r.yMin() + r.height};
    if (!_isiPenuh) return k;
    const float l = std::clamp(isiKotak.x, 0.0f, 1.0f), t = std::clamp(isiKotak.y, 0.0f, 1.0f);
    const float ka = std::clamp(isiKotak.z, 0.0f, 1.0f), b = std::clamp(isiKotak.w, 0.0f, 1.0f);
    if (ka - l < 0.05f || b - t < 0.05f) return k;
    return {(l - 0.5f) * r.width, (0.5f - b) * r.height, (ka - 0.5f) * r.width, (0.5f - t) * r.height};
}

// Builds a plain rpm arc with number and gear for designs that recorded no rpm parts of their own.
void SpeedoLCDBar::BangunRpmCadangan() {
    RectTransform* isi = _akarIsi.get();
    if (!isi) return;
    const KotakR k = KotakTarget();
    RectTransform* rt = RectTransform::create("RpmCadangan", &isi->transform());
    rt->gameObject().setLayer(isi->gameObject().layer());
    rt->setSizeDelta({W_DESAIN, H_DESAIN});
    rt->setAnchoredPosition({(k.xMin + k.xMax) / 2, (k.yMin + k.yMax) / 2});
    // The smaller ratio keeps the design's proportions and fits it inside the target on both axes.
    const float sk = std::min((k.xMax - k.xMin) / W_DESAIN, (k.yMax - k.yMin) / H_DESAIN);
    rt->transform().setLocalScale({sk, sk, sk});

    // `_isiW` and `_tandaiRpm` are switched just for the parts built below and must both be put
    // back, or later parts would be treated as belonging to this gauge.
    RectTransform* lama = _isiW.get();
    _isiW = rt;
    _tandaiRpm = true;
    const Color hijau = Hex("#3ee070"), kuning = Hex("#ffd21f"), merah = Hex("#ff3b30"), putih = Hex("#f4f6f8");
    auto bar = Busur(
        300, 150, 118, 200, -20, 40, 18, 0.72f,
        [=](int i) { return i <= 25 ? hijau : i <= 32 ? kuning : merah; }, 8);
    AngkaBusur(300, 150, 96, 198, -18, 0, 12, 15, [=](int v) { return v < 10 ? putih : merah; });
    auto rpm = TeksDinamis(300, 118, 40, putih, TextAlignment::Center, false);
    TeksW(300, 150, 13, "x1000 r/min", Hex("#9fb0a9"));
    auto gigi = TeksDinamis(300, 88, 22, hijau, TextAlignment::Center, false);
    _isiW = lama;
    _tandaiRpm = false;
    _updGaya.push_back([this, bar, rpm, gigi] {
        bar->Set(SegLit(dRpm, 12000, 40));
        // Rounded to hundreds so the number does not flicker with small changes: 7349 gives 73 and
        // shows "7300".
        const int ratus = Mathf::roundToInt(dRpm / 100);
        rpm->Set(ratus, std::to_string(ratus * 100));
        gigi->Set(KodeGigi(), dGigi);
    });
}

// Finds the box around the visible rpm parts and how to scale it into the target. Text objects are
// left out of the measurement.
void SpeedoLCDBar::HitungBingkaiRpm() {
    RectTransform* isi = _akarIsi.get();
    if (!isi) return;
    float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
    bool ada = false;
    for (const Ref<GameObject>& r : _rpmObj) {
        GameObject* o = r.get();
        if (!o || !o->activeInHierarchy() || o->getComponent<Text>()) continue;
        const RectTransform* rt = RectTransform::find(*o);
        if (!rt) continue;
        const Rect k = rt->rect();
        // All four corners are converted, since a rotated part covers a different box in content
        // space than its own rectangle suggests.
        const Vector3 sudut[4] = {{k.xMin(), k.yMin(), 0},
                                  {k.xMin() + k.width, k.yMin(), 0},
                                  {k.xMin(), k.yMin() + k.height, 0},
                                  {k.xMin() + k.width, k.yMin() + k.height, 0}};
        for (const Vector3& s : sudut) {
            const Vector3 p = isi->transform().inverseTransformPoint(o->transform().transformPoint(s));
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
            ada = true;
        }
    }
    // With nothing measurable the neutral centre and fit set by SiapkanSetelan stay in force.
    if (!ada || xMax - xMin <= 0 || yMax - yMin <= 0) return;
    const KotakR t = KotakTarget();
    _rpmPusat = {(xMin + xMax) / 2, (yMin + yMax) / 2};
    _rpmTarget = {(t.xMin + t.xMax) / 2, (t.yMin + t.yMax) / 2};
    // The tighter axis decides, with 8% left free: parts of 200 by 200 in a 600 by 300 target give
    // 2.76 and 1.38, so the fit is 1.38.
    _rpmFit = std::clamp(std::min(0.92f * (t.xMax - t.xMin) / (xMax - xMin), 0.92f * (t.yMax - t.yMin) / (yMax - yMin)),
                         0.5f, 3.0f);
}

// Rainbow wins over a chosen colour, and with neither the input is returned unchanged. Hue depends
// on place and time: x 0.5 at `_tRgb` 10 gives 0.275 + 1.2, so 0.475. Nearly grey input keeps its
// brightness, so dark parts stay dark, while coloured input is lifted to at least 0.6.
Color SpeedoLCDBar::Tint(bool pelangi, const Color& c, float x) const {
    float H = 0, S = 0, V = 0;
    Color::rgbToHsv(c, H, S, V);
    Color out;
    if (pelangi) {
        out = Color::hsvToRgb(pecahan(0.55f * x + 0.12f * _tRgb), std::max(S, 0.8f), S < 0.3f ? V : std::max(V, 0.6f),
                              false);
    } else if (_set.warna >= 0 && _set.warna < static_cast<int>(PALET_ISI.size())) {
        float h = 0, s = 0, v = 0;
        Color::rgbToHsv(PALET_ISI[_set.warna], h, s, v);
        out = Color::hsvToRgb(h, s, V, false);
    } else {
        return c;
    }
    out.a = c.a;
    return out;
}

void SpeedoLCDBar::lateUpdate() {
    if (siap) SetelahUpdate();
}

// Tints over whatever the design draws. For each graphic it remembers the design's colour (`asli`)
// and the last colour written here (`keluar`); a current colour that differs from `keluar` must
// have come from elsewhere.
void SpeedoLCDBar::SetelahUpdate() {
    if (_versiSetTerpakai != _versiSetelan) TerapkanSetelan();
    if (!_akarIsi.get()) return;
    bool langkah = false;
    if (_set.rgb >= 1 && _set.rgb <= 3) {
        // The phase follows scaled time and so halts when time is stopped, while the limit of 15
        // colour steps a second runs on unscaled time. At speed 1 a full turn of hue takes about
        // 8.3 seconds.
        _tRgb += Time::deltaTime() * _set.rgbCepat;
        const float now = Time::unscaledTime();
        if (now >= _rgbBerikut) {
            langkah = true;
            _rgbBerikut = now + 1.0f / 15.0f;
        }
    }
    // Uses the hue Tint gives at x 0, so the frame matches the content's left edge.
    if ((_set.rgb == 2 || _set.rgb == 3) && langkah)
        if (Image* b = _bingkai.get()) b->setColor(Color::hsvToRgb(pecahan(0.12f * _tRgb), 0.9f, 1, false));
    const bool pelangi = _set.rgb == 1 || _set.rgb == 3;
    const bool aktif = _set.warna >= 0 || pelangi;
    if (aktif) {
        const bool paksa = (pelangi && langkah) || _paksaTint;
        for (Grafik& e : _grafik) {
            Graphic* g = e.g.get();
            if (!g) continue;
            const Color kini = g->color();
            // A foreign colour becomes the new base and is tinted at once. The tint is computed
            // from the base and not from the tinted result, otherwise it would build on itself
            // frame after frame.
            if (jarak2(kini, e.keluar) >= 1e-10f)
                e.asli = kini;
            else if (!paksa)
                continue;
            const Color t = Tint(pelangi, e.asli, e.x);
            if (jarak2(t, kini) >= 1e-10f) g->setColor(t);
            e.keluar = t;
        }
    } else if (_tintLalu || _paksaTint) {
        for (Grafik& e : _grafik) {
            Graphic* g = e.g.get();
            if (!g) continue;
            const Color kini = g->color();
            if (jarak2(kini, e.keluar) < 1e-10f) {
                if (jarak2(e.keluar, e.asli) >= 1e-10f) g->setColor(e.asli);
            } else {
                e.asli = kini;
            }
            e.keluar = e.asli;
        }
    }
    _tintLalu = aktif;
    _paksaTint = false;
}

}  // namespace zup::game
