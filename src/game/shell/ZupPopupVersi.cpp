/*
 * Stops play with a friend whose game version differs and tells the player which side has to
 * update. CegahKalauBeda asks the pluggable BandingTeman for a verdict, builds an overlay with the
 * text from Pesan when the versions don't match, and returns true so that the caller can stop. The
 * overlay lives until its OK button calls Tutup.
 */
#include "game/shell/ZupPopupVersi.h"

#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

std::string ZupPopupVersi::Pesan(HasilBandingVersi hasil, const std::string& namaTeman) {
    // An empty name is replaced by the translated "Temanmu", so the sentences never start with a
    // gap.
    const std::string nama = namaTeman.empty() ? ZupBahasa::T("Temanmu") : namaTeman;
    switch (hasil) {
        case HasilBandingVersi::TemanLebihLama:
            return ZupBahasa::F("{0} masih pakai versi lama. Minta {0} update game dulu ya!", nama);
        case HasilBandingVersi::TemanLebihBaru:
            return ZupBahasa::F("{0} sudah pakai versi baru. Update game kamu dulu ya!", nama);
        case HasilBandingVersi::TidakDikenal:
            return ZupBahasa::F("Versi game kamu dan {0} beda. Update ke versi terbaru dulu ya!", nama);
        case HasilBandingVersi::Sama: break;
    }
    // Equal versions have no message, so the result is empty.
    return {};
}

bool ZupPopupVersi::CegahKalauBeda(const std::string& versiTeman, const std::string& namaTeman, std::shared_ptr<Font> font) {
    // With no comparison plugged in, nothing is blocked.
    if (!BandingTeman) return false;
    const HasilBandingVersi hasil = BandingTeman(versiTeman);
    if (hasil == HasilBandingVersi::Sama) return false;
    // VersiKita is optional too and serves only this log line; "?" stands in when it is not set.
    Log::warning("[VersiGame] versi beda: kita " + (VersiKita ? VersiKita() : std::string("?")) + ", " +
                 (namaTeman.empty() ? std::string("teman") : namaTeman) + " " + (versiTeman.empty() ? "(kosong)" : versiTeman));

    Canvas* c = ui::kanvas("ZupPopupVersi", 32000);
    auto* popup = c->gameObject().addComponent<ZupPopupVersi>();
    Transform& root = c->transform();
    ui::gambar(root, "Redup", Vector2(0, 0), Vector2(1, 1), Color{0, 0, 0, 0.7f});
    Image* panel = ui::gambar(root, "Panel", Vector2(0.28f, 0.3f), Vector2(0.72f, 0.7f),
                              ZupTemaUI::Panel(Color{18 / 255.0f, 22 / 255.0f, 30 / 255.0f, 0.97f}));
    Text* judul = ui::teks(panel->transform(), "Judul", Vector2(0.05f, 0.75f), Vector2(0.95f, 0.95f), ZupBahasa::T(JUDUL), 50,
                           ZupTemaUI::Peringatan(Color{1.0f, 0.54f, 0.0f, 1}));
    Text* isi = ui::teks(panel->transform(), "Pesan", Vector2(0.05f, 0.3f), Vector2(0.95f, 0.75f), Pesan(hasil, namaTeman), 34,
                         ZupTemaUI::Teks(Color::white()));
    isi->setWordWrapping(true);
    // The optional font goes to the title and the message; without one they keep what ui::teks
    // gave them.
    if (font) {
        judul->setFont(font);
        isi->setFont(font);
    }
    Ref<ZupPopupVersi> self = popup;
    ui::tombol(panel->transform(), "TombolOke", Vector2(0.3f, 0.06f), Vector2(0.7f, 0.24f), ZupBahasa::T("OK"),
               ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.55f, 0.25f, 1}), [self] { if (self) self->Tutup(); });
    return true;
}

// The component sits on the canvas object itself, so destroying that object removes the backdrop,
// panel and button together.
void ZupPopupVersi::Tutup() { destroy(&gameObject()); }

}  // namespace zup::game
