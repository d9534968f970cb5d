/*
 * Exercises an in-memory Android that is reached by class, method and field name, as Java code is
 * through JNI. Calls return a result with either a value or an error text, and objects come back
 * as a JavaRef inside it, so a call can succeed and still hold a null reference. Permission
 * answers and messages wait in the MainQueue until the test pumps it. What the device has or
 * allows comes from AndroidSettings, and the bridge records what was asked of it for the test to
 * read back.
 */
#include "platform/android/AndroidBridge.h"

#include <gtest/gtest.h>

#include "platform/device/Vibration.h"

#include <optional>

#include "platform/log/Log.h"

using namespace zup;

TEST(AndroidBridge, ClassesStaticsAndFailures) {
    MainQueue queue;
    AndroidBridge bridge(queue);
    bridge.registerStatic("com.example.Tool", "twice", [](const JavaArgs& args) {
        std::int64_t v = 0;
        // argInt takes the 32-bit 21 into a 64-bit value but rejects a string. The text given to
        // fail is what the caller finds in error.
        if (!argInt(args, 0, v)) return JavaResult::fail("bad argument");
        return JavaResult::of(std::int64_t{v * 2});
    });
    auto twice = bridge.callStatic("com.example.Tool", "twice", {std::int32_t{21}});
    ASSERT_TRUE(twice.ok());
    EXPECT_EQ(*twice.as<std::int64_t>(), 42);
    EXPECT_EQ(bridge.callStatic("com.example.Tool", "twice", {std::string("x")}).error, "bad argument");
    // Failures come back as text carrying the Java exception's name, not as C++ exceptions: a
    // known class without the method and an unknown class give different names.
    EXPECT_NE(bridge.callStatic("com.example.Tool", "thrice").error.find("NoSuchMethodError"), std::string::npos);
    EXPECT_NE(bridge.callStatic("com.example.Missing", "x").error.find("ClassNotFoundException"), std::string::npos);
    EXPECT_NE(bridge.construct("com.example.Missing").error.find("ClassNotFoundException"), std::string::npos);

    auto activity = bridge.currentActivity();
    ASSERT_TRUE(activity);
    EXPECT_EQ(*activity->call("getPackageName", {}).as<std::string>(), bridge.packageName());
    // The activity answers a fixed set of methods, and one outside it fails instead of quietly
    // doing nothing.
    EXPECT_FALSE(activity->call("finishAffinity", {}).ok());
}

TEST(AndroidBridge, NotificationChannelNeedsAndroid8) {
    // Notification channels arrived with Android 8, API level 26. The cases are the last level
    // without them, the first with them and a later one.
    for (int api : {25, 26, 34}) {
        MainQueue queue;
        AndroidBridge bridge(queue);
        // Changing the level after the bridge is built still counts, because it is looked at when
        // the class is constructed.
        bridge.settings().apiLevel = api;
        auto made = bridge.construct("android.app.NotificationChannel", {std::string("zup_default"), std::string("ZUP"), std::int32_t{4}});
        if (api < 26) {
            EXPECT_FALSE(made.ok()) << api;
            continue;
        }
        ASSERT_TRUE(made.ok()) << made.error;
        JavaRef channel = *made.as<JavaRef>();
        // Set before the channel is registered, so the vibration flag has to show up in the
        // recorded channel below.
        EXPECT_TRUE(channel->call("enableVibration", {true}).ok());
        auto service = bridge.currentActivity()->call("getSystemService", {std::string("notification")});
        ASSERT_TRUE(service.ok());
        // Two steps are needed: ok() says that the call worked, and the reference must then be
        // checked for null on its own.
        JavaRef manager = *service.as<JavaRef>();
        ASSERT_TRUE(manager);
        EXPECT_TRUE(manager->call("createNotificationChannel", {channel}).ok());
        // An argument that is not a channel is refused and adds nothing, so the list below still
        // holds one entry.
        EXPECT_FALSE(manager->call("createNotificationChannel", {std::string("not a channel")}).ok());
        auto channels = bridge.notificationChannels();
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0].id, "zup_default");
        EXPECT_EQ(channels[0].name, "ZUP");
        EXPECT_EQ(channels[0].importance, 4);
        EXPECT_TRUE(channels[0].vibration);
    }
}

TEST(AndroidBridge, TheVibratorServiceReachesTheDeviceVibration) {
    MainQueue queue;
    AndroidBridge bridge(queue);
    // The vibration record is static and shared by the whole program, so calls from earlier tests
    // must go first.
    Vibration::reset();
    auto service = bridge.currentActivity()->call("getSystemService", {std::string("vibrator")});
    ASSERT_TRUE(service.ok());
    JavaRef vibrator = *service.as<JavaRef>();
    ASSERT_TRUE(vibrator);
    EXPECT_TRUE(vibrator->call("vibrate", {std::int64_t{25}}).ok());
    // Java's vibrate takes a long, but callers may pass either integer width. The string below is
    // refused and leaves no record, hence two calls.
    EXPECT_TRUE(vibrator->call("vibrate", {std::int32_t{40}}).ok());
    EXPECT_FALSE(vibrator->call("vibrate", {std::string("long")}).ok());
    const auto calls = Vibration::calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].duration->count(), 25);
    EXPECT_EQ(calls[1].duration->count(), 40);
    // An unknown service is not an error: the call succeeds with a null reference, as Android's
    // getSystemService does.
    auto none = bridge.currentActivity()->call("getSystemService", {std::string("sensor")});
    EXPECT_TRUE(none.ok());
    EXPECT_FALSE(*none.as<JavaRef>()) << "other services are still none";
}

TEST(AndroidBridge, PermissionAnswersArriveThroughThePump) {
    const std::string notif = "android.permission.POST_NOTIFICATIONS";
    struct Case {
        PermissionAnswer answer;
        std::optional<PermissionResult> expected;
        bool grantedAfter;
    };
    // NoAnswer stands for a dialog that never reports back: the callback stays silent and the
    // permission stays missing.
    const Case cases[] = {
        {PermissionAnswer::Grant, PermissionResult::Granted, true},
        {PermissionAnswer::Deny, PermissionResult::Denied, false},
        {PermissionAnswer::DenyAndDontAskAgain, PermissionResult::DeniedAndDontAskAgain, false},
        {PermissionAnswer::NoAnswer, std::nullopt, false},
    };
    for (const auto& c : cases) {
        MainQueue queue;
        AndroidSettings settings;
        settings.permissionAnswers[notif] = c.answer;
        // With a delay of 1 s, nothing may arrive at 0.5 s. The second pump brings the time to 1.1
        // s, past the delay.
        settings.permissionAnswerDelaySeconds = 1.0;
        AndroidBridge bridge(queue, settings);
        EXPECT_FALSE(bridge.hasPermission(notif));
        std::optional<PermissionResult> got;
        bridge.requestPermission(notif, [&](PermissionResult r) { got = r; });
        queue.pump(0.5);
        EXPECT_FALSE(got) << "answers only after the player's delay";
        queue.pump(0.6);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(bridge.hasPermission(notif), c.grantedAfter);
    }
    // The second part sets Deny as the player's answer to a permission already granted. The grant
    // must win, since the dialog that would give that answer is not shown.
    MainQueue queue;
    AndroidSettings settings;
    settings.grantedPermissions.insert(notif);
    settings.permissionAnswers[notif] = PermissionAnswer::Deny;
    AndroidBridge bridge(queue, settings);
    std::optional<PermissionResult> got;
    bridge.requestPermission(notif, [&](PermissionResult r) { got = r; });
    queue.pump(0);
    EXPECT_EQ(got, PermissionResult::Granted) << "already granted: no dialog";
    // The request is recorded even when no dialog was needed.
    EXPECT_EQ(bridge.permissionRequests(), std::vector<std::string>{notif});
}

TEST(AndroidBridge, MessagesReachTheNamedObjectOnPump) {
    Log::setConsoleEnabled(false);
    MainQueue queue;
    AndroidBridge bridge(queue);
    std::vector<std::string> seen;
    bridge.setMessageHandler([&](const std::string& object, const std::string& method, const std::string& text) {
        // Returning false tells the bridge that no such object exists.
        if (object != "ZupFotoHasil_42") return false;
        seen.push_back(method + "(" + text + ")");
        return true;
    });
    bridge.sendMessage("ZupFotoHasil_42", "WallpaperSelesai", "1");
    EXPECT_TRUE(seen.empty()) << "not before the pump";
    // Opened before the pump, because the missing object is noticed and logged on delivery, not
    // when the message is sent.
    LogCapture capture;
    bridge.sendMessage("Gone", "WallpaperSelesai", "1");
    queue.pump(0);
    EXPECT_EQ(seen, std::vector<std::string>{"WallpaperSelesai(1)"});
    EXPECT_TRUE(capture.contains("Gone"));
}

TEST(AndroidBridge, PackageFactsThroughTheActivity) {
    MainQueue queue;
    AndroidSettings settings;
    settings.versionCode = 147;
    // The two times differ, so reading one field in place of the other would show.
    settings.firstInstallTimeMs = 1766000000000;
    settings.lastUpdateTimeMs = 1766100000000;
    AndroidBridge bridge(queue, settings);
    // Follows the path an app takes in Java: the static activity field, its package manager, then
    // the package info for the app's own name.
    auto activityField = bridge.getStatic(AndroidBridge::kPlayerClass, "currentActivity");
    ASSERT_TRUE(activityField.ok());
    JavaRef activity = *activityField.as<JavaRef>();
    JavaRef packages = *activity->call("getPackageManager", {}).as<JavaRef>();
    std::string name = *activity->call("getPackageName", {}).as<std::string>();
    auto info = packages->call("getPackageInfo", {name, std::int32_t{0}});
    ASSERT_TRUE(info.ok()) << info.error;
    JavaRef pkg = *info.as<JavaRef>();
    // The version code is read as a 32-bit int, the times as 64-bit: 1766000000000 milliseconds
    // would not fit in 32 bits.
    EXPECT_EQ(*pkg->field("versionCode").as<std::int32_t>(), 147);
    EXPECT_EQ(*pkg->field("firstInstallTime").as<std::int64_t>(), 1766000000000);
    EXPECT_EQ(*pkg->field("lastUpdateTime").as<std::int64_t>(), 1766100000000);
    EXPECT_FALSE(pkg->field("missing").ok());
    // The info is given for the bridge's own package; another name fails.
    EXPECT_FALSE(packages->call("getPackageInfo", {std::string("other.app"), std::int32_t{0}}).ok());
    EXPECT_FALSE(bridge.getStatic(AndroidBridge::kPlayerClass, "nothing").ok());
}

TEST(AndroidBridge, StartingActivitiesByComponentOrAction) {
    MainQueue queue;
    AndroidSettings settings;
    // An entry is either "package/class" for an intent with a component or a bare action name. An
    // intent that matches neither cannot be started.
    settings.startableActivities = {"com.provider.games/com.provider.games.SettingsLink", "android.settings.SYNC_SETTINGS"};
    AndroidBridge bridge(queue, settings);
    JavaRef activity = bridge.currentActivity();

    JavaRef byComponent = *bridge.construct("android.content.Intent").as<JavaRef>();
    // The class name is given in full, package included, and comes back that way in className.
    JavaRef component = *bridge.construct("android.content.ComponentName",
                                          {std::string("com.provider.games"), std::string("com.provider.games.SettingsLink")})
                             .as<JavaRef>();
    ASSERT_TRUE(byComponent->call("setComponent", {component}).ok());
    ASSERT_TRUE(byComponent->call("addFlags", {std::int32_t{0x10000000}}).ok());
    EXPECT_TRUE(activity->call("startActivity", {byComponent}).ok());

    JavaRef byAction = *bridge.construct("android.content.Intent", {std::string("android.settings.SYNC_SETTINGS")}).as<JavaRef>();
    EXPECT_TRUE(activity->call("startActivity", {byAction}).ok());
    JavaRef unknown = *bridge.construct("android.content.Intent", {std::string("android.settings.NOPE")}).as<JavaRef>();
    auto refused = activity->call("startActivity", {unknown});
    // The refusal comes back as an error text, so a caller can try another screen instead.
    EXPECT_NE(refused.error.find("ActivityNotFoundException"), std::string::npos);

    auto started = bridge.startedActivities();
    // Three were tried and two are recorded, in the order they were started. The refused one
    // leaves no entry.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].className, "com.provider.games.SettingsLink");
    // Flags added to the intent arrive unchanged in the record.
    EXPECT_EQ(started[0].flags, 0x10000000);
    EXPECT_EQ(started[1].action, "android.settings.SYNC_SETTINGS");
}
