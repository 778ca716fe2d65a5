#pragma once
// Headless harness: a fresh engine, data folder and captured log per test. Every test, with or
// without this fixture, fails on an error line it did not declare: ExpectError for a line the
// scenario must log, AllowErrors for lines a stretch of it may log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/engine.h"

namespace testing_support {

// An error line: a string literal matches the whole line, ::testing::HasSubstr a part of it.
using ErrorLine = ::testing::Matcher<const std::string&>;

// The test fails unless a matching error line is logged before it ends; every such line is allowed.
void ExpectError(ErrorLine line);

// Matching error lines are allowed while this lives; none is required.
class AllowErrors {
  public:
    explicit AllowErrors(ErrorLine line);
    ~AllowErrors();
    AllowErrors(const AllowErrors&) = delete;
    AllowErrors& operator=(const AllowErrors&) = delete;

  private:
    int id_;
};

// A temporary folder removed when the test ends.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::Engine& eng() { return *engine_; }
    void Frames(int n, float dt = 1.0f / 60.0f) { engine_->StepFrames(n, dt); }
    void Seconds(float s, float dt = 1.0f / 60.0f) { engine_->StepSeconds(s, dt); }
    // A finger down and up at a logical screen point, one frame apart.
    void Tap(engine::Vec2 screen);
    void RestartEngine();  // a new engine on the same data folder (a restart of the game)
    void StartEngine();

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
