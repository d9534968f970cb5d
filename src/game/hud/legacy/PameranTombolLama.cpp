/*
 * Assembles the showcase in code: one canvas with three sample buttons and the editor's controls,
 * and a second with the visibility panel and the repeat control. The ButtonManager and
 * ButtonCollector objects are held inactive while their fields are filled and are switched on
 * afterwards, so the order of the steps matters. The sample buttons and the repeat control answer
 * a press with a log line, which shows whether input reaches them.
 */
#include "game/hud/legacy/PameranTombolLama.h"

#include <memory>

#include "game/hud/legacy/ButtonCollector.h"
#include "game/hud/legacy/ButtonManager.h"
#include "game/hud/widgets/RepeatButton.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace zup::game {

namespace {

// A button of a fixed size at a point of the canvas (anchored at its centre).
Button* tombolDi(Transform& induk, const std::string& nama, Vector2 pos, Vector2 ukuran, const std::string& label, Color warna) {
    // The two anchors coincide, so sizeDelta is the whole size and the position is an offset from
    // the centre: {500, -200} lies 500 to the right and 200 below. The click action is empty
    // because callers add their own listeners.
    Button* b = ui::tombol(induk, nama, {0.5f, 0.5f}, {0.5f, 0.5f}, label, warna, [] {});
    RectTransform& rt = RectTransform::of(b->gameObject());
    rt.setPivot({0.5f, 0.5f});
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(ukuran);
    return b;
}

// The tick is a child of the box and fills its middle 60 percent, from 0.2 to 0.8 on both axes.
// The toggle gets the box as its target graphic and the tick as the graphic that shows its state.
// The label begins at 0.2, clear of the box's right edge at 0.16, and starts empty.
GameObject* barisToggle(Transform& induk) {
    RectTransform* baris = ui::kotak(induk, "BarisToggle", {0, 0}, {1, 1});
    Image* kotak = ui::gambar(baris->transform(), "Kotak", {0.02f, 0.15f}, {0.16f, 0.85f}, Color{1, 1, 1, 0.9f});
    Image* centang = ui::gambar(kotak->transform(), "Centang", {0.2f, 0.2f}, {0.8f, 0.8f}, Color{0.2f, 0.7f, 0.3f, 1});
    auto* t = baris->gameObject().addComponent<Toggle>();
    t->setTargetGraphic(kotak);
    t->setGraphic(centang);
    ui::teks(baris->transform(), "Label", {0.2f, 0}, {1, 1}, "", 30, Color::white());
    return &baris->gameObject();
}

}  // namespace

void bangunPameranTombolLama() {
    // UI input needs an event system; one is made just when the scene has none, so that two do not
    // compete.
    if (!EventSystem::current()) GameObject::create("EventSystem")->addComponent<EventSystem>();
    const Color warna{0.85f, 0.88f, 0.92f, 1};  // light, so the dark caption reads
    const Color aksen = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1});

    Canvas* kanvas = ui::kanvas("KanvasTombolLama", 10);
    Transform& k = kanvas->transform();
    // The background covers the whole canvas, so it is kept from taking touches.
    ui::gambar(k, "Latar", {0, 0}, {1, 1}, Color{0.12f, 0.14f, 0.18f, 1})->setRaycastTarget(false);
    Button* gas = tombolDi(k, "TombolGas", {500, -200}, {220, 220}, ZupBahasa::T("GAS"), warna);
    Button* rem = tombolDi(k, "TombolRem", {-500, -200}, {220, 220}, ZupBahasa::T("REM"), warna);
    Button* klakson = tombolDi(k, "TombolKlakson", {0, -300}, {240, 120}, ZupBahasa::T("KLAKSON"), warna);
    for (Button* b : {gas, rem, klakson}) {
        // The listener captures a copy of the name and so does not depend on the button pointer.
        const std::string nama = b->gameObject().name();
        b->onClick().addListener([nama] { Log::info("[TombolLama] " + nama + " ditekan"); });
    }
    Button* edit = tombolDi(k, "TombolEdit", {-300, 420}, {200, 100}, ZupBahasa::T("EDIT"), aksen);
    // Shares its place with TombolEdit, since the manager shows the edit button outside edit mode
    // and the save button within it.
    Button* simpan = tombolDi(k, "TombolSimpan", {-300, 420}, {200, 100}, ZupBahasa::T("SIMPAN"), aksen);
    Button* undo = tombolDi(k, "TombolUndo", {-80, 420}, {200, 100}, ZupBahasa::T("UNDO"), aksen);
    Button* reset = tombolDi(k, "TombolReset", {140, 420}, {200, 100}, ZupBahasa::T("RESET"), aksen);

    // Wired before its creation calls run, as a scene's fields would be.
    GameObject* editor = GameObject::create("ButtonManager");
    // awake() adds the reset listener just once, so resetButton has to be set before the object is
    // switched on.
    editor->setActive(false);
    auto* m = editor->addComponent<ButtonManager>();
    m->canvas = kanvas;
    m->editButton = edit;
    m->saveButton = simpan;
    m->undoButton = undo;
    m->resetButton = reset;
    editor->setActive(true);

    // The visibility panel lives on a canvas of its own, out of the editor's reach.
    Canvas* kanvasTampil = ui::kanvas("KanvasTampilan", 11);
    Transform& kt = kanvasTampil->transform();
    Button* buka = tombolDi(kt, "TombolTampilan", {700, 420}, {260, 100}, ZupBahasa::T("TAMPILAN"), aksen);
    // The anchors are fractions of the canvas: the panel takes 36 percent of its width and 52
    // percent of its height.
    RectTransform* panel = ui::kotak(kt, "PanelTampilan", {0.62f, 0.3f}, {0.98f, 0.82f});
    panel->gameObject().addComponent<Image>()->setColor(ZupTemaUI::Panel(Color{0.08f, 0.09f, 0.11f, 0.85f}));
    panel->gameObject().addComponent<VerticalLayoutGroup>()->setSpacing(8);
    Button* semua = tombolDi(kt, "TombolSemua", {0, 0}, {260, 90}, ZupBahasa::T("SEMUA"), warna);
    Button* terapkan = tombolDi(kt, "TombolTerapkan", {700, 420}, {260, 100}, ZupBahasa::T("TERAPKAN"), aksen);
    // Moved into the panel, so it is hidden and shown along with it, and the layout group there
    // arranges it.
    semua->transform().setParent(&panel->transform(), false);
    // A hold-to-repeat control beside them: its action fires on the press, then repeats while held.
    Image* ulang = ui::gambar(kt, "TombolUlang", {0.5f, 0.5f}, {0.5f, 0.5f}, aksen);
    RectTransform& ur = ulang->rectTransform();
    ur.setAnchoredPosition({700, -400});
    ur.setSizeDelta({260, 100});
    ui::teks(ur.transform(), "Label", {0, 0}, {1, 1}, ZupBahasa::T("TAHAN"), 36, ZupTemaUI::TeksDiAksen(Color::white()));
    // RepeatButton handles the pointer events itself, so the image carries it without a Button.
    auto* rb = ulang->gameObject().addComponent<RepeatButton>();
    // The counter is shared because the listener outlives this function. It is raised before it is
    // printed, so the first press logs 1.
    auto hitung = std::make_shared<int>(0);
    rb->onPressed.addListener([hitung] { Log::info("[TombolLama] ulang " + std::to_string(++*hitung)); });

    GameObject* templat = barisToggle(kt);
    // The template is switched off so that the bare row does not appear on the canvas.
    templat->setActive(false);

    GameObject* pengumpul = GameObject::create("ButtonCollector");
    pengumpul->setActive(false);
    auto* c = pengumpul->addComponent<ButtonCollector>();
    for (Button* b : {klakson, rem, gas})
        c->buttonStates.push_back({b->gameObject().name(), &RectTransform::of(b->gameObject()), false});
    c->toggleTemplate = templat;
    c->toggleContainer = &panel->transform();
    c->hideButton = buka;
    c->applyButton = terapkan;
    c->toggleAllButton = semua;
    // Hidden before the collector is switched on, so the collector starts with a closed panel.
    panel->gameObject().setActive(false);
    pengumpul->setActive(true);
    Log::info("[TombolLama] pameran tombol lama siap");
}

}  // namespace zup::game
