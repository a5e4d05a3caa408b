#include "editor/text_column_editor_dialog.h"

#include <algorithm>

#include "common/depth.h"
#include "util/text/string_to_int.h"

namespace lithonote {
namespace {

using ui::TEditCommand;
using ui::TKey;
using ui::TShiftState;

constexpr std::int32_t kDepthColumn = 1;
constexpr std::int32_t kSymbolColumn = 2;
constexpr char16_t kCategory[] = u"編集";

// Band colours of the data rows, Windows colour numbers (0x00BBGGRR).
constexpr ui::TColour kDepthEven = 0xD0E8F0;
constexpr ui::TColour kDepthOdd = 0xF8FEFF;
constexpr ui::TColour kSymbolEven = 0xE8F8F8;
constexpr ui::TColour kSymbolOdd = 0xF8FFFF;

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
      mfClose(u"mfClose", u"閉じる(&C)"),
      EditorCut(u"EditorCut", u"切り取り(&T)", {ui::LetterKey(u'X'), TShiftState::Ctrl}),
      EditorCopy(u"EditorCopy", u"コピー(&C)", {ui::LetterKey(u'C'), TShiftState::Ctrl}),
      EditorPaste(u"EditorPaste", u"貼り付け(&P)", {ui::LetterKey(u'V'), TShiftState::Ctrl}),
      EditorDelete(u"EditorDelete", u"削除(&D)", {TKey::Delete, TShiftState::None}),
      EditorUndo(u"EditorUndo", u"元に戻す(&U)", {ui::LetterKey(u'Z'), TShiftState::Ctrl}),
      EditorInsertRow(u"EditorInsertRow", u"行挿入"),
      EditorCopyRow(u"EditorCopyRow", u"行コピー"),
      EditorDeleteRow(u"EditorDeleteRow", u"行削除"),
      EditorInsertPasteRow(u"EditorInsertPasteRow", u"コピーした行の挿入"),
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
    SetUpCommands();
    Menu = &EditorMainMenu;

    // Closing writes back first; the window then goes, and the next open makes a new one.
    OnClose = [this](ui::TForm&, ui::TCloseAction& action) {
        WriteBack();
        action = ui::TCloseAction::Free;
    };
    OnShow = [this](ui::TForm&) { SetFocus(&DataSheet); };
    UndoSet.AddGrid(DataSheet);
}

TTextColumnEditorDialog::~TTextColumnEditorDialog() = default;

void TTextColumnEditorDialog::SetUpGrid() {
    ui::TStringGrid& grid = DataSheet;
    grid.ColWidths = {20, 89, 95};
    grid.HeaderRowHeight = 22;
    grid.SetCell(kDepthColumn, 0, u"下端深度");
    grid.SetCell(kSymbolColumn, 0, u"記号");
    grid.AlwaysShowEditor = true;
    grid.TabMovesCells = true;
    grid.AllowCtrlEnter = false;
    grid.AppendRowOnArrowDown = true;
    grid.SelectAllOnTopLeftClick = true;
    grid.DefaultAlignment = ui::THorizontalAlign::Centre;
    grid.Font = {u"MS UI Gothic", 13, false};
    grid.HeaderFont = {u"MS UI Gothic", 13, true};
    grid.ActiveCellFont = grid.Font;
    grid.GridLineColour = 0xABABAB;
    grid.ActiveCellColour = 0xF3F3F3;
    grid.SelectionColour = 0xDAA026;
    grid.SelectionTextColour = 0xFFFFFF;
    grid.PopupMenu = &EditorPopupMenu;
    GridOperations.EnterMode = 1;

    TOstrelAdvStringGrid& ops = GridOperations;
    grid.OnEnter = [&ops](ui::TControl& c) { ops.Enter(c); };
    grid.OnExit = [&ops](ui::TControl& c) { ops.Exit(c); };
    grid.OnMouseMove = [this](ui::TControl& c, const ui::TInputEvent& e) {
        GridOperations.MouseMove(c, e);
        ShowRowCommands(GridOperations.OverRowHeader);
    };
    grid.OnMouseUp = [&ops](ui::TControl& c, const ui::TInputEvent& e) { ops.MouseUp(c, e); };
    grid.OnClick = [&ops](ui::TControl& c) { ops.Click(c); };
    grid.OnKeyDown = [&ops](ui::TControl& c, TKey& key, TShiftState shift) {
        ops.KeyDown(c, key, shift, false);
    };
    grid.OnKeyPress = [&ops](ui::TControl& c, char16_t& key) { ops.KeyPress(c, key); };
    grid.OnClipboardPaste = [&ops](ui::TStringGrid& g, const ui::TGridRect& pasted) {
        ops.ClipboardPasteDone(g, pasted);
    };
    grid.OnSelectCell = [&ops](ui::TStringGrid& g, std::int32_t col, std::int32_t row, bool&) {
        ops.SelectCell(g, col, row);
    };
    grid.OnGetAlignment = [&ops](ui::TStringGrid& g, std::int32_t row, std::int32_t col,
                                 ui::THorizontalAlign& h,
                                 ui::TVerticalAlign& v) { ops.GetAlignment(g, row, col, h, v); };
    grid.OnAutoAddRow = [](ui::TStringGrid&, std::int32_t) {};
    grid.OnGridHint = [](ui::TStringGrid&, std::int32_t, std::int32_t, std::u16string&) {};
    grid.OnCellValidate = [this](ui::TStringGrid&, std::int32_t col, std::int32_t row,
                                 std::u16string& value,
                                 bool& valid) { CheckCell(col, row, value, valid); };
    grid.OnGetEditorType = [](ui::TStringGrid& g, std::int32_t col, std::int32_t row,
                              ui::TCellEditor& editor) {
        if (row >= g.FixedRows && col >= g.FixedCols) {
            editor = col == kDepthColumn    ? ui::TCellEditor::Float
                     : col == kSymbolColumn ? ui::TCellEditor::Combo
                                            : ui::TCellEditor::None;
        }
    };
    grid.OnGetEditorProp = [this](ui::TStringGrid& g, std::int32_t col, std::int32_t row,
                                  ui::TInplaceEditor&) {
        if (col == kSymbolColumn && row >= g.FixedRows) {
            SetComboItems(g, *SymbolList);
        }
    };
    grid.OnGetFloatFormat = [](ui::TStringGrid&, std::int32_t col, std::int32_t, bool& is_float,
                               std::u16string& format) {
        is_float = col == kDepthColumn;
        if (is_float) {
            format = u"0.00";
        }
    };
    grid.OnGetCellColour = [](ui::TStringGrid& g, std::int32_t row, std::int32_t col,
                              ui::TColour& brush) {
        if (col == 0) {
            return;
        }
        const bool depth = col == kDepthColumn;
        SetBandColor(g, row, brush, depth ? kDepthEven : kSymbolEven,
                     depth ? kDepthOdd : kSymbolOdd);
    };
}

void TTextColumnEditorDialog::SetUpCommands() {
    EditorCut.Hint = u"切り取り|選択部分を切り取ってクリップボードに入れます";
    EditorCopy.Hint = u"コピー|選択部分をコピーしてクリップボードに入れます";
    EditorPaste.Hint = u"貼り付け|クリップボードの内容を挿入します";
    EditorDelete.Hint = u"削除|選択部分を消去します";
    EditorUndo.Hint = u"元に戻す|直前の操作を元に戻します";
    for (ui::TAction* action : {&mfClose, &EditorCut, &EditorCopy, &EditorPaste, &EditorDelete,
                                &EditorUndo, &EditorInsertRow, &EditorCopyRow, &EditorDeleteRow,
                                &EditorInsertPasteRow, &msSetupTable}) {
        action->Category = kCategory;
        Actions.Add(*action);
    }

    mfClose.OnExecute = [this](ui::TAction&) { Close(); };
    EditorCut.OnExecute = [this](ui::TAction&) { CutCopyPasteDelete(TEditCommand::Cut); };
    EditorCopy.OnExecute = [this](ui::TAction&) { CutCopyPasteDelete(TEditCommand::Copy); };
    EditorPaste.OnExecute = [this](ui::TAction&) { CutCopyPasteDelete(TEditCommand::Paste); };
    EditorDelete.OnExecute = [this](ui::TAction&) { CutCopyPasteDelete(TEditCommand::Delete); };
    EditorUndo.OnExecute = [this](ui::TAction&) {
        if (ui::TStringGrid* grid = GridOfControl(ActiveControl())) {
            if (TOstrelAdvStringGridUndoSet* set = UndoSetOfGrid(*grid)) {
                set->History().Undo();
            }
        }
    };
    EditorInsertRow.OnExecute = [this](ui::TAction&) {
        TRowRect rows;
        RecordRows(GridOperations.InsertRows(ActiveControl(), rows), rows, true);
    };
    EditorDeleteRow.OnExecute = [this](ui::TAction&) {
        TRowRect rows;
        RecordRows(GridOperations.DeleteRows(ActiveControl(), rows), rows, false);
    };
    EditorCopyRow.OnExecute = [this](ui::TAction&) {
        TRowRect rows;
        GridOperations.CopyRows(ActiveControl(), rows);
    };
    EditorInsertPasteRow.OnExecute = [this](ui::TAction&) {
        TRowRect rows;
        RecordRows(GridOperations.InsertPastedRows(ActiveControl(), rows), rows, true);
    };
    msSetupTable.OnExecute = [this](ui::TAction&) {
        if (EditTable && EditTable(*this, working_copy_.SymbolTable)) {
            FillSymbolList(working_copy_.SymbolTable);
        }
    };

    auto& file = EditorMainMenu.Items.Add(u"ファイル(&F)", u"mFile");
    file.Add(mfClose, u"mfClose");
    auto& edit = EditorMainMenu.Items.Add(u"編集(&E)", u"mEdit");
    edit.Add(EditorCut);
    edit.Add(EditorCopy);
    edit.Add(EditorPaste);
    edit.Add(EditorDelete);
    edit.AddSeparator();
    edit.Add(EditorUndo);
    auto& setting = EditorMainMenu.Items.Add(u"設定(&S)", u"mSetting");
    setting.Add(msSetupTable, u"msSetupTable");

    ui::TMenuItem& popup = EditorPopupMenu.Items;
    cell_items_ = {&popup.Add(EditorCut), &popup.Add(EditorCopy), &popup.Add(EditorPaste)};
    popup.Add(EditorDelete);
    row_items_ = {&popup.Add(EditorInsertRow), &popup.Add(EditorCopyRow),
                  &popup.Add(EditorDeleteRow), &popup.Add(EditorInsertPasteRow)};
    popup.AddSeparator();
    cell_items_.push_back(&popup.Add(EditorUndo));
    ShowRowCommands(false);
}

void TTextColumnEditorDialog::ShowRowCommands(bool rows) {
    for (ui::TMenuItem* item : cell_items_) {
        item->Visible = !rows;
    }
    for (ui::TMenuItem* item : row_items_) {
        item->Visible = rows;
    }
}

void TTextColumnEditorDialog::CutCopyPasteDelete(TEditCommand command) {
    ui::TControl* focused = ActiveControl();
    if (focused == nullptr) {
        return;
    }
    ui::TStringGrid* grid = nullptr;
    switch (command) {
        case TEditCommand::Cut:
            grid = GridOperations.CutSelection(focused);
            break;
        case TEditCommand::Copy:
            grid = GridOperations.CopySelection(focused);
            break;
        case TEditCommand::Paste:
            grid = GridOperations.PasteSelection(focused);
            break;
        case TEditCommand::Delete:
            grid = GridOperations.DeleteSelection(focused);
            break;
        case TEditCommand::SelectAll:
            break;
    }
    if (grid == nullptr) {
        // Not a grid: the control's own behaviour, as the platform's edit messages give it.
        if (command == TEditCommand::Delete) {
            focused->KeyDown(TKey::Delete, TShiftState::None);
        } else {
            focused->EditCommand(command);
        }
        return;
    }
    if (command != TEditCommand::Copy && !grid->Editing()) {
        if (TOstrelAdvStringGridUndoSet* set = UndoSetOfGrid(*grid)) {
            set->Manager()->RecordChange(grid);
        }
    }
}

void TTextColumnEditorDialog::RecordRows(ui::TStringGrid* grid, const TRowRect& rows,
                                         bool inserted) {
    TOstrelAdvStringGridUndoSet* set = grid != nullptr ? UndoSetOfGrid(*grid) : nullptr;
    if (set == nullptr) {
        return;
    }
    if (inserted) {
        set->Manager()->RecordRowsInserted(*grid, rows);
    } else {
        set->Manager()->RecordRowsDeleted(*grid, rows);
    }
}

void TTextColumnEditorDialog::CheckCell(std::int32_t col, std::int32_t row, std::u16string& value,
                                        bool& valid) {
    const std::u16string entry = GridOperations.EntryText;
    const std::u16string text = Trimmed(value);
    if (col == kDepthColumn) {
        if (text.empty()) {
            value = text;
        } else {
            TDepth depth;
            bool accepted = IsDecimalText(text);
            if (accepted) {
                try {
                    depth.SetText(text);
                } catch (const EConvertError&) {
                    accepted = false;
                }
            }
            accepted = accepted && !depth.IsNull() && depth.ScaledValue >= 0;
            if (!accepted) {
                value = entry;
                valid = false;
                return;
            }
            value = depth.GetText();
        }
    } else if (col == kSymbolColumn) {
        value = text;
        valid = true;
    }
    if (valid) {
        if (TOstrelAdvStringGridUndoSet* set = UndoSetOfGrid(DataSheet)) {
            set->Manager()->RecordCellEdit(DataSheet, col, row, value);
        }
    }
}

void TTextColumnEditorDialog::FillSymbolList(const TtcSymbolCommentTable& table) {
    SymbolList->clear();
    for (const auto& row : table.Rows) {
        SymbolList->push_back(row.Symbol);
    }
    // An open drop-down offers the new list at once.
    if (DataSheet.Editing() && DataSheet.Editor.Kind == ui::TCellEditor::Combo) {
        SetComboItems(DataSheet, *SymbolList);
    }
}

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
    // The cell under the cursor now holds the loaded text: a rejected edit returns to it.
    GridOperations.EntryText = DataSheet.Cell(DataSheet.Col(), DataSheet.Row());
    UndoSet.AddGrid(DataSheet);
}

void TTextColumnEditorDialog::WriteBack() {
    // An edit still open is part of what the person wrote.
    if (DataSheet.Editing()) {
        const bool focused = ActiveControl() == &DataSheet.Editor;
        DataSheet.EndEdit();
        if (focused) {
            DataSheet.ShowEditor();
        }
    }
    std::vector<TDepthTextObject> rows;
    for (std::int32_t row = DataSheet.FixedRows; row < DataSheet.RowCount(); ++row) {
        if (!RowHasText(DataSheet, row)) {
            continue;
        }
        TDepthTextObject& made = rows.emplace_back();
        made.Text = Trimmed(DataSheet.Cell(kSymbolColumn, row));
        const std::u16string depth = Trimmed(DataSheet.Cell(kDepthColumn, row));
        if (depth.empty() || !IsDecimalText(depth)) {
            made.Depth.SetNull();
        } else {
            try {
                made.Depth.SetText(depth);
            } catch (const EConvertError&) {
                made.Depth.SetNull();
            }
        }
    }
    std::stable_sort(rows.begin(), rows.end());
    working_copy_.Header = HeaderNameEdit.Text;
    working_copy_.ClearRows();
    for (auto& row : rows) {
        working_copy_.AddRow() = std::move(row);
    }
    if (hand_to_host_) {
        hand_to_host_();
    }
}

}  // namespace lithonote
