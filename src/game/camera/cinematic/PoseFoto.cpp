// Stand poses for photos: the pose chips put the photographed bike on its
// side stand, centre stand or paddock (a real stand change), or ask the
// garage to pose the lobby bike.
#include "game/camera/cinematic/ModeFoto.h"
#include "game/camera/CameraServices.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/PanelSinema.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {

GameObject* ModeFoto::BikePose() const {
    const Layanan& l = layanan();
    if (uiRaycastStudio) return l.lobbyBike ? l.lobbyBike() : nullptr;
    const CinematicCam* c = cam_.get();
    Transform* target = c ? c->targetMotor.get() : nullptr;
    if (!target || !l.hub) return nullptr;
    GameObject* hub = l.hub(*target);
    if (!hub) return nullptr;
    if (l.dinaiki && l.dinaiki(*hub)) return nullptr;
    if (CameraServices::viewOrangLain(*hub)) return nullptr;
    return hub;
}

int ModeFoto::PoseDari(GameObject* hub) const {
    if (!hub || !layanan().pose) return -1;
    return layanan().pose(*hub);
}

void ModeFoto::PilihPose(int i) {
    if (render_) return;
    GameObject* bi = BikePose();
    if (!bi || PoseDari(bi) == i) return;
    const Layanan& l = layanan();
    if (i == 2 && !(l.punyaPaddock && l.punyaPaddock(*bi))) {
        TampilLabel(ZupBahasa::T("BELUM PUNYA PADDOCK") + " \xC2\xB7 " + ZupBahasa::T("Beli dulu di toko"));
        return;
    }
    if (uiRaycastStudio) {
        if (l.aturPoseFoto) l.aturPoseFoto(i);
    } else if (l.toggle) {
        // The side stand toggles: only ask it while it is up.
        if (i != 0 || PoseDari(bi) != 0) l.toggle(*bi, i);
    }
    Log::info("[Foto] pose " + std::to_string(i));
    WarnaiPose();
    startRoutine(AbisPose());
}

Routine ModeFoto::AbisPose() {
    // Unscaled: an offline photo pauses game time, and the stand must still be followed.
    abisPoseSampai_ = Time::unscaledTime() + 0.8f;
    co_await waitUntil([this] { return Time::unscaledTime() >= abisPoseSampai_; });
    if (!buka_) co_return;
    WarnaiPose();
    BikinBayanganKontak();
    ++abisPoseDijalankan_;
}

void ModeFoto::WarnaiPose() {
    if (!chipPose_[0]) return;
    GameObject* bi = BikePose();
    const int sekarang = PoseDari(bi);
    for (int i = 0; i < 3; ++i)
        PanelSinema::WarnaiToggle(chipPose_[static_cast<size_t>(i)].get(), txtPose_[static_cast<size_t>(i)].get(), i == sekarang);
    if (Text* t = txtPose_[2].get()) {
        const bool punya = bi && layanan().punyaPaddock && layanan().punyaPaddock(*bi);
        Color c = t->color();
        c.a = punya ? 1.0f : 0.45f;
        t->setColor(c);
    }
}

}  // namespace zup::game
