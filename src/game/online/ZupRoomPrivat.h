#pragma once
// Private rooms: a room name and a password make a network name nobody can
// guess without the password ("NAME§" + 10 hex digits); every screen shows
// the name before the sign. The last private room's password is remembered
// until the app ends; nothing is stored.

#include <optional>
#include <string>

namespace zup::game {

class ZupRoomPrivat {
public:
    static constexpr const char* AWALAN = "KDB-SEGELR";
    static constexpr const char* TANDA = "\u00A7";

    /// Normalised password of the next room the player creates; empty for a public room.
    static inline std::string PasswordBikin;

    static std::string RapiNama(const std::string* nama);
    static std::string RapiPw(const std::string* pw);
    static std::string NamaJaringan(const std::string& nama, const std::string& pw);
    static std::string Sidik(const std::string& nama, const std::string& pw);
    static bool Privat(const std::string* nama);
    static std::string NamaTampil(const std::string* nama);
    static void Ingat(const std::string& namaJaringan, const std::string& pw);
    /// The remembered password for exactly that network name, else none.
    static std::optional<std::string> PasswordUntuk(const std::string* nama);

    static bool Privat(const std::string& nama) { return Privat(&nama); }
    static std::string NamaTampil(const std::string& nama) { return NamaTampil(&nama); }
    static std::string RapiNama(const std::string& n) { return RapiNama(&n); }
    static std::string RapiPw(const std::string& p) { return RapiPw(&p); }
    static std::optional<std::string> PasswordUntuk(const std::string& n) { return PasswordUntuk(&n); }
    static void reset();

private:
    static inline std::optional<std::string> _namaIngat, _pwIngat;
};

}  // namespace zup::game
