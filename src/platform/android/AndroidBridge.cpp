/*
 * Emulates Android's Java side in memory: a registry maps class names to constructors, static
 * methods and static fields, and objects answer calls by method name. The constructor fills the
 * registry and builds the activity, from which callers reach the package manager, notifications,
 * vibrator and battery broadcast. Handlers read `settings_` when called, so scripted facts can
 * change between calls. Failures come back as results carrying Java exception text. Permission
 * answers and messages travel through `queue_`, while `mutex_` guards the recorded channels,
 * activity starts, permission requests and message handler.
 */
#include "platform/android/AndroidBridge.h"

#include <chrono>
#include <cmath>
#include <map>

#include "platform/device/Device.h"
#include "platform/device/Vibration.h"

#include "platform/log/Log.h"

namespace zup {

namespace {

// Serves both as the registry key and as the class name the object reports in its errors, so the
// two stay equal.
const char* kChannelClass = "android.app.NotificationChannel";

// A channel being prepared by the app. The manager copies its record on creation, so a later
// `enableVibration` reaches the registered channel only when the channel is created again.
class NotificationChannelObject : public JavaObject {
public:
    explicit NotificationChannelObject(NotificationChannelRecord record)
        : JavaObject(kChannelClass), record_(std::move(record)) {}

    JavaResult call(std::string_view method, const JavaArgs& args) override {
        if (method == "enableVibration") {
            bool on = false;
            // `argBool` accepts only a real boolean, so an integer 1 fails here and leaves the
            // record unchanged.
            if (!argBool(args, 0, on)) return JavaResult::fail("java.lang.IllegalArgumentException: enableVibration(boolean)");
            record_.vibration = on;
            return JavaResult::none();
        }
        if (method == "getId") return JavaResult::of(record_.id);
        return JavaObject::call(method, args);
    }
    const NotificationChannelRecord& record() const { return record_; }

private:
    NotificationChannelRecord record_;
};

// Carries a package and class pair to `IntentObject::setComponent`, which reads the two members
// directly.
class ComponentNameObject : public JavaObject {
public:
    ComponentNameObject(std::string package, std::string cls)
        : JavaObject("android.content.ComponentName"), package_(std::move(package)), class_(std::move(cls)) {}
    JavaResult call(std::string_view method, const JavaArgs& args) override {
        if (method == "getPackageName") return JavaResult::of(package_);
        if (method == "getClassName") return JavaResult::of(class_);
        return JavaObject::call(method, args);
    }
    std::string package_, class_;
};

// An intent whose setters return the intent itself, so calls can be chained as in Java. It must be
// owned by a `shared_ptr`, as the registered constructor ensures, because `shared_from_this`
// throws otherwise.
class IntentObject : public JavaObject, public std::enable_shared_from_this<IntentObject> {
public:
    explicit IntentObject(std::string action) : JavaObject("android.content.Intent") { record_.action = std::move(action); }
    JavaResult call(std::string_view method, const JavaArgs& args) override {
        if (method == "setComponent") {
            // The cast gives null for a missing argument, a null reference or an object of another
            // class, so one check covers all three.
            auto component = std::dynamic_pointer_cast<ComponentNameObject>(argObject(args, 0));
            if (!component) return JavaResult::fail("java.lang.IllegalArgumentException: setComponent(ComponentName)");
            record_.package = component->package_;
            record_.className = component->class_;
            return self();
        }
        if (method == "setClassName") {
            const std::string* package = argString(args, 0);
            const std::string* cls = argString(args, 1);
            // Both strings are checked before either is stored, so a failed call never leaves a
            // new package beside an old class.
            if (!package || !cls) return JavaResult::fail("java.lang.IllegalArgumentException: setClassName(String, String)");
            record_.package = *package;
            record_.className = *cls;
            return self();
        }
        if (method == "setAction") {
            const std::string* action = argString(args, 0);
            if (!action) return JavaResult::fail("java.lang.IllegalArgumentException: setAction(String)");
            record_.action = *action;
            return self();
        }
        if (method == "addFlags" || method == "setFlags") {
            std::int64_t flags = 0;
            if (!argInt(args, 0, flags)) return JavaResult::fail("java.lang.IllegalArgumentException: addFlags(int)");
            // Adding keeps the earlier bits while setting replaces them: with flags at 1,
            // `addFlags(4)` gives 5 and `setFlags(4)` gives 4.
            record_.flags = method == "addFlags" ? (record_.flags | flags) : flags;
            return self();
        }
        return JavaObject::call(method, args);
    }
    const StartedActivity& record() const { return record_; }

private:
    JavaResult self() { return JavaResult::of(JavaRef(shared_from_this())); }
    StartedActivity record_;
};

constexpr const char* kBatteryChanged = "android.intent.action.BATTERY_CHANGED";

// Holds just the action, which `registerReceiver` compares with the battery action.
class IntentFilterObject : public JavaObject {
public:
    explicit IntentFilterObject(std::string action) : JavaObject("android.content.IntentFilter"), action_(std::move(action)) {}
    const std::string& action() const { return action_; }

private:
    std::string action_;
};

// The sticky battery broadcast as the phone last sent it: temperature in tenths of a degree,
// charge as level out of scale.
JavaRef batteryIntent() {
    auto intent = std::make_shared<MethodTableObject>("android.content.Intent");
    const float celsius = Device::batteryTemperatureCelsius();
    const int percent = Device::batteryLevelPercent();
    // A reading of 31.5 degrees is stored as 315, and a charge of 80 as level 80 of scale 100. A
    // negative percentage means no reading, so the scale becomes -1 as well. The map is copied
    // into the handler, so an intent keeps the values of the moment it was made.
    std::map<std::string, std::int64_t, std::less<>> extras = {
        {"temperature", std::lround(celsius * 10.0f)}, {"level", percent}, {"scale", percent < 0 ? -1 : 100}};
    intent->define("getIntExtra", [extras](const JavaArgs& args) {
        const std::string* name = argString(args, 0);
        std::int64_t fallback = 0;
        // The fallback must be a valid integer even when the extra exists, because the arguments
        // are checked before the lookup.
        if (!name || !argInt(args, 1, fallback)) return JavaResult::fail("java.lang.IllegalArgumentException: getIntExtra(String, int)");
        auto it = extras.find(*name);
        // An unknown extra returns the caller's fallback instead of failing. The cast keeps the
        // result a 32-bit Java int.
        return JavaResult::of(static_cast<std::int32_t>(it == extras.end() ? fallback : it->second));
    });
    intent->define("getAction", [](const JavaArgs&) { return JavaResult::of(std::string(kBatteryChanged)); });
    return intent;
}

}  // namespace

JavaResult MethodTableObject::field(std::string_view name) const {
    auto it = fields_.find(name);
    // The base class builds the NoSuchFieldError text, so an unset field fails the same way on
    // every object that relies on it.
    if (it == fields_.end()) return JavaObject::field(name);
    return JavaResult::of(it->second);
}

JavaResult MethodTableObject::call(std::string_view method, const JavaArgs& args) {
    auto it = methods_.find(method);
    if (it == methods_.end()) return JavaObject::call(method, args);
    return it->second(args);
}

AndroidBridge::AndroidBridge(MainQueue& queue, AndroidSettings settings)
    : queue_(queue), settings_(std::move(settings)) {
    // Runs after the members are set. The handlers installed here capture `this`, so the bridge
    // must outlive the objects that use them.
    installSystemClasses();
}

AndroidBridge& AndroidBridge::shared() {
    static AndroidBridge bridge;
    return bridge;
}

void AndroidBridge::installSystemClasses() {
    // The API level is tested on each construction, not at registration, so a test can change it
    // on a live bridge: 25 fails and 26 succeeds.
    registerConstructor(kChannelClass, [this](const JavaArgs& args) {
        // The class only exists from Android 8 on.
        if (settings_.apiLevel < 26) return JavaResult::fail(std::string("java.lang.ClassNotFoundException: ") + kChannelClass);
        const std::string* id = argString(args, 0);
        const std::string* name = argString(args, 1);
        std::int64_t importance = 0;
        if (!id || !name || !argInt(args, 2, importance))
            return JavaResult::fail("java.lang.IllegalArgumentException: NotificationChannel(String, CharSequence, int)");
        // Vibration starts off and changes only through `enableVibration`. The importance is
        // stored as given, with no range check.
        NotificationChannelRecord record{*id, *name, static_cast<int>(importance), false};
        return JavaResult::of(JavaRef(std::make_shared<NotificationChannelObject>(record)));
    });

    auto notifications = std::make_shared<MethodTableObject>("android.app.NotificationManager");
    notifications->define("createNotificationChannel", [this](const JavaArgs& args) {
        auto channel = std::dynamic_pointer_cast<NotificationChannelObject>(argObject(args, 0));
        if (!channel) return JavaResult::fail("java.lang.NullPointerException: channel");
        std::lock_guard<std::mutex> lock(mutex_);
        // Creating an existing id again updates it, as the platform does.
        for (auto& existing : channels_) {
            // Replacing in place keeps the creation order: ids a, b and then a again leave a, b,
            // with a holding the newer record.
            if (existing.id == channel->record().id) {
                existing = channel->record();
                return JavaResult::none();
            }
        }
        channels_.push_back(channel->record());
        return JavaResult::none();
    });

    auto packages = std::make_shared<MethodTableObject>("android.content.pm.PackageManager");
    packages->define("getPackageInfo", [this](const JavaArgs& args) {
        const std::string* name = argString(args, 0);
        std::int64_t flags = 0;
        // The flags argument must be present and an integer, but its value has no effect on the
        // answer.
        if (!name || !argInt(args, 1, flags)) return JavaResult::fail("java.lang.IllegalArgumentException: getPackageInfo(String, int)");
        if (*name != settings_.packageName)
            return JavaResult::fail("android.content.pm.PackageManager$NameNotFoundException: " + *name);
        // Each call builds a new object from the current settings, so an earlier result keeps its
        // old values after the settings change.
        auto info = std::make_shared<MethodTableObject>("android.content.pm.PackageInfo");
        info->setField("packageName", settings_.packageName);
        info->setField("versionCode", settings_.versionCode);
        info->setField("versionName", settings_.versionName);
        info->setField("firstInstallTime", settings_.firstInstallTimeMs);
        info->setField("lastUpdateTime", settings_.lastUpdateTimeMs);
        return JavaResult::of(JavaRef(info));
    });

    auto activity = std::make_shared<MethodTableObject>("android.app.Activity");
    // The lambda's copy of the pointer keeps the package manager alive, and every call returns
    // that same object.
    activity->define("getPackageManager", [packages](const JavaArgs&) { return JavaResult::of(JavaRef(packages)); });
    activity->define("startActivity", [this](const JavaArgs& args) { return startActivity(args); });
    activity->define("getPackageName", [this](const JavaArgs&) { return JavaResult::of(settings_.packageName); });
    // The vibrator service reaches the device's vibration motor.
    auto vibrator = std::make_shared<MethodTableObject>("android.os.Vibrator");
    vibrator->define("vibrate", [](const JavaArgs& args) {
        std::int64_t ms = 0;
        // `argInt` takes 32-bit and 64-bit integers, so callers may pass an int where Java
        // declares a long.
        if (!argInt(args, 0, ms)) return JavaResult::fail("java.lang.IllegalArgumentException: vibrate(long)");
        Vibration::vibrate(std::chrono::milliseconds(ms));
        return JavaResult::none();
    });
    // A null receiver with the battery filter answers the sticky broadcast; other filters have none yet.
    activity->define("registerReceiver", [](const JavaArgs& args) {
        auto filter = std::dynamic_pointer_cast<IntentFilterObject>(argObject(args, 1));
        if (!filter) return JavaResult::fail("java.lang.IllegalArgumentException: registerReceiver(BroadcastReceiver, IntentFilter)");
        // A missing or non-object first argument also reads as a null receiver. With a real
        // receiver the call returns null and the receiver is not stored.
        if (filter->action() == kBatteryChanged && !argObject(args, 0)) return JavaResult::of(batteryIntent());
        return JavaResult::of(JavaRef());
    });
    activity->define("getSystemService", [notifications, vibrator](const JavaArgs& args) {
        const std::string* name = argString(args, 0);
        if (name && *name == "notification") return JavaResult::of(JavaRef(notifications));
        if (name && *name == "vibrator") return JavaResult::of(JavaRef(vibrator));
        // An unknown or missing service name gives a null object, not a failure, so callers have
        // to test the result.
        return JavaResult::of(JavaRef());
    });
    activity_ = activity;
    // Makes `getStatic` on the player class return the same object as `currentActivity()`.
    registerStaticField(kPlayerClass, "currentActivity", JavaRef(activity));
    installIntents();
}

void AndroidBridge::installIntents() {
    registerConstructor("android.content.Intent", [](const JavaArgs& args) {
        const std::string* action = argString(args, 0);
        // No arguments means an empty action, to be filled in later by a setter. A first argument
        // that is not a string is an error.
        if (!args.empty() && !action) return JavaResult::fail("java.lang.IllegalArgumentException: Intent(String)");
        return JavaResult::of(JavaRef(std::make_shared<IntentObject>(action ? *action : std::string())));
    });
    registerConstructor("android.content.IntentFilter", [](const JavaArgs& args) {
        const std::string* action = argString(args, 0);
        if (!args.empty() && !action) return JavaResult::fail("java.lang.IllegalArgumentException: IntentFilter(String)");
        return JavaResult::of(JavaRef(std::make_shared<IntentFilterObject>(action ? *action : std::string())));
    });
    registerConstructor("android.content.ComponentName", [](const JavaArgs& args) {
        const std::string* package = argString(args, 0);
        const std::string* cls = argString(args, 1);
        if (!package || !cls) return JavaResult::fail("java.lang.IllegalArgumentException: ComponentName(String, String)");
        return JavaResult::of(JavaRef(std::make_shared<ComponentNameObject>(*package, *cls)));
    });
}

JavaResult AndroidBridge::startActivity(const JavaArgs& args) {
    auto intent = std::dynamic_pointer_cast<IntentObject>(argObject(args, 0));
    if (!intent) return JavaResult::fail("java.lang.NullPointerException: intent");
    const StartedActivity& r = intent->record();
    // A class name takes precedence over the action: package "pkg" with class "Main" gives
    // "pkg/Main", while an intent without a class is looked up by its action alone.
    std::string key = r.className.empty() ? r.action : r.package + "/" + r.className;
    std::lock_guard<std::mutex> lock(mutex_);
    // An intent with neither class nor action has an empty key and is refused even if the settings
    // list an empty string. Refused starts are not recorded.
    if (key.empty() || !settings_.startableActivities.count(key))
        return JavaResult::fail("android.content.ActivityNotFoundException: No Activity found to handle " + key);
    // Stores a copy, so changing the intent afterwards does not alter the history.
    started_.push_back(r);
    return JavaResult::none();
}

std::vector<StartedActivity> AndroidBridge::startedActivities() const {
    // The copy is made under the lock, so the caller can walk the list while other starts are
    // being recorded.
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

void AndroidBridge::registerStaticField(const std::string& className, const std::string& field, JavaValue value) {
    // Indexing creates the class entry on first use, so fields, statics and constructors can be
    // registered in any order. Registering the same name again replaces the earlier value.
    classes_[className].fields[field] = std::move(value);
}

JavaResult AndroidBridge::getStatic(const std::string& className, const std::string& field) {
    auto it = classes_.find(className);
    if (it == classes_.end()) return JavaResult::fail("java.lang.ClassNotFoundException: " + className);
    auto f = it->second.fields.find(field);
    if (f == it->second.fields.end()) return JavaResult::fail("java.lang.NoSuchFieldError: " + className + "." + field);
    return JavaResult::of(f->second);
}

void AndroidBridge::registerConstructor(const std::string& className, Constructor make) {
    classes_[className].make = std::move(make);
}

void AndroidBridge::registerStatic(const std::string& className, const std::string& method, StaticMethod fn) {
    classes_[className].statics[method] = std::move(fn);
}

JavaResult AndroidBridge::construct(const std::string& className, const JavaArgs& args) {
    auto it = classes_.find(className);
    // A class registered only for its statics or fields has an empty `make` and fails like an
    // unknown class. The player class is one unless a constructor is added.
    if (it == classes_.end() || !it->second.make) return JavaResult::fail("java.lang.ClassNotFoundException: " + className);
    return it->second.make(args);
}

JavaResult AndroidBridge::callStatic(const std::string& className, const std::string& method, const JavaArgs& args) {
    auto it = classes_.find(className);
    if (it == classes_.end()) return JavaResult::fail("java.lang.ClassNotFoundException: " + className);
    auto m = it->second.statics.find(method);
    // A known class without the method gives a different error from an unknown class, which tells
    // a missing registration from a misspelt method.
    if (m == it->second.statics.end()) return JavaResult::fail("java.lang.NoSuchMethodError: " + className + "." + method);
    return m->second(args);
}

JavaRef AndroidBridge::currentActivity() { return activity_; }

bool AndroidBridge::hasPermission(const std::string& permission) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_.grantedPermissions.count(permission) > 0;
}

// The answer is chosen when the request is made but takes effect when the queued task runs, so
// `hasPermission` stays false until a new grant is delivered.
void AndroidBridge::requestPermission(const std::string& permission, std::function<void(PermissionResult)> answer) {
    PermissionAnswer how = PermissionAnswer::Grant;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Every request is recorded, including those for permissions already granted and those
        // that will get no answer.
        permissionRequests_.push_back(permission);
        // An existing grant is tested first, so a scripted denial cannot override it. A permission
        // found in neither list keeps the default, which is to grant.
        if (settings_.grantedPermissions.count(permission)) {
            how = PermissionAnswer::Grant;
        } else if (auto it = settings_.permissionAnswers.find(permission); it != settings_.permissionAnswers.end()) {
            how = it->second;
        }
    }
    // The callback is dropped without being called, which lets a test leave the app waiting.
    if (how == PermissionAnswer::NoAnswer) return;
    queue_.post(
        [this, permission, how, answer = std::move(answer)] {
            PermissionResult result = PermissionResult::Granted;
            if (how == PermissionAnswer::Grant) {
                // The lock covers only the insert. It must be released before `answer` runs,
                // because a callback that calls `hasPermission` would otherwise lock the same
                // non-recursive mutex twice.
                std::lock_guard<std::mutex> lock(mutex_);
                settings_.grantedPermissions.insert(permission);
            } else {
                result = how == PermissionAnswer::Deny ? PermissionResult::Denied : PermissionResult::DeniedAndDontAskAgain;
            }
            if (answer) answer(result);
        },
        settings_.permissionAnswerDelaySeconds);
}

std::vector<std::string> AndroidBridge::permissionRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return permissionRequests_;
}

void AndroidBridge::setMessageHandler(MessageHandler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Messages already queued go to the new handler, because `sendMessage` looks the handler up at
    // delivery.
    messageHandler_ = std::move(handler);
}

void AndroidBridge::sendMessage(const std::string& object, const std::string& method, const std::string& text) {
    queue_.post([this, object, method, text] {
        MessageHandler handler;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The handler is copied under the lock and called outside it, so it may call back into
            // the bridge, even to replace itself.
            handler = messageHandler_;
        }
        // Having no handler and a handler returning false end the same way: the message is logged
        // and not retried.
        if (!handler || !handler(object, method, text))
            Log::warning("[Android] message " + method + " for missing object " + object + " dropped");
    });
}

std::vector<NotificationChannelRecord> AndroidBridge::notificationChannels() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return channels_;
}

}  // namespace zup
