#pragma once
// On every bike root: puts the bike's saved placement file on its pieces
// three frames after the bike id is known and again after every part change,
// heals scales that cannot be right, and hands the (healed) text to the room.
// Other players' copies take their placement only from the owner's message.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace zup::game {

struct PartData;

class FitmentLoader : public Behaviour {
public:
    static constexpr float MIN_SANE_SCALE_RATIO = 0.475f;
    static constexpr float MAX_SANE_SCALE_RATIO = 2.1f;

    /// Preset on the bike or taken from the part manager's bike id.
    std::string motorID;
    float retryInterval = 0.1f;
    int maxRetries = 30;
    bool verboseLog = false;
    bool _fitmentApplied = false;

    int executionOrder() const override { return 100; }
    void start() override;

    /// Waits for the bike id (maxRetries × retryInterval), three frames, then applies.
    Routine LoadFitmentWithRetry();
    /// Applies the placement file to this bike now; nothing on another player's copy.
    void ApplyFitment();
    bool IsFitmentApplied() const { return _fitmentApplied; }

    /// The scale to put on: the default for an unusable saved scale or one whose ratio to the
    /// default leaves 0.475–2.1 on some axis; the saved scale otherwise (and whenever the
    /// default itself is unusable or nearly zero on an axis).
    static Vector3 SanitizeFitmentScale(const std::string& partId, const Vector3& saved, const Vector3& def);
    static bool IsFinite(const Vector3& v);

    /// @name The room
    ///@{
    /// What became of one received entry on another player's copy.
    enum class Terima { Terpasang, BelumAda, Dibuang };
    /// Puts a received entry on the first piece of that name: every piece records its default
    /// first; the scale goes on only when it passes the scale check against the piece's current
    /// scale; an entry made for another catalogue part is dropped.
    static Terima TerimaEntri(GameObject& motor, const PartData& pd);
    /// Every piece of the bike back to its default.
    static void ResetSemua(GameObject& motor);
    /// Hands a placement text to the bike's room link (BikeInteraction.SyncFitmentToNetwork).
    static inline std::function<void(GameObject& motor, const std::string& teks)> keRoom;
    ///@}

private:
    bool salinanJarak() const;
};

}  // namespace zup::game
