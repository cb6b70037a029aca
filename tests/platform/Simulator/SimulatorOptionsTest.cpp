#include <Simulator/SimulatorOptions.h>

#include <gtest/gtest.h>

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

TEST(SimulatorOptions, RefusesWhatItCannotRead) {
    for (auto arguments : std::vector<std::vector<std::string>>{{"--device", "watch"},
                                                                {"--device"},
                                                                {"--now", "soon"},
                                                                {"--now", "12x"},
                                                                {"--now", "99999999999999999999"},
                                                                {"--home"},
                                                                {"--home", ""},
                                                                {"--language"},
                                                                {"--verbose"},
                                                                {"positional"}}) {
        std::string error;
        EXPECT_FALSE(SimulatorOptions::parse(arguments, &error)) << arguments[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(SimulatorOptions, LanguageComesFromTheLocale) {
    for (auto [locale, language] : std::vector<std::pair<std::string, std::string>>{{"de_CH.UTF-8", "de-CH"},
                                                                                    {"fr_FR@euro", "fr-FR"},
                                                                                    {"en", "en"},
                                                                                    {"C", "en"},
                                                                                    {"POSIX", "en"},
                                                                                    {"", "en"}})
        EXPECT_EQ(languageFromLocale(locale), language) << locale;
}
