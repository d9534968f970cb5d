/*
 * Connects Resources to the JSON readers for clips and controllers. Both finders call install()
 * first, so a lookup works without any setup by the caller, and a clip that Resources cannot
 * supply is sought among the built-in humanoid ones.
 */
#include "platform/anim/AnimationResources.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/HumanoidClips.h"
#include "platform/core/Resources.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup {
namespace {

// An unreadable file becomes empty text, which leaves it to the parser to deal with.
std::string readAll(const std::string& file) { return Files::readAll(file).value_or(std::string()); }

// Cuts only the last extension: "anim/walk.v2.json" gives "walk.v2".
std::string stem(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

void AnimationResources::install() {
    // The flag is set before registering, so repeated calls add no second pair of loaders.
    static bool done = false;
    if (done) return;
    done = true;
    Resources::registerLoader<AnimationClip>({".json"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        return AnimationClip::fromJson(readAll(file), stem(file));
    });
    Resources::registerLoader<AnimatorController>({".json"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        return AnimatorController::fromJson(readAll(file), stem(file));
    });
}

std::shared_ptr<AnimationClip> AnimationResources::findClip(const std::string& path) {
    install();
    if (auto clip = Resources::load<AnimationClip>(path)) return clip;
    if (auto built = HumanoidClips::byPath(path)) {
        // Registering the built clip under its path lets later lookups share this one object.
        Resources::add(path, built);
        return built;
    }
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimationResources::findController(const std::string& path) {
    install();
    auto c = Resources::load<AnimatorController>(path);
    if (!c) Log::warning("[Anim] no controller at \"" + path + "\"");
    return c;
}

}  // namespace zup
