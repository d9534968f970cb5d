// The remote advert switch file as the file host serves it: any bytes read
// without a crash, and forced adverts are off only where a line says so.
#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "game/economy/ZupSaklarIklan.h"
#include "platform/text/StringUtil.h"

using namespace zup;
using namespace zup::game;

namespace {

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::string& isi) { std::ofstream(dir / name, std::ios::binary) << isi; };
    put("mati", "# saklar\r\niklan_paksa=off\nmati_sampai=2026-12-20\n");
    put("kutip", "\xEF\xBB\xBF  IKLAN_PAKSA = \"OFF\";\n// catatan\nmati_sampai: 20/12/2026\n");
    put("nyala", "iklan_paksa=yes\nmati_sampai=besok\n");
    put("kosong", "");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string teks(reinterpret_cast<const char*>(data), size);
    ZupSaklarIklan::reset();
    ZupSaklarIklan::Baca(teks);
    const bool mati = ZupSaklarIklan::PaksaMati();
    // Off needs the key somewhere in the text (carriage returns are dropped first); an end needs its key too.
    const std::string tanpaCr = StringUtil::replace(teks, "\r", "");
    if (mati && !StringUtil::containsIgnoreCase(tanpaCr, "iklan_paksa")) std::abort();
    if (ZupSaklarIklan::AdaBatas() && !StringUtil::containsIgnoreCase(tanpaCr, "mati_sampai")) std::abort();
    // Reading is the whole state: the same text again gives the same switch.
    ZupSaklarIklan::Baca(teks);
    if (ZupSaklarIklan::PaksaMati() != mati) std::abort();
    (void)ZupSaklarIklan::Bersih(teks);
    return 0;
}
