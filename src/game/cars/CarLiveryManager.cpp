#include "game/cars/CarLiveryManager.h"

#include <algorithm>
#include <new>

#include "game/avatar/LiveryPakaianLoader.h"
#include "game/cars/CarLiveryLoader.h"
#include "game/cars/CarUi.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/paint/LiveryPart.h"
#include "game/paint/MotorLiveryLoader.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "game/paint/LiveryGaleri.h"
#include "platform/gallery/Gallery.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"

namespace zup::game {

namespace {

using mobil::aktif;

std::string fmt(std::string_view pola, auto&&... args) {
    return TextFormat::format(Culture::invariant(), pola, std::forward<decltype(args)>(args)...);
}

std::optional<std::filesystem::path> berkas(const std::string& car, LiveryType t) {
    return AppFolders::shared().join(AppFolder::Data, CarLiveryLoader::NamaFile(car, t));
}

}  // namespace

void CarLiveryManager::awake() { Instance = this; }

void CarLiveryManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

GameObject* CarLiveryManager::CurrentCar() const { return mobil::diToko(); }

std::string CarLiveryManager::CurrentCarID() const { return mobil::idDiToko(); }

void CarLiveryManager::status(const std::string& s) {
    if (Text* t = statusText.get()) t->setText(s);
}

void CarLiveryManager::pratinjau(const std::shared_ptr<Texture2D>& tex) {
    RawImage* img = previewImage.get();
    if (!img) return;
    // An empty preview stays dark instead of a white block.
    img->setColor(tex ? Color{1, 1, 1, 1} : Color{0.1f, 0.11f, 0.14f, 1});
    if (!tex) {
        img->setTexture(nullptr);
        return;
    }
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(tex->width()) * tex->height() * 4);
    for (const Color32& c : tex->getPixels32()) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    img->setTexture(UiTexture::create(tex->width(), tex->height(), std::move(rgba), "LiveryMobilPreview"));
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
    for (size_t i = wadah->childCount(); i-- > 0;) destroyImmediate(&wadah->getChild(i)->gameObject());
    GameObject* car = CurrentCar();
    const GameObject* templat = partButtonPrefab.get();
    if (!car || !templat) return;
    std::vector<LiveryType> sudah;
    for (const LiveryPart* p : car->getComponentsInChildren<LiveryPart>(true)) {
        const LiveryType type = p->type;
        if (std::find(sudah.begin(), sudah.end(), type) != sudah.end()) continue;
        GameObject* b = instantiate(*templat, wadah, false);
        if (!b) continue;
        b->setName("Slot_" + std::string(NamaLivery(type)));
        b->setActive(true);
        std::string label(NamaLivery(type));
        std::replace(label.begin(), label.end(), '_', ' ');
        if (Text* t = b->getComponentInChildren<Text>(true)) t->setText(label);
        auto ikon = std::find_if(partIcons.begin(), partIcons.end(), [&](const LiveryIconData& d) { return d.type == type && d.icon; });
        if (ikon != partIcons.end()) {
            Image* img = nullptr;
            if (Transform* c = b->transform().find("Image")) img = c->gameObject().getComponent<Image>();
            if (!img)
                if (auto semua = b->getComponentsInChildren<Image>(true); semua.size() > 1) img = semua[1];
            if (img) {
                img->gameObject().setActive(true);
                img->setSprite(ikon->icon);
            }
        }
        if (Button* btn = b->getComponent<Button>()) {
            Ref<CarLiveryManager> self = this;
            btn->onClick().addListener([self, type] {
                if (CarLiveryManager* m = self.get()) m->OnPartClicked(type);
            });
        }
        // Each button pops in a little after the one before.
        b->transform().setLocalScale(Vector3{0, 0, 0});
        UiTween::scale(b->transform(), {1, 1, 1}, 0.3f)->setEase(Ease::OutBack).setDelay(0.05f * static_cast<float>(sudah.size()));
        sudah.push_back(type);
    }
}

void CarLiveryManager::CloseAllMenus() {
    aktif(mainLiveryPanel, false);
    aktif(uploadPanel, false);
    aktif(modPanelToHide, true);
    currentTexture.reset();
    RefreshCarVisuals();
}

void CarLiveryManager::OnBackFromMainLivery() {
    aktif(mainLiveryPanel, false);
    aktif(modPanelToHide, true);
}

void CarLiveryManager::OnPartClicked(LiveryType type) {
    currentType = type;
    aktif(uploadPanel, true);
    status("Custom: " + std::string(NamaLivery(type)));
    currentTexture.reset();
    pratinjau(nullptr);
    isDeletedMode = false;
    LoadPreviewExisting();
}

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
    currentTexture = tex;
    pratinjau(tex);
}

void CarLiveryManager::OnUploadButtonClicked() {
    if (Gallery::shared().isBusy()) return;
    startRoutine(OpenGalleryWithSafeguards());
}

Routine CarLiveryManager::OpenGalleryWithSafeguards() {
    currentTexture.reset();
    co_await nextFrame();
    bool diizinkan = false;
    co_await MintaAksesGaleri(diizinkan);
    if (!diizinkan) {
        status("❌ Akses galeri ditolak. Aktifkan manual di Settings HP.");
        co_return;
    }
    co_await nextFrame();
    Ref<CarLiveryManager> self = this;
    const bool terbuka = Gallery::shared().pickImage("Pilih Livery Mobil", "image/*", [self](const std::string& path) {
        CarLiveryManager* s = self.get();
        if (path.empty()) return;
        if (!s || !s->isActiveAndEnabled()) {
            Log::warning("[CarLivery] Gambar dipilih saat menu livery mobil tidak aktif, diabaikan.");
            return;
        }
        s->startRoutine(s->ProcessPickedImage(path));
    });
    if (!terbuka) {
        Log::error("[CarLivery] ❌ GetImageFromGallery FAIL: picker tidak terbuka");
        status("❌ Gagal buka galeri (custom ROM issue?)");
    }
}

Routine CarLiveryManager::ProcessPickedImage(std::string path) {
    if (const auto ukuran = Files::size(path); ukuran && *ukuran > kBatasBerkas) {
        status(fmt("❌ File terlalu besar ({0:F1} MB). Maks 8 MB.", static_cast<double>(*ukuran) / 1024.0 / 1024.0));
        co_return;
    }
    co_await nextFrame();
    ImageSize sisi{};
    if (auto s = Gallery::imageSize(path)) {
        sisi = *s;
    } else {
        Log::warning("[CarLivery] GetImageProperties gagal: " + path);
    }
    if (sisi.width > kBatasSisi || sisi.height > kBatasSisi) {
        status(fmt("❌ Gambar terlalu besar ({0}x{1}). Maks {2}x{3}.", sisi.width, sisi.height, kBatasSisi, kBatasSisi));
        co_return;
    }
    co_await nextFrame();
    currentTexture.reset();
    co_await nextFrame();
    std::shared_ptr<Texture2D> tex;
    try {
        auto img = Gallery::loadImage(path, kSisiSimpan);
        if (img && img->valid()) tex = TeksturDariPiksel(img->width, img->height, img->pixels);
    } catch (const std::bad_alloc& e) {
        Log::error("[CarLivery] 💥 OOM decode: " + std::string(e.what()));
        status("❌ Memori HP penuh. Coba gambar lebih kecil.");
        co_return;
    } catch (const std::exception& e) {
        Log::error("[CarLivery] Decode error: " + std::string(e.what()));
        status("❌ Error load gambar");
        co_return;
    }
    if (!tex) {
        status("❌ Gagal load gambar (rusak / format tidak didukung)");
        co_return;
    }
    tex->setName("LiveryMobilPilihan");
    currentTexture = tex;
    co_await nextFrame();
    pratinjau(tex);
    ApplyToCar(tex);
}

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
    if (isDeletedMode) {
        Log::info("[CarLivery] Save diabaikan, part sudah reset.");
    } else if (!path) {
        status("❌ Gagal simpan gambar");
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
        if (Files::exists(*path)) Files::remove(*path);
        prefs.setString(kunci, GarageLiveryManager::NILAI_DEFAULT);
    }
    ZupSimpanPrefs::Minta();
    aktif(uploadPanel, false);
    aktif(mainLiveryPanel, true);
    RefreshCarVisuals();
}

void CarLiveryManager::OnResetButtonClicked() {
    const std::string car = CurrentCarID();
    GameObject* mobil = CurrentCar();
    if (!mobil || car.empty()) return;
    isDeletedMode = true;
    if (const auto path = berkas(car, currentType); path && Files::exists(*path)) Files::remove(*path);
    PreferenceStore& prefs = PreferenceStore::shared();
    if (const std::string kunci = CarLiveryLoader::Kunci(car, currentType); prefs.hasKey(kunci)) {
        prefs.deleteKey(kunci);
        ZupSimpanPrefs::Minta();
    }
    currentTexture.reset();
    pratinjau(nullptr);
    for (LiveryPart* p : mobil->getComponentsInChildren<LiveryPart>(true))
        if (p->type == currentType) CarLiveryLoader::ApplyTexture(*p, p->originalTexture);
    status("Reset ke bawaan pabrik");
}

void CarLiveryManager::OnBackFromUpload() {
    aktif(uploadPanel, false);
    aktif(mainLiveryPanel, true);
    RefreshCarVisuals();
}

void CarLiveryManager::RefreshCarVisuals() {
    GameObject* car = CurrentCar();
    if (!car) return;
    if (CarLiveryLoader* l = car->getComponentInChildren<CarLiveryLoader>(true)) l->InitAndLoad(CurrentCarID());
}

}  // namespace zup::game
