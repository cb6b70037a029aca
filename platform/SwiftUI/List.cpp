/*
 * Builds a List whose children are its rows. Its dump always reports the default style and a null
 * selection.
 */
#include "List.h"

namespace SwiftUI {

void ListContent::dump(nlohmann::json& out) const {
    out["style"] = "DefaultListStyle";
    out["selection"] = nullptr;
}

List::List(ViewList rows) : View("List", std::make_shared<ListContent>(), std::move(rows)) {}

} // namespace SwiftUI
