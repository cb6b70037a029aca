#include "ValueArena.h"

#include <algorithm>
#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QB_ARENA_POISON 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QB_ARENA_POISON 1
#endif
#ifdef QB_ARENA_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace nativemessaging {
namespace {
// Sanitizer builds mark the rewound memory, so a value used after its request fails loudly.
void poison([[maybe_unused]] std::byte* p, [[maybe_unused]] std::size_t size) {
#ifdef QB_ARENA_POISON
    ASAN_POISON_MEMORY_REGION(p, size);
#endif
}
void unpoison([[maybe_unused]] std::byte* p, [[maybe_unused]] std::size_t size) {
#ifdef QB_ARENA_POISON
    ASAN_UNPOISON_MEMORY_REGION(p, size);
#endif
}
} // namespace

void* ValueArena::allocate(std::size_t size, std::size_t alignment) {
    for (;;) {
        if (next_) {
            // Stepped on from next_, not made from an integer, so the pointer keeps its block.
            std::size_t padding =
                (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment;
            if (static_cast<std::size_t>(end_ - next_) >= padding + size) {
                std::byte* p = next_ + padding;
                next_ = p + size;
                unpoison(p, size);
                return p;
            }
        }
        nextBlock(size + alignment);
    }
}

void ValueArena::nextBlock(std::size_t atLeast) {
    // Kept blocks are used again in order (one too small for this value is passed
    // over); past them a new block doubles the last, so a message takes few blocks.
    while (next_ && current_ + 1 < blocks_.size()) {
        Block& block = blocks_[++current_];
        if (block.size >= atLeast) {
            next_ = block.bytes.get();
            end_ = next_ + block.size;
            return;
        }
    }
    std::size_t size = std::max(blocks_.empty() ? kFirstBlock : blocks_.back().size * 2, atLeast);
    blocks_.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size});
    reserved_ += size;
    current_ = blocks_.size() - 1;
    next_ = blocks_.back().bytes.get();
    end_ = next_ + size;
    poison(next_, size);
}

void ValueArena::runFinalizers() {
    for (const Finalizer& f : finalizers_)
        f.destroy(f.object);
    finalizers_.clear();
}

void ValueArena::reset() {
    runFinalizers();
    std::size_t kept = 0, keep = 0;
    while (keep < blocks_.size() && kept + blocks_[keep].size <= kKeep)
        kept += blocks_[keep++].size;
    if (keep == 0 && !blocks_.empty()) kept = blocks_[keep++].size; // the first block always stays
    blocks_.resize(keep);
    reserved_ = kept;
    for (Block& b : blocks_)
        poison(b.bytes.get(), b.size);
    current_ = 0;
    next_ = blocks_.empty() ? nullptr : blocks_[0].bytes.get();
    end_ = blocks_.empty() ? nullptr : next_ + blocks_[0].size;
}

} // namespace nativemessaging
