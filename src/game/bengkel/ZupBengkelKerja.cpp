// Build mode of the workshop manager: a working copy of the active design
// edited in place on its plot through a camera from above, with undo, the
// automatic walls and roofs, the samples, moving and turning, and saving.
#include <algorithm>
#include <cmath>
#include <set>

#include "game/bengkel/ZupBengkel.h"
#include "game/bengkel/ZupBengkelBangun.h"
#include "game/shell/ZupBahasa.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {

using D = ZupBengkelData;

// Side numbers run 0 = +z, 1 = +x, 2 = -z, 3 = -x. Sentuh derives the pressed side in the same
// order, so the two tables and that code must change together.
const std::array<int, 4> ZupBengkel::DX = {0, 1, 0, -1};
const std::array<int, 4> ZupBengkel::DZ = {1, 0, -1, 0};
// HapusDi searches in this order and removes one piece per call, so repeated taps on a cell take
// the board first and the floor last.
const std::array<D::Tempat, 5> ZupBengkel::UrutHapus = {D::Tempat::Papan, D::Tempat::Atap, D::Tempat::Sisi,
                                                        D::Tempat::Tengah, D::Tempat::Dasar};
const Color ZupBengkel::Merah{208 / 255.0f, 69 / 255.0f, 58 / 255.0f, 1};

namespace {

void BikinKisi(Transform& akar, Ref<GameObject>& kisi) {
    static std::shared_ptr<Material> bahan;
    if (!bahan) {
        bahan = std::make_shared<Material>();
        bahan->setName("BengkelKisi");
        if (const Shader* s = Shader::find("Lines")) bahan->setShader(s);
    }
    GameObject* k = GameObject::create("Kisi", &akar);
    const Color putih{1, 1, 1, 0.55f};
    for (int i = 0; i < 16; ++i) {
        GameObject* g = GameObject::create("Garis" + std::to_string(i), &k->transform());
        auto* l = g->addComponent<LineRenderer>();
        // Local coordinates let the grid follow the build root when the workshop is moved or
        // turned.
        l->useWorldSpace = false;
        if (i <= 8) {
            const float x = 2.0f * static_cast<float>(i) - 8;
            l->positions = {{x, 0, -6}, {x, 0, 6}};
        } else {
            const float z = 2.0f * static_cast<float>(i - 9) - 6;
            l->positions = {{-8, 0, z}, {8, 0, z}};
        }
        l->startWidth = l->endWidth = 0.06f;
        l->startColor = l->endColor = putih;
        l->material = bahan;
    }
    kisi = k;
}

// Cell and storey are left out of the comparison; Sentuh calls it on two pieces that already share
// the same Kunci.
bool SamaPotong(const D::Potong& a, const D::Potong& b) {
    return a.jenis == b.jenis && a.prefab == b.prefab && a.warna == b.warna && a.sisi == b.sisi;
}

// Rounds first and then decides whether a decimal is needed: 2.54 gives "2.5", while 3.04 rounds
// to 3 and gives "3".
std::string Desimal(float v) {
    // One decimal at most, as "0.#" writes it.
    const float r = std::round(v * 10) / 10;
    if (std::fabs(r - std::round(r)) < 1e-4f) return std::to_string(static_cast<int>(std::lround(r)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(r));
    return buf;
}

}  // namespace

// ---- entering and leaving ----

void ZupBengkel::MulaiBangun() {
    if (LagiBangun()) return;
    std::string pemilik;
    if (kavPilih < 0 || kavPilih >= static_cast<int>(kav.size())) {
        Pesan(ZupBahasa::T("Pilih tanahnya dulu."));
        return;
    }
    if (Dipakai(kavPilih, &pemilik)) {
        Pesan(ZupBahasa::F("Kavling ini lagi dipake {0}.", pemilik));
        return;
    }
    kavBangun = kavPilih;
    // A deep copy: nothing of the edit reaches the slot before it is saved.
    kerja = D::Rancangan{};
    // The JSON round trip makes the copy; if it can't be parsed back, the slot is assigned
    // directly so the edit still starts from the saved design.
    if (!fromJson(toJson(Slot(slotAktif)), kerja)) kerja = Slot(slotAktif);
    D::Rapikan(kerja);
    riwayat.clear();
    lantai = 0;
    hapus = geser = false;
    arahKam = 0;
    zum = 1;
    geserKam = {};
    // With kamSiap false, AturKamera below jumps straight to the new plot instead of gliding over
    // from the last edit's position.
    kamSiap = duaJari = blokSentuh = false;
    sisiUsap = kunciUsap = -1;
    usapDicatat = false;
    if (item < 0 || item >= static_cast<int>(D::Katalog().size())) item = 1;

    // The flag is set only if the workshop was showing, so BalikinLayar won't reveal one that was
    // already hidden before the edit.
    if (GameObject* p = punyaku.get(); p && p->activeSelf()) {
        p->setActive(false);
        punyakuDisembunyikan = true;
    }
    GameObject* akar = GameObject::create("BengkelBangun", &transform());
    akarBangun = akar;
    // Reads kavBangun and kerja, so both must be set by now.
    TaruhAkarBangun();
    BikinKisi(akar->transform(), kisi);

    GameObject* k = GameObject::create("KameraBangun", &transform());
    auto* cam = k->addComponent<Camera>();
    if (const Camera* utama = Camera::main()) {
        // Takes over the main camera's settings, then clears the two render callbacks so its hooks
        // don't run for this camera too. The higher depth draws the build view after the main one.
        static_cast<CameraData&>(*cam) = static_cast<const CameraData&>(*utama);
        cam->onBeginRender = {};
        cam->onEndRender = {};
        cam->depth = utama->depth + 10;
    }
    cam->fieldOfView = 45;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = std::max(cam->farClipPlane, 300.0f);
    cam->targetTexture = nullptr;
    cam->rect = Rect{0, 0, 1, 1};
    // Must be set before AturKamera, because PasangKamera finds the camera through this reference.
    kamBangun = k;
    AturKamera();

    kanvasMati.clear();
    // Remembers just the canvases switched off here, so BuangBangun doesn't turn on any that were
    // already off. World-space canvases and those below this object stay as they are.
    for (Canvas* c : Canvas::all()) {
        if (!c->enabled() || !c->isRootCanvas() || c->renderMode() == RenderMode::WorldSpace) continue;
        if (c->transform().isChildOf(transform())) continue;
        c->setEnabled(false);
        kanvasMati.push_back(c);
    }
    BukaPanel(false);
    IsiItem();
    TampilBangun(true);
    SusunKerja();
    cekPatok = 0;
    Log::info("[Bengkel] mode bangun di kavling " + std::to_string(kavBangun + 1) + " · " +
              std::to_string(kerja.isi.size()) + " potong");
}

// Tears down the build scene and gives the screen back, but leaves the slot, kerja and
// punyakuDisembunyikan alone. Whoever calls it decides what happens to the design and to the
// hidden workshop.
void ZupBengkel::BuangBangun() {
    for (const Ref<Canvas>& c : kanvasMati)
        if (Canvas* k = c.get()) k->setEnabled(true);
    kanvasMati.clear();
    if (GameObject* k = kamBangun.get()) destroyImmediate(k);
    if (GameObject* a = akarBangun.get()) destroyImmediate(a);
    kamBangun = {};
    akarBangun = {};
    kisi = {};
    kavBangun = -1;
    TampilBangun(false);
    if (Text* t = teksPesanBangun.get()) t->setText("");
    pesanBangunSampai = 0;
}

void ZupBengkel::BalikinLayar() {
    BuangBangun();
    // The own workshop hidden for the edit stands again as it was.
    if (GameObject* p = punyaku.get(); p && punyakuDisembunyikan) p->setActive(true);
    punyakuDisembunyikan = false;
    cekPatok = 0;
}

void ZupBengkel::SelesaiBangun() {
    if (!LagiBangun()) return;
    D::Rapikan(kerja);
    D::Rancangan& r = Slot(slotAktif);
    // An empty name in the working copy doesn't wipe the one the slot already has.
    if (kerja.nama.empty()) kerja.nama = r.nama;
    r = kerja;
    D::Simpan(slotAktif, &r);
    // Kept aside because BuangBangun resets kavBangun to -1, and the plot is still needed to place
    // the result.
    const int n = kavBangun;
    BuangBangun();
    punyakuDisembunyikan = false;
    // If the plot is still free, the workshop goes there. If it was taken during the edit, a
    // workshop already standing elsewhere is shown again and rebuilt on kavKu. An empty design has
    // nothing to place, so a standing workshop is handed to Tarik instead.
    if (!r.Kosong()) {
        if (!Dipakai(n)) PasangPunyaku(n);
        else if (punyaku && kavKu >= 0) {
            punyaku->setActive(true);
            PasangPunyaku(kavKu);
        }
    } else if (punyaku) {
        Tarik(false);
    }
    Log::info("[Bengkel] disimpen ke slot " + std::to_string(slotAktif) + " · " + std::to_string(r.isi.size()) +
              " potong");
    Pesan(ZupBahasa::T("Bengkel disimpen."));
    cekPatok = 0;
}

// The pose depends on the plot and on the design itself, so this has to run again after a move, a
// turn or an undo.
void ZupBengkel::TaruhAkarBangun() {
    if (GameObject* a = akarBangun.get())
        a->transform().setPositionAndRotation(PosBengkel(kavBangun, kerja), RotBengkel(kavBangun, kerja));
}

Camera* ZupBengkel::KameraBangun() const {
    GameObject* k = kamBangun.get();
    return k ? k->getComponent<Camera>() : nullptr;
}

// ---- the preview ----

bool ZupBengkel::ItemAtap() const {
    const auto& kat = D::Katalog();
    if (item < 0 || item >= static_cast<int>(kat.size())) return false;
    return D::TempatDari(kat[static_cast<size_t>(item)].jenis) == D::Tempat::Atap;
}

void ZupBengkel::SusunKerja() {
    GameObject* akar = akarBangun.get();
    if (!akar) return;
    const D::Rancangan* r = &kerja;
    // Declared outside the branch because r may point at it until Susun has run. It is a filtered
    // copy for display, so the pieces left out remain in kerja and are still saved.
    D::Rancangan saring;
    // Storey 0 is edited under open sky unless roofs are what is being placed.
    if (!ItemAtap() && lantai == 0) {
        saring.nama = kerja.nama;
        saring.lebarPapan = kerja.lebarPapan;
        for (const D::Potong& p : kerja.isi)
            if (p.lantai == 0 && D::TempatDari(p.J()) != D::Tempat::Atap) saring.isi.push_back(p);
        r = &saring;
    }
    ZupBengkelBangun::Susun(akar->transform(), r, false, TexSlot(slotAktif));
    // Each storey is 3 high and the grid floats 0.12 above it, so storey 1 puts it at 3.12.
    if (GameObject* k = kisi.get()) k->transform().setLocalPosition({0, lantai * 3.0f + 0.12f, 0});
    SegarkanBangun();
}

void ZupBengkel::PesanBangun(const std::string& teks) {
    _pesanBangun = teks;
    _pesanTerakhir = teks;
    Log::info("[Bengkel] pesan: " + teks);
    pesanBangunSampai = Time::unscaledTime() + LamaPesanBangun;
    if (Text* t = teksPesanBangun.get()) t->setText(teks);
}

// ---- placing and deleting ----

void ZupBengkel::MulaiUsap() {
    sisiUsap = kunciUsap = -1;
    usapDicatat = false;
    waktuUsap = Time::unscaledTime();
}

D::Potong ZupBengkel::PotongBaru(int x, int z, int sisi) const {
    const auto& kat = D::Katalog();
    const D::Item& it = kat[static_cast<size_t>(std::clamp(item, 0, static_cast<int>(kat.size()) - 1))];
    // The side may still be -1 when no stroke has fixed one, so it is raised to 0 here.
    return D::Potong{it.jenis, x, z, lantai, std::max(sisi, 0), warna, it.prefab};
}

void ZupBengkel::Sentuh(Vector2 layar) {
    Camera* cam = KameraBangun();
    GameObject* akar = akarBangun.get();
    if (!akar || !cam || geser || ContohTampil() || blokSentuh || Input::shared().touchCount() > 1) return;
    const Ray ray = cam->screenPointToRay(Vector3{layar.x, layar.y, 0});
    const float tinggi = akar->transform().position().y + lantai * 3.0f;
    if (std::fabs(ray.direction.y) < 1e-6f) return;
    // Cuts the ray with the level plane of the current storey. A ray almost parallel to it was
    // dropped above to avoid dividing by nearly zero, and a negative t means the plane lies behind
    // the camera.
    const float t = (tinggi - ray.origin.y) / ray.direction.y;
    if (t < 0) return;
    const Vector3 lok = akar->transform().inverseTransformPoint(ray.origin + ray.direction * t);
    // Cells are 2 wide and the grid is centred on the root: a local x of 3 gives gx 5.5 and so
    // column 5, a local z of -1 gives gz 2.5 and so row 2.
    const float gz = lok.z * 0.5f + 3, gx = lok.x * 0.5f + 4;
    // floor rather than a bare cast, since a cast would pull -0.2 up to 0 and accept a touch just
    // outside the grid.
    const int cz = static_cast<int>(std::floor(gz)), cx = static_cast<int>(std::floor(gx));
    if (cz < 0 || cz >= D::PanjangGrid || cx < 0 || cx >= D::LebarGrid) return;
    // The side comes from the edge nearest to the first touch and then holds for the whole stroke,
    // so a dragged row of walls faces one way. An offset of fx 0.3, fz -0.1 picks side 1.
    if (sisiUsap < 0) {
        const float fz = gz - static_cast<float>(cz) - 0.5f, fx = gx - static_cast<float>(cx) - 0.5f;
        if (std::fabs(fz) >= std::fabs(fx)) sisiUsap = fz >= 0 ? 0 : 2;
        else sisiUsap = fx >= 0 ? 1 : 3;
    }
    if (hapus) {
        // Column in the low four bits, row above them: column 5, row 2 gives 37. Resting on a cell
        // thus removes one piece, not one on each call.
        const int sel = cx | cz << 4;
        if (sel == kunciUsap) return;
        kunciUsap = sel;
        HapusDi(cx, cz, sisiUsap);
        return;
    }
    const D::Potong p = PotongBaru(cx, cz, sisiUsap);
    const int kunci = p.Kunci();
    if (kunci == kunciUsap) return;
    // Noted before the checks below, so holding the finger on one cell of a full design doesn't
    // repeat the message.
    kunciUsap = kunci;
    auto ada = std::find_if(kerja.isi.begin(), kerja.isi.end(), [kunci](const D::Potong& q) { return q.Kunci() == kunci; });
    if (ada != kerja.isi.end() && SamaPotong(*ada, p)) return;
    // The limit concerns new pieces; swapping one that is already there doesn't raise the count
    // and stays possible.
    if (ada == kerja.isi.end() && kerja.isi.size() >= static_cast<size_t>(D::MaksPotong)) {
        PesanBangun(ZupBahasa::F("Udah {0} potong, penuh. Hapus dulu yang ga kepake.", D::MaksPotong));
        return;
    }
    // Position and case are read off first, because push_back may invalidate the iterator.
    const size_t letak = static_cast<size_t>(ada - kerja.isi.begin());
    const bool baru = ada == kerja.isi.end();
    CatatSekali();
    if (baru) {
        kerja.isi.push_back(p);
        if (LaporPasang) LaporPasang();
    } else {
        kerja.isi[letak] = p;
    }
    SusunKerja();
}

void ZupBengkel::HapusDi(int x, int z, int sisi) {
    // On storey 0 SusunKerja hides roofs unless a roof item is held; the same condition here keeps
    // a tap from deleting a roof that isn't showing.
    const bool atap = lantai == 1 || ItemAtap();
    for (D::Tempat t : UrutHapus) {
        if (t == D::Tempat::Atap && !atap) continue;
        auto cocok = [&](const D::Potong& p, bool sisiSama) {
            if (p.x != x || p.z != z || p.lantai != lantai || D::TempatDari(p.J()) != t) return false;
            return !sisiSama || p.sisi == sisi;
        };
        auto it = kerja.isi.end();
        // For boards and sides, the piece on the pressed side has first call; failing that, any
        // piece of that group in the cell will do.
        if (t == D::Tempat::Papan || t == D::Tempat::Sisi)
            it = std::find_if(kerja.isi.begin(), kerja.isi.end(), [&](const D::Potong& p) { return cocok(p, true); });
        if (it == kerja.isi.end())
            it = std::find_if(kerja.isi.begin(), kerja.isi.end(), [&](const D::Potong& p) { return cocok(p, false); });
        if (it == kerja.isi.end()) continue;
        const size_t letak = static_cast<size_t>(it - kerja.isi.begin());
        // Recorded once something to delete is found, so a tap on an empty cell leaves no undo
        // step.
        CatatSekali();
        kerja.isi.erase(kerja.isi.begin() + static_cast<std::ptrdiff_t>(letak));
        SusunKerja();
        return;
    }
}

bool ZupBengkel::AdaLantai(int x, int z, int lt) const {
    // Outside the grid counts as no floor, which is what lets IsiOtomatis put walls along the
    // grid's border.
    if (x < 0 || x >= D::LebarGrid || z < 0 || z >= D::PanjangGrid) return false;
    return std::any_of(kerja.isi.begin(), kerja.isi.end(),
                       [&](const D::Potong& p) { return p.J() == 0 && p.x == x && p.z == z && p.lantai == lt; });
}

bool ZupBengkel::AdaLantaiApaPun(int lt) const {
    return std::any_of(kerja.isi.begin(), kerja.isi.end(),
                       [&](const D::Potong& p) { return p.J() == 0 && p.lantai == lt; });
}

// ---- the tools ----

void ZupBengkel::TembokOtomatis() { IsiOtomatis(false); }
void ZupBengkel::AtapOtomatis() { IsiOtomatis(true); }

void ZupBengkel::IsiOtomatis(bool atap) {
    if (!LagiBangun()) return;
    if (!AdaLantaiApaPun(lantai)) {
        PesanBangun(atap ? ZupBahasa::T("Pasang LANTAI dulu. Atap otomatis nutup semua lantainya.")
                         : ZupBahasa::T("Pasang LANTAI dulu. Tembok otomatis ngikutin pinggir lantainya."));
        return;
    }
    const auto& kat = D::Katalog();
    const bool adaItem = item >= 0 && item < static_cast<int>(kat.size());
    const int jenisItem = adaItem ? kat[static_cast<size_t>(item)].jenis : -1;
    int jenis = atap ? 6 : 1;
    std::string prefab;
    // The held item is used if it fits the job: any roof for roofs, kind 1 or 2 for walls.
    // Otherwise the defaults 6 and 1 go in without a prefab.
    const bool pakaiItem = atap ? (jenisItem >= 0 && D::TempatDari(jenisItem) == D::Tempat::Atap)
                                : (jenisItem == 1 || jenisItem == 2);
    if (pakaiItem) {
        jenis = jenisItem;
        prefab = kat[static_cast<size_t>(item)].prefab;
    }
    // Taken before the first piece is added, but put into the history only if the fill changed
    // something.
    const std::string snap = Catatan();
    std::set<int> kunci;
    for (const D::Potong& p : kerja.isi) kunci.insert(p.Kunci());
    int n = 0;
    bool penuh = false;
    for (int x = 0; x < D::LebarGrid && !penuh; ++x)
        for (int z = 0; z < D::PanjangGrid && !penuh; ++z) {
            if (!AdaLantai(x, z, lantai)) continue;
            for (int s = 0; s < 4 && !penuh; ++s) {
                // Roofs use side 2 alone, one per floor cell. Walls go where no floor adjoins: a
                // single cell gets four, two cells side by side get six.
                if (atap ? s != 2 : AdaLantai(x + DX[static_cast<size_t>(s)], z + DZ[static_cast<size_t>(s)], lantai))
                    continue;
                const D::Potong p{jenis, x, z, lantai, s, warna, prefab};
                // A spot whose key is taken keeps its piece, so running the tool again fills gaps
                // without replacing anything.
                if (kunci.count(p.Kunci())) continue;
                if (kerja.isi.size() >= static_cast<size_t>(D::MaksPotong)) {
                    penuh = true;
                    break;
                }
                kerja.isi.push_back(p);
                kunci.insert(p.Kunci());
                ++n;
            }
        }
    if (penuh && n == 0) {
        PesanBangun(ZupBahasa::F("Udah {0} potong, penuh.", D::MaksPotong));
        return;
    }
    if (n == 0) {
        PesanBangun(atap ? ZupBahasa::T("Semua lantai udah ada atapnya.")
                         : ZupBahasa::T("Semua pinggir lantai udah ada temboknya."));
        return;
    }
    // The whole fill is one undo step, kept even past the usual history length.
    riwayat.push_back(snap);
    // With no roof item held, SusunKerja would leave the new roofs out of the view on storey 0, so
    // the choice switches to roofs first.
    if (atap && !pakaiItem) PilihJenis(6);
    SusunKerja();
    if (atap)
        PesanBangun(penuh ? ZupBahasa::F("{0} atap kepasang, sisanya ga muat (maks {1} potong).", n, D::MaksPotong)
                          : ZupBahasa::F("{0} atap kepasang.", n));
    else
        PesanBangun(penuh ? ZupBahasa::F("{0} tembok kepasang, sisanya ga muat (maks {1} potong).", n, D::MaksPotong)
                          : ZupBahasa::F("{0} tembok kepasang. Buat jalan masuk: pilih PINTU / ROLLING DOOR, ketuk "
                                         "salah satu tembok.",
                                         n));
}

// 0 and 1 lay out the 3 by 3 and the 4 by 4 sample; any other number just closes the chooser.
void ZupBengkel::PilihContoh(int n) {
    if (GameObject* c = objContoh.get()) c->setActive(false);
    if (n == 0) IsiContoh(3, 3);
    else if (n == 1) IsiContoh(4, 4);
    else SegarkanBangun();
}

void ZupBengkel::IsiContoh(int w, int d) {
    if (!LagiBangun()) return;
    auto templat = [](const char* nama) { return D::Prefab(nama) ? std::string(nama) : std::string(); };
    const std::string lantaiT = templat("Lantai_Semen"), tembokT = templat("Tembok_Krem"),
                      rollingT = templat("RollingDoor_Kebuka"), atapT = templat("AtapDatar_Semen");
    // Recorded before the clear, so one undo brings back the whole design the sample replaces.
    Catat();
    kerja.isi.clear();
    const int x0 = (D::LebarGrid - w) / 2, z0 = (D::PanjangGrid - d) / 2;
    // Integer division puts the entrance in the middle column of a 3-wide sample and in the third
    // column of a 4-wide one.
    const int pintu = x0 + w / 2;
    for (int x = x0; x < x0 + w; ++x)
        for (int z = z0; z < z0 + d; ++z) {
            kerja.isi.push_back({0, x, z, 0, 0, 1, lantaiT});
            kerja.isi.push_back({6, x, z, 0, 2, 1, atapT});
            for (int s = 0; s < 4; ++s) {
                const int nx = x + DX[static_cast<size_t>(s)], nz = z + DZ[static_cast<size_t>(s)];
                // A side with a neighbour inside the rectangle stays open. The 3 by 3 sample has
                // 12 outer sides, which makes 11 walls and one door; the board shares the door's
                // side.
                if (nx >= x0 && nx < x0 + w && nz >= z0 && nz < z0 + d) continue;
                if (s == 2 && x == pintu) {
                    kerja.isi.push_back({4, x, z, 0, 2, 0, rollingT});
                    kerja.isi.push_back({8, x, z, 0, 2, 4, ""});
                } else {
                    kerja.isi.push_back({1, x, z, 0, s, 0, tembokT});
                }
            }
        }
    D::Rapikan(kerja);
    SusunKerja();
    PesanBangun(ZupBahasa::T("Bengkel contoh kepasang. Tinggal diubah sesuka lo, atau langsung SELESAI + SIMPAN."));
}

void ZupBengkel::UbahLebarPapan(float beda) {
    if (!LagiBangun()) return;
    const float lama = kerja.lebarPapan;
    const float baru = std::clamp(lama + beda, 1.0f, 8.0f);
    // At either limit the clamp gives the old width back, for example 8 plus 0.5 stays 8. That
    // ends here with a message and adds no undo step.
    if (std::fabs(baru - lama) <= 1e-6f * std::max(1.0f, std::fabs(lama))) {
        PesanBangun(ZupBahasa::F("Mentok. Lebar papan {0} sampe {1} meter.", 1, 8));
        return;
    }
    Catat();
    kerja.lebarPapan = baru;
    SusunKerja();
    PesanBangun(ZupBahasa::F("Lebar papan: {0} meter", Desimal(baru)));
}

void ZupBengkel::GeserKerja(int n) {
    const Camera* cam = KameraBangun();
    if (!LagiBangun() || !cam || n < 0 || n > 5) return;
    Vector3 f = cam->transform().forward();
    f.y = 0;
    // Flattened to the ground so the steps follow the view; a camera looking almost straight down
    // has no usable heading and falls back to +z.
    f = f.sqrMagnitude() <= 0.001f ? Vector3{0, 0, 1} : f.normalized();
    Vector3 langkah{};
    // Seen from the camera, 0 is left, 1 away, 2 nearer and 3 right. Each step has length 1.
    if (n == 0) langkah = {-f.z, 0, f.x};
    else if (n == 1) langkah = f;
    else if (n == 2) langkah = f * -1.0f;
    else if (n == 3) langkah = {f.z, 0, -f.x};
    Catat();
    if (n < 4) {
        // The step is turned into the plot's own frame, because gx and gz are kept relative to the
        // plot, whatever way it faces.
        const Vector3 lok = Quaternion::inverse(RotKav(kavBangun)) * langkah;
        kerja.gx += lok.x;
        kerja.gz += lok.z;
        const float panjang = std::sqrt(kerja.gx * kerja.gx + kerja.gz * kerja.gz);
        // A hair over the limit is float noise of eight whole steps, not a ninth.
        if (panjang > MaksGeser + 1e-3f) {
            kerja.gx = kerja.gx / panjang * MaksGeser;
            kerja.gz = kerja.gz / panjang * MaksGeser;
            PesanBangun(ZupBahasa::F("Mentok. Bengkel cuma bisa digeser {0} m dari kavling.", 8));
        }
    } else {
        // Adding 23 steps back by one without going negative: 0 becomes 23.
        kerja.putar = n == 4 ? (kerja.putar + 23) % 24 : (kerja.putar + 1) % 24;
    }
    TaruhAkarBangun();
    SegarkanBangun();
}

void ZupBengkel::TekanAlat(int n) {
    if (!LagiBangun()) return;
    switch (n) {
        case 0: arahKam = (arahKam + 1) % 4; break;
        case 1:
            // Deleting and moving exclude each other, so switching one on switches the other off,
            // here and in case 5.
            hapus = !hapus;
            if (hapus) geser = false;
            SegarkanBangun();
            break;
        case 2:
            warna = (warna + 1) % static_cast<int>(D::Palet.size());
            SegarkanBangun();
            break;
        case 3:
            // Switches between storeys 0 and 1. The preview is rebuilt because both its filter and
            // the grid height depend on the storey.
            lantai = 1 - lantai;
            SusunKerja();
            break;
        case 4: Batalin(); break;
        case 5:
            geser = !geser;
            if (geser) hapus = false;
            cekPatok = 0;
            SegarkanBangun();
            break;
        case 6: TembokOtomatis(); break;
        case 7: AtapOtomatis(); break;
        default: break;
    }
}

void ZupBengkel::PilihJenis(int jenis) {
    jenisPilih = std::clamp(jenis, 0, D::JumlahJenis - 1);
    hapus = geser = false;
    IsiItem();
    // Read after IsiItem has run for the new kind; if the list is empty, the item held so far
    // stays.
    if (!nomorItem.empty()) item = nomorItem.front();
    SusunKerja();
}

void ZupBengkel::PilihItem(int n) {
    if (n < 0 || n >= static_cast<int>(D::Katalog().size())) return;
    hapus = geser = false;
    item = n;
    SusunKerja();
}

// ---- undo ----

std::string ZupBengkel::Catatan() const { return toJson(kerja); }

// Call it before changing kerja, as it stores the current state. Past MaksRiwayat the oldest step
// drops out.
void ZupBengkel::Catat() {
    riwayat.push_back(Catatan());
    if (riwayat.size() > static_cast<size_t>(MaksRiwayat)) riwayat.erase(riwayat.begin());
}

// Lets a stroke over many cells make a single undo step; MulaiUsap arms it again.
void ZupBengkel::CatatSekali() {
    if (usapDicatat) return;
    Catat();
    usapDicatat = true;
}

void ZupBengkel::Batalin() {
    if (riwayat.empty()) return;
    D::Rancangan r;
    // Parsed into a separate design, so an entry that fails to parse leaves kerja untouched. The
    // entry is used up either way.
    if (fromJson(riwayat.back(), r)) kerja = std::move(r);
    riwayat.pop_back();
    // The undone step may have been a move or a turn, so the root is placed again before the
    // pieces are rebuilt.
    TaruhAkarBangun();
    SusunKerja();
}

// ---- the build camera ----

Vector3 ZupBengkel::PorosSasaran() const {
    return PosKav(kavBangun) + geserKam + Vector3{0, lantai * 3.0f, 0};
}

float ZupBengkel::YawSasaran() const {
    const float ry = (kavBangun >= 0 && kavBangun < static_cast<int>(kav.size())) ? kav[static_cast<size_t>(kavBangun)].ry : 0;
    return ry + 180 + static_cast<float>(arahKam) * 90;
}

void ZupBengkel::SnapKamera() {
    porosHalus = PorosSasaran();
    zumHalus = zum;
    yawHalus = YawSasaran();
    kamSiap = true;
    PasangKamera();
}

void ZupBengkel::AturKamera() {
    if (!kamSiap) SnapKamera();
}

void ZupBengkel::GerakKamera() {
    if (!LagiBangun() || !kamBangun) return;
    if (!kamSiap) {
        SnapKamera();
        return;
    }
    BacaJari();
    // Exponential easing makes the speed independent of the frame rate: two short frames cover as
    // much as one twice as long. Unscaled time keeps the camera moving whatever the game's time
    // scale.
    const float t = std::clamp(1 - std::exp(-Halus * Time::unscaledDeltaTime()), 0.0f, 1.0f);
    porosHalus = Vector3::lerp(porosHalus, PorosSasaran(), t);
    zumHalus += (zum - zumHalus) * t;
    // Takes the short way round. When arahKam wraps from 3 to 0 on a plot with ry 0, the target
    // drops from 450 to 180; the difference of -270 becomes +90 and the camera turns on in the
    // same direction.
    float beda = std::fmod(YawSasaran() - yawHalus, 360.0f);
    if (beda > 180) beda -= 360;
    if (beda < -180) beda += 360;
    yawHalus += beda * t;
    PasangKamera();
}

void ZupBengkel::PasangKamera() {
    Camera* cam = KameraBangun();
    if (!cam) return;
    const Quaternion rot = Quaternion::euler(52, yawHalus, 0);
    // A larger zum means farther away. Portrait screens stand back more, 40 against 26 at zum 1.
    const float jarak = zumHalus * (UiScreen::width() > UiScreen::height() ? 26.0f : 40.0f);
    cam->transform().setPositionAndRotation(porosHalus - rot * Vector3::forward() * jarak, rot);
    cam->setScreenSize(UiScreen::width(), UiScreen::height());
    cam->syncFromScene();
}

void ZupBengkel::BacaJari() {
    const Input& in = Input::shared();
    if (in.touchCount() >= 2) {
        const Vector2 a = in.getTouch(0).position, b = in.getTouch(1).position;
        const Vector2 tengah{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
        const float jarak = std::hypot(a.x - b.x, a.y - b.y);
        // The first two-finger frame just stores midpoint and distance; panning and zooming need a
        // previous pair to compare with.
        if (duaJari) {
            GeserKameraLayar(tengahJari, tengah);
            // Spreading the fingers from 100 to 200 pixels halves zum and brings the camera
            // nearer. Distances of 20 or less are ignored, as the ratio would jump.
            if (jarak > 20 && jarakJari > 20) zum = std::clamp(zum * jarakJari / jarak, ZumMin, ZumMaks);
        } else {
            blokSentuh = true;
            // The first finger of a pinch may have placed a piece a moment ago: that was no placing.
            if (usapDicatat && Time::unscaledTime() - waktuUsap < 0.6f) Batalin();
            usapDicatat = false;
            duaJari = true;
        }
        tengahJari = tengah;
        jarakJari = jarak;
        return;
    }
    duaJari = false;
    // Leaves blokSentuh as it is, so the finger left over from a pinch places nothing until it too
    // is lifted.
    if (in.touchCount() == 1) return;
    blokSentuh = false;
    const float roda = std::clamp(in.mouseScrollDelta().y, -3.0f, 3.0f);
    // One wheel notch of 1 multiplies zum by 0.9; the clamp to 3 keeps a fast spin at 0.7 or above
    // per frame.
    if (std::fabs(roda) >= 0.01f) zum = std::clamp(zum * (1 - 0.1f * roda), ZumMin, ZumMaks);
    const bool tahan = in.getMouseButton(1) || in.getMouseButton(2);
    const bool turun = in.getMouseButtonDown(1) || in.getMouseButtonDown(2);
    // The frame of the press is left out, since mouseLama still holds the end of the previous drag
    // and the view would jump.
    if (tahan && !turun) GeserKameraLayar(mouseLama, in.mousePosition());
    if (tahan || turun) mouseLama = in.mousePosition();
}

bool ZupBengkel::TitikTanah(Vector2 layar, Vector3& titik) const {
    const Camera* cam = KameraBangun();
    if (!cam) return false;
    const Ray ray = cam->screenPointToRay(Vector3{layar.x, layar.y, 0});
    if (std::fabs(ray.direction.y) < 1e-6f) return false;
    const float t = (porosHalus.y - ray.origin.y) / ray.direction.y;
    // Points behind the camera or more than 400 along the ray are refused; near the horizon a
    // small finger movement would otherwise shift the view enormously.
    if (t < 0 || t > 400) return false;
    titik = ray.origin + ray.direction * t;
    return true;
}

void ZupBengkel::GeserKameraLayar(Vector2 dari, Vector2 ke) {
    Vector3 a, b;
    if (!TitikTanah(dari, a) || !TitikTanah(ke, b)) return;
    const Vector3 lama = geserKam;
    // Moving by the difference of the two ground points keeps the ground under the finger.
    geserKam = geserKam + (a - b);
    geserKam.y = 0;
    if (geserKam.magnitude() > GeserKamMaks) geserKam = geserKam.normalized() * GeserKamMaks;
    // The smoothed pivot shifts by what is left after the limit, so a drag acts at once instead of
    // trailing behind the easing.
    porosHalus = porosHalus + (geserKam - lama);
}

// Changes the targets alone; GerakKamera then glides there. The turn in arahKam stays.
void ZupBengkel::TengahinKamera() {
    zum = 1;
    geserKam = {};
}

void ZupBengkel::Zum(float kali) { zum = std::clamp(zum * kali, ZumMin, ZumMaks); }

}  // namespace zup::game
