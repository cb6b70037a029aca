/*
 * Checks the built extension as a separate program: the entries in its bundle's Info.plist, how it
 * answers framed native messages fed on standard input, and how it refuses to start from a bundle
 * without a usable principal class. Each input case runs the executable once and compares exit
 * status, standard output and standard error exactly. Each bundle case copies the executable into
 * a fresh temporary bundle, with an Info.plist written for the case or none at all. Those cases
 * compare only the start of standard error.
 */
#include "ExtensionProcess.h"

#include "Foundation/NSBundle.h"
#include "Foundation/NSString.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdlib.h>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string stringAt(const std::shared_ptr<NSDictionary>& d, std::string_view key) {
    auto s = d ? objc_cast<NSString>(d->objectForKey(key)) : nullptr;
    return s ? s->UTF8String() : "<none>";
}

TEST(ExtensionBundle, InfoPlistNamesTheSafariExtensionPointAndThePrincipalClass) {
    // The bundle folder is the executable's parent, the .appex directory.
    auto bundle = NSBundle::bundleWithPath(builtExtension().parent_path());
    ASSERT_TRUE(bundle);
    std::string error;
    auto info = bundle->infoDictionary(&error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(stringAt(info, "CFBundleExecutable"), "Quillbarrow_Extension");
    auto extension = objc_cast<NSDictionary>(info->objectForKey("NSExtension"));
    EXPECT_EQ(stringAt(extension, "NSExtensionPointIdentifier"), "com.apple.Safari.web-extension");
    EXPECT_EQ(stringAt(extension, "NSExtensionPrincipalClass"),
              "Quillbarrow_Extension.SafariWebExtensionHandler");
}

// One run of the extension: the bytes fed on standard input, the exit status expected, and the
// exact standard error expected.
struct InputCase {
    const char* name;
    std::string input;
    int status;
    std::string diagnostics;
};

// Its JSON is 44 bytes, and the 4-byte length in front makes the frame 48. This is why the
// diagnostics place message 2 at input offset 48.
const std::string request = frame(R"({"message":{"message":"getSettings","id":1}})");
// Five messages that are valid JSON but are not a request with a string name. The extension passes
// over them without a diagnostic.
const std::string malformed = frame(R"({"message":"getSettings"})") + frame("[]") + frame("null") +
                              frame(R"({"message":{"message":17}})") + frame(R"({"other":{"message":"x"}})");
// A "save" message carrying 5 MiB of data (5 << 20 bytes), well under the 64 MiB limit.
const std::string large =
    frame(R"({"message":{"message":"save","data":")" + std::string(5 << 20, 'd') + "\"}}");

// Status 0 means the extension skipped the bad message and read on. Status 1 means the framing was
// lost and it stopped. For "not JSON", the second frame holds only the 11 bytes {"message":, so
// parsing fails at offset 11, its end. For "ends inside a message", the 20 extra bytes are 4 of
// length and 16 of a 44-byte body.
const std::vector<InputCase> inputCases = {
    {"well-formed and malformed requests", request + malformed + frame(R"({"message":{"message":""}})"), 0,
     ""},
    {"a large message among others", request + large + request, 0, ""},
    {"unpaired UTF-16 halves", frame(R"({"message":{"message":"\ud800","id":"x\udc00"}})") + request, 0, ""},
    {"no input", "", 0, ""},
    {"not JSON", request + frame("{\"message\":") + request, 0,
     "Quillbarrow_Extension: message 2 (input offset 48): not valid JSON at byte offset 11: expected a "
     "value\n"},
    {"not UTF-8", frame("{\"message\":\"\xFF\"}") + request, 0,
     "Quillbarrow_Extension: message 1 (input offset 0): not valid UTF-8 at byte offset 12\n"},
    {"length above 64 MiB", request + lengthPrefix((64u << 20) + 1) + request, 1,
     "Quillbarrow_Extension: message 2 (input offset 48): length 67108865 is above the limit of 67108864 "
     "bytes; "
     "the input can't be trusted any more\n"},
    {"ends inside a length", request + "\x10", 1,
     "Quillbarrow_Extension: input ends inside the length of message 2 (input offset 48): 1 of 4 bytes\n"},
    {"ends inside a message", request + request.substr(0, 20), 1,
     "Quillbarrow_Extension: input ends inside message 2 (input offset 48): 16 of 44 bytes\n"},
};

// Native messages fed to the built extension as a browser feeds them: requests
// are left uncompleted, so nothing is ever written to standard output.
TEST(ExtensionProcess, ServesFramedMessagesFromStandardInput) {
    for (const auto& c : inputCases) {
        // A new process for each case, started with no arguments.
        ProcessResult r = runProcess(builtExtension(), {}, c.input);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(r.err, c.diagnostics) << c.name;
    }
}

// Builds an Info.plist that always names the executable and puts extensionEntry inside the top
// dictionary.
std::string infoPlist(const std::string& extensionEntry) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleExecutable</key><string>Quillbarrow_Extension</string>)" +
           extensionEntry + "</dict></plist>";
}

struct BundleCase {
    const char* name;
    std::optional<std::string> infoPlist; // none: no Info.plist
    std::string diagnosticStart;
};

// The extension takes its principal class from the Info.plist beside its
// executable; a copy in a bundle with a broken Info.plist stops at once.
TEST(ExtensionProcess, RefusesToStartWithoutItsPrincipalClass) {
    const std::vector<BundleCase> cases = {
        {"no Info.plist", std::nullopt, "Quillbarrow_Extension: cannot read the extension's Info.plist in "},
        {"no principal class", infoPlist("<key>NSExtension</key><dict/>"),
         "Quillbarrow_Extension: the extension's Info.plist names no principal class "
         "(NSExtension > NSExtensionPrincipalClass)\n"},
        {"unqualified class name",
         infoPlist("<key>NSExtension</key><dict><key>NSExtensionPrincipalClass</key>"
                   "<string>SafariWebExtensionHandler</string></dict>"),
         "Quillbarrow_Extension: the principal class \"SafariWebExtensionHandler\" is not known to the "
         "runtime\n"},
    };
    // A folder of its own, so that runs side by side never share or remove each other's bundles.
    std::string pattern = (fs::path(testing::TempDir()) / "extension-bundles-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so afterwards pattern holds the path of the
    // folder it created.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    for (const auto& c : cases) {
        const fs::path bundle = root / c.name;
        // Clears any leftover bundle of the same name first, because copy_file with default
        // options fails when the target exists.
        fs::remove_all(bundle);
        fs::create_directories(bundle);
        fs::copy_file(builtExtension(), bundle / "Quillbarrow_Extension");
        // The temporary stream is flushed and closed at the end of this statement, before the
        // process starts.
        if (c.infoPlist) std::ofstream(bundle / "Info.plist") << *c.infoPlist;
        ProcessResult r = runProcess(bundle / "Quillbarrow_Extension", {}, request);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        // rfind from position 0 can only match at the start, so this checks that standard error
        // begins with diagnosticStart. The "no Info.plist" message goes on with a path.
        EXPECT_EQ(r.err.rfind(c.diagnosticStart, 0), 0u) << c.name << ": " << r.err;
    }
    fs::remove_all(root);
}

} // namespace
