#pragma once
#include "Binding.h"
#include "StateBox.h"

namespace SwiftUI {

// View state. Its storage lives in the graph, at the place of the view that
// declares it, for as long as that view stays in the tree; a new value of the
// same view at the same place finds the same storage.
template <class T> class State {
  public:
    State(T initial) : initial_(std::move(initial)) {}
    State(const State& other) : initial_(other.initial_), box_(other.box_) {}
    State& operator=(const State&) = delete;

    const T& wrappedValue() const { return resolve()->value; }
    void set(const T& value) const {
        auto box = resolve();
        box->value = value;
        if (box->onChange) box->onChange();
    }
    Binding<T> projectedValue() const {
        auto box = resolve();
        return Binding<T>([box] { return box->value; },
                          [box](const T& value) {
                              box->value = value;
                              if (box->onChange) box->onChange();
                          });
    }

  private:
    std::shared_ptr<StateBox<T>> resolve() const {
        auto make = [this] { return std::shared_ptr<StateBoxBase>(std::make_shared<StateBox<T>>(initial_)); };
        // While its view is evaluated the storage is always its node's: one view value
        // shown again at a new place (a page pushed again) starts from the initial value.
        if (auto* context = GraphContext::current())
            if (auto slot = context->stateSlot(this, make))
                return box_ = std::static_pointer_cast<StateBox<T>>(slot);
        if (!box_) box_ = std::static_pointer_cast<StateBox<T>>(make());
        return box_;
    }

    T initial_;
    mutable std::shared_ptr<StateBox<T>> box_;
};

} // namespace SwiftUI
