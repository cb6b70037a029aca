#include "UIView.h"

#include <algorithm>

const objc::Class& UIResponder::classObject() {
    static const objc::Class cls{.name = "UIResponder",
                                 .superclass = &NSObject::classObject(),
                                 .instanceMethods = {"nextResponder"},
                                 .protocols = {},
                                 .allocInit = {},
                                 .allocInitWithCoder = {}};
    return cls;
}

const objc::Class& UIView::classObject() {
    static const objc::Class cls{.name = "UIView",
                                 .superclass = &UIResponder::classObject(),
                                 .instanceMethods = {"frame", "setFrame:", "bounds", "autoresizingMask",
                                                     "setAutoresizingMask:", "addSubview:", "layoutSubviews"},
                                 .protocols = {},
                                 .allocInit = [] { return std::make_shared<UIView>(); },
                                 .allocInitWithCoder = {}};
    return cls;
}

void UIView::setFrame(CGRect frame) {
    CGSize old = frame_.size();
    frame_ = frame;
    if (old == frame.size()) return;
    for (auto& subview : subviews_)
        subview->resizeWithOldSuperviewSize(old, frame.size());
    layoutSubviews();
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    if (!view || view.get() == this) return;
    view->removeFromSuperview();
    view->superview_ = this;
    subviews_.push_back(view);
}

void UIView::removeFromSuperview() {
    if (!superview_) return;
    auto& siblings = superview_->subviews_;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](auto& v) { return v.get() == this; }),
                   siblings.end());
    superview_ = nullptr;
}

namespace {
// Shares a change of the superview's length among the flexible parts of one
// axis (leading margin, length, trailing margin) in proportion to their sizes.
void distribute(double delta, double superLength, double& origin, double& length, bool flexLead,
                bool flexLength, bool flexTrail) {
    double lead = origin, trail = superLength - origin - length;
    double parts[3] = {flexLead ? lead : 0, flexLength ? length : 0, flexTrail ? trail : 0};
    int count = flexLead + flexLength + flexTrail;
    if (count == 0) return;
    double total = parts[0] + parts[1] + parts[2];
    auto share = [&](int i, bool flexible) {
        if (!flexible) return 0.0;
        return total > 0 ? delta * parts[i] / total : delta / count;
    };
    origin += share(0, flexLead);
    length += share(1, flexLength);
}
} // namespace

void UIView::resizeWithOldSuperviewSize(CGSize old, CGSize now) {
    CGRect f = frame_;
    unsigned m = autoresizingMask_;
    distribute(now.width - old.width, old.width, f.x, f.width, m & UIViewAutoresizingFlexibleLeftMargin,
               m & UIViewAutoresizingFlexibleWidth, m & UIViewAutoresizingFlexibleRightMargin);
    distribute(now.height - old.height, old.height, f.y, f.height, m & UIViewAutoresizingFlexibleTopMargin,
               m & UIViewAutoresizingFlexibleHeight, m & UIViewAutoresizingFlexibleBottomMargin);
    setFrame(f);
}

static const objc::ClassRegistration responderRegistration(UIResponder::classObject());
static const objc::ClassRegistration viewRegistration(UIView::classObject());
