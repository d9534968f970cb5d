/*
 * Wraps a show camera in the interface the cinema HUD talks to, and fills the HUD's shared service
 * table with functions for the settings that belong to no single camera. Per-camera calls go
 * through a `Ref` that is tested on each use, so a HUD that keeps a wrapper after its camera is
 * gone reads neutral values and its commands do nothing. The service functions read `CinematicCam`
 * and `FreeCamMode` when they are called, not when they are installed.
 */
#include "game/camera/cinematic/KameraSinemaCine.h"

#include "game/camera/FreeCamMode.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/scene/Camera.h"

namespace zup::game {

namespace {

class KameraSinemaCine final : public KameraSinema {
public:
    explicit KameraSinemaCine(CinematicCam& c) : c_(&c) {}

    bool ada() const override { return static_cast<bool>(c_); }
    int id() const override { return c_ ? c_->instanceId() : 0; }
    bool isActive() const override { return c_ && c_->isActive; }
    bool ModeMain() const override { return c_ && c_->ModeMain(); }
    int TingkatUmpet() const override { return c_ ? c_->TingkatUmpet() : 0; }
    // With the camera gone this falls back to 1, unlike the other numbers, which fall back to 0.
    float FaktorTampil() const override { return c_ ? c_->FaktorTampil() : 1.0f; }
    // Reads state shared by all show cameras, so the answer does not depend on `c_` and still
    // holds after this camera is destroyed.
    bool rk() const override { return CinematicCam::kait().rekamBuka; }
    int Mode() const override { return c_ ? c_->Mode() : 0; }
    GameObject* uiGameplay() const override { return c_ ? c_->uiGameplay.get() : nullptr; }
    GameObject* mobileUIBasic() const override { return c_ ? c_->mobileUIBasic.get() : nullptr; }
    void SetTahan(Tahan t, bool on) override {
        if (CinematicCam* c = c_.get()) c->*bendera(t) = on;
    }
    bool Ditahan(Tahan t) const override { return c_ && c_.get()->*bendera(t); }
    float Yaw() const override { return c_ ? c_->transform().eulerAngles().y : 0.0f; }
    void ToggleCinematicMode() override {
        if (CinematicCam* c = c_.get()) c->ToggleCinematicMode();
    }
    void ModeBerikut() override {
        if (CinematicCam* c = c_.get()) c->ModeBerikut();
    }
    void SetMain(bool on) override {
        if (CinematicCam* c = c_.get()) c->SetMain(on);
    }
    void SetUmpet(int level) override {
        if (CinematicCam* c = c_.get()) c->SetUmpet(level);
    }
    void FotoHD() override {
        // The HD photo panel belongs to the photo mode, which has not come in yet.
        if (c_ && c_->isActive) Log::info("[Sinema] foto HD belum tersedia");
    }

private:
    // Maps a hold button to the camera's flag as a pointer to member, so `SetTahan` and `Ditahan`
    // share one table and cannot disagree on which flag a button means. A new button needs its
    // case here.
    static bool CinematicCam::*bendera(Tahan t) {
        switch (t) {
            case Tahan::Kiri: return &CinematicCam::isHoldingLeft;
            case Tahan::Kanan: return &CinematicCam::isHoldingRight;
            case Tahan::Atas: return &CinematicCam::isHoldingUp;
            case Tahan::Bawah: return &CinematicCam::isHoldingDown;
            case Tahan::GeserKiri: return &CinematicCam::isHoldingOffsetLeft;
            case Tahan::GeserKanan: return &CinematicCam::isHoldingOffsetRight;
            case Tahan::GeserAtas: return &CinematicCam::isHoldingOffsetUp;
            case Tahan::GeserBawah: return &CinematicCam::isHoldingOffsetDown;
        }
        // Reached only by a value outside the cases above.
        return &CinematicCam::isHoldingLeft;
    }
    Ref<CinematicCam> c_;
};

}  // namespace

std::shared_ptr<KameraSinema> bungkusKameraSinema(CinematicCam& c) { return std::make_shared<KameraSinemaCine>(c); }

void pasangKameraSinemaHud() {
    KameraSinema::Layanan& l = KameraSinema::layanan();
    // Each call builds new wrappers, so two lists hold different pointers for the same camera;
    // compare `id()` to recognise one.
    l.semua = [] {
        std::vector<std::shared_ptr<KameraSinema>> out;
        for (CinematicCam* c : findObjectsOfType<CinematicCam>(true)) out.push_back(bungkusKameraSinema(*c));
        return out;
    };
    l.tembus = [] { return CinematicCam::Tembus(); };
    l.setTembus = [](float t) { CinematicCam::SetTembus(t); };
    l.getarHantu = [] { return CinematicCam::GetarHantu(); };
    l.setGetarHantu = [](bool on) { CinematicCam::SetGetarHantu(on); };
    l.getarHalus = [] { CinematicCam::GetarHalus(); };
    l.pakaiJoystik = [] { return CinematicCam::PakaiJoystik; };
    l.setPakaiJoystik = [](bool on) { CinematicCam::PakaiJoystik = on; };
    l.fiturMain = [] { return CinematicCam::FITUR_MAIN; };
    l.namaMode = [] { return std::vector<std::string>(CinematicCam::NamaMode.begin(), CinematicCam::NamaMode.end()); };
    // The free camera is looked up on every call, so it may appear or vanish after installation;
    // with none present the state reads as off.
    l.freeCamNyala = [] {
        FreeCamMode* f = FreeCamMode::Instance.get();
        return f && f->IsActive();
    };
    l.toggleFreeCam = [] {
        if (FreeCamMode* f = FreeCamMode::Instance.get()) f->ToggleFreeCam();
    };
}

}  // namespace zup::game
