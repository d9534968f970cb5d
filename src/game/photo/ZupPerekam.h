#pragma once
// The video recorder of one take: the camera draws into RtKamera, each frame
// is packed to 4:2:0 by the "ZupRekam/ZupRekamYuv" pass, read back
// (asynchronously where the device can, at most 4 in flight) and sent with
// its time to the app's native encoder ("com.zup.rekam.ZupRekamVideo") at 30
// frames per second. One recorder serves one take.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/android/JavaValue.h"

namespace zup {
class JavaObject;
class Material;
class RenderTexture;
class ReadbackRequest;
}  // namespace zup

namespace zup::game {

class ZupPerekam {
public:
    static constexpr int Fps = 30;
    /// The native encoder's class and the packing shader (tests swap in their own).
    static inline std::string KelasEncoder = "com.zup.rekam.ZupRekamVideo";
    static inline std::string NamaShader = "ZupRekam/ZupRekamYuv";

    ZupPerekam();
    ~ZupPerekam();
    ZupPerekam(const ZupPerekam&) = delete;
    ZupPerekam& operator=(const ZupPerekam&) = delete;

    int W = 0, H = 0;
    std::shared_ptr<RenderTexture> RtKamera;
    std::string Jalur;
    std::string Galat;
    int Dikirim = 0;
    int Tertulis = 0;

    bool Gagal() const { return !Galat.empty(); }
    /// Read-backs still in flight.
    int Antre() const { return _diminta - Tertulis; }

    /// The video size, width first: small when asked, or under 3,500 MB of
    /// memory, or a texture limit under 2048 (or a software rasteriser).
    static std::pair<int, int> UkuranCocok(bool potret, bool kecil);
    static std::pair<int, int> UkuranCocok(bool potret, bool kecil, std::uint64_t memMB, int maxTekstur, bool lunak = false);
    /// Bits per second for a frame size.
    static std::int64_t BitRate(int w, int h) { return static_cast<std::int64_t>(w) * h < 2'073'600 ? 6'000'000 : 12'000'000; }
    /// Presentation time of frame idx in microseconds.
    static std::int64_t WaktuFrame(std::int64_t idx) { return idx * 1'000'000LL / Fps; }

    bool Mulai(int w, int h, const std::string& jalur);
    void AmbilFrame();
    /// Hands the frame in the buffer to the encoder as frame idx.
    void Tulis(int idx);
    bool Selesai();
    void Batal();
    void Hapus();
    void Lepas();
    /// Opens the share sheet for a saved video; a failure is only logged.
    static void Bagikan(const std::string& jalurGaleri, const std::string& judul);

    /// The frame buffer and the YUV target (for tests and benchmarks).
    const std::vector<std::uint8_t>& buffer() const { return _buf; }
    const RenderTexture* targetYuv() const { return _rtYuv.get(); }
    bool asinkron() const { return _async; }
    /// Forces the synchronous read-back (tests and devices without async).
    static inline bool PaksaSinkron = false;

    /// A read-back of frame idx has completed (the device calls it; tests feed failures).
    void selesaiBaca(int idx, const ReadbackRequest& r);

private:
    void tungguSemua();
    std::string galatEncoder();

    std::shared_ptr<RenderTexture> _rtYuv;
    std::unique_ptr<Material> _mat;
    std::vector<std::uint8_t> _buf;
    JavaArgs _args;  // the frame call's arguments, reused
    int _diminta = 0;
    bool _async = false;
    std::shared_ptr<JavaObject> _j;
    // Shared with read-back callbacks so a late one finds the recorder gone.
    std::shared_ptr<ZupPerekam*> _hidup;
};

}  // namespace zup::game
