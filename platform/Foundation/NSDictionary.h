#pragma once
#include "KeyedLookup.h"
#include "objc/NSObject.h"

#include <map>
#include <string>
#include <string_view>

// A dictionary with string keys, as property lists and messages use them.
class NSDictionary : public NSObject, public KeyedLookup {
  public:
    using Storage = std::map<std::string, id, std::less<>>;
    explicit NSDictionary(Storage entries) : entries_(std::move(entries)) {}
    static std::shared_ptr<NSDictionary> make(Storage entries) {
        return std::make_shared<NSDictionary>(std::move(entries));
    }

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    // The keyed lookup (`objectForKey:`); null when absent.
    id objectForKey(std::string_view key) const override;
    std::size_t count() const { return entries_.size(); }
    const Storage& entries() const { return entries_; }

  private:
    Storage entries_;
};
