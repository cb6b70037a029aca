/*
 * Turns pointer down, move and up, and the console's press and release, into pressed looks, taps
 * and scrolls on the hosted screen's view graph. A pointer touch lives in touch_ and a console
 * press in pressedLabel_, each cleared when it ends. Every step hit-tests the current layout again
 * rather than keeping nodes. liftAll clears every pressed look in the graph, so a new press or a
 * lift never leaves a stale one behind.
 */
#include "TouchInput.h"

#include <Layout/HitTest.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/Navigation.h>
#include <SwiftUI/ScrollView.h>

#include <cmath>

using namespace SwiftUI;

namespace {

// A finger that moves less than this is still tapping.
constexpr double tapSlop = 10;

// What shows a control's pressed look: the button around it (a menu entry
// holding a link), or the control itself (a list row).
GraphNode& pressedLook(GraphNode& control) {
    // Walks from the control up through its ancestors, and the nearest one holding ButtonContent
    // wins.
    for (GraphNode* n = &control; n; n = n->parent())
        if (n->view().contentAs<ButtonContent>()) return *n;
    return control;
}

void activate(const Layout::HitTarget& target, ViewGraph& graph) {
    if (target.control)
        target.control->view().content()->activate(*target.control);
    else if (target.backOf)
        navigateBack(graph);
}

bool sameTarget(const Layout::HitTarget& a, const Layout::HitTarget& b) {
    // An empty first target never matches, so lifting over nothing taps nothing even when the
    // start was also nothing.
    return a && a.control == b.control && a.backOf == b.backOf;
}

} // namespace

void TouchInput::liftAll() {
    for (auto* node : screen_.graph().find([](const GraphNode& n) { return isPressed(n); }))
        setPressed(*node, false);
}

void TouchInput::down(Layout::Point p) {
    auto* root = screen_.graph().root();
    // A second down while a touch is in progress is ignored: only one finger is tracked.
    if (touch_ || !root) return;
    touch_ = Touch{p, p, false};
    if (auto target = Layout::hitTest(screen_.layout(), *root, p); target.control)
        setPressed(pressedLook(*target.control), true);
}

void TouchInput::move(Layout::Point p) {
    if (!touch_) return;
    // From a start at (0,0), a move to (6,8) is exactly 10 away and still taps; (7,8) is past the
    // slop and starts a drag.
    if (!touch_->dragging && std::hypot(p.x - touch_->start.x, p.y - touch_->start.y) > tapSlop) {
        touch_->dragging = true;
        liftAll();
    }
    // The scroller is looked up at the start point. The delta is the rise since the last move: a
    // finger going from y=50 to y=45 scrolls by +5.
    if (touch_->dragging) scroll(touch_->start, touch_->last.y - p.y);
    touch_->last = p;
}

void TouchInput::up(Layout::Point p) {
    if (!touch_) return;
    // The touch is copied and cleared before anything else, so an early return still ends it.
    Touch touch = *touch_;
    touch_.reset();
    liftAll();
    auto* root = screen_.graph().root();
    if (touch.dragging || !root) return;
    const auto& layout = screen_.layout();
    auto target = Layout::hitTest(layout, *root, p);
    // Down on one control and up on another activates neither.
    if (sameTarget(target, Layout::hitTest(layout, *root, touch.start))) activate(target, screen_.graph());
}

void TouchInput::scroll(Layout::Point at, double delta) {
    auto* root = screen_.graph().root();
    if (!root) return;
    const auto& layout = screen_.layout();
    if (auto* scroller = Layout::scrollerAt(layout, *root, at))
        setScrollOffset(*scroller, Layout::scrolledOffset(layout, *scroller, delta));
}

bool TouchInput::press(const std::string& label) {
    GraphNode* control = screen_.graph().control(label);
    if (!control) return false;
    liftAll();
    setPressed(pressedLook(*control), true);
    // The label is kept, not the node, so release finds the control again on whatever screen is
    // showing.
    pressedLabel_ = label;
    return true;
}

bool TouchInput::release() {
    if (!pressedLabel_) return false;
    std::string label = *pressedLabel_;
    pressedLabel_.reset();
    liftAll();
    // The screen may have changed under the finger; then nothing is tapped.
    if (GraphNode* control = screen_.graph().control(label)) control->view().content()->activate(*control);
    return true;
}
