#pragma once
// The automatic gearbox option of manual bikes: a saved switch and the shift
// decision the controller hands over every physics step.
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/core/Object.h"

namespace zup {

class RodalajuBikeController;

/// Per-bike state of the automatic option.
class ZupGigiOtomatisStatus {
public:
    int pemain = -1;  // -1 not decided, 0 not the local player's bike, 1 the player's
    float jeda = 0;   // seconds after a shift with no further shift
    float tahanMinta = 0;
    float tahanLaju = 0;
};

class ZupGigiOtomatis {
public:
    static constexpr const char* KUNCI_PREF = "ZUP_GigiOtomatis";
    /// Whether the option is on; reads the preference once (default on).
    static bool Aktif();
    /// Stores the switch and saves the preferences at once.
    static void setAktif(bool on);
    /// Forgets the cached switch (tests; the next read asks the preferences again).
    static void lupakan();
    /// One shift decision for a manual bike; nothing when off or for other players' bikes.
    static void Tick(RodalajuBikeController& bike, ZupGigiOtomatisStatus& status);
    /// Engages a gear (clamped to 1..gear count), announcing it when the bike has a shift sound.
    static void Pasang(RodalajuBikeController& bike, ZupGigiOtomatisStatus& status, int gear);
};

/// One of the two HUD gear buttons of a manual bike.
class BikeGearButton : public Behaviour, public PointerClickHandler {
public:
    enum class Dir { Up = 0, Down = 1 };
    Dir direction = Dir::Up;
    /// The local player's controller: the player bike the riding scene names, else the first
    /// object tagged "PlayerMotor" that holds one; null when none.
    static RodalajuBikeController* ResolveLocalBike();
    /// Shifts the local bike one gear; logs a warning and does nothing without one.
    void DoShift();
    void onPointerClick(PointerEventData&) override { DoShift(); }
};

/// Shows the two gear buttons only for a manual local bike with the automatic option off.
class ManualGearHUD : public Behaviour {
public:
    /// The object shown and hidden; none means the children of this object.
    Ref<GameObject> content;
    float checkInterval = 0.25f;
    /// Whether the buttons should show now.
    static bool Evaluate();
    /// Shows or hides; nothing when unchanged unless forced.
    void Apply(bool visible, bool force);
    bool shown() const { return lastVisible_; }

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    float timer_ = 0;
    bool lastVisible_ = false;
};

}  // namespace zup
