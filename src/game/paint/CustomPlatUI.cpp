/*
 * Loads the two plate texts from the preferences into the panel's fields and writes them back in
 * capitals when the player saves. Bangun() creates the widgets and fills the references, and
 * start() connects the buttons and hides the panel, so the references must be set before start()
 * runs or no click is heard. A save stores both texts and asks for them to be kept before it
 * raises the shared event, so a listener that reads the keys finds the new values. Closing writes
 * nothing, and the next opening fills the fields from the stored texts again.
 */
#include "game/paint/CustomPlatUI.h"

#include "game/shell/ShellUi.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Only ASCII a to z is changed, whatever the locale: "b 12 ab" becomes "B 12 AB", and the bytes of
// multi-byte characters pass through as they are.
std::string besar(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

// The event is built on first use, so a subscriber that runs during static initialisation still
// finds it ready.
Event<>& CustomPlatUI::OnPlatNomerChanged() {
    static Event<> e;
    return e;
}

void CustomPlatUI::start() {
    // The listeners keep a Ref and look it up at each click, so a click that arrives after this
    // component is gone does nothing.
    Ref<CustomPlatUI> self = this;
    if (Button* b = btnSave.get())
        b->onClick().addListener([self] {
            if (CustomPlatUI* s = self.get()) s->SavePlatNomer();
        });
    if (Button* b = btnClose.get())
        b->onClick().addListener([self] {
            if (CustomPlatUI* s = self.get()) s->ClosePanel();
        });
    if (GameObject* p = panelPlatUI.get()) p->setActive(false);
}

void CustomPlatUI::OpenPanel() {
    const PreferenceStore& prefs = PreferenceStore::shared();
    if (InputField* f = inputPlatUtama.get()) f->setTextWithoutNotify(prefs.getString(KUNCI_UTAMA, BAWAAN_UTAMA));
    if (InputField* f = inputBulanTahun.get()) f->setTextWithoutNotify(prefs.getString(KUNCI_BULAN, BAWAAN_BULAN));
    if (GameObject* p = panelPlatUI.get()) p->setActive(true);
}

void CustomPlatUI::SavePlatNomer() {
    // A missing field counts as empty text.
    const std::string utama = besar(inputPlatUtama ? inputPlatUtama->text() : std::string());
    const std::string bulan = besar(inputBulanTahun ? inputBulanTahun->text() : std::string());
    PreferenceStore& prefs = PreferenceStore::shared();
    prefs.setString(KUNCI_UTAMA, utama);
    prefs.setString(KUNCI_BULAN, bulan);
    ZupSimpanPrefs::Minta();
    if (OnPlatNomerChanged().count() > 0) OnPlatNomerChanged().raise();
    if (GameObject* p = panelPlatUI.get()) p->setActive(false);
    Log::info("✅ [UI] Sukses Save! Utama: " + utama + " | Bulan: " + bulan);
}

void CustomPlatUI::ClosePanel() {
    if (GameObject* p = panelPlatUI.get()) p->setActive(false);
}

void CustomPlatUI::Bangun(Transform& kanvas) {
    const Color gelap{0.08f, 0.09f, 0.12f, 0.96f}, kolom{0.2f, 0.22f, 0.27f, 1}, aksen{0.98f, 0.62f, 0.11f, 1};
    Image* panel = ui::gambar(kanvas, "PanelPlat", {0.3f, 0.25f}, {0.7f, 0.75f}, gelap);
    panelPlatUI = &panel->gameObject();
    Transform& p = panel->transform();
    ui::teks(p, "Judul", {0.05f, 0.82f}, {0.95f, 0.97f}, "PLAT NOMOR", 44, Color::white());
    auto isian = [&](const char* nama, Vector2 a, Vector2 b) {
        Image* k = ui::gambar(p, nama, a, b, kolom);
        Text* t = ui::teks(k->transform(), "Teks", {0.04f, 0}, {0.96f, 1}, "", 40, Color::white());
        auto* f = k->gameObject().addComponent<InputField>();
        f->setTextComponent(t);
        // The limit holds for each field by itself; the default main line, "B 6969 GGG", takes 10
        // of the 12.
        f->setCharacterLimit(12);
        return f;
    };
    inputPlatUtama = isian("InputUtama", {0.08f, 0.56f}, {0.92f, 0.76f});
    inputBulanTahun = isian("InputBulan", {0.25f, 0.32f}, {0.75f, 0.5f});
    // Both buttons are made with empty handlers, because start() adds their listeners.
    btnSave = ui::tombol(p, "BtnSimpan", {0.55f, 0.06f}, {0.92f, 0.24f}, "SIMPAN", aksen, {});
    btnClose = ui::tombol(p, "BtnTutup", {0.08f, 0.06f}, {0.45f, 0.24f}, "TUTUP", kolom, {});
}

}  // namespace zup::game
