/*
 * Gives the graphics tests a known starting point and tools to describe a device, advance time and
 * search the log. Much of the state under test is static or global, so SetUp writes it back to
 * fixed values before each test and TearDown resets the parts that would reach other suites. The
 * log sink goes in before the empty scene starts, so log holds what the scene and the test report.
 * Derived fixtures call the base SetUp first and the base TearDown last.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/catalogue/PartPrefabLoader.h"
#include "game/graphics/OptimasiKentang.h"
#include "game/graphics/RemoteRenderOptimizer.h"
#include "game/graphics/ZupBersihMemori.h"
#include "game/graphics/ZupMenuGrafik.h"
#include "game/shell/GCLembut.h"
#include "platform/core/Core.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/PengaturGrafisPlatform.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-graphics-test-");
        Device::reset();
        QualityLevel::set(QualityLevel::kDefault);
        RenderSystem::quality() = QualitySettings{};
        FrameLoop::setTargetFrameRate(-1);
        PengaturGrafisPlatform::reset();
        PreferenceStore::shared().deleteAll();
        ZupBersihMemori::Reset();
        ZupMenuGrafik::FITUR_AKTIF = false;
        ZupMenuGrafik::GRAFIK_AWAL_AKTIF = true;
        OptimasiKentang::CleanupLembut = true;
        OptimasiKentang::MaliG57KeKentang = true;
        RemoteRenderOptimizer::CullDistance = 120;
        RemoteRenderOptimizer::DetailDistance = 35;
        PartPrefabLoader::batasBersih = 12;
        GCLembut::_heapSesudahPaksa = -1;
        GCLembut::JumlahDilewati = 0;
        GCLembut::HanyaKalauPerlu = true;
        // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
        sink_ = Log::addSink([this](const LogLine& l) { log += l.text + "\n"; });
        playEmptyScene();
    }
    void TearDown() override {
        Log::removeSink(sink_);
        // A release is queued and consumed by a frame of its own, so a button held at the end of a
        // test is not still down in the next.
        Input::shared().queue().push(InputEvent::mouseUp(MouseButton::Left, {}));
        Input::shared().beginFrame(0.02f);
        ZupBersihMemori::Reset();
        FrameLoop::reset();
        Device::reset();
        QualityLevel::set(QualityLevel::kDefault);
        RenderSystem::quality() = QualitySettings{};
        FrameLoop::setTargetFrameRate(-1);
    }

    /// A phone as the scorer reads it.
    static void phone(int ramMB, const std::string& gpu, const std::string& cpu, int cores, int mhz, int gpuMB = 0,
                      int shader = 0, float celsius = 30) {
        // Starts from default settings, so a battery level or thermal status set earlier is
        // dropped along with the old phone.
        DeviceSettings d;
        d.systemMemoryMB = static_cast<std::uint64_t>(ramMB);
        d.gpuName = gpu;
        d.gpuVendor = "";
        d.processorName = cpu;
        d.processorCount = cores;
        d.processorMHz = mhz;
        d.gpuMemoryMB = gpuMB;
        d.shaderLevel = shader;
        d.batteryTemperatureCelsius = celsius;
        Device::setSettings(d);
    }

    /// A scorer that scores and applies when it is made, as on the splash.
    static OptimasiKentang& scorer(const std::string& name = "OptimasiKentang") {
        return *GameObject::create(name)->addComponent<OptimasiKentang>();
    }

    /// Frames of dt seconds, input read first, for `seconds` in all.
    static void run(float seconds, float dt = 0.1f) {
        // The small margin absorbs float error in the sum, so run(0.3f) gives three frames and not
        // a fourth. A remainder counts as a whole frame: 0.25 s also takes three.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            Input::shared().beginFrame(dt);
            FrameLoop::runFrames(1, dt);
        }
    }

    // Counts matches that do not overlap. The text must not be empty, since the search moves on by
    // its length.
    int count(const std::string& text) const {
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++n;
        return n;
    }

    std::string log;

private:
    int sink_ = 0;
};

}  // namespace zup::game::test
