#include "Runtime.h"
#include "NSObject.h"

#include <algorithm>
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

} // namespace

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
