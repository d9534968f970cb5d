#pragma once
// What the executable calls once at start-up, after installAvatar:
//
//   zup::game::installMount();
//
// Every bike template gets its hub (BikeInteraction) and push (TuntunMotor)
// at the root; every riding scene gets the rider system, the riding control
// "Canvas/PanelFiturMotor/TurunMotor" and the walking controls under
// "MobileUI_Basic" (mount, push, throttle, stands, seat, jump, stick).
namespace zup::game {

void installMount();

/// Fills the cameras' answers about the on-foot kit's follow camera (zoom, follow, input camera).
void isiKitKameraJalan();

}  // namespace zup::game
