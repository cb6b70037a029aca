/*
 * Starts UIKit with the default application class, naming AppDelegate's registered class as its
 * delegate.
 */
#include "AppDelegate.h"

#include <UIKit/UIApplicationMain.h>

#include <cstdlib>

int main(int argc, char** argv) {
    std::exit(UIApplicationMain(argc, argv, std::nullopt,
                                NSStringFromClass(Quillbarrow::AppDelegate::classObject())));
}
