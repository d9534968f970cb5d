#pragma once
// The top and bottom clothing livery panels: pick a gallery picture for the
// worn garment, save it (file first, then its key) and tell the room, or reset.
// Panels live under the lobby's root canvas as "ZUP_LiveryBaju/Panel" and
// "ZUP_LiveryCelana/Panel".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace zup {
class GameObject;
class Text;
}  // namespace zup

namespace zup::game {

class AvatarCustomizer;
class LiveryPakaianLoader;

class LiveryPakaianUI : public Behaviour {
public:
    Ref<GameObject> panel;
    Ref<Text> status;
    int kualitasJpeg = 70;
    static inline const char* PESAN_BELUM_PUNYA = "Beli outfit ini dulu buat pasang livery";

    /// Opens the panel for the worn garment; stays closed (with a status text) when nothing
    /// is worn or the item takes no livery, opens locked when the item is not owned.
    void OpenPanel();
    void ClosePanel();
    bool Terkunci() const { return terkunci_; }
    /// Saves a picture for the worn garment: false when the file cannot be written (the old
    /// picture and key stay).
    bool SimpanGambar(int lebar, int tinggi, const std::vector<uint8_t>& rgba);
    void ResetLivery();
    /// Opens the gallery picker; the picked picture is saved for the worn garment.
    void PilihGambar();
    /// Builds the panel under a root canvas (object name "ZUP_LiveryBaju" / "ZUP_LiveryCelana").
    void Bangun(Transform& kanvas);

protected:
    virtual const char* namaAkar() const = 0;
    virtual const char* rpcPasang() const = 0;
    virtual const char* rpcReset() const = 0;
    virtual LiveryPakaianLoader* loader(AvatarCustomizer& avatar) const = 0;
    virtual std::string kunci(const std::string& id) const = 0;
    virtual std::string berkas(const std::string& id) const = 0;

private:
    AvatarCustomizer* riderLokal() const;
    void tulisStatus(const std::string& s);
    void kirim(const char* rpc, const std::string& id, const std::string* jpeg);
    std::string itemId_;
    bool terkunci_ = false;
};

class AtasanLiveryManagerUI : public LiveryPakaianUI {
public:
    static inline Ref<AtasanLiveryManagerUI> LocalInstance;
    void awake() override { LocalInstance = this; }

protected:
    const char* namaAkar() const override { return "ZUP_LiveryBaju"; }
    const char* rpcPasang() const override { return "RPC_ApplyAtasanLivery"; }
    const char* rpcReset() const override { return "RPC_ResetAtasanLivery"; }
    LiveryPakaianLoader* loader(AvatarCustomizer& avatar) const override;
    std::string kunci(const std::string& id) const override;
    std::string berkas(const std::string& id) const override;
};

class BawahanLiveryManagerUI : public LiveryPakaianUI {
public:
    static inline Ref<BawahanLiveryManagerUI> LocalInstance;
    void awake() override { LocalInstance = this; }

protected:
    const char* namaAkar() const override { return "ZUP_LiveryCelana"; }
    const char* rpcPasang() const override { return "RPC_ApplyBawahanLivery"; }
    const char* rpcReset() const override { return "RPC_ResetBawahanLivery"; }
    LiveryPakaianLoader* loader(AvatarCustomizer& avatar) const override;
    std::string kunci(const std::string& id) const override;
    std::string berkas(const std::string& id) const override;
};

}  // namespace zup::game
