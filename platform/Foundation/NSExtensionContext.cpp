/*
 * Holds one extension request's input items and reply sink, and ends the request. Completion hands
 * the items to the sink and then calls the handler. Cancellation only marks the request ended, so
 * any later completion does nothing.
 */
#include "NSExtensionContext.h"

NSExtensionContext::NSExtensionContext(std::shared_ptr<NSArray> inputItems, ReplySink replySink)
    : inputItems_(std::move(inputItems)), replySink_(std::move(replySink)) {}

const objc::Class& NSExtensionContext::classObject() {
    static const objc::Class cls{
        .name = "NSExtensionContext",
        .superclass = &NSObject::classObject(),
        .instanceMethods = {"inputItems",
                            "completeRequestReturningItems:completionHandler:", "cancelRequestWithError:"},
        .protocols = {},
        .allocInit = {},
        .allocInitWithCoder = {}};
    return cls;
}

void NSExtensionContext::completeRequestReturningItems(const std::shared_ptr<NSArray>& items,
                                                       const CompletionHandler& completionHandler) {
    if (ended_) return;
    ended_ = true;
    // A null items pointer is replaced by an empty array, so the sink always receives an array.
    if (replySink_) replySink_(items ? items : NSArray::make({}));
    if (completionHandler) completionHandler(false);
}

void NSExtensionContext::cancelRequestWithError(const id& /*error*/) {
    ended_ = true;
}
