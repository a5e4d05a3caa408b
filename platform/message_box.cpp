/*
 * Sends each box down the first way that is set: the route, then the handler, then the platform's
 * native box. Route and handler are module-wide std::function objects, and an empty one is passed
 * over. PrintMessageBox turns a box into one line on stderr.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <utility>

#include "platform/utf8.h"

namespace lithonote::platform {
namespace {
// Made when the module loads, so that windows freed while it unloads can still reset them.
MessageBoxHandler g_handler;
MessageBoxHandler g_route;

MessageBoxHandler& Handler() {
    return g_handler;
}
MessageBoxHandler& Route() {
    return g_route;
}
}  // namespace

MessageBoxResult ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                                MessageBoxKind kind) {
    if (const auto& route = Route()) {
        return route(text, caption, kind);
    }
    if (const auto& handler = Handler()) {
        return handler(text, caption, kind);
    }
    return ShowNativeMessageBox(text, caption, kind);
}

MessageBoxResult PrintMessageBox(const std::u16string& text, const std::u16string& caption,
                                 MessageBoxKind kind) {
    // Caption "Save" and text "Done" give "Save: Done"; an empty caption gives "Done" alone.
    const std::string line = caption.empty() ? ToUtf8(text) : ToUtf8(caption) + ": " + ToUtf8(text);
    std::fprintf(stderr, "%s\n", line.c_str());
    // A confirmation is answered No, so nothing asked goes ahead; every other kind gives Ok.
    return kind == MessageBoxKind::Confirmation ? MessageBoxResult::No : MessageBoxResult::Ok;
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    Handler() = std::move(handler);
}

bool HasMessageBoxHandler() {
    return static_cast<bool>(Handler());
}

void SetMessageBoxRoute(MessageBoxHandler route) {
    Route() = std::move(route);
}

}  // namespace lithonote::platform
