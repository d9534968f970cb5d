#pragma once
// Puts the parcel job into the riding maps: the scene components
// "DeliveryManager" (with its panel) and "DeliveryPoint:<index>", and the two
// marker templates.

namespace zup::game {

/// The marker templates over the active pickup and drop-off points.
inline constexpr const char* TEMPLATE_PENANDA_AMBIL = "Paket/PenandaAmbil";
inline constexpr const char* TEMPLATE_PENANDA_TUJUAN = "Paket/PenandaTujuan";

void installDelivery();

}  // namespace zup::game
