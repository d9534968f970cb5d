/*
 * Composes a stamped copy of a photo by rendering a temporary canvas offscreen and reading the
 * pixels back. Tempel answers a missing photo at once and passes a real one to TempelJalan on the
 * shared component, which builds the camera, target and canvas, has Susun lay out the mark, waits
 * for the frame to end, then renders and reads. Susun takes its text from NamaSaya and Pendekkan
 * and its pill and shadow sprites from alpha maps computed here. The callback receives the new
 * picture, or null when a step failed, after the temporary objects are gone.
 */
#include "game/photo/ZupWatermark.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "game/photo/QalFontFoto.h"
#include "game/photo/ZupFotoAlat.h"
#include "game/photo/ZupJepretHD.h"
#include "game/shell/ZupLite.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"
#include "game/shell/ShellUi.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

Ref<ZupWatermark> instance;

// The early return for blank text is needed because substr would throw on npos. For example, "
// Adi " gives a = 2 and b = 4, so three characters are kept.
std::string rapikan(std::string s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Expects sisi * sisi alpha values. The colour is plain white, so the Image that shows the sprite
// decides the tint. The border is the same on all four sides and marks the part that keeps its
// shape when the sprite is stretched.
std::shared_ptr<Sprite> spriteDari(const std::vector<uint8_t>& alpha, int sisi, float border, const char* nama) {
    std::vector<uint8_t> rgba(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = alpha[i];
    }
    auto tex = UiTexture::create(sisi, sisi, std::move(rgba), nama);
    auto sp = Sprite::create(tex, Rect{0, 0, static_cast<float>(sisi), static_cast<float>(sisi)}, {0.5f, 0.5f}, 100.0f,
                             Vector4{border, border, border, border}, nama);
    return sp;
}

// From the top-right: the element's top-right corner that far left and down.
void dariKananAtas(RectTransform& r, float x, float y, float w, float h) {
    r.setAnchors(Vector2(1, 1), Vector2(1, 1));
    r.setPivot(Vector2(1, 1));
    // Anchored positions grow right and up, so both offsets are negated to count inwards from the
    // corner. A negative x or y therefore pushes the element past the photo's edge, which the
    // shadows rely on.
    r.setAnchoredPosition(Vector2(-x, -y));
    r.setSizeDelta(Vector2(w, h));
}

void dariKiriBawah(RectTransform& r, float x, float y, float w, float h) {
    r.setAnchors(Vector2(0, 0), Vector2(0, 0));
    r.setPivot(Vector2(0, 0));
    r.setAnchoredPosition(Vector2(x, y));
    r.setSizeDelta(Vector2(w, h));
}

// Rich text is off so that a name containing tags appears as typed. With wrapping and auto size
// off, preferredWidth gives the length of the single line, which Susun needs for its layout.
Text* teks(RectTransform& parent, const std::string& nama, const std::shared_ptr<Font>& font, const std::string& isi,
           float ukuran, const Color& warna) {
    Text* t = ZupFotoAlat::Teks(nama, parent, font);
    t->setRichText(false);
    t->setAutoSize(false);
    t->setFontSize(ukuran);
    t->setWordWrapping(false);
    t->setOverflowMode(TextOverflowMode::Overflow);
    t->setRaycastTarget(false);
    t->setAlignment(TextAlignment::MidlineLeft);
    t->setColor(warna);
    t->setText(isi);
    return t;
}

// The dark outline of the name (our text draws its own outline, no material copy needed).
void garisTepi(Text& t) {
    t.setOutlineWidth(0.2f);
    t.setOutlineColor(Color{0.02f, 0.03f, 0.08f, 0.85f});
}

// Goes through the whole subtree, because the camera draws one layer only and a child left on
// another would be missing from the picture.
void lapisi(Transform& t, int layer) {
    t.gameObject().setLayer(layer);
    for (size_t i = 0; i < t.childCount(); ++i) lapisi(*t.getChild(i), layer);
}

// Keeps other cameras' effects off the mark: the camera gets a volume layer of its own.
void matiinEfek(Camera& cam) {
    // Collects the volume layers that other cameras read, then takes the highest free one from 31
    // down to 8. If others use 31 and 30, this camera gets 29; if none is free, it stays with 31.
    uint32_t dipakai = 0;
    for (Camera* c : Camera::allCameras())
        if (c != &cam) dipakai |= c->volumeLayerMask;
    int layer = 31;
    for (int l = 31; l >= 8; --l)
        if (!(dipakai & (1u << l))) {
            layer = l;
            break;
        }
    GameObject* go = GameObject::create("ZUP_WatermarkVolume", &cam.transform());
    go->setLayer(layer);
    auto* v = go->addComponent<VolumeComponent>();
    v->volume.isGlobal = true;
    v->volume.priority = 10000;
    v->volume.weight = 1;
    v->volume.layer = layer;
    // Keeps a reference to the volume's profile and lets go of it when the object is destroyed.
    go->addComponent<HapusProfil>()->profil = v->volume.profile;
    cam.volumeLayerMask = 1u << layer;
}

}  // namespace

// Creates the component when there is no live one, and keeps its object across scene loads.
ZupWatermark& ZupWatermark::I() {
    if (ZupWatermark* w = instance.get()) return *w;
    GameObject* go = GameObject::create("ZUP_Watermark");
    dontDestroyOnLoad(go);
    ZupWatermark* w = go->addComponent<ZupWatermark>();
    instance = w;
    return *w;
}

// Tries the NamaOnline hook first, then two stored preferences, treating blank text as missing at
// each step. A result equal to the KodeTeman value or to "Player" counts as no name, and Susun
// then leaves out the whole name row.
std::string ZupWatermark::NamaSaya() {
    std::string n = NamaOnline ? NamaOnline() : std::string();
    if (rapikan(n).empty()) n = PreferenceStore::shared().getString("PlayerNickname");
    if (rapikan(n).empty()) n = PreferenceStore::shared().getString("PlayerName");
    n = rapikan(n);
    const std::string kode = KodeTeman ? KodeTeman() : std::string();
    if ((!kode.empty() && n == kode) || n == "Player") return {};
    return n;
}

std::string ZupWatermark::Pendekkan(const std::string& nama) {
    // Code points start at every byte that is not a continuation byte.
    std::vector<size_t> awal;
    for (size_t i = 0; i < nama.size(); ++i)
        if ((static_cast<unsigned char>(nama[i]) & 0xC0) != 0x80) awal.push_back(i);
    if (awal.size() <= 18) return nama;
    // awal[17] is the byte offset of the 18th code point, so the cut can't split a multi-byte
    // character. With 20 plain letters it is 17: seventeen letters stay, and the ellipsis makes
    // eighteen.
    return nama.substr(0, awal[17]) + "\xE2\x80\xA6";
}

// The result is photo pixels per canvas unit. A 2160 x 3840 photo gives 2, and dividing by it
// yields a canvas of 1080 x 1920 units.
float ZupWatermark::SkalaKanvas(int w, int h) { return static_cast<float>(std::min(w, h)) / 1080.0f; }

std::vector<uint8_t> ZupWatermark::AlphaPil() {
    constexpr int S = 66;
    std::vector<uint8_t> a(static_cast<size_t>(S) * S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Distance to a 2 x 2 pixel core in the middle, which gives a disc of radius 32 around
            // it. The added 0.5 spreads the edge over one pixel: at distance 31.5 the alpha is
            // still full, at 32.5 it is zero.
            const float dx = px - std::clamp(px, 32.0f, 34.0f), dy = py - std::clamp(py, 32.0f, 34.0f);
            const float t = std::clamp(32.0f - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            a[static_cast<size_t>(y) * S + x] = static_cast<uint8_t>(ZupJepretHD::Bulat(255.0 * t));
        }
    return a;
}

std::vector<uint8_t> ZupWatermark::AlphaBayangan() {
    constexpr int S = 128;
    std::vector<uint8_t> a(static_cast<size_t>(S) * S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float dx = std::max({60.0f - px, px - 68.0f, 0.0f}), dy = std::max({60.0f - py, py - 68.0f, 0.0f});
            const float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / 60.0f, 0.0f, 1.0f);
            // t falls from 1 at the 8 pixel core to 0 sixty pixels out, and the cubic eases both
            // ends so that no rim shows. At 30 pixels t is 0.5 and the alpha half; at 45 pixels t
            // is 0.25 and the alpha about 0.16.
            a[static_cast<size_t>(y) * S + x] = static_cast<uint8_t>(ZupJepretHD::Bulat(255.0 * t * t * (3 - 2 * t)));
        }
    return a;
}

std::shared_ptr<Sprite> ZupWatermark::SpPil() {
    static std::shared_ptr<Sprite> sp;
    // Built on first use and kept from then on. The border of 32 on a 66 pixel sprite leaves the 2
    // pixel core as the part that stretches.
    if (!sp) sp = spriteDari(AlphaPil(), 66, 32, "ZupWmPil");
    return sp;
}

std::shared_ptr<Sprite> ZupWatermark::SpBayangan() {
    static std::shared_ptr<Sprite> sp;
    // Here a border of 60 on 128 pixels leaves the 8 pixel core to stretch, so the soft falloff
    // stays in the borders.
    if (!sp) sp = spriteDari(AlphaBayangan(), 128, 60, "ZupWmBayangan");
    return sp;
}

void ZupWatermark::Susun(RectTransform& isi, bool portrait) {
    while (isi.transform().childCount() > 0) {
        Transform* c = isi.transform().getChild(isi.transform().childCount() - 1);
        // Detaching first makes childCount drop, which is what ends this loop.
        c->setParent(nullptr, false);
        destroyImmediate(&c->gameObject());
    }
    const float b = portrait ? 0.85f : 1.0f;
    std::shared_ptr<Font> font;
    if (auto f = QalFontFoto::Muat()) font = f->judul;
    if (!font) font = Font::defaultFont();
    const std::shared_ptr<Sprite> logo =
        SpriteLoader::load(ZupLite::Aktif() ? "QalFoto/KvdLogoWatermark" : "QalFoto/ZupLogoWatermark");
    const std::string nama = Pendekkan(NamaSaya());
    bool kreator = false;
    // A hook that throws costs only the chip; the rest of the mark is still laid out.
    try {
        kreator = Kreator && Kreator();
    } catch (const std::exception&) {
        kreator = false;
    }
    const float m = 36 * b, tinggiBaris = 50 * b;
    // d is the width of the name block without the margin. It stays 0 when there is no name, and
    // then the right-hand shadow is skipped too.
    float d = 0, bawahBaris = m;
    if (!nama.empty()) {
        float kanan = m;
        if (kreator) {
            RectTransform* chip = ZupFotoAlat::Gambar(isi, "ChipCreator", Color::fromColor32(Emas), SpPil());
            // The pill's two 32 pixel borders add up to 64, and this multiplier shrinks them to
            // the chip's height of 34 * b, so the ends come out as half circles.
            chip->gameObject().getComponent<Image>()->setPixelsPerUnitMultiplier(64 / (34 * b));
            Text* c = teks(isi, "Creator", font, "CREATOR", 25 * b, Color::fromColor32(Color32{42, 26, 0, 255}));
            c->setAlignment(TextAlignment::Center);
            const float lebar = c->preferredWidth() + 22 * b, tinggi = 34 * b;
            // Centres the chip in the taller name row: at b = 1 it starts (50 - 34) / 2 = 8 units
            // below the row's top.
            dariKananAtas(*chip, m, m + (tinggiBaris - tinggi) / 2, lebar, tinggi);
            dariKananAtas(*ZupFotoAlat::Rect(*c), m, m + (tinggiBaris - tinggi) / 2, lebar, tinggi);
            // The name ends to the left of the chip with a gap of 12 * b. For a chip 120 wide at b
            // = 1 that is 36 + 12 + 120 = 168 from the right edge.
            kanan = m + 12 * b + lebar;
        }
        Text* t = teks(isi, "Nama", font, nama, 46 * b, Color::white());
        t->setFontStyle(static_cast<FontStyles>(static_cast<uint32_t>(FontStyles::Bold) |
                                                static_cast<uint32_t>(FontStyles::Italic)));
        garisTepi(*t);
        t->setAlignment(TextAlignment::MidlineRight);
        // Measured after size and style are set, because both change the width. The box gets 10
        // units of slack.
        const float lebarNama = t->preferredWidth();
        dariKananAtas(*ZupFotoAlat::Rect(*t), kanan, m, lebarNama + 10, tinggiBaris);
        d = std::max(d, kanan + lebarNama - m);
        bawahBaris = m + tinggiBaris;
    }
    if (d > 0) {
        RectTransform* s = ZupFotoAlat::Gambar(isi, "BayanganKanan", Color{0.01f, 0.03f, 0.09f, 0.5f}, SpBayangan());
        s->gameObject().getComponent<Image>()->setPixelsPerUnitMultiplier(0.75f);
        // Starts 90 * b outside the corner, so of the extra 160 * b in width 70 * b reaches past
        // the text, and of the extra 140 * b in height 50 * b reaches below the row.
        dariKananAtas(*s, -90 * b, -90 * b, m + d + 160 * b, bawahBaris + 140 * b);
        // Siblings are drawn in order, so the shadow has to come first to lie behind the text.
        s->transform().setAsFirstSibling();
    }
    if (logo && logo->rect().height > 0) {
        // Fits the logo by height, then caps its width with the aspect ratio kept. At b = 1 a 600
        // x 150 logo starts at 600 wide, exceeds 380 and ends as 380 x 95.
        float h = 150 * b, w = h * logo->rect().width / logo->rect().height;
        if (w > 380 * b) {
            h *= 380 * b / w;
            w = 380 * b;
        }
        RectTransform* s = ZupFotoAlat::Gambar(isi, "BayanganKiri", Color{0.01f, 0.03f, 0.09f, 0.38f}, SpBayangan());
        s->gameObject().getComponent<Image>()->setPixelsPerUnitMultiplier(0.75f);
        dariKiriBawah(*s, -90 * b, -90 * b, m + w + 150 * b, m + h + 130 * b);
        s->transform().setAsFirstSibling();
        RectTransform* l = ZupFotoAlat::Gambar(isi, "Logo", Color::white(), logo);
        Image* img = l->gameObject().getComponent<Image>();
        img->setType(ImageType::Simple);
        img->setPreserveAspect(true);
        dariKiriBawah(*l, m, m, w, h);
    }
}

Routine ZupWatermark::Tempel(std::shared_ptr<Texture2D> foto, Selesai done) {
    if (!foto) {
        if (done) done(nullptr);
        co_return;
    }
    co_await I().TempelJalan(std::move(foto), std::move(done));
}

Routine ZupWatermark::TempelJalan(std::shared_ptr<Texture2D> foto, Selesai done) {
    const int W = foto->width(), H = foto->height();
    // Lets the code after the waits see whether the photo still exists without keeping it alive
    // itself.
    std::weak_ptr<Texture2D> fotoLemah = foto;
    int L = LayerMask::nameToLayer("UI");
    if (L < 0) L = 5;
    std::shared_ptr<RenderTexture> rt;
    // These handles are looked up again after the waits, since the objects may have been destroyed
    // in the meantime.
    Ref<GameObject> camGo, canvasGo;
    Ref<Camera> cam;
    bool siap = false;
    try {
        rt = std::make_shared<RenderTexture>(W, H, 24, RenderTextureFormat::RGBA8);
        rt->setName("ZupWatermarkRT");
        GameObject* cg = GameObject::create("ZUP_KameraWatermark", &transform());
        camGo = cg;
        // Far below the origin, so that other objects on the same layer stay out of this camera's
        // view.
        cg->transform().setPosition(Vector3(0, -30000, 0));
        cg->transform().setRotation(Quaternion::identity());
        Camera* c = cg->addComponent<Camera>();
        cam = c;
        c->clearFlags = ClearFlags::SolidColor;
        c->backgroundColor = Color{0, 0, 0, 1};
        c->cullingMask = 1u << L;
        c->projection = ProjectionMode::Orthographic;
        c->orthographicSize = 5;
        c->nearClipPlane = 0.01f;
        c->farClipPlane = 50;
        c->allowHdr = false;
        c->allowMsaa = false;
        c->depth = -100;
        c->targetTexture = rt;
        c->renderPostProcessing = false;
        c->antialiasing = CameraAntialiasing::None;
        c->renderShadows = false;
        matiinEfek(*c);
        // The canvas stands at plane distance 1, sized so its short side counts 1080 units
        // and it fills the camera's view exactly.
        const float k = SkalaKanvas(W, H);
        RectTransform* root = RectTransform::create("ZUP_WatermarkTempel", &transform());
        canvasGo = &root->gameObject();
        Canvas* cv = root->gameObject().addComponent<Canvas>();
        cv->setRenderMode(RenderMode::WorldSpace);
        root->setAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
        root->setPivot(Vector2(0.5f, 0.5f));
        root->setSizeDelta(Vector2(W / k, H / k));
        root->transform().setPosition(Vector3(0, -30000, 1));
        root->transform().setRotation(Quaternion::identity());
        // An orthographic size of 5 shows 10 world units of height, and this scale makes the
        // canvas exactly that tall. For 2160 x 3840, k is 2 and s is 20 / 3840, so 1920 units come
        // to 10.
        const float s = 10.0f * k / static_cast<float>(H);
        root->transform().setLocalScale(Vector3(s, s, s));
        // Created before "Isi" so that the photo is drawn underneath the mark.
        RectTransform* f = ZupFotoAlat::Anak(*root, "Foto");
        ZupFotoAlat::Penuh(*f);
        RawImage* ri = f->gameObject().addComponent<RawImage>();
        ri->setTexture(ui::teksturLayar(*foto, "ZupWatermarkFoto"));
        ri->setRaycastTarget(false);
        RectTransform* isi = ZupFotoAlat::Anak(*root, "Isi");
        ZupFotoAlat::Penuh(*isi);
        Susun(*isi, W < H);
        // Has to follow Susun, which creates the children that also need the layer.
        lapisi(root->transform(), L);
        siap = true;
    } catch (const std::exception& e) {
        Log::warning(std::string("[WATERMARK] Gagal nyiapin: ") + e.what());
    }
    foto.reset();  // the caller keeps its photo; a photo it destroys meanwhile ends the stamp
    std::shared_ptr<Texture2D> hasil;
    if (siap) {
        co_await nextFrame();
        co_await endOfFrame();
        try {
            Camera* c = cam.get();
            RenderDevice* dev = RenderSystem::device();
            // If the photo, camera or device is gone, the result stays null without a warning.
            if (fotoLemah.lock() && c && dev) {
                Canvas::forceUpdateCanvases();
                if (!c->render()) throw std::runtime_error("kamera ga bisa gambar");
                auto px = dev->readPixels32(rt.get());
                // The pixel count is checked before the buffer is used to fill a texture of W by
                // H.
                if (!px || static_cast<int>(px->size()) != W * H) throw std::runtime_error("baca piksel gagal");
                hasil = std::make_shared<Texture2D>(W, H, false);
                hasil->setName("FotoZUP");
                // Blending the mark can leave partial alpha in the target, so the picture is made
                // fully opaque.
                for (Color32& p : *px) p.a = 255;
                hasil->setPixels32(*px);
                hasil->apply(false);
            }
        } catch (const std::exception& e) {
            Log::warning(std::string("[WATERMARK] Gagal baca hasil: ") + e.what());
            hasil.reset();
        }
    }
    // Reached after success and failure alike. The camera lets go of the target before it is
    // released, and the callback runs last.
    if (Camera* c = cam.get()) c->targetTexture = nullptr;
    if (GameObject* g = camGo.get()) destroyImmediate(g);
    if (GameObject* g = canvasGo.get()) destroyImmediate(g);
    if (rt) rt->release();
    if (done) done(hasil);
}

}  // namespace zup::game
