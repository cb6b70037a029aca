#include "UIStoryboard.h"

#include <Foundation/FileIO.h>

#include <pugixml.hpp>

namespace {

// Far deeper than any real scene's views, shallow enough for any walk of the tree.
constexpr std::size_t maxStoryboardDepth = 512;

// The (last) view controller with the given id, found by walking the tree along its
// parent links: pugixml parses without recursion, so nothing here recurses either.
// False when the tree is nested deeper than the limit.
bool findViewController(const pugi::xml_node& root, std::string_view id, pugi::xml_node& found) {
    std::size_t depth = 1;
    pugi::xml_node node = root;
    while (node) {
        if (node.type() == pugi::node_element && std::string_view(node.name()) == "viewController" &&
            id == node.attribute("id").as_string())
            found = node;
        if (node.first_child()) {
            if (++depth > maxStoryboardDepth) return false;
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (!node || node == root) break;
        node = node.next_sibling();
    }
    return true;
}

} // namespace

std::unique_ptr<UIStoryboard> UIStoryboard::storyboardWithName(const std::string& name,
                                                               const NSBundle& bundle, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<UIStoryboard> {
        if (error) *error = "storyboard \"" + name + "\": " + why;
        return nullptr;
    };
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return fail("not a storyboard name");
    std::string bytes, reason;
    auto status = fileio::readFile(bundle.bundlePath() / (name + ".storyboard"), bytes,
                                   fileio::maxStoryboardBytes, &reason);
    if (status == fileio::ReadStatus::missing) return fail("not found in the bundle");
    if (status != fileio::ReadStatus::ok) return fail("cannot be read: " + reason);
    pugi::xml_document document;
    auto parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed) return fail(std::string("not valid XML: ") + parsed.description());
    auto root = document.child("document");
    std::string initial = root.attribute("initialViewController").as_string();
    if (initial.empty()) return fail("no initialViewController");
    pugi::xml_node found;
    if (!findViewController(root, initial, found))
        return fail("nested deeper than " + std::to_string(maxStoryboardDepth) + " levels");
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
