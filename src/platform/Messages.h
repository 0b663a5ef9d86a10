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
};

using MessageHandler = std::function<void(const UserMessage&)>;

// Installs a handler and returns the previous one. An empty handler restores
// the default, which prints the text to stderr.
MessageHandler SetMessageHandler(MessageHandler handler);

// Caption of messages raised through the application.
inline const QString& ApplicationCaption() {
    static const QString caption = QStringLiteral("Vellix");
    return caption;
}

// The framework's message box raised through the application: caption
// "Vellix", warning icon unless another is named.
void AfxMessageBox(const QString& text, MessageIcon icon = MessageIcon::Warning);
