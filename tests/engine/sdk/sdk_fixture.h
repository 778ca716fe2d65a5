#pragma once
// Fresh stand-ins per test on a fresh data folder; time moves only through Run().
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/main_thread.h"
#include "engine/core/paths.h"
#include "engine/sdk/sdk.h"
#include "support/harness.h"

namespace sdk_test {

class SdkTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::MainThread::Clear();
        engine::sdk::Sdk::Reset();
    }
    void TearDown() override {
        engine::sdk::Sdk::Reset();
        engine::MainThread::Clear();
        EngineTest::TearDown();
    }

    // Frames of real time: the SDK clock advances, then the main-thread queue drains.
    static void Run(double seconds, double frame = 0.05) {
        engine::MainThread::Drain();
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            engine::sdk::Sdk::Tick(float(frame));
            engine::MainThread::Drain();
        }
    }
    static void Drain() { engine::MainThread::Drain(); }

    // A restart of the game on the same data folder.
    static void NewRun() {
        engine::MainThread::Clear();
        engine::sdk::Sdk::Reset();
    }

    std::filesystem::path Data() const { return dir_->path(); }
    void WriteData(const std::string& name, const std::string& text) const {
        std::ofstream(Data() / name, std::ios::binary | std::ios::trunc) << text;
    }
};

}  // namespace sdk_test
