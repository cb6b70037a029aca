#pragma once
#include <SwiftUI/UIHostingController.h>
#include <UIKit/UIApplication.h>

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>

// Drives the running app from text commands, one a line. Each command runs
// on the main run loop, which is then let settle (view updates, posted tasks)
// before the next line is read. A failing command prints one "error:" line.
class Console {
  public:
    Console(UIApplication& application, std::ostream& out);

    // A command gets the rest of its line as it stands; it returns an error text, or empty.
    using Command = std::function<std::string(const std::string& argument)>;
    void addCommand(const std::string& name, Command command);

    // Reads until "quit" or the end of input; the status to end with.
    int run(std::istream& in, bool prompt);
    // Runs one line; false once the console should stop.
    bool execute(const std::string& line);

    SwiftUI::UIHostingController* hostingController() const;
    void setDumpDecorator(SwiftUI::ViewGraph::DumpDecorator decorator) { decorator_ = std::move(decorator); }

  private:
    void addBuiltins();
    UIApplication& application_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    SwiftUI::ViewGraph::DumpDecorator decorator_;
};
