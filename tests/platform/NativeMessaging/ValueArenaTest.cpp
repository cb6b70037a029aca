#include "NativeMessaging/ValueArena.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace nativemessaging;

namespace {

// Counts the destructors the arena runs.
struct Counted {
    explicit Counted(int& destroyed) : destroyed_(destroyed) {}
    ~Counted() { ++destroyed_; }
    int& destroyed_;
};

TEST(ValueArena, RewindsForTheNextMessageAndReusesItsMemory) {
    ValueArena arena;
    void* first = arena.allocate(100);
    for (int i = 0; i < 10'000; ++i)
        arena.allocate(100);
    const std::size_t reserved = arena.reserved();
    arena.reset();
    EXPECT_EQ(arena.allocate(100), first);
    for (int i = 0; i < 10'000; ++i)
        arena.allocate(100);
    EXPECT_EQ(arena.reserved(), reserved); // the same blocks again, none added
}

TEST(ValueArena, KeepsABoundedAmountAfterAHugeMessage) {
    ValueArena arena;
    for (int i = 0; i < 100; ++i)
        arena.allocate(1 << 20);
    EXPECT_GE(arena.reserved(), std::size_t{100} << 20);
    arena.reset();
    EXPECT_LE(arena.reserved(), ValueArena::kKeep);
    arena.allocate(ValueArena::kKeep * 2); // one value larger than all that is kept
    arena.reset();
    EXPECT_LE(arena.reserved(), ValueArena::kKeep);
}

TEST(ValueArena, AlignsEachValue) {
    ValueArena arena;
    for (std::size_t alignment : {1u, 2u, 8u, 16u, 64u}) {
        arena.allocate(1, 1);
        auto address = reinterpret_cast<std::uintptr_t>(arena.allocate(24, alignment));
        EXPECT_EQ(address % alignment, 0u) << alignment;
    }
}

// Values that hold memory of their own are destroyed at reset, or with the arena.
TEST(ValueArena, DestroysWhatItWasAskedToAtReset) {
    int destroyed = 0;
    {
        ValueArena arena;
        arena.finalize(arena.make<Counted>(destroyed));
        arena.make<Counted>(destroyed); // not asked: its memory is simply reused
        arena.reset();
        EXPECT_EQ(destroyed, 1);
        arena.finalize(arena.make<Counted>(destroyed));
    }
    EXPECT_EQ(destroyed, 2);
}

} // namespace
