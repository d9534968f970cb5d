/*
 * Builds animation clips, either key by key or from JSON, and samples their curves. A curve is
 * identified by path, property and shape, and curveFor() finds or creates it for the setters.
 * fromJson() goes through those same setters, so keys from a file follow the same rules as keys
 * set in code. Tangents are smoothed once the keys are in, and events are kept sorted by time as
 * they are added.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup {

Vector3 ClipCurve::sampleVector(float t) const {
    return {channels[0].evaluate(t), channels[1].evaluate(t), channels[2].evaluate(t)};
}

// Position and scale use channels 0 to 2, rotation uses four, x, y, z and w. A curve without w
// keys yields the identity. The components are interpolated separately, so the result is generally
// not of unit length and has to be normalised.
Quaternion ClipCurve::sampleRotation(float t) const {
    if (channels[3].length() == 0) return Quaternion::identity();
    Quaternion q{channels[0].evaluate(t), channels[1].evaluate(t), channels[2].evaluate(t), channels[3].evaluate(t)};
    return q.normalized();
}

AnimationClip::AnimationClip(std::string name) { setName(std::move(name)); }

float AnimationClip::length() const {
    if (length_ > 0) return length_;
    float last = 0;
    for (const ClipCurve& c : curves_)
        for (const AnimationCurve& ch : c.channels)
            if (ch.length() > 0) last = std::max(last, ch.keys().back().time);
    return last;
}

// A linear search over the three identifying values. A missing curve is appended empty, so asking
// for one already adds it to the clip. The setters use the returned reference at once, before
// another call can append.
ClipCurve& AnimationClip::curveFor(const std::string& path, ClipProperty property, const std::string& shape) {
    for (ClipCurve& c : curves_)
        if (c.path == path && c.property == property && c.shape == shape) return c;
    ClipCurve c;
    c.path = path;
    c.property = property;
    c.shape = shape;
    curves_.push_back(std::move(c));
    return curves_.back();
}

// Keeps one key per time: an existing key at exactly this time is replaced, otherwise a new one is
// added. Times are compared without tolerance, so 0.1 and 0.1000001 are two keys.
void AnimationClip::setKey(AnimationCurve& curve, float time, float value) {
    const auto& keys = curve.keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].time == time) {
            curve.moveKey(static_cast<int>(i), Keyframe{time, value, 0, 0});
            return;
        }
    }
    curve.addKey(time, value);
}

void AnimationClip::setPositionKey(const std::string& path, float time, const Vector3& value) {
    ClipCurve& c = curveFor(path, ClipProperty::Position, {});
    for (int i = 0; i < 3; ++i) setKey(c.channels[static_cast<size_t>(i)], time, value[i]);
}

void AnimationClip::setScaleKey(const std::string& path, float time, const Vector3& value) {
    ClipCurve& c = curveFor(path, ClipProperty::Scale, {});
    for (int i = 0; i < 3; ++i) setKey(c.channels[static_cast<size_t>(i)], time, value[i]);
}

void AnimationClip::setRotationKey(const std::string& path, float time, const Quaternion& value) {
    ClipCurve& c = curveFor(path, ClipProperty::Rotation, {});
    Quaternion q = value.normalized();
    // Keep neighbouring keys on one hemisphere: component interpolation between
    // q and -q would pass through zero.
    const auto& keys = c.channels[3].keys();
    if (!keys.empty()) {
        // Finds the last key at or before this time; if there is none, the first key is used. Its
        // index is applied to the other channels too, so the four channels must hold keys at the
        // same times.
        size_t before = 0;
        while (before + 1 < keys.size() && keys[before + 1].time <= time) ++before;
        const Quaternion prev{c.channels[0].keys()[before].value, c.channels[1].keys()[before].value,
                              c.channels[2].keys()[before].value, keys[before].value};
        // Both signs describe the same rotation. After (0, 0, 0, 1), the value (0, 0.6, 0, -0.8)
        // has a dot product of -0.8 and is stored as (0, -0.6, 0, 0.8). Keys added in rising time
        // order are thus each aligned with the one before.
        if (Quaternion::dot(prev, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
    }
    setKey(c.channels[0], time, q.x);
    setKey(c.channels[1], time, q.y);
    setKey(c.channels[2], time, q.z);
    setKey(c.channels[3], time, q.w);
}

void AnimationClip::setBlendShapeKey(const std::string& path, const std::string& shape, float time, float weight) {
    setKey(curveFor(path, ClipProperty::BlendShape, shape).channels[0], time, weight);
}

// Replaces a curve with the same identity as a whole, keys included, rather than merging the two.
void AnimationClip::setCurve(ClipCurve curve) {
    ClipCurve& c = curveFor(curve.path, curve.property, curve.shape);
    c = std::move(curve);
}

// Covers the keys present now; keys added later are not smoothed until this runs again.
void AnimationClip::smoothAllTangents() {
    for (ClipCurve& c : curves_)
        for (AnimationCurve& ch : c.channels)
            for (int i = 0; i < ch.length(); ++i) ch.smoothTangents(i, 0);
}

// All three values must match, so for curves other than blend shapes, which the setters store with
// an empty shape, shape has to be empty. Returns null when there is no such curve.
const ClipCurve* AnimationClip::findCurve(std::string_view path, ClipProperty property, std::string_view shape) const {
    for (const ClipCurve& c : curves_)
        if (c.path == path && c.property == property && c.shape == shape) return &c;
    return nullptr;
}

void AnimationClip::addEvent(AnimationEvent event) {
    // upper_bound places the event after others of the same time, so equal times keep the order in
    // which they were added: with A at 0.5 and B at 1.0, a new C at 0.5 gives A, C, B.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

// ---- JSON ----------------------------------------------------------------

namespace {

// Needs an array of exactly n numbers. On failure out may be partly written, so its contents count
// only when the result is true.
bool readFloats(const JsonValue* v, float* out, size_t n) {
    if (!v || !v->isArray() || v->size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        auto f = v->at(i).asFloat();
        if (!f) return false;
        out[i] = *f;
    }
    return true;
}

// A missing key and a value that is no number both give the fallback, so callers that must tell an
// absent value apart pass one that cannot be valid.
float floatOr(const JsonValue& obj, std::string_view key, float fallback) {
    const JsonValue* v = obj.find(key);
    if (!v) return fallback;
    return v->asFloat().value_or(fallback);
}

std::string stringOr(const JsonValue& obj, std::string_view key, std::string fallback = {}) {
    const JsonValue* v = obj.find(key);
    if (!v) return fallback;
    auto s = v->asString();
    return s ? std::string(*s) : fallback;
}

std::optional<ClipProperty> propertyOf(std::string_view name) {
    if (name == "position") return ClipProperty::Position;
    if (name == "rotation") return ClipProperty::Rotation;
    if (name == "scale") return ClipProperty::Scale;
    if (name == "blendShape") return ClipProperty::BlendShape;
    return std::nullopt;
}

// Logs the reason and returns null, so that fromJson() can reject the whole clip in one statement;
// the partly built clip is freed on return.
std::shared_ptr<AnimationClip> fail(const std::string& name, const std::string& why) {
    Log::error("[Anim] clip " + name + ": " + why);
    return nullptr;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::fromJson(std::string_view text, const std::string& name) {
    auto doc = JsonValue::parse(text);
    if (!doc || !doc->isObject()) return fail(name, "not a JSON object");
    // The name inside the document wins over the argument, but error messages use the argument.
    auto clip = std::make_shared<AnimationClip>(stringOr(*doc, "name", name));
    if (const JsonValue* loop = doc->find("loop")) clip->setLooping(loop->asBool().value_or(false));
    // The fallback 0 lets length() work the duration out from the keys.
    clip->setLength(floatOr(*doc, "length", 0));
    clip->setFrameRate(floatOr(*doc, "frameRate", 30));
    const std::string space = stringOr(*doc, "space", "local");
    if (space == "restRelative") clip->setSpace(ClipSpace::RestRelative);
    else if (space != "local") return fail(name, "unknown space \"" + space + "\"");

    const JsonValue* curves = doc->find("curves");
    // A clip may have no curves at all, for instance to carry just events, but a "curves" entry of
    // another type is an error.
    if (curves && !curves->isArray()) return fail(name, "\"curves\" is not an array");
    for (size_t i = 0; curves && i < curves->size(); ++i) {
        const JsonValue& c = curves->at(i);
        if (!c.isObject()) return fail(name, "curve " + std::to_string(i) + " is not an object");
        const std::string path = stringOr(c, "path");
        auto property = propertyOf(stringOr(c, "property"));
        if (!property) return fail(name, "curve " + std::to_string(i) + " has no known property");
        const std::string shape = stringOr(c, "shape");
        // Without a shape name, blend-shape curves on the same path would fall together into one.
        if (*property == ClipProperty::BlendShape && shape.empty())
            return fail(name, "blend-shape curve " + std::to_string(i) + " names no shape");
        const JsonValue* keys = c.find("keys");
        if (!keys || !keys->isArray()) return fail(name, "curve " + std::to_string(i) + " has no keys");
        for (size_t k = 0; k < keys->size(); ++k) {
            const JsonValue& key = keys->at(k);
            const JsonValue* tv = key.isObject() ? key.find("t") : nullptr;
            auto t = tv ? tv->asFloat() : std::nullopt;
            // The isfinite test is needed besides the sign test, because NaN < 0 is false and NaN
            // would break the ordering of keys by time.
            if (!t || *t < 0 || !std::isfinite(*t)) return fail(name, "a key of curve " + std::to_string(i) + " has no time");
            float v[4] = {0, 0, 0, 1};
            switch (*property) {
                case ClipProperty::Position:
                case ClipProperty::Scale:
                    if (!readFloats(key.find("v"), v, 3)) return fail(name, "a key needs \"v\": [x, y, z]");
                    if (*property == ClipProperty::Position) clip->setPositionKey(path, *t, {v[0], v[1], v[2]});
                    else clip->setScaleKey(path, *t, {v[0], v[1], v[2]});
                    break;
                case ClipProperty::Rotation:
                    // "euler" is tried first and wins when both are given. A failed attempt may
                    // leave values in v, but a successful read of "q" overwrites all four.
                    if (readFloats(key.find("euler"), v, 3)) {
                        clip->setRotationKey(path, *t, Quaternion::euler(v[0], v[1], v[2]));
                    } else if (readFloats(key.find("q"), v, 4)) {
                        clip->setRotationKey(path, *t, Quaternion{v[0], v[1], v[2], v[3]});
                    } else {
                        return fail(name, "a rotation key needs \"euler\" or \"q\"");
                    }
                    break;
                case ClipProperty::BlendShape: {
                    const JsonValue* wv = key.find("v");
                    auto w = wv ? wv->asFloat() : std::nullopt;
                    if (!w) return fail(name, "a blend-shape key needs \"v\"");
                    clip->setBlendShapeKey(path, shape, *t, *w);
                    break;
                }
            }
        }
    }
    // Smoothing is on unless "smooth" is false; a missing or non-boolean entry counts as true. It
    // has to follow the curve loop, since it works on the keys already stored.
    if (const JsonValue* smooth = doc->find("smooth"); !smooth || smooth->asBool().value_or(true))
        clip->smoothAllTangents();

    const JsonValue* events = doc->find("events");
    for (size_t i = 0; events && events->isArray() && i < events->size(); ++i) {
        const JsonValue& e = events->at(i);
        if (!e.isObject()) return fail(name, "event " + std::to_string(i) + " is not an object");
        AnimationEvent ev;
        // The fallback -1 turns a missing or non-numeric time into one that the check below
        // rejects.
        ev.time = floatOr(e, "time", -1);
        ev.functionName = stringOr(e, "function");
        if (ev.time < 0 || ev.functionName.empty()) return fail(name, "event " + std::to_string(i) + " needs a time and a function");
        ev.stringParameter = stringOr(e, "string");
        ev.floatParameter = floatOr(e, "float", 0);
        if (const JsonValue* iv = e.find("int")) ev.intParameter = static_cast<int>(iv->asInt64().value_or(0));
        // Events may stand in the file in any order, because addEvent() sorts them in.
        clip->addEvent(std::move(ev));
    }
    return clip;
}

}  // namespace zup
