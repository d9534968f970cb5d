/*
 * Wires the show camera together: it fills the static callback tables of CinematicCam, ModeFoto
 * and CinemaLook, adds the components that are still absent and creates three buttons. The
 * callbacks hold no component; each looks its partner up with getComponent on the object it is
 * handed, and does nothing or returns 0 when there is none. Control runs both ways: photo mode
 * asks the look for filters, while the look borrows photo mode's light, fog, rain and night lamps.
 * pasangLookSinema is the entry point and fills the tables before it touches the components.
 */
#include "game/camera/cinematic/CinemaInstall.h"

#include <algorithm>

#include "game/camera/cinematic/CinemaLook.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/JalurCustom.h"
#include "game/camera/cinematic/KilapMotor.h"
#include "game/camera/cinematic/ModeFoto.h"
#include "game/camera/cinematic/RekamStudio.h"
#include "game/photo/ZupPerekam.h"
#include "game/photo/ZupRekamStudio.h"
#include "platform/render/scene/Camera.h"
#include "game/shell/ShellUi.h"
#include "game/world/QalLampuJalan.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace zup::game {
namespace {

void sambungFoto();

void pasangKait() {
    CinematicCam::Kait& k = CinematicCam::kait();
    k.bukaCustom = [](CinematicCam& c) {
        if (JalurCustom* j = c.getComponent<JalurCustom>()) j->BukaCustom();
    };
    k.tutupCustom = [](CinematicCam& c) {
        if (JalurCustom* j = c.getComponent<JalurCustom>()) j->TutupCustom();
    };
    k.updateCustom = [](CinematicCam& c) {
        // An open record studio takes the update for itself. The custom path is updated only when
        // the studio is absent or closed, so one call never updates both.
        RekamStudio* r = c.getComponent<RekamStudio>();
        if (r && r->RekamBuka()) r->UpdateRekam();
        else if (JalurCustom* j = c.getComponent<JalurCustom>()) j->UpdateCustom();
    };
    k.sembunyiPanelEfek = [](CinematicCam& c) {
        if (CinemaLook* l = c.getComponent<CinemaLook>()) l->SembunyiPanelEfek();
    };
    sambungFoto();
}

// Photo mode's slots for the looks, which sit on the same show camera object.
void sambungFoto() {
    const auto look = [](ModeFoto& f) { return f.getComponent<CinemaLook>(); };
    ModeFoto::BikinChipFilter = [look](ModeFoto& f, Transform& bar, Vector2 a, Vector2 b) {
        CinemaLook* l = look(f);
        if (!l) return;
        l->BikinChipFilter(bar, a, b);
        if (GameObject* k = f.kanvas()) l->BikinBarisFilter(k->transform());
    };
    ModeFoto::BintikFilter = [look](ModeFoto& f) {
        CinemaLook* l = look(f);
        return l ? l->FilterSekarang().bintik : 0.0f;
    };
    // Opening: the HD look steps aside, and photo mode starts at the look's mood when it was wanted.
    ModeFoto::MatikanHD = [look](ModeFoto& f) {
        CinemaLook* l = look(f);
        if (!l) return;
        // Wish and mood are copied out first. MatikanHD leaves _hdMau alone, and since _fotoBuka
        // is already true by then, UpdateHD will not switch HD back on while photo mode is open.
        f.hdMau = l->HdMau();
        f.hdSuasana = l->_hdSuasana;
        l->_fotoBuka = true;
        l->MatikanHD();
    };
    ModeFoto::TerapinGaya = [look](ModeFoto& f) {
        if (CinemaLook* l = look(f)) l->TerapinGaya();
    };
    // Outside photo mode the look's moods and weather light the scene through photo mode's own lighting.
    const auto mode = [](CinemaLook& l) { return l.getComponent<ModeFoto>(); };
    CinemaLook::Foto& lf = CinemaLook::foto();
    lf.simpenCahaya = [mode](CinemaLook& l) {
        if (ModeFoto* f = mode(l)) f->SimpenCahaya();
    };
    lf.terapinSuasana = [mode](CinemaLook& l) {
        ModeFoto* f = mode(l);
        if (!f) return;
        // _suasana holds what NyalainHD copied from _hdSuasana. Mood and fog flag must be stored
        // before TerapinSuasana, which takes no arguments.
        f->suasana = std::clamp(l._suasana, 0, 3);
        f->gayaKabut = l._gayaKabut;
        f->TerapinSuasana();
    };
    lf.balikinCahaya = [mode](CinemaLook& l) {
        ModeFoto* f = mode(l);
        if (!f) return;
        f->HapusLampuMalam();
        QalLampuJalan::Paksa(0);
        f->BalikinCahaya();
    };
    lf.terapinKabut = [mode](CinemaLook& l) {
        ModeFoto* f = mode(l);
        if (!f) return;
        // The flag is raised before the call. balikinKabut later sets it back to the look's own
        // _gayaKabut, so a fog toggle that is still on stays recorded in photo mode after HD goes
        // off. Rain follows the same pattern.
        f->gayaKabut = true;
        f->TerapinKabut();
    };
    lf.balikinKabut = [mode](CinemaLook& l) {
        ModeFoto* f = mode(l);
        if (!f) return;
        f->BalikinKabut();
        f->gayaKabut = l._gayaKabut;
    };
    lf.terapinHujan = [mode](CinemaLook& l) {
        ModeFoto* f = mode(l);
        if (!f) return;
        f->gayaHujan = true;
        f->TerapinHujan();
    };
    lf.hapusHujan = [mode](CinemaLook& l) {
        ModeFoto* f = mode(l);
        if (!f) return;
        f->HapusHujan();
        f->gayaHujan = l._gayaHujan;
    };
    lf.bikinLampuMalam = [mode](CinemaLook& l) {
        ModeFoto* f = mode(l);
        if (!f) return;
        // Old lamps go first, so a repeated call replaces the set instead of adding to it.
        f->HapusLampuMalam();
        f->BikinLampuMalam(f->PusatSepeda());
    };
    lf.hapusLampuMalam = [mode](CinemaLook& l) {
        if (ModeFoto* f = mode(l)) f->HapusLampuMalam();
    };
    // Closing: the filter style goes and the HD look may come back on its next frame.
    ModeFoto::HapusGaya = [look](ModeFoto& f) {
        CinemaLook* l = look(f);
        if (!l) return;
        l->HapusGaya();
        // Once this is false, the next UpdateHD starts HD again if _hdMau is still set, with the
        // mood handed back below. _filter is kept, so NyalainHD can rebuild the filter style.
        l->_fotoBuka = false;
        l->_hdSuasana = f.hdSuasana;
    };
}

}  // namespace

void pasangLookSinema(GameObject& kamera, Transform& panel) {
    pasangKait();
    // Components already on the camera are reused, so a repeated install does not add a second
    // one.
    CinemaLook* look = kamera.getComponent<CinemaLook>();
    if (!look) look = kamera.addComponent<CinemaLook>();
    if (!kamera.getComponent<KilapMotor>()) kamera.addComponent<KilapMotor>();
    if (!kamera.getComponent<JalurCustom>()) kamera.addComponent<JalurCustom>();
    RekamStudio* rekam = kamera.getComponent<RekamStudio>();
    if (!rekam) rekam = kamera.addComponent<RekamStudio>();
    const Color warna = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1});
    // The click handlers keep a Ref and test it on each press, so a press does nothing once the
    // component is gone.
    Ref<CinemaLook> l = look;
    Ref<RekamStudio> r = rekam;
    ui::tombol(panel, "BtnEfekSinema", Vector2(0.86f, 0.62f), Vector2(0.98f, 0.72f), ZupBahasa::T("EFEK"), warna, [l] {
        if (CinemaLook* x = l.get()) x->EfekSinema();
    });
    // The HD button finds its label through this listener, by the method's name.
    Button* hd = ui::tombol(panel, "BtnHDSinema", Vector2(0.86f, 0.50f), Vector2(0.98f, 0.60f), "HD OFF", warna, {});
    // SegarkanLabelHD compares both the string "ToggleHD" and the target pointer with itself.
    // Change either one here alone and the button's text stays at "HD OFF".
    hd->onClick().addPersistentListener(look, "ToggleHD", [](Object& target) {
        if (auto* x = dynamic_cast<CinemaLook*>(&target)) x->ToggleHD();
    });
    ui::tombol(panel, "BtnRekamSinema", Vector2(0.86f, 0.38f), Vector2(0.98f, 0.48f), ZupBahasa::T("REKAM"), warna, [r] {
        if (RekamStudio* x = r.get()) x->BukaRekam();
    });
}

}  // namespace zup::game
