/*
 * Tests loadPrincipalObject against bundle folders. In each folder the Info.plist is either good,
 * missing, malformed, lacking a string NSExtensionPrincipalClass inside an NSExtension dictionary,
 * or names a class that is unknown, does not conform to NSExtensionRequestHandling, or cannot be
 * created. Four test classes are set up at namespace scope, before any test runs; they differ only
 * in name, declared protocols and factory, so each failure comes from one varied part. Each case
 * writes its bundle under the gtest temporary folder and checks the start of the error.
 */
#include "NativeMessaging/NSExtensionMain.h"
#include "objc/NSObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

using namespace nativemessaging;
namespace fs = std::filesystem;

namespace {

// Declares the protocol in its runtime class and also implements it in C++, which makes it the
// class the good case expects back through dynamic_pointer_cast.
class Principal : public NSObject, public NSExtensionRequestHandling {
  public:
    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }
    void beginRequestWithExtensionContext(const std::shared_ptr<NSExtensionContext>&) override {}
};

// Every test class subclasses NSObject and lists the same two instance methods; has no coder
// factory. Only the name, the protocols and the factory vary.
objc::Class testClass(std::string name, std::vector<std::string> protocols, std::function<id()> allocInit) {
    return objc::Class{.name = std::move(name),
                       .superclass = &NSObject::classObject(),
                       .instanceMethods = {"beginRequestWithExtensionContext:", "init"},
                       .protocols = std::move(protocols),
                       .allocInit = std::move(allocInit),
                       .allocInitWithCoder = {}};
}

// The function-local static is built once, on the first call, and lives for the whole program. So
// the registration below and objcClass() refer to the same object.
const objc::Class& Principal::classObject() {
    static const objc::Class cls = testClass("TestExtension.Principal", {"NSExtensionRequestHandling"},
                                             [] { return std::make_shared<Principal>(); });
    return cls;
}

const objc::ClassRegistration principal(Principal::classObject());
// Its factory still makes a working Principal, so its refusal can come only from its empty
// protocol list.
const objc::ClassRegistration notAHandler(testClass("TestExtension.NotAHandler", {},
                                                    [] { return std::make_shared<Principal>(); }));
// Claims the protocol in the runtime but has no such method in its object.
const objc::ClassRegistration claimsOnly(testClass("TestExtension.ClaimsOnly", {"NSExtensionRequestHandling"},
                                                   [] { return std::make_shared<NSObject>(); }));
// The factory returns an empty id, which gives the "init that fails" case.
const objc::ClassRegistration initFails(testClass("TestExtension.InitFails", {"NSExtensionRequestHandling"},
                                                  [] { return id{}; }));

// Wraps an entry in a minimal plist that has only a CFBundleIdentifier, so each case supplies just
// its NSExtension part, or nothing.
std::string infoPlist(const std::string& extensionEntry) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleIdentifier</key><string>com.example.test</string>)" +
           extensionEntry + "</dict></plist>";
}

// Builds a well-formed NSExtension dictionary with an extension point and the given class name, so
// only the name varies between these cases.
std::string principalEntry(const std::string& className) {
    return "<key>NSExtension</key><dict><key>NSExtensionPointIdentifier</key>"
           "<string>com.apple.Safari.web-extension</string><key>NSExtensionPrincipalClass</key><string>" +
           className + "</string></dict>";
}

struct BundleCase {
    const char* name;
    std::optional<std::string> infoPlist; // none: no Info.plist at all
    std::string error;                    // the start of the reason; empty when loading works
};

TEST(LoadPrincipalObject, CreatesTheClassNamedInInfoPlistOrSaysWhyNot) {
    const std::vector<BundleCase> cases = {
        {"good", infoPlist(principalEntry("TestExtension.Principal")), ""},
        {"no Info.plist", std::nullopt, "cannot read the extension's Info.plist"},
        {"malformed Info.plist", "<plist><dict><key>", "cannot read the extension's Info.plist"},
        {"no NSExtension", infoPlist(""), "the extension's Info.plist names no principal class"},
        {"NSExtension not a dictionary", infoPlist("<key>NSExtension</key><string>x</string>"),
         "the extension's Info.plist names no principal class"},
        {"no principal class key", infoPlist("<key>NSExtension</key><dict></dict>"),
         "the extension's Info.plist names no principal class"},
        {"principal class not a string",
         infoPlist(
             "<key>NSExtension</key><dict><key>NSExtensionPrincipalClass</key><integer>1</integer></dict>"),
         "the extension's Info.plist names no principal class"},
        {"unknown class", infoPlist(principalEntry("TestExtension.Missing")),
         "the principal class \"TestExtension.Missing\" is not known to the runtime"},
        {"class without the protocol", infoPlist(principalEntry("TestExtension.NotAHandler")),
         "the principal class \"TestExtension.NotAHandler\" does not conform to NSExtensionRequestHandling"},
        {"class that only claims the protocol", infoPlist(principalEntry("TestExtension.ClaimsOnly")),
         "the principal class \"TestExtension.ClaimsOnly\" could not be created"},
        {"init that fails", infoPlist(principalEntry("TestExtension.InitFails")),
         "the principal class \"TestExtension.InitFails\" could not be created"},
    };
    const fs::path root = fs::path(testing::TempDir()) / "principal-bundles";
    // The folder is cleared first so files left by an earlier run cannot change a case, and it is
    // cleared again after all the cases.
    fs::remove_all(root);
    for (const auto& c : cases) {
        fs::path bundle = root / c.name;
        fs::create_directories(bundle);
        // The bundle folder is made even when no Info.plist is written, so that case fails on
        // reading the plist, not on a missing bundle.
        if (c.infoPlist) std::ofstream(bundle / "Info.plist") << *c.infoPlist;
        std::string error;
        auto object = loadPrincipalObject(bundle, error);
        if (c.error.empty()) {
            ASSERT_TRUE(object) << c.name << ": " << error;
            EXPECT_TRUE(std::dynamic_pointer_cast<Principal>(object)) << c.name;
        } else {
            EXPECT_FALSE(object) << c.name;
            // rfind with position 0 matches only at the start, so this checks that the error
            // begins with the expected reason.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
        }
    }
    fs::remove_all(root);
}

TEST(LoadPrincipalObject, NeedsABundleFolder) {
    std::string error;
    // The folder itself does not exist, and the error differs from the missing-plist case, naming
    // the path.
    EXPECT_FALSE(loadPrincipalObject("/nonexistent/Quillbarrow_Extension.appex", error));
    EXPECT_EQ(error, "no extension bundle at /nonexistent/Quillbarrow_Extension.appex");
}

} // namespace
