#pragma once
// The one place the graphics features read device facts. Each accessor answers
// what the device reports; simulated specs are never in force.
#include <cstdint>
#include <string>

namespace zup::game {

class SimulasiHP {
public:
    static constexpr bool Aktif = false;

    static int RamMB();
    static int JumlahCore();
    static int FrekuensiMHz();
    static std::string NamaCPU();
    static std::string NamaGPU();
    static std::string VendorGPU();
    static int MemoriGPUMB();
    static int ShaderLevel();
    static int LayarLebar();
    static int LayarTinggi();
};

/// Switches that send some bike loading code down its older path; always off.
struct ZupPerfSaklar {
    static constexpr bool PaksaCaraLama = false;
};

}  // namespace zup::game
