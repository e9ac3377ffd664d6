// Module path "chat": one-to-one conversations between a staff user and the club's members.
// A message is a "ChatMessage" record of one conversation, keyed by the staff user ("userId")
// and the member ("memberId"), both indexed, with its writer and reader ("sourceUserId",
// "targetUserId"), its text, its attachment and whether its reader has read it. Pushes go only
// to the connections of the user they concern, never to the whole club. Test mode lets a
// member write and read, as the member application would.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/musteri_records.h"
#include "standin/routes/storage_routes.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"
#include "standin/ws_hub.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QSaveFile>
#include <QSet>
#include <algorithm>

namespace standin {
namespace {

// Serves the staff side of the chat and gives test mode two actions that play the member's side.
// Handlers first resolve the member and check the input, then read or write message records, and
// push an event to the other party once the write is done. There is no stored conversation object:
// inbox rows, unread counts and pages are worked out from the message records on each request.
// Ordering rests on timeOf, and storeMessage gives each new message a time later than the rest of
// its conversation, which paging by time depends on.
const QString kModule = QStringLiteral("stravonChat");
const QString kPermission = QStringLiteral("liveChat");
const QString kClass = QStringLiteral("ChatMessage");
//! Where uploaded attachments are kept: a folder of their own that no folder record lists.
const QString kUploadFolder = QStringLiteral("chat");

// Staff user and member together name the conversation and stay the same whoever writes; the
// direction of a message is held apart, in kSource and kTarget.
const QString kStaff = QStringLiteral("userId");
const QString kMember = QStringLiteral("memberId");
const QString kSource = QStringLiteral("sourceUserId");
const QString kTarget = QStringLiteral("targetUserId");
const QString kMessage = QStringLiteral("message");
// The stored attachment object, copied into the message. kFileId below is just the request field
// that names an upload and is not written to the message.
const QString kFile = QStringLiteral("file");
const QString kFileId = QStringLiteral("fileId");
// One flag per message, about its target: true once the person it was written to has read it.
const QString kReaded = QStringLiteral("readed");
// UTC text with milliseconds, written by storeMessage. Where it is missing or unreadable, timeOf
// falls back to the creation time plus kMinutesFromSeed.
const QString kSentAt = QStringLiteral("sentAt");
// Set on the uploaded file's record, not on the message; requireOwnUpload compares it with the
// caller.
const QString kUploadedBy = QStringLiteral("uploadedBy");
//! Seeded attachments carry the colour of the picture drawn for them on first load.
const QString kDemoColor = QStringLiteral("demoColor");
//! Seeded messages carry their time as minutes from the seeding moment.
const QString kMinutesFromSeed = QStringLiteral("minutesFromSeed");

//! The push keys: the open chat screen and the navigation badge.
const QStringList kPushKeys{QStringLiteral("chatbox"), QStringLiteral("chatparentlistener")};

//! Messages a page of a conversation holds.
constexpr int kPageSize = 30;
//! Every message of one staff user is read for the inbox; far above what a club keeps.
constexpr int kMaxMessages = 1'000'000;
//! Attachments as large as the storage module's uploads.
constexpr qsizetype kMaxUploadBytes = 10 * 1024 * 1024;

QString memberNotFound()
{
    return texts::memberNotFound();
}

QString messageNotFound()
{
    return QStringLiteral("Mesaj bulunamadı.");
}

// The time a message is shown and sorted by, which may differ from the record's createdAt. A valid
// sentAt wins; otherwise minutesFromSeed is added to the creation time, so -90 gives a moment 5400
// seconds before it. With neither field the offset is 0 and createdAt itself is used.
QDateTime timeOf(const Record &message)
{
    const QString sentAt = message.fields.value(kSentAt).toString();
    if (!sentAt.isEmpty()) {
        const QDateTime parsed = QDateTime::fromString(sentAt, Qt::ISODateWithMs);
        if (parsed.isValid())
            return parsed.toUTC();
    }
    return message.createdAt.addSecs(message.fields.value(kMinutesFromSeed).toInteger() * 60)
        .toUTC();
}

// Converts to UTC before formatting, so the text ends in "Z" and keeps its milliseconds. It serves
// both the answers and the stored sentAt, so timeOf reads back exactly the instant that was
// written.
QString wireTime(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// The wire form of a message. The read flag goes out under two names with the same value, a
// missing attachment becomes an explicit null, and createdAt carries timeOf's result instead of
// the record's own creation time. Seeding fields such as demoColor are left out.
QJsonObject messageJson(const Record &message)
{
    const QJsonValue file = message.fields.value(kFile);
    const bool readed = message.fields.value(kReaded).toBool(false);
    return {{QStringLiteral("objectId"), message.objectId},
            {QStringLiteral("__className"), kClass},
            {kSource, message.fields.value(kSource).toString()},
            {kTarget, message.fields.value(kTarget).toString()},
            {kMessage, message.fields.value(kMessage).toString()},
            {kFile, file.isObject() ? file : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("targetReaded"), readed},
            {kReaded, readed},
            {QStringLiteral("createdAt"), wireTime(timeOf(message))}};
}

//! The member of the club with this id; Refusal 404 for anyone else (staff, deleted, unknown).
Record requireMember(const RecordStore &store, const QString &accountNo, const QString &id)
{
    // The id comes from the request, so its form is checked first and the store is asked just for
    // a plain id. A malformed id ends in the same 404 as an unknown one.
    const std::optional<Record> user =
        isPlainId(id) ? store.get(accountNo, users::kClassName, id) : std::nullopt;
    if (!user || !musteri::isMember(*user) || musteri::isDeleted(*user))
        throw Refusal(404, memberNotFound());
    return *user;
}

//! The staff user of the club with this id; Refusal 404 otherwise.
Record requireStaff(const RecordStore &store, const QString &accountNo, const QString &id)
{
    const std::optional<Record> user =
        isPlainId(id) ? store.get(accountNo, users::kClassName, id) : std::nullopt;
    if (!user || !users::isStaff(*user))
        throw Refusal(404, texts::staffNotFound());
    return *user;
}

// Falls back to the user name when no full name is kept; the result is empty if both are missing.
QString nameOf(const Record &user)
{
    const QString name = user.fields.value(QStringLiteral("nameSurname")).toString();
    return name.isEmpty() ? user.fields.value(QStringLiteral("uname")).toString() : name;
}

QJsonValue avatarOf(const Record &user)
{
    const QString avatar = user.fields.value(QStringLiteral("avatarUrl")).toString();
    return avatar.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(avatar);
}

//! The conversation of a staff user with a member, oldest first (the id breaks ties).
QList<Record> conversation(const RecordStore &store, const QString &accountNo,
                           const QString &staffId, const QString &memberId)
{
    // Sorting happens here and not in the query because the time is derived by timeOf from one of
    // several fields. Callers rely on the order: nextMoment takes the last entry as the newest,
    // and loadMessages cuts its page from the end.
    ListQuery query;
    query.equals.insert(kStaff, staffId);
    query.equals.insert(kMember, memberId);
    query.limit = kMaxMessages;
    QList<Record> messages = store.list(accountNo, kClass, query);
    std::stable_sort(messages.begin(), messages.end(), [](const Record &a, const Record &b) {
        const QDateTime ta = timeOf(a);
        const QDateTime tb = timeOf(b);
        return ta != tb ? ta < tb : a.objectId < b.objectId;
    });
    return messages;
}

//! A moment after every message of the conversation: paging by time never splits two messages
//! that share a millisecond.
QDateTime nextMoment(const QList<Record> &conversation)
{
    // The list must be sorted oldest first. If the last message is at 12:00:00.500 and the clock
    // still shows .500, the new one gets .501, and the next in the same millisecond .502. A last
    // message dated ahead of the clock is also followed by one millisecond, so a new message still
    // sorts after it.
    QDateTime now = QDateTime::currentDateTimeUtc();
    if (!conversation.isEmpty()) {
        const QDateTime last = timeOf(conversation.last());
        if (now <= last)
            now = last.addMSecs(1);
    }
    return now;
}

//! One event under both chat keys to the connections of one user.
int pushTo(StandinServer &server, const QString &accountNo, const QString &userId,
           const QString &event, const QJsonObject &value)
{
    // The key selects the listener on the client, while "module" inside the data tells which event
    // it is: a new message, a read mark or a deletion.
    const QJsonObject data{{QStringLiteral("module"), event}, {QStringLiteral("value"), value}};
    int delivered = 0;
    // Takes the larger of the two results, not their sum, so that a connection listening under
    // both keys is not counted twice: results of 2 and 1 give 2.
    for (const QString &key : kPushKeys)
        delivered = std::max(delivered, server.wsHub().pushToUser(accountNo, userId, key, data));
    return delivered;
}

StandinServer &serverOf(const RequestContext &context)
{
    // Precondition: the context's server is a StandinServer. The cast result is dereferenced
    // directly, and a failed qobject_cast gives null.
    return *qobject_cast<StandinServer *>(context.server);
}

//! Stores a message from `source` to `target` in the conversation of `staffId` and `memberId`.
Record storeMessage(RecordStore &store, const QString &accountNo, const QString &staffId,
                    const QString &memberId, const QString &source, const QString &text,
                    const QJsonValue &file)
{
    // The conversation is read to find a time later than its last message. Both callers hold a
    // WriteTransaction around this call, so that reading and the create below belong to the same
    // write; keep it so in new callers.
    const QList<Record> existing = conversation(store, accountNo, staffId, memberId);
    QJsonObject fields{{kStaff, staffId},
                       {kMember, memberId},
                       {kSource, source},
                       {kTarget, source == staffId ? memberId : staffId},
                       {kMessage, text},
                       {kReaded, false},
                       {kSentAt, wireTime(nextMoment(existing))}};
    // Without an attachment the field is left out instead of being stored as null; messageJson
    // turns its absence into null on the way out.
    if (file.isObject())
        fields.insert(kFile, file);
    return store.create(accountNo, kClass, fields);
}

//! The "chat" push of a new message: the message with its writer's name and picture.
QJsonObject chatPush(const Record &message, const Record &sender)
{
    // Starts from the answer's form and drops the class name and both read flags, as a message
    // just stored is unread. The sender's name and picture are added so that the receiver can show
    // it without another request.
    QJsonObject value = messageJson(message);
    value.remove(QStringLiteral("__className"));
    value.remove(QStringLiteral("targetReaded"));
    value.remove(kReaded);
    value.insert(QStringLiteral("senderUserName"), nameOf(sender));
    value.insert(QStringLiteral("avatarUrl"), avatarOf(sender));
    return value;
}

//! The attachment a caller may send: a file of the chat folder that the caller uploaded.
QJsonObject requireOwnUpload(const RequestContext &context, const QString &fileId)
{
    const std::optional<Record> file =
        isPlainId(fileId)
            ? context.store->get(context.accountNo, QString(storage::kFileClass), fileId)
            : std::nullopt;
    // An unknown file, a file of another folder and a file uploaded by someone else all get the
    // same 404, so the answer does not tell which of them it was.
    if (!file || file->fields.value(QStringLiteral("folderId")).toString() != kUploadFolder ||
        file->fields.value(kUploadedBy).toString() != context.caller.objectId)
        throw Refusal(404, texts::fileNotFound());
    // Four fields are copied into the message, so showing a conversation needs no lookup of file
    // records. The folder and the uploader stay behind.
    return {{QStringLiteral("objectId"), file->objectId},
            {QStringLiteral("fileName"), file->fields.value(QStringLiteral("fileName"))},
            {QStringLiteral("type"), file->fields.value(QStringLiteral("type"))},
            {QStringLiteral("mimeType"), file->fields.value(QStringLiteral("mimeType"))}};
}

// ---- routes ------------------------------------------------------------------------------------

Reply inbox(const RequestContext &context)
{
    // Selects by staff user alone, so one read covers all the caller's conversations; the loop
    // below splits them by member.
    ListQuery query;
    query.equals.insert(kStaff, context.caller.objectId);
    query.limit = kMaxMessages;
    const QList<Record> messages = context.store->list(context.accountNo, kClass, query);

    struct Row
    {
        // Points into messages, which is const and outlives the rows, so the pointer stays valid
        // to the end of the function.
        const Record *last = nullptr;
        QDateTime lastTime;
        int unread = 0;
    };
    QHash<QString, Row> rows;
    for (const Record &message : messages) {
        const QString memberId = message.fields.value(kMember).toString();
        // Creates an empty row at a member's first message; its null last makes that message the
        // newest so far.
        Row &row = rows[memberId];
        const QDateTime time = timeOf(message);
        // Equal times are decided by the larger id, the same rule as in conversation, so the
        // preview is the message that stands last when the conversation is opened.
        if (!row.last || time > row.lastTime ||
            (time == row.lastTime && message.objectId > row.last->objectId)) {
            row.last = &message;
            row.lastTime = time;
        }
        // Counts just what the member wrote. With three messages from the member, one of them
        // read, and an unread answer from the staff user, the result is 2.
        if (message.fields.value(kSource).toString() == memberId &&
            !message.fields.value(kReaded).toBool(false))
            ++row.unread;
    }
    QList<QString> order = rows.keys();
    // Newest conversation first, with the member id for equal times, since the keys of a QHash
    // come in no fixed order. Every key compared is already in rows, so the lookups insert
    // nothing.
    std::sort(order.begin(), order.end(), [&rows](const QString &a, const QString &b) {
        const Row &ra = rows[a];
        const Row &rb = rows[b];
        return ra.lastTime != rb.lastTime ? ra.lastTime > rb.lastTime : a < b;
    });

    QJsonArray items;
    for (const QString &memberId : order) {
        const std::optional<Record> member =
            context.store->get(context.accountNo, users::kClassName, memberId);
        // Conversations with a deleted or vanished member are left out of the list; opening one
        // would end in requireMember's 404. Their messages stay stored.
        if (!member || musteri::isDeleted(*member))
            continue;
        const Row &row = rows[memberId];
        items.append(QJsonObject{{QStringLiteral("objectId"), row.last->objectId},
                                 {QStringLiteral("partnerId"), memberId},
                                 {kMessage, row.last->fields.value(kMessage).toString()},
                                 {QStringLiteral("unreadCount"), row.unread},
                                 {QStringLiteral("nameSurname"), nameOf(*member)},
                                 {QStringLiteral("avatarUrl"), avatarOf(*member)},
                                 {QStringLiteral("createdAt"), wireTime(row.lastTime)}});
    }
    return ok({{QStringLiteral("items"), items}});
}

// The seeded attachments exist only as records; their pictures are drawn when their
// conversation is first loaded, so the demo needs no binary fixtures.
void materialiseDemoPicture(const RequestContext &context, const Record &message)
{
    // Without demoColor nothing is drawn, which covers messages stored by storeMessage. The file
    // name must split into exactly four parts, the second being the caller's club and the third
    // the chat folder; "/<accountNo>/chat/a.png" does, with an empty first part. The club check
    // keeps the drawing within the caller's own club.
    const QString color = message.fields.value(kDemoColor).toString();
    const QStringList segments = message.fields.value(kFile)
                                     .toObject()
                                     .value(QStringLiteral("fileName"))
                                     .toString()
                                     .split(u'/');
    if (color.isEmpty() || segments.size() != 4 || segments.at(1) != context.accountNo ||
        segments.at(2) != kUploadFolder)
        return;
    const QString path =
        storage::filePath(context.dataDir, context.accountNo, segments.at(2), segments.at(3));
    // An existing picture is kept, so each is drawn once. A folder that cannot be made ends the
    // attempt quietly, and the message is still answered.
    if (QFileInfo::exists(path) || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    // QSaveFile writes to a temporary file and puts it in place on commit. After a failed or short
    // write the target does not appear, so the exists check above lets the next load try again.
    QSaveFile out(path);
    const QByteArray png = storage::demoPng(320, 240, color);
    if (out.open(QIODevice::WriteOnly) && out.write(png) == png.size())
        out.commit();
}

Reply loadMessages(const RequestContext &context)
{
    const Record member = requireMember(*context.store, context.accountNo,
                                        context.param(QStringLiteral("partnerId")));
    const QList<Record> messages =
        conversation(*context.store, context.accountNo, context.caller.objectId, member.objectId);
    QJsonArray results;
    // The newest page, sent oldest first. Of 75 messages it takes indexes 45 to 74; with 12 the
    // start would be -18 and is raised to 0. The arithmetic needs the signed qsizetype.
    for (qsizetype i = std::max<qsizetype>(0, messages.size() - kPageSize); i < messages.size();
         ++i) {
        materialiseDemoPicture(context, messages.at(i));
        results.append(messageJson(messages.at(i)));
    }
    return okList(results);
}

Reply loadOlderMessages(const RequestContext &context)
{
    const Record member = requireMember(*context.store, context.accountNo,
                                        context.param(QStringLiteral("partnerId")));
    // The client sends its local time without a zone; read that way it is this machine's local
    // time, and a text with a zone is read with it.
    const QString text =
        context.query.queryItemValue(QStringLiteral("lastDate"), QUrl::FullyDecoded);
    const QDateTime lastDate = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!lastDate.isValid())
        throw Refusal(400, QStringLiteral("\"lastDate\" bir tarih olmalıdır."));
    const QList<Record> messages =
        conversation(*context.store, context.accountNo, context.caller.objectId, member.objectId);
    QJsonArray results;
    // Walks from the newest backwards, so this page comes newest first, the reverse of
    // loadMessages. It stops after kPageSize hits, and messages that are too new do not count
    // towards them.
    for (qsizetype i = messages.size() - 1; i >= 0 && results.size() < kPageSize; --i) {
        // Strictly earlier: with lastDate at 12:00:00.500 a message of that instant is left out
        // and one at .499 is taken. A message the client already holds at that time is thus not
        // sent twice.
        if (timeOf(messages.at(i)) < lastDate) {
            materialiseDemoPicture(context, messages.at(i));
            results.append(messageJson(messages.at(i)));
        }
    }
    return okList(results);
}

Reply sendMessage(const RequestContext &context)
{
    const Record member = requireMember(*context.store, context.accountNo,
                                        context.param(QStringLiteral("partnerId")));
    const QJsonValue text = context.body.value(kMessage);
    // Text may be absent or null, because an attachment can go alone; any other type is refused.
    // Absent and null both read as an empty string in the checks below.
    if (!text.isString() && !text.isUndefined() && !text.isNull())
        throw Refusal(400, QStringLiteral("\"message\" bir metin olmalıdır."));
    if (text.toString().size() > textlimit::kNote)
        throw Refusal(400, texts::fieldTooLong(kMessage, textlimit::kNote));
    const QJsonValue fileId = context.body.value(kFileId);
    if (!fileId.isString() && !fileId.isUndefined() && !fileId.isNull())
        throw Refusal(400, QStringLiteral("\"fileId\" bir metin ya da null olmalıdır."));
    // Stays null when no fileId was sent, which storeMessage takes as no attachment. An empty
    // fileId is still a string and goes through requireOwnUpload.
    QJsonValue file;
    if (fileId.isString())
        file = requireOwnUpload(context, fileId.toString());
    if (text.toString().isEmpty() && !file.isObject())
        throw Refusal(400, QStringLiteral("Boş mesaj gönderilemez."));

    // Opened after the checks, so a refused request starts no write. The push follows the commit,
    // so the member's connections hear of a message only once it is stored.
    WriteTransaction transaction(*context.store);
    const Record stored =
        storeMessage(*context.store, context.accountNo, context.caller.objectId, member.objectId,
                     context.caller.objectId, text.toString(), file);
    transaction.commit();
    pushTo(serverOf(context), context.accountNo, member.objectId, QStringLiteral("chat"),
           chatPush(stored, context.caller));
    // Unlike the push, the sender's answer keeps the read flags, both false at this point.
    QJsonObject answer = messageJson(stored);
    answer.remove(QStringLiteral("__className"));
    return ok(answer);
}

Reply messageRead(const RequestContext &context)
{
    const Record member = requireMember(*context.store, context.accountNo,
                                        context.param(QStringLiteral("partnerId")));
    const QJsonArray list =
        requireList(context.body, QStringLiteral("messages"),
                    {.refusal = QStringLiteral("\"messages\" bir liste olmalıdır.")});
    QStringList ids;
    for (const QJsonValue &id : list) {
        if (!id.isString())
            throw Refusal(400,
                          QStringLiteral("\"messages\" mesaj kimliklerinin listesi olmalıdır."));
        // Repeated ids are dropped and the first occurrence keeps its place: "a", "b", "a" becomes
        // "a", "b". The push and the answer carry this reduced list.
        if (!ids.contains(id.toString()))
            ids.append(id.toString());
    }
    // Every mark is checked before the first is written: a list naming one message that was not
    // written to the caller by this member marks nothing.
    QList<Record> marked;
    for (const QString &id : ids) {
        const std::optional<Record> message =
            isPlainId(id) ? context.store->get(context.accountNo, kClass, id) : std::nullopt;
        // The message must be in the caller's conversation with this very member and be addressed
        // to the caller, so the caller's own messages cannot be marked here. An unknown id gets
        // the same 403. A message already read passes and is marked again.
        if (!message || message->fields.value(kStaff).toString() != context.caller.objectId ||
            message->fields.value(kMember).toString() != member.objectId ||
            message->fields.value(kTarget).toString() != context.caller.objectId)
            throw Refusal(403, QStringLiteral("Yalnızca size gönderilen mesajlar okundu olarak "
                                              "işaretlenebilir."));
        marked.append(*message);
    }
    WriteTransaction transaction(*context.store);
    for (const Record &message : marked)
        context.store->update(context.accountNo, kClass, message.objectId, {{kReaded, true}});
    transaction.commit();
    // An empty list is accepted and answered as such, but sends no push. Otherwise the member, who
    // wrote the messages, learns who read them.
    if (!ids.isEmpty())
        pushTo(serverOf(context), context.accountNo, member.objectId,
               QStringLiteral("chat-read-message"),
               {{QStringLiteral("messages"), QJsonArray::fromStringList(ids)},
                {QStringLiteral("readedUserId"), context.caller.objectId}});
    return ok({{QStringLiteral("messages"), QJsonArray::fromStringList(ids)}});
}

Reply deleteMessage(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    const std::optional<Record> message = context.store->get(context.accountNo, kClass, id);
    // Someone who neither owns the conversation nor wrote the message gets 404, as if it did not
    // exist.
    if (!message || (message->fields.value(kStaff).toString() != context.caller.objectId &&
                     message->fields.value(kSource).toString() != context.caller.objectId))
        throw Refusal(404, messageNotFound());
    // Reached when the message is in the caller's conversation but was written by the member. The
    // caller can see it anyway, so this refusal names the real reason instead of 404.
    if (message->fields.value(kSource).toString() != context.caller.objectId)
        throw Refusal(403, QStringLiteral("Yalnızca kendi mesajlarınızı silebilirsiniz."));
    context.store->remove(context.accountNo, kClass, id);
    // The target comes from the copy fetched before the removal, as the stored record is gone by
    // now. The push lets the other party's open screen drop the message.
    pushTo(serverOf(context), context.accountNo, message->fields.value(kTarget).toString(),
           QStringLiteral("chat-deleted"), {{QStringLiteral("objectId"), id}});
    return ok({{QStringLiteral("objectId"), id}});
}

Reply uploadFile(const RequestContext &context)
{
    // First step of sending an attachment: the caller's id is stored with the file, and
    // sendMessage later accepts the file's id from that same caller alone.
    return storage::storeUpload(context, kUploadFolder,
                                {.maxBytes = kMaxUploadBytes,
                                 .kinds = {storage::FileKind::Any},
                                 .extraFields = {{kUploadedBy, context.caller.objectId}}});
}

// ---- test control ------------------------------------------------------------------------------

// {"accountNo", "memberId", "staffId", "message"? ("Merhaba" when absent), "count"? (1 by default,
//  each text then numbered), "fileName"? (a stored file's address, sent as a picture)}
// → {"objectIds", "delivered"}: the member writes to the staff user, pushed as the member
// application's messages are.
Reply memberWrites(StandinServer &server, const QJsonObject &body)
{
    RecordStore &store = server.store();
    const QString accountNo = requireClub(store, body);
    const Record member = requireMember(store, accountNo, requireId(body, kMember));
    const Record staff = requireStaff(store, accountNo, requireId(body, QStringLiteral("staffId")));
    // An absent count means 1, which leaves the text unnumbered; a count of 3 gives "Merhaba 1",
    // "Merhaba 2" and "Merhaba 3".
    const qint64 count =
        optionalInt(body, QStringLiteral("count"), {.min = 1, .max = 20000}).value_or(1);
    const QString text = body.value(kMessage).isString() ? body.value(kMessage).toString()
                                                         : QStringLiteral("Merhaba");
    QJsonValue file;
    // The attachment is built from the given address with a new id and a fixed PNG type. No file
    // record is looked up or created, so requireOwnUpload plays no part here.
    if (const QString fileName = body.value(QStringLiteral("fileName")).toString();
        !fileName.isEmpty())
        file = QJsonObject{{QStringLiteral("objectId"), RecordStore::newObjectId()},
                           {QStringLiteral("fileName"), fileName},
                           {QStringLiteral("type"), QStringLiteral("png")},
                           {QStringLiteral("mimeType"), QStringLiteral("image/png")}};
    QList<Record> written;
    {
        // One transaction spans the whole batch, and the inner block ends it before the pushes
        // start.
        WriteTransaction transaction(store);
        for (qint64 i = 0; i < count; ++i) {
            const QString numbered = count > 1 ? text + u' ' + QString::number(i + 1) : text;
            written.append(storeMessage(store, accountNo, staff.objectId, member.objectId,
                                        member.objectId, numbered, file));
        }
        transaction.commit();
    }
    QJsonArray ids;
    int delivered = 0;
    for (const Record &message : written) {
        ids.append(message.objectId);
        // Overwritten in each round, so the answer gives the result of the last message's push and
        // not a total over the batch.
        delivered = pushTo(server, accountNo, staff.objectId, QStringLiteral("chat"),
                           chatPush(message, member));
    }
    return ok({{QStringLiteral("objectIds"), ids}, {QStringLiteral("delivered"), delivered}});
}

// {"accountNo", "memberId", "staffId"} → {"messages", "delivered"}: the member reads what the
// staff user wrote, pushed as "chat-read-message".
Reply memberReads(StandinServer &server, const QJsonObject &body)
{
    RecordStore &store = server.store();
    const QString accountNo = requireClub(store, body);
    const Record member = requireMember(store, accountNo, requireId(body, kMember));
    const Record staff = requireStaff(store, accountNo, requireId(body, QStringLiteral("staffId")));
    QStringList ids;
    {
        WriteTransaction transaction(store);
        // The loop runs over a list read before the first update, so the marks written inside it
        // do not disturb it. Messages already read are skipped, so a second call finds nothing,
        // pushes nothing and answers with 0 delivered.
        for (const Record &message :
             conversation(store, accountNo, staff.objectId, member.objectId)) {
            if (message.fields.value(kTarget).toString() == member.objectId &&
                !message.fields.value(kReaded).toBool(false)) {
                store.update(accountNo, kClass, message.objectId, {{kReaded, true}});
                ids.append(message.objectId);
            }
        }
        transaction.commit();
    }
    int delivered = 0;
    if (!ids.isEmpty())
        delivered = pushTo(server, accountNo, staff.objectId, QStringLiteral("chat-read-message"),
                           {{QStringLiteral("messages"), QJsonArray::fromStringList(ids)},
                            {QStringLiteral("readedUserId"), member.objectId}});
    return ok({{QStringLiteral("messages"), QJsonArray::fromStringList(ids)},
               {QStringLiteral("delivered"), delivered}});
}

void registerChatRoutes(RouteSetup &setup)
{
    // The handlers check no permission themselves and take the caller as the staff side of the
    // conversation, so a new chat route needs this guard too.
    const Guard guard =
        Guard::permission(kModule, kPermission, QStringLiteral("Sohbet yetkiniz bulunmuyor."));
    setup.routes.add("GET", QStringLiteral("chat/inbox"), inbox, guard);
    setup.routes.add("GET", QStringLiteral("chat/load-message/:partnerId"), loadMessages, guard);
    setup.routes.add("GET", QStringLiteral("chat/load-older-message/:partnerId"), loadOlderMessages,
                     guard);
    setup.routes.add("POST", QStringLiteral("chat/send-message/:partnerId"), sendMessage, guard);
    setup.routes.add("POST", QStringLiteral("chat/message-read/:partnerId"), messageRead, guard);
    // The mobile app's announcement and slide forms upload their pictures here too.
    const Guard uploads = Guard::anyOf(
        {guard, Guard::permission(QStringLiteral("mobil"), QStringLiteral("userDuyuru")),
         Guard::permission(QStringLiteral("mobil"), QStringLiteral("userSlayt"))});
    // The wider guard applies to uploading alone: a caller with just one of the mobile permissions
    // can store a file here but cannot send it as a message.
    setup.routes.add("POST", QStringLiteral("chat/upload-file"), uploadFile, uploads);
    setup.routes.add("DELETE", QStringLiteral("chat/message-delete/:id"), deleteMessage, guard);
    setup.registerTestControlAction(QStringLiteral("chat-member-writes"), "POST", memberWrites);
    setup.registerTestControlAction(QStringLiteral("chat-member-reads"), "POST", memberReads);
}

// Everything above has internal linkage, so other code reaches these handlers through
// registerChatRoutes, whose address this object holds.
const RouteFile registered{"chat", &registerChatRoutes};

} // namespace
} // namespace standin
