/*
 * Decides whether a picture from another player may be used, by its sender, its byte count and the
 * dimensions in its header, and also limits repeated texture requests and cache growth. The header
 * is read straight from the bytes, so an oversized picture is refused before a decoder sees it.
 * Refusals go through Tolak, which counts and logs them. With Aktif off the four checks let
 * everything through, and the hooks in kait() can stand in for the room's master, the player names
 * and the clock.
 */
#include "game/netsync/PenjagaGambar.h"

#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// This guard's own hook comes first, then the one of PenjagaRPC, then the live room. The -1
// without a room matches no sender, as PengirimSah compares only actors above 0.
int masterSekarang() {
    if (const auto& f = PenjagaGambar::kait().aktorMaster) return f();
    if (const auto& f = PenjagaRPC::kait().aktorMaster) return f();
    NetClient* c = KlienMabar::adaKlien();
    return c && c->room() ? c->room()->masterClientActor : -1;
}

std::string namaAktor(int aktor) {
    if (const auto& f = PenjagaGambar::kait().namaAktor) return f(aktor);
    if (const auto& f = PenjagaRPC::kait().namaAktor) return f(aktor);
    NetClient* c = KlienMabar::adaKlien();
    const NetPlayer* p = c ? c->player(aktor) : nullptr;
    return p ? p->nickname : std::string();
}

double sekarang() {
    if (const auto& f = PenjagaGambar::kait().waktu) return f();
    return Time::realtimeSinceStartupAsDouble();
}

// Big-endian, as both formats store their numbers: bytes 2 and 128 give 640. The cast to uint8_t
// keeps a byte above 127 from being sign-extended where char is signed.
uint32_t u16(std::string_view d, size_t i) {
    return (uint32_t(uint8_t(d[i])) << 8) | uint8_t(d[i + 1]);
}

// A value with the top bit set comes out negative and then fails the w >= 1 or h >= 1 test in
// GambarAman.
int32_t s32(std::string_view d, size_t i) {
    const uint32_t v = (uint32_t(uint8_t(d[i])) << 24) | (uint32_t(uint8_t(d[i + 1])) << 16) |
                       (uint32_t(uint8_t(d[i + 2])) << 8) | uint8_t(d[i + 3]);
    return static_cast<int32_t>(v);
}

// The JPEG start-of-frame markers, whose segments hold the dimensions. 196, 200 and 204 lie in the
// same range but are not frame headers.
bool frameMarker(uint8_t m) { return m >= 192 && m <= 207 && m != 196 && m != 200 && m != 204; }

}  // namespace

PenjagaGambar::Kait& PenjagaGambar::kait() {
    static Kait k;
    return k;
}

std::unordered_map<uint64_t, float>& PenjagaGambar::pullTerakhir() {
    static std::unordered_map<uint64_t, float> m;
    return m;
}

// Drops the hooks as well, so they have to be set again afterwards.
void PenjagaGambar::reset() {
    Aktif = true;
    JumlahDitolak = 0;
    pullTerakhir().clear();
    kait() = {};
}

bool PenjagaGambar::PengirimSah(const BikeNetView* pv, const NetMessageInfo* info, std::string_view konteks) {
    if (!Aktif || !pv) return true;
    // A call made here has no sender: the server stamps every relayed one.
    if (!info || info->senderActor <= 0) return true;
    const int pemilik = pv->ownerActor();
    const int pengirim = info->senderActor;
    // An owned view takes its owner, a view without one takes the room's master. With owner 3,
    // sender 3 passes here and sender 5 passes only as the view's controller, below.
    if (pemilik >= 1 ? pengirim == pemilik : pengirim == masterSekarang()) return true;
    if (pengirim == pv->controllerActor()) return true;
    Tolak(konteks, TextFormat::format(Culture::invariant(), "pengirim {0} (#{1}) bukan pemilik view {2} (owner #{3})",
                                      namaAktor(pengirim), int64_t(pengirim), int64_t(pv->viewId()), int64_t(pemilik)));
    return false;
}

void PenjagaGambar::Tolak(std::string_view konteks, const std::string& alasan) {
    ++JumlahDitolak;
    Log::warning("[PenjagaGambar] 🛡️ " + std::string(konteks) + " ditolak: " + alasan);
}

// The tests run from cheap to costly, and the first that fails gives the logged reason. A null
// pointer counts as empty data.
bool PenjagaGambar::GambarAman(const std::string_view* data, std::string_view konteks) {
    if (!Aktif) return true;
    std::string alasan;
    if (!data || data->size() < kBytesMin) {
        alasan = "data kosong/terlalu kecil";
    } else if (data->size() > kBytesMaks) {
        alasan = TextFormat::format(Culture::invariant(), "ukuran {0} KB > {1} KB", int64_t(data->size() / 1024),
                                    int64_t(kBytesMaks / 1024));
    } else {
        int w = 0, h = 0;
        std::string format;
        if (!BacaDimensi(*data, w, h, format)) {
            alasan = "bukan JPG/PNG atau header rusak";
        } else if (w >= 1 && w <= kSisiMaks && h >= 1 && h <= kSisiMaks) {
            return true;
        } else {
            alasan = TextFormat::format(Culture::invariant(), "{0} {1}x{2} > {3}", format, int64_t(w), int64_t(h),
                                        int64_t(kSisiMaks));
        }
    }
    Tolak(konteks, alasan);
    return false;
}

bool PenjagaGambar::BacaDimensi(std::string_view d, int& lebar, int& tinggi, std::string& format) {
    lebar = tinggi = 0;
    format = "?";
    if (d.size() < kBytesMin) return false;
    static constexpr unsigned char kPng[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    bool png = true;
    for (size_t i = 0; i < 8; ++i) png = png && uint8_t(d[i]) == kPng[i];
    if (png) {
        format = "PNG";
        // The IHDR chunk comes first in a PNG: 8 signature bytes, 4 of length and 4 of type put
        // the width at 16 and the height at 20.
        lebar = s32(d, 16);
        tinggi = s32(d, 20);
        return true;
    }
    if (uint8_t(d[0]) != 255 || uint8_t(d[1]) != 216) return false;
    format = "JPG";
    const size_t n = d.size();
    size_t i = 2;
    // Walks the JPEG from marker to marker until a frame header turns up.
    for (int diperiksa = 0; i + 3 < n;) {
        if (uint8_t(d[i]) != 255) return false;
        const uint8_t m = uint8_t(d[i + 1]);
        ++diperiksa;
        if (m == 1 || (m >= 208 && m <= 216)) {
            // These markers stand alone, with no length field to skip.
            i += 2;
        } else if (m == 255) {
            // A 255 after a 255 is padding, so a single step lets the second one begin the marker.
            i += 1;
        } else if (m == 217 || m == 218) {
            // End of image or start of scan before a frame header means there are no dimensions to
            // find.
            return false;
        } else {
            const uint32_t panjang = u16(d, i + 2);
            if (panjang < 2) return false;
            if (frameMarker(m)) {
                // The width's second byte is at i + 8, after marker, length, precision and height,
                // so that index must exist.
                if (i + 8 >= n) return false;
                tinggi = int(u16(d, i + 5));
                lebar = int(u16(d, i + 7));
                return true;
            }
            // The length counts its own two bytes but not the marker: a segment at 2 with length
            // 16 leads to the next marker at 20.
            i += 2 + panjang;
        }
        // The marker limit bounds the work spent on a file made of many tiny segments.
        if (i + 3 >= n || diperiksa >= kMarkerMaks) return false;
    }
    return false;
}

bool PenjagaGambar::BolehPull(int viewId, int aktorPeminta) {
    if (!Aktif) return true;
    const float kini = float(sekarang());
    // One key per view and requester, with the view id shifted above the low 20 bits: view 5 and
    // actor 3 give 5242883.
    const uint64_t kunci = (uint64_t(int64_t(viewId)) << 20) ^ uint64_t(uint32_t(aktorPeminta));
    auto& tabel = pullTerakhir();
    if (auto it = tabel.find(kunci); it != tabel.end() && kini - it->second < kJedaPull) {
        Tolak("RPC_RequestLiveryTextures",
              TextFormat::format(Culture::invariant(), "peminta #{0} minta lagi {1:0.0} dtk (< {2})",
                                 int64_t(aktorPeminta), double(kini - it->second), int64_t(kJedaPull)));
        return false;
    }
    if (tabel.size() > kTabelPullMaks) tabel.clear();
    // Only a granted request sets the time, so asking again too early does not lengthen the wait.
    tabel[kunci] = kini;
    return true;
}

bool PenjagaGambar::CacheMasihMuat(int jumlahSekarang, bool itemSudahAda, std::string_view konteks) {
    // An item already in the cache passes even when it is full, since it adds no entry.
    if (itemSudahAda || !Aktif || jumlahSekarang < kCacheMaks) return true;
    Tolak(konteks, TextFormat::format(Culture::invariant(), "cache penuh ({0} item)", int64_t(jumlahSekarang)));
    return false;
}

}  // namespace zup::game
