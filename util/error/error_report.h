// Module-wide error reporting. Every deliverable links its own copy, so each has its own list
// and flag. Failures the user must see go to a plain message box at once; problems found while
// reading data are only recorded.
#pragma once
#include <string>
#include <vector>

namespace lithonote {

struct TErrorRecord {
    std::u16string Message;
    std::u16string Third;
    std::u16string Second;
};

// Shows the message in a plain box (no caption, OK only, no icon) when messages are on;
// false when they are off and nothing was shown.
bool ShowErrorMessage(const std::u16string& message);

// Appends a record to the module's error list.
void AddError(const std::u16string& message, const std::u16string& second,
              const std::u16string& third);

// Whether ShowErrorMessage shows anything; on from the start.
bool ShowMessages();
void SetShowMessages(bool show);

// The records in call order. Nothing in the add-ons reads it; tools and tests do.
const std::vector<TErrorRecord>& ErrorList();

// Empties the list: for tools that read millions of inputs in one process (the fuzz targets),
// whose list would otherwise grow without end.
void ClearErrorList();

}  // namespace lithonote
