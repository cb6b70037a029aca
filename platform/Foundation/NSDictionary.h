#pragma once
#include "KeyedLookup.h"
#include "objc/NSObject.h"

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A dictionary with string keys, as property lists and messages use them. Its
// entries are one flat array in key order, found by binary search.
class NSDictionary : public NSObject, public KeyedLookup {
  public:
    // What a dictionary is made from; a key given twice keeps its last value.
    using Storage = std::map<std::string, id, std::less<>>;
    struct Entry {
        std::string first; // the key
        id second;         // the value
    };
    // The entries in key order, iterated like the map they came from and converted to one on request.
    class Entries {
      public:
        Entries() = default;
        explicit Entries(std::span<const Entry> entries) : entries_(entries) {}
        const Entry* begin() const { return entries_.data(); }
        const Entry* end() const { return entries_.data() + entries_.size(); }
        std::size_t size() const { return entries_.size(); }
        bool empty() const { return entries_.empty(); }
        operator Storage() const;

      private:
        std::span<const Entry> entries_;
    };

    explicit NSDictionary(Storage entries);
    static std::shared_ptr<NSDictionary> make(Storage entries) {
        return std::make_shared<NSDictionary>(std::move(entries));
    }
    // Borrows entries that outlive the dictionary (a parsed message's, from its
    // arena); they must be in key order, each key once.
    struct Borrowed {};
    NSDictionary(Borrowed, std::span<const Entry> sortedEntries) : entries_(sortedEntries) {}

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    // The keyed lookup (`objectForKey:`); null when absent.
    id objectForKey(std::string_view key) const override;
    std::size_t count() const { return entries_.size(); }
    const Entries& entries() const { return entries_; }

  private:
    std::vector<Entry> owned_;
    Entries entries_;
};
