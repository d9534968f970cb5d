/*
 * Runs a clothing livery panel from opening to saving, resetting and telling the room. OpenPanel
 * fixes the worn garment's id and its lock state, and both SimpanGambar and ResetLivery refuse to
 * act while that id is empty or locked. A save goes file, key, rider's texture, then network; a
 * reset drops the key before the file. The two derived panels differ just in the loader, key, path
 * and RPC names they supply, so the shared steps stay in the base class.
 */
#include "game/avatar/LiveryPakaianUI.h"

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/LiveryPakaianLoader.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/fs/Files.h"
#include "platform/gallery/Gallery.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"

namespace zup::game {

// Takes the first customizer with neither flag set, and gives null when there is none, so callers
// test the result before using it.
AvatarCustomizer* LiveryPakaianUI::riderLokal() const {
    for (AvatarCustomizer* a : findObjectsOfType<AvatarCustomizer>())
        if (!a->lewatiMuatSimpanan && !a->rpcDiterima) return a;
    return nullptr;
}

// The log line is written even when the label does not exist, for instance before Bangun has run.
void LiveryPakaianUI::tulisStatus(const std::string& s) {
    if (Text* t = status.get()) t->setText(s);
    Log::info("[LiveryPakaian] " + s);
}

void LiveryPakaianUI::OpenPanel() {
    AvatarCustomizer* rider = riderLokal();
    LiveryPakaianLoader* l = rider ? loader(*rider) : nullptr;
    const auto id = l ? l->GetCurrentItemID() : std::nullopt;
    const MotorPartType tipe = std::string(namaAkar()) == "ZUP_LiveryBaju" ? MotorPartType::Atasan : MotorPartType::Bawahan;
    // A filled id implies a rider, since it came through that rider's loader; testing it first
    // keeps the dereference valid.
    if (!id || rider->JenisAtur(tipe, *id) != 2) {
        tulisStatus(!id ? "Belum pakai outfit" : "Outfit ini tidak bisa dipasang livery");
        ClosePanel();
        return;
    }
    itemId_ = *id;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    // Without a database the ownership cannot be confirmed, so the panel opens locked.
    terkunci_ = !(db && db->IsItemOwned(*id, ""));
    if (GameObject* p = panel.get()) p->setActive(true);
    tulisStatus(terkunci_ ? PESAN_BELUM_PUNYA : "Livery " + *id);
}

void LiveryPakaianUI::ClosePanel() {
    if (GameObject* p = panel.get()) p->setActive(false);
}

// The id is the first argument; picture bytes follow only when jpeg is not null, which is how a
// reset message stays id-only. Nothing is sent for a view that is not ours.
void LiveryPakaianUI::kirim(const char* rpc, const std::string& id, const std::string* jpeg) {
    AvatarCustomizer* rider = riderLokal();
    BikeNetView* view = rider ? BikeNetView::of(rider->gameObject()) : nullptr;
    if (!view || !view->isMine()) return;
    NetArray args{NetValue(id)};
    if (jpeg) args.emplace_back(std::vector<uint8_t>(jpeg->begin(), jpeg->end()));
    view->sendToOthers(rpc, args);
}

bool LiveryPakaianUI::SimpanGambar(int lebar, int tinggi, const std::vector<uint8_t>& rgba) {
    if (itemId_.empty() || terkunci_) return false;
    const std::string id = itemId_;
    pixel::Image gambar;
    gambar.width = lebar;
    gambar.height = tinggi;
    gambar.pixels = rgba;
    auto png = gambar.valid() ? ImageCodec::encodePng(gambar) : std::nullopt;
    const std::string path = berkas(id);
    // A failed encode, an empty path and a failed write all leave here, before the key or the
    // rider's texture is touched.
    if (!png || path.empty() || !Files::writeAll(path, *png)) {
        tulisStatus("Gagal menyimpan livery");
        return false;
    }
    // The key follows the file: a key never points at a picture that is not there.
    PreferenceStore::shared().setString(kunci(id), "1");
    ZupSimpanPrefs::Minta();
    if (AvatarCustomizer* rider = riderLokal()) {
        if (LiveryPakaianLoader* l = loader(*rider)) l->Simpan(id, TeksturDariPiksel(lebar, tinggi, rgba));
    }
    // The room gets a JPEG while the disk keeps the PNG. A failed JPEG encode skips the message
    // but still counts as a successful save.
    if (auto jpeg = ImageCodec::encodeJpeg(gambar, kualitasJpeg)) kirim(rpcPasang(), id, &*jpeg);
    tulisStatus("Livery tersimpan");
    return true;
}

void LiveryPakaianUI::PilihGambar() {
    Ref<LiveryPakaianUI> self = this;
    Gallery::shared().pickImage("Livery", "image/*", [self](const std::string& path) {
        // The panel may be gone when the picker answers, so it is looked up again here. The
        // picture goes to the garment itemId_ holds at that moment, not when the picker was
        // opened.
        LiveryPakaianUI* ui = self.get();
        if (!ui || path.empty()) return;
        if (auto img = Gallery::loadImage(path, 1024)) ui->SimpanGambar(img->width, img->height, img->pixels);
    });
}

void LiveryPakaianUI::ResetLivery() {
    if (itemId_.empty() || terkunci_) return;
    const std::string id = itemId_;
    // The key goes before the file, the reverse of saving, so it does not outlive its picture.
    PreferenceStore::shared().deleteKey(kunci(id));
    ZupSimpanPrefs::Minta();
    Files::remove(berkas(id));
    if (AvatarCustomizer* rider = riderLokal())
        if (LiveryPakaianLoader* l = loader(*rider)) l->ResetTexture(id);
    kirim(rpcReset(), id, nullptr);
    tulisStatus("Livery dihapus");
}

LiveryPakaianLoader* AtasanLiveryManagerUI::loader(AvatarCustomizer& a) const { return a.getComponent<AtasanLiveryLoader>(); }
std::string AtasanLiveryManagerUI::kunci(const std::string& id) const { return AtasanLiveryLoader::GetPrefKey(id); }
std::string AtasanLiveryManagerUI::berkas(const std::string& id) const {
    auto p = AtasanLiveryLoader::GetFilePath(id);
    // A missing path becomes an empty string, which SimpanGambar treats as a failed save.
    return p ? p->string() : std::string();
}
LiveryPakaianLoader* BawahanLiveryManagerUI::loader(AvatarCustomizer& a) const { return a.getComponent<BawahanLiveryLoader>(); }
std::string BawahanLiveryManagerUI::kunci(const std::string& id) const { return BawahanLiveryLoader::GetPrefKey(id); }
std::string BawahanLiveryManagerUI::berkas(const std::string& id) const {
    auto p = BawahanLiveryLoader::GetFilePath(id);
    return p ? p->string() : std::string();
}

}  // namespace zup::game
