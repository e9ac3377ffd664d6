#pragma once

// What the chat benchmarks share: chat calls answered at once, with the given inbox or
// conversation page and success for everything else.

#include "module/stravonChat/notifier/stravon_chat_notifier.h"
#include "widget_bench.h"

namespace benchchat {

using benchsupport::answered;

inline stravonChat::StravonChatNotifier::Calls calls(core::RestResult inbox,
                                                     core::RestResult messages)
{
    return {
        .loadInbox = [inbox] { return answered(inbox); },
        .loadMessages = [messages](QString) { return answered(messages); },
        .loadOlderMessages = [](QString, QDateTime) { return answered(core::RestResult::ok()); },
        .sendMessage = [](QString, QString,
                          std::optional<QString>) { return answered(core::RestResult::ok()); },
        .readedMessage = [](QString, QStringList) { return answered(core::RestResult::ok()); },
        .deleteMessage = [](QString) { return answered(core::RestResult::ok()); },
    };
}

} // namespace benchchat
