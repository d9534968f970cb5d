/*
 * Forwards hardware queries straight to Device and caches nothing, so every call asks again.
 */
#include "game/graphics/SimulasiHP.h"

#include <algorithm>
#include <limits>

#include "platform/device/Device.h"

namespace zup::game {

int SimulasiHP::RamMB() {
    // Capped while still 64 bits wide: anything above 2147483647 becomes that value, where a plain
    // cast could turn it negative.
    return static_cast<int>(std::min<std::uint64_t>(Device::systemMemoryMB(), std::numeric_limits<int>::max()));
}
int SimulasiHP::JumlahCore() { return Device::processorCount(); }
int SimulasiHP::FrekuensiMHz() { return Device::processorMHz(); }
std::string SimulasiHP::NamaCPU() { return Device::processorName(); }
std::string SimulasiHP::NamaGPU() { return Device::gpuName(); }
std::string SimulasiHP::VendorGPU() { return Device::gpuVendor(); }
int SimulasiHP::MemoriGPUMB() { return Device::gpuMemoryMB(); }
int SimulasiHP::ShaderLevel() { return Device::shaderLevel(); }
int SimulasiHP::LayarLebar() { return Device::screen().width; }
int SimulasiHP::LayarTinggi() { return Device::screen().height; }

}  // namespace zup::game
