#pragma once
// The makers' news file: fetched at every start of the lobby, it may show a
// popup with a title and a message, offer the update link, and below the
// file's minimum version hold the game behind a gate that only opens the link.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game {

struct NewsData {
    std::string latestVersion, title, message, updateLink, minVersion;
    bool showPopup = false;

    /// None when the text is not a JSON object; missing or mistyped keys keep their defaults.
    static std::optional<NewsData> DariJson(std::string_view json);
};

class NewsManager : public Behaviour {
public:
    static constexpr const char* PENGHALANG = "PenghalangWajibUpdate";
    /// The news file is small; a larger answer is refused.
    static constexpr uint64_t BATAS_BERKAS = 64 * 1024;

    std::string newsUrl;
    Ref<GameObject> newsPopupPanel;
    Ref<Text> titleText, messageText;
    Ref<Button> btnUpdateAtauTutup;

    /// Whether the last check found the running version below the file's minimum.
    static bool WajibUpdate() { return _wajibUpdate; }
    /// -1 when a is older than b, 1 when newer, 0 when equal or undecidable.
    static int BandingVersi(std::string_view a, std::string_view b);
    /// The number at the front of one version part (at most 18 digits); -1 without a leading digit.
    static int64_t AngkaDepan(std::string_view bagian);
    /// The running version the file is compared with.
    static std::string VersiJalan();

    /// Handles the fetched text as a check does after a successful download.
    void TerimaBerita(std::string_view teks);
    void MunculinPopup(const NewsData& data);
    void PasangPenghalang();

    void start() override;
    static void reset() { _wajibUpdate = false; }

private:
    Routine CekBeritaOnline();
    std::string AlamatDenganAcak() const;

    static inline bool _wajibUpdate = false;
};

}  // namespace zup::game
