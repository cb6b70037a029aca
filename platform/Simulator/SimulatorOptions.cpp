#include "SimulatorOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

const char* SimulatorOptions::usage() {
    return "usage: Quillbarrow [--home DIR] [--device phone|pad] [--now SECONDS] [--language CODE] "
           "[--console]\n";
}

std::optional<SimulatorOptions> SimulatorOptions::parse(const std::vector<std::string>& arguments,
                                                        std::string* error) {
    SimulatorOptions options;
    auto fail = [&](const std::string& why) -> std::optional<SimulatorOptions> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        if (option == "--console") {
            options.console = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--home") {
            auto v = value();
            if (!v || v->empty()) return fail("--home needs a folder");
            options.home = *v;
        } else if (option == "--device") {
            auto v = value();
            if (v == "phone")
                options.device = Device::phone;
            else if (v == "pad")
                options.device = Device::pad;
            else
                return fail("--device takes phone or pad");
        } else if (option == "--now") {
            auto v = value();
            if (!v || v->empty()) return fail("--now needs whole seconds since 1970");
            errno = 0;
            char* end = nullptr;
            long long seconds = std::strtoll(v->c_str(), &end, 10);
            if (*end != '\0' || errno == ERANGE)
                return fail("--now takes whole seconds since 1970, not \"" + *v + "\"");
            options.now = static_cast<double>(seconds);
        } else if (option == "--language") {
            auto v = value();
            if (!v || v->empty()) return fail("--language needs a language code");
            options.language = *v;
        } else {
            return fail("unknown option \"" + option + "\"");
        }
    }
    if (options.home.empty()) options.home = defaultHome();
    if (options.language.empty()) {
        std::string locale = environment("LC_ALL");
        if (locale.empty()) locale = environment("LC_MESSAGES");
        if (locale.empty()) locale = environment("LANG");
        options.language = languageFromLocale(locale);
    }
    return options;
}

std::string languageFromLocale(const std::string& locale) {
    std::string code = locale.substr(0, locale.find_first_of(".@"));
    if (code.empty() || code == "C" || code == "POSIX") return "en";
    for (auto& c : code)
        if (c == '_') c = '-';
    return code;
}

std::filesystem::path defaultHome() {
    std::string data = environment("XDG_DATA_HOME");
    if (data.empty()) {
        std::string home = environment("HOME");
        data = (home.empty() ? std::string("/tmp") : home) + "/.local/share";
    }
    return std::filesystem::path(data) / "quillbarrow";
}
