#pragma once
// The language table: every visible text is written in Indonesian and
// passed through T(); the table (resource "ZupBahasa", one row a line,
// tab-separated Indonesian, English, Filipino, Malay; "#" lines are
// comments; a literal backslash-n is a line break) gives the other
// languages. The choice is kept under "ZUP_BAHASA".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/text/TextFormat.h"

namespace zup {
class Transform;
}

namespace zup::game {

class ZupBahasa {
public:
    static constexpr const char* KUNCI_PREF = "ZUP_BAHASA";
    static constexpr const char* SUMBER = "ZupBahasa";
    static constexpr int JUMLAH_BAHASA = 4;  // Indonesian, English, Filipino, Malay

    /// The text in the current language; the text itself when it is empty, the
    /// language is Indonesian, or the table has no non-empty entry for it.
    static std::string T(std::string_view teks);
    /// T(pattern) with "{0}", "{1}"... filled in the device's culture.
    template <class... Args>
    static std::string F(std::string_view pola, Args&&... args) {
        return FDaftar(pola, std::vector<FormatArg>{FormatArg(std::forward<Args>(args))...});
    }
    static std::string FDaftar(std::string_view pola, const std::vector<FormatArg>& args);
    /// A text of several lines: whole when the table holds it whole, else line by
    /// line (trimmed, a leading "- " kept), joined with line feeds.
    static std::string TBaris(std::string_view teks);

    /// Index of the current language (0 Indonesian, 1 English, 2 Filipino, 3 Malay);
    /// loads the table and the stored choice on first use.
    static int Index();
    /// Display name of the current language.
    static std::string NamaSekarang();
    /// Display name of a language; empty for an index out of range.
    static std::string Nama(int index);
    /// Next language, wrapping after the last: stored, registered texts re-translated, OnGanti raised.
    static void Berikutnya();
    /// Switches to a language (out of range is refused and logged); same effects as Berikutnya.
    static void Atur(int index);

    /// Raised after the language changed.
    static inline Event<> OnGanti;

    /// Registers every text under a UI root (inactive ones too) whose text is a key of the
    /// table, so it follows later language changes; translates it at once outside
    /// Indonesian. An absent root does nothing; a text registered twice counts once.
    static void Daftar(Transform* root);

    /// @name Registered texts (what Daftar builds on)
    /// A registered text is re-translated from its Indonesian key on every change;
    /// `tulis` sets the shown text. Returns an id for Lepas.
    ///@{
    static int DaftarTeks(std::string kunci, std::function<void(const std::string&)> tulis);
    static void Lepas(int id);
    ///@}

    /// True when the text is a key (Indonesian column) of the loaded table.
    static bool AdaKunci(std::string_view teks);
    /// Replaces the table with rows parsed from text (the resource's format); returns the row count.
    static int MuatTeks(std::string_view tabel);
    /// Forgets the table, the choice and the registered texts (tests).
    static void reset();

private:
    static void pastikanMuat();
    static void gantiKe(int index);
};

}  // namespace zup::game
