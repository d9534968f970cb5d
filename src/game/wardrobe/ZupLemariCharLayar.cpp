// The frame's calls into the tabbed screen, the colour box, the outfit adjust
// screen and the pillion side. Each does the frame's share here; the screens'
// own lists, sliders and popups grow behind these calls.
#include "game/catalogue/PartPrefabLoader.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/pillion/BoncenganChar.h"
#include "game/wardrobe/PosturPanelUI.h"
#include "game/wardrobe/WarnaPanelUI.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

const char* const TAG = "[ZupLemariChar] ";

}  // namespace

// --- Tabbed screen --------------------------------------------------------------------------

void ZupLemariChar::siapkanPanel() {
    _tab = TabTubuh::Kosong;
    _cekCepat = 0;
}

void ZupLemariChar::saatTipeGantiPanel() { _cekCepat = 0; }

bool ZupLemariChar::segarkanTubuh() {
    _sinkron = false;
    return true;
}

void ZupLemariChar::KeTab(TabTubuh t) {
    _tab = t;
    if (t != TabTubuh::Warna) WarnaPanelUI::Tutup();
    if (t != TabTubuh::Postur) PosturPanelUI::Tutup();
    bukaTipe(t == TabTubuh::Warna    ? MotorPartType::Warna_Kulit
             : t == TabTubuh::Postur ? MotorPartType::Postur
                                     : MotorPartType::Badan);
    _cekCepat = 0;
}

void ZupLemariChar::KlikAksiKiri() { KlikAksi(); }

void ZupLemariChar::geserWarnaKeEditor() { _cekCepat = 0; }

void ZupLemariChar::lepasPreviewPalet() {
    GarageUIManager* ui = garasi();
    if (ui && ui->BarangDipilih()) ui->CancelPreview();
}

void ZupLemariChar::taruhPopupLivery(LiveryPakaianUI*) {}

// --- Colour box -----------------------------------------------------------------------------

void ZupLemariChar::bangunWarna() {}

void ZupLemariChar::segarkanBulat() {}

// --- Outfit adjust screen -------------------------------------------------------------------

void ZupLemariChar::aturLateUpdate() {}

void ZupLemariChar::TutupAtur() {}

// --- Pillion side ---------------------------------------------------------------------------

void ZupLemariChar::MintaBukaBonceng() {
    _mintaBonceng = true;
    ZupLemariChar* l = _inst;
    GarageUIManager* ui = l && l->modif ? l->garasi() : nullptr;
    if (ui && ui->currentMode != GarageMode::Avatar) ui->SwitchMode(GarageMode::Avatar);
}

void ZupLemariChar::boncengLateUpdate() {
    if (!BoncenganChar::FITUR_AKTIF) {
        _mintaBonceng = false;
        return;
    }
    GarageUIManager* ui = garasi();
    if (!_mintaBonceng || !ui || !ui->activeAvatar) return;
    _mintaBonceng = false;
    // A request while a slot is being edited is dropped.
    if (BoncenganChar::SlotDiedit != 0) return;
    TutupAtur();
    if (_layar != Layar::Menu) KeLayar(Layar::Menu);
    KlikMenuBonceng();
}

void ZupLemariChar::KlikMenuBonceng() { Log::info(std::string(TAG) + "boncengan diminta di layar Menu"); }

void ZupLemariChar::BoncengKeluar() {}

}  // namespace zup::game
