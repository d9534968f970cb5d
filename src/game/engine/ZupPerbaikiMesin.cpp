/*
 * Grants engine repairs in exchange for a watched advert and counts them per bike and day in the
 * preference store. Perbaiki checks the request and shows the advert, lepasIklan accepts its first
 * answer, and Selesaikan records and performs the repair. One advert runs at a time for all bikes,
 * guarded by lagiIklan_ and a ticket number that tells a current answer from a stale one.
 */
#include "game/engine/ZupPerbaikiMesin.h"

#include <algorithm>

#include "game/engine/EngineTuningManager.h"
#include "game/engine/MotorEngineCondition.h"
#include "game/shell/ZupBahasa.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/log/Log.h"
#include "platform/phone/MainQueue.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"

namespace zup::game {

namespace {

// The callback is optional, so an empty one is skipped.
void jawab(const ZupPerbaikiMesin::Hasil& selesai, bool ok, const std::string& pesan) {
    if (selesai) selesai(ok, pesan);
}

}  // namespace

std::string ZupPerbaikiMesin::HariIni() {
    return DateFormat::format(Clock::current()->localNow(), "yyyyMMdd", Culture::invariant());
}

// A count stored under another date is ignored, which renews the allowance at local midnight
// without any cleanup. With 2 repairs stored today, 3 - 2 leaves 1.
int ZupPerbaikiMesin::Sisa(const std::string& motorId) {
    if (motorId.empty()) return BATAS_HARIAN;
    const PreferenceStore& p = PreferenceStore::shared();
    if (p.getString(KUNCI_TGL + motorId) != HariIni()) return BATAS_HARIAN;
    return std::clamp(BATAS_HARIAN - p.getInt(KUNCI_JML + motorId, 0), 0, BATAS_HARIAN);
}

void ZupPerbaikiMesin::Catat(const std::string& motorId) {
    PreferenceStore& p = PreferenceStore::shared();
    const std::string hari = HariIni();
    // The first repair of a day restarts the count at 1 instead of adding to an older day's
    // number.
    const int jumlah = p.getString(KUNCI_TGL + motorId) == hari ? p.getInt(KUNCI_JML + motorId, 0) + 1 : 1;
    p.setString(KUNCI_TGL + motorId, hari);
    p.setInt(KUNCI_JML + motorId, jumlah);
    p.save();
}

bool ZupPerbaikiMesin::Jebol(const std::string& motorId) {
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    return m && !motorId.empty() && m->IsOverheated(motorId);
}

// The checks run from cheapest to final: a bike that is not blown succeeds at once, and no advert
// is shown when the allowance is used up.
void ZupPerbaikiMesin::Perbaiki(const std::string& motorId, Hasil selesai) {
    if (lagiIklan_) return;
    if (!Jebol(motorId)) return jawab(selesai, true, "");
    if (Sisa(motorId) < 1)
        return jawab(selesai, false,
                     ZupBahasa::T("Jatah perbaiki motor ini hari ini habis (3x). Besok bisa lagi, atau pakai motor lain dulu."));
    const bool siap = iklanSiap ? iklanSiap() : SimulatedAdMediation::shared().isReady(AdFormat::Rewarded);
    if (!siap) return jawab(selesai, false, ZupBahasa::T("Iklan belum siap. Tunggu sebentar, terus coba lagi."));
    lagiIklan_ = true;
    // The new ticket makes answers still due from earlier adverts invalid.
    const int tiket = ++tiket_;
    auto balik = [tiket, motorId, selesai](bool ditonton) { lepasIklan(tiket, ditonton, motorId, selesai); };
    const bool tampil = tampilkanIklan ? tampilkanIklan(SLOT_IKLAN, balik)
                                       : SimulatedAdMediation::shared().showRewarded(balik);
    // A refused show never answers: free the repair at once.
    if (!tampil) return lepasIklan(tiket, false, motorId, selesai);
    // Nor may an advert whose answer is lost hold every repair for the rest of the run.
    MainQueue::shared().post([balik] { balik(false); }, BATAS_IKLAN_DETIK);
}

// The advert and the timeout both end here, and whichever comes first wins. After a timeout, a
// late "watched" is dropped and no repair is made.
void ZupPerbaikiMesin::lepasIklan(int tiket, bool ditonton, const std::string& motorId, Hasil selesai) {
    if (!lagiIklan_ || tiket != tiket_) return;  // answered already (or timed out)
    lagiIklan_ = false;
    if (ditonton) return Selesaikan(motorId, selesai);
    jawab(selesai, false, ZupBahasa::T("Iklan belum selesai ditonton."));
}

// Checks the engine again, since it may have been repaired during the advert; in that case no
// repair is counted.
void ZupPerbaikiMesin::Selesaikan(const std::string& motorId, Hasil selesai) {
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    if (!m || !m->IsOverheated(motorId)) return jawab(selesai, true, "");
    Catat(motorId);
    m->SetOverheated(motorId, false);
    MotorEngineCondition::ResetGrace(motorId);
    // Read after Catat, so the message includes this repair.
    const int sisa = Sisa(motorId);
    Log::info("[PerbaikiMesin] " + motorId + " diperbaiki lewat iklan · sisa jatah motor ini hari ini " + std::to_string(sisa) +
              "/" + std::to_string(BATAS_HARIAN));
    jawab(selesai, true,
          ZupBahasa::F("Mesin sudah diperbaiki! Sisa jatah motor ini hari ini {0}/{1}. Benerin racikan & jangan geber di limiter terus.",
                       sisa, BATAS_HARIAN));
}

// Raising the ticket also voids the pending timeout.
void ZupPerbaikiMesin::reset() {
    lagiIklan_ = false;
    ++tiket_;
}

}  // namespace zup::game
