// ".mat" materials: JSON read from content and from downloaded packs.
#include "FuzzSupport.h"
#include "platform/render/RenderResources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zup::fuzz::quietLogs();
    zup::RenderResources::parseMaterial(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    return 0;
}
