#pragma once
#include "Foundation/NSExtensionContext.h"
#include "Foundation/NSExtensionRequestHandling.h"

#include <memory>

// The extension's principal class. Safari hands it each native message as a
// request; it reads the request's name and, since no name is handled, returns
// without completing the request.
class SafariWebExtensionHandler : public NSObject, public NSExtensionRequestHandling {
  public:
    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    void beginRequestWithExtensionContext(const std::shared_ptr<NSExtensionContext>& context) override;
};
