#include "server/EnetMemoryPool.h"

#include <enet/enet.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace zup {
namespace {

constexpr size_t kHeader = 16;  // the block's size class, keeping ENet's memory 16-byte aligned
constexpr size_t kClassBytes = 64;
constexpr size_t kClasses = 8;  // blocks up to 512 bytes are pooled
constexpr size_t kKeptPerClass = size_t(1) << 16;

struct FreeBlock {
    FreeBlock* next;
};

// Per thread, so no locks; a block freed on another thread simply joins that thread's list.
struct Pools {
    FreeBlock* head[kClasses] = {};
    size_t kept[kClasses] = {};
};
thread_local Pools pools;

void* allocate(size_t size) {
    const size_t cls = size == 0 ? 0 : (size - 1) / kClassBytes;
    uint8_t* raw = nullptr;
    if (cls < kClasses && pools.head[cls]) {
        raw = reinterpret_cast<uint8_t*>(pools.head[cls]);
        pools.head[cls] = pools.head[cls]->next;
        --pools.kept[cls];
    } else {
        const size_t bytes = cls < kClasses ? (cls + 1) * kClassBytes : size;
        raw = static_cast<uint8_t*>(std::malloc(bytes + kHeader));
        if (!raw) return nullptr;
    }
    *reinterpret_cast<size_t*>(raw) = cls < kClasses ? cls : kClasses;
    return raw + kHeader;
}

void release(void* memory) {
    if (!memory) return;
    uint8_t* raw = static_cast<uint8_t*>(memory) - kHeader;
    const size_t cls = *reinterpret_cast<size_t*>(raw);
    if (cls >= kClasses || pools.kept[cls] >= kKeptPerClass) {
        std::free(raw);
        return;
    }
    auto* block = reinterpret_cast<FreeBlock*>(raw);
    block->next = pools.head[cls];
    pools.head[cls] = block;
    ++pools.kept[cls];
}

}  // namespace

bool EnetMemoryPool::install() {
    ENetCallbacks callbacks{};
    callbacks.malloc = allocate;
    callbacks.free = release;
    return enet_initialize_with_callbacks(ENET_VERSION, &callbacks) == 0;
}

}  // namespace zup
