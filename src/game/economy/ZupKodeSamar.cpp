/*
 * Turns a code into a fingerprint and a key, and seals or opens rewards with that key. Tulis and a
 * reader must both derive through Turunkan, or their fingerprints and keys will not match.
 */
#include "game/economy/ZupKodeSamar.h"

#include "platform/crypto/Cipher.h"
#include "platform/crypto/Hash.h"
#include "platform/json/JsonWriter.h"
#include "platform/text/Base64.h"

namespace zup::game {
namespace {
// Entries already written depend on this salt and on PUTARAN; changing either makes them
// impossible to find or open.
constexpr std::string_view kGaram = "ZupKodeSamar/k3/v1";
}

ZupKodeSamar::Turunan ZupKodeSamar::Turunkan(std::string_view kode) {
    // Bytes 0 to 15 become the 32-character fingerprint, bytes 16 to 47 the key.
    const std::string bahan = Cipher::pbkdf2Sha256(kode, kGaram, PUTARAN, 48);
    Turunan t;
    // A failed derivation gives back both fields empty.
    if (bahan.size() != 48) return t;
    t.sidik = Hash::toHex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bahan.data()), 16));
    t.kunci = bahan.substr(16, 32);
    return t;
}

std::optional<std::string> ZupKodeSamar::Buka(std::string_view kunci, std::string_view d) {
    auto bytes = Base64::decode(d);
    if (!bytes) return std::nullopt;
    return Cipher::open(kunci, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string ZupKodeSamar::Tulis(std::string_view kode, std::string_view hadiahJson) {
    const Turunan t = Turunkan(kode);
    const auto tertutup = Cipher::seal(t.kunci, hadiahJson);
    JsonWriter w;
    w.beginObject();
    w.key("i");
    w.writeString(t.sidik);
    w.key("d");
    w.writeString(tertutup ? Base64::encode(*tertutup) : "");
    w.endObject();
    return w.take();
}

std::string ZupKodeSamar::SidikCreator(std::string_view kode) {
    const Sha256Digest d = Hash::sha256(std::string("ZUP-CREATOR|").append(kode));
    return Hash::toHex(std::span<const std::uint8_t>(d.data(), 16));
}

}  // namespace zup::game
