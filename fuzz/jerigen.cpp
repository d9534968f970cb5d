// Jerry-can lettering strings, stored per bike and received from other
// players' modification lists: whatever reads must write back a string that
// reads to itself, with at most ten pieces inside the label's bounds.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "game/decor/JerigenTeks.h"

using namespace zup;
using namespace zup::game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JerigenTeks::Isi isi = JerigenTeks::Urai(text);
    if (isi.potong.size() > static_cast<size_t>(JerigenTeks::MAKS_POTONG)) std::abort();
    for (const JerigenTeks::Potong& p : isi.potong) {
        if (p.teks.empty() || p.font < 0 || p.font > 2) std::abort();
        if (!(std::fabs(p.x) <= JerigenTeks::GESER_X) || !(p.y >= JerigenTeks::GESER_Y_BAWAH) ||
            !(p.y <= JerigenTeks::GESER_Y_ATAS) || !(p.ukuran >= JerigenTeks::UKURAN_MIN) ||
            !(p.ukuran <= JerigenTeks::UKURAN_MAKS) || !(std::fabs(p.putar) <= 180))
            std::abort();
    }
    const std::string sekali = JerigenTeks::Tulis(isi);
    if (sekali.find("||") != std::string::npos) std::abort();
    if (JerigenTeks::Tulis(JerigenTeks::Urai(sekali)) != sekali) std::abort();
    return 0;
}
