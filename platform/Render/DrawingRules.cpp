#include "DrawingRules.h"

namespace Render {

// Each file of the framework's drawing rules adds its own; a new view adds
// its file and one line here.
void addLeafDrawing(DrawingRules& rules);      // LeafDrawing.cpp: texts, images, shapes, backgrounds
void addContainerDrawing(DrawingRules& rules); // ContainerDrawing.cpp: scroll views, lists, navigation

namespace {
DrawingRules frameworkRules() {
    DrawingRules rules;
    addLeafDrawing(rules);
    addContainerDrawing(rules);
    return rules;
}
} // namespace

DrawingRules& drawingRules() {
    static DrawingRules rules = frameworkRules();
    return rules;
}

ContentDrawing DrawingRules::content(const SwiftUI::ViewContent& content) const {
    auto it = contents_.find(typeid(content));
    return it == contents_.end() ? nullptr : it->second;
}

ModifierDrawing DrawingRules::modifier(const SwiftUI::ViewModifier& modifier) const {
    auto it = modifiers_.find(typeid(modifier));
    return it == modifiers_.end() ? nullptr : it->second;
}

} // namespace Render
