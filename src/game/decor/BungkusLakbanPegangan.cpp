/*
 * Turns a press near a projected handle point into a drag, reported as an offset in the bike
 * root's space. Nyalakan stores the builder and callbacks; update then reads one pointer, picks
 * the nearest handle and, while it is held, converts the screen position back to root space for
 * the callback. The spheres are placed in lateUpdate, after that frame's drag, from the same
 * TitikRoot points that picking uses. _aktif is the drag state: -1 means idle, and LepasTarik
 * alone sets it back and restores the turntable lock.
 */
#include "game/decor/BungkusLakbanPegangan.h"

#include <cmath>
#include <limits>

#include "game/catalogue/CatalogueServices.h"
#include "game/decor/BungkusLakbanBentuk.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/SimpleRotator.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace zup::game {
namespace {

// Pick radius in screen pixels; the test is strictly less, so a press exactly 70 away grabs
// nothing.
constexpr float JARAK_KETUK_PX = 70;
constexpr float JEDA_BANGUN = 0.05f;
// Sphere scale per unit of camera distance, which keeps the handles about the same size on screen.
constexpr float UKURAN_LAYAR = 0.035f;

// Null when the text is missing or is not a JSON object; the spheres then get no material from
// here. Colour components that are not numbers read as 1.
std::shared_ptr<Material> bahanPegangan() {
    auto teks = CatalogueServices::MuatTeks("BungkusLakban/Mat/LB_Pegangan");
    if (!teks) return nullptr;
    auto v = JsonValue::parse(*teks);
    if (!v || !v->isObject()) return nullptr;
    std::string shader = "Unlit Transparent";
    if (const JsonValue* s = v->find("shader"))
        if (auto str = s->asString()) shader = std::string(*str);
    auto mat = std::make_shared<Material>(shader);
    mat->setName("LB_Pegangan");
    if (const JsonValue* c = v->find("color"); c && c->isArray() && c->size() == 4)
        mat->setColor(Color{c->at(0).asFloat().value_or(1), c->at(1).asFloat().value_or(1),
                            c->at(2).asFloat().value_or(1), c->at(3).asFloat().value_or(1)});
    return mat;
}

}  // namespace

void BungkusLakbanPegangan::Nyalakan(BungkusLakbanBentuk* b, Tarik tarik, Selesai selesai) {
    _b = b;
    _tarik = std::move(tarik);
    _selesai = std::move(selesai);
    setEnabled(true);
    SiapkanBola();
    PerbaruiBola();
}

// The drag is dropped first, without callbacks, so the turntable lock is given back while the
// handle state is still intact.
void BungkusLakbanPegangan::Matikan() {
    LepasTarik(false);
    for (auto& t : _bola)
        if (t && t->gameObject().activeSelf()) t->gameObject().setActive(false);
    _b.reset();
    setEnabled(false);
}

Transform* BungkusLakbanPegangan::Bola(int i) const {
    return i >= 0 && i < static_cast<int>(_bola.size()) ? _bola[static_cast<size_t>(i)].get() : nullptr;
}

// Handles 0 and 1 index the pocket list, 2 to 6 the floor list from zero, so handle 4 reads floor
// point 2. A negative index becomes a huge size_t and fails the size check.
std::optional<Vector3> BungkusLakbanPegangan::TitikRoot(int i) const {
    const BungkusLakbanBentuk* b = _b.get();
    if (!b) return std::nullopt;
    const auto& daftar = i < LANTAI_0 ? b->PeganganKantong() : b->PeganganLantai();
    const size_t k = static_cast<size_t>(i < LANTAI_0 ? i : i - LANTAI_0);
    if (!daftar || daftar->size() <= k) return std::nullopt;
    return (*daftar)[k];
}

Camera* BungkusLakbanPegangan::Kamera() {
    Camera* m = Camera::main();
    // An inactive main camera gives way to the garage camera. If there is none either, the main
    // camera is returned as it is, possibly null, so callers must check.
    if (m && m->enabled() && m->gameObject().activeInHierarchy()) return m;
    if (GarageCamera* g = findObjectOfType<GarageCamera>())
        if (Camera* c = g->gameObject().getComponent<Camera>()) return c;
    return m;
}

void BungkusLakbanPegangan::SiapkanBola() {
    if (!_bola.empty()) return;
    if (!_bahan) _bahan = bahanPegangan();
    if (!_mesh) {
        const auto bola = MeshPrimitives::sphere();
        _mesh = std::make_shared<Mesh>(*bola);
    }
    for (int i = 0; i < JUMLAH; ++i) {
        GameObject* go = GameObject::create("LakbanPegangan_" + std::to_string(i));
        go->addComponent<MeshFilter>()->sharedMesh = _mesh;
        auto* r = go->addComponent<MeshRenderer>();
        if (_bahan) r->setSharedMaterial(_bahan);
        r->shadowCastingMode = ShadowCastingMode::Off;
        r->receiveShadows = false;
        // Spheres start hidden; PerbaruiBola shows the ones whose point exists.
        go->setActive(false);
        _bola.push_back(&go->transform());
    }
}

void BungkusLakbanPegangan::PerbaruiBola() {
    const BungkusLakbanBentuk* b = _b.get();
    if (!b) return;
    const Matrix4x4 m = b->RootKeDunia();
    Camera* cam = Kamera();
    for (int i = 0; i < static_cast<int>(_bola.size()); ++i) {
        Transform* t = _bola[static_cast<size_t>(i)].get();
        if (!t) continue;
        const auto p = TitikRoot(i);
        if (p) {
            const Vector3 dunia = m.multiplyPoint(*p);
            t->setPosition(dunia);
            // At distance 2 the scale is 0.07, and 0.098 for the grabbed handle. Without a camera
            // a fixed 0.05 stands in.
            float s = cam ? Vector3::distance(cam->transform().position(), dunia) * UKURAN_LAYAR : 0.05f;
            if (i == _aktif) s *= 1.4f;
            t->setLocalScale({s, s, s});
        }
        if (t->gameObject().activeSelf() != p.has_value()) t->gameObject().setActive(p.has_value());
    }
}

void BungkusLakbanPegangan::update() {
    BungkusLakbanBentuk* b = _b.get();
    if (!b) {
        setEnabled(false);
        return;
    }
    Camera* cam = Kamera();
    if (!cam) return;
    // Projections read the camera's data, which is otherwise brought up to date only when drawing.
    cam->syncFromScene();
    bool tekan = false, tahan = false;
    Vector2 pos;
    int jari = -1;
    BacaInput(tekan, tahan, pos, jari);
    if (tekan && _aktif < 0 && !DiAtasUI(pos)) {
        const Matrix4x4 m = b->RootKeDunia();
        int terbaik = -1;
        // Starting at the limit makes one comparison serve both as radius and as nearest test:
        // with points 50 and 30 px away the second wins. On a tie the lower index stays.
        float jarak = JARAK_KETUK_PX;
        float dalam = 0;
        for (int i = 0; i < JUMLAH; ++i) {
            const auto p = TitikRoot(i);
            if (!p) continue;
            const Vector3 layar = cam->worldToScreenPoint(m.multiplyPoint(*p));
            // A point behind the camera still yields x and y values, so without this test it could
            // be grabbed.
            if (layar.z <= 0) continue;
            const float d = Vector2::distance(pos, {layar.x, layar.y});
            if (d < jarak) {
                jarak = d;
                terbaik = i;
                dalam = layar.z;
            }
        }
        if (terbaik >= 0) {
            _aktif = terbaik;
            // Offsets are measured from the handle's own point at grab time, not from where the
            // press landed.
            _mulaiRoot = *TitikRoot(terbaik);
            _kedalaman = dalam;
            // The earlier lock value is kept so that release restores it instead of simply
            // unlocking.
            _kunciLama = SimpleRotator::KunciSwipe;
            SimpleRotator::KunciSwipe = true;
            _adaTertunda = false;
        }
    }
    if (_aktif < 0) return;
    if (tahan) {
        // The depth stays the one from the grab, which fixes the drag plane; the root matrix is
        // read afresh, so a bike that moves meanwhile still gives a root-space offset.
        const Vector3 dunia = cam->screenToWorldPoint({pos.x, pos.y, _kedalaman});
        const Vector3 root = b->RootKeDunia().inverse().multiplyPoint(dunia);
        _geserTertunda = root - _mulaiRoot;
        _adaTertunda = true;
        const float kini = Time::unscaledTime();
        // Newer offsets overwrite the pending one between sends; at 60 frames a second about every
        // third frame sends. Unscaled time keeps this going while the game's time scale is zero.
        if (kini >= _jedaBerikut) {
            KirimTarik();
            _jedaBerikut = kini + JEDA_BANGUN;
        }
    } else {
        // The release position itself is not read: the last offset seen while held goes out, if it
        // has not been sent yet.
        LepasTarik(true);
    }
}

void BungkusLakbanPegangan::lateUpdate() { PerbaruiBola(); }

// Restores the turntable lock even when the component is switched off in mid-drag; no callback
// runs.
void BungkusLakbanPegangan::onDisable() {
    LepasTarik(false);
    for (auto& t : _bola)
        if (t && t->gameObject().activeSelf()) t->gameObject().setActive(false);
}

// The spheres are created without a parent, so they have to be destroyed here one by one.
void BungkusLakbanPegangan::onDestroy() {
    for (auto& t : _bola)
        if (t) destroy(&t->gameObject());
    _bola.clear();
    _mesh.reset();
}

void BungkusLakbanPegangan::KirimTarik() {
    if (!_adaTertunda || _aktif < 0) return;
    // Cleared before the call, so one offset is never delivered twice.
    _adaTertunda = false;
    if (_tarik) _tarik(_aktif, _geserTertunda);
}

void BungkusLakbanPegangan::LepasTarik(bool kirim) {
    if (_aktif < 0) return;
    if (kirim) KirimTarik();
    // Reset between the two callbacks: SedangTarik is still true during the last _tarik and
    // already false in _selesai, which may therefore treat the drag as over.
    _aktif = -1;
    SimpleRotator::KunciSwipe = _kunciLama;
    if (kirim && _selesai) _selesai();
}

void BungkusLakbanPegangan::BacaInput(bool& tekan, bool& tahan, Vector2& posisi, int& jari) {
    const Input& in = Input::shared();
    if (in.touchCount() == 0) {
        posisi = in.mousePosition();
        tekan = in.getMouseButtonDown(0);
        tahan = in.getMouseButton(0);
        jari = -1;
        return;
    }
    // Touch takes precedence over the mouse, and only the first touch is followed.
    const Touch t = in.getTouch(0);
    jari = t.fingerId;
    posisi = t.position;
    tekan = t.phase == TouchPhase::Began;
    tahan = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

bool BungkusLakbanPegangan::DiAtasUI(const Vector2& posisi) {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    static std::vector<RaycastResult> hasil;
    hasil = es->raycastAll(posisi);
    for (const RaycastResult& r : hasil) {
        GameObject* go = r.gameObject.get();
        if (!go) continue;
        // Only hits inside a Selectable or ScrollRect count, so a plain image or label on screen
        // does not stop a grab.
        if (go->getComponentInParent<Selectable>(true) || go->getComponentInParent<ScrollRect>(true)) return true;
    }
    return false;
}

}  // namespace zup::game
