/*
 * An immutable array of ids that either owns its elements in a vector or borrows a span kept alive
 * elsewhere. In both cases reads go through an Objects view over a span, so counting, indexing and
 * iteration behave the same whichever storage backs it.
 */
#pragma once
#include "objc/NSObject.h"

#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

class NSArray : public NSObject {
  public:
    // The elements in order, iterated like a vector and converted to one on request.
    class Objects {
      public:
        Objects() = default;
        explicit Objects(std::span<const id> objects) : objects_(objects) {}
        const id* begin() const { return objects_.data(); }
        const id* end() const { return objects_.data() + objects_.size(); }
        std::size_t size() const { return objects_.size(); }
        bool empty() const { return objects_.empty(); }
        // Unchecked, unlike at(), which throws std::out_of_range for any i at or past size().
        const id& operator[](std::size_t i) const { return objects_[i]; }
        const id& at(std::size_t i) const {
            if (i >= objects_.size()) throw std::out_of_range("NSArray index out of range");
            return objects_[i];
        }
        operator std::vector<id>() const { return {begin(), end()}; }

      private:
        std::span<const id> objects_;
    };

    // owned_ is declared before objects_, so it is filled first and the span then points at its
    // buffer; reordering the two fields would leave the span over an empty vector.
    explicit NSArray(std::vector<id> objects) : owned_(std::move(objects)), objects_(owned_) {}
    static std::shared_ptr<NSArray> make(std::vector<id> objects) {
        return std::make_shared<NSArray>(std::move(objects));
    }
    // Borrows elements that outlive the array (a parsed message's, from its arena).
    struct Borrowed {};
    // owned_ stays empty here, so the caller must keep the span's elements alive for as long as
    // the array is used.
    NSArray(Borrowed, std::span<const id> objects) : objects_(objects) {}

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    std::size_t count() const { return objects_.size(); }
    const id& objectAtIndex(std::size_t i) const { return objects_.at(i); }
    const Objects& objects() const { return objects_; }

  private:
    std::vector<id> owned_;
    Objects objects_;
};
