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
        if (!box_) {
            auto make = [this] { return std::shared_ptr<StateBoxBase>(std::make_shared<StateBox<T>>(initial_)); };
            auto* context = GraphContext::current();
            box_ = std::static_pointer_cast<StateBox<T>>(context ? context->stateSlot(this, make) : make());
        }
        return box_;
    }

    T initial_;
    mutable std::shared_ptr<StateBox<T>> box_;
};

} // namespace SwiftUI
