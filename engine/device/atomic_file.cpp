/*
 * Writes the bytes to a temporary file, then renames it over the target, so the old content stays
 * until the new is completely written. Failures come back as text after an attempt to remove the
 * temporary.
 */
#include "engine/device/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

std::string WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot write " + tmp.string() + ": " + std::strerror(errno);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Pushes buffered bytes out now, so a late write error shows in the check below.
        out.flush();
        if (!out) {
            std::error_code ignore;
            std::filesystem::remove(tmp, ignore);
            return "cannot write " + tmp.string() + ": " + std::strerror(errno);
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::error_code ignore;
        std::filesystem::remove(tmp, ignore);
        return "cannot replace " + path.string() + ": " + ec.message();
    }
    return {};
}

std::string WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    return WriteFileAtomically(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
