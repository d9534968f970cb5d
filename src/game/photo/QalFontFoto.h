#pragma once
// The photo panels' font holder ("QalFoto/FontFoto"): {"judul": {"nama": ..., "reguler": "fonts/A.ttf"}}.
#include <memory>
#include <string>

#include "platform/core/Resources.h"
#include "platform/ui/Font.h"

namespace zup::game {

class QalFontFoto final : public Asset {
public:
    static constexpr const char* PATH = "QalFoto/FontFoto";
    std::shared_ptr<Font> judul;
    static std::shared_ptr<QalFontFoto> dariJson(const std::string& json, const std::string& folderKonten);
    /// The holder from the resources, none (logged once) when missing.
    static std::shared_ptr<QalFontFoto> Muat();
};

}  // namespace zup::game
