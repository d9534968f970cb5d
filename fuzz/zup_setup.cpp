// The bike setup file (".zup") a player imports, often from someone else.
// The first byte picks what the rest is: the file as it is, or a body that the
// target signs (gzip as it is, or JSON it compresses first), so the fuzzer gets
// past the signature into the decompression, the JSON and the records.
#include "FuzzSupport.h"
#include "game/catalogue/ZupSetelanFile.h"
#include "platform/compress/GZip.h"
#include "platform/crypto/Hash.h"
#include "platform/fs/AppFolders.h"
#include "support/ShippedContentTest.h"

using namespace zup;
using namespace zup::game;

namespace {

std::string signed_(const std::string& gz) {
    const auto h = Hash::hmacSha256(ZupSetelanFile::Kunci(), gz);
    return std::string(ZupSetelanFile::MAGIC) + std::string(reinterpret_cast<const char*>(h.data()), h.size()) + gz;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    static const std::filesystem::path folder = [] {
        AppFolders::setSharedRoot(fuzz::scratchDir());
        FrameLoop::reset();
        test::openShippedContent();
        return fuzz::scratchDir() / "setelan";
    }();
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string file;
    switch (data[0] % 3) {
    case 0: file = rest; break;
    case 1: file = signed_(rest); break;
    default: file = signed_(GZip::compress(rest)); break;
    }
    std::filesystem::create_directories(folder);
    ZupSetelanFile::folderDataUji = folder;
    ZupSetelanFile::Terapkan(file);
    ZupSetelanFile::Terapkan(file, "BEAT");
    PreferenceStore::shared().deleteAll();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
