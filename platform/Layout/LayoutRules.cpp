#include "LayoutRules.h"

namespace Layout {

// Each file of the framework's rules adds its own; a new view adds its file
// and one line here.
void addStackRules(LayoutRules& rules);      // StackRules.cpp: stacks, spacers
void addLeafRules(LayoutRules& rules);       // LeafRules.cpp: texts, images, shapes, labels
void addContainerRules(LayoutRules& rules);  // ContainerRules.cpp: scroll views, lists
void addNavigationRules(LayoutRules& rules); // NavigationRules.cpp
void addModifierRules(LayoutRules& rules);   // ModifierRules.cpp: padding, frame, aspect ratio, background

namespace {
LayoutRules frameworkRules() {
    LayoutRules rules;
    addStackRules(rules);
    addLeafRules(rules);
    addContainerRules(rules);
    addNavigationRules(rules);
    addModifierRules(rules);
    return rules;
}
} // namespace

LayoutRules& layoutRules() {
    static LayoutRules rules = frameworkRules();
    return rules;
}

const ContentRule* LayoutRules::content(const SwiftUI::ViewContent& content) const {
    auto it = contents_.find(typeid(content));
    return it == contents_.end() ? nullptr : &it->second;
}

const ModifierRule* LayoutRules::modifier(const SwiftUI::ViewModifier& modifier) const {
    auto it = modifiers_.find(typeid(modifier));
    return it == modifiers_.end() ? nullptr : &it->second;
}

} // namespace Layout
