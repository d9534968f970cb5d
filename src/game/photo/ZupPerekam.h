#pragma once
// The video recorder of one take: the camera draws into RtKamera, each frame
// is packed to 4:2:0 planar bytes and sent with its time to the app's native
// encoder ("com.zup.rekam.ZupRekamVideo") at 30 frames per second. Where the
// device reads back asynchronously (at most 4 in flight, into requests reused
// from frame to frame) the camera picture itself is read and packed on the
// CPU, which costs far less than a full-screen pass on a software rasteriser;
// the packing and the encoder's frame call then run on a thread of their own
// (ZupRekamPengemas), which packs straight from the read-back's mapped buffer:
// the device keeps it mapped until the thread is done with it.
// Otherwise the "ZupRekam/ZupRekamYuv" pass packs it and the packed target is
// read at once. On the CPU path the camera draws into a few targets in turn
// and they are read back together once the first is needed again: a read
// there waits for all the drawing queued, so it is paid once a round of
// targets rather than once a frame. One recorder serves one take.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/photo/ZupRekamPengemas.h"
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
    /// The target the camera draws the next frame into (it changes after each AmbilFrame).
    std::shared_ptr<RenderTexture> RtKamera;
    std::string Jalur;
    std::string Galat;
    int Dikirim = 0;
    int Tertulis = 0;

    bool Gagal() const { return !Galat.empty(); }
    /// Read-backs still in flight.
    int Antre() const { return _baca - Tertulis; }
    /// The newest finished picture, for the live view and the poster.
    std::shared_ptr<RenderTexture> RtTerbaru() const;
    /// True for any of the camera's targets: a camera drawing into it belongs to the take.
    bool PunyaTarget(const RenderTexture* rt) const;

    /// The video size, width first: small when asked, or under 3,500 MB of
    /// memory, or a texture limit under 2048 (or a software rasteriser).
    static std::pair<int, int> UkuranCocok(bool potret, bool kecil);
    static std::pair<int, int> UkuranCocok(bool potret, bool kecil, std::uint64_t memMB, int maxTekstur, bool lunak = false);
    /// Bits per second for a frame size.
    static std::int64_t BitRate(int w, int h) { return static_cast<std::int64_t>(w) * h < 2'073'600 ? 6'000'000 : 12'000'000; }
    /// Packs RGBA texels (bottom row first, as read back) of a w x h picture into
    /// planar 4:2:0 bytes, top row first, each chroma value from a 2 x 2 mean.
    static void KemasYuv(const std::uint8_t* rgba, int w, int h, std::uint8_t* out);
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

    /// The frame buffer and the YUV target of the synchronous path (for tests and benchmarks).
    const std::vector<std::uint8_t>& buffer() const { return _buf; }
    const RenderTexture* targetYuv() const { return _rtYuv.get(); }
    bool asinkron() const { return _async; }
    /// Forces the synchronous read-back (tests and devices without async).
    static inline bool PaksaSinkron = false;
    /// Keeps the packing pass on a software rasteriser too (tests).
    static inline bool PaksaKemasGpu = false;
    /// True when frames are packed on the CPU from the camera picture.
    bool kemasCpu() const { return _kemasCpu; }
    /// The camera's targets drawn in turn (one unless packed on the CPU).
    int jumlahTarget() const { return static_cast<int>(_kamera.size()); }
    /// Frames drawn whose read-back has not been asked yet (they wait for their turn, not in flight).
    int tertunda() const { return _diminta - _baca; }

    /// A read-back of frame idx has completed (the device calls it; tests feed failures).
    void selesaiBaca(int idx, const ReadbackRequest& r);

private:
    /// Hands a camera picture read back as frame idx to the packing thread.
    void serahkan(int idx, const ReadbackRequest& r);
    /// Takes in what the packing thread has sent so far, and its refusal.
    void ikutiPengemas();
    /// Sends the packed frame in buf at waktu; the refusal's text, empty when taken.
    static std::string kirimFrame(JavaObject& j, JavaArgs& args, std::vector<std::uint8_t>& buf, std::int64_t waktu);
    void ambilSinkron(int idx);
    /// Asks the read-back of frame idx (packing it first on the GPU path).
    void minta(int idx);
    /// Waits for the read-backs in flight.
    void tungguBaca();
    /// Asks the frames waiting their turn too, then waits for all.
    void tungguSemua();
    std::string galatEncoder();

    static constexpr int BacaMaks = 4;
    // Camera targets on the CPU path: a round of three frames is read back after the third is drawn.
    static constexpr int TargetCpu = 3;
    // One request more than may be in flight: a slot is free again when its turn comes.
    struct SlotBaca {
        std::shared_ptr<ReadbackRequest> req;
        int idx = 0;
        int dipinjam = -1;  // the packing thread's number of the frame it reads from here, or -1
    };
    void bikinSlot();
    /// Gives back to the device the kept pictures the packing thread is done with.
    void kembalikanPinjaman();
    void kembalikan(SlotBaca& slot);

    std::vector<std::shared_ptr<RenderTexture>> _kamera;
    std::shared_ptr<RenderTexture> _rtYuv;
    std::unique_ptr<Material> _mat;
    std::vector<std::uint8_t> _buf;
    std::vector<SlotBaca> _slot;
    JavaArgs _args;  // the frame call's arguments, reused
    int _diminta = 0;  // frames taken
    int _baca = 0;     // frames whose read-back has been asked
    // CPU path: frames handed to the packing thread, and how many of its sends Dikirim holds.
    int _diserahkan = 0;
    int _terlipat = 0;
    bool _async = false;
    bool _kemasCpu = false;
    std::shared_ptr<JavaObject> _j;
    // Packs and sends on its own thread (CPU path); stopped before _j is released.
    ZupRekamPengemas _pengemas;
    // Shared with read-back callbacks so a late one finds the recorder gone.
    std::shared_ptr<ZupPerekam*> _hidup;
};

}  // namespace zup::game
