#pragma once
// What the executable (or the shell) calls once at start-up, after the shell
// registered its scenes and before the frame loop starts:
//
//   const std::string first = zup::game::installShell();
//   zup::game::installEkonomi();
//   FrameLoop::start(first);
//
// Every time the lobby loads it gets the money manager with its balance label
// and the shop button, the shop window, the buy popup and the gift limit, and
// the lobby's conversion offer runs. Every riding scene gets the money manager
// alone, so its payments reach the wallet.

namespace zup::game {

class EconomyManager;
class PurchasePopup;
class ZupTokoUI;

/// Registers the economy's lobby pieces on every lobby load, after pasangKaitEkonomi.
void installEkonomi();
/// Plugs the economy into the shell and the catalogue: every scene's shared popup is the buy
/// popup, catalogue prices go through the rebase, the modification menu's shop button, premium
/// text and shop cards come from here. Safe to call again.
void pasangKaitEkonomi();

/// The lobby's pieces, built in code into the active scene (installEkonomi does this on lobby loads).
struct EkonomiLobi {
    EconomyManager* manager = nullptr;
    ZupTokoUI* toko = nullptr;
    PurchasePopup* popup = nullptr;
};
EkonomiLobi bangunEkonomiLobi();
/// The wallet's manager of a riding scene (no balance box), built on every riding scene load.
EconomyManager* bangunDompet();

}  // namespace zup::game
