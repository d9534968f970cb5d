/*
 * Plays the phone's gallery on ordinary folders, with the player's replies taken from the
 * settings. File work and most decisions happen inside the call itself; only the answer is posted
 * to the queue, after the configured delay. Saves and exports share the same pattern: check the
 * names, create the folder, find a free name, write. The shared instance copies the app root on
 * first use, so AppFolders::setSharedRoot() has to run before that.
 */
#include "platform/gallery/Gallery.h"

#include <system_error>

#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"

namespace zup {

namespace fsys = std::filesystem;

namespace {

// "name.jpg", then "name (1).jpg", "name (2).jpg"... so nothing is overwritten.
fsys::path freeName(const fsys::path& wanted) {
    if (!Files::exists(wanted)) return wanted;
    // Only the last extension is split off: a taken "a.tar.gz" becomes "a.tar (1).gz".
    std::string stem = wanted.stem().string();
    std::string ext = wanted.extension().string();
    for (int n = 1;; ++n) {
        fsys::path candidate = wanted.parent_path() / (stem + " (" + std::to_string(n) + ")" + ext);
        if (!Files::exists(candidate)) return candidate;
    }
}

}  // namespace

Gallery::Gallery(fsys::path albumsFolder, fsys::path exportFolder, MainQueue& queue, GallerySettings settings)
    : albums_(std::move(albumsFolder)), exports_(std::move(exportFolder)), queue_(queue), settings_(std::move(settings)) {}

// Releasing alive_ is what cancels answers still in the queue, since they hold only a weak
// reference to it.
Gallery::~Gallery() { *alive_ = false; }

Gallery& Gallery::shared() {
    const fsys::path root = AppFolders::shared().root();
    static Gallery gallery(root / "gallery", root / "exports");
    return gallery;
}

// Posts fn as a delayed answer. If the gallery is gone by then, fn is dropped, so callbacks may
// capture this, and the caller's done never runs. The queue is held by reference and must outlive
// the gallery.
template <typename Fn>
void Gallery::later(Fn fn) {
    std::weak_ptr<bool> alive = alive_;
    queue_.post(
        [alive, fn = std::move(fn)]() mutable {
            if (!alive.expired()) fn();
        },
        settings_.answerDelaySeconds);
}

// The media type plays no part: one flag covers reading and one covers writing for all types.
GalleryPermission Gallery::checkPermission(MediaAccess access, MediaType) const {
    bool granted = access == MediaAccess::Read ? settings_.readGranted : settings_.writeGranted;
    return granted ? GalleryPermission::Granted : GalleryPermission::Denied;
}

void Gallery::requestPermission(MediaAccess access, MediaType type, PermissionDone done) {
    // A permission already held is confirmed whatever permissionReply says, even with NoAnswer.
    if (checkPermission(access, type) == GalleryPermission::Granted) {
        later([done] {
            if (done) done(GalleryPermission::Granted);
        });
        return;
    }
    if (settings_.permissionReply == PermissionReply::NoAnswer) return;
    // The reply is fixed when the request is made, but the grant is stored only when the answer
    // runs; until then checkPermission() still reports Denied.
    bool grant = settings_.permissionReply == PermissionReply::Grant;
    later([this, access, grant, done] {
        if (grant) (access == MediaAccess::Read ? settings_.readGranted : settings_.writeGranted) = true;
        if (done) done(grant ? GalleryPermission::Granted : GalleryPermission::Denied);
    });
}

// Shared by both kinds of save: a null source means the bytes are the content, otherwise the
// source file is read and copied.
void Gallery::store(const std::string& bytes, const fsys::path* source, const std::string& album,
                    const std::string& fileName, Saved done) {
    auto finish = [this, done](bool ok, std::string path) {
        later([done, ok, path] {
            if (done) done(ok, path);
        });
    };
    if (!settings_.writeGranted) {
        Log::warning("[Gallery] saving without write permission");
        return finish(false, {});
    }
    if (settings_.failNextSave) {
        // The flag works once, and a save refused for lack of permission does not use it up.
        settings_.failNextSave = false;
        return finish(false, {});
    }
    auto folder = safeJoin(albums_, album);
    auto target = folder ? safeJoin(*folder, fileName) : std::nullopt;
    // safeJoin() accepts names with subfolders, so "a/b.jpg" has to be refused here; an album may
    // be nested.
    if (!target || fileName.find('/') != std::string::npos) {
        Log::warning("[Gallery] refused album or file name");
        return finish(false, {});
    }
    // Created only after both names pass, so a refused name leaves no empty album behind.
    if (!Files::makeDirectories(*folder)) return finish(false, {});
    fsys::path path = freeName(*target);
    bool ok = false;
    if (source) {
        auto content = Files::readAll(*source);
        ok = content && Files::writeAll(path, *content);
    } else {
        ok = Files::writeAll(path, bytes);
    }
    finish(ok, ok ? path.string() : std::string());
}

void Gallery::saveImage(const std::string& bytes, const std::string& album, const std::string& fileName, Saved done) {
    store(bytes, nullptr, album, fileName, std::move(done));
}

void Gallery::saveVideo(const fsys::path& source, const std::string& album, const std::string& fileName, Saved done) {
    store({}, &source, album, fileName, std::move(done));
}

bool Gallery::pick(const fsys::path& answer, Picked done) {
    // When this returns false, done is dropped without being called.
    if (busy_ || settings_.pickReply == PickReply::CannotOpen) return false;
    busy_ = true;
    std::string path = settings_.pickReply == PickReply::Pick ? answer.string() : std::string();
    later([this, path, done] {
        // Cleared before the callback so that done can open the next picker itself.
        busy_ = false;
        if (done) done(path);
    });
    return true;
}

bool Gallery::pickImage(const std::string&, const std::string&, Picked done) { return pick(settings_.pickedImage, std::move(done)); }

bool Gallery::pickFile(const std::string&, Picked done) {
    if (!settings_.pickedFile.empty()) return pick(settings_.pickedFile, std::move(done));
    // Without a set answer the player picks the newest file they exported.
    fsys::path newest;
    std::error_code ec;
    fsys::file_time_type newestTime{};
    for (fsys::directory_iterator it(exports_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto t = it->last_write_time(ec);
        // The first file is taken whatever its time, because newestTime starts at the clock's
        // epoch and real file times may lie before it.
        if (!ec && (newest.empty() || t > newestTime)) {
            newest = it->path();
            newestTime = t;
        }
    }
    // With no exports newest stays empty, and the caller gets the empty path that also means a
    // cancelled pick.
    return pick(newest, std::move(done));
}

void Gallery::exportFile(const fsys::path& source, const std::string& suggestedName, Saved done) {
    bool cancelled = settings_.cancelNextExport;
    // Cleared by whichever export comes next, even one that would have failed anyway.
    settings_.cancelNextExport = false;
    auto target = safeJoin(exports_, suggestedName);
    bool ok = false;
    std::string saved;
    // Exports need no write permission. A cancelled or refused one touches no file and still
    // answers, with ok false and an empty path.
    if (!cancelled && target && suggestedName.find('/') == std::string::npos && Files::makeDirectories(exports_)) {
        auto content = Files::readAll(source);
        fsys::path path = freeName(*target);
        ok = content && Files::writeAll(path, *content);
        if (ok) saved = path.string();
    }
    later([done, ok, saved] {
        if (done) done(ok, saved);
    });
}

std::optional<ImageSize> Gallery::imageSize(const fsys::path& path) {
    auto bytes = Files::readAll(path);
    if (!bytes) return std::nullopt;
    return ImageCodec::readSize(*bytes);
}

std::optional<pixel::Image> Gallery::loadImage(const fsys::path& path, int maxSide) {
    auto bytes = Files::readAll(path);
    // A limit below 1 leaves no valid picture size, so it gives none before any decoding.
    if (!bytes || maxSide < 1) return std::nullopt;
    return ImageCodec::decodeToLargestSide(*bytes, maxSide);
}

}  // namespace zup
