#pragma once

#include <QString>

#include <functional>

// Every message for the user goes through one sink: the window shows it in a
// message box, vellix-make prints it, tests record it.
enum class MessageIcon { Warning, Stop, Information, Question, None };

struct UserMessage {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::Warning;
    // A long list that belongs to the text (the volumes of a make): the
    // window shows it in a details area of its own; empty when none.
    QString details;
    // The folder the message is about, which the window offers to open;
    // empty when none.
    QString folder;

    // The text with its details, as a terminal prints it.
    QString FullText() const {
        return details.isEmpty() ? text : text + QLatin1Char('\n') + details;
    }
};

using MessageHandler = std::function<void(const UserMessage&)>;

// Installs a handler and returns the previous one. An empty handler restores
// the default, which prints the text to stderr.
MessageHandler SetMessageHandler(MessageHandler handler);

// Installs a handler for the calling thread only, in front of the
// process's (a make off the window's thread keeps its messages for the
// window), and returns the thread's previous one; empty gives the thread the
// process's handler again.
MessageHandler SetThreadMessageHandler(MessageHandler handler);

// Passes a message to the calling thread's handler, else the process's.
void RaiseMessage(const UserMessage& message);

// Caption of messages raised through the application.
inline const QString& ApplicationCaption() {
    static const QString caption = QStringLiteral("Vellix");
    return caption;
}

// The framework's message box raised through the application: caption
// "Vellix", warning icon unless another is named.
void AfxMessageBox(const QString& text, MessageIcon icon = MessageIcon::Warning);
