#pragma once
// A read-only folder served under a path prefix (the game's file host:
// "/berkas/" + a relative path). Only GET; only regular files that lie inside
// the folder once every link is followed; names with "..", backslashes, empty
// or hidden parts are refused with 404 like missing files.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "cloud/HttpServer.h"

namespace zup::cloud {

class StaticFiles {
public:
    static constexpr const char* Prefix = "/berkas/";
    /// Larger files are not served (500 with a note in the log).
    static constexpr std::size_t MaxFileBytes = 256u << 20;

    explicit StaticFiles(std::filesystem::path root);
    /// Adds the GET route for the prefix.
    void install(HttpServer& http) const;
    /// The answer for a path below the prefix ("StudioLangit/Android/langit_siang_v1").
    Response serve(std::string_view relative) const;

private:
    std::filesystem::path root_;
};

}  // namespace zup::cloud
