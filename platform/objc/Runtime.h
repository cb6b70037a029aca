#pragma once
// The object runtime: classes known by name, created by name, each with its
// method, property and instance-variable lists in declaration order. The
// platform creates the app's delegates, controllers and the extension's
// principal object through it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NSObject;
class NSCoder;
using id = std::shared_ptr<NSObject>;

namespace objc {

// An instance variable as the runtime lists it.
struct Ivar {
    std::string name;
    std::string typeEncoding; // "@\"UIWindow\"": an object of that class
};

enum class Storage { assign, strong, weak, copy };
enum class Atomicity { atomic, nonatomic };

// A declared property: what it holds, how it holds it, and the methods and
// instance variable behind it.
struct Property {
    std::string name;
    std::string typeEncoding;
    Storage storage = Storage::assign;
    Atomicity atomicity = Atomicity::atomic;
    std::string getter = {};
    std::string setter = {}; // empty when read-only
    std::string ivar = {};

    // As the compiler synthesizes a read-write property: accessors `name` and
    // `setName:` over an instance variable of the same name.
    static Property synthesized(const std::string& name, std::string typeEncoding, Storage storage,
                                Atomicity atomicity);

    // The runtime's attribute string, as property_getAttributes gives it:
    // T@"UIWindow",&,N,Vwindow. Accessors appear only when they differ from
    // the ones the name implies.
    std::string attributes() const;
};

struct Class {
    std::string name; // module-qualified for the app's own classes: "Quillbarrow.AppDelegate"
    const Class* superclass = nullptr;
    std::vector<std::string> instanceMethods; // runtime method list, in order
    std::vector<std::string> protocols;
    std::function<id()> allocInit;                  // alloc + init
    std::function<id(NSCoder&)> allocInitWithCoder; // alloc + initWithCoder:, for storyboard objects
    std::vector<Property> properties = {};
    std::vector<Ivar> ivars = {};

    bool hasInstanceMethod(std::string_view selector) const;
    // Both look through the superclass chain, as the runtime's lookups do.
    const Property* property(std::string_view name) const;
    const Ivar* ivar(std::string_view name) const;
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
