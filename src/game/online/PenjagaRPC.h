#pragma once
// The received-call guard: did a call come from the owner (or controller) of
// the view it arrived on, may a chat sender's message be shown, what integer
// or flag a loosely typed value holds, and a received text made safe to show.
// Counted warning lines for rejections; nothing else happens.

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/net/NetTypes.h"
#include "platform/net/NetValue.h"

namespace zup {
class BikeNetView;
}

namespace zup::game {

class PenjagaRPC {
public:
    static inline bool Aktif = true;
    static inline int JumlahDitolak = 0;

    /// True when the call may act on the view: from its owner, from the master client for a
    /// room-owned view, or from its controller. No view or no sender passes.
    static bool DariPemilik(const BikeNetView* pv, const NetMessageInfo* info, std::string_view konteks);
    static void Tolak(std::string_view konteks, const std::string& alasan);
    /// The value by its exact type: int, byte, short, long (clamped); anything else the fallback.
    static int AmanInt(const NetValue* v, int bawaan);
    static bool AmanBool(const NetValue* v, bool bawaan);
    /// A 64-bit integer: int, byte, short or long; anything else the fallback.
    static int64_t AmanLong(const NetValue* v, int64_t bawaan);
    /// A finite double or float; anything else (integers, NaN, infinities) the fallback.
    static double AmanDouble(const NetValue* v, double bawaan);
    /// At most 5 messages per sender within any 5 seconds of real time.
    static bool ChatBolehMasuk(int aktor);
    /// At most `maks` calls of one kind (`konteks`) per sender within any `jendela` seconds of real
    /// time, as chat is limited; the excess is refused with a counted line.
    static bool PanggilanBolehMasuk(std::string_view konteks, int aktor, int maks, float jendela);
    /// One broken stream update from the sender, dropped by the caller: the first within 5 seconds
    /// of real time is one counted line naming how many went since the sender's last line; the
    /// rest are only counted. Several streams of one bike share the sender's interval.
    /// The sender is the update's own, else the view's owner.
    static void StreamRusak(const BikeNetView* pv, std::string_view konteks);
    /// One refusal of the sender's in a group of calls: true when it gets its line (the first within
    /// 5 seconds of real time), with `dibuang` how many of the group went unlogged since the sender's
    /// last line; false when it is only counted. Streams, chat and challenges all go through this.
    static bool BarisTolak(std::string_view kelompok, int aktor, int& dibuang);
    /// A refusal through `BarisTolak`, grouped by `konteks`: each one adds to `JumlahDitolak`.
    static void TolakTerhitung(std::string_view konteks, int aktor, const std::string& alasan);
    /// ", N lagi dibuang sebelumnya" for a count above 0, else nothing.
    static std::string SisaDibuang(int dibuang);
    /// Line breaks to spaces, other control characters and malformed UTF-8 dropped, cut to `maks`
    /// UTF-16 units, a zero-width space after every "<".
    static std::string BersihkanTeks(const std::string* s, int maks);
    static std::string BersihkanTeks(const std::string& s, int maks) { return BersihkanTeks(&s, maks); }

    /// Who is who in the room; unset reads the room client's room.
    struct Kait {
        std::function<int()> aktorMaster;
        std::function<std::string(int aktor)> namaAktor;
        std::function<double()> waktu;  ///< real seconds since start
    };
    static Kait& kait();
    static void reset();

private:
    static std::map<int, std::deque<float>>& chatMasuk();
    static std::map<std::pair<std::string, int>, std::deque<float>>& panggilanMasuk();
    struct Rusak {
        float sejak = 0;
        int dibuang = 0;
    };
    static std::map<std::pair<std::string, int>, Rusak>& barisTolak();
};

}  // namespace zup::game
