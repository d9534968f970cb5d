/*
 * Fills the slot buttons, draws previews and brings a gallery picture into a texture for the
 * livery shops. BukaGaleri obtains access and hands the chosen path to dipilih; Proses takes a
 * path, checks file size and then side lengths, and decodes only after both, so oversized pictures
 * are refused before they cost pixel memory. Messages for the player go through status, while log
 * texts come mostly from the caller's LiveryTokoTeks, where some may be null and are then skipped.
 */
#include "game/paint/LiveryToko.h"

#include <algorithm>
#include <new>

#include "game/avatar/LiveryPakaianLoader.h"
#include "game/paint/LiveryGaleri.h"
#include "game/paint/LiveryKait.h"
#include "platform/core/Core.h"
#include "platform/fs/Files.h"
#include "platform/gallery/Gallery.h"
#include "platform/log/Log.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/Texture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"

namespace zup::game {
namespace {

std::string fmt(std::string_view pola, auto&&... args) {
    return TextFormat::format(Culture::invariant(), pola, std::forward<decltype(args)>(args)...);
}

}  // namespace

void LiveryToko::IsiTombol(GameObject& b, LiveryType type, const std::vector<LiveryIkon>& ikon,
                           std::function<void()> klik, float jeda) {
    b.setName("Slot_" + std::string(NamaLivery(type)));
    b.setActive(true);
    if (Text* t = b.getComponentInChildren<Text>(true)) {
        std::string label(NamaLivery(type));
        std::replace(label.begin(), label.end(), '_', ' ');
        t->setText(label);
    }
    // An entry without an icon is passed over even when its type matches, so a later one of the
    // same type can still serve. With no match the button keeps the image it has.
    auto it = std::find_if(ikon.begin(), ikon.end(), [&](const LiveryIkon& d) { return d.type == type && d.icon; });
    if (it != ikon.end()) {
        Image* img = nullptr;
        if (Transform* c = b.transform().find("Image")) img = c->gameObject().getComponent<Image>();
        // Without an Image on a child named "Image", the second one found is used; a button with
        // fewer than two keeps its look.
        if (!img)
            if (auto semua = b.getComponentsInChildren<Image>(true); semua.size() > 1) img = semua[1];
        if (img) {
            img->gameObject().setActive(true);
            img->setSprite(it->icon);
        }
    }
    // The listener is added to those already there, so filling the same button twice would make
    // one click run both actions.
    if (Button* btn = b.getComponent<Button>()) btn->onClick().addListener(std::move(klik));
    // Each button pops in a little after the one before.
    b.transform().setLocalScale({0, 0, 0});
    UiTween::scale(b.transform(), {1, 1, 1}, 0.3f)->setEase(Ease::OutBack).setDelay(jeda);
}

void LiveryToko::Pratinjau(RawImage* img, const std::shared_ptr<Texture2D>& tex, const std::string& nama,
                           const Color* kosong) {
    if (!img) return;
    // With no kosong the tint stays as it was; otherwise a picture is shown in plain white and an
    // empty preview in the given colour.
    if (kosong) img->setColor(tex ? Color{1, 1, 1, 1} : *kosong);
    if (!tex) {
        img->setTexture(nullptr);
        return;
    }
    // Four bytes per pixel in the order red, green, blue, alpha: 512 by 256 pixels make 524,288
    // bytes. The copy gives the preview its own pixels, apart from tex.
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(tex->width()) * tex->height() * 4);
    for (const Color32& c : tex->getPixels32()) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    img->setTexture(UiTexture::create(tex->width(), tex->height(), std::move(rgba), nama));
}

Routine LiveryToko::BukaGaleri(Behaviour& toko, const LiveryTokoTeks& teks, std::function<void(const std::string&)> status,
                               std::function<void(const std::string&)> dipilih) {
    Ref<Behaviour> self = &toko;
    co_await nextFrame();
    bool diizinkan = false;
    co_await MintaAksesGaleri(diizinkan);
    if (!diizinkan) {
        status("❌ Akses galeri ditolak. Aktifkan manual di Settings HP.");
        if (teks.aksesDitolak) Log::warning(teks.aksesDitolak);
        co_return;
    }
    co_await nextFrame();
    // The picker may answer after this routine has ended, so the callback takes this pointer and
    // not the teks reference.
    const char* takAktif = teks.dipilihTakAktif;
    const bool terbuka = Gallery::shared().pickImage(teks.judulGaleri, "image/*", [self, takAktif, dipilih](const std::string& path) {
        Behaviour* s = self.get();
        if (path.empty()) return;
        // The shop may have been closed or destroyed while the picker was open, so it is looked up
        // again before dipilih runs. An empty path has already returned without a warning.
        if (!s || !s->isActiveAndEnabled()) {
            Log::warning(takAktif);
            return;
        }
        dipilih(path);
    });
    if (!terbuka) {
        status("❌ Gagal buka galeri (custom ROM issue?)");
        Log::error(teks.pickerGagal);
        if (teks.pickerGagalDev && LiveryKait::shared().buildPengembangan) Log::warning(teks.pickerGagalDev);
    }
}

// teks, lama and hasil are references used across several frames, so they must outlive the
// routine. A caller tells failure by hasil having no texture, since it is cleared first and filled
// at the very end.
Routine LiveryToko::Proses(std::string path, const LiveryTokoTeks& teks, int sisiMaks,
                           std::function<void(const std::string&)> status, std::shared_ptr<Texture2D>& lama,
                           Hasil& hasil) {
    hasil = Hasil{};
    // An unreadable size counts as 0 and passes the limit, leaving the decoder to decide.
    const std::uintmax_t ukuran = Files::size(path).value_or(0);
    if (ukuran > kBatasBerkas) {
        const double mb = static_cast<double>(ukuran) / 1024.0 / 1024.0;
        status(fmt("❌ File terlalu besar ({0:F1} MB). Maks 8 MB.", mb));
        if (teks.berkasDitolak) Log::warning(fmt(teks.berkasDitolak, mb, path));
        co_return;
    }
    co_await nextFrame();
    // Stays 0 by 0 when the size cannot be read; that passes the side check, and hasil then
    // carries 0 by 0 as well.
    ImageSize sisi{};
    if (auto s = Gallery::imageSize(path)) {
        sisi = *s;
    } else {
        Log::warning(teks.ukuranTakTerbaca + path);
    }
    if (sisi.width > kBatasSisi || sisi.height > kBatasSisi) {
        status(fmt("❌ Gambar terlalu besar ({0}x{1}). Maks {2}x{3}.", sisi.width, sisi.height, kBatasSisi, kBatasSisi));
        if (teks.dimensiDitolak) Log::warning(fmt(teks.dimensiDitolak, sisi.width, sisi.height));
        co_return;
    }
    co_await nextFrame();
    // Gives up the previous picture and lets a frame pass before decoding, so that both need not
    // be in memory together. From here on a failure leaves lama empty, while the refusals above
    // leave it untouched.
    lama.reset();
    co_await nextFrame();
    if (teks.decodeMaks) Log::info(fmt(teks.decodeMaks, sisiMaks, QualityLevel::current(), QualityLevel::currentName()));
    const int64_t kb = static_cast<int64_t>(ukuran / 1024);
    std::shared_ptr<Texture2D> tex;
    // std::bad_alloc derives from std::exception, so its handler has to stay first to give running
    // out of memory its own message.
    try {
        auto img = Gallery::loadImage(path, sisiMaks);
        if (img && img->valid()) tex = TeksturDariPiksel(img->width, img->height, img->pixels);
    } catch (const std::bad_alloc& e) {
        status(teks.teksOom);
        Log::error(fmt(teks.oom, std::string(e.what()), sisi.width, sisi.height, kb));
        co_return;
    } catch (const std::exception& e) {
        status("❌ Error load gambar");
        Log::error(fmt(teks.galatDecode, std::string(e.what()), sisi.width, sisi.height, kb));
        co_return;
    }
    if (!tex) {
        status(teks.teksRusak);
        co_return;
    }
    tex->setName(teks.namaTekstur);
    lama = tex;
    hasil = Hasil{tex, sisi, kb};
}

}  // namespace zup::game
