#pragma once
#include <Foundation/URL.h>
#include <UIKit/UIApplication.h>

// The device's browser. Every address opened is reported on standard output
// ("event: opened <url>"); with `handToDesktop`, http and https addresses are
// also handed to the desktop's browser through xdg-open, in the order opened,
// without waiting for it. When xdg-open fails (no browser installed), its own
// output is dropped and one line on standard error says so.
void openInSystemBrowser(const URL& url, bool handToDesktop);

// Waits until every address handed to the desktop has been passed on (each
// xdg-open has ended and its failure, if any, has been reported).
void waitForDesktopBrowser();

// A desktop session is one with a display to show a browser on.
bool isDesktopSession();

// Makes the application open addresses in the system browser; the desktop's
// browser only in a desktop session that is not driven from the console.
void installSystemBrowser(UIApplication& application, bool console);
