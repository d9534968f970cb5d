#pragma once
// The phone's gallery and file picker: media permissions, saving a picture or
// a video into an album (a folder of ours), picking one picture, and picking
// or exporting a document such as the bike setup file. What the "player"
// answers (permission, picked path, cancel) comes from settings. Answers
// arrive through MainQueue::pump.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/phone/MainQueue.h"

namespace zup {

enum class MediaType { Image, Video, Audio };
enum class MediaAccess { Read, Write };
enum class GalleryPermission { Denied, Granted };
enum class PermissionReply { Grant, Deny, NoAnswer };
enum class PickReply { Pick, Cancel, CannotOpen };

struct GallerySettings {
    bool readGranted = false;
    bool writeGranted = false;
    PermissionReply permissionReply = PermissionReply::Grant;
    double answerDelaySeconds = 0.1;
    PickReply pickReply = PickReply::Pick;
    std::filesystem::path pickedImage;  ///< what the player picks from the gallery
    std::filesystem::path pickedFile;   ///< what the player picks in the file picker (empty: the newest export)
    bool failNextSave = false;
    bool cancelNextExport = false;
};

class Gallery {
public:
    using PermissionDone = std::function<void(GalleryPermission)>;
    /// ok, and the saved file's path (empty on failure).
    using Saved = std::function<void(bool ok, const std::string& path)>;
    /// The picked path; empty when the player cancelled.
    using Picked = std::function<void(const std::string& path)>;

    /// Albums are folders under albumsFolder; exports go to exportFolder.
    Gallery(std::filesystem::path albumsFolder, std::filesystem::path exportFolder,
            MainQueue& queue = MainQueue::shared(), GallerySettings settings = {});
    ~Gallery();

    /// The process-wide gallery: albums under "gallery" and exports under
    /// "exports" in the shared app root, on the shared queue; bound at first use.
    static Gallery& shared();

    GallerySettings& settings() { return settings_; }

    /// @name Permissions
    ///@{
    GalleryPermission checkPermission(MediaAccess access, MediaType type) const;
    /// Asks the player; no answer at all for PermissionReply::NoAnswer.
    void requestPermission(MediaAccess access, MediaType type, PermissionDone done);
    ///@}

    /// @name Saving into an album
    ///@{
    /// Writes the bytes as album/fileName ("name (1).jpg" when taken). Fails
    /// without write permission or for a name that would leave the album.
    void saveImage(const std::string& bytes, const std::string& album, const std::string& fileName, Saved done);
    /// Copies a finished video file into the album, as saveImage.
    void saveVideo(const std::filesystem::path& source, const std::string& album, const std::string& fileName, Saved done);
    ///@}

    /// @name Picking
    ///@{
    /// True while a picker is open.
    bool isBusy() const { return busy_; }
    /// Opens the picture picker; false (nothing answers) when busy or it cannot open.
    bool pickImage(const std::string& title, const std::string& mimeType, Picked done);
    /// Opens the document picker for the mime types, as pickImage.
    bool pickFile(const std::string& mimeType, Picked done);
    /// Lets the player save a copy of a file under a suggested name in the
    /// export folder; ok false when cancelled or on failure.
    void exportFile(const std::filesystem::path& source, const std::string& suggestedName, Saved done);
    ///@}

    /// @name Reading picked pictures
    ///@{
    /// Width and height from the file's header, without decoding; none when
    /// the file is missing or not a PNG or JPEG picture.
    static std::optional<ImageSize> imageSize(const std::filesystem::path& path);
    /// The picture decoded and scaled down so neither side exceeds maxSide
    /// (aspect kept); none when missing, corrupt or too large to decode.
    static std::optional<pixel::Image> loadImage(const std::filesystem::path& path, int maxSide);
    ///@}

private:
    bool pick(const std::filesystem::path& answer, Picked done);
    void store(const std::string& bytes, const std::filesystem::path* source, const std::string& album,
               const std::string& fileName, Saved done);
    template <typename Fn>
    void later(Fn fn);

    std::filesystem::path albums_;
    std::filesystem::path exports_;
    MainQueue& queue_;
    GallerySettings settings_;
    bool busy_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zup
