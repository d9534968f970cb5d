/*
 * Works out which saved quality level may take effect, holding it to an optional limit shared by
 * the whole process. The limit is read on each levelTersimpan() call, and the stored preference is
 * left unchanged.
 */
#include "platform/render/PengaturGrafisPlatform.h"

#include <algorithm>

#include "platform/prefs/PreferenceStore.h"
#include "platform/render/QualityLevel.h"

namespace zup {
namespace {
std::optional<int>& batas() {
    static std::optional<int> b;
    return b;
}
}  // namespace

void PengaturGrafisPlatform::setBatasAwal(int level) { batas() = std::clamp(level, 0, QualityLevel::kLevels - 1); }

std::optional<int> PengaturGrafisPlatform::batasAwal() { return batas(); }

std::optional<int> PengaturGrafisPlatform::levelTersimpan() {
    PreferenceStore& p = PreferenceStore::shared();
    // KUNCI_SETTING wins when both keys exist; KUNCI_QUALITY is only a fallback.
    const char* kunci = p.hasKey(KUNCI_SETTING) ? KUNCI_SETTING : p.hasKey(KUNCI_QUALITY) ? KUNCI_QUALITY : nullptr;
    if (!kunci) return std::nullopt;
    int level = std::clamp(p.getInt(kunci, 0), 0, QualityLevel::kLevels - 1);
    if (batas()) level = std::min(level, *batas());
    return level;
}

void PengaturGrafisPlatform::reset() { batas().reset(); }

}  // namespace zup
