#pragma once
#include <functional>
#include <memory>

namespace SwiftUI {

// A two-way reference to a value owned elsewhere (a State's projected value).
template <class T> class Binding {
  public:
    Binding(std::function<T()> get, std::function<void(const T&)> set)
        : get_(std::move(get)), set_(std::move(set)) {}

    static Binding constant(T value) {
        return Binding([value] { return value; }, [](const T&) {});
    }

    T wrappedValue() const { return get_(); }
    void set(const T& value) const { set_(value); }
    const Binding& operator=(const T& value) const {
        set_(value);
        return *this;
    }

  private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
};

} // namespace SwiftUI
