// The towing event as another player raises it: the first byte is the sender's
// actor number, the rest one encoded value, the event's content. The towing
// controller of a riding scene takes it; whatever arrives, it must neither
// crash nor accept a view id no 32-bit id can be.
#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "game/netsync/ZupStut.h"
#include "platform/net/NetCodec.h"
#include "support/GameTestRoot.h"

using namespace zup;
using namespace zup::game;

namespace {

ZupStut* buat() {
    fuzz::useScratchAppFolders();
    FrameLoop::reset();
    test::playEmptyScene("UjiStut");
    GameObject* go = GameObject::create("ZupStut (otomatis)");
    ZupStut* s = go->addComponent<ZupStut>();
    FrameLoop::runFrames(2, 0.02f);
    fuzz::clearWorldAtExit();
    return s;
}

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, uint8_t sender, const NetValue& content) {
        const Bytes b = encodeValue(content);
        std::ofstream out(dir / name, std::ios::binary);
        out.put(char(sender));
        out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    };
    put("minta", 2, NetArray{NetValue(ZupStut::MINTA), NetValue(int32_t(2001)), NetValue(int32_t(1001))});
    put("lepas", 2, NetArray{NetValue(ZupStut::LEPAS), NetValue(int32_t(2001)), NetValue(int32_t(1001))});
    put("long-min", 2, NetArray{NetValue(ZupStut::MINTA), NetValue(INT64_MIN), NetValue(int32_t(1001))});
    put("long-2p31", 2, NetArray{NetValue(ZupStut::TERIMA), NetValue(int32_t(2001)), NetValue(int64_t(1) << 31)});
    put("long-below", 2, NetArray{NetValue(ZupStut::LEPAS), NetValue(-(int64_t(1) << 31) - 1), NetValue(int32_t(0))});
    put("short", 2, NetArray{NetValue(ZupStut::TOLAK)});
    put("text", 2, NetValue(std::string("stut")));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    static ZupStut* stut = buat();
    if (size < 1) return 0;
    const auto value = decodeValue(Bytes(data + 1, data + size));
    if (!value) return 0;
    NetEventData e;
    e.code = ZupStut::KodeEvent;
    e.content = *value;
    e.senderActor = int(int8_t(data[0]));
    stut->onEvent(e);
    FrameLoop::runFrames(1, 0.02f);
    if (stut->tahap() != 0 || stut->temen().tahap != 0) std::abort();  // nothing to tow, nothing asked
    return 0;
}
