// The seat editor's MODEL, JOK and KULIT tabs, the model-name popup, the
// template picture and the link to the garage's livery shop.
#include "game/seat/ZupJokPapasUI.h"

#include "game/catalogue/MotorModManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/seat/JokPapas.h"
#include "game/seat/JokPapasKatalog.h"
#include "game/seat/JokPapasKulit.h"
#include "game/seat/JokPapasModel.h"
#include "game/seat/JokPapasTemplate.h"
#include "game/seat/SumberJok.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Transform.h"
#include "platform/gallery/Gallery.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using K = KerangkaPanel;
constexpr float kSel = 218.67f;
constexpr float kJarakKisi = 12;
constexpr const char* kAlbum = "Zup";

LayoutElement* le(GameObject& go, float tinggi) {
    LayoutElement* l = K::LE(go, tinggi);
    l->setFlexibleHeight(0);
    return l;
}

VerticalLayoutGroup* tegak(GameObject& go, RectOffset pad, float jarak) {
    auto* v = go.addComponent<VerticalLayoutGroup>();
    v->setPadding(pad);
    v->setSpacing(jarak);
    v->setChildAlignment(TextAnchor::UpperLeft);
    v->setChildControlWidth(true);
    v->setChildControlHeight(true);
    v->setChildForceExpandWidth(true);
    v->setChildForceExpandHeight(false);
    return v;
}

HorizontalLayoutGroup* datar(GameObject& go, RectOffset pad, float jarak) {
    auto* h = go.addComponent<HorizontalLayoutGroup>();
    h->setPadding(pad);
    h->setSpacing(jarak);
    h->setChildAlignment(TextAnchor::MiddleCenter);
    h->setChildControlWidth(true);
    h->setChildControlHeight(true);
    h->setChildForceExpandHeight(true);
    h->setChildForceExpandWidth(true);
    return h;
}

GridLayoutGroup* kisi(Transform& induk, int baris, float tinggiSel) {
    RectTransform* r = K::Obj("Kisi", &induk);
    le(r->gameObject(), static_cast<float>(baris) * tinggiSel + static_cast<float>(baris - 1) * kJarakKisi);
    auto* g = r->gameObject().addComponent<GridLayoutGroup>();
    g->setCellSize({kSel, tinggiSel});
    g->setSpacing({kJarakKisi, kJarakKisi});
    g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(3);
    return g;
}

Color warna(Color32 c) {
    return Color{static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f, 1};
}

pixel::Image keGambar(const Texture2D& t) {
    pixel::Image img;
    img.width = t.width();
    img.height = t.height();
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    const std::vector<Color32> px = t.getPixels32();
    for (int y = 0; y < img.height; ++y)  // texture rows run bottom-up, files top-down
        for (int x = 0; x < img.width; ++x) {
            const Color32& c = px[static_cast<size_t>(img.height - 1 - y) * static_cast<size_t>(img.width) +
                                  static_cast<size_t>(x)];
            uint8_t* p = img.at(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return img;
}

}  // namespace

// ------------------------------------------------------------------ building

void ZupJokPapasUI::bangunIsiJok(Transform& isi) {
    RectTransform* grup = K::Obj("GrupJok", &isi);
    le(grup->gameObject(), 650);
    tegak(grup->gameObject(), {}, 10);
    le(K::Teks(_gaya, "Label", grup->transform(), ZupBahasa::T("JOK DARI SEMUA MOTOR"), 30, K::SubH(),
               TextAnchor::MiddleLeft, true)->gameObject(), 40);
    RectTransform* gulir = K::Obj("Gulir", &grup->transform());
    le(gulir->gameObject(), 600);
    gulir->gameObject().addComponent<Image>()->setColor(K::Bening);
    gulir->gameObject().addComponent<RectMask2D>();
    RectTransform* konten = K::Obj("Konten", &gulir->transform());
    konten->setAnchors({0, 1}, {1, 1});
    konten->setPivot({0.5f, 1});
    konten->setOffsetMin({0, 0});
    konten->setOffsetMax({0, 0});
    auto* g = konten->gameObject().addComponent<GridLayoutGroup>();
    g->setCellSize({kSel, 84});
    g->setSpacing({kJarakKisi, kJarakKisi});
    g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(3);
    konten->gameObject().addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* sr = gulir->gameObject().addComponent<ScrollRect>();
    sr->setViewport(gulir);
    sr->setContent(konten);
    sr->setHorizontal(false);
    sr->setVertical(true);
    sr->setMovementType(ScrollRect::MovementType::Clamped);
    sr->setScrollSensitivity(40);
    _latarJok.clear();
    _teksJok.clear();
    _kunciJok.clear();
    auto tambah = [&](const std::string& label, const std::string& kunci) {
        const int i = static_cast<int>(_kunciJok.size());
        Image* k = nullptr;
        Button* b = Tombol(konten->transform(), "Jok_" + std::to_string(i), label, 26, K::TombolKecilH(), K::TeksH(), 84,
                           1, &k);
        klikDengan(b, &ZupJokPapasUI::KlikJok, i);
        _latarJok.push_back(k);
        _teksJok.push_back(b->gameObject().getComponentInChildren<Text>(true));
        _kunciJok.push_back(kunci);
    };
    tambah("Bawaan", "");
    for (int i = 0; i < JokPapasKatalog::Jumlah(); ++i)
        if (const JokPapasKatalog::Entri* e = JokPapasKatalog::Ke(i)) tambah(e->nama, e->kunci);
    _grupJok = &grup->gameObject();
    grup->gameObject().setActive(false);
}

void ZupJokPapasUI::bangunIsiModel(Transform& isi) {
    RectTransform* grup = K::Obj("GrupModel", &isi);
    le(grup->gameObject(), 596);
    tegak(grup->gameObject(), {}, 10);
    le(K::Teks(_gaya, "Label", grup->transform(), ZupBahasa::T("MODEL JOK SAYA"), 30, K::SubH(),
               TextAnchor::MiddleLeft, true)->gameObject(), 40);
    GridLayoutGroup* g = kisi(grup->transform(), 4, 104);
    _tombolModel.clear();
    _latarModel.clear();
    _teksModel.clear();
    for (int i = 0; i < JokPapasModel::BATAS; ++i) {
        Image* k = nullptr;
        Button* b = Tombol(g->transform(), "Model_" + std::to_string(i), "", 30, K::TombolKecilH(), K::TeksH(), 104, 1,
                           &k);
        klikDengan(b, &ZupJokPapasUI::KlikModel, i);
        _tombolModel.push_back(&b->gameObject());
        _latarModel.push_back(k);
        _teksModel.push_back(b->gameObject().getComponentInChildren<Text>(true));
    }
    RectTransform* kelola = K::Obj("Kelola", &grup->transform());
    le(kelola->gameObject(), 84);
    datar(kelola->gameObject(), RectOffset{0, 0, 6, 6}, 10);
    klikDengan(Tombol(kelola->transform(), "Baru", "+ BARU", 28, K::TombolKecilH(), K::TeksH(), 72, 1),
               &ZupJokPapasUI::KlikModelBaru);
    klikDengan(Tombol(kelola->transform(), "Timpa", "TIMPA", 28, K::TombolKecilH(), K::TeksH(), 72, 1),
               &ZupJokPapasUI::KlikModelTimpa);
    klikDengan(Tombol(kelola->transform(), "Nama", "NAMA", 28, K::TombolKecilH(), K::TeksH(), 72, 1),
               &ZupJokPapasUI::KlikModelNama);
    klikDengan(Tombol(kelola->transform(), "Hapus", "HAPUS", 28, K::TombolKecilH(), K::TeksH(), 72, 1),
               &ZupJokPapasUI::KlikModelHapus);
    _grupModel = &grup->gameObject();
    grup->gameObject().setActive(false);
}

RectTransform* ZupJokPapasUI::GrupChip(Transform& induk, const std::string& nama, const std::string& label,
                                       const std::vector<std::string>& teks, std::vector<Ref<Image>>& latar,
                                       std::vector<Ref<Text>>& label2, void (ZupJokPapasUI::*klik)(int)) {
    constexpr float sel = 72;
    RectTransform* grup = K::Obj("Grup" + nama, &induk);
    le(grup->gameObject(), sel + 46);
    tegak(grup->gameObject(), {}, 10);
    le(K::Teks(_gaya, "Label", grup->transform(), ZupBahasa::T(label), 28, K::SubH(), TextAnchor::MiddleLeft, true)
           ->gameObject(),
       36);
    GridLayoutGroup* g = kisi(grup->transform(), 1, sel);
    latar.clear();
    label2.clear();
    for (size_t i = 0; i < teks.size(); ++i) {
        Image* k = nullptr;
        Button* b = Tombol(g->transform(), nama + "_" + std::to_string(i), teks[i], 28, K::TombolKecilH(), K::TeksH(),
                           sel, 1, &k);
        klikDengan(b, klik, static_cast<int>(i));
        latar.push_back(k);
        label2.push_back(b->gameObject().getComponentInChildren<Text>(true));
    }
    return grup;
}

void ZupJokPapasUI::bangunIsiKulit(Transform& isi) {
    _grupMotif = &GrupChip(isi, "Motif", "KULIT JOK", {JENIS_KULIT[0], JENIS_KULIT[1]}, _latarMotif, _teksMotif,
                           &ZupJokPapasUI::KlikJenisKulit)
                      ->gameObject();
    _grupMotif->setActive(false);

    RectTransform* kulit = K::Obj("GrupKulit", &isi);
    le(kulit->gameObject(), 248);
    tegak(kulit->gameObject(), RectOffset{0, 0, 8, 0}, 8);
    // The skin colour swatches.
    RectTransform* warnaGrup = K::Obj("GrupWarnaKulit", &kulit->transform());
    le(warnaGrup->gameObject(), 114);
    tegak(warnaGrup->gameObject(), {}, 10);
    le(K::Teks(_gaya, "Label", warnaGrup->transform(), ZupBahasa::T("WARNA KULIT"), 28, K::SubH(),
               TextAnchor::MiddleLeft, true)->gameObject(),
       36);
    RectTransform* baris = K::Obj("Baris", &warnaGrup->transform());
    le(baris->gameObject(), 68);
    datar(baris->gameObject(), RectOffset{4, 4, 4, 4}, 12);
    _tandaKulit.clear();
    for (size_t i = 0; i < JokPapasKulit::WARNA_KULIT.size(); ++i) {
        RectTransform* w = K::Obj("WarnaKulit_" + std::to_string(i), &baris->transform());
        K::LE(w->gameObject(), 60)->setFlexibleWidth(1);
        Image* k = K::Kotak(_gaya, w->gameObject(), warna(JokPapasKulit::WARNA_KULIT[i]), true);
        auto* b = w->gameObject().addComponent<Button>();
        b->setTargetGraphic(k);
        klikDengan(b, &ZupJokPapasUI::KlikWarnaKulit, static_cast<int>(i));
        auto* tanda = w->gameObject().addComponent<Outline>();
        tanda->setEffectColor(K::EmasH());
        tanda->setEffectDistance({4, -4});
        tanda->setEnabled(false);
        _tandaKulit.push_back(tanda);
    }
    std::vector<std::string> bahan;
    for (const char* b : JokPapasKulit::NAMA_BAHAN) bahan.emplace_back(b);
    GrupChip(kulit->transform(), "Bahan", "BAHAN", bahan, _latarBahan, _teksBahan, &ZupJokPapasUI::KlikBahan);
    _grupKulit = &kulit->gameObject();
    kulit->gameObject().setActive(false);

    RectTransform* lain = K::Obj("MotifLain", &isi);
    le(lain->gameObject(), 84);
    datar(lain->gameObject(), RectOffset{0, 0, 0, 12}, 0);
    klikDengan(Tombol(lain->transform(), "WarnaPolos", "<  WARNA POLOS", 30, K::TombolKecilH(), K::TeksH(), 72, 1),
               &ZupJokPapasUI::KlikMotif, 0);
    _barisMotifLain = &lain->gameObject();
    lain->gameObject().setActive(false);

    RectTransform* unduh = K::Obj("Unduh", &isi);
    le(unduh->gameObject(), 104);
    datar(unduh->gameObject(), RectOffset{0, 0, 0, 8}, 12);
    klikDengan(Tombol(unduh->transform(), "UnduhTemplate", "UNDUH TEMPLATE", 28, K::TombolKecilH(), K::TeksH(), 96,
                      1.3f),
               &ZupJokPapasUI::KlikUnduh);
    klikDengan(Tombol(unduh->transform(), "PasangGambar", "PASANG GAMBAR", 28, K::EmasH(), K::GelapH(), 96, 1.3f),
               &ZupJokPapasUI::KlikPasang);
    klikDengan(Tombol(unduh->transform(), "Lepas", "LEPAS", 28, K::TombolKecilH(), K::TeksH(), 96, 0.7f),
               &ZupJokPapasUI::KlikLepas);
    _barisUnduh = &unduh->gameObject();
    unduh->gameObject().setActive(false);
}

bool ZupJokPapasUI::SiapkanPopupNama() {
    if (_popupNama) return true;
    ZupModifUI* ui = _ui.get();
    GameObject* layar = ui ? ui->screen.get() : nullptr;
    if (!layar) return false;
    RectTransform* p = K::Obj("ZUP_JokPapas_Nama", &layar->transform());
    K::Penuh(*p);
    auto* latar = p->gameObject().addComponent<Image>();
    latar->setColor({0, 0, 0, 0.7f});
    RectTransform* kotak = K::Obj("Kotak", &p->transform());
    kotak->setAnchors({0.5f, 0.6f}, {0.5f, 0.6f});
    kotak->setSizeDelta({900, 400});
    K::Kotak(_gaya, kotak->gameObject(), K::DockH(), true);
    tegak(kotak->gameObject(), RectOffset{40, 40, 32, 32}, 20);
    le(K::Teks(_gaya, "Judul", kotak->transform(), ZupBahasa::T("NAMA MODEL JOK"), 40, K::TeksH(),
               TextAnchor::MiddleCenter, true)->gameObject(),
       56);
    RectTransform* isian = K::Obj("Isian", &kotak->transform());
    le(isian->gameObject(), 110);
    Image* ki = K::Kotak(_gaya, isian->gameObject(), K::TombolKecilH(), true);
    RectTransform* area = K::Obj("Area", &isian->transform());
    area->setAnchors({0, 0}, {1, 1});
    area->setOffsetMin({24, 8});
    area->setOffsetMax({-24, -8});
    area->gameObject().addComponent<RectMask2D>();
    Text* t = K::Teks(_gaya, "Teks", area->transform(), "", 44, K::TeksH(), TextAnchor::MiddleLeft, false);
    K::Penuh(RectTransform::of(t->gameObject()));
    auto* f = isian->gameObject().addComponent<InputField>();
    f->setTargetGraphic(ki);
    f->setTextComponent(t);
    f->setLineType(LineType::SingleLine);
    f->setCharacterLimit(14);
    _isianNama = f;
    RectTransform* tombol = K::Obj("Tombol", &kotak->transform());
    le(tombol->gameObject(), 96);
    datar(tombol->gameObject(), {}, 16);
    klikDengan(Tombol(tombol->transform(), "BATAL", "BATAL", 36, K::TombolKecilH(), K::TeksH(), 96, 1),
               &ZupJokPapasUI::KlikNamaBatal);
    klikDengan(Tombol(tombol->transform(), "SIMPAN", "SIMPAN", 40, K::EmasH(), K::GelapH(), 96, 1),
               &ZupJokPapasUI::KlikNamaOke);
    _popupNama = &p->gameObject();
    p->gameObject().setActive(false);
    return true;
}

// ------------------------------------------------------------------ MODEL

InputField* ZupJokPapasUI::IsianNama() const { return _isianNama.get(); }

void ZupJokPapasUI::SegarkanModel() {
    const auto& daftar = JokPapasModel::Daftar();
    for (size_t i = 0; i < _tombolModel.size(); ++i) {
        const bool ada = i < daftar.size();
        Nyala(_tombolModel[i].get(), ada);
        if (ada)
            if (Text* t = _teksModel[i].get()) t->setText(daftar[i].nama);
    }
    if (_modelPilih >= static_cast<int>(daftar.size())) _modelPilih = -1;
    TandaiModel();
}

void ZupJokPapasUI::TandaiModel() {
    const int cocok = _s ? JokPapasModel::Cocok(&*_s) : -1;
    if (cocok >= 0) {
        const auto& daftar = JokPapasModel::Daftar();
        const bool pilihCocok = _modelPilih >= 0 && _modelPilih < static_cast<int>(daftar.size()) &&
                                JokPapasSetelan::SamaBentuk(&daftar[static_cast<size_t>(_modelPilih)].bentuk, &*_s);
        if (_modelPilih < 0 || !pilihCocok) _modelPilih = cocok;
    }
    Tandai(_latarModel, _teksModel, _modelPilih);
}

void ZupJokPapasUI::KlikModel(int i) {
    K::Bunyi();
    _hapusSiap = false;
    if (!_s || i < 0 || i >= static_cast<int>(JokPapasModel::Daftar().size())) return;
    _modelPilih = i;
    JokPapasModel::Isi(i, &*_s);
    Pratinjau();
    IsiBaris();
    TandaiModel();
    Catatan("Ketuk satu model, lalu haluskan sendiri di tab BENTUK.");
}

void ZupJokPapasUI::KlikModelBaru() {
    K::Bunyi();
    _hapusSiap = false;
    if (!_s) return;
    const int i = JokPapasModel::Tambah(JokPapasModel::NamaBaru(), &*_s);
    if (i < 0) {
        Catatan("Daftar model penuh. Hapus satu model dulu.");
        return;
    }
    _modelPilih = i;
    SegarkanModel();
    Catatan("Bentuk jok sekarang disimpan sebagai model baru. Tekan NAMA untuk memberi nama.");
}

void ZupJokPapasUI::KlikModelTimpa() {
    K::Bunyi();
    _hapusSiap = false;
    if (!_s || _modelPilih < 0) {
        Catatan("Pilih satu model dulu.");
        return;
    }
    JokPapasModel::Timpa(_modelPilih, &*_s);
    SegarkanModel();
    Catatan("Model diganti dengan bentuk jok sekarang.");
}

void ZupJokPapasUI::KlikModelHapus() {
    K::Bunyi();
    if (_modelPilih < 0) {
        Catatan("Pilih satu model dulu.");
        return;
    }
    if (!_hapusSiap) {
        _hapusSiap = true;
        Catatan("Tekan HAPUS sekali lagi untuk menghapus model ini.");
        return;
    }
    _hapusSiap = false;
    JokPapasModel::Hapus(_modelPilih);
    _modelPilih = -1;
    SegarkanModel();
    Catatan("Model dihapus.");
}

void ZupJokPapasUI::KlikModelNama() {
    K::Bunyi();
    _hapusSiap = false;
    if (_modelPilih < 0) {
        Catatan("Pilih satu model dulu.");
        return;
    }
    if (!SiapkanPopupNama()) return;
    const auto& daftar = JokPapasModel::Daftar();
    if (InputField* f = _isianNama.get(); f && _modelPilih < static_cast<int>(daftar.size()))
        f->setTextWithoutNotify(daftar[static_cast<size_t>(_modelPilih)].nama);
    _popupNama->setActive(true);
    _popupNama->transform().setAsLastSibling();
    if (InputField* f = _isianNama.get()) f->activateInputField();
}

void ZupJokPapasUI::KlikNamaOke() {
    K::Bunyi();
    _hapusSiap = false;
    if (_modelPilih >= 0)
        if (InputField* f = _isianNama.get()) JokPapasModel::GantiNama(_modelPilih, f->text());
    Nyala(_popupNama.get(), false);
    SegarkanModel();
}

void ZupJokPapasUI::KlikNamaBatal() {
    K::Bunyi();
    _hapusSiap = false;
    Nyala(_popupNama.get(), false);
}

// ------------------------------------------------------------------ JOK

void ZupJokPapasUI::KlikJok(int i) {
    K::Bunyi();
    if (!_s || i < 0 || i >= static_cast<int>(_kunciJok.size())) return;
    _s->jokLain = _kunciJok[static_cast<size_t>(i)];
    Pratinjau();
    TandaiJok();
    GarageCamera::BingkaiUlangPart();
}

void ZupJokPapasUI::TandaiJok() {
    const std::string kunci = _s ? _s->jokLain : std::string();
    int pilih = -1;
    for (size_t i = 0; i < _kunciJok.size(); ++i)
        if (_kunciJok[i] == kunci) {
            pilih = static_cast<int>(i);
            break;
        }
    Tandai(_latarJok, _teksJok, pilih);
}

std::vector<std::string> ZupJokPapasUI::LabelJok() const {
    std::vector<std::string> out;
    for (const Ref<Text>& t : _teksJok)
        if (const Text* x = t.get()) out.push_back(x->text());
    return out;
}

// ------------------------------------------------------------------ KULIT

void ZupJokPapasUI::KlikJenisKulit(int i) { KlikMotif(i == 1 ? 5 : 0); }

void ZupJokPapasUI::KlikMotif(int m) {
    K::Bunyi();
    if (!_s) return;
    _s->motif = m;
    Pratinjau();
    PilihTab(_tabAktif, false);
}

void ZupJokPapasUI::KlikWarnaKulit(int i) {
    K::Bunyi();
    if (!_s) return;
    _s->warnaKulit = i;
    Pratinjau();
    TandaiKulit();
}

void ZupJokPapasUI::KlikBahan(int i) {
    K::Bunyi();
    if (!_s) return;
    _s->bahan = i;
    Pratinjau();
    TandaiKulit();
}

void ZupJokPapasUI::TandaiKulit() {
    const int motif = _s ? _s->motif : 0;
    Tandai(_latarMotif, _teksMotif, motif == 5 ? 1 : 0);
    Tandai(_latarBahan, _teksBahan, _s ? _s->bahan : 0);
    const int w = _s ? _s->warnaKulit : 0;
    for (size_t i = 0; i < _tandaKulit.size(); ++i)
        if (Outline* o = _tandaKulit[i].get()) o->setEnabled(static_cast<int>(i) == w);
}

void ZupJokPapasUI::KlikUnduh() {
    K::Bunyi();
    JokPapas* jp = _jp.get();
    if (!jp) return;
    Vector3 atas;
    const std::shared_ptr<SumberJok> sumber = jp->SumberPertama(atas);
    const std::shared_ptr<Texture2D> tex = sumber ? JokPapasTemplate::Buat(sumber.get(), atas, 1024) : nullptr;
    if (!tex) {
        Catatan("Template jok ini belum tersedia.");
        return;
    }
    std::optional<std::string> png = ImageCodec::encodePng(keGambar(*tex));
    if (!png) {
        Catatan("Template jok ini belum tersedia.");
        return;
    }
    const MotorModManager* m = jp->Motor();
    const std::string id = m && !m->motorIDString.empty() ? m->motorIDString : std::string("motor");
    const std::string nama = "ZUP_TemplateJok_" + id + ".png";
    Catatan("Menyimpan template...");
    Ref<ZupJokPapasUI> self = this;
    auto simpan = [self, nama, bytes = std::move(*png)] {
        Gallery::shared().saveImage(bytes, kAlbum, nama, [self, nama](bool ok, const std::string& jalur) {
            const char* catatan = ok ? "Template tersimpan di galeri. Gambar di atasnya, lalu tekan PASANG GAMBAR."
                                     : "Gagal menyimpan template.";
            if (ok)
                Log::info("[JOK-PAPAS] template tersimpan " + jalur + ": " + catatan);
            else
                Log::warning("[JOK-PAPAS] template gagal disimpan: " + nama);
            if (ZupJokPapasUI* p = self.get()) p->Catatan(catatan);
        });
    };
    Gallery& g = Gallery::shared();
    if (g.checkPermission(MediaAccess::Write, MediaType::Image) == GalleryPermission::Granted) {
        simpan();
        return;
    }
    g.requestPermission(MediaAccess::Write, MediaType::Image, [self, simpan](GalleryPermission izin) {
        if (izin == GalleryPermission::Granted) {
            simpan();
        } else if (ZupJokPapasUI* p = self.get()) {
            p->Catatan("Izin galeri ditolak.");
        }
    });
}

bool ZupJokPapasUI::SiapkanLivery() {
    if (!_glm) _glm = findObjectOfType<GarageLiveryManager>(true);
    GarageLiveryManager* glm = _glm.get();
    if (!glm || !glm->SiapDariLuar()) {
        Catatan("Menu livery belum siap. Pasang lewat menu LIVERY bagian Jok.");
        return false;
    }
    if (!_statusDipinjam && _buka) {
        _statusLama = glm->statusText;
        _statusDipinjam = true;
    }
    glm->statusText = _catatan;
    return true;
}

void ZupJokPapasUI::KembalikanStatusLivery() {
    if (_statusDipinjam)
        if (GarageLiveryManager* glm = _glm.get()) glm->statusText = _statusLama;
    _statusDipinjam = false;
    _statusLama.reset();
}

void ZupJokPapasUI::KlikPasang() {
    K::Bunyi();
    if (!SiapkanLivery()) return;
    if (_s && _s->motif != 5) {
        _s->motif = 5;
        Pratinjau();
    }
    Catatan("Pilih gambar dari galeri...");
    _glm->PasangGambarJokDariLuar();
}

void ZupJokPapasUI::KlikLepas() {
    K::Bunyi();
    if (!SiapkanLivery()) return;
    _glm->LepasGambarJokDariLuar();
    Pratinjau();
}

}  // namespace zup::game
