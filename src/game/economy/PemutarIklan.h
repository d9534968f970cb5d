#pragma once
// The advert players the rules engine shows through: the mediation player
// over the platform's advert mediation, and a simulated one that answers at
// once (tests). Every show calls its callback once, also when the mediation
// refuses the show.

#include <functional>

#include "game/economy/IklanConfig.h"

namespace zup {
class AdMediation;
}

namespace zup::game::AturIklan {

class IPemutarIklan {
public:
    using Tutup = std::function<void()>;
    using Ditonton = std::function<void(bool ditonton)>;

    virtual ~IPemutarIklan() = default;
    virtual void Init() = 0;
    virtual bool InterstitialSiap() = 0;
    virtual void TampilInterstitial(Tutup selesai) = 0;
    virtual bool RewardedSiap() = 0;
    virtual void TampilRewarded(Ditonton selesai) = 0;
    virtual bool AppOpenSiap() = 0;
    virtual void TampilAppOpen(Tutup selesai) = 0;
    virtual void TampilBanner(const AturanBannerScene& aturan) = 0;
    virtual void SembunyiBanner() = 0;
};

class PemutarMediasi : public IPemutarIklan {
public:
    /// Over a mediation (the shared simulated one by default).
    PemutarMediasi();
    explicit PemutarMediasi(AdMediation& mediasi) : mediasi_(mediasi) {}

    /// Forgets that the mediation was initialised in this boot.
    static void ResetStatic();

    void Init() override;
    bool InterstitialSiap() override;
    void TampilInterstitial(Tutup selesai) override;
    bool RewardedSiap() override;
    void TampilRewarded(Ditonton selesai) override;
    bool AppOpenSiap() override;
    void TampilAppOpen(Tutup selesai) override;
    void TampilBanner(const AturanBannerScene& aturan) override;
    void SembunyiBanner() override;

private:
    AdMediation& mediasi_;
};

class PemutarSimulasi : public IPemutarIklan {
public:
    void Init() override {}
    bool InterstitialSiap() override { return true; }
    void TampilInterstitial(Tutup selesai) override;
    bool RewardedSiap() override { return true; }
    void TampilRewarded(Ditonton selesai) override;
    bool AppOpenSiap() override { return true; }
    void TampilAppOpen(Tutup selesai) override;
    void TampilBanner(const AturanBannerScene& aturan) override;
    void SembunyiBanner() override {}
};

}  // namespace zup::game::AturIklan
