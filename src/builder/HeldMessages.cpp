/*
 * Queues the thread's messages until Release passes them on or the destructor drops them.
 */
#include "HeldMessages.h"

CHeldMessages::CHeldMessages()
    : m_previous(
          SetThreadMessageHandler([this](const UserMessage& m) { m_messages.push_back(m); })) {}

CHeldMessages::~CHeldMessages() {
    if (m_bHolding)
        SetThreadMessageHandler(std::move(m_previous));
}

void CHeldMessages::Release(const QString& addToLast) {
    std::vector<UserMessage> messages = std::move(m_messages);
    // Restored before the loop, or RaiseMessage would hand the messages back to the queue.
    SetThreadMessageHandler(std::move(m_previous));
    m_bHolding = false;
    if (!messages.empty())
        messages.back().text += addToLast;
    for (const UserMessage& message : messages)
        RaiseMessage(message);
}
