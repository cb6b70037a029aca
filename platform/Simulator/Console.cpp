#include "Console.h"

#include <Dispatch/RunLoop.h>
#include <SwiftUI/Navigation.h>
#include <UIKit/UIDevice.h>

using namespace SwiftUI;

Console::Console(UIApplication& application, std::ostream& out) : application_(application), out_(out) {
    addBuiltins();
}

void Console::addCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

UIHostingController* Console::hostingController() const {
    auto window = application_.keyWindow();
    if (!window || !window->rootViewController()) return nullptr;
    return findHostingController(*window->rootViewController());
}

void Console::addBuiltins() {
    auto withGraph = [this](std::function<std::string(ViewGraph&)> body) {
        return [this, body](const std::string&) -> std::string {
            auto* hosting = hostingController();
            if (!hosting) return "no view on screen";
            return body(hosting->graph());
        };
    };
    addCommand("show", withGraph([this](ViewGraph& graph) {
                   out_ << graph.show();
                   return std::string();
               }));
    addCommand("dump", withGraph([this](ViewGraph& graph) {
                   out_ << graph.dump(decorator_).dump() << "\n";
                   return std::string();
               }));
    addCommand("tap", [this](const std::string& label) -> std::string {
        auto* hosting = hostingController();
        if (!hosting) return "no view on screen";
        if (label.empty()) return "tap needs the label of a control";
        auto* control = hosting->graph().control(label);
        if (!control) return "no control labelled \"" + label + "\" on screen";
        control->view().content()->activate(*control);
        return {};
    });
    addCommand("back", withGraph([](ViewGraph& graph) {
                   return navigateBack(graph) ? std::string() : std::string("no page to go back from");
               }));
    addCommand("rotate", [this](const std::string&) -> std::string {
        auto window = application_.keyWindow();
        if (!window) return "no window";
        CGRect bounds = UIScreen::mainScreen().bounds();
        std::swap(bounds.width, bounds.height);
        UIScreen::mainScreen().setBounds(bounds);
        window->setFrame(bounds);
        return {};
    });
}

bool Console::execute(const std::string& line) {
    auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos) return true;
    std::string trimmed = line.substr(start);
    while (!trimmed.empty() && (trimmed.back() == '\r' || trimmed.back() == '\n'))
        trimmed.pop_back();
    auto space = trimmed.find(' ');
    std::string name = trimmed.substr(0, space);
    std::string argument = space == std::string::npos ? "" : trimmed.substr(space + 1);
    if (name == "quit") return false;
    auto it = commands_.find(name);
    std::string error;
    try {
        error = it == commands_.end() ? "unknown command \"" + name + "\"" : it->second(argument);
    } catch (const std::exception& e) {
        // A command that throws has failed like any other: the console goes on.
        error = e.what();
    }
    if (!error.empty()) out_ << "error: " << error << "\n";
    out_.flush();
    RunLoop::main().runUntilIdle();
    out_.flush();
    return true;
}

int Console::run(std::istream& in, bool prompt) {
    std::string line;
    while (true) {
        if (prompt) out_ << "> " << std::flush;
        if (!std::getline(in, line)) break;
        if (!execute(line)) break;
    }
    return 0;
}
