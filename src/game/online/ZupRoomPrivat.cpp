/*
 * Turns a room name and password into one network name and back into the name shown on screen.
 * Both inputs are tidied first, then a short hash of the two is joined to the name behind a
 * separator sign. Reading a name back relies on that sign and the length of what follows it. One
 * network name and its password are kept in memory for later lookups.
 */
#include "game/online/ZupRoomPrivat.h"

#include <cstdio>

#include "platform/crypto/Hash.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"

namespace zup::game {
namespace {

constexpr char16_t kTanda = u'\u00A7';

bool spasi(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00A0' || c == u'\u0085' || c == u'\u1680' ||
           (c >= u'\u2000' && c <= u'\u200A') || c == u'\u2028' || c == u'\u2029' || c == u'\u202F' ||
           c == u'\u205F' || c == u'\u3000';
}

std::u16string kecilkeBesar(const std::u16string& s) {
    return Utf16::fromUtf8(StringUtil::toUpperInvariant(Utf16::toUtf8(s)));
}

}  // namespace

std::string ZupRoomPrivat::RapiNama(const std::string* nama) {
    if (!nama || nama->empty()) return {};
    std::u16string s;
    // The separator is dropped from typed names, so the one NamaJaringan adds is the only one in
    // the result. This happens before trimming, so spaces next to a removed sign go too.
    for (char16_t c : Utf16::fromUtf8(*nama))
        if (c != kTanda && c != u'|') s += c;
    size_t a = 0, b = s.size();
    while (a < b && spasi(s[a])) ++a;
    while (b > a && spasi(s[b - 1])) --b;
    s = kecilkeBesar(s.substr(a, b - a));
    // The limit counts UTF-16 units and comes after upper-casing, so it holds for the final text.
    if (s.size() > 20) s.resize(20);
    return Utf16::toUtf8(s);
}

std::string ZupRoomPrivat::RapiPw(const std::string* pw) {
    if (!pw || pw->empty()) return {};
    std::u16string s;
    for (char16_t c : kecilkeBesar(Utf16::fromUtf8(*pw)))
        if (!spasi(c) && c != u'|' && c != kTanda) s += c;
    if (s.size() > 12) s.resize(12);
    return Utf16::toUtf8(s);
}

// The inputs are hashed as given, so callers must tidy them first or equal rooms get different
// names.
std::string ZupRoomPrivat::Sidik(const std::string& nama, const std::string& pw) {
    const Sha256Digest d = Hash::sha256(std::string(AWALAN) + "|" + nama + "|" + pw);
    char hex[11];
    // Five bytes give ten digits, and byte 10 becomes "0A". Each write ends with a terminator that
    // the next one overwrites, hence the 11 characters.
    for (int i = 0; i < 5; ++i) std::snprintf(hex + 2 * i, 3, "%02X", unsigned(d[size_t(i)]));
    return std::string(hex, 10);
}

std::string ZupRoomPrivat::NamaJaringan(const std::string& nama, const std::string& pw) {
    const std::string n = RapiNama(&nama);
    return n + TANDA + Sidik(n, RapiPw(&pw));
}

bool ZupRoomPrivat::Privat(const std::string* nama) {
    if (!nama || nama->empty()) return false;
    const std::u16string s = Utf16::fromUtf8(*nama);
    const size_t i = s.rfind(kTanda);
    // "GARASI§0123456789" has 17 units with the sign at 6, leaving 17 - 6 - 1 = 10. A sign in
    // first place does not count, as no name would be left to show.
    return i != std::u16string::npos && i > 0 && s.size() - i - 1 == 10;
}

std::string ZupRoomPrivat::NamaTampil(const std::string* nama) {
    if (!nama) return {};
    if (!Privat(nama)) return *nama;
    const std::u16string s = Utf16::fromUtf8(*nama);
    return Utf16::toUtf8(s.substr(0, s.rfind(kTanda)));
}

void ZupRoomPrivat::Ingat(const std::string& namaJaringan, const std::string& pw) {
    _namaIngat = namaJaringan;
    _pwIngat = RapiPw(&pw);
}

std::optional<std::string> ZupRoomPrivat::PasswordUntuk(const std::string* nama) {
    // The match is exact, so the full network name is needed, not the displayed one.
    if (!nama || nama->empty() || !_namaIngat || *nama != *_namaIngat) return std::nullopt;
    return _pwIngat;
}

void ZupRoomPrivat::reset() {
    PasswordBikin.clear();
    _namaIngat.reset();
    _pwIngat.reset();
}

}  // namespace zup::game
