/*
 * Delivers packs by copying files from a source folder in timed slices, all driven by tasks on the
 * main queue. A request leads to start, which measures what is already on disk and picks the first
 * status. Each tick then copies a slice for the packs that are downloading and queues the next
 * tick while work remains. The status held in a pack's delivery entry steers everything: changing
 * it is enough to stop the copying. Handlers hear of status changes and progress from the same
 * calls that make them.
 */
#include "platform/assetpack/AssetPacks.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup {

namespace fsys = std::filesystem;

namespace {

// The path is relative to the pack's folder, so one item can be joined to both the source and the
// partial folder.
struct FileItem {
    fsys::path relative;
    std::uint64_t size = 0;
};

// An error while walking ends the list with what was found so far, and a missing folder gives an
// empty list. Sorting fixes the copy order, since directory iteration promises none.
std::vector<FileItem> listTree(const fsys::path& root) {
    std::vector<FileItem> out;
    std::error_code ec;
    for (fsys::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        out.push_back({fsys::relative(it->path(), root, typeEc), static_cast<std::uint64_t>(it->file_size(typeEc))});
    }
    std::sort(out.begin(), out.end(), [](const FileItem& a, const FileItem& b) { return a.relative < b.relative; });
    return out;
}

// No size counts as zero bytes, so a file not yet begun needs no case of its own when resuming.
std::uint64_t sizeOr0(const fsys::path& file) { return Files::size(file).value_or(0); }

// ".partial" is reserved because "a.partial" is the folder in which pack "a" is assembled.
bool plainPackName(const std::string& pack) {
    return !pack.empty() && pack.find('/') == std::string::npos && pack.find(".partial") == std::string::npos;
}

}  // namespace

struct AssetPacks::Delivery {
    PackState state;
    std::vector<FileItem> files;
    // Counts bytes copied since the latest start, whereas state.downloadedBytes also includes what
    // earlier attempts left on disk.
    std::uint64_t attemptBytes = 0;
};

AssetPacks::AssetPacks(fsys::path installFolder, MainQueue& queue, AssetPackSettings settings)
    : install_(std::move(installFolder)), queue_(queue), settings_(std::move(settings)) {}

AssetPacks::~AssetPacks() { *alive_ = false; }

AssetPacks& AssetPacks::shared() {
    static AssetPacks packs(AppFolders::shared().root() / "assetpacks");
    return packs;
}

int AssetPacks::addStateHandler(StateHandler handler) {
    handlers_[nextId_] = std::move(handler);
    return nextId_++;
}

void AssetPacks::removeStateHandler(int id) { handlers_.erase(id); }

void AssetPacks::notify(const std::string& pack, const PackState& state) {
    // Handlers are called from a copy, so one may add or remove handlers during the round. A
    // handler removed meanwhile is still called this once.
    std::vector<StateHandler> copy;
    for (const auto& [id, fn] : handlers_) copy.push_back(fn);
    for (const auto& fn : copy)
        if (fn) fn(pack, state);
}

void AssetPacks::set(const std::string& pack, Delivery& d, PackStatus status, std::string error) {
    // The new status is stored before handlers run, so one that asks for the state sees it. The
    // default empty error clears the message of an earlier failure.
    d.state.status = status;
    d.state.error = std::move(error);
    if (status == PackStatus::Failed) Log::warning("[AssetPack] " + pack + " failed: " + d.state.error);
    notify(pack, d.state);
}

void AssetPacks::request(const std::string& pack) {
    auto& slot = deliveries_[pack];
    if (!slot) slot = std::make_unique<Delivery>();
    PackStatus status = slot->state.status;
    // Failed and canceled packs pass this check, so a retry is simply another request.
    if (status == PackStatus::Downloading || status == PackStatus::WaitingForConsent || status == PackStatus::Completed) return;
    start(pack);
}

void AssetPacks::start(const std::string& pack) {
    Delivery& d = *deliveries_[pack];
    d.attemptBytes = 0;
    auto target = plainPackName(pack) ? safeJoin(install_, pack) : std::nullopt;
    auto source = plainPackName(pack) ? safeJoin(settings_.source, pack) : std::nullopt;
    if (!target || !source) return set(pack, d, PackStatus::Failed, "bad pack name");
    // A pack installed in an earlier run is recognised by its folder alone and completes without
    // copying.
    if (fsys::is_directory(*target)) {
        d.files = listTree(*target);
        d.state.totalBytes = d.state.downloadedBytes = 0;
        for (const auto& f : d.files) d.state.totalBytes += f.size;
        d.state.downloadedBytes = d.state.totalBytes;
        return set(pack, d, PackStatus::Completed);
    }
    if (!fsys::is_directory(*source)) return set(pack, d, PackStatus::Failed, "pack not found");

    d.files = listTree(*source);
    fsys::path partial = install_ / (pack + ".partial");
    d.state.totalBytes = d.state.downloadedBytes = 0;
    for (const auto& f : d.files) {
        d.state.totalBytes += f.size;
        // Progress resumes from disk: with files of 100 and 60 bytes and partial ones of 100 and
        // 20, it starts at 120 of 160. The minimum stops an overlong partial file from counting
        // beyond its source size.
        d.state.downloadedBytes += std::min(f.size, sizeOr0(partial / f.relative));
    }
    if (settings_.onMobileData && !consented_) return set(pack, d, PackStatus::WaitingForConsent);
    set(pack, d, PackStatus::Downloading);
    scheduleTick();
}

void AssetPacks::cancel(const std::string& pack) {
    auto it = deliveries_.find(pack);
    if (it == deliveries_.end()) return;
    PackStatus status = it->second->state.status;
    // Nothing is unscheduled here; tick passes over packs that are not downloading.
    if (status == PackStatus::Downloading || status == PackStatus::WaitingForConsent) set(pack, *it->second, PackStatus::Canceled);
}

bool AssetPacks::remove(const std::string& pack) {
    if (!plainPackName(pack)) return false;
    // Canceling before the entry is erased lets handlers hear that a running delivery ended.
    cancel(pack);
    deliveries_.erase(pack);
    std::error_code ec;
    fsys::remove_all(install_ / pack, ec);
    fsys::remove_all(install_ / (pack + ".partial"), ec);
    return !ec;
}

PackState AssetPacks::state(const std::string& pack) const {
    auto it = deliveries_.find(pack);
    if (it != deliveries_.end()) return it->second->state;
    PackState out;
    // With no delivery entry the disk decides, so a pack from an earlier run reads as completed.
    // This walks its folder on each call.
    if (plainPackName(pack) && fsys::is_directory(install_ / pack)) {
        for (const auto& f : listTree(install_ / pack)) out.totalBytes += f.size;
        out.downloadedBytes = out.totalBytes;
        out.status = PackStatus::Completed;
    }
    return out;
}

std::optional<fsys::path> AssetPacks::location(const std::string& pack) const {
    if (state(pack).status != PackStatus::Completed) return std::nullopt;
    return install_ / pack;
}

void AssetPacks::askMobileDataConsent(std::function<void(bool)> done) {
    if (settings_.consentReply == ConsentReply::NoAnswer) return;
    bool accepted = settings_.consentReply == ConsentReply::Accept;
    std::weak_ptr<bool> alive = alive_;
    queue_.post([this, alive, accepted, done = std::move(done)] {
        if (alive.expired()) return;
        if (accepted) {
            // Must be set before start, which checks it and would otherwise put the pack back to
            // waiting. After a decline, waiting packs keep waiting.
            consented_ = true;
            for (auto& [pack, d] : deliveries_)
                if (d->state.status == PackStatus::WaitingForConsent) start(pack);
        }
        if (done) done(accepted);
    });
}

void AssetPacks::scheduleTick() {
    // One queued tick serves all packs. A second one would copy extra slices and exceed the set
    // speed.
    if (tickPending_) return;
    tickPending_ = true;
    std::weak_ptr<bool> alive = alive_;
    queue_.post(
        [this, alive] {
            // The weak pointer expires with this object, so a task still queued afterwards returns
            // without touching it.
            if (alive.expired()) return;
            // Cleared before tick runs, or the tick could not queue its successor.
            tickPending_ = false;
            tick();
        },
        settings_.tickSeconds);
}

void AssetPacks::tick() {
    bool more = false;
    for (auto& [pack, dp] : deliveries_) {
        Delivery& d = *dp;
        if (d.state.status != PackStatus::Downloading) continue;
        fsys::path source = settings_.source / pack;
        fsys::path partial = install_ / (pack + ".partial");
        // Each downloading pack gets its own budget. The default settings give 64 MiB * 0.05,
        // about 3.36 million bytes a tick; the floor of one byte keeps very low speeds moving.
        auto budget = static_cast<std::uint64_t>(std::max(1.0, settings_.bytesPerSecond * settings_.tickSeconds));
        bool failed = false;
        for (const auto& f : d.files) {
            if (budget == 0 || failed) break;
            std::uint64_t have = sizeOr0(partial / f.relative);
            // The existence test matters for empty files: zero of zero bytes looks finished, yet
            // the file must still be created by opening it below.
            if (have >= f.size && Files::exists(partial / f.relative)) continue;
            std::uint64_t n = std::min(budget, f.size - have);
            // With a limit of 1000 and 900 bytes copied, at most 100 more are taken, so the
            // failure falls exactly on the limit.
            if (settings_.failAfterBytes) n = std::min(n, *settings_.failAfterBytes - std::min(*settings_.failAfterBytes, d.attemptBytes));
            std::string chunk(static_cast<std::size_t>(n), '\0');
            std::ifstream in(source / f.relative, std::ios::binary);
            in.seekg(static_cast<std::streamoff>(have));
            in.read(chunk.data(), static_cast<std::streamsize>(n));
            Files::makeDirectories((partial / f.relative).parent_path());
            std::ofstream out(partial / f.relative, std::ios::binary | std::ios::app);
            // Only bytes really read are appended, so the partial file's length stays a true
            // resume point. A short read also sets the stream's fail state, which ends the attempt
            // just below.
            out.write(chunk.data(), static_cast<std::streamsize>(in.gcount()));
            if (!in || !out) {
                set(pack, d, PackStatus::Failed, "cannot copy " + f.relative.string());
                failed = true;
                break;
            }
            budget -= n;
            d.state.downloadedBytes += n;
            d.attemptBytes += n;
            if (settings_.failAfterBytes && d.attemptBytes >= *settings_.failAfterBytes) {
                // Cleared before handlers run, so a retry requested by one does not meet the same
                // limit.
                settings_.failAfterBytes.reset();
                set(pack, d, PackStatus::Failed, "network error");
                failed = true;
            }
        }
        if (failed) continue;
        if (d.state.downloadedBytes >= d.state.totalBytes) {
            std::error_code ec;
            Files::makeDirectories(partial);  // an empty pack still gets its folder
            // If the rename fails, the partial folder stays. A later request then counts its bytes
            // as downloaded, and the next tick goes straight to renaming again.
            fsys::rename(partial, install_ / pack, ec);
            if (ec) {
                set(pack, d, PackStatus::Failed, "cannot install: " + ec.message());
                continue;
            }
            set(pack, d, PackStatus::Completed);
            continue;
        }
        notify(pack, d.state);
        more = true;
    }
    if (more) scheduleTick();
}

}  // namespace zup
