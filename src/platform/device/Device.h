#pragma once
// Facts about the device the game runs on. Memory and processor come from
// the machine; the screen comes from settings until a window reports its
// own; what a desktop cannot tell (GPU name as the game sees it, battery
// temperature, thermal status, reachability) comes from settings that tests
// and the launcher set. Every fact can be overridden in settings.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zup {

/// The phone's thermal throttling levels, mildest first.
enum class ThermalStatus { None, Light, Moderate, Severe, Critical, Emergency, Shutdown };

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

struct ScreenInfo {
    int width = 1920;
    int height = 1080;
    float refreshRate = 60;
    float dpi = 96;
    bool operator==(const ScreenInfo&) const = default;
};

struct DeviceSettings {
    std::string gpuName = "Software Renderer";
    /// The graphics driver's maker as the game sees it.
    std::string gpuVendor = "Software";
    /// Graphics memory in MiB and shader level (50 = model 5.0).
    int gpuMemoryMB = 1024;
    int shaderLevel = 45;
    float batteryTemperatureCelsius = 30;
    /// Battery charge in percent; negative when the battery does not say.
    int batteryLevelPercent = 100;
    ThermalStatus thermalStatus = ThermalStatus::None;
    NetworkReachability network = NetworkReachability::ViaLocalAreaNetwork;
    /// Used until a window reports its screen.
    ScreenInfo screen;
    /// When set, these replace what the machine reports.
    std::optional<std::uint64_t> systemMemoryMB;
    std::optional<std::string> processorName;
    std::optional<int> processorCount;
    /// Processor clock in MHz.
    std::optional<int> processorMHz;
    std::optional<std::string> modelName;
};

class Device {
public:
    /// @name Facts
    ///@{
    /// Installed memory in MiB; 0 when the machine does not say.
    static std::uint64_t systemMemoryMB();
    /// The processor's model name; "Unknown processor" when the machine does not say.
    static std::string processorName();
    /// The machine's model as its firmware names it; "PC" when it does not say.
    static std::string modelName();
    /// Logical processors, at least 1.
    static int processorCount();
    /// The window's screen once one reported it, else the settings' screen.
    static ScreenInfo screen();
    static std::string gpuName();
    static std::string gpuVendor();
    static int gpuMemoryMB();
    static int shaderLevel();
    /// The processor's clock in MHz (the fastest core's top speed); 0 when the machine does not say.
    static int processorMHz();
    static float batteryTemperatureCelsius();
    static int batteryLevelPercent();
    static ThermalStatus thermalStatus();
    static NetworkReachability networkReachability();
    ///@}

    /// @name Settings
    ///@{
    static DeviceSettings settings();
    static void setSettings(const DeviceSettings& settings);
    /// The window calls this with its real size and refresh rate.
    static void setWindowScreen(const ScreenInfo& screen);
    /// Back to the settings' screen (the window closed).
    static void clearWindowScreen();
    ///@}

    /// @name Screen sleep
    ///@{
    /// Keeps the screen from dimming while the game runs (recorded; the
    /// desktop has no screen timeout of its own).
    static void setKeepScreenAwake(bool awake);
    static bool keepScreenAwake();
    ///@}

    /// @name Low-memory event
    ///@{
    /// Adds a listener for low-memory warnings; returns an id for removal.
    static int addLowMemoryListener(std::function<void()> listener);
    static void removeLowMemoryListener(int id);
    /// Tells every listener memory is low (the platform, or a test, raises it).
    static void raiseLowMemory();
    ///@}

    /// Default settings, no window screen, no listeners.
    static void reset();
};

/// Reads "MemTotal" from /proc/meminfo text, in MiB; none when absent.
std::optional<std::uint64_t> parseMemTotalMB(const std::string& meminfo);
/// Reads the first "model name" from /proc/cpuinfo text; none when absent.
std::optional<std::string> parseProcessorName(const std::string& cpuinfo);
/// Reads the first "cpu MHz" from /proc/cpuinfo text, rounded down; none when absent.
std::optional<int> parseProcessorMHz(const std::string& cpuinfo);

}  // namespace zup
