/*
 * Tests that screen texts are looked up in the bundle's strings table: a fixture copies the app
 * bundle, writes a German table into it and launches in a chosen language, then the tests walk
 * through screens and check which texts appear translated and which stay as their keys. The second
 * test shows the feature page looks up its first text only under a key ending in a blank, so a
 * table entry without that blank, or a launch in another language, leaves the key itself on
 * screen.
 */
#include "ScreenTestSupport.h"

#include <SwiftUI/NavigationView.h>

#include <gtest/gtest.h>

namespace {

// The key of the feature page's first text; the trailing space is part of the key.
const std::string featureKey =
    "The code for YouTube is regularly updated, and as a result, some functions may stop "
    "working and require adjustments to align with the new code. ";

// The app bundle with a German table; launched in `language`.
class Translated {
  public:
    // The table is always written as the "de" table and language only chooses what the app
    // launches in, so any other language sees none of these translations. Launch failure throws,
    // since a constructor cannot use ASSERT.
    Translated(const std::map<std::string, std::string>& table, const std::string& language = "de")
        : bundle_(copyOfAppBundle(folder_)) {
        writeStringsTable(bundle_, "de", table);
        AppHarnessOptions options;
        options.bundle = bundle_;
        options.language = language;
        app_ = std::make_unique<AppHarness>(options);
        if (!app_->launch().empty()) throw std::runtime_error("launch failed");
    }
    AppHarness& app() { return *app_; }
    std::vector<std::string> texts() { return dumpTexts(app_->dump(), true); }

  private:
    // Declared before bundle_, so the folder exists when copyOfAppBundle runs in the initializer
    // list; app_ is declared last and so is destroyed before the folder.
    TempFolder folder_;
    std::filesystem::path bundle_;
    std::unique_ptr<AppHarness> app_;
};

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

TEST(Localization, TranslatedKeysShowTheirTranslationOthersTheirKey) {
    Translated fixture({{"Finish Setup", "Einrichtung abschließen"},
                        {"Open the Settings App", "Einstellungen öffnen"},
                        {"Rate", "Bewerten"},
                        {"Troubleshooting", "Fehlerbehebung"},
                        {"Quillbarrow Doesn't Working", "Quillbarrow funktioniert nicht"},
                        {"Done", "Fertig"}});
    AppHarness& app = fixture.app();
    // tap is null for the first step, which checks the screen as launched.
    struct Step {
        const char* tap; // then what shows
        std::vector<std::string> translated, unchanged;
    };
    // The walk goes from the guide to the menu, then Troubleshooting, then the detail page; each
    // step needs both the translated texts and the untranslated keys to appear.
    for (const Step& step : std::vector<Step>{
             {nullptr,
              {"Einrichtung abschließen", "Einstellungen öffnen"},
              {"Having Troubles?", "Select Safari"}},
             {"Einrichtung abschließen",
              {"Bewerten", "Fehlerbehebung"},
              {"Quillbarrow", "Share Ideas / Report Bugs", "Setup Guide"}},
             {"Fehlerbehebung",
              {"Quillbarrow funktioniert nicht", "Fertig"},
              {"Other", "Safari extension is greyed out"}},
             {"Quillbarrow funktioniert nicht",
              {"Fertig"},
              {"2. Recheck", "Setup Guide", "3. Restart your device."}},
         }) {
        SCOPED_TRACE(step.tap ? step.tap : "launch");
        if (step.tap) {
            ASSERT_TRUE(app.tap(step.tap));
        }
        auto texts = fixture.texts();
        for (auto& text : step.translated)
            EXPECT_TRUE(contains(texts, text)) << text;
        for (auto& text : step.unchanged)
            EXPECT_TRUE(contains(texts, text)) << text;
    }
    // After the last step the bar's back title is the translated title of the Troubleshooting
    // screen.
    auto* navigation =
        app.graph().find([](const SwiftUI::GraphNode& n) { return n.view().type() == "NavigationView"; })[0];
    EXPECT_EQ(SwiftUI::navigationBar(*navigation).backTitle, "Fehlerbehebung");
}

TEST(Localization, FeaturePageFindsItsFirstTextOnlyUnderTheKeyWithTheTrailingBlank) {
    // The same key with its trailing blank removed.
    std::string withoutBlank = featureKey.substr(0, featureKey.size() - 1);
    struct Case {
        const char* name;
        std::map<std::string, std::string> table;
        std::string language;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{
             {"key with the blank",
              {{featureKey, "Der Code wird oft geändert."}},
              "de",
              "Der Code wird oft geändert."},
             {"key without the blank", {{withoutBlank, "Der Code wird oft geändert."}}, "de", featureKey},
             {"another language", {{featureKey, "Der Code wird oft geändert."}}, "fr", featureKey},
         }) {
        SCOPED_TRACE(c.name);
        Translated fixture(c.table, c.language);
        ASSERT_TRUE(fixture.app().tap("Finish Setup"));
        ASSERT_TRUE(fixture.app().tap("Troubleshooting"));
        ASSERT_TRUE(fixture.app().tap("Specific Feature Doesn't Working"));
        auto column = firstOfType(firstOfType(fixture.app().dump(), "TroubleDetailView"), "VStack");
        // Only the with-blank key under "de" shows the translation; the node's key stays
        // featureKey in all three cases.
        EXPECT_EQ(column["children"][0]["text"], c.shown);
        EXPECT_EQ(column["children"][0]["key"], featureKey);
    }
}
