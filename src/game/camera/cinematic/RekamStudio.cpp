/*
 * Runs a recording studio on top of the show camera: the user frames views, stores them as points
 * of a path, previews the move and renders it to a video. UpdateRekam picks one of three states
 * each frame: framing, where gestures move an orbit rig; preview, which advances the path clock
 * itself; and render, where the JalanRender coroutine sets that clock. Points live in the
 * JalurCustom component, relative to the frame RangkaCustom returns, and thumbnails match them by
 * index. Time scale, volume, capture rate and hidden riders are changed on the way and must be put
 * back on leaving.
 */
#include "game/camera/cinematic/RekamStudio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include "game/camera/CameraServices.h"
#include "game/camera/cinematic/BantuSinema.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/JalurCustom.h"
#include "game/photo/ZupPerekam.h"
#include "game/photo/ZupRekamStudio.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/input/Input.h"
#include "platform/ui/UiScreen.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

std::string T(std::string_view s) { return ZupBahasa::T(s); }

// Flattens a direction onto the ground plane. A vector pointing almost straight up or down has no
// usable heading left, so world forward is returned instead of dividing by nearly zero.
Vector3 datar(Vector3 v) {
    v.y = 0;
    return v.sqrMagnitude() < 1e-6f ? Vector3::forward() : v.normalized();
}

}  // namespace

// Clip lengths in seconds. MasukRekam falls back to 20 when the stored preference is not one of
// these.
const std::array<int, 4> RekamStudio::PilihanDurasi = {10, 15, 20, 30};
// Indexed by RekamGaya: 0 is a hand-made path and 1 to 5 match the cases in RekamPilihGaya, so the
// order must stay in step with that switch.
const std::array<const char*, 6> RekamStudio::NamaGaya = {"CUSTOM", "MUTER", "MENDEKAT", "LEWAT", "NAIK", "MIRING"};
const std::array<const char*, 4> RekamStudio::NamaRuas = {"BIASA", "PELAN", "CEPAT", "POTONG"};

RekamStudio::RekamStudio() = default;

RekamStudio::~RekamStudio() {
    // Only the registered instance clears the shared pointer, so destroying another studio does
    // not unregister the current one.
    if (StudioRekam == this) StudioRekam = nullptr;
}

// One set of lobby hooks shared by all studios. It is built on first use, so filling it early does
// not depend on the order in which statics are initialised.
RekamStudio::StudioLobi& RekamStudio::lobi() {
    static StudioLobi l;
    return l;
}

// The cast lets const readers reach the sibling components. Both lookups run afresh on each call
// and can give null, which callers have to check.
CinematicCam* RekamStudio::cam() const { return const_cast<RekamStudio*>(this)->getComponent<CinematicCam>(); }
JalurCustom* RekamStudio::jalur() const { return const_cast<RekamStudio*>(this)->getComponent<JalurCustom>(); }

void RekamStudio::Kabar(const std::string& teks) {
    Log::info("[Rekam] " + teks);
    if (ZupRekamStudio* ui = _rkUI.get()) ui->Kabar(teks);
}

void RekamStudio::segarkanUI() {
    if (ZupRekamStudio* ui = _rkUI.get()) ui->Segarkan();
}

// Read-only state.

ZupRekamStudio* RekamStudio::RekamUI() const { return _rkUI.get(); }

// UpdateRekam clears _rkGeser at the start of each frame, so the time limit keeps this true for
// 0.35 seconds after the last movement instead of letting it flicker.
bool RekamStudio::RekamLagiGeser() const { return _rkGeser || Time::unscaledTime() < _rkGeserSampai; }

int RekamStudio::RekamJumlahTitik() const {
    const JalurCustom* j = jalur();
    return j ? static_cast<int>(j->_c.titik.size()) : 0;
}

float RekamStudio::RekamTotal() const {
    const JalurCustom* j = jalur();
    return j ? j->TotalCustom() : 0;
}

bool RekamStudio::RekamDiLobi() const { return lobi().diLobi && lobi().diLobi(); }

bool RekamStudio::RekamPemainTampil() const {
    if (RekamDiLobi()) return lobi().riderTampil && lobi().riderTampil();
    return !_rkPemainUmpet;
}

// Segment i is the stretch that ends at point i, so point 0 has none and reports 0. A cut hides
// the speed stored in kec.
int RekamStudio::RekamRuas(int i) const {
    const JalurCustom* j = jalur();
    if (!j || i <= 0 || i >= RekamJumlahTitik()) return 0;
    const TitikC& t = j->_c.titik[static_cast<size_t>(i)];
    return t.potong ? RuasPotong : std::clamp(t.kec, 0, 2);
}

bool RekamStudio::RekamRuasSlow(int i) const {
    const JalurCustom* j = jalur();
    if (!j || i <= 0 || i >= RekamJumlahTitik()) return false;
    return j->_c.titik[static_cast<size_t>(i)].slow;
}

// Turns the path clock into a segment index and the share of it already played. With slots of 4, 6
// and 5 seconds and _rkT at 7, the first slot ends at 4, so i is 1 and u is (7 - 4) / 6 = 0.5.
// Past the end it reports the last point with u at 1 and diem true.
void RekamStudio::RekamPosisi(int& i, float& u, bool& diem) const {
    const JalurCustom* j = jalur();
    const int n = RekamJumlahTitik();
    i = 0;
    u = 1;
    diem = true;
    if (!j || n == 0) return;
    float b = 0;
    for (int k = 0; k < n; ++k) {
        const float slot = j->LamaC(k);
        if (_rkT < b + slot) {
            i = k;
            u = slot > 0 ? (_rkT - b) / slot : 1;
            diem = j->PotongC(k);
            return;
        }
        b += slot;
    }
    i = n - 1;
}

RenderTexture* RekamStudio::RekamThumb(int i) const {
    if (i < 0 || i >= static_cast<int>(_rkThumb.size())) return nullptr;
    return _rkThumb[static_cast<size_t>(i)].get();
}

// Opening and closing.

void RekamStudio::BukaRekam() {
    CinematicCam* c = cam();
    if (!c || !c->isActive || _rk) return;
    if (c->Mode() == CinematicCam::ModeCustom) {
        MasukRekam();
        return;
    }
    // Both values must be set before SetMode, because the mode switch can itself run MasukRekam,
    // which reads the flag to decide whether _rkModeTadi is kept.
    _rkDariTombol = true;
    _rkModeTadi = c->Mode();
    c->SetMode(CinematicCam::ModeCustom);
    // Without the studio switch mode 8 opens the path panel; the button still means the studio.
    if (!_rk) MasukRekam();
}

void RekamStudio::MasukRekam() {
    CinematicCam* c = cam();
    JalurCustom* j = jalur();
    if (_rk || !c || !j) return;
    if (c->ModeMain()) c->SetMain(false);
    // When the studio is entered without the button there is no earlier mode to return to, so
    // closing goes to mode 0. The flag is used up here and cannot affect the next opening.
    if (!_rkDariTombol) _rkModeTadi = 0;
    _rkDariTombol = false;
    _rk = true;
    StudioRekam = this;
    CinematicCam::kait().rekamBuka = true;
    j->_c.loop = false;
    if (!c->targetMotor) j->_c.dunia = true;
    PreferenceStore& prefs = PreferenceStore::shared();
    RekamRasio = std::clamp(prefs.getInt(KunciRasio, 0), 0, 1);
    RekamDurasi = prefs.getInt(KunciDurasi, 20);
    if (std::find(PilihanDurasi.begin(), PilihanDurasi.end(), RekamDurasi) == PilihanDurasi.end()) RekamDurasi = 20;
    RekamGaya = 0;
    // The old orientation is kept for closing. Target and current roll are both zeroed, so the
    // picture is level at once instead of turning while the user starts framing.
    _rkPotretTadi = c->isPortrait;
    c->isPortrait = false;
    c->targetRoll = c->currentRoll = 0;
    Camera* k = c->selfCam();
    _rkFov = std::clamp(k ? k->fieldOfView : c->fovDasar(), LensaMin, LensaMax);
    // Marks the earlier subject data invalid, so ground height and heading are not taken from a
    // previous target. Without a bike nothing here renews it, and RekamPilihGaya then works from a
    // point ahead of the camera.
    c->scInit = false;
    if (c->targetMotor) c->SiapinSubjek(0.02f);
    // The rig is read from the camera's present pose, otherwise the first TerapRig would make the
    // view jump to an old orbit.
    RigDariKamera();
    _rkMiring = 0;
    _rkMain = _rkRender = false;
    _rkUndo.clear();
    RataDurasi();
    SegarkanThumbSemua();
    c->TerapkanUmpet();
    GameObject* unhide = c->btnUnhideUI.get();
    // Remembered so that closing brings the button back only if it was showing at this moment.
    _rkUnhideTadi = unhide && unhide->activeSelf();
    if (_rkUnhideTadi) unhide->setActive(false);
    c->SembunyiinPanelEfek(true);
    c->SembunyiLabel();
    if (!_rkUI) {
        std::shared_ptr<Font> font;
        // The font is borrowed from whichever text the scene offers. The interface is built once
        // and only shown or hidden after that.
        if (Text* any = findObjectOfType<Text>()) font = any->font();
        _rkUI = ZupRekamStudio::Bikin(*this, font);
    }
    if (ZupRekamStudio* ui = _rkUI.get()) ui->Tampil(true);
    segarkanUI();
    ZupHudRapi::Segarkan();
    Log::info("[Rekam] studio buka");
}

void RekamStudio::KeluarRekam() {
    CinematicCam* c = cam();
    // Refused while a render runs; RekamBatalRender has to end it first.
    if (!_rk || _rkRender || !c) return;
    // A remembered custom mode is replaced by 0, since asking for the mode already in use would
    // not leave it.
    if (c->Mode() == CinematicCam::ModeCustom) c->SetMode(_rkModeTadi == CinematicCam::ModeCustom ? 0 : _rkModeTadi);
    else KeluarRekamDalam();
    // The mode switch may already have closed the studio. This call covers the case where it did
    // not.
    if (_rk) KeluarRekamDalam();
}

void RekamStudio::KeluarRekamDalam() {
    if (!_rk) return;
    if (_rkRender) BatalRenderPaksa();
    _rkMain = false;
    PulihSkala();
    _rk = false;
    if (StudioRekam == this) StudioRekam = nullptr;
    CinematicCam::kait().rekamBuka = false;
    // Renderers hidden for the recording come back here. If none were hidden the lists are empty
    // and nothing changes.
    SetPemain(true);
    CinematicCam* c = cam();
    if (c) {
        if (Camera* k = c->selfCam()) {
            k->targetTexture.reset();
            k->fieldOfView = c->fovDasar();
        }
        c->isPortrait = _rkPotretTadi;
        c->targetRoll = _rkPotretTadi ? -90.0f : 0.0f;
        // The free camera continues from the studio's last position and heading, so the view does
        // not jump back to where it was before opening.
        c->freecamPosition = c->transform().position();
        c->AmbilArahKamera();
        c->HentiTerbang();
    }
    if (ZupRekamStudio* ui = _rkUI.get()) ui->Tampil(false);
    if (c) {
        c->TerapkanUmpet();
        if (_rkUnhideTadi)
            if (GameObject* u = c->btnUnhideUI.get()) u->setActive(true);
    }
    ZupHudRapi::Segarkan();
    Log::info("[Rekam] studio tutup");
}

// A render cut off here would leave the capture rate, the muted sound and the time scale changed
// for the rest of the game, so it is torn down at once.
void RekamStudio::onDisable() {
    if (_rkRender) BatalRenderPaksa();
}

void RekamStudio::UpdateRekam() {
    CinematicCam* c = cam();
    JalurCustom* j = jalur();
    if (!_rk || !c || !j) return;
    _rkGeser = false;
    // The scaled step is used on purpose: while game time stands still the subject does not move
    // and needs no update.
    if (Time::deltaTime() > 0 && c->targetMotor) c->SiapinSubjek(Time::deltaTime());
    if (_rkRender) {
        // The coroutine owns _rkT during a render. Only the camera is posed here, with the fixed
        // step of a 30 frame clip, so smoothing does not depend on how long a frame takes to draw.
        PoseJalur(_rkT, 1.0f / 30.0f);
        return;
    }
    if (_rkMain) {
        // The tap that started the preview is still fresh, so presses in the first 0.4 seconds are
        // ignored; otherwise it could stop the preview right away.
        if (Time::unscaledTime() - _rkMulai > 0.4f && sinema::tekanBaru()) {
            RekamHentiPreview();
            return;
        }
        // Unscaled time keeps the path clock at its own pace while AturSkala slows the game. The
        // cap stops a hitch from skipping part of the path: a frame of 0.5 seconds moves the clock
        // by 0.1.
        const float step = std::min(Time::unscaledDeltaTime(), 0.1f);
        if (step <= 0) return;
        _rkT += step;
        const float total = j->TotalCustom();
        // The pose is limited to the end of the path, so the last step lands exactly on it before
        // the preview stops below.
        PoseJalur(std::min(_rkT, total), step);
        AturSkala(_rkT, step);
        if (_rkT >= total) RekamHentiPreview();
        return;
    }
    GesturRekam();
    TerapRig();
}

// Rig.

void RekamStudio::PoseJalur(float t, float step) {
    CinematicCam* c = cam();
    JalurCustom* j = jalur();
    if (!c || !j) return;
    Vector3 pos;
    Quaternion rot;
    float fov = 0;
    int run = 0;
    j->PoseCustom(t, pos, rot, fov, run);
    // Within one run the rotation eases towards the path's: a step of 1/30 second closes 1 -
    // exp(-0.4), about 33 percent, of the gap. When the run changes, or _rkRunLama was reset to -1
    // by a start, the rotation is taken as it is, so a cut does not swing the view.
    if (run == _rkRunLama) {
        _rkRot = Quaternion::slerp(_rkRot, rot, 1 - std::exp(-12 * step));
    } else {
        _rkRot = rot;
        _rkRunLama = run;
    }
    // The frame is applied after the smoothing, so a moving frame carries the camera along without
    // adding lag.
    Vector3 o;
    Quaternion q;
    j->RangkaCustom(o, q);
    c->transform().setPosition(o + q * pos);
    c->transform().setRotation(q * _rkRot);
    if (Camera* k = c->selfCam()) k->fieldOfView = std::clamp(fov, 5.0f, 100.0f);
}

// The inverse of TerapRig: finds yaw, pitch and pivot from where the camera stands. A pose does
// not tell how far away the subject is, so the current _rkJarak is kept and the pivot is placed
// that far ahead.
void RekamStudio::RigDariKamera() {
    CinematicCam* c = cam();
    JalurCustom* j = jalur();
    if (!c || !j) return;
    Vector3 o;
    Quaternion q;
    j->RangkaCustom(o, q);
    const Quaternion qi = Quaternion::inverse(q);
    _rkJarak = std::clamp(_rkJarak, JarakMin, JarakMax);
    const Vector3 f = qi * c->transform().forward();
    _rkYaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    // Pitch is positive when looking down, hence the minus: a forward y of -0.5 gives 30 degrees.
    // The inner clamp stops a rounding error just beyond 1 from making asin return NaN.
    _rkPitch = std::clamp(-std::asin(std::clamp(f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg, -80.0f, 85.0f);
    _rkPusat = qi * (c->transform().position() + c->transform().forward() * _rkJarak - o);
}

void RekamStudio::TerapRig() {
    CinematicCam* c = cam();
    JalurCustom* j = jalur();
    if (!c || !j) return;
    Vector3 o;
    Quaternion q;
    j->RangkaCustom(o, q);
    const Vector3 pivot = o + q * _rkPusat;
    const Vector3 d = q * (Quaternion::euler(_rkPitch, _rkYaw, 0) * Vector3::forward());
    Vector3 pos = pivot - d * _rkJarak;
    // Keeps the camera at least 0.12 above the ground, but only when the subject data that
    // supplies the ground height is valid.
    if (c->scInit) pos.y = std::max(pos.y, c->sTanah() + 0.12f);
    // Taken again after the lift, so a raised camera still looks at the pivot. If the camera sits
    // on the pivot there is no direction to normalise, and the orbit direction is used instead.
    const Vector3 lihat = pivot - pos;
    Quaternion rot = Quaternion::lookRotation(lihat.magnitude() < 0.001f ? d : lihat.normalized(), Vector3::up());
    // The tilt is multiplied on the right, so it turns the picture about the view axis without
    // changing where the camera looks.
    rot = rot * Quaternion::euler(0, 0, -_rkMiring);
    c->transform().setPosition(pos);
    c->transform().setRotation(rot);
    if (Camera* k = c->selfCam()) k->fieldOfView = _rkFov;
}

void RekamStudio::GeserRig(float yaw, float pitch, float zoomLog) {
    if (yaw == 0 && pitch == 0 && zoomLog == 0) return;
    _rkYaw += yaw;
    _rkPitch = std::clamp(_rkPitch + pitch, -80.0f, 85.0f);
    // Zoom is added in log space, so equal pinches scale the distance by equal factors. Fingers
    // spreading from 100 to 200 pixels give zoomLog = -ln 2, which halves the distance.
    _rkJarak = std::clamp(_rkJarak * std::exp(zoomLog), JarakMin, JarakMax);
    _rkGeser = true;
    _rkGeserSampai = Time::unscaledTime() + 0.35f;
}

void RekamStudio::GesturRekam() {
    const auto& touches = Input::shared().touches();
    const ZupRekamStudio* ui = _rkUI.get();
    auto diUI = [ui](const Vector2& p) { return ui && ui->DiAtasUI(p.x, p.y); };
    if (touches.size() == 1) {
        const Touch& t = touches[0];
        // Tests where the finger was before this move, so a step that starts on a panel does not
        // turn the camera.
        if (t.phase == TouchPhase::Moved && !diUI(t.position - t.deltaPosition))
            GeserRig(t.deltaPosition.x * 0.25f, -t.deltaPosition.y * 0.2f, 0);
    } else if (touches.size() >= 2) {
        const Touch& a = touches[0];
        const Touch& b = touches[1];
        const Vector2 aTadi = a.position - a.deltaPosition, bTadi = b.position - b.deltaPosition;
        if (!diUI(aTadi) && !diUI(bTadi)) {
            const Vector2 kini = a.position - b.position, tadi = aTadi - bTadi;
            const float now = kini.magnitude(), lalu = tadi.magnitude();
            if (now > 1 && lalu > 1) {
                GeserRig(0, 0, -std::log(now / lalu));
                // Turning the two fingers tilts the picture.
                const float putar = sinema::bungkus180((std::atan2(kini.y, kini.x) - std::atan2(tadi.y, tadi.x)) * Mathf::Rad2Deg);
                if (std::abs(putar) > 0.01f) {
                    _rkMiring = std::clamp(_rkMiring + putar, -MiringMaks, MiringMaks);
                    _rkPutar2 = true;
                    _rkGeser = true;
                    _rkGeserSampai = Time::unscaledTime() + 0.35f;
                }
            }
            // Both fingers moving together slide the pivot across the view.
            const float h = static_cast<float>(std::max(1, UiScreen::height()));
            // The average finger movement as a share of the screen height: both fingers moving 54
            // pixels on a height of 1080 give 0.05. In an even pinch the two movements cancel out,
            // so zooming does not slide the pivot.
            const Vector2 geser = (a.deltaPosition + b.deltaPosition) * (0.5f / h);
            if (geser.sqrMagnitude() > 1e-10f) {
                CinematicCam* c = cam();
                JalurCustom* j = jalur();
                if (c && j) {
                    Vector3 o;
                    Quaternion q;
                    j->RangkaCustom(o, q);
                    // The pivot moves against the fingers so that the picture follows them.
                    // Scaling by the distance keeps that feel near and far, and the inverse
                    // rotation brings the shift into the path's frame, where the pivot is stored.
                    const Vector3 dunia = (c->transform().right() * -geser.x + c->transform().up() * -geser.y) *
                                          (_rkJarak * CinematicCam::KaliGeserStudio);
                    _rkPusat = _rkPusat + Quaternion::inverse(q) * dunia;
                    _rkGeser = true;
                    _rkGeserSampai = Time::unscaledTime() + 0.35f;
                }
            }
        }
    }
    if (touches.empty() && _rkPutar2) {
        // A small accidental tilt snaps back level when the fingers lift.
        _rkPutar2 = false;
        if (std::abs(_rkMiring) < 2.5f) _rkMiring = 0;
    }
    const float scroll = Input::shared().mouseScrollDelta().y;
    // Scrolling up moves closer: a delta of 1 multiplies the distance by exp(-0.1), about 0.9.
    if (scroll != 0) GeserRig(0, 0, -scroll * 0.1f);
}

// Points.

TitikC RekamStudio::TitikDariKamera() const {
    TitikC t;
    const CinematicCam* c = cam();
    const JalurCustom* j = jalur();
    if (!c || !j) return t;
    Vector3 o;
    Quaternion q;
    j->RangkaCustom(o, q);
    const Quaternion qi = Quaternion::inverse(q);
    // Position and rotation are stored relative to the path's frame. PoseJalur and RekamKeTitik
    // apply the frame again, so points travel with it.
    t.p = qi * (c->transform().position() - o);
    t.r = qi * c->transform().rotation();
    t.fov = _rkFov;
    // Only a filler; the methods that store this point run RataDurasi afterwards, which sets the
    // real length.
    t.dur = 1;
    return t;
}

// Must run before the change it protects. Each entry is the whole path as text, and beyond 20
// entries the oldest is dropped.
void RekamStudio::SimpanUndo() {
    if (const JalurCustom* j = jalur()) _rkUndo.push_back(toJson(j->_c));
    if (_rkUndo.size() > 20) _rkUndo.erase(_rkUndo.begin());
}

void RekamStudio::RekamTambahTitik() {
    JalurCustom* j = jalur();
    if (!_rk || RekamSibuk() || !j) return;
    if (RekamJumlahTitik() >= MaksTitikRekam) {
        Kabar(T("TITIK PENUH") + " (" + std::to_string(MaksTitikRekam) + ")");
        return;
    }
    SimpanUndo();
    j->_c.titik.push_back(TitikDariKamera());
    // A changed point no longer matches a ready-made style, so the path counts as custom again.
    RekamGaya = 0;
    RataDurasi();
    RenderThumb(RekamJumlahTitik() - 1);
    CinematicCam::GetarHalus();
    Log::info("[Rekam] titik " + std::to_string(RekamJumlahTitik()));
    segarkanUI();
}

void RekamStudio::RekamGantiTitik(int i) {
    JalurCustom* j = jalur();
    if (!_rk || RekamSibuk() || !j || i < 0 || i >= RekamJumlahTitik()) return;
    SimpanUndo();
    TitikC& lama = j->_c.titik[static_cast<size_t>(i)];
    TitikC baru = TitikDariKamera();
    // Speed, slow motion and cut describe the segment leading here, not the view, so they survive
    // when the view is replaced.
    baru.kec = lama.kec;
    baru.slow = lama.slow;
    baru.potong = lama.potong;
    lama = baru;
    RekamGaya = 0;
    RataDurasi();
    RenderThumb(i);
    CinematicCam::GetarHalus();
    Kabar(T("TITIK") + " " + std::to_string(i + 1) + " " + T("DIGANTI"));
    segarkanUI();
}

void RekamStudio::RekamHapusTitik(int i) {
    JalurCustom* j = jalur();
    if (!_rk || RekamSibuk() || !j || i < 0 || i >= RekamJumlahTitik()) return;
    SimpanUndo();
    j->_c.titik.erase(j->_c.titik.begin() + i);
    // The picture is removed at the same index as its point, otherwise each later thumbnail would
    // show its neighbour. The list can be shorter than the path, hence the check.
    if (i < static_cast<int>(_rkThumb.size())) {
        LepasRT(_rkThumb[static_cast<size_t>(i)]);
        _rkThumb.erase(_rkThumb.begin() + i);
    }
    RekamGaya = 0;
    RataDurasi();
    segarkanUI();
}

void RekamStudio::RekamKeTitik(int i) {
    CinematicCam* c = cam();
    JalurCustom* j = jalur();
    if (!_rk || RekamSibuk() || !c || !j || i < 0 || i >= RekamJumlahTitik()) return;
    const TitikC& t = j->_c.titik[static_cast<size_t>(i)];
    Vector3 o;
    Quaternion q;
    j->RangkaCustom(o, q);
    c->transform().setPosition(o + q * t.p);
    c->transform().setRotation(q * t.r);
    _rkFov = std::clamp(t.fov, LensaMin, LensaMax);
    // The rig has to be read from the new pose before TerapRig runs, or the camera would return to
    // the old orbit.
    RigDariKamera();
    TerapRig();
    segarkanUI();
}

// Segments.

void RekamStudio::RekamSetRuas(int i, int kelas) {
    JalurCustom* j = jalur();
    if (!_rk || RekamSibuk() || !j || i < 1 || i >= RekamJumlahTitik() || kelas == RekamRuas(i)) return;
    SimpanUndo();
    TitikC& t = j->_c.titik[static_cast<size_t>(i)];
    // A cut leaves kec untouched, while any other class clears the cut and replaces the speed.
    t.potong = kelas == RuasPotong;
    if (kelas != RuasPotong) t.kec = kelas;
    RekamGaya = 0;
    RataDurasi();
    Kabar(T("RUAS") + " " + std::to_string(i) + "-" + std::to_string(i + 1) + ": " +
          T(NamaRuas[static_cast<size_t>(std::clamp(kelas, 0, 3))]));
    segarkanUI();
}

void RekamStudio::RekamGantiSlow(int i) {
    JalurCustom* j = jalur();
    if (!_rk || RekamSibuk() || !j || i < 1 || i >= RekamJumlahTitik()) return;
    SimpanUndo();
    TitikC& t = j->_c.titik[static_cast<size_t>(i)];
    t.slow = !t.slow;
    // No RataDurasi here: slow motion has no part in the weights, so the clip length stays the
    // same and only the game's time scale changes during the segment.
    RekamGaya = 0;
    Kabar(T("SLOW-MO") + " " + (t.slow ? "ON" : "OFF"));
    segarkanUI();
}

void RekamStudio::RataDurasi() {
    JalurCustom* j = jalur();
    if (!j || j->_c.titik.empty()) return;
    auto& titik = j->_c.titik;
    if (titik.size() == 1) {
        titik[0].dur = static_cast<float>(RekamDurasi);
        return;
    }
    const int n = static_cast<int>(titik.size());
    // A cut followed directly by a segment that is not a cut gets no share of the clip; its dur is
    // set to a plain 1 below and is left out of the sum.
    auto bagianAda = [&](int i) { return !(j->PotongC(i) && i + 1 < n && !j->PotongC(i + 1)); };
    // The weights split the chosen clip length. With 20 seconds and weights 1, 2, 0.5 and 0.5 the
    // sum is 4, so the parts last 5, 10, 2.5 and 2.5 seconds. Changing one segment therefore
    // shifts the others while the total stays fixed.
    auto bobot = [&](int i) {
        if (i == 0 || j->PotongC(i)) return 1.0f;
        const int k = titik[static_cast<size_t>(i)].kec;
        return k == RuasPelan ? 2.0f : k == RuasCepat ? 0.5f : 1.0f;
    };
    float S = 0;
    for (int i = 0; i < n; ++i)
        if (bagianAda(i)) S += bobot(i);
    if (S <= 0) S = 1;
    for (int i = 0; i < n; ++i)
        titik[static_cast<size_t>(i)].dur = bagianAda(i) ? bobot(i) * static_cast<float>(RekamDurasi) / S : 1.0f;
}

// Undo, settings, styles.

void RekamStudio::RekamBatal() {
    JalurCustom* j = jalur();
    if (!_rk || !RekamBisaBatal() || !j) return;
    // Taken off the list before it is parsed, so a snapshot that cannot be read is dropped and the
    // next undo reaches the one before it.
    const std::string snap = _rkUndo.back();
    _rkUndo.pop_back();
    DataCustom d;
    if (!fromJson(snap, d)) return;
    j->_c = std::move(d);
    // The snapshot holds the path data but not which style was chosen, so the restored path is
    // shown as custom.
    RekamGaya = 0;
    SegarkanThumbSemua();
    Kabar(T("DIBATALIN"));
    segarkanUI();
}

void RekamStudio::RekamSetDurasi(int detik) {
    if (RekamSibuk()) return;
    RekamDurasi = detik;
    PreferenceStore::shared().setInt(KunciDurasi, detik);
    ZupSimpanPrefs::Minta();
    RataDurasi();
    Log::info("[Rekam] durasi " + std::to_string(detik));
    segarkanUI();
}

void RekamStudio::RekamSetRasio(int r) {
    if (RekamSibuk() || r == RekamRasio) return;
    RekamRasio = std::clamp(r, 0, 1);
    PreferenceStore::shared().setInt(KunciRasio, RekamRasio);
    ZupSimpanPrefs::Minta();
    // The ratio decides the thumbnail size, so each picture has to be drawn again.
    SegarkanThumbSemua();
    segarkanUI();
}

void RekamStudio::RekamSetLensa(float fov) {
    if (RekamSibuk()) return;
    _rkFov = std::clamp(fov, LensaMin, LensaMax);
}

void RekamStudio::RekamSetMiring(float derajat) {
    if (!_rk || RekamSibuk()) return;
    // Angles under 1.5 degrees count as level, which makes an exact zero easy to hit: 1.2 becomes
    // 0, 1.6 stays.
    _rkMiring = std::abs(derajat) < 1.5f ? 0.0f : std::clamp(derajat, -MiringMaks, MiringMaks);
    TerapRig();
}

void RekamStudio::RekamPilihGaya(int g) {
    CinematicCam* c = cam();
    JalurCustom* j = jalur();
    if (!_rk || RekamSibuk() || !c || !j) return;
    if (g < 1) {
        RekamGaya = 0;
        segarkanUI();
        return;
    }
    g = std::min(g, 5);
    Vector3 pusat, f, kanan;
    if (c->scInit) {
        pusat = c->sc();
        f = c->sf();
        kanan = c->sr();
    } else {
        pusat = c->transform().position() + c->transform().forward() * 4;
        // Without subject data the front is taken to face the camera, flattened so that the rings
        // built from it stay horizontal.
        f = datar(c->transform().forward() * -1);
        kanan = Vector3::cross(Vector3::up(), f).normalized();
    }
    // Gives a point around the centre: a is the angle in degrees away from the front, d the
    // horizontal distance and h the height above the centre.
    auto cincin = [&](float a, float d, float h) { return pusat + (Quaternion::euler(0, a, 0) * f) * d + Vector3::up() * h; };
    struct Pos {
        Vector3 p;
        float roll = 0;
    };
    std::vector<Pos> pos;
    switch (g) {
        case 1:
            // Six points 56 degrees apart, from 40 to 320, so the move covers 280 degrees and does
            // not close the circle.
            for (int k = 0; k < 6; ++k) pos.push_back({cincin(40.0f + 56.0f * static_cast<float>(k), 3.4f, 0.55f)});
            break;
        case 2: pos = {{cincin(35, 7.5f, 1.7f)}, {cincin(35, 2.1f, 0.35f)}}; break;
        case 3:
            pos = {{pusat + kanan * 2.6f + f * 5.5f + Vector3::up() * 0.5f},
                   {pusat + kanan * 2.6f + Vector3::up() * 0.5f},
                   {pusat + kanan * 2.6f - f * 5.5f + Vector3::up() * 0.5f}};
            break;
        case 4: pos = {{cincin(25, 3, -0.05f)}, {cincin(25, 3.4f, 3.2f)}}; break;
        default:
            pos = {{cincin(30, 3.3f, 0.45f), 14}, {cincin(80, 2.6f, 0.3f), -16}, {cincin(130, 3, 0.6f), 14},
                   {cincin(180, 3.6f, 0.85f), -12}, {cincin(230, 3, 0.45f), 10}};
            break;
    }
    SimpanUndo();
    j->_c.titik.clear();
    Vector3 o;
    Quaternion q;
    j->RangkaCustom(o, q);
    const Quaternion qi = Quaternion::inverse(q);
    for (Pos& p : pos) {
        // Some styles ask for a height below the centre. The limit of 0.15 is a little above the
        // 0.12 used by TerapRig, so jumping to such a point does not lift the camera again.
        if (c->scInit) p.p.y = std::max(p.p.y, c->sTanah() + 0.15f);
        const Vector3 arah = pusat - p.p;
        Quaternion r = Quaternion::lookRotation(arah.magnitude() < 1e-4f ? Vector3::forward() : arah.normalized(), Vector3::up());
        r = r * Quaternion::euler(0, 0, -p.roll);
        TitikC t;
        t.p = qi * (p.p - o);
        t.r = qi * r;
        t.dur = 1;
        t.fov = _rkFov;
        j->_c.titik.push_back(t);
    }
    RekamGaya = g;
    RataDurasi();
    SegarkanThumbSemua();
    // Shows the first point and rebuilds the rig from it, so the next gesture starts from the new
    // path.
    RekamKeTitik(0);
    Kabar(T("GAYA") + " " + T(NamaGaya[static_cast<size_t>(g)]) + " " + T("SIAP"));
    segarkanUI();
}

// Preview.

void RekamStudio::RekamMulaiPreview() {
    if (!_rk || RekamSibuk()) return;
    if (RekamJumlahTitik() < 2) {
        Kabar(T("MINIMAL 2 TITIK"));
        return;
    }
    _rkMain = true;
    _rkT = 0;
    _rkRunLama = -1;
    // A negative value means nothing is saved yet. The check keeps a scale that is already slowed
    // from being stored as the normal one.
    if (_rkSkalaTadi < 0) _rkSkalaTadi = Time::timeScale();
    _rkSkala = 1;
    _rkMulai = Time::unscaledTime();
    Log::info("[Rekam] preview mulai");
    segarkanUI();
}

void RekamStudio::RekamHentiPreview() {
    if (!_rkMain) return;
    _rkMain = false;
    PulihSkala();
    // Framing continues from where the preview stopped instead of returning to the view before it.
    RigDariKamera();
    Log::info("[Rekam] preview selesai t=" + std::to_string(_rkT));
    segarkanUI();
}

// Rider visibility.

void RekamStudio::RekamGantiPemain() {
    if (!_rk || RekamSibuk()) return;
    if (RekamDiLobi()) {
        if (lobi().gantiRiderDariRekam) lobi().gantiRiderDariRekam();
        SegarkanThumbSemua();
    } else {
        // The present hidden state is passed as the wanted visibility, which toggles it: hidden
        // riders are shown, visible ones hidden.
        SetPemain(_rkPemainUmpet);
        // SetPemain marks the riders as hidden even when it found no renderer. The flag is taken
        // back here so the interface does not report something hidden that never was.
        if (_rkPemainUmpet && _rkMeshPemain.empty() && _rkSkinPemain.empty()) {
            _rkPemainUmpet = false;
            Kabar(T("PEMAIN GA KETEMU"));
        }
    }
    segarkanUI();
}

void RekamStudio::SetPemain(bool tampil) {
    // The lists hold only renderers that this studio switched off, so those that were already off
    // before stay off. Clearing the lists makes a second call do nothing.
    if (tampil) {
        for (auto& r : _rkMeshPemain)
            if (MeshRenderer* m = r.get()) m->enabled = true;
        for (auto& r : _rkSkinPemain)
            if (SkinnedMeshRenderer* m = r.get()) m->enabled = true;
        _rkMeshPemain.clear();
        _rkSkinPemain.clear();
        _rkPemainUmpet = false;
        return;
    }
    if (_rkPemainUmpet) return;
    _rkMeshPemain.clear();
    _rkSkinPemain.clear();
    auto ambil = [this](GameObject& go) {
        for (MeshRenderer* m : go.getComponentsInChildren<MeshRenderer>(false)) {
            if (!m->enabled) continue;
            const bool ada = std::any_of(_rkMeshPemain.begin(), _rkMeshPemain.end(), [m](const auto& r) { return r.get() == m; });
            if (ada) continue;
            m->enabled = false;
            _rkMeshPemain.emplace_back(m);
        }
        for (SkinnedMeshRenderer* m : go.getComponentsInChildren<SkinnedMeshRenderer>(false)) {
            if (!m->enabled) continue;
            const bool ada = std::any_of(_rkSkinPemain.begin(), _rkSkinPemain.end(), [m](const auto& r) { return r.get() == m; });
            if (ada) continue;
            m->enabled = false;
            _rkSkinPemain.emplace_back(m);
        }
    };
    CinematicCam* c = cam();
    Transform* bike = c ? c->targetMotor.get() : nullptr;
    for (GameObject* go : GameObject::findGameObjectsWithTag("Player")) {
        if (CameraServices::viewOrangLain(*go)) continue;
        // Skips the bike and any tagged object that contains it, because hiding that object's
        // children would hide the bike too.
        if (bike && (&go->transform() == bike || bike->isChildOf(go->transform()))) continue;
        ambil(*go);
    }
    if (bike) {
        // Reaches riders that the tag search may miss. Either hook may be unset, and null results
        // are passed over.
        if (CameraServices::DummyRider)
            if (GameObject* d = CameraServices::DummyRider(bike->gameObject())) ambil(*d);
        if (PenumpangDekat)
            for (GameObject* p : PenumpangDekat(*bike, 2.5f))
                if (p) ambil(*p);
    }
    _rkPemainUmpet = true;
}

// Thumbnails.

void RekamStudio::LepasRT(std::shared_ptr<RenderTexture>& rt) {
    if (rt) rt->release();
    rt.reset();
}

void RekamStudio::RenderThumb(int i) {
    CinematicCam* c = cam();
    JalurCustom* j = jalur();
    Camera* k = c ? c->selfCam() : nullptr;
    if (!k || !j || i < 0 || i >= RekamJumlahTitik()) return;
    while (static_cast<int>(_rkThumb.size()) < RekamJumlahTitik()) _rkThumb.emplace_back();
    // Ratio 0 is upright, 108 x 192; ratio 1 is wide, 192 x 108. A texture that already has the
    // right size is reused.
    const int w = RekamRasio == 0 ? 108 : 192, h = RekamRasio == 0 ? 192 : 108;
    auto& rt = _rkThumb[static_cast<size_t>(i)];
    if (!rt || rt->width() != w || rt->height() != h) {
        LepasRT(rt);
        rt = std::make_shared<RenderTexture>(w, h, 16, RenderTextureFormat::RGBA8);
        rt->setName("ZupRekamThumb");
    }
    // The live camera is borrowed for one picture. Its pose, lens and target are kept here and put
    // back after rendering, even when the render fails, so the user's view does not move.
    Transform& tr = c->transform();
    const Vector3 pos = tr.position();
    const Quaternion rot = tr.rotation();
    const float fov = k->fieldOfView;
    auto target = k->targetTexture;
    const TitikC& t = j->_c.titik[static_cast<size_t>(i)];
    Vector3 o;
    Quaternion q;
    j->RangkaCustom(o, q);
    tr.setPosition(o + q * t.p);
    tr.setRotation(q * t.r);
    k->fieldOfView = t.fov;
    k->targetTexture = rt;
    if (!k->render()) Log::warning("[Rekam] gambar titik gagal: tidak ada perangkat render");
    tr.setPosition(pos);
    tr.setRotation(rot);
    k->fieldOfView = fov;
    k->targetTexture = target;
}

void RekamStudio::SegarkanThumbSemua() {
    // Surplus textures are released first, so the list is never longer than the path when the
    // pictures are redrawn.
    while (static_cast<int>(_rkThumb.size()) > RekamJumlahTitik()) {
        LepasRT(_rkThumb.back());
        _rkThumb.pop_back();
    }
    for (int i = 0; i < RekamJumlahTitik(); ++i) RenderThumb(i);
}

// Render.

int RekamStudio::JumlahFrame(float total) {
    // Frames at 30 per second plus one for the end point: 20 seconds give 600 + 1 = 601. The small
    // subtraction keeps a rounding error just above 600 from adding a frame, and a length of zero
    // still gives 2.
    return std::max(1, static_cast<int>(std::ceil(total * 30.0f - 1e-4f))) + 1;
}

void RekamStudio::RekamMulai() {
    if (!_rk || RekamSibuk()) return;
    if (RekamJumlahTitik() < 2) {
        Kabar(T("MINIMAL 2 TITIK"));
        return;
    }
    // Set before the start because the coroutine may run up to its first wait inside startRoutine.
    // If it failed there and cleared the flag, setting it afterwards would leave it true with
    // nothing running.
    _rkKorJalan = true;
    _rkKor = startRoutine(JalanRender());
}

Routine RekamStudio::JalanRender() {
    _rkProgres = 0;
    _rkRender = true;
    _rkBatalRender = false;
    const std::string path = (AppFolders::shared().folderPath(AppFolder::Temp) / NamaFile).string();
    Files::makeDirectories(AppFolders::shared().folderPath(AppFolder::Temp));
    auto ukuran = ZupPerekam::UkuranCocok(RekamRasio == 0, false);
    _rkPerekam = std::make_unique<ZupPerekam>();
    if (!_rkPerekam->Mulai(ukuran.first, ukuran.second, path)) {
        Log::warning("[Rekam] " + std::to_string(ukuran.first) + "x" + std::to_string(ukuran.second) + " gagal (" +
                     _rkPerekam->Galat + ") \xE2\x86\x92 coba 720p");
        ukuran = ZupPerekam::UkuranCocok(RekamRasio == 0, true);
        // The second try uses a new recorder with the smaller size. If that fails too, the flags
        // are cleared before the interface shows the error, as no capture setting has been changed
        // yet.
        _rkPerekam = std::make_unique<ZupPerekam>();
        if (!_rkPerekam->Mulai(ukuran.first, ukuran.second, path)) {
            const std::string galat = _rkPerekam->Galat;
            _rkPerekam.reset();
            _rkRender = false;
            _rkKorJalan = false;
            Log::warning("[Rekam] gagal mulai: " + galat);
            if (ZupRekamStudio* ui = _rkUI.get()) ui->TampilGagal(galat);
            co_return;
        }
    }
    if (ZupRekamStudio* ui = _rkUI.get()) ui->MulaiRender(_rkPerekam->RtKamera);
    JalurCustom* j = jalur();
    const float total = j ? j->TotalCustom() : 0;
    const int N = JumlahFrame(total);
    _rkCaptureTadi = Time::captureFramerate();
    // Fixes the capture rate to the clip's 30 frames per second, so the game advances in step with
    // the path clock however long a frame takes. The old rate is kept for PulihRender.
    Time::setCaptureFramerate(30);
    _rkVolTadi = AudioEngine::shared().listener().volume();
    AudioEngine::shared().listener().setVolume(0);
    CinematicCam* c = cam();
    Camera* k = c ? c->selfCam() : nullptr;
    if (k) k->targetTexture = _rkPerekam->RtKamera;
    _rkRunLama = -1;
    MulaiSkala();
    const auto mulai = std::chrono::steady_clock::now();
    Log::info("[Rekam] render mulai " + std::to_string(ukuran.first) + "x" + std::to_string(ukuran.second) + " frame=" +
              std::to_string(N));
    co_await nextFrame();
    for (int f = 0;; ++f) {
        // A cancel request, a lost recorder and a recorder error all leave through this one exit,
        // so the cleanup after the loop runs for each of them.
        if (f >= N || _rkBatalRender || !_rkPerekam || _rkPerekam->Gagal()) break;
        // Frame 45 shows the path at 1.5 seconds. The limit puts the extra last frame exactly on
        // the end of the path.
        _rkT = std::min(total, static_cast<float>(f) / 30.0f);
        AturSkala(_rkT, 1.0f / 30.0f);
        co_await endOfFrame();
        // The recorder could have been dropped during the wait, so it is checked again before use.
        if (!_rkPerekam) break;
        // The frame's camera pose is set by now; draw it into the recorder's target ourselves, so
        // frames come out the same whether or not the screen renders this frame.
        if (Camera* kk = c ? c->selfCam() : nullptr) {
            kk->targetTexture = _rkPerekam->RtKamera;
            kk->render();
        }
        _rkPerekam->AmbilFrame();
        // The camera's target changes from frame to frame: the live view and poster show the newest picture.
        if (ZupRekamStudio* ui = _rkUI.get()) {
            ui->SumberLive(_rkPerekam->RtTerbaru());
            if (f == N / 2) ui->SimpanPoster(_rkPerekam->RtTerbaru());
        }
        _rkProgres = static_cast<float>(f + 1) / static_cast<float>(N);
        co_await nextFrame();
    }
    // Must run before the recorder is moved away: PulihRender asks _rkPerekam whether the camera's
    // target belongs to it, and with a null recorder the camera would keep drawing into that
    // target.
    PulihRender();
    std::unique_ptr<ZupPerekam> perekam = std::move(_rkPerekam);
    _rkKorJalan = false;
    if (!perekam) co_return;
    // A cancelled recording is thrown away instead of finished, and the interface is told with a
    // null path.
    if (_rkBatalRender) {
        perekam->Batal();
        _rkRender = false;
        _rkBatalRender = false;
        RigDariKamera();
        Kabar(T("REKAM DIBATALIN"));
        if (ZupRekamStudio* ui = _rkUI.get()) ui->SelesaiRender(nullptr, false, "");
        co_return;
    }
    const bool jadi = perekam->Selesai();
    _rkRender = false;
    RigDariKamera();
    const double detik = std::chrono::duration<double>(std::chrono::steady_clock::now() - mulai).count();
    std::ostringstream info;
    info << "[Rekam] selesai jadi=" << (jadi ? "True" : "False") << " frame=" << perekam->Dikirim << " detik=" << detik
         << " jalur=" << perekam->Jalur << " galat=" << perekam->Galat;
    Log::info(info.str());
    if (ZupRekamStudio* ui = _rkUI.get()) {
        // A local copy, so the pointer handed to the interface is valid only for the length of the
        // call.
        const std::string jalurFile = perekam->Jalur;
        ui->SelesaiRender(jadi ? &jalurFile : nullptr, jadi, perekam->Galat);
    }
}

// Puts time scale, capture rate, volume and camera target back. Negative values mean nothing is
// saved, so a second call leaves rate and volume alone. The target is cleared only if it belongs
// to the recorder.
void RekamStudio::PulihRender() {
    PulihSkala();
    if (_rkCaptureTadi >= 0) Time::setCaptureFramerate(_rkCaptureTadi);
    _rkCaptureTadi = -1;
    if (_rkVolTadi >= 0) AudioEngine::shared().listener().setVolume(_rkVolTadi);
    _rkVolTadi = -1;
    CinematicCam* c = cam();
    if (Camera* k = c ? c->selfCam() : nullptr)
        if (_rkPerekam && _rkPerekam->PunyaTarget(k->targetTexture.get())) k->targetTexture.reset();
}

// Only raises a flag. The coroutine sees it at the top of its next round and does the cleanup
// itself, so the current frame is still completed.
void RekamStudio::RekamBatalRender() {
    if (_rkRender) _rkBatalRender = true;
}

void RekamStudio::BatalRenderPaksa() {
    // The coroutine is stopped first so that it cannot resume with a recorder that is being
    // discarded. Unlike RekamBatalRender this takes effect at once and sends no message to the
    // interface.
    if (_rkKorJalan && _rkKor) stopRoutine(_rkKor);
    _rkKorJalan = false;
    _rkKor = {};
    PulihRender();
    if (_rkPerekam) {
        _rkPerekam->Batal();
        _rkPerekam.reset();
    }
    _rkRender = false;
    _rkBatalRender = false;
}

// Slow motion.

int RekamStudio::RuasDi(float t) const {
    // Finds the segment playing at time t by adding up the slots. It gives -1 for an empty path
    // and the last index for times past the end.
    const JalurCustom* j = jalur();
    const int n = RekamJumlahTitik();
    if (!j || n == 0) return -1;
    float b = 0;
    for (int i = 0; i < n; ++i) {
        b += j->LamaC(i);
        if (t < b) return i;
    }
    return n - 1;
}

void RekamStudio::MulaiSkala() {
    if (_rkSkalaTadi < 0) _rkSkalaTadi = Time::timeScale();
    _rkSkala = 1;
}

void RekamStudio::AturSkala(float t, float step) {
    const JalurCustom* j = jalur();
    if (_rkSkalaTadi < 0 || !j || RekamJumlahTitik() == 0) return;
    const int i = RuasDi(t);
    // Point 0 has no segment leading to it, so its slow setting is ignored.
    const float tuju = i > 0 && j->_c.titik[static_cast<size_t>(i)].slow ? SkalaSlow : 1.0f;
    // The scale moves by at most 2.5 per second. At 30 frames that is about 0.083 a frame, so a
    // change of 0.5 takes 6 frames, or 0.2 seconds, instead of jumping.
    const float maks = 2.5f * step;
    if (std::abs(tuju - _rkSkala) <= maks) _rkSkala = tuju;
    else _rkSkala += tuju > _rkSkala ? maks : -maks;
    // Multiplied by the saved scale, so a game that already ran at another speed is slowed in
    // proportion.
    Time::setTimeScale(_rkSkalaTadi * _rkSkala);
}

void RekamStudio::PulihSkala() {
    // Zero is a valid saved scale, so only a negative one counts as empty. Without a matching
    // start this leaves the game's time scale alone.
    if (_rkSkalaTadi >= 0) Time::setTimeScale(_rkSkalaTadi);
    _rkSkalaTadi = -1;
    _rkSkala = 1;
}

}  // namespace zup::game
