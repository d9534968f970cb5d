/*
 * Reads and writes a pack held in one block of bytes: a magic, an entry count, an index of names,
 * methods and sizes, then the contents back to back. No offsets are stored, so contents must
 * follow in index order. Parsing checks the whole index before it unpacks anything, and gives
 * either a complete pack or none, with the reason logged.
 */
#include "platform/assetpack/PackFile.h"

#include <fstream>
#include <sstream>

#include "platform/compress/Deflate.h"
#include "platform/log/Log.h"

namespace zup {
namespace {

constexpr std::string_view Magic = "ZPK1";

// Failure sticks: after one short read, later reads return zero or nothing, so a caller can read
// several fields and test ok once. pos stays within the input, which keeps the subtractions from
// wrapping.
struct Reader {
    std::string_view in;
    std::size_t pos = 0;
    bool ok = true;
    std::uint64_t uint(int n) {
        if (!ok || in.size() - pos < std::size_t(n)) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        // Lowest byte first on any machine: bytes 2C 01 give 0x2C + 0x01 * 256 = 300.
        for (int i = 0; i < n; ++i) v |= std::uint64_t(static_cast<unsigned char>(in[pos + i])) << (8 * i);
        pos += std::size_t(n);
        return v;
    }
    std::string_view take(std::uint64_t n) {
        if (!ok || in.size() - pos < n) {
            ok = false;
            return {};
        }
        std::string_view s = in.substr(pos, std::size_t(n));
        pos += std::size_t(n);
        return s;
    }
};

// The mirror of Reader::uint; v must fit in n bytes.
void put(std::string& out, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::optional<PackFile> refuse(const std::string& why) {
    Log::warning("[PackFile] " + why);
    return std::nullopt;
}

}  // namespace

bool PackFile::validName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    // Checks the name piece by piece: "a//b" fails on its empty part and "a/../b" on "..". After
    // the last part, start becomes size + 1 and ends the loop.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    for (char c : name)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

std::optional<PackFile> PackFile::parse(std::string_view bytes) {
    Reader r{bytes};
    if (r.take(Magic.size()) != Magic) return refuse("not a pack");
    const std::uint64_t count = r.uint(4);
    if (!r.ok || count > MaxEntries) return refuse("bad entry count");
    struct Index {
        std::string name;
        bool deflated;
        std::uint64_t stored, size;
    };
    std::vector<Index> index;
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        Index e;
        e.name = std::string(r.take(r.uint(2)));
        const std::uint64_t method = r.uint(1);
        e.stored = r.uint(4);
        e.size = r.uint(4);
        if (!r.ok) return refuse("index cut short");
        if (!validName(e.name)) return refuse("entry name refused");
        // An entry stored as it is must have equal sizes. The size limit is applied here, before
        // anything is inflated.
        if (method > 1 || e.size > MaxEntryBytes || (method == 0 && e.stored != e.size)) return refuse("bad entry " + e.name);
        e.deflated = method == 1;
        // Count and sizes come from four bytes each, so this 64-bit sum cannot overflow. The bytes
        // left only shrink as the index is read, so a sum too large now can be refused at once.
        total += e.stored;
        // Every stored byte must lie inside the file.
        if (total > bytes.size() - r.pos) return refuse("entry " + e.name + " runs past the end");
        index.push_back(std::move(e));
    }
    // Once this holds, the contents taken below cannot run short.
    if (total != bytes.size() - r.pos) return refuse("bytes after the last entry");
    PackFile pack;
    for (const Index& e : index) {
        std::string_view stored = r.take(e.stored);
        std::string content;
        if (e.deflated) {
            std::optional<std::string> raw = Deflate::decompress(stored, e.size);
            if (!raw || raw->size() != e.size) return refuse("entry " + e.name + " does not inflate");
            content = std::move(*raw);
        } else {
            content = std::string(stored);
        }
        // emplace leaves an existing name alone and reports false, which is how duplicates are
        // caught.
        if (!pack.files_.emplace(e.name, std::move(content)).second) return refuse("entry " + e.name + " twice");
    }
    return pack;
}

std::optional<PackFile> PackFile::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return parse(s.str());
}

// Index and contents grow side by side in the same order, as parse expects. Entries need distinct
// names that pass validName, or parse will refuse the result.
std::string PackFile::write(const std::vector<Entry>& entries) {
    std::string head(Magic), body;
    put(head, entries.size(), 4);
    for (const Entry& e : entries) {
        const std::string stored = e.deflated ? Deflate::compress(e.bytes) : e.bytes;
        put(head, e.name.size(), 2);
        head += e.name;
        put(head, e.deflated ? 1 : 0, 1);
        put(head, stored.size(), 4);
        put(head, e.bytes.size(), 4);
        body += stored;
    }
    return head + body;
}

// The pointer leads into this pack's own map, so it must not outlive the pack.
const std::string* PackFile::find(const std::string& name) const {
    auto it = files_.find(name);
    return it == files_.end() ? nullptr : &it->second;
}

}  // namespace zup
