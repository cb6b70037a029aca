/*
 * Checks how an NSExtensionContext ends a request: which endings reach the host's reply callback
 * and the completion handler, that the returned array is handed on as the same object, which
 * selectors the classes answer, and how makeRequest wraps a message. Each ending runs on its own
 * fresh context.
 */
#include "ObjectText.h"

#include "Foundation/NSExtensionContext.h"
#include "Foundation/NSExtensionItem.h"
#include "Foundation/NSString.h"
#include "NativeMessaging/Host.h"

#include <gtest/gtest.h>

using namespace nativemessaging;

namespace {

// replies counts calls of the context's reply callback; completionHandlerCalls lists, in order,
// the expired flag each completion handler was given.
struct Ending {
    const char* name;
    std::function<void(NSExtensionContext&)> end;
    int replies;
    std::vector<bool> completionHandlerCalls;
};

// A request ends once: only the first completion sends a reply, and nothing after a cancellation does.
TEST(NSExtensionContext, EndsARequestOnce) {
    std::vector<bool> calls;
    // Completes with no items and records what the completion handler is told.
    auto complete = [&calls](NSExtensionContext& c) {
        c.completeRequestReturningItems(NSArray::make({}),
                                        [&calls](bool expired) { calls.push_back(expired); });
    };
    auto cancel = [](NSExtensionContext& c) { c.cancelRequestWithError(NSString::make("cancelled")); };
    const std::vector<Ending> endings = {
        {"complete", complete, 1, {false}},
        {"complete twice",
         [&](NSExtensionContext& c) {
             complete(c);
             complete(c);
         },
         1,
         {false}},
        {"cancel", cancel, 0, {}},
        {"cancel then complete",
         [&](NSExtensionContext& c) {
             cancel(c);
             complete(c);
         },
         0,
         {}},
        {"complete then cancel",
         [&](NSExtensionContext& c) {
             complete(c);
             cancel(c);
         },
         1,
         {false}},
    };
    // calls is shared by every ending, so it is cleared before each.
    for (const auto& e : endings) {
        calls.clear();
        int replies = 0;
        // The second argument is the reply callback, counted here.
        NSExtensionContext context(NSArray::make({}), [&replies](const auto&) { ++replies; });
        e.end(context);
        EXPECT_EQ(replies, e.replies) << e.name;
        EXPECT_EQ(calls, e.completionHandlerCalls) << e.name;
    }
}

TEST(NSExtensionContext, HandsTheReturnedItemsToTheHost) {
    auto items = NSArray::make({std::make_shared<NSExtensionItem>()});
    std::shared_ptr<NSArray> received;
    // shared_ptr equality compares addresses, so the check passes only if the very array given is
    // handed over.
    NSExtensionContext context(NSArray::make({}), [&received](const auto& returned) { received = returned; });
    context.completeRequestReturningItems(items, {});
    EXPECT_EQ(received, items);
}

TEST(NSExtensionClasses, ListTheSelectorsHandlersUse) {
    auto item = std::make_shared<NSExtensionItem>();
    NSExtensionContext context(NSArray::make({}));
    for (const char* selector :
         {"inputItems", "completeRequestReturningItems:completionHandler:", "cancelRequestWithError:"})
        EXPECT_TRUE(context.respondsToSelector(selector)) << selector;
    EXPECT_TRUE(item->respondsToSelector("userInfo"));
    // The item answers userInfo but not dictionary lookups.
    EXPECT_FALSE(item->respondsToSelector("objectForKey:"));
    EXPECT_EQ(NSExtensionItem::classObject().superclass, &NSObject::classObject());
    EXPECT_EQ(NSExtensionContext::classObject().superclass, &NSObject::classObject());
}

// The envelope of one message: one NSExtensionItem whose user info is {"message": the message}.
TEST(MakeRequest, WrapsTheMessageInOneItem) {
    id message = NSString::make("hello");
    auto request = makeRequest(message);
    auto items = request->inputItems();
    ASSERT_EQ(items->count(), 1u);
    auto item = objc_cast<NSExtensionItem>(items->objectAtIndex(0));
    ASSERT_TRUE(item);
    auto userInfo = item->userInfo();
    ASSERT_TRUE(userInfo);
    EXPECT_EQ(userInfo->count(), 1u);
    // The one entry is the message given to makeRequest.
    EXPECT_EQ(userInfo->objectForKey("message"), message);
}

} // namespace
