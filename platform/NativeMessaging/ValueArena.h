#pragma once
// Memory for the object values of one message. Values are carved one after
// another out of large blocks and are never freed one by one: after the
// request, reset() rewinds the arena for the next message. It keeps at most
// kKeep bytes of its blocks then, so one huge message does not pin its memory.
#include "objc/NSObject.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace nativemessaging {

class ValueArena {
  public:
    static constexpr std::size_t kFirstBlock = std::size_t{64} * 1024;
    static constexpr std::size_t kKeep = 16u << 20; // more than the values of a 1 MiB message

    ValueArena() = default;
    ValueArena(const ValueArena&) = delete;
    ValueArena& operator=(const ValueArena&) = delete;
    ~ValueArena() { runFinalizers(); }

    void* allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t));

    // A value built in place. Its destructor runs at reset() only when `finalize`
    // says it holds memory of its own (a long string's copy, say).
    template <class T, class... Args> T* make(Args&&... args) {
        T* object = new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
        return object;
    }
    template <class T> void finalize(T* object) {
        finalizers_.push_back({[](void* p) { static_cast<T*>(p)->~T(); }, object});
    }

    // Ends the lifetime of every value; the first kKeep bytes of blocks stay for reuse.
    void reset();
    std::size_t reserved() const { return reserved_; }

  private:
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size;
    };
    struct Finalizer {
        void (*destroy)(void*);
        void* object;
    };
    void runFinalizers();
    void nextBlock(std::size_t atLeast);

    std::vector<Block> blocks_;
    std::size_t current_ = 0; // index of the block being filled
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t reserved_ = 0;
    std::vector<Finalizer> finalizers_;
};

// An id that points at a value of an arena without owning it: copying it costs
// no reference count. Only containers of the same arena hold such ids.
template <class T> std::shared_ptr<T> unowned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

} // namespace nativemessaging
