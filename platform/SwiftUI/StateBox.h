#pragma once
#include <functional>
#include <memory>
#include <string>

namespace SwiftUI {

// Storage of one state property, owned by the graph node of the view that declares it.
struct StateBoxBase {
    virtual ~StateBoxBase() = default;
    std::function<void()> onChange; // invalidates the owning node; empty outside a graph
};

template <class T> struct StateBox : StateBoxBase {
    explicit StateBox(T initial) : value(std::move(initial)) {}
    T value;
};

// While the graph evaluates a body, state properties find their storage here
// by their offset inside the view value, and reads of stored settings are
// recorded as the node's dependencies.
class GraphContext {
  public:
    virtual ~GraphContext() = default;
    static GraphContext* current();

    // The node's storage of a property of the view being evaluated; null for a property of another view.
    virtual std::shared_ptr<StateBoxBase>
    stateSlot(const void* property, const std::function<std::shared_ptr<StateBoxBase>()>& make) = 0;
    virtual void dependsOnSetting(const std::string& key) = 0;

  protected:
    static void setCurrent(GraphContext* context);
};

} // namespace SwiftUI
