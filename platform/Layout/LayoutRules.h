#pragma once
// The table that chooses a layout rule: one entry per type of view content and
// per type of modifier, filled by the library that owns the type (this one
// for the framework's views, AVKit for the player). The engine looks a
// layer's type up here; see LayoutEngine.h for what it does without an entry.
//
// A new view: a file with its size and place functions, and one call that
// adds them here. Registration is explicit, never a static object's side
// effect: the framework's rules are added when the table is first used,
// another library's before its first view of that type exists.
#include "LayoutEngine.h"

#include <typeindex>
#include <unordered_map>

namespace Layout {

// How a view sizes its content for a proposal, and where it puts what it
// holds inside the frame that size chose. No place function: nothing inside.
struct ContentRule {
    Size (*size)(LayoutEngine&, const SwiftUI::GraphNode&, ProposedSize, Context) = nullptr;
    void (*place)(LayoutEngine&, const SwiftUI::GraphNode&, Rect frame, ProposedSize, Context) = nullptr;
};

// The same for a modifier's layer. Either function may be left out: that
// part then passes straight through to the layer inside.
struct ModifierRule {
    Size (*size)(LayoutEngine&, Layer, ProposedSize, Context) = nullptr;
    void (*place)(LayoutEngine&, Layer, Rect frame, ProposedSize, Context) = nullptr;
};

class LayoutRules {
  public:
    template <class Content> void addContent(ContentRule rule) { contents_[typeid(Content)] = rule; }
    template <class Modifier> void addModifier(ModifierRule rule) { modifiers_[typeid(Modifier)] = rule; }

    // The rule for the exact type; null when none was added.
    const ContentRule* content(const SwiftUI::ViewContent& content) const;
    const ModifierRule* modifier(const SwiftUI::ViewModifier& modifier) const;

  private:
    std::unordered_map<std::type_index, ContentRule> contents_;
    std::unordered_map<std::type_index, ModifierRule> modifiers_;
};

// The process's table, with the framework's views' rules in it.
LayoutRules& layoutRules();

// A size rule for views that take whatever they are offered (shapes, players).
Size flexibleSize(LayoutEngine& e, const SwiftUI::GraphNode& node, ProposedSize p, Context c);
// Where a child of `size` goes inside `frame` by an alignment.
Point aligned(Rect frame, Size size, SwiftUI::Alignment alignment);

} // namespace Layout
