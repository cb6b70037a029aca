#pragma once
#include "objc/NSObject.h"

#include <vector>

class NSArray : public NSObject {
  public:
    explicit NSArray(std::vector<id> objects) : objects_(std::move(objects)) {}
    static std::shared_ptr<NSArray> make(std::vector<id> objects) {
        return std::make_shared<NSArray>(std::move(objects));
    }

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    std::size_t count() const { return objects_.size(); }
    const id& objectAtIndex(std::size_t i) const { return objects_.at(i); }
    const std::vector<id>& objects() const { return objects_; }

  private:
    std::vector<id> objects_;
};
