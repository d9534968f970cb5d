/*
 * Puts export and import buttons over the lobby scene and connects them to ZupSetelanFile. Pasang
 * registers the scene hook, awake builds the buttons, and each press looks up the bike on screen
 * afresh. Results come back through callbacks, which log them, show failures to the player and,
 * after a successful import, reload the show bike.
 */
#include "game/catalogue/ZupSetelanUI.h"

#include "game/catalogue/CatalogueInstall.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

namespace {

const Color kTombol{1.0f, 0.54f, 0.12f, 1.0f};

// When the motorSaatIni hook is set it decides alone: a null from it is not followed by the search
// by name. Callers must handle null.
MotorModManager* motorDiLayar() {
    if (ZupModifUI::motorSaatIni) return ZupModifUI::motorSaatIni();
    GameObject* go = GameObject::find("MotorLobi");
    return go ? go->getComponent<MotorModManager>() : nullptr;
}

void tampilkanGagal(const std::string& pesan) {
    // Without a GlobalUIManager the message is dropped.
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(pesan);
}

}  // namespace

void ZupSetelanUI::Pasang() {
    static bool sekali = false;
    // A second call would register the scene hook again.
    if (sekali) return;
    sekali = true;
    installOnSceneLoad<ZupSetelanUI>("ZupSetelanUI", [](const std::string& s) { return s == ShellScenes::LOBI; });
}

void ZupSetelanUI::awake() {
    // A duplicate stops here, before it builds a second set of buttons.
    if (!claimSingleton(Instance, this)) return;
    Canvas* kanvas = ui::kanvas("ZupSetelanUI_Kanvas", 15, &transform());
    RectTransform* bar = ui::kotak(kanvas->transform(), "Bar", {0.88f, 0.72f}, {0.99f, 0.9f});
    const Color warna = ZupTemaUI::Aksen(kTombol);  // dark labels read on the accent
    // EKSPOR takes 0.52 to 1 of the bar's height and IMPOR 0 to 0.48, leaving a gap of 0.04.
    ui::tombol(bar->transform(), "BtnEkspor", {0, 0.52f}, {1, 1}, "EKSPOR", warna, [this] { Ekspor(); });
    ui::tombol(bar->transform(), "BtnImpor", {0, 0}, {1, 0.48f}, "IMPOR", warna, [this] { Impor(); });
    ZupBahasa::Daftar(&kanvas->transform());
}

void ZupSetelanUI::onDestroy() {
    // A duplicate that lost in awake must not clear the pointer to the one in use.
    if (Instance.get() == this) Instance.reset();
}

void ZupSetelanUI::Ekspor() {
    MotorModManager* m = motorDiLayar();
    if (!m || m->motorIDString.empty()) {
        tampilkanGagal(ZupBahasa::T("Tidak ada motor untuk diekspor."));
        return;
    }
    // Captures nothing, so the callback can run after this object is gone.
    ZupSetelanFile::Ekspor(m->motorIDString, m->motorName, [](bool ok, const std::string& pesan) {
        if (ok) {
            Log::info("[ZupSetelan] setelan diekspor ke " + pesan);
        } else {
            Log::warning("[ZupSetelan] ekspor gagal: " + pesan);
            tampilkanGagal(ZupBahasa::T("Setelan gagal diekspor."));
        }
    });
}

void ZupSetelanUI::Impor() {
    MotorModManager* m = motorDiLayar();
    // With no bike on screen the target stays empty, and the setup goes to the bike named in the
    // file.
    const std::string target = m ? m->motorIDString : std::string();
    // The object may be destroyed while the picker is open, so the callback asks the Ref again and
    // otherwise only logs.
    Ref<ZupSetelanUI> self = this;
    ZupSetelanFile::Impor(target, [self](const ZupSetelanFile::Hasil& h) {
        if (ZupSetelanUI* ui = self.get()) {
            ui->selesaiImpor(h);
        } else if (!h.ok) {
            Log::warning("[ZupSetelan] impor gagal: " + h.pesan);
        }
    });
}

void ZupSetelanUI::selesaiImpor(const ZupSetelanFile::Hasil& h) {
    if (!h.ok) {
        Log::warning("[ZupSetelan] impor gagal: " + h.pesan);
        std::vector<FormatArg> isian(h.isian.begin(), h.isian.end());
        // The screen text is rebuilt from pattern and values, as pesan is Indonesian only.
        tampilkanGagal(ZupBahasa::T("Setelan tidak bisa dipakai: ") + ZupBahasa::FDaftar(h.pola, isian));
        return;
    }
    Log::info("[ZupSetelan] setelan " + h.motorID + " diimpor: " + std::to_string(h.jumlahKunci) + " kunci, " +
              std::to_string(h.jumlahBerkas) + " berkas");
    // Comes before the lookup below, so the slots read belong to the bike shown after the reload.
    MuatUlangMotor();
    if (MotorModManager* m = motorDiLayar()) {
        for (const ModSlot& slot : m->modSlots) {
            const std::string id = MotorModManager::IdTersimpan(h.motorID, slot);
            if (id != slot.defaultPartID)
                Log::info("[ZupSetelan] " + h.motorID + " " + std::string(NamaTipe(slot.partType)) + ": " + id);
        }
    }
}

void ZupSetelanUI::MuatUlangMotor() {
    // The show bike reads its saved parts when it is made.
    if (!ZupModifUI::motorSaatIni) TampilkanMotorLobi();
}

}  // namespace zup::game
