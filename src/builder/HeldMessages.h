#pragma once

#include "Messages.h"

#include <vector>

// Holds back the messages raised while it lives, for its owner to pass on
// (adding to the last one) or drop: a make's "恭喜" must not show for files
// that then fail to move. Dropped messages can only be success texts, since
// a make reports its failure itself and ends.
class CHeldMessages {
public:
    CHeldMessages();
    ~CHeldMessages();
    CHeldMessages(const CHeldMessages&) = delete;
    CHeldMessages& operator=(const CHeldMessages&) = delete;

    // Drops what is held so far.
    void Clear() { m_messages.clear(); }
    // Ends the hold, restoring the handler before, and passes the messages
    // on; addToLast ends the last one.
    void Release(const QString& addToLast = QString());

private:
    std::vector<UserMessage> m_messages;
    MessageHandler m_previous;
    // Once released, the handler before is back and stays.
    bool m_bHolding = true;
};
