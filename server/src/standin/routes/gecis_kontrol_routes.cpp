// Module path "stravon-gecis-kontrol": the entry-control service. The turnstile lists, a v3
// turnstile's change and deletion, the member's inside flag, pass blocks, the pass logs with
// their filters, the latest passes with the occupancy, the day statistics, the home-page
// figures, guest passes and a member's visit summary. The records are those of
// gecis_kontrol_shared.h; every refusal is checked before the first write.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/gecis_kontrol_shared.h"
#include "standin/standin_server.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QUrlQuery>
#include <algorithm>

namespace standin {
namespace geciskontrol {
namespace {

// Page-size ceiling passed to queryPage by the paged pass logs and the pass-block report. The
// stream has no page and is not bound by it.
constexpr qint64 kMaxLimit = 1000;
//! A member inside this long (or longer) is a long stay on the home page.
constexpr qint64 kLongStayMinutes = 180;

// ---- turnstiles --------------------------------------------------------------------------------

QJsonObject gkrDeviceJson(const Record &device)
{
    // The JSON is a copy of the whole record, so a new device field reaches clients by itself
    // unless it is removed here. The turnstile lists and the reply to a change both go through
    // this method, which keeps "updateToken" out of each.
    QJsonObject json = device.toJson();
    json.remove(QStringLiteral("updateToken"));
    return json;
}

// Oldest device first, so a list keeps its order when a device is renamed or its token changes.
// With commandable false nothing is filtered, and removed or offline devices are listed too.
QJsonArray gkrDevices(const RequestContext &context, const QString &className, bool commandable)
{
    QList<Record> devices = gkAll(context, className);
    std::sort(devices.begin(), devices.end(),
              [](const Record &a, const Record &b) { return a.createdAt < b.createdAt; });
    QJsonArray list;
    for (const Record &device : devices) {
        // The defaults decide for records that lack the fields: no "remove" counts as not removed
        // and no "online" counts as online. A device with neither field is therefore listed, while
        // one with "online" false or "remove" true is left out.
        if (commandable && (device.fields.value(QStringLiteral("remove")).toBool(false) ||
                            !device.fields.value(QStringLiteral("online")).toBool(true)))
            continue;
        list.append(gkrDeviceJson(device));
    }
    return list;
}

// The two device classes stay under separate keys because they are handled differently elsewhere:
// updateTurnstile accepts only v3 ids, while deleteTurnstile and the log's turnstile filter accept
// both.
Reply turnstiles(const RequestContext &context)
{
    return ok({{QStringLiteral("v1"), gkrDevices(context, kV1Class, false)},
               {QStringLiteral("v3"), gkrDevices(context, kV3Class, false)}});
}

Reply commandableTurnstiles(const RequestContext &context)
{
    return ok({{QStringLiteral("v1"), gkrDevices(context, kV1Class, true)},
               {QStringLiteral("v3"), gkrDevices(context, kV3Class, true)}});
}

// Runs every check before gkChange, so a refused request writes nothing. The order decides which
// refusal a client sees when several apply: unknown device (404), then missing name, token or
// branch, then unknown branch, then a token in use (409).
Reply updateTurnstile(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    // Looks in the v3 class alone, so the id of a v1 turnstile is answered with 404 here although
    // the turnstile list shows it.
    if (!gkGet(context, kV3Class, id))
        throw Refusal(404, texts::turnstileNotFound());
    const QString name =
        gkRequireText(context.body, QStringLiteral("name"), texts::turnstileNameMissing());
    const QString token =
        gkRequireText(context.body, QStringLiteral("token"), texts::turnstileTokenMissing());
    const QString branch =
        gkRequireText(context.body, QStringLiteral("branch"), texts::branchMissing());
    if (!gkGet(context, kBranchClass, branch))
        throw Refusal(400, texts::branchNotFound());
    // A token may belong to one v3 turnstile at a time. The device being edited is among the
    // matches when its token is unchanged, so its own id is skipped; without that, saving just a
    // new name would be refused with 409.
    for (const Record &other : gkAll(context, kV3Class, {{QStringLiteral("token"), token}})) {
        if (other.objectId != id)
            throw Refusal(409, texts::turnstileTokenTaken());
    }
    return gkChange(context, QStringLiteral("PATCH turnike-guncelle"), [&] {
        QJsonObject changes{{QStringLiteral("name"), name},
                            {QStringLiteral("token"), token},
                            {QStringLiteral("branchId"), branch},
                            {QStringLiteral("updateToken"),
                             context.body.value(QStringLiteral("updateToken")).toString()}};
        const auto stored = context.store->update(context.accountNo, kV3Class, id, changes);
        // The reply goes through gkrDeviceJson so that the "updateToken" just written is not sent
        // back.
        return ok(gkrDeviceJson(*stored));
    });
}

// Takes the record out of the store instead of setting a flag, unlike blocks and guest passes,
// which stay as marked records. Stored passes keep the turnstile's id, but gkrFilter then refuses
// that id as a filter because it no longer resolves.
Reply deleteTurnstile(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    // The path carries no class, so v3 is tried first and v1 second. The record that was found
    // supplies its className to the removal below, which keeps lookup and removal on the same
    // class.
    std::optional<Record> device = gkGet(context, kV3Class, id);
    if (!device)
        device = gkGet(context, kV1Class, id);
    if (!device)
        throw Refusal(404, texts::turnstileNotFound());
    return gkChange(context, QStringLiteral("DELETE turnike-sil"), [&] {
        context.store->remove(context.accountNo, device->className, id);
        return ok({{QStringLiteral("objectId"), id}});
    });
}

// ---- the member's inside flag and pass blocks -------------------------------------------------

Reply changeInside(const RequestContext &context)
{
    const Record member =
        gkMember(context, context.body.value(QStringLiteral("userId")).toString());
    // Only a JSON boolean is accepted. A missing value, null, 1 or the text "true" is refused
    // rather than converted, because a conversion would silently read a missing value as
    // "outside".
    const QJsonValue inside = context.body.value(QStringLiteral("isInside"));
    if (!inside.isBool())
        throw Refusal(400, QStringLiteral("Tesis durumu (içeride/dışarıda) seçilmelidir."));
    return gkChange(context, QStringLiteral("POST icerde-durum-degistir"), [&] {
        // The flag is set with the member's own "branchId", as the request names no branch.
        // gkrInside filters on the branch held by the flag record, so this value decides under
        // which branch's home page the member can appear as a long stay.
        gkSetInside(context, member, inside.toBool(),
                    member.fields.value(QStringLiteral("branchId")).toString());
        return ok({{QStringLiteral("userId"), member.objectId},
                   {QStringLiteral("isInside"), inside.toBool()}});
    });
}

//! The member's live blocks, newest first, as the profile's list reads them: "branchId" (empty
//! for every branch) and the resolved "createdAt".
Reply blocksOfMember(const RequestContext &context)
{
    // The member is resolved before the blocks are read, so that an unknown id is not answered
    // with an empty list as if the member simply had no blocks.
    const Record member = gkMember(context, context.param(QStringLiteral("id")));
    QList<Record> blocks = gkBlocks(context, member.objectId);
    std::sort(blocks.begin(), blocks.end(),
              [](const Record &a, const Record &b) { return gkTime(a) > gkTime(b); });
    QJsonArray list;
    for (const Record &block : blocks) {
        QJsonObject json = gkPresented(block);
        // Replaces whatever "branchId" the presented record carries with the reading of
        // gkBlockBranch, the same helper blockedMembers uses, so the profile and the report agree
        // on which branch a block covers.
        json.insert(QStringLiteral("branchId"), gkBlockBranch(block));
        list.append(json);
    }
    return okList(list);
}

//! A block for one branch ("branch" its id) or, with "branch" null or empty, for every branch.
Reply addBlock(const RequestContext &context)
{
    const Record member = gkMember(context, context.param(QStringLiteral("id")));
    const QString message = gkRequireText(context.body, QStringLiteral("message"),
                                          QStringLiteral("Engelleme nedeni boş olamaz."));
    const QJsonValue branchValue = context.body.value(QStringLiteral("branch"));
    // Null, absent and text values pass; a number, boolean, list or object is refused. Without
    // this check toString() would turn such a value into an empty text, and a malformed branch
    // would become a block for every branch.
    if (!branchValue.isNull() && !branchValue.isUndefined() && !branchValue.isString())
        throw Refusal(400, texts::branchNotFound());
    // Trimming comes before the emptiness test, so a text of blanks also means every branch. Any
    // other text must be the id of a stored branch.
    const QString branch = branchValue.toString().trimmed();
    if (!branch.isEmpty() && !gkGet(context, kBranchClass, branch))
        throw Refusal(400, texts::branchNotFound());
    return gkChange(context, QStringLiteral("POST gecis-engelleme-ekle"), [&] {
        const Record stored =
            context.store->create(context.accountNo, kBlockClass,
                                  {{QStringLiteral("userId"), member.objectId},
                                   {QStringLiteral("branchId"), branch},
                                   {QStringLiteral("message"), message},
                                   {QStringLiteral("createdUserId"), context.caller.objectId},
                                   {QStringLiteral("remove"), false}});
        return ok(gkPresented(stored));
    });
}

// Lifting a block keeps its record: "remove" becomes true and the reason is stored beside it,
// which is how blockedMembers can still list it. A second attempt is refused with 400, so the
// first "cancelMessage" is not overwritten.
Reply removeBlock(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    const auto block = gkGet(context, kBlockClass, id);
    if (!block)
        throw Refusal(404, QStringLiteral("Geçiş engeli bulunamadı."));
    if (block->fields.value(QStringLiteral("remove")).toBool(false))
        throw Refusal(400, QStringLiteral("Bu geçiş engeli zaten kaldırılmış."));
    return gkChange(context, QStringLiteral("DELETE gecis-engelleme-kaldir"), [&] {
        context.store->update(
            context.accountNo, kBlockClass, id,
            {{QStringLiteral("remove"), true},
             {QStringLiteral("cancelMessage"),
              context.query.queryItemValue(QStringLiteral("message"), QUrl::FullyDecoded)}});
        // The answer carries just the id; the reason was taken from the query string of the DELETE
        // request, not from a body, and is empty when the query has none.
        return ok({{QStringLiteral("objectId"), id}});
    });
}

// ---- pass logs ---------------------------------------------------------------------------------

QString gkrValue(const QUrlQuery &query, const char *key)
{
    // Decoding and trimming happen here for all the log filters, so an absent key, an empty value
    // and a value of blanks look the same to callers: an empty text, which they treat as "not
    // given".
    return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded).trimmed();
}

QString gkrQuery(const RequestContext &context, const char *key)
{
    return gkrValue(context.query, key);
}

// An empty value gives an invalid QDateTime and no refusal. Each caller decides what that means:
// gkrFilter and visitSummary refuse it, while dayStatistics passes it on as an open end.
QDateTime gkrMoment(const QUrlQuery &query, const char *key)
{
    const QString text = gkrValue(query, key);
    if (text.isEmpty())
        return {};
    // The form with milliseconds is tried first and the plain ISO form second. A text that fits
    // neither is refused with the key's name, so a mistyped date cannot pass for an absent one.
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        throw Refusal(400, texts::queryMomentInvalid(QLatin1String(key)));
    return moment;
}

QDateTime gkrMoment(const RequestContext &context, const char *key)
{
    return gkrMoment(context.query, key);
}

//! The passes, newest first.
QList<Record> gkrPasses(const RequestContext &context, const QJsonObject &equals = {})
{
    QList<Record> passes = gkAll(context, kPassClass, equals);
    std::sort(passes.begin(), passes.end(),
              [](const Record &a, const Record &b) { return gkTime(a) > gkTime(b); });
    return passes;
}

// The parsed filters of one request, filled by gkrFilter and read by gkrKeeps. An empty text, an
// absent `branches` and a false switch each mean "do not filter on this". `skip` and `limit` are
// used by gkrPage alone; gkrKeeps judges a pass without them.
struct PassFilter
{
    qint64 skip = 0;
    //! 0: every pass (the page size "all", an export).
    qint64 limit = 20;
    QString createdUserId, turnstileId, direction;
    // Absent means all branches. A present set keeps just the passes whose "branchId" is in it, so
    // absent and empty are different cases: an empty set would match nothing.
    std::optional<QSet<QString>> branches;
    bool withoutStaff = false;
    QDateTime start, end;
    QString meslekId, groupId;
    bool onlyStaff = false, onlyFailed = false;
};

// An empty value is off, and "ok", "1" and "true" are on. Anything else is refused, "0" and
// "false" included, so a client turns a switch off by leaving it out.
bool gkrSwitch(const QUrlQuery &query, const char *key)
{
    const QString text = gkrValue(query, key);
    if (text.isEmpty())
        return false;
    if (text == u"ok" || text == u"1" || text == u"true")
        return true;
    throw Refusal(400, QStringLiteral("\"%1\" değeri geçersiz.").arg(QLatin1String(key)));
}

//! The filters every pass log shares, from the query (or the stream's body read as one).
//! `paged`: "skip" and "limit" are read; `extra`: the occupation, group, staff-only and
//! refused-only filters too.
PassFilter gkrFilter(const RequestContext &context, const QUrlQuery &query, bool paged, bool extra)
{
    PassFilter filter;
    // Without `paged` the struct keeps its defaults (skip 0, limit 20). That does not shorten the
    // stream, because PassLogStream never looks at either field.
    if (paged) {
        const QueryPage page = queryPage(
            query,
            {.defaultLimit = 20, .maxLimit = kMaxLimit, .refusal = texts::limitSkipInvalid()});
        filter.skip = page.skip;
        filter.limit = page.limit;
    }
    filter.createdUserId = gkrValue(query, "createdUserId");
    // Some ids arrive as the text "null". It is cleared here because gkrKeeps would otherwise
    // compare it with the stored ids and match no pass.
    if (filter.createdUserId == u"null")
        filter.createdUserId.clear();
    const QString staff = gkrValue(query, "personelHaric");
    if (!staff.isEmpty() && staff != u"0" && staff != u"1")
        throw Refusal(400, QStringLiteral("Personel hariç (personelHaric) 0 ya da 1 olmalıdır."));
    filter.withoutStaff = staff == u"1";
    filter.turnstileId = gkrValue(query, "turnstileId");
    if (filter.turnstileId == u"null")
        filter.turnstileId.clear();
    // An id of either device class will do, since a pass stores just the id of its turnstile. An
    // unknown id is refused instead of giving an empty log that would look like "no passes".
    if (!filter.turnstileId.isEmpty() && !gkGet(context, kV3Class, filter.turnstileId) &&
        !gkGet(context, kV1Class, filter.turnstileId))
        throw Refusal(400, QStringLiteral("Seçilen turnike bulunamadı."));
    filter.direction = gkrValue(query, "direction");
    if (!filter.direction.isEmpty() && filter.direction != u"in" && filter.direction != u"out")
        throw Refusal(400,
                      QStringLiteral("Geçiş yönü (direction) \"in\" ya da \"out\" olmalıdır."));
    filter.branches = optionalBranchFilter(query);
    filter.start = gkrMoment(query, "startDate");
    filter.end = gkrMoment(query, "expiryDate");
    // Both ends of the range are required here, unlike in dayStatistics, so a log request cannot
    // ask for the whole history by leaving a date out. Equal moments are allowed; just a start
    // after the end is refused.
    if (!filter.start.isValid() || !filter.end.isValid())
        throw Refusal(400, QStringLiteral("Başlangıç ve bitiş tarihi (startDate, expiryDate) "
                                          "gereklidir."));
    if (filter.start > filter.end)
        throw Refusal(400, texts::startAfterEnd());
    // Without `extra` these four keys are not read at all: they have no effect on the answer, and
    // a wrong value in them is not refused.
    if (extra) {
        filter.meslekId = gkrValue(query, "meslekId");
        filter.groupId = gkrValue(query, "groupId");
        filter.onlyStaff = gkrSwitch(query, "sadecePersonel");
        filter.onlyFailed = gkrSwitch(query, "sadeceBasarizi");
    }
    return filter;
}

// Decides whether one pass belongs to the answer, for the paged logs and the stream alike, so a
// new filter added here reaches both. The checks on the pass itself come first; the person is
// looked up last, and only when an occupation or group filter asks for it. `people` belongs to the
// caller and should live as long as its walk over the passes.
bool gkrKeeps(const RequestContext &context, const PassFilter &filter, const Record &pass,
              QHash<QString, std::optional<Record>> &people)
{
    const QJsonObject &f = pass.fields;
    const QDateTime at = gkTime(pass);
    // Both ends are inclusive: a pass exactly at the start or at the end is kept.
    if (filter.start.isValid() && at < filter.start)
        return false;
    if (filter.end.isValid() && at > filter.end)
        return false;
    if (!filter.createdUserId.isEmpty() &&
        f.value(QStringLiteral("createdUser")).toString() != filter.createdUserId)
        return false;
    const bool staffPass = f.value(QStringLiteral("isStaffPass")).toBool(false);
    // The staff report sends "personelHaric" "1" beside "sadecePersonel": staff only wins.
    if (filter.onlyStaff ? !staffPass : filter.withoutStaff && staffPass)
        return false;
    if (filter.onlyFailed && !f.value(QStringLiteral("onError")).toBool(false))
        return false;
    if (!filter.turnstileId.isEmpty() &&
        f.value(QStringLiteral("turnstile")).toString() != filter.turnstileId)
        return false;
    if (!filter.direction.isEmpty() &&
        f.value(QStringLiteral("direction")).toString() != filter.direction)
        return false;
    if (filter.branches &&
        !filter.branches->contains(f.value(QStringLiteral("branchId")).toString()))
        return false;
    if (!filter.meslekId.isEmpty() || !filter.groupId.isEmpty()) {
        const QString personId = f.value(QStringLiteral("person")).toString();
        // An unresolved person is cached as an empty optional, so a thousand passes of a deleted
        // member cost one lookup. contains() is what tells "looked up and missing" from "not
        // looked up yet"; value() alone returns an empty optional for both.
        if (!people.contains(personId))
            people.insert(personId, gkGet(context, kUserClass, personId));
        const std::optional<Record> &person = people.value(personId);
        // A pass without a resolvable person has no occupation or group to compare, so these
        // filters leave it out.
        if (!person)
            return false;
        if (!filter.meslekId.isEmpty() &&
            person->fields.value(QStringLiteral("meslek")).toString() != filter.meslekId)
            return false;
        if (!filter.groupId.isEmpty() &&
            person->fields.value(QStringLiteral("musteriGrubu")).toString() != filter.groupId)
            return false;
    }
    return true;
}

// Walks the whole list even after the page is full, because the total must count every match. With
// 45 matches, skip 20 and limit 20, the matches with index 20 to 39 become items and the total is
// 45. `totalKey` exists because the member's log reports its total under another name than the
// club's logs.
QJsonObject gkrPage(const RequestContext &context, const PassFilter &filter,
                    const QList<Record> &passes, const QString &totalKey)
{
    QHash<QString, std::optional<Record>> people;
    GkRelatedCache related;
    QJsonArray items;
    qint64 total = 0;
    for (const Record &pass : passes) {
        if (!gkrKeeps(context, filter, pass, people))
            continue;
        // `total` still holds the number of earlier matches here, which is the zero-based index of
        // this one; that is why it is raised afterwards. The JSON is built only for rows on the
        // page, and `related` is shared across them.
        if (total >= filter.skip && (filter.limit == 0 || items.size() < filter.limit))
            items.append(gkPassJson(context, pass, &related));
        ++total;
    }
    return {{totalKey, total}, {QStringLiteral("items"), items}};
}

Reply passLog(const RequestContext &context)
{
    return ok(gkrPage(context, gkrFilter(context, context.query, true, false), gkrPasses(context),
                      QStringLiteral("total")));
}

// Same walk as passLog with the additional filters read as well; the route therefore also admits
// users who hold just the staff-pass right.
Reply passLogExtra(const RequestContext &context)
{
    return ok(gkrPage(context, gkrFilter(context, context.query, true, true), gkrPasses(context),
                      QStringLiteral("total")));
}

Reply profilePassLog(const RequestContext &context)
{
    const Record member = gkMember(context, context.param(QStringLiteral("id")));
    PassFilter filter = gkrFilter(context, context.query, true, false);
    // Cleared after parsing because the page may send "personelHaric" 1 here too. If the member is
    // also staff, their staff passes would otherwise vanish from their own log.
    filter.withoutStaff = false; // the member's own log
    return ok(gkrPage(context, filter,
                      gkrPasses(context, {{QStringLiteral("person"), member.objectId}}),
                      QStringLiteral("totalCount")));
}

// ---- the streamed pass log ----------------------------------------------------------------------

//! What a test asks the next pass stream of a club to do wrong.
struct StreamFault
{
    //! The connection drops after this many lines (-1: never).
    qint64 breakAfter = -1;
    //! A line that is no JSON is written before the pass of this index (-1: none).
    qint64 badLineAt = -1;
    //! A line with a malformed UTF-8 byte is written before the pass of this index (-1: none).
    qint64 badUtf8At = -1;
};

// Guards the table returned by gkrFaults. A control request writes it while stream requests may be
// taking from it on other threads, so the lock is held around each use of the reference.
QMutex &gkrFaultMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, StreamFault> &gkrFaults()
{
    static QHash<QString, StreamFault> faults;
    return faults;
}

StreamFault gkrTakeFault(const QString &accountNo)
{
    // take() removes the entry, so a fault spoils one stream and the next one of the same club
    // runs normally. For a club without an entry it returns a default StreamFault, whose -1 values
    // never match a line count.
    QMutexLocker lock(&gkrFaultMutex());
    return gkrFaults().take(accountNo);
}

//! The passes of the log that match, one JSON object a line, read from the store a batch at a
//! time behind a cursor: the answer is never held whole, and a piece is made only when the
//! client has taken the one before (HttpListener asks for them one at a time).
class PassLogStream : public BodyStream
{
public:
    // Everything is taken by value because the handler has returned by the time next() is called,
    // and references to its locals would dangle. The store is still reached through the pointer in
    // the copied context, so it must outlive the stream.
    PassLogStream(RequestContext context, PassFilter filter, StreamFault fault)
        : m_context(std::move(context))
        , m_filter(std::move(filter))
        , m_fault(fault)
    {}

    // Builds one piece of whole lines. The size is tested before each record, so a piece can
    // exceed kPieceBytes by its last line. Batches without a match are passed over within the same
    // call, so an empty piece is returned only when the passes are exhausted. Cursor, batch
    // position and caches are members because a piece may end in the middle of a batch.
    QByteArray next() override
    {
        if (m_broken) {
            // The lines before the break reach the client first: a reset can take data the
            // peer has not read yet with it. (A worker thread of the server waits here.)
            QThread::msleep(300);
            throw std::runtime_error("pass stream broken on purpose");
        }
        QByteArray piece;
        while (!m_done && piece.size() < kPieceBytes) {
            if (m_batch.isEmpty()) {
                // Fetches the records that follow the cursor, which then moves to the last id of
                // the batch. Passes thus come in identifier order, not newest first as in the
                // paged logs. Continuing from an id rather than an offset means that passes added
                // or removed between two pieces do not shift the position.
                m_batch = m_context.store->listAfter(m_context.accountNo, kPassClass, m_cursor,
                                                     kBatchRecords);
                if (m_batch.isEmpty()) {
                    m_done = true;
                    break;
                }
                m_cursor = m_batch.constLast().objectId;
                m_at = 0;
            }
            // The record must be a copy: the batch is cleared just below when this was its last
            // record, and a reference into it would dangle. The empty batch is also the signal to
            // fetch the next one.
            const Record pass = m_batch.at(m_at++);
            if (m_at >= m_batch.size())
                m_batch.clear();
            if (!gkrKeeps(m_context, m_filter, pass, m_people))
                continue;
            // m_written counts the matching passes sent so far, so the fault positions refer to
            // output lines, not stored records. With badLineAt 2 the broken line follows two good
            // ones. An index at or beyond the number of matches never triggers, and the extra line
            // itself is not counted.
            if (m_written == m_fault.badLineAt)
                piece += "{\"direction\":\"in\",\n";
            if (m_written == m_fault.badUtf8At)
                piece += "{\"name\":\"\xC3\x28\"}\n";
            piece += QJsonDocument(gkPassJson(m_context, pass, &m_related))
                         .toJson(QJsonDocument::Compact);
            piece += '\n';
            ++m_written;
            // Tested after the count is raised, so 1 is the smallest value that breaks the stream.
            // With 3, this piece ends after the third pass and is returned; the following call
            // throws.
            if (m_written == m_fault.breakAfter) {
                // What is written goes out; the next piece asked for breaks the connection.
                m_broken = true;
                break;
            }
        }
        return piece;
    }

private:
    static constexpr int kBatchRecords = 500;
    static constexpr qsizetype kPieceBytes = 64 * 1024;

    RequestContext m_context;
    PassFilter m_filter;
    StreamFault m_fault;
    QString m_cursor;
    QList<Record> m_batch;
    qsizetype m_at = 0;
    qint64 m_written = 0;
    bool m_done = false;
    bool m_broken = false;
    // Both caches last for the whole stream, so a person met in an early batch is not looked up
    // again in a later one. They grow with the number of distinct people, not with the number of
    // passes.
    QHash<QString, std::optional<Record>> m_people;
    GkRelatedCache m_related;
};

// A value as a query holds it, so that reading it back fully decoded gives it unchanged.
QString gkrEncoded(const QString &value)
{
    // addQueryItem takes text that is already encoded, so an unescaped percent sign would be
    // decoded on reading. A value of 50%25 is stored as 50%2525 and comes back as 50%25; without
    // this step it would come back as 50%.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

//! The body of the streamed log read as a query: each text value under its key, null and
//! absent values left out, a list of branches as its JSON text.
QUrlQuery gkrBodyQuery(const QJsonObject &body)
{
    // Turning the body into a query lets gkrFilter serve the GET logs and this POST with the same
    // rules and refusals. A list becomes compact JSON text, the form optionalBranchFilter reads
    // from a query. Numbers, booleans and objects are refused by key name, so a day count or a
    // true sent unquoted is not silently ignored.
    QUrlQuery query;
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.value().isString())
            query.addQueryItem(it.key(), gkrEncoded(it.value().toString()));
        else if (it.value().isArray())
            query.addQueryItem(
                it.key(), gkrEncoded(QString::fromUtf8(
                              QJsonDocument(it.value().toArray()).toJson(QJsonDocument::Compact))));
        else if (!it.value().isNull())
            throw Refusal(400, QStringLiteral("\"%1\" bir metin olmalıdır.").arg(it.key()));
    }
    return query;
}

Reply passLogStream(const RequestContext &context)
{
    // The filter is built before the stream exists, so a bad request is still answered with an
    // ordinary refusal. It also comes before gkrTakeFault, so a refused request does not use up a
    // fault that a test has set.
    const PassFilter filter = gkrFilter(context, gkrBodyQuery(context.body), false, false);
    Reply reply;
    reply.rawContentType = QByteArrayLiteral("application/x-ndjson; charset=utf-8");
    // Only the stream object is created here; no pass is read until its next() is called.
    reply.stream =
        std::make_shared<PassLogStream>(context, filter, gkrTakeFault(context.accountNo));
    return reply;
}

//! {"accountNo", "breakAfter", "badLineAt", "badUtf8At"}: the club's next pass stream drops
//! its connection after so many lines, or carries a line that is no JSON or no UTF-8.
Reply controlStreamFault(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    StreamFault fault;
    // A missing or non-numeric value becomes -1, which switches that fault off. Several faults can
    // be set for the same stream.
    fault.breakAfter = body.value(QStringLiteral("breakAfter")).toInteger(-1);
    fault.badLineAt = body.value(QStringLiteral("badLineAt")).toInteger(-1);
    fault.badUtf8At = body.value(QStringLiteral("badUtf8At")).toInteger(-1);
    QMutexLocker lock(&gkrFaultMutex());
    // insert() replaces a fault still waiting for this club, so two control calls in a row do not
    // add up. A call with just "accountNo" therefore cancels the waiting one.
    gkrFaults().insert(accountNo, fault);
    return ok();
}

//! {"accountNo", "count", "personId"?, "refusedEvery"?}: `count` passes of the last hours,
//! entries and exits in turn, alternating between the two seeded turnstiles of two branches;
//! every `refusedEvery`-th one refused. For load tests and benchmarks.
Reply controlGeneratePasses(StandinServer &server, const QJsonObject &body)
{
    // Validates the club, the count and the person before the transaction opens. A missing "count"
    // reads as 0 and is refused by the range check. The turnstile and branch ids below are fixed
    // seed values and are not looked up in the store.
    const QString accountNo = requireClub(server.store(), body);
    const qint64 count = body.value(QStringLiteral("count")).toInteger(0);
    if (count < 1 || count > 1'000'000)
        throw Refusal(400, QStringLiteral("\"count\" 1 ile 1000000 arasında olmalıdır."));
    const QString personId =
        body.value(QStringLiteral("personId")).toString(QStringLiteral("musteri001"));
    const qint64 refusedEvery = body.value(QStringLiteral("refusedEvery")).toInteger(0);
    RecordStore &store = server.store();
    const std::optional<Record> person = store.get(accountNo, kUserClass, personId);
    if (!person)
        throw Refusal(404, texts::memberNotFound());
    struct Device
    {
        QString id, branchId, branchName, name;
    };
    const QList<Device> devices{{QStringLiteral("turnikeAnaGiris"), QStringLiteral("subeMerkez"),
                                 QStringLiteral("Kadıköy Merkez Şube"),
                                 QStringLiteral("Ana Giriş")},
                                {QStringLiteral("turnikeHavuzEski"), QStringLiteral("subeAtashr"),
                                 QStringLiteral("Ataşehir Şube"), QStringLiteral("Havuz Girişi")}};
    const QString name = person->fields.value(QStringLiteral("nameSurname")).toString();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QTime sinceMidnight = QDateTime::currentDateTime().time();
    // Seconds since local midnight, at least 1 because it is the divisor of the modulo below. At
    // 02:00:00 it is 7200, so the offsets run from 0 to 7199 seconds and then start again, which
    // keeps the passes within today however many are asked for.
    const qint64 span = std::max<qint64>(1, QTime(0, 0).secsTo(sinceMidnight));
    // Identifiers that sort newest first: the stream walks the passes in identifier order.
    const QString batch =
        QStringLiteral("gp") + QString::number(QDateTime::currentMSecsSinceEpoch(), 36) + u'x';
    // All the passes are created in one transaction that is committed after the loop, so an
    // exception on the way leaves commit() uncalled.
    WriteTransaction transaction(store);
    for (qint64 i = 0; i < count; ++i) {
        const Device &device = devices.at(i % 2);
        // Dividing by 2 first gives each device both directions: indexes 0 and 1 are entries at
        // the first and second device, 2 and 3 are exits at the same two. Using i % 2 here as well
        // would tie each device to one direction.
        const QString direction = (i / 2) % 2 == 0 ? QStringLiteral("in") : QStringLiteral("out");
        // With refusedEvery 5 the indexes 4, 9 and 14 are refused, so the first pass is accepted
        // unless the value is 1. Zero and negative values refuse none, and the comparison before
        // the modulo also prevents a division by zero.
        const bool refused = refusedEvery > 0 && i % refusedEvery == refusedEvery - 1;
        // The direction is written here and on the pass itself because readers differ:
        // gkrOccupancy looks inside "data", while gkrEntries and the log filter read the outer
        // field. No "gender" is set, so generated passes move the total counts but not those of
        // women and men.
        QJsonObject data{{QStringLiteral("direction"), direction},
                         {QStringLiteral("deviceName"), device.name},
                         {QStringLiteral("name"), name},
                         {QStringLiteral("avatar"), QString()},
                         {QStringLiteral("packets"), QJsonArray()}};
        if (refused)
            data.insert(QStringLiteral("error_message"), texts::noActivePackage());
        QJsonObject pass{
            {QStringLiteral("direction"), direction},
            {QStringLiteral("onError"), refused},
            {QStringLiteral("userPackId"), QString()},
            {QStringLiteral("branchId"), device.branchId},
            {QStringLiteral("branchName"), device.branchName},
            {QStringLiteral("person"), personId},
            {QStringLiteral("personId"), personId},
            {QStringLiteral("isStaffPass"), false},
            {QStringLiteral("turnstile"), device.id},
            {QStringLiteral("device"), device.id},
            {QStringLiteral("version"), QStringLiteral("v3")},
            {QStringLiteral("at"), now.addSecs(-(i % span)).toString(Qt::ISODateWithMs)},
            {QStringLiteral("data"), data}};
        if (refused)
            pass.insert(QStringLiteral("error_message"), texts::noActivePackage());
        store.create(accountNo, kPassClass, pass,
                     batch + QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')));
    }
    transaction.commit();
    return ok({{QStringLiteral("count"), count}});
}

// ---- occupancy, latest passes, statistics, home page -------------------------------------------

struct Inside
{
    // The member beside the moment their inside flag was set; homePage measures the length of the
    // stay from `since`.
    Record member;
    QDateTime since;
};

// Reads the stored inside flags, not the passes. A flag record shares its id with the member it
// belongs to, which is why flag.objectId is looked up among the users. Flags whose member no
// longer resolves are skipped. The longest stay comes first, and an empty branch means all of
// them.
QList<Inside> gkrInside(const RequestContext &context, const QString &branch)
{
    QList<Inside> inside;
    for (const Record &flag : gkAll(context, kInsideClass, {{QStringLiteral("isInside"), true}})) {
        if (!branch.isEmpty() && flag.fields.value(QStringLiteral("branchId")).toString() != branch)
            continue;
        if (const auto member = gkGet(context, kUserClass, flag.objectId))
            inside.append({*member, gkTime(flag)});
    }
    std::sort(inside.begin(), inside.end(),
              [](const Inside &a, const Inside &b) { return a.since < b.since; });
    return inside;
}

// The occupancy from the stored passes of the last 24 hours (a day's visits, whatever the hour
// of asking), walked in their order by the rule the live tile applies to each pushed pass: an
// accepted entry ("data"."direction" "in") adds one inside and one to the gender of "data"."gender"
// ("f", "m"), an exit takes them away, no counter below 0; refused attempts and other directions
// change nothing. The figure a page reloads (after a restart too) is therefore the one its tile
// reached pass by pass.
QJsonObject gkrOccupancy(const RequestContext &context, const QString &branch)
{
    // A moving window of one day instead of "since midnight", so visitors who came before midnight
    // are still counted shortly after it.
    const QDateTime since = QDateTime::currentDateTime().addDays(-1);
    // In the order they were made: by their moment, passes of one moment as they were stored.
    QList<Record> passes = gkAll(context, kPassClass);
    // The order matters because the counters stop at 0. Exit, entry, entry gives 0, 1, 2, while
    // entry, entry, exit gives 1, 2, 1. The stable sort keeps passes of the same moment as the
    // store listed them, so repeated requests reach the same figure.
    std::stable_sort(passes.begin(), passes.end(),
                     [](const Record &a, const Record &b) { return gkTime(a) < gkTime(b); });
    qint64 women = 0, men = 0, total = 0;
    for (const Record &pass : std::as_const(passes)) {
        const QJsonObject &f = pass.fields;
        if (f.value(QStringLiteral("onError")).toBool(false))
            continue;
        if (!branch.isEmpty() && f.value(QStringLiteral("branchId")).toString() != branch)
            continue;
        if (gkTime(pass) < since)
            continue;
        const QJsonObject data = f.value(QStringLiteral("data")).toObject();
        const QString direction = data.value(QStringLiteral("direction")).toString();
        const qint64 step = direction == u"in" ? 1 : direction == u"out" ? -1 : 0;
        if (step == 0)
            continue;
        const QString gender = data.value(QStringLiteral("gender")).toString();
        // The three counters move and stop at 0 independently. A pass without a gender changes
        // only the total, so women and men need not add up to it: one entry each of "f", "m" and
        // no gender gives 1, 1 and 3.
        total = std::max<qint64>(0, total + step);
        if (gender == u"f")
            women = std::max<qint64>(0, women + step);
        else if (gender == u"m")
            men = std::max<qint64>(0, men + step);
    }
    return {{QStringLiteral("female_count"), women},
            {QStringLiteral("male_count"), men},
            {QStringLiteral("total_inside"), total}};
}

// Includes refused attempts, since the list shows what happened at the gates rather than who is
// inside. The size is checked after a row is added, so `count` must be at least 1.
QJsonArray gkrLatest(const RequestContext &context, const QString &branch, int count)
{
    QJsonArray list;
    for (const Record &pass : gkrPasses(context)) {
        if (!branch.isEmpty() && pass.fields.value(QStringLiteral("branchId")).toString() != branch)
            continue;
        list.append(gkPassJson(context, pass));
        if (list.size() >= count)
            break;
    }
    return list;
}

// Both parts use the same branch but not the same span: the occupancy looks back 24 hours, while
// the list takes the latest 50 passes however old they are.
Reply latestPasses(const RequestContext &context)
{
    const QString branch = gkrQuery(context, "branch");
    return ok({{QStringLiteral("tesisYogunluk"), gkrOccupancy(context, branch)},
               {QStringLiteral("sonGecisler"), gkrLatest(context, branch, 50)}});
}

Reply latestPasses25(const RequestContext &context)
{
    const QString branch = gkrQuery(context, "branch");
    return ok({{QStringLiteral("tesisYogunluk"), gkrOccupancy(context, branch)},
               {QStringLiteral("sonGecisler"), gkrLatest(context, branch, 25)}});
}

//! Entries (not refused, direction "in") between two moments, by gender: every entry and
//! every person once.
std::pair<QJsonObject, QJsonObject> gkrEntries(const RequestContext &context, const QString &branch,
                                               const QDateTime &from, const QDateTime &to)
{
    qint64 women = 0, men = 0, all = 0;
    QSet<QString> seenWomen, seenMen, seenAll;
    for (const Record &pass :
         gkAll(context, kPassClass, {{QStringLiteral("direction"), QStringLiteral("in")}})) {
        const QJsonObject &f = pass.fields;
        if (f.value(QStringLiteral("onError")).toBool(false))
            continue;
        if (!branch.isEmpty() && f.value(QStringLiteral("branchId")).toString() != branch)
            continue;
        const QDateTime at = gkTime(pass);
        // An invalid moment leaves its end open, and valid ones are inclusive. This is what lets
        // dayStatistics work with one date or none.
        if ((from.isValid() && at < from) || (to.isValid() && at > to))
            continue;
        const QString gender =
            f.value(QStringLiteral("data")).toObject().value(QStringLiteral("gender")).toString();
        const QString person = f.value(QStringLiteral("person")).toString();
        ++all;
        // A pass with no person is counted as an entry but kept out of the sets, where all such
        // passes would otherwise merge into one empty-named visitor.
        if (!person.isEmpty())
            seenAll.insert(person);
        if (gender == u"f") {
            ++women;
            if (!person.isEmpty())
                seenWomen.insert(person);
        } else if (gender == u"m") {
            ++men;
            if (!person.isEmpty())
                seenMen.insert(person);
        }
    }
    // "total" counts every entry (or person), a pass the staff opened for nobody as well.
    const auto counts = [](qint64 f, qint64 m, qint64 total) {
        return QJsonObject{{QStringLiteral("female_count"), f},
                           {QStringLiteral("male_count"), m},
                           {QStringLiteral("total"), total}};
    };
    return {counts(women, men, all), counts(seenWomen.size(), seenMen.size(), seenAll.size())};
}

Reply dayStatistics(const RequestContext &context)
{
    // Either date may be missing, and the order is checked only when both are present. Equal
    // moments are accepted.
    const QDateTime from = gkrMoment(context, "startDate");
    const QDateTime to = gkrMoment(context, "expiryDate");
    if (from.isValid() && to.isValid() && to < from)
        throw Refusal(400, texts::endBeforeStart());
    const auto [gun, tekil] = gkrEntries(context, gkrQuery(context, "branch"), from, to);
    return ok({{QStringLiteral("gun"), gun}, {QStringLiteral("tekil"), tekil}});
}

// Combines two sources: today's entries, the occupancy and the latest passes come from the stored
// passes, while the long stays come from the inside flags. The two can disagree about a person,
// for example when an entry is older than the 24 hours of gkrOccupancy but the flag is still set.
Reply homePage(const RequestContext &context)
{
    const QString branch = gkrQuery(context, "branch");
    const QDate today = QDate::currentDate();
    // The day is the server's local one. Because gkrEntries includes its end, the range stops at
    // the last millisecond instead of the next midnight, which would also count a pass made
    // exactly then.
    const auto [bugun, tekil] = gkrEntries(context, branch, QDateTime(today, QTime(0, 0)),
                                           QDateTime(today, QTime(23, 59, 59, 999)));
    Q_UNUSED(tekil)
    QJsonArray longStays;
    const QDateTime now = QDateTime::currentDateTime();
    for (const Inside &entry : gkrInside(context, branch)) {
        // The limit is 180 * 60 = 10800 seconds, and a stay of exactly that length is listed; one
        // second less is not. gkrInside already sorts by time, so the longest stays come first.
        if (entry.since.secsTo(now) < kLongStayMinutes * 60)
            continue;
        const QJsonObject &f = entry.member.fields;
        longStays.append(QJsonObject{
            {QStringLiteral("__className"), kUserClass},
            {QStringLiteral("objectId"), entry.member.objectId},
            {QStringLiteral("nameSurname"), f.value(QStringLiteral("nameSurname"))},
            {QStringLiteral("isWoman"), f.value(QStringLiteral("isWoman")).toBool(false)},
            {QStringLiteral("avatarUrl"), gkAvatarOf(entry.member)},
            {QStringLiteral("lastPass"), entry.since.toUTC().toString(Qt::ISODateWithMs)}});
    }
    return ok({{QStringLiteral("bugun"), bugun},
               {QStringLiteral("tesisYogunluk"), gkrOccupancy(context, branch)},
               {QStringLiteral("lastPass"), gkrLatest(context, branch, 15)},
               {QStringLiteral("uzunIceridekinler"), longStays}});
}

// ---- guest passes, pass-block report, visit summary ---------------------------------------------

Reply addGuestPass(const RequestContext &context)
{
    // Three records must exist before anything is written: the member, the guest (a user too,
    // under "referansUserId") and the branch. The guest must differ from the member. As the checks
    // run in this order, an unknown guest is reported before a missing branch.
    const Record member =
        gkMember(context, context.body.value(QStringLiteral("userId")).toString());
    const QString referans = gkRequireText(context.body, QStringLiteral("referansUserId"),
                                           QStringLiteral("Misafir seçilmelidir."));
    if (!gkGet(context, kUserClass, referans))
        throw Refusal(404, QStringLiteral("Misafir bulunamadı."));
    if (referans == member.objectId)
        throw Refusal(400, QStringLiteral("Üye kendisine misafir olarak eklenemez."));
    const QString branch =
        gkRequireText(context.body, QStringLiteral("branchId"), texts::branchMissing());
    if (!gkGet(context, kBranchClass, branch))
        throw Refusal(400, texts::branchNotFound());
    // The date is parsed just to validate it; the text is stored as it was sent. guestPasses later
    // sorts and returns that same text.
    const QString startText = context.body.value(QStringLiteral("startDate")).toString();
    const QDateTime start = QDateTime::fromString(startText, Qt::ISODateWithMs);
    if (!start.isValid())
        throw Refusal(400, QStringLiteral("Geçerli bir misafir geçiş tarihi seçin."));
    return gkChange(context, QStringLiteral("POST misafir-gecisi-ekle"), [&] {
        const Record stored =
            context.store->create(context.accountNo, kGuestClass,
                                  {{QStringLiteral("userId"), member.objectId},
                                   {QStringLiteral("referansUserId"), referans},
                                   {QStringLiteral("branchId"), branch},
                                   {QStringLiteral("startDate"), startText},
                                   {QStringLiteral("createdUserId"), context.caller.objectId},
                                   {QStringLiteral("cancel"), false}});
        return Reply{200,
                     {{QStringLiteral("success"), true},
                      {QStringLiteral("message"), QStringLiteral("Misafir geçişi eklendi.")},
                      {QStringLiteral("result"), stored.toJson()}}};
    });
}

//! The member's guest passes that stand (cancelled ones left out), latest day of use first, with
//! the reference member's name ("uname") and the branch's ("branchName") beside the ids.
Reply guestPasses(const RequestContext &context)
{
    const Record member = gkMember(context, context.param(QStringLiteral("id")));
    QList<Record> guests =
        gkAll(context, kGuestClass, {{QStringLiteral("userId"), member.objectId}});
    // Cancelled passes stay in the store with "cancel" true, so they have to be dropped here. A
    // record without the field counts as standing.
    guests.erase(
        std::remove_if(guests.begin(), guests.end(),
                       [](const Record &guest) {
                           return guest.fields.value(QStringLiteral("cancel")).toBool(false);
                       }),
        guests.end());
    // A seeded guest pass is dated by its time from the seeding instead.
    const auto day = [](const Record &guest) {
        const QString text = guest.fields.value(QStringLiteral("startDate")).toString();
        return text.isEmpty()
                   ? gkTime(guest).toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                   : text;
    };
    std::stable_sort(guests.begin(), guests.end(),
                     [&day](const Record &a, const Record &b) { return day(a) > day(b); });
    QJsonArray list;
    for (const Record &guest : guests) {
        QJsonObject json = gkPresented(guest);
        const QString referansId = guest.fields.value(QStringLiteral("referansUserId")).toString();
        QString name;
        // A guest whose user record no longer resolves stays in the list with an empty "uname" and
        // without "referansUser", so the pass can still be seen and cancelled.
        if (const auto other = gkGet(context, kUserClass, referansId)) {
            name = other->fields.value(QStringLiteral("nameSurname")).toString();
            json.insert(QStringLiteral("referansUser"),
                        QJsonObject{{QStringLiteral("__className"), kUserClass},
                                    {QStringLiteral("objectId"), other->objectId},
                                    {QStringLiteral("nameSurname"), name}});
        }
        json.insert(QStringLiteral("uname"), name);
        json.insert(QStringLiteral("startDate"), day(guest));
        json.insert(
            QStringLiteral("branchName"),
            gkBranchName(context, guest.fields.value(QStringLiteral("branchId")).toString()));
        list.append(json);
    }
    return okList(list);
}

// Cancelling sets a flag and keeps the record. A pass that is already cancelled is answered with
// the same 404 as an unknown id, in line with guestPasses, which does not list it either;
// removeBlock instead tells the two cases apart.
Reply cancelGuestPass(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    const auto guest = gkGet(context, kGuestClass, id);
    if (!guest || guest->fields.value(QStringLiteral("cancel")).toBool(false))
        throw Refusal(404, QStringLiteral("Misafir geçişi bulunamadı."));
    return gkChange(context, QStringLiteral("DELETE misafir-gecisi-iptal"), [&] {
        context.store->update(context.accountNo, kGuestClass, id,
                              {{QStringLiteral("cancel"), true}});
        return Reply{200,
                     {{QStringLiteral("success"), true},
                      {QStringLiteral("message"), QStringLiteral("Misafir geçişi iptal edildi.")},
                      {QStringLiteral("result"), QJsonObject{{QStringLiteral("objectId"), id}}}}};
    });
}

//! Every pass block, lifted ones too (with their "cancelMessage"), newest first, in the report
//! engine's shape: "items" and "totalCount". "branch" is one id or a JSON list of them; a block
//! of every branch belongs to each. "limit" 0 gives every row.
Reply blockedMembers(const RequestContext &context)
{
    const auto [limit, skip] = queryPage(
        context.query,
        {.defaultLimit = 20, .maxLimit = kMaxLimit, .refusal = texts::limitSkipInvalid()});
    const std::optional<QSet<QString>> branches = optionalBranchFilter(context.query);
    QList<Record> blocks = gkAll(context, kBlockClass);
    std::sort(blocks.begin(), blocks.end(),
              [](const Record &a, const Record &b) { return gkTime(a) > gkTime(b); });
    QHash<QString, std::optional<Record>> people;
    // Caches each lookup, missing people included, since the same staff user often made many
    // blocks. The returned reference points into the hash, and a later call may insert and move
    // its entries. Each result is therefore used up in its own `if` before the next call; do not
    // hold two of them at once.
    const auto person = [&](const QString &id) -> const std::optional<Record> & {
        if (!people.contains(id))
            people.insert(id, gkGet(context, kUserClass, id));
        return people[id];
    };
    QJsonArray items;
    qint64 total = 0;
    for (const Record &block : blocks) {
        const QString branch = gkBlockBranch(block);
        // A block with an empty branch covers all branches, so it passes whichever ones are asked
        // for. With the filter set to A, blocks of A and blocks of every branch are kept, and
        // those of B are dropped.
        if (branches && !branch.isEmpty() && !branches->contains(branch))
            continue;
        if (total >= skip && (limit == 0 || items.size() < limit)) {
            const QJsonObject &f = block.fields;
            const QString userId = f.value(QStringLiteral("userId")).toString();
            const QString staffId = f.value(QStringLiteral("createdUserId")).toString();
            QJsonObject row{
                {QStringLiteral("objectId"), block.objectId},
                {QStringLiteral("userId"), userId},
                {QStringLiteral("branchId"), branch},
                {QStringLiteral("message"), f.value(QStringLiteral("message"))},
                {QStringLiteral("cancelMessage"),
                 f.value(QStringLiteral("cancelMessage")).toString()},
                {QStringLiteral("remove"), f.value(QStringLiteral("remove"))},
                {QStringLiteral("createdAt"), gkTime(block).toUTC().toString(Qt::ISODateWithMs)}};
            // The row is added even if the member or the staff user no longer exists; it then just
            // lacks the name and avatar fields, and the total still agrees with the rows.
            if (const std::optional<Record> &member = person(userId)) {
                const QString name = member->fields.value(QStringLiteral("nameSurname")).toString();
                row.insert(QStringLiteral("uname"), name);
                row.insert(
                    QStringLiteral("avatar"),
                    QJsonObject{{QStringLiteral("avatarUrl"), gkAvatarOf(*member)},
                                {QStringLiteral("uname"), name},
                                {QStringLiteral("isWoman"),
                                 member->fields.value(QStringLiteral("isWoman")).toBool(false)}});
            }
            if (const std::optional<Record> &staff = person(staffId)) {
                row.insert(QStringLiteral("createdUser"), staffId);
                row.insert(QStringLiteral("createdusername"),
                           staff->fields.value(QStringLiteral("nameSurname")));
            }
            items.append(row);
        }
        // Raised for each matching block, on the page or not, and after the test above, which uses
        // it as the zero-based index of the current block.
        ++total;
    }
    return ok({{QStringLiteral("totalCount"), total}, {QStringLiteral("items"), items}});
}

//! The month that holds "startDate" (local time), one entry per day: "day" (1 to the month's
//! length), "visited" (an accepted entry or exit that day) and "count" (the accepted passes).
Reply visitSummary(const RequestContext &context)
{
    const Record member = gkMember(context, context.param(QStringLiteral("id")));
    const QDateTime from = gkrMoment(context, "startDate");
    if (!from.isValid())
        throw Refusal(400, QStringLiteral("Ayın başlangıç tarihi (startDate) seçilmelidir."));
    // Any moment of the month will do, since it is brought back to day 1 of its local month.
    // Converting to local time first matters near midnight: a UTC moment late on the last day may
    // already belong to the next month here.
    const QDate first(from.toLocalTime().date().year(), from.toLocalTime().date().month(), 1);
    QHash<int, int> counts;
    for (const Record &pass :
         gkAll(context, kPassClass, {{QStringLiteral("person"), member.objectId}})) {
        if (pass.fields.value(QStringLiteral("onError")).toBool(false))
            continue;
        const QDate day = gkTime(pass).toLocalTime().date();
        // Year and month are both compared, so the same month of another year is not mixed in. The
        // key is the day of the month, taken in local time like the month itself.
        if (day.year() == first.year() && day.month() == first.month())
            ++counts[day.day()];
    }
    QJsonArray days;
    // Walks the calendar rather than the hash, so days without a visit appear with count 0 and the
    // list is in order. February of a leap year gives 29 entries.
    for (int day = 1; day <= first.daysInMonth(); ++day)
        days.append(QJsonObject{{QStringLiteral("day"), day},
                                {QStringLiteral("visited"), counts.value(day) > 0},
                                {QStringLiteral("count"), counts.value(day)}});
    return ok({{QStringLiteral("days"), days}});
}

// Binds each path to its handler and the right it requires. The ":id" part of a path is what the
// handlers read with context.param("id"), so the two names must stay the same. The rights are
// enforced through these guards alone; the handlers above do not check them again.
void registerGecisKontrolRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("stravon-gecis-kontrol/");
    const auto allowed = [](const char *code) {
        return Guard::permission(kModule, QString::fromLatin1(code));
    };
    // The turnstile list feeds the settings pages, the command panels and the report filters.
    routes.add("GET", base + QStringLiteral("turnikeler"), turnstiles,
               Guard::anyPermission(kModule, {QStringLiteral("turnikeAyarGuncelle"),
                                              QStringLiteral("turnikeGecisleri"),
                                              QStringLiteral("turnikeKomutVerme"),
                                              QStringLiteral("personelGecisler")}));
    routes.add("GET", base + QStringLiteral("komut-verilebilir-turnikeler"), commandableTurnstiles,
               allowed("turnikeKomutVerme"));
    routes.add("PATCH", base + QStringLiteral("turnike-guncelle/:id"), updateTurnstile,
               allowed("turnikeAyarGuncelle"));
    routes.add("DELETE", base + QStringLiteral("turnike-sil/:id"), deleteTurnstile,
               allowed("turnikeAyarGuncelle"));
    // The facility-status button of the member profile is shown to every staff user; changing
    // the flag is a manual pass, the member command panel's right beside it.
    routes.add("POST", base + QStringLiteral("icerde-durum-degistir"), changeInside,
               allowed("turnikeKomutVerme"));
    routes.add("GET", base + QStringLiteral("gecis-engellemeleri/:id"), blocksOfMember,
               allowed("gecisEngelemeleri"));
    routes.add("POST", base + QStringLiteral("gecis-engelleme-ekle/:id"), addBlock,
               allowed("gecisEngelemeleri"));
    routes.add("DELETE", base + QStringLiteral("gecis-engelleme-kaldir/:id"), removeBlock,
               allowed("gecisEngelemeleri"));
    routes.add("GET", base + QStringLiteral("get-turnstile-pass-log"), passLog,
               allowed("turnikeGecisleri"));
    routes.add("POST", base + QStringLiteral("get-turnstile-pass-log-with-stream"), passLogStream,
               allowed("turnikeGecisleri"));
    routes.add("GET", base + QStringLiteral("get-profile-turnstile-pass-log/:id"), profilePassLog,
               allowed("turnikeGecisleri"));
    // Holding either right is enough. The guard does not narrow the rows: a user with only the
    // staff right still receives what the query asks for.
    routes.add("GET", base + QStringLiteral("get-turnstile-pass-log-extra-filter"), passLogExtra,
               Guard::anyPermission(kModule, {QStringLiteral("turnikeGecisleri"),
                                              QStringLiteral("personelGecisler")}));
    routes.add("GET", base + QStringLiteral("son-gecisler"), latestPasses,
               allowed("turnikeGecisleri"));
    routes.add("GET", base + QStringLiteral("son-gecisler-25"), latestPasses25,
               allowed("turnikeGecisleri"));
    routes.add("GET", base + QStringLiteral("gun-istatistik"), dayStatistics,
               allowed("gecisGunIst"));
    routes.add("GET", base + QStringLiteral("home-page"), homePage, allowed("homeContent"));
    routes.add("POST", base + QStringLiteral("misafir-gecisi-ekle"), addGuestPass,
               allowed("misafirGecisi"));
    routes.add("GET", base + QStringLiteral("misafir-gecisleri/:id"), guestPasses,
               allowed("misafirGecisi"));
    routes.add("DELETE", base + QStringLiteral("misafir-gecisi-iptal/:id"), cancelGuestPass,
               allowed("misafirGecisi"));
    routes.add("GET", base + QStringLiteral("gecis-engellemesi-olanlar"), blockedMembers,
               allowed("gecisEngelemeleri"));
    routes.add("GET", base + QStringLiteral("tesis-ziyaret-ozet/:id"), visitSummary,
               allowed("turnikeGecisleri"));
    // The test helpers are registered as control actions instead of routes, so they take the
    // server and a body with "accountNo" rather than a caller's context and carry no permission
    // guard.
    setup.registerTestControlAction(QStringLiteral("geciskontrol-pass-stream-fault"), "POST",
                                    controlStreamFault);
    setup.registerTestControlAction(QStringLiteral("geciskontrol-generate-passes"), "POST",
                                    controlGeneratePasses);
}

// Nothing else here calls registerGecisKontrolRoutes; its address is handed over by constructing
// this object. Although no code refers to the variable, removing it would leave all the routes
// above unregistered.
const RouteFile registered{"gecis_kontrol", &registerGecisKontrolRoutes};

} // namespace
} // namespace geciskontrol
} // namespace standin
