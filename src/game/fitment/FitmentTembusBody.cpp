/*
 * Tests which renderers have bounds between the editor camera and the selection, swaps their
 * materials or disables them, and puts them back once they no longer block. Pastikan attaches the
 * component to the manager's object, and lateUpdate drives the rest: hitung lists candidates and
 * blockers, then terapkan brings the renderers in line with that list. What is needed to restore a
 * renderer sits in static maps, so Lepas has to run whenever the mode changes or editing ends. The
 * button and its caption are built once, on the first active update.
 */
#include "game/fitment/FitmentTembusBody.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/FitmentManager.h"
#include "game/fitment/SelangLenturTembus.h"
#include "game/fitment/TembusRenderer.h"
#include "game/fitment/TombolFitment.h"
#include "game/hud/core/ZupHudRapi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Ray.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr const char* LABEL_ATAS = "<size=28><color=#9FB4D8>BODY PENGHALANG</color></size>\n";

bool diBawah(const Transform& t, const Transform& akar) { return &t == &akar || t.isChildOf(akar); }

// Returns the first hit in this order: own mesh, own skinned mesh, child mesh, child skinned mesh.
// A part with several renderers is therefore judged by one of them; null when it has none.
Component* rendererPart(const FitmentPart& p) {
    GameObject& g = const_cast<FitmentPart&>(p).gameObject();
    if (auto* r = g.getComponent<MeshRenderer>()) return r;
    if (auto* r = g.getComponent<SkinnedMeshRenderer>()) return r;
    if (auto* r = g.getComponentInChildren<MeshRenderer>(true)) return r;
    return g.getComponentInChildren<SkinnedMeshRenderer>(true);
}

}  // namespace

int64_t FitmentTembusBody::TicksSekarang() {
    if (jamTicks) return jamTicks();
    using namespace std::chrono;
    const int64_t ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // Nanoseconds over 100 give 100-ns ticks, and the constant moves the start from the 1970 epoch
    // to year 1. One second after the epoch is 10000000 ticks plus the constant.
    return ns / 100 + 621355968000000000LL;
}

FitmentTembusBody::Mode FitmentTembusBody::bacaMode() {
    if (!s_modeDibaca) {
        // Clamping before the cast keeps the mode a real enumerator: a stored 7 reads as Umpet and
        // -3 as Asli, while a missing key gives Tembus.
        const int v = std::clamp(PreferenceStore::shared().getInt(KUNCI, 1), 0, 2);
        s_mode = static_cast<Mode>(v);
        s_modeDibaca = true;
    }
    return s_mode;
}

void FitmentTembusBody::Pastikan(FitmentManager* fm, bool aktif) {
    if (!fm) return;
    auto* c = fm->gameObject().getComponent<FitmentTembusBody>();
    if (aktif) {
        if (!c && FITUR_AKTIF) c = fm->gameObject().addComponent<FitmentTembusBody>();
        if (!c) return;
        c->_fm = fm;
        // Together with the dirty flag this makes the next hitung look up the motor again, so
        // candidates of an earlier session are not reused.
        c->_motor = nullptr;
        c->_aktif = FITUR_AKTIF;
        s_kotor = true;
        return;
    }
    if (!c) return;
    c->_aktif = false;
    Lepas();
    c->tampilTombol(false);
}

// Moving the saved materials out is fine because the map is cleared right after. Hidden renderers
// can be enabled without a check, since terapkan records only those that were enabled when it hid
// them. The dirty flag lets the next update rebuild without waiting out the pause.
void FitmentTembusBody::Lepas() {
    for (auto& [k, s] : s_ghost)
        if (MeshRendererData* d = tembus::Data(s.r.get())) d->setSharedMaterials(std::move(s.bahan));
    s_ghost.clear();
    for (auto& [k, r] : s_umpet)
        if (MeshRendererData* d = tembus::Data(r.get())) d->enabled = true;
    s_umpet.clear();
    s_kotor = true;
}

// Forgets the records without putting anything back: unlike after Lepas, a renderer that still
// lives keeps the ghost materials or stays disabled.
void FitmentTembusBody::Bersih() {
    s_ghost.clear();
    s_umpet.clear();
    s_arrGhost.clear();
    s_kotor = true;
}

// One changed renderer is enough, either on the collider's own object or the one rendererPart
// picks for the part. Parents and children of the collider are not searched.
bool FitmentTembusBody::Diumpetin(const ColliderComponent* c, const FitmentPart* p) {
    if (!Ada()) return false;
    auto kena = [](const Component* r) { return r && (s_ghost.count(r) || s_umpet.count(r)); };
    if (c) {
        const GameObject& g = c->gameObject();
        const Component* r = g.getComponent<MeshRenderer>();
        if (!r) r = g.getComponent<SkinnedMeshRenderer>();
        if (kena(r)) return true;
    }
    return p && kena(rendererPart(*p));
}

bool FitmentTembusBody::SelangPakaiTembus() { return !FITUR_AKTIF || bacaMode() == Mode::Tembus; }

void FitmentTembusBody::awake() {
    _mode = bacaMode();
    // The work lists keep their capacity when cleared, so the repeated passes seldom allocate.
    _calon.reserve(256);
    _tmp.reserve(64);
    _penghalang.reserve(256);
    _buang.reserve(64);
}

void FitmentTembusBody::onDisable() { Lepas(); }

bool FitmentTembusBody::KetTampil() const { return _ketGo && _ketGo->activeSelf(); }

void FitmentTembusBody::lateUpdate() {
    FitmentManager* fm = _fm.get();
    if (!_aktif || !fm) return;
    // The editor mode can also end without a call to Pastikan, so the same shutdown is done here.
    if (!fm->ModeAktif()) {
        _aktif = false;
        Lepas();
        tampilTombol(false);
        return;
    }
    if (!_dibangun) bangun();
    tampilTombol(true);
    const float now = Time::unscaledTime();
    if (_ketSampai >= 0 && now >= _ketSampai) {
        if (_ketGo) _ketGo->setActive(false);
        _ketSampai = -1;
    }
    FitmentPart* utama = fm->PartUtama();
    // Acting only on a change of the main part keeps the hint from restarting every frame.
    if (utama != _utamaTerakhir.get()) {
        _utamaTerakhir = utama;
        if (utama && MasaPetunjuk()) tampilPetunjuk();
    }
    if (_denyutSampai >= 0) denyut();
    // When RadiatorDari finds an object for the main part, the see-through mode leaves the body
    // alone. The hiding mode carries on, and hitung keeps such an object out of the candidates.
    const bool radiator = _mode == Mode::Tembus && utama && SelangLenturTembus::RadiatorDari(utama);
    if (_mode == Mode::Asli || !fm->adaTerpilih() || radiator) {
        if (Ada()) Lepas();
        return;
    }
    _tunggu -= Time::unscaledDeltaTime();
    // A timed pass comes every JEDA seconds, about each ninth frame at 60 frames per second, and
    // only re-tests the known candidates against the moved camera. A set dirty flag skips the wait
    // and has the candidate list rebuilt too.
    if (!s_kotor && _tunggu > 0) return;
    const bool bangunCalon = s_kotor;
    s_kotor = false;
    _tunggu = JEDA;
    hitung(bangunCalon);
    terapkan();
}

// Leaves the blocker list empty when there is no camera or no selected part, and terapkan then
// restores everything that was changed.
void FitmentTembusBody::hitung(bool bangunCalon) {
    _penghalang.clear();
    FitmentManager* fm = _fm.get();
    Camera* cam = fm ? fm->KameraFitment() : nullptr;
    if (!cam) return;
    Bounds kotak;
    bool adaKotak = false;
    FitmentPart* acuan = nullptr;
    for (const Ref<FitmentPart>& ref : fm->TerpilihRef()) {
        FitmentPart* p = ref.get();
        if (!p) continue;
        if (!acuan) acuan = p;
        _tmp.clear();
        tembus::Kumpul(p->transform(), false, _tmp);
        for (Component* r : _tmp) {
            if (!tembus::Nyala(r)) continue;
            const Bounds b = tembus::Kotak(r);
            if (adaKotak) kotak.encapsulate(b);
            else kotak = b;
            adaKotak = true;
        }
        // A selection without a lit renderer still needs something to aim at, so a small box at
        // its position stands in. Once an earlier part has supplied bounds, this step is skipped.
        if (!adaKotak) {
            kotak = Bounds(p->transform().position(), Vector3{0.02f, 0.02f, 0.02f});
            adaKotak = true;
        }
    }
    if (!acuan) return;
    GameObject* radiator = SelangLenturTembus::RadiatorDari(acuan);
    if (bangunCalon || !_motor) {
        auto* mm = acuan->gameObject().getComponentInParent<MotorModManager>(true);
        _motor = mm ? &mm->transform() : &acuan->transform().root();
        _calon.clear();
        _tmp.clear();
        tembus::Kumpul(*_motor, true, _tmp);
        for (Component* r : _tmp) {
            // The list stops at 256 candidates; renderers collected after that are not considered.
            if (_calon.size() >= 256) break;
            if (!r->gameObject().activeInHierarchy()) continue;
            // A renderer in s_umpet was switched off by terapkan itself, so it stays a candidate.
            // If it were dropped, the next terapkan would show it again although it still blocks.
            if (!tembus::Nyala(r) && !s_umpet.count(r)) continue;
            bool diPilih = false;
            for (const Ref<FitmentPart>& ref : fm->TerpilihRef())
                if (ref && diBawah(r->transform(), ref->transform())) diPilih = true;
            if (diPilih) continue;
            if (radiator && diBawah(r->transform(), radiator->transform())) continue;
            auto* mr = dynamic_cast<MeshRenderer*>(r);
            if (mr && fm->LagiDisorot(mr)) continue;
            _calon.emplace_back(r);
        }
        _tmp.clear();
    }
    const Vector3 c = kotak.center, e = kotak.extents;
    // Nine points are tested: the centre and eight points 60 % of the way to the corners. Staying
    // inside the box means a renderer that only grazes the outline does not count. With a centre
    // of 0 and extents of 0.5, the outer points lie at 0.3 and -0.3 on each axis.
    _titik[0] = c;
    int i = 1;
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) _titik[static_cast<size_t>(i++)] = c + Vector3{sx * 0.6f * e.x, sy * 0.6f * e.y, sz * 0.6f * e.z};
    const Vector3 asal = cam->transform().position();
    for (const Ref<Component>& ref : _calon) {
        // A candidate destroyed since the list was built: the next rebuild drops it.
        Component* r = ref.get();
        if (!r) continue;
        const Bounds b = tembus::Kotak(r);
        for (const Vector3& t : _titik) {
            const Vector3 arah = t - asal;
            const float d = arah.magnitude();
            // A point practically at the camera gives no usable direction, and the division below
            // needs a length above zero.
            if (d < 0.001f) continue;
            float masuk = 0;
            // The direction has unit length, so the entry distance compares directly with d. With
            // d = 2, bounds entered at 1.5 block the point, while bounds entered at 1.995 do not.
            // One blocked point is enough.
            if (b.intersectRay(Ray(asal, arah / d), masuk) && masuk < d - 0.01f) {
                _penghalang.push_back(r);
                break;
            }
        }
    }
}

// Keeps one filled array per material count and refills it when the ghost material is another one.
// The returned reference survives the insertion of other counts, because unordered_map does not
// move its elements.
const std::vector<std::shared_ptr<Material>>& FitmentTembusBody::arrGhost(size_t n, const std::shared_ptr<Material>& g) {
    auto& a = s_arrGhost[n];
    if (a.size() != n || a.empty() || a[0] != g) a.assign(n, g);
    return a;
}

// Releases what no longer blocks before touching new blockers. The keys are gathered in _buang
// first, because erasing inside the loop over the map would invalidate its iterator. Entries whose
// renderer is gone are dropped the same way.
void FitmentTembusBody::terapkan() {
    auto menghalang = [this](const Component* r) {
        return std::find(_penghalang.begin(), _penghalang.end(), r) != _penghalang.end();
    };
    _buang.clear();
    for (auto& [k, s] : s_ghost)
        if (!s.r || !menghalang(k)) _buang.push_back(k);
    for (const Component* k : _buang) {
        // This refers to the element in the map, so the erase has to come after the materials are
        // moved out.
        Simpan& s = s_ghost[k];
        if (MeshRendererData* d = tembus::Data(s.r.get())) d->setSharedMaterials(std::move(s.bahan));
        s_ghost.erase(k);
    }
    _buang.clear();
    for (auto& [k, r] : s_umpet)
        if (!r || !menghalang(k)) _buang.push_back(k);
    for (const Component* k : _buang) {
        if (MeshRendererData* d = tembus::Data(s_umpet[k].get())) d->enabled = true;
        s_umpet.erase(k);
    }
    _buang.clear();
    const std::shared_ptr<Material> ghost = _mode == Mode::Tembus ? SelangLenturTembus::Ghost() : nullptr;
    for (const Component* k : _penghalang) {
        auto* r = const_cast<Component*>(k);
        MeshRendererData* d = tembus::Data(r);
        if (!d) continue;
        if (_mode == Mode::Umpet) {
            // Only an enabled renderer is recorded, so that restoring it never shows something
            // that was already off.
            if (!s_umpet.count(k) && d->enabled) {
                d->enabled = false;
                s_umpet.emplace(k, Ref<Component>(r));
            }
        } else if (ghost && !s_ghost.count(k)) {
            // The check on the map matters: a second save would store the ghost materials as the
            // originals. The originals are copied before the swap, and the ghost array keeps their
            // count.
            const size_t n = d->sharedMaterials().size();
            if (n == 0) continue;
            s_ghost.emplace(k, Simpan{Ref<Component>(r), d->sharedMaterials()});
            d->setSharedMaterials(arrGhost(n, ghost));
        }
    }
}

// Steps 0, 1, 2 and back to 0. Lepas has to come before the next pass: terapkan restores only
// renderers that stopped blocking, so one still in the way would stay see-through and be hidden as
// well.
void FitmentTembusBody::GantiMode() {
    _mode = static_cast<Mode>((static_cast<int>(_mode) + 1) % 3);
    s_mode = _mode;
    s_modeDibaca = true;
    PreferenceStore::shared().setInt(KUNCI, static_cast<int>(_mode));
    // Zero lies in the past, so the next denyut resets the button's scale and ends the pulse.
    // Writing -1 here would stop the calls to denyut and leave the button enlarged.
    if (_denyutSampai >= 0) _denyutSampai = 0;
    Lepas();
    segarkanLabel();
    tampilKetMode();
}

void FitmentTembusBody::segarkanLabel() {
    if (!_label) return;
    const char* bawah = _mode == Mode::Asli     ? "<color=#FFFFFF>TAMPIL</color>"
                        : _mode == Mode::Tembus ? "<color=#5FE3FF>TRANSPARAN</color>"
                                                : "<color=#FFB347>SEMBUNYI</color>";
    _label->setText(std::string(LABEL_ATAS) + bawah);
}

void FitmentTembusBody::tampilKet(const std::string& teks) {
    if (!_ket || !_ketGo) return;
    _ket->setText(teks);
    // The longest sentences do not fit 760 units at the smallest size: the box grows to hold them.
    _ket->setAutoSize(false);
    _ket->setFontSize(28);
    const float lebar = std::max(760.0f, _ket->preferredWidth() + 40);
    _ket->setAutoSize(true);
    RectTransform::of(*_ketGo).setSizeDelta({lebar, 56});
    _ketGo->setActive(true);
    _ketSampai = Time::unscaledTime() + LAMA_KET;
}

void FitmentTembusBody::tampilKetMode() {
    std::string t = _mode == Mode::Asli     ? "Body tampil normal (tidak diubah)"
                    : _mode == Mode::Tembus ? "Body yang menutupi part jadi transparan"
                                            : "Body yang menutupi part disembunyikan";
    const bool pilih = _fm && _fm->adaTerpilih();
    if (_mode != Mode::Asli && !pilih) t += " \xC2\xB7 pilih part dulu";
    t += " \xC2\xB7 ketuk untuk ganti";
    tampilKet(t);
}

// Decides once per component and keeps the answer in _petunjukStatus. The first use is stored as
// decimal text; a text that is empty, below 1 or has trailing characters restarts the period from
// now.
bool FitmentTembusBody::MasaPetunjuk() {
    if (!PETUNJUK_AKTIF) return false;
    if (_petunjukStatus < 0) {
        PreferenceStore& p = PreferenceStore::shared();
        const std::string s = p.getString(KUNCI_HARI1);
        char* akhir = nullptr;
        const long long v = s.empty() ? 0 : std::strtoll(s.c_str(), &akhir, 10);
        const int64_t now = TicksSekarang();
        int64_t awal = v;
        if (s.empty() || !akhir || *akhir != '\0' || v < 1) {
            awal = now;
            p.setString(KUNCI_HARI1, std::to_string(now));
        }
        // One hour is 36000000000 ticks. After 47 hours the hint still shows, at 48 it stops, and
        // a clock set back before the first use gives a negative value and no hint.
        const double jam = static_cast<double>(now - awal) / 36000000000.0;
        _petunjukStatus = jam >= 0 && jam < JAM_PETUNJUK ? 1 : 0;
    }
    return _petunjukStatus == 1;
}

void FitmentTembusBody::tampilPetunjuk() {
    if (_ket) tampilKet(TEKS_PETUNJUK);
    _denyutSampai = Time::unscaledTime() + LAMA_KET;
}

void FitmentTembusBody::denyut() {
    GameObject* b = _tombol.get();
    const float t = Time::unscaledTime();
    if (!b || t >= _denyutSampai) {
        if (b) b->transform().setLocalScale({1, 1, 1});
        _denyutSampai = -1;
        return;
    }
    // The sine is mapped to 0..1, so the scale swings between 1 and 1.08, about once every 0.7
    // seconds.
    const float s = 1 + 0.08f * (0.5f + 0.5f * std::sin(9 * t));
    b->transform().setLocalScale({s, s, 1});
}

void FitmentTembusBody::tampilTombol(bool on) {
    GameObject* b = _tombol.get();
    if (!b) return;
    const bool dulu = b->activeSelf();
    if (dulu != on) b->setActive(on);
    if (on) {
        posisikan();
        if (!dulu) {
            // Called for its side effect: the hint period starts when the button first appears,
            // not at the first selection.
            MasaPetunjuk();
            PreferenceStore& p = PreferenceStore::shared();
            if (p.getInt(KUNCI_INFO, 0) == 0) {
                p.setInt(KUNCI_INFO, 1);
                tampilKetMode();
            }
        }
        return;
    }
    if (_ketGo) _ketGo->setActive(false);
    _ketSampai = -1;
    // Forgetting the main part lets the same part count as new when the editor opens again.
    _utamaTerakhir = nullptr;
    _denyutSampai = -1;
    b->transform().setLocalScale({1, 1, 1});
}

void FitmentTembusBody::bangun() {
    // Set before the panel search, so a missing panel is looked for and logged once instead of
    // every frame.
    _dibangun = true;
    FitmentManager* fm = _fm.get();
    Transform* panel = fm ? TombolFitment::AkarPanel(*fm, false) : nullptr;
    if (!panel) {
        Log::warning("[FitmentTembusBody] Panel Fitment ga ketemu \xE2\x86\x92 tombol BODY ga dipasang (mode tetap jalan).");
        return;
    }
    // The tool panel hides while nothing is selected; the button must show from the start, so it sits
    // beside the panel, under the same canvas.
    Transform* induk = panel->parent() ? panel->parent() : panel;
    // The button hangs under the canvas and not under this component, so the handler holds a Ref
    // and does nothing once the component is gone.
    auto aksi = [ref = Ref<FitmentTembusBody>(this)] {
        if (FitmentTembusBody* c = ref.get()) c->GantiMode();
    };
    GameObject* g = nullptr;
    if (Button* sumber = TombolFitment::CariSumber(*panel)) {
        g = TombolFitment::Salin(*sumber, *induk, "ZUP_BtnBodyTembus", aksi);
        _sumberUkuran = RectTransform::of(sumber->gameObject()).size();
    } else {
        g = TombolFitment::Polos(*induk, "ZUP_BtnBodyTembus", aksi);
    }
    g->transform().setAsLastSibling();
    _tombol = g;
    if (Text* t = g->getComponentInChildren<Text>(true)) {
        t->setWordWrapping(false);
        t->setRichText(true);
        t->setAutoSize(false);
        t->setFontSize(40);
        t->setLineSpacing(-10);
        t->setAlignment(TextAlignment::Center);
        t->setOverflowMode(TextOverflowMode::Overflow);
        if (RectTransform* r = RectTransform::find(t->gameObject())) {
            r->setAnchors({0, 0}, {1, 1});
            r->setOffsetMin({10, 4});
            r->setOffsetMax({-10, -4});
        }
        _label = t;
    }
    segarkanLabel();
    // Comes after the label is set, because the caption borrows its font.
    bangunKet();
    // Starting hidden lets the tampilTombol(true) that follows in lateUpdate see a change and run
    // its first-show steps.
    g->setActive(false);
}

// Parented to the button, the caption hides and pulses with it. The bottom anchor and top pivot
// hang it 8 units below the button, and it takes no taps.
void FitmentTembusBody::bangunKet() {
    if (!_tombol) return;
    RectTransform* r = RectTransform::create("Keterangan", &_tombol->transform());
    r->setAnchors({0.5f, 0}, {0.5f, 0});
    r->setPivot({0.5f, 1});
    r->setAnchoredPosition({0, -8});
    r->setSizeDelta({760, 56});
    Image* img = r->gameObject().addComponent<Image>();
    img->setColor({0.02f, 0.05f, 0.12f, 0.85f});
    img->setRaycastTarget(false);
    RectTransform* tr = RectTransform::create("Teks", &r->transform());
    tr->setAnchors({0, 0}, {1, 1});
    tr->setOffsetMin({16, 2});
    tr->setOffsetMax({-16, -2});
    Text* t = tr->gameObject().addComponent<Text>();
    if (_label && _label->font()) t->setFont(_label->font());
    t->setFontSize(30);
    t->setAutoSize(true);
    t->setFontSizeMin(28);
    t->setFontSizeMax(30);
    t->setColor({0.9f, 0.95f, 1, 1});
    t->setAlignment(TextAlignment::Center);
    t->setWordWrapping(false);
    t->setRaycastTarget(false);
    _ketGo = &r->gameObject();
    _ket = t;
    _ketGo->setActive(false);
}

void FitmentTembusBody::posisikan() {
    GameObject* b = _tombol.get();
    if (!b) return;
    RectTransform& rt = RectTransform::of(*b);
    Rect area;
    Vector2 ukuran;
    float jarak = 0;
    RectTransform* induk = rt.parentRect();
    Canvas* kanvas = b->getComponentInParent<Canvas>(true);
    Canvas* akar = kanvas ? kanvas->rootCanvas() : nullptr;
    if (induk && akar && ZupHudRapi::PetakAtasTengah(area, ukuran, jarak)) {
        // The cell is in screen pixels and the button in canvas units, hence the division by the
        // scale. With a factor of 2, a width of 800 and a cell of 150 by 100, w is max(285, 720) /
        // 2 = 360 and h is max(105, 224) / 2 = 112.
        const float f = std::max(akar->scaleFactor(), 0.0001f);
        const float w = std::min(area.width, std::max(ukuran.x * 1.9f, 360 * f)) / f;
        const float h = std::max(ukuran.y * 1.05f, 112 * f) / f;
        const Vector2 layar{area.x + area.width / 2, area.y + area.height - f * h / 2};
        const Vector2 dU = Vector2{w, h} - _ukuranTerpasang, dL = layar - _layarTerpasang;
        // This runs every frame while the button shows, so an unchanged size and position must
        // leave the layout alone.
        if (dU.sqrMagnitude() < 1e-10f && dL.sqrMagnitude() < 1e-10f) return;
        _ukuranTerpasang = {w, h};
        _layarTerpasang = layar;
        rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.setPivot({0.5f, 0.5f});
        rt.setSizeDelta({w, h});
        // An overlay canvas has no camera of its own, so the conversion gets null for it.
        const UiCamera* c = akar->renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : akar->worldCamera();
        Vector3 dunia;
        if (induk->screenPointToWorldPoint(layar, c, dunia)) b->transform().setPosition(dunia);
        return;
    }
    Vector2 u{360, 112};
    // The copied button's size counts only above 60 by 30, and it can only enlarge the default of
    // 360 by 112.
    if (_sumberUkuran.x > 60 && _sumberUkuran.y > 30) u = {std::max(_sumberUkuran.x, 360.f), std::max(_sumberUkuran.y, 112.f)};
    if ((u - _ukuranTerpasang).sqrMagnitude() < 1e-10f) return;
    _ukuranTerpasang = u;
    _layarTerpasang = {-1, -1};
    rt.setAnchors({0.5f, 1}, {0.5f, 1});
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta(u);
    rt.setAnchoredPosition({230, -80});
}

}  // namespace zup::game
