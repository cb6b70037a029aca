#include "Foundation/NSArray.h"
#include "Foundation/NSDictionary.h"
#include "Foundation/NSNull.h"
#include "Foundation/NSNumber.h"
#include "Foundation/NSString.h"
#include "objc/NSObject.h"

#include <gtest/gtest.h>

namespace {

// An app-side class as the app registers it: module-qualified, made by name.
class Widget : public NSObject {
  public:
    static const objc::Class& classObject() {
        static const objc::Class cls{.name = "RuntimeTests.Widget",
                                     .superclass = &NSObject::classObject(),
                                     .instanceMethods = {"viewDidLoad", "tap:"},
                                     .protocols = {"UITableViewDelegate"},
                                     .allocInit = [] { return std::make_shared<Widget>(); },
                                     .allocInitWithCoder = {}};
        return cls;
    }
    const objc::Class& objcClass() const override { return classObject(); }
};

class FancyWidget : public Widget {
  public:
    static const objc::Class& classObject() {
        static const objc::Class cls{.name = "RuntimeTests.FancyWidget",
                                     .superclass = &Widget::classObject(),
                                     .instanceMethods = {"sparkle"},
                                     .protocols = {},
                                     .allocInit = [] { return std::make_shared<FancyWidget>(); },
                                     .allocInitWithCoder = {}};
        return cls;
    }
    const objc::Class& objcClass() const override { return classObject(); }
};

const objc::ClassRegistration widgetRegistration(Widget::classObject());
const objc::ClassRegistration fancyRegistration(FancyWidget::classObject());

objc::Class plainClass(std::string name, std::vector<std::string> methods = {}) {
    return objc::Class{.name = std::move(name),
                       .superclass = &NSObject::classObject(),
                       .instanceMethods = std::move(methods),
                       .protocols = {},
                       .allocInit = {},
                       .allocInitWithCoder = {}};
}

TEST(Runtime, ClassRegisteredAtLoadIsFoundAndMadeByItsQualifiedName) {
    const objc::Class* cls = NSClassFromString("RuntimeTests.FancyWidget");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(NSStringFromClass(*cls), "RuntimeTests.FancyWidget");
    id object = cls->allocInit();
    ASSERT_NE(objc_cast<FancyWidget>(object), nullptr);
    EXPECT_TRUE(object->isKindOfClass(*NSClassFromString("RuntimeTests.Widget")));
    EXPECT_EQ(NSClassFromString("FancyWidget"), nullptr) << "the module prefix is part of the name";
    EXPECT_EQ(NSClassFromString("RuntimeTests.Missing"), nullptr);
}

TEST(Runtime, SecondClassOfTheSameNameIsRefusedAndTheFirstStays) {
    ASSERT_TRUE(objc::registerClass(plainClass("RuntimeTests.Duplicate", {"first"})));
    EXPECT_FALSE(objc::registerClass(plainClass("RuntimeTests.Duplicate", {"second"})));
    const objc::Class* cls = objc::lookUpClass("RuntimeTests.Duplicate");
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->hasInstanceMethod("first"));
    EXPECT_FALSE(cls->hasInstanceMethod("second"));
}

TEST(Runtime, LoadTimeClashIsReportedOnStandardError) {
    testing::internal::CaptureStderr();
    objc::ClassRegistration again(Widget::classObject());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("RuntimeTests.Widget"), std::string::npos) << err;
    EXPECT_EQ(NSClassFromString("RuntimeTests.Widget")->instanceMethods,
              Widget::classObject().instanceMethods);
}

TEST(Runtime, ClassWithoutNameIsRefused) {
    EXPECT_FALSE(objc::registerClass(plainClass("")));
}

struct RespondsCase {
    const char* what;
    id object;
    const char* selector;
    bool expected;
};

TEST(Runtime, RespondsToSelectorFollowsTheSuperclassChain) {
    const RespondsCase cases[] = {
        {"dictionary", NSDictionary::make({}), "objectForKey:", true},
        {"string", NSString::make("x"), "objectForKey:", false},
        {"number", NSNumber::numberWithBool(true), "objectForKey:", false},
        {"array", NSArray::make({}), "objectForKey:", false},
        {"null", NSNull::null(), "objectForKey:", false},
        {"dictionary, inherited from NSObject", NSDictionary::make({}), "respondsToSelector:", true},
        {"subclass, own method", std::make_shared<FancyWidget>(), "sparkle", true},
        {"subclass, superclass method", std::make_shared<FancyWidget>(), "tap:", true},
        {"superclass, subclass method", std::make_shared<Widget>(), "sparkle", false},
        {"selector needs its colon", std::make_shared<Widget>(), "tap", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.object->respondsToSelector(c.selector), c.expected) << c.what;
}

TEST(Runtime, KindAndProtocolsFollowTheSuperclassChain) {
    auto fancy = std::make_shared<FancyWidget>();
    EXPECT_TRUE(fancy->isKindOfClass(NSObject::classObject()));
    EXPECT_TRUE(fancy->isKindOfClass(Widget::classObject()));
    EXPECT_FALSE(std::make_shared<Widget>()->isKindOfClass(FancyWidget::classObject()));
    EXPECT_FALSE(NSDictionary::make({})->isKindOfClass(NSArray::classObject()));
    EXPECT_TRUE(fancy->conformsToProtocol("UITableViewDelegate"));
    EXPECT_TRUE(fancy->conformsToProtocol("NSObject"));
    EXPECT_FALSE(fancy->conformsToProtocol("NSCopying"));
}

TEST(Runtime, PropertyAttributesReadAsTheRuntimePrintsThem) {
    using objc::Atomicity;
    using objc::Storage;
    struct Case {
        objc::Property property;
        const char* attributes;
    };
    const Case cases[] = {
        {objc::Property::synthesized("window", "@\"UIWindow\"", Storage::strong, Atomicity::nonatomic),
         "T@\"UIWindow\",&,N,Vwindow"},
        {objc::Property::synthesized("delegate", "@", Storage::weak, Atomicity::atomic), "T@,W,Vdelegate"},
        {objc::Property::synthesized("title", "@\"NSString\"", Storage::copy, Atomicity::nonatomic),
         "T@\"NSString\",C,N,Vtitle"},
        {objc::Property::synthesized("x", "q", Storage::assign, Atomicity::atomic), "Tq,Vx"},
        {{.name = "hidden",
          .typeEncoding = "B",
          .storage = Storage::assign,
          .atomicity = Atomicity::nonatomic,
          .getter = "isHidden",
          .setter = "setHidden:",
          .ivar = "_hidden"},
         "TB,N,GisHidden,V_hidden"},
        {{.name = "count", .typeEncoding = "Q", .getter = "count"}, "TQ,R"},
        {{.name = "value", .typeEncoding = "i", .getter = "value", .setter = "store:", .ivar = "value"},
         "Ti,Sstore:,Vvalue"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.property.attributes(), c.attributes) << c.property.name;
    const auto window =
        objc::Property::synthesized("window", "@\"UIWindow\"", Storage::strong, Atomicity::nonatomic);
    EXPECT_EQ(window.getter, "window");
    EXPECT_EQ(window.setter, "setWindow:");
}

TEST(Runtime, PropertiesAndIvarsAreFoundThroughTheSuperclassChain) {
    static const objc::Class base{
        .name = "RuntimeTests.Base",
        .superclass = &NSObject::classObject(),
        .instanceMethods = {"name", "setName:"},
        .protocols = {},
        .allocInit = {},
        .allocInitWithCoder = {},
        .properties = {objc::Property::synthesized("name", "@\"NSString\"", objc::Storage::copy,
                                                   objc::Atomicity::nonatomic)},
        .ivars = {{.name = "name", .typeEncoding = "@\"NSString\""}}};
    const objc::Class derived{.name = "RuntimeTests.Derived",
                              .superclass = &base,
                              .instanceMethods = {},
                              .protocols = {},
                              .allocInit = {},
                              .allocInitWithCoder = {},
                              .properties = {},
                              .ivars = {{.name = "count", .typeEncoding = "q"}}};

    ASSERT_NE(derived.property("name"), nullptr);
    EXPECT_EQ(derived.property("name")->ivar, "name");
    ASSERT_NE(derived.ivar("name"), nullptr);
    EXPECT_EQ(derived.ivar("name")->typeEncoding, "@\"NSString\"");
    ASSERT_NE(derived.ivar("count"), nullptr);
    EXPECT_EQ(base.ivar("count"), nullptr) << "a subclass's variable is not its superclass's";
    EXPECT_EQ(derived.property("count"), nullptr) << "an instance variable is not a property";
    EXPECT_EQ(derived.ivar("_name"), nullptr);
}

TEST(MessageTrace, RecordsOnlyWhileEnabledInOrderAndTakeClears) {
    objc::MessageTrace::take();
    objc::MessageTrace::record("Quillbarrow.AppDelegate", "ignored");
    objc::MessageTrace::setEnabled(true);
    objc::MessageTrace::record("Quillbarrow.AppDelegate", "application:didFinishLaunchingWithOptions:");
    objc::MessageTrace::record("Quillbarrow.SceneDelegate", "sceneDidBecomeActive:");
    objc::MessageTrace::setEnabled(false);
    objc::MessageTrace::record("Quillbarrow.SceneDelegate", "also ignored");

    EXPECT_EQ(objc::MessageTrace::take(),
              (std::vector<std::string>{"Quillbarrow.AppDelegate application:didFinishLaunchingWithOptions:",
                                        "Quillbarrow.SceneDelegate sceneDidBecomeActive:"}));
    EXPECT_TRUE(objc::MessageTrace::take().empty());
}

} // namespace
