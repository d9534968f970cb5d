#pragma once
// What the networked forms of the earlier bike family share: whose copy a
// component is, reading a peer's stream record safely, and the sender check of
// received calls.
#include <optional>
#include <string>
#include <vector>
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetStream.h"

namespace zup {

class BikeNetView;
class GameObject;
struct NetMessageInfo;

namespace Kelotok {

/// The view on the object or a parent; null offline.
BikeNetView* viewOf(const GameObject& object);
/// No view, a view without an id, or this client's own.
bool isLocalCopy(const GameObject& object);

/// Reads one stream record of a peer value by value. Every value is consumed even when one is
/// bad, so the parts after it stay in step; ok() tells whether the whole record can be used.
class StreamRecord {
public:
    explicit StreamRecord(NetStreamReader& reader) : reader_(reader) {}
    float number();
    bool flag();
    Vector3 vector();
    /// A zero (or not normalisable) rotation marks the record bad.
    Quaternion rotation();
    bool ok() const { return ok_; }

private:
    NetStreamReader& reader_;
    bool ok_ = true;
};

/// A number a copy takes: a non-finite one (a thrown body's pose) goes as 0.
float sendable(float v);
void writeVector(NetStreamWriter& w, const Vector3& v);
void writeRotation(NetStreamWriter& w, const Quaternion& q);

/// True when the call came from the owner or controller of the view; logs and refuses otherwise.
bool acceptCall(const BikeNetView* view, const NetMessageInfo& info, const std::string& method);

}  // namespace Kelotok
}  // namespace zup
