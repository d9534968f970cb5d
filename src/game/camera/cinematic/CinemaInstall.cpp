#include "game/camera/cinematic/CinemaInstall.h"

#include "game/camera/cinematic/CinemaLook.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/JalurCustom.h"
#include "game/camera/cinematic/KilapMotor.h"
#include "game/camera/cinematic/RekamStudio.h"
#include "game/camera/cinematic/ZupPerekam.h"
#include "game/camera/cinematic/ZupRekamStudio.h"
#include "platform/render/scene/Camera.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace zup::game {
namespace {

void pasangKait() {
    CinematicCam::Kait& k = CinematicCam::kait();
    k.bukaCustom = [](CinematicCam& c) {
        if (JalurCustom* j = c.getComponent<JalurCustom>()) j->BukaCustom();
    };
    k.tutupCustom = [](CinematicCam& c) {
        if (JalurCustom* j = c.getComponent<JalurCustom>()) j->TutupCustom();
    };
    k.updateCustom = [](CinematicCam& c) {
        RekamStudio* r = c.getComponent<RekamStudio>();
        if (r && r->RekamBuka()) r->UpdateRekam();
        else if (JalurCustom* j = c.getComponent<JalurCustom>()) j->UpdateCustom();
    };
    k.sembunyiPanelEfek = [](CinematicCam& c) {
        if (CinemaLook* l = c.getComponent<CinemaLook>()) l->SembunyiPanelEfek();
    };
}

}  // namespace

void pasangLookSinema(GameObject& kamera, Transform& panel) {
    pasangKait();
    CinemaLook* look = kamera.getComponent<CinemaLook>();
    if (!look) look = kamera.addComponent<CinemaLook>();
    if (!kamera.getComponent<KilapMotor>()) kamera.addComponent<KilapMotor>();
    if (!kamera.getComponent<JalurCustom>()) kamera.addComponent<JalurCustom>();
    RekamStudio* rekam = kamera.getComponent<RekamStudio>();
    if (!rekam) rekam = kamera.addComponent<RekamStudio>();
    const Color warna = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1});
    Ref<CinemaLook> l = look;
    Ref<RekamStudio> r = rekam;
    ui::tombol(panel, "BtnEfekSinema", Vector2(0.86f, 0.62f), Vector2(0.98f, 0.72f), ZupBahasa::T("EFEK"), warna, [l] {
        if (CinemaLook* x = l.get()) x->EfekSinema();
    });
    // The HD button finds its label through this listener, by the method's name.
    Button* hd = ui::tombol(panel, "BtnHDSinema", Vector2(0.86f, 0.50f), Vector2(0.98f, 0.60f), "HD OFF", warna, {});
    hd->onClick().addPersistentListener(look, "ToggleHD", [](Object& target) {
        if (auto* x = dynamic_cast<CinemaLook*>(&target)) x->ToggleHD();
    });
    ui::tombol(panel, "BtnRekamSinema", Vector2(0.86f, 0.38f), Vector2(0.98f, 0.48f), ZupBahasa::T("REKAM"), warna, [r] {
        if (RekamStudio* x = r.get()) x->BukaRekam();
    });
}

}  // namespace zup::game
