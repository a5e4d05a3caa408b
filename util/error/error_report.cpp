/*
 * Keeps one process-wide flag and one record list in a function-local static, built on first use
 * and read or changed by every function here. Showing a message consults the flag; recording an
 * error never does.
 */
#include "util/error/error_report.h"

#include "platform/message_box.h"

namespace lithonote {
namespace {

struct ModuleErrors {
    bool show_messages = true;
    std::vector<TErrorRecord> records;
};

ModuleErrors& Errors() {
    static ModuleErrors errors;
    return errors;
}

}  // namespace

bool ShowErrorMessage(const std::u16string& message) {
    if (!Errors().show_messages) {
        return false;
    }
    platform::ShowMessageBox(message, std::u16string(), platform::MessageBoxKind::Plain);
    return true;
}

void AddError(const std::u16string& message, const std::u16string& second,
              const std::u16string& third) {
    // The braced order follows the struct's fields (Message, Third, Second), so `second` lands in
    // Second and `third` in Third.
    Errors().records.push_back(TErrorRecord{message, third, second});
}

bool ShowMessages() {
    return Errors().show_messages;
}

void SetShowMessages(bool show) {
    Errors().show_messages = show;
}

const std::vector<TErrorRecord>& ErrorList() {
    return Errors().records;
}

void ClearErrorList() {
    Errors().records.clear();
}

}  // namespace lithonote
