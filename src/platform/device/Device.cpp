/*
 * Answers questions about the machine from one mutex-guarded state that callers can override.
 * Memory, processor and model queries return a setting when one is present and otherwise read
 * Linux's /proc and /sys files or ask the standard library, ending in a fixed fallback. Graphics,
 * battery, thermal and network queries return the stored settings as they are. The same state
 * holds the window's screen, the keep-awake flag and the low-memory listeners.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace zup {

namespace {

struct DeviceState {
    std::mutex mutex;
    DeviceSettings settings;
    // Kept apart from the settings, so replacing those leaves the window's screen in force.
    std::optional<ScreenInfo> windowScreen;
    // Ordered by id, which makes listeners run in the order they were added.
    std::map<int, std::function<void()>> lowMemoryListeners;
    bool keepAwake = false;
    int nextListenerId = 1;
};

DeviceState& state() {
    // Built on first use, so a call made during static initialization elsewhere still finds it
    // constructed.
    static DeviceState s;
    return s;
}

// A file that is missing or can't be opened gives an empty string, which the callers treat as no
// answer.
std::string readText(const char* path) {
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The value after "key" and ":" on the first line starting with key.
std::optional<std::string> field(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(key, 0) != 0) continue;
        const auto colon = line.find(':');
        // Between key and colon there may be blanks alone. This accepts "cpu MHz\t\t: 2400" for
        // "cpu MHz" but passes over a longer name that merely begins with the key.
        if (colon == std::string::npos || trim(line.substr(key.size(), colon - key.size())) != "") continue;
        return trim(line.substr(colon + 1));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> parseMemTotalMB(const std::string& meminfo) {
    auto value = field(meminfo, "MemTotal");
    if (!value) return std::nullopt;
    std::istringstream in(*value);
    std::uint64_t kib = 0;
    std::string unit;
    if (!(in >> kib)) return std::nullopt;
    in >> unit;
    // A missing unit is read as kB; another unit is refused, because the division below would give
    // a wrong size.
    if (!unit.empty() && unit != "kB") return std::nullopt;
    // Rounds down: 8053000 kB gives 7864.
    return kib / 1024;
}

std::optional<std::string> parseProcessorName(const std::string& cpuinfo) {
    auto value = field(cpuinfo, "model name");
    if (!value || value->empty()) return std::nullopt;
    return value;
}

std::optional<int> parseProcessorMHz(const std::string& cpuinfo) {
    auto value = field(cpuinfo, "cpu MHz");
    if (!value) return std::nullopt;
    std::istringstream in(*value);
    double mhz = 0;
    // The upper bound also keeps the cast to int in range.
    if (!(in >> mhz) || mhz <= 0 || mhz > 1e6) return std::nullopt;
    // Drops the fraction, so 2399.998 gives 2399.
    return static_cast<int>(mhz);
}

std::uint64_t Device::systemMemoryMB() {
    {
        std::lock_guard lock(state().mutex);
        // Tests whether the setting is present, not its value, so an explicit 0 is returned
        // without reading the file. The inner block releases the lock before the slower file read.
        if (state().settings.systemMemoryMB) return *state().settings.systemMemoryMB;
    }
    return parseMemTotalMB(readText("/proc/meminfo")).value_or(0);
}

std::string Device::processorName() {
    {
        std::lock_guard lock(state().mutex);
        if (state().settings.processorName) return *state().settings.processorName;
    }
    return parseProcessorName(readText("/proc/cpuinfo")).value_or("Unknown processor");
}

std::string Device::modelName() {
    {
        std::lock_guard lock(state().mutex);
        if (state().settings.modelName) return *state().settings.modelName;
    }
    // The board's product name where the firmware tells it.
    std::string name = readText("/sys/devices/virtual/dmi/id/product_name");
    while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
    return name.empty() ? "PC" : name;
}

int Device::processorCount() {
    {
        std::lock_guard lock(state().mutex);
        if (state().settings.processorCount) return std::max(1, *state().settings.processorCount);
    }
    // hardware_concurrency may return 0 when the count is unknown; callers get at least 1.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

ScreenInfo Device::screen() {
    std::lock_guard lock(state().mutex);
    // A screen reported by the window wins over the one in the settings until clearWindowScreen or
    // reset.
    return state().windowScreen.value_or(state().settings.screen);
}

std::string Device::gpuName() {
    std::lock_guard lock(state().mutex);
    return state().settings.gpuName;
}

std::string Device::gpuVendor() {
    std::lock_guard lock(state().mutex);
    return state().settings.gpuVendor;
}

int Device::gpuMemoryMB() {
    std::lock_guard lock(state().mutex);
    return state().settings.gpuMemoryMB;
}

int Device::shaderLevel() {
    std::lock_guard lock(state().mutex);
    return state().settings.shaderLevel;
}

int Device::processorMHz() {
    {
        std::lock_guard lock(state().mutex);
        if (state().settings.processorMHz) return std::max(0, *state().settings.processorMHz);
    }
    // The top speed where the kernel tells it; else the clock of the first core now.
    std::string top = readText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    // The kernel gives this figure in kHz, so 4200000 becomes 4200. atoi turns empty text into 0,
    // which falls through to the cpuinfo reading.
    if (int khz = std::atoi(top.c_str()); khz > 0) return khz / 1000;
    return parseProcessorMHz(readText("/proc/cpuinfo")).value_or(0);
}

int Device::batteryLevelPercent() {
    std::lock_guard lock(state().mutex);
    return state().settings.batteryLevelPercent;
}

float Device::batteryTemperatureCelsius() {
    std::lock_guard lock(state().mutex);
    return state().settings.batteryTemperatureCelsius;
}

ThermalStatus Device::thermalStatus() {
    std::lock_guard lock(state().mutex);
    return state().settings.thermalStatus;
}

NetworkReachability Device::networkReachability() {
    std::lock_guard lock(state().mutex);
    return state().settings.network;
}

DeviceSettings Device::settings() {
    std::lock_guard lock(state().mutex);
    return state().settings;
}

void Device::setSettings(const DeviceSettings& settings) {
    std::lock_guard lock(state().mutex);
    state().settings = settings;
}

void Device::setWindowScreen(const ScreenInfo& screen) {
    std::lock_guard lock(state().mutex);
    state().windowScreen = screen;
}

void Device::clearWindowScreen() {
    std::lock_guard lock(state().mutex);
    state().windowScreen.reset();
}

int Device::addLowMemoryListener(std::function<void()> listener) {
    std::lock_guard lock(state().mutex);
    // Ids start at 1 and go up by one; the caller keeps the id to remove the listener later.
    const int id = state().nextListenerId++;
    state().lowMemoryListeners[id] = std::move(listener);
    return id;
}

void Device::removeLowMemoryListener(int id) {
    std::lock_guard lock(state().mutex);
    // An unknown or already removed id is ignored.
    state().lowMemoryListeners.erase(id);
}

void Device::raiseLowMemory() {
    // Listeners run outside the lock, so one may add or remove listeners.
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(state().mutex);
        // Copies the functions, so a listener removed by an earlier one during this round is still
        // called, and one added waits for the next round. Whatever a listener captures must
        // outlive that last call.
        for (const auto& [id, listener] : state().lowMemoryListeners) listeners.push_back(listener);
    }
    for (const auto& listener : listeners) listener();
}

void Device::setKeepScreenAwake(bool awake) {
    std::lock_guard lock(state().mutex);
    state().keepAwake = awake;
}

bool Device::keepScreenAwake() {
    std::lock_guard lock(state().mutex);
    return state().keepAwake;
}

void Device::reset() {
    std::lock_guard lock(state().mutex);
    state().keepAwake = false;
    state().settings = DeviceSettings{};
    state().windowScreen.reset();
    // nextListenerId is left alone, so an id handed out before the reset can't remove a listener
    // added after it.
    state().lowMemoryListeners.clear();
}

}  // namespace zup
