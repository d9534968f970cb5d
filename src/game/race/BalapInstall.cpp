/*
 * Fills the function slots of RaceManager, RideLapReporter, GarageUIManager and BalapKait with
 * lambdas that forward to the race director, the rivals' AI, the replay and the race extras. A
 * single call of installBalapDirektur sets them all. The lambdas that need a running director ask
 * BalapDirektur::Instance() when they are called, not when they are installed, so they follow
 * directors that come and go. Without one they do nothing or give a neutral answer.
 */
#include "game/race/BalapInstall.h"

#include "game/netsync/BalapKlonAman.h"
#include "game/race/BalapAI.h"
#include "game/race/BalapDirektur.h"
#include "game/race/ZupBalapSeru.h"
#include "game/race/BalapReplay.h"
#include "game/race/BalapPilihKesulitan.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/race/RaceManager.h"
#include "game/ride/RideScene.h"
#include "game/ride/RideTouchControls.h"
#include "platform/core/Core.h"

namespace zup::game {

void installBalapDirektur() {
    RaceManager::Kait& k = RaceManager::kait();
    k.fiturAktif = [] { return BalapDirektur::FITUR_AKTIF; };
    k.pakaiAIBaru = [] { return BalapDirektur::pakaiAIBaru; };
    k.pasang = [](RaceManager& rm) { BalapDirektur::Pasang(rm); };
    k.adaDirektur = [] { return BalapDirektur::Instance() != nullptr; };
    k.lewatiIntroBerikut = [] { BalapDirektur::LewatiIntroBerikut = true; };
    // With no director there is nobody to object, so the racer may finish.
    k.bolehFinish = [](GameObject& racer) {
        auto* d = BalapDirektur::Instance();
        return !d || d->BolehFinish(&racer.transform());
    };
    k.catatFinish = [](RaceManager::RacerInfo& r) {
        if (auto* d = BalapDirektur::Instance()) d->CatatFinish(r);
    };
    // Without a director the base prize passes through unchanged: 500 stays 500 whatever the
    // place.
    k.hadiah = [](int dasar, int tempat) {
        auto* d = BalapDirektur::Instance();
        return d ? d->Hadiah(dasar, tempat) : dasar;
    };
    k.pemainSelesai = [] {
        if (auto* d = BalapDirektur::Instance()) d->PemainSelesai();
    };
    k.lawanFinishDuluan = [](const std::string& nama) {
        if (auto* d = BalapDirektur::Instance()) d->LawanFinishDuluan(nama);
    };
    k.tampilHasil = [](int tempat, int jumlah) {
        if (auto* d = BalapDirektur::Instance()) d->TampilHasil(tempat, jumlah);
    };
    k.hadiahDigandakan = [](int total) {
        if (auto* d = BalapDirektur::Instance()) d->HadiahDigandakan(total);
    };
    // True only if the racer carries a BalapAI and its Selesai was called; on false nothing was
    // done here.
    k.aiSelesai = [](GameObject& racer) {
        BalapAI* ai = racer.getComponent<BalapAI>();
        if (!ai) return false;
        ai->Selesai();
        return true;
    };
    k.sedangMain = [] { return BalapReplay::SedangMain(); };
    RideLapReporter::kembaliKeLintasan = [] {
        auto* d = BalapDirektur::Instance();
        // The button works only while racing (a finished player stands still on purpose).
        if (!d || d->Tahap() != TahapBalap::Balap || d->Dijeda) return false;
        // PemainKeLintasan hands back no result here, so the counter is compared before and after:
        // 2 then 3 reports a return to the track, 2 then 2 reports none.
        const int n = d->jumlahBangkit();
        d->PemainKeLintasan();
        return d->jumlahBangkit() > n;
    };
    // The lobby's race rows ask the rivals' difficulty first.
    GarageUIManager::kait().tanyaKesulitan = [](std::function<void()> ulangi) {
        return BalapPilihKesulitan::Tanya(std::move(ulangi));
    };
    // The race extras: the older flow's count, stake and opponents, every flow's finish.
    k.pilihLawan = [](const std::vector<Ref<GameObject>>& templat, int) { return ZupBalapSeru::PilihLawan(templat); };
    k.rapikanLawan = [](GameObject& lawan) { ZupBalapSeru::RapikanLawan(lawan); };
    k.sebelumMulai = [] { return ZupBalapSeru::SebelumMulai(); };
    k.hitung = [](int n) { ZupBalapSeru::Hitung(n); };
    k.tanpaKartuFoto = [](bool tanpa) { ZupBalapSeru::TanpaKartuFoto = tanpa; };
    k.pemainFinish = [](GameObject& racer, int tempat) { ZupBalapSeru::PemainFinish(&racer, tempat); };
    k.pemainKalah = [] { ZupBalapSeru::PemainKalah(); };
    // Both paths are looked up again on each call and those not found are left out, so the list
    // holds from zero to two entries and no null.
    k.kontrolBerkendara = [] {
        const std::string kelompok = std::string(RideTouchControls::kCanvas) + "/" + RideTouchControls::kGroup;
        std::vector<GameObject*> ada;
        for (const std::string& jalur : {kelompok, std::string("PosisiUI")})
            if (GameObject* go = GameObject::find(jalur)) ada.push_back(go);
        return ada;
    };
    // BalapKait has its own slot of this name; it must agree with k.adaDirektur above, so change
    // the two together.
    BalapKait::kait().adaDirektur = [] { return BalapDirektur::Instance() != nullptr; };
}

}  // namespace zup::game
