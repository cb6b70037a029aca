#pragma once
#include "objc/NSObject.h"

#include <string_view>

// The keyed lookup, `objectForKey:`. Dictionaries answer it, and so may other
// objects: a caller asks respondsToSelector: first and then sends it through here.
class KeyedLookup {
  public:
    virtual ~KeyedLookup() = default;
    // Null when there is no entry for `key`.
    virtual id objectForKey(std::string_view key) const = 0;
};
