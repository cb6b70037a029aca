// The process entry of an app extension executable. The extension itself has
// no main: the platform's NSExtensionMain is its entry point.
#include "NativeMessaging/NSExtensionMain.h"

int main(int argc, char* argv[]) {
    return NSExtensionMain(argc, argv);
}
