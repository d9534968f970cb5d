/*
 * Turns calls arriving over the bridge into local work: shares go into a list, wallpapers become
 * files, and recorder objects feed a VideoEncoderWorker. The handlers registered by the
 * constructor hold the same State as the NativeHelpers object, so what they record is what
 * shares() and wallpaper() later read. State's mutex covers those records, while file access
 * happens before it is taken. Arguments of the wrong type come back as a failed JavaResult with
 * exception text; a recorder or wallpaper step that goes wrong after that answers with false or
 * "0" instead.
 */
#include "platform/android/NativeHelpers.h"

#include <mutex>

#include "platform/android/VideoEncoderWorker.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup {

namespace fsys = std::filesystem;

namespace {

const char* kPhotoClass = "com.zup.foto.ZupFotoBagi";
const char* kVideoClass = "com.zup.rekam.ZupRekamVideo";

// The native encoder instance; errors end up in "galat" as the game expects.
// It encodes on a thread of its own, as the phone's codec does, so the frame
// call costs the game one copy.
class VideoRecorderObject : public JavaObject {
public:
    VideoRecorderObject() : JavaObject(kVideoClass) {}

    // Dispatches by exact method name. An unknown name goes to the base class, which answers as
    // for a missing method.
    JavaResult call(std::string_view method, const JavaArgs& args) override {
        if (method == "mulai") return start(args);
        if (method == "frame") return frame(args);
        if (method == "galat") return JavaResult::of(encoder_.lastError());
        if (method == "selesai") return finish(args);
        if (method == "lepas") {
            encoder_.release();
            return JavaResult::none();
        }
        return JavaObject::call(method, args);
    }

    // The encoder is released before the object is marked disposed: this drops waiting frames,
    // joins the worker thread and closes the file without finalising it.
    void dispose() override {
        encoder_.release();
        JavaObject::dispose();
    }

private:
    JavaResult start(const JavaArgs& args) {
        const std::string* path = argString(args, 0);
        std::int64_t w = 0, h = 0, fps = 0, rate = 0;
        // A missing or mistyped argument fails the call itself. Values of the right type that the
        // encoder refuses, such as a width of 0, give a false result, with the reason left for
        // "galat".
        if (!path || !argInt(args, 1, w) || !argInt(args, 2, h) || !argInt(args, 3, fps) || !argInt(args, 4, rate))
            return JavaResult::fail("java.lang.IllegalArgumentException: mulai(String, int, int, int, int)");
        return JavaResult::of(encoder_.start(*path, static_cast<int>(w), static_cast<int>(h), static_cast<int>(fps), rate));
    }

    JavaResult frame(const JavaArgs& args) {
        const JavaBytes* bytes = argBytes(args, 0);
        std::int64_t pts = 0;
        if (!bytes || !argInt(args, 1, pts)) return JavaResult::fail("java.lang.IllegalArgumentException: frame(byte[], long)");
        // The bytes belong to args and need to last only for this call, because the worker copies
        // them before it returns.
        return JavaResult::of(encoder_.addFrame(bytes->data(), bytes->size(), pts));
    }

    JavaResult finish(const JavaArgs& args) {
        std::int64_t duration = 0;
        if (!argInt(args, 0, duration)) return JavaResult::fail("java.lang.IllegalArgumentException: selesai(long)");
        return JavaResult::of(encoder_.finish());
    }

    VideoEncoderWorker encoder_;
};

}  // namespace

// The mutex guards shares, home and lock, which handlers and readers may touch from different
// threads. wallpaperFolder is set before the handlers are registered and only read afterwards, so
// it needs no lock.
struct NativeHelpers::State {
    fsys::path wallpaperFolder;
    mutable std::mutex mutex;
    std::vector<ShareRecord> shares;
    std::optional<fsys::path> home, lock;

    JavaResult share(ShareKind kind, const JavaArgs& args) {
        const std::string* path = argString(args, 1);
        const std::string* title = argString(args, 2);
        if (!argObject(args, 0)) return JavaResult::fail("java.lang.NullPointerException: activity");
        if (!path || !title) return JavaResult::fail("java.lang.IllegalArgumentException: bagikan(Activity, String, String)");
        // The file must already exist when the share is asked for; otherwise nothing is recorded.
        // This check runs before the lock, so a slow disk does not hold up readers.
        if (!Files::isFile(*path)) return JavaResult::fail("java.io.FileNotFoundException: " + *path);
        std::lock_guard<std::mutex> guard(mutex);
        shares.push_back({kind, *path, *title});
        return JavaResult::none();
    }

    bool writeWallpaper(const JavaBytes& jpeg, std::int64_t target) {
        // The target is a bit mask: 1 is home, 2 is lock, and 3 sets both bits, so both branches
        // below run. Anything outside 1 to 3 is refused before the folder is created.
        if (jpeg.empty() || target < 1 || target > 3 || !Files::makeDirectories(wallpaperFolder)) return false;
        std::string_view data(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
        if (target & 1) {
            // The path is recorded only after its write succeeds, so wallpaper() names no file
            // that failed to be written. With target 3 a failing lock write answers false while
            // home stays recorded.
            if (!Files::writeAll(wallpaperFolder / "home.jpg", data)) return false;
            std::lock_guard<std::mutex> guard(mutex);
            home = wallpaperFolder / "home.jpg";
            Log::info("[Foto] wallpaper: " + home->string());
        }
        if (target & 2) {
            if (!Files::writeAll(wallpaperFolder / "lock.jpg", data)) return false;
            std::lock_guard<std::mutex> guard(mutex);
            lock = wallpaperFolder / "lock.jpg";
            Log::info("[Foto] wallpaper: " + lock->string());
        }
        return true;
    }
};

NativeHelpers::NativeHelpers(AndroidBridge& bridge, fsys::path wallpaperFolder) : state_(std::make_shared<State>()) {
    state_->wallpaperFolder = std::move(wallpaperFolder);
    // A copy of the shared pointer goes into the handlers, so State lives as long as they do, even
    // past this object. The bridge is held by reference and must outlive the wallpaper handler.
    auto state = state_;
    bridge.registerStatic(kPhotoClass, "bagikan", [state](const JavaArgs& args) { return state->share(ShareKind::Image, args); });
    bridge.registerStatic(kPhotoClass, "pasangWallpaper", [state, &bridge](const JavaArgs& args) {
        const JavaBytes* jpeg = argBytes(args, 1);
        const std::string* object = argString(args, 3);
        const std::string* method = argString(args, 4);
        std::int64_t target = 0;
        if (!argObject(args, 0)) return JavaResult::fail("java.lang.NullPointerException: activity");
        if (!jpeg || !argInt(args, 2, target) || !object || !method)
            return JavaResult::fail("java.lang.IllegalArgumentException: pasangWallpaper(Activity, byte[], int, String, String)");
        bool ok = state->writeWallpaper(*jpeg, target);
        if (!ok) Log::warning("[Android] wallpaper not set (target " + std::to_string(target) + ")");
        // The outcome travels by message, so the call returns none whether or not the picture was
        // written. Bad arguments have already returned above and send no message.
        bridge.sendMessage(*object, *method, ok ? "1" : "0");
        return JavaResult::none();
    });
    bridge.registerConstructor(kVideoClass, [](const JavaArgs&) {
        return JavaResult::of(JavaRef(std::make_shared<VideoRecorderObject>()));
    });
    bridge.registerStatic(kVideoClass, "bagikan", [state](const JavaArgs& args) { return state->share(ShareKind::Video, args); });
}

NativeHelpers& NativeHelpers::shared() {
    static NativeHelpers helpers(AndroidBridge::shared(), AppFolders::shared().root() / "wallpaper");
    return helpers;
}

std::vector<ShareRecord> NativeHelpers::shares() const {
    std::lock_guard<std::mutex> guard(state_->mutex);
    return state_->shares;
}

std::optional<fsys::path> NativeHelpers::wallpaper(WallpaperTarget target) const {
    std::lock_guard<std::mutex> guard(state_->mutex);
    return target == WallpaperTarget::Home ? state_->home : state_->lock;
}

}  // namespace zup
