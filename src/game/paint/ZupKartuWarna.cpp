/*
 * Polls the label text after each frame's updates, rewrites it tidily and chooses an icon from the
 * raw text. A tap moves the selected look from the previous card to this one through the shared
 * _terpilih, and copies the label into the shared NamaTerpilih.
 */
#include "game/paint/ZupKartuWarna.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

std::string rapiUjung(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Compares byte by byte, ignoring case. The casts matter because tolower is undefined for negative
// char values.
bool samaTanpaHuruf(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void ZupKartuWarna::awake() {
    if (Image* i = ikon.get()) _ikonBawaan = i->sprite();
    Ref<ZupKartuWarna> self = this;
    if (auto* b = getComponent<Button>()) b->onClick().addListener([self] {
        if (self) self->Pilih();
    });
    Tandai(false);
}

void ZupKartuWarna::onDestroy() {
    // Another card may have been selected since, and its mark must stay.
    if (_terpilih.get() == this) _terpilih.reset();
}

void ZupKartuWarna::Tandai(bool terpilih) {
    if (Image* l = latar.get()) {
        if (terpilih && spTerpilih) l->setSprite(spTerpilih);
        else if (!terpilih && spNormal) l->setSprite(spNormal);
    }
    if (Text* t = label.get()) t->setColor(terpilih ? warnaLabelTerpilih : warnaLabel);
}

void ZupKartuWarna::Pilih() {
    if (ZupKartuWarna* lama = _terpilih.get(); lama && lama != this) lama->Tandai(false);
    _terpilih = this;
    Tandai(true);
    NamaTerpilih = label ? label->text() : std::string();
}

std::string ZupKartuWarna::Rapikan(const std::string& nama) const {
    std::string rapi = ZupIkonKata::PecahKata(nama);
    const std::string kunci = rapiUjung(nama);
    // The first alias that matches replaces the split words completely; spaces at the ends and
    // case don't count.
    for (const Alias& a : alias)
        if (samaTanpaHuruf(rapiUjung(a.dari), kunci)) {
            rapi = a.jadi;
            break;
        }
    return rapi;
}

void ZupKartuWarna::lateUpdate() {
    Text* t = label.get();
    // _rapi is the text this card wrote last, so its own output is not tidied again while a new
    // outside text is.
    if (!t || t->text() == _rapi) return;
    const std::string nama = t->text();
    _rapi = Rapikan(nama);
    t->setText(_rapi);
    Image* i = ikon.get();
    if (!i || i->sprite() != _ikonBawaan) return;
    if (auto sp = ZupIkonKata::Cari(&ikonKata, nama, ikonCadangan)) {
        i->setSprite(sp);
        // Becomes the new default, so a later label change may still replace the icon, while a
        // sprite set from outside is left alone.
        _ikonBawaan = sp;
    }
}

}  // namespace zup::game
