#pragma once
// The player's built-in colour filter as the GRAFIK screen sees it: preview,
// cancel, save and the saved choice. Kept in memory until the filter itself
// exists; the screen only talks to these five calls.
#include <string>

namespace zup::game {

class ZupFilterPilihan {
public:
    static void Pratinjau(bool nyala, const std::string& nama) {
        pratinjauNyala_ = nyala;
        pratinjauNama_ = nama;
    }
    static void BatalPratinjau() {
        pratinjauNyala_ = nyala_;
        pratinjauNama_ = nama_;
    }
    static void Simpan(bool nyala, const std::string& nama) {
        nyala_ = pratinjauNyala_ = nyala;
        nama_ = pratinjauNama_ = nama;
    }
    static const std::string& NamaTersimpan() { return nama_; }
    static bool NyalaTersimpan() { return nyala_; }
    /// What is shown now (tests).
    static bool NyalaTampil() { return pratinjauNyala_; }
    static const std::string& NamaTampil() { return pratinjauNama_; }
    static void reset() {
        nyala_ = pratinjauNyala_ = true;
        nama_ = pratinjauNama_ = "PERANG";
    }

private:
    static inline bool nyala_ = true, pratinjauNyala_ = true;
    static inline std::string nama_ = "PERANG", pratinjauNama_ = "PERANG";
};

}  // namespace zup::game
