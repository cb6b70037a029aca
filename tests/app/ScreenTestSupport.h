#pragma once
// What the screens' tests share: queries over a view graph dump (nodes by
// type, the texts shown, modifiers as compact text such as
// "padding(edges: bottom, length: 5.0)"), launching onto the menu, and copies
// of the built app bundle to change.
#include "AppHarness.h"

#include <SwiftUI/AppStorage.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

#include <functional>
#include <string>
#include <vector>

using Json = nlohmann::json;

// Visits the node and its children in tree order; with `carried`, also the
// views that modifiers carry (backgrounds, toolbar items).
inline void visitDump(const Json& node, const std::function<void(const Json&)>& visit, bool carried = false) {
    visit(node);
    if (carried)
        for (auto& m : node["modifiers"])
            if (m.contains("content"))
                for (auto& child : m["content"])
                    visitDump(child, visit, carried);
    for (auto& child : node["children"])
        visitDump(child, visit, carried);
}

inline std::vector<Json> nodesOfType(const Json& root, const std::string& type, bool carried = false) {
    std::vector<Json> out;
    visitDump(
        root,
        [&](const Json& n) {
            if (n["type"] == type) out.push_back(n);
        },
        carried);
    return out;
}

// The texts shown, in order.
inline std::vector<std::string> dumpTexts(const Json& root, bool carried = false) {
    std::vector<std::string> out;
    for (auto& n : nodesOfType(root, "Text", carried))
        out.push_back(n["text"]);
    return out;
}

inline std::string modifierText(const Json& node) {
    std::string out;
    for (auto& m : node["modifiers"]) {
        std::string args;
        for (auto& [key, value] : m.items()) {
            if (key == "name" || key == "content") continue;
            args += (args.empty() ? "" : ", ") + key + ": " +
                    (value.is_string() ? value.get<std::string>() : value.dump());
        }
        out += (out.empty() ? "" : " ") + m["name"].get<std::string>() + "(" + args + ")";
    }
    return out;
}

// "Type" or "Text \"shown\"", then its modifiers.
inline std::string nodeSummary(const Json& node) {
    std::string out = node["type"];
    if (node["type"] == "Text") out += " \"" + node["text"].get<std::string>() + "\"";
    std::string modifiers = modifierText(node);
    return modifiers.empty() ? out : out + " " + modifiers;
}

// The summaries of a node's children.
inline std::vector<std::string> childSummaries(const Json& node) {
    std::vector<std::string> out;
    for (auto& child : node["children"])
        out.push_back(nodeSummary(child));
    return out;
}

// The first node of a type, or null JSON.
inline Json firstOfType(const Json& root, const std::string& type, bool carried = false) {
    auto found = nodesOfType(root, type, carried);
    return found.empty() ? Json() : found.front();
}

// Launches and leaves the setup guide for the menu, as a first run does.
inline void launchToMenu(AppHarness& app) {
    if (!app.launch().empty() || !app.tap("Finish Setup")) throw std::runtime_error("cannot reach the menu");
}

// A copy of the built app bundle inside `folder`, to add or remove resources.
inline std::filesystem::path copyOfAppBundle(const TempFolder& folder) {
    auto copy = folder.path() / "Quillbarrow.app";
    std::filesystem::copy(appBundlePath(), copy, std::filesystem::copy_options::recursive);
    return copy;
}

inline std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Writes <bundle>/<language>.lproj/Localizable.strings as an XML property list.
inline void writeStringsTable(const std::filesystem::path& bundle, const std::string& language,
                              const std::map<std::string, std::string>& table) {
    auto folder = bundle / (language + ".lproj");
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "Localizable.strings");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (auto& [key, value] : table)
        out << "<key>" << xmlEscaped(key) << "</key><string>" << xmlEscaped(value) << "</string>\n";
    out << "</dict>\n</plist>\n";
}

// A stored setting as the app reads it; none when absent or of another type.
inline std::optional<std::int64_t> storedInteger(const NSUserDefaults& defaults, const char* key) {
    return SwiftUI::storedInteger(defaults.objectForKey(key));
}
inline std::optional<bool> storedBool(const NSUserDefaults& defaults, const char* key) {
    return SwiftUI::storedBool(defaults.objectForKey(key));
}
