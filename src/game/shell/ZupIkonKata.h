#pragma once
// Keyword-to-icon pairs that label rows pick their icon from, and the
// splitting of identifiers into words for labels.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

namespace zup::game {

struct ZupIkonKata {
    std::string kata;
    std::shared_ptr<Sprite> ikon;

    /// "KnalpotRacing_Pro" -> "Knalpot Racing Pro": underscores become spaces, a space goes
    /// before an upper-case letter that follows a character that is not upper case (unless
    /// one is there), repeated spaces collapse, the ends are trimmed. Empty stays empty.
    static std::string PecahKata(std::string_view teks);
    /// The icon of the first pair, in order, that has an icon and a non-empty word found in
    /// the lower-cased name; the fallback otherwise (also for no list or an empty name).
    static std::shared_ptr<Sprite> Cari(const std::vector<ZupIkonKata>* daftar, std::string_view nama,
                                        std::shared_ptr<Sprite> cadangan);
};

}  // namespace zup::game
