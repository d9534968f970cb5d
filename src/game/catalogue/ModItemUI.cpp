/*
 * Fills an item card from a catalogue record and derives its status from ownership, the worn id
 * and the payment kind. Setup stores the record and type, then UpdateOwnedStatus reads them to set
 * text, colour and markers. The garage supplies its side through static hooks, and most have a
 * fallback when unset.
 */
#include "game/catalogue/ModItemUI.h"

#include "game/catalogue/ModItemIkon.h"

#include "platform/ui/Sprite.h"

#include <algorithm>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {
namespace {

bool tipeKarakter(MotorPartType t) {
    const auto& daftar = TipeTampilan();
    return std::find(daftar.begin(), daftar.end(), t) != daftar.end();
}

}  // namespace

std::shared_ptr<Sprite> ModItemUI::MuatIkon(const std::string& path) {
    // A set hook has the last word: its null is not retried with the default loader.
    return muatIkon ? muatIkon(path) : MuatIkonBawaan(path);
}

void ModItemUI::Setup(MotorPartType type, const ModPartData* data) {
    tipe = type;
    // The card keeps a bare pointer, so the record must outlive its use here.
    myData = data;
    if (Text* t = nameText.get()) t->setText(data ? data->partName : std::string{});
    if (Image* i = iconImage.get()) {
        auto ikon = data && !data->icon.empty() ? MuatIkon(data->icon) : nullptr;
        i->setSprite(ikon);
        i->gameObject().setActive(ikon != nullptr);
    }
    UpdateOwnedStatus();
}

bool ModItemUI::Dimiliki() const {
    if (!myData) return false;
    // Rider types, or a missing hook, ask with an empty bike id.
    const std::string bike = tipeKarakter(tipe) || !motorSaatIni ? std::string{} : motorSaatIni();
    return GameDatabaseManager::IsItemOwned(myData, bike);
}

bool ModItemUI::Dipakai() const {
    if (!myData || myData->id.empty() || !idDipakai) return false;
    return idDipakai(tipe) == myData->id;
}

std::string ModItemUI::TeksStatus() const {
    if (!myData) return {};
    // The order of the tests decides: an owned event item still reads OWNED after the event, and
    // an unset event hook counts as ended.
    if (Dipakai()) return ZupBahasa::T("DIPAKAI");
    if (Dimiliki()) return ZupBahasa::T("OWNED");
    if (myData->worldCupEventOnly && !(eventWorldCupAktif && eventWorldCupAktif())) return ZupBahasa::T("EVENT BERAKHIR");
    switch (myData->caraBayar) {
        case CaraBayar::Diamond:
            return std::to_string(myData->hargaDiamond) + " DM";
        case CaraBayar::Iklan:
            return ZupBahasa::T("IKLAN");
        default:
            return formatHarga ? "Rp " + formatHarga(myData->price) : formatMoney(myData->price);
    }
}

void ModItemUI::UpdateOwnedStatus() {
    const bool milik = Dimiliki();
    if (Text* t = priceText.get()) {
        t->setText(TeksStatus());
        // Colour follows ownership, not the text, so a worn item that is not owned keeps its price
        // colour and its lock.
        t->setColor(milik ? Color{0.3f, 0.9f, 0.4f, 1} : myData && myData->caraBayar == CaraBayar::Diamond
                                                               ? Color{0.4f, 0.8f, 1, 1}
                                                               : Color{1, 0.85f, 0.3f, 1});
    }
    if (GameObject* g = lockIcon.get()) g->setActive(myData && !milik);
    if (GameObject* g = coinIcon.get()) g->setActive(myData && !milik && myData->caraBayar == CaraBayar::Koin);
    // The mark sets the worn item apart; without a worn id it marks ownership as before.
    if (GameObject* g = ownedIndicator.get()) g->setActive(idDipakai ? Dipakai() : milik);
}

void ModItemUI::OnClickButton() {
    // An empty card passes a null record, which the handler must accept.
    if (OnItemClicked) OnItemClicked(tipe, myData);
}

}  // namespace zup::game
