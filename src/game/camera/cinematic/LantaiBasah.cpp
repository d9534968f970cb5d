// The wet floor (a mirror camera under the bike drawn into a large quad), the
// live blur preview, contact shadows, the paint shine and their geometry.
#include "game/camera/cinematic/ModeFoto.h"
#include <algorithm>
#include <array>
#include <cmath>

#include "game/camera/CameraServices.h"
#include "game/camera/WalkingCameraHelpers.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/world/QalLampuJalan.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game {
namespace {

constexpr int LayerAbaikan = 2, LayerUI = 5;

// Finds the nearest walkable ground along a ray. Hits are compared by distance, so their order in
// the array does not matter. Colliders that belong to a rigid body are skipped, which keeps the
// bike itself from counting as ground, and so are surfaces whose normal has y below 0.5, that is,
// steeper than 60 degrees. When it returns false, titik and normal are left unwritten, so callers
// must test the result first.
bool tanahDari(const Ray& ray, float panjang, Vector3& titik, Vector3& normal) {
    std::array<RaycastHit, 16> hits;
    const int n = Physics::raycastAll(ray, hits, panjang, ~(1u << LayerAbaikan), QueryTriggerInteraction::Ignore);
    float best = Mathf::Infinity;
    bool ada = false;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits[static_cast<size_t>(i)];
        if (!h.collider || h.body || h.normal.y < 0.5f || h.distance >= best) continue;
        best = h.distance;
        titik = h.point;
        normal = h.normal;
        ada = true;
    }
    return ada;
}

// Depth-first search by exact name that starts with the given transform itself; the first match
// wins, and null means no match in the whole subtree.
Transform* cariTulang(Transform& t, const std::string& nama) {
    if (t.gameObject().name() == nama) return &t;
    for (size_t i = 0; i < t.childCount(); ++i)
        if (Transform* r = cariTulang(*t.getChild(static_cast<size_t>(i)), nama)) return r;
    return nullptr;
}

// Removes the part of v that points along n, leaving v flat on the surface. The formula needs n at
// unit length; a zero n returns v unchanged.
Vector3 tanpaKomponen(Vector3 v, const Vector3& n) {
    if (n.sqrMagnitude() > 0) v -= n * Vector3::dot(v, n);
    return v;
}

}  // namespace

// Geometry.

Matrix4x4 ModeFoto::MatriksCermin(const Vector4& p) {
    // Reflection about the plane p.xyz · x + p.w = 0, which holds only if p.xyz has unit length.
    // For a floor at height 1 the plane is (0, 1, 0, -1), so y becomes 2 - y and a point at height
    // 3 lands at -1. Applying the matrix twice gives the starting point back.
    Matrix4x4 m;
    m(0, 0) = 1 - 2 * p.x * p.x;
    m(0, 1) = -2 * p.x * p.y;
    m(0, 2) = -2 * p.x * p.z;
    m(0, 3) = -2 * p.w * p.x;
    m(1, 0) = -2 * p.y * p.x;
    m(1, 1) = 1 - 2 * p.y * p.y;
    m(1, 2) = -2 * p.y * p.z;
    m(1, 3) = -2 * p.w * p.y;
    m(2, 0) = -2 * p.z * p.x;
    m(2, 1) = -2 * p.z * p.y;
    m(2, 2) = 1 - 2 * p.z * p.z;
    m(2, 3) = -2 * p.w * p.z;
    m(3, 0) = m(3, 1) = m(3, 2) = 0;
    m(3, 3) = 1;
    return m;
}

// Moves a world plane into camera space as (normal, -distance), the form calculateObliqueMatrix is
// given. The normal goes through multiplyVector so that the camera's translation does not affect
// it, and a near-zero normal becomes zero instead of being divided by its tiny length.
Vector4 ModeFoto::BidangKamera(const Matrix4x4& w2c, const Vector3& point, const Vector3& normal) {
    const Vector3 p = w2c.multiplyPoint(point);
    Vector3 n = w2c.multiplyVector(normal);
    n = n.magnitude() < 0.00001f ? Vector3::zero() : n.normalized();
    return Vector4{n.x, n.y, n.z, -Vector3::dot(p, n)};
}

// Half the screen size when shadows are wanted, otherwise a quarter, with each side floored on its
// own. 1920x1080 gives 960x540 or 480x270; 800x450 at a quarter would be 200x112 and is raised to
// 256x144.
Vector2 ModeFoto::UkuranPantul(int w, int h, bool bayangan) {
    const int k = bayangan ? 2 : 4;
    return Vector2(static_cast<float>(std::max(w / k, 256)), static_cast<float>(std::max(h / k, 144)));
}

// Narrower views give longer focal lengths: a field of view of 60 degrees gives about 20.8 and 20
// degrees about 68. At 90 degrees the raw value is 12, so the lower clamp returns 20.
float ModeFoto::FokalBokeh(float fov) {
    return std::clamp(12.0f / std::tan(fov * Mathf::Deg2Rad / 2), 20.0f, 300.0f);
}

// The ray starts 0.3 above p, so a point that has sunk slightly into the ground still finds the
// surface. With a length of 2.5 it reaches 2.2 below p.
bool ModeFoto::KontakTanah(const Vector3& p, Vector3& titik, Vector3& normal) {
    return tanahDari(Ray{p + Vector3::up() * 0.3f, Vector3::down()}, 2.5f, titik, normal);
}

// Looks under the bike first; if nothing is there, falls back to a 60 unit ray straight down from
// the camera. tanah is valid only when this returns true.
bool ModeFoto::TinggiAspal(Vector3& tanah) const {
    Vector3 n;
    if (KontakTanah(PusatSepeda(), tanah, n)) return true;
    return tanahDari(Ray{transform().position(), Vector3::down()}, 60, tanah, n);
}

// Wet floor.

void ModeFoto::TerapinBasah() {
    // Runs again each frame while the photo floor is on, so the objects below are built once and
    // then reused, while position, matrices and textures are refreshed on each pass. A condition
    // that fails tears the whole floor down, and the next pass may build it again.
    if (tanpaLantaiStudio) {
        HapusBasah();
        return;
    }
    if (!fotoBasah) {
        // Forgetting the last reason lets the same failure be logged again after the floor has
        // been switched off and on.
        basahAlasan_.clear();
        HapusBasah();
        return;
    }
    Camera* k = kamera();
    const Shader* shader = Shader::find("QalFoto/QalLantaiBasah");
    Vector3 G;
    std::string alasan;
    if (!k) alasan = "kamera cinem ga ada";
    else if (!shader) alasan = "shader QalFoto/QalLantaiBasah ga ketemu";
    else if (!shader->supported()) alasan = "shader ga didukung";
    else if (!TinggiAspal(G)) alasan = "ga ada collider tanah di bawah motor/kamera";
    if (!alasan.empty()) {
        // Logged only when the reason changes; otherwise a lasting failure would write a warning
        // on each frame.
        if (alasan != basahAlasan_) Log::warning("[LantaiBasah] ga dipasang: " + alasan);
        basahAlasan_ = alasan;
        HapusBasah();
        return;
    }
    basahAlasan_.clear();
    // One flag picks both the larger reflection texture and shadows in the mirror: set while photo
    // mode is open or the HD tier is above zero.
    const bool s = buka_ || TingkatHD() > 0;
    // The screen size must be current before pixelWidth and pixelHeight are read, since the
    // reflection size is derived from them.
    k->setScreenSize(Input::shared().screenWidth(), Input::shared().screenHeight());
    const Vector2 uk = UkuranPantul(k->pixelWidth(), k->pixelHeight(), s);
    const int w = static_cast<int>(uk.x), h = static_cast<int>(uk.y);
    // The size changes with the screen and with the flag above. The mirror camera shares ownership
    // of the texture, so it lets go first; the new texture is attached further down.
    if (rtPantul_ && (rtPantul_->width() != w || rtPantul_->height() != h)) {
        if (Camera* kp = kamPantul_.get()) kp->targetTexture.reset();
        rtPantul_.reset();
    }
    RenderDevice* device = RenderSystem::device();
    bool baru = false;
    if (!rtPantul_) {
        RenderTextureDescriptor d;
        d.width = w;
        d.height = h;
        d.format = k->allowHdr && device && device->supportsRenderTextureFormat(RenderTextureFormat::RGBAHalf)
                       ? RenderTextureFormat::RGBAHalf
                       : RenderTextureFormat::RGBA8;
        d.depthBits = 16;
        d.useMipMap = true;
        // Mips are generated by hand in the end-of-camera hook below, once the mirror image is
        // complete.
        d.autoGenerateMips = false;
        rtPantul_ = std::make_shared<RenderTexture>(d);
        rtPantul_->setName("QalPantulanLantai");
        rtPantul_->setFilterMode(FilterMode::Trilinear);
        rtPantul_->setWrapMode(WrapMode::Clamp);
        baru = true;
    }
    if (!kamPantul_) {
        GameObject* go = GameObject::create("KameraPantulLantai");
        Camera* kp = go->addComponent<Camera>();
        // Copies just the CameraData part of the show camera, so the mirror starts with the same
        // settings; the lines that follow override what must differ.
        static_cast<CameraData&>(*kp) = static_cast<const CameraData&>(*k);
        kp->targetTexture = rtPantul_;
        // Sorted ahead of the show camera, because the floor seen by that camera samples this
        // texture.
        kp->depth = k->depth - 1;
        // The floor quad sits on the first excluded layer, so the mirror never draws the floor
        // into its own reflection; interface objects are left out as well.
        kp->cullingMask = k->cullingMask & ~((1u << LayerAbaikan) | (1u << LayerUI));
        kp->allowMsaa = false;
        kp->renderPostProcessing = false;
        kp->antialiasing = CameraAntialiasing::None;
        // The render callbacks came along with the copied data and belong to the show camera, so
        // the mirror drops them.
        kp->onBeginRender = nullptr;
        kp->onEndRender = nullptr;
        kamPantulGo_ = go;
        kamPantul_ = kp;
        if (device) {
            // If the mirror camera was lost and is being rebuilt, its old hook is still
            // registered; without this removal two hooks would run.
            if (hookMip_ >= 0) device->removeHook(hookMip_);
            // The hook is held by the device and can be called after this component is gone, so it
            // captures a Ref and checks it instead of using this directly.
            Ref<ModeFoto> self = this;
            hookMip_ = device->addEndCameraHook([self](CameraData& c) {
                ModeFoto* m = self.get();
                if (!m) return;
                Camera* kp2 = m->kamPantul_.get();
                // The hook is called for other cameras too; mips are rebuilt only after the mirror
                // camera itself has finished.
                if (!kp2 || &c != static_cast<CameraData*>(kp2) || !m->rtPantul_) return;
                if (RenderDevice* d2 = RenderSystem::device()) d2->generateMips(*m->rtPantul_);
            });
        }
        baru = true;
    }
    Camera* kp = kamPantul_.get();
    // Needed when the texture was replaced after a size change while the camera was kept.
    if (kp->targetTexture != rtPantul_) kp->targetTexture = rtPantul_;
    if (kp->renderShadows != s) kp->renderShadows = s;
    // The quad and its material are made together and dropped together in HapusBasah, which is why
    // matBasah_ can be used below without a null test.
    if (!lantaiBasah_) {
        matBasah_ = std::make_shared<Material>(shader);
        matBasah_->setName("QalLantaiBasah");
        GameObject* go = GameObject::create("LantaiBasah");
        go->setLayer(LayerAbaikan);
        go->addComponent<MeshFilter>()->sharedMesh = QalLampuJalan::Quad();
        MeshRenderer* r = go->addComponent<MeshRenderer>();
        r->setSharedMaterial(matBasah_);
        r->shadowCastingMode = ShadowCastingMode::Off;
        r->receiveShadows = false;
        lantaiBasah_ = go;
        baru = true;
    }
    const Vector3 c = transform().position();
    GameObject* lantai = lantaiBasah_.get();
    // Follows the camera horizontally, so the finite quad stays under the view, and lies 0.01
    // above the ground so that the two surfaces do not flicker through each other.
    lantai->transform().setPosition(Vector3{c.x, G.y + 0.01f, c.z});
    lantai->transform().setRotation(Quaternion::lookRotation(Vector3::up(), Vector3::forward()));
    lantai->transform().setLocalScale(Vector3{160, 160, 1});
    // Set on each pass because rtPantul_ may have been recreated above.
    matBasah_->setTexture("_Pantul", rtPantul_);
    matBasah_->setVector("_Pusat", Vector4{c.x, G.y, c.z, 70});
    matBasah_->setFloat("_KuatButir", uiRaycastStudio ? 0.0f : 1.0f);
    // The mirror: reflect the show camera about the ground plane.
    const Matrix4x4 M = MatriksCermin(Vector4{0, 1, 0, -G.y});
    // Clears the matrices forced on the mirror in the previous pass, so the lens and transform
    // values set next take effect until the new overrides are in place.
    kp->resetWorldToCameraMatrix();
    kp->resetProjectionMatrix();
    kp->fieldOfView = k->fieldOfView;
    kp->nearClipPlane = k->nearClipPlane;
    kp->farClipPlane = k->farClipPlane;
    kp->setScreenSize(k->targetWidth(), k->targetHeight());
    kp->setAspect(k->aspect());
    const Vector3 pos = M.multiplyPoint(c);
    kp->transform().setPosition(pos);
    kp->transform().setRotation(
        Quaternion::lookRotation(M.multiplyVector(transform().forward()), M.multiplyVector(transform().up())));
    kp->syncFromScene();
    k->syncFromScene();
    // Read right to left: a world point is first reflected about the ground, then seen by the show
    // camera. Both cameras are synced beforehand so that the view matrix matches this frame's
    // transform.
    kp->setWorldToCameraMatrix(k->worldToCameraMatrix() * M);
    // The clip plane lies 0.02 above the ground, just over the quad. Without it, things below the
    // floor would be drawn into the reflection. It has to be expressed in the mirror camera's
    // space, so the view matrix must already be set.
    const Vector4 q = BidangKamera(kp->worldToCameraMatrix(), Vector3{G.x, G.y + 0.02f, G.z}, Vector3::up());
    // Works on a copy so the show camera keeps its own projection. The reset removes a custom
    // projection that may have been copied, and the aspect is set again so that both images line
    // up.
    CameraData obl = *k;
    obl.resetProjectionMatrix();
    obl.setAspect(k->aspect());
    // A reflection reverses the winding of triangles, which would swap front and back faces.
    // Flipping x reverses it once more, so faces are culled as usual; the stored image is
    // therefore mirrored left to right.
    kp->setProjectionMatrix(Matrix4x4::scale(Vector3{-1, 1, 1}) * obl.calculateObliqueMatrix(q));
    if (baru) Log::info("[LantaiBasah] dipasang " + std::to_string(w) + "x" + std::to_string(h));
}

// Can be called at any time, also when nothing was built: each ref is tested and the hook index
// returns to -1. The hook goes first, before the camera and texture it works with.
void ModeFoto::HapusBasah() {
    if (hookMip_ >= 0)
        if (RenderDevice* d = RenderSystem::device()) d->removeHook(hookMip_);
    hookMip_ = -1;
    if (GameObject* g = kamPantulGo_.get()) destroy(g);
    if (GameObject* g = lantaiBasah_.get()) destroy(g);
    kamPantulGo_.reset();
    kamPantul_.reset();
    lantaiBasah_.reset();
    matBasah_.reset();
    rtPantul_.reset();
}

// Blur preview.

VolumeComponent* ModeFoto::dofFoto() const {
    GameObject* g = dofGo_.get();
    return g ? g->getComponent<VolumeComponent>() : nullptr;
}

// Keeps the live blur volume in step with the camera, and removes it when photo mode closes, blur
// is switched off, a still is being rendered or there is no camera. The blur mode is chosen when
// the object is built; later passes only update distances and lens values.
void ModeFoto::PerbaruiDofFoto() {
    Camera* k = kamera();
    if (!buka_ || !fotoBlur || render_ || !k) {
        HapusDofFoto();
        return;
    }
    const bool bokeh = TingkatHD() > 0;
    if (!dofGo_) {
        GameObject* go = GameObject::create("ZupFotoBlurPreview");
        go->transform().setParent(&transform(), false);
        // Picks the lowest layer the camera's volume mask accepts, so the camera will see the
        // volume: a mask of binary 1100 gives layer 2. An empty mask leaves layer 0.
        int layer = 0;
        for (int i = 0; i < 32; ++i)
            if ((k->volumeLayerMask >> i) & 1u) {
                layer = i;
                break;
            }
        go->setLayer(layer);
        VolumeComponent* v = go->addComponent<VolumeComponent>();
        v->volume.isGlobal = true;
        v->volume.priority = 950;
        v->volume.weight = 1;
        v->volume.layer = layer;
        DepthOfField& d = v->profile().depthOfField.emplace();
        if (bokeh) {
            d.mode.override(DepthOfFieldMode::Bokeh);
        } else {
            d.mode.override(DepthOfFieldMode::Gaussian);
            d.gaussianMaxRadius.override(1);
        }
        dofGo_ = go;
    }
    VolumeComponent* v = dofFoto();
    if (!v || !v->profile().depthOfField) return;
    DepthOfField& d = *v->profile().depthOfField;
    // Focus distance is measured from the camera to the bike's centre, with a floor of 0.5 for a
    // camera that is almost inside the bike.
    const float jarak = std::max(Vector3::distance(k->transform().position(), PusatSepeda()), 0.5f);
    // Tests the mode actually stored in the volume, not the current tier, because the tier may
    // have changed since it was built.
    if (d.mode.value == DepthOfFieldMode::Gaussian) {
        // Blur starts behind the bike and is full further back: with the bike 6 away it runs from
        // 7.5 to 20, so the bike itself stays sharp.
        d.gaussianStart.override(jarak + 1.5f);
        d.gaussianEnd.override(jarak + 14);
    } else {
        d.focusDistance.override(jarak);
        d.focalLength.override(FokalBokeh(k->fieldOfView));
        d.aperture.override(std::max(fotoStudio ? fotoStudioBukaan : fotoBukaanBlur, 1.0f));
    }
}

void ModeFoto::HapusDofFoto() {
    if (GameObject* g = dofGo_.get()) destroy(g);
    dofGo_.reset();
}

// Contact shadows.

Transform* ModeFoto::CariPemainJalan() {
    // Returns the first active player object that takes local input. In a room, objects owned by
    // other people are skipped. If the PunyaInput hook is not set, nothing qualifies and the
    // result is null.
    for (GameObject* go : GameObject::findGameObjectsWithTag("Player")) {
        if (!go->activeInHierarchy()) continue;
        if (CameraServices::diRoom() && CameraServices::viewOrangLain(*go)) continue;
        if (KitKameraJalan::PunyaInput && KitKameraJalan::PunyaInput(*go)) return &go->transform();
    }
    return nullptr;
}

int ModeFoto::jumlahBercak() const {
    // The pool keeps switched-off patches for reuse, so its size would overstate the count; only
    // live, active ones are counted.
    int n = 0;
    for (const auto& r : kontak_)
        if (const GameObject* g = r.get(); g && g->activeSelf()) ++n;
    return n;
}

// Lays soft dark patches under the wheels, between them and under the walking player's feet.
// Patches come from the kontak_ pool: kontakIdx_ restarts at zero, each Bercak call takes the next
// slot, and whatever is left over is hidden at the end.
void ModeFoto::BikinBayanganKontak() {
    CinematicCam* c = cam_.get();
    Transform* target = c ? c->targetMotor.get() : nullptr;
    if (!fotoBayanganKontak || !target || tanpaLantaiStudio || (buka_ && !hdMau)) {
        // In photo mode the patches belong to the HD look: only while it is wanted.
        HapusBayanganKontak();
        return;
    }
    kontakIdx_ = 0;
    if (!matKontak_) {
        std::shared_ptr<Material> halo = RenderResources::material("QalLampu/LampuHalo");
        if (!halo) return;
        // Works on a copy, since the halo material comes from the shared resources and turning it
        // black would change its other users.
        matKontak_ = std::make_shared<Material>(*halo);
        matKontak_->setName("QalBayanganKontak");
        matKontak_->setFloat("_SrcBlend", 5);
        matKontak_->setFloat("_DstBlend", 10);
        matKontak_->setTexture("_BaseMap", QalLampuJalan::TexHalo());
        matKontak_->setColor("_BaseColor", Color::black());
    }
    RodalajuBikeController* b = target->gameObject().getComponent<RodalajuBikeController>();
    // The controller may sit on a child object rather than on the target itself, so the children
    // are searched second.
    if (!b) b = target->gameObject().getComponentInChildren<RodalajuBikeController>(true);
    if (b && b->bikeReferences.FrontWheel && b->bikeReferences.RearWheel) {
        const Transform* roda[2] = {b->bikeReferences.FrontWheel.get(), b->bikeReferences.RearWheel.get()};
        const Vector3 sumbu = roda[0]->position() - roda[1]->position();
        Vector3 titik[2], normal[2];
        bool ada[2];
        for (int i = 0; i < 2; ++i) {
            ada[i] = KontakTanah(roda[i]->position(), titik[i], normal[i]);
            if (!ada[i]) continue;
            // Hub height above the ground stands in for the wheel radius and is clamped so that a
            // lifted or sunken wheel still gets a sensible patch. A hub 0.33 up gives a patch
            // about 0.2 wide and 0.5 long.
            const float h = std::clamp(roda[i]->position().y - titik[i].y, 0.15f, 0.5f);
            Bercak(titik[i], normal[i], sumbu, 0.6f * h, 1.5f * h, 0.7f);
        }
        // One fainter patch joins the two contacts, and only when both wheels found ground.
        // Contacts 1.3 apart give a length of 1.9, overhanging each by 0.3.
        if (ada[0] && ada[1]) {
            Vector3 n = normal[0] + normal[1];
            n = n.magnitude() < 0.00001f ? Vector3::zero() : n.normalized();
            Bercak((titik[0] + titik[1]) * 0.5f, n, sumbu, 0.6f, Vector3::distance(titik[0], titik[1]) + 0.6f, 0.32f);
        }
    }
    // The search goes through all tagged objects, so its result is kept until that player
    // disappears or is switched off.
    if (!pemainJalan_ || !pemainJalan_->gameObject().activeInHierarchy()) pemainJalan_ = CariPemainJalan();
    if (Transform* p = pemainJalan_.get())
        for (const char* kaki : {"mixamorig:LeftFoot", "mixamorig:RightFoot"})
            if (Transform* t = cariTulang(*p, kaki)) {
                Vector3 titik, n;
                // The ray finds ground well below the foot, so the height test is what drops the
                // patch when a foot is lifted 0.35 or more.
                if (KontakTanah(t->position(), titik, n) && t->position().y - titik.y < 0.35f)
                    Bercak(titik, n, p->forward(), 0.2f, 0.34f, 0.6f);
            }
    // Patches used by an earlier call but not by this one must be hidden, or they would remain on
    // the ground where they were.
    for (size_t i = kontakIdx_; i < kontak_.size(); ++i)
        if (GameObject* g = kontak_[i].get()) g->setActive(false);
}

// Places one patch from the pool. The caller must have reset kontakIdx_ and created matKontak_
// beforehand. lebar is the width across arah and panjang the length along it.
void ModeFoto::Bercak(const Vector3& pos, const Vector3& normal, Vector3 arah, float lebar, float panjang, float pekat) {
    // The direction is flattened onto the ground. If it was almost parallel to the normal, too
    // little is left to normalise, so the camera's forward is tried next and then world forward.
    Vector3 d = tanpaKomponen(arah, normal);
    if (d.magnitude() < 0.01f) d = tanpaKomponen(transform().forward(), normal);
    if (d.magnitude() < 0.01f) d = Vector3::forward();
    d = d.normalized();
    GameObject* go = kontakIdx_ < kontak_.size() ? kontak_[kontakIdx_].get() : nullptr;
    if (!go) {
        go = GameObject::create("BayanganKontak");
        go->addComponent<MeshFilter>()->sharedMesh = QalLampuJalan::Quad();
        MeshRenderer* r = go->addComponent<MeshRenderer>();
        r->setSharedMaterial(matKontak_);
        r->shadowCastingMode = ShadowCastingMode::Off;
        r->receiveShadows = false;
        // A slot whose object was destroyed is refilled in place, which keeps the pool from
        // growing.
        if (kontakIdx_ < kontak_.size()) kontak_[kontakIdx_] = go;
        else kontak_.push_back(go);
    }
    ++kontakIdx_;
    go->setActive(true);
    const Vector3 n = normal.sqrMagnitude() > 0 ? normal : Vector3::up();
    // Raised slightly along the normal, so the patch does not flicker against the ground; a zero
    // normal counts as straight up.
    go->transform().setPosition(pos + n * 0.012f);
    // The quad's face looks down its -z: turn -z onto the ground normal.
    go->transform().setRotation(Quaternion::lookRotation(-n, d));
    go->transform().setLocalScale(Vector3{lebar, panjang, 1});
    // Opacity travels in a property block, so patches of different strength share a single
    // material.
    MaterialPropertyBlock blok;
    blok.setColor("_BaseColor", Color{0, 0, 0, pekat});
    if (MeshRenderer* r = go->getComponent<MeshRenderer>()) r->setPropertyBlock(blok);
}

void ModeFoto::HapusBayanganKontak() {
    for (auto& r : kontak_)
        if (GameObject* g = r.get()) destroy(g);
    kontak_.clear();
    kontakIdx_ = 0;
}

// Paint shine.

const std::regex& ModeFoto::Karet() {
    // Compiled once, on first use. "ban_depan" matches, while "urban" does not because a letter
    // comes before "ban". Only the start of the word is checked, so "grips" matches too.
    static const std::regex r("(^|[^a-z])(ban|tire|tyre|karet|rubber|grip)", std::regex::icase);
    return r;
}

bool ModeFoto::CocokKaret(const std::string& name) { return std::regex_search(name, Karet()); }

// Closes a share of the gap to full smoothness: with fotoKilap at 0.25, 0.6 becomes 0.7, and the
// result cannot pass 1 while both values stay within 0 to 1. Surfaces below 0.2 gain just 0.02, so
// matt parts stay matt.
float ModeFoto::Kilap(float s) const { return s < 0.2f ? s + 0.02f : s + (1 - s) * fotoKilap; }

// Smooth ramp from 0 at a smoothness of 0.2 to 1 at 0.7; 0.45 gives 0.5.
float ModeFoto::GerbangKilap(float s) {
    const float t = std::clamp((s - 0.2f) * 2, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float ModeFoto::GerbangKilap(float s, float m) {
    return GerbangKilap(s) * (1 - 0.85f * std::clamp((m - 0.3f) / 0.6f, 0.0f, 1.0f));
}

void ModeFoto::TerapinKinclong() {
    // Restoring first makes repeated calls start from the original materials; otherwise each call
    // would polish what is already polished. It also drops matLapis_, so the overlay material is
    // built anew below.
    BalikinKinclong();
    CinematicCam* c = cam_.get();
    Transform* target = c ? c->targetMotor.get() : nullptr;
    if (!fotoKinclong || !target) return;
    if (fotoLapisKilap > 0 && !matLapis_) {
        // If the shader is absent or unsupported, matLapis_ stays null: the overlay is skipped but
        // the smoothness raise still happens.
        const Shader* sh = Shader::find("QalFoto/ZupFotoKinclong");
        if (sh && sh->supported()) {
            matLapis_ = std::make_shared<Material>(sh);
            matLapis_->setName("LapisKilapFoto");
        }
    }
    if (matLapis_) {
        matLapis_->setFloat("_Kuat", fotoLapisKilap);
        matLapis_->setFloat("_F0", 0.05f);
        matLapis_->setFloat("_Kilau", 1.3f);
        matLapis_->setFloat("_Tajam", 256);
        matLapis_->setFloat("_BatasRefl", 1);
    }
    for (MeshRenderer* r : target->gameObject().getComponentsInChildren<MeshRenderer>(false)) {
        if (!r->enabled || !r->gameObject().activeInHierarchy() || CocokKaret(r->gameObject().name())) continue;
        // Overlay objects hang under the bike's own renderers and turn up in this search; without
        // the test they could receive an overlay of their own.
        if (r->gameObject().name() == "LapisKilapFoto") continue;
        // A value held in the renderer's block wins over the material's.
        MaterialPropertyBlock blok;
        r->getPropertyBlock(blok);
        const bool adaSb = blok.hasProperty("_Smoothness"), adaMb = blok.hasProperty("_Metallic");
        const float sb = adaSb ? blok.getFloat("_Smoothness") : 0.0f, mb = adaMb ? blok.getFloat("_Metallic") : 0.0f;
        std::vector<std::shared_ptr<Material>> daftar = r->sharedMaterials();
        bool disalin = false, adaGerbang = false;
        std::vector<float> gerbang(daftar.size(), 0.0f);
        for (size_t j = 0; j < daftar.size(); ++j) {
            const std::shared_ptr<Material>& m = daftar[j];
            if (!m || !m->hasProperty("_Smoothness") || CocokKaret(m->name())) continue;
            const float metal = adaMb ? mb : m->hasProperty("_Metallic") ? m->getFloat("_Metallic") : 0.0f;
            const float halus = adaSb ? sb : m->getFloat("_Smoothness");
            gerbang[j] = GerbangKilap(halus, metal);
            if (gerbang[j] > 0.001f) adaGerbang = true;
            // The gates are still collected when the raise is zero, so the overlay can be used
            // alone, without copying materials.
            if (fotoKilap <= 0) continue;
            std::shared_ptr<Material> salinan;
            // Renderers that share a material also share its polished copy, so each original is
            // copied once per run.
            for (auto& [asal, kopi] : salinanKilap_)
                if (asal == m.get()) salinan = kopi;
            if (!salinan) {
                salinan = std::make_shared<Material>(*m);
                salinan->setName(m->name() + " (kinclong)");
                salinan->setFloat("_Smoothness", Kilap(m->getFloat("_Smoothness")));
                if (salinan->hasProperty("_EnvironmentReflections")) {
                    salinan->setFloat("_EnvironmentReflections", 1);
                    salinan->disableKeyword("_ENVIRONMENTREFLECTIONS_OFF");
                }
                if (salinan->hasProperty("_SpecularHighlights")) {
                    salinan->setFloat("_SpecularHighlights", 1);
                    salinan->disableKeyword("_SPECULARHIGHLIGHTS_OFF");
                }
                // The key is a bare pointer. It stays valid because poles_ holds the original
                // material lists until BalikinKinclong clears both.
                salinanKilap_.emplace_back(m.get(), salinan);
            }
            if (!disalin) {
                // Saved once per renderer, at its first replaced material and before the new list
                // is set, so the stored list is the untouched one.
                poles_.push_back({r, r->sharedMaterials(), adaSb, sb});
                disalin = true;
            }
            daftar[j] = salinan;
        }
        if (disalin) {
            // A smoothness held in the block would hide the raised material value, so it is raised
            // by the same formula.
            if (adaSb) {
                blok.setFloat("_Smoothness", Kilap(sb));
                r->setPropertyBlock(blok);
            }
            r->setSharedMaterials(daftar);
        }
        if (adaGerbang && matLapis_) BikinLapis(*r, gerbang);
    }
}

// Draws the same mesh a second time with the gloss material, using one slot per submesh. The slot
// count is the smaller of submeshes and gates, so neither list is read past its end.
void ModeFoto::BikinLapis(MeshRenderer& r, const std::vector<float>& gates) {
    MeshFilter* f = r.gameObject().getComponent<MeshFilter>();
    if (!f || !f->sharedMesh) return;
    const int n = std::min(f->sharedMesh->subMeshCount(), static_cast<int>(gates.size()));
    if (n < 1) return;
    GameObject* go = GameObject::create("LapisKilapFoto");
    go->setLayer(r.gameObject().layer());
    // Passing false keeps the child's local transform at its default, so the overlay lies exactly
    // on the part and moves with it.
    go->transform().setParent(&r.transform(), false);
    go->addComponent<MeshFilter>()->sharedMesh = f->sharedMesh;
    MeshRenderer* lr = go->addComponent<MeshRenderer>();
    lr->setSharedMaterials(std::vector<std::shared_ptr<Material>>(static_cast<size_t>(n), matLapis_));
    lr->shadowCastingMode = ShadowCastingMode::Off;
    lr->receiveShadows = false;
    for (int j = 0; j < n; ++j) {
        // The slots share one material; the strength of each travels in its own block, so a matt
        // submesh can have a gate of 0 beside a glossy one.
        MaterialPropertyBlock b;
        b.setFloat("_Gloss", gates[static_cast<size_t>(j)]);
        lr->setPropertyBlock(b, j);
    }
    lapis_.push_back(go);
}

// Undoes TerapinKinclong and can run when nothing was applied. Renderers that have since been
// destroyed are skipped.
void ModeFoto::BalikinKinclong() {
    for (auto& l : lapis_)
        if (GameObject* g = l.get()) destroy(g);
    lapis_.clear();
    for (Poles& p : poles_)
        if (MeshRenderer* r = p.r.get()) {
            r->setSharedMaterials(p.asli);
            if (p.adaBlok) {
                MaterialPropertyBlock blok;
                // Reads the current block before writing, so its other properties survive; only
                // the smoothness returns to the saved value.
                r->getPropertyBlock(blok);
                blok.setFloat("_Smoothness", p.smoothBlok);
                r->setPropertyBlock(blok);
            }
        }
    poles_.clear();
    salinanKilap_.clear();
    matLapis_.reset();
}

}  // namespace zup::game
