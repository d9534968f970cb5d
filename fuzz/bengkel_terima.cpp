// Another player's workshop as the room hands it over: any "bk" text through
// the reader and any "bkg" bytes through the picture decoder. Neither may
// throw; a design read back is tidy (valid, distinct keys, at most 1,056
// pieces, the name at most 20 units) and packs again to a text it reads back.
#include <cstdlib>
#include <set>
#include <string>

#include "game/bengkel/ZupBengkel.h"
#include "game/bengkel/ZupBengkelData.h"
#include "platform/text/Utf16.h"

using namespace zup;
using namespace zup::game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string teks(reinterpret_cast<const char*>(data), size);
    int kav = -1;
    auto r = ZupBengkelData::Bongkar(teks, kav);
    if (kav < -1 || kav > ZupBengkelData::MaksKavling) std::abort();
    if (r) {
        std::set<int> kunci;
        for (const auto& p : r->isi)
            if (!p.Sah() || !kunci.insert(p.Kunci()).second) std::abort();
        if (r->isi.size() > ZupBengkelData::MaksPotong || Utf16::length(r->nama) > ZupBengkelData::MaksNama) std::abort();
        int lagi = -1;
        if (!ZupBengkelData::Bongkar(ZupBengkelData::Kemas(kav, *r), lagi) || lagi != kav) std::abort();
    }
    const std::vector<uint8_t> bytes(data, data + size);
    (void)ZupBengkel::Decode(&bytes, ZupBengkel::BatasTerima);
    (void)ZupBengkel::TandaGambar(&bytes);
    return 0;
}
