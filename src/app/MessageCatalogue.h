#pragma once
// The words of every message the main window shows: one row per MessageId,
// its English text with %1, %2, ... where the message's arguments go. A
// translation replaces the rows and nothing else.

#include <string>
#include <vector>

#include "app/Message.h"

namespace kvr {

// The row of `id`, placeholders unfilled.
const char* MessageTemplate(MessageId id);

// The text shown: the row of `message.id` with each %N replaced by argument
// N. An argument is put in as it is, even one holding a "%1" of its own.
std::string MessageText(const Message& message);

// Several messages shown as one, in order, each sentence after the other.
Message JoinedSentences(const std::vector<Message>& sentences);

}  // namespace kvr
