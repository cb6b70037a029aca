#pragma once
#include "NSArray.h"

#include <functional>
#include <memory>

// The platform's side of one extension request: the input items and the ways
// to end the request. Virtual so tests can record what a handler calls.
class NSExtensionContext : public NSObject {
  public:
    using CompletionHandler = std::function<void(bool expired)>;
    // What the host does with the items of a completed request (it sends the reply).
    using ReplySink = std::function<void(const std::shared_ptr<NSArray>& items)>;

    explicit NSExtensionContext(std::shared_ptr<NSArray> inputItems, ReplySink replySink = {});

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    virtual std::shared_ptr<NSArray> inputItems() const { return inputItems_; }

    // A request ends once: later completions and cancellations are ignored.
    virtual void completeRequestReturningItems(const std::shared_ptr<NSArray>& items,
                                               const CompletionHandler& completionHandler);
    // Ends the request with no reply; `error` is the NSError-like reason, unused by the host.
    virtual void cancelRequestWithError(const id& error);

  private:
    std::shared_ptr<NSArray> inputItems_;
    ReplySink replySink_;
    bool ended_ = false;
};
