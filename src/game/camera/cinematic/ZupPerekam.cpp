/*
 * Records one render to a video file through a native encoder reached over the Android bridge.
 * Mulai checks the size, makes the render targets and opens the encoder; AmbilFrame then converts,
 * reads back and sends one picture per call, and Selesai or Batal ends the run. Galat is the
 * shared state that ties these together: once it holds text, Gagal is true, AmbilFrame does
 * nothing and Selesai can't succeed. Both endings release the encoder first, and a run that failed
 * or was cancelled has its file removed.
 */
#include "game/camera/cinematic/ZupPerekam.h"

#include "platform/android/AndroidBridge.h"
#include "platform/android/NativeHelpers.h"
#include "platform/device/Device.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game {
namespace {

constexpr const char* KelasVideo = "com.zup.rekam.ZupRekamVideo";
constexpr std::int64_t BitRate = 12'000'000;

// Asks the encoder for its own error text. A failed call gives the bridge's error instead, and a
// missing or empty text falls back to a fixed one, so Galat gets a reason to hold.
std::string galatDari(JavaObject& e) {
    JavaResult r = e.call("galat", {});
    if (!r.ok()) return r.error;
    const std::string* s = r.as<std::string>();
    return s && !s->empty() ? *s : "encoder gagal";
}

}  // namespace

ZupPerekam::ZupPerekam() = default;

ZupPerekam::~ZupPerekam() { lepas(); }

// A memory figure of 0 counts as unknown, not weak. A portrait request on a 3000 MB device gives
// 720x1280, and on a 6000 MB one 1080x1920 unless the renderer or its texture limit marks it weak.
std::pair<int, int> ZupPerekam::UkuranCocok(bool portrait, bool kecil) {
    const std::uint64_t mem = Device::systemMemoryMB();
    const RenderDevice* d = RenderSystem::device();
    bool lunak = false;
    if (d) {
        // A software rasteriser counts as the weakest device, like the HD look's tier.
        const std::string nama = d->rendererName();
        for (const char* s : {"llvmpipe", "softpipe", "swrast", "Software"}) lunak = lunak || nama.find(s) != std::string::npos;
    }
    const bool lemah = (mem > 0 && mem < 3500) || (d && d->maxTextureSize() < 2048) || lunak;
    if (kecil || lemah) return portrait ? std::pair{720, 1280} : std::pair{1280, 720};
    return portrait ? std::pair{1080, 1920} : std::pair{1920, 1080};
}

bool ZupPerekam::Mulai(int w, int h, const std::string& path) {
    Galat.clear();
    Jalur = path;
    Dikirim = 0;
    const Shader* yuv = Shader::find("ZupRekam/ZupRekamYuv");
    if (!yuv || !yuv->supported()) {
        Galat = "shader rekam ga ada";
        return false;
    }
    // The packed target is w / 4 by h * 3 / 2 texels, so both divisions must come out whole:
    // 1280x720 packs into 320x1080.
    if (w % 4 != 0 || h % 2 != 0 || w <= 0 || h <= 0) {
        Galat = "ukuran " + std::to_string(w) + "x" + std::to_string(h) + " ga bisa";
        return false;
    }
    RtKamera = std::make_shared<RenderTexture>(w, h, 24, RenderTextureFormat::RGBA8);
    RtKamera->setFilterMode(FilterMode::Bilinear);
    RtKamera->setName("ZupRekamKamera");
    // I420 in RGBA texels: W/4 wide, the luma rows then the chroma rows.
    yuv_ = std::make_shared<RenderTexture>(w / 4, h * 3 / 2, 0, RenderTextureFormat::RGBA8);
    pack_ = std::make_unique<Material>(yuv);
    NativeHelpers::shared();
    JavaResult made = AndroidBridge::shared().construct(KelasVideo);
    if (!made.ok() || !made.as<JavaRef>()) {
        Galat = made.ok() ? "encoder ga ada" : made.error;
        lepas();
        return false;
    }
    encoder_ = *made.as<JavaRef>();
    JavaResult started = encoder_->call("mulai", {path, w, h, Fps, BitRate});
    if (!started.ok() || !started.as<bool>() || !*started.as<bool>()) {
        Galat = started.ok() ? galatDari(*encoder_) : started.error;
        lepas();
        Files::remove(path);
        return false;
    }
    return true;
}

void ZupPerekam::AmbilFrame() {
    if (Gagal() || !encoder_ || !RtKamera) return;
    RenderDevice* d = RenderSystem::device();
    if (!d) {
        Galat = "render ga ada";
        return;
    }
    if (!d->blit(RtKamera.get(), yuv_.get(), pack_.get())) {
        Galat = "konversi frame gagal";
        return;
    }
    auto px = d->readPixels32(yuv_.get());
    if (!px) {
        Galat = "baca frame gagal";
        return;
    }
    // Four bytes per texel, in r, g, b, a order, unroll the packed picture into plain I420: 320 *
    // 1080 * 4 = 1,382,400 bytes, which is 1280 * 720 * 3 / 2.
    JavaBytes bytes(px->size() * 4);
    for (size_t i = 0; i < px->size(); ++i) {
        bytes[i * 4] = (*px)[i].r;
        bytes[i * 4 + 1] = (*px)[i].g;
        bytes[i * 4 + 2] = (*px)[i].b;
        bytes[i * 4 + 3] = (*px)[i].a;
    }
    // Microseconds, worked out from the frame count so that rounding never adds up: frames 0, 1, 2
    // and 3 get 0, 33333, 66666 and 100000.
    const std::int64_t pts = static_cast<std::int64_t>(Dikirim) * 1'000'000LL / Fps;
    JavaResult sent = encoder_->call("frame", {std::move(bytes), pts});
    if (!sent.ok() || !sent.as<bool>() || !*sent.as<bool>()) {
        Galat = sent.ok() ? galatDari(*encoder_) : sent.error;
        return;
    }
    // Counted only once the encoder has accepted the frame, as the next timestamp and the length
    // in Selesai both come from this number.
    ++Dikirim;
}

bool ZupPerekam::Selesai() {
    bool ok = false;
    if (encoder_ && !Gagal()) {
        if (Dikirim == 0) {
            Galat = "ga ada frame";
        } else {
            // The end time lies one frame period after the last timestamp, so 30 frames close at
            // 1,000,000 microseconds.
            JavaResult done = encoder_->call("selesai", {static_cast<std::int64_t>(Dikirim) * 1'000'000LL / Fps});
            ok = done.ok() && done.as<bool>() && *done.as<bool>();
            if (!ok) Galat = done.ok() ? galatDari(*encoder_) : done.error;
        }
    } else if (!encoder_ && Galat.empty()) {
        Galat = "belum mulai";
    }
    lepas();
    if (!ok && !Jalur.empty()) Files::remove(Jalur);
    return ok;
}

void ZupPerekam::Batal() {
    // ZupRekamStudio::SelesaiRender compares against this exact text to keep a cancel from being
    // shown as a failure, so the two must change together.
    Galat = "dibatalin";
    lepas();
    if (!Jalur.empty()) Files::remove(Jalur);
}

// Can be called repeatedly: the reset pointer turns later calls, such as the destructor's after
// Selesai, into no-ops.
void ZupPerekam::lepas() {
    if (encoder_) {
        encoder_->call("lepas", {});
        encoder_->dispose();
        encoder_.reset();
    }
}

}  // namespace zup::game
