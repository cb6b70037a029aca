#include "SafariWebExtensionHandler.h"

#include "Foundation/KeyedLookup.h"
#include "Foundation/NSDictionary.h"
#include "Foundation/NSExtensionItem.h"
#include "Foundation/NSString.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The request names this extension answers: none yet.
constexpr std::array<std::string_view, 0> handledNames{};

bool handles(std::string_view name) {
    return std::find(handledNames.begin(), handledNames.end(), name) != handledNames.end();
}

const objc::ClassRegistration registration(SafariWebExtensionHandler::classObject());

} // namespace

const objc::Class& SafariWebExtensionHandler::classObject() {
    static const objc::Class cls{.name = "Quillbarrow_Extension.SafariWebExtensionHandler",
                                 .superclass = &NSObject::classObject(),
                                 .instanceMethods = {"beginRequestWithExtensionContext:", "init"},
                                 .protocols = {std::string(NSExtensionRequestHandling::protocolName)},
                                 .allocInit = [] { return std::make_shared<SafariWebExtensionHandler>(); },
                                 .allocInitWithCoder = {}};
    return cls;
}

// Every path returns with the request left uncompleted, malformed or not.
// Nothing is called on the context after inputItems.
void SafariWebExtensionHandler::beginRequestWithExtensionContext(
    const std::shared_ptr<NSExtensionContext>& context) {
    if (!context) return;
    auto items = context->inputItems();
    // Safari always sends one item; anything else is treated as a malformed request.
    if (!items || items->count() == 0) return;
    auto item = objc_cast<NSExtensionItem>(items->objectAtIndex(0));
    if (!item) return;
    auto userInfo = item->userInfo();
    if (!userInfo) return;
    id message = userInfo->objectForKey("message");
    if (!message || !message->respondsToSelector("objectForKey:")) return;
    // Whatever answers the keyed lookup gets it, a dictionary or not.
    const auto* keyed = dynamic_cast<const KeyedLookup*>(message.get());
    if (!keyed) return;
    auto name = objc_cast<NSString>(keyed->objectForKey("message"));
    if (!name) return;
    if (!handles(name->UTF8String())) return;
    // A handled name would be answered here, completing the request.
}
