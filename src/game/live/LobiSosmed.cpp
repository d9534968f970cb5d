#include "game/live/LobiSosmed.h"

#include "game/live/FollowOurSosmed.h"
#include "game/live/GameCreditsUI.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

constexpr const char* SUMBER_SOSMED = "Pengaturan/ZupSosmed";
const Color kPutih{1, 1, 1, 1};
const Color kPanel{0.1f, 0.11f, 0.14f, 0.97f};

Color aksen(Color c) { return ZupTemaUI::AksenTeksPutih(c); }

// The credits: the game's own team and tools, no outside names.
const char* const KREDIT =
    "ZUP\n\n"
    "Dibuat oleh\nTim ZUP\n\n"
    "Desain Game\nTim ZUP\n\n"
    "Program\nTim ZUP\n\n"
    "Motor, Jalanan & Suara\nTim ZUP\n\n"
    "Uji Coba\nKomunitas Pemain ZUP\n\n"
    "Terima kasih sudah main!\n\n"
    "Sampai jumpa di jalan.";

// A dimmed backdrop over the whole screen that takes the touches beneath.
void redup(RectTransform& r) {
    Image* img = ui::gambar(r.transform(), "Redup", {0, 0}, {1, 1}, {0, 0, 0, 0.6f});
    RectTransform& rr = RectTransform::of(img->gameObject());
    rr.setOffsetMin({-10000, -10000});
    rr.setOffsetMax({10000, 10000});
}

// A lobby stand-in button: active so the MENU row can find it, hidden by the lobby screen.
Button* tombolTersembunyi(Transform& akar, const std::string& nama, const std::string& label, std::function<void()> klik) {
    // Callers pass the canvas root as parent, not the panel, so the button stays active while the
    // panel it opens is hidden.
    return ui::tombol(akar, nama, {0.02f, 0.02f}, {0.14f, 0.09f}, label, aksen({0.25f, 0.3f, 0.4f, 1}), std::move(klik));
}

FollowOurSosmed* bangunSosmed() {
    Canvas* kanvas = ui::kanvas("SosmedLobi", 41);
    Transform& akar = kanvas->transform();
    GameObject& go = kanvas->gameObject();
    go.setActive(false);
    auto* s = go.addComponent<FollowOurSosmed>();
    RectTransform* panel = ui::kotak(akar, "PanelSosmed", {0.3f, 0.15f}, {0.7f, 0.85f});
    redup(*panel);
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    ui::teks(panel->transform(), "Judul", {0.05f, 0.86f}, {0.8f, 0.97f}, ZupBahasa::T("IKUTI KAMI"), 44, ZupTemaUI::Teks(kPutih));
    // The open and close callbacks capture this Ref by value and look the panel up at each click,
    // so a destroyed panel turns the click into a no-op.
    Ref<GameObject> refPanel = &panel->gameObject();
    ui::tombol(panel->transform(), "BtnTutup", {0.84f, 0.87f}, {0.97f, 0.97f}, "X", aksen({0.7f, 0.2f, 0.2f, 1}), [refPanel] {
        if (GameObject* p = refPanel.get()) p->setActive(false);
    });
    std::vector<SosmedSetelan> daftar;
    // If the resource is absent the list stays empty, and the panel opens with just its title and
    // close button.
    if (auto asset = Resources::load<TextAsset>(SUMBER_SOSMED)) daftar = BacaSosmed(asset->text());
    const float tinggi = 0.14f, jarak = 0.03f;
    float atas = 0.82f;
    for (const SosmedSetelan& d : daftar) {
        FollowOurSosmed::SosmedData data{d.namaSosmed, nullptr, d.urlLink};
        // Buttons are stacked downwards in steps of 0.17 from 0.82, and one is made only if its
        // bottom stays at 0.02 or higher. The fourth runs from 0.31 down to 0.17 and fits; the
        // fifth would end at 0, so the panel holds four.
        if (atas - tinggi >= 0.02f)
            data.sosmedButton = ui::tombol(panel->transform(), "Btn_" + d.namaSosmed, {0.1f, atas - tinggi}, {0.9f, atas},
                                           d.namaSosmed, aksen({0.2f, 0.45f, 0.8f, 1}), {});
        atas -= tinggi + jarak;
        // Entries that found no room are stored as well, with a null sosmedButton, so code walking
        // sosmedList has to test the pointer.
        s->sosmedList.push_back(std::move(data));
    }
    // Hidden before the canvas is activated, so the panel does not flash up when the lobby is
    // built.
    panel->gameObject().setActive(false);
    tombolTersembunyi(akar, "Btn_IKUTI KAMI", ZupBahasa::T("IKUTI KAMI"), [refPanel] {
        if (GameObject* p = refPanel.get()) p->setActive(true);
    });
    go.setActive(true);
    return s;
}

GameCreditsUI* bangunKredit() {
    Canvas* kanvas = ui::kanvas("KreditLobi", 42);
    Transform& akar = kanvas->transform();
    GameObject& go = kanvas->gameObject();
    go.setActive(false);
    auto* k = go.addComponent<GameCreditsUI>();
    // The backdrop beside the panel: the panel clips its scrolling text to its own box.
    RectTransform* latar = ui::kotak(akar, "LatarKredit", {0, 0}, {1, 1});
    redup(*latar);
    latar->gameObject().setActive(false);
    RectTransform* panel = ui::kotak(akar, "PanelKredit", {0.03f, 0.03f}, {0.97f, 0.97f});
    // Cuts off the parts of the tall credits text that lie outside the panel while it scrolls.
    panel->gameObject().addComponent<RectMask2D>();
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Latar({0.04f, 0.05f, 0.07f, 0.98f}));
    Text* teks = ui::teks(panel->transform(), "Teks", {0.2f, 0.5f}, {0.8f, 0.5f}, ZupBahasa::TBaris(KREDIT), 40,
                          ZupTemaUI::Teks(kPutih));
    teks->setRaycastTarget(false);
    RectTransform& rt = RectTransform::of(teks->gameObject());
    // Both vertical anchors are at 0.5, so the height is exactly these 1400 units, centred on the
    // panel. The width comes from the anchors, 0.2 to 0.8, with nothing added. Longer credits may
    // need a larger height.
    rt.setSizeDelta({0, 1400});
    // The buttons sit on their own strip above the scrolling text.
    ui::gambar(panel->transform(), "Bawah", {0, 0}, {1, 0.13f}, ZupTemaUI::Panel(kPanel));
    Ref<GameCreditsUI> ref = k;
    k->skipButton = ui::tombol(panel->transform(), "BtnLewati", {0.3f, 0.02f}, {0.48f, 0.11f}, ZupBahasa::T("LEWATI"),
                               aksen({0.4f, 0.42f, 0.5f, 1}), {});
    ui::tombol(panel->transform(), "BtnKeluar", {0.52f, 0.02f}, {0.7f, 0.11f}, ZupBahasa::T("KELUAR GAME"),
               aksen({0.7f, 0.2f, 0.2f, 1}), [ref] {
                   if (GameCreditsUI* c = ref.get()) c->KeluarDariGameSambilSimpanCloud();
               });
    k->creditsPanel = &panel->gameObject();
    // Panel and backdrop are siblings, so hiding one does not hide the other; the component gets
    // both in order to switch them together.
    k->creditsBackdrop = &latar->gameObject();
    k->creditsTextRect = &rt;
    tombolTersembunyi(akar, "Btn_KREDIT", ZupBahasa::T("KREDIT"), [ref] {
        if (GameCreditsUI* c = ref.get()) c->ShowCredits();
    });
    go.setActive(true);
    return k;
}

}  // namespace

// Expects an object with a "sosmed" array. Unreadable JSON or a missing array gives an empty list,
// without a log message.
std::vector<SosmedSetelan> BacaSosmed(const std::string& json) {
    std::vector<SosmedSetelan> out;
    const auto v = JsonValue::parse(json);
    const JsonValue* daftar = v && v->isObject() ? v->find("sosmed") : nullptr;
    if (!daftar || !daftar->isArray()) return out;
    for (std::size_t i = 0; i < daftar->size(); ++i) {
        const JsonValue& e = daftar->at(i);
        // Elements that are not objects are skipped, but an object lacking a field, or holding a
        // non-string there, is kept with that field at its initial value. For example,
        // [{"namaSosmed":"A"}, 3] gives one entry named "A" whose urlLink was never assigned.
        if (!e.isObject()) continue;
        SosmedSetelan s;
        if (const JsonValue* n = e.find("namaSosmed"); n && n->asString()) s.namaSosmed = std::string(*n->asString());
        if (const JsonValue* u = e.find("urlLink"); u && u->asString()) s.urlLink = std::string(*u->asString());
        out.push_back(std::move(s));
    }
    return out;
}

// Braced initialisers are evaluated left to right, so the social canvas is always built before the
// credits canvas.
LobiSosmed BangunLobiSosmed() { return {bangunSosmed(), bangunKredit()}; }

}  // namespace zup::game
