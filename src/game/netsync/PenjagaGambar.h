#pragma once
// The received-image guard: every picture another player sends is checked
// here before anything decodes or keeps it. Did the call come from the owner
// (or controller) of the view it arrived on, are the bytes a JPEG or PNG whose
// header reads with sides within limits, may a player ask a bike's owner for
// its pictures again yet, and may a receiver's picture cache take one more.
// One counted warning line per rejection.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zup {
class BikeNetView;
struct NetMessageInfo;
}  // namespace zup

namespace zup::game {

class PenjagaGambar {
public:
    static constexpr size_t kBytesMin = 24;
    static constexpr size_t kBytesMaks = 524288;
    static constexpr int kSisiMaks = 2048;
    static constexpr int kMarkerMaks = 512;
    static constexpr float kJedaPull = 20.0f;
    static constexpr size_t kTabelPullMaks = 512;
    static constexpr int kCacheMaks = 24;

    /// Master switch; off, every check passes and nothing is recorded.
    static inline bool Aktif = true;
    /// Rejections reported through Tolak since the app started.
    static inline int JumlahDitolak = 0;

    /// True when the call may act on the view: from its owner, from the master client for a
    /// room-owned view, or from its controller. No view or no sender passes.
    static bool PengirimSah(const BikeNetView* pv, const NetMessageInfo* info, std::string_view konteks);
    /// Counts one rejection and logs it.
    static void Tolak(std::string_view konteks, const std::string& alasan);
    /// True when the bytes may be decoded: 24 bytes to 512 KB, a readable JPEG or PNG header,
    /// each side 1..2048.
    static bool GambarAman(const std::string_view* data, std::string_view konteks);
    static bool GambarAman(std::string_view data, std::string_view konteks) { return GambarAman(&data, konteks); }
    /// Width, height and format ("JPG", "PNG", "?") from the header alone; false when unread.
    static bool BacaDimensi(std::string_view d, int& lebar, int& tinggi, std::string& format);
    /// True when this requester may have this view's pictures again (20 s apart); records it.
    static bool BolehPull(int viewId, int aktorPeminta);
    /// True when a cache holding `jumlahSekarang` items may store one more (a replacement always).
    static bool CacheMasihMuat(int jumlahSekarang, bool itemSudahAda, std::string_view konteks);

    /// Entries of the request table (tests).
    static size_t JumlahPull() { return pullTerakhir().size(); }
    /// Who is who, and the clock; unset reads the room client and the engine's real time.
    struct Kait {
        std::function<double()> waktu;
        std::function<int()> aktorMaster;
        std::function<std::string(int aktor)> namaAktor;
    };
    static Kait& kait();
    /// Back to the state at app start (tests).
    static void reset();

private:
    static std::unordered_map<uint64_t, float>& pullTerakhir();
};

}  // namespace zup::game
