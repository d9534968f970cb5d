/*
 * Lets the user place camera points, edit them in a panel, store them in slots and play them back
 * as a camera path. Points live in _c in a local frame that RangkaCustom supplies, either the
 * subject's or the world's, so capture, selection and playback convert through it. UpdateCustom
 * leaves the camera to free movement until PutarCustom sets _cMain; from then on it advances _cT
 * and asks PoseCustom for the pose. HentiCustom ends playback and hands the pose back to free
 * movement. Edits finish in SegarkanCustom, which redraws the labels, while TampilKanvasCustom
 * decides whether the panel is visible.
 */
#include "game/camera/cinematic/JalurCustom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/camera/cinematic/BantuSinema.h"
#include "game/camera/cinematic/CinemaLook.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/RekamStudio.h"
#include "game/camera/cinematic/PanelSinema.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

std::string T(std::string_view s) { return ZupBahasa::T(s); }

}  // namespace

// Nineteen groups of four fractions, each reading as min x, min y, max x, max y. Nineteen is also
// the number of elements BikinUICustom records in _cRT when _cStudio is set.
const std::array<float, 76> JalurCustom::PetakTegakC = {
    0.01f, 0.76f, 0.12f, 0.97f, 0.13f, 0.76f, 0.28f, 0.97f, 0.29f, 0.76f, 0.83f, 0.97f, 0.84f, 0.76f, 0.99f, 0.97f,
    0.01f, 0.51f, 0.30f, 0.74f, 0.31f, 0.51f, 0.52f, 0.74f, 0.53f, 0.51f, 0.72f, 0.74f, 0.73f, 0.51f, 0.99f, 0.74f,
    0.01f, 0.26f, 0.13f, 0.49f, 0.14f, 0.26f, 0.42f, 0.49f, 0.43f, 0.26f, 0.55f, 0.49f, 0.57f, 0.26f, 0.99f, 0.49f,
    0.01f, 0.02f, 0.20f, 0.24f, 0.21f, 0.02f, 0.31f, 0.24f, 0.32f, 0.02f, 0.43f, 0.24f, 0.44f, 0.02f, 0.54f, 0.24f,
    0.56f, 0.02f, 0.76f, 0.24f, 0.77f, 0.02f, 0.875f, 0.24f, 0.885f, 0.02f, 0.99f, 0.24f,
};

// The cast lets const methods look up the sibling component. The result can be null, so callers
// check it before use.
CinematicCam* JalurCustom::cam() const { return const_cast<JalurCustom*>(this)->getComponent<CinematicCam>(); }

void JalurCustom::Label(const std::string& teks) {
    if (CinematicCam* c = cam()) c->TampilLabel(teks);
}

// Publishes _cMain to the shared hook state, so it has to be called after each change of _cMain.
void JalurCustom::KabarkanKait() const { CinematicCam::kait().customDiputar = _cMain; }

bool JalurCustom::CustomDiputar() const { return _cMain || CinematicCam::kait().rekamBuka; }

// Path evaluation.

bool JalurCustom::PotongC(int i) const {
    if (i < 1) return true;
    return i < static_cast<int>(_c.titik.size()) && _c.titik[static_cast<size_t>(i)].potong;
}

// Seconds that point i occupies on the timeline: travel time from the previous point if it is
// smooth, hold time if it is a cut. With a first point, a smooth point of 3 s and a final cut of 2
// s, the slots are 0, 3 and 2, so TotalCustom gives 5.
float JalurCustom::LamaC(int i) const {
    if (i < 0 || i >= static_cast<int>(_c.titik.size())) return 0;
    // The 0.2 s floor keeps a smooth point's slot above zero, which PoseCustom divides by.
    const float d = std::max(_c.titik[static_cast<size_t>(i)].dur, 0.2f);
    // A cut followed by a smooth point only starts its run.
    if (PotongC(i) && i + 1 < static_cast<int>(_c.titik.size()) && !PotongC(i + 1)) return 0;
    return d;
}

float JalurCustom::TotalCustom() const {
    float t = 0;
    for (int i = 0; i < static_cast<int>(_c.titik.size()); ++i) t += LamaC(i);
    return t;
}

// Gives the frame that stored points are relative to. Without a motor or an initialised subject it
// falls back to the world frame even when dunia is false; the return value tells which one was
// used.
bool JalurCustom::RangkaCustom(Vector3& origin, Quaternion& rot) const {
    const CinematicCam* c = cam();
    if (!_c.dunia && c && c->targetMotor && c->scInit) {
        origin = c->sc();
        rot = Quaternion::lookRotation(c->sf(), Vector3::up());
        return true;
    }
    origin = Vector3::zero();
    rot = Quaternion::identity();
    return false;
}

// Finds the slot containing t and evaluates the pose in the local frame. False means the path is
// empty or t is past the end; in the second case the outputs still hold the last point. run is the
// index of the point that starts the current unbroken stretch, which lets the caller notice a cut.
bool JalurCustom::PoseCustom(float t, Vector3& pos, Quaternion& rot, float& fov, int& run) const {
    const CinematicCam* c = cam();
    pos = Vector3::zero();
    rot = Quaternion::identity();
    fov = c ? c->fovDasar() : 24;
    run = 0;
    const int n = static_cast<int>(_c.titik.size());
    if (n == 0) return false;
    float b = 0;
    for (int i = 0; i < n; ++i) {
        const float slot = LamaC(i);
        // A zero-length slot is passed over here, so a cut that only starts a run is never held.
        if (t >= b + slot) {
            b += slot;
            continue;
        }
        const TitikC& pi = _c.titik[static_cast<size_t>(i)];
        if (PotongC(i)) {
            pos = pi.p;
            rot = pi.r;
            fov = pi.fov;
            run = i;
            return true;
        }
        // s and e become the first and last points of the smooth run around this segment. Easing
        // and curve neighbours stay inside those bounds, so nothing beyond a cut bends the path.
        int s = i - 1;
        while (!PotongC(s)) --s;
        int e = i;
        while (e + 1 < n && !PotongC(e + 1)) ++e;
        run = s;
        float u = std::clamp((t - b) / slot, 0.0f, 1.0f);
        // A run of one segment uses smoothstep, for example u 0.25 becomes 0.15625. In longer runs
        // only the first and last segments are reshaped, and the middle ones keep linear time so
        // the camera does not stop at each point.
        if (s == i - 1 && e == i) u = u * u * (3 - 2 * u);
        else if (s == i - 1) u = MasukPelan(u);
        else if (e == i) u = KeluarPelan(u);
        // Neighbours are clamped to the run, so at its ends P0 repeats P1 or P3 repeats P2.
        const Vector3 P0 = _c.titik[static_cast<size_t>(std::max(i - 2, s))].p;
        const Vector3 P1 = _c.titik[static_cast<size_t>(i - 1)].p;
        const Vector3 P2 = pi.p;
        const Vector3 P3 = _c.titik[static_cast<size_t>(std::min(i + 1, e))].p;
        // Uniform Catmull-Rom: u = 0 gives P1 and u = 1 gives P2, so the path passes exactly
        // through the stored points.
        pos = (P1 * 2 + (P2 - P0) * u + (P0 * 2 - P1 * 5 + P2 * 4 - P3) * (u * u) + (P0 * -1 + P1 * 3 - P2 * 3 + P3) * (u * u * u)) *
              0.5f;
        rot = Quaternion::slerp(_c.titik[static_cast<size_t>(i - 1)].r, pi.r, u);
        const float f0 = _c.titik[static_cast<size_t>(i - 1)].fov;
        fov = f0 + std::clamp(u, 0.0f, 1.0f) * (pi.fov - f0);
        return true;
    }
    const TitikC& last = _c.titik.back();
    pos = last.p;
    rot = last.r;
    fov = last.fov;
    int s = n - 1;
    while (!PotongC(s)) --s;
    run = s;
    return false;
}

// Playback.

void JalurCustom::lateUpdate() {
    CinematicCam* c = cam();
    if (c && c->isActive && c->Mode() == CinematicCam::ModeCustom) TampilKanvasCustom();
}

void JalurCustom::UpdateCustom() {
    CinematicCam* c = cam();
    if (!c) return;
    const float dt = Time::deltaTime();
    // Runs before RangkaCustom is read below, and also while editing, where points are captured
    // relative to the subject.
    if (dt > 0 && c->targetMotor) c->SiapinSubjek(dt);
    if (!_cMain) {
        c->UpdateFreecam();
        return;
    }
    // The 0.4 s delay keeps the press that started playback from ending it at once. Unscaled time
    // and the position above the dt check let a tap stop playback even when game time is frozen.
    if (!c->ModeMain() && Time::unscaledTime() - _cMulai > 0.4f && sinema::tekanBaru()) {
        HentiCustom();
        return;
    }
    if (dt <= 0) return;
    DorongOtomatis();
    _cT += dt;
    Vector3 pos;
    Quaternion rot;
    float fov = 0;
    int run = 0;
    if (!PoseCustom(_cT, pos, rot, fov, run)) {
        if (!_c.loop) {
            HentiCustom();
            return;
        }
        // Looping restarts at exactly 0 and drops any overshoot. The pose is evaluated again
        // because the failed call returned the last point, and resetting _cRunLama makes the
        // rotation snap instead of sweeping back to the start.
        _cT = 0;
        PoseCustom(0, pos, rot, fov, run);
        _cRunLama = -1;
    }
    if (run == _cRunLama) {
        // Within a run the rotation eases toward its target at a rate independent of frame rate;
        // at 60 frames per second the factor is about 0.18. Smoothing happens in the local frame,
        // so it does not lag behind the subject's own turning.
        _cRot = Quaternion::slerp(_cRot, rot, 1 - std::exp(-12 * dt));
    } else {
        // A new run means a cut, so the rotation is taken over directly; easing here would show as
        // a swing after the cut.
        _cRot = rot;
        _cRunLama = run;
    }
    Vector3 o;
    Quaternion q;
    RangkaCustom(o, q);
    // Local pose to world pose, the reverse of the conversion in TambahTitikCustom.
    c->transform().setPosition(o + q * pos);
    c->transform().setRotation(q * _cRot);
    if (Camera* k = c->selfCam()) k->fieldOfView = std::clamp(fov, 5.0f, 100.0f);
}

void JalurCustom::DorongOtomatis() {
    if (CinematicCam* c = cam()) c->DorongOtomatis();
}

// Starts from the beginning of the path and needs at least two points. Does nothing if playback is
// already running.
void JalurCustom::PutarCustom() {
    CinematicCam* c = cam();
    if (_cMain || !c) return;
    if (_c.titik.size() < 2) {
        Label(T("MINIMAL 2 TITIK"));
        return;
    }
    _cT = 0;
    // Set before KabarkanKait and TampilKanvasCustom, since both read it: one publishes it, the
    // other hides the editing panel because of it.
    _cMain = true;
    KabarkanKait();
    _cRunLama = -1;
    _cMulai = Time::unscaledTime();
    c->HentiTerbang();
    c->TerapkanUmpet();
    GameObject* unhide = c->btnUnhideUI.get();
    // Remembers whether the button was showing, so HentiCustom brings it back only if playback hid
    // it.
    _cUnhideTadi = unhide && unhide->activeSelf();
    if (_cUnhideTadi) unhide->setActive(false);
    c->SembunyiinPanelEfek(true);
    c->SembunyiLabel();
    TampilKanvasCustom();
    Log::info("[Sinema] custom putar " + std::to_string(_c.titik.size()) + " titik");
}

void JalurCustom::HentiCustom() {
    if (!_cMain) return;
    // Cleared first so that the calls below already see playback as ended. If the camera component
    // is gone, only the flag and the hook are updated.
    _cMain = false;
    KabarkanKait();
    CinematicCam* c = cam();
    if (!c) return;
    c->LepasDorongOtomatis();
    // Free movement continues from where playback stopped. Without copying position, direction and
    // roll, the camera would jump back to its pose from before playback.
    c->freecamPosition = c->transform().position();
    c->AmbilArahKamera();
    const float roll = c->isPortrait ? -90.0f : sinema::bungkus180(c->transform().eulerAngles().z);
    c->targetRoll = c->currentRoll = roll;
    c->HentiTerbang();
    if (Camera* k = c->selfCam()) k->fieldOfView = c->fovDasar();
    c->TerapkanUmpet();
    if (_cUnhideTadi)
        if (GameObject* u = c->btnUnhideUI.get()) u->setActive(true);
    TampilKanvasCustom();
    Log::info("[Sinema] custom berhenti");
}

// Editing.

int JalurCustom::PilihC() const {
    const int n = static_cast<int>(_c.titik.size());
    if (n == 0) return -1;
    if (_cPilih < 0) return n - 1;
    return std::min(_cPilih, n - 1);
}

// Copies the selected point's duration and join type into the draft values, which the panel shows
// and the next added point inherits.
void JalurCustom::AmbilSetelanTerakhir() {
    const int i = PilihC();
    if (i < 0) return;
    _cDurBaru = _c.titik[static_cast<size_t>(i)].dur;
    _cPotongBaru = _c.titik[static_cast<size_t>(i)].potong;
}

void JalurCustom::TambahTitikCustom() {
    if (_cMain) return;
    if (static_cast<int>(_c.titik.size()) >= MaksTitikCustom) {
        Label(T("TITIK PENUH") + " (" + std::to_string(MaksTitikCustom) + ")");
        return;
    }
    CinematicCam* c = cam();
    Vector3 o;
    Quaternion q;
    // World to local: subtract the frame's origin, then undo its rotation. The point then moves
    // with the subject when that frame is in use.
    RangkaCustom(o, q);
    const Quaternion qi = Quaternion::inverse(q);
    TitikC t;
    if (c) {
        t.p = qi * (c->transform().position() - o);
        t.r = qi * c->transform().rotation();
        Camera* k = c->selfCam();
        t.fov = k ? k->fieldOfView : c->fovDasar();
    }
    t.dur = _cDurBaru;
    t.potong = _cPotongBaru;
    // New points go right after the selected one, not always at the end. With index 1 selected out
    // of three points, the new one lands at index 2 and the label says 3.
    const int at = _c.titik.empty() ? 0 : PilihC() + 1;
    _c.titik.insert(_c.titik.begin() + at, t);
    _cPilih = at;
    Label(T("TITIK") + " " + std::to_string(at + 1) + " " + T("DISIMPAN"));
    SegarkanCustom();
}

void JalurCustom::HapusTitikCustom() {
    if (_cMain || _c.titik.empty()) return;
    const int i = PilihC();
    _c.titik.erase(_c.titik.begin() + i);
    // Selection moves to the point before the deleted one, or stays at 0. If the path is now
    // empty, PilihC still reports -1.
    _cPilih = std::max(i - 1, 0);
    AmbilSetelanTerakhir();
    SegarkanCustom();
}

// Clearing takes two presses. The first arms the action for 2.5 s and returns before
// SegarkanCustom, which would disarm it again; a second press within that time clears the points.
// Any edit that refreshes the panel in between cancels it.
void JalurCustom::UlangCustom() {
    if (_cMain || _c.titik.empty()) return;
    const float now = Time::unscaledTime();
    if (now > _cUlangSampai) {
        _cUlangSampai = now + 2.5f;
        if (Text* t = _cTxtUlang.get()) t->setText(T("YAKIN?"));
        return;
    }
    _c.titik.clear();
    _cPilih = -1;
    _cUlangSampai = 0;
    SegarkanCustom();
}

void JalurCustom::PilihTitikCustom(int arah) {
    if (_cMain || _c.titik.empty()) return;
    const int n = static_cast<int>(_c.titik.size());
    // Wraps both ways; the extra + n is needed because % keeps the sign. With 4 points, stepping
    // -1 from index 0 gives (-1 + 4) % 4 = 3.
    const int i = ((PilihC() + arah) % n + n) % n;
    _cPilih = i;
    CinematicCam* c = cam();
    if (c) {
        const TitikC& t = _c.titik[static_cast<size_t>(i)];
        Vector3 o;
        Quaternion q;
        RangkaCustom(o, q);
        const Vector3 pos = o + q * t.p;
        c->transform().setPosition(pos);
        c->transform().setRotation(q * t.r);
        // The free camera's own state has to match the new pose, and current and target values are
        // set together so no leftover difference pulls the view away from the point.
        c->freecamPosition = pos;
        const Vector3 e = c->transform().eulerAngles();
        c->targetX = c->currentX = e.y;
        c->targetY = c->currentY = std::clamp(sinema::bungkus180(e.x), -89.0f, 89.0f);
        c->targetRoll = c->currentRoll = sinema::bungkus180(e.z);
        c->HentiTerbang();
        // ChangeFOV is given an offset from defaultFOV, not an absolute angle.
        c->ChangeFOV(std::clamp(t.fov, 5.0f, 100.0f) - c->defaultFOV);
    }
    AmbilSetelanTerakhir();
    SegarkanCustom();
}

void JalurCustom::UbahDurasiCustom(float tambah) {
    // Rounds to half seconds and keeps 0.5 to 20. A draft of 3.2 plus 0.5 is 3.7, doubled and
    // rounded to 7, giving 3.5.
    _cDurBaru = std::clamp(std::nearbyint((_cDurBaru + tambah) * 2) / 2, 0.5f, 20.0f);
    // The selected point follows the draft; with no points, only the draft changes and waits for
    // the next added point.
    if (const int i = PilihC(); i >= 0) _c.titik[static_cast<size_t>(i)].dur = _cDurBaru;
    SegarkanCustom();
}

void JalurCustom::GantiSambungCustom() {
    _cPotongBaru = !_cPotongBaru;
    if (const int i = PilihC(); i >= 0) _c.titik[static_cast<size_t>(i)].potong = _cPotongBaru;
    SegarkanCustom();
}

void JalurCustom::GantiLoopCustom() {
    _c.loop = !_c.loop;
    SegarkanCustom();
}

// Changes the live camera only. Stored points keep the field of view they were captured with.
void JalurCustom::UbahFovCustom(float tambah) {
    CinematicCam* c = cam();
    if (_cMain || !c) return;
    const float baru = std::clamp(c->fovDasar() + std::nearbyint(tambah), 10.0f, 90.0f);
    c->ChangeFOV(baru - c->defaultFOV);
    SegarkanCustom();
}

// Switches between the motor's frame and the world's while keeping each point where it is in the
// world. With an unrotated motor at (10, 0, 0), the local point (0, 2, -5) becomes (10, 2, -5).
void JalurCustom::GantiNempelCustom() {
    if (_cMain) return;
    CinematicCam* c = cam();
    // Without a usable motor frame, RangkaCustom would return the world frame both before and
    // after the switch, and the points would keep numbers that no longer fit the flag.
    if (!c || !c->targetMotor || !c->scInit) {
        Label(T("MOTOR GA KETEMU"));
        return;
    }
    Vector3 o1, o2;
    Quaternion q1, q2;
    // The old frame must be read before dunia flips and the new one after, because RangkaCustom
    // depends on that flag.
    RangkaCustom(o1, q1);
    _c.dunia = !_c.dunia;
    RangkaCustom(o2, q2);
    const Quaternion q2i = Quaternion::inverse(q2);
    for (TitikC& t : _c.titik) {
        t.p = q2i * (o1 + q1 * t.p - o2);
        t.r = q2i * q1 * t.r;
    }
    SegarkanCustom();
}

// Only changes which slot the save and load buttons use; the current path stays as it is.
void JalurCustom::GantiSlotCustom() {
    _cSlot = (_cSlot + 1) % JumlahSlotCustom;
    SegarkanCustom();
}

void JalurCustom::SimpanCustom() {
    if (_c.titik.size() < 2) {
        Label(T("MINIMAL 2 TITIK"));
        return;
    }
    PreferenceStore::shared().setString(kunciSlot(_cSlot), toJson(_c));
    ZupSimpanPrefs::Minta();
    Label(T("TERSIMPAN DI SLOT") + " " + std::to_string(_cSlot + 1));
    SegarkanCustom();
}

// Parses the stored text on each call. Both an empty slot and unreadable data count as 0 points.
int JalurCustom::IsiSlot(int slot) const {
    const std::string s = PreferenceStore::shared().getString(kunciSlot(slot));
    if (s.empty()) return 0;
    DataCustom d;
    if (!fromJson(s, d)) return 0;
    return static_cast<int>(d.titik.size());
}

void JalurCustom::MuatCustom() {
    if (_cMain) return;
    const std::string s = PreferenceStore::shared().getString(kunciSlot(_cSlot));
    // Parsed into a separate object, so a failed or too short load leaves the current path
    // untouched.
    DataCustom d;
    if (s.empty() || !fromJson(s, d) || d.titik.size() < 2) {
        Label(T("SLOT KOSONG"));
        return;
    }
    if (static_cast<int>(d.titik.size()) > MaksTitikCustom) d.titik.resize(MaksTitikCustom);
    for (TitikC& t : d.titik) {
        const Quaternion& r = t.r;
        const float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
        // Stored rotations are scaled back to unit length, for example (0, 0, 0, 2) becomes (0, 0,
        // 0, 1). A length of 0.5 or less, or one that is not a number, becomes identity instead of
        // being divided by.
        t.r = len > 0.5f ? Quaternion{r.x / len, r.y / len, r.z / len, r.w / len} : Quaternion::identity();
        t.fov = std::clamp(t.fov, 5.0f, 100.0f);
        t.dur = std::clamp(t.dur, 0.5f, 20.0f);
    }
    _c = std::move(d);
    // A negative selection means the last point, whose settings are then copied into the draft
    // values.
    _cPilih = -1;
    AmbilSetelanTerakhir();
    Label(T("SLOT") + " " + std::to_string(_cSlot + 1) + " " + T("DIMUAT"));
    SegarkanCustom();
}

// Mode hooks.

void JalurCustom::BukaCustom() {
    CinematicCam* c = cam();
    if (!c) return;
    // Until the subject is initialised again, RangkaCustom answers with the world frame.
    c->scInit = false;
    if (CinematicCam::FITUR_REKAM) {
        // With the recording feature on, RekamStudio is entered instead and this panel is not
        // built here.
        if (RekamStudio* r = getComponent<RekamStudio>()) r->MasukRekam();
        return;
    }
    if (!_cKanvas) BikinUICustom();
    SegarkanCustom();
    TampilKanvasCustom();
}

void JalurCustom::TutupCustom() {
    CinematicCam* c = cam();
    if (RekamStudio* r = getComponent<RekamStudio>()) r->KeluarRekamDalam();
    // Playback has to end through HentiCustom so the hook, the camera state and the hidden button
    // are restored.
    if (_cMain) HentiCustom();
    if (_cStudio && c) c->ChangeFOV(0);
    TampilKanvasCustom();
}

// The editing panel.

void JalurCustom::BikinUICustom() {
    if (_cKanvas) return;
    Canvas* kanvas = PanelSinema::Kanvas(transform(), "UICustomSinema", _cStudio ? 325 : 330);
    _cKanvas = &kanvas->gameObject();
    Transform& akar = kanvas->transform();
    Ref<JalurCustom> self = this;
    // Wraps an action so that a click first checks that this component still exists, then runs on
    // it. The wrapper keeps a Ref instead of a plain this.
    auto aksi = [self](auto fn) {
        return [self, fn] {
            if (JalurCustom* j = self.get()) fn(*j);
        };
    };
    const Color panel = PanelSinema::WarnaPanel(), kartu = PanelSinema::WarnaTombol(), kuning = PanelSinema::WarnaKuning();
    const Color gelap = PanelSinema::WarnaGelap(), teks = PanelSinema::WarnaTeksTombol();
    const Color merah = PanelSinema::WarnaMerah(), hijau = PanelSinema::WarnaHijauC();
    Text* t = nullptr;
    Image* tab = PanelSinema::Tombol(akar, T("CUSTOM") + "  +", aksi([](JalurCustom& j) { j.KecilkanCustom(false); }),
                                     Vector2(0.03f, _cStudio ? 0.02f : 0.89f), Vector2(0.19f, _cStudio ? 0.105f : 0.975f), panel,
                                     kuning);
    _cTab = &tab->gameObject();
    RectTransform* p = PanelSinema::Kotak(akar, "PanelCustom", Vector2(0.03f, _cStudio ? 0.02f : 0.735f),
                                          Vector2(0.97f, _cStudio ? 0.26f : 0.975f), panel);
    _cPanel = &p->gameObject();
    Transform& pt = p->transform();
    _cRT.clear();
    // Collects the panel's elements in creation order, so inserting one in the middle shifts the
    // index of those after it.
    auto catat = [this](Image* img) { _cRT.emplace_back(&img->gameObject()); };
    const float atasA = 0.53f, atasB = 0.95f, bawahA = 0.05f, bawahB = 0.47f;
    catat(PanelSinema::Tombol(pt, "-", aksi([](JalurCustom& j) { j.KecilkanCustom(true); }), Vector2(0.006f, atasA),
                              Vector2(0.05f, atasB), kartu, teks));
    catat(PanelSinema::Tombol(pt, "<", aksi([](JalurCustom& j) { j.PilihTitikCustom(-1); }), Vector2(0.056f, atasA),
                              Vector2(0.116f, atasB), kartu, teks));
    RectTransform* status = PanelSinema::Kotak(pt, "Status", Vector2(0.12f, atasA), Vector2(0.36f, atasB), gelap);
    _cTxtStatus = PanelSinema::Teks(status->transform(), "", 30, kuning);
    _cRT.emplace_back(&status->gameObject());
    catat(PanelSinema::Tombol(pt, ">", aksi([](JalurCustom& j) { j.PilihTitikCustom(1); }), Vector2(0.364f, atasA),
                              Vector2(0.424f, atasB), kartu, teks));
    catat(PanelSinema::Tombol(pt, "+ " + T("TITIK"), aksi([](JalurCustom& j) { j.TambahTitikCustom(); }),
                              Vector2(0.432f, atasA), Vector2(0.562f, atasB), kuning, gelap));
    catat(PanelSinema::Tombol(pt, T("HAPUS"), aksi([](JalurCustom& j) { j.HapusTitikCustom(); }), Vector2(0.568f, atasA),
                              Vector2(0.68f, atasB), kartu, teks));
    catat(PanelSinema::Tombol(pt, T("ULANG"), aksi([](JalurCustom& j) { j.UlangCustom(); }), Vector2(0.686f, atasA),
                              Vector2(0.79f, atasB), merah, Color::white(), &t));
    // t is reused by later buttons, so each label pointer has to be saved before the next call
    // that passes &t.
    _cTxtUlang = t;
    catat(PanelSinema::Tombol(pt, T("PUTAR"), aksi([](JalurCustom& j) { j.PutarCustom(); }), Vector2(0.796f, atasA),
                              Vector2(0.994f, atasB), hijau, Color::white(), &t));
    _cTxtPutar = t;
    catat(PanelSinema::Tombol(pt, "-", aksi([](JalurCustom& j) { j.UbahDurasiCustom(-0.5f); }), Vector2(0.006f, bawahA),
                              Vector2(0.066f, bawahB), kartu, teks));
    RectTransform* dur = PanelSinema::Kotak(pt, "Durasi", Vector2(0.07f, bawahA), Vector2(0.21f, bawahB), gelap);
    _cTxtDur = PanelSinema::Teks(dur->transform(), "", 28, teks);
    _cRT.emplace_back(&dur->gameObject());
    catat(PanelSinema::Tombol(pt, "+", aksi([](JalurCustom& j) { j.UbahDurasiCustom(0.5f); }), Vector2(0.214f, bawahA),
                              Vector2(0.274f, bawahB), kartu, teks));
    Image* sambung = PanelSinema::Tombol(pt, "", aksi([](JalurCustom& j) { j.GantiSambungCustom(); }), Vector2(0.284f, bawahA),
                                         Vector2(0.42f, bawahB), kartu, teks, &t);
    _cImgSambung = sambung;
    _cTxtSambung = t;
    catat(sambung);
    Image* loop = PanelSinema::Tombol(pt, "", aksi([](JalurCustom& j) { j.GantiLoopCustom(); }), Vector2(0.426f, bawahA),
                                      Vector2(0.53f, bawahB), kartu, teks, &t);
    _cImgLoop = loop;
    _cTxtLoop = t;
    catat(loop);
    // The studio layout has field of view controls here; the other has the frame toggle, which is
    // not recorded in _cRT. The label pointers of the unused branch are not set, and
    // SegarkanCustom checks for that.
    if (_cStudio) {
        catat(PanelSinema::Tombol(pt, "-", aksi([](JalurCustom& j) { j.UbahFovCustom(-5); }), Vector2(0.536f, bawahA),
                                  Vector2(0.596f, bawahB), kartu, teks));
        RectTransform* fov = PanelSinema::Kotak(pt, "Fov", Vector2(0.6f, bawahA), Vector2(0.668f, bawahB), gelap);
        _cTxtFov = PanelSinema::Teks(fov->transform(), "", 28, teks);
        _cRT.emplace_back(&fov->gameObject());
        catat(PanelSinema::Tombol(pt, "+", aksi([](JalurCustom& j) { j.UbahFovCustom(5); }), Vector2(0.672f, bawahA),
                                  Vector2(0.732f, bawahB), kartu, teks));
    } else {
        _cImgNempel = PanelSinema::Tombol(pt, "", aksi([](JalurCustom& j) { j.GantiNempelCustom(); }), Vector2(0.536f, bawahA),
                                          Vector2(0.68f, bawahB), kartu, teks, &t);
        _cTxtNempel = t;
    }
    catat(PanelSinema::Tombol(pt, "", aksi([](JalurCustom& j) { j.GantiSlotCustom(); }),
                              Vector2(_cStudio ? 0.74f : 0.69f, bawahA), Vector2(0.84f, bawahB), gelap, kuning, &t));
    _cTxtSlot = t;
    catat(PanelSinema::Tombol(pt, T("SIMPAN"), aksi([](JalurCustom& j) { j.SimpanCustom(); }), Vector2(0.846f, bawahA),
                              Vector2(0.917f, bawahB), kartu, teks));
    catat(PanelSinema::Tombol(pt, T("MUAT"), aksi([](JalurCustom& j) { j.MuatCustom(); }), Vector2(0.923f, bawahA),
                              Vector2(0.994f, bawahB), kartu, teks));
    // Several labels were created empty and get their first text here. It works only because
    // _cKanvas is already set.
    SegarkanCustom();
}

void JalurCustom::KecilkanCustom(bool kecil) {
    _cKecil = kecil;
    TampilKanvasCustom();
}

// Returns a reference to a cached string that the next call overwrites, so copy it if it must last
// longer.
const std::string& JalurCustom::teksStatus() const {
    const int n = static_cast<int>(_c.titik.size());
    statusCache_ = n > 0 ? T("TITIK") + " " + std::to_string(PilihC() + 1) + "/" + std::to_string(n) + "  |  " +
                               sinema::satuDesimal(TotalCustom()) + " " + T("DTK")
                         : T("ATUR KAMERA, PENCET + TITIK");
    return statusCache_;
}

// Below two points the label shows progress, such as (1/2) with one point, matching the minimum
// PutarCustom asks for.
std::string JalurCustom::teksTombolPutar() const {
    const int n = static_cast<int>(_c.titik.size());
    return T("PUTAR") + (n < 2 ? " (" + std::to_string(n) + "/2)" : "");
}

void JalurCustom::SegarkanCustom() {
    if (!_cKanvas) return;
    const int pilih = PilihC();
    if (Text* t = _cTxtStatus.get()) t->setText(teksStatus());
    if (Text* t = _cTxtDur.get())
        t->setText((pilih < 1 ? T("DURASI") : T("KE TITIK") + " " + std::to_string(pilih + 1)) + ": " +
                   sinema::satuDesimal(_cDurBaru) + " " + T("DTK"));
    // Any refresh disarms the pending clear, so a confirmation cannot carry over to a path that
    // has since been edited.
    _cUlangSampai = 0;
    if (Text* t = _cTxtUlang.get()) t->setText(T("ULANG"));
    if (Text* t = _cTxtSambung.get()) t->setText(T("SAMBUNG") + ": " + T(_cPotongBaru ? "POTONG" : "MULUS"));
    PanelSinema::WarnaiToggle(_cImgSambung.get(), _cTxtSambung.get(), _cPotongBaru);
    if (Text* t = _cTxtLoop.get()) t->setText(T("LOOP") + ": " + T(_c.loop ? "NYALA" : "MATI"));
    PanelSinema::WarnaiToggle(_cImgLoop.get(), _cTxtLoop.get(), _c.loop);
    if (Text* t = _cTxtNempel.get()) t->setText(T("NEMPEL") + ": " + T(_c.dunia ? "DUNIA" : "MOTOR"));
    PanelSinema::WarnaiToggle(_cImgNempel.get(), _cTxtNempel.get(), _c.dunia);
    if (Text* t = _cTxtFov.get()) {
        const CinematicCam* c = cam();
        t->setText("FOV " + std::to_string(static_cast<int>(std::nearbyint(c ? c->fovDasar() : 24))));
    }
    if (Text* t = _cTxtSlot.get()) {
        const int isi = IsiSlot(_cSlot);
        t->setText(T("SLOT") + " " + std::to_string(_cSlot + 1) + "  |  " +
                   (isi == 0 ? T("KOSONG") : std::to_string(isi) + " " + T("TITIK")));
    }
    if (Text* t = _cTxtPutar.get()) t->setText(teksTombolPutar());
}

void JalurCustom::TampilKanvasCustom() {
    GameObject* k = _cKanvas.get();
    if (!k) return;
    const CinematicCam* c = cam();
    const CinemaLook* look = getComponent<CinemaLook>();
    const bool fotoBuka = look && look->_fotoBuka;
    // The panel shows only in this mode, outside playback and recording, with nothing hidden and
    // no photo view open.
    const bool aktif = c && c->isActive && c->Mode() == CinematicCam::ModeCustom && !CinematicCam::kait().rekamBuka &&
                       !_cMain && c->Umpet() == 0 && !fotoBuka && !c->ModeMain();
    if (k->activeSelf() != aktif) k->setActive(aktif);
    if (GameObject* p = _cPanel.get()) p->setActive(!_cKecil);
    if (GameObject* t = _cTab.get()) t->setActive(_cKecil);
    // Lets the clear confirmation run out by itself and puts the normal label back once the 2.5 s
    // have passed.
    if (_cUlangSampai > 0 && Time::unscaledTime() > _cUlangSampai) {
        _cUlangSampai = 0;
        if (Text* t = _cTxtUlang.get()) t->setText(T("ULANG"));
    }
}

}  // namespace zup::game
