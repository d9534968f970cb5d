/*
 * Decides who the host is and keeps two kick records. The kicked phone stores its blocked rooms in
 * the preferences with wall-clock expiry, so they outlast the run; clients in the room keep kicked
 * user ids in memory, timed from the start of the run. CatatBlokirSaya and CatatUsir write what
 * MasihDiblokir and Diusir read.
 */
#include "game/online/ZupKickPemain.h"

#include <charconv>
#include <chrono>
#include <sstream>

#include "game/online/KlienMabar.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

struct Baris {
    std::string nama;
    int64_t sampai = 0;
    bool sah = false;
};

// Name, tab, expiry; the name may hold tabs of its own, so the split is at the last one.
Baris urai(const std::string& baris) {
    Baris b;
    const size_t tab = baris.rfind('\t');
    // A line without a tab or with an empty name stays sah = false, and readers skip it.
    if (tab == std::string::npos || tab == 0) return b;
    b.nama = baris.substr(0, tab);
    const char* awal = baris.data() + tab + 1;
    const char* akhir = baris.data() + baris.size();
    const auto [p, ec] = std::from_chars(awal, akhir, b.sampai);
    // The whole tail must be a number; "1600x" is refused.
    b.sah = ec == std::errc() && p == akhir && awal != akhir;
    return b;
}

}  // namespace

int ZupKickPemain::AktorHost() {
    const NetClient* k = KlienMabar::adaKlien();
    if (!k || !k->inRoom()) return -1;
    int host = -1;
    // Inactive players are passed over: with 1 inactive and 3 and 5 active, the host is 3.
    for (const auto& [aktor, p] : k->room()->players)
        if (!p.isInactive && (host < 0 || aktor < host)) host = aktor;
    return host;
}

bool ZupKickPemain::SayaHost() {
    const NetClient* k = KlienMabar::adaKlien();
    if (!k || !k->inRoom() || !k->localPlayer()) return false;
    return k->localPlayer()->actorNumber == AktorHost();
}

int64_t ZupKickPemain::Sekarang() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool ZupKickPemain::MasihDiblokir(const std::string& namaRoom) {
    if (!FITUR_AKTIF || namaRoom.empty()) return false;
    const std::string teks = PreferenceStore::shared().getString(PrefBlokir, "");
    if (teks.empty()) return false;
    const int64_t kini = Sekarang();
    std::istringstream in(teks);
    for (std::string baris; std::getline(in, baris);) {
        // Blocked at 1000, the expiry is 1600: 1599 is still blocked, 1600 is not. With the clock
        // set back to 900 the remaining 700 exceeds 600.
        const Baris b = urai(baris);
        // A block further ahead than its own length comes from a clock set back: it does not count.
        if (b.sah && b.nama == namaRoom && kini < b.sampai && b.sampai - kini <= LamaBlokirDetik) return true;
    }
    return false;
}

void ZupKickPemain::CatatBlokirSaya(const std::string& namaRoom) {
    if (namaRoom.empty()) return;
    PreferenceStore& prefs = PreferenceStore::shared();
    const int64_t kini = Sekarang();
    std::string baru = namaRoom + "\t" + std::to_string(kini + LamaBlokirDetik);
    std::istringstream in(prefs.getString(PrefBlokir, ""));
    int ditambah = 0;
    // The new entry already takes one place, so at most four old ones follow. Expired, malformed
    // and same-room lines drop out here, which keeps one line per room.
    for (std::string baris; ditambah < MaksBlokir - 1 && std::getline(in, baris);) {
        const Baris b = urai(baris);
        if (!b.sah || b.nama == namaRoom || b.sampai <= kini) continue;
        baru += "\n" + baris;
        ++ditambah;
    }
    prefs.setString(PrefBlokir, baru);
    ZupSimpanPrefs::Minta();
}

void ZupKickPemain::CatatUsir(const std::string& userId) {
    const NetClient* k = KlienMabar::adaKlien();
    if (userId.empty() || !k || !k->inRoom() || !k->room()) return;
    // Ids belong to one room name; the first kick recorded under another name discards the old
    // ones.
    if (k->room()->name != _roomUsir) {
        _usir.clear();
        _roomUsir = k->room()->name;
    }
    _usir[userId] = Time::realtimeSinceStartup() + float(LamaBlokirDetik);
}

bool ZupKickPemain::Diusir(const std::string& userId) {
    const NetClient* k = KlienMabar::adaKlien();
    // Entries left from a previous room are ignored even before CatatUsir clears them.
    if (userId.empty() || !k || !k->inRoom() || !k->room() || k->room()->name != _roomUsir) return false;
    const auto it = _usir.find(userId);
    return it != _usir.end() && Time::realtimeSinceStartup() < it->second;
}

}  // namespace zup::game
