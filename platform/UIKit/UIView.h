#pragma once
#include "CGGeometry.h"
#include "UIResponder.h"

#include <memory>
#include <vector>

enum UIViewAutoresizing : unsigned {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1,
    UIViewAutoresizingFlexibleWidth = 2,
    UIViewAutoresizingFlexibleRightMargin = 4,
    UIViewAutoresizingFlexibleTopMargin = 8,
    UIViewAutoresizingFlexibleHeight = 16,
    UIViewAutoresizingFlexibleBottomMargin = 32,
};

// A rectangle of the window. When its size changes, subviews follow their
// autoresizing masks, then `layoutSubviews` runs.
class UIView : public UIResponder {
  public:
    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    CGRect frame() const { return frame_; }
    void setFrame(CGRect frame);
    CGRect bounds() const { return {0, 0, frame_.width, frame_.height}; }

    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }

    void addSubview(const std::shared_ptr<UIView>& view);
    void removeFromSuperview();
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    UIView* superview() const { return superview_; }

    virtual void layoutSubviews() {}

  private:
    void resizeWithOldSuperviewSize(CGSize old, CGSize now);

    CGRect frame_;
    unsigned autoresizingMask_ = UIViewAutoresizingNone;
    std::vector<std::shared_ptr<UIView>> subviews_;
    UIView* superview_ = nullptr;
};
