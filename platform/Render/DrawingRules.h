#pragma once
// The table that chooses how a view is drawn: one entry per type of view
// content and per type of modifier, filled by the library that owns the type
// (this one for the framework's views, AVKit for the player).
//
// A new view: a file with its drawing function, and one call that adds it
// here. Registration is explicit, never a static object's side effect: the
// framework's rules are added when the table is first used, another
// library's before its first view of that type exists.
#include "Builder.h"

#include <typeindex>
#include <unordered_map>

namespace Render {

// Draws a view's content in the frame laid out for it (its level-0 layer).
using ContentDrawing = void (*)(Builder&, const GraphNode&, Rect frame);
// Draws what a modifier puts behind the view (a background); the layer is the modifier's.
using ModifierDrawing = void (*)(Builder&, Layout::Layer);

class DrawingRules {
  public:
    template <class Content> void addContent(ContentDrawing draw) { contents_[typeid(Content)] = draw; }
    template <class Modifier> void addModifier(ModifierDrawing draw) { modifiers_[typeid(Modifier)] = draw; }

    // The rule for the exact type; null when none was added.
    ContentDrawing content(const SwiftUI::ViewContent& content) const;
    ModifierDrawing modifier(const SwiftUI::ViewModifier& modifier) const;

  private:
    std::unordered_map<std::type_index, ContentDrawing> contents_;
    std::unordered_map<std::type_index, ModifierDrawing> modifiers_;
};

// The process's table, with the framework's views' rules in it.
DrawingRules& drawingRules();

} // namespace Render
