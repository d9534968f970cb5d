/*
 * Builds and runs the modification menu: a column of lobby doors, and a screen with rails and the
 * chips of the chosen rail. SusunEntri turns the rail definitions for bike or avatar into chips_,
 * the list that rail and chip indexes refer to, and the buttons are drawn from it. A tap goes
 * through PilihRail or PilihChip, which closes the open tool and then opens another or hands the
 * part type to callbacks that other features install. railAktif_ and chipAktif_ hold the shared
 * selection, with -1 for none. After a change of mode, bike or entries, SusunEntri must run before
 * the indexes are used again.
 */
#include "game/catalogue/ZupModifUI.h"

#include "game/shell/ZupBahasa.h"

#include <algorithm>
#include <cctype>

#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifButton.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupPaket.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/core/Singleton.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr float kJarakAksi = 14;
constexpr float kJarakChip = 8;   // gap after each chip
constexpr float kRuangChip = 16;  // room around a chip's longest word
constexpr float kTeksChip = 22;   // the chip label size a word must fit at (about 14.5 px on a 720p screen)
constexpr float kTeksChipBiasa = 40;
const Color kGelap{0.1f, 0.11f, 0.13f, 0.9f};
const Color kAksenLobi{1.0f, 0.54f, 0.12f, 1.0f};
// Five doors (menu, shop, cars, studio, dyno) fit the column above the screen's bottom edge.
constexpr float kTinggiPintuLobi = 118;
// With this gap, five doors take 5 x 118 + 4 x 16 = 654 units of height.
constexpr float kJarakPintuLobi = 16;

// An installed motorSaatIni decides alone, even when it returns null; the search by object name
// happens only without it. The result can be null, so callers check it.
MotorModManager* motorDiLayar() {
    if (ZupModifUI::motorSaatIni) return ZupModifUI::motorSaatIni();
    GameObject* go = GameObject::find("MotorLobi");
    return go ? go->getComponent<MotorModManager>() : nullptr;
}

// Without a label the type's name is used with underscores turned into spaces, so "Kepala_Motor"
// would read "Kepala Motor".
ZupModifUI::PartEntry entri(MotorPartType t, std::string label = {}) {
    ZupModifUI::PartEntry e;
    e.type = t;
    if (label.empty()) {
        label = std::string(NamaTipe(t));
        std::replace(label.begin(), label.end(), '_', ' ');
    }
    e.label = std::move(label);
    return e;
}

// Light letters on the menu's dark buttons (the theme's button text is dark, for its accent colour).
void TeksTerang(Button* b) {
    if (Text* t = b ? b->gameObject().getComponentInChildren<Text>(true) : nullptr) t->setColor({1, 1, 1, 1});
}

// One door of the lobby's column: its title, a line under it and an icon, `urutan` doors from the top.
Button* tombolLobi(Transform& bar, const std::string& nama, int urutan, const std::string& judul, const std::string& ket,
                   const std::string& ikon, Color warna, std::function<void()> klik) {
    Button* b = ui::tombol(bar, nama, {0, 1}, {1, 1}, "", warna, std::move(klik));
    RectTransform* r = RectTransform::find(b->gameObject());
    r->setPivot({0.5f, 1});
    r->setSizeDelta({0, kTinggiPintuLobi});
    // The pivot is at the top edge, so the offset counts downwards in steps of 118 + 16 = 134:
    // door 0 sits at 0, door 1 at -134 and door 2 at -268.
    r->setAnchoredPosition({0, -urutan * (kTinggiPintuLobi + kJarakPintuLobi)});
    // The caption ui::tombol made becomes the title.
    Text* t = b->gameObject().getComponentInChildren<Text>(true);
    t->gameObject().setName("Judul");
    t->setText(judul);
    RectTransform* rt = RectTransform::find(t->gameObject());
    // The title takes the upper 55 percent of the door and the description the lower 45. The left
    // inset of 62 clears the icon, which ends at 10 + 46 = 56.
    rt->setAnchors({0, 0.45f}, {1, 1});
    rt->setOffsetMin({62, 0});
    rt->setOffsetMax({-8, -6});
    t->setAlignment(TextAlignment::MidlineLeft);
    t->setAutoSize(true);
    t->setFontSizeMin(28);
    t->setFontSizeMax(40);
    // Takes the title's colour, so both lines keep whatever ui::tombol chose for this background.
    Text* k = ui::teks(b->transform(), "Keterangan", {0, 0}, {1, 0.45f}, ket, 24, t->color());
    RectTransform* rk = RectTransform::find(k->gameObject());
    rk->setOffsetMin({62, 6});
    rk->setOffsetMax({-8, 0});
    k->setAlignment(TextAlignment::TopLeft);
    k->setAutoSize(true);
    k->setFontSizeMin(22);
    k->setFontSizeMax(24);
    RectTransform* ri = RectTransform::create("Icon", &b->transform());
    ri->setAnchors({0, 0.5f}, {0, 0.5f});
    ri->setPivot({0, 0.5f});
    ri->setSizeDelta({46, 46});
    ri->setAnchoredPosition({10, 0});
    Image* gambar = ri->gameObject().addComponent<Image>();
    // The icon lies over the button, so it must not take the taps meant for it.
    gambar->setRaycastTarget(false);
    gambar->setPreserveAspect(true);
    SpriteLoader::install();
    // A missing sprite is not an error: the door still works and its Image just gets no sprite.
    if (auto aset = ZupPaket::Muat<SpriteAsset>(ikon); aset && aset->sprite()) gambar->setSprite(aset->sprite());
    return b;
}

}  // namespace

void ZupModifUI::awake() {
    // A second menu stops here, before it builds a canvas or fills anything.
    if (!claimSingleton(Instance, this)) return;
    // Rails and a screen that are already set are kept; the defaults only fill what is empty. The
    // menu then starts hidden, whichever way its screen came about.
    if (railMotor.empty() && railChar.empty()) isiRailBawaan();
    if (!screen) bangunTampilan();
    if (GameObject* s = screen.get()) s->setActive(false);
}

void ZupModifUI::onDestroy() {
    // Only the instance that holds the claim clears it, so destroying a refused second copy leaves
    // the running menu reachable.
    if (Instance.get() == this) Instance.reset();
}

void ZupModifUI::isiRailBawaan() {
    using T = MotorPartType;
    auto rail = [](std::string label, std::vector<T> tipe) {
        RailEntry r;
        r.label = std::move(label);
        for (T t : tipe) r.parts.push_back(entri(t));
        return r;
    };
    railMotor = {
        rail("Body", {T::ModifBody, T::Rangka, T::SubFrame, T::Tangki, T::SpakborDepan, T::SpakborBelakang, T::Visor,
                      T::Kepala_Motor, T::Under_Bone, T::Breket_UnderBone, T::CoverCVT}),
        rail("Kaki-kaki", {T::VelgDepan, T::BanDepan, T::VelgBelakang, T::BanBelakang, T::ShockDepan, T::ShockBelakang,
                           T::BrakeDisc, T::Arm_Matic, T::Mounting}),
        rail("Knalpot", {T::ExhaustPipe, T::Silencer}),
        rail("Lampu", {T::LampuDepan, T::Stoplamp, T::Biled}),
        rail("Aksesoris", {T::Stang, T::Handgrip, T::SpionKiri, T::SpionKanan, T::Footstep, T::Behel, T::Plat,
                           T::Stand, T::Gantungan, T::Magnet, T::Persneling}),
    };
    // The sport paddocks sit with the stands.
    for (auto& r : railMotor) {
        // Inserted directly after the stand, so the two chips are neighbours. Rails without a
        // stand are left as they are.
        auto stand = std::find_if(r.parts.begin(), r.parts.end(), [](const PartEntry& e) { return e.type == T::Stand; });
        if (stand != r.parts.end()) r.parts.insert(stand + 1, entri(T::PaddockSport, "Paddock"));
    }
    // Every bike seat type: a bike shows the chip of its own seat.
    RailEntry jok;
    // Every seat type gets the same label, because chipRail drops the types the bike has no slot
    // for. When no bike is found, all of them show.
    jok.label = "Jok";
    for (int i = 0; i < kJumlahTipe; ++i)
        if (TipeJok(static_cast<T>(i))) jok.parts.push_back(entri(static_cast<T>(i), "Jok"));
    railMotor.push_back(std::move(jok));
    railChar = {
        rail("Karakter", {T::Badan, T::Helm, T::Atasan, T::Bawahan, T::Sepatu, T::Tas, T::Kacamata, T::Muka,
                          T::Kopiah, T::Rambut, T::Topi, T::Jubah, T::AksesorisChar, T::Ekspresi}),
        rail("Warna", {T::Warna_Kulit, T::Warna_Rambut, T::Warna_Mata, T::Warna_Alis, T::Warna_Baju, T::Warna_Celana,
                       T::Warna_Sepatu, T::Postur}),
    };
    // One long word does not fit a chip.
    for (auto& r : railChar)
        for (auto& p : r.parts)
            if (p.type == T::AksesorisChar) p.label = "Aksesoris";
}

// Creates the whole interface in code. The canvas hangs under this object, and the members filled
// here are what the other methods later look up and check for null.
void ZupModifUI::bangunTampilan() {
    Canvas* kanvas = ui::kanvas("ZupModifUI_Kanvas", 20, &transform());
    Transform& akar = kanvas->transform();
    // The lobby's button column: fixed-height doors from the top of the bar, so the doors other
    // features clone under them (the photo studio, the dyno) still fit above the screen's edge.
    RectTransform* bar = ui::kotak(akar, "LobiBar", {0.855f, 0.2f}, {0.99f, 0.86f});
    lobiBar = &bar->gameObject();
    // The lobby's buttons in the accent colour, so their dark labels read.
    const Color aksen = ZupTemaUI::Aksen(kAksenLobi);
    btnBukaModif = tombolLobi(bar->transform(), "BtnBukaModif", 0, "MODIF", "Part & tampilan motor", "ZupModif/icon_modif",
                              aksen, [this] { Buka(); });
    // The place in the column comes from the number passed, not from the order of creation: this
    // door is third although it is made second.
    btnBukaMobil = tombolLobi(bar->transform(), "BtnBukaMobil", 2, "MOBIL", "Mobil, part & cat", "ZupModif/icon_mobil", aksen,
                              [] {
                                  // The callback is looked up at the tap, not when the door is
                                  // built, so a feature may install it after the menu exists.
                                  if (bukaMobil) {
                                      bukaMobil();
                                  } else {
                                      Log::warning("[ZupModifUI] toko mobil belum terpasang");
                                  }
                              });
    btnBukaToko = tombolLobi(bar->transform(), "BtnBukaToko", 1, "TOKO", "Motor baru & diamond", "ZupModif/icon_toko", aksen, [] {
        if (bukaToko) {
            bukaToko();
        } else {
            Log::warning("[ZupModifUI] toko belum terpasang");
        }
    });

    RectTransform* layar = ui::kotak(akar, "Screen", {0, 0}, {1, 1});
    screen = &layar->gameObject();
    RectTransform* isi = ui::kotak(layar->transform(), "Main", {0, 0}, {1, 1});
    main = &isi->gameObject();
    txtNamaMotor = ui::teks(isi->transform(), "NamaMotor", {0.02f, 0.9f}, {0.6f, 0.98f}, "", 44, {1, 1, 1, 1});
    txtHint = ui::teks(isi->transform(), "Hint", {0.02f, 0.3f}, {0.6f, 0.36f}, "", 26, {0.85f, 0.85f, 0.85f, 1});
    railContainer = &ui::kotak(isi->transform(), "Rails", {0.02f, 0.02f}, {0.98f, 0.1f})->transform();
    RectTransform* baris = ui::kotak(isi->transform(), "ChipTray", {0.02f, 0.12f}, {0.98f, 0.22f});
    chipRow = &ui::kotak(baris->transform(), "ChipRow", {0, 0}, {1, 1})->transform();
    chipContainer = &ui::kotak(*chipRow, "Chips", {0, 0}, {1, 1})->transform();
    // Starts hidden with an action that does nothing; SegarkanAlatKanan gives it a real one and
    // shows it when the chosen chip has a tool.
    btnAlatKanan = ui::tombol(baris->transform(), "BtnAlatKanan", {0.9f, 0}, {1, 1}, teksAlatKanan, kGelap, [] {});
    btnAlatKanan->gameObject().setActive(false);
    TeksTerang(btnAlatKanan.get());
    // Must follow the creation of both the chip box and the tool button, because it reads the
    // button's anchors to narrow the box.
    SegarkanLebarChip();
    // The chip other panels copy for their own buttons, so they look like the menu.
    if (!chipTemplate) {
        // Stays inactive, so it is not seen in the tray. Its ZupModifButton is already wired to
        // its own button and label.
        Button* t = ui::tombol(baris->transform(), "TemplatChip", {0, 0}, {0.1f, 1}, "", kGelap, [] {});
        auto* mb = t->gameObject().addComponent<ZupModifButton>();
        mb->button = t;
        mb->label = t->gameObject().getComponentInChildren<Text>(true);
        t->gameObject().setActive(false);
        chipTemplate = mb;
    }
    TeksTerang(ui::tombol(isi->transform(), "BtnTutup", {0.9f, 0.9f}, {0.98f, 0.98f}, "X", kGelap, [this] { Tutup(); }));
    // Fixed texts follow the player's language.
    ZupBahasa::Daftar(&akar);
}

// Looks at the whole hierarchy, so the menu also counts as closed while an object above its screen
// is hidden.
bool ZupModifUI::IsOpen() const {
    GameObject* s = screen.get();
    return s && s->activeInHierarchy();
}

void ZupModifUI::Buka() {
    if (GameObject* s = screen.get()) s->setActive(true);
    if (GameObject* b = lobiBar.get()) b->setActive(false);
    if (Text* t = txtNamaMotor.get()) {
        MotorModManager* m = motorDiLayar();
        // The avatar has no bike name, so the title is blank in that mode, as it is when no bike
        // is found.
        t->setText(modeAvatar || !m ? std::string{} : m->motorName);
    }
    // The bike may have changed since the menu was last open, so the chips are worked out afresh.
    // A rail chosen earlier stays chosen; the first is picked only when there is none.
    SusunEntri();
    if (railAktif_ < 0 && !rails().empty()) PilihRail(0);
}

void ZupModifUI::Tutup() {
    // The tool closes while the menu's screen is still active, since a tool's terbuka may judge by
    // what is active in the scene.
    TutupAlat();
    if (GameObject* s = screen.get()) s->setActive(false);
    // The doors come back unless sembunyiLobby asks for them to stay hidden.
    if (GameObject* b = lobiBar.get()) b->setActive(!sembunyiLobby);
    // An installed batalPratinjau replaces the bike's own cancelling; the two are never both run.
    // Previews are undone before the two callbacks below hear that the menu closed.
    if (batalPratinjau) {
        batalPratinjau();
    } else if (MotorModManager* m = motorDiLayar()) {
        m->BatalkanSemuaPratinjau();
    }
    if (tandaiUnggah) tandaiUnggah();
    if (setelahTutup) setelahTutup();
}

// Makes the chips of one rail: parts first, then the exhaust and seat chips of other types, then
// the tools. DaftarKategoriChar numbers the avatar chips by the same order, so a change here must
// be made there too.
std::vector<ZupModifUI::Chip> ZupModifUI::chipRail(const RailEntry& rail) const {
    std::vector<Chip> out;
    // Null in avatar mode, which also turns off the slot check below, so every avatar part gets a
    // chip.
    const MotorModManager* m = modeAvatar ? nullptr : motorDiLayar();
    bool adaJok = false;
    for (const auto& p : rail.parts) {
        // Noted before the slot check, so it tells whether the rail lists a seat at all, not
        // whether this bike has it.
        adaJok = adaJok || TipeJok(p.type);
        // A bike shows the chips of the slots it has; without a bike every entry shows.
        if (m && !m->SlotDari(p.type)) continue;
        Chip c;
        c.tipe = p.type;
        c.label = p.label;
        c.tier = p.tierPremium;
        out.push_back(std::move(c));
    }
    // Both work on the part chips only, so the tools added afterwards stay at the end of the row.
    susunChipKnalpot(rail, out);
    susunChipJok(out);
    for (const auto& t : rail.tools) {
        // A tool marked kanan gets no chip; IkonAlatKanan looks through those instead.
        if (!t || t->kanan) continue;
        Chip c;
        c.alat = true;
        c.label = t->label;
        c.tool = t;
        out.push_back(std::move(c));
    }
    const bool semuaJok = m && m->SlotDari(MotorPartType::JokSemua);
    // The extra seat tool goes on the first bike rail only, and only if that rail lists no seat
    // and the bike has no slot for all seats. The rail is recognised by its address, so callers
    // must pass the stored entry and not a copy.
    if (ChipJokTanpaSlot && !adaJok && !semuaJok && !modeAvatar && &rail == &railMotor.front()) {
        Chip c;
        c.alat = true;
        c.label = ChipJokTanpaSlot->label;
        c.tool = ChipJokTanpaSlot;
        out.push_back(std::move(c));
    }
    return out;
}

// Reorders a rail that lists exhaust types and adds chips for the ones this bike lacks. Such a
// chip carries two types: if the bike's slot is of type A and the missing type is B, tipe is A,
// where the part is fitted, and grup is B, whose parts are meant.
void ZupModifUI::susunChipKnalpot(const RailEntry& rail, std::vector<Chip>& chips) const {
    const KnalpotLintas& kl = knalpotLintas;
    // These callbacks are needed and called below without another check; Label is optional and has
    // a fallback.
    if (modeAvatar || !kl.Aktif || !kl.Aktif() || !kl.SlotPipa || !kl.SemuaPipa) return;
    bool adaPipa = false;
    for (const auto& p : rail.parts) adaPipa = adaPipa || TipePipa(p.type);
    MotorModManager* m = motorDiLayar();
    ModSlot* slot = adaPipa && m ? kl.SlotPipa(*m) : nullptr;
    if (!slot) return;
    // The order without repeats: the rail's own entries first, then the exhaust types it does not
    // list.
    std::vector<MotorPartType> urutan;
    for (const auto& p : rail.parts)
        if (std::find(urutan.begin(), urutan.end(), p.type) == urutan.end()) urutan.push_back(p.type);
    for (MotorPartType t : kl.SemuaPipa())
        if (std::find(urutan.begin(), urutan.end(), t) == urutan.end()) urutan.push_back(t);
    auto tierTipe = [&](MotorPartType t) {
        for (const auto& p : rail.parts)
            if (p.type == t) return p.tierPremium;
        return 0;
    };
    // A moved-from vector has no promised content, so chips is cleared before it is filled again.
    // diambil marks the old chips already placed, so none appears twice.
    std::vector<Chip> lama = std::move(chips);
    std::vector<bool> diambil(lama.size(), false);
    chips.clear();
    for (MotorPartType t : urutan) {
        bool ada = false;
        for (size_t i = 0; i < lama.size(); ++i) {
            if (!diambil[i] && !lama[i].alat && lama[i].tipe == t) {
                chips.push_back(lama[i]);
                diambil[i] = true;
                ada = true;
                break;
            }
        }
        // Only an exhaust type without a slot of its own goes on to get a borrowed chip; other
        // types are done once their old chip is placed.
        if (ada || !TipePipa(t) || m->SlotDari(t)) continue;
        // An exhaust type this bike lacks: a chip that fits into the bike's own exhaust slot.
        std::string label;
        for (const auto& p : rail.parts)
            if (p.type == t) label = p.label;
        if (label.empty() && kl.Label) label = kl.Label(t);
        if (label.empty()) label = std::string(NamaTipe(t));
        // Two chips with the same words could not be told apart, so the later one is left out.
        // Only chips placed so far are compared.
        const bool kembar = std::any_of(chips.begin(), chips.end(), [&](const Chip& c) { return c.label == label; });
        if (kembar) continue;
        Chip c;
        c.tipe = slot->partType;
        c.grup = t;
        c.label = label;
        // The stricter of the two tiers counts: with tier 1 on the type and 2 on the slot's type,
        // the chip gets 2. A type the rail does not list counts as 0.
        c.tier = std::max(tierTipe(t), tierTipe(slot->partType));
        chips.push_back(std::move(c));
    }
    // Tools and second chips of one type were not matched above, so they are put back at the end
    // in their old order.
    for (size_t i = 0; i < lama.size(); ++i)
        if (!diambil[i]) chips.push_back(lama[i]);
}

// Adds chips for other bikes' seats behind the bike's own. They keep the own seat's tipe, because
// that is the slot they fit, and name the other seat type in grup.
void ZupModifUI::susunChipJok(std::vector<Chip>& chips) const {
    const JokLintas& jl = jokLintas;
    if (modeAvatar || !jl.Aktif || !jl.IsiGrup || !jl.Aktif()) return;
    const MotorModManager* m = motorDiLayar();
    // When SemuaAktif is installed its answer is final; otherwise a slot for all seats on the bike
    // decides. In either case a yes means no separate chips are added.
    const bool semua = jl.SemuaAktif ? jl.SemuaAktif() : (m && m->SlotDari(MotorPartType::JokSemua));
    if (semua) return;
    // The bike's own seat chip marks the seat rail; the other bikes' groups follow it.
    auto sendiri = std::find_if(chips.begin(), chips.end(), [](const Chip& c) { return !c.alat && !c.grup && TipeJok(c.tipe); });
    if (sendiri == chips.end()) return;
    const Chip asal = *sendiri;
    std::vector<MotorPartType> grup;
    jl.IsiGrup(asal.tipe, grup);
    std::vector<Chip> baru;
    for (MotorPartType g : grup) {
        // IsiGrup may return types that are not seats, the own seat or repeats; each of these is
        // dropped, also when an earlier chip already has that group.
        if (!TipeJok(g) || g == asal.tipe) continue;
        const bool ada = std::any_of(chips.begin(), chips.end(), [&](const Chip& c) { return c.grup == g; }) ||
                         std::any_of(baru.begin(), baru.end(), [&](const Chip& c) { return c.grup == g; });
        if (ada) continue;
        Chip c;
        c.tipe = asal.tipe;
        c.grup = g;
        c.label = jl.Label ? jl.Label(g) : std::string{};
        // Drops the first three letters, the "Jok" in front of a seat name, so "JokSemua" would
        // become "Semua".
        if (c.label.empty()) c.label = std::string(NamaTipe(g).substr(3));
        c.tier = asal.tier;
        baru.push_back(std::move(c));
    }
    // The new chips are gathered in their own list because inserting into chips would invalidate
    // the sendiri iterator and the ones in use while searching.
    chips.insert(sendiri + 1, baru.begin(), baru.end());
}

// Empty for an index out of range as well as for a chip that shows its own type, so the result
// alone does not prove that the chip exists.
std::optional<MotorPartType> ZupModifUI::GrupChip(int rail, int chip) const {
    if (rail < 0 || rail >= static_cast<int>(chips_.size())) return std::nullopt;
    const auto& d = chips_[static_cast<size_t>(rail)];
    if (chip < 0 || chip >= static_cast<int>(d.size())) return std::nullopt;
    return d[static_cast<size_t>(chip)].grup;
}

bool ZupModifUI::ChipLintas(int rail, int chip) const {
    if (rail < 0 || rail >= static_cast<int>(chips_.size())) return false;
    const auto& d = chips_[static_cast<size_t>(rail)];
    if (chip < 0 || chip >= static_cast<int>(d.size())) return false;
    const Chip& c = d[static_cast<size_t>(chip)];
    if (c.alat) return false;
    if (c.grup) return TipeJok(*c.grup) || TipePipa(*c.grup);
    // The bike's own exhaust chip counts as well, while its own seat chip does not.
    return TipePipa(c.tipe);
}

// Works on the bike rails only and returns false when no rail has that label. The new tool gets
// its chip at the next SusunEntri, not at once.
bool ZupModifUI::TambahAlat(const std::string& rail, const std::string& label, std::function<void()> buka, bool diDepan,
                            std::function<bool()> terbuka, std::function<void()> tutup) {
    for (RailEntry& r : railMotor) {
        if (r.label != rail) continue;
        // A label already on the rail counts as success and keeps its first callbacks, so
        // registering the same tool twice does no harm but also replaces nothing.
        for (const auto& t : r.tools)
            if (t && t->label == label) return true;
        auto alat = std::make_shared<ToolEntry>();
        alat->label = label;
        alat->onBuka.addListener(std::move(buka));
        alat->terbuka = std::move(terbuka);
        alat->tutup = std::move(tutup);
        r.tools.insert(diDepan ? r.tools.begin() : r.tools.end(), std::move(alat));
        return true;
    }
    return false;
}

void ZupModifUI::SusunEntri() {
    chips_.clear();
    for (const auto& r : rails()) chips_.push_back(chipRail(r));
    // Changes with every rebuild, so code that keeps chip indexes can compare it to learn that
    // they are old.
    ++versiEntri_;
    // The choice is kept by position as long as it fits. With chip 4 of five chosen and only four
    // left, chipAktif_ becomes -1. The rail is checked first, because its index is used to reach
    // the chip list.
    if (railAktif_ >= static_cast<int>(chips_.size())) railAktif_ = -1;
    if (railAktif_ < 0 || chipAktif_ >= static_cast<int>(chips_[static_cast<size_t>(railAktif_)].size())) chipAktif_ = -1;
    tampilkanRail();
    tampilkanChip();
}

void ZupModifUI::tampilkanRail() {
    Transform* wadah = railContainer.get();
    if (!wadah) return;
    for (auto& b : tombolRail_)
        if (b) destroy(&b->gameObject());
    tombolRail_.clear();
    const auto& r = rails();
    // Five rails get 0.2 of the width each; a button fills 96 percent of its share, 0.192, and the
    // rest is the gap. An empty list avoids the division by zero.
    const float lebar = r.empty() ? 1.0f : 1.0f / static_cast<float>(r.size());
    for (size_t i = 0; i < r.size(); ++i) {
        const float x = lebar * static_cast<float>(i);
        // The object's name uses the untranslated label, so it stays the same in every language;
        // only the caption is translated.
        Button* b = ui::tombol(*wadah, "Rail_" + r[i].label, {x, 0}, {x + lebar * 0.96f, 1}, ZupBahasa::T(r[i].label), kGelap,
                               [this, i] { PilihRail(static_cast<int>(i)); });
        auto* mb = b->gameObject().addComponent<ZupModifButton>();
        mb->button = b;
        mb->label = b->gameObject().getComponentInChildren<Text>(true);
        mb->SetSelected(static_cast<int>(i) == railAktif_);
        tombolRail_.push_back(mb);
    }
}

void ZupModifUI::tampilkanChip() {
    Transform* wadah = chipContainer.get();
    if (!wadah) return;
    for (size_t i = 0; i < wadah->childCount(); ++i) destroy(&wadah->getChild(i)->gameObject());
    if (railAktif_ < 0) return;
    auto& daftar = chips_[static_cast<size_t>(railAktif_)];
    for (size_t i = 0; i < daftar.size(); ++i) {
        // The button starts with no width between its anchors; aturLebarChip at the end places the
        // whole row. PisahKata gives long joined names a place to wrap.
        Button* b = ui::tombol(*wadah, "Chip_" + daftar[i].label, {0, 0}, {0, 1}, PisahKata(ZupBahasa::T(daftar[i].label)),
                               kGelap, [this, i] { PilihChip(static_cast<int>(i)); });
        auto* mb = b->gameObject().addComponent<ZupModifButton>();
        mb->button = b;
        mb->label = b->gameObject().getComponentInChildren<Text>(true);
        mb->SetSelected(static_cast<int>(i) == chipAktif_);
        // Kept with the chip, so selecting and measuring can reach the button without searching
        // the scene.
        daftar[i].tombol = mb;
    }
    aturLebarChip();
}

// Places the chips of the chosen rail in one row or two, measuring their labels first. The box
// must already have a width; at zero it only records that, and lateUpdate calls again when the
// width changes.
void ZupModifUI::aturLebarChip() {
    Transform* wadah = chipContainer.get();
    const RectTransform* kotak = wadah ? RectTransform::find(wadah->gameObject()) : nullptr;
    const float ada = kotak ? kotak->rect().width : 0;
    lebarChip_ = ada;
    if (railAktif_ < 0 || ada <= 0) return;
    auto& daftar = chips_[static_cast<size_t>(railAktif_)];
    std::vector<Text*> label;
    // A missing button still adds a null, so the positions in this list keep matching those of the
    // chips.
    for (const Chip& c : daftar) label.push_back(c.tombol ? c.tombol->label.get() : nullptr);
    // A rail too long for one readable row takes two, the first half on top.
    float perlu = 0;
    for (Text* t : label) perlu += PerluChip(t);
    // The odd chip goes to the top: seven chips give (7 + 1) / 2 = 4 above and 3 below. A single
    // chip that is too wide still gives one row.
    const size_t atas = perlu > ada ? (label.size() + 1) / 2 : label.size();
    const std::vector<Text*> barisAtas(label.begin(), label.begin() + static_cast<long>(atas));
    const std::vector<Text*> barisBawah(label.begin() + static_cast<long>(atas), label.end());
    const auto lebarAtas = LebarChip(barisAtas, ada);
    const auto lebarBawah = LebarChip(barisBawah, ada);
    const bool dua = !barisBawah.empty();
    float x = 0;
    for (size_t i = 0; i < daftar.size(); ++i) {
        const bool bawah = i >= atas;
        if (i == atas) x = 0;
        const float w = bawah ? lebarBawah[i - atas] : lebarAtas[i];
        RectTransform* r = daftar[i].tombol ? RectTransform::find(daftar[i].tombol->gameObject()) : nullptr;
        if (r) {
            // One row uses the full height. Two rows use 0.52 to 1 and 0 to 0.48, which leaves a
            // gap of 0.04 between them.
            const float y0 = !dua ? 0 : bawah ? 0 : 0.52f, y1 = !dua ? 1 : bawah ? 0.48f : 1;
            // Anchors are fractions of the box: at x 100 with width 108 in a box of 1000, the chip
            // runs from 0.1 to 0.2, and the gap of 8 is taken off its right side.
            r->setAnchors({x / ada, y0}, {(x + w - kJarakChip) / ada, y1});
            // Two rows: the letters at the readable size, so a two-line name fits its half-height chip.
            if (Text* t = daftar[i].tombol->label.get()) t->setFontSize(dua ? kTeksChip : kTeksChipBiasa);
        }
        x += w;
    }
}

void ZupModifUI::lateUpdate() {
    // The screen's size (or the canvas scale settling on the first frames) changes what the names need.
    Transform* wadah = chipContainer.get();
    const RectTransform* kotak = wadah && IsOpen() ? RectTransform::find(wadah->gameObject()) : nullptr;
    // aturLebarChip stores the very value it measured, so comparing for equality is enough and the
    // work stops until the width changes again.
    if (!kotak || kotak->rect().width == lebarChip_) return;
    // This lays the chips out only if the space on the right changed, so the layout is also called
    // directly for a new box width.
    SegarkanLebarChip();
    aturLebarChip();
}

std::string ZupModifUI::PisahKata(const std::string& label) {
    std::string out;
    for (size_t i = 0; i < label.size(); ++i) {
        // The character functions need a value that fits unsigned char; a plain negative char
        // would be undefined behaviour.
        const unsigned char c = static_cast<unsigned char>(label[i]);
        // "SpakborBelakang" and "CoverCVT" read as two words; "FITMENT" and "CVT" stay whole.
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(label[i - 1]))) out += ' ';
        out += label[i];
    }
    return out;
}

// Tells how wide a chip must be for its longest word at the readable size, plus 16 of room and 8
// of gap. A longest word of 90 gives 114, and a missing or empty label gives 24.
float ZupModifUI::PerluChip(Text* t) {
    float kata = 0;
    if (t) {
        const std::string isi = t->text();
        const float ukuran = t->fontSize();
        // The label itself is used for measuring: it gets the readable size and one word at a
        // time, and its text and size are put back before returning.
        t->setFontSize(kTeksChip);
        size_t awal = 0;
        while (awal <= isi.size()) {
            // With no further separator the search gives npos, which min turns into the end of the
            // text. The next start then lies past the end and finishes the loop; doubled
            // separators give empty words, which are skipped.
            const size_t akhir = std::min(isi.find_first_of(" \n", awal), isi.size());
            if (akhir > awal) {
                t->setText(isi.substr(awal, akhir - awal));
                kata = std::max(kata, t->preferredWidth());
            }
            awal = akhir + 1;
        }
        t->setText(isi);
        t->setFontSize(ukuran);
    }
    return kata + kRuangChip + kJarakChip;
}

// Returns one width per label, each including the gap after the chip. The sum fills the row,
// except when a few short chips keep the fixed share and leave space at the end.
std::vector<float> ZupModifUI::LebarChip(const std::vector<Text*>& label, float ada) {
    const size_t n = label.size();
    std::vector<float> lebar(n, 0);
    if (n == 0 || ada <= 0) return lebar;
    // A few chips keep the old sixth of the row each; more share it by what their longest word needs
    // at a readable size, the rest of the row spread evenly, so long names wrap instead of shrinking.
    const float jatah = ada / static_cast<float>(std::max<size_t>(6, n));
    std::vector<float> perlu(n, 0);
    float jumlah = 0;
    for (size_t i = 0; i < n; ++i) {
        perlu[i] = PerluChip(label[i]);
        jumlah += perlu[i];
    }
    // Too little room shrinks all in proportion: needs of 300 and 500 in a row of 600 become 225
    // and 375.
    if (jumlah >= ada) {
        for (size_t i = 0; i < n; ++i) lebar[i] = perlu[i] * ada / jumlah;
        return lebar;
    }
    if (jatah * static_cast<float>(n) <= ada && std::all_of(perlu.begin(), perlu.end(), [&](float p) { return p <= jatah; })) {
        std::fill(lebar.begin(), lebar.end(), jatah);
        return lebar;
    }
    // With 600 to share and needs of 60, 60 and 150, the fixed share of 100 is too small for the
    // last. The spare 330 is split into 110 each, giving 170, 170 and 260.
    const float sisa = (ada - jumlah) / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) lebar[i] = perlu[i] + sisa;
    return lebar;
}

void ZupModifUI::PilihRail(int rail) {
    if (rail < 0 || rail >= static_cast<int>(chips_.size())) return;
    // Tapping the rail already open keeps its chip and preview. A different rail clears the chip
    // and cancels the preview, as that belonged to the rail being left.
    if (rail != railAktif_) {
        railAktif_ = rail;
        chipAktif_ = -1;
        if (batalPratinjau) batalPratinjau();
    }
    for (size_t i = 0; i < tombolRail_.size(); ++i)
        if (tombolRail_[i]) tombolRail_[i]->SetSelected(static_cast<int>(i) == railAktif_);
    tampilkanChip();
    // The tool button depends on the chosen chip, which may just have been cleared.
    SegarkanAlatKanan();
}

// Marks the chip and opens what it stands for. The selection is stored before any callback runs,
// so a callback that asks for the current chip gets the new one.
void ZupModifUI::PilihChip(int chip) {
    if (railAktif_ < 0) return;
    auto& daftar = chips_[static_cast<size_t>(railAktif_)];
    if (chip < 0 || chip >= static_cast<int>(daftar.size())) return;
    chipAktif_ = chip;
    for (size_t i = 0; i < daftar.size(); ++i)
        if (daftar[i].tombol) daftar[i].tombol->SetSelected(static_cast<int>(i) == chip);
    // A copy, because a callback below may cause SusunEntri to rebuild chips_, and a reference
    // into it would then dangle.
    const Chip c = daftar[static_cast<size_t>(chip)];
    // One screen at a time: the previous tool's screen closes, and a tool replaces the part list.
    TutupAlat();
    if (c.alat) {
        if (!modeAvatar && tutupKategori) tutupKategori();
        // Set before the tool opens, so AlatTerbuka can already answer for it from within the
        // opening code.
        alatTerbuka_ = c.tool;
        if (c.tool) c.tool->onBuka.invoke();
    } else {
        // The exhaust and seat features learn which group is meant before the part list opens,
        // because bukaKategori is given only the slot's type.
        if (knalpotLintas.Pilih) knalpotLintas.Pilih(c.grup.value_or(c.tipe));
        // A seat chip tells the seat feature which bike's seats to list (none for the own seat).
        if (jokLintas.Pilih && TipeJok(c.tipe)) {
            const bool adaGrup = c.grup && TipeJok(*c.grup);
            jokLintas.Pilih(adaGrup, adaGrup ? *c.grup : c.tipe);
        }
        if (bukaKategori) bukaKategori(c.tipe);
        // On the avatar, shirts and trousers open their livery as well as the part list.
        if (modeAvatar && bukaLiveryChar && (c.tipe == MotorPartType::Atasan || c.tipe == MotorPartType::Bawahan))
            bukaLiveryChar(c.tipe);
    }
    SegarkanAlatKanan();
}

// Checks the panel's own switch only, so a panel that is on below a hidden parent still counts.
bool ZupModifUI::PanelTampil(const GameObject* panel) { return panel && panel->activeSelf(); }

// A tool without a terbuka function never counts as open, and TutupAlat does not call its tutup
// either.
bool ZupModifUI::AlatTerbuka() const { return alatTerbuka_ && alatTerbuka_->terbuka && alatTerbuka_->terbuka(); }

void ZupModifUI::TutupAlat() {
    // The member is emptied before tutup runs, so if closing leads back here there is nothing left
    // to close a second time.
    const std::shared_ptr<ToolEntry> alat = std::move(alatTerbuka_);
    alatTerbuka_.reset();
    if (alat && alat->tutup && alat->terbuka && alat->terbuka()) alat->tutup();
}

// Gives the labels as stored, without translation or added spaces, in the order of the chip
// indexes.
std::vector<std::string> ZupModifUI::LabelChip() const {
    std::vector<std::string> out;
    if (railAktif_ < 0) return out;
    for (const auto& c : chips_[static_cast<size_t>(railAktif_)]) out.push_back(c.label);
    return out;
}

bool ZupModifUI::ChipBarangAktif(MotorPartType& tipe) const {
    // On false, tipe holds the type numbered 0 and not a real choice, so callers must look at the
    // return value.
    tipe = static_cast<MotorPartType>(0);
    if (railAktif_ < 0 || railAktif_ >= static_cast<int>(chips_.size())) return false;
    const auto& daftar = chips_[static_cast<size_t>(railAktif_)];
    if (chipAktif_ < 0 || chipAktif_ >= static_cast<int>(daftar.size())) return false;
    const Chip& c = daftar[static_cast<size_t>(chipAktif_)];
    if (c.alat) return false;
    tipe = c.tipe;
    return true;
}

// Compares the slot's type, so a chip for another bike's seat or exhaust counts under the type of
// the slot it fits.
bool ZupModifUI::RailPunyaTipe(MotorPartType tipe) const {
    if (railAktif_ < 0 || railAktif_ >= static_cast<int>(chips_.size())) return false;
    for (const auto& c : chips_[static_cast<size_t>(railAktif_)])
        if (!c.alat && c.tipe == tipe) return true;
    return false;
}

// Lists the avatar's categories with the rail and chip numbers PilihKategoriChar expects, and
// works from railChar even while the bike is shown. With three parts on a rail, its first visible
// tool gets chip 3.
void ZupModifUI::DaftarKategoriChar(std::vector<KategoriChar>& daftar) const {
    daftar.clear();
    for (size_t r = 0; r < railChar.size(); ++r) {
        int i = 0;
        for (const auto& p : railChar[r].parts) {
            KategoriChar k;
            k.rail = static_cast<int>(r);
            k.chip = i++;
            k.tipe = p.type;
            k.label = p.label;
            k.ikonRail = railChar[r].icon;
            daftar.push_back(std::move(k));
        }
        for (const auto& t : railChar[r].tools) {
            // Skipped without using a number, exactly as chipRail does; counting it would shift
            // each later tool by one.
            if (!t || t->kanan) continue;
            KategoriChar k;
            k.rail = static_cast<int>(r);
            k.chip = i++;
            k.alat = true;
            k.label = t->label;
            k.ikonRail = railChar[r].icon;
            daftar.push_back(std::move(k));
        }
    }
}

void ZupModifUI::PilihKategoriChar(int rail, int chip) {
    if (!modeAvatar) {
        modeAvatar = true;
        // Clearing the rail makes SusunEntri clear the chip too, so a bike selection is not
        // carried over to the avatar's rails.
        railAktif_ = -1;
        SusunEntri();
    }
    if (rail < 0 || rail >= static_cast<int>(chips_.size())) return;
    // Both steps are left out when already chosen, so repeating a call does not open the same
    // category again. The rail comes first, as changing it clears the chip.
    if (rail != railAktif_) PilihRail(rail);
    if (chip != chipAktif_) PilihChip(chip);
}

void ZupModifUI::AturModeAvatar(bool avatar) {
    if (modeAvatar == avatar) return;
    modeAvatar = avatar;
    railAktif_ = -1;
    chipAktif_ = -1;
    SusunEntri();
    if (Text* t = txtNamaMotor.get()) {
        MotorModManager* m = motorDiLayar();
        t->setText(modeAvatar || !m ? std::string{} : m->motorName);
    }
    // A closed menu stays without a rail here; Buka picks the first one when it is next opened.
    if (IsOpen() && !rails().empty()) PilihRail(0);
}

void ZupModifUI::DaftarAksi(RectTransform* rect, int urutan) {
    if (!rect) return;
    // Registering the same rectangle again only changes its place in the order, so it never
    // appears twice in the row.
    for (auto& a : aksi_) {
        if (a.rect.get() == rect) {
            a.urutan = urutan;
            TataAksi();
            return;
        }
    }
    aksi_.push_back({rect, urutan});
    TataAksi();
}

void ZupModifUI::TataAksi() {
    // Entries whose object is gone are removed first, since the loop below uses each rectangle
    // without checking it.
    aksi_.erase(std::remove_if(aksi_.begin(), aksi_.end(), [](const Aksi& a) { return !a.rect; }), aksi_.end());
    // A stable sort keeps buttons with the same number in the order they were registered.
    std::stable_sort(aksi_.begin(), aksi_.end(), [](const Aksi& a, const Aksi& b) { return a.urutan < b.urutan; });
    float x = 0;
    for (auto& a : aksi_) {
        RectTransform* r = a.rect.get();
        // Hidden buttons take no room, so this has to run again after one is shown or hidden. A
        // first button 100 wide puts the next at 100 + 14 = 114.
        if (!r->gameObject().activeInHierarchy()) continue;
        r->setAnchors({0, 0.24f}, {0, 0.24f});
        r->setPivot({0, 0});
        r->setAnchoredPosition({x, 0});
        x += r->size().x + kJarakAksi;
    }
}

// Gives the chosen chip's rectangle while its button is visible, otherwise that of the tray
// holding the chip row, and null when neither exists.
RectTransform* ZupModifUI::ChipAtauTray() const {
    if (railAktif_ >= 0 && chipAktif_ >= 0) {
        const auto& daftar = chips_[static_cast<size_t>(railAktif_)];
        if (chipAktif_ < static_cast<int>(daftar.size())) {
            ZupModifButton* b = daftar[static_cast<size_t>(chipAktif_)].tombol.get();
            if (b && b->gameObject().activeInHierarchy()) return RectTransform::find(b->gameObject());
        }
    }
    Transform* row = chipRow.get();
    if (row && row->parent()) return RectTransform::find(row->parent()->gameObject());
    return nullptr;
}

std::shared_ptr<Sprite> ZupModifUI::IkonAlatKanan() const {
    for (const auto& r : railMotor)
        for (const auto& t : r.tools)
            if (t && t->kanan && t->icon) return t->icon;
    return nullptr;
}

bool ZupModifUI::SalinGayaTombolAtur(Image* target, Color& warnaTeks, std::shared_ptr<Font>& font) const {
    // Both results get usable values first, so a caller can use white text and no font even when
    // false is returned.
    warnaTeks = {1, 1, 1, 1};
    font = nullptr;
    Button* b = btnAlatKanan.get();
    Image* asal = b ? b->gameObject().getComponent<Image>() : nullptr;
    // Without a sprite to copy nothing on the target is touched.
    if (!target || !asal || !asal->sprite()) return false;
    target->setSprite(asal->sprite());
    target->setType(asal->type());
    target->setPixelsPerUnitMultiplier(asal->pixelsPerUnitMultiplier());
    target->setColor({1, 1, 1, 1});
    if (Text* label = b->gameObject().getComponentInChildren<Text>(true)) {
        // A fully transparent label colour would make the text invisible, so it is replaced by
        // white.
        warnaTeks = label->color().a > 0 ? label->color() : Color{1, 1, 1, 1};
        font = label->font();
    }
    if (ZupTemaUI::Aktif()) {
        Color latar = asal->color();
        // A nearly transparent background is replaced by the theme's card colour before the text
        // colour is worked out from it.
        if (latar.a < 0.3f) latar = ZupTemaUI::Kartu(latar);
        target->setColor(latar);
        // Readable on the background: dark text on light colours, white on dark ones.
        const float terang = 0.299f * latar.r + 0.587f * latar.g + 0.114f * latar.b;
        // The lobby accent 1.0, 0.54, 0.12 has a brightness of about 0.63 and gets dark text; the
        // dark button colour 0.1, 0.11, 0.13 has about 0.11 and gets white.
        warnaTeks = terang > 0.55f ? Color{0.08f, 0.08f, 0.1f, 1} : Color{1, 1, 1, 1};
    }
    // The shine is copied once.
    if (Transform* kilau = b->transform().find("Kilau"); kilau && !target->transform().find("Kilau")) {
        GameObject* salinan = instantiate(kilau->gameObject(), &target->transform());
        // The check above looks for this name, so the copy must carry it or another would be added
        // on the next call.
        salinan->setName("Kilau");
    }
    return true;
}

void ZupModifUI::SegarkanLebarChip() {
    Button* b = btnAlatKanan.get();
    float kanan = 0;
    // The tool button's place is kept free whether or not it shows, so it appearing moves no chip.
    // Worked out from its anchors: a hidden button's own rect is not kept up to date.
    if (b) {
        RectTransform* r = RectTransform::find(b->gameObject());
        Transform* induk = r ? r->transform().parent() : nullptr;
        const RectTransform* baki = induk ? RectTransform::find(induk->gameObject()) : nullptr;
        // Anchors from 0.9 to 1 in a tray 1000 wide, with no extra size, give 100 + 14 = 114 to
        // keep free.
        if (r && baki) kanan = baki->rect().width * (r->anchorMax().x - r->anchorMin().x) + r->sizeDelta().x + kJarakAksi;
    }
    // The tool button and the style slots share the right end, so the wider of the two is kept
    // free and not their sum.
    if (lebarSlotGaya) kanan = std::max(kanan, lebarSlotGaya());
    insetKananChip_ = kanan;
    // The chips' own box narrows; the row keeps its width, so what sits at its right end
    // (the style slots) stays put.
    if (Transform* chips = chipContainer.get())
        if (RectTransform* r = RectTransform::find(chips->gameObject()); r && r->offsetMax().x != -kanan) {
            // Reached only when the space really changed, which saves laying the chips out again.
            // aturLebarChip does not call back here, so the two cannot loop.
            r->setOffsetMax({-kanan, r->offsetMax().y});
            aturLebarChip();
        }
}

void ZupModifUI::SegarkanAlatKanan() {
    Button* b = btnAlatKanan.get();
    if (!b) return;
    MotorPartType tipe;
    std::function<void()> aksi;
    // This also sets tipe, which is used only when a part chip is chosen. Tools and an empty
    // selection leave aksi empty, and the button is then hidden.
    if (ChipBarangAktif(tipe)) {
        for (const auto& penyedia : AlatKananKhusus) {
            if (!penyedia) continue;
            // Providers are asked in order and the first to return an action wins; the rest are
            // not asked.
            if ((aksi = penyedia(tipe))) break;
        }
    }
    // The old action is dropped first, otherwise each chip chosen would add one more to the same
    // button.
    b->setOnClick({});
    if (aksi) b->onClick().addListener(aksi);
    b->gameObject().setActive(static_cast<bool>(aksi));
    if (Text* t = b->gameObject().getComponentInChildren<Text>(true)) t->setText(teksAlatKanan);
    SegarkanLebarChip();
}

std::string ZupModifUI::TeksTombolPremium() {
    const auto [ada, total] = tierPremium ? tierPremium() : std::pair<int, int>{0, 0};
    const std::string premium = ZupBahasa::T("Premium");
    // With nothing owned only the word is shown; 2 of 5 gives "Premium 2/5".
    if (ada <= 0) return premium;
    return premium + " " + std::to_string(ada) + "/" + std::to_string(total);
}

void ZupModifUI::BukaPopupPremium(int tier) {
    GameObject* p = popupPremium.get();
    if (!p) {
        // The premium cards live in the shop's premium tab where the scene has no popup of its own.
        if (bukaToko) {
            // The tier is stored before the shop opens, so code filling the cards can already read
            // it. With neither a popup nor a shop the call does nothing.
            tierSorot_ = tier;
            bukaToko();
            SegarkanKartuToko();
        }
        return;
    }
    tierSorot_ = tier;
    p->setActive(true);
    SegarkanKartuToko();
}

void ZupModifUI::SegarkanKartuToko() {
    if (!isiKartu) return;
    // Each card is passed with its position in the list; isiKartu decides what that position
    // shows.
    for (size_t i = 0; i < kartuToko.size(); ++i) isiKartu(kartuToko[i], static_cast<int>(i));
}

// Tries three ways in turn: an avatar tool whose label contains "Bonceng" and that has a listener,
// then the bukaBoncengan callback, and last a hint text. A callback returning false also leads to
// the hint.
void ZupModifUI::BukaMenuBoncengan() {
    for (const auto& r : railChar)
        for (const auto& t : r.tools)
            if (t && t->label.find("Bonceng") != std::string::npos && t->onBuka.listenerCount() > 0) {
                t->onBuka.invoke();
                return;
            }
    if (bukaBoncengan && bukaBoncengan()) return;
    if (Text* h = txtHint.get()) h->setText(ZupBahasa::T("Menu boncengan belum tersedia."));
}

}  // namespace zup::game
