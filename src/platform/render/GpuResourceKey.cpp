#include "platform/render/GpuResourceKey.h"

#include <atomic>

namespace zup {

namespace {
std::atomic<uint64_t> nextResourceId{1};
std::shared_ptr<const void> newLifeToken() { return std::make_shared<char>(0); }
}  // namespace

GpuResourceKey::GpuResourceKey() : id_(nextResourceId++), life_(newLifeToken()) {}

GpuResourceKey::GpuResourceKey(const GpuResourceKey&) : GpuResourceKey() {}

GpuResourceKey& GpuResourceKey::operator=(const GpuResourceKey& other) {
    if (this != &other) {
        // Assigning content makes this a changed resource, not the other one.
        ++version_;
    }
    return *this;
}

}  // namespace zup
