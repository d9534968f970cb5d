#pragma once
// What the economy uses of subsystems that are built elsewhere (cloud save,
// live content, adverts, the modification menu, the theme). Each point is
// optional: unset means that service is absent, and the economy then behaves
// as when the service's singleton is missing from the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/math/Color.h"

namespace zup {
class Font;
}

namespace zup::game {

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
