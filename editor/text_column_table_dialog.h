// The judgement table window: a grid of symbols and their descriptions, edited modally over the
// editor window, which can also read the table from a judgement table file and save it to one.
#pragma once

#include "common/text_column_data.h"
#include "editor/grid_window.h"
#include "ui/model/form.h"
#include "ui/model/string_grid.h"

namespace lithonote {

inline constexpr char16_t kSymbolTableFileFilter[] =
    u"判定表(*.lnjudge)|*.lnjudge|全てのファイル(*.*)|*.*";
inline constexpr char16_t kSymbolTableFileExtension[] = u"lnjudge";
inline constexpr char16_t kInitialiseSymbolTableQuestion[] = u"判定表を初期化します";

class TTextColumnTableDialog : public ui::TForm {
  public:
    // The window belongs to the same native window as its owner form and opens centred on it.
    explicit TTextColumnTableDialog(const ui::TForm& owner);

    // Fills the grid from the table, one data row a table row (one empty row for an empty table).
    // The grid as filled becomes the state undo returns to.
    void Load(const TtcSymbolCommentTable& table);
    // Replaces the table's rows by the grid's rows that have text, trimmed, in grid order.
    void Store(TtcSymbolCommentTable& table) const;

    ui::TStringGrid TableSheet;
    ui::TMainMenu TableMainMenu;
    ui::TPopupMenu TablePopupMenu;
    // They keep the file names chosen while the window lives.
    ui::TFileDialog OpenTableDialog;
    ui::TFileDialog SaveTableDialog;
    TGridWindowCommands Commands;
    ui::TAction mNew;
    ui::TAction mfLoad;
    ui::TAction mfSave;
    ui::TAction mfApplyClose;
    ui::TAction mfCancelClose;

  private:
    void Fill(const TtcSymbolCommentTable& table);
    void Initialise();
    void LoadFile();
    void SaveFile();
    void CloseWith(ui::TModalResult result);
};

// Edits the table in the window, shown modally over the owner form with its presenter. True when
// the person applied the table, which then holds the grid's rows; otherwise it is unchanged.
bool EditSymbolTable(const ui::TForm& owner, TtcSymbolCommentTable& table);

}  // namespace lithonote
