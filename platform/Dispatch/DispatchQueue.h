#pragma once
#include <functional>

// The main dispatch queue: tasks posted asynchronously run in FIFO order on a
// later turn of the main run loop, never inside the call that posts them.
// Any thread may post.
class DispatchQueue {
  public:
    static DispatchQueue& main();
    void async(std::function<void()> task);
};
