#pragma once
// Fresh data and pictures folders per test, every device service at its desktop defaults, and a
// frame pump that runs the device clock and the main-thread queue the way the frame loop does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/paths.h"
#include "engine/device/device.h"
#include "engine/device/gallery.h"
#include "engine/time/clock.h"
#include "support/harness.h"

namespace engine::testing_device {

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "device-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        Paths::SetDataDir(root_ / "data");
        MainThread::Clear();
        Device::Reset();
        Gallery::SetRoot(root_ / "pictures");
        Log::SetEcho(false);
        Log::StartCapture();
        Log::ClearCaptured();
    }

    void TearDown() override {
        Log::StopCapture();
        Log::ClearCaptured();
        Log::SetEcho(true);
        Device::Reset();
        MainThread::Clear();
        Clock::UseSystem();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Frames of 1/60 s: the queue drains at the start of a frame, then the device ticks.
    static void Pump(double seconds) {
        constexpr float kFrame = 1.0f / 60.0f;
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            MainThread::Drain();
            Device::Tick(kFrame);
        }
        MainThread::Drain();
    }

    std::filesystem::path root_;
};

}  // namespace engine::testing_device
