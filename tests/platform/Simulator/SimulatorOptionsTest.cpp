/*
 * Tests SimulatorOptions::parse, which turns an argument list into options or returns nothing and
 * sets one error message, along with languageFromLocale. When no --language is given, parse takes
 * the language from the locale in LC_ALL. If that locale names no usable language, parse falls
 * back to en and writes a note through an optional third output.
 */
#include <Simulator/SimulatorOptions.h>

#include <gtest/gtest.h>

#include <cstdlib>

// A negative --now is accepted, since seconds before 1970 are valid. The value is compared as a
// double.
TEST(SimulatorOptions, ReadsEveryOption) {
    std::string error;
    auto options = SimulatorOptions::parse(
        {"--home", "/tmp/h", "--device", "pad", "--now", "-86400", "--language", "de-CH", "--console"},
        &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->home, "/tmp/h");
    EXPECT_EQ(options->device, SimulatorOptions::Device::pad);
    EXPECT_EQ(options->now, -86400.0);
    EXPECT_EQ(options->language, "de-CH");
    EXPECT_TRUE(options->console);
}

TEST(SimulatorOptions, RefusesWhatItCannotReadInOneClearMessage) {
    // A 100,000-character argument checks both the 35-character language limit and how over-long
    // arguments are shortened inside messages.
    const std::string longCode(100'000, 'a');
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Every case must fail with exactly the listed message. The cases cover several rules. --now
    // takes only an optional '-' followed by digits that fit the range, so a leading space, '+',
    // an empty value or an overflowing number is refused. An option that needs a value treats a
    // following option as a missing value. -h and --help count as one option. Unknown arguments
    // are quoted with control characters shown as '?', and anything past 40 characters is cut to
    // 40 plus "...".
    for (const Case& c : std::vector<Case>{
             {{"--device", "watch"}, "--device takes phone or pad"},
             {{"--device"}, "--device takes phone or pad"},
             {{"--device", "phone", "--device", "pad"}, "--device is given twice"},
             {{"--console", "--console"}, "--console is given twice"},
             {{"-h", "--help"}, "--help is given twice"},
             {{"--now", "soon"}, "--now takes whole seconds since 1970, not \"soon\""},
             {{"--now", "12x"}, "--now takes whole seconds since 1970, not \"12x\""},
             {{"--now", " 12"}, "--now takes whole seconds since 1970, not \" 12\""},
             {{"--now", "+12"}, "--now takes whole seconds since 1970, not \"+12\""},
             {{"--now", "-"}, "--now takes whole seconds since 1970, not \"-\""},
             {{"--now", ""}, "--now takes whole seconds since 1970, not \"\""},
             {{"--now", "99999999999999999999"},
              "--now takes whole seconds since 1970, not \"99999999999999999999\""},
             {{"--now"}, "--now needs whole seconds since 1970"},
             {{"--home"}, "--home needs a folder"},
             {{"--home", ""}, "--home needs a folder"},
             {{"--home", "--console"}, "--home needs a folder"},
             {{"--home", "/dev/null"}, "--home needs a folder, and \"/dev/null\" is not one"},
             {{"--language"}, "--language needs a language code"},
             {{"--language", "--console"}, "--language needs a language code"},
             {{"--language", longCode},
              "--language takes a code of at most 35 characters, such as de-CH, not one of 100000"},
             {{"--language", "../../etc"},
              "--language takes a code of letters and digits joined by dashes, such as de-CH, not "
              "\"../../etc\""},
             {{"--language", "de--CH"},
              "--language takes a code of letters and digits joined by dashes, such as de-CH, not "
              "\"de--CH\""},
             {{"--language", "de-"},
              "--language takes a code of letters and digits joined by dashes, such as de-CH, not \"de-\""},
             {{"--language", "abcdefghi"},
              "--language takes a code of letters and digits joined by dashes, such as de-CH, not "
              "\"abcdefghi\""},
             {{"--verbose"}, "unknown option \"--verbose\""},
             {{"--device=pad"}, "unknown option \"--device=pad\""},
             {{"positional"}, "unknown option \"positional\""},
             {{"\x1b]0;title\x07"}, "unknown option \"?]0;title?\""},
             {{longCode}, "unknown option \"" + std::string(40, 'a') + "...\""},
         }) {
        std::string error;
        // Only the first 40 characters of the argument are streamed, so a failure report stays
        // short for the long cases.
        EXPECT_FALSE(SimulatorOptions::parse(c.arguments, &error)) << c.arguments[0].substr(0, 40);
        EXPECT_EQ(error, c.error);
    }
}

TEST(SimulatorOptions, TakesEveryLanguageCodeInUse) {
    // Underscores (pt_BR), numeric regions (419) and up to four dash-joined parts are accepted.
    // The stored language is the code exactly as given.
    for (const char* code : {"en", "de-CH", "zh-Hans-CN", "pt_BR", "es-419", "sr-Latn-RS", "en-US-POSIX"}) {
        std::string error;
        auto options = SimulatorOptions::parse({"--language", code}, &error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->language, code);
    }
}

TEST(SimulatorOptions, LanguageComesFromTheLocale) {
    // Underscores become dashes, and anything after '.' or '@' is dropped. "C", "POSIX" and the
    // empty locale give en.
    for (auto [locale, language] : std::vector<std::pair<std::string, std::string>>{{"de_CH.UTF-8", "de-CH"},
                                                                                    {"fr_FR@euro", "fr-FR"},
                                                                                    {"en", "en"},
                                                                                    {"C", "en"},
                                                                                    {"POSIX", "en"},
                                                                                    {"", "en"}})
        EXPECT_EQ(languageFromLocale(locale), language) << locale;
}

// For each locale, LC_ALL is set, parse runs with no arguments, and then LC_ALL is put back.
TEST(SimulatorOptions, AnUnusableLocaleFallsBackToEnglishWithANote) {
    struct Case {
        std::string locale;
        std::string language, note;
    };
    const std::string longLocale(100'000, 'x');
    for (const Case& c : std::vector<Case>{
             {"de_CH.UTF-8", "de-CH", ""},
             {longLocale, "en", "the locale \"" + std::string(40, 'x') + "...\" names no language; using en"},
             {"/etc/passwd", "en", "the locale \"/etc/passwd\" names no language; using en"},
         }) {
        // The old value is saved so LC_ALL can be restored or unset before any ASSERT can leave
        // the loop. This keeps a failed case from leaking its locale into later tests.
        const char* old = std::getenv("LC_ALL");
        std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("LC_ALL", c.locale.c_str(), 1);
        std::string error, note;
        // The third argument receives a note, which stays empty when the locale is usable.
        auto options = SimulatorOptions::parse({}, &error, &note);
        if (saved)
            setenv("LC_ALL", saved->c_str(), 1);
        else
            unsetenv("LC_ALL");
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->language, c.language);
        EXPECT_EQ(note, c.note);
    }
}
