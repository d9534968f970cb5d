/*
 * Wraps POSIX file calls and std::filesystem for whole-file reads, replacing writes, queries and
 * listings. A write goes to a hidden sibling file, is flushed, and takes the target's place by
 * rename; the steps must keep this order, or a crash could leave a half-written file under the
 * real name. The helpers hold no state apart from a counter that keeps temporary names apart.
 */
#include "platform/fs/Files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/log/Log.h"

namespace zup {

namespace fsys = std::filesystem;

namespace {

void logFailure(const char* what, const fsys::path& path, int err) {
    Log::warning(std::string("[Files] ") + what + " " + path.string() + ": " + std::strerror(err));
}

bool writeFully(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // write() may take fewer bytes than asked: if 60 of 100 go out, the loop continues with
        // the other 40. A signal before any byte was written just repeats the call.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool syncFolder(const fsys::path& folder) {
    // A bare file name has an empty parent path, which stands for the working directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Hidden (leading dot) so pattern listings never pick up a save in flight.
fsys::path tempSibling(const fsys::path& path) {
    // The process id separates processes and the counter separates calls within one, so "save.dat"
    // may become ".save.dat.tmp-1234-0". The file stays in the target's folder because rename()
    // cannot cross file systems.
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1));
    return path.parent_path() / name;
}

}  // namespace

std::optional<std::string> Files::readAll(const fsys::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary answer for callers, so it is not logged.
        if (errno != ENOENT) logFailure("cannot open", path, errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    // The size is only a hint for the buffer; the loop reads until end of file, so a file that
    // changes length meanwhile is still read to its end.
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            logFailure("cannot read", path, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool Files::writeAll(const fsys::path& path, std::string_view data) {
    fsys::path temp = tempSibling(path);
    // O_EXCL makes the call fail rather than write into a file that already has this name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        logFailure("cannot create", temp, errno);
        return false;
    }
    bool ok = writeFully(fd, data) && ::fsync(fd) == 0;
    // Saved at once, because close() and unlink() below may overwrite errno before the failure is
    // logged.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        logFailure("cannot write", path, err);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder entry reaches the disk.
    if (!syncFolder(path.parent_path())) logFailure("cannot flush folder of", path, errno);
    // The new content is already in place here, so a failed folder flush is logged but does not
    // turn the result into a failure.
    return true;
}

bool Files::exists(const fsys::path& path) {
    std::error_code ec;
    return fsys::exists(path, ec);
}

bool Files::isFile(const fsys::path& path) {
    std::error_code ec;
    return fsys::is_regular_file(path, ec);
}

std::optional<std::uintmax_t> Files::size(const fsys::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uintmax_t>(st.st_size);
}

std::optional<std::chrono::system_clock::time_point> Files::lastWriteTime(const fsys::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

bool Files::remove(const fsys::path& path) {
    // unlink() removes a symlink itself, not the file it points to.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    logFailure("cannot delete", path, errno);
    return false;
}

bool Files::move(const fsys::path& from, const fsys::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    logFailure("cannot move", from, errno);
    return false;
}

bool Files::makeDirectories(const fsys::path& path) {
    std::error_code ec;
    fsys::create_directories(path, ec);
    if (fsys::is_directory(path)) return true;
    // If no error was reported and there is still no folder, ENOTDIR gives the log line a reason.
    logFailure("cannot create folder", path, ec ? ec.value() : ENOTDIR);
    return false;
}

std::vector<fsys::path> Files::listFiles(const fsys::path& folder, std::string_view pattern) {
    std::vector<fsys::path> out;
    std::error_code ec;
    fsys::directory_iterator it(folder, ec);
    if (ec) return out;
    std::string pat(pattern);
    for (; it != fsys::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string name = it->path().filename().string();
        if (::fnmatch(pat.c_str(), name.c_str(), FNM_PERIOD) == 0) out.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives callers a stable list.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace zup
