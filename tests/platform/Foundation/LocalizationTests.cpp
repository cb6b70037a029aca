/*
 * Tests NSBundle::localizedStringForKey against a bundle with Localizable.strings tables in XML
 * and binary property lists, plus one text-form table that does not parse. The lookup order
 * checked is each preferred language, then its base language, then the development region from
 * Info.plist, then English. When no table holds the key, the key itself comes back unchanged.
 */
#include "Foundation/NSBundle.h"
#include "Foundation/PropertyList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;
namespace fs = std::filesystem;

// Serializes the table and stores it as <language>.lproj/Localizable.strings inside app.
void writeTable(const fs::path& app, const std::string& language, const id& table,
                PropertyList::Format format) {
    writeFile(app / (language + ".lproj") / "Localizable.strings", *PropertyList::serialize(table, format));
}

// Tables in both stored forms, a development region that is not English, and one
// table that cannot be read.
class LocalizationTest : public testing::Test {
  protected:
    // Info.plist names es as the development region, so lookups missing every preferred language
    // reach Spanish before English; de-CH exists to show a regional table beating its base
    // language.
    LocalizationTest() {
        using PropertyList::Format;
        writeFile(app / "Info.plist",
                  *PropertyList::serialize(dict({{"CFBundleDevelopmentRegion", str("es")}}), Format::xml));
        writeTable(app, "en",
                   dict({{"Hello", str("Hello!")},
                         {"Only English", str("English only")},
                         {"Trailing ", str("found with its blank")}}),
                   Format::xml);
        // German tables are binary while English and Spanish are XML, so both stored forms are
        // read.
        writeTable(app, "de", dict({{"Hello", str("Hallo")}}), Format::binary);
        writeTable(app, "de-CH", dict({{"Hello", str("Grüezi")}}), Format::binary);
        writeTable(app, "es", dict({{"Hello", str("Hola")}, {"Only Spanish", str("Solo español")}}),
                   Format::xml);
        writeFile(app / "fr.lproj" / "Localizable.strings",
                  "\"Hello\" = \"Bonjour\";"); // text form: unreadable
    }

    TempFolder folder;
    fs::path app = folder / "Test.app";
};

struct LookupCase {
    std::vector<std::string> languages;
    std::string key, expected;
};

TEST_F(LocalizationTest, FirstTableHoldingTheKeyWinsInPreferenceOrder) {
    const LookupCase cases[] = {
        {{"de"}, "Hello", "Hallo"},
        {{"de-CH"}, "Hello", "Grüezi"},
        {{"de-AT"}, "Hello", "Hallo"},    // base language
        {{"ja", "de"}, "Hello", "Hallo"}, // next preferred language
        {{"fr", "de"}, "Hello", "Hallo"}, // unreadable table counts as absent
        {{"ja"}, "Hello", "Hola"},        // development region
        {{}, "Hello", "Hola"},
        {{"de"}, "Only Spanish", "Solo español"}, // development region before English
        {{"de"}, "Only English", "English only"}, // English last
        {{"en"}, "Trailing ", "found with its blank"},
        {{"en"}, "Trailing", "Trailing"},                 // only under the exact key
        {{"de"}, "Not translated  ", "Not translated  "}, // unchanged, blanks included
        {{"de"}, "", ""},
    };
    // A fresh bundle per case means each lookup sees only that case's preferred-language list.
    for (const auto& c : cases) {
        NSBundle bundle(app);
        bundle.setPreferredLanguages(c.languages);
        EXPECT_EQ(bundle.localizedStringForKey(c.key), c.expected)
            << "key \"" << c.key << "\" with " << c.languages.size() << " preferred language(s)";
    }
}

TEST_F(LocalizationTest, ChangingPreferredLanguagesTakesEffectAtTheNextLookup) {
    NSBundle bundle(app);
    bundle.setPreferredLanguages({"de"});
    EXPECT_EQ(bundle.localizedStringForKey("Hello"), "Hallo");
    // The same bundle answers from the new language right after the list changes.
    bundle.setPreferredLanguages({"en"});
    EXPECT_EQ(bundle.localizedStringForKey("Hello"), "Hello!");
}

TEST_F(LocalizationTest, EnglishIsTheLastResortWhenInfoPlistNamesNoRegion) {
    // Without Info.plist there is no development region: a Japanese preference falls straight to
    // English, and the Spanish-only key comes back unchanged.
    fs::remove(app / "Info.plist");
    NSBundle bundle(app);
    bundle.setPreferredLanguages({"ja"});
    EXPECT_EQ(bundle.localizedStringForKey("Hello"), "Hello!");
    EXPECT_EQ(bundle.localizedStringForKey("Only Spanish"), "Only Spanish");
}

} // namespace
