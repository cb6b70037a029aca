/*
 * Turns the simulator's command line into a SimulatorOptions value, then fills in any home folder
 * and language the command line left out. parse walks the arguments once and stops at the first
 * unknown, repeated or malformed option, with the reason in *error. Once the loop ends, the home
 * folder comes from the XDG data folder. The language comes from the locale variables, falling
 * back to "en" with a note. Every value from the user that appears in a message goes through
 * clippedQuote first.
 */
#include "SimulatorOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

// An unset variable and an empty one both read as "", so callers test only for empty.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A value as messages show it: clipped, and with control bytes made visible,
// so that a hostile argument cannot flood or steer the terminal.
std::string clippedQuote(const std::string& value) {
    // A 50-character value shows as its first 40 characters followed by "...", inside quotes.
    constexpr std::size_t shown = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < value.size() && i < shown; ++i) {
        auto c = static_cast<unsigned char>(value[i]);
        // Only bytes below 0x20 and DEL become '?'; bytes from 0x80 up pass through unchanged.
        out += c < 0x20 || c == 0x7f ? '?' : value[i];
    }
    if (value.size() > shown) out += "...";
    return out + "\"";
}

bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whole seconds: an optional minus sign and digits, nothing else.
std::optional<long long> wholeSeconds(const std::string& text) {
    // digits is where the digits start: 1 after a leading minus, else 0. A lone "-" and "" both
    // fail the size test below.
    std::size_t digits = text.starts_with('-') ? 1 : 0;
    if (text.size() == digits) return std::nullopt;
    // Checking every character first rejects "+5", " 5" and "5s", which strtoll alone would accept
    // or read partly.
    for (std::size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // errno is cleared so that ERANGE can only come from this strtoll; "99999999999999999999"
    // overflows and yields none.
    errno = 0;
    long long seconds = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return seconds;
}

} // namespace

bool isLanguageCode(const std::string& code) {
    // subtag counts the letters and digits of the current subtag. A separator with no subtag
    // before it rejects "-de" and "de--CH"; the final test rejects a trailing separator. For
    // "de-CH", the count goes 1, 2, is reset by '-', then 1, 2, so the result is true.
    if (code.empty() || code.size() > maxLanguageCodeLength) return false;
    std::size_t subtag = 0;
    for (char c : code) {
        if (c == '-' || c == '_') {
            if (subtag == 0) return false;
            subtag = 0;
        } else if (!isAsciiLetterOrDigit(c) || ++subtag > 8) {
            return false;
        }
    }
    return subtag > 0;
}

const char* SimulatorOptions::usage() {
    return "usage: Quillbarrow [--home DIR] [--device phone|pad] [--now SECONDS] [--language CODE] "
           "[--console]\n";
}

std::optional<SimulatorOptions> SimulatorOptions::parse(const std::vector<std::string>& arguments,
                                                        std::string* error, std::string* note) {
    SimulatorOptions options;
    // The reason is stored only when the caller passed an error string.
    auto fail = [&](const std::string& why) -> std::optional<SimulatorOptions> {
        if (error) *error = why;
        return std::nullopt;
    };
    // "-h" is recorded as "--help", so "-h --help" counts as the same option given twice.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // The next argument, unless there is none or it is the next option.
        auto value = [&]() -> std::optional<std::string> {
            // An argument that starts with "--" is not taken as a value, so "--home --console"
            // reports a missing folder. A value that is taken advances i past it.
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--")) return std::nullopt;
            return arguments[++i];
        };
        bool known = option == "--console" || option == "--help" || option == "-h" || option == "--home" ||
                     option == "--device" || option == "--now" || option == "--language";
        if (!known) return fail("unknown option " + clippedQuote(option));
        if (!seen.insert(option == "-h" ? "--help" : option).second) return fail(option + " is given twice");
        if (option == "--console") {
            options.console = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--home") {
            auto v = value();
            if (!v || v->empty()) return fail("--home needs a folder");
            std::error_code ignored;
            // A path that does not exist yet is accepted. With the error_code overloads a
            // filesystem failure throws nothing and exists() reads false, so the path is accepted
            // then too.
            if (std::filesystem::exists(*v, ignored) && !std::filesystem::is_directory(*v, ignored))
                return fail("--home needs a folder, and " + clippedQuote(*v) + " is not one");
            options.home = *v;
        } else if (option == "--device") {
            auto v = value();
            // A missing value is an empty optional, which equals neither word and so falls to the
            // error.
            if (v == "phone")
                options.device = Device::phone;
            else if (v == "pad")
                options.device = Device::pad;
            else
                return fail("--device takes phone or pad");
        } else if (option == "--now") {
            // Unlike value(), the next argument is taken even when it starts with "--", so "--now
            // --console" reports "--console" as not whole seconds.
            if (i + 1 >= arguments.size()) return fail("--now needs whole seconds since 1970");
            const std::string& v = arguments[++i];
            auto seconds = wholeSeconds(v);
            if (!seconds) return fail("--now takes whole seconds since 1970, not " + clippedQuote(v));
            options.now = static_cast<double>(*seconds);
        } else if (option == "--language") {
            auto v = value();
            if (!v || v->empty()) return fail("--language needs a language code");
            // The length is checked first so that the message states the size of an overlong code.
            if (v->size() > maxLanguageCodeLength)
                return fail("--language takes a code of at most " + std::to_string(maxLanguageCodeLength) +
                            " characters, such as de-CH, not one of " + std::to_string(v->size()));
            if (!isLanguageCode(*v))
                return fail("--language takes a code of letters and digits joined by dashes, such as de-CH, "
                            "not " +
                            clippedQuote(*v));
            options.language = *v;
        }
    }
    // Defaults are filled only after the loop, so an explicit --home or --language always wins.
    if (options.home.empty()) options.home = defaultHome();
    if (options.language.empty()) {
        // The first non-empty of LC_ALL, LC_MESSAGES and LANG is used.
        std::string locale = environment("LC_ALL");
        if (locale.empty()) locale = environment("LC_MESSAGES");
        if (locale.empty()) locale = environment("LANG");
        options.language = languageFromLocale(locale);
        // A locale such as "en US" yields a code with a space, which fails the check and falls
        // back to "en" with a note for the caller.
        if (!isLanguageCode(options.language)) {
            if (note) *note = "the locale " + clippedQuote(locale) + " names no language; using en";
            options.language = "en";
        }
    }
    return options;
}

std::string languageFromLocale(const std::string& locale) {
    // Everything from the first '.' or '@' on is dropped, or nothing when neither occurs (npos).
    // So "de_CH.UTF-8@euro" gives "de_CH", which the loop turns into "de-CH".
    std::string code = locale.substr(0, locale.find_first_of(".@"));
    if (code.empty() || code == "C" || code == "POSIX") return "en";
    for (auto& c : code)
        if (c == '_') c = '-';
    return code;
}

std::filesystem::path defaultHome() {
    // XDG_DATA_HOME is used when set, else HOME/.local/share, else /tmp/.local/share;
    // "quillbarrow" is appended in every case.
    std::string data = environment("XDG_DATA_HOME");
    if (data.empty()) {
        std::string home = environment("HOME");
        data = (home.empty() ? std::string("/tmp") : home) + "/.local/share";
    }
    return std::filesystem::path(data) / "quillbarrow";
}
