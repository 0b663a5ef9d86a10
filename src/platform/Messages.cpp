#include "Messages.h"

#include <cstdio>

namespace {
MessageHandler& CurrentHandler() {
    static MessageHandler handler;
    return handler;
}
} // namespace

MessageHandler SetMessageHandler(MessageHandler handler) {
    MessageHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

void AfxMessageBox(const QString& text, MessageIcon icon) {
    const UserMessage message{text, ApplicationCaption(), icon};
    if (const MessageHandler& handler = CurrentHandler()) {
        handler(message);
        return;
    }
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}
