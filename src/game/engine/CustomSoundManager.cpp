/*
 * Stores one audio file per save id in saveFolder and puts the decoded clip on an audio source. A
 * pick runs from pick through ProcessSelectedAudio, which checks the file, to StorePickedRoutine,
 * which decodes, stores and plays it. Later loads go from FindCustomFile to LoadAudioRoutine, and
 * resets delete the stored files and put the built-in clip back. All of these agree on the file
 * name, the save id directly followed by a supported extension, so the suffixes ".baru" and
 * ".rusak" hide a file from every look-up. Decoding is waited for in routines, so results arrive
 * later through the done callback.
 */
#include "game/engine/CustomSoundManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "game/engine/AdvancedEngineAudio.h"
#include "game/shell/GlobalUIManager.h"
#include "platform/audio/AudioClipRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/fs/AppFolders.h"
#include "platform/gallery/Gallery.h"
#include "platform/log/Log.h"

namespace zup::game {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, so the bytes of non-ASCII names have to pass
    // through unsigned char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool iequals(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

// Without a UI manager the message goes to the log, so callers need not check for one.
void popupGalat(const std::string& text) {
    if (GlobalUIManager* ui = GlobalUIManager::Instance.get())
        ui->ShowErrorMessage(text);
    else
        Log::warning("[SoundUpload] " + text);
}

// The stored files of a save id: its name with a supported extension in any case.
std::vector<fs::path> storedFiles(const std::string& folder, const std::string& saveId) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (folder.empty() || saveId.empty() || !fs::is_directory(folder, ec)) return out;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // The id is matched with its case, and a name no longer than the id has no extension left
        // to test.
        if (name.size() <= saveId.size() || name.compare(0, saveId.size(), saveId) != 0) continue;
        // The whole rest of the name must be an extension. For the id "bike", "bike.MP3" counts,
        // while "bike_a.mp3" (rest "_a.mp3") and "bike.mp3.baru" do not, so one bike's layers
        // never mix with its single sound.
        if (CustomSoundManager::IsSupportedExtension(name.substr(saveId.size())) && e.is_regular_file(ec))
            out.push_back(e.path());
    }
    return out;
}

void report(const CustomSoundManager::Hasil& done, bool ok, const std::string& text) {
    if (done) done(ok, text);
}

}  // namespace

void CustomSoundManager::awake() {
    // An instance that does not get the singleton stops here and keeps an empty saveFolder, with
    // which it finds no files and stores none.
    if (!claimSingleton(Instance, this)) return;
    saveFolder = DefaultFolder();
}

void CustomSoundManager::onDestroy() {
    // Only the registered instance clears the reference; a duplicate being destroyed must not
    // unregister the working one.
    if (Instance.get() == this) Instance.reset();
}

// The dot belongs to the extension: ".Mp3" is accepted, "mp3" is not.
bool CustomSoundManager::IsSupportedExtension(std::string_view extension) {
    if (extension.empty()) return false;
    return std::any_of(SUPPORTED_EXTENSIONS.begin(), SUPPORTED_EXTENSIONS.end(),
                       [&](std::string_view e) { return iequals(e, extension); });
}

std::string CustomSoundManager::GetAudioTypeFor(std::string_view path) {
    const std::string p = lower(path);
    if (p.ends_with(".mp3")) return "MPEG";
    if (p.ends_with(".wav")) return "WAV";
    if (p.ends_with(".ogg")) return "OGGVORBIS";
    return "UNKNOWN";
}

std::string CustomSoundManager::DefaultFolder() {
    auto data = AppFolders::shared().folder(AppFolder::Data);
    if (!data) return {};
    const fs::path folder = *data / FOLDER;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The outcome is judged by whether the folder exists now, not by the creation's error code, so
    // a folder from an earlier run is fine and a plain file of that name gives an empty result.
    return fs::is_directory(folder, ec) ? folder.string() : std::string{};
}

std::string CustomSoundManager::FindStoredFile(const std::string& folder, const std::string& saveId) {
    const std::vector<fs::path> files = storedFiles(folder, saveId);
    // Extensions are the outer loop, so the order of SUPPORTED_EXTENSIONS decides and not the
    // directory's order: with both an .ogg and an .mp3 stored, the .mp3 is returned.
    for (std::string_view ext : SUPPORTED_EXTENSIONS)
        for (const fs::path& f : files)
            if (iequals(f.filename().string().substr(saveId.size()), ext)) return f.string();
    return {};
}

std::string CustomSoundManager::FindCustomFile(const std::string& saveId) const { return FindStoredFile(saveFolder, saveId); }

bool CustomSoundManager::HasCustomEngineLayer(const std::string& motorId, std::string_view layer) const {
    return !FindCustomFile(motorId + "_" + std::string(layer)).empty();
}

AudioLoadLimits CustomSoundManager::Limits() {
    AudioLoadLimits l;
    l.maxFileBytes = MAX_BYTES;
    return l;
}

void CustomSoundManager::PickAndApplyEngineLayer(const std::string& motorId, std::string_view layer,
                                                 AudioSourceComponent* source, Hasil done) {
    pick(motorId + "_" + std::string(layer), source, std::move(done));
}

void CustomSoundManager::PickAndApplyCustomSound(const std::string& motorId, AudioSourceComponent* source, Hasil done) {
    pick(motorId, source, std::move(done));
}

void CustomSoundManager::pick(const std::string& saveId, AudioSourceComponent* source, Hasil done) {
    // The picker may answer long after this call, when the manager or the source is already gone.
    // The callback therefore holds Refs and tests self before using it.
    Ref<CustomSoundManager> self = this;
    Ref<AudioSourceComponent> target = source;
    const bool opened = Gallery::shared().pickFile("audio/*", [self, target, saveId, done](const std::string& path) {
        if (path.empty()) return report(done, false, "Batal milih suara.");
        if (self) self->ProcessSelectedAudio(path, saveId, target.get(), done);
    });
    if (!opened) report(done, false, "Batal milih suara.");
}

// The cheap checks come first and each one ends with a report, so nothing is decoded or written
// for a file that is refused here.
void CustomSoundManager::ProcessSelectedAudio(const std::string& pickedPath, const std::string& saveId,
                                              AudioSourceComponent* source, Hasil done) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(pickedPath, ec);
    if (ec || size < 1) return report(done, false, "File audio kosong / ga kebaca. Coba file lain ya.");
    // Exactly 10,485,760 bytes still passes. A file of 15,728,640 bytes is refused and shown as
    // "15.0 MB".
    if (size > MAX_BYTES) {
        char mb[32];
        std::snprintf(mb, sizeof mb, "%.1f", static_cast<double>(size) / 1048576.0);
        return report(done, false,
                      std::string("File kegedean (") + mb + " MB, maks 10 MB).\nPakai potongan suara pendek / kompres dulu ya.");
    }
    const std::string ext = fs::path(pickedPath).extension().string();
    if (!IsSupportedExtension(ext))
        return report(done, false,
                      "Format " + (ext.empty() ? std::string("(tanpa ekstensi)") : ext) +
                          " belum didukung.\nPakai MP3, WAV, atau OGG ya. Suara lama ga diapa-apain.");
    if (saveFolder.empty()) return report(done, false, "Error Copy File: folder suara tidak bisa dibuat");
    auto target = safeJoin(saveFolder, saveId + ext);
    // The temporary name keeps the real extension in the middle ("id.mp3.baru"), so a copy left
    // behind by an interrupted run is not taken for a stored sound.
    auto temp = safeJoin(saveFolder, saveId + ext + ".baru");
    if (!target || !temp) return report(done, false, "Error Copy File: nama file tidak sah");
    startRoutine(StorePickedRoutine(pickedPath, saveId, *target, *temp, source, std::move(done)));
}

// Strings and paths are taken by value because the routine goes on after its caller has returned;
// references would dangle at the first wait.
Routine CustomSoundManager::StorePickedRoutine(std::string pickedPath, std::string saveId, fs::path target, fs::path temp,
                                               Ref<AudioSourceComponent> source, Hasil done) {
    // Decode before storing: a file that does not play must not replace the stored sound.
    std::shared_ptr<AudioClipRequest> request = AudioClipRequest::start(pickedPath, Limits());
    // The predicate holds a raw pointer; the shared request in this routine's frame keeps it valid
    // through the wait.
    AudioClipRequest* r = request.get();
    co_await waitUntil([r] { return r->isDone(); });
    std::shared_ptr<AudioClip> clip = request->clip();
    if (!clip) {
        Log::warning("[SoundUpload] Gagal decode audio: " + request->error());
        popupGalat("❌ FILE CORRUPT! Mesin suara ga bisa muter file ini. Coba file lain ya.");
        report(done, false, "File audio kaga valid/corrupt!");
        co_return;
    }
    // Copy beside the old file, then rename: a failed copy leaves the stored sound as it was.
    std::error_code ec;
    fs::copy_file(pickedPath, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, target, ec);
    if (ec) {
        // The cleanup has its own error code so that the message below still names the copy or
        // rename that failed.
        std::error_code ignored;
        fs::remove(temp, ignored);
        report(done, false, "Error Copy File: " + ec.message());
        co_return;
    }
    // The new file may have another extension than the old one. If an old .mp3 stayed beside a new
    // .ogg, FindStoredFile would go on returning the .mp3. This runs only after the rename, when
    // the new sound is already in place.
    for (const fs::path& old : storedFiles(saveFolder, saveId))
        if (old.filename() != target.filename()) fs::remove(old, ec);
    // The source may have gone during the decoding; the file is stored all the same, success is
    // reported, and a later load picks it up.
    if (source) {
        clip->setName(std::string(CUSTOM_PREFIX) + saveId);
        source->setClip(clip);  // the previous player's clip goes with its last holder
        source->setLoop(true);
        // On an inactive object the clip is only assigned, not played.
        if (source->gameObject().activeInHierarchy()) source->play();
    }
    Log::info("[SoundUpload] suara custom dimuat: " + target.string());
    report(done, true, "Suara Knalpot Berhasil Diganti!");
}

// "id.mp3" becomes "id.mp3.rusak", which storedFiles skips. If the rename fails the file is
// deleted instead, and ec then holds the result of that removal, so true means the file is out of
// the way by either means.
bool CustomSoundManager::SetAside(const std::string& path) {
    std::error_code ec;
    fs::rename(path, path + ".rusak", ec);
    if (ec) fs::remove(path, ec);
    Log::warning("[SoundUpload] suara custom tidak bisa diputar, disisihkan: " + path);
    return !ec;
}

// A missing file is shown to the player in a popup, while a file that does not decode is only
// logged, set aside and reported through done.
Routine CustomSoundManager::LoadAudioRoutine(std::string path, Ref<AudioSourceComponent> source, Hasil done) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        const std::string error = "file tidak ditemukan: " + path;
        Log::warning("[SoundUpload] Gagal Load Suara: " + error);
        popupGalat("❌ ERROR BACA: " + error);
        report(done, false, "Gagal meload suara: " + error);
        co_return;
    }
    std::shared_ptr<AudioClipRequest> request = AudioClipRequest::start(path, Limits());
    AudioClipRequest* r = request.get();
    co_await waitUntil([r] { return r->isDone(); });
    std::shared_ptr<AudioClip> clip = request->clip();
    if (!clip) {
        // A stored file that no longer plays is moved out of the way once, so the
        // next scene starts on the built-in sound without a message.
        Log::warning("[SoundUpload] Gagal decode audio: " + request->error());
        SetAside(path);
        report(done, false, "File audio kaga valid/corrupt!");
        co_return;
    }
    if (source) {
        clip->setName(std::string(CUSTOM_PREFIX) + clip->name());
        source->setClip(clip);  // the previous player's clip goes with its last holder
        source->setLoop(true);
        if (source->gameObject().activeInHierarchy()) source->play();
    }
    Log::info("[SoundUpload] suara custom dimuat: " + path);
    report(done, true, "Suara Knalpot Berhasil Diganti!");
}

void CustomSoundManager::LoadCustomSoundIfExist(const std::string& saveId, AudioSourceComponent* source) {
    const std::string file = FindCustomFile(saveId);
    // Every call starts a routine of its own, so the layers of one engine load side by side and
    // may finish in any order.
    if (!file.empty()) startRoutine(LoadAudioRoutine(file, source, nullptr));
}

void CustomSoundManager::LoadEngineLayersIfExist(const std::string& motorId, AdvancedEngineAudio* engine) {
    if (!engine) return;
    for (std::string_view layer : AdvancedEngineAudio::LAYER_NAMES)
        if (AudioSourceComponent* s = engine->GetLayerSource(layer)) LoadCustomSoundIfExist(motorId + "_" + std::string(layer), s);
}

void CustomSoundManager::ResetToDefaultSound(const std::string& saveId, AudioSourceComponent* source,
                                             std::shared_ptr<AudioClip> builtIn, Pesan done) {
    bool deleted = false;
    std::error_code ec;
    // The removal stands before the || so that it runs for every file; the other way round, the
    // loop would stop deleting after the first success. Files set aside as ".rusak" are not listed
    // and stay.
    for (const fs::path& f : storedFiles(saveFolder, saveId)) deleted = fs::remove(f, ec) || deleted;
    if (source) {
        source->setClip(std::move(builtIn));
        if (source->gameObject().activeInHierarchy()) source->play();
    }
    if (done) done(deleted ? "Knalpot dikembalikan ke standar pabrik!" : "Motor ini emang masih standar.");
}

void CustomSoundManager::ResetEngineLayer(const std::string& motorId, std::string_view layer, AudioSourceComponent* source,
                                          std::shared_ptr<AudioClip> builtIn, Pesan done) {
    ResetToDefaultSound(motorId + "_" + std::string(layer), source, std::move(builtIn), std::move(done));
}

void CustomSoundManager::ResetAllEngineLayers(const std::string& motorId, AdvancedEngineAudio* engine, Pesan done) {
    if (!engine) return;
    // The layers are reset without a callback, so the caller gets one closing message instead of
    // one per layer.
    for (std::string_view layer : AdvancedEngineAudio::LAYER_NAMES)
        if (AudioSourceComponent* s = engine->GetLayerSource(layer))
            ResetEngineLayer(motorId, layer, s, engine->GetFactoryClip(layer), nullptr);
    if (done) done("Semua suara engine dikembalikan ke standar!");
}

void CustomSoundLoader::start() { startRoutine(muat()); }

// The bare bike id is the save id here, so this finds what PickAndApplyCustomSound stored and not
// the files of single layers. The fields are read after the wait, which lets other code fill them
// in during the first second.
Routine CustomSoundLoader::muat() {
    co_await waitSeconds(1);
    if (motorIDString.empty() || !targetAudioSource) {
        Log::warning("⚠️ [SOUND LOADER] Motor " + gameObject().name() + " kaga di-setting bener!");
        co_return;
    }
    if (CustomSoundManager* m = CustomSoundManager::Instance.get()) {
        Log::info("🔊 [SOUND LOADER] Motor " + motorIDString + " lagi nyari knalpot custom...");
        m->LoadCustomSoundIfExist(motorIDString, targetAudioSource.get());
    } else {
        Log::error("❌ [FATAL] CustomSoundManager kaga ada di Scene ini!");
    }
}

}  // namespace zup::game
