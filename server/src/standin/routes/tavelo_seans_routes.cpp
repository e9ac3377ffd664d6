// Module path "tavelo/seans" of the trainer assistant: one session occurrence. Preparing and
// creating one-off sessions (one record per date, all in one transaction), preparing and saving
// an edit, the detail, and the participant and approval operations. The first change to a
// weekly class's occurrence gives it a record of its own ("weeklyId"); every check runs before
// the first write.

#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/tavelo_shared.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QJsonArray>

namespace standin {

namespace {

using namespace tavelo;

// Puts the query string into the same JSON form as a request body, so findOccurrence serves the
// GET routes and the body routes alike. An absent or empty key is left out, which findOccurrence
// reads as empty text.
QJsonObject queryKeys(const RequestContext &context)
{
    QJsonObject keys;
    for (const char *key : {"id", "weeklyId", "day"}) {
        const QString text = context.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
        if (!text.isEmpty())
            keys.insert(QLatin1String(key), text);
    }
    return keys;
}

QString queryValue(const RequestContext &context, const char *key)
{
    return context.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded).trimmed();
}

// A user who exists but is not flagged "isCoach" gets the same 404 as an unknown id, so an
// ordinary member's id cannot be stored as a session's trainer.
Record requireCoach(const RequestContext &context, const QString &id)
{
    const Record coach = requireRecord(context, users::kClassName, id, texts::trainerNotFound());
    if (!coach.fields.value(QStringLiteral("isCoach")).toBool())
        throw Refusal(404, texts::trainerNotFound());
    return coach;
}

// GET yeni-hazirla ?isPt&coachId&branchId: the branch's rooms and the categories of the type.
Reply prepareNew(const RequestContext &context)
{
    const QString branch = queryValue(context, "branchId");
    requireRecord(context, users::kBranchClass, branch, texts::branchNotFound());
    requireCoach(context, queryValue(context, "coachId"));
    // Only the exact text "true" selects the "pt" categories; a missing value, "1" or "True"
    // selects "grup".
    const bool isPt = queryValue(context, "isPt") == QLatin1String("true");
    return ok(
        {{QStringLiteral("odalar"), recordsOf(context, kOda, {{QStringLiteral("branch"), branch}})},
         {QStringLiteral("kategoriler"),
          categoriesFor(context, isPt ? QStringLiteral("pt") : QStringLiteral("grup"), branch)}});
}

// POST ders-olustur: one session per entry of "zamanlar".
Reply create(const RequestContext &context)
{
    const QJsonObject &b = context.body;
    // The ids are read and looked up one after another, so the reply names the first one that
    // fails. Each has to exist in the caller's account, because the new records store the bare
    // ids.
    const QString branch = requireText(b, QStringLiteral("branchId"));
    requireRecord(context, users::kBranchClass, branch, texts::branchNotFound());
    const QString coachId = requireText(b, QStringLiteral("coachId"));
    requireCoach(context, coachId);
    const QString kategoriId = requireText(b, QStringLiteral("kategoriId"));
    requireRecord(context, kKategori, kategoriId, texts::categoryNotFound());
    const QString hizmetId = requireText(b, QStringLiteral("hizmetId"));
    requireRecord(context, kHizmet, hizmetId, texts::serviceNotFound());
    const QString odaId = requireText(b, QStringLiteral("odaId"));
    requireRecord(context, kOda, odaId, texts::roomNotFound());
    const bool isPt = b.value(QStringLiteral("isPt")).toBool();
    QJsonArray participants;
    // Checks the member and builds the entry in one step, so an unknown member refuses the request
    // while nothing has been written. The finished list is shared by all sessions of the request,
    // which therefore carry the same "joinedAt".
    const auto participant = [&context](const QString &userId) {
        requireMember(context, userId);
        return QJsonObject{{QStringLiteral("userId"), userId},
                           {QStringLiteral("joinedAt"), localText(QDateTime::currentDateTime())},
                           {QStringLiteral("createdUser"),
                            context.caller.fields.value(QStringLiteral("nameSurname")).toString()}};
    };
    // A personal session has exactly one place, and "kontenjan" in the body is not looked at in
    // that case. The group branch replaces the 1 with the number sent.
    int capacity = 1;
    if (isPt) {
        const QString customer = b.value(QStringLiteral("customerId")).toString().trimmed();
        if (customer.isEmpty())
            throw Refusal(400, QStringLiteral("Kişisel antrenman için müşteri seçilmelidir."));
        participants.append(participant(customer));
    } else {
        const QJsonValue limit = b.value(QStringLiteral("kontenjan"));
        // toInteger() gives 0 for a number with a fraction, so the comparison refuses it: 2.5 is
        // compared with 0 and differs, while 12.0 gives 12 and passes. Text such as "12" already
        // fails isDouble().
        if (!limit.isDouble() || limit.toDouble() != double(limit.toInteger()) ||
            limit.toInteger() < 1)
            throw Refusal(400, texts::capacityNotPositive());
        capacity = int(limit.toInteger());
        const QJsonArray ids = optionalList(b, QStringLiteral("customerIds"));
        // Compared before the members are looked up, so an oversized list costs no reads. A list
        // exactly as long as the capacity is accepted and gives a full session.
        if (ids.size() > capacity)
            throw Refusal(400, QStringLiteral("Katılımcı sayısı kontenjanı aşıyor."));
        for (const QJsonValue &id : ids)
            participants.append(participant(id.toString()));
    }
    const QJsonArray times = optionalList(b, QStringLiteral("zamanlar"));
    if (times.isEmpty())
        throw Refusal(400, QStringLiteral("En az bir tarih seçilmelidir."));
    // Start and end of each date are collected here first and written in a second loop. If the
    // third of five dates is unreadable or its room is taken, the refusal comes before the
    // transaction is even opened.
    QList<std::pair<QDateTime, QDateTime>> planned;
    for (const QJsonValue &value : times) {
        const QJsonObject time = value.toObject();
        const auto start = readLocal(time.value(QStringLiteral("baslangic")).toString());
        // The default of -1 lets the range check below cover a missing, textual or fractional
        // duration as well: 45.5 becomes -1 and is refused. Both limits are allowed, so 5 and 180
        // pass.
        const qint64 minutes = time.value(QStringLiteral("sure")).toInteger(-1);
        if (!start)
            throw Refusal(400, QStringLiteral("Dersin başlangıç zamanı okunamadı."));
        if (minutes < 5 || minutes > 180)
            throw Refusal(400, QStringLiteral("Ders süresi 5 ile 180 dakika arasında olmalıdır."));
        const QDateTime end = start->addSecs(minutes * 60);
        // Asked once per date, with the end worked out from the duration: a start at 10:00 with
        // "sure" 90 asks for 10:00 to 11:30. The message carries the start, so the caller can tell
        // which date of the list collided.
        if (roomTaken(context, odaId, *start, end))
            throw Refusal(409, QStringLiteral("Seçilen oda %1 saatinde başka bir seansta.")
                                   .arg(start->toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
        planned.append({*start, end});
    }
    // Opened after the last check, so the transaction spans nothing but the creates. commit()
    // stands after the loop and is reached only when each create has returned.
    WriteTransaction transaction(*context.store);
    QJsonArray created;
    // The records differ only in their dates and their "code"; no field links them, so each can
    // later be edited or cancelled alone. The ids are returned in the order of "zamanlar".
    for (const auto &[start, end] : planned) {
        const Record record = context.store->create(
            context.accountNo, kSeans,
            {{QStringLiteral("branch"), branch},
             {QStringLiteral("coachId"), coachId},
             {QStringLiteral("kategoriId"), kategoriId},
             {QStringLiteral("hizmetId"), hizmetId},
             {QStringLiteral("studioId"), odaId},
             {QStringLiteral("isPt"), isPt},
             {QStringLiteral("isFree"), b.value(QStringLiteral("isFree")).toBool()},
             {QStringLiteral("title"), b.value(QStringLiteral("title")).toString().trimmed()},
             {QStringLiteral("description"),
              b.value(QStringLiteral("description")).toString().trimmed()},
             {QStringLiteral("kontenjan"), capacity},
             {QStringLiteral("katilimcilar"), participants},
             {QStringLiteral("startDate"), localText(start)},
             {QStringLiteral("expiryDate"), localText(end)},
             {QStringLiteral("code"), RecordStore::newObjectId()}});
        created.append(record.objectId);
    }
    transaction.commit();
    return ok({{QStringLiteral("ids"), created}});
}

// Reads only: an occurrence of a weekly class that has no record yet is shown from the class
// itself and still has none afterwards.
Reply detail(const RequestContext &context)
{
    return ok(detailReply(context, findOccurrence(context, queryKeys(context))));
}

// GET duzenle-hazirla: the session's values and the lists of its branch.
Reply prepareEdit(const RequestContext &context)
{
    // The occurrence must stay alive in o, since f below is a reference into its record. For a
    // weekly class without a record of its own, "kontenjan" is already filled from the class's
    // "userLimit" by weeklyOccurrence.
    const Occurrence o = findOccurrence(context, queryKeys(context));
    const QJsonObject &f = o.record.fields;
    // The rooms and trainers follow the session's own branch, not one sent by the caller. If the
    // session has no branch, trainersOf receives an empty text and lists the trainers of the whole
    // account.
    const QString branch = f.value(QStringLiteral("branch")).toString();
    return ok(
        {{QStringLiteral("ders"),
          QJsonObject{{QStringLiteral("title"), f.value(QStringLiteral("title"))},
                      {QStringLiteral("description"), f.value(QStringLiteral("description"))},
                      {QStringLiteral("kontenjan"), f.value(QStringLiteral("kontenjan")).toInt()},
                      {QStringLiteral("isUcretsiz"), f.value(QStringLiteral("isFree")).toBool()},
                      {QStringLiteral("isPt"), f.value(QStringLiteral("isPt")).toBool()},
                      {QStringLiteral("studioId"), f.value(QStringLiteral("studioId"))},
                      {QStringLiteral("coachId"), f.value(QStringLiteral("coachId"))},
                      {QStringLiteral("kategoriId"), f.value(QStringLiteral("kategoriId"))},
                      {QStringLiteral("hizmetId"), f.value(QStringLiteral("hizmetId"))}}},
         {QStringLiteral("odalar"), recordsOf(context, kOda, {{QStringLiteral("branch"), branch}})},
         {QStringLiteral("antrenorler"), trainersOf(context, branch)},
         {QStringLiteral("kategoriler"), recordsOf(context, kKategori)},
         {QStringLiteral("hizmetler"),
          recordsOf(context, kHizmet,
                    {{QStringLiteral("kategoriId"), f.value(QStringLiteral("kategoriId"))}})}});
}

// PATCH guncelle
Reply update(const RequestContext &context)
{
    const QJsonObject &b = context.body;
    // The body names the session by "id", or by "weeklyId" and "day". The remaining values replace
    // the stored ones as a whole, so a missing "title" or "description" is saved as empty text and
    // a missing "isFree" as false.
    const Occurrence o = findOccurrence(context, b);
    const QString coachId = requireText(b, QStringLiteral("coachId"));
    requireCoach(context, coachId);
    const QString studioId = requireText(b, QStringLiteral("studioId"));
    requireRecord(context, kOda, studioId, texts::roomNotFound());
    const QString kategoriId = requireText(b, QStringLiteral("kategoriId"));
    requireRecord(context, kKategori, kategoriId, texts::categoryNotFound());
    const QString hizmetId = requireText(b, QStringLiteral("hizmetId"));
    requireRecord(context, kHizmet, hizmetId, texts::serviceNotFound());
    // The default of 0 turns a missing, textual or fractional limit into a value that the next
    // check refuses, so no separate type check is needed.
    const qint64 limit = b.value(QStringLiteral("userLimit")).toInteger(0);
    if (limit < 1)
        throw Refusal(400, texts::capacityNotPositive());
    if (o.flag(QStringLiteral("cancel")))
        throw Refusal(409, QStringLiteral("İptal edilmiş ders düzenlenemez."));
    // An edit does not move the session, so its own start and end are tested against the chosen
    // room. Passing o.id() makes roomTaken skip the session itself, which would otherwise overlap
    // with its own times.
    if (roomTaken(context, studioId, o.start, o.end, o.id()))
        throw Refusal(409, QStringLiteral("Seçilen oda bu saatte başka bir seansta."));
    WriteTransaction transaction(*context.store);
    // Must come before the update, which needs the id of an existing record. For a weekly class's
    // occurrence this creates the record, and the reply returns that new id; working on with the
    // id in o would miss it.
    const Record record = materialize(context, o);
    context.store->update(
        context.accountNo, kSeans, record.objectId,
        {{QStringLiteral("title"), b.value(QStringLiteral("title")).toString().trimmed()},
         {QStringLiteral("description"),
          b.value(QStringLiteral("description")).toString().trimmed()},
         {QStringLiteral("coachId"), coachId},
         {QStringLiteral("studioId"), studioId},
         {QStringLiteral("isFree"), b.value(QStringLiteral("isFree")).toBool()},
         {QStringLiteral("hizmetId"), hizmetId},
         {QStringLiteral("kontenjan"), limit},
         {QStringLiteral("kategoriId"), kategoriId}});
    transaction.commit();
    return ok({{QStringLiteral("id"), record.objectId}});
}

// The gate for adding, marking and approving. Cancellation is tested first, so a session that is
// both cancelled and closed reports the cancellation. Removal and cancelling use their own test,
// because they are still allowed on a closed session.
void refuseClosedOrCancelled(const Occurrence &o)
{
    if (o.flag(QStringLiteral("cancel")))
        throw Refusal(409, texts::sessionCancelled());
    if (o.flag(QStringLiteral("closed")))
        throw Refusal(409, QStringLiteral("Dersin yoklaması onaylanmış."));
}

// Changes one occurrence's record (created on the first change) inside one transaction.
template <typename Change> Reply changeOccurrence(const RequestContext &context, Change change)
{
    // One transaction from the read to the write: a change may also lower a package's
    // sessions, which two instances must not both lower from the same count.
    WriteTransaction transaction(*context.store);
    const Occurrence o = findOccurrence(context, context.body);
    // The callback edits this copy and the extra fields, not the stored record. What it leaves in
    // the two is written in a single update below.
    QJsonArray participants = o.participants();
    QJsonObject extra;
    // Runs before materialize, so a Refusal thrown in the callback leaves before a record is
    // created for a weekly class. Package counts changed in the callback belong to the transaction
    // opened above.
    change(o, participants, extra);
    const Record record = materialize(context, o);
    // Inserted after the callback, and also when the callback did not touch the list. For a seeded
    // session this stores the participants with the absolute dates that findOccurrence worked out,
    // in place of the day offsets.
    extra.insert(QStringLiteral("katilimcilar"), participants);
    context.store->update(context.accountNo, kSeans, record.objectId, extra);
    transaction.commit();
    return ok({{QStringLiteral("id"), record.objectId}});
}

// Both kinds of participant pass the same checks and take a place; the demo flag only adds a mark
// to the entry.
Reply addParticipant(const RequestContext &context, bool demo)
{
    return changeOccurrence(
        context, [&context, demo](const Occurrence &o, QJsonArray &participants, QJsonObject &) {
            refuseClosedOrCancelled(o);
            const QString userId = requireText(context.body, QStringLiteral("customerId"));
            requireMember(context, userId);
            // The list includes the members enrolled in the weekly class, so someone who already
            // comes through the class cannot be added a second time to one of its occurrences.
            for (const QJsonValue &p : participants) {
                if (p.toObject().value(QStringLiteral("userId")).toString() == userId)
                    throw Refusal(409, QStringLiteral("Üye zaten bu seansta."));
            }
            // With a capacity of 10, the tenth participant is accepted (9 >= 10 is false) and the
            // eleventh refused. A session without "kontenjan" reads as 0 and counts as full.
            if (participants.size() >= o.record.fields.value(QStringLiteral("kontenjan")).toInt())
                throw Refusal(409, QStringLiteral("Seansın kontenjanı dolu."));
            QJsonObject participant{
                {QStringLiteral("userId"), userId},
                {QStringLiteral("joinedAt"), localText(QDateTime::currentDateTime())},
                {QStringLiteral("createdUser"),
                 context.caller.fields.value(QStringLiteral("nameSurname")).toString()}};
            // useCredit looks for this mark and then leaves the member's packages alone. It is
            // absent on ordinary participants rather than stored as false.
            if (demo)
                participant.insert(QStringLiteral("isDemo"), true);
            participants.append(participant);
        });
}

// The participant named by "customerId"; 404 when not in the session.
qsizetype participantIndex(const RequestContext &context, const QJsonArray &participants)
{
    // The position is valid only for the list passed in and until that list changes, so the
    // callers use it within the same callback.
    const QString userId = requireText(context.body, QStringLiteral("customerId"));
    for (qsizetype i = 0; i < participants.size(); ++i) {
        if (participants.at(i).toObject().value(QStringLiteral("userId")).toString() == userId)
            return i;
    }
    throw Refusal(404, QStringLiteral("Katılımcı bu seansta değil."));
}

// Any one of the four marks ends the participant's open state. "katildi" is not among them,
// because a penalised approval stores it as false; "onaylandi" is what settles that case. Both
// marking and approving rely on this test to keep a second session right from being taken for the
// same entry.
bool settled(const QJsonObject &p)
{
    for (const char *key : {"onaylandi", "mazeretli", "bugunYokSay", "bugunHakYak"}) {
        if (p.value(QLatin1String(key)).toBool())
            return true;
    }
    return false;
}

// An attendance operation on one open participant.
template <typename Mark> Reply markParticipant(const RequestContext &context, Mark mark)
{
    return changeOccurrence(
        context, [&context, mark](const Occurrence &o, QJsonArray &participants, QJsonObject &) {
            refuseClosedOrCancelled(o);
            const qsizetype index = participantIndex(context, participants);
            // QJsonArray::at() hands out a copy, so the marks reach the session only through
            // replace() below.
            QJsonObject p = participants.at(index).toObject();
            if (settled(p))
                throw Refusal(409, QStringLiteral("Katılımcının bu seans için kaydı zaten var."));
            // The mark may still throw, as burnCredit does for a free session; then neither the
            // list nor the record is changed.
            mark(o, p);
            participants.replace(index, p);
        });
}

// A session right used: the participant's flags, and one session less on the session package
// that pays for the occurrence ("creditCount" is the sessions left; a time package has none to
// lower). The package is kept on the participant ("usedPacketId").
void useCredit(const RequestContext &context, const Occurrence &o, QJsonObject &p)
{
    // Nothing is noted on the participant in these two cases, so a later removal with "refund"
    // finds no "usedCreditStatus" and gives nothing back.
    if (o.flag(QStringLiteral("isFree")) || p.value(QStringLiteral("isDemo")).toBool())
        return;
    // Set before a package is looked for, so the two fields also appear when the member has no
    // package or a time package. Only "usedPacketId" shows that a count was really lowered.
    p.insert(QStringLiteral("usedCreditStatus"), true);
    p.insert(QStringLiteral("usedCredit"), 1);
    // The package is chosen for the day of the session, not for today, so attendance entered late
    // is still paid by a package that was valid then. The last argument is false because free
    // sessions have already returned.
    const QJsonObject used =
        creditOutlook(context, p.value(QStringLiteral("userId")).toString(), o.start.date(), false)
            .value(QStringLiteral("usedPacket"))
            .toObject();
    // Without a usable package "usedPacket" is null, which toObject() turns into an empty object.
    // A missing "unlimited" is read as true, so in doubt no count is lowered.
    if (used.isEmpty() || used.value(QStringLiteral("unlimited")).toBool(true))
        return;
    const QString packId = used.value(QStringLiteral("packetId")).toString();
    const std::optional<Record> pack =
        context.store->get(context.accountNo, QStringLiteral("GymUserPackets"), packId);
    if (!pack)
        return;
    const int left = pack->fields.value(QStringLiteral("creditCount")).toVariant().toInt();
    // Keeps the count from falling below zero. The attendance still stands; it is simply not tied
    // to a package.
    if (left <= 0)
        return;
    context.store->update(context.accountNo, QStringLiteral("GymUserPackets"), packId,
                          {{QStringLiteral("creditCount"), left - 1}});
    // Written only after the count went down, for instance from 8 to 7. refundCredit relies on
    // this: with the id set, adding one restores exactly what was taken.
    p.insert(QStringLiteral("usedPacketId"), packId);
}

// Sets the mark and takes the session right in one callback, so both are committed together or not
// at all.
Reply attended(const RequestContext &context)
{
    return markParticipant(context, [&context](const Occurrence &o, QJsonObject &p) {
        p.insert(QStringLiteral("onaylandi"), true);
        p.insert(QStringLiteral("katildi"), true);
        useCredit(context, o, p);
    });
}

// Settles the participant without using a session right. A later approval of the whole session
// therefore skips this entry.
Reply ignoreToday(const RequestContext &context)
{
    return markParticipant(context, [](const Occurrence &, QJsonObject &p) {
        p.insert(QStringLiteral("bugunYokSay"), true);
    });
}

Reply burnCredit(const RequestContext &context)
{
    return markParticipant(context, [&context](const Occurrence &o, QJsonObject &p) {
        // useCredit would return at once for a free session and leave a burn mark with no right
        // behind it, so the request is refused instead. A demo participant does get the mark, but
        // no package is lowered.
        if (o.flag(QStringLiteral("isFree")))
            throw Refusal(409, QStringLiteral("Ücretsiz seansta hak yakılamaz."));
        p.insert(QStringLiteral("bugunHakYak"), true);
        useCredit(context, o, p);
    });
}

// The message is optional: missing or non-text input is stored as an empty text. An excuse settles
// the participant without touching a package.
Reply excuse(const RequestContext &context)
{
    const QString message = context.body.value(QStringLiteral("mesaj")).toString().trimmed();
    return markParticipant(context, [message](const Occurrence &, QJsonObject &p) {
        p.insert(QStringLiteral("mazeretli"), true);
        p.insert(QStringLiteral("mazeretMesaj"), message);
    });
}

// The session right that useCredit() took from a package, given back.
void refundCredit(const RequestContext &context, const QJsonObject &p)
{
    if (!p.value(QStringLiteral("usedCreditStatus")).toBool())
        return;
    // Empty when the attendance was recorded without lowering a count, as with a time package;
    // there is nothing to give back then.
    const QString packId = p.value(QStringLiteral("usedPacketId")).toString();
    if (packId.isEmpty())
        return;
    const std::optional<Record> pack =
        context.store->get(context.accountNo, QStringLiteral("GymUserPackets"), packId);
    if (!pack)
        return;
    // The count is read afresh and raised by one, so rights used by other sessions in the meantime
    // stay used: taken at 8, now at 5, it becomes 6.
    const int left = pack->fields.value(QStringLiteral("creditCount")).toVariant().toInt();
    context.store->update(context.accountNo, QStringLiteral("GymUserPackets"), packId,
                          {{QStringLiteral("creditCount"), left + 1}});
}

// Takes the participant out of the occurrence; with "refund" a session right the attendance
// used goes back to its package, in the same transaction.
Reply removeParticipant(const RequestContext &context)
{
    return changeOccurrence(
        context, [&context](const Occurrence &o, QJsonArray &participants, QJsonObject &) {
            // Only cancellation blocks the removal. A participant can still be taken out after
            // approval, which is when "refund" has a session right to return.
            if (o.flag(QStringLiteral("cancel")))
                throw Refusal(409, texts::sessionCancelled());
            const qsizetype index = participantIndex(context, participants);
            const QJsonObject p = participants.at(index).toObject();
            if (p.value(QStringLiteral("isFromRoutine")).toBool())
                throw Refusal(409,
                              QStringLiteral("Haftalık ders katılımcısı bu seanstan çıkarılamaz."));
            // "usedPacketId" lives on the participant's entry and disappears with it, so the
            // refund has to be decided in this request. Without the flag the right stays used.
            if (context.body.value(QStringLiteral("refund")).toBool())
                refundCredit(context, p);
            participants.removeAt(index);
        });
}

// Approval: every participant without a record of attendance is settled, as attended or
// penalised.
Reply approve(const RequestContext &context, bool penalised)
{
    return changeOccurrence(
        context,
        [&context, penalised](const Occurrence &o, QJsonArray &participants, QJsonObject &extra) {
            refuseClosedOrCancelled(o);
            for (qsizetype i = 0; i < participants.size(); ++i) {
                QJsonObject p = participants.at(i).toObject();
                // Skipping settled entries preserves excuses and earlier marks, and saves a member
                // already marked as attended from paying twice.
                if (settled(p))
                    continue;
                p.insert(QStringLiteral("onaylandi"), true);
                p.insert(QStringLiteral("katildi"), !penalised);
                // Called for both kinds of approval: a penalised participant is stored as not
                // attended but pays like one who came.
                useCredit(context, o, p);
                participants.replace(i, p);
            }
            // From here on refuseClosedOrCancelled turns away additions, marks and a second
            // approval. This is also set when the participant list is empty.
            extra.insert(QStringLiteral("closed"), true);
            extra.insert(QStringLiteral("autoClosed"), false);
        });
}

Reply cancel(const RequestContext &context)
{
    // Read before the transaction opens. A missing message and an empty one end in the same
    // refusal, so a cancelled session always carries a reason.
    const QString message =
        optionalText(context.body, QStringLiteral("message"), {.maxLength = textlimit::kNote})
            .value_or(QString());
    if (message.isEmpty())
        throw Refusal(400, QStringLiteral("İptal sebebi yazılmalıdır."));
    return changeOccurrence(context,
                            [message](const Occurrence &o, QJsonArray &, QJsonObject &extra) {
                                // Closed sessions are not turned away here. The participants are
                                // written back as they were read, and session rights they have
                                // used stay used.
                                if (o.flag(QStringLiteral("cancel")))
                                    throw Refusal(409, QStringLiteral("Ders zaten iptal edilmiş."));
                                extra.insert(QStringLiteral("cancel"), true);
                                extra.insert(QStringLiteral("cancelMessage"), message);
                            });
}

// Binds each path to its handler and the permission it needs. Preparing and saving share one
// permission code, so a caller who may open a form may also submit it.
void registerTaveloSeansRoutes(RouteSetup &setup)
{
    Router &r = setup.routes;
    const QString base = QStringLiteral("tavelo/seans/");
    r.add("GET", base + "yeni-hazirla", prepareNew, operation("seansOlustur", "Seans oluşturma"));
    r.add("POST", base + "ders-olustur", create, operation("seansOlustur", "Seans oluşturma"));
    r.add("GET", base + "duzenle-hazirla", prepareEdit,
          operation("seansDuzenle", "Seans düzenleme"));
    r.add("PATCH", base + "guncelle", update, operation("seansDuzenle", "Seans düzenleme"));
    r.add("GET", base + "detay", detail, lessonsGuard());
    // The handlers take only the request, so these small lambdas fix the extra flag. Each variant
    // gets its own path and its own permission code.
    r.add(
        "POST", base + "katilimci-ekle",
        [](const RequestContext &c) { return addParticipant(c, false); },
        operation("seansKatilimciEkle", "Seansa katılımcı ekleme"));
    r.add(
        "POST", base + "demo-katilimci-ekle",
        [](const RequestContext &c) { return addParticipant(c, true); },
        operation("seansDemoKatilimciEkle", "Seansa demo katılımcı ekleme"));
    r.add("POST", base + "katildi-yap", attended, operation("seansKatildiYap", "Katıldı yapma"));
    r.add("POST", base + "katilimci-bugun-yok-say", ignoreToday,
          operation("seansBugunYokSay", "Bugün yok sayma"));
    r.add("POST", base + "hak-yak", burnCredit, operation("seansHakYak", "Hak yakma"));
    r.add("POST", base + "katilimci-mazeret-ekle", excuse,
          operation("seansMazeretEkle", "Mazeret ekleme"));
    r.add("POST", base + "dersten-cikar", removeParticipant,
          operation("seansKatilimciSil", "Seanstan katılımcı çıkarma"));
    r.add(
        "POST", base + "ders-onayla", [](const RequestContext &c) { return approve(c, false); },
        operation("seansOnayla", "Seans onaylama"));
    r.add(
        "POST", base + "ders-cezali-onayla",
        [](const RequestContext &c) { return approve(c, true); },
        operation("seansCezaliOnayla", "Cezalı onaylama"));
    r.add("POST", base + "ders-iptal", cancel, operation("seansIptal", "Seans iptali"));
}

// Constructed during static initialisation, which hands the function above to the registry;
// nothing in this file calls it directly. The name and the function must stay valid for the whole
// run, as a literal and a free function do.
const RouteFile registered{"tavelo-seans", &registerTaveloSeansRoutes};

} // namespace
} // namespace standin
