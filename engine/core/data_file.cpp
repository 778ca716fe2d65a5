/*
 * Reads small files within fixed limits, turns them into text or JSON, and reports trouble through
 * a status or a reason. ReadJsonObjectFile is the full path: ReadDataFile checks the kind and size
 * on the open descriptor, Parse checks size and nesting before the library runs, and the result
 * must be an object. MoveAside stands apart and renames a damaged file together with its
 * companions.
 */
#include "engine/core/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Deepest nesting of arrays and objects, scanned before parsing so a hostile file is refused
// without building it.
int NestingDepth(std::string_view text) {
    // Brackets inside strings do not count, and an escaped quote does not end a string:
    // {"a":"[[","b":[1]} gives 2. Stray closing brackets can take the depth below zero, but the
    // parser refuses such text afterwards.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

template <class Json>
std::optional<Json> Parse(std::string_view text, std::string& why) {
    // Size is checked first, which also bounds the work of the depth scan.
    if (text.size() > kMaxDataFileBytes) {
        why = "larger than " + std::to_string(kMaxDataFileBytes) + " bytes";
        return std::nullopt;
    }
    if (NestingDepth(text) > kMaxJsonDepth) {
        why = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

std::string Errno(const char* what) {
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

}  // namespace

FileText ReadDataFile(const std::filesystem::path& path, size_t maxBytes) {
    FileText out;
    // Non-blocking, so a FIFO put in the file's place cannot hold up the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Nothing there is no error: the status stays Missing and the reason empty.
        if (errno == ENOENT) return out;
        out.status = FileStatus::Unusable;
        out.why = Errno("cannot be opened");
        return out;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.status = FileStatus::Unusable;
        out.why = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        ::close(fd);
        return out;
    }
    if (size_t(st.st_size) > maxBytes) {
        out.status = FileStatus::Malformed;
        out.why = "larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return out;
    }
    out.text.resize(size_t(st.st_size));
    size_t got = 0;
    // The file may grow while it is read; what lies past the size seen is not read.
    while (got < out.text.size()) {
        ssize_t n = ::read(fd, out.text.data() + got, out.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.status = FileStatus::Unusable;
            // Built before close, which may change errno.
            out.why = Errno("cannot be read");
            ::close(fd);
            return out;
        }
        // The file shrank after its size was taken; the resize below cuts the text to what was
        // read.
        if (n == 0) break;
        got += size_t(n);
    }
    out.text.resize(got);
    ::close(fd);
    out.status = FileStatus::Ok;
    return out;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& why) {
    return Parse<nlohmann::json>(text, why);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string& why) {
    return Parse<nlohmann::ordered_json>(text, why);
}

// The value stays null unless the status is Ok, and the reason comes from whichever step refused
// the file.
JsonFile ReadJsonObjectFile(const std::filesystem::path& path) {
    JsonFile out;
    FileText file = ReadDataFile(path);
    out.status = file.status;
    out.why = std::move(file.why);
    if (file.status != FileStatus::Ok) return out;
    auto parsed = ParseJson(file.text, out.why);
    if (!parsed) {
        out.status = FileStatus::Malformed;
    } else if (!parsed->is_object()) {
        out.status = FileStatus::Malformed;
        out.why = "it is not a JSON object";
    } else {
        out.value = std::move(*parsed);
    }
    return out;
}

std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag,
                                std::string_view stamp, std::string& error,
                                std::span<const char* const> companions) {
    namespace fs = std::filesystem;
    auto with = [](const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); };
    auto taken = [&](const fs::path& p) {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as taken.
        if (fs::exists(fs::symlink_status(p, ec))) return true;
        for (const char* side : companions)
            if (fs::exists(fs::symlink_status(with(p, side), ec))) return true;
        return false;
    };
    // With path state.db, tag bad and stamp 7 the target is state.db.bad-7, then state.db.bad-7-2
    // if that name or one of its companion names is taken.
    const std::string base = path.string() + "." + std::string(tag) + "-" + std::string(stamp);
    fs::path target = base;
    for (int n = 2; taken(target); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* side : companions) {
        fs::path from = with(path, side);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, with(target, side), ec);
        if (ec) {
            error = "moved the file to " + target.string() + " but not " + from.string() + ": " +
                    ec.message();
            // An empty result here does not mean nothing moved: the main file already has its new
            // name, which the error text gives.
            return {};
        }
    }
    return target;
}

}  // namespace engine
