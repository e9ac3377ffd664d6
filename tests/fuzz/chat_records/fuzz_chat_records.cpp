// The chat's readings of the server: an inbox item, a message of a conversation page and a
// pushed chat value (chat_records.h), and what the chat state makes of a push.
// Properties:
//   - reading never throws; an unread count is never below 0; a message always has a valid
//     time (its own, else the moment it was received); a message is marked read only when it
//     has an id and was written to the signed-in user;
//   - a push's kind follows its "module" exactly; the read ids are the texts of "messages";
//   - after any push the inbox lists each partner once, every row is found at its own place by
//     its id, unread counts stay at 0 or more, and every loaded message is found by its id;
//   - the time texts of a valid moment are never empty and a row's date is empty exactly on
//     the same day.
// Input: the first byte chooses how the rest (JSON text) is read: 0 inbox item, 1 message,
// 2 and above a push applied to a state that has one row and an open conversation.

#include "fuzz_support.h"
#include "module/stravonChat/model/chat_records.h"
#include "module/stravonChat/notifier/stravon_chat_notifier.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>

using namespace stravonChat;

namespace {

QCoro::Task<core::RestResult> answered(core::RestResult result)
{
    co_return result;
}

StravonChatNotifier::Calls quietCalls()
{
    const auto ok = [] { return answered(core::RestResult::ok()); };
    return {
        .loadInbox = ok,
        .loadMessages = [](QString) { return answered(core::RestResult::ok()); },
        .loadOlderMessages = [](QString, QDateTime) { return answered(core::RestResult::ok()); },
        .sendMessage = [](QString, QString,
                          std::optional<QString>) { return answered(core::RestResult::ok()); },
        .readedMessage = [](QString, QStringList) { return answered(core::RestResult::ok()); },
        .deleteMessage = [](QString) { return answered(core::RestResult::ok()); },
    };
}

void checkTimes(const QDateTime &moment)
{
    const QDateTime now(QDate(2026, 3, 17), QTime(12, 0));
    if (!moment.isValid())
        return;
    FUZZ_CHECK(!bubbleTimeText(moment, now).isEmpty());
    const RowTimeTexts row = rowTimeTexts(moment, now);
    FUZZ_CHECK(!row.time.isEmpty());
    FUZZ_CHECK(row.date.isEmpty() == (moment.toLocalTime().date() == now.date()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const quint8 mode = input.byte();
    const QJsonDocument document = QJsonDocument::fromJson(input.rest());
    const QJsonObject object = document.object();
    const QDateTime received(QDate(2026, 3, 17), QTime(11, 59));

    if (mode == 0) {
        const ChatPartnerModel partner = partnerFromInboxItem(object);
        FUZZ_CHECK(partner.unreadCount >= 0);
        FUZZ_CHECK(partner.partnerId == object.value(QLatin1String("partnerId")).toString());
        if (partner.createdAt)
            checkTimes(*partner.createdAt);
        return 0;
    }
    if (mode == 1) {
        const QString me = QStringLiteral("me");
        const LoadedMessage message = messageFromJson(object, me, received);
        FUZZ_CHECK(message.model.createdAt.isValid());
        if (message.toMarkRead) {
            FUZZ_CHECK(!message.model.objectId.isEmpty());
            FUZZ_CHECK(object.value(QLatin1String("targetUserId")).toString() == me);
        }
        FUZZ_CHECK(message.model.hasAttachment() == message.model.file.isObject());
        checkTimes(message.model.createdAt);
        return 0;
    }

    const ChatPush push = chatPushOf(object);
    const QString event = object.value(QLatin1String("module")).toString();
    FUZZ_CHECK((push.kind == ChatPush::Kind::chat) == (event == QLatin1String("chat")));
    FUZZ_CHECK((push.kind == ChatPush::Kind::read) ==
               (event == QLatin1String("chat-read-message")));
    FUZZ_CHECK((push.kind == ChatPush::Kind::deleted) == (event == QLatin1String("chat-deleted")));
    FUZZ_CHECK(readIdsOf(push.data).size() <=
               push.data.value(QLatin1String("messages")).toArray().size());

    StravonChatNotifier state(quietCalls());
    ChatPartnerModel open;
    open.partnerId = QStringLiteral("p1");
    state.appendModel(open);
    state.selectedPartner = open;
    ChatModel loaded;
    loaded.objectId = QStringLiteral("m1");
    loaded.createdAt = received;
    state.messages().append(loaded);
    // Twice: a second push of the same value must keep every invariant too.
    state.onPush(object);
    state.onPush(object);
    QSet<QString> seen;
    for (int row = 0; row < state.partners().size(); ++row) {
        const ChatPartnerModel &partner = state.partners().at(row);
        FUZZ_CHECK(!seen.contains(partner.partnerId));
        seen.insert(partner.partnerId);
        FUZZ_CHECK(state.partners().rowOf(partner.partnerId) == row);
        FUZZ_CHECK(partner.unreadCount >= 0);
    }
    for (int row = 0; row < state.messages().size(); ++row) {
        const ChatModel &message = state.messages().at(row);
        FUZZ_CHECK(message.createdAt.isValid());
        if (!message.objectId.isEmpty())
            FUZZ_CHECK(state.messages().rowOf(message.objectId) >= 0);
    }
    return 0;
}
