/*
 * Builds the judgement table window, a grid of symbol and description columns that is loaded from
 * and stored back to a symbol comment table, with actions that read and save the table as a file.
 * EditSymbolTable drives it: Load fills the grid and sets the undo baseline, the window runs
 * modally, and only an Ok result from the apply action leads Store to write the grid into the
 * caller's table. Initialising and loading a file replace the grid and record an undo step. Saving
 * commits any open edit, stores the grid into a temporary table and writes it, carrying the chosen
 * file names between the open and save dialogs.
 */
#include "editor/text_column_table_dialog.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "common/symbol_table_file.h"
#include "util/text/string_to_int.h"

namespace lithonote {
namespace {

using ui::TModalResult;

constexpr std::int32_t kSymbolCol = 1;
constexpr std::int32_t kCommentCol = 2;

// Returns an owned copy, so the result can be assigned back over the string it was trimmed from.
std::u16string Trimmed(std::u16string_view text) {
    return std::u16string(TrimControls(text));
}

// The file's name goes to the dialog, its folder to the dialog's initial folder; a name without
// a folder keeps the folder the dialog had.
void PointAt(ui::TFileDialog& dialog, const std::filesystem::path& file,
             const std::u16string& folder_otherwise) {
    dialog.FileName = file.filename().u16string();
    // For example, "tables/a.lnjudge" gives FileName "a.lnjudge" and InitialDir "tables", while a
    // bare "a.lnjudge" gives InitialDir folder_otherwise.
    dialog.InitialDir = file.has_parent_path() ? file.parent_path().u16string() : folder_otherwise;
}

}  // namespace

// The open dialog requires an existing file; the save dialog asks before overwriting and requires
// an existing folder.
TTextColumnTableDialog::TTextColumnTableDialog(const ui::TForm& owner)
    : ui::TForm(owner.OwnerWindow),
      TableSheet(u"TableSheet", 3, 2),
      TableMainMenu(u"TableMainMenu"),
      TablePopupMenu(u"TablePopupMenu"),
      OpenTableDialog{.Kind = ui::TFileDialogKind::Open,
                      .Name = u"OpenTableDialog",
                      .Filter = kSymbolTableFileFilter,
                      .DefaultExt = kSymbolTableFileExtension,
                      .Options = ui::kFileMustExist | ui::kHideReadOnly | ui::kEnableSizing},
      SaveTableDialog{.Kind = ui::TFileDialogKind::Save,
                      .Name = u"SaveTableDialog",
                      .Filter = kSymbolTableFileFilter,
                      .DefaultExt = kSymbolTableFileExtension,
                      .Options = ui::kOverwritePrompt | ui::kPathMustExist | ui::kHideReadOnly |
                                 ui::kEnableSizing},
      Commands(*this),
      mNew(u"mNew", u"初期化(&N)"),
      mfLoad(u"mfLoad", u"判定表の読み込み(&L)"),
      mfSave(u"mfSave", u"判定表の保存(&S)"),
      mfApplyClose(u"mfApplyClose", u"判定表を更新して閉じる(&A)"),
      mfCancelClose(u"mfCancelClose", u"キャンセルして閉じる(&C)") {
    Name = u"TextColumnTableDialog";
    Caption = u"判定表編集画面";
    ClientWidth = 501;
    ClientHeight = 238;
    Border = ui::TFormBorder::SizeableToolWindow;
    Position = ui::TFormPosition::OwnerFormCenter;

    TableSheet.Align = ui::TAlign::Client;
    TableSheet.ColWidths = {20, 87, 374};
    TableSheet.SetCell(kSymbolCol, 0, u"記号");
    TableSheet.SetCell(kCommentCol, 0, u"説明");
    Commands.Attach(TableSheet, TablePopupMenu, TDeleteRowPlace::Last);
    TableSheet.DefaultEditor = ui::TCellEditor::Text;
    TableSheet.ActiveCellFont.Bold = true;
    TableSheet.DefaultAlignment = ui::THorizontalAlign::Left;
    // Every edit is accepted. The text is trimmed first, and the trimmed value is what undo
    // records.
    TableSheet.OnCellValidate = [this](ui::TStringGrid& grid, ui::TGridCoord cell,
                                       std::u16string& value, bool& valid) {
        value = Trimmed(value);
        valid = true;
        Commands.RecordCellEdit(grid, cell, value);
    };
    // Fixed columns keep the grid's colour, and the description and symbol columns each alternate
    // their own pair of colours by row.
    TableSheet.OnGetCellColour = [](ui::TStringGrid& grid, ui::TGridCoord cell,
                                    ui::TColour& brush) {
        if (cell.Col < grid.FixedCols) {
            return;
        }
        if (cell.Col == kCommentCol) {
            SetBandColor(grid, cell.Row, brush, 0xF8F8F8, 0xFEFEFE);
        } else {
            SetBandColor(grid, cell.Row, brush, 0xE8F8F8, 0xF8FFFF);
        }
    };
    Register(TableSheet);

    for (ui::TAction* action : {&mNew, &mfLoad, &mfSave, &mfApplyClose, &mfCancelClose}) {
        Actions.Add(*action);
    }
    mNew.OnExecute = [this](ui::TAction&) { Initialise(); };
    mfLoad.OnExecute = [this](ui::TAction&) { LoadFile(); };
    mfSave.OnExecute = [this](ui::TAction&) { SaveFile(); };
    mfApplyClose.OnExecute = [this](ui::TAction&) {
        // A text still in the open editor counts as typed: it goes through the cell check.
        TableSheet.CommitEdit();
        CloseWith(TModalResult::Ok);
    };
    // Cancel skips CommitEdit, so open text is not validated; EditSymbolTable then leaves the
    // caller's table alone.
    mfCancelClose.OnExecute = [this](ui::TAction&) { CloseWith(TModalResult::Cancel); };

    ui::TMenuItem& file = TableMainMenu.Items.Add(u"ファイル(&F)", u"mFile");
    file.Add(mNew);
    file.Add(mfLoad);
    file.Add(mfSave);
    file.AddSeparator();
    file.Add(mfApplyClose);
    file.Add(mfCancelClose);
    Commands.AddEditMenu(TableMainMenu);
    Menu = &TableMainMenu;
}

// The baseline is taken after Fill, so undo returns to the loaded rows rather than to an empty
// grid.
void TTextColumnTableDialog::Load(const TtcSymbolCommentTable& table) {
    Fill(table);
    Commands.Baseline(TableSheet);
}

void TTextColumnTableDialog::Fill(const TtcSymbolCommentTable& table) {
    ui::TStringGrid& grid = TableSheet;
    // An empty table still leaves one empty data row to type into.
    if (table.RowCount() == 0) {
        ResetRows(grid, 1);
    } else {
        // The count is clamped so that FixedRows plus rows fits in int32. With FixedRows 1, at
        // most 2147483646 rows are shown and the rest of the table is not shown.
        const auto rows = static_cast<std::int32_t>(std::min<std::size_t>(
            table.RowCount(),
            static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - grid.FixedRows)));
        grid.SetRowCount(grid.FixedRows + rows);
        for (std::int32_t i = 0; i < rows; ++i) {
            const TtcSymbolComment& source = table.Row(static_cast<std::size_t>(i));
            grid.SetCell(kSymbolCol, grid.FixedRows + i, source.Symbol);
            grid.SetCell(kCommentCol, grid.FixedRows + i, source.Comment);
        }
    }
    // Fewer rows may have closed the editor of a grid that is always in edit mode.
    if (grid.AlwaysShowEditor && !grid.Editing() && ActiveControl() == &grid) {
        grid.ShowEditor();
    }
}

void TTextColumnTableDialog::Store(TtcSymbolCommentTable& table) const {
    const ui::TStringGrid& grid = TableSheet;
    // The old rows are cleared first, so a grid of empty rows yields an empty table.
    table.Rows.clear();
    for (std::int32_t row = grid.FixedRows; row < grid.RowCount(); ++row) {
        if (!RowHasText(grid, row)) {
            continue;
        }
        TtcSymbolComment& stored = table.AddRow();
        stored.Symbol = Trimmed(grid.Cell(kSymbolCol, row));
        stored.Comment = Trimmed(grid.Cell(kCommentCol, row));
    }
}

// Nothing changes unless the person answers Yes.
void TTextColumnTableDialog::Initialise() {
    if (ShowMessage(kInitialiseSymbolTableQuestion, u"", platform::MessageBoxKind::Confirmation) !=
        platform::MessageBoxResult::Yes) {
        return;
    }
    Fill(TtcSymbolCommentTable());
    // An undo step, so that undo can bring the rows back and later edits are recorded against
    // the grid as it is now.
    Commands.RecordChange(TableSheet);
}

void TTextColumnTableDialog::LoadFile() {
    // A cancelled open dialog leaves the grid as it is.
    if (!Execute(OpenTableDialog)) {
        return;
    }
    TtcSymbolCommentTable table;
    if (!LoadSymbolTableFile(std::filesystem::path(OpenTableDialog.FileName), table)) {
        // Rows read before a failure are dropped, so a failed read shows the grid as empty (one
        // blank row) rather than partly filled.
        table.Rows.clear();
        ShowMessage(kSymbolTableLoadFailedMessage, u"", platform::MessageBoxKind::Error);
    }
    Fill(table);
    // Also after a failed read, which empties the grid: undo brings the rows back.
    Commands.RecordChange(TableSheet);
}

void TTextColumnTableDialog::SaveFile() {
    // The open editor's text is committed first, so it is trimmed and recorded like any edit
    // before Store reads the grid.
    TableSheet.CommitEdit();
    TtcSymbolCommentTable table;
    Store(table);
    // Once a file has been opened, the save dialog starts at that file's name and folder.
    if (!OpenTableDialog.FileName.empty()) {
        PointAt(SaveTableDialog, std::filesystem::path(OpenTableDialog.FileName),
                OpenTableDialog.InitialDir);
    }
    if (!Execute(SaveTableDialog)) {
        return;
    }
    const std::filesystem::path saved(SaveTableDialog.FileName);
    if (!SaveSymbolTableFile(saved, table)) {
        ShowMessage(kSymbolTableSaveFailedMessage, u"", platform::MessageBoxKind::Error);
        return;
    }
    // Only a successful save does this, so the next load offers the saved file.
    PointAt(OpenTableDialog, saved, SaveTableDialog.InitialDir);
}

void TTextColumnTableDialog::CloseWith(TModalResult result) {
    // ModalResult is set before Close, so ShowModal returns it.
    ModalResult = result;
    Close();
}

bool EditSymbolTable(const ui::TForm& owner, TtcSymbolCommentTable& table) {
    // The dialog lives on the stack for one call, so its grid, undo history and chosen file names
    // last only for this edit.
    TTextColumnTableDialog dialog(owner);
    dialog.Load(table);
    if (dialog.ShowModal(owner.Presenter()) != TModalResult::Ok) {
        return false;
    }
    // Store runs only on Ok and replaces the table's rows; for any other result, the caller's
    // table is untouched.
    dialog.Store(table);
    return true;
}

}  // namespace lithonote
