#pragma once
// Named settings given on the command line (--setting NAME=VALUE):
// "iklan.<format>" sets the stand-in advert network's outcome for a format
// (interstitial, rewarded, appopen, banner) to watched, skipped, lost,
// refused or never; "iklan.<format>.tampil" its seconds on screen;
// "android.versi_kode" the app's version code as the Android bridge reports it;
// "gamesvc.akun", "gamesvc.masuk", "gamesvc.tautan", "cloud" and "cloud_ca" the
// games-services sign-in stand-in and the cloud store (GamesServices);
// "balap.aba" a fixed flag delay in seconds for offline races; any other
// name is a remote address (ZupAlamat).

#include <string>

namespace zup {

/// Applies one setting; false with `error` set on a bad advert setting.
bool applySetting(const std::string& name, const std::string& value, std::string& error);

}  // namespace zup
