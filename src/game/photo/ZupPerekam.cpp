#include "game/photo/ZupPerekam.h"

#include <cstring>

#include "platform/android/AndroidBridge.h"
#include "platform/android/NativeHelpers.h"
#include "platform/device/Device.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/math/Vector4.h"
#include "platform/render/Material.h"
#include "platform/render/ReadbackRequest.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game {
namespace {

bool benar(const JavaResult& r) { return r.ok() && r.as<bool>() && *r.as<bool>(); }

// Colour bytes of read-back texels, in read-back order.
void salin(const std::vector<Color32>& px, std::vector<std::uint8_t>& buf) {
    static_assert(sizeof(Color32) == 4);
    const std::size_t n = std::min(buf.size(), px.size() * 4);
    if (n) std::memcpy(buf.data(), px.data(), n);
}

}  // namespace

ZupPerekam::ZupPerekam() : _hidup(std::make_shared<ZupPerekam*>(this)) {}

ZupPerekam::~ZupPerekam() {
    tungguSemua();
    *_hidup = nullptr;
    Lepas();
}

std::pair<int, int> ZupPerekam::UkuranCocok(bool potret, bool kecil, std::uint64_t memMB, int maxTekstur, bool lunak) {
    const bool lemah = (memMB > 0 && memMB < 3500) || (maxTekstur > 0 && maxTekstur < 2048) || lunak;
    if (kecil || lemah) return potret ? std::pair{720, 1280} : std::pair{1280, 720};
    return potret ? std::pair{1080, 1920} : std::pair{1920, 1080};
}

std::pair<int, int> ZupPerekam::UkuranCocok(bool potret, bool kecil) {
    const RenderDevice* d = RenderSystem::device();
    bool lunak = false;
    if (d) {
        // A software rasteriser counts as the weakest device, as the HD look's tier does.
        const std::string nama = d->rendererName();
        for (const char* s : {"llvmpipe", "softpipe", "swrast", "Software"}) lunak = lunak || nama.find(s) != std::string::npos;
    }
    return UkuranCocok(potret, kecil, Device::systemMemoryMB(), d ? d->maxTextureSize() : 0, lunak);
}

bool ZupPerekam::Mulai(int w, int h, const std::string& jalur) {
    Galat.clear();
    Jalur = jalur;
    W = w;
    H = h;
    _diminta = Dikirim = Tertulis = 0;
    const Shader* yuv = Shader::find(NamaShader);
    if (!yuv || !yuv->supported()) {
        Galat = "shader rekam ga ada";
        return false;
    }
    if (w <= 0 || h <= 0 || w % 4 != 0 || h % 2 != 0) {
        Galat = "ukuran " + std::to_string(w) + "x" + std::to_string(h) + " ga bisa";
        return false;
    }
    _mat = std::make_unique<Material>(yuv);
    _mat->setVector("_Ukuran", Vector4(static_cast<float>(w), static_cast<float>(h), 0, 0));
    RtKamera = std::make_shared<RenderTexture>(w, h, 24, RenderTextureFormat::RGBA8);
    RtKamera->setFilterMode(FilterMode::Bilinear);
    RtKamera->setName("ZupRekamKamera");
    _rtYuv = std::make_shared<RenderTexture>(w / 4, h * 3 / 2, 0, RenderTextureFormat::RGBA8);
    _rtYuv->setFilterMode(FilterMode::Point);
    _rtYuv->setName("ZupRekamYuv");
    _buf.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3 / 2, 0);
    const RenderDevice* d = RenderSystem::device();
    _async = d && d->supportsAsyncReadback() && !PaksaSinkron;
    NativeHelpers::shared();
    JavaResult made = AndroidBridge::shared().construct(KelasEncoder);
    if (!made.ok() || !made.as<JavaRef>() || !*made.as<JavaRef>()) {
        Galat = made.ok() ? "encoder ga ada" : made.error;
        Lepas();
        return false;
    }
    _j = *made.as<JavaRef>();
    JavaResult mulai = _j->call("mulai", {jalur, w, h, static_cast<std::int32_t>(Fps), BitRate(w, h)});
    if (!benar(mulai)) {
        Galat = mulai.ok() ? galatEncoder() : mulai.error;
        if (Galat.empty()) Galat = "encoder gagal";
        Lepas();
        return false;
    }
    return true;
}

void ZupPerekam::AmbilFrame() {
    if (Gagal() || !RtKamera) return;
    const int idx = _diminta++;
    RenderDevice* d = RenderSystem::device();
    if (!d || !d->blit(RtKamera.get(), _rtYuv.get(), _mat.get())) {
        Galat = "konversi frame gagal";
        ++Tertulis;
        return;
    }
    if (_async) {
        if (Antre() > 4) tungguSemua();
        auto req = d->requestReadback(_rtYuv.get(), ReadbackFormat::RGBA8);
        if (!req) {
            Galat = "baca GPU gagal";
            ++Tertulis;
            return;
        }
        std::weak_ptr<ZupPerekam*> hidup = _hidup;
        req->onComplete = [hidup, idx](const ReadbackRequest& r) {
            if (auto h = hidup.lock(); h && *h) (*h)->selesaiBaca(idx, r);
        };
        return;
    }
    auto px = d->readPixels32(_rtYuv.get());
    if (!px) {
        Galat = "baca GPU gagal";
        ++Tertulis;
        return;
    }
    salin(*px, _buf);
    Tulis(idx);
}

void ZupPerekam::selesaiBaca(int idx, const ReadbackRequest& r) {
    if (r.hasError()) {
        Galat = "baca GPU gagal";
        ++Tertulis;
        return;
    }
    salin(r.pixels32(), _buf);
    Tulis(idx);
}

void ZupPerekam::Tulis(int idx) {
    if (Gagal()) {
        ++Tertulis;
        return;
    }
    if (idx != Dikirim) {
        // Sent in completion order with gapless times.
        Log::warning("[Rekam] urutan frame loncat " + std::to_string(idx) + " vs " + std::to_string(Dikirim));
        idx = Dikirim;
    }
    if (!_j) {
        Galat = "encoder ga ada";
    } else {
        // The buffer is lent to the call and taken back, as a Java byte[] would be: no copy, no allocation.
        _args.resize(2);
        _args[0] = std::move(_buf);
        _args[1] = WaktuFrame(idx);
        JavaResult r = _j->call("frame", _args);
        if (auto* b = std::get_if<JavaBytes>(&_args[0])) _buf = std::move(*b);
        if (!r.ok()) Galat = r.error;
        else if (!benar(r)) Galat = galatEncoder();
        if (Galat.empty() && !benar(r)) Galat = "encoder gagal";
    }
    ++Dikirim;
    ++Tertulis;
}

void ZupPerekam::tungguSemua() {
    if (!_async || Antre() <= 0) return;
    if (RenderDevice* d = RenderSystem::device()) d->waitForReadbacks();
}

bool ZupPerekam::Selesai() {
    tungguSemua();
    const bool bagus = Galat.empty() && Dikirim > 0;
    if (_j) {
        JavaResult r = _j->call("selesai", {WaktuFrame(Dikirim)});
        if (benar(r)) {
            Lepas();
            if (bagus) return true;
        } else {
            if (Galat.empty()) Galat = r.ok() ? galatEncoder() : r.error;
            if (Galat.empty()) Galat = "encoder gagal";
            Lepas();
        }
    } else {
        Lepas();
        if (bagus) return true;
    }
    if (Galat.empty()) Galat = "ga ada frame";
    Hapus();
    return false;
}

void ZupPerekam::Batal() {
    tungguSemua();
    Galat = "dibatalin";
    Lepas();
    Hapus();
}

void ZupPerekam::Hapus() {
    if (!Jalur.empty() && Files::exists(Jalur)) Files::remove(Jalur);
}

void ZupPerekam::Lepas() {
    if (_j) {
        _j->call("lepas", {});
        _j->dispose();
        _j.reset();
    }
    RtKamera.reset();
    _rtYuv.reset();
    _mat.reset();
}

std::string ZupPerekam::galatEncoder() {
    if (!_j) return "encoder ga ada";
    JavaResult r = _j->call("galat", {});
    if (!r.ok()) return r.error;
    const std::string* s = r.as<std::string>();
    return s ? *s : "";
}

void ZupPerekam::Bagikan(const std::string& jalurGaleri, const std::string& judul) {
    NativeHelpers::shared();
    AndroidBridge& b = AndroidBridge::shared();
    JavaRef activity = b.currentActivity();
    JavaResult r = b.callStatic(KelasEncoder, "bagikan", {activity, jalurGaleri, judul});
    if (activity) activity->dispose();
    if (!r.ok()) {
        Log::warning("[Rekam] bagikan gagal: " + r.error);
        return;
    }
    Log::info("[Rekam] dibagikan: " + jalurGaleri);
}

}  // namespace zup::game
