#pragma once
// What the executable calls once at start-up for time-locked bikes and redeem
// codes (after installEkonomi): the lock list lives from the splash across
// scenes; the lobby gets the lobby bike's stand-in buy card with the limited
// panel (until the garage exists), a "REDEEM" button that opens the redeem
// panel (until the lobby menu exists) and the redeem manager, whose popup
// sits above the shop.

namespace zup::game {

class MotorLimitedUI;
class RedeemCodeManager;

void installRedeem();

/// The garage carries the limited panel on its own buy panel: the stand-in card is left out.
void LewatiKartuBeliSementara();

/// The lobby's pieces, built in code into the active scene (installRedeem does this on lobby loads).
struct RedeemLobi {
    MotorLimitedUI* limited = nullptr;
    RedeemCodeManager* redeem = nullptr;
};
RedeemLobi bangunRedeemLobi();

}  // namespace zup::game
