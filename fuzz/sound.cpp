// Sound files (WAV, Ogg Vorbis, MP3): shipped, and from downloaded packs.
#include "FuzzSupport.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zup::fuzz::quietLogs();
    const std::string path = zup::fuzz::writeScratch("clip.snd", data, size);
    // A shorter longest sound than the game's keeps each run quick; the checks are the same.
    zup::AudioLoadLimits limits;
    limits.maxSeconds = 30;
    std::string error;
    if (auto clip = zup::AudioClip::loadFile(path, &error, limits)) {
        std::vector<float> out(64);
        clip->getData(out, clip->samples() / 2);
    }
    return 0;
}
