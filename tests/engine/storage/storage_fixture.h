#pragma once
// A fresh data folder per test, the log captured, and the save file closed afterwards so the next
// test cannot see this one's values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/storage/storage.h"
#include "engine/time/clock.h"
#include "support/harness.h"

namespace storage_test {

class StorageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Storage::Close();
        dir_ = std::make_unique<testing_support::TempDir>();
        folder_ = dir_->path();
        engine::Paths::SetDataDir(folder_);
        engine::Log::SetEcho(std::getenv("LADDER_TEST_ECHO") != nullptr);
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Storage::Close();
        engine::Log::StopCapture();
        engine::Log::SetEcho(true);
        engine::Clock::UseSystem();
        dir_.reset();
    }

    // Switches to a new, empty data folder inside this test's one (removed with it).
    void UseFolder(const std::string& name) {
        engine::Storage::Close();
        folder_ = dir_->path() / name;
        std::filesystem::create_directories(folder_);
        engine::Paths::SetDataDir(folder_);
    }

    std::filesystem::path DbPath() const { return folder_ / engine::Storage::kFileName; }

    // Files in the data folder whose names start with `prefix`.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::directory_iterator(folder_))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }

    static std::string ReadBytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    std::unique_ptr<testing_support::TempDir> dir_;
    std::filesystem::path folder_;  // the data folder in use
};

}  // namespace storage_test
