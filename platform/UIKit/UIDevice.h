#pragma once
#include "CGGeometry.h"

#include <objc/NSObject.h>

enum class UIUserInterfaceIdiom : long { unspecified = -1, phone = 0, pad = 1 };

// The device the app runs on; the host sets what it simulates.
class UIDevice : public NSObject {
  public:
    static UIDevice& currentDevice();
    UIUserInterfaceIdiom userInterfaceIdiom() const { return idiom_; }
    void setUserInterfaceIdiom(UIUserInterfaceIdiom idiom) { idiom_ = idiom; }

  private:
    UIUserInterfaceIdiom idiom_ = UIUserInterfaceIdiom::phone;
};

class UIScreen : public NSObject {
  public:
    static UIScreen& mainScreen();
    CGRect bounds() const { return bounds_; }
    double scale() const { return scale_; }
    void setBounds(CGRect bounds) { bounds_ = bounds; }
    void setScale(double scale) { scale_ = scale; }

  private:
    CGRect bounds_{0, 0, 390, 844};
    double scale_ = 3;
};

// Makes this process the given device: its idiom, and its screen's size in
// points and scale (phone 390 x 844 at 3, pad 820 x 1180 at 2).
void simulateDevice(UIUserInterfaceIdiom idiom);
