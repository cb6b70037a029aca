#include "Runtime.h"
#include "NSObject.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

namespace objc {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, Class, std::less<>> classes;
};

Registry& registry() {
    static Registry r;
    return r;
}

struct Trace {
    bool enabled = false;
    std::vector<std::string> lines;
};

Trace& trace() {
    static Trace t;
    return t;
}

template <class Item> const Item* findByName(const std::vector<Item>& items, std::string_view name) {
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.name == name; });
    return it == items.end() ? nullptr : &*it;
}

std::string defaultSetter(std::string_view name) {
    if (name.empty()) return {};
    std::string setter = "set" + std::string(name) + ":";
    setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
    return setter;
}

} // namespace

Property Property::synthesized(const std::string& name, std::string typeEncoding, Storage storage,
                               Atomicity atomicity) {
    std::string setter = defaultSetter(name);
    return Property{.name = name,
                    .typeEncoding = std::move(typeEncoding),
                    .storage = storage,
                    .atomicity = atomicity,
                    .getter = name,
                    .setter = std::move(setter),
                    .ivar = name};
}

std::string Property::attributes() const {
    std::string text = "T" + typeEncoding;
    if (setter.empty()) text += ",R";
    switch (storage) {
    case Storage::assign:
        break;
    case Storage::strong:
        text += ",&";
        break;
    case Storage::weak:
        text += ",W";
        break;
    case Storage::copy:
        text += ",C";
        break;
    }
    if (atomicity == Atomicity::nonatomic) text += ",N";
    if (getter != name) text += ",G" + getter;
    if (!setter.empty() && setter != defaultSetter(name)) text += ",S" + setter;
    if (!ivar.empty()) text += ",V" + ivar;
    return text;
}

const Property* Class::property(std::string_view propertyName) const {
    for (const Class* c = this; c; c = c->superclass)
        if (const Property* p = findByName(c->properties, propertyName)) return p;
    return nullptr;
}

const Ivar* Class::ivar(std::string_view ivarName) const {
    for (const Class* c = this; c; c = c->superclass)
        if (const Ivar* v = findByName(c->ivars, ivarName)) return v;
    return nullptr;
}

bool Class::hasInstanceMethod(std::string_view selector) const {
    for (const Class* c = this; c; c = c->superclass)
        if (std::find(c->instanceMethods.begin(), c->instanceMethods.end(), selector) !=
            c->instanceMethods.end())
            return true;
    return false;
}

bool Class::isSubclassOf(const Class& other) const {
    for (const Class* c = this; c; c = c->superclass)
        if (c == &other || c->name == other.name) return true;
    return false;
}

bool Class::conformsTo(std::string_view protocol) const {
    for (const Class* c = this; c; c = c->superclass)
        if (std::find(c->protocols.begin(), c->protocols.end(), protocol) != c->protocols.end()) return true;
    return false;
}

bool registerClass(const Class& cls) {
    if (cls.name.empty()) return false;
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.classes.emplace(cls.name, cls).second;
}

const Class* lookUpClass(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(name);
    return it == r.classes.end() ? nullptr : &it->second;
}

ClassRegistration::ClassRegistration(const Class& cls) {
    // As the loader does on a clash: say so, and keep the class that came first.
    // stdio, not iostreams: this runs during static initialisation, in any order.
    if (!registerClass(cls))
        std::fprintf(stderr, "objc: class \"%s\" is already registered or has no name; ignored\n",
                     cls.name.c_str());
}

void MessageTrace::setEnabled(bool enabled) {
    trace().enabled = enabled;
}
bool MessageTrace::enabled() {
    return trace().enabled;
}
void MessageTrace::record(std::string_view receiverClass, std::string_view selector) {
    if (!trace().enabled) return;
    trace().lines.push_back(std::string(receiverClass) + " " + std::string(selector));
}
std::vector<std::string> MessageTrace::take() {
    return std::exchange(trace().lines, {});
}

} // namespace objc

std::string NSStringFromClass(const objc::Class& cls) {
    return cls.name;
}
const objc::Class* NSClassFromString(std::string_view name) {
    return objc::lookUpClass(name);
}

const objc::Class& NSObject::classObject() {
    static const objc::Class cls{
        .name = "NSObject",
        .superclass = nullptr,
        .instanceMethods = {"init", "respondsToSelector:", "isKindOfClass:", "conformsToProtocol:", "class"},
        .protocols = {"NSObject"},
        .allocInit = {},
        .allocInitWithCoder = {}};
    return cls;
}

bool NSObject::respondsToSelector(std::string_view selector) const {
    return objcClass().hasInstanceMethod(selector);
}
bool NSObject::isKindOfClass(const objc::Class& cls) const {
    return objcClass().isSubclassOf(cls);
}
bool NSObject::conformsToProtocol(std::string_view protocol) const {
    return objcClass().conformsTo(protocol);
}
