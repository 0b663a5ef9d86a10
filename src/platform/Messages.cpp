/*
 * Hands each message to a single receiver: the calling thread's handler, else the process's, else
 * stderr. The two handlers sit in function-local variables that the setters swap and RaiseMessage
 * looks up on every call.
 */
#include "Messages.h"

#include <cstdio>

namespace {
MessageHandler& CurrentHandler() {
    static MessageHandler handler;
    return handler;
}
MessageHandler& ThreadHandler() {
    thread_local MessageHandler handler;
    return handler;
}
} // namespace

MessageHandler SetMessageHandler(MessageHandler handler) {
    MessageHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

MessageHandler SetThreadMessageHandler(MessageHandler handler) {
    MessageHandler previous = std::move(ThreadHandler());
    ThreadHandler() = std::move(handler);
    return previous;
}

void RaiseMessage(const UserMessage& message) {
    // An empty std::function tests false, so a thread that never set a handler, or set an empty
    // one, falls through to the process's.
    if (const MessageHandler& handler = ThreadHandler()) {
        handler(message);
        return;
    }
    if (const MessageHandler& handler = CurrentHandler()) {
        handler(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.FullText().toUtf8().constData());
}

void AfxMessageBox(const QString& text, MessageIcon icon) {
    UserMessage message;
    message.text = text;
    message.caption = ApplicationCaption();
    message.icon = icon;
    RaiseMessage(message);
}
