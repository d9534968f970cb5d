/*
 * Counts advert events per day and keeps a short in-memory trace of the adverts shown. Each
 * recording method gets today's record from HariIni, raises its counters and then calls ubah,
 * which marks the data dirty and notifies listeners. Nothing reaches the preference store until
 * Simpan is called. The mediation's callbacks feed revenue into the counters and displayed adverts
 * into the trace, which is not stored.
 */
#include "game/economy/IklanStatistik.h"

#include <cmath>
#include <memory>

#include "game/economy/EkonomiKait.h"
#include "game/economy/Iklan.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/ads/AdMediation.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"

namespace zup::game::AturIklan {
namespace {

// Besides the counters, this remembers the kind and slot of the last advert shown, because a
// revenue report carries no slot of its own.
struct Keadaan {
    std::unique_ptr<StatSimpan> data;
    bool kotor = false;
    std::optional<JenisIklan> jenisTerakhir;
    std::string slotTerakhir;
};

Keadaan& st() {
    static Keadaan k;
    return k;
}

std::string tanggalHariIni() {
    return DateFormat::format(Clock::current()->localNow(), "yyyy-MM-dd", Culture::invariant());
}

// The stored counters are ours to trust only in shape: a record whose arrays
// are short is padded so later indexing stays in range.
void rapikan(StatHari& h) {
    // The size 4 matches the values of JenisIklan, which index these arrays directly. A new kind
    // needs a larger size here and in the defaults of StatHari.
    h.tampilPerJenis.resize(4, 0);
    h.pendapatanPerJenis.resize(4, 0.0);
    // Keys and counts are parallel arrays: three keys with the single count 5 become 5, 0, 0.
    h.alasanBlokJumlah.resize(h.alasanBlokKunci.size(), 0);
}

struct Jejak {
    std::vector<IklanJejak::Catatan> daftar;
    bool terpasang = false;
};
Jejak& jj() {
    static Jejak j;
    return j;
}
bool& pendapatanTerpasang() {
    static bool b = false;
    return b;
}

}  // namespace

StatSlot& StatHari::Slot(const std::string& id) {
    const std::string kunci = id.empty() ? "-" : id;
    for (StatSlot& s : perSlot)
        if (s.slot == kunci) return s;
    // May move the existing entries, so a reference from an earlier Slot call must not be used
    // after a call that adds a slot.
    perSlot.push_back(StatSlot{kunci});
    return perSlot.back();
}

void StatHari::TambahAlasan(const std::string& alasan) {
    rapikan(*this);
    for (size_t i = 0; i < alasanBlokKunci.size(); ++i) {
        if (alasanBlokKunci[i] == alasan) {
            ++alasanBlokJumlah[i];
            return;
        }
    }
    alasanBlokKunci.push_back(alasan);
    alasanBlokJumlah.push_back(1);
}

StatSimpan& IklanStatistik::Data() {
    Keadaan& k = st();
    if (!k.data) {
        k.data = std::make_unique<StatSimpan>();
        const std::string teks = PreferenceStore::shared().getString(KUNCI);
        if (!teks.empty()) {
            // Text that does not parse leaves the fresh, empty record in place.
            if (auto dibaca = parseJson<StatSimpan>(teks)) *k.data = std::move(*dibaca);
        }
        for (StatHari& h : k.data->hari) rapikan(h);
    }
    return *k.data;
}

StatHari& IklanStatistik::HariIni() {
    StatSimpan& d = Data();
    const std::string hari = tanggalHariIni();
    // Only the last record is compared, so today's record is always at the back.
    if (!d.hari.empty() && d.hari.back().tanggal == hari) return d.hari.back();
    StatHari baru;
    baru.tanggal = hari;
    d.hari.push_back(std::move(baru));
    while (d.hari.size() > size_t(MAKS_HARI)) d.hari.erase(d.hari.begin());
    // Even a plain read can create the day's record. That marks the data dirty but does not raise
    // OnBerubah.
    st().kotor = true;
    return d.hari.back();
}

bool IklanStatistik::Kotor() { return st().kotor; }

void IklanStatistik::ubah() {
    st().kotor = true;
    // Raised after the counters have changed, so listeners read the new values.
    OnBerubah();
}

void IklanStatistik::CatatSesi() {
    ++HariIni().sesi;
    ubah();
}

void IklanStatistik::CatatKlik(const std::string& slot) {
    ++HariIni().Slot(slot).klik;
    ubah();
}

void IklanStatistik::CatatBlok(const std::string& slot, const std::string& alasan) {
    StatHari& h = HariIni();
    ++h.diblokTotal;
    ++h.Slot(slot).diblok;
    h.TambahAlasan(alasan);
    ubah();
}

void IklanStatistik::CatatTampil(JenisIklan jenis, const std::string& slot) {
    StatHari& h = HariIni();
    ++h.tampilPerJenis[size_t(jenis)];
    ++h.Slot(slot).tampil;
    // Kept for CatatPendapatan, which credits later revenue of this kind to this slot.
    st().jenisTerakhir = jenis;
    st().slotTerakhir = slot;
    ubah();
}

void IklanStatistik::CatatRewarded(const std::string& slot, bool ditonton) {
    StatSlot& s = HariIni().Slot(slot);
    ++(ditonton ? s.rewardedSelesai : s.rewardedBatal);
    ubah();
}

void IklanStatistik::CatatPendapatan(JenisIklan jenis, double usd) {
    // Written as a negated comparison so that NaN is rejected too; infinity is caught by the
    // second test.
    if (!(usd > 0.0) || !std::isfinite(usd)) return;
    StatHari& h = HariIni();
    h.pendapatanPerJenis[size_t(jenis)] += usd;
    const Keadaan& k = st();
    // If the last advert shown was Rewarded from slot "rw_umum", a Rewarded report of 0.004 goes
    // to the day's total and to that slot. An AppOpen report at that moment goes to the day's
    // total only.
    if (k.jenisTerakhir == jenis && !k.slotTerakhir.empty()) {
        h.Slot(k.slotTerakhir).pendapatanUSD += usd;
    } else if (jenis == JenisIklan::Banner) {
        h.Slot(IklanConfig::SLOT_BANNER).pendapatanUSD += usd;
    }
    ubah();
}

void IklanStatistik::Simpan() {
    Keadaan& k = st();
    if (!k.kotor || !k.data) return;
    k.kotor = false;
    PreferenceStore::shared().setString(KUNCI, toJson(*k.data));
    ZupSimpanPrefs::Minta();
}

void IklanStatistik::reset() {
    // Drops counts not yet written, and the line below also removes the listeners. The next Data
    // call reads the store again.
    st() = Keadaan{};
    OnBerubah.clear();
}

void IklanPendapatanMediasi::Pasang(AdMediation& mediasi) {
    // The flag prevents a second handler, which would count each revenue report twice.
    if (pendapatanTerpasang()) return;
    pendapatanTerpasang() = true;
    mediasi.addRevenueHandler([](const AdInfo& info) {
        JenisIklan jenis = JenisIklan::Interstitial;
        switch (info.format) {
            case AdFormat::Interstitial: jenis = JenisIklan::Interstitial; break;
            case AdFormat::Rewarded: jenis = JenisIklan::Rewarded; break;
            case AdFormat::AppOpen: jenis = JenisIklan::AppOpen; break;
            case AdFormat::Banner: jenis = JenisIklan::Banner; break;
        }
        Catat(jenis, &info);
    });
}

void IklanPendapatanMediasi::Catat(JenisIklan jenis, const AdInfo* info) {
    if (!info) return;
    IklanStatistik::CatatPendapatan(jenis, info->revenueUsd);
}

void IklanPendapatanMediasi::reset() { pendapatanTerpasang() = false; }

void IklanJejak::Pasang(AdMediation& mediasi) {
    if (jj().terpasang) return;
    jj().terpasang = true;
    mediasi.addDisplayedHandler([](const AdInfo& info) {
        const char* format = info.format == AdFormat::Rewarded  ? "Rewarded"
                             : info.format == AdFormat::AppOpen ? "AppOpen"
                                                                : "Interstitial";
        Catat(format, info.adUnit, &info);
    });
}

void IklanJejak::Catat(const std::string& format, const std::string& adUnit, const AdInfo* info) {
    if (!Aktif || !info) return;
    Catatan c;
    c.jam = DateFormat::format(Clock::current()->localNow(), "HH:mm:ss", Culture::invariant());
    c.format = Isi(format);
    c.jaringan = Isi(info->network);
    c.creativeId = Isi(info->creativeId);
    c.dsp = Isi(info->dsp);
    c.adUnit = Isi(adUnit);
    c.placement = Isi(info->placement);
    auto& daftar = jj().daftar;
    // Newest goes first, so the entry dropped when an eleventh arrives is the oldest.
    daftar.insert(daftar.begin(), c);
    if (daftar.size() > MAKS) daftar.pop_back();
    Iklan::LogDebugMentah("[IklanJejak] " + Baris(c) + " | adUnit=" + c.adUnit + " | placement=" + c.placement);
}

std::string IklanJejak::Baris(const Catatan& c) {
    std::string s = c.jam + " · " + c.format + " · " + c.jaringan;
    // Relies on Catat having replaced empty fields with "-", so the DSP part appears only when one
    // was reported.
    if (c.dsp != "-") s += " (DSP " + c.dsp + ")";
    return s + " · creative " + c.creativeId;
}

bool IklanJejak::BolehPakai() { return Iklan::BuildPengembangan || EkonomiKait::kreator(); }

void IklanJejak::Perintah(const std::string& argumen, const Keluaran& keluaran) {
    // Calling an empty std::function would throw, so a missing output ends the command here.
    if (!keluaran) return;
    if (!BolehPakai()) {
        // Without the right to use it, the command answers as if it did not exist.
        keluaran("❌ Command tidak dikenal: /iklan. Ketik /help untuk daftar command.", "#FF6666");
        return;
    }
    if (argumen == "lapor") {
        if (Iklan::Mediasi().isInitialized()) {
            keluaran("🛠 Membuka creative debugger mediasi iklan...", "#88CCFF");
            Iklan::Mediasi().openCreativeDebugger();
        } else {
            keluaran("⚠ Mediasi iklan belum siap, coba lagi sebentar.", "#FFAA00");
        }
        return;
    }
    // Any argument other than "lapor" ends up here and lists the trace.
    const auto& daftar = jj().daftar;
    if (daftar.empty()) {
        keluaran("🔎 Belum ada iklan yang tampil sejak game dibuka.", "#AAAAAA");
        return;
    }
    keluaran("🔎 Iklan terakhir (paling baru di atas) — screenshot buat lapor:", "#88CCFF");
    for (const Catatan& c : daftar) keluaran("  " + Baris(c), "#FFFFFF");
    keluaran("Ketik /iklan lapor untuk membuka creative debugger.", "#AAAAAA");
}

const std::vector<IklanJejak::Catatan>& IklanJejak::Daftar() { return jj().daftar; }

void IklanJejak::reset() {
    jj() = Jejak{};
    // Aktif lives outside Jejak, so replacing the state does not restore it.
    Aktif = true;
}

}  // namespace zup::game::AturIklan
