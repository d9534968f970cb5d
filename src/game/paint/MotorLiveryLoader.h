#pragma once
// Shows a bike's livery pictures in every scene. The player's own bikes read
// the store at start; another player's copy waits for the pictures its owner
// sends, queues those whose layers do not exist yet (up to 30 s) and puts each
// applied picture back every 0.5 s for 5 s, so late part changes do not wipe it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/paint/LiveryType.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace zup {
class GameObject;
class Texture;
class Texture2D;
}  // namespace zup

namespace zup::game {

class LiveryPart;
class MotorModManager;

class MotorLiveryLoader : public Behaviour {
public:
    static constexpr float _reassertInterval = 0.5f;
    static constexpr float _retryWaitInterval = 0.3f;
    static constexpr float kBatasAntre = 30.0f;
    static constexpr int kUlangReassert = 10;

    /// The stripped-body file's record; only the hidden panel ids are read.
    struct TrondolSaveData {
        std::vector<std::string> hiddenIDs;
    };

    Ref<MotorModManager> modManager;

    void start() override;
    void onDestroy() override;

    /// A received picture is decoded within these limits (the room's state sync checked its header).
    static constexpr int kSisiJaringan = 2048;

    /// Another player's copy (connected, a view with an id that is not ours).
    bool Remote() const;
    /// Shows the own bike's saved liveries.
    void LoadAllLiveries();
    /// A received picture, already past the received-image guard, for one slot.
    void ApplyTextureFromNetwork(LiveryType type, const std::string& jpgData);
    /// Hides the layers the stripped body hides and puts every received picture back.
    void ReapplyNetworkLiveries();

    /// Puts the picture on the layer's own material copy (the seat may keep it instead).
    static void ApplyTexture(LiveryPart& part, const std::shared_ptr<Texture>& tex);
    /// A picture made from PNG or JPEG bytes, named; none when they do not decode.
    static std::shared_ptr<Texture2D> BuatGambar(const std::string& bytes, const std::string& nama);
    /// The same within the received-picture limits.
    static std::shared_ptr<Texture2D> BuatGambarJaringan(const std::string& bytes, const std::string& nama);

    /// @name Read by tests
    ///@{
    size_t JumlahAntre() const { return _pendingTextures.size(); }
    std::shared_ptr<Texture> GambarJaringan(LiveryType type) const;
    bool ReassertJalan() const { return reassert_.isRunning(); }
    ///@}

private:
    std::vector<LiveryPart*> layers(std::optional<LiveryType> type = std::nullopt) const;
    std::vector<std::string> GetTrondolHiddenIDs() const;
    static bool IsPartTrondoled(const GameObject& obj, const std::vector<std::string>& hiddenIDs);
    bool tersembunyiLoader(const GameObject& obj) const;
    bool TryApplyTextureNow(LiveryType type, const std::string& jpgData);
    void StartReassert();
    Routine RetryPendingTextures();
    Routine ReassertLoop();

    std::map<LiveryType, std::string> _pendingTextures;
    std::map<LiveryType, std::shared_ptr<Texture>> _appliedNetTextures;
    std::vector<LiveryType> _doneTypesCache;
    RoutineHandle retry_;
    RoutineHandle reassert_;
};

/// Deletes orphan livery pictures once per app start, before the first scene.
struct LiveryCleanupBoot {
    /// Tops, bottoms, then bikes; nothing while connected to the multiplayer service.
    static void AutoCleanup();
    /// Whether the multiplayer service is connected; unset: never at start-up.
    static inline std::function<bool()> terhubung;
};

}  // namespace zup::game
