#pragma once
// Sprites read from PNG files through Resources ("HudZup/kotak_r20"), and a
// lookup of the sprites loaded so far by name. A sprite's slicing border
// (left, bottom, right, top in pixels) comes from an optional text file of
// the same name with ".border" ("20 20 20 20").
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Resources.h"

namespace zup {

class Sprite;

/// A sprite as a resource.
class SpriteAsset final : public Asset {
public:
    explicit SpriteAsset(std::shared_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {}
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }

private:
    std::shared_ptr<Sprite> sprite_;
};

class SpriteLoader {
public:
    /// Teaches Resources to read SpriteAsset from ".png" files; once per process.
    static void install();
    /// The sprite at a resource path, or none when missing or not a readable image.
    static std::shared_ptr<Sprite> load(const std::string& path);
    /// The first sprite loaded so far (and still alive) with exactly that name; none otherwise.
    static std::shared_ptr<Sprite> findLoaded(const std::string& name);
    /// The sprites loaded so far (and still alive) whose names begin with the prefix, in load order.
    static std::vector<std::shared_ptr<Sprite>> loadedWithPrefix(const std::string& prefix);
};

}  // namespace zup
