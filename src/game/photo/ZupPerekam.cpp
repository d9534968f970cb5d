#include "game/photo/ZupPerekam.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Studio-range BT.601 in 14-bit fixed point, the packing pass's own factors.
constexpr int kYr = 4207, kYg = 8260, kYb = 1604;
constexpr int kUr = -2428, kUg = -4768, kUb = 7196;
constexpr int kVr = 7196, kVg = -6026, kVb = -1170;

std::string galatDari(JavaObject& j) {
    JavaResult r = j.call("galat", {});
    if (!r.ok()) return r.error;
    const std::string* s = r.as<std::string>();
    return s ? *s : "";
}

bool rasterLunak(const RenderDevice* d) { return d && d->softwareRasteriser(); }

inline std::uint8_t luma8(const std::uint8_t* p) {
    return static_cast<std::uint8_t>(16 + ((kYr * p[0] + kYg * p[1] + kYb * p[2] + 8192) >> 14));
}

#if defined(__SSE2__)
// The same integer sums as luma8 and the chroma lines of KemasYuv, eight texels of two rows at a
// time: bytes widened to 16 bits, products summed in pairs into 32 bits, the same rounding shifts.

// [a0 b0 a1 b1] [a2 b2 a3 b3] -> [a0+b0 a1+b1 a2+b2 a3+b3]
inline __m128i jumlahPasangan(__m128i lo, __m128i hi) {
    const __m128 l = _mm_castsi128_ps(lo), h = _mm_castsi128_ps(hi);
    return _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(l, h, _MM_SHUFFLE(2, 0, 2, 0))),
                         _mm_castps_si128(_mm_shuffle_ps(l, h, _MM_SHUFFLE(3, 1, 3, 1))));
}

// Four values of four 16-bit RGBA texels (two in each register): (sum + round) >> shift, plus offset.
inline __m128i empatNilai(__m128i lo, __m128i hi, __m128i faktor, int bulat, int geser, int tambah) {
    const __m128i s = _mm_add_epi32(jumlahPasangan(_mm_madd_epi16(lo, faktor), _mm_madd_epi16(hi, faktor)), _mm_set1_epi32(bulat));
    return _mm_add_epi32(_mm_sra_epi32(s, _mm_cvtsi32_si128(geser)), _mm_set1_epi32(tambah));
}

inline __m128i muat(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Eight lumas of eight texels.
inline void lumaDelapan(const std::uint8_t* p, std::uint8_t* y, __m128i faktor) {
    const __m128i z = _mm_setzero_si128();
    const __m128i p0 = muat(p), p1 = muat(p + 16);
    const __m128i a = empatNilai(_mm_unpacklo_epi8(p0, z), _mm_unpackhi_epi8(p0, z), faktor, 8192, 14, 16);
    const __m128i b = empatNilai(_mm_unpacklo_epi8(p1, z), _mm_unpackhi_epi8(p1, z), faktor, 8192, 14, 16);
    const __m128i w = _mm_packs_epi32(a, b);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(y), _mm_packus_epi16(w, w));
}

// Packs the texels of a row pair eight at a time; the column it stopped at.
int kemasDelapan(const std::uint8_t* a, const std::uint8_t* b, int w, std::uint8_t* ya, std::uint8_t* yb, std::uint8_t* u,
                 std::uint8_t* v) {
    const __m128i kY = _mm_setr_epi16(kYr, kYg, kYb, 0, kYr, kYg, kYb, 0);
    const __m128i kU = _mm_setr_epi16(kUr, kUg, kUb, 0, kUr, kUg, kUb, 0);
    const __m128i kV = _mm_setr_epi16(kVr, kVg, kVb, 0, kVr, kVg, kVb, 0);
    const __m128i z = _mm_setzero_si128();
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const std::uint8_t* p = a + x * 4;
        const std::uint8_t* q = b + x * 4;
        lumaDelapan(p, ya + x, kY);
        lumaDelapan(q, yb + x, kY);
        // Column sums of the two rows, two texels a register, then each 2 x 2 block's sum.
        __m128i s[4];
        for (int i = 0; i < 2; ++i) {
            const __m128i pi = muat(p + 16 * i), qi = muat(q + 16 * i);
            s[2 * i] = _mm_add_epi16(_mm_unpacklo_epi8(pi, z), _mm_unpacklo_epi8(qi, z));
            s[2 * i + 1] = _mm_add_epi16(_mm_unpackhi_epi8(pi, z), _mm_unpackhi_epi8(qi, z));
        }
        const __m128i b01 = _mm_add_epi16(_mm_unpacklo_epi64(s[0], s[1]), _mm_unpackhi_epi64(s[0], s[1]));
        const __m128i b23 = _mm_add_epi16(_mm_unpacklo_epi64(s[2], s[3]), _mm_unpackhi_epi64(s[2], s[3]));
        const __m128i uv16 = _mm_packs_epi32(empatNilai(b01, b23, kU, 32768, 16, 128), empatNilai(b01, b23, kV, 32768, 16, 128));
        const __m128i uv = _mm_packus_epi16(uv16, uv16);
        const std::int32_t u4 = _mm_cvtsi128_si32(uv), v4 = _mm_cvtsi128_si32(_mm_srli_si128(uv, 4));
        std::memcpy(u + x / 2, &u4, 4);
        std::memcpy(v + x / 2, &v4, 4);
    }
    return x;
}
#else
int kemasDelapan(const std::uint8_t*, const std::uint8_t*, int, std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*) { return 0; }
#endif

// Colour bytes of read-back texels, in read-back order.
void salin(const Color32* px, std::size_t count, std::vector<std::uint8_t>& buf) {
    static_assert(sizeof(Color32) == 4);
    const std::size_t n = std::min(buf.size(), count * 4);
    if (n) std::memcpy(buf.data(), px, n);
}

}  // namespace

ZupPerekam::ZupPerekam() : _hidup(std::make_shared<ZupPerekam*>(this)) {}

ZupPerekam::~ZupPerekam() {
    // An unfinished take's frames are not wanted: drop them rather than encode them.
    _pengemas.henti();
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
    // A software rasteriser counts as the weakest device, as the HD look's tier does.
    const RenderDevice* d = RenderSystem::device();
    return UkuranCocok(potret, kecil, Device::systemMemoryMB(), d ? d->maxTextureSize() : 0, rasterLunak(d));
}

void ZupPerekam::KemasYuv(const std::uint8_t* rgba, int w, int h, std::uint8_t* out) {
    const std::size_t luma = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const std::size_t baris = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y + 1 < h; y += 2) {
        // Read-back rows run bottom up; the planes run top down.
        const std::uint8_t* a = rgba + static_cast<std::size_t>(h - 1 - y) * baris;
        const std::uint8_t* b = a - baris;
        std::uint8_t* ya = out + static_cast<std::size_t>(y) * w;
        std::uint8_t* yb = ya + w;
        std::uint8_t* u = out + luma + static_cast<std::size_t>(y / 2) * (w / 2);
        std::uint8_t* v = u + luma / 4;
        // One pass over each 2×2 block: its four lumas and its chroma pair from the same loads,
        // eight columns at a time where the processor has the vector unit, the rest one block at a time.
        int x = kemasDelapan(a, b, w, ya, yb, u, v);
        for (; x + 1 < w; x += 2) {
            const std::uint8_t* p = a + x * 4;
            const std::uint8_t* q = b + x * 4;
            ya[x] = luma8(p);
            ya[x + 1] = luma8(p + 4);
            yb[x] = luma8(q);
            yb[x + 1] = luma8(q + 4);
            const int r = p[0] + p[4] + q[0] + q[4];
            const int g = p[1] + p[5] + q[1] + q[5];
            const int bl = p[2] + p[6] + q[2] + q[6];
            u[x / 2] = static_cast<std::uint8_t>(128 + ((kUr * r + kUg * g + kUb * bl + 32768) >> 16));
            v[x / 2] = static_cast<std::uint8_t>(128 + ((kVr * r + kVg * g + kVb * bl + 32768) >> 16));
        }
        if (x < w) {  // an odd width's last column has lumas only
            ya[x] = luma8(a + x * 4);
            yb[x] = luma8(b + x * 4);
        }
    }
}

bool ZupPerekam::Mulai(int w, int h, const std::string& jalur) {
    _pengemas.henti();
    kembalikanPinjaman();
    Galat.clear();
    Jalur = jalur;
    W = w;
    H = h;
    _diminta = _baca = Dikirim = Tertulis = 0;
    _diserahkan = _terlipat = 0;
    const Shader* yuv = Shader::find(NamaShader);
    if (!yuv || !yuv->supported()) {
        Galat = "shader rekam ga ada";
        return false;
    }
    if (w <= 0 || h <= 0 || w % 4 != 0 || h % 2 != 0) {
        Galat = "ukuran " + std::to_string(w) + "x" + std::to_string(h) + " ga bisa";
        return false;
    }
    const RenderDevice* d = RenderSystem::device();
    _async = d && d->supportsAsyncReadback() && !PaksaSinkron;
    _kemasCpu = _async && !PaksaKemasGpu && rasterLunak(d);
    _kamera.resize(_kemasCpu ? TargetCpu : 1);
    for (auto& rt : _kamera) {
        rt = std::make_shared<RenderTexture>(w, h, 24, RenderTextureFormat::RGBA8);
        rt->setFilterMode(FilterMode::Bilinear);
        rt->setName("ZupRekamKamera");
    }
    RtKamera = _kamera.front();
    if (!_kemasCpu) {
        _mat = std::make_unique<Material>(yuv);
        _mat->setVector("_Ukuran", Vector4(static_cast<float>(w), static_cast<float>(h), 0, 0));
        _rtYuv = std::make_shared<RenderTexture>(w / 4, h * 3 / 2, 0, RenderTextureFormat::RGBA8);
        _rtYuv->setFilterMode(FilterMode::Point);
        _rtYuv->setName("ZupRekamYuv");
    }
    _buf.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3 / 2, 0);
    if (_async) bikinSlot();
    _args.resize(2);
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
    if (_kemasCpu) {
        // The thread's own arguments; the encoder outlives it (Lepas stops it first).
        auto kirim = [j = _j.get(), args = JavaArgs(2)](std::vector<std::uint8_t>& bingkai, std::int64_t waktu) mutable {
            return kirimFrame(*j, args, bingkai, waktu);
        };
        _pengemas.mulai(w, h, &ZupPerekam::KemasYuv, std::move(kirim));
    }
    return true;
}

void ZupPerekam::bikinSlot() {
    _slot.assign(BacaMaks + 1, SlotBaca{});
    std::weak_ptr<ZupPerekam*> hidup = _hidup;
    for (std::size_t i = 0; i < _slot.size(); ++i) {
        _slot[i].req = std::make_shared<ReadbackRequest>(0, 0, ReadbackFormat::RGBA8);
        _slot[i].req->setLendOnly(true);  // consumed in the callback; no copy of a frame is kept
        _slot[i].req->onComplete = [hidup, i](const ReadbackRequest& r) {
            auto h = hidup.lock();
            if (h && *h && i < (*h)->_slot.size()) (*h)->selesaiBaca((*h)->_slot[i].idx, r);
        };
    }
}

std::shared_ptr<RenderTexture> ZupPerekam::RtTerbaru() const {
    if (_kamera.empty() || _diminta == 0) return RtKamera;
    return _kamera[static_cast<std::size_t>(_diminta - 1) % _kamera.size()];
}

bool ZupPerekam::PunyaTarget(const RenderTexture* rt) const {
    if (!rt) return false;
    for (const auto& k : _kamera)
        if (k.get() == rt) return true;
    return false;
}

void ZupPerekam::AmbilFrame() {
    ikutiPengemas();
    kembalikanPinjaman();
    if (Gagal() || !RtKamera) return;
    if (!_async) {
        const int idx = _diminta++;
        _baca = _diminta;
        ambilSinkron(idx);
        return;
    }
    ++_diminta;
    // The target the camera draws next must be read before it is drawn again. Every frame
    // waiting is read then too: on a software rasteriser any read waits for all the drawing
    // queued, however old its target, so the reads after the first find nothing queued and the
    // rasteriser runs dry once a round of targets rather than once a frame.
    const int n = static_cast<int>(_kamera.size());
    if (_diminta - _baca >= n)
        while (_baca < _diminta) minta(_baca++);
    RtKamera = _kamera[static_cast<std::size_t>(_diminta % n)];
}

void ZupPerekam::ambilSinkron(int idx) {
    RenderDevice* d = RenderSystem::device();
    if (!d || !d->blit(RtKamera.get(), _rtYuv.get(), _mat.get())) {
        Galat = "konversi frame gagal";
        ++Tertulis;
        return;
    }
    auto px = d->readPixels32(_rtYuv.get());
    if (!px) {
        Galat = "baca GPU gagal";
        ++Tertulis;
        return;
    }
    salin(px->data(), px->size(), _buf);
    Tulis(idx);
}

void ZupPerekam::minta(int idx) {
    // Counting this one: a fifth read-back waits for the four in flight.
    if (Antre() > BacaMaks) tungguBaca();
    if (Gagal()) {
        ++Tertulis;
        return;
    }
    RenderDevice* d = RenderSystem::device();
    const RenderTexture* kamera = _kamera[static_cast<std::size_t>(idx) % _kamera.size()].get();
    if (!d || (!_kemasCpu && !d->blit(kamera, _rtYuv.get(), _mat.get()))) {
        Galat = "konversi frame gagal";
        ++Tertulis;
        return;
    }
    SlotBaca& slot = _slot[static_cast<std::size_t>(idx) % _slot.size()];
    // Its picture of five frames ago may still be packed: the read-back would unmap it.
    if (slot.dipinjam >= 0) {
        _pengemas.tungguDibaca(slot.dipinjam);
        kembalikan(slot);
    }
    slot.idx = idx;
    // A source the device cannot read completes at once with an error, through selesaiBaca.
    if (!d->requestReadback(_kemasCpu ? kamera : _rtYuv.get(), ReadbackFormat::RGBA8, slot.req) && !Gagal()) {
        Galat = "baca GPU gagal";
        ++Tertulis;
    }
}

void ZupPerekam::selesaiBaca(int idx, const ReadbackRequest& r) {
    if (r.hasError()) {
        Galat = "baca GPU gagal";
        ++Tertulis;
        return;
    }
    if (_kemasCpu) {
        if (r.count32() != static_cast<std::size_t>(W) * static_cast<std::size_t>(H)) {
            Galat = "baca GPU gagal";
            ++Tertulis;
            return;
        }
        serahkan(idx, r);
        return;
    }
    salin(r.data32(), r.count32(), _buf);
    Tulis(idx);
}

void ZupPerekam::serahkan(int idx, const ReadbackRequest& r) {
    if (!Gagal()) {
        // The same order rule as Tulis: the frame's time follows the frames handed before it.
        const int kirim = Dikirim + (_diserahkan - _terlipat);
        if (idx != kirim) Log::warning("[Rekam] urutan frame loncat " + std::to_string(idx) + " vs " + std::to_string(kirim));
        // A slot's own read-back is lent to the thread and kept mapped until it is packed;
        // any other (a test's) is copied.
        SlotBaca* slot = _slot.empty() ? nullptr : &_slot[static_cast<std::size_t>(idx) % _slot.size()];
        const bool pinjam = slot && slot->req.get() == &r && slot->dipinjam < 0;
        const int nomor = _pengemas.nomorBerikut();
        const std::size_t bytes = r.count32() * sizeof(Color32);
        const bool diterima = pinjam ? _pengemas.pinjamkan(r.data32(), bytes, WaktuFrame(kirim))
                                     : _pengemas.serahkan(r.data32(), bytes, WaktuFrame(kirim));
        if (diterima) {
            ++_diserahkan;
            if (pinjam) {
                r.keepLent();
                slot->dipinjam = nomor;
            }
        } else {
            ikutiPengemas();  // refused by the encoder meanwhile
        }
    }
    ++Tertulis;
}

void ZupPerekam::kembalikan(SlotBaca& slot) {
    slot.dipinjam = -1;
    if (!slot.req) return;
    if (RenderDevice* d = RenderSystem::device())
        d->releaseReadback(*slot.req);
    else
        slot.req->dropLent();
}

void ZupPerekam::kembalikanPinjaman() {
    // Once the thread is stopped every picture counts as read.
    for (SlotBaca& s : _slot)
        if (s.dipinjam >= 0 && _pengemas.selesaiDibaca(s.dipinjam)) kembalikan(s);
}

void ZupPerekam::ikutiPengemas() {
    if (!_kemasCpu) return;
    const int terkirim = _pengemas.terkirim();
    Dikirim += terkirim - _terlipat;
    _terlipat = terkirim;
    if (Galat.empty() && _pengemas.gagal()) Galat = _pengemas.galat();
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
        _args.resize(2);
        Galat = kirimFrame(*_j, _args, _buf, WaktuFrame(idx));
    }
    ++Dikirim;
    ++Tertulis;
}

std::string ZupPerekam::kirimFrame(JavaObject& j, JavaArgs& args, std::vector<std::uint8_t>& buf, std::int64_t waktu) {
    // The buffer is lent to the call and taken back, as a Java byte[] would be: no copy, no allocation.
    args[0] = std::move(buf);
    args[1] = waktu;
    JavaResult r = j.call("frame", args);
    if (auto* b = std::get_if<JavaBytes>(&args[0])) buf = std::move(*b);
    if (benar(r)) return {};
    if (!r.ok()) return r.error;
    std::string galat = galatDari(j);
    return galat.empty() ? "encoder gagal" : galat;
}

void ZupPerekam::tungguBaca() {
    if (!_async || Antre() <= 0) return;
    if (RenderDevice* d = RenderSystem::device()) d->waitForReadbacks();
}

void ZupPerekam::tungguSemua() {
    if (!_async) return;
    while (_baca < _diminta && !_kamera.empty()) minta(_baca++);
    tungguBaca();
}

bool ZupPerekam::Selesai() {
    tungguSemua();
    _pengemas.tunggu();
    _pengemas.henti();
    kembalikanPinjaman();
    ikutiPengemas();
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
    // The take is thrown away: what waits in the ring is dropped, not encoded.
    _pengemas.henti();
    tungguSemua();
    Galat = "dibatalin";
    Lepas();
    Hapus();
}

void ZupPerekam::Hapus() {
    if (!Jalur.empty() && Files::exists(Jalur)) Files::remove(Jalur);
}

void ZupPerekam::Lepas() {
    // The packing thread calls the encoder and reads kept pictures: it stops before either goes.
    _pengemas.henti();
    kembalikanPinjaman();
    if (_j) {
        _j->call("lepas", {});
        _j->dispose();
        _j.reset();
    }
    RtKamera.reset();
    _kamera.clear();
    _rtYuv.reset();
    _mat.reset();
    _slot.clear();
}

std::string ZupPerekam::galatEncoder() {
    if (!_j) return "encoder ga ada";
    return galatDari(*_j);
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
