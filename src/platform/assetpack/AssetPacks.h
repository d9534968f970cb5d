#pragma once
// Store-delivered asset packs in our own form: a pack is a folder (for the
// part pack, "zuppart") under a configured source location, delivered file by
// file into the install folder at a set speed with byte progress. Delivery
// resumes where a failed or cancelled one stopped; a finished pack appears
// whole (it is assembled in "<name>.partial" and renamed). Over mobile data
// the player must consent first. State changes and progress arrive through
// MainQueue::pump.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/phone/MainQueue.h"

namespace zup {

enum class PackStatus { NotInstalled, WaitingForConsent, Downloading, Completed, Failed, Canceled };
enum class ConsentReply { Accept, Decline, NoAnswer };

struct PackState {
    PackStatus status = PackStatus::NotInstalled;
    std::uint64_t downloadedBytes = 0;
    std::uint64_t totalBytes = 0;
    std::string error;
    /// 0..1; 0 while the size is unknown.
    float progress() const { return totalBytes ? float(double(downloadedBytes) / double(totalBytes)) : 0.0f; }
};

struct AssetPackSettings {
    std::filesystem::path source;  ///< holds one folder per pack
    double bytesPerSecond = 64.0 * 1024 * 1024;
    double tickSeconds = 0.05;
    bool onMobileData = false;
    ConsentReply consentReply = ConsentReply::Accept;
    /// Set: the next delivery attempt fails after this many bytes (one-shot).
    std::optional<std::uint64_t> failAfterBytes;
};

class AssetPacks {
public:
    using StateHandler = std::function<void(const std::string& pack, const PackState& state)>;

    AssetPacks(std::filesystem::path installFolder, MainQueue& queue = MainQueue::shared(), AssetPackSettings settings = {});
    ~AssetPacks();

    /// The process-wide packs, installed under "assetpacks" in the shared app
    /// root, on the shared queue; settings().source must be set before a request.
    static AssetPacks& shared();

    AssetPackSettings& settings() { return settings_; }

    /// Starts or resumes delivering a pack; nothing for one already complete or
    /// under way. Fails (state Failed) for an unknown pack or a bad name.
    void request(const std::string& pack);
    /// Stops a delivery; what arrived is kept for a later request.
    void cancel(const std::string& pack);
    /// Deletes an installed or partial pack; false when it could not.
    bool remove(const std::string& pack);
    PackState state(const std::string& pack) const;
    /// The folder of a complete pack; none otherwise.
    std::optional<std::filesystem::path> location(const std::string& pack) const;

    /// Asks the player whether packs may download over mobile data; an accept
    /// lets waiting packs go on. No answer at all for ConsentReply::NoAnswer.
    void askMobileDataConsent(std::function<void(bool accepted)> done);

    /// Adds a handler for state changes and progress; returns an id.
    int addStateHandler(StateHandler handler);
    void removeStateHandler(int id);

private:
    struct Delivery;
    void start(const std::string& pack);
    void tick();
    void scheduleTick();
    void set(const std::string& pack, Delivery& d, PackStatus status, std::string error = {});
    void notify(const std::string& pack, const PackState& state);

    std::filesystem::path install_;
    MainQueue& queue_;
    AssetPackSettings settings_;
    std::map<std::string, std::unique_ptr<Delivery>> deliveries_;
    std::map<int, StateHandler> handlers_;
    int nextId_ = 1;
    bool consented_ = false;
    bool tickPending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zup
