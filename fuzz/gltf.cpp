// glTF models (".gltf" text or ".glb" binary): downloaded packs carry them.
// A model that reads is also built into a scene, as the game would.
#include <cstring>

#include "FuzzSupport.h"
#include "platform/anim/GltfModel.h"
#include "platform/core/Core.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zup::fuzz::quietLogs();
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    const std::string path = zup::fuzz::writeScratch(binary ? "model.glb" : "model.gltf", data, size);
    if (auto model = zup::GltfModel::fromFile(path)) {
        zup::FrameLoop::reset();
        model->instantiate();
        zup::FrameLoop::reset();
    }
    return 0;
}
