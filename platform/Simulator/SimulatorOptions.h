#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The simulator's own options, read from the app's command line:
//   --home DIR           the app's data folder (default: <XDG data dir>/quillbarrow)
//   --device phone|pad   the device simulated (default: phone)
//   --now SECONDS        start the clock at that many whole seconds since 1970 (default: the real clock)
//   --language CODE      preferred language for string tables (default: from the POSIX locale)
//   --console            read commands from standard input, even with a display
struct SimulatorOptions {
    std::filesystem::path home;
    enum class Device { phone, pad } device = Device::phone;
    std::optional<double> now;
    std::string language;
    bool console = false;
    bool help = false;

    // Null with the reason in *error when an option is unknown, malformed or
    // given twice. *note says why the locale's language was not used, if so.
    static std::optional<SimulatorOptions> parse(const std::vector<std::string>& arguments,
                                                 std::string* error, std::string* note = nullptr);
    static const char* usage();
};

// Language codes are subtags of up to 8 letters or digits joined by "-" or
// "_" ("de-CH", "zh-Hans-CN"), 35 characters at most: every tag in use fits,
// and every lookup tries each shorter prefix of the code.
constexpr std::size_t maxLanguageCodeLength = 35;
bool isLanguageCode(const std::string& code);

// "de_CH.UTF-8" -> "de-CH"; "C", "POSIX" and "" -> "en".
std::string languageFromLocale(const std::string& locale);
std::filesystem::path defaultHome();
