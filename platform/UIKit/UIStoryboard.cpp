#include "UIStoryboard.h"

#include <pugixml.hpp>

std::unique_ptr<UIStoryboard> UIStoryboard::storyboardWithName(const std::string& name,
                                                               const NSBundle& bundle, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<UIStoryboard> {
        if (error) *error = "storyboard \"" + name + "\": " + why;
        return nullptr;
    };
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return fail("not a storyboard name");
    auto url = bundle.URLForResource(name, "storyboard");
    if (!url) return fail("not found in the bundle");
    pugi::xml_document document;
    auto parsed = document.load_file(url->path().c_str());
    if (!parsed) return fail(std::string("not valid XML: ") + parsed.description());
    auto root = document.child("document");
    std::string initial = root.attribute("initialViewController").as_string();
    if (initial.empty()) return fail("no initialViewController");
    pugi::xml_node found;
    for (auto node : root.select_nodes("//viewController"))
        if (initial == node.node().attribute("id").as_string()) found = node.node();
    if (!found) return fail("initial view controller \"" + initial + "\" is not in the storyboard");
    std::string cls = found.attribute("customClass").as_string();
    std::string module = found.attribute("customModule").as_string();
    if (cls.empty()) return fail("initial view controller has no customClass");
    auto storyboard = std::make_unique<UIStoryboard>();
    storyboard->name_ = name;
    storyboard->initialClassName_ = module.empty() ? cls : module + "." + cls;
    for (auto attribute : found.attributes())
        storyboard->attributes_[attribute.name()] = attribute.value();
    return storyboard;
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateInitialViewController(std::string* error) const {
    auto fail = [&](const std::string& why) -> std::shared_ptr<UIViewController> {
        if (error) *error = "storyboard \"" + name_ + "\": " + why;
        return nullptr;
    };
    const objc::Class* cls = NSClassFromString(initialClassName_);
    if (!cls) return fail("class \"" + initialClassName_ + "\" not found");
    if (!cls->isSubclassOf(UIViewController::classObject()) || !cls->allocInitWithCoder)
        return fail("class \"" + initialClassName_ + "\" is not a view controller");
    NSCoder coder(attributes_);
    objc::MessageTrace::record(cls->name, "initWithCoder:");
    return std::dynamic_pointer_cast<UIViewController>(cls->allocInitWithCoder(coder));
}
