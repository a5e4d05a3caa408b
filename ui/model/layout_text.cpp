/*
 * Turns a form into text in three parts: a header line for the form, one line per control, and the
 * main menu. TLayoutWriter writes the control lines as the form's controls accept it in turn, and
 * MenuLines writes the menu items recursively. Each control line starts with its kind, name and
 * position, followed by the fields of its own type. LayoutLine reads such a text back and finds a
 * line by the word that follows the kind.
 */
#include "ui/model/layout_text.h"

#include <sstream>

#include "platform/utf8.h"
#include "ui/model/string_grid.h"

namespace lithonote::ui {
namespace {

std::string Quoted(std::u16string_view text) {
    std::string quoted(1, '"');
    quoted += platform::ToUtf8(text);
    quoted += '"';
    return quoted;
}

// Lower-case names for the layout; a value outside the five listed cases gives "?".
const char* ResultName(TModalResult result) {
    switch (result) {
        case TModalResult::None:
            return "none";
        case TModalResult::Ok:
            return "ok";
        case TModalResult::Cancel:
            return "cancel";
        case TModalResult::Yes:
            return "yes";
        case TModalResult::No:
            return "no";
    }
    return "?";
}

// One stream serves every control. Each Visit writes a single control without a trailing newline,
// and the caller ends the line with Line(). The form is kept so that its ActiveControl can be
// marked as focused.
class TLayoutWriter final : public TControlVisitor {
  public:
    explicit TLayoutWriter(TForm& form) : form_(form) {}

    void Visit(TLabel& c) override {
        Head("label", c, false);
        out_ << " " << Quoted(c.Caption);
        if (c.FocusControl != nullptr) {
            out_ << " for " << platform::ToUtf8(c.FocusControl->Name);
        }
    }
    void Visit(TEdit& c) override {
        Head("edit", c, true);
        if (c.DigitsOnly) {
            out_ << " digits";
        }
        out_ << " " << Quoted(c.Text);
        Selection(c);
    }
    void Visit(TComboBox& c) override {
        // DropDownList combos are written as "list" and show no text, since only the DropDown
        // style prints its edit text after the selected index.
        Head(c.Style == TComboStyle::DropDownList ? "list" : "combo", c, true);
        out_ << " [";
        for (std::size_t i = 0; i < c.Items.size(); ++i) {
            out_ << (i == 0 ? "" : ", ") << Quoted(c.Items[i]);
        }
        out_ << "] selected " << c.ItemIndex;
        if (c.Style == TComboStyle::DropDown) {
            out_ << " " << Quoted(c.Text);
        }
    }
    void Visit(TCheckBox& c) override {
        Head("check", c, true);
        out_ << " " << Quoted(c.Caption) << (c.Checked ? " checked" : " unchecked");
    }
    void Visit(TButton& c) override {
        Head("button", c, true);
        out_ << " " << Quoted(c.Caption) << " " << ResultName(c.ModalResult);
    }
    void Visit(TPanel& c) override {
        Head("panel", c, true);
        if (!c.Caption.empty()) {
            out_ << " " << Quoted(c.Caption);
        }
    }
    void Visit(TStatusBar& c) override {
        Head("statusbar", c, false);
        // A simple status bar shows one text; otherwise each panel is written as width:text, e.g.
        // 100:"Ready".
        if (c.SimplePanel) {
            out_ << " " << Quoted(c.SimpleText);
        } else {
            for (const auto& panel : c.Panels) {
                out_ << " " << panel.Width << ":" << Quoted(panel.Text);
            }
        }
    }

    void Visit(TStringGrid& c) override {
        Head("grid", c, true);
        const TGridRect& s = c.Selection();
        // For example, "grid G 0,0 200x100 tab 0 cols 3 rows 2 fixed 1x1 cursor 1,1 selection
        // 1,1-1,1" for a fresh three-by-two grid placed at 0,0 and sized 200x100, with one fixed
        // row and column.
        out_ << " cols " << c.ColCount() << " rows " << c.RowCount() << " fixed " << c.FixedCols
             << "x" << c.FixedRows << " cursor " << c.Col() << "," << c.Row() << " selection "
             << s.Left << "," << s.Top << "-" << s.Right << "," << s.Bottom;
        if (c.RowSelect) {
            out_ << " row-select";
        }
        if (c.MouseCursor == TMouseCursor::HandPoint) {
            out_ << " hand";
        }
        // The view's first row and column, once scrolled away from the first ones.
        if (c.Scrolled()) {
            out_ << " top " << c.TopRow << " left " << c.LeftCol;
        }
        // Every row, fixed ones included, follows on its own line, indented two spaces past the
        // grid. The stored cell texts (not DisplayText) appear between bars: "  | a | b |".
        for (std::int32_t row = 0; row < c.RowCount(); ++row) {
            out_ << "\n";
            Indent(c);
            out_ << "  |";
            for (std::int32_t col = 0; col < c.ColCount(); ++col) {
                out_ << " " << platform::ToUtf8(c.Cell(col, row)) << " |";
            }
        }
    }
    void Visit(TInplaceEditor& c) override {
        Indent(c);
        out_ << "editor " << platform::ToUtf8(c.Name);
        // A closed editor prints only its name and "closed"; its cell, kind and text are written
        // only while it is open.
        if (!c.Open) {
            out_ << " closed";
            return;
        }
        const char* kinds[] = {"none", "text", "float", "combo"};
        out_ << " " << c.Cell.Col << "," << c.Cell.Row << " " << kinds[static_cast<int>(c.Kind)]
             << (form_.ActiveControl() == &c ? " focused" : "") << " " << Quoted(c.Text);
        Selection(c);
        // Where it stands, once its grid has scrolled it away from the cell's first place.
        if (c.Grid().Scrolled()) {
            out_ << " at " << c.Left << "," << c.Top << " " << c.Width << "x" << c.Height
                 << (c.Visible ? "" : " hidden");
        }
        if (c.Kind == TCellEditor::Combo) {
            out_ << " [";
            for (std::size_t i = 0; i < c.Items.size(); ++i) {
                out_ << (i == 0 ? "" : ", ") << Quoted(c.Items[i]);
            }
            out_ << "]";
        }
    }

    std::string Text() { return out_.str(); }
    void Line() { out_ << "\n"; }

  private:
    // Adds one two-space step per ancestor. A control placed directly on the form has no indent,
    // and the grid's editor, parented to the grid, sits one step deeper than the grid.
    void Indent(const TControl& c) {
        for (const TControl* p = c.Parent; p != nullptr; p = p->Parent) {
            out_ << "  ";
        }
    }
    void Head(const char* kind, TControl& c, bool sized) {
        Indent(c);
        out_ << kind << " " << platform::ToUtf8(c.Name) << " " << c.Left << "," << c.Top;
        // Kinds written with sized false (label and status bar) print a size only when it is not
        // 0x0.
        if (sized || c.Width != 0 || c.Height != 0) {
            out_ << " " << c.Width << "x" << c.Height;
        }
        if (c.TabOrder >= 0) {
            out_ << " tab " << c.TabOrder;
        }
        if (c.ImeOff) {
            out_ << " ime-off";
        }
        if (!c.Visible) {
            out_ << " hidden";
        }
        if (!c.Enabled) {
            out_ << " disabled";
        }
        if (form_.ActiveControl() == &c) {
            out_ << " focused";
        }
    }
    void Selection(const TTextState& state) {
        if (state.SelLength > 0) {
            out_ << " sel " << state.SelStart << "+" << state.SelLength;
        }
    }

    TForm& form_;
    std::ostringstream out_;
};

// Recurses depth first: each item's line is followed by its children's lines. A child's path is
// the parent's shown caption plus "/", e.g. "menu File/Open Ctrl+O". Separators print as the path
// plus "-", and hidden or disabled items are still listed, with a mark.
void MenuLines(std::ostringstream& out, const TMenuItem& item, const std::string& path) {
    for (const auto& child : item.Items()) {
        if (child->Separator) {
            out << "menu " << path << "-\n";
            continue;
        }
        const std::string caption = path + platform::ToUtf8(child->ShownCaption());
        out << "menu " << caption;
        if (const auto shortcut = child->ShownShortCut(); !shortcut.Empty()) {
            out << " " << platform::ToUtf8(ShortCutText(shortcut));
        }
        if (!child->IsVisible()) {
            out << " hidden";
        }
        if (!child->IsEnabled()) {
            out << " disabled";
        }
        out << "\n";
        MenuLines(out, *child, caption + "/");
    }
}

}  // namespace

std::string LayoutText(TForm& form) {
    std::ostringstream head;
    // Any border other than Dialog is written as sizeable, and the position is marked only for
    // OwnerFormCenter. For example: form Main "Notes" 400x300 sizeable, followed by the font name
    // and size.
    head << "form " << platform::ToUtf8(form.Name) << " " << Quoted(form.Caption) << " "
         << form.ClientWidth << "x" << form.ClientHeight
         << (form.Border == TFormBorder::Dialog ? " dialog" : " sizeable")
         << (form.Position == TFormPosition::OwnerFormCenter ? " owner-centred" : "") << " "
         << platform::ToUtf8(form.FontName) << " " << form.FontSize << "\n";
    TLayoutWriter writer(form);
    for (TControl* control : form.Controls()) {
        control->Accept(writer);
        writer.Line();
    }
    std::ostringstream menus;
    if (form.Menu != nullptr) {
        MenuLines(menus, form.Menu->Items, "");
    }
    return head.str() + writer.Text() + menus.str();
}

// Leading spaces are removed, then the word after the first space must equal name in full. For
// name "Name", the line "  edit Name 8,8 ..." matches but "edit NameEdit ..." does not. The first
// match wins, so the form's own line or a menu path such as "File/Open" can be found too. If
// nothing matches, the result is empty.
std::string LayoutLine(const std::string& layout, const std::string& name) {
    std::istringstream lines(layout);
    for (std::string line; std::getline(lines, line);) {
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos) {
            continue;
        }
        line.erase(0, start);
        const auto space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, name.size(), name) == 0 &&
            (line.size() == space + 1 + name.size() || line[space + 1 + name.size()] == ' ')) {
            return line;
        }
    }
    return {};
}

}  // namespace lithonote::ui
