// Message and confirmation boxes. Windows shows real ones owned by the application window;
// elsewhere they go to stderr. Tests and hosts without a screen install their own handler.
#pragma once
#include <functional>
#include <string>

namespace lithonote::platform {

// Plain: no icon, OK only, no owner window (library failures that the user must see).
enum class MessageBoxKind { Information, Warning, Error, Confirmation, Plain };
enum class MessageBoxResult { Ok, Cancel, Yes, No };

using MessageBoxHandler = std::function<MessageBoxResult(
    const std::u16string& text, const std::u16string& caption, MessageBoxKind kind)>;

MessageBoxResult ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                                MessageBoxKind kind);

// Replaces how boxes are shown in this module; an empty handler restores the native one.
void SetMessageBoxHandler(MessageBoxHandler handler);

// Whether a handler replaces the native boxes in this module.
bool HasMessageBoxHandler();

// While set, boxes go this way before any handler: the forms shown route the module's boxes to
// their presenter, so that a person sees library messages over the window they come from.
void SetMessageBoxRoute(MessageBoxHandler route);

// A box for a program without a screen: one line on stderr ("caption: text", or the text
// alone), a question declined. The native box where there are no real ones.
MessageBoxResult PrintMessageBox(const std::u16string& text, const std::u16string& caption,
                                 MessageBoxKind kind);

// The platform's own box, used when no handler is installed.
MessageBoxResult ShowNativeMessageBox(const std::u16string& text, const std::u16string& caption,
                                      MessageBoxKind kind);

}  // namespace lithonote::platform
