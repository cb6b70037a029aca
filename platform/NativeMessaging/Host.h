#pragma once
// The platform's native-messaging host: reads framed messages, turns each into
// one extension request for the principal object and writes the replies of
// completed requests, framed the same way.
#include "Foundation/NSExtensionContext.h"
#include "Foundation/NSExtensionRequestHandling.h"
#include "Frames.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace nativemessaging {

// Browsers take no longer reply from a host.
inline constexpr std::size_t kMaxReplyLength = 1u << 20;

// Serves every message of `input`. A message that is not valid JSON or UTF-8
// gets one line on `diagnostics` and is skipped. Returns the process status:
// 0 at a clean end of input, 1 when the stream breaks or can't be trusted.
int serveNativeMessages(ByteSource& input, std::FILE* output, std::FILE* diagnostics,
                        NSExtensionRequestHandling& handler, std::string_view programName);

// The request for one message: a context with one NSExtensionItem whose user
// info is {"message": message}.
std::shared_ptr<NSExtensionContext> makeRequest(id message, NSExtensionContext::ReplySink replySink = {});

// The reply to send for a completed request: the "message" entry of the first
// returned item's user info, as JSON text ("null" when there is none).
std::optional<std::string> replyJSON(const std::shared_ptr<NSArray>& items, std::string& error);

} // namespace nativemessaging
