#include "game/photo/ZupJepretHD.h"

#include <algorithm>
#include <cmath>

#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game {
namespace {

unsigned long long sekarang = 0;  // the render allowed to go on
bool jalan = false;

// A soft light corner mark, so a shared photo shows where it came from.
void tandai(Texture2D& t) {
    const int w = t.width(), h = t.height();
    const int bw = std::max(8, w / 12), bh = std::max(4, h / 40), m = std::max(4, w / 60);
    for (int y = m; y < m + bh && y < h; ++y)
        for (int x = w - m - bw; x < w - m; ++x) {
            if (x < 0) continue;
            Color c = t.getPixel(x, y);
            c = Color{c.r + (1 - c.r) * 0.35f, c.g + (1 - c.g) * 0.35f, c.b + (1 - c.b) * 0.35f, 1};
            t.setPixel(x, y, c);
        }
}

}  // namespace

bool ZupJepretHD::Sibuk() { return jalan; }

void ZupJepretHD::Beres() {
    ++sekarang;
    jalan = false;
}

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

std::shared_ptr<Texture2D> ZupJepretHD::Potong(const Texture2D& src, float aspect) {
    const int w = src.width(), h = src.height();
    int cw = w;
    if (aspect > 0) cw = std::clamp(static_cast<int>(std::lround(h * aspect)), 1, w);
    const int x0 = (w - cw) / 2;
    auto out = std::make_shared<Texture2D>(cw, h, false);
    const std::vector<Color32> px = src.getPixels32();
    std::vector<Color32> dst(static_cast<size_t>(cw) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < cw; ++x)
            dst[static_cast<size_t>(y) * cw + x] = px[static_cast<size_t>(y) * w + x0 + x];
    out->setPixels32(dst);
    return out;
}

Routine ZupJepretHD::Render(Ref<Camera> camera, Vector3 focus, Opsi opsi, Selesai done) {
    (void)focus;
    Camera* cam0 = camera.get();
    if (jalan || !cam0) {
        Log::warning(cam0 ? "[JepretHD] render lain masih jalan" : "[JepretHD] kamera ga ada");
        if (done) done(nullptr);
        co_return;
    }
    const unsigned long long id = ++sekarang;
    jalan = true;
    auto masihJalan = [&]() { return sekarang == id && camera.get() && (!opsi.lanjut || opsi.lanjut()); };
    std::shared_ptr<Texture2D> hasil;
    // One accumulated sample: the picture is taken on the frame after the
    // shutter, when the panel is already hidden.
    co_await nextFrame();
    if (masihJalan()) {
        Camera* cam = camera.get();
        RenderDevice* device = RenderSystem::device();
        const Input& in = Input::shared();
        const float s = std::clamp(opsi.skalaRender, 0.25f, 4.0f);
        const int w = std::clamp(static_cast<int>(std::lround(in.screenWidth() * s)), 16, 4096);
        const int h = std::clamp(static_cast<int>(std::lround(in.screenHeight() * s)), 16, 4096);
        if (device) {
            auto rt = std::make_shared<RenderTexture>(w, h, 24);
            rt->setName("ZupJepretHD");
            // Views the picture samples (a mirror drawn before this camera) are refreshed first.
            for (Camera* c : Camera::allCameras())
                if (c != cam && c->targetTexture && c->depth < cam->depth) c->render();
            std::shared_ptr<RenderTexture> lama = cam->targetTexture;
            cam->targetTexture = rt;
            const bool ok = cam->render();
            cam->targetTexture = lama;
            auto px = ok ? device->readPixels32(rt.get()) : std::nullopt;
            if (px && static_cast<int>(px->size()) == w * h) {
                auto t = std::make_shared<Texture2D>(w, h, false);
                t->setName("FotoHD");
                t->setPixels32(*px);
                hasil = opsi.potongAspek > 0 ? Potong(*t, opsi.potongAspek) : t;
                if (opsi.watermark) tandai(*hasil);
                hasil->apply();
            } else {
                Log::warning("[JepretHD] render gagal");
            }
        } else {
            Log::warning("[JepretHD] tidak ada perangkat render");
        }
        if (opsi.progres && masihJalan()) opsi.progres(1.0f);
    }
    if (!masihJalan()) hasil.reset();
    if (sekarang == id) jalan = false;
    if (hasil && FotoDibuat) FotoDibuat();
    if (done) done(hasil);
}

}  // namespace zup::game
