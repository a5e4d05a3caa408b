// A form's layout as text, one line a control, for tests and scripts to compare and print
// instead of checking fields one by one.
#pragma once
#include <string>

#include "ui/model/form.h"

namespace lithonote::ui {

// UTF-8. The first line describes the form; then each control in creation order, indented
// under its container, with its kind, name, bounds, tab position and what it shows; then the
// main menu, one line an item with its caption path. The focused control is marked.
std::string LayoutText(TForm& form);

// The line of the named control in a layout text (without its indent), or empty.
std::string LayoutLine(const std::string& layout, const std::string& name);

}  // namespace lithonote::ui
