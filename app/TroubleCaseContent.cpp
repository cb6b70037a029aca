// The help texts. Each text is its own localization key, exactly as written
// here: wording, trailing blanks and addresses included.
#include "SupportAddress.h"
#include "TroubleDetailView.h"

#include <SwiftUI/Modifiers.h>
#include <SwiftUI/Text.h>

using namespace SwiftUI;

namespace Quillbarrow {

namespace {
// A body paragraph: the whole string is its localization key, followed by default bottom padding.
View paragraph(const std::string& key) {
    return Text(LocalizedStringKey(key)).padding(Edge::bottom);
}
// The page's final text, without bottom padding, so nothing trails the last line.
View closing(const std::string& key) {
    return Text(LocalizedStringKey(key));
}

// Shared by the last element of `grey` and of `quillbarrow`.
std::string furtherIssues() {
    // The key is assembled at run time, so a translation entry must hold the full sentence with
    // SupportAddress::email already inserted.
    return "If you encounter any further issues with the extension after following these steps, reach out to "
           "us via "
           "email at " +
           std::string(SupportAddress::email) + " for prompt assistance.";
}

// The grey topic gives two numbered steps for lifting content restrictions. A secondary-coloured
// headline follows for when that is not enough, then the shared closing line.
ViewList grey() {
    return {
        paragraph(
            "If Quillbarrow extension appear greyed out in Settings > Safari > Extensions, it seems that you "
            "have some restrictions enabled on your device."),
        paragraph("You can handle them easily, and here's how:"),
        paragraph("1. Go to Settings > Screen Time > Content & Privacy Restrictions > Enter your passcode if "
                  "required "
                  "> Content Restrictions > Web Content"),
        paragraph("2. In Web Content you'll need to set it to Unrestricted Access in order to activate "
                  "Quillbarrow. "
                  "Alternatively, you can just turn Content & Privacy Restrictions off."),
        paragraph(
            "You should now be able to turn on Quillbarrow extension in Settings > Safari > Extensions."),
        Text("Still greyed out?")
            .font(Font::headline)
            .padding(Edge::bottom)
            .foregroundColor(Color::secondary),
        paragraph(
            "It looks like you are using additional apps to restrict phone usage, such as Opal or similar. "
            "They may introduce their own additional locks and to bypass them you need to disable them "
            "within "
            "the application or uninstall this third party application at the time of Quillbarrow "
            "installation, and then you can install it again."),
        closing(furtherIssues()),
    };
}

// Takes the page because step 2 is an interactive row: recheckRow writes the page's screen binding
// to open the setup guide. The numbered texts skip 2 because that row supplies it.
ViewList quillbarrow(const TroubleDetailView& page) {
    return {
        paragraph("If you've successfully followed all the required steps outlined in the Setup Guide but "
                  "encounter "
                  "issues with the extension, consider the following troubleshooting steps:"),
        paragraph("1. Remove and reinstall the extension."),
        page.recheckRow().padding(Edge::bottom),
        paragraph("3. Restart your device."),
        paragraph("4. Make sure you're allowed to use Quillbarrow on all websites."),
        paragraph("Open the Settings App > Select Safari > Select Extensions > Select Quillbarrow > For "
                  "Permissions "
                  "set Allow"),
        TroubleDetailView::troubleImageRow().padding(Edge::bottom),
        closing(furtherIssues()),
    };
}

// The feature topic: the form and e-mail addresses are concatenated into the last two keys, so
// they change with SupportAddress.
ViewList feature() {
    return {
        paragraph(
            "The code for YouTube is regularly updated, and as a result, some functions may stop working and "
            "require adjustments to align with the new code. "),
        paragraph("We consistently review the performance of all features, but if you come across any "
                  "issues, please "
                  "inform us so that we can promptly address and fix them."),
        paragraph("To report any issues or bugs, please use the form: " +
                  std::string(SupportAddress::feedbackForm)),
        closing("Alternatively, you can reach out to us via email at " + std::string(SupportAddress::email)),
    };
}

// Catch-all topic: two lines, each with an address spliced into its key, the second as the closing
// line.
ViewList other() {
    return {
        paragraph(
            "Feel free to reach out to us with any questions, problems or inquiries by contacting us at " +
            std::string(SupportAddress::email)),
        closing("You also have the option to submit your message through the form at " +
                std::string(SupportAddress::feedbackForm)),
    };
}
} // namespace

ViewList TroubleDetailView::troubleCaseContent() const {
    // Selects the texts for troubleCase; TroubleIOSView creates one page for each case.
    switch (troubleCase) {
    case TroubleCase::grey:
        return grey();
    case TroubleCase::quillbarrow:
        return quillbarrow(*this);
    case TroubleCase::feature:
        return feature();
    case TroubleCase::other:
        return other();
    }
    // Only for a value outside the four cases: an empty page.
    return {};
}

} // namespace Quillbarrow
