#pragma once
#include <memory>
#include <string_view>

class NSExtensionContext;

// The protocol of an extension's principal class. The platform calls
// beginRequestWithExtensionContext: once for each request, on its own thread.
class NSExtensionRequestHandling {
  public:
    static constexpr std::string_view protocolName = "NSExtensionRequestHandling";

    virtual ~NSExtensionRequestHandling() = default;
    virtual void beginRequestWithExtensionContext(const std::shared_ptr<NSExtensionContext>& context) = 0;
};
