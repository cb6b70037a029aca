/*
 * Drives the extension's request handler with hand-built extension contexts and checks, through
 * one shared call log, exactly which reads it makes and that it never completes or cancels.
 * RecordingContext and RecordingItem write inputItems, userInfo, completion and cancel calls into
 * the same Calls vector. KeyedValue stands in for a "message" value that is not a dictionary and
 * logs its objectForKey: lookups. makeContext builds a context from an EnvelopeCase's items, and
 * the log it collects is compared with the case's expected calls. A second test checks how the
 * handler's class is registered with the runtime.
 */
#include "SafariWebExtensionHandler.h"

#include "Foundation/KeyedLookup.h"
#include "Foundation/NSExtensionItem.h"
#include "Foundation/NSNull.h"
#include "Foundation/NSNumber.h"
#include "Foundation/NSString.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Calls = std::vector<std::string>;

// Items and contexts that log every call a handler makes on them, in one log.
class RecordingItem : public NSExtensionItem {
  public:
    // Holds the log by reference, so the Calls vector must outlive the item.
    RecordingItem(Calls& log, std::string name) : log_(log), name_(std::move(name)) {}
    // Logs the read under the item's name, then answers with whatever user info was set on it.
    std::shared_ptr<NSDictionary> userInfo() const override {
        log_.push_back(name_ + " userInfo");
        return NSExtensionItem::userInfo();
    }

  private:
    Calls& log_;
    std::string name_;
};

// Completion and cancel only log, so a handler that calls them leaves an entry that no expected
// call list contains.
class RecordingContext : public NSExtensionContext {
  public:
    RecordingContext(Calls& log, std::shared_ptr<NSArray> items)
        : NSExtensionContext(std::move(items)), log_(log) {}
    std::shared_ptr<NSArray> inputItems() const override {
        log_.push_back("inputItems");
        return NSExtensionContext::inputItems();
    }
    void completeRequestReturningItems(const std::shared_ptr<NSArray>&, const CompletionHandler&) override {
        log_.push_back("completeRequestReturningItems:completionHandler:");
    }
    void cancelRequestWithError(const id&) override { log_.push_back("cancelRequestWithError:"); }

  private:
    Calls& log_;
};

// A "message" value that has the keyed lookup without being a dictionary. It
// logs each lookup, and answers objectForKey: only when its class lists it.
class KeyedValue : public NSObject, public KeyedLookup {
  public:
    KeyedValue(bool answers, id entry) : answers_(answers), entry_(std::move(entry)) {}
    // Switches between two class records, so a runtime check for objectForKey: follows answers_
    // while the lookup itself works either way.
    const objc::Class& objcClass() const override { return answers_ ? answering() : silent(); }
    // Logs only once logTo has been called, and returns the same entry whatever key is asked for.
    id objectForKey(std::string_view key) const override {
        if (log_) log_->push_back("objectForKey: " + std::string(key));
        return entry_;
    }
    void logTo(Calls* log) { log_ = log; }

  private:
    // A class record whose superclass is NSObject and whose instance methods are exactly the ones
    // listed.
    static objc::Class valueClass(std::string name, std::vector<std::string> methods) {
        return {.name = std::move(name),
                .superclass = &NSObject::classObject(),
                .instanceMethods = std::move(methods),
                .protocols = {},
                .allocInit = {},
                .allocInitWithCoder = {}};
    }
    // Function-local statics: each record is built once, on first use, so every KeyedValue of one
    // kind reports the same class address.
    static const objc::Class& answering() {
        static const objc::Class cls = valueClass("KeyedValue", {"objectForKey:"});
        return cls;
    }
    static const objc::Class& silent() {
        static const objc::Class cls = valueClass("SilentKeyedValue", {});
        return cls;
    }

    bool answers_;
    id entry_;
    Calls* log_ = nullptr;
};

// One input item of an envelope: an NSExtensionItem with or without user info, or some other object.
struct Item {
    // When present, the item gets these entries as its user info. When absent, it gets none.
    std::optional<NSDictionary::Storage> userInfo;
    // When set, this object goes into the array as it is, in place of an NSExtensionItem.
    id other;
};
Item withUserInfo(NSDictionary::Storage entries) {
    return {std::move(entries), nullptr};
}
Item withoutUserInfo() {
    return {std::nullopt, nullptr};
}
Item notAnItem(id object) {
    return {std::nullopt, std::move(object)};
}

id str(std::string s) {
    return NSString::make(std::move(s));
}
id dict(NSDictionary::Storage entries) {
    return NSDictionary::make(std::move(entries));
}
id arr(std::vector<id> objects) {
    return NSArray::make(std::move(objects));
}
id keyed(bool answers, id entry) {
    return std::make_shared<KeyedValue>(answers, std::move(entry));
}
id integer(std::int64_t v) {
    return NSNumber::numberWithLongLong(v);
}
// An item whose user info is {message: {message: name}}, the shape of a request.
Item named(id name) {
    return withUserInfo({{"message", dict({{"message", std::move(name)}})}});
}

struct EnvelopeCase {
    const char* name;
    std::optional<std::vector<Item>> items; // none: the context has no input items array
    // The exact calls expected in the log, in order.
    Calls calls;
};

// The items are read, then the first item's user info, and nothing more.
const Calls readFirstItem = {"inputItems", "item0 userInfo"};
// Only the items are read: there are none, or the first is not an NSExtensionItem.
const Calls readItemsOnly = {"inputItems"};
// Like readFirstItem, plus one lookup of the name in a KeyedValue that answers objectForKey:.
const Calls lookedUpName = {"inputItems", "item0 userInfo", "objectForKey: message"};

// A second item is never read, as the case with a malformed first item shows. Lookups in an
// ordinary NSDictionary are not logged, so only answering KeyedValue lookups add an entry.
const std::vector<EnvelopeCase> envelopeCases = {
    {"request name", std::vector{named(str("getSettings"))}, readFirstItem},
    {"empty request name", std::vector{named(str(""))}, readFirstItem},
    {"request name in another script", std::vector{named(str("ページ 😀"))}, readFirstItem},
    {"no user info", std::vector{withoutUserInfo()}, readFirstItem},
    {"empty user info", std::vector{withUserInfo({})}, readFirstItem},
    {"user info without \"message\"", std::vector{withUserInfo({{"msg", dict({{"message", str("x")}})}})},
     readFirstItem},
    {"\"message\" is a string", std::vector{withUserInfo({{"message", str("getSettings")}})}, readFirstItem},
    {"\"message\" is a number", std::vector{withUserInfo({{"message", integer(7)}})}, readFirstItem},
    {"\"message\" is a Boolean", std::vector{withUserInfo({{"message", NSNumber::numberWithBool(true)}})},
     readFirstItem},
    {"\"message\" is an array", std::vector{withUserInfo({{"message", arr({str("getSettings")})}})},
     readFirstItem},
    {"\"message\" is null", std::vector{withUserInfo({{"message", NSNull::null()}})}, readFirstItem},
    {"message dictionary is empty", std::vector{withUserInfo({{"message", dict({})}})}, readFirstItem},
    {"message dictionary without \"message\"",
     std::vector{withUserInfo({{"message", dict({{"name", str("x")}})}})}, readFirstItem},
    {"request name is a number", std::vector{named(integer(1))}, readFirstItem},
    {"request name is a dictionary", std::vector{named(dict({{"message", str("x")}}))}, readFirstItem},
    {"request name is an array", std::vector{named(arr({str("x")}))}, readFirstItem},
    {"request name is null", std::vector{named(NSNull::null())}, readFirstItem},
    {"malformed first item, well-formed second", std::vector{withUserInfo({}), named(str("getSettings"))},
     readFirstItem},
    {"extra entries at both levels",
     std::vector{withUserInfo({{"message", dict({{"message", str("getSettings")}, {"id", integer(3)}})},
                               {"other", str("ignored")}})},
     readFirstItem},
    {"\"message\" answers objectForKey: without being a dictionary",
     std::vector{withUserInfo({{"message", keyed(true, str("getSettings"))}})}, lookedUpName},
    {"\"message\" answers objectForKey: and holds no name",
     std::vector{withUserInfo({{"message", keyed(true, nullptr)}})}, lookedUpName},
    {"\"message\" has the lookup but does not answer objectForKey:",
     std::vector{withUserInfo({{"message", keyed(false, str("getSettings"))}})}, readFirstItem},
    {"no input items", std::vector<Item>{}, readItemsOnly},
    {"no input items array", std::nullopt, readItemsOnly},
    {"first item is not an NSExtensionItem",
     std::vector{notAnItem(str("getSettings")), named(str("getSettings"))}, readItemsOnly},
    {"first item is a dictionary shaped like user info",
     std::vector{notAnItem(dict({{"message", dict({{"message", str("x")}})}}))}, readItemsOnly},
};

// Without an items array the context gets null. Otherwise each Item becomes one array entry, in
// order.
std::shared_ptr<RecordingContext> makeContext(Calls& log, const std::optional<std::vector<Item>>& items) {
    if (!items) return std::make_shared<RecordingContext>(log, nullptr);
    std::vector<id> objects;
    for (const Item& entry : *items) {
        if (entry.other) {
            objects.push_back(entry.other);
            continue;
        }
        // Named after its index in the whole array, so the first entry logs as item0 when it is an
        // item.
        auto item = std::make_shared<RecordingItem>(log, "item" + std::to_string(objects.size()));
        if (entry.userInfo) {
            auto userInfo = NSDictionary::make(*entry.userInfo);
            // Only a KeyedValue stored directly under "message" is given the log.
            if (auto value = std::dynamic_pointer_cast<KeyedValue>(userInfo->objectForKey("message")))
                value->logTo(&log);
            item->setUserInfo(std::move(userInfo));
        }
        objects.push_back(item);
    }
    return std::make_shared<RecordingContext>(log, NSArray::make(std::move(objects)));
}

// On every path the handler reads what it needs, calls nothing on the context
// after inputItems, and leaves the request neither completed nor cancelled.
// One instance handles every case twice: it keeps nothing between requests.
TEST(SafariWebExtensionHandler, LeavesEveryRequestUncompleted) {
    // Created through the runtime by its qualified name. The cast below fails if that class builds
    // some other type.
    id object = NSClassFromString("Quillbarrow_Extension.SafariWebExtensionHandler")->allocInit();
    auto handler = std::dynamic_pointer_cast<SafariWebExtensionHandler>(object);
    ASSERT_TRUE(handler);
    // Two rounds through every case on one instance, so any state kept from an earlier request
    // would show in a later log.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : envelopeCases) {
            Calls log;
            handler->beginRequestWithExtensionContext(makeContext(log, c.items));
            EXPECT_EQ(log, c.calls) << c.name;
        }
    // A null context: nothing is checked except that the call returns.
    handler->beginRequestWithExtensionContext(nullptr);
}

TEST(SafariWebExtensionHandler, IsTheRuntimeClassThePlatformCreates) {
    const objc::Class* cls = NSClassFromString("Quillbarrow_Extension.SafariWebExtensionHandler");
    ASSERT_TRUE(cls);
    EXPECT_EQ(NSClassFromString("SafariWebExtensionHandler"), nullptr); // known only by its module's name
    EXPECT_EQ(cls->superclass, &NSObject::classObject());
    // Exactly these two methods, in this order.
    EXPECT_EQ(cls->instanceMethods, (std::vector<std::string>{"beginRequestWithExtensionContext:", "init"}));
    EXPECT_EQ(cls->protocols, std::vector<std::string>{"NSExtensionRequestHandling"});
    ASSERT_TRUE(cls->allocInit);
    id object = cls->allocInit();
    ASSERT_TRUE(object);
    // The instance's class record is the handler's own, compared by address.
    EXPECT_EQ(&object->objcClass(), &SafariWebExtensionHandler::classObject());
    EXPECT_TRUE(object->conformsToProtocol("NSExtensionRequestHandling"));
    EXPECT_TRUE(object->respondsToSelector("beginRequestWithExtensionContext:"));
    // The object also implements the C++ request-handling interface, not only the runtime's record
    // of it.
    EXPECT_TRUE(std::dynamic_pointer_cast<NSExtensionRequestHandling>(object));
}

} // namespace
