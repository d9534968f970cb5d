/*
 * Makes the rider follow a handlebar that has been moved, and provides the slider panel that moves
 * it. SteeringData stores the offset as one JSON file per bike id. SteeringLoader must record the
 * untouched positions of bar and grips before it applies an offset; each frame it then measures
 * how far the grips have moved and passes the shift to BikerPoseSystem as extra base offsets for
 * hands, back and hips. SteeringManager shifts the garage bike's bar directly while its sliders
 * move and writes the file on closing.
 */
#include "game/pose/SteeringLoader.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "game/catalogue/MotorModManager.h"
#include "game/pose/BikerAnimationTargets.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/catalogue/FitmentPart.h"
#include "game/pose/PoseServices.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/ShellUi.h"
#include "platform/core/GameObject.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace zup::game {

// ---------------------------------------------------------------- the record

std::string SteeringData::ToJson() const {
    JsonWriter w;
    w.beginObject();
    // The key names must match those FromJson looks up, or saved offsets read back as absent.
    w.key("offsetY");
    w.writeFloat(offsetY);
    w.key("offsetZ");
    w.writeFloat(offsetZ);
    w.endObject();
    return w.take();
}

std::optional<SteeringData> SteeringData::FromJson(std::string_view text, std::string* error) {
    auto json = JsonValue::parse(text);
    if (!json || !json->isObject()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    SteeringData d;
    // A value that is not a number becomes 0, so a partly damaged record still loads. The range is
    // not checked here; ApplyOffset clamps later.
    if (const JsonValue* y = json->find("offsetY")) d.offsetY = y->asFloat().value_or(0);
    if (const JsonValue* z = json->find("offsetZ")) d.offsetZ = z->asFloat().value_or(0);
    return d;
}

// An empty id or a missing file returns nothing and leaves error untouched. The error text is
// filled for a file that exists but cannot be read or parsed.
std::optional<SteeringData> SteeringData::Baca(std::string_view motorId, std::string* error) {
    if (motorId.empty()) return std::nullopt;
    auto path = AppFolders::shared().join(AppFolder::Data, NamaFile(motorId));
    if (!path || !Files::isFile(*path)) return std::nullopt;
    auto text = Files::readAll(*path);
    if (!text) {
        if (error) *error = "unreadable file";
        return std::nullopt;
    }
    return FromJson(*text, error);
}

bool SteeringData::Tulis(std::string_view motorId, const SteeringData& data) {
    auto path = AppFolders::shared().join(AppFolder::Data, NamaFile(motorId));
    // False covers both a path that could not be built and a failed write.
    return path && Files::writeAll(*path, data.ToJson());
}

// ---------------------------------------------------------------- the loader

void SteeringLoader::awake() {
    // Recording happens in awake() so that the rest positions are taken before start() applies the
    // saved offset.
    resolve();
    capture();
}

void SteeringLoader::start() {
    // An id assigned beforehand wins over the one of the MotorModManager.
    if (motorID.empty())
        if (auto* mm = getComponent<MotorModManager>()) motorID = mm->motorIDString;
    // Repeated for whatever was not there yet in awake(); items already found are left alone.
    resolve();
    capture();
    // The saved file describes the local player's own bike. A bike of another player gets its
    // offset through ApplyFromNetwork.
    if (!BikeNetView::isLocal(gameObject())) return;
    if (auto d = SteeringData::Baca(motorID); d && ApplyOffset(d->offsetY, d->offsetZ)) {
        char line[128];
        std::snprintf(line, sizeof line, "[SteeringLoader] %s offset applied Y=%.3f Z=%.3f", motorID.c_str(), d->offsetY, d->offsetZ);
        Log::info(line);
    }
}

void SteeringLoader::resolve() {
    if (!_front) {
        _front = transform().findDeep(targetSteering);
        // The parent of the bar does not move with the offset, which makes it the fixed frame for
        // measuring the grips.
        _fsp = _front ? _front->parent() : nullptr;
    }
    // One missing anchor among these three causes all eight to be fetched again from the targets.
    if (!_leftHand || !_rightHand || !_spineIdle) {
        if (auto* at = getComponentInChildren<BikerAnimationTargets>(false)) {
            _leftHand = at->leftHandTarget;
            _rightHand = at->rightHandTarget;
            _spineIdle = at->spineIdleTarget;
            _spineNormal = at->spineNormalSpeedTarget;
            _spineHigh = at->spineHighSpeedTarget;
            _hipIdle = at->hipIdleTarget;
            _hipNormal = at->hipNormalSpeedTarget;
            _hipHigh = at->hipHighSpeedTarget;
        }
    }
}

void SteeringLoader::capture() {
    // Taken once. A second reading after an offset would record the shifted bar as its rest.
    if (_front && !_frontHas) {
        _frontPris = _front->localPosition();
        _frontHas = true;
    }
    if (!_fsp) return;
    auto take = [&](const Ref<Transform>& hand, Ref<Transform>& grip, Vector3& pris, bool& has) {
        // A grip already held keeps its recorded rest, so later calls do not reset the measured
        // shift to zero.
        if (grip || !hand) return;
        if (Transform* g = nearestGrip(*hand)) {
            grip = g;
            // Stored in the frame of the bar's parent, so driving the bike around does not
            // register as grip movement.
            pris = _fsp->inverseTransformPoint(g->position());
            has = true;
        }
    };
    take(_leftHand, _leftGrip, _leftGripPris, _leftGripHas);
    take(_rightHand, _rightGrip, _rightGripPris, _rightGripHas);
}

// Returns the closest FitmentPart under the bar, inactive ones included, or null when none lies
// within GRIP_MAX_DIST. Distances are compared squared, which spares the root.
Transform* SteeringLoader::nearestGrip(const Transform& hand) const {
    if (!_front) return nullptr;
    Transform* best = nullptr;
    float bestD = GRIP_MAX_DIST * GRIP_MAX_DIST;
    const Vector3 p = hand.position();
    for (FitmentPart* part : _front->gameObject().getComponentsInChildren<FitmentPart>(true)) {
        // The box of its first shown mesh, placed by that mesh's object; else the part's position.
        float d = (part->transform().position() - p).sqrMagnitude();
        for (MeshRenderer* m : part->getComponentsInChildren<MeshRenderer>(false)) {
            auto* filter = m->gameObject().getComponent<MeshFilter>();
            if (!m->isRendering() || !filter || !filter->sharedMesh) continue;
            // The hand is taken into the mesh's own space because the bounds are given there. The
            // closest point then goes back to world space for the distance, which is near zero for
            // a hand inside the box.
            const Vector3 q = m->transform().inverseTransformPoint(p);
            d = (m->transform().transformPoint(filter->sharedMesh->bounds().closestPoint(q)) - p).sqrMagnitude();
            break;
        }
        if (d < bestD) {
            bestD = d;
            best = &part->transform();
        }
    }
    return best;
}

bool SteeringLoader::ApplyOffset(float offY, float offZ) {
    // NaN would pass through a clamp and end up in the transform, so it is refused before anything
    // is touched.
    if (!std::isfinite(offY) || !std::isfinite(offZ)) {
        Log::warning("[SteeringLoader] refused a non-finite handlebar offset");
        return false;
    }
    if (!_front) resolve();
    if (!_front) return false;
    // The bar may have been found just now, without a capture() in between; its rest must be
    // stored before the first move.
    if (!_frontHas) {
        _frontPris = _front->localPosition();
        _frontHas = true;
    }
    // Counted from the recorded rest, so a new offset replaces the last one: 0.05 followed by 0.03
    // leaves the bar at 0.03.
    _front->setLocalPosition(_frontPris + Vector3{0, Mathf::clamp(offY, minY, maxY), Mathf::clamp(offZ, minZ, maxZ)});
    return true;
}

void SteeringLoader::ApplyFromNetwork(float offY, float offZ) {
    // The values are stored first, because RetryNet reads them from the fields when the bar is not
    // there yet.
    _hasNet = true;
    _netY = offY;
    _netZ = offZ;
    if (ApplyOffset(offY, offZ)) {
        _hasNet = false;
        return;
    }
    // ApplyOffset fails for two reasons. A non-finite value will not improve with waiting, so it
    // is dropped; a missing bar is worth a retry.
    if (!std::isfinite(offY) || !std::isfinite(offZ)) {
        _hasNet = false;
        return;
    }
    // A newer message replaces the running retry, so just one routine works on the latest values.
    if (_retry) stopRoutine(_retry);
    _retry = startRoutine(RetryNet());
}

// Tries about every 0.3 s until the offset is applied or the clock reaches 5, which makes at most
// 17 tries: 4.8 after the sixteenth still continues, 5.1 ends it.
Routine SteeringLoader::RetryNet() {
    float clock = 0;
    do {
        co_await waitSeconds(0.3f);
        clock += 0.3f;
        if (ApplyOffset(_netY, _netZ)) _hasNet = false;
    } while (_hasNet && clock < 5);
}

// Both vectors are in the bike's own axes and take effect in perFrame() while frame grips are in
// use.
void SteeringLoader::SetelPoseRangka(const Vector3& pinggul, const Vector3& punggung) {
    pinggulRangka = pinggul;
    punggungRangka = punggung;
}

void SteeringLoader::PakaiGripRangka(Transform* kiri, Transform* kanan, const Vector3& gripAsliKiri,
                                     const Vector3& gripAsliKanan, const Vector3& pinggulLokal) {
    // The original grips must be found and recorded before they are swapped, otherwise there is
    // nothing to go back to.
    resolve();
    capture();
    if (!_fsp) return;
    // Saved on the first call only. A second call without a release would otherwise store the
    // replacement grips as the originals.
    if (!_rangkaAktif) {
        _gLamaKi = _leftGrip;
        _gLamaKa = _rightGrip;
        _pLamaKi = _leftGripPris;
        _pLamaKa = _rightGripPris;
        _hLamaKi = _leftGripHas;
        _hLamaKa = _rightGripHas;
    }
    // The rest points passed in are measured with the bar already shifted, so its current shift is
    // removed: height 0.95 on a bar raised by 0.05 gives a rest of 0.90.
    const Vector3 d = _front && _frontHas ? _front->localPosition() - _frontPris : Vector3{};
    _leftGrip = kiri;
    _rightGrip = kanan;
    _leftGripPris = _fsp->inverseTransformPoint(gripAsliKiri) - d;
    _rightGripPris = _fsp->inverseTransformPoint(gripAsliKanan) - d;
    // A null side counts as having no grip, and perFrame() then leaves it out of the average.
    _leftGripHas = kiri != nullptr;
    _rightGripHas = kanan != nullptr;
    pinggulRangka = pinggulLokal;
    _rangkaAktif = true;
}

void SteeringLoader::LepasGripRangka() {
    // Without an active swap the saved fields hold nothing useful, so copying them back would lose
    // the real grips.
    if (!_rangkaAktif) return;
    _leftGrip = _gLamaKi;
    _rightGrip = _gLamaKa;
    _leftGripPris = _pLamaKi;
    _rightGripPris = _pLamaKa;
    _leftGripHas = _hLamaKi;
    _rightGripHas = _hLamaKa;
    pinggulRangka = {};
    punggungRangka = {};
    _rangkaAktif = false;
}

// Writes the driver's shift straight into the back and hip anchors instead of going through the
// extra offsets. Repeated calls with true start again from the recorded positions, and false
// restores them and forgets the recording.
void SteeringLoader::PratinjauSupirLangsung(bool nyala) {
    if (!_leftHand || !_hipIdle) resolve();
    Transform* six[] = {_spineIdle.get(), _spineNormal.get(), _spineHigh.get(), _hipIdle.get(), _hipNormal.get(), _hipHigh.get()};
    // Recorded on the first call only, since later the anchors already carry the preview shift.
    if (nyala && _dasarPratinjau.empty()) {
        for (Transform* t : six) {
            // Null anchors are stored too, which keeps both lists in step by index.
            _dasarPratinjau.push_back(t);
            _tgtPratinjau.push_back(t ? t->localPosition() : Vector3{});
        }
    }
    std::vector<Transform*> done;
    for (size_t i = 0; i < _dasarPratinjau.size(); ++i) {
        Transform* t = _dasarPratinjau[i].get();
        // Several entries may name the same transform; it is moved once.
        if (!t || !t->parent() || std::find(done.begin(), done.end(), t) != done.end()) continue;
        done.push_back(t);
        // geserSupir is in the bike's axes, so it turns with the bike. With the preview off the
        // shift is zero and the recorded position comes back.
        const Vector3 w = nyala ? transform().rotation() * geserSupir : Vector3{};
        t->setLocalPosition(_tgtPratinjau[i] + t->parent()->inverseTransformDirection(w));
    }
    if (!nyala) {
        _dasarPratinjau.clear();
        _tgtPratinjau.clear();
    }
}

void SteeringLoader::setExtra(Transform* anchor, const Vector3& world) {
    if (!anchor) return;
    // The extra offset is added to a local position later on, so the world vector is turned into
    // the parent's axes here.
    const Vector3 local = anchor->parent() ? anchor->parent()->inverseTransformDirection(world) : world;
    BikerPoseSystem::SetExtraBase(anchor, local);
}

// Used when there is no grip to follow. A zero shift is pushed once after a non-zero one to cancel
// it, and after that the call does nothing.
void SteeringLoader::pushDriverOnly(const Vector3& w) {
    if (w.sqrMagnitude() <= 0 && !_supirTerdorong) return;
    _supirTerdorong = w.sqrMagnitude() > 0;
    for (Transform* t : {_spineIdle.get(), _spineNormal.get(), _spineHigh.get(), _hipIdle.get(), _hipNormal.get(), _hipHigh.get()})
        setExtra(t, w);
}

void SteeringLoader::update() { perFrame(); }

void SteeringLoader::perFrame() {
    // Keeps looking while a hand or grip is missing, so parts that are fitted later are picked up.
    if (!_leftHand || !_rightHand || !_leftGrip || !_rightGrip) {
        resolve();
        capture();
    }
    const Vector3 w = geserSupir.sqrMagnitude() > 1e-8f ? transform().rotation() * geserSupir : Vector3{};
    if (!_fsp) {
        pushDriverOnly(w);
        return;
    }
    // World-space shift of a grip since its rest was recorded, free of the bike's own motion. A
    // side without a grip reports zero.
    auto disp = [&](const Ref<Transform>& grip, const Vector3& pris, bool has) {
        if (!has || !grip) return Vector3{};
        return _fsp->transformDirection(_fsp->inverseTransformPoint(grip->position()) - pris);
    };
    const Vector3 gl = disp(_leftGrip, _leftGripPris, _leftGripHas);
    const Vector3 gr = disp(_rightGrip, _rightGripPris, _rightGripHas);
    // Each hand follows its own grip in full; the back and hips below get a share of the average.
    setExtra(_leftHand.get(), gl);
    setExtra(_rightHand.get(), gr);
    const bool hasL = _leftGripHas && _leftGrip, hasR = _rightGripHas && _rightGrip;
    if (!hasL && !hasR) {
        pushDriverOnly(w);
        return;
    }
    // Divides by the number of sides that have a grip, so a single grip moved by 0.04 counts as
    // 0.04 and not 0.02.
    const Vector3 a = (gl + gr) / static_cast<float>((hasL ? 1 : 0) + (hasR ? 1 : 0));
    Vector3 f;
    // f is the level direction from the hips to the middle of the grips, along which the back
    // leans.
    if (Transform* hip = _hipIdle ? _hipIdle.get() : _hipNormal.get()) {
        Vector3 mean;
        int n = 0;
        if (hasL) mean += _leftGrip->position(), ++n;
        if (hasR) mean += _rightGrip->position(), ++n;
        mean = mean / static_cast<float>(n);
        Vector3 d = mean - hip->position();
        d.y = 0;
        // Grips almost straight above the hips give no usable direction, so f stays zero and the
        // lean is left out. Otherwise a bar 0.05 lower adds 0.05 times spineForwardBend along f.
        if (d.magnitude() >= 0.01f) f = d.normalized();
    }
    // A bar that moves down pulls the upper body forward.
    Vector3 s = a * spineBendFollow + f * (std::max(-a.y, 0.0f) * spineForwardBend);
    Vector3 h = a * hipBendFollow;
    // With frame grips the hips take a fixed shift in place of their share of the bar's movement.
    // The back adds the same hip shift plus its own, so the upper body moves along with the hips.
    if (_rangkaAktif) {
        h = transform().transformDirection(pinggulRangka);
        s += h + transform().transformDirection(punggungRangka);
    }
    // Remembered so that pushDriverOnly knows there is a shift to cancel if the grips disappear
    // later.
    _supirTerdorong = w.sqrMagnitude() > 0;
    s += w;
    h += w;
    // Logged when the bar's shift changes size (turning the bar only changes its direction).
    if (std::fabs(a.magnitude() - _dicatat.magnitude()) > 0.005f) {
        // Compared with the last logged shift, not the last frame, so a slow drift is still
        // reported once it exceeds 0.005.
        _dicatat = a;
        char line[200];
        std::snprintf(line, sizeof line, "[SteeringLoader] grips moved (%.3f, %.3f, %.3f): back (%.3f, %.3f, %.3f), hips (%.3f, %.3f, %.3f)",
                      a.x, a.y, a.z, s.x, s.y, s.z, h.x, h.y, h.z);
        Log::info(line);
    }
    // Set anew each frame from the grips' total shift, so the values replace the previous ones and
    // do not add up.
    for (Transform* t : {_spineIdle.get(), _spineNormal.get(), _spineHigh.get()}) setExtra(t, s);
    for (Transform* t : {_hipIdle.get(), _hipNormal.get(), _hipHigh.get()}) setExtra(t, h);
}

// The extra offsets are held by BikerPoseSystem per anchor and would outlive this component if
// they were not cleared.
void SteeringLoader::onDestroy() {
    for (Transform* t : {_leftHand.get(), _rightHand.get(), _spineIdle.get(), _spineNormal.get(), _spineHigh.get(),
                         _hipIdle.get(), _hipNormal.get(), _hipHigh.get()})
        BikerPoseSystem::ClearExtraBase(t);
}

// ---------------------------------------------------------------- the editor

void SteeringManager::awake() {
    Instance = this;
    // Built in code only when the scene has not assigned a panel. Both objects start hidden until
    // OpenSteeringMode.
    if (!steeringPanel) BangunPanel();
    if (GameObject* p = steeringPanel.get()) p->setActive(false);
    if (GameObject* b = backButton.get()) b->setActive(false);
}

void SteeringManager::onDestroy() {
    // A newer manager may have registered itself, and its entry must stay.
    if (Instance.get() == this) Instance.reset();
}

void SteeringManager::BangunPanel() {
    Canvas* kanvas = ui::kanvas("SteeringPanel", 40, &transform());
    steeringPanel = &kanvas->gameObject();
    Transform& akar = kanvas->transform();
    ui::gambar(akar, "Latar", {0.02f, 0.15f}, {0.3f, 0.85f}, {0.05f, 0.05f, 0.07f, 0.75f});
    ui::teks(akar, "Judul", {0.03f, 0.76f}, {0.29f, 0.84f}, "STANG", 36, {1, 1, 1, 1});
    // The track carries the Slider and its background, and a child image serves as the fill.
    // Limits and listeners follow in start().
    auto slider = [&](const char* name, Vector2 lo, Vector2 hi, SliderDirection dir) {
        RectTransform* track = ui::kotak(akar, name, lo, hi);
        track->gameObject().addComponent<Image>()->setColor({0.3f, 0.32f, 0.36f, 1});
        auto* s = track->gameObject().addComponent<Slider>();
        s->setDirection(dir);
        RectTransform* fill = ui::kotak(track->transform(), "Fill", {0, 0}, {1, 1});
        fill->gameObject().addComponent<Image>()->setColor({0.55f, 0.88f, 0.31f, 1});
        s->setFillRect(fill);
        return s;
    };
    // Height on a vertical slider, reach on a horizontal one.
    sliderY = slider("SliderY", {0.06f, 0.25f}, {0.1f, 0.72f}, SliderDirection::BottomToTop);
    sliderZ = slider("SliderZ", {0.13f, 0.45f}, {0.28f, 0.52f}, SliderDirection::LeftToRight);
    // Tick marks near the ends of the height track (a press there sets about -0.08 or +0.08).
    for (auto [name, lo, hi] : {std::tuple{"TandaBawah", 0.05f, 0.15f}, {"TandaAtas", 0.85f, 0.95f}}) {
        Image* tick = ui::gambar(sliderY->transform(), name, {0, lo}, {1, hi}, {1, 1, 1, 0.25f});
        // The marks lie on top of the track; without this they would catch presses meant for the
        // slider.
        tick->setRaycastTarget(false);
    }
    ui::tombol(akar, "BtnReset", {0.13f, 0.25f}, {0.28f, 0.35f}, "RESET", {0.3f, 0.3f, 0.34f, 1}, [this] { OnResetClicked(); });
    // The back button sits on a canvas of its own, which is why opening and closing switch two
    // objects.
    Canvas* kanvasBalik = ui::kanvas("SteeringBack", 41, &transform());
    ui::tombol(kanvasBalik->transform(), "BtnKembali", {0.02f, 0.88f}, {0.14f, 0.97f}, "KEMBALI", {0.3f, 0.3f, 0.34f, 1},
               [this] { CloseSteeringMode(); });
    backButton = &kanvasBalik->gameObject();
}

void SteeringManager::start() {
    // The limits come before the listener, so a value adjusted to fit them does not reach OnSlide.
    if (Slider* y = sliderY.get()) {
        y->setMinValue(minY);
        y->setMaxValue(maxY);
        y->onValueChanged().addListener([this](float v) { OnSlide(v); });
    }
    if (Slider* z = sliderZ.get()) {
        z->setMinValue(minZ);
        z->setMaxValue(maxZ);
        z->onValueChanged().addListener([this](float v) { OnSlide(v); });
    }
}

bool SteeringManager::IsOpen() const {
    GameObject* p = steeringPanel.get();
    return p && p->activeSelf();
}

void SteeringManager::OpenSteeringMode() {
    MotorModManager* motor = PoseServices::MotorGarasi();
    // Without a garage bike, or without its bar further down, the panel stays closed and nothing
    // is hidden.
    if (!motor) return;
    _motorId = motor->motorIDString;
    Transform& bike = motor->transform();
    _targetSteering = bike.findDeep("Front_Steering");
    if (!bike.gameObject().getComponentInChildren<BikerAnimationTargets>(true))
        Log::warning("❌ Gak nemu script BikerAnimationTargets di motor ini!");
    if (!_targetSteering) return;
    SteeringData d;
    std::string error;
    auto path = AppFolders::shared().join(AppFolder::Data, SteeringData::NamaFile(_motorId));
    // The file is checked here first so that a bike without a save opens quietly at zero, while a
    // failed read is logged.
    if (path && Files::isFile(*path)) {
        if (auto read = SteeringData::Baca(_motorId, &error)) d = *read;
        else Log::warning("Gagal baca save stang: " + error);
    }
    if (!std::isfinite(d.offsetY) || !std::isfinite(d.offsetZ)) d = {};
    // Works back to the bar's rest by removing the saved offset from its present place: height
    // 1.05 with 0.05 saved gives 1.00. This relies on the offset having been applied already.
    _defSteeringPos = _targetSteering->localPosition() - Vector3{0, d.offsetY, d.offsetZ};
    // Set silently: a notification after the first slider would move the bar while the second
    // still holds its old value.
    if (Slider* y = sliderY.get()) y->setValueWithoutNotify(d.offsetY);
    if (Slider* z = sliderZ.get()) z->setValueWithoutNotify(d.offsetZ);
    if (GameObject* p = steeringPanel.get()) p->setActive(true);
    if (GameObject* b = backButton.get()) b->setActive(true);
    for (auto& h : panelsToHide)
        if (GameObject* g = h.get()) g->setActive(false);
}

// Either slider calls this and the argument is ignored, because both values are needed to place
// the bar from its rest.
void SteeringManager::OnSlide(float) {
    Transform* t = _targetSteering.get();
    if (!t) return;
    const float y = sliderY ? sliderY->value() : 0.0f;
    const float z = sliderZ ? sliderZ->value() : 0.0f;
    t->setLocalPosition(_defSteeringPos + Vector3{0, y, z});
}

void SteeringManager::OnResetClicked() {
    // setValue notifies the listeners, so the bar moves back at once. The file keeps the old
    // offset until the panel is closed.
    if (Slider* y = sliderY.get()) y->setValue(0);
    if (Slider* z = sliderZ.get()) z->setValue(0);
}

void SteeringManager::CloseSteeringMode() {
    if (GameObject* p = steeringPanel.get()) p->setActive(false);
    if (GameObject* b = backButton.get()) b->setActive(false);
    for (auto& h : panelsToHide)
        if (GameObject* g = h.get()) g->setActive(true);
    // The sliders keep their values while the panel is hidden, so saving after hiding still reads
    // the chosen offset.
    SaveSettings();
    PoseServices::IklanInstan();
}

void SteeringManager::SaveSettings() {
    MotorModManager* motor = PoseServices::MotorGarasi();
    if (!motor) return;
    // A missing slider is stored as 0, the same fallback OnSlide uses to place the bar.
    SteeringData d{sliderY ? sliderY->value() : 0.0f, sliderZ ? sliderZ->value() : 0.0f};
    if (!SteeringData::Tulis(motor->motorIDString, d)) {
        Log::error("[SteeringManager] could not save the handlebar offset of " + motor->motorIDString);
        return;
    }
    char line[96];
    std::snprintf(line, sizeof line, "💾 Stang Offset Saved: Y=%g, Z=%g", d.offsetY, d.offsetZ);
    Log::info(line);
}

}  // namespace zup::game
