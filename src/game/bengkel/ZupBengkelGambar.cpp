// The name-board picture of a slot: picked from the gallery, shrunk and
// stored as "bengkel_papan<n>.jpg"; decoded for the board; its signature
// keeps "bkg" from going out again unchanged.
#include <algorithm>

#include "game/bengkel/ZupBengkel.h"
#include "game/bengkel/ZupBengkelBangun.h"
#include "game/shell/ZupBahasa.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/gallery/Gallery.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageOps.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Texture.h"

namespace zup::game {

// Saving, loading and removing the picture all build the path here, so a changed name or folder
// would leave pictures already stored unfound. The slot goes in as it is: slot 0 gives
// "bengkel_papan0.jpg".
std::filesystem::path ZupBengkel::JalurPapan(int slot) {
    return AppFolders::shared().folderPath(AppFolder::Data) / ("bengkel_papan" + std::to_string(slot) + ".jpg");
}

bool ZupBengkel::AdaGambarPapan(int slot) { return Files::exists(JalurPapan(slot)); }

// Gives nullopt both when pictures are switched off and when the file can't be read, so a caller
// handles the two alike, as no picture.
std::optional<std::vector<uint8_t>> ZupBengkel::BytesPapan(int slot) const {
    if (!GAMBAR_PAPAN_AKTIF) return std::nullopt;
    const auto isi = Files::readAll(JalurPapan(slot));
    if (!isi) return std::nullopt;
    return std::vector<uint8_t>(isi->begin(), isi->end());
}

// Joins the byte count and an FNV-1a hash taken over every 37th byte; a 100-byte file is sampled
// at 0, 37 and 74. Null and empty input both give an empty signature.
std::string ZupBengkel::TandaGambar(const std::vector<uint8_t>* bytes) {
    if (!bytes || bytes->empty()) return "";
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < bytes->size(); i += 37) {
        h ^= (*bytes)[i];
        h *= 16777619u;
    }
    return std::to_string(bytes->size()) + ":" + std::to_string(h);
}

std::shared_ptr<Texture2D> ZupBengkel::Decode(const std::vector<uint8_t>* bytes, size_t batas) {
    if (!bytes || bytes->size() < 100 || bytes->size() > batas) return nullptr;
    const std::string_view isi(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The size in the header is checked first, so an oversized picture is turned down before its
    // pixels are decoded. The decoded size is then checked again, because that is the one the
    // texture is built with.
    const auto ukuran = ImageCodec::readSize(isi);
    if (!ukuran || ukuran->width > 1024 || ukuran->height > 1024) return nullptr;
    auto baris = ImageCodec::decodeBottomUp(isi, ImageLimits{1024, 1024LL * 1024});
    if (!baris || baris->width > 1024 || baris->height > 1024) return nullptr;
    auto tex = std::make_shared<Texture2D>(baris->width, baris->height, false);
    if (!tex->loadRawTextureData(baris->rgba)) return nullptr;
    tex->setWrapMode(WrapMode::Clamp);
    tex->apply(false, true);
    return tex;
}

std::shared_ptr<Texture2D> ZupBengkel::TexSlot(int slot) {
    if (!GAMBAR_PAPAN_AKTIF || slot < 0 || slot > 2) return nullptr;
    const size_t i = static_cast<size_t>(slot);
    if (!texDimuat[i]) {
        // Marked before the attempt, so a missing or undecodable picture is remembered as null and
        // the disk isn't read again on each call. LupakanTex clears the mark.
        texDimuat[i] = true;
        const auto b = BytesPapan(slot);
        texSlot[i] = Decode(b ? &*b : nullptr, BatasSlot);
    }
    return texSlot[i];
}

void ZupBengkel::LupakanTex(int slot) {
    if (slot < 0 || slot > 2) return;
    texSlot[static_cast<size_t>(slot)].reset();
    texDimuat[static_cast<size_t>(slot)] = false;
}

void ZupBengkel::BuangSemuaTex() {
    for (int i = 0; i < 3; ++i) LupakanTex(i);
}

ImageSize ZupBengkel::UkuranKecil(int lebar, int tinggi) {
    // One factor serves both sides to keep the proportions, and the 1.0 stops small pictures from
    // being enlarged. The divisors are at least 1 against a zero side. The floor of 8 pixels wins
    // over the proportions: a picture 4 high comes out 8 high.
    const float s = std::min({static_cast<float>(LebarMaks) / std::max(lebar, 1),
                              static_cast<float>(TinggiMaks) / std::max(tinggi, 1), 1.0f});
    return {std::max(8, Mathf::roundToInt(lebar * s)), std::max(8, Mathf::roundToInt(tinggi * s))};
}

std::optional<std::string> ZupBengkel::Kecilkan(const pixel::Image& gambar) {
    if (!gambar.valid()) return std::nullopt;
    const ImageSize u = UkuranKecil(gambar.width, gambar.height);
    auto kecil = ImageOps::resizeBilinear(gambar, u.width, u.height);
    if (!kecil) return std::nullopt;
    // No transparency on the board: the picture is laid on black.
    for (size_t i = 3; i < kecil->pixels.size(); i += 4) {
        const int a = kecil->pixels[i];
        // Scales the three colour bytes before the alpha byte at i: a value of 200 with alpha 128
        // becomes 200 * 128 / 255 = 100.
        for (size_t k = 1; k <= 3; ++k) kecil->pixels[i - k] = static_cast<uint8_t>(kecil->pixels[i - k] * a / 255);
        kecil->pixels[i] = 255;
    }
    // Tries quality 82, 67, 52, 37 and 22 until the JPEG fits BatasKirim. A failed encode counts
    // like one that is too big, and after 22 the picture is given up.
    for (int mutu = 82;; mutu -= 15) {
        auto jpg = ImageCodec::encodeJpeg(*kecil, mutu);
        if (jpg && jpg->size() <= static_cast<size_t>(BatasKirim)) return jpg;
        if (mutu <= 36) return std::nullopt;
    }
}

// While building, the own workshop stays hidden: the picture reaches the preview and the item bar.
void ZupBengkel::SegarkanPapanBangun() {
    IsiItem();
    SusunKerja();
}

void ZupBengkel::PilihGambarPapan() {
    if (!GAMBAR_PAPAN_AKTIF || Gallery::shared().isBusy()) return;
    // The result comes back through a callback, so the slot is noted now; slotAktif may be another
    // one by then. The callback goes through a Ref and drops the result if the object is gone.
    slotGambar = slotAktif;
    Ref<ZupBengkel> self = this;
    Gallery::shared().pickImage(ZupBahasa::T("Pilih gambar papan nama"), "image/*", [self](const std::string& jalur) {
        if (ZupBengkel* b = self.get()) b->TerimaGambar(jalur);
    });
}

void ZupBengkel::TerimaGambar(const std::string& jalur) {
    if (jalur.empty()) return;
    const std::string gagal = ZupBahasa::T("Gambarnya ga kebaca. Coba gambar lain.");
    // Checked before reading, so a big file isn't loaded just to be refused. If the size can't be
    // told, the read below decides.
    const auto besar = Files::size(jalur);
    if (besar && *besar > static_cast<uintmax_t>(BatasBerkasAsal)) {
        Pesan(ZupBahasa::T("Gambarnya lebih dari 1 MB. Pilih yang lebih kecil."));
        return;
    }
    const auto isi = Files::readAll(jalur);
    if (!isi) {
        Pesan(gagal);
        return;
    }
    const auto gambar = ImageCodec::decodeToLargestSide(*isi, 1024);
    if (!gambar) {
        Pesan(gagal);
        return;
    }
    const auto jpg = Kecilkan(*gambar);
    if (!jpg) {
        Pesan(gagal);
        return;
    }
    if (!Files::writeAll(JalurPapan(slotGambar), *jpg)) {
        Log::warning("[Bengkel] gambar papan gagal: file tidak bisa ditulis");
        Pesan(gagal);
        return;
    }
    // The cached texture has to go before the rebuild, or TexSlot would hand the old picture back.
    // It is dropped after the write succeeded, so a failed write leaves the board as it was.
    LupakanTex(slotGambar);
    if (LagiBangun()) SegarkanPapanBangun();
    else if (punyaku && slotGambar == slotAktif) PasangPunyaku(kavKu);
    Pesan(ZupBahasa::T("Gambar kepasang. Munculnya di potongan PAPAN NAMA yang POLOS."));
    Segarkan();
}

void ZupBengkel::LepasGambarPapan() {
    // The file goes first and the cache after it, so the next TexSlot finds no picture and returns
    // null.
    Files::remove(JalurPapan(slotAktif));
    LupakanTex(slotAktif);
    if (LagiBangun()) SegarkanPapanBangun();
    else if (punyaku) PasangPunyaku(kavKu);
    Pesan(ZupBahasa::T("Gambar papan dilepas. Papan balik ke tulisan nama."));
    Segarkan();
}

}  // namespace zup::game
