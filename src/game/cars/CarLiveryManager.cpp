/*
 * Runs the slot list and the picture screen for the car on show. Opening a slot sets currentType
 * and loads its saved picture; a gallery pick is processed in a coroutine and tried on the car
 * without being saved. Save writes the file and the key, Reset removes both, and going back
 * reloads the car from what is stored. The car is looked up anew in each step, because the one on
 * show can change between them.
 */
#include "game/cars/CarLiveryManager.h"

#include <algorithm>

#include "game/cars/CarLiveryLoader.h"
#include "game/cars/CarUi.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/paint/LiveryPart.h"
#include "game/paint/LiveryToko.h"
#include "game/paint/MotorLiveryLoader.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/gallery/Gallery.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

using mobil::aktif;

// The texts are matched by position, so an entry added or moved here has to follow the field order
// of LiveryTokoTeks.
const LiveryTokoTeks TEKS{
    "Pilih Livery Mobil",
    nullptr,
    "[CarLivery] Gambar dipilih saat menu livery mobil tidak aktif, diabaikan.",
    "[CarLivery] ❌ GetImageFromGallery FAIL: picker tidak terbuka",
    nullptr,
    nullptr,
    "[CarLivery] GetImageProperties gagal: ",
    nullptr,
    nullptr,
    "[CarLivery] 💥 OOM decode: {0}",
    "[CarLivery] Decode error: {0}",
    "❌ Memori HP penuh. Coba gambar lebih kecil.",
    "❌ Gagal load gambar (rusak / format tidak didukung)",
    "LiveryMobilPilihan",
};

// Empty when the data folder gives no path; callers test for that before touching a file.
std::optional<std::filesystem::path> berkas(const std::string& car, LiveryType t) {
    return AppFolders::shared().join(AppFolder::Data, CarLiveryLoader::NamaFile(car, t));
}

}  // namespace

void CarLiveryManager::awake() { Instance = this; }

void CarLiveryManager::onDestroy() {
    // Clears the shared pointer only if it still names this object, so a newer manager that has
    // taken over stays registered.
    if (Instance.get() == this) Instance.reset();
}

GameObject* CarLiveryManager::CurrentCar() const { return mobil::diToko(); }

std::string CarLiveryManager::CurrentCarID() const { return mobil::idDiToko(); }

void CarLiveryManager::status(const std::string& s) {
    if (Text* t = statusText.get()) t->setText(s);
}

void CarLiveryManager::pratinjau(const std::shared_ptr<Texture2D>& tex) {
    // An empty preview stays dark instead of a white block.
    static const Color gelap{0.1f, 0.11f, 0.14f, 1};
    LiveryToko::Pratinjau(previewImage.get(), tex, "LiveryMobilPreview", &gelap);
}

void CarLiveryManager::OpenMainLiveryMenu() {
    if (!CurrentCar()) {
        Log::warning("[CarLivery] Ga ada mobil aktif (buka shop mobil dulu).");
        return;
    }
    aktif(modPanelToHide, false);
    aktif(mainLiveryPanel, true);
    aktif(uploadPanel, false);
    GenerateButtons();
}

void CarLiveryManager::GenerateButtons() {
    Transform* wadah = buttonContainer.get();
    if (!wadah) return;
    // Runs from the last child down, as each immediate destroy shortens the list and a forward
    // loop would skip children. The test lowers i before the body, so three children give 2, 1, 0.
    for (size_t i = wadah->childCount(); i-- > 0;) destroyImmediate(&wadah->getChild(i)->gameObject());
    GameObject* car = CurrentCar();
    const GameObject* templat = partButtonPrefab.get();
    if (!car || !templat) return;
    std::vector<LiveryType> sudah;
    for (const LiveryPart* p : car->getComponentsInChildren<LiveryPart>(true)) {
        const LiveryType type = p->type;
        // Several surfaces can share a slot type; the first one seen makes the button and the rest
        // are passed over.
        if (std::find(sudah.begin(), sudah.end(), type) != sudah.end()) continue;
        GameObject* b = instantiate(*templat, wadah, false);
        if (!b) continue;
        Ref<CarLiveryManager> self = this;
        LiveryToko::IsiTombol(*b, type, partIcons, [self, type] {
            if (CarLiveryManager* m = self.get()) m->OnPartClicked(type);
        }, 0.05f * static_cast<float>(sudah.size()));
        // Added after the button is filled, so the factor passed above is 0 for the first button,
        // 0.05 for the second and 0.1 for the third.
        sudah.push_back(type);
    }
}

void CarLiveryManager::CloseAllMenus() {
    aktif(mainLiveryPanel, false);
    aktif(uploadPanel, false);
    aktif(modPanelToHide, true);
    // Drops the picture being tried and reloads the car, so a choice that was not saved disappears
    // from it.
    currentTexture.reset();
    RefreshCarVisuals();
}

void CarLiveryManager::OnBackFromMainLivery() {
    aktif(mainLiveryPanel, false);
    aktif(modPanelToHide, true);
}

void CarLiveryManager::OnPartClicked(LiveryType type) {
    // Set before anything else, because loading, trying on, saving and resetting all work on
    // currentType.
    currentType = type;
    aktif(uploadPanel, true);
    status("Custom: " + std::string(NamaLivery(type)));
    // Emptied before the saved picture is loaded, so a slot with none does not show or save the
    // picture of the slot opened before it.
    currentTexture.reset();
    pratinjau(nullptr);
    isDeletedMode = false;
    LoadPreviewExisting();
}

// Each early return leaves the preview dark and currentTexture null, as OnPartClicked set them.
void CarLiveryManager::LoadPreviewExisting() {
    const std::string car = CurrentCarID();
    if (!CurrentCar() || car.empty()) return;
    const PreferenceStore& prefs = PreferenceStore::shared();
    const std::string kunci = CarLiveryLoader::Kunci(car, currentType);
    if (!prefs.hasKey(kunci)) return;
    const auto path = GarageLiveryManager::ResolveLiveryPath(prefs.getString(kunci));
    if (!path || !Files::exists(*path)) return;
    const auto bytes = Files::readAll(*path);
    auto tex = bytes ? MotorLiveryLoader::BuatGambar(*bytes, std::string(NamaLivery(currentType))) : nullptr;
    if (!tex) return;
    // Held as the current picture too, so Save without a new pick writes this picture again
    // instead of taking the default branch.
    currentTexture = tex;
    pratinjau(tex);
}

void CarLiveryManager::OnUploadButtonClicked() {
    if (Gallery::shared().isBusy()) return;
    startRoutine(OpenGalleryWithSafeguards());
}

Routine CarLiveryManager::OpenGalleryWithSafeguards() {
    currentTexture.reset();
    Ref<CarLiveryManager> self = this;
    co_await LiveryToko::BukaGaleri(*this, TEKS, [self](const std::string& s) {
        if (CarLiveryManager* m = self.get()) m->status(s);
    }, [self](const std::string& path) {
        // The picked image gets a routine of its own on the manager; if the manager is gone by
        // then, the path is dropped.
        if (CarLiveryManager* m = self.get()) m->startRoutine(m->ProcessPickedImage(path));
    });
}

Routine CarLiveryManager::ProcessPickedImage(std::string path) {
    Ref<CarLiveryManager> self = this;
    // Lives in the coroutine's frame, so it stays valid while Proses is awaited.
    LiveryToko::Hasil hasil;
    co_await LiveryToko::Proses(std::move(path), TEKS, kSisiSimpan, [self](const std::string& s) {
        if (CarLiveryManager* m = self.get()) m->status(s);
    }, currentTexture, hasil);
    if (!hasil.tex) co_return;
    co_await nextFrame();
    pratinjau(hasil.tex);
    // ApplyToCar asks for the car again, since the one on show may have changed or gone during the
    // waits.
    ApplyToCar(hasil.tex);
}

// Puts one shared texture on every surface of the current slot, for show only; file and key stay
// untouched.
void CarLiveryManager::ApplyToCar(const std::shared_ptr<Texture2D>& tex) {
    GameObject* car = CurrentCar();
    if (!car || !tex) return;
    for (LiveryPart* p : car->getComponentsInChildren<LiveryPart>(true))
        if (p->type == currentType) CarLiveryLoader::ApplyTexture(*p, tex);
}

void CarLiveryManager::OnSaveButtonClicked() {
    const std::string car = CurrentCarID();
    if (!CurrentCar() || car.empty()) return;
    PreferenceStore& prefs = PreferenceStore::shared();
    const std::string kunci = CarLiveryLoader::Kunci(car, currentType);
    const auto path = berkas(car, currentType);
    // Reset has already removed the file and the key, so this case writes neither and only closes
    // the screen.
    if (isDeletedMode) {
        Log::info("[CarLivery] Save diabaikan, part sudah reset.");
    } else if (!path) {
        status("❌ Gagal simpan gambar");
        // Failures return before the panels change, so the picture screen stays open with its
        // message.
        return;
    } else if (currentTexture) {
        // The new picture replaces the old file whole; the key follows only once it is written,
        // so a failed write keeps the old picture and its key.
        const auto png = GarageLiveryManager::PngDari(*currentTexture);
        if (!png || !Files::writeAll(*path, *png)) {
            Log::error("[CarLivery] Simpan gambar gagal: " + path->string());
            status("❌ Gagal simpan gambar");
            return;
        }
        prefs.setString(kunci, CarLiveryLoader::NamaFile(car, currentType));
    } else {
        // With no picture the file goes, but the key stays with the default value. The loader
        // therefore still finds a key and switches the surface on, unlike after a reset.
        if (Files::exists(*path)) Files::remove(*path);
        prefs.setString(kunci, GarageLiveryManager::NILAI_DEFAULT);
    }
    ZupSimpanPrefs::Minta();
    aktif(uploadPanel, false);
    aktif(mainLiveryPanel, true);
    // Loads from storage again, so the car shows what was really saved and not just the picture in
    // memory.
    RefreshCarVisuals();
}

void CarLiveryManager::OnResetButtonClicked() {
    const std::string car = CurrentCarID();
    GameObject* mobil = CurrentCar();
    if (!mobil || car.empty()) return;
    // Tells Save that this slot is already cleared; opening a slot from the list lowers the flag
    // again.
    isDeletedMode = true;
    if (const auto path = berkas(car, currentType); path && Files::exists(*path)) Files::remove(*path);
    PreferenceStore& prefs = PreferenceStore::shared();
    // Writing out the preferences is asked for only when there was a key to delete.
    if (const std::string kunci = CarLiveryLoader::Kunci(car, currentType); prefs.hasKey(kunci)) {
        prefs.deleteKey(kunci);
        ZupSimpanPrefs::Minta();
    }
    currentTexture.reset();
    pratinjau(nullptr);
    // The originals go straight onto the surfaces, so the car changes at once without a reload.
    for (LiveryPart* p : mobil->getComponentsInChildren<LiveryPart>(true))
        if (p->type == currentType) CarLiveryLoader::ApplyTexture(*p, p->originalTexture);
    status("Reset ke bawaan pabrik");
}

void CarLiveryManager::OnBackFromUpload() {
    aktif(uploadPanel, false);
    aktif(mainLiveryPanel, true);
    // Puts the stored look back over a picture that was tried on but not saved.
    RefreshCarVisuals();
}

void CarLiveryManager::RefreshCarVisuals() {
    GameObject* car = CurrentCar();
    if (!car) return;
    // An empty id makes the loader return early, leaving the surfaces as they are.
    if (CarLiveryLoader* l = car->getComponentInChildren<CarLiveryLoader>(true)) l->InitAndLoad(CurrentCarID());
}

}  // namespace zup::game
