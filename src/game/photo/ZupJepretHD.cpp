/*
 * Renders a photo with a game camera: Render raises the quality settings, averages one or more
 * slightly shifted samples of the scene, can blur what is out of focus, and hands the resulting
 * texture to a callback. The steps share one static Keadaan, so a Render that arrives while
 * another is running is answered with null. Siapin must fill that state before sampling starts,
 * and BeresRender releases it and puts the camera and settings back. A generation counter tells a
 * suspended routine that it is out of date. SimpanKeGaleri stands apart and needs only a finished
 * photo.
 */
#include "game/photo/ZupJepretHD.h"

#include <algorithm>
#include <cfenv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <stdexcept>

#include "game/photo/ZupWatermark.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/gallery/Gallery.h"
#include "platform/image/Image.h"
#include "platform/image/ImageCodec.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/core/Component.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game {
namespace {

// A subject renderer, held so that one destroyed before the capture is noticed.
struct Subjek {
    // Check ref before reading data: data is a bare pointer into the same component and dangles
    // once that component is destroyed.
    Ref<Component> ref;
    const MeshRendererData* data = nullptr;
};

// The static state of one render (one render runs at a time).
struct Keadaan {
    // True from the moment Render accepts a request until BeresRender ends; it is what turns a
    // second request away.
    bool Lagi = false;
    // Raised by each accepted Render and by Beres. A routine keeps the value it started with, and
    // a difference means that the shared state is no longer its own.
    int _gen = 0;
    Ref<Camera> _cam;
    // _rtBesar receives one sample at a time, _rtAkum gathers the samples, and _rtCoc holds the
    // blur circles. _rtCoc exists only while the own bokeh is prepared, and Render tests it for
    // that.
    std::shared_ptr<RenderTexture> _rtBesar, _rtAkum, _rtCoc;
    std::shared_ptr<Material> _matRata, _matBokeh;
    ZupJepretHD::Ukuran _ukuran;
    // _bokehAmbil asks the end-of-camera hook for one depth capture, _bokehAda says that the
    // capture succeeded, and _bokehNempel says that the hook is registered and must be removed.
    bool _bokehAmbil = false, _bokehAda = false, _bokehNempel = false;
    std::vector<Subjek> _subjek;
    std::unordered_set<const Texture*> _teksPenuh;
    std::vector<int> _idTeks;
    Ref<GameObject> _volume;
    std::shared_ptr<VolumeProfile> _profil;
    // Guards the saved _b values below: they are meaningful only while this is true.
    bool _boost = false;
    bool _urp = false;  // the quality record's pipeline settings were raised
    float _bRenderScale = 1, _bTimeScale = 1;
    int _bMsaa = 1;
    AnisotropicFiltering _bAniso = AnisotropicFiltering::Enable;
    // Holds a value only between the raising and the restoring of the quality settings.
    std::optional<int> _bShadowRes;
    CameraAntialiasing _bAa = CameraAntialiasing::None;
    AntialiasingQuality _bAaQ = AntialiasingQuality::High;
    bool _bDepthOpt = false;
    // Render facts kept for the steps and the tests.
    int sampel = 0;
    std::size_t puncak = 0;  // most target bytes held at once
    int hookId = -1;
    Vector3 fokusTitik;
    // The projection without any sub-pixel shift. Each sample starts from this matrix, so shifts
    // don't add up from one sample to the next.
    Matrix4x4 proyeksiFoto;
    float fokusJarak = 1;
};

Keadaan& st() {
    static Keadaan s;
    return s;
}

constexpr const char* ShaderRata = "QalFoto/QalFotoRata";
constexpr const char* ShaderBokeh = "QalFoto/QalFotoBokeh";

bool pakaiHalf(RenderDevice* d) { return d && d->supportsRenderTextureFormat(RenderTextureFormat::RGBAHalf); }

// A depth of 0 makes a target without a depth buffer. Clamping keeps filters that read past an
// edge from picking up the opposite side of the picture. With mip set the levels are only
// reserved; the caller has to fill them with generateMips.
std::shared_ptr<RenderTexture> bikinRT(const char* nama, int w, int h, int depth, RenderTextureFormat f,
                                       bool mip = false) {
    RenderTextureDescriptor d;
    d.width = w;
    d.height = h;
    d.depthBits = depth;
    d.format = f;
    d.useMipMap = mip;
    d.autoGenerateMips = false;
    auto rt = std::make_shared<RenderTexture>(d);
    rt->setName(nama);
    rt->setWrapMode(WrapMode::Clamp);
    return rt;
}

// Who hosts the render's pieces of the scene; the volume needs an object.
void hapusVolume() {
    Keadaan& s = st();
    // The object is destroyed at once rather than later, since BikinVolume calls this just before
    // it creates a replacement in the same frame.
    if (GameObject* v = s._volume.get()) destroyImmediate(v);
    s._volume = nullptr;
    s._profil.reset();
}

}  // namespace

bool ZupJepretHD::Lagi() { return st().Lagi; }
ZupJepretHD::Ukuran ZupJepretHD::UkuranSekarang() { return st().Lagi ? st()._ukuran : Ukuran{}; }
int ZupJepretHD::SampelSekarang() { return st().sampel; }

namespace {

// Estimates the cost of one pixel at the base level. An RGBA8 target with 24-bit depth counts 4 +
// 4 = 8 bytes, and an RHalf target without depth counts 2. Formats not listed count as 4.
std::size_t bytesPerPixel(const RenderTexture& t) {
    std::size_t b = 4;
    switch (t.format()) {
        case RenderTextureFormat::RGBAHalf: b = 8; break;
        case RenderTextureFormat::RGBAFloat: b = 16; break;
        case RenderTextureFormat::RHalf: b = 2; break;
        case RenderTextureFormat::RFloat: b = 4; break;
        default: break;
    }
    return b + (t.depthBits() > 0 ? 4 : 0);
}

}  // namespace

// Adds up the three long-lived targets that exist right now. The short-lived ones of the blur are
// not in the shared state, so catatPuncak takes them as arguments.
std::size_t ZupJepretHD::MemoriTarget() {
    std::size_t n = 0;
    for (const auto* t : {st()._rtBesar.get(), st()._rtAkum.get(), st()._rtCoc.get()})
        if (t) n += bytesPerPixel(*t) * static_cast<std::size_t>(t->width()) * t->height();
    return n;
}

// Includes the current total, so the answer also holds before the first catatPuncak of a render.
std::size_t ZupJepretHD::MemoriPuncak() { return std::max(st().puncak, MemoriTarget()); }

namespace {

// Call this while the targets are still held, before any release, or the peak is missed. Null
// entries are skipped, and an empty list records just the shared targets.
void catatPuncak(std::initializer_list<const RenderTexture*> lain) {
    std::size_t n = ZupJepretHD::MemoriTarget();
    for (const RenderTexture* t : lain)
        if (t) n += bytesPerPixel(*t) * static_cast<std::size_t>(t->width()) * t->height();
    st().puncak = std::max(st().puncak, n);
}

}  // namespace

std::size_t ZupJepretHD::BatasMemori(Ukuran u) {
    const std::size_t px = static_cast<std::size_t>(u.w) * u.h;
    const std::size_t half = static_cast<std::size_t>(Separuh(u.w)) * Separuh(u.h);
    // big RGBA8 + depth, half-float accumulation, single-float circle of confusion, two half-float halves
    return px * 8 + px * 8 + px * 4 + half * 8 * 2;
}

int ZupJepretHD::Bulat(double v) {
    // Nearest, halves to even (the default rounding mode).
    return static_cast<int>(std::nearbyint(v));
}

// Mirrors the digits of index in the given base behind the point, which spreads successive values
// evenly over 0 to 1. In base 2, index 1 gives 0.5, index 2 gives 0.25 and index 3 gives 0.5 +
// 0.25 = 0.75. Index 0 or a base below 2 gives 0.
float ZupJepretHD::Halton(int index, int base) {
    float f = 1, r = 0;
    int i = index;
    while (i > 0 && base > 1) {
        f /= static_cast<float>(base);
        r += f * static_cast<float>(i % base);
        i /= base;
    }
    return r;
}

// Chooses the photo size from screen, memory and texture limit, keeping the screen's proportions
// up to rounding. A 2400x1080 screen with 8000 MB and a scale of 1.5 is raised to 2.2, then held
// to 5120 / 2400 = 2.133, which gives 5120x2304. With 2500 MB the scale drops to 1.25 and the size
// is 3000x1350.
ZupJepretHD::Ukuran ZupJepretHD::HitungUkuran(int layarW, int layarH, float skalaRender, std::uint64_t mb,
                                              int maxTekstur) {
    // Keeps the divisions below away from zero when the screen reports no size.
    layarW = std::max(1, layarW);
    layarH = std::max(1, layarH);
    // Brings a small screen up to 1920 on its longer side before the scale applies: 1280x720 gets
    // a factor of 1.5 and becomes 1920x1080. Larger screens keep their size.
    const double s = std::max(1.0, 1920.0 / std::max(layarW, layarH));
    const int w0 = Bulat(s * layarW), h0 = Bulat(s * layarH);
    double skala = skalaRender;
    int batas = 4096;
    if (mb >= 7000) {
        batas = 5120;
        skala = std::max<double>(skalaRender, 2.2);
    } else if (mb < 3000) {
        skala = std::min<double>(skalaRender, 1.25);
    } else if (mb < 5000) {
        skala = std::min<double>(skalaRender, 1.6);
    }
    // The largest scale at which the longer side still fits. A maxTekstur of 0 or less counts as
    // unknown and leaves batas alone in charge.
    const double limit = static_cast<double>(std::min(maxTekstur > 0 ? maxTekstur : batas, batas)) / std::max(w0, h0);
    skala = std::max(1.0, std::min(skala, limit));
    return {Bulat(skala * w0), Bulat(skala * h0)};
}

// Without the averaging shader a sample merely overwrites the one before, so more than one would
// be wasted work. Otherwise memory caps the count: a request for 8 becomes 4 below 3000 MB, 6
// below 5000 MB and stays 8 from there on.
int ZupJepretHD::HitungSampel(int sampel, std::uint64_t mb, bool adaShaderRata) {
    if (!adaShaderRata) return 1;
    int n = std::max(1, sampel);
    if (mb < 3000) n = std::min(n, 4);
    else if (mb < 5000) n = std::min(n, 6);
    return n;
}

float ZupJepretHD::RentangFokus(float fokus) { return std::clamp(1.0f / std::max(fokus, 1e-4f), 0.08f, 0.45f); }

// Widens the range r until it covers something at view depth z, and never narrows it. With r 0.2,
// focus 5 and z 4 the result is |1 - 1.25| + 0.06 = 0.31. The widening stops at 0.6, and a z of
// 0.3 or less, which includes points behind the camera, leaves r as it was.
float ZupJepretHD::RentangPejalan(float r, float fokus, float z) {
    if (z <= 0.3f) return r;
    return std::max(r, std::min(std::fabs(1.0f - fokus / z) + 0.06f, 0.6f));
}

std::array<float, 4> ZupJepretHD::KuatBokeh(float bokehKuat, bool studio) {
    return {bokehKuat * (studio ? 1.15f : 1.0f), 1.2f, 0, 0};
}

// Decides which renderers count as the subject: visible ones, at most 6 units long on each axis,
// with their centre within 5 units of the focus. The distance is compared squared, so an offset of
// (3, 0, 4) gives 25 and still passes, while (3, 1, 4) gives 26 and does not.
bool ZupJepretHD::SubjekSah(const MeshRendererData& r, const Vector3& focus) {
    if (!r.enabled || r.forceRenderingOff || r.shadowCastingMode == ShadowCastingMode::ShadowsOnly) return false;
    const Bounds b = r.bounds();
    const Vector3 size = b.extents * 2.0f;
    if (size.x > 6 || size.y > 6 || size.z > 6) return false;
    return (b.center - focus).sqrMagnitude() <= 25.0f;
}

// Gives a focus point slightly above the midpoint of the wheels: wheels at (0, 0.35, 0) and (0,
// 0.35, 1.4) give (0, 0.65, 0.7). If the controller or either wheel is absent, it falls back to
// 0.6 above the transform's position. A null bike gives the origin.
Vector3 ZupJepretHD::PusatMotor(const Transform* bike) {
    if (!bike) return Vector3::zero();
    const GameObject& go = bike->gameObject();
    const RodalajuBikeController* b = go.getComponent<RodalajuBikeController>();
    if (!b) b = go.getComponentInChildren<RodalajuBikeController>(true);
    if (b && b->bikeReferences.FrontWheel && b->bikeReferences.RearWheel)
        return (b->bikeReferences.FrontWheel->position() + b->bikeReferences.RearWheel->position()) * 0.5f +
               Vector3::up() * 0.3f;
    return bike->position() + Vector3::up() * 0.6f;
}

// Turns the picture a quarter clockwise, so width and height change places. The new pixels are set
// but not applied here; BacaRT does that afterwards.
std::shared_ptr<Texture2D> ZupJepretHD::Putar(const Texture2D& src) {
    const int W = src.width(), H = src.height();
    auto out = std::make_shared<Texture2D>(H, W, false);
    out->setName(src.name());
    const std::vector<Color32> px = src.getPixels32();
    std::vector<Color32> dst(px.size());
    // Rows run bottom-up: (x, y) lands at column y, row W - 1 - x.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            dst[static_cast<size_t>(W - 1 - x) * H + y] = px[static_cast<size_t>(y) * W + x];
    out->setPixels32(dst);
    return out;
}

// Cuts the picture around its centre to the wanted width-to-height ratio and never enlarges it.
// From 1600x900, an aspect of 1 keeps 900x900 starting at x 350, and an aspect of 2 keeps 1600x800
// starting at y 50. When there is nothing to cut, the caller gets the same texture back, not a
// copy.
std::shared_ptr<Texture2D> ZupJepretHD::Potong(std::shared_ptr<Texture2D> src, float aspect) {
    if (!src || aspect <= 0) return src;
    const int W = src->width(), H = src->height();
    int w = W, h = H;
    if (aspect < static_cast<float>(W) / H)
        w = std::clamp(Bulat(H * static_cast<double>(aspect)), 1, W);
    else
        h = std::clamp(Bulat(W / static_cast<double>(aspect)), 1, H);
    if (w == W && h == H) return src;
    const int x0 = (W - w) / 2, y0 = (H - h) / 2;
    auto out = std::make_shared<Texture2D>(w, h, false);
    out->setName(src->name());
    const std::vector<Color32> px = src->getPixels32();
    std::vector<Color32> dst(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(y + y0) * W + x0, w,
                    dst.begin() + static_cast<std::ptrdiff_t>(y) * w);
    out->setPixels32(dst);
    out->apply(false);
    return out;
}

// --- Quality boost ---------------------------------------------------------

void ZupJepretHD::BoostRender(bool on) {
    Keadaan& s = st();
    // Makes repeated calls harmless. Without it a second raise would save the raised values as if
    // they were the player's, and a second restore would write old values over newer settings.
    if (s._boost == on) return;
    s._boost = on;
    QualitySettings& q = RenderSystem::quality();
    Camera* cam = s._cam.get();
    // The render layer has no LOD bias or maximum LOD level: those steps are
    // left out and nothing is saved for them.
    if (on) {
        s._bTimeScale = Time::timeScale();
        // Game time stands still during the photo, so samples taken over several frames show the
        // same moment and can be averaged without ghosting.
        Time::setTimeScale(0);
        s._bAniso = q.anisotropicFiltering;
        q.anisotropicFiltering = AnisotropicFiltering::ForceEnable;
        if (cam) {
            s._bAa = cam->antialiasing;
            s._bAaQ = cam->antialiasingQuality;
            cam->antialiasing = CameraAntialiasing::None;
            s._bDepthOpt = cam->depthTextureWanted;
            // The bokeh hook reads the camera's depth texture, so it has to be requested before
            // the samples are drawn.
            cam->depthTextureWanted = true;
        }
        s._urp = true;
        s._bRenderScale = q.renderScale;
        s._bMsaa = q.msaaSamples;
        q.renderScale = 1;
        q.msaaSamples = 4;
        s._bShadowRes = q.shadowResolution;
        q.shadowResolution = Device::systemMemoryMB() < 4000 ? 2048 : 4096;
        return;
    }
    Time::setTimeScale(s._bTimeScale);
    q.anisotropicFiltering = s._bAniso;
    // The camera may have been destroyed since the raise. Its own settings are then skipped, while
    // time and global quality are still restored.
    if (cam) {
        cam->antialiasing = s._bAa;
        cam->antialiasingQuality = s._bAaQ;
        cam->depthTextureWanted = s._bDepthOpt;
    }
    if (s._urp) {
        q.renderScale = s._bRenderScale;
        q.msaaSamples = s._bMsaa;
        if (s._bShadowRes) q.shadowResolution = *s._bShadowRes;
    }
    s._bShadowRes.reset();
    s._urp = false;
}

// Our render layer skips mip levels for every texture alike and has no
// per-texture exemption, so there is nothing to lift around the subject yet.
void ZupJepretHD::TeksturPenuh(bool on, const Vector3&) {
    Keadaan& s = st();
    if (!on) s._teksPenuh.clear();
}

// --- The photo volume ------------------------------------------------------

void ZupJepretHD::BikinVolume(Camera& cam, float fokus, bool blur, bool bokehSiap, float bukaan) {
    Keadaan& s = st();
    hapusVolume();
    // Uses the lowest layer in the camera's volume mask, so that the camera takes the volume into
    // account: a mask with bits 2 and 3 set gives layer 2. An empty mask leaves layer 0.
    int layer = 0;
    for (int i = 0; i < 32; ++i)
        if (cam.volumeLayerMask & (1u << i)) {
            layer = i;
            break;
        }
    GameObject* go = GameObject::create("QalFotoVolume");
    go->setLayer(layer);
    auto* v = go->addComponent<VolumeComponent>();
    v->volume.isGlobal = true;
    v->volume.priority = 1000;
    v->volume.weight = 1;
    v->volume.layer = layer;
    VolumeProfile& p = v->profile();
    if (blur) {
        DepthOfField dof;
        if (bokehSiap) {
            // Our own bokeh blurs the averaged photo later, so the pipeline's depth of field is
            // switched off to avoid blurring twice.
            dof.mode.override(DepthOfFieldMode::Off);
        } else {
            dof.mode.override(DepthOfFieldMode::Bokeh);
            dof.focusDistance.override(std::max(fokus, 0.5f));
            const float setengah = cam.fieldOfView * 0.5f * 3.14159265f / 180.0f;
            // A narrower view gives a longer lens: a field of view of 40 degrees gives 12 /
            // tan(20°), about 33, and 60 degrees gives about 20.8. Extreme views are held between
            // 20 and 300.
            dof.focalLength.override(std::clamp(12.0f / std::tan(setengah), 20.0f, 300.0f));
            dof.aperture.override(bukaan);
        }
        p.depthOfField = dof;
    }
    MotionBlur mb;
    mb.intensity.override(0);
    p.motionBlur = mb;
    s._volume = go;
    s._profil = v->volume.profile;
}

// --- Preparation -----------------------------------------------------------

bool ZupJepretHD::Siapin(Camera& cam, Vector3 focus, const Opsi& o, int& n) {
    Keadaan& s = st();
    try {
        RenderDevice* dev = RenderSystem::device();
        if (!dev) throw std::runtime_error("tidak ada perangkat render");
        const std::uint64_t mb = Device::systemMemoryMB();
        const Input& in = Input::shared();
        s._ukuran = HitungUkuran(in.screenWidth(), in.screenHeight(), o.skalaRender, mb, dev->maxTextureSize());
        const int w = s._ukuran.w, h = s._ukuran.h;
        s._rtBesar = bikinRT("QalFotoBesar", w, h, 24, RenderTextureFormat::RGBA8);
        s._rtAkum = bikinRT("QalFotoAkum", w, h, 0, pakaiHalf(dev) ? RenderTextureFormat::RGBAHalf : RenderTextureFormat::RGBA8);
        dev->clear(s._rtAkum.get(), Color{0, 0, 0, 0});
        const Shader* rata = Shader::find(ShaderRata);
        if (rata && rata->supported()) {
            s._matRata = std::make_shared<Material>(rata);
            s._matRata->setVector("_Langkah", Vector4{0, 0, 0, 0});
        }
        // This has to follow the attempt to create _matRata, because the count depends on whether
        // that material exists.
        n = HitungSampel(o.sampel, mb, s._matRata != nullptr);
        s.sampel = n;
        BoostRender(true);
        // Focus distance is measured along the viewing direction, not in a straight line: a point
        // 5 units away at 60 degrees off axis counts as 2.5. The floor of 0.5 also covers points
        // behind the camera.
        const float fokus = std::max(0.5f, Vector3::dot(focus - cam.transform().position(), cam.transform().forward()));
        s.fokusJarak = fokus;
        bool bokehSiap = false;
        // A false result doesn't fail the photo. It makes BikinVolume turn on the pipeline's depth
        // of field instead.
        if (o.blur) bokehSiap = SiapinBokeh(cam, w, h, fokus, focus, o);
        BikinVolume(cam, fokus, o.blur, bokehSiap, o.bukaanCadangan);
        // Redirected last, so that a failure in an earlier step leaves the camera's target
        // untouched.
        cam.targetTexture = s._rtBesar;
        return true;
    } catch (const std::exception& e) {
        Log::warning(std::string("[FOTO] Gagal nyiapin render: ") + e.what());
        return false;
    }
}

// --- Own depth of field ----------------------------------------------------

bool ZupJepretHD::SiapinBokeh(Camera& cam, int w, int h, float fokus, const Vector3& focusPoint, const Opsi& o) {
    Keadaan& s = st();
    // Drops the hook and target of any earlier preparation, so that no more than one hook is
    // registered at a time.
    BeresBokeh();
    try {
        if (o.bokehKuat <= 0) return false;
        const Shader* sh = Shader::find(ShaderBokeh);
        if (!sh || !sh->supported()) return false;
        RenderDevice* dev = RenderSystem::device();
        RenderTextureFormat f = RenderTextureFormat::RHalf;
        if (!dev || !dev->supportsRenderTextureFormat(f)) {
            f = RenderTextureFormat::RFloat;
            if (!dev || !dev->supportsRenderTextureFormat(f)) return false;
        }
        s._matBokeh = std::make_shared<Material>(sh);
        s._matBokeh->setName("QalFotoBokeh");
        s._rtCoc = bikinRT("QalFotoCoc", w, h, 0, f);
        float r = RentangFokus(fokus);
        if (Transform* p = o.pemainJalan.get(); p && p->gameObject().activeInHierarchy()) {
            const Vector3 pos = p->position();
            // Only a walker within 6 units of the focus widens the sharp range; one farther off
            // may blur with the background. The depth is taken one unit above the walker's
            // position.
            if ((pos - focusPoint).magnitude() <= 6.0f) {
                const float z = Vector3::dot(pos + Vector3::up() - cam.transform().position(), cam.transform().forward());
                r = RentangPejalan(r, fokus, z);
            }
        }
        s._matBokeh->setVector("_Lensa", Vector4{cam.nearClipPlane, cam.farClipPlane, fokus, r});
        const auto k = KuatBokeh(o.bokehKuat, o.studio);
        s._matBokeh->setVector("_Kuat", Vector4{k[0], k[1], k[2], k[3]});
        s._subjek.clear();
        for (const MeshRendererData* m : RenderSystem::gatherFrame().renderers)
            if (m && SubjekSah(*m, focusPoint) && (cam.cullingMask & (1u << (m->layer & 31))))
                if (const auto* c = dynamic_cast<const Component*>(m))
                    s._subjek.push_back({Ref<Component>(const_cast<Component*>(c)), m});
        s._bokehAmbil = false;
        s._bokehAda = false;
        // The hook sees every camera the device finishes, so AmbilKedalaman filters for ours. The
        // id is kept because BeresBokeh needs it to remove the hook.
        s.hookId = dev->addEndCameraHook([](CameraData& c) { AmbilKedalaman(c); });
        s._bokehNempel = true;
        return true;
    } catch (const std::exception& e) {
        Log::warning(std::string("[FOTO] Bokeh ga bisa disiapin: ") + e.what());
        // Undoes whatever was set up before the exception, so that Render doesn't take a leftover
        // _rtCoc for a prepared bokeh.
        BeresBokeh();
        return false;
    }
}

void ZupJepretHD::AmbilKedalaman(CameraData& camera) {
    Keadaan& s = st();
    Camera* cam = s._cam.get();
    // Acts only when a capture was asked for and only for the photo camera drawing into the big
    // target. Mirrors, other cameras and the frames before sampling pass through untouched.
    if (!s._bokehAmbil || !cam || static_cast<CameraData*>(cam) != &camera || !s._rtCoc || !s._rtBesar ||
        !s._matBokeh || camera.targetTexture != s._rtBesar)
        return;
    RenderDevice* dev = RenderSystem::device();
    const std::shared_ptr<RenderTexture> depth = dev ? dev->cameraDepthTexture(camera) : nullptr;
    // Another size (the scene drawn at another scale) waits for a later sample.
    if (!depth || depth->width() != s._rtCoc->width() || depth->height() != s._rtCoc->height()) return;
    std::shared_ptr<RenderTexture> subjek;
    try {
        subjek = KedalamanSubjek(*cam);
        s._matBokeh->setTexture("_SubjekTex", subjek);
        if (!dev->blit(depth.get(), s._rtCoc.get(), s._matBokeh.get(), 0))
            throw std::runtime_error("lingkaran blur ga bisa digambar");
        // Set only after the blit succeeded; Render blurs the photo only if this is true.
        s._bokehAda = true;
    } catch (const std::exception& e) {
        Log::warning(std::string("[FOTO] Kedalaman bokeh gagal: ") + e.what());
    }
    // The device keeps no active target between calls, so there is none to put back.
    s._matBokeh->setTexture("_SubjekTex", nullptr);
    if (subjek) subjek->release();
    // One attempt is enough, whether it worked or failed. Only the early returns above leave the
    // request standing for the next sample.
    s._bokehAmbil = false;
}

// Draws the listed subjects into a target of their own, as large as the blur circle target. The
// caller owns the result and releases it. Failures are thrown, and AmbilKedalaman catches them.
std::shared_ptr<RenderTexture> ZupJepretHD::KedalamanSubjek(const Camera& cam) {
    Keadaan& s = st();
    RenderDevice* dev = RenderSystem::device();
    if (!dev || !s._rtCoc || !s._matBokeh) throw std::runtime_error("bokeh belum siap");
    auto rt = bikinRT("QalFotoSubjek", s._rtCoc->width(), s._rtCoc->height(), 24, s._rtCoc->format());
    // Point filtering keeps values at a subject's edge from being mixed with the cleared
    // background.
    rt->setFilterMode(FilterMode::Point);
    CommandBuffer cb;
    cb.name = "QalFotoSubjek";
    cb.setRenderTarget(rt);
    // Pixels that no subject covers keep the value 10000.
    cb.clearRenderTarget(true, true, Color{10000, 0, 0, 1});
    // Uses the camera's current matrices, including the sample's sub-pixel shift, so the subjects
    // line up with the depth captured in the same sample.
    cb.setViewProjectionMatrices(cam.worldToCameraMatrix(), cam.projectionMatrix());
    for (const Subjek& sj : s._subjek) {
        const Component* c = sj.ref.get();
        if (!c || !sj.data->enabled || !c->gameObject().activeInHierarchy()) continue;
        const Mesh* mesh = sj.data->drawMesh();
        if (!mesh) continue;
        // Draws only submeshes that also have a material: 3 submeshes with 2 materials give 2
        // draws.
        const int n = std::min(mesh->subMeshCount(), static_cast<int>(sj.data->sharedMaterials().size()));
        for (int i = 0; i < n; ++i) cb.drawRenderer(sj.data, s._matBokeh, i, 4);
    }
    const bool ok = dev->execute(cb, &cam);
    cb.clear();
    if (!ok) {
        rt->release();
        throw std::runtime_error("kedalaman subjek ga bisa digambar");
    }
    return rt;
}

// Blurs the averaged photo in three steps: a half-size prefilter with mip levels, the blur itself,
// and a merge with the sharp picture at full size. It returns a new target and leaves the input's
// pixels alone. Null means that a step failed and the caller should keep the sharp photo.
std::shared_ptr<RenderTexture> ZupJepretHD::TerapinBokeh(const std::shared_ptr<RenderTexture>& akum) {
    Keadaan& s = st();
    std::shared_ptr<RenderTexture> prem, blur, hasil;
    Material* mat = s._matBokeh.get();
    try {
        RenderDevice* dev = RenderSystem::device();
        if (!dev || !akum || !mat || !s._rtCoc) throw std::runtime_error("bokeh belum siap");
        const int w = akum->width(), h = akum->height();
        const int hw = Separuh(w), hh = Separuh(h);
        const RenderTextureFormat f = pakaiHalf(dev) ? RenderTextureFormat::RGBAHalf : RenderTextureFormat::RGBA8;
        akum->setWrapMode(WrapMode::Clamp);
        mat->setTexture("_CocTex", s._rtCoc);
        mat->setVector("_Ukuran", Vector4{static_cast<float>(w) / static_cast<float>(h), static_cast<float>(h), 5,
                                          static_cast<float>(h) * 0.5f});
        prem = bikinRT("QalBokehPrem", hw, hh, 0, f, true);
        prem->setFilterMode(FilterMode::Trilinear);
        if (!dev->blit(akum.get(), prem.get(), mat, 1)) throw std::runtime_error("prefilter gagal");
        // The target was made without automatic mip levels, so they must be filled here, after the
        // prefilter and before the blur pass gets this texture.
        if (!dev->generateMips(*prem)) throw std::runtime_error("mipmap prefilter gagal");
        blur = bikinRT("QalBokehBlur", hw, hh, 0, f);
        catatPuncak({prem.get(), blur.get()});
        if (!dev->blit(prem.get(), blur.get(), mat, 2)) throw std::runtime_error("blur gagal");
        // Same format and colour space as the accumulated photo it replaces.
        RenderTextureDescriptor d = akum->descriptor();
        d.depthBits = 0;
        d.useMipMap = false;
        d.autoGenerateMips = false;
        hasil = std::make_shared<RenderTexture>(d);
        hasil->setName("QalFotoAkum");
        hasil->setWrapMode(WrapMode::Clamp);
        catatPuncak({prem.get(), blur.get(), hasil.get()});
        mat->setTexture("_BlurTex", blur);
        if (!dev->blit(akum.get(), hasil.get(), mat, 3)) throw std::runtime_error("gabung gagal");
    } catch (const std::exception& e) {
        Log::warning(std::string("[FOTO] Bokeh gagal, foto tetep tajam: ") + e.what());
        if (hasil) hasil->release();
        hasil.reset();
    }
    // Reached on success and on failure alike: the material lets go of the blur texture before
    // that texture is released.
    if (mat) mat->setTexture("_BlurTex", nullptr);
    if (prem) prem->release();
    if (blur) blur->release();
    return hasil;
}

// Can be called at any time and more than once. The hook goes first, so it can't run against
// targets that have been released.
void ZupJepretHD::BeresBokeh() {
    Keadaan& s = st();
    if (s._bokehNempel) {
        if (RenderDevice* d = RenderSystem::device(); d && s.hookId >= 0) d->removeHook(s.hookId);
        s.hookId = -1;
        s._bokehNempel = false;
    }
    s._bokehAmbil = false;
    s._bokehAda = false;
    s._subjek.clear();
    if (s._rtCoc) s._rtCoc->release();
    s._rtCoc.reset();
    s._matBokeh.reset();
}

// --- Result ----------------------------------------------------------------

std::shared_ptr<Texture2D> ZupJepretHD::BacaRT(const RenderTexture& rt, bool putar) {
    RenderDevice* dev = RenderSystem::device();
    if (!dev) throw std::runtime_error("tidak ada perangkat render");
    auto px = dev->readPixels32(&rt);
    // A short or empty read is refused here, since the pixels are about to fill a texture of
    // exactly this size.
    if (!px || static_cast<int>(px->size()) != rt.width() * rt.height()) throw std::runtime_error("baca piksel gagal");
    auto t = std::make_shared<Texture2D>(rt.width(), rt.height(), false);
    t->setName("FotoZUP");
    for (Color32& c : *px) c.a = 255;  // 24-bit: no alpha
    t->setPixels32(*px);
    if (putar) t = Putar(*t);
    t->apply(false);
    return t;
}

// Copies the accumulator, which may be half-float, into an RGBA8 target that can be read back as
// 8-bit pixels. Grain is added on the way only if the averaging material exists and o.bintik is
// above 0. Errors are logged and become null.
std::shared_ptr<Texture2D> ZupJepretHD::AmbilHasil(const Opsi& o) {
    Keadaan& s = st();
    try {
        RenderDevice* dev = RenderSystem::device();
        if (!dev || !s._rtAkum) throw std::runtime_error("hasil ga ada");
        auto hasil = bikinRT("QalFotoHasil", s._rtAkum->width(), s._rtAkum->height(), 0, RenderTextureFormat::RGBA8);
        bool ok = false;
        if (s._matRata && o.bintik > 0) {
            s._matRata->setFloat("_Tajam", 0);
            s._matRata->setFloat("_Jernih", 0);
            s._matRata->setFloat("_Grain", o.bintik);
            ok = dev->blit(s._rtAkum.get(), hasil.get(), s._matRata.get(), 1);
        } else {
            ok = dev->blit(s._rtAkum.get(), hasil.get());
        }
        if (!ok) throw std::runtime_error("blit gagal");
        auto t = BacaRT(*hasil, o.putar);
        hasil->release();
        return t;
    } catch (const std::exception& e) {
        Log::warning(std::string("[FOTO] Gagal ngambil hasil: ") + e.what());
        return nullptr;
    }
}

// Ends a render from whatever stage it reached; each step copes with parts that were never
// created. Render, its guard and Beres all come through here.
void ZupJepretHD::BeresRender() {
    Keadaan& s = st();
    if (Camera* cam = s._cam.get()) {
        // The camera's target is cleared only if it is still ours, so a target set by someone else
        // in the meantime survives.
        if (cam->targetTexture == s._rtBesar) cam->targetTexture = nullptr;
        cam->resetProjectionMatrix();
    }
    // Must run while _cam is still set, because the camera's own settings are restored through it.
    BoostRender(false);
    TeksturPenuh(false, s.fokusTitik);
    hapusVolume();
    BeresBokeh();
    if (s._rtBesar) s._rtBesar->release();
    if (s._rtAkum) s._rtAkum->release();
    s._rtBesar.reset();
    s._rtAkum.reset();
    s._matRata.reset();
    s._cam = nullptr;
    s.Lagi = false;
}

void ZupJepretHD::Beres() {
    // Raised before the cleanup, so a suspended Render finds itself out of date, touches nothing
    // shared when it resumes and reports null.
    ++st()._gen;
    BeresRender();
}

// --- The routine -----------------------------------------------------------

Routine ZupJepretHD::Render(Ref<Camera> camera, Vector3 focus, std::optional<Opsi> opsiIn, Selesai done) {
    Keadaan& s = st();
    const Opsi o = opsiIn ? std::move(*opsiIn) : Opsi{};
    if (s.Lagi || !camera.get()) {
        if (done) done(nullptr);
        co_return;
    }
    s.Lagi = true;
    const int gen = ++s._gen;
    s._cam = camera;
    s.fokusTitik = focus;
    s.sampel = 0;
    s.puncak = 0;
    TeksturPenuh(true, focus);
    // A camera its owner destroyed mid-render counts as no longer wanted.
    auto masih = [&s, gen, &camera, &o] { return s._gen == gen && camera.get() && (!o.lanjut || o.lanjut()); };
    // Whatever way the routine ends (also when its owner goes away mid-step),
    // the raised state is put back while this render is still the current one.
    struct Bereskan {
        int gen;
        bool jalan = true;
        // Runs when the routine's frame is destroyed, even in the middle of a wait. The generation
        // check stops an old routine from tearing down a newer render.
        ~Bereskan() {
            if (jalan && st()._gen == gen) BeresRender();
        }
    } bereskan{gen};

    co_await nextFrame();
    std::shared_ptr<Texture2D> hasil;
    int n = 1;
    bool siap = false;
    if (masih()) siap = Siapin(*camera.get(), focus, o, n);
    if (siap) {
        const int w = s._rtBesar->width(), h = s._rtBesar->height();
        {
            const Camera* c = camera.get();
            s.proyeksiFoto = Matrix4x4::perspective(c->fieldOfView, static_cast<float>(w) / h, c->nearClipPlane,
                                                   c->farClipPlane);
        }
        for (int i = 0; i < 2; ++i)
            if (masih()) co_await endOfFrame();
        // Asked for only now, so the hook ignores the waiting frames above and captures depth from
        // a real sample.
        s._bokehAmbil = s._rtCoc != nullptr;
        for (int k = 1; k <= n && masih(); ++k) {
            Camera* cam = camera.get();
            if (n > 1) {
                Matrix4x4 p = s.proyeksiFoto;
                // Shifts the picture by less than a pixel so that the average smooths edges. The
                // screen spans 2 units in clip space, so 2 / w is one pixel: Halton values from 0
                // to 1 become shifts of half a pixel either way. For k = 1 the x value is 0.5 and
                // the shift in x is 0.
                p(0, 2) -= (Halton(k, 2) - 0.5f) * 2.0f / w;
                p(1, 2) -= (Halton(k, 3) - 0.5f) * 2.0f / h;
                cam->setProjectionMatrix(p);
            }
            // Views the picture samples (a mirror drawn before this camera) are refreshed first.
            for (Camera* c : Camera::allCameras())
                if (c != cam && c->targetTexture && c->depth < cam->depth) c->render();
            const bool digambar = cam->render();
            co_await endOfFrame();
            RenderDevice* dev = RenderSystem::device();
            // Things may have changed during the wait, so everything is checked again before the
            // sample is used.
            if (!digambar || !masih() || !s._rtBesar || !s._rtAkum || !dev) break;
            if (s._matRata) {
                // A weight of 1/k is that of a running mean: the first sample counts fully, the
                // second for 1/2 and the third for 1/3, which leaves each of the three with an
                // equal share.
                s._matRata->setFloat("_Bobot", 1.0f / static_cast<float>(k));
                dev->blit(s._rtBesar.get(), s._rtAkum.get(), s._matRata.get());
            } else {
                dev->blit(s._rtBesar.get(), s._rtAkum.get());
            }
            if (o.progres) o.progres(static_cast<float>(k) / static_cast<float>(n));
        }
        // A stale routine leaves the camera to the newer render.
        if (Camera* cam = camera.get(); cam && s._gen == gen) {
            cam->targetTexture = nullptr;
            cam->resetProjectionMatrix();
        }
        if (masih() && s._bokehAda) {
            // The samples are done: the big target goes before the blur's targets are made.
            catatPuncak({});
            if (s._rtBesar) s._rtBesar->release();
            s._rtBesar.reset();
            if (auto b = TerapinBokeh(s._rtAkum)) {
                // The blurred target takes the accumulator's place, so AmbilHasil reads it without
                // knowing about the blur. If the blur returned null, the sharp accumulator simply
                // stays.
                s._rtAkum->release();
                s._rtAkum = b;
            }
        }
        if (masih() && !s._bokehAda && s._rtCoc)
            Log::warning("[FOTO] Kedalaman kamera ga kebaca, foto jadi tanpa bokeh (tetep tajam).");
        if (masih()) hasil = AmbilHasil(o);
        // Cropping comes after AmbilHasil has done any quarter turn, so the aspect refers to the
        // picture as the player sees it.
        if (hasil && o.potongAspek > 0) hasil = Potong(hasil, o.potongAspek);
    }
    bereskan.jalan = false;
    // Settings and game time come back before the watermark step, which needs none of the render
    // state. From here on Lagi is false and another Render may start; that raises the generation,
    // and this photo is then dropped.
    if (s._gen == gen) BeresRender();
    if (hasil && o.watermark && masih()) {
        // The slot is shared with the callback, so it stays valid for as long as either side holds
        // it.
        auto jadi = std::make_shared<std::shared_ptr<Texture2D>>();
        Selesai terima = [jadi](std::shared_ptr<Texture2D> t) { *jadi = std::move(t); };
        co_await ZupWatermark::Tempel(hasil, terima);
        // If the watermark yields nothing, the photo is delivered without it.
        if (*jadi) hasil = *jadi;
    }
    if (!masih()) hasil.reset();
    // Announced only for a photo that is really delivered, and before done receives it.
    if (hasil && FotoDibuat) FotoDibuat();
    if (done) done(hasil);
}

// --- Gallery ---------------------------------------------------------------

void ZupJepretHD::SimpanKeGaleri(std::shared_ptr<Texture2D> foto, std::function<void(const std::string&)> status) {
    if (!foto) return;
    pixel::Image img;
    img.width = foto->width();
    img.height = foto->height();
    img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
    const std::vector<Color32> px = foto->getPixels32();
    for (int y = 0; y < img.height; ++y)  // texture rows run bottom-up, files top-down
        for (int x = 0; x < img.width; ++x) {
            // Flips the rows: in a picture 4 rows high, file row 0 comes from texture row 3.
            const Color32& c = px[static_cast<size_t>(img.height - 1 - y) * img.width + x];
            uint8_t* p = img.at(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    auto jpg = ImageCodec::encodeJpeg(img, 95);
    const std::time_t tt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&tt, &lokal);
    // The name takes 23 characters and a terminating zero, so 32 bytes are enough.
    char nama[32];
    std::strftime(nama, sizeof nama, "ZUP_%Y%m%d_%H%M%S.jpg", &lokal);
    // Holds its own copy of status, because the gallery callbacks may use it after this function
    // has returned.
    auto lapor = [status](const char* teks) {
        if (status) status(ZupBahasa::T(teks));
    };
    lapor("NYIMPEN...");
    const std::string bytes = jpg.value_or(std::string());
    const std::string file = nama;
    // The bytes and the file name are captured by value for the same reason: the locals may be
    // gone by the time permission is answered.
    Gallery::shared().requestPermission(MediaAccess::Write, MediaType::Image, [lapor, bytes, file](GalleryPermission p) {
        if (p != GalleryPermission::Granted) {
            lapor("IZIN DITOLAK");
            return;
        }
        Gallery::shared().saveImage(bytes, "Zup", file, [lapor](bool ok, const std::string& path) {
            if (ok) Log::info("[Foto] tersimpan: " + path);
            lapor(ok ? "TERSIMPAN DI GALERI!" : "GAGAL NYIMPEN");
        });
    });
}

}  // namespace zup::game
