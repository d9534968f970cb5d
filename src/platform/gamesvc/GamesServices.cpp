#include "platform/gamesvc/GamesServices.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceFile.h"

namespace zup {

namespace fsys = std::filesystem;

const char* statusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
    }
    return "Unknown";
}

const char* statusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success: return "Success";
        case SavedGameStatus::AuthenticationError: return "AuthenticationError";
        case SavedGameStatus::BadInputError: return "BadInputError";
        case SavedGameStatus::InternalError: return "InternalError";
        case SavedGameStatus::TimeoutError: return "TimeoutError";
    }
    return "Unknown";
}

namespace {

bool validName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (unsigned char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                  c == '_' || c == '~';
        if (!ok) return false;
    }
    return name != "." && name != "..";
}

// Account ids are the platform's; escape everything but plain characters so
// distinct ids never share a folder.
std::string folderNameFor(const std::string& accountId) {
    std::string out;
    for (unsigned char c : accountId) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

bool parseInt(const std::string& text, std::int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::int64_t toMillis(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

}  // namespace

// One version of a saved game on disk: data and metadata in one file, so a
// commit replaces both at once.
struct GamesServices::Stored {
    std::string data;
    std::string description;
    double playedSeconds = 0.0;
    std::int64_t modifiedMs = 0;

    std::string encode() const {
        PreferenceEntries e;
        e["data"] = data;
        e["description"] = description;
        e["playedMs"] = std::to_string(static_cast<std::int64_t>(std::llround(playedSeconds * 1000.0)));
        e["modifiedMs"] = std::to_string(modifiedMs);
        return PreferenceFile::encode(e);
    }

    static std::optional<Stored> load(const fsys::path& file) {
        auto bytes = Files::readAll(file);
        if (!bytes) return std::nullopt;
        auto e = PreferenceFile::decode(*bytes);
        if (!e) {
            Log::warning("[GamesServices] unreadable saved game " + file.string());
            return std::nullopt;
        }
        auto text = [&](const char* key) {
            auto it = e->find(key);
            auto* s = it == e->end() ? nullptr : std::get_if<std::string>(&it->second);
            return s ? *s : std::string();
        };
        Stored out;
        out.data = text("data");
        out.description = text("description");
        std::int64_t playedMs = 0;
        if (!parseInt(text("playedMs"), playedMs) || !parseInt(text("modifiedMs"), out.modifiedMs)) {
            Log::warning("[GamesServices] unreadable saved game " + file.string());
            return std::nullopt;
        }
        out.playedSeconds = static_cast<double>(playedMs) / 1000.0;
        return out;
    }

    void apply(const SavedGameUpdate& update) {
        if (update.description) description = *update.description;
        if (update.playedSeconds) playedSeconds = *update.playedSeconds;
    }
};

GamesServices::GamesServices(fsys::path folder, MainQueue& queue, GamesServicesSettings settings)
    : folder_(std::move(folder)), queue_(queue), settings_(std::move(settings)) {}

GamesServices::~GamesServices() { *alive_ = false; }

GamesServices& GamesServices::shared() {
    static GamesServices services(AppFolders::shared().root() / "gamesvc");
    return services;
}

template <typename Fn>
void GamesServices::answer(Fn fn) {
    std::weak_ptr<bool> alive = alive_;
    queue_.post(
        [alive, fn = std::move(fn)]() mutable {
            if (!alive.expired()) fn();
        },
        settings_.answerDelaySeconds);
}

void GamesServices::activate(bool verbose) {
    activated_ = true;
    verbose_ = verbose;
}

void GamesServices::signIn(SignInStatus result, SignInDone done) {
    if (!settings_.account || settings_.account->id.empty()) result = SignInStatus::Canceled;
    if (verbose_) Log::info(std::string("[GamesServices] sign-in requested, answering ") + statusName(result));
    answer([this, result, done = std::move(done)] {
        if (result == SignInStatus::Success) signedIn_ = settings_.account;
        if (done) done(result);
    });
}

void GamesServices::signInSilently(SignInDone done) { signIn(settings_.silentResult, std::move(done)); }
void GamesServices::signInInteractively(SignInDone done) { signIn(settings_.interactiveResult, std::move(done)); }

void GamesServices::signOut() {
    signedIn_.reset();
    openHandles_.clear();
}

std::string GamesServices::userId() const { return signedIn_ ? signedIn_->id : std::string(); }
std::string GamesServices::displayName() const { return signedIn_ ? signedIn_->displayName : std::string(); }

std::optional<fsys::path> GamesServices::fileFor(const std::string& accountId, const std::string& name,
                                                 const char* suffix) const {
    if (accountId.empty() || !validName(name)) return std::nullopt;
    return safeJoin(folder_, folderNameFor(accountId) + "/" + name + suffix);
}

void GamesServices::openSavedGame(const std::string& name, DataSource, ConflictStrategy strategy, Opened done) {
    auto fail = [&](SavedGameStatus status) {
        answer([status, done] {
            if (done) done(status, std::nullopt);
        });
    };
    if (!signedIn_) return fail(SavedGameStatus::AuthenticationError);
    if (settings_.failNextOpen) {
        auto status = *settings_.failNextOpen;
        settings_.failNextOpen.reset();
        return fail(status);
    }
    auto file = fileFor(signedIn_->id, name, ".save");
    auto conflictFile = fileFor(signedIn_->id, name, ".conflict");
    if (!file || !conflictFile) return fail(SavedGameStatus::BadInputError);

    Stored current = Stored::load(*file).value_or(Stored{});
    if (auto other = Stored::load(*conflictFile)) {
        bool takeOther = false;
        switch (strategy) {
            case ConflictStrategy::UseLongestPlaytime:
                // Equal played time (the game never sets it): the newer one wins.
                takeOther = other->playedSeconds != current.playedSeconds ? other->playedSeconds > current.playedSeconds
                                                                          : other->modifiedMs > current.modifiedMs;
                break;
            case ConflictStrategy::UseMostRecentlySaved: takeOther = other->modifiedMs > current.modifiedMs; break;
            case ConflictStrategy::UseOriginal: takeOther = false; break;
            case ConflictStrategy::UseUnmerged: takeOther = true; break;
        }
        if (takeOther) {
            if (!Files::makeDirectories(file->parent_path()) || !Files::writeAll(*file, other->encode()))
                return fail(SavedGameStatus::InternalError);
            current = *other;
        }
        Files::remove(*conflictFile);
    }
    SavedGame game;
    game.name = name;
    game.description = current.description;
    game.playedSeconds = current.playedSeconds;
    game.lastModified = std::chrono::system_clock::time_point(std::chrono::milliseconds(current.modifiedMs));
    game.handle = nextHandle_++;
    openHandles_[game.handle] = {signedIn_->id, name};
    answer([game, done] {
        if (done) done(SavedGameStatus::Success, game);
    });
}

void GamesServices::readSavedGame(const SavedGame& game, Read done) {
    auto reply = [&](SavedGameStatus status, std::string data) {
        answer([status, data = std::move(data), done] {
            if (done) done(status, data);
        });
    };
    auto it = openHandles_.find(game.handle);
    if (!signedIn_) return reply(SavedGameStatus::AuthenticationError, {});
    if (it == openHandles_.end() || it->second.second != game.name) return reply(SavedGameStatus::BadInputError, {});
    if (settings_.failNextRead) {
        auto status = *settings_.failNextRead;
        settings_.failNextRead.reset();
        return reply(status, {});
    }
    auto file = fileFor(it->second.first, game.name, ".save");
    if (!file) return reply(SavedGameStatus::BadInputError, {});
    if (!Files::exists(*file)) return reply(SavedGameStatus::Success, {});
    auto stored = Stored::load(*file);
    if (!stored) return reply(SavedGameStatus::InternalError, {});
    reply(SavedGameStatus::Success, stored->data);
}

void GamesServices::commitSavedGame(const SavedGame& game, const SavedGameUpdate& update, std::string data,
                                    Committed done) {
    auto reply = [&](SavedGameStatus status, std::optional<SavedGame> result) {
        answer([status, result = std::move(result), done] {
            if (done) done(status, result);
        });
    };
    auto it = openHandles_.find(game.handle);
    if (it == openHandles_.end() || it->second.second != game.name) return reply(SavedGameStatus::BadInputError, std::nullopt);
    auto [accountId, name] = it->second;
    openHandles_.erase(it);
    if (!signedIn_ || signedIn_->id != accountId) return reply(SavedGameStatus::AuthenticationError, std::nullopt);
    if (settings_.failNextCommit) {
        auto status = *settings_.failNextCommit;
        settings_.failNextCommit.reset();
        return reply(status, std::nullopt);
    }
    auto file = fileFor(accountId, name, ".save");
    if (!file) return reply(SavedGameStatus::BadInputError, std::nullopt);
    Stored stored = Stored::load(*file).value_or(Stored{});
    stored.data = std::move(data);
    stored.apply(update);
    stored.modifiedMs = toMillis(std::chrono::system_clock::now());
    if (!Files::makeDirectories(file->parent_path()) || !Files::writeAll(*file, stored.encode()))
        return reply(SavedGameStatus::InternalError, std::nullopt);
    SavedGame result = game;
    result.description = stored.description;
    result.playedSeconds = stored.playedSeconds;
    result.lastModified = std::chrono::system_clock::time_point(std::chrono::milliseconds(stored.modifiedMs));
    result.handle = 0;
    reply(SavedGameStatus::Success, result);
}

bool GamesServices::injectConflict(const std::string& accountId, const std::string& name, const std::string& data,
                                   const SavedGameUpdate& update, std::chrono::system_clock::time_point modified) {
    auto file = fileFor(accountId, name, ".conflict");
    if (!file) return false;
    Stored other;
    other.data = data;
    other.apply(update);
    other.modifiedMs = toMillis(modified);
    return Files::makeDirectories(file->parent_path()) && Files::writeAll(*file, other.encode());
}

}  // namespace zup
