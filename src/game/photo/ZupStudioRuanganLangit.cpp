// The studio's downloadable skies and the player's own backdrop photo.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>

#include "game/photo/ZupStudioRuangan.h"
#include "game/shell/ZupAlamat.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupPaket.h"
#include "platform/assetpack/PackFile.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/fs/AppFolders.h"
#include "platform/gallery/Gallery.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

/// A sky bundle: one pack file holding "<material>.mat" (on the "Skybox"
/// shader) and its panorama "<material>.png". Loaded bundles are listed by
/// name so a second load of the same name reuses it.
class ZupPaketLangit {
public:
    // Also the key of this bundle's entry in dimuat(), which the destructor uses to erase it, so
    // it must not change after Buka has set it.
    std::string nama;
    PackFile isi;

    // Holds weak pointers, so being listed here does not keep a bundle alive; it lives only as
    // long as someone such as _paketLangit owns it.
    static std::map<std::string, std::weak_ptr<ZupPaketLangit>>& dimuat() {
        static std::map<std::string, std::weak_ptr<ZupPaketLangit>> m;
        return m;
    }
    // Returns the live bundle of that name, ignoring the file, or else reads the file. Returns
    // null when the file cannot be read as a pack. The lookup may leave an empty entry behind,
    // which simply locks to null on the next call.
    static std::shared_ptr<ZupPaketLangit> Buka(const std::string& nama, const std::filesystem::path& file) {
        if (auto ada = dimuat()[nama].lock()) return ada;
        std::optional<PackFile> p = PackFile::read(file);
        if (!p) return nullptr;
        auto paket = std::make_shared<ZupPaketLangit>();
        paket->nama = nama;
        paket->isi = std::move(*p);
        dimuat()[nama] = paket;
        return paket;
    }
    // Parses a new Material on each call. A missing or unparsable .mat gives null, but a missing
    // or undecodable .png does not: the material then comes back without "_Tex" being set here.
    std::shared_ptr<Material> MuatMaterial(const std::string& namaMat) const {
        const std::string* json = isi.find(namaMat + ".mat");
        if (!json) return nullptr;
        std::shared_ptr<Material> m = RenderResources::parseMaterial(*json, namaMat);
        if (!m) return nullptr;
        if (const std::string* png = isi.find(namaMat + ".png"))
            if (auto tex = RenderResources::decodeTexture(*png, namaMat)) m->setTexture("_Tex", tex);
        return m;
    }
    ~ZupPaketLangit() { dimuat().erase(nama); }
};

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char may hold.
std::string kecil(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// fmod keeps the sign of its input, so one pass is not enough: -410 becomes -50, then 310 after
// adding 360, and the second fmod brings sums of 360 or more back under 360.
float sudut360(float v) { return std::clamp(std::fmod(std::fmod(v, 360.0f) + 360.0f, 360.0f), 0.0f, 360.0f); }

}  // namespace

// The position in this table is the sky index used throughout. The material name also fixes the
// bundle's file name and the names of its entries, so renaming one means publishing a matching
// bundle. arahMatahari is in degrees from the forward direction, positive to the right.
const std::array<ZupStudioRuangan::Langit, 5> ZupStudioRuangan::PaletLangit = {{
    {"SIANG", "Langit_Siang", {0.25f, 0.52f, 0.88f, 1}, 0.4941f, 30.2f, -50, {1, 0.96f, 0.88f, 1}, 1.2f,
     {0.42f, 0.58f, 0.85f, 1}, {0.72f, 0.78f, 0.86f, 1}, {0.78f, 0.78f, 0.80f, 1}, {0.85f, 0.92f, 1, 1}, 1.6f, 4.63f, 1.26f},
    {"SENJA EMAS", "Langit_SenjaEmas", {0.86f, 0.66f, 0.40f, 1}, 0.6074f, 28.8f, 60, {1, 0.82f, 0.58f, 1}, 1.15f,
     {0.38f, 0.45f, 0.58f, 1}, {0.62f, 0.58f, 0.52f, 1}, {0.42f, 0.44f, 0.48f, 1}, {1, 0.85f, 0.70f, 1}, 1.4f, 2.37f, 0.70f},
    {"SENJA JINGGA", "Langit_SenjaJingga", {0.95f, 0.50f, 0.35f, 1}, 0.502f, 7.7f, 70, {1, 0.62f, 0.38f, 1}, 1.1f,
     {0.38f, 0.50f, 0.70f, 1}, {0.85f, 0.55f, 0.42f, 1}, {0.72f, 0.38f, 0.32f, 1}, {1, 0.70f, 0.50f, 1}, 1.4f, 5.03f, 1.25f},
    {"MALAM", "Langit_Malam", {0.12f, 0.18f, 0.30f, 1}, 0.4902f, 24.6f, -40, {0.62f, 0.72f, 1, 1}, 0.45f,
     {0.12f, 0.16f, 0.26f, 1}, {0.22f, 0.25f, 0.32f, 1}, {0.32f, 0.34f, 0.38f, 1}, {0.60f, 0.75f, 1, 1}, 2.2f, 2.32f, 0.67f},
    {"LUAR ANGKASA", "Langit_Angkasa", {0.04f, 0.05f, 0.10f, 1}, 0.502f, 9.1f, 60, {1, 0.97f, 0.92f, 1}, 1.35f,
     {0.03f, 0.03f, 0.05f, 1}, {0.12f, 0.14f, 0.20f, 1}, {0.35f, 0.42f, 0.55f, 1}, {0.75f, 0.85f, 1, 1}, 1.2f, 2.63f, 0.71f},
}};

bool ZupStudioRuangan::PakaiLangitHD() { return Device::systemMemoryMB() > RamLangitHD - 1; }

std::string ZupStudioRuangan::NamaMaterialLangit(const Langit& l, bool hd) { return hd ? l.material : l.material + "_Ringan"; }

// The light version of "Langit_Siang" becomes "langit_siang_ringan_v1". Raising VersiPaketLangit
// changes the name, so the cached file no longer matches and the sky is downloaded again.
std::string ZupStudioRuangan::NamaPaketLangit(const Langit& l, bool hd) {
    return kecil(NamaMaterialLangit(l, hd)) + "_v" + std::to_string(VersiPaketLangit);
}

std::filesystem::path ZupStudioRuangan::FolderCacheLangit() {
    return AppFolders::shared().folderPath(AppFolder::Data) / "StudioLangit";
}

// The error_code overload makes a missing folder or an unreadable path count as not cached instead
// of throwing.
bool ZupStudioRuangan::LangitSudahAda(int idx) {
    if (idx < 0 || idx >= int(PaletLangit.size())) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FolderCacheLangit() / NamaPaketLangit(PaletLangit[size_t(idx)], PakaiLangitHD()), ec);
}

std::string ZupStudioRuangan::TeksUnduh(int idx) {
    // An index outside the table shows the size of the nearest end of the table, unlike
    // LangitSudahAda, which answers false.
    const Langit& l = PaletLangit[size_t(std::clamp(idx, 0, int(PaletLangit.size()) - 1))];
    std::string mb = TextFormat::format(Culture::invariant(), "{0:F1}", PakaiLangitHD() ? l.mbHD : l.mbRingan);
    // Formatting with the invariant culture ensures there is a point to replace, whatever the
    // device's locale: 1.26 gives "1.3", then "1,3".
    std::replace(mb.begin(), mb.end(), '.', ',');
    return ZupBahasa::T("unduh") + " ±" + mb + " MB";
}

Vector3 ZupStudioRuangan::ArahDiSkybox(float u, float tinggi, float rotasi) {
    constexpr float Rad = 3.14159265358979f / 180;
    // The angle runs from +X towards +Z. The panorama's centre, u 0.5 with no turn, gives 90
    // degrees and so +Z; u 0.25 gives 180 degrees and so -X. PasangLangit solves this same formula
    // for the turn, so the two must change together.
    const float a = ((0.5f - u) * 360 + rotasi + KoreksiBujurLangit) * Rad;
    const float h = tinggi * Rad;
    return {std::cos(h) * std::cos(a), std::sin(h), std::cos(h) * std::sin(a)};
}

Vector3 ZupStudioRuangan::ArahTepi(const Vector3& d, const Vector3& f) {
    const Vector3 b{-d.x, 0, -d.z};
    // For a unit d the limit is reached when its flat part is shorter than 0.01, about half a
    // degree from vertical; normalizing something that short would give an unreliable direction.
    return b.sqrMagnitude() <= 0.0001f ? f * -1.0f : b.normalized();
}

// A turn of 30 gives 330, and a turn of -50 gives 50.
float ZupStudioRuangan::RotasiMaterial(float rotLangit) { return sudut360(-rotLangit); }

// ---- getting a sky ready ------------------------------------------------------

void ZupStudioRuangan::HentikanUnduhan() {
    // Emptying the handle below also ends a waiting UnduhPaket: when it resumes it finds no valid
    // request, leaves its loop and treats the download as failed.
    if (_reqAktif.valid() && !_reqAktif.isDone()) _reqAktif.abort();
    _reqAktif = HttpTask{};
    _progresUnduh = -1;
}

// Success shows only in _sumberLangit and _sumberIdx, which are set together at the very end; on
// failure they keep their earlier values, and PasangLangit then refuses the index if it differs.
// idx must lie inside PaletLangit.
Routine ZupStudioRuangan::MuatLangit(int idx) {
    const Langit& L = PaletLangit[size_t(idx)];
    const bool hd = PakaiLangitHD();
    const std::string namaMat = NamaMaterialLangit(L, hd);
    Log::info(TextFormat::format(Culture::invariant(), "[StudioLobi] langit {0}: versi {1} (RAM {2} MB)", L.nama,
                                 hd ? "HD 2048" : "ringan 1024", static_cast<long long>(Device::systemMemoryMB())));
    const std::string namaPaket = NamaPaketLangit(L, hd);
    const std::filesystem::path file = FolderCacheLangit() / namaPaket;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // Lives in this coroutine's frame, which stays in place during the await, so UnduhPaket
        // can write through the pointer. It is set to true only on the last step there.
        bool ada = false;
        co_await UnduhPaket(namaPaket, namaMat, &ada);
        if (!ada) co_return;
    }
    co_await nextFrame();
    _paketLangit = ZupPaketLangit::Buka(namaPaket, file);
    if (!_paketLangit) {
        Log::warning("[StudioLobi] paket langit rusak → dihapus, nanti diunduh ulang: " + namaPaket);
        // Without this the existence check above would keep finding the broken file and the sky
        // could never be downloaded again.
        std::filesystem::remove(file, ec);
        co_return;
    }
    co_await nextFrame();
    // Checked again because LepasLangit may have dropped the bundle during the frame just waited.
    std::shared_ptr<Material> mat = _paketLangit ? _paketLangit->MuatMaterial(namaMat) : nullptr;
    if (!mat) {
        Log::warning("[StudioLobi] material " + namaMat + " ga ada di paket " + namaPaket);
        _paketLangit.reset();
        co_return;
    }
    _sumberLangit = mat;
    _sumberIdx = idx;
}

// Takes its strings by value because a coroutine outlives the call's temporaries. The body goes to
// a side file and takes the final name only after success, so MuatLangit never finds a partial
// download under the cached name.
Routine ZupStudioRuangan::UnduhPaket(std::string namaPaket, std::string namaMat, bool* ada) {
    const std::filesystem::path folder = FolderCacheLangit();
    const std::filesystem::path file = folder / namaPaket;
    const std::filesystem::path unduh = file.string() + ".unduh";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Removing a file that does not exist is no error, so this clears a leftover from an earlier
    // attempt without failing on a first one.
    if (!ec) std::filesystem::remove(unduh, ec);
    if (ec) {
        Log::warning("[StudioLobi] folder langit: " + ec.message());
        co_return;
    }
    // A cancel request left from before must not stop this download.
    BatalUnduh = false;
    _unduhDibatalkan = false;
    _progresUnduh = 0;
    HttpRequest req;
    req.url = ZupAlamat::Berkas(std::string(FolderLangitRemote) + namaPaket);
    req.target = HttpBodyTarget::File;
    req.downloadPath = unduh;  // the client writes "<path>.part" and renames only a whole body
    req.timeout = std::chrono::milliseconds(0);  // only the stall rule limits a slow download
    req.maxBodyBytes = BatasBesarPaket;
    _reqAktif = HttpClient::shared().send(std::move(req));
    float diam = 0;
    std::uint64_t terakhir = 0;
    bool berhenti = false;
    while (_reqAktif.valid() && !_reqAktif.isDone()) {
        co_await nextFrame();
        // During the frame waited the request may have finished or been emptied by
        // HentikanUnduhan, so the handle is tested before its progress is read.
        if (!_reqAktif.valid() || _reqAktif.isDone()) break;
        _progresUnduh = _reqAktif.progress().value_or(0);
        std::string alasan;
        const std::uint64_t n = _reqAktif.bytesReceived();
        // Progress is judged by the byte count, not the percentage, which may be unknown. The wait
        // for the first byte counts as silence too, since terakhir starts at 0.
        if (n != terakhir) {
            terakhir = n;
            diam = 0;
            if (BatalUnduh) alasan = "dibatalkan pemain";
        } else {
            // Caps what one long frame can add, such as the first after a pause: reaching the 30
            // second limit takes more than 60 silent frames. Unscaled time keeps it running when
            // the game's time scale is 0.
            diam += std::min(Time::unscaledDeltaTime(), 0.5f);
            if (BatalUnduh)
                alasan = "dibatalkan pemain";
            else if (diam > BatasMacetUnduh)
                alasan = "macet " + std::to_string(int(BatasMacetUnduh)) + " dtk";
        }
        if (!alasan.empty()) {
            _unduhDibatalkan = BatalUnduh;
            Log::warning("[StudioLobi] unduh langit " + namaPaket + " dihentikan: " + alasan);
            _reqAktif.abort();
            berhenti = true;
            break;
        }
    }
    bool berhasil = false;
    // Stopped by the loop, emptied from outside or answered with an error all end the same way:
    // berhasil stays false and the side file is removed.
    if (!berhenti && _reqAktif.valid() && _reqAktif.isDone()) {
        const HttpResponse& res = _reqAktif.response();
        berhasil = res.succeeded();
        if (!berhasil)
            Log::warning(TextFormat::format(Culture::invariant(), "[StudioLobi] unduh langit {0} gagal: {1} (HTTP {2})",
                                            namaPaket, res.errorText, res.status));
    }
    _reqAktif = HttpTask{};
    _progresUnduh = -1;
    BatalUnduh = false;
    if (!berhasil) {
        std::filesystem::remove(unduh, ec);
        co_return;
    }
    // A file already under the final name is cleared first; its absence is no error. The rename
    // stays within one folder, so it moves no data.
    std::filesystem::remove(file, ec);
    if (!ec) std::filesystem::rename(unduh, file, ec);
    if (!ec) {
        // Older versions of this sky in this variant go only once the new one is in.
        const std::string awalan = kecil(namaMat) + "_v";
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
            const std::string n = e.path().filename().string();
            // The "_v" in the prefix keeps the variants apart: "langit_siang_v" does not match
            // "langit_siang_ringan_v1", so the other variant's cache survives.
            if (n != namaPaket && n.rfind(awalan, 0) == 0) std::filesystem::remove(e.path(), ec);
        }
    }
    if (ec) {
        Log::warning("[StudioLobi] simpan langit: " + ec.message());
        co_return;
    }
    const double mb = double(std::filesystem::file_size(file, ec)) / 1048576.0;
    Log::info(TextFormat::format(Culture::invariant(), "[StudioLobi] langit {0} terunduh ({1:F2} MB)", namaPaket, mb));
    *ada = true;
}

// Needs a successful MuatLangit for the same idx. Calling it again keeps the material and the turn
// reached so far, so the sky does not jump. Changing to another sky needs LepasLangit first,
// because the copy and its turn are made only while _matLangit is empty.
bool ZupStudioRuangan::PasangLangit(int idx, const Vector3& f, const Vector3& r) {
    if (!_sumberLangit || _sumberIdx != idx) return false;
    const Langit& L = PaletLangit[size_t(idx)];
    if (!_matLangit) {
        // The turn is written to this copy, so the loaded source material stays as it was.
        _matLangit = std::make_shared<Material>(*_sumberLangit);
        _matLangit->setName(L.material + " (runtime)");
        _langitDipakai = idx;
        constexpr float Rad = 3.14159265358979f / 180;
        // Places the sun relative to the given forward and right: 0 is straight ahead, 90 to the
        // right, and -50 is 50 degrees to the left.
        const Vector3 w = f * std::cos(L.arahMatahari * Rad) + r * std::sin(L.arahMatahari * Rad);
        // Solves ArahDiSkybox for the turn that puts the sun at heading w. For SIANG with f = +Z
        // and r = +X, w lies at 140 degrees and u adds 2.1, so the turn is 140 - 2.1 - 90 = 47.9.
        _rotLangit = std::atan2(w.z, w.x) / Rad - (0.5f - L.uMatahari) * 360 - KoreksiBujurLangit;
    }
    RenderSettings& env = RenderSystem::environment();
    // Saved once only; a second call would otherwise store the studio's own sky as the original.
    if (!_skyDisimpan) {
        _skyAsli = env.skybox;
        _skyDisimpan = true;
    }
    _matLangit->setFloat(IdRotasi, RotasiMaterial(_rotLangit));
    env.skybox = _matLangit;
    return true;
}

// Does nothing harmful when no sky is up, since the skybox is restored only if PasangLangit saved
// one. The cached file stays on disk, so the next MuatLangit needs no download.
void ZupStudioRuangan::LepasLangit() {
    if (_skyDisimpan) {
        RenderSystem::environment().skybox = _skyAsli;
        _skyAsli.reset();
        _skyDisimpan = false;
    }
    _matLangit.reset();
    _langitDipakai = -1;
    _sumberLangit.reset();
    _sumberIdx = -1;
    _paketLangit.reset();
}

// ---- the backdrop photo --------------------------------------------------------

std::filesystem::path ZupStudioRuangan::PathFotoLatar() {
    return AppFolders::shared().folderPath(AppFolder::Data) / "StudioLobi" / "latar_foto";
}

bool ZupStudioRuangan::AdaFotoLatar() {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathFotoLatar(), ec);
}

// Copies to a side file, checks that it is a picture, and only then replaces the stored photo, so
// a bad pick leaves the earlier one in place.
std::string ZupStudioRuangan::SimpanFotoLatar(const std::filesystem::path& sumber) {
    std::error_code ec;
    const std::uintmax_t besar = std::filesystem::file_size(sumber, ec);
    if (ec || besar == 0) return "Foto gagal dibuka";
    // The limit is 25 x 1024 x 1024 bytes, and a file of exactly that size is accepted.
    if (besar > BerkasFotoMaks) return "Foto terlalu besar (maks 25 MB)";
    const std::filesystem::path tujuan = PathFotoLatar();
    const std::filesystem::path baru = tujuan.parent_path() / "latar_foto.baru";
    std::filesystem::create_directories(tujuan.parent_path(), ec);
    if (!ec) std::filesystem::copy_file(sumber, baru, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        // A copy cut short (a full disk) is no photo: the earlier one stays and the part goes.
        Log::warning("[StudioLobi] simpan foto latar: " + ec.message());
        std::error_code ignored;
        std::filesystem::remove(baru, ignored);
        return "Foto gagal dibuka";
    }
    std::optional<ImageSize> ukuran = Gallery::imageSize(baru);
    if (!ukuran || ukuran->width <= 0 || ukuran->height <= 0) {
        std::filesystem::remove(baru, ec);
        return "Foto gagal dibuka";
    }
    // The rename sets ec afresh, so its result alone decides success; having no earlier photo to
    // remove is fine.
    std::filesystem::remove(tujuan, ec);
    std::filesystem::rename(baru, tujuan, ec);
    if (ec) {
        Log::warning("[StudioLobi] simpan foto latar: " + ec.message());
        return "Foto gagal dibuka";
    }
    return {};
}

Color ZupStudioRuangan::WarnaRata(const Texture2D& tex) {
    float r = 0, g = 0, b = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            // Samples the centre of each cell, from 0.5/12 to 11.5/12 across, giving the 96
            // samples divided by below. Alpha is ignored and the result is opaque.
            const Color c = tex.getPixelBilinear((float(x) + 0.5f) / 12, (float(y) + 0.5f) / 8);
            r += c.r;
            g += c.g;
            b += c.b;
        }
    return {r / 96, g / 96, b / 96, 1};
}

bool ZupStudioRuangan::MuatFoto() {
    // The old photo goes first, so after a failed load there is no picture at all, while
    // _warnaFoto keeps its last value.
    LepasFoto();
    if (!AdaFotoLatar()) return false;
    std::optional<pixel::Image> img = Gallery::loadImage(PathFotoLatar(), UkuranFotoMaks);
    if (!img || !img->valid()) return false;
    auto tex = std::make_shared<Texture2D>(img->width, img->height, false);
    // The picture's rows run top first; the texture's bottom first.
    std::vector<uint8_t> baris(img->pixels.size());
    const size_t lebar = size_t(img->width) * 4;
    // Copies whole rows of 4 bytes per pixel in reverse order: with a height of 3, row 0 of the
    // texture takes row 2 of the picture.
    for (int y = 0; y < img->height; ++y)
        std::copy_n(img->pixels.begin() + std::ptrdiff_t(size_t(img->height - 1 - y) * lebar), lebar,
                    baris.begin() + std::ptrdiff_t(size_t(y) * lebar));
    tex->loadRawTextureData(baris);
    tex->setName("FotoLatar");
    _warnaFoto = WarnaRata(*tex);
    tex->setWrapMode(WrapMode::Clamp);
    tex->apply(false, true);
    _texFoto = tex;
    Log::info(TextFormat::format(Culture::invariant(), "[StudioLobi] foto latar {0}×{1} (±{2:F1} MB)", img->width,
                                 img->height, double(img->width) * img->height * 4 / 1048576.0));
    return true;
}

// Clears only what is in memory; the stored file stays, so MuatFoto can load it again.
void ZupStudioRuangan::LepasFoto() {
    if (GameObject* l = _layarFoto.get()) destroy(l);
    _layarFoto = nullptr;
    _matFoto.reset();
    _texFoto.reset();
}

// Needs both a photo from MuatFoto and a camera. The screen is built once as the camera's child,
// so it follows the view; later calls only refresh its texture, show it and refit it.
void ZupStudioRuangan::PasangLayarFoto() {
    Camera* kam = _kam.get();
    if (!_texFoto || !kam) return;
    if (!_layarFoto) {
        GameObject* go = GameObject::create("LayarFotoLatar", &kam->transform());
        go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::quad();
        auto* r = go->addComponent<MeshRenderer>();
        r->mesh = go->getComponent<MeshFilter>()->sharedMesh;
        if (auto kaca = ZupPaket::Muat<MaterialAsset>("QalLampu/LampuKaca")) {
            // A copy, so the texture and colour set below do not alter the packed asset. If the
            // asset is missing, the screen is still created, but with no material set.
            _matFoto = std::make_shared<Material>(*kaca->material());
            _matFoto->setName("LayarFoto (runtime)");
            r->setSharedMaterial(_matFoto);
        }
        r->shadowCastingMode = ShadowCastingMode::Off;
        r->receiveShadows = false;
        _layarFoto = go;
    }
    if (_matFoto) {
        _matFoto->setTexture("_BaseMap", _texFoto);
        _matFoto->setColor("_BaseColor", Color{1, 1, 1, 1});
        if (_matFoto->hasProperty("_Cull")) _matFoto->setFloat("_Cull", 0);
    }
    _layarFoto->setActive(true);
    UkurLayarFoto();
}

// Fits the photo so it covers the view and overflows on one axis, keeping its proportions, with 2%
// spare against gaps at the edges. With fov 60, aspect 0.5 and far 1000, z is 400 and the view is
// 230.9 x 461.9; a 1440 x 1080 photo is wider than that, so it matches the height and becomes
// 628.2 x 471.1.
std::pair<float, float> ZupStudioRuangan::UkuranLayar(float fov, float aspek, float jauh, int lebarFoto, int tinggiFoto) {
    const float z = std::min(0.8f * jauh, 400.0f);
    // Multiplying degrees by pi/360 gives half the vertical angle in radians.
    const float H = 2 * z * std::tan(fov * 3.14159265358979f / 360);
    const float W = H * aspek;
    const float a = float(lebarFoto) / float(std::max(tinggiFoto, 1));
    if (a > W / H) return {H * a * 1.02f, H * 1.02f};
    return {W * 1.02f, W / a * 1.02f};
}

void ZupStudioRuangan::UkurLayarFoto() {
    Camera* kam = _kam.get();
    GameObject* l = _layarFoto.get();
    if (!kam || !l || !_texFoto) return;
    // Must stay the same distance as in UkuranLayar, or the size computed there no longer fits the
    // view. Staying at 0.8 of the far plane keeps the screen from being clipped.
    const float z = std::min(0.8f * kam->farClipPlane, 400.0f);
    l->transform().setLocalPositionAndRotation({0, 0, z}, Quaternion::identity());
    const auto [w, h] = UkuranLayar(kam->fieldOfView, kam->aspect(), kam->farClipPlane, _texFoto->width(), _texFoto->height());
    l->transform().setLocalScale({w, h, 1});
}

}  // namespace zup::game
