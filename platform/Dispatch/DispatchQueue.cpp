#include "DispatchQueue.h"
#include "RunLoop.h"

#include <utility>

DispatchQueue& DispatchQueue::main() {
    static DispatchQueue queue;
    return queue;
}

// The loop is looked up at post time, so a loop the host installs later gets later tasks.
void DispatchQueue::async(std::function<void()> task) {
    RunLoop::main().post(std::move(task));
}
