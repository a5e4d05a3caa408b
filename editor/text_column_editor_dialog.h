// The editor add-on's window: the item name of the text column and its rows (bottom depth and
// symbol) in a grid, with clipboard and row commands, undo, and the judgement table window.
// It edits the add-on's working copy: filled from it each time it is shown, written back into
// it (and handed to the host) when it closes or the host asks.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/text_column_data.h"
#include "editor/grid_window.h"
#include "ui/model/form.h"
#include "ui/model/string_grid.h"

namespace lithonote {

inline constexpr char16_t kEditorCaption[] = u"テキスト追加データ編集画面";

class TTextColumnEditorDialog : public ui::TForm {
  public:
    // The window edits `working_copy`; `hand_to_host` copies it into the host's data after each
    // write-back.
    TTextColumnEditorDialog(void* owner_window, TTextColumnData& working_copy,
                            std::function<void()> hand_to_host);
    ~TTextColumnEditorDialog() override;

    // Fills the controls from the working copy; the filled grid is what undo returns to.
    void Load();
    // Rebuilds the working copy from the controls (rows with text, trimmed, sorted by depth)
    // and hands it to the host.
    void WriteBack();

    // Opens the judgement table window on the table over this window; true when applied.
    std::function<bool(ui::TForm& owner, TtcSymbolCommentTable& table)> EditTable;

    ui::TPanel HeaderPanel;
    ui::TLabel HeaderNameLabel;
    ui::TEdit HeaderNameEdit;
    ui::TStringGrid DataSheet;
    ui::TStatusBar EditorStatusBar;
    ui::TMainMenu EditorMainMenu;
    ui::TPopupMenu EditorPopupMenu;

    // The edit and row commands, the grid operations object and the undo stack.
    TGridWindowCommands Commands;
    ui::TAction mfClose;
    ui::TAction msSetupTable;

    // The symbols offered in the drop-down of the symbol column, shared with whoever shows it.
    std::shared_ptr<std::vector<std::u16string>> SymbolList;

  private:
    void SetUpGrid();
    void SetUpMenus();
    void CheckCell(ui::TGridCoord cell, std::u16string& value, bool& valid);
    void FillSymbolList(const TtcSymbolCommentTable& table);

    TTextColumnData& working_copy_;
    std::function<void()> hand_to_host_;
};

}  // namespace lithonote
