/*
 * Times named samples on the steady clock: Begin stores a start, End adds the elapsed seconds to
 * the marker's total, and Penanda keeps one marker per name until exit.
 */
#include "game/shell/ZupProfil.h"

#include <chrono>
#include <map>

namespace zup::game {
namespace {
double detik() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void ZupPenandaProfil::Begin() { mulai_ = detik(); }

void ZupPenandaProfil::End() {
    if (mulai_ < 0) return;  // End without Begin is ignored
    total_ += detik() - mulai_;
    // Negative means no sample is open.
    mulai_ = -1.0;
    ++jumlah_;
}

ZupPenandaProfil& ZupProfil::Penanda(const std::string& nama) {
    static std::map<std::string, std::unique_ptr<ZupPenandaProfil>> semua;
    auto& p = semua[nama];
    if (!p) p = std::make_unique<ZupPenandaProfil>(nama);
    return *p;
}

}  // namespace zup::game
