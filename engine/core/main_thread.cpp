/*
 * Keeps a mutex-guarded queue of callbacks that Post fills and Drain runs in posting order.
 */
#include "engine/core/main_thread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(fn));
}
void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Swapping lets the callbacks run with the mutex released, so one may call Post without
        // deadlocking.
        batch.swap(g_queue);
    }
    for (auto& f : batch)
        f();
}
void MainThread::Clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

}  // namespace engine
