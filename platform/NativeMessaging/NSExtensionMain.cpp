/*
 * Starts an app extension process. It finds the bundle folder from the running executable, reads
 * that bundle's Info.plist, creates the principal class the plist names, and serves native
 * messages from standard input to that object. loadPrincipalObject checks each step in order and
 * stops at the first one that fails, leaving a message for standard error.
 */
#include "NSExtensionMain.h"
#include "Foundation/NSBundle.h"
#include "Foundation/NSString.h"
#include "Host.h"

#include <cstdio>
#include <system_error>
#include <unistd.h>

namespace nativemessaging {

std::shared_ptr<NSExtensionRequestHandling> loadPrincipalObject(const std::filesystem::path& bundlePath,
                                                                std::string& error) {
    auto bundle = NSBundle::bundleWithPath(bundlePath);
    if (!bundle) {
        error = "no extension bundle at " + bundlePath.string();
        return nullptr;
    }
    std::string why;
    auto info = bundle->infoDictionary(&why);
    if (!info) {
        error = "cannot read the extension's Info.plist in " + bundlePath.string() + ": " + why;
        return nullptr;
    }
    auto extension = objc_cast<NSDictionary>(info->objectForKey("NSExtension"));
    auto name =
        extension ? objc_cast<NSString>(extension->objectForKey("NSExtensionPrincipalClass")) : nullptr;
    if (!name) {
        error =
            "the extension's Info.plist names no principal class (NSExtension > NSExtensionPrincipalClass)";
        return nullptr;
    }
    const std::string& className = name->UTF8String();
    const objc::Class* cls = NSClassFromString(className);
    if (!cls) {
        error = "the principal class \"" + className + "\" is not known to the runtime";
        return nullptr;
    }
    // Conformance is checked before an instance is made; the dynamic cast afterwards still catches
    // a class without allocInit or an object of another type.
    if (!cls->conformsTo(NSExtensionRequestHandling::protocolName)) {
        error = "the principal class \"" + className + "\" does not conform to NSExtensionRequestHandling";
        return nullptr;
    }
    id object = cls->allocInit ? cls->allocInit() : nullptr;
    auto principal = std::dynamic_pointer_cast<NSExtensionRequestHandling>(object);
    if (!principal) error = "the principal class \"" + className + "\" could not be created";
    return principal;
}

} // namespace nativemessaging

namespace {

// The bundle is the folder that holds the running executable.
std::filesystem::path bundleFolder(const char* argv0) {
    std::error_code ec;
    // /proc/self/exe gives the real executable even when the process was started through a link.
    // When it can't be read, argv[0] is made absolute against the working directory; if that fails
    // too, the path is empty.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) executable = std::filesystem::absolute(argv0, ec);
    return executable.parent_path();
}

} // namespace

int NSExtensionMain(int argc, char* argv[]) {
    const char* argv0 = argc > 0 ? argv[0] : nullptr;
    const std::string name = argv0 ? std::filesystem::path(argv0).filename().string() : "NSExtensionMain";
    std::string error;
    auto principal = nativemessaging::loadPrincipalObject(bundleFolder(argv0), error);
    if (!principal) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        // Exit status 1 means no principal object was made; otherwise the status is whatever
        // serving the messages returns.
        return 1;
    }
    nativemessaging::FdSource input(STDIN_FILENO);
    return nativemessaging::serveNativeMessages(input, stdout, stderr, *principal, name);
}
