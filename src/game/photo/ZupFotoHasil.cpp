#include "game/photo/ZupFotoHasil.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "game/photo/ZupFotoAlat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gallery/Gallery.h"
#include "platform/image/Image.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace zup::game {
namespace {

constexpr float LebarThumb = 300;

std::shared_ptr<UiTexture> keUi(const Texture2D& t) {
    const std::vector<Color32> px = t.getPixels32();
    std::vector<uint8_t> rgba(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        rgba[i * 4] = px[i].r;
        rgba[i * 4 + 1] = px[i].g;
        rgba[i * 4 + 2] = px[i].b;
        rgba[i * 4 + 3] = 255;
    }
    return UiTexture::create(t.width(), t.height(), std::move(rgba), "ZupFotoHasil");
}

pixel::Image keGambar(const Texture2D& t) {
    pixel::Image img;
    img.width = t.width();
    img.height = t.height();
    img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
    const std::vector<Color32> px = t.getPixels32();
    for (int y = 0; y < img.height; ++y)  // texture rows run bottom-up, files top-down
        for (int x = 0; x < img.width; ++x) {
            const Color32& c = px[static_cast<size_t>(img.height - 1 - y) * img.width + x];
            uint8_t* p = img.at(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    return img;
}

}  // namespace

ZupFotoHasil* ZupFotoHasil::Pasang(Transform& parent, std::shared_ptr<Font> font, float kananX, float bawahY) {
    RectTransform* r = RectTransform::create("ZupFotoHasil_", &parent);
    ZupFotoAlat::Penuh(*r);
    auto* h = r->gameObject().addComponent<ZupFotoHasil>();
    r->gameObject().setName("ZupFotoHasil_" + std::to_string(h->instanceId()));
    h->font_ = std::move(font);
    h->bangun(kananX, bawahY);
    return h;
}

void ZupFotoHasil::bangun(float kananX, float bawahY) {
    Ref<ZupFotoHasil> self = this;
    RectTransform* g = ZupFotoAlat::Anak(transform(), "Grup");
    g->setAnchors(Vector2(1, 0), Vector2(1, 0));
    g->setPivot(Vector2(1, 0));
    g->setSizeDelta(Vector2(LebarThumb, LebarThumb * 9 / 16));
    g->setAnchoredPosition(Vector2(-kananX, bawahY));
    grup = g;
    cg_ = g->gameObject().addComponent<CanvasGroup>();
    RectTransform* bingkai = ZupFotoAlat::Gambar(g->transform(), "Bingkai", Color::white());
    ZupFotoAlat::Penuh(*bingkai);
    bingkai->gameObject().getComponent<Image>()->setRaycastTarget(true);
    auto* b = bingkai->gameObject().addComponent<Button>();
    b->onClick().addListener([self] {
        if (ZupFotoHasil* h = self.get()) h->BukaBesar();
    });
    RectTransform* tr = ZupFotoAlat::Anak(bingkai->transform(), "Thumb");
    ZupFotoAlat::Penuh(*tr);
    tr->setOffsetMin(Vector2(6, 6));
    tr->setOffsetMax(Vector2(-6, -6));
    thumb_ = tr->gameObject().addComponent<RawImage>();
    thumb_->setRaycastTarget(false);
    // The large view covers the screen; a tap closes it.
    RectTransform* bs = ZupFotoAlat::Gambar(transform(), "Besar", Color{0, 0, 0, 0.92f});
    ZupFotoAlat::Penuh(*bs);
    bs->gameObject().getComponent<Image>()->setRaycastTarget(true);
    bs->gameObject().addComponent<Button>()->onClick().addListener([self] {
        if (ZupFotoHasil* h = self.get()) h->TanganiBack();
    });
    RectTransform* bi = ZupFotoAlat::Anak(bs->transform(), "Foto");
    bi->setAnchors(Vector2(0.1f, 0.1f), Vector2(0.9f, 0.9f));
    bi->setOffsetMin(Vector2(0, 0));
    bi->setOffsetMax(Vector2(0, 0));
    besar_ = bi->gameObject().addComponent<RawImage>();
    besar_->setRaycastTarget(false);
    besarGo_ = &bs->gameObject();
    bs->gameObject().setActive(false);
    g->gameObject().setActive(false);
}

void ZupFotoHasil::TampilFoto(std::shared_ptr<Texture2D> foto) {
    if (!foto) return;
    foto_ = std::move(foto);
    const pixel::Image img = keGambar(*foto_);
    jpeg_ = ImageCodec::encodeJpeg(img, 95).value_or(std::string());
    jalur_.clear();
    auto ui = keUi(*foto_);
    const float aspek = static_cast<float>(foto_->width()) / std::max(foto_->height(), 1);
    if (RectTransform* g = grup.get()) {
        g->setSizeDelta(Vector2(aspek >= 1 ? LebarThumb : LebarThumb * 0.6f, (aspek >= 1 ? LebarThumb : LebarThumb * 0.6f) / aspek));
        g->gameObject().setActive(true);
    }
    if (RawImage* t = thumb_.get()) t->setTexture(ui);
    if (RawImage* t = besar_.get()) t->setTexture(ui);
    if (CanvasGroup* c = cg_.get()) c->setAlpha(0);
    animT_ = 0;
    if (jpeg_.empty()) {
        Log::warning("[FotoHasil] JPEG gagal dibuat");
        return;
    }
    Ref<ZupFotoHasil> self = this;
    const std::string nama = NamaBerkas(std::chrono::system_clock::now());
    const std::string bytes = jpeg_;
    auto simpan = [self, nama, bytes] {
        Gallery::shared().saveImage(bytes, ALBUM, nama, [self](bool ok, const std::string& path) {
            if (!ok) {
                Log::warning("[FotoHasil] gagal simpan ke galeri");
                return;
            }
            Log::info("[FotoHasil] tersimpan " + path);
            if (ZupFotoHasil* h = self.get()) h->jalur_ = path;
        });
    };
    Gallery& g = Gallery::shared();
    if (g.checkPermission(MediaAccess::Write, MediaType::Image) == GalleryPermission::Granted) {
        simpan();
        return;
    }
    g.requestPermission(MediaAccess::Write, MediaType::Image, [simpan](GalleryPermission p) {
        if (p == GalleryPermission::Granted) simpan();
        else Log::warning("[FotoHasil] izin galeri ditolak, foto tidak disimpan");
    });
}

std::string ZupFotoHasil::NamaBerkas(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm lokal{};
    localtime_r(&tt, &lokal);
    char buf[32];
    std::strftime(buf, sizeof buf, "ZUP_%Y%m%d_%H%M%S.jpg", &lokal);
    return buf;
}

const RawImage* ZupFotoHasil::thumb() const { return thumb_.get(); }

void ZupFotoHasil::update() {
    if (animT_ >= 1) return;
    animT_ = std::min(1.0f, animT_ + Time::unscaledDeltaTime() / 0.25f);
    if (CanvasGroup* c = cg_.get()) c->setAlpha(animT_);
}

void ZupFotoHasil::BukaBesar() {
    if (!foto_) return;
    if (GameObject* b = besarGo_.get()) b->setActive(true);
}

void ZupFotoHasil::Sembunyi() {
    if (RectTransform* g = grup.get()) g->gameObject().setActive(false);
    if (GameObject* b = besarGo_.get()) b->setActive(false);
    if (RawImage* t = thumb_.get()) t->setTexture(nullptr);
    if (RawImage* t = besar_.get()) t->setTexture(nullptr);
    foto_.reset();
    jpeg_.clear();
    jalur_.clear();
}

void ZupFotoHasil::Redup(bool redup) {
    if (CanvasGroup* c = cg_.get()) {
        c->setAlpha(redup ? 0.0f : 1.0f);
        c->setBlocksRaycasts(!redup);
        c->setInteractable(!redup);
    }
    if (!redup) animT_ = 1;
}

bool ZupFotoHasil::TanganiBack() {
    if (GameObject* p = popup_.get(); p && p->activeSelf()) {
        p->setActive(false);
        return true;
    }
    if (GameObject* b = besarGo_.get(); b && b->activeSelf()) {
        b->setActive(false);
        return true;
    }
    return false;
}

bool ZupFotoHasil::AdaPopup() const {
    const GameObject* p = popup_.get();
    const GameObject* b = besarGo_.get();
    return (p && p->activeSelf()) || (b && b->activeSelf());
}

bool ZupFotoHasil::Tampil() const {
    const RectTransform* g = grup.get();
    return g && g->gameObject().activeSelf();
}

}  // namespace zup::game
