#pragma once
// Identity of a CPU-side resource (mesh, texture) as the render device sees it.
// The device caches GPU copies by id, re-uploads when the version moves, and
// frees them once the owner's life token has expired, so owners never need a
// live GL context to be destroyed.

#include <cstdint>
#include <memory>

namespace zup {

class GpuResourceKey {
public:
    GpuResourceKey();
    /// A copy is a different resource: new id, own life token.
    GpuResourceKey(const GpuResourceKey&);
    GpuResourceKey& operator=(const GpuResourceKey&);
    GpuResourceKey(GpuResourceKey&&) noexcept = default;
    GpuResourceKey& operator=(GpuResourceKey&&) noexcept = default;

    /// Unique for the process, never reused.
    uint64_t id() const { return id_; }
    /// Moves on every change the device must re-upload.
    uint64_t version() const { return version_; }
    void bump() { ++version_; }
    /// Expires when the owner is destroyed.
    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    uint64_t id_;
    uint64_t version_ = 1;
    std::shared_ptr<const void> life_;
};

}  // namespace zup
