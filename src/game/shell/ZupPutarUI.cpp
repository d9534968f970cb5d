/*
 * Turns a canvas's content by moving it into one container and rotating that, so the children need
 * only new anchors. Bungkus finds or builds the container, Atur records a landscape and a portrait
 * anchor set per rectangle, and Terapkan applies the set that matches the turn. While turned,
 * lateUpdate refits the container to its parent. Petak is plain arithmetic for grid anchors and
 * touches no state.
 */
#include "game/shell/ZupPutarUI.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace zup::game {

ZupPutarUI* ZupPutarUI::Bungkus(RectTransform* kanvas) {
    if (!kanvas) return nullptr;
    Transform& t = kanvas->transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.getChild(i)->gameObject();
        if (child.name() == NAMA_WADAH) {
            if (auto* p = child.getComponent<ZupPutarUI>()) return p;
        }
    }
    // The children are listed before the container exists, so it cannot be moved into itself, and
    // reparenting does not disturb the walk over the canvas.
    std::vector<Transform*> anak;
    for (size_t i = 0; i < t.childCount(); ++i) anak.push_back(t.getChild(i));
    RectTransform* wadah = RectTransform::create(NAMA_WADAH, &t);
    wadah->setAnchors(Vector2(0, 0), Vector2(1, 1));
    wadah->setPivot(Vector2(0.5f, 0.5f));
    wadah->setOffsetMin(Vector2(0, 0));
    wadah->setOffsetMax(Vector2(0, 0));
    for (Transform* c : anak) c->setParent(&wadah->transform(), false);
    return wadah->gameObject().addComponent<ZupPutarUI>();
}

void ZupPutarUI::Atur(RectTransform* rect, float minX, float minY, float maxX, float maxY) {
    if (!rect) return;
    // An existing entry is left alone, so a repeat call while turned cannot overwrite the
    // landscape anchors with portrait ones.
    auto [it, baru] = jangkar_.try_emplace(rect->instanceId());
    Jangkar& j = it->second;
    if (baru) {
        j.rect = rect;
        j.lanskapMin = rect->anchorMin();
        j.lanskapMax = rect->anchorMax();
    }
    j.potretMin = Vector2(minX, minY);
    j.potretMax = Vector2(maxX, maxY);
    if (Diputar) rect->setAnchors(j.potretMin, j.potretMax);
}

void ZupPutarUI::Terapkan(bool putar) {
    RectTransform& rt = RectTransform::of(gameObject());
    Diputar = putar;
    if (putar) {
        rt.setAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
        rt.setPivot(Vector2(0.5f, 0.5f));
        rt.setAnchoredPosition(Vector2(0, 0));
        transform().setLocalRotation(Quaternion::euler(0, 0, 90));
        ukurUlang();
    } else {
        transform().setLocalRotation(Quaternion::identity());
        rt.setAnchors(Vector2(0, 0), Vector2(1, 1));
        rt.setOffsetMin(Vector2(0, 0));
        rt.setOffsetMax(Vector2(0, 0));
    }
    for (auto it = jangkar_.begin(); it != jangkar_.end();) {
        RectTransform* r = it->second.rect.get();
        if (!r) {
            it = jangkar_.erase(it);  // the rectangle is gone
            continue;
        }
        if (putar) {
            r->setAnchors(it->second.potretMin, it->second.potretMax);
        } else {
            r->setAnchors(it->second.lanskapMin, it->second.lanskapMax);
        }
        ++it;
    }
}

void ZupPutarUI::ukurUlang() {
    Transform* induk = transform().parent();
    RectTransform* ri = induk ? RectTransform::find(induk->gameObject()) : nullptr;
    if (!ri) return;
    const Vector2 ukuran = ri->size();
    // Both anchors sit at one point, so the size delta is the size itself. A 1080 x 1920 parent
    // gives 1920 x 1080, which covers the parent once rotated.
    RectTransform::of(gameObject()).setSizeDelta(Vector2(ukuran.y, ukuran.x));
}

void ZupPutarUI::lateUpdate() {
    if (Diputar) ukurUlang();
}

std::pair<Vector2, Vector2> ZupPutarUI::Petak(int index, int perBaris, int baris, float a, float b, float y0, float y1,
                                              float celahX, float celahY) {
    perBaris = std::max(perBaris, 1);
    const float w = (b - a) / float(perBaris);
    const float h = (y1 - y0) / float(std::max(baris, 1));
    // Index 3 with 2 per row, 2 rows, area 0..1 and gaps of 0.02 is column 1, row 1: x 0.51..0.99,
    // y 0.01..0.49.
    const int kolom = index % perBaris;
    const int brs = index / perBaris;
    const float kiri = a + w * float(kolom) + celahX / 2;
    const float kanan = a + w * float(kolom + 1) - celahX / 2;
    const float atas = y1 - h * float(brs) - celahY / 2;
    const float bawah = y1 - h * float(brs + 1) + celahY / 2;
    return {Vector2(kiri, bawah), Vector2(kanan, atas)};
}

}  // namespace zup::game
