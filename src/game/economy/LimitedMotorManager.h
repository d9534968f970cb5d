#pragma once
// Time-locked bikes: the remote configuration's "limitedMotors" list names
// bikes that may not be bought before a moment; the server time decides.
// Lives from start-up across scenes and rereads the list whenever the remote
// configuration loads.

#include <map>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"

namespace zup::game {

class LimitedMotorManager : public Behaviour {
public:
    struct LimitedMotorEntry {
        std::string motorID;
        std::string lockUntil;
    };
    struct ConfigData {
        std::vector<LimitedMotorEntry> limitedMotors;
    };

    static inline Ref<LimitedMotorManager> Instance;
    /// Raised after every reading of the configuration.
    static inline Event<> OnDataUpdated;

    void awake() override;
    void start() override;
    void onDestroy() override;

    bool IsLocked(const std::string& motorId) const;
    /// Unlock time − now while locked, else zero.
    TimeSpan GetTimeRemaining(const std::string& motorId) const;
    /// The unlock time; the smallest date for an unlisted bike.
    DateTime GetUnlockTime(const std::string& motorId) const;
    static DateTime GetCurrentTimeUtc();

    void ParseJson(const std::string& json);
    void HandleConfigLoaded();
    size_t JumlahTerkunci() const { return lockMap_.size(); }

private:
    std::map<std::string, DateTime> lockMap_;
    EventToken token_;
    bool langganan_ = false;
};

}  // namespace zup::game
