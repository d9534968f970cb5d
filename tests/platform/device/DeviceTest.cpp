/*
 * Covers three sources of device facts: the running system, the settings and a window's screen
 * report. The parsers for the /proc texts are tested on fixed strings, so their results do not
 * depend on the host. Device keeps its state in static storage, which is why the fixture resets it
 * around each test.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include <thread>

using namespace zup;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::reset(); }
    void TearDown() override { Device::reset(); }
};

}  // namespace

TEST_F(DeviceTest, MachineFactsAreReadFromTheSystem) {
    // This machine has /proc; the figures must be plausible, not made up.
    EXPECT_GT(Device::systemMemoryMB(), 256u);
    EXPECT_FALSE(Device::processorName().empty());
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    EXPECT_EQ(Device::processorCount(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

TEST_F(DeviceTest, ProcFileParsing) {
    const std::string meminfo = "MemTotal:       16318000 kB\nMemFree:         1000 kB\n";
    EXPECT_EQ(parseMemTotalMB(meminfo), 15935u);  // 16318000 / 1024, rounded down
    // No value comes back when the key is absent, when the figure is not a number, or when the key
    // merely starts with MemTotal.
    EXPECT_FALSE(parseMemTotalMB("MemFree: 10 kB\n").has_value());
    EXPECT_FALSE(parseMemTotalMB("MemTotal: many kB\n").has_value());
    EXPECT_FALSE(parseMemTotalMB("MemTotalish: 10 kB\n").has_value());
    // "model" comes before "model name", so a parser matching only the start of the key would
    // return 85. With two processors listed, the first name wins.
    const std::string cpuinfo =
        "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel\t\t: 85\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.00GHz\n"
        "processor\t: 1\nmodel name\t: Second\n";
    EXPECT_EQ(parseProcessorName(cpuinfo), "Intel(R) Xeon(R) CPU @ 2.00GHz");
    EXPECT_FALSE(parseProcessorName("processor\t: 0\nmodel\t\t: 85\n").has_value());
}

TEST_F(DeviceTest, SettingsDriveWhatTheMachineCannotTell) {
    DeviceSettings s;
    s.gpuName = "Adreno (TM) 610";
    s.batteryTemperatureCelsius = 41.5f;
    s.thermalStatus = ThermalStatus::Severe;
    s.network = NetworkReachability::NotReachable;
    s.screen = {2400, 1080, 90, 400};
    s.systemMemoryMB = 3072;
    s.processorName = "ARM";
    s.processorCount = 0;
    Device::setSettings(s);
    EXPECT_EQ(Device::gpuName(), "Adreno (TM) 610");
    // 41.5 has an exact float representation, so plain equality works.
    EXPECT_EQ(Device::batteryTemperatureCelsius(), 41.5f);
    EXPECT_EQ(Device::thermalStatus(), ThermalStatus::Severe);
    EXPECT_EQ(Device::networkReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Device::systemMemoryMB(), 3072u);
    EXPECT_EQ(Device::processorName(), "ARM");
    EXPECT_EQ(Device::processorCount(), 1) << "never below one";
    EXPECT_EQ(Device::screen(), (ScreenInfo{2400, 1080, 90, 400}));
    // A window's report wins over settings until it goes away.
    Device::setWindowScreen({1280, 720, 144, 96});
    EXPECT_EQ(Device::screen(), (ScreenInfo{1280, 720, 144, 96}));
    // Setting the settings again must not displace the window's report: the rate stays 144, not
    // 90.
    Device::setSettings(s);
    EXPECT_EQ(Device::screen().refreshRate, 144);
    Device::clearWindowScreen();
    EXPECT_EQ(Device::screen(), s.screen);
    Device::reset();
    EXPECT_EQ(Device::settings().gpuName, DeviceSettings{}.gpuName);
}

TEST_F(DeviceTest, LowMemoryReachesListeners) {
    int a = 0;
    int b = 0;
    const int idA = Device::addLowMemoryListener([&] { ++a; });
    // Declared before the listener because the lambda captures it by reference; it holds the real
    // id by the time an event runs.
    int idB = 0;
    // A listener may remove itself while the event runs.
    idB = Device::addLowMemoryListener([&] {
        ++b;
        Device::removeLowMemoryListener(idB);
    });
    Device::raiseLowMemory();
    // The second event reaches only the first listener, as the other removed itself during the
    // first: a is 2, b stays 1.
    Device::raiseLowMemory();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    Device::removeLowMemoryListener(idA);
    Device::raiseLowMemory();
    EXPECT_EQ(a, 2);
}
