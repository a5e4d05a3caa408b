/*
 * Builds the text column editor window around a grid with a depth column and a symbol column, and
 * moves data between that grid and the working copy. Load fills the header edit, the symbol
 * drop-down list and the rows, then sets the undo baseline. Each cell edit passes through
 * CheckCell, which normalises the text and records accepted edits with the commands object.
 * WriteBack runs on close: it commits any open edit, collects the non-empty rows sorted, replaces
 * the working copy's rows and calls the host callback. The judgement table action edits the
 * working copy's symbol table through EditTable and refreshes the drop-down when the table is
 * applied.
 */
#include "editor/text_column_editor_dialog.h"

#include <algorithm>

#include "common/depth.h"
#include "util/text/string_to_int.h"

namespace lithonote {
namespace {

using ui::TEditCommand;
using ui::TKey;
using ui::TShiftState;

// Column 0 gets no band colour and no cell editor.
constexpr std::int32_t kDepthColumn = 1;
constexpr std::int32_t kSymbolColumn = 2;

// Band colours of the data rows, Windows colour numbers (0x00BBGGRR).
constexpr ui::TColour kDepthEven = 0xD0E8F0;
constexpr ui::TColour kDepthOdd = 0xF8FEFF;
constexpr ui::TColour kSymbolEven = 0xE8F8F8;
constexpr ui::TColour kSymbolOdd = 0xF8FFFF;

// Returns an owned copy of TrimControls' result, so the caller can assign it over the very string
// the view was taken from.
std::u16string Trimmed(std::u16string_view text) {
    return std::u16string(TrimControls(text));
}

}  // namespace

TTextColumnEditorDialog::TTextColumnEditorDialog(void* owner_window, TTextColumnData& working_copy,
                                                 std::function<void()> hand_to_host)
    : ui::TForm(owner_window),
      HeaderPanel(u"HeaderPanel", 0, 0, 0, 41),
      HeaderNameLabel(u"HeaderNameLabel", 8, 13, u"項目名称"),
      HeaderNameEdit(u"HeaderNameEdit", 64, 10, 155),
      DataSheet(u"DataSheet", 3, 2),
      EditorStatusBar(u"EditorStatusBar"),
      EditorMainMenu(u"EditorMainMenu"),
      EditorPopupMenu(u"EditorPopupMenu"),
      Commands(*this),
      mfClose(u"mfClose", u"閉じる(&C)"),
      msSetupTable(u"msSetupTable", u"判定表の設定"),
      SymbolList(std::make_shared<std::vector<std::u16string>>()),
      working_copy_(working_copy),
      hand_to_host_(std::move(hand_to_host)) {
    Name = u"TextColumnEditorDialog";
    Caption = kEditorCaption;
    ClientWidth = 234;
    ClientHeight = 288;
    Border = ui::TFormBorder::SizeableToolWindow;
    Position = ui::TFormPosition::OwnerFormCenter;

    HeaderPanel.Align = ui::TAlign::Top;
    HeaderPanel.TabOrder = 0;
    HeaderNameLabel.FocusControl = &HeaderNameEdit;
    HeaderNameEdit.TabOrder = 0;
    DataSheet.Align = ui::TAlign::Client;
    DataSheet.TabOrder = 1;
    Register(HeaderPanel);
    Register(HeaderNameLabel, &HeaderPanel);
    Register(HeaderNameEdit, &HeaderPanel);
    Register(DataSheet);
    Register(EditorStatusBar);
    SetUpGrid();
    SetUpMenus();
    Menu = &EditorMainMenu;

    // Closing writes back first; the window then goes, and the next open makes a new one.
    OnClose = [this](ui::TForm&, ui::TCloseAction& action) {
        WriteBack();
        action = ui::TCloseAction::Free;
    };
    // Focus goes to the grid each time the window is shown, even though the header panel comes
    // first in tab order.
    OnShow = [this](ui::TForm&) { SetFocus(&DataSheet); };
}

TTextColumnEditorDialog::~TTextColumnEditorDialog() = default;

void TTextColumnEditorDialog::SetUpGrid() {
    ui::TStringGrid& grid = DataSheet;
    grid.ColWidths = {20, 89, 95};
    grid.SetCell(kDepthColumn, 0, u"下端深度");
    grid.SetCell(kSymbolColumn, 0, u"記号");
    Commands.Attach(grid, EditorPopupMenu, TDeleteRowPlace::BeforeInsertPasted);
    grid.DefaultAlignment = ui::THorizontalAlign::Centre;
    grid.HeaderFont.Bold = true;
    grid.OnCellValidate = [this](ui::TStringGrid&, ui::TGridCoord cell, std::u16string& value,
                                 bool& valid) { CheckCell(cell, value, valid); };
    // Only data cells get an editor: depth cells get a float editor and symbol cells get a
    // drop-down. Fixed cells are left with whatever value the grid passed in.
    grid.OnGetEditorType = [](ui::TStringGrid& g, ui::TGridCoord cell, ui::TCellEditor& editor) {
        if (cell.Row >= g.FixedRows && cell.Col >= g.FixedCols) {
            editor = cell.Col == kDepthColumn    ? ui::TCellEditor::Float
                     : cell.Col == kSymbolColumn ? ui::TCellEditor::Combo
                                                 : ui::TCellEditor::None;
        }
    };
    // The drop-down is refilled from SymbolList each time a symbol cell editor is prepared, so it
    // always offers the current table.
    grid.OnGetEditorProp = [this](ui::TStringGrid& g, ui::TGridCoord cell, ui::TInplaceEditor&) {
        if (cell.Col == kSymbolColumn && cell.Row >= g.FixedRows) {
            SetComboItems(g, *SymbolList);
        }
    };
    // Depth cells use the pattern 0.00, so 1.5 is shown as 1.50.
    grid.OnGetFloatFormat = [](ui::TStringGrid&, ui::TGridCoord cell, bool& is_float,
                               std::u16string& format) {
        is_float = cell.Col == kDepthColumn;
        if (is_float) {
            format = u"0.00";
        }
    };
    grid.OnGetCellColour = [](ui::TStringGrid& g, ui::TGridCoord cell, ui::TColour& brush) {
        if (cell.Col == 0) {
            return;
        }
        const bool depth = cell.Col == kDepthColumn;
        SetBandColor(g, cell.Row, brush, depth ? kDepthEven : kSymbolEven,
                     depth ? kDepthOdd : kSymbolOdd);
    };
}

void TTextColumnEditorDialog::SetUpMenus() {
    for (ui::TAction* action : {&mfClose, &msSetupTable}) {
        action->Category = kEditCommandCategory;
        Actions.Add(*action);
    }
    mfClose.OnExecute = [this](ui::TAction&) { Close(); };
    msSetupTable.OnExecute = [this](ui::TAction&) {
        if (EditTable && EditTable(*this, working_copy_.SymbolTable)) {
            FillSymbolList(working_copy_.SymbolTable);
        }
    };

    auto& file = EditorMainMenu.Items.Add(u"ファイル(&F)", u"mFile");
    file.Add(mfClose, u"mfClose");
    Commands.AddEditMenu(EditorMainMenu);
    auto& setting = EditorMainMenu.Items.Add(u"設定(&S)", u"mSetting");
    setting.Add(msSetupTable, u"msSetupTable");
}

// A typed "-1" in the depth column parses but has a negative ScaledValue, so it is rejected and
// the cell gets EntryText back. Text that does not parse is treated the same way. An empty depth
// is accepted as empty. Symbol text is always accepted once trimmed. Where the code does not
// assign valid, it keeps the value the grid passed in.
void TTextColumnEditorDialog::CheckCell(ui::TGridCoord cell, std::u16string& value, bool& valid) {
    const std::u16string entry = Commands.Operations().EntryText();
    const std::u16string text = Trimmed(value);
    if (cell.Col == kDepthColumn) {
        if (text.empty()) {
            value = text;
        } else {
            const TDepth depth = TryParseDepth(text);
            if (depth.IsNull() || depth.ScaledValue < 0) {
                value = entry;
                valid = false;
                return;
            }
            // An accepted depth is rewritten in the depth's own text form, not kept as typed.
            value = depth.GetText();
        }
    } else if (cell.Col == kSymbolColumn) {
        value = text;
        valid = true;
    }
    // Only accepted values are recorded for undo, and they are recorded in their normalised form.
    if (valid) {
        Commands.RecordCellEdit(DataSheet, cell, value);
    }
}

void TTextColumnEditorDialog::FillSymbolList(const TtcSymbolCommentTable& table) {
    // The vector is cleared and refilled in place rather than replaced, because the shared pointer
    // may be held elsewhere. Duplicate and empty symbols are kept, in table order.
    SymbolList->clear();
    for (const auto& row : table.Rows) {
        SymbolList->push_back(row.Symbol);
    }
    // An open drop-down offers the new list at once.
    if (DataSheet.Editing() && DataSheet.Editor.Kind == ui::TCellEditor::Combo) {
        SetComboItems(DataSheet, *SymbolList);
    }
}

// An empty working copy still shows one empty data row to type into. Otherwise the rows are placed
// in working-copy order from FixedRows down. The baseline is taken last, so undo returns to the
// fully filled grid.
void TTextColumnEditorDialog::Load() {
    HeaderNameEdit.SetText(working_copy_.Header);
    FillSymbolList(working_copy_.SymbolTable);
    if (working_copy_.Rows.empty()) {
        ResetRows(DataSheet, 1);
    } else {
        ResetRows(DataSheet, static_cast<std::int32_t>(working_copy_.Rows.size()));
        for (std::size_t i = 0; i < working_copy_.Rows.size(); ++i) {
            const TDepthTextObject& row = working_copy_.Rows[i];
            const auto grid_row = DataSheet.FixedRows + static_cast<std::int32_t>(i);
            DataSheet.SetCell(kDepthColumn, grid_row, row.Depth.GetText());
            DataSheet.SetCell(kSymbolColumn, grid_row, row.Text);
        }
    }
    Commands.Baseline(DataSheet);
}

void TTextColumnEditorDialog::WriteBack() {
    // An edit still open is part of what the person wrote.
    if (DataSheet.Editing()) {
        // EndEdit commits the open text. If the editor had focus, it is reopened, so typing can
        // continue when WriteBack runs while the window stays open.
        const bool focused = ActiveControl() == &DataSheet.Editor;
        DataSheet.EndEdit();
        if (focused) {
            DataSheet.ShowEditor();
        }
    }
    std::vector<TDepthTextObject> rows;
    // Rows without text are skipped. A row that has a symbol but an empty or unparsable depth is
    // still kept, with whatever depth TryParseDepth returns for that text.
    for (std::int32_t row = DataSheet.FixedRows; row < DataSheet.RowCount(); ++row) {
        if (!RowHasText(DataSheet, row)) {
            continue;
        }
        TDepthTextObject& made = rows.emplace_back();
        made.Text = Trimmed(DataSheet.Cell(kSymbolColumn, row));
        made.Depth = TryParseDepth(Trimmed(DataSheet.Cell(kDepthColumn, row)));
    }
    // A stable sort keeps equal rows in grid order; for example, two rows at the same depth stay
    // top to bottom. The order itself comes from TDepthTextObject's comparison.
    std::stable_sort(rows.begin(), rows.end());
    working_copy_.Header = HeaderNameEdit.Text;
    // The working copy is cleared only after every grid cell has been read.
    working_copy_.ClearRows();
    for (auto& row : rows) {
        working_copy_.AddRow() = std::move(row);
    }
    // The host callback sees the rebuilt working copy; an empty function is skipped.
    if (hand_to_host_) {
        hand_to_host_();
    }
}

}  // namespace lithonote
