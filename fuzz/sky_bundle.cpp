// One-file packs downloaded from the file host (the studio's skies).
#include "FuzzSupport.h"
#include "platform/assetpack/PackFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zup::fuzz::quietLogs();
    if (auto p = zup::PackFile::parse(std::string_view(reinterpret_cast<const char*>(data), size)))
        for (const auto& [name, bytes] : p->files())
            if (!zup::PackFile::validName(name)) __builtin_trap();
    return 0;
}
