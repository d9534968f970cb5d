/*
 * Decides when the race creator's button and panel may show, and builds the whole tool for a map.
 * Check compares the player's eligibility with the last result and switches the objects only on a
 * change; update repeats it at an interval, while opening or toggling the panel asks again at
 * once. BangunDiMap puts the canvas, the RaceCreatorManager and this component on one object, and
 * update relies on that to find the manager. The panel's buttons call straight into the manager,
 * which is also given the row of placement controls.
 */
#include "game/duel/RaceCreatorHUD.h"

#include "game/duel/DuelPopupGaya.h"
#include "game/duel/RaceCreatorContent.h"
#include "game/duel/RaceCreatorManager.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

void RaceCreatorHUD::awake() {
    if (GameObject* c = content.get()) c->setActive(false);
    if (GameObject* b = creatorButton.get()) b->setActive(false);
    _lastEligible = false;
}

void RaceCreatorHUD::Hubungkan(GameObject* button, GameObject* panel) {
    creatorButton = button;
    content = panel;
    // Run again because the references were unset when the component first woke. It also resets
    // _lastEligible to false, without which Check could see no change and leave the new button
    // hidden.
    awake();
    _timer = 0;
    Check();
}

void RaceCreatorHUD::onEnable() {
    _timer = 0;
    Check();
}

void RaceCreatorHUD::update() {
    const GameObject* panel = content.get();
    const RaceCreatorManager* m = gameObject().getComponent<RaceCreatorManager>();
    const GameObject* kontrol = m ? m->placementControls.get() : nullptr;
    // Evaluated each frame, ahead of the interval test, so the other canvas gives way without
    // waiting for the next check.
    _kanvasBawah.atur((panel && panel->activeInHierarchy()) || (kontrol && kontrol->activeInHierarchy()));
    // Unscaled time keeps the checks going while the game's time is slowed or stopped.
    _timer += Time::unscaledDeltaTime();
    if (_timer < checkInterval) return;
    _timer = 0;
    Check();
}

// No update follows to release the other canvas, so it is released here.
void RaceCreatorHUD::onDisable() { _kanvasBawah.atur(false); }

void RaceCreatorHUD::Check() {
    const bool boleh = RaceCreatorManager::LocalEligible(minRankToUse);
    // Later calls with the same answer touch nothing, so a panel the player has closed stays
    // closed. Gaining eligibility shows the button only; losing it hides both.
    if (boleh == _lastEligible) return;
    _lastEligible = boleh;
    if (GameObject* b = creatorButton.get()) b->setActive(boleh);
    if (!boleh)
        if (GameObject* c = content.get()) c->setActive(false);
}

void RaceCreatorHUD::TogglePanel() {
    GameObject* c = content.get();
    if (!c) return;
    // Asks afresh because the stored result may be one interval old. For a player who is not
    // eligible the result is false, so the call can close the panel but never open it.
    c->setActive(RaceCreatorManager::LocalEligible(minRankToUse) && !c->activeSelf());
}

void RaceCreatorHUD::OpenPanel() {
    if (GameObject* c = content.get(); c && RaceCreatorManager::LocalEligible(minRankToUse)) c->setActive(true);
}

void RaceCreatorHUD::ClosePanel() {
    if (GameObject* c = content.get()) c->setActive(false);
}

namespace {

using duelui::Kartu;

// The button must exist: it is used without a null check.
template <class F> void klik(Button* b, F&& f) { b->onClick().addListener(std::forward<F>(f)); }

// The drawer's round button: placed and restyled by the HUD's arranger like its neighbours.
GameObject* tombolCreator(Canvas& c) {
    const Kartu pojok{&c.transform(), 1920, 1080};
    Button* b = duelui::tombol(pojok, "BtnCreator", 1700, 400, 140, 140, "BUAT\nBALAP",
                               ZupTemaUI::Panel(duelui::rgb(40, 44, 52)));
    return &b->gameObject();
}

}  // namespace

RaceCreatorManager* RaceCreatorHUD::BangunDiMap() {
    using namespace duelui;
    Canvas* c = kanvas("RaceCreatorHUD", 62);
    GameObject* akar = &c->gameObject();
    auto* m = akar->addComponent<RaceCreatorManager>();
    GameObject* btn = tombolCreator(*c);

    RectTransform* panel = lapis(c->transform(), "Panel");
    const Kartu k = kartu(panel->transform(), 900, 600);
    tulis(k, "Judul", 30, 24, 840, 60, "BUAT BALAP", 44, ZupTemaUI::Teks(Color::white()));
    const Color biasa = ZupTemaUI::AksenTeksPutih(rgb(40, 110, 200));
    const Color hapus = ZupTemaUI::MerahTeksPutih(rgb(160, 50, 50));
    const Color netral = ZupTemaUI::InfoTeksPutih(rgb(58, 92, 140));
    // Three columns 270 wide with gaps of 30 fill the 900 wide card from 15 to 885.
    const float kolom[3] = {15, 315, 615};
    // Rows start at 110, 230, 350 and 470; the last one, 96 high, ends at 566 on the 600 high
    // card.
    const auto baris = [&](int i) { return 110.0f + 120.0f * float(i); };
    klik(tombol(k, "BtnStart", kolom[0], baris(0), 270, 96, "START", biasa), [m] { m->BeginPlaceStartLight(); });
    klik(tombol(k, "BtnFinish", kolom[1], baris(0), 270, 96, "FINISH", biasa), [m] { m->BeginPlaceFinishLine(); });
    klik(tombol(k, "BtnTimer", kolom[2], baris(0), 270, 96, "TIMER", biasa), [m] { m->BeginPlaceTimer(); });
    // Held as strings and captured by value, since the click handlers outlive this function.
    const std::string cone = RaceCreatorContent::ConeBalap, spanduk = RaceCreatorContent::SpandukBalap;
    klik(tombol(k, "BtnDekor_" + cone, kolom[0], baris(1), 270, 96, "CONE", biasa), [m, cone] { m->BeginPlaceDecor(cone); });
    klik(tombol(k, "BtnDekor_" + spanduk, kolom[1], baris(1), 270, 96, "SPANDUK", biasa),
         [m, spanduk] { m->BeginPlaceDecor(spanduk); });
    klik(tombol(k, "BtnHapusStart", kolom[0], baris(2), 270, 96, "HAPUS START", hapus), [m] { m->DeleteStartLight(); });
    klik(tombol(k, "BtnHapusFinish", kolom[1], baris(2), 270, 96, "HAPUS FINISH", hapus), [m] { m->DeleteFinishLine(); });
    klik(tombol(k, "BtnHapusTimer", kolom[2], baris(2), 270, 96, "HAPUS TIMER", hapus), [m] { m->DeleteTimer(); });
    klik(tombol(k, "BtnHapusDekor", kolom[0], baris(3), 270, 96, "HAPUS DEKOR", hapus), [m] { m->DeleteAllDecor(); });
    klik(tombol(k, "BtnHapusSemua", kolom[1], baris(3), 270, 96, "HAPUS SEMUA", hapus), [m] { m->DeleteAll(); });

    // The placement controls: a row at the top, clear of the corner buttons, without a layer
    // that would take the finger moving the ghost.
    RectTransform* kontrol = RectTransform::create("Kontrol", &c->transform());
    kontrol->setAnchors({0.5f, 1}, {0.5f, 1});
    kontrol->setPivot({0.5f, 1});
    kontrol->setSizeDelta({1000, 100});
    kontrol->setAnchoredPosition({0, -150});
    const Kartu baris0{&kontrol->transform(), 1000, 100};
    // Keeps name, label and action together; the action also picks the colour below, green for OK,
    // red for BATAL and neutral for the rotations.
    const struct {
        const char* nama;
        const char* label;
        void (RaceCreatorManager::*aksi)();
    } kendali[] = {{"BtnOk", "OK", &RaceCreatorManager::ConfirmPlacement},
                   {"BtnBatal", "BATAL", &RaceCreatorManager::CancelPlacement},
                   {"BtnKiri", "KIRI", &RaceCreatorManager::RotateLeft},
                   {"BtnKanan", "KANAN", &RaceCreatorManager::RotateRight},
                   {"BtnAtas", "ATAS", &RaceCreatorManager::RotateUp},
                   {"BtnBawah", "BAWAH", &RaceCreatorManager::RotateDown}};
    float x = 0;
    for (const auto& e : kendali) {
        const Color warna = e.aksi == &RaceCreatorManager::ConfirmPlacement ? ZupTemaUI::SuksesTeksPutih(rgb(46, 160, 80))
                            : e.aksi == &RaceCreatorManager::CancelPlacement ? hapus
                                                                               : netral;
        // The table is local, so the handler takes a copy of the member pointer instead of a
        // reference to the entry.
        const auto aksi = e.aksi;
        klik(tombol(baris0, e.nama, x, 0, 150, 100, e.label, warna), [m, aksi] { (m->*aksi)(); });
        // Buttons 150 wide with a gap of 20: the sixth starts at 850 and ends at 1000, exactly the
        // row's width.
        x += 170;
    }
    // RaceCreatorHUD::update reads this object's visibility to know that a placement is under way.
    m->placementControls = &kontrol->gameObject();
    m->ListHidePanel.push_back(&panel->gameObject());

    auto* hud = akar->addComponent<RaceCreatorHUD>();
    // Comes after both objects are built, since it hides them and then runs the first check.
    hud->Hubungkan(btn, &panel->gameObject());
    klik(btn->getComponent<Button>(), [hud] {
        ZupHudRapi::TutupLaci();
        hud->TogglePanel();
    });
    // Added last because its handler needs the HUD component; it takes the cell left free in the
    // fourth row.
    klik(tombol(k, "BtnTutup", kolom[2], baris(3), 270, 96, "TUTUP", netral), [hud] { hud->ClosePanel(); });
    return m;
}

}  // namespace zup::game
