// The panels' own widgets, apart from the picture handling: the UI toolkit's image
// and the picture type must not meet in one file.
#include "game/avatar/LiveryPakaianUI.h"

#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

void LiveryPakaianUI::Bangun(Transform& kanvas) {
    RectTransform* akar = ui::kotak(kanvas, namaAkar(), {0, 0}, {1, 1});
    (void)akar;
    Transform* akarT = kanvas.find(namaAkar());
    // The UI builders hand back the UI image type, which this file cannot name next to
    // the picture type: the panel is found by its name instead.
    ui::gambar(*akarT, "Panel", {0.3f, 0.25f}, {0.7f, 0.75f}, ZupTemaUI::Kartu(Color{0.1f, 0.12f, 0.16f, 0.95f}));
    Transform& p = *akarT->find("Panel");
    status = ui::teks(p, "Status", {0.05f, 0.7f}, {0.95f, 0.9f}, "", 34, ZupTemaUI::Teks(Color::white()));
    const Color warna = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1});
    Ref<LiveryPakaianUI> self = this;
    ui::tombol(p, "Pilih", {0.05f, 0.1f}, {0.32f, 0.3f}, "Pilih", warna, [self] {
        if (auto* ui = self.get()) ui->PilihGambar();
    });
    ui::tombol(p, "Reset", {0.36f, 0.1f}, {0.64f, 0.3f}, "Reset", warna, [self] {
        if (auto* ui = self.get()) ui->ResetLivery();
    });
    ui::tombol(p, "Tutup", {0.68f, 0.1f}, {0.95f, 0.3f}, "Tutup", warna, [self] {
        if (auto* ui = self.get()) ui->ClosePanel();
    });
    panel = &p.gameObject();
    p.gameObject().setActive(false);
}

}  // namespace zup::game
