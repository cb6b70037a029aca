#pragma once
#include <SwiftUI/UIHostingController.h>
#include <UIKit/UIApplication.h>

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Drives the running app from text commands, one a line. Each command runs
// on the main run loop, which is then let settle (view updates, posted tasks)
// before the next line is read. A failing command prints one "error:" line.
// Blanks and a carriage return around a line, and between a command and its
// argument, are not part of either.
class Console {
  public:
    Console(UIApplication& application, std::ostream& out);

    // A command gets the rest of its line; it returns an error text, or empty.
    using Command = std::function<std::string(const std::string& argument)>;
    // `usage` is the command's name, followed by the name of its argument if
    // it takes one ("tap LABEL"); a command without one refuses any. `help`
    // lists the usages with their summaries in the order they were added.
    void addCommand(const std::string& usage, const std::string& summary, Command command);

    // Reads until "quit" or the end of input; the status to end with.
    int run(std::istream& in, bool prompt);
    // Runs one line; false once the console should stop.
    bool execute(const std::string& line);

    SwiftUI::UIHostingController* hostingController() const;
    UIApplication& application() const { return application_; }
    void setDumpDecorator(SwiftUI::ViewGraph::DumpDecorator decorator) { decorator_ = std::move(decorator); }

  private:
    struct Entry {
        std::string usage, summary;
        bool takesArgument;
        Command run;
    };
    void addBuiltins();
    std::string help() const;
    UIApplication& application_;
    std::ostream& out_;
    std::map<std::string, Entry> commands_;
    std::vector<std::string> order_;
    bool quitting_ = false;
    SwiftUI::ViewGraph::DumpDecorator decorator_;
};
