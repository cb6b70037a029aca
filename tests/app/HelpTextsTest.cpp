#include "ScreenTestSupport.h"
#include "SupportAddress.h"

#include <gtest/gtest.h>

using namespace Quillbarrow;

namespace {

const std::string bottom = " padding(edges: bottom, length: null)";
const std::string email(SupportAddress::email);
const std::string form(SupportAddress::feedbackForm);
const std::string closing =
    "If you encounter any further issues with the extension after following these steps, "
    "reach out to us via email at " +
    email + " for prompt assistance.";

std::string text(const std::string& key) {
    return "Text \"" + key + "\"";
}

struct Page {
    const char* row;
    std::vector<std::string> elements; // summaries, top to bottom
};

const std::vector<Page> pages{
    {"Safari extension is greyed out",
     {text("If Quillbarrow extension appear greyed out in Settings > Safari > Extensions, it seems that you "
           "have some "
           "restrictions enabled on your device.") +
          bottom,
      text("You can handle them easily, and here's how:") + bottom,
      text("1. Go to Settings > Screen Time > Content & Privacy Restrictions > Enter your passcode if "
           "required > "
           "Content Restrictions > Web Content") +
          bottom,
      text("2. In Web Content you'll need to set it to Unrestricted Access in order to activate Quillbarrow. "
           "Alternatively, you can just turn Content & Privacy Restrictions off.") +
          bottom,
      text("You should now be able to turn on Quillbarrow extension in Settings > Safari > Extensions.") +
          bottom,
      text("Still greyed out?") + " font(font: headline)" + bottom + " foregroundColor(color: secondary)",
      text("It looks like you are using additional apps to restrict phone usage, such as Opal or similar. "
           "They may "
           "introduce their own additional locks and to bypass them you need to disable them within the "
           "application "
           "or uninstall this third party application at the time of Quillbarrow installation, and then you "
           "can "
           "install it again.") +
          bottom,
      text(closing)}},
    {"Quillbarrow Doesn't Working",
     {text("If you've successfully followed all the required steps outlined in the Setup Guide but encounter "
           "issues "
           "with the extension, consider the following troubleshooting steps:") +
          bottom,
      text("1. Remove and reinstall the extension.") + bottom, "HStack" + bottom,
      text("3. Restart your device.") + bottom,
      text("4. Make sure you're allowed to use Quillbarrow on all websites.") + bottom,
      text("Open the Settings App > Select Safari > Select Extensions > Select Quillbarrow > For Permissions "
           "set "
           "Allow") +
          bottom,
      "HStack" + bottom, text(closing)}},
    {"Specific Feature Doesn't Working",
     {text("The code for YouTube is regularly updated, and as a result, some functions may stop working and "
           "require "
           "adjustments to align with the new code. ") +
          bottom,
      text("We consistently review the performance of all features, but if you come across any issues, "
           "please inform "
           "us so that we can promptly address and fix them.") +
          bottom,
      text("To report any issues or bugs, please use the form: " + form) + bottom,
      text("Alternatively, you can reach out to us via email at " + email)}},
    {"Other",
     {text("Feel free to reach out to us with any questions, problems or inquiries by contacting us at " +
           email) +
          bottom,
      text("You also have the option to submit your message through the form at " + form)}},
};

Json pageColumn(AppHarness& app, const char* row) {
    launchToMenu(app);
    if (!app.tap("Troubleshooting") || !app.tap(row)) throw std::runtime_error("cannot open the help page");
    return firstOfType(firstOfType(app.dump(), "TroubleDetailView"), "VStack");
}

} // namespace

TEST(HelpTexts, EachPageShowsItsOwnElementsInOrder) {
    const std::size_t counts[] = {8, 8, 4, 2};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].row);
        AppHarness app;
        auto elements = childSummaries(pageColumn(app, pages[i].row));
        EXPECT_EQ(elements.size(), counts[i]);
        EXPECT_EQ(elements, pages[i].elements);
        EXPECT_EQ(elements.back().find("padding"), std::string::npos) << "the last element has no padding";
    }
}

TEST(HelpTexts, OnlyStillGreyedOutHasAFontOrAColour) {
    std::vector<std::string> styled;
    for (auto& page : pages) {
        AppHarness app;
        visitDump(pageColumn(app, page.row), [&](const Json& node) {
            bool hasStyle = false;
            for (auto& m : node["modifiers"])
                hasStyle = hasStyle || m["name"] == "font" || m["name"] == "foregroundColor";
            if (hasStyle) styled.push_back(node["text"]);
        });
    }
    EXPECT_EQ(styled, std::vector<std::string>{"Still greyed out?"});
}

TEST(HelpTexts, KeysAreTheTextsAsWrittenTrailingBlankIncluded) {
    AppHarness app;
    auto column = pageColumn(app, "Specific Feature Doesn't Working");
    std::string first = column["children"][0]["key"];
    EXPECT_TRUE(first.ends_with("new code. ")) << '"' << first << '"';
    for (auto& node : nodesOfType(column, "Text"))
        EXPECT_EQ(node["key"], node["text"]);
}
