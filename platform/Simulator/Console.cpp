/*
 * Keeps commands in a map by name, with a vector that remembers the order they were added for
 * help, and sends each input line to one of them. execute trims the line and splits off the first
 * word as the name. It checks whether an argument is allowed, runs the command and turns a thrown
 * exception into the error line. It then lets the main run loop settle. Built-ins reach the
 * on-screen view graph through the key window's root view controller. quit only sets a flag, which
 * execute reports by returning false, and run stops on that flag or at the end of input.
 */
#include "Console.h"

#include <Dispatch/RunLoop.h>
#include <SwiftUI/Navigation.h>
#include <UIKit/UIDevice.h>

#include <algorithm>

using namespace SwiftUI;

namespace {
// The carriage return is included so that lines ending in CRLF lose it when trimmed.
constexpr const char* blanks = " \t\r\n";
}

Console::Console(UIApplication& application, std::ostream& out) : application_(application), out_(out) {
    addBuiltins();
}

void Console::addCommand(const std::string& usage, const std::string& summary, Command command) {
    auto space = usage.find(' ');
    std::string name = usage.substr(0, space);
    // Adding a name again replaces its entry but keeps its first place in the order.
    if (!commands_.contains(name)) order_.push_back(name);
    // A command takes an argument exactly when its usage has a space, as "tap LABEL" does.
    commands_[name] = Entry{usage, summary, space != std::string::npos, std::move(command)};
}

std::string Console::help() const {
    std::size_t width = 0;
    for (auto& [name, entry] : commands_)
        width = std::max(width, entry.usage.size());
    std::string out;
    // quit and help close the list wherever they were added.
    std::vector<std::string> names;
    for (auto& name : order_)
        if (name != "quit" && name != "help") names.push_back(name);
    // addBuiltins always registers both names, so at() finds them below.
    names.insert(names.end(), {"quit", "help"});
    for (auto& name : names) {
        const Entry& entry = commands_.at(name);
        // Each usage is padded to width + 2. With "advance SECONDS" (15) as the widest, "show"
        // gets 15 + 2 − 4 = 13 spaces.
        out += entry.usage + std::string(width + 2 - entry.usage.size(), ' ') + entry.summary + "\n";
    }
    return out;
}

UIHostingController* Console::hostingController() const {
    auto window = application_.keyWindow();
    // With no key window or root controller there is no graph, and the built-ins report "no view
    // on screen".
    if (!window || !window->rootViewController()) return nullptr;
    return findHostingController(*window->rootViewController());
}

void Console::addBuiltins() {
    // Wraps a body so it runs only when a hosting controller is found. The line's argument is
    // ignored, so these commands take none.
    auto withGraph = [this](std::function<std::string(ViewGraph&)> body) {
        return [this, body = std::move(body)](const std::string&) -> std::string {
            auto* hosting = hostingController();
            if (!hosting) return "no view on screen";
            return body(hosting->graph());
        };
    };
    addCommand("show", "prints the tree on screen as an indented outline",
               withGraph([this](ViewGraph& graph) {
                   out_ << graph.show();
                   return std::string();
               }));
    addCommand("dump", "prints the tree on screen as one line of JSON", withGraph([this](ViewGraph& graph) {
                   out_ << graph.dump(decorator_).dump() << "\n";
                   return std::string();
               }));
    addCommand("tap LABEL", "taps the control whose label shows LABEL",
               [this](const std::string& label) -> std::string {
                   auto* hosting = hostingController();
                   if (!hosting) return "no view on screen";
                   if (label.empty()) return "tap needs the label of a control";
                   auto* control = hosting->graph().control(label);
                   if (!control) return "no control labelled \"" + label + "\" on screen";
                   // The control's view content does the activating and is handed the control
                   // itself.
                   control->view().content()->activate(*control);
                   return {};
               });
    addCommand("back", "taps the navigation bar's back control", withGraph([](ViewGraph& graph) {
                   return navigateBack(graph) ? std::string() : std::string("no page to go back from");
               }));
    addCommand("rotate", "swaps the window's width and height", [this](const std::string&) -> std::string {
        auto window = application_.keyWindow();
        if (!window) return "no window";
        CGRect bounds = UIScreen::mainScreen().bounds();
        // Swapping from the current bounds means a second rotate restores the first size.
        std::swap(bounds.width, bounds.height);
        UIScreen::mainScreen().setBounds(bounds);
        window->setFrame(bounds);
        return {};
    });
    addCommand("quit", "ends the app (so does the end of input)", [this](const std::string&) {
        // Only the flag is set here. execute sees it once this command returns.
        quitting_ = true;
        return std::string();
    });
    addCommand("help", "lists the commands", [this](const std::string&) {
        out_ << help();
        return std::string();
    });
}

bool Console::execute(const std::string& line) {
    auto start = line.find_first_not_of(blanks);
    if (start == std::string::npos) return true;
    std::string trimmed = line.substr(start, line.find_last_not_of(blanks) - start + 1);
    auto gap = trimmed.find_first_of(blanks);
    std::string name = trimmed.substr(0, gap);
    std::string argument =
        gap == std::string::npos ? "" : trimmed.substr(trimmed.find_first_not_of(blanks, gap));
    auto it = commands_.find(name);
    std::string error;
    try {
        if (it == commands_.end())
            error = "unknown command \"" + name + "\"";
        else if (!it->second.takesArgument && !argument.empty())
            error = name + " takes no argument";
        else
            error = it->second.run(argument);
    } catch (const std::exception& e) {
        // A command that throws has failed like any other: the console goes on.
        error = e.what();
    }
    if (!error.empty()) out_ << "error: " << error << "\n";
    // Quitting returns before the run loop settles, so tasks posted by the last command do not
    // run.
    if (quitting_) return false;
    out_.flush();
    // Work posted by the command (view updates, tasks) runs before the next line is read. The
    // flushes on both sides keep the command's output ahead of whatever that work prints.
    RunLoop::main().runUntilIdle();
    out_.flush();
    return true;
}

int Console::run(std::istream& in, bool prompt) {
    std::string line;
    while (true) {
        if (prompt) out_ << "> " << std::flush;
        // The end of input ends the session just as quit does. The status is always 0.
        if (!std::getline(in, line)) break;
        if (!execute(line)) break;
    }
    return 0;
}
