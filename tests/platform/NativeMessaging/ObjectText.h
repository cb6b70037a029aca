#pragma once
#include "objc/NSObject.h"

#include <string>

// A canonical text of an object value that tells every kind apart: integers
// as `5`, reals as `5.0r`, Booleans as `true`, strings quoted, keys in order.
std::string objectText(const id& value);
