/*
 * Builds the key help by joining two tables: the control table says which button sends an element
 * in the shown view, and the bindings say which inputs press that button in the layout. ForView
 * walks the first and calls Keys to look up the second for each row it keeps.
 */
#include "controller/local/KeyHelp.h"

#include <algorithm>

#include "controller/local/LocalBindings.h"
#include "controller/local/LocalControlTable.h"

namespace controller {
namespace {

void Append(std::string& keys, std::string_view more) {
    if (more.empty()) {
        return;
    }
    keys += keys.empty() ? "" : " / ";
    keys += more;
}

}  // namespace

std::string_view KeyHelp::LayoutName(LocalLayout layout) {
    switch (layout) {
        case LocalLayout::Keyboard1:
            return "Keyboard 1";
        case LocalLayout::Keyboard2:
            return "Keyboard 2";
        case LocalLayout::Gamepad:
            break;
    }
    return "Gamepad";
}

std::string KeyHelp::Keys(LocalLayout layout, LocalButton button) {
    std::string keys;
    for (const LocalBindings::Binding& binding : LocalBindings::All()) {
        if (binding.layout == layout && binding.button == button) {
            Append(keys, binding.label);
        }
    }
    return keys;
}

std::vector<KeyHelp::Entry> KeyHelp::ForView(LocalLayout layout, std::string_view shownView) {
    std::vector<Entry> entries;
    for (const LocalControlTable::Row& row : LocalControlTable::Rows()) {
        // Asking Element again drops master-only rows when the view does not show the master:
        // "view-4 blue" gets no button_lobbyBack.
        if (row.view != LocalControlTable::ViewId(shownView) ||
            LocalControlTable::Element(shownView, row.button) != row.element) {
            continue;
        }
        // Two buttons may send one element: in view-22, Keyboard 2 gets "E" from Pause and then
        // "Space" from Confirm, merged as "E / Space".
        auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&](const Entry& e) { return e.element == row.element; });
        if (entry == entries.end()) {
            // The insert may move the entries, so the iterator it returns replaces the old one.
            entry = entries.insert(entries.end(), Entry{std::string(row.element), {}});
        }
        Append(entry->keys, Keys(layout, row.button));
    }
    return entries;
}

}  // namespace controller
