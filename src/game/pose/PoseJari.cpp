/*
 * Poses finger bones by blending each between an open and a gripping rotation read from JSON. The
 * bones are looked up once, as soon as data is present; after that each lateUpdate eases a shared
 * grip weight towards 1 on the bike or 0 off it. That weight mixes the idle finger movement with
 * the per-finger grip amount, and the result is written as the bone's local rotation.
 */
#include "game/pose/PoseJari.h"

#include <cmath>

#include "game/pose/AkarKarakter.h"
#include "game/pose/BikerRigReferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

namespace zup::game {

// Fingers are numbered from the thumb at 0; any number outside 0 to 3 gets the kelingking amount.
float PoseJariData::Kepal(int jari) const {
    switch (jari) {
        case 0: return jempol;
        case 1: return telunjuk;
        case 2: return tengah;
        case 3: return manis;
        default: return kelingking;
    }
}

std::shared_ptr<PoseJariData> PoseJariData::Muat(const std::string& resource) {
    auto asset = Resources::load<TextAsset>(resource);
    if (!asset) return nullptr;
    auto json = JsonValue::parse(asset->text());
    if (!json || !json->isObject()) {
        Log::warning("[PoseJari] " + resource + " is not a JSON object");
        return nullptr;
    }
    auto d = std::make_shared<PoseJariData>();
    auto num = [&](std::string_view k, float& out) {
        if (const JsonValue* v = json->find(k)) out = v->asFloat().value_or(out);
    };
    num("jempol", d->jempol);
    num("telunjuk", d->telunjuk);
    num("tengah", d->tengah);
    num("manis", d->manis);
    num("kelingking", d->kelingking);
    auto euler = [](const JsonValue* v) {
        // Anything but an array of exactly three entries counts as no rotation.
        if (!v || !v->isArray() || v->size() != 3) return Quaternion::identity();
        return Quaternion::euler(v->at(0).asFloat().value_or(0), v->at(1).asFloat().value_or(0), v->at(2).asFloat().value_or(0));
    };
    if (const JsonValue* list = json->find("tulang"); list && list->isArray())
        for (size_t i = 0; i < list->size(); ++i) {
            const JsonValue& e = list->at(i);
            if (!e.isObject()) continue;
            TulangJari t;
            if (const JsonValue* n = e.find("namaTulang")) t.namaTulang = std::string(n->asString().value_or(""));
            if (const JsonValue* j = e.find("jari")) t.jari = int(j->asFloat().value_or(0));
            t.rotasiDiam = euler(e.find("rotasiDiam"));
            t.rotasiGenggam = euler(e.find("rotasiGenggam"));
            d->tulang.push_back(std::move(t));
        }
    return d;
}

void PoseJari::onEnable() {
    // Makes the next lateUpdate check at once whether the figure is on a bike, without waiting out
    // the interval.
    _cek = 0;
    Selesaikan();
}

void PoseJari::Selesaikan() {
    // The search is marked done only once data exists, so a component enabled without data tries
    // again later. Data swapped in afterwards does not bring a new search.
    if (!_sudah && data) {
        _sudah = true;
        for (const PoseJariData::TulangJari& e : data->tulang) {
            Transform* t = transform().findDeep(e.namaTulang);
            // A bone the figure lacks is left out of both lists, which must stay the same length
            // because lateUpdate pairs them by index.
            if (!t) continue;
            _tulang.push_back(t);
            _isi.push_back(e);
        }
        // A random phase keeps several figures from moving their fingers in step.
        _acak = Random::shared().value() * 10;
    }
}

void PoseJari::lateUpdate() {
    Selesaikan();  // data given after the component was added
    if (!_sudah) return;
    if (Time::unscaledTime() >= _cek) {
        _cek = Time::unscaledTime() + 0.4f;
        _diMotor = RigKarakter::DiMotor(transform(), _rig);
    }
    // At the default speed of 7 the hand closes or opens fully in about 0.14 seconds of game time.
    _kepal = Mathf::moveTowards(_kepal, _diMotor ? 1.0f : 0.0f, kecepatanPindah * Time::deltaTime());
    const float T = Time::time();
    for (size_t i = 0; i < _tulang.size(); ++i) {
        Transform* t = _tulang[i].get();
        if (!t) continue;
        const PoseJariData::TulangJari& e = _isi[i];
        const float w = std::sin(T * kecepatanGerak + _acak + 1.7f * float(e.jari));
        // The thumb moves half as much as the others: with the defaults it swings between 0.1225
        // and 0.1575, the other fingers between 0.105 and 0.175.
        const float diam = santai + (e.jari == 0 ? 0.5f : 1.0f) * gerak * w;
        // As the weight grows, the idle movement fades out. With diam at 0.14, a grip amount of 1
        // and the weight at 0.5, the result is 0.57.
        const float t01 = diam + Mathf::clamp01(_kepal) * (data->Kepal(e.jari) - diam);
        // Unclamped, so a grip amount above 1 in the data closes a finger beyond its gripping
        // rotation.
        t->setLocalRotation(Quaternion::slerpUnclamped(e.rotasiDiam, e.rotasiGenggam, t01));
    }
}

}  // namespace zup::game
