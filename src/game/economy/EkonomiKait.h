#pragma once
// What the economy uses of subsystems that are built elsewhere (cloud save,
// live content, adverts, the modification menu, the theme). Each point is
// optional: unset means that service is absent, and the economy then behaves
// as when the service's singleton is missing from the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/math/Color.h"

namespace zup {
class Font;
class GameObject;
class Sprite;
}  // namespace zup

namespace zup::game {

/// What the shop's gacha card shows of the gacha screen's current banner.
struct GachaBannerInfo {
    std::string bannerName;
    std::string description;
    std::shared_ptr<Sprite> bannerCover;
    /// Old-scale coin costs.
    int64_t costPerPull = 0;
    int64_t costPer10Pull = 0;
};

/// Colour roles of the theme.
enum class TemaPeran { Latar, Panel, Garis, Teks, Redup, Aksen, TeksDiAksen, Sorot, Koin };

struct EkonomiKait {
    /// @name Cloud save
    ///@{
    /// True when a cloud-save manager exists; unset: none exists.
    std::function<bool()> cloudAda;
    /// The cloud was checked since start or restored once on this phone.
    std::function<bool()> cloudSudahDicek;
    /// Signed in to the games-services account.
    std::function<bool()> cloudLogin;
    /// Writes the cloud save now (deferred until sign-in when signed out).
    std::function<void()> cloudSimpanSekarang;
    /// Starts the player's games-services sign-in; the result shows in cloudLogin later.
    std::function<void()> cloudMasuk;
    ///@}

    /// @name Live content
    ///@{
    /// Reports collected coins to the daily missions; unset: no mission manager.
    std::function<void(int32_t jumlah)> laporKoinMisi;
    /// True when the local player is a creator; unset: not a creator.
    std::function<bool()> kreatorLokal;
    /// True when the luck-token manager exists (its balance is the wallet's diamonds).
    std::function<bool()> tokenAda;
    /// The daily login-reward panel: visible, hide it, open it.
    std::function<bool()> panelHarianTerlihat;
    std::function<void()> sembunyikanPanelHarian;
    std::function<void()> bukaPanelHarian;
    ///@}

    /// @name Adverts
    ///@{
    /// Counts one click toward the interstitial advert.
    std::function<void()> hitungKlikIklan;
    /// Asks for an immediate interstitial advert.
    std::function<void()> iklanInstan;
    /// A rewarded advert; the answer is whether it was watched. Unset answers "not watched".
    std::function<void(const std::string& alasan, std::function<void(bool ditonton)> selesai)> iklanHadiah;
    ///@}

    /// @name Modification menu
    ///@{
    /// Refreshes the premium cards of the shop's first tab.
    std::function<void()> segarkanKartuToko;
    /// Label of the premium button ("Premium 2/4").
    std::function<std::string()> teksTombolPremium;
    ///@}

    /// @name Gacha screen and redeem codes (the shop window's tabs 2 and 4)
    ///@{
    /// The banner on show; unset or none: no banner.
    std::function<std::optional<GachaBannerInfo>()> bannerGacha;
    /// True when the redeem manager exists.
    std::function<bool()> redeemAda;
    /// Copies the typed code into the redeem manager's own input (when it has one).
    std::function<void(const std::string& kode)> redeemSalinKode;
    /// The redeem manager's claim.
    std::function<void()> redeemKlaim;
    /// Whether the redeem manager's own button is interactable; none when it has no button.
    std::function<std::optional<bool>()> redeemTombolAktif;
    ///@}

    /// @name Language table
    ///@{
    /// Registers every text under a UI root for re-translation; unset: nothing.
    std::function<void(GameObject& akar)> daftarBahasa;
    ///@}

    /// @name Theme
    ///@{
    /// The theme's colour of a role (fallback alpha kept); unset: the fallback itself.
    std::function<Color(TemaPeran, Color fallback)> warnaTema;
    /// True when a theme is loaded and on.
    std::function<bool()> temaAktif;
    /// The theme's title or body font; null when none is loaded.
    std::function<std::shared_ptr<Font>(bool judul)> fontTema;
    ///@}

    /// The shared registration points.
    static EkonomiKait& kait();
    /// Forgets every registration point (tests).
    static void reset();

    /// @name Calls with the absent-service defaults
    ///@{
    static bool adaCloud();
    static bool kreator();
    static bool adaToken();
    static void mintaIklanHadiah(const std::string& alasan, std::function<void(bool)> selesai);
    static Color warna(TemaPeran peran, Color fallback);
    ///@}

    /// Raised by the luck-token manager after the diamond balance changes.
    static inline Event<> OnTokenChanged;
};

}  // namespace zup::game
