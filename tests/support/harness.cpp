#include "support/harness.h"

#include "engine/app/platform_services.h"

#include <unistd.h>
#include <atomic>
#include <random>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("ladder-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(rd() % 100000));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
    dir_ = std::make_unique<TempDir>();
    engine::Paths::SetDataDir(dir_->path());
    engine::Log::SetEcho(std::getenv("LADDER_TEST_ECHO") != nullptr);
    engine::Log::StartCapture();
    engine_ = std::make_unique<engine::Engine>();
    engine_->Service<engine::PlatformServices>();
}

void EngineTest::TearDown() {
    engine_.reset();
    engine::Log::StopCapture();
    engine::Log::SetEcho(true);
    dir_.reset();
}

void EngineTest::Tap(engine::Vec2 p) {
    engine::InputInjector::PointerDown(p);
    engine_->Step();
    engine::InputInjector::PointerUp(p);
    engine_->Step();
}

void EngineTest::RestartEngine() {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    engine_->Service<engine::PlatformServices>();
}

}  // namespace testing_support
