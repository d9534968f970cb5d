/*
 * Turns the configured list into a map from bike id to UTC unlock moment and answers lock
 * questions against the current time. start() subscribes to the configuration event; each load
 * goes through HandleConfigLoaded to ParseJson, which rebuilds the map, and then raises
 * OnDataUpdated. Locks are compared on each query, so one runs out by itself without an event.
 */
#include "game/economy/LimitedMotorManager.h"

#include "game/shell/RemoteConfigManager.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

void LimitedMotorManager::awake() {
    if (!claimSingleton(Instance, this)) return;
    // Only a root object can be kept across scenes; as a child, this one shares its parent's
    // lifetime.
    if (!transform().parent()) dontDestroyOnLoad(&gameObject());
}

void LimitedMotorManager::start() {
    RemoteConfigManager* rc = RemoteConfigManager::Instance.get();
    if (!rc) {
        Log::warning("[LimitedMotor] RemoteConfigManager.Instance null. Pasang RemoteConfigManager di scene yang sama!");
        return;
    }
    token_ = RemoteConfigManager::OnConfigLoaded.add([this] { HandleConfigLoaded(); });
    langganan_ = true;
    // The configuration may have loaded before the subscription above, and that event will not
    // come again for this listener.
    if (rc->IsConfigReady) HandleConfigLoaded();
}

void LimitedMotorManager::onDestroy() {
    // The handler captures this, so it must be gone before the object is.
    if (langganan_) RemoteConfigManager::OnConfigLoaded.remove(token_);
    if (Instance.get() == this) Instance.reset();
}

DateTime LimitedMotorManager::GetCurrentTimeUtc() {
    if (RemoteConfigManager::Instance) return RemoteConfigManager::GetServerTimeUtc();
    return Clock::current()->utcNow();
}

bool LimitedMotorManager::IsLocked(const std::string& motorId) const {
    if (motorId.empty()) return false;
    auto it = lockMap_.find(motorId);
    // The end is exclusive: at the unlock moment itself the bike is already free. Unlisted bikes
    // are not locked.
    return it != lockMap_.end() && GetCurrentTimeUtc() < it->second;
}

TimeSpan LimitedMotorManager::GetTimeRemaining(const std::string& motorId) const {
    if (!IsLocked(motorId)) return TimeSpan();
    return lockMap_.at(motorId) - GetCurrentTimeUtc();
}

DateTime LimitedMotorManager::GetUnlockTime(const std::string& motorId) const {
    auto it = lockMap_.find(motorId);
    return it == lockMap_.end() ? DateTime() : it->second;
}

void LimitedMotorManager::HandleConfigLoaded() {
    if (RemoteConfigManager* rc = RemoteConfigManager::Instance.get()) ParseJson(rc->CurrentJson);
    // Raised even when nothing could be read, because the map has been emptied by then and
    // listeners must redraw.
    OnDataUpdated();
}

void LimitedMotorManager::ParseJson(const std::string& json) {
    // Cleared before any check, so empty or unreadable text leaves no bike locked instead of
    // keeping the previous list.
    lockMap_.clear();
    if (json.empty()) return;
    auto akar = JsonValue::parse(json);
    if (!akar) {
        Log::error("[LimitedMotor] JSON parse error: bukan JSON yang sah");
        return;
    }
    const JsonValue* daftar = akar->isObject() ? akar->find("limitedMotors") : nullptr;
    if (!daftar || !daftar->isArray()) {
        Log::warning("[LimitedMotor] JSON parsed tapi data null/empty.");
        return;
    }
    for (size_t i = 0; i < daftar->size(); ++i) {
        const JsonValue& e = daftar->at(i);
        const JsonValue* id = e.isObject() ? e.find("motorID") : nullptr;
        const JsonValue* sampai = e.isObject() ? e.find("lockUntil") : nullptr;
        // A malformed entry is skipped alone; the others still load.
        if (!id || !sampai || !id->asString() || !sampai->asString() || id->asString()->empty() ||
            sampai->asString()->empty())
            continue;
        const std::string motor(*id->asString());
        const std::string teks(*sampai->asString());
        // Read in the device's culture, as the list has always been read.
        auto waktu = DateFormat::parse(teks, Culture::current(), DateZone::AssumeUniversal);
        if (!waktu) {
            Log::warning("[LimitedMotor] Format lockUntil invalid untuk " + motor + ": '" + teks + "'");
            continue;
        }
        // The map holds UTC only. On a UTC+7 device a Local 19:00 is stored as 12:00, while a
        // value of another kind keeps its digits and is just marked UTC.
        const DateTime utc = waktu->kind() == DateKind::Local ? Clock::current()->toUniversal(*waktu)
                                                              : waktu->withKind(DateKind::Utc);
        // For a repeated id the last valid entry wins.
        lockMap_[motor] = utc;
        Log::info("[LimitedMotor] " + motor + " locked until " +
                  DateFormat::format(utc, "yyyy-MM-dd HH:mm", Culture::invariant()) + " UTC");
    }
    Log::info("[LimitedMotor] Loaded " + std::to_string(lockMap_.size()) + " entries");
}

}  // namespace zup::game
