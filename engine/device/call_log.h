#pragma once
// The ordered record of calls a device service received, read by tests.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CallLog {
  public:
    void Add(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& Entries() const { return entries_; }
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    int Count(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

  private:
    std::vector<std::string> entries_;
};

}  // namespace engine
