/*
 * Tidies a text when asked, formats it into pola and shows it on the object's own Text.
 */
#include "game/shell/ZupTeksPola.h"

#include "game/shell/ZupBahasa.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Text.h"

namespace zup::game {

void ZupTeksPola::Tulis(const std::string& teks) {
    Text* t = gameObject().getComponent<Text>();
    if (!t) return;
    std::string isi = teks;
    // With polaAlternatif empty no text is exempt from tidying.
    if (rapikanNamaPart && Rapikan && (polaAlternatif.empty() || !StringUtil::contains(teks, polaAlternatif))) isi = Rapikan(teks);
    t->setText(pola.empty() ? isi : ZupBahasa::F(pola, isi));
}

}  // namespace zup::game
