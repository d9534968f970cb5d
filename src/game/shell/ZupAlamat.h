#pragma once
// Addresses of the remote file host and the web services are settings, never
// built into the code. Read from the resource "Pengaturan/ZupAlamat" (a JSON
// object of names to addresses) at start-up or set in code. An unset address
// reads as empty, and fetches then fail at once, keeping their cached values.
//
// Names in use: "berkas" (the folder of the public file host that holds the
// remote files: "motors.json", "BANNERZUP", ...).

#include <string>
#include <string_view>

namespace zup::game {

class ZupAlamat {
public:
    static constexpr const char* SUMBER = "Pengaturan/ZupAlamat";
    static constexpr const char* BERKAS = "berkas";
    /// The same settings in the player's data folder, read after the shipped ones.
    static constexpr const char* FILE_DATA = "ZupAlamat.json";

    /// Sets (or, with an empty address, clears) a named address.
    static void Atur(const std::string& nama, const std::string& alamat);
    /// The address of that name; empty when none is set.
    static std::string Ambil(const std::string& nama);
    /// The address of a remote file in the file host's folder, through ZupLite::Link;
    /// empty when the folder is not set or the name is empty.
    static std::string Berkas(std::string_view namaBerkas);
    /// Reads the settings resource, then the data folder's file when there is one;
    /// false (logged) when neither gave settings.
    static bool MuatPengaturan();
    /// Reads settings from JSON text; false (logged) when it is not an object of texts.
    static bool MuatJson(std::string_view json);
    /// True for an HTTPS address or one on this machine (localhost, 127.x.x.x, ::1): the only
    /// places whose answers may change a balance. Judge the address an answer came from
    /// (HttpResponse::url), which a redirect may have moved away from the one asked.
    static bool Dipercaya(std::string_view url);
    static void reset();
};

}  // namespace zup::game
