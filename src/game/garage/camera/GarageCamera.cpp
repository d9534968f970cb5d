/*
 * Drives the garage camera: it frames the whole bike, one part or a tool's object, and adds the
 * player's own turn, height and zoom. The focus methods store a target and reset the measurements;
 * lateUpdate then works out a pose from that state each frame and hands it to gerak. Touch input
 * enters through static methods that offer it to the enabled cameras until one accepts. Characters
 * and parts that block the view are hidden by forcing their renderers off, and lists of them are
 * kept so the same ones can be shown again.
 */
#include "game/garage/camera/GarageCamera.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/garage/camera/RendererGarasi.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/controller/SimpleRotator.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Ray.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Unscaled time keeps the timers here running while game time is slowed or paused.
float sekarang() { return Time::unscaledTime(); }

// Brings an angle in degrees into the range above -180 up to and including 180: 190 becomes -170,
// -190 becomes 170, and 180 stays 180. The clamp catches rounding that would leave the value just
// outside 0 to 360.
float wrap(float d) {
    float w = d - 360.0f * std::floor(d / 360.0f);
    w = std::clamp(w, 0.0f, 360.0f);
    return w > 180.0f ? w - 360.0f : w;
}

float derajat(float rad) { return rad * 57.29577951308232f; }
float radian(float deg) { return deg * 0.017453292519943295f; }

// Yaw is measured from +z towards +x, so (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (-1, 0, 1)
// gives -45.
float yawArah(const Vector3& v) { return derajat(std::atan2(v.x, v.z)); }
// Angle above the horizontal plane: (0, 1, 1) gives 45. A zero vector gives 0, and the clamp stops
// a rounded ratio such as 1.0000001 from turning asin into NaN.
float elevasi(const Vector3& v) {
    const float l = v.magnitude();
    return l <= 0 ? 0 : derajat(std::asin(std::clamp(v.y / l, -1.0f, 1.0f)));
}

}  // namespace

// The one list of enabled cameras, shared by the touch methods and BingkaiUlangPart. onEnable adds
// to it; onDisable and onDestroy remove from it.
std::vector<GarageCamera*>& GarageCamera::nyala() {
    return componentRegistry<GarageCamera>();
}

GarageCamera::GarageCamera() = default;

// --- Lifecycle -------------------------------------------------------------------

void GarageCamera::awake() {
    TitikPartNempelMotor = kameraPartTegak;
    GarageUIManager* u = cariUi();
    // If the menu is already linked to another camera, this one leaves PutarKameraAktif as it is.
    if (!u || u->garageCamera.get() == this || !u->garageCamera) PutarKameraAktif = putarKameraBukanMotor;
}

// defaultView has to be set before this runs; with a null target, lateUpdate returns before it
// moves the camera.
void GarageCamera::start() { currentTarget = defaultView; }

void GarageCamera::onEnable() {
    auto& d = nyala();
    // The search prevents a double entry, which would hand the same touch to this camera twice.
    if (std::find(d.begin(), d.end(), this) == d.end()) d.push_back(this);
    // onDisable shows the characters but keeps their roots, so a part focus that is still active
    // hides them again here.
    if (motorAcuan && (charAkar || riderAkar)) SembunyikanChar();
}

void GarageCamera::onDisable() {
    std::erase(nyala(), this);
    // Turn input that has not been used yet is dropped, so it cannot swing the view when the
    // camera is enabled again.
    putarTertunda = 0;
    if (GameObject* b = tombolReset.get()) b->setActive(false);
    TampilkanChar();
    charLobiDicoba = false;
}

void GarageCamera::onDestroy() {
    std::erase(nyala(), this);
    TampilkanChar();
}

// Returns the remembered menu, or searches for it at most once every 2 seconds: after a failed
// search at 10 s, calls return null until 12 s. This keeps the costly scene search out of every
// frame.
GarageUIManager* GarageCamera::cariUi() const {
    if (GarageUIManager* u = ui.get()) return u;
    if (sekarang() < cariUiLagi) return nullptr;
    cariUiLagi = sekarang() + 2.0f;
    ui = GarageUIManager::Instance.get();
    if (!ui) ui = findObjectOfType<GarageUIManager>(false);
    return ui.get();
}

// Sets the menu directly, which makes the timed search in cariUi unnecessary.
void GarageCamera::PakaiUi(GarageUIManager* menu) { ui = menu; }

// The gate for lobby behaviour: it gives a bike only if the menu uses this camera, the menu is in
// Motor mode and the bike is active in the scene. TerimaPutar and BolehBebas refuse input when it
// returns null.
MotorModManager* GarageCamera::MotorLobi() const {
    GarageUIManager* u = cariUi();
    if (!u || u->garageCamera.get() != this || u->currentMode != GarageMode::Motor) return nullptr;
    GarageManager* g = u->garageManager.get();
    MotorModManager* m = g ? g->currentActiveMotor.get() : nullptr;
    return m && m->gameObject().activeInHierarchy() ? m : nullptr;
}

// --- Focus operations ------------------------------------------------------------------

void GarageCamera::lepasAcuanMotor() {
    // Ends a part focus. Everything hidden for it is shown again, and clearing charLobiDicoba lets
    // lateUpdate try once more to hide the lobby's standing rider.
    motorAcuan.reset();
    porosPart.reset();
    bisaDiputar = false;
    cukupBuangRoll = false;
    TampilkanChar();
    TampilkanPenghalang();
    charAkar.reset();
    riderAkar.reset();
    charLobiDicoba = false;
}

// Focusing the current target again keeps the player's turn, height and zoom; a different target
// starts from neutral. A null target changes nothing.
void GarageCamera::SetFocus(Transform* titik) {
    if (!titik) return;
    if (titik != currentTarget.get()) {
        yawFokus = 0;
        naikFokus = 0;
        zoomFokus = 1;
    }
    currentTarget = titik;
    lepasAcuanMotor();
}

// SetFocus runs first because it clears the previous part's bike, pivot and hidden renderers;
// calling it later would wipe the values set here. The offsets are then reset even when the same
// part is chosen twice.
void GarageCamera::SetFocusPart(Transform* titik, Transform* poros, Transform* motor, Transform* karakter,
                                Transform* riderDuduk) {
    if (!titik) return;
    SetFocus(titik);
    yawFokus = 0;
    naikFokus = 0;
    zoomFokus = 1;
    if (!kameraPartTegak) return;
    // A point that is not on the bike cannot turn with it, so the camera keeps that point's pose
    // and just has its roll removed in lateUpdate.
    if (!motor || !(titik == motor || titik->isChildOf(*motor))) {
        cukupBuangRoll = true;
        return;
    }
    motorAcuan = motor;
    // Without an explicit pivot, the parent of the camera point serves as the part.
    porosPart = poros ? poros : titik->parent();
    bisaDiputar = motor->gameObject().getComponentInChildren<SimpleRotator>(true) != nullptr;
    yawSaatFokus = YawDari(*motor);
    mintaKotak = true;
    adaKunciPart = false;
    waktuFokus = sekarang();
    cekBingkai = sekarang();
    // Infinity and NaN mark the wall distance and wall yaw as not measured yet, so values from the
    // previous part are not reused.
    jarakBebas = std::numeric_limits<float>::infinity();
    yawTembokPart = std::numeric_limits<float>::quiet_NaN();
    if (!sembunyikanCharSaatPart) return;
    // The character must lie fully outside the bike. Hiding works on everything below its root, so
    // a root containing the bike would hide the bike as well.
    if (karakter && !karakter->isChildOf(*motor) && karakter != motor && !motor->isChildOf(*karakter)) charAkar = karakter;
    // A rider seated on the bike is hidden only where he stands between the camera and the
    // part (the seat, the underbone, the gear lever...); elsewhere he stays in the picture.
    for (Transform* duduk : {karakter, riderDuduk})
        if (duduk && duduk != motor && duduk->isChildOf(*motor) && CharMenutupi(titik, porosPart.get(), duduk)) {
            // If both candidates block the view, the later one, riderDuduk, is the one kept.
            riderAkar = duduk;
            Log::info("[GarageCamera] rider duduk menutupi " + titik->gameObject().name() + ", disembunyikan");
        }
    // On a disabled camera the roots are only stored, and onEnable does the hiding.
    if ((charAkar || riderAkar) && isActiveAndEnabled()) SembunyikanChar();
}

// Goes back to the lobby view but leaves yawLobi, naikLobi and zoomLobi alone, so the player
// returns to the angle chosen there. ResetIni is what clears those.
void GarageCamera::ResetView() {
    currentTarget = defaultView;
    yawFokus = 0;
    naikFokus = 0;
    zoomFokus = 1;
    lepasAcuanMotor();
    waktuFokus = sekarang();
    cekBingkai = sekarang();
    cekKotakLobi = sekarang();
}

// The limit of 0.0001 is a squared length, so a shift or size change has to exceed 0.01 units to
// request a new measurement. Smaller changes are still stored. A null point clears adaObjek, which
// ends this kind of focus.
void GarageCamera::AturObjekFokus(Transform* titik, const Vector3& pusat, const Vector3& ukuran) {
    if (titik != titikObjek.get() || (pusat - pusatObjek).sqrMagnitude() > 0.0001f ||
        (ukuran - ukuranObjek).sqrMagnitude() > 0.0001f) {
        cekFokusLagi = true;
        waktuFokus = sekarang();
        cekBingkai = sekarang();
    }
    titikObjek = titik;
    pusatObjek = pusat;
    ukuranObjek = ukuran;
    adaObjek = titik != nullptr;
}

// Makes every enabled camera measure its part again, for example after the part's shape has
// changed.
void GarageCamera::BingkaiUlangPart() {
    for (GarageCamera* k : nyala()) {
        k->adaKunciPart = false;
        k->waktuFokus = sekarang();
        k->mintaKotak = true;
    }
}

// --- The frame ----------------------------------------------------------------------------

void GarageCamera::lateUpdate() {
    // Comes before the target test so that the button is also hidden when there is no target.
    PerbaruiTombolReset();
    Transform* target = currentTarget.get();
    if (!target) return;
    Vector3 posisi = target->position();
    Quaternion rotasi = target->rotation();
    adaPorosPutar = false;
    const bool dariSudut = fokusDariSudutPutar && putarKameraBukanMotor;
    MotorModManager* motor = MotorLobi();
    // The lobby's standing rider belongs to the rider views: every view of the bike on show
    // (a tool's own camera point too, such as the paint shop's) leaves him out.
    if (motor && !motorAcuan) SembunyikanCharLobi(&motor->transform());
    if (kameraPartTegak && motorAcuan) {
        // With kameraModifKebut on, the part gets its own upright pose; otherwise it is viewed
        // from the angle the player has turned to.
        if (!dariSudut || kameraModifKebut) {
            HitungPoseTegak(posisi, rotasi);
        } else {
            FokusPartDariSudut(posisi, rotasi);
        }
    } else if (dariSudut && adaObjek && target == titikObjek.get() && motor) {
        SembunyikanCharLobi(&motor->transform());
        pemindai.simetrisX = false;
        const bool baru = PerbaruiArea(false);
        // Measuring happens only when the screen area changed or AturObjekFokus raised the flag.
        // The flag is cleared here, so one change leads to one measurement.
        const bool ukur = baru || cekFokusLagi;
        cekFokusLagi = false;
        FokusDariSudut(pusatObjek, ukuranObjek, &motor->transform(), ukur, posisi, rotasi);
    } else if (kameraPartTegak && cukupBuangRoll) {
        rotasi = BuangRoll(rotasi);
        if (putarKameraBukanMotor) KelilingMotor(posisi, rotasi);
    } else {
        const bool lobi = target == defaultView.get();
        bool dibingkai = false;
        if (bingkaiMotorLobi && lobi) dibingkai = BingkaiMotorLobi(posisi, rotasi);
        // The plain orbit is the fallback for views other than the lobby and for a lobby bike that
        // could not be framed. Running it after a successful framing would apply the turn on top.
        if (!dibingkai && putarKameraBukanMotor) KelilingMotor(posisi, rotasi);
    }
    gerak(posisi, rotasi);
}

// --- Touch ---------------------------------------------------------------------------------

bool GarageCamera::PutarKeliling(float d) {
    // The first camera to accept takes the whole movement; false tells the caller that nobody used
    // it.
    for (GarageCamera* k : nyala())
        if (k->TerimaPutar(d)) return true;
    return false;
}

bool GarageCamera::NaikTurunBebas(float d) {
    for (GarageCamera* k : nyala()) {
        if (!k->BolehBebas()) continue;
        const bool lobi = k->currentTarget.get() == k->defaultView.get();
        (lobi ? k->naikLobi : k->naikFokus) += k->naikTurunKali * d;
        // Marks the player as still dragging for the next 0.15 seconds; each new movement extends
        // this.
        k->inputBebasSampai = sekarang() + 0.15f;
        return true;
    }
    return false;
}

bool GarageCamera::ZoomBebas(float f) {
    // The factor is multiplied into the zoom, so zero or a negative value has no meaning and is
    // refused.
    if (f <= 0) return false;
    for (GarageCamera* k : nyala()) {
        if (!k->BolehBebas()) continue;
        const bool lobi = k->currentTarget.get() == k->defaultView.get();
        float& z = lobi ? k->zoomLobi : k->zoomFokus;
        // Factors build up: two steps of 1.25 turn 1 into 1.5625, held between bebasZoomMin and
        // bebasZoomMaks.
        z = std::clamp(z * f, k->bebasZoomMin, k->bebasZoomMaks);
        k->inputBebasSampai = sekarang() + 0.15f;
        return true;
    }
    return false;
}

bool GarageCamera::ResetBebas() {
    for (GarageCamera* k : nyala()) {
        if (!k->BolehBebas()) continue;
        k->ResetIni();
        return true;
    }
    return false;
}

bool GarageCamera::TerimaPutar(float d) {
    if (!putarKameraBukanMotor || !currentTarget || !MotorLobi()) return false;
    const bool lobi = currentTarget.get() == defaultView.get();
    // A part with its own upright pose, or any focus while fokusDariSudutPutar is off, turns
    // through yawFokus. Otherwise the focus shares yawLobi with the lobby, so the view keeps its
    // side of the bike when switching between them. DiaturPemain and ResetIni must choose the same
    // way.
    float& sudut = (!lobi && (PartKebut() || !fokusDariSudutPutar)) ? yawFokus : yawLobi;
    // The stored angle wraps, so 170 plus 20 becomes -170, while putarTertunda adds up the raw
    // movement.
    sudut = wrap(sudut + d);
    putarTertunda += d;
    return true;
}

// Height, zoom and reset need all three switches on, a target, and a bike from MotorLobi.
bool GarageCamera::BolehBebas() const {
    return kameraBebas && putarKameraBukanMotor && kameraModifKebut && currentTarget && MotorLobi();
}

bool GarageCamera::PartKebut() const { return kameraModifKebut && kameraPartTegak && motorAcuan; }

// Decides whether there is anything to reset. Turns up to 1 degree and zoom changes up to 0.01 are
// ignored, while any height offset counts: a yaw of 0.8 with a zoom of 1.005 and no height offset
// is still untouched.
bool GarageCamera::DiaturPemain() const {
    if (currentTarget.get() == defaultView.get())
        return std::fabs(yawLobi) > 1 || naikLobi != 0 || std::fabs(zoomLobi - 1) > 0.01f;
    const float yaw = (!fokusDariSudutPutar || PartKebut()) ? yawFokus : yawLobi;
    return std::fabs(yaw) > 1 || naikFokus != 0 || std::fabs(zoomFokus - 1) > 0.01f;
}

void GarageCamera::ResetIni() {
    if (currentTarget.get() == defaultView.get()) {
        naikLobi = 0;
        yawLobi = 0;
        zoomLobi = 1;
        // Asks for the lobby framing to be computed afresh instead of reusing the one made for the
        // old angle.
        hitungLobiLagi = true;
        cekKotakLobi = sekarang();
        Log::info("[GarageCamera] reset tampilan lobi");
        return;
    }
    naikFokus = 0;
    zoomFokus = 1;
    yawFokus = 0;
    // While the focus shares the lobby's angle, clearing yawFokus alone would leave the view
    // turned.
    if (fokusDariSudutPutar && !PartKebut()) yawLobi = 0;
    Log::info("[GarageCamera] reset tampilan fokus");
}

// Applies the player's height and zoom to a finished pose by moving the camera around P. B is the
// bike and may be null; it is passed to the wall test and gives the floor height.
void GarageCamera::TerapkanBebas(Vector3& posisi, Quaternion& rotasi, const Vector3& P, const Transform* B) {
    const bool lobi = currentTarget.get() == defaultView.get();
    float& n = lobi ? naikLobi : naikFokus;
    const float z = lobi ? zoomLobi : zoomFokus;
    const float terdekat = lobi ? bebasJarakMinLobi : bebasJarakMinPart;
    // With neutral values the pose passes through untouched, free of rounding from the calculation
    // below.
    if (n == 0 && z == 1) return;
    const Vector3 v = posisi - P;
    const float d = v.magnitude();
    if (d < 0.05f) return;
    const float e0 = elevasi(v);
    const float y0 = yawArah(v);
    // O is the rotation left over after looking straight at P. Applying it again at the end keeps
    // P at the same off-centre place in the picture.
    const Quaternion O = Quaternion::inverse(Quaternion::lookRotation(-v)) * rotasi;
    // The limits stretch to include e0, so a view that starts outside them does not jump.
    const float e = std::clamp(n + e0, std::min(e0, bebasSudutMin), std::max(e0, bebasSudutMaks));
    // Writing the clamped offset back stops drags from piling up past the limit: with e0 at 10 and
    // a limit of 60, an offset of 80 becomes 50, and dragging back responds at once.
    n = e - e0;
    // A view already closer than the minimum keeps its distance as the lower bound: with d at 0.5
    // and terdekat at 0.8, lo is 0.5, so the camera is not pushed outwards.
    const float lo = std::min(d, terdekat);
    float D = std::clamp(z * d, lo, d * bebasZoomMaks);
    const Vector3 k{std::sin(radian(y0)) * std::cos(radian(e)), std::sin(radian(e)),
                    std::cos(radian(y0)) * std::cos(radian(e))};
    // The wall test runs only if the camera moves farther out or tilts by more than half a degree;
    // moving straight in along the same line needs none.
    if (D > d + 0.01f || std::fabs(e - e0) > 0.5f) {
        // The last wall distance is reused until yaw or elevation changes by more than 1 degree or
        // the distance by more than 0.05. NaN in bebasKunciYaw means nothing is stored yet.
        if (std::isnan(bebasKunciYaw) || std::fabs(wrap(y0 - bebasKunciYaw)) > 1 || std::fabs(bebasKunciEl - e) > 1 ||
            std::fabs(bebasKunciJ - D) > 0.05f) {
            bebasKunciYaw = y0;
            bebasKunciEl = e;
            bebasKunciJ = D;
            bebasJarakTembok = JarakBebasTembok(P, k, D + jarakDariTembok + 0.1f, B);
        }
        // Stops short of the wall by the margin: with a wall at 3.0 and a margin of 0.2, a wish
        // for 3.5 becomes 2.8. It never goes below lo, even if the wall is nearer.
        if (std::isfinite(bebasJarakTembok)) D = std::min(D, std::max(lo, bebasJarakTembok - jarakDariTembok));
    }
    float Y = P.y + k.y * D;
    // Keeps the camera at least 0.12 above the bike's origin, but only if it started above that
    // height; a view that began lower is left there.
    if (B && posisi.y >= B->position().y + 0.12f && Y < B->position().y + 0.12f) Y = B->position().y + 0.12f;
    const Vector3 N{P.x + k.x * D, Y, P.z + k.z * D};
    if ((N - P).sqrMagnitude() < 0.000001f) return;
    posisi = N;
    rotasi = Quaternion::lookRotation(P - N) * O;
}

// --- The reset button -----------------------------------------------------------------------

GameObject* GarageCamera::TombolReset() const { return tombolReset.get(); }

void GarageCamera::PerbaruiTombolReset() {
    bool mau = tombolResetKamera && kameraBebas && adaArea && !SimpleRotator::KunciSwipe && currentTarget && BolehBebas() &&
               DiaturPemain();
    if (mau) {
        // The asset search runs once. If either sprite is still missing afterwards, no button is
        // shown, because BuatTombolReset uses both without testing them.
        if ((!spriteTombolKamera || !ikonResetKamera) && !asetTombolDicari) CariAsetTombol();
        if (spriteTombolKamera && ikonResetKamera) {
            if (!tombolReset) BuatTombolReset();
        } else {
            mau = false;
        }
    }
    GameObject* tombol = tombolReset.get();
    if (!tombol) return;
    bool tampil = false;
    if (mau) {
        if (area.x != areaTombol.x || area.y != areaTombol.y || area.width != areaTombol.width ||
            area.height != areaTombol.height) {
            areaTombol = area;
            // The button hangs from the top right corner of the free area, in screen fractions: x
            // 0.1 with width 0.6 puts the anchor at 0.7. It is moved only when the area changes.
            const Vector2 jangkar{std::clamp(area.x + area.width, 0.0f, 1.0f), std::clamp(area.y + area.height, 0.0f, 1.0f)};
            if (RectTransform* rt = rtTombol.get()) rt->setAnchors(jangkar, jangkar);
        }
        // The cover test casts into the whole UI, so it runs at most four times a second and its
        // answer is kept in between.
        if (sekarang() >= cekTutup) {
            cekTutup = sekarang() + 0.25f;
            tertutup = TombolTertutup();
        }
        tampil = !tertutup;
    } else {
        // A zero time makes the test run at once when the button is next wanted, instead of
        // trusting an old answer.
        cekTutup = 0;
    }
    if (tombol->activeSelf() != tampil) tombol->setActive(tampil);
}

// The flag is set first, so a failed search is not repeated every frame. Assets assigned from
// outside are kept, and the font may stay empty.
void GarageCamera::CariAsetTombol() {
    asetTombolDicari = true;
    if (!spriteTombolKamera) spriteTombolKamera = SpriteLoader::findLoaded("kotak_r20");
    if (!ikonResetKamera) ikonResetKamera = SpriteLoader::findLoaded("ic_ulang");
    if (!fontTombolKamera) fontTombolKamera = Font::findByNamePrefix("BarlowCondensed-Bold");
}

// The caller must make sure both sprites exist. The canvas is created under this object.
void GarageCamera::BuatTombolReset() {
    constexpr int kLayerUI = 5;
    GameObject* kanvas = GameObject::create("TombolResetKamera (runtime)", &gameObject().transform());
    kanvas->setLayer(kLayerUI);
    auto* c = kanvas->addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(2);
    auto* skala = kanvas->addComponent<CanvasScaler>();
    skala->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    skala->setReferenceResolution({1920, 1080});
    skala->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // Matching by height scales the layout with screen height alone: at 720 pixels the factor is
    // 720 / 1080, so the 300 x 120 touch area becomes 200 x 80 pixels.
    skala->setMatchWidthOrHeight(1);
    kanvas->addComponent<GraphicRaycaster>();
    kanvas->addComponent<ZupAbaikanKameraChar>();
    canvasTombol = kanvas;

    RectTransform* rt = RectTransform::create("BtnResetKamera", &kanvas->transform());
    rt->gameObject().setLayer(kLayerUI);
    rt->setAnchors({1, 1}, {1, 1});
    rt->setPivot({1, 1});
    rt->setAnchoredPosition({-16, -16});
    rt->setSizeDelta({300, 120});
    auto* sentuh = rt->gameObject().addComponent<Image>();
    // An invisible image that receives the touches. It is larger than the visible 280 x 84 pill,
    // which makes the button easier to hit.
    sentuh->setColor({1, 1, 1, 0});
    auto* tombol = rt->gameObject().addComponent<Button>();
    rtTombol = rt;
    tombolReset = &rt->gameObject();

    RectTransform* pil = RectTransform::create("Pil", &rt->transform());
    pil->gameObject().setLayer(kLayerUI);
    pil->setSizeDelta({280, 84});
    auto* latar = pil->gameObject().addComponent<Image>();
    latar->setSprite(spriteTombolKamera);
    Color panel = ZupTemaUI::Panel(Color{24 / 255.0f, 29 / 255.0f, 36 / 255.0f, 1});
    panel.a = 230 / 255.0f;
    latar->setColor(panel);
    // The visible parts ignore touches, so the outer rectangle alone decides what counts as a hit.
    latar->setRaycastTarget(false);
    if (spriteTombolKamera->border().x > 0) {
        latar->setType(ImageType::Sliced);
        // 42 is half the pill's height of 84, so the corners are sized to round off the ends
        // completely, whatever border the sprite has.
        latar->setPixelsPerUnitMultiplier(spriteTombolKamera->border().x / 42.0f);
    }
    // Button feedback has to tint the pill, since a tint on the transparent touch image would not
    // be seen.
    tombol->setTargetGraphic(latar);

    RectTransform* ikon = RectTransform::create("Ikon", &pil->transform());
    ikon->gameObject().setLayer(kLayerUI);
    ikon->setAnchors({0, 0.5f}, {0, 0.5f});
    ikon->setAnchoredPosition({48, 0});
    ikon->setSizeDelta({40, 40});
    auto* gi = ikon->gameObject().addComponent<Image>();
    gi->setSprite(ikonResetKamera);
    gi->setPreserveAspect(true);
    gi->setRaycastTarget(false);

    RectTransform* label = RectTransform::create("Label", &pil->transform());
    label->gameObject().setLayer(kLayerUI);
    label->setAnchors({0, 0}, {1, 1});
    label->setOffsetMin({80, 0});
    label->setOffsetMax({-20, 0});
    auto* t = label->gameObject().addComponent<Text>();
    t->setText(ZupBahasa::T("RESET KAMERA"));
    if (fontTombolKamera) t->setFont(fontTombolKamera);
    t->setFontSize(30);
    t->setAutoSize(true);
    t->setFontSizeMin(22);  // about 14 screen pixels at 720p
    t->setFontSizeMax(30);
    t->setAlignment(TextAlignment::MidlineLeft);
    t->setWordWrapping(false);
    t->setColor(ZupTemaUI::Teks(Color{242 / 255.0f, 244 / 255.0f, 247 / 255.0f, 1}));
    t->setRaycastTarget(false);
    ZupTemaUI::GayaTeks(t, PeranTeks::Tombol);

    Ref<GarageCamera> self = this;
    tombol->onClick().addListener([self] {
        SimpleRotator::HentikanSemua();
        if (GarageCamera* k = self.get()) k->ResetIni();
    });
    // Starts hidden; PerbaruiTombolReset shows it once the cover test has passed.
    rt->gameObject().setActive(false);
}

// Casts at the centre of the button and reports whether some other visible graphic lies there. The
// button's own canvas and graphics with an alpha below 0.05 do not count. Without an event system
// the button counts as uncovered.
bool GarageCamera::TombolTertutup() {
    EventSystem* es = EventSystem::current();
    RectTransform* rt = rtTombol.get();
    if (!es || !rt) return false;
    const auto sudut = rt->worldCorners();
    // Corners 0 and 2 are opposite each other, so their average is the centre: (100, 50) and (400,
    // 170) give (250, 110).
    const Vector2 titik{(sudut[0].x + sudut[2].x) / 2, (sudut[0].y + sudut[2].y) / 2};
    for (const RaycastResult& r : es->raycastAll(titik)) {
        GameObject* go = r.gameObject.get();
        if (!go || r.source != RaycastSource::Graphic) continue;
        if (GameObject* k = canvasTombol.get(); k && (go == k || go->transform().isChildOf(k->transform()))) continue;
        if (auto* g = go->getComponent<Graphic>(); g && g->drawColor().a < 0.05f) continue;
        return true;
    }
    return false;
}

// --- Hiding what blocks the view ---------------------------------------------------------------

GarageCamera::GarisPandang GarageCamera::garisPandang(Transform& E, Transform& P) {
    // Collects sight lines from E to P: three eye points and five points on the part. The combined
    // bounds of the part's enabled renderers set how far the side points spread.
    bool ada = false;
    Bounds sebar;
    for (Component* c : rendergarasi::semua(P.gameObject())) {
        MeshRendererData* d = rendergarasi::data(c);
        if (!d || !d->enabled) continue;
        const Bounds b = rendergarasi::batasDunia(c);
        if (!ada) {
            sebar = b;
            ada = true;
        } else {
            sebar.encapsulate(b);
        }
    }
    if (!ada) sebar = Bounds(P.position(), Vector3{0.05f, 0.05f, 0.05f});
    // Side points stay within 70 percent of the part's half size, which is capped at 0.04: a half
    // size of 0.02 gives 0.014, and a large part gives 0.028. Big parts are thus tested near their
    // pivot and not at their edges.
    const float sx = 0.7f * std::min(sebar.extents.x, 0.04f);
    const float sy = 0.7f * std::min(sebar.extents.y, 0.04f);
    const Vector3 e = E.position(), p = P.position();
    // The extra eyes lie farther back on the same line. With E one unit from P they stand at 1.6
    // and 2.4, so something that would block a camera pulled back is found too.
    return {{e, p + (e - p) * 1.6f, p + (e - p) * 2.4f},
            {p, p + Vector3{sx, 0, 0}, p - Vector3{sx, 0, 0}, p + Vector3{0, sy, 0}, p - Vector3{0, sy, 0}}};
}

bool GarageCamera::GarisPandang::terhalang(const Bounds& b) const {
    for (const Vector3& m : mata) {
        for (const Vector3& q : part) {
            const Vector3 garis = q - m;
            const float panjang = garis.magnitude();
            if (panjang < 0.0001f) continue;
            float jarak = 0;
            // Only a hit before the part blocks: on a line of length 1, a box at 0.3 counts and
            // one at 1.2 lies behind the part.
            if (b.intersectRay(Ray{m, garis / panjang}, jarak) && jarak < panjang) return true;
        }
    }
    return false;
}

void GarageCamera::SembunyikanPenghalang(Transform* E, Transform* P, Transform* R) {
    // Earlier blockers are shown first, so they are judged again for the new view and do not stay
    // hidden.
    TampilkanPenghalang();
    if (!E || !P || !R) return;
    const GarisPandang garis = garisPandang(*E, *P);
    for (Component* c : rendergarasi::semua(R->gameObject())) {
        if (!rendergarasi::menggambar(c)) continue;
        // The part itself and everything below it must stay visible, though its own bounds always
        // touch the lines.
        if (&c->transform() == P || c->transform().isChildOf(*P)) continue;
        if (!garis.terhalang(rendergarasi::batasDunia(c))) continue;
        rendergarasi::data(c)->forceRenderingOff = true;
        penghalangDisembunyikan.push_back(c);
    }
}

// Uses the same sight lines as SembunyikanPenghalang but changes nothing, and stops at the first
// renderer in the way.
bool GarageCamera::CharMenutupi(Transform* E, Transform* P, Transform* karakter) {
    if (!E || !P || !karakter) return false;
    const GarisPandang garis = garisPandang(*E, *P);
    for (Component* c : rendergarasi::semua(karakter->gameObject()))
        if (rendergarasi::menggambar(c) && garis.terhalang(rendergarasi::batasDunia(c))) return true;
    return false;
}

// Hides each drawn renderer that has "jok" in its own name or in a parent's name, in upper or
// lower case. The walk stops below the bike's root, so a root name containing "jok" does not hide
// the whole bike. Hits join the blocker list, and TampilkanPenghalang shows them again.
void GarageCamera::SembunyikanJok(Transform* motor) {
    if (!motor) return;
    auto adaJok = [](const std::string& n) {
        std::string s = n;
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        return s.find("jok") != std::string::npos;
    };
    for (Component* c : rendergarasi::semua(motor->gameObject())) {
        if (!rendergarasi::menggambar(c)) continue;
        bool jok = false;
        for (Transform* t = &c->transform(); t && t != motor; t = t->parent())
            if (adaJok(t->gameObject().name())) jok = true;
        if (!jok) continue;
        rendergarasi::data(c)->forceRenderingOff = true;
        penghalangDisembunyikan.push_back(c);
    }
}

void GarageCamera::TampilkanPenghalang() {
    for (auto& r : penghalangDisembunyikan)
        if (MeshRendererData* d = rendergarasi::data(r.get())) d->forceRenderingOff = false;
    penghalangDisembunyikan.clear();
}

void GarageCamera::SembunyikanChar() {
    // A filled list means the characters are already hidden. Roots chosen later take effect only
    // after TampilkanChar has emptied it.
    if (!charDisembunyikan.empty()) return;
    for (Transform* akar : {charAkar.get(), riderAkar.get()}) {
        if (!akar) continue;
        const std::size_t sebelum = charDisembunyikan.size();
        for (Component* c : rendergarasi::semua(akar->gameObject())) {
            MeshRendererData* d = rendergarasi::data(c);
            // A renderer already forced off by something else is left out of the list, so
            // TampilkanChar does not switch it on by mistake.
            if (!d || d->forceRenderingOff) continue;
            d->forceRenderingOff = true;
            charDisembunyikan.push_back(c);
        }
        if (charDisembunyikan.size() > sebelum)
            Log::info("[GarageCamera] karakter " + akar->gameObject().name() + " disembunyikan");
    }
}

void GarageCamera::TampilkanChar() {
    if (charDisembunyikan.empty()) return;
    for (auto& r : charDisembunyikan)
        if (MeshRendererData* d = rendergarasi::data(r.get())) d->forceRenderingOff = false;
    // Emptying the list is what allows the next SembunyikanChar to work.
    charDisembunyikan.clear();
    Log::info("[GarageCamera] karakter tampil lagi");
}

void GarageCamera::SembunyikanCharLobi(Transform* motor) {
    if (!sembunyikanCharDiLobi || charLobiDicoba) return;
    GarageUIManager* u = cariUi();
    if (!u) return;
    // Set only once the menu is found, so a missing menu is retried on later frames while a
    // missing avatar is not. lepasAcuanMotor and onDisable clear the flag for another try.
    charLobiDicoba = true;
    Transform* avatar = u->activeAvatar.get();
    if (!avatar || !motor) return;
    // An avatar that is the bike, sits on it or contains it is left alone, because hiding its root
    // could hide the bike or a seated rider.
    if (avatar == motor || avatar->isChildOf(*motor) || motor->isChildOf(*avatar)) return;
    charAkar = avatar;
    SembunyikanChar();
}

}  // namespace zup::game
