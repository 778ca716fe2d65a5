#include "engine/sdk/json_files.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine::sdk {
namespace {
enum class ReadResult { Ok, Missing, Malformed };

ReadResult ReadObject(const std::filesystem::path& path, nlohmann::json& out, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return ReadResult::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return ReadResult::Malformed;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        why = e.what();
        return ReadResult::Malformed;
    }
    if (!out.is_object()) {
        why = "it is not a JSON object";
        return ReadResult::Malformed;
    }
    return ReadResult::Ok;
}
}  // namespace

nlohmann::json ReadLayeredJson(const std::filesystem::path& shipped,
                               const std::filesystem::path& user, std::string_view what) {
    nlohmann::json base = nlohmann::json::object();
    std::string why;
    switch (ReadObject(shipped, base, why)) {
        case ReadResult::Ok:
            break;
        case ReadResult::Missing:
            base = nlohmann::json::object();
            Log::Errorf(what, ": shipped file ", shipped.string(),
                        " is missing; using built-in fallbacks");
            break;
        case ReadResult::Malformed:
            base = nlohmann::json::object();
            Log::Errorf(what, ": shipped file ", shipped.string(), " is malformed (", why,
                        "); using built-in fallbacks");
            break;
    }
    nlohmann::json over;
    switch (ReadObject(user, over, why)) {
        case ReadResult::Ok:
            base.merge_patch(over);
            break;
        case ReadResult::Missing:
            Log::Infof(what, ": no user file at ", user.string(), "; using the shipped defaults");
            break;
        case ReadResult::Malformed:
            Log::Warningf(what, ": user file ", user.string(), " is malformed (", why,
                          "); using the shipped defaults");
            break;
    }
    return base;
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    auto tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            Log::Errorf("cannot write ", tmp.string());
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::Errorf("cannot replace ", path.string(), ": ", ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine::sdk
