#pragma once
// The home screen's carousel of the makers' pictures: a remote list of up to ten
// picture addresses, a disk cache that survives restarts (the list text, the
// downloaded bytes, and wide pictures already shrunk as raw pixels), and a
// rotation with a short cross-fade. The player can step and close it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace zup::game {

struct BannerConfig {
    float interval = 0;
    std::vector<std::string> urls;

    /// None when the text is not a JSON object (the reason in `galat`).
    static std::optional<BannerConfig> DariJson(std::string_view json, std::string* galat = nullptr);
};

class BannerCarousel : public Behaviour {
public:
    static constexpr uint64_t MAX_IMAGE_BYTES = 3 * 1024 * 1024;
    static constexpr size_t MAX_BANNERS = 10;
    static constexpr const char* FILE_CONFIG = "banner_config.json";
    static inline bool CacheBannerKecil = true;
    static inline bool BuangTextureSkip = true;

    std::string jsonUrl;
    bool useRemote = true;
    std::vector<std::shared_ptr<Sprite>> localBanners;
    Ref<GameObject> panelRoot;
    Ref<Image> bannerImage;
    Ref<Button> closeButton, nextButton, prevButton;
    float intervalSeconds = 3;
    bool autoShowOnStart = true;
    float fadeDuration = 0.2f;
    int lebarMaksBanner = 1440;

    void Open();
    void Close();
    void Next() { Step(1); }
    void Prev() { Step(-1); }

    /// FNV-1a over the text's UTF-16 units, as 8 upper-case hexadecimal digits.
    static std::string StableHash(std::string_view teks);
    /// The data folder's file of a name; none when the folder refuses it.
    static std::optional<std::filesystem::path> Berkas(const std::string& nama);
    std::string NamaImg(const std::string& url) const { return "banner_" + StableHash(url) + ".img"; }
    std::string NamaRaw(const std::string& url) const;
    /// Removes the cached pictures of addresses no longer listed; the count removed.
    int BuangCacheBannerLama(const std::vector<std::string>& urls) const;
    /// A raw small-cache file as a picture; none (and the file deleted) when it is not whole rows.
    std::shared_ptr<UiTexture> MuatCacheKecil(const std::filesystem::path& path) const;
    /// A picture wider than lebarMaksBanner brought to that width (writing the small cache when a path is given).
    std::shared_ptr<UiTexture> KecilkanBanner(const pixel::Image& gambar, const std::optional<std::filesystem::path>& raw,
                                              const std::string& nama) const;
    /// Takes a list text as a load does once fetched or read from the cache; the routine loads the pictures.
    Routine MuatDaftar(std::string teks);

    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return _sprites; }
    int Index() const { return _index; }
    float Tunggu() const { return _wait; }
    bool PanelTerbuka() const { return _panelOpened; }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    Routine LoadRemoteBanners();
    Routine AutoLoop();
    Routine FadeSwap(int i);
    /// Shows the panel now (the queue's turn).
    void BukaSekarang();
    void ShowBanner(int i);
    void SetBannerInstant(int i);
    void Step(int arah);
    void RestartAutoLoop();
    bool PanelTampil() const;
    GameObject* Panel() const;
    std::shared_ptr<UiTexture> SatuGambar(size_t urut, const std::string& url, bool& lanjut);

    std::vector<std::shared_ptr<Sprite>> _sprites;
    int _index = 0;
    RoutineHandle _autoLoop{}, _fade{};
    Ref<CanvasGroup> _cg;
    float _wait = 3;
    bool _panelOpened = false;
    bool _remote = false;
};

}  // namespace zup::game
