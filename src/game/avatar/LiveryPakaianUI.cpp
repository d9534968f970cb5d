#include "game/avatar/LiveryPakaianUI.h"

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/LiveryPakaianLoader.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/fs/Files.h"
#include "platform/gallery/Gallery.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageOps.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

AvatarCustomizer* LiveryPakaianUI::riderLokal() const {
    for (AvatarCustomizer* a : findObjectsOfType<AvatarCustomizer>())
        if (!a->lewatiMuatSimpanan && !a->rpcDiterima) return a;
    return nullptr;
}

void LiveryPakaianUI::tulisStatus(const std::string& s) {
    if (Text* t = status.get()) t->setText(s);
    Log::info("[LiveryPakaian] " + s);
}

void LiveryPakaianUI::OpenPanel() {
    AvatarCustomizer* rider = riderLokal();
    LiveryPakaianLoader* l = rider ? loader(*rider) : nullptr;
    const auto id = l ? l->GetCurrentItemID() : std::nullopt;
    const MotorPartType tipe = std::string(namaAkar()) == "ZUP_LiveryBaju" ? MotorPartType::Atasan : MotorPartType::Bawahan;
    if (!id || rider->JenisAtur(tipe, *id) != 2) {
        tulisStatus(!id ? "Belum pakai outfit" : "Outfit ini tidak bisa dipasang livery");
        ClosePanel();
        return;
    }
    itemId_ = *id;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    terkunci_ = !(db && db->IsItemOwned(*id, ""));
    if (GameObject* p = panel.get()) p->setActive(true);
    tulisStatus(terkunci_ ? PESAN_BELUM_PUNYA : "Livery " + *id);
}

void LiveryPakaianUI::ClosePanel() {
    if (GameObject* p = panel.get()) p->setActive(false);
}

void LiveryPakaianUI::kirim(const char* rpc, const std::string& id, const std::string* jpeg) {
    AvatarCustomizer* rider = riderLokal();
    BikeNetView* view = rider ? BikeNetView::of(rider->gameObject()) : nullptr;
    if (!view || !view->isMine()) return;
    NetArray args{NetValue(id)};
    if (jpeg) args.emplace_back(std::vector<uint8_t>(jpeg->begin(), jpeg->end()));
    view->sendToOthers(rpc, args);
}

bool LiveryPakaianUI::SimpanGambar(const Image& gambar) {
    if (itemId_.empty() || terkunci_) return false;
    const std::string id = itemId_;
    auto png = ImageCodec::encodePng(gambar);
    const std::string path = berkas(id);
    if (!png || path.empty() || !Files::writeAll(path, *png)) {
        tulisStatus("Gagal menyimpan livery");
        return false;
    }
    // The key follows the file: a key never points at a picture that is not there.
    PreferenceStore::shared().setString(kunci(id), "1");
    ZupSimpanPrefs::Minta();
    if (AvatarCustomizer* rider = riderLokal()) {
        if (LiveryPakaianLoader* l = loader(*rider)) {
            const Image balik = ImageOps::flipVertical(gambar);
            auto t = std::make_shared<Texture2D>(balik.width, balik.height);
            if (t->loadRawTextureData(balik.pixels)) {
                t->apply();
                l->Simpan(id, t);
            }
        }
    }
    if (auto jpeg = ImageCodec::encodeJpeg(gambar, kualitasJpeg)) kirim(rpcPasang(), id, &*jpeg);
    tulisStatus("Livery tersimpan");
    return true;
}

void LiveryPakaianUI::ResetLivery() {
    if (itemId_.empty() || terkunci_) return;
    const std::string id = itemId_;
    PreferenceStore::shared().deleteKey(kunci(id));
    ZupSimpanPrefs::Minta();
    Files::remove(berkas(id));
    if (AvatarCustomizer* rider = riderLokal())
        if (LiveryPakaianLoader* l = loader(*rider)) l->ResetTexture(id);
    kirim(rpcReset(), id, nullptr);
    tulisStatus("Livery dihapus");
}

void LiveryPakaianUI::Bangun(Transform& kanvas) {
    RectTransform* akar = ui::kotak(kanvas, namaAkar(), {0, 0}, {1, 1});
    (void)akar;
    Transform* akarT = kanvas.find(namaAkar());
    // The UI builders hand back the UI image type, which this file cannot name next to
    // the picture type: the panel is found by its name instead.
    ui::gambar(*akarT, "Panel", {0.3f, 0.25f}, {0.7f, 0.75f}, ZupTemaUI::Kartu(Color{0.1f, 0.12f, 0.16f, 0.95f}));
    Transform& p = *akarT->find("Panel");
    status = ui::teks(p, "Status", {0.05f, 0.7f}, {0.95f, 0.9f}, "", 34, ZupTemaUI::Teks(Color::white()));
    const Color warna = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1});
    Ref<LiveryPakaianUI> self = this;
    ui::tombol(p, "Pilih", {0.05f, 0.1f}, {0.32f, 0.3f}, "Pilih", warna, [self] {
        Gallery::shared().pickImage("Livery", "image/*", [self](const std::string& path) {
            LiveryPakaianUI* ui = self.get();
            if (!ui || path.empty()) return;
            if (auto img = Gallery::loadImage(path, 1024)) ui->SimpanGambar(*img);
        });
    });
    ui::tombol(p, "Reset", {0.36f, 0.1f}, {0.64f, 0.3f}, "Reset", warna, [self] {
        if (auto* ui = self.get()) ui->ResetLivery();
    });
    ui::tombol(p, "Tutup", {0.68f, 0.1f}, {0.95f, 0.3f}, "Tutup", warna, [self] {
        if (auto* ui = self.get()) ui->ClosePanel();
    });
    panel = &p.gameObject();
    p.gameObject().setActive(false);
}

LiveryPakaianLoader* AtasanLiveryManagerUI::loader(AvatarCustomizer& a) const { return a.getComponent<AtasanLiveryLoader>(); }
std::string AtasanLiveryManagerUI::kunci(const std::string& id) const { return AtasanLiveryLoader::GetPrefKey(id); }
std::string AtasanLiveryManagerUI::berkas(const std::string& id) const {
    auto p = AtasanLiveryLoader::GetFilePath(id);
    return p ? p->string() : std::string();
}
LiveryPakaianLoader* BawahanLiveryManagerUI::loader(AvatarCustomizer& a) const { return a.getComponent<BawahanLiveryLoader>(); }
std::string BawahanLiveryManagerUI::kunci(const std::string& id) const { return BawahanLiveryLoader::GetPrefKey(id); }
std::string BawahanLiveryManagerUI::berkas(const std::string& id) const {
    auto p = BawahanLiveryLoader::GetFilePath(id);
    return p ? p->string() : std::string();
}

}  // namespace zup::game
