#include "platform/math/Vector4.h"

namespace zup {

Vector4 Vector4::moveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 diff = target - current;
    const float sqr = diff.sqrMagnitude();
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + diff * (maxDistanceDelta / std::sqrt(sqr));
}

} // namespace zup
