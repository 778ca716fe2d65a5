/*
 * Gives each test its own engine and data folder, and fails it on error lines it did not declare.
 * A gtest listener opens the watch before the fixture is built and closes it after the fixture is
 * gone; in between, the log observer compares error lines with the declarations made by
 * ExpectError and AllowErrors. The declarations are shared under one mutex, because lines may
 * arrive from several threads.
 */
#include "support/harness.h"

#include "engine/app/platform_services.h"
#include "engine/device/network.h"

#include <unistd.h>
#include <atomic>
#include <mutex>
#include <random>
#include <sstream>
#include <vector>

namespace testing_support {
namespace {

struct Declared {
    int id;
    ErrorLine line;
    bool required;  // ExpectError: must be seen before the test ends
    bool active = true;
    int seen = 0;
};

// The error lines the running test declared. Lines may come from other threads (audio).
struct ErrorWatch {
    std::mutex mutex;
    bool watching = false;
    std::vector<Declared> declared;
    int nextId = 1;
};
ErrorWatch& Watch() {
    static ErrorWatch w;
    return w;
}

std::string Describe(const ErrorLine& m) {
    std::ostringstream s;
    m.DescribeTo(&s);
    return s.str();
}

int Declare(ErrorLine line, bool required) {
    ErrorWatch& w = Watch();
    std::lock_guard lock(w.mutex);
    // Numbers are not reused between tests, so a late AllowErrors destructor cannot switch off
    // another test's declaration.
    int id = w.nextId++;
    w.declared.push_back({id, std::move(line), required});
    return id;
}

void OnLogLine(const engine::LogLine& l) {
    if (l.level != engine::LogLevel::Error) return;
    ErrorWatch& w = Watch();
    bool declared = false;
    {
        std::lock_guard lock(w.mutex);
        if (!w.watching) return;
        // The search does not stop at the first match: a line covered by AllowErrors still counts
        // as seen for an ExpectError that also matches it.
        for (Declared& d : w.declared)
            if (d.active && d.line.Matches(l.text)) {
                ++d.seen;
                declared = true;
            }
    }
    // Reported after the lock is released, so gtest's reporting does not run under the mutex.
    if (!declared) ADD_FAILURE() << "error line the test did not declare: " << l.text;
}

// Watches each test from before its fixture is built until after it is gone.
class ErrorListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ErrorWatch& w = Watch();
        {
            std::lock_guard lock(w.mutex);
            w.declared.clear();
            w.watching = true;
        }
        engine::Log::SetObserver(&OnLogLine);
    }
    // gtest passes end events to later listeners first, so failures added here still reach the
    // printed result of this test.
    void OnTestEnd(const ::testing::TestInfo&) override {
        engine::Log::SetObserver(nullptr);
        ErrorWatch& w = Watch();
        std::vector<std::string> missing;
        {
            std::lock_guard lock(w.mutex);
            w.watching = false;
            for (const Declared& d : w.declared)
                if (d.required && d.seen == 0) missing.push_back(Describe(d.line));
            w.declared.clear();
        }
        for (const std::string& m : missing)
            ADD_FAILURE() << "expected an error line that was never logged: " << m;
    }
};

// Runs before main, so linking this file is enough to start the watch. gtest takes ownership of
// the listener.
[[maybe_unused]] const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ErrorListener);
    return true;
}();

}  // namespace

void ExpectError(ErrorLine line) {
    Declare(std::move(line), true);
}

AllowErrors::AllowErrors(ErrorLine line) : id_(Declare(std::move(line), false)) {}

AllowErrors::~AllowErrors() {
    ErrorWatch& w = Watch();
    std::lock_guard lock(w.mutex);
    for (Declared& d : w.declared)
        if (d.id == id_) d.active = false;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id separates parallel runs, the counter separates folders within one run, and
    // the random part avoids leftovers from a reused id.
    path_ = std::filesystem::temp_directory_path() /
            ("ladder-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(rd() % 100000));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
    dir_ = std::make_unique<TempDir>();
    // Folder and log capture come before the engine, so its start-up already uses them.
    engine::Paths::SetDataDir(dir_->path());
    engine::Log::SetEcho(std::getenv("LADDER_TEST_ECHO") != nullptr);
    engine::Log::StartCapture();
    StartEngine();
}

void EngineTest::StartEngine() {
    engine_ = std::make_unique<engine::Engine>();
    engine_->Service<engine::PlatformServices>();
    // The machine's own network (none on a bare CI box, a flaky reading on a loaded one) never
    // reaches a test: the game is online unless the test says otherwise.
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Network::Calls().Clear();
}

void EngineTest::TearDown() {
    // The engine goes first, while its data folder still exists and its last lines are still
    // captured.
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
    // Without this reset the new engine would be built while the old one was still alive.
    engine_.reset();
    StartEngine();
}

}  // namespace testing_support
