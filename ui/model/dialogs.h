// The common dialogs a form asks its presenter for: message and confirmation boxes, and file
// open and save dialogs.
#pragma once
#include <cstdint>
#include <string>

#include "platform/message_box.h"

namespace lithonote::ui {

struct TMessageRequest {
    std::u16string Text;
    std::u16string Caption;
    // Confirmation asks Yes or No; the others have OK alone.
    platform::MessageBoxKind Kind = platform::MessageBoxKind::Information;
};

enum class TFileDialogKind { Open, Save };

// Option flags of a file dialog.
enum TFileDialogOption : std::uint32_t {
    kFileMustExist = 1,
    kOverwritePrompt = 2,
    kPathMustExist = 4,
    kHideReadOnly = 8,
    // The person can resize the dialog.
    kEnableSizing = 16,
};

// A file dialog's settings; on success the presenter leaves the chosen path in FileName.
struct TFileDialog {
    TFileDialogKind Kind = TFileDialogKind::Open;
    std::u16string Name{};
    std::u16string Title{};
    // Pairs of description and pattern separated by '|': "判定表 (*.lnjudge)|*.lnjudge".
    std::u16string Filter{};
    // Added to a typed name without an extension.
    std::u16string DefaultExt{};
    std::u16string FileName{};
    std::u16string InitialDir{};
    std::uint32_t Options = 0;
};

}  // namespace lithonote::ui
