#pragma once
// The app's own native helpers, registered on the bridge under the class
// names the game calls:
//   "com.zup.foto.ZupFotoBagi"  static "bagikan"(activity, path, title): records a share;
//                               static "pasangWallpaper"(activity, jpeg bytes, target 1 home /
//                               2 lock / 3 both, object name, method name): writes the picture
//                               and replies "1" (else "0") by message to that object's method.
//   "com.zup.rekam.ZupRekamVideo" instances: "mulai"(path, w, h, fps, bit rate) -> bool,
//                               "frame"(I420 bytes, pts in µs) -> bool, "galat"() -> text,
//                               "selesai"(duration in µs) -> bool, "lepas"(); static "bagikan"
//                               (activity, path, title) records a share.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/AndroidBridge.h"

namespace zup {

enum class ShareKind { Image, Video };

struct ShareRecord {
    ShareKind kind;
    std::string path;
    std::string title;
};

enum class WallpaperTarget { Home = 1, Lock = 2 };

class NativeHelpers {
public:
    /// Registers both helper classes on the bridge; wallpapers are written as
    /// "home.jpg" and "lock.jpg" under wallpaperFolder (created on demand).
    NativeHelpers(AndroidBridge& bridge, std::filesystem::path wallpaperFolder);

    /// The helpers on the shared bridge, wallpapers under "wallpaper" in the
    /// shared app root; registered at first use.
    static NativeHelpers& shared();

    /// Shares asked for so far, in order.
    std::vector<ShareRecord> shares() const;
    /// The file of the wallpaper last set for the target; none when never set.
    std::optional<std::filesystem::path> wallpaper(WallpaperTarget target) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace zup
