// The redeem code list and the redeem service's reply as the game receives
// them, and the address an answer came from: any bytes read without a crash,
// and a reward that would be paid is never negative or over one code's ceiling.
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "game/economy/RedeemCodeManager.h"
#include "platform/http/HttpTypes.h"

using namespace zup;
using namespace zup::game;
using R = RedeemCodeManager;

namespace {

void writeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    auto put = [&](const std::string& name, const std::string& isi) { std::ofstream(dir / name, std::ios::binary) << isi; };
    put("daftar", "daftar: {\"codes\": [{\"code\": \" zuptes \", \"reward\": 25000, \"token\": 5},],}");
    put("samar", R"({"k3": [{"i": "0123456789abcdef", "d": "AAAA"}, 7], "codes": [{"code": "ZUPTES", "prank": 1}]})");
    put("jawaban", R"({"ok": true, "reward_coin": 1000, "reward_diamond": 2, "pesan": "Hadiah"})");
    put("samar-isi", R"({"r": 9223372036854775807, "t": -1, "p": 0})");
    put("tolak", R"({"ok": false, "error": "Kode salah"})");
}

// A reward the rules let through stays within one code's limits.
void periksa(bool ada, int64_t koin, int32_t diamond) {
    if (!R::AlasanTolakHadiah(ada, koin, diamond).empty()) return;
    if (koin < 0 || koin > R::MAKS_KOIN_KODE || diamond < 0 || diamond > R::MAKS_DIAMOND_KODE) std::abort();
    if (R::HitungHadiahKoin(koin, diamond, "").koin < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startWritingSeedsOnAsk(writeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string teks(reinterpret_cast<const char*>(data), size);
    if (auto r = R::BacaRespon(teks)) periksa(r->adaHadiah, r->reward_coin, r->reward_diamond);
    const R::IsiDaftar d = R::BacaDaftar(teks, "ZUPTES");
    if (!d.siap && (d.cocok || !d.samar.empty())) std::abort();
    if (d.cocok) periksa(d.cocok->adaHadiah, d.cocok->koin, d.cocok->diamond);
    if (auto h = R::BacaHadiahSamar(teks)) periksa(h->adaHadiah, h->koin, h->diamond);
    // The address an answer came from (a redirect's Location) is trusted only as a web address.
    std::string awal = teks.substr(0, 8);
    for (char& c : awal) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (httpsOrThisMachine(teks) && awal.rfind("https://", 0) != 0 && awal.rfind("http://", 0) != 0) std::abort();
    // Cleaning only ever cuts.
    if (R::SanitizeJson(teks).size() > teks.size()) std::abort();
    return 0;
}
