// Look codes: "Type:ID" lines and one "Atur:" line of adjust records, stored
// in look slots and received from other players' riders; with them the
// colour ("custom") and posture codes of single items.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/DataAtur.h"
#include "game/catalogue/MotorPartType.h"
#include "platform/text/NumberParse.h"
#include "platform/text/StringUtil.h"

using namespace zup;
using namespace zup::game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (line.rfind("Atur:", 0) == 0) {
            const DaftarAtur daftar = KodeAtur::Baca(line.substr(5));
            for (const auto& [id, d] : daftar) KodeAtur::Cari(daftar, id);
            // Every number written is a finite one the reader takes.
            const std::string kode = KodeAtur::Tulis(daftar);
            for (std::string_view entri : StringUtil::split(kode, ";")) {
                if (kode.empty()) break;
                const size_t sama = entri.rfind('=');
                if (sama == std::string_view::npos) std::abort();
                for (std::string_view t : StringUtil::split(entri.substr(sama + 1), ",")) {
                    auto v = NumberParse::parseFloat(t, Culture::invariant(), NumberStyle::Float);
                    if (!v || !std::isfinite(*v)) std::abort();
                }
            }
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            TipeDariNama(line.substr(0, colon));
            // An item id, a colour code ("C|FF8040|2") or a posture ("0.5|-1|...").
            const std::string_view id = line.substr(colon + 1);
            Color warna;
            int bahan = 0;
            AvatarCustomizer::BacaCustom(id, warna, bahan);
            AvatarCustomizer::BacaPostur(id);
        }
        start = end + 1;
    }
    return 0;
}
