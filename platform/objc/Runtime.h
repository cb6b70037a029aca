#pragma once
// The object runtime: classes known by name, created by name, each with its
// method list in declaration order. The platform creates the app's delegates,
// controllers and the extension's principal object through it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NSObject;
class NSCoder;
using id = std::shared_ptr<NSObject>;

namespace objc {

struct Class {
    std::string name; // module-qualified for the app's own classes: "Quillbarrow.AppDelegate"
    const Class* superclass = nullptr;
    std::vector<std::string> instanceMethods; // runtime method list, in order
    std::vector<std::string> protocols;
    std::function<id()> allocInit;                  // alloc + init
    std::function<id(NSCoder&)> allocInitWithCoder; // alloc + initWithCoder:, for storyboard objects

    bool hasInstanceMethod(std::string_view selector) const;
    bool isSubclassOf(const Class& other) const;
    bool conformsTo(std::string_view protocol) const;
};

// Adds a class to the runtime. Names are unique; a second class of the same name,
// or a class with no name, is refused.
bool registerClass(const Class& cls);
const Class* lookUpClass(std::string_view name);

// What the loader does at image load: registers a class before any code asks for it.
struct ClassRegistration {
    explicit ClassRegistration(const Class& cls);
};

// Optional trace of the messages the platform sends to the app's objects
// (like the runtime's message logging), so the order of a road can be checked.
class MessageTrace {
  public:
    static void setEnabled(bool enabled);
    static bool enabled();
    static void record(std::string_view receiverClass, std::string_view selector);
    static std::vector<std::string> take(); // "Class selector" lines, then clears
};

} // namespace objc

std::string NSStringFromClass(const objc::Class& cls);
const objc::Class* NSClassFromString(std::string_view name);
