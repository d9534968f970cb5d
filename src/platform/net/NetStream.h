#pragma once
// The ordered values of one view's stream update: the owner writes them at the
// send rate, every other client reads them back in the same order.

#include <cstddef>

#include "platform/net/NetValue.h"

namespace zup {

class NetStreamWriter {
public:
    /// Appends the next value.
    void sendNext(NetValue value) { values_.push_back(std::move(value)); }
    bool empty() const { return values_.empty(); }
    NetArray take() { return std::move(values_); }

private:
    NetArray values_;
};

class NetStreamReader {
public:
    explicit NetStreamReader(const NetArray& values) : values_(values) {}
    /// The next value; null once all were read.
    NetValue receiveNext() { return pos_ < values_.size() ? values_[pos_++] : NetValue(); }
    size_t count() const { return values_.size(); }
    size_t remaining() const { return values_.size() - pos_; }

private:
    const NetArray& values_;
    size_t pos_ = 0;
};

}  // namespace zup
