/*
 * Shows a rotating set of banner pictures, first from local sprites and then, if configured, from
 * a remote list. start() opens the panel when allowed and launches LoadRemoteBanners, which
 * fetches or recalls the JSON and hands it to MuatDaftar; that loads each picture from cache or
 * network and swaps the whole sprite list at the end. Opening goes through AntrianModal, so
 * BukaSekarang may run much later than Open. _sprites, _index and the two routine handles are
 * shared by the buttons, the timer and the loader, which is why indices are checked again after
 * waits.
 */
#include "game/live/BannerCarousel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/live/AntrianModal.h"
#include "game/shell/ShellHttp.h"
#include "platform/core/Time.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageOps.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/text/Clock.h"
#include "platform/text/TextFormat.h"
#include "platform/text/Utf16.h"

namespace zup::game {

namespace {

// Decoded pictures are top row first; the UI's textures bottom row first.
std::vector<uint8_t> balikBaris(const std::vector<uint8_t>& px, int w, int h) {
    // Output row y copies input row h - 1 - y at four bytes per pixel, so px must hold at least w
    // * h * 4 bytes.
    std::vector<uint8_t> out(px.size());
    const size_t baris = size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::copy_n(px.data() + size_t(h - 1 - y) * baris, baris, out.data() + size_t(y) * baris);
    return out;
}

std::shared_ptr<UiTexture> teksturDari(const pixel::Image& g, const std::string& nama) {
    return UiTexture::create(g.width, g.height, balikBaris(g.pixels, g.width, g.height), nama);
}

// One blit into a render target of the new size, read back; none without a device.
std::optional<std::vector<uint8_t>> kecilkanDiGpu(const pixel::Image& g, int w, int h) {
    RenderDevice* dev = RenderSystem::device();
    if (!dev) return std::nullopt;
    Texture2D sumber(g.width, g.height, false);
    std::vector<Color32> px(size_t(g.width) * g.height);
    // Flipped before upload, so the pixels read back are already in the UI's row order and the
    // caller must not flip them again.
    const std::vector<uint8_t> bawahAtas = balikBaris(g.pixels, g.width, g.height);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = {bawahAtas[i * 4], bawahAtas[i * 4 + 1], bawahAtas[i * 4 + 2], bawahAtas[i * 4 + 3]};
    if (!sumber.setPixels32(px)) return std::nullopt;
    sumber.apply(false);
    RenderTexture rt(w, h, 0, RenderTextureFormat::RGBA8);
    if (!dev->blit(&sumber, &rt)) return std::nullopt;
    auto hasil = dev->readPixels32(&rt);
    rt.release();
    if (!hasil || hasil->size() != size_t(w) * h) return std::nullopt;
    std::vector<uint8_t> rgba(hasil->size() * 4);
    for (size_t i = 0; i < hasil->size(); ++i) {
        rgba[i * 4] = (*hasil)[i].r;
        rgba[i * 4 + 1] = (*hasil)[i].g;
        rgba[i * 4 + 2] = (*hasil)[i].b;
        // Alpha is forced to opaque, which matches what MuatCacheKecil produces later from the
        // three-byte cache file.
        rgba[i * 4 + 3] = 255;
    }
    return rgba;
}

// A refused picture's size: the length its server announced, since the cap may end
// the transfer before any byte arrives; else what did arrive.
uint64_t ukuranDiumumkan(const HttpResponse& r) {
    const uint64_t diterima = std::max<uint64_t>(r.bytesReceived, r.body.size());
    if (const auto h = r.header("Content-Length")) {
        uint64_t n = 0;
        const char* akhir = h->data() + h->size();
        // The header counts only if all of it is a number: "123abc" is ignored. The larger of the
        // announced and received sizes is returned.
        const auto [p, ec] = std::from_chars(h->data(), akhir, n);
        if (ec == std::errc() && p == akhir) return std::max(n, diterima);
    }
    return diterima;
}

}  // namespace

std::optional<BannerConfig> BannerConfig::DariJson(std::string_view json, std::string* galat) {
    auto doc = JsonValue::parse(json);
    if (!doc || !doc->isObject()) {
        if (galat) *galat = doc ? "bukan objek" : "JSON tidak terbaca";
        return std::nullopt;
    }
    BannerConfig c;
    // A missing or non-numeric interval keeps the struct's default.
    if (const JsonValue* v = doc->find("interval"); v && v->asDouble()) c.interval = float(*v->asDouble());
    if (const JsonValue* u = doc->find("urls"); u && u->isArray()) {
        // Entries that are not strings are dropped, so positions in urls can differ from those in
        // the JSON.
        for (size_t i = 0; i < u->size(); ++i)
            if (auto s = u->at(i).asString()) c.urls.emplace_back(*s);
    }
    return c;
}

// An FNV-1a style hash that folds in one UTF-16 unit per step, not one byte. Cache file names are
// built from it, so any change to it orphans the files already on disk.
std::string BannerCarousel::StableHash(std::string_view teks) {
    uint32_t h = 2166136261u;
    for (char16_t c : Utf16::fromUtf8(teks)) {
        h ^= uint32_t(uint16_t(c));
        h *= 16777619u;
    }
    static const char* hex = "0123456789ABCDEF";
    std::string out(8, '0');
    // Fills from the last digit backwards, so small values keep their leading zeros and the text
    // is always eight characters.
    for (int i = 7; i >= 0; --i, h >>= 4) out[size_t(i)] = hex[h & 0xF];
    return out;
}

std::optional<std::filesystem::path> BannerCarousel::Berkas(const std::string& nama) {
    return AppFolders::shared().join(AppFolder::Data, nama);
}

// The target width is part of the name because the file has no header: its height is worked out
// from its size and this width, so a file made for another width must never be picked up.
std::string BannerCarousel::NamaRaw(const std::string& url) const {
    return "banner_" + StableHash(url) + "_k" + std::to_string(lebarMaksBanner) + ".raw";
}

void BannerCarousel::awake() {
    if (!panelRoot) panelRoot = &gameObject();
    // _wait is the delay AutoLoop uses; it has to be updated whenever intervalSeconds changes, as
    // MuatDaftar does.
    _wait = intervalSeconds;
    Ref<BannerCarousel> diri = this;
    if (Button* b = closeButton.get()) b->onClick().addListener([diri] { if (diri) diri->Close(); });
    if (Button* b = nextButton.get()) b->onClick().addListener([diri] { if (diri) diri->Next(); });
    if (Button* b = prevButton.get()) b->onClick().addListener([diri] { if (diri) diri->Prev(); });
    if (Image* img = bannerImage.get()) {
        // The group is added only when fading is wanted; otherwise _cg stays empty and ShowBanner
        // switches pictures directly.
        if (fadeDuration > 0) {
            CanvasGroup* cg = img->gameObject().getComponent<CanvasGroup>();
            if (!cg) cg = img->gameObject().addComponent<CanvasGroup>();
            cg->setInteractable(false);
            cg->setBlocksRaycasts(false);
            _cg = cg;
        }
        img->setRaycastTarget(false);
    }
}

void BannerCarousel::start() {
    for (const auto& s : localBanners)
        if (s) _sprites.push_back(s);
    if (autoShowOnStart && !_sprites.empty()) {
        Open();
    } else if (GameObject* p = Panel()) {
        p->setActive(false);
    }
    // Runs whether or not local banners are showing; those stay in place until the remote set is
    // ready.
    if (useRemote && !jsonUrl.empty()) startRoutine(LoadRemoteBanners());
}

void BannerCarousel::onDestroy() { _sprites.clear(); }

GameObject* BannerCarousel::Panel() const { return panelRoot.get(); }

bool BannerCarousel::PanelTampil() const {
    GameObject* p = Panel();
    return p && p->activeInHierarchy();
}

void BannerCarousel::Open() {
    GameObject* p = Panel();
    if (_sprites.empty()) {
        if (p) p->setActive(false);
        return;
    }
    // With no panel there is nothing to queue, so it opens straight away.
    if (!p) {
        BukaSekarang();
        return;
    }
    // The request may wait behind other popups, and this component can be destroyed before its
    // turn comes.
    Ref<BannerCarousel> diri = this;
    AntrianModal::Minta(*p, AntrianModal::Urutan::Banner, [diri] {
        if (diri) diri->BukaSekarang();
    });
}

void BannerCarousel::BukaSekarang() {
    // Checked again here because the list may have changed since Open asked for its turn.
    if (_sprites.empty()) return;
    // Must come before RestartAutoLoop, which starts the timer only for a visible panel.
    if (GameObject* p = Panel()) p->setActive(true);
    _panelOpened = true;
    _index = 0;
    SetBannerInstant(0);
    RestartAutoLoop();
}

void BannerCarousel::Close() {
    // Routines are stopped and their handles cleared before hiding, so no old timer or fade
    // carries over into the next opening. Deactivating the panel is also what lets AntrianModal
    // move on.
    if (_autoLoop) stopRoutine(_autoLoop);
    if (_fade) stopRoutine(_fade);
    _autoLoop = {};
    _fade = {};
    _panelOpened = false;
    if (GameObject* p = Panel()) p->setActive(false);
}

void BannerCarousel::Step(int arah) {
    if (_sprites.empty()) return;
    const int n = int(_sprites.size());
    // In C++ the remainder of a negative number is negative, hence the extra + n: from index 0 of
    // 4, a step of -1 gives (-1 + 4) % 4 = 3.
    _index = ((_index + arah) % n + n) % n;
    ShowBanner(_index);
    // Restarting the timer gives the banner chosen by hand a full interval before the next
    // automatic change.
    RestartAutoLoop();
}

void BannerCarousel::RestartAutoLoop() {
    if (_autoLoop) stopRoutine(_autoLoop);
    _autoLoop = {};
    // A single banner needs no timer.
    if (_sprites.size() > 1 && PanelTampil()) _autoLoop = startRoutine(AutoLoop());
}

Routine BannerCarousel::AutoLoop() {
    while (true) {
        // _wait is read anew on each round, so a changed interval takes effect after the wait
        // already running.
        co_await waitSeconds(_wait);
        if (_sprites.empty()) co_return;
        _index = (_index + 1) % int(_sprites.size());
        ShowBanner(_index);
    }
}

void BannerCarousel::ShowBanner(int i) {
    // Two fades at once would both write the alpha, so the running one is stopped first.
    if (_fade) stopRoutine(_fade);
    _fade = {};
    if (fadeDuration > 0 && _cg && PanelTampil()) {
        _fade = startRoutine(FadeSwap(i));
    } else {
        SetBannerInstant(i);
    }
}

void BannerCarousel::SetBannerInstant(int i) {
    if (Image* img = bannerImage.get(); img && i >= 0 && size_t(i) < _sprites.size() && _sprites[size_t(i)])
        img->setSprite(_sprites[size_t(i)]);
    // A fade stopped halfway leaves the picture partly transparent; this restores it.
    if (CanvasGroup* cg = _cg.get()) cg->setAlpha(1);
}

Routine BannerCarousel::FadeSwap(int i) {
    // Half the time fades the old picture out and half fades the new one in: 0.4 seconds gives 0.2
    // each. Unscaled time keeps it moving while game time is paused.
    const float separuh = fadeDuration / 2;
    CanvasGroup* cg = _cg.get();
    for (float t = 0; t < separuh; t += Time::unscaledDeltaTime()) {
        if (cg) cg->setAlpha(1 - std::clamp(t / separuh, 0.0f, 1.0f));
        co_await nextFrame();
    }
    // The bounds are checked after the fade-out because MuatDaftar may have replaced the list with
    // a shorter one meanwhile.
    if (Image* img = bannerImage.get(); img && i >= 0 && size_t(i) < _sprites.size() && _sprites[size_t(i)])
        img->setSprite(_sprites[size_t(i)]);
    for (float t = 0; t < separuh; t += Time::unscaledDeltaTime()) {
        if (cg) cg->setAlpha(std::clamp(t / separuh, 0.0f, 1.0f));
        co_await nextFrame();
    }
    // The loop ends once t reaches the half, before full alpha is written, so the last step is set
    // here.
    if (cg) cg->setAlpha(1);
}

// Deletes cached pictures whose URL is no longer listed and returns how many went. Names are
// compared, not contents, and NamaRaw includes the current width, so reduced copies made for other
// widths go too.
int BannerCarousel::BuangCacheBannerLama(const std::vector<std::string>& urls) const {
    const auto folder = AppFolders::shared().folder(AppFolder::Data);
    if (!folder) {
        Log::warning("[Banner] bersih cache gagal: folder data tidak ada");
        return 0;
    }
    std::vector<std::string> simpan;
    for (const auto& u : urls) {
        if (u.empty()) continue;
        simpan.push_back(NamaImg(u));
        simpan.push_back(NamaRaw(u));
    }
    int dibuang = 0;
    for (const auto& f : Files::listFiles(*folder, "banner_*")) {
        const std::string nama = f.filename().string();
        // Other files that match banner_* are left alone.
        if (!nama.ends_with(".img") && !nama.ends_with(".raw")) continue;
        if (std::find(simpan.begin(), simpan.end(), nama) != simpan.end()) continue;
        if (Files::remove(f)) ++dibuang;
    }
    if (dibuang > 0) Log::info("[Banner] cache banner lama dibuang: " + std::to_string(dibuang) + " file");
    return dibuang;
}

std::shared_ptr<UiTexture> BannerCarousel::MuatCacheKecil(const std::filesystem::path& path) const {
    const int w = lebarMaksBanner;
    auto isi = Files::readAll(path);
    const size_t baris = size_t(w) * 3;
    // The file is bare RGB, so its length must be a whole number of rows: at width 100 a row is
    // 300 bytes and 15000 bytes mean 50 rows. The width test stands before the remainder because a
    // zero width would make it divide by zero.
    if (!isi || isi->empty() || w < 1 || isi->size() % baris != 0) {
        // With the bad file gone, SatuGambar falls back to the original picture and the reduced
        // copy can be written afresh.
        Files::remove(path);
        return nullptr;
    }
    const int h = int(isi->size() / baris);
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    // No flip is needed: KecilkanBanner writes the rows in the UI's order already.
    for (size_t i = 0, n = size_t(w) * h; i < n; ++i) {
        rgba[i * 4] = uint8_t((*isi)[i * 3]);
        rgba[i * 4 + 1] = uint8_t((*isi)[i * 3 + 1]);
        rgba[i * 4 + 2] = uint8_t((*isi)[i * 3 + 2]);
        rgba[i * 4 + 3] = 255;
    }
    auto tex = UiTexture::create(w, h, std::move(rgba), path.stem().string());
    if (!tex) {
        Log::warning("[Banner] Cache kecil rusak, pakai cara lama: ukuran tidak cocok");
        Files::remove(path);
    }
    return tex;
}

std::shared_ptr<UiTexture> BannerCarousel::KecilkanBanner(const pixel::Image& g,
                                                           const std::optional<std::filesystem::path>& raw,
                                                           const std::string& nama) const {
    const int w = lebarMaksBanner;
    // Pictures are never enlarged. This path writes no reduced copy, so narrow banners are decoded
    // from their original file each time.
    if (w < 1 || g.width <= w) return teksturDari(g, nama);
    // Keeps the proportions: 1600 x 900 reduced to width 800 gives 800 / 1600 * 900 = 450. The
    // minimum of 1 protects very flat pictures, whose height would round to 0.
    const float tinggi = float(w) / float(g.width) * float(g.height);
    const int h = std::max(1, int(std::nearbyint(tinggi)));
    std::optional<std::vector<uint8_t>> rgba = kecilkanDiGpu(g, w, h);
    if (!rgba) {
        // No graphics device (a test without a window): the same size through the CPU.
        auto kecil = ImageOps::resizeBilinear(g, w, h);
        if (!kecil) {
            Log::warning("[Banner] Perkecil gagal, pakai ukuran asli: ukuran tidak bisa dibuat");
            return teksturDari(g, nama);
        }
        // The CPU result is still top row first, unlike the GPU's, so only this branch flips.
        rgba = balikBaris(kecil->pixels, w, h);
    }
    // Stores the reduced pixels without alpha, three bytes each. The result of the write is not
    // checked: a failure only means the reduction is done again next time.
    if (CacheBannerKecil && raw) {
        std::string rgb(size_t(w) * h * 3, '\0');
        for (size_t i = 0, n = size_t(w) * h; i < n; ++i) {
            rgb[i * 3] = char((*rgba)[i * 4]);
            rgb[i * 3 + 1] = char((*rgba)[i * 4 + 1]);
            rgb[i * 3 + 2] = char((*rgba)[i * 4 + 2]);
        }
        Files::writeAll(*raw, rgb);
    }
    return UiTexture::create(w, h, std::move(*rgba), nama);
}

Routine BannerCarousel::LoadRemoteBanners() {
    co_await waitSeconds(2.5f);
    HttpRequest req;
    // The changing tick count makes each request's address unique, so an HTTP cache on the way
    // does not answer with an old list. It is appended with "?", so jsonUrl must not carry a query
    // of its own.
    req.url = jsonUrl + "?t=" + std::to_string(Clock::current()->localNow().ticks());
    req.timeout = std::chrono::milliseconds(10000);
    req.maxBodyBytes = 256 * 1024;
    HttpTask task = ShellHttp::client().send(std::move(req));
    // The wait itself pumps the HTTP client each time it checks. The task lives in this
    // coroutine's frame, so the pointer stays valid across the suspension.
    co_await waitUntil([t = &task] {
        ShellHttp::pump();
        return t->isDone();
    });
    std::string teks;
    const auto pathConfig = Berkas(FILE_CONFIG);
    // A successful answer replaces the stored list; a failed or empty one falls back to the copy
    // from an earlier run.
    if (task.response().succeeded() && !task.response().body.empty()) {
        teks = task.response().body;
        if (pathConfig) Files::writeAll(*pathConfig, teks);
    } else if (pathConfig && Files::exists(*pathConfig)) {
        teks = Files::readAll(*pathConfig).value_or("");
        Log::info("[Banner] Offline — pakai JSON cache session sebelumnya.");
    }
    if (teks.empty()) {
        Log::info("[Banner] Remote & cache kosong — stay pakai localBanners.");
        co_return;
    }
    co_await MuatDaftar(std::move(teks));
}

// Looks on disk only, cheapest first: the reduced copy, then the original, which is decoded and
// reduced again. Null tells the caller to download; kecil is true only for the reduced copy.
std::shared_ptr<UiTexture> BannerCarousel::SatuGambar(size_t urut, const std::string& url, bool& kecil) {
    kecil = false;
    const bool pakaiKecil = CacheBannerKecil && lebarMaksBanner >= 1;
    const auto pathRaw = pakaiKecil ? Berkas(NamaRaw(url)) : std::nullopt;
    if (pathRaw && Files::exists(*pathRaw)) {
        if (auto t = MuatCacheKecil(*pathRaw)) {
            kecil = true;
            return t;
        }
    }
    const auto pathImg = Berkas(NamaImg(url));
    if (pathImg && Files::exists(*pathImg)) {
        if (auto bytes = Files::readAll(*pathImg)) {
            if (auto g = ImageCodec::decode(*bytes)) return KecilkanBanner(*g, pathRaw, NamaImg(url));
            // An original that cannot be decoded is deleted, so the coming download can replace
            // it.
            Files::remove(*pathImg);
        }
    }
    (void)urut;
    return nullptr;
}

Routine BannerCarousel::MuatDaftar(std::string teks) {
    std::string galat;
    auto cfg = BannerConfig::DariJson(teks, &galat);
    if (!cfg) Log::warning("[Banner] JSON parse gagal: " + galat);
    if (!cfg || cfg->urls.empty()) {
        Log::warning("[Banner] JSON valid tapi urls kosong — stay pakai localBanners.");
        co_return;
    }
    // Intervals of 0.5 seconds or less are ignored, and so is a difference too small to matter
    // between floats.
    if (cfg->interval > 0.5f && std::fabs(cfg->interval - intervalSeconds) > 1e-5f) {
        intervalSeconds = cfg->interval;
        _wait = intervalSeconds;
    }
    // Gets the full list, not just the first MAX_BANNERS, so files of URLs beyond the limit are
    // kept.
    BuangCacheBannerLama(cfg->urls);
    std::vector<std::shared_ptr<Sprite>> baru;
    // The limit counts list positions, so an empty URL uses one up.
    const size_t n = std::min(cfg->urls.size(), MAX_BANNERS);
    for (size_t i = 0; i < n; ++i) {
        const std::string url = cfg->urls[i];
        if (url.empty()) continue;
        bool dariCache = false;
        std::shared_ptr<UiTexture> tex = SatuGambar(i, url, dariCache);
        // Gives up a frame after work done from cache, so decoding several banners is spread over
        // frames.
        if (tex) co_await nextFrame();
        if (!tex) {
            HttpRequest req;
            req.url = url;
            req.timeout = std::chrono::milliseconds(15000);
            // One byte over the cap still arrives, so its size can be told; more ends the transfer.
            req.maxBodyBytes = MAX_IMAGE_BYTES + 1;
            HttpTask task = ShellHttp::client().send(std::move(req));
            co_await waitUntil([t = &task] {
                ShellHttp::pump();
                return t->isDone();
            });
            const HttpResponse& r = task.response();
            // Too large shows up in two ways: the client cut the transfer, or exactly one byte
            // over the limit arrived and the request still succeeded.
            const bool kebesaran = r.error == HttpError::TooLarge || (r.succeeded() && r.body.size() > MAX_IMAGE_BYTES);
            if (kebesaran) {
                const uint64_t ukuran = ukuranDiumumkan(r);
                Log::info(TextFormat::format("[Banner] #{0} SKIP — {1}MB > 3MB cap. Kompres dulu sebelum upload!",
                                             int64_t(i), int64_t(ukuran / (1024 * 1024))));
                co_await nextFrame();
                continue;
            }
            std::optional<pixel::Image> g;
            if (r.succeeded()) g = ImageCodec::decode(r.body);
            if (!g) {
                const std::string sebab = !r.succeeded() ? (r.errorText.empty() ? "HTTP " + std::to_string(r.status) : r.errorText)
                                                         : "bukan gambar";
                Log::warning(TextFormat::format("[Banner] #{0} download gagal: {1}", int64_t(i), sebab));
                co_await nextFrame();
                continue;
            }
            // Written only after decoding succeeded, so an error page sent in place of a picture
            // never enters the cache.
            if (const auto pathImg = Berkas(NamaImg(url)); pathImg && !r.body.empty()) Files::writeAll(*pathImg, r.body);
            const bool pakaiKecil = CacheBannerKecil && lebarMaksBanner >= 1;
            tex = KecilkanBanner(*g, pakaiKecil ? Berkas(NamaRaw(url)) : std::nullopt, NamaImg(url));
        }
        if (tex) baru.push_back(Sprite::fromTexture(tex, 100));
        co_await nextFrame();
    }
    // If no picture could be loaded, the current sprites stay in use.
    if (baru.empty()) co_return;
    // Visibility and position are read before the swap, since both decide how the new list is
    // presented.
    const bool tampil = _panelOpened && PanelTampil();
    const int lama = _index;
    _sprites = std::move(baru);
    _remote = true;
    Log::info(TextFormat::format("[Banner] ✅ {0} banner remote ready", int64_t(_sprites.size())));
    if (tampil) {
        // Keeps the viewer's position if it still exists: index 3 stays 3 in a list of five but
        // becomes 0 in a list of two.
        _index = lama >= 0 && size_t(lama) < _sprites.size() ? lama : 0;
        SetBannerInstant(_index);
        RestartAutoLoop();
    } else if (autoShowOnStart && !_panelOpened) {
        // Covers a start without local banners, when the panel was hidden; the request takes its
        // turn in the queue like any other.
        Open();
    }
}

}  // namespace zup::game
