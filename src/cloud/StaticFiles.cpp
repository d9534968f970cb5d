/*
 * Answers GET requests below a prefix with files from one folder. The name is first checked as
 * text, then resolved through its links and compared with the folder, and only then is the file
 * read whole into memory.
 */
#include "cloud/StaticFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/log/Log.h"

namespace zup::cloud {
namespace {

bool safeRelative(std::string_view rel) {
    if (rel.empty() || rel.size() > 1024) return false;
    std::size_t start = 0;
    // Running up to and including size() lets a trailing slash show as an empty last part, so "a/"
    // is refused like "a//b".
    while (start <= rel.size()) {
        const std::size_t end = std::min(rel.find('/', start), rel.size());
        const std::string_view part = rel.substr(start, end - start);
        // The leading dot covers ".", ".." and hidden names at once.
        if (part.empty() || part.front() == '.') return false;
        start = end + 1;
    }
    for (char c : rel)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

Response notFound() { return Response::error(404, "not found"); }

}  // namespace

StaticFiles::StaticFiles(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    // serve() compares resolved paths, so a root reached through a link must be resolved too, or
    // no file would seem to lie inside it.
    auto canonical = std::filesystem::canonical(root_, ec);
    if (!ec) root_ = canonical;
}

Response StaticFiles::serve(std::string_view relative) const {
    if (!safeRelative(relative)) return notFound();
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::canonical(root_ / std::string(relative), ec);
    if (ec) return notFound();
    // Links may not lead out of the folder.
    const auto [rootEnd, fileIt] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    // The comparison goes by whole path parts, so a root of /srv/files does not take in
    // /srv/files2/a.
    if (rootEnd != root_.end() || !std::filesystem::is_regular_file(file, ec)) return notFound();
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > MaxFileBytes) {
        Log::warning("[Cloud] file not served: " + file.string());
        return Response::error(500, "file not served");
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that cannot be opened ends here. An empty one marks only the output stream as failed,
    // so it is answered with 200 and no bytes.
    if (!in.good() && !in.eof()) return Response::error(500, "file not read");
    return Response{200, "application/octet-stream", bytes.str()};
}

void StaticFiles::install(HttpServer& http) const {
    HttpServer::Route route;
    route.method = "GET";
    route.path = Prefix;
    route.prefix = true;
    route.maxBodyBytes = 0;
    // The route keeps this pointer, so the object must stay in place as long as the server may
    // call it.
    route.handle = [this](const Request& req) { return serve(std::string_view(req.path).substr(std::string_view(Prefix).size())); };
    http.add(std::move(route));
}

}  // namespace zup::cloud
