/*
 * Keeps the look of one daily reward card in step with the marks that other code shows and hides.
 * Each late frame it reads those marks, derives one of four states and restyles the card only when
 * the state, the position among its siblings or the jackpot flag has changed. A language change
 * makes it forget the applied state, so the next pass writes the badge text again.
 */
#include "game/live/ZupSlotHarian.h"

#include <algorithm>

#include "game/live/DailyRewardManager.h"
#include "game/shell/ZupBahasa.h"

namespace zup::game {

namespace {

// Reads the object's own switch, not its parents', so hiding the whole panel does not alter the
// state.
bool terlihat(const Ref<GameObject>& r) {
    GameObject* go = r.get();
    return go && go->activeSelf();
}

}  // namespace

bool ZupSlotHarian::KartuBonus(int urut) {
    DailyRewardManager* m = DailyRewardManager::Instance.get();
    if (!m || urut < 0 || size_t(urut) >= m->rewardData.size()) return false;
    return m->rewardData[size_t(urut)].isJackpot;
}

std::string ZupSlotHarian::Terjemah(const std::string& teks) {
    const std::string pisah = Pemisah;
    if (teks.find(pisah) == std::string::npos) return ZupBahasa::T(teks);
    std::string out;
    size_t awal = 0;
    while (true) {
        const size_t p = teks.find(pisah, awal);
        // For "A • B" this translates "A" and "B" separately and joins them with the separator
        // again.
        out += ZupBahasa::T(teks.substr(awal, p == std::string::npos ? std::string::npos : p - awal));
        if (p == std::string::npos) break;
        out += pisah;
        awal = p + pisah.size();
    }
    return out;
}

void ZupSlotHarian::onEnable() {
    Segarkan();
    if (_langganan) return;
    // The handler holds a Ref instead of a bare this, so it does nothing once the component is
    // gone.
    Ref<ZupSlotHarian> diri = this;
    _tBahasa = ZupBahasa::OnGanti.add([diri] {
        if (diri) diri->Segarkan();
    });
    _langganan = true;
}

void ZupSlotHarian::onDisable() {
    if (!_langganan) return;
    ZupBahasa::OnGanti.remove(_tBahasa);
    _langganan = false;
}

void ZupSlotHarian::start() {
    const int urut = gameObject().transform().getSiblingIndex();
    if (Image* g = gambar.get(); g && gambarBesar && urut >= mulaiBesar) g->setSprite(gambarBesar);
    Terapkan();
}

void ZupSlotHarian::lateUpdate() { Terapkan(); }

void ZupSlotHarian::Terapkan() {
    const bool aktif = terlihat(sumber);
    // Runs before the early return below, so these objects follow the today mark on every pass.
    for (const auto& r : ikut)
        if (GameObject* go = r.get(); go && go->activeSelf() != aktif) go->setActive(aktif);
    if (!latarKartu) return;
    const int urut = gameObject().transform().getSiblingIndex();
    const bool bonus = KartuBonus(urut);
    // Today wins over claimed, and claimed over locked, when several marks show at once.
    const int keadaan = aktif ? 1 : terlihat(tandaCentang) ? 3 : terlihat(tandaKunci) ? 2 : 0;
    if (keadaan == _keadaan && urut == _urut && bonus == _bonus) return;
    _keadaan = keadaan;
    _urut = urut;
    _bonus = bonus;
    // The jackpot style applies only to a locked day; in the other states a jackpot day looks like
    // any other, apart from its icon.
    const Gaya& g = keadaan == 1   ? gayaHariIni
                    : keadaan == 3 ? gayaDiambil
                    : keadaan == 2 ? (bonus ? gayaBonus : gayaTerkunci)
                                   : gayaNormal;
    if (g.kartu) latarKartu->setSprite(g.kartu);
    if (Text* t = teksHari.get()) t->setColor(g.warnaHari);
    if (Text* t = teksHadiah.get()) t->setColor(g.warnaHadiah);
    const bool adaLencana = g.lencana && !g.tulisan.empty();
    if (Image* l = lencana.get()) {
        if (l->gameObject().activeSelf() != adaLencana) l->gameObject().setActive(adaLencana);
        if (adaLencana) l->setSprite(g.lencana);
    }
    if (Text* t = teksLencana.get(); t && adaLencana) {
        t->setText(Terjemah(g.tulisan));
        t->setColor(g.warnaLencana);
    }
    if (Image* ikon = gambar.get()) {
        std::shared_ptr<Sprite> pilih;
        if (bonus && ikonBonus) {
            pilih = ikonBonus;
        } else if (!ikonUrut.empty()) {
            // Positions past the list reuse its last icon: with 5 icons, position 6 takes index 4.
            pilih = ikonUrut[size_t(std::clamp(urut, 0, int(ikonUrut.size()) - 1))];
        }
        if (pilih) ikon->setSprite(pilih);
        ikon->setColor({1, 1, 1, g.terangIkon});
    }
}

}  // namespace zup::game
