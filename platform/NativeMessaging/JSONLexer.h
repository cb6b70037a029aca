#pragma once
// The tokens of JSON text that need more than one look: strings and numbers.
// Each reader starts at the token's first byte and leaves `p` after it; on a
// fault it returns why and leaves `p` at the fault. Null means success.
#include "objc/NSObject.h"

#include <string>

namespace nativemessaging::lexer {

const char* readString(const char*& p, const char* end, std::string& out);
const char* readNumber(const char*& p, const char* end, id& out);

} // namespace nativemessaging::lexer
