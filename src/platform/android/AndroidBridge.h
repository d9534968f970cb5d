#pragma once
// Our stand-in for the Android runtime bridge: platform classes registered by
// name with constructors and static methods, the current activity, runtime
// permissions, the app's version and install facts, and messages sent back to
// a named game object. Facts and permission answers come from settings so
// tests and desktop runs can script them. Replies (permission answers,
// messages) are delivered through MainQueue::pump on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaValue.h"
#include "platform/phone/MainQueue.h"

namespace zup {

enum class PermissionAnswer { Grant, Deny, DenyAndDontAskAgain, NoAnswer };
enum class PermissionResult { Granted, Denied, DeniedAndDontAskAgain };

struct AndroidSettings {
    int apiLevel = 34;
    std::int32_t versionCode = 1;
    std::string versionName = "1.0";
    std::string packageName = "com.zup.motor";
    std::int64_t firstInstallTimeMs = 0;
    std::int64_t lastUpdateTimeMs = 0;
    std::set<std::string> grantedPermissions;
    /// How the player answers a request; permissions not listed are granted.
    std::map<std::string, PermissionAnswer> permissionAnswers;
    double permissionAnswerDelaySeconds = 0.0;
    /// Activities that can be started: "package/class" components or actions.
    std::set<std::string> startableActivities;
};

/// An activity start the app asked for.
struct StartedActivity {
    std::string action;
    std::string package;
    std::string className;
    std::int64_t flags = 0;
};

/// A notification channel as the app registered it.
struct NotificationChannelRecord {
    std::string id;
    std::string name;
    int importance = 0;
    bool vibration = false;
};

/// An object whose instance methods are a table of functions and whose
/// fields are fixed values.
class MethodTableObject : public JavaObject {
public:
    using Method = std::function<JavaResult(const JavaArgs&)>;
    explicit MethodTableObject(std::string className) : JavaObject(std::move(className)) {}
    void define(std::string method, Method fn) { methods_[std::move(method)] = std::move(fn); }
    void setField(std::string name, JavaValue value) { fields_[std::move(name)] = std::move(value); }
    JavaResult call(std::string_view method, const JavaArgs& args) override;
    JavaResult field(std::string_view name) const override;

private:
    std::map<std::string, Method, std::less<>> methods_;
    std::map<std::string, JavaValue, std::less<>> fields_;
};

class AndroidBridge {
public:
    using Constructor = std::function<JavaResult(const JavaArgs&)>;
    using StaticMethod = std::function<JavaResult(const JavaArgs&)>;
    /// Receives a message for a game object; false when no such object took it.
    using MessageHandler = std::function<bool(const std::string& object, const std::string& method, const std::string& text)>;

    /// The engine's player class; its static field "currentActivity" is the activity.
    static constexpr const char* kPlayerClass = "zup.engine.Player";

    explicit AndroidBridge(MainQueue& queue = MainQueue::shared(), AndroidSettings settings = {});
    AndroidBridge(const AndroidBridge&) = delete;
    AndroidBridge& operator=(const AndroidBridge&) = delete;

    /// The process-wide bridge, on the shared queue.
    static AndroidBridge& shared();

    /// @name Classes
    ///@{
    void registerConstructor(const std::string& className, Constructor make);
    void registerStatic(const std::string& className, const std::string& method, StaticMethod fn);
    /// A new instance; fails with ClassNotFoundException for an unknown class.
    JavaResult construct(const std::string& className, const JavaArgs& args = {});
    /// A static call; fails for an unknown class or method.
    JavaResult callStatic(const std::string& className, const std::string& method, const JavaArgs& args = {});
    void registerStaticField(const std::string& className, const std::string& field, JavaValue value);
    /// A static field; fails for an unknown class or field.
    JavaResult getStatic(const std::string& className, const std::string& field);
    /// The app's current activity: "getPackageName", "getSystemService",
    /// "getPackageManager" (whose "getPackageInfo" gives versionCode,
    /// versionName, firstInstallTime, lastUpdateTime) and "startActivity".
    /// Intents come from "android.content.Intent" and "android.content.ComponentName".
    JavaRef currentActivity();
    ///@}

    /// @name App facts
    ///@{
    AndroidSettings& settings() { return settings_; }
    int apiLevel() const { return settings_.apiLevel; }
    std::int32_t versionCode() const { return settings_.versionCode; }
    const std::string& packageName() const { return settings_.packageName; }
    std::int64_t firstInstallTimeMs() const { return settings_.firstInstallTimeMs; }
    std::int64_t lastUpdateTimeMs() const { return settings_.lastUpdateTimeMs; }
    ///@}

    /// @name Permissions
    ///@{
    bool hasPermission(const std::string& permission) const;
    /// Asks the player; the answer comes through the queue (never for NoAnswer).
    /// An already granted permission answers Granted without asking.
    void requestPermission(const std::string& permission, std::function<void(PermissionResult)> answer);
    /// Permissions asked for so far, in order.
    std::vector<std::string> permissionRequests() const;
    ///@}

    /// @name Messages back to the game
    ///@{
    void setMessageHandler(MessageHandler handler);
    /// Queues a message to a named game object's method; safe from any thread.
    /// Delivered at the next pump; logged and dropped when nobody takes it.
    void sendMessage(const std::string& object, const std::string& method, const std::string& text);
    ///@}

    /// Notification channels the app created, in order.
    std::vector<NotificationChannelRecord> notificationChannels() const;
    /// Activities started so far, in order.
    std::vector<StartedActivity> startedActivities() const;

    MainQueue& queue() { return queue_; }

private:
    struct ClassDef {
        Constructor make;
        std::map<std::string, StaticMethod, std::less<>> statics;
        std::map<std::string, JavaValue, std::less<>> fields;
    };
    void installSystemClasses();
    void installIntents();
    JavaResult startActivity(const JavaArgs& args);

    MainQueue& queue_;
    AndroidSettings settings_;
    std::map<std::string, ClassDef, std::less<>> classes_;
    JavaRef activity_;
    mutable std::mutex mutex_;
    MessageHandler messageHandler_;
    std::vector<std::string> permissionRequests_;
    std::vector<NotificationChannelRecord> channels_;
    std::vector<StartedActivity> started_;
};

}  // namespace zup
