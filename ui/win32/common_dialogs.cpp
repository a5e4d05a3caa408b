/*
 * Fills an OPENFILENAMEW from a file-dialog model, runs the system's open or save dialog, and on
 * success copies the chosen path back into the model's FileName. The filter, default extension and
 * starting name are first reshaped into what the dialog expects. The model's option bits are then
 * mapped onto OFN flags through a small table.
 */
#include "ui/win32/common_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <string>

namespace lithonote::ui::win32 {

bool ChooseFile(HWND owner, TFileDialog& dialog) {
    const auto wide = [](const std::u16string& text) {
        return reinterpret_cast<LPCWSTR>(text.c_str());
    };
    // Pairs separated by '|' become the dialog's NUL-separated list, ending in two NULs.
    std::u16string filter = dialog.Filter;
    std::replace(filter.begin(), filter.end(), u'|', u'\0');
    filter.append(2, u'\0');
    std::u16string extension = dialog.DefaultExt;
    // A leading dot is dropped, so ".txt" becomes "txt"; a lone "." becomes empty and no default
    // extension is passed.
    if (!extension.empty() && extension.front() == u'.') {
        extension.erase(0, 1);
    }
    // Starting names longer than 32767 units are cut, so the buffer always ends in a NUL.
    std::u16string path(32768, u'\0');
    std::copy_n(dialog.FileName.begin(), std::min(dialog.FileName.size(), path.size() - 1),
                path.begin());
    OPENFILENAMEW chooser{};
    chooser.lStructSize = sizeof(chooser);
    chooser.hwndOwner = owner;
    chooser.lpstrFilter = dialog.Filter.empty() ? nullptr : wide(filter);
    chooser.nFilterIndex = 1;
    chooser.lpstrFile = reinterpret_cast<LPWSTR>(path.data());
    chooser.nMaxFile = static_cast<DWORD>(path.size());
    chooser.lpstrInitialDir = dialog.InitialDir.empty() ? nullptr : wide(dialog.InitialDir);
    chooser.lpstrTitle = dialog.Title.empty() ? nullptr : wide(dialog.Title);
    chooser.lpstrDefExt = extension.empty() ? nullptr : wide(extension);
    // OFN_NOCHANGEDIR keeps the dialog from changing the process's current directory.
    chooser.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
    const struct {
        std::uint32_t option;
        DWORD flag;
    } flags[] = {{kFileMustExist, OFN_FILEMUSTEXIST},
                 {kOverwritePrompt, OFN_OVERWRITEPROMPT},
                 {kPathMustExist, OFN_PATHMUSTEXIST},
                 {kHideReadOnly, OFN_HIDEREADONLY},
                 {kEnableSizing, OFN_ENABLESIZING}};
    for (const auto& entry : flags) {
        if ((dialog.Options & entry.option) != 0) {
            chooser.Flags |= entry.flag;
        }
    }
    const BOOL chosen = dialog.Kind == TFileDialogKind::Open ? ::GetOpenFileNameW(&chooser)
                                                             : ::GetSaveFileNameW(&chooser);
    // On cancel or failure the model's FileName keeps its old value.
    if (!chosen) {
        return false;
    }
    // The buffer is cut at its first NUL.
    dialog.FileName = path.substr(0, path.find(u'\0'));
    return true;
}

}  // namespace lithonote::ui::win32
