// The customer lists of module path "musteri": all customers (by registration date, profession,
// group), birthdays, prospects, A to Z, deleted customers, RFID card and mobile-app users, the
// multi-criteria query with its option lists, and the lists by blood group.
//
// Every list answers {items, totalCount}: "limit" and "skip" (decimal texts or numbers; a limit
// of 0 or none is every record), "orderBy" "ASC"/"DESC" by registration moment, "branch" (one
// id or a JSON array text of ids), "gender" ("kadin", "erkek", none for both). Deleted members
// are left out of every list but their own; staff only with "personeliDahilEt".

#include "core/session/permission_rule.h"
#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/musteri_list_query.h"
#include "standin/routes/musteri_records.h"
#include "standin/standin_server.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <functional>
#include <memory>

namespace standin {

namespace {

using musteri::flag;
using musteri::genderOf;
using musteri::phoneOf;
using Filters = musteri::ListFilters;

QString queryText(const RequestContext &context, const QString &key)
{
    return context.query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

Guard listGuard(const QString &code)
{
    return Guard::permission(musteri::kModule, code, texts::customerListNotPermitted());
}

// ---------------------------------------------------------------------------------------------
// Filters

// A chosen profession, group, channel, representative or trainer must be one of the club's:
// an id that names nothing would only give an empty list without saying why.
void checkReferences(const RequestContext &context, const Filters &filters)
{
    const RecordStore &store = *context.store;
    const QString &club = context.accountNo;
    const auto known = [&](const QString &id, const QString &className, const QString &text) {
        if (!id.isEmpty() && !store.get(club, className, id))
            throw Refusal(400, text);
    };
    known(filters.professionId, musteri::kProfessionClass, texts::professionChoiceNotFound());
    known(filters.groupId, musteri::kGroupClass, texts::customerGroupChoiceNotFound());
    known(filters.channelId, musteri::kChannelClass, texts::salesChannelChoiceNotFound());
    const auto staff = [&](const QString &id, bool (*kind)(const Record &), const QString &text) {
        if (id.isEmpty())
            return;
        const std::optional<Record> user = store.get(club, users::kClassName, id);
        if (!user || !kind(*user))
            throw Refusal(400, text);
    };
    staff(filters.representativeId, &musteri::isRepresentative,
          texts::representativeChoiceNotFound());
    staff(filters.trainerId, &musteri::isCoach, texts::trainerChoiceNotFound());
}

// The filters of a list request, every chosen reference checked.
Filters readFilters(const RequestContext &context)
{
    Filters filters = Filters::read(context.query);
    checkReferences(context, filters);
    return filters;
}

// ---------------------------------------------------------------------------------------------
// Rows and paging

// One row of a customer list: what the list pages read.
QJsonObject rowOf(const RequestContext &context, const Record &user,
                  QHash<QString, QString> &branchNames)
{
    const QJsonObject &fields = user.fields;
    const QString branchId = musteri::referenceId(fields, QStringLiteral("branchId"));
    if (!branchNames.contains(branchId))
        branchNames.insert(branchId,
                           musteri::branchName(*context.store, context.accountNo, branchId));
    const QString branchName = branchNames.value(branchId);
    QString uname = fields.value(QStringLiteral("uname")).toString();
    if (uname.isEmpty())
        uname = fields.value(QStringLiteral("nameSurname")).toString();
    QString nationalId = fields.value(QStringLiteral("vatandaslikNo")).toString();
    for (const QString &key : {QStringLiteral("tcNo"), QStringLiteral("vergiNo")}) {
        if (nationalId.isEmpty())
            nationalId = fields.value(key).toString();
    }
    QJsonObject row{
        {QStringLiteral("objectId"), user.objectId},
        {QStringLiteral("__className"), users::kClassName},
        {QStringLiteral("createdAt"),
         musteri::registeredAt(user).toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("uname"), uname},
        {QStringLiteral("nameSurname"), fields.value(QStringLiteral("nameSurname"))},
        {QStringLiteral("branchId"), branchId},
        {QStringLiteral("branchname"), branchName},
        {QStringLiteral("branchName"), branchName},
        {QStringLiteral("avatarUrl"), fields.value(QStringLiteral("avatarUrl")).toString()},
        {QStringLiteral("isWoman"), genderOf(user) == QStringLiteral("kadin")},
        {QStringLiteral("gsmNo"), phoneOf(user)},
        {QStringLiteral("vatandaslikNo"), nationalId},
        {QStringLiteral("isCustomer"), !musteri::isProspect(user)},
        {QStringLiteral("isPremium"), flag(user, QStringLiteral("isPremium"))},
        {QStringLiteral("isCompany"), flag(user, QStringLiteral("isCompany"))},
    };
    for (const QString &key :
         {QStringLiteral("name"), QStringLiteral("surname"), QStringLiteral("birthday"),
          QStringLiteral("adres"), QStringLiteral("email"), QStringLiteral("kanGrubu"),
          QStringLiteral("gorusmetarih"), QStringLiteral("songorusmekayitusername"),
          QStringLiteral("songorusmekayitmesaji")}) {
        if (fields.contains(key))
            row.insert(key, fields.value(key));
    }
    return row;
}

// The A-Z list's row: only the keys that page reads. A big club's letter holds thousands of
// members, all in one answer, so every key left out is left out thousands of times.
QJsonObject initialRowOf(const QJsonObject &full)
{
    QJsonObject row;
    for (const QString &key :
         {QStringLiteral("objectId"), QStringLiteral("branchname"), QStringLiteral("avatarUrl"),
          QStringLiteral("isWoman"), QStringLiteral("gsmNo"), QStringLiteral("uname")})
        row.insert(key, full.value(key));
    return row;
}

// ---------------------------------------------------------------------------------------------
// The club's members, read once
//
// A list asks about every member of the club; reading and parsing every record on every request
// would make a big club's lists slow. A snapshot keeps each member's record with what the
// filters look at, in registration order, until the store counts a write to the users or the
// branches; the custom-field values are read into columns the first time a query names them.

struct ListedMember
{
    Record user;
    musteri::ListSubject subject;
    bool deleted = false;
    bool member = false;
    //! A customer the lists show (musteri::isListedCustomer), as the dashboard counts them.
    bool listed = false;
    bool prospect = false;
    bool staff = false;
    bool premium = false;
    QString initial;
    std::optional<QDate> birthday;
    QString bloodGroup;
};

std::optional<QDate> birthdayOf(const Record &user)
{
    for (const QString &key : {QStringLiteral("birthday"), QStringLiteral("birthDate")}) {
        const QString text = user.fields.value(key).toString();
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

QString shownName(const Record &user)
{
    const QString uname = user.fields.value(QStringLiteral("uname")).toString();
    return uname.isEmpty() ? user.fields.value(QStringLiteral("nameSurname")).toString() : uname;
}

using CriterionColumn = QList<musteri::CriterionValue>;

class MemberSnapshot
{
public:
    quint64 users = 0;
    quint64 branches = 0;
    QList<ListedMember> members;
    //! The members every list shows unless it asks for staff (none deleted), in registration
    //! order: a list that scans these reads one number a member, not a member's record.
    QList<qsizetype> listed;
    QHash<QString, QList<qsizetype>> byInitial;
    QHash<QString, QString> branchNames;

    //! Every member's value of one custom field, read on first use.
    std::shared_ptr<const CriterionColumn> column(const QString &key) const
    {
        QMutexLocker lock(&m_mutex);
        std::shared_ptr<const CriterionColumn> &slot = m_columns[key];
        if (!slot) {
            auto values = std::make_shared<CriterionColumn>();
            values->reserve(members.size());
            for (const ListedMember &entry : members)
                values->append(musteri::CriterionValue::of(
                    entry.user.fields.value(QStringLiteral("customFields")).toObject().value(key)));
            slot = std::move(values);
        }
        return slot;
    }

    //! A member's row as the lists send it, made on first use.
    QJsonObject row(const RequestContext &context, qsizetype index) const
    {
        {
            QMutexLocker lock(&m_mutex);
            if (m_rows.size() != members.size())
                m_rows.resize(members.size());
            if (m_rows.at(index))
                return *m_rows.at(index);
        }
        QHash<QString, QString> names = branchNames;
        QJsonObject made = rowOf(context, members.at(index).user, names);
        QMutexLocker lock(&m_mutex);
        m_rows[index] = made;
        return made;
    }

    //! A member's row as the A-Z list sends it, as JSON text, made on first use: a big club's
    //! whole letter is then a copy of texts written before.
    QByteArray initialRowText(const RequestContext &context, qsizetype index) const
    {
        {
            QMutexLocker lock(&m_mutex);
            if (m_initialRowTexts.size() != members.size())
                m_initialRowTexts.resize(members.size());
            if (!m_initialRowTexts.at(index).isEmpty())
                return m_initialRowTexts.at(index);
        }
        const QByteArray made =
            QJsonDocument(initialRowOf(row(context, index))).toJson(QJsonDocument::Compact);
        QMutexLocker lock(&m_mutex);
        m_initialRowTexts[index] = made;
        return made;
    }

private:
    mutable QMutex m_mutex;
    mutable QHash<QString, std::shared_ptr<const CriterionColumn>> m_columns;
    mutable QList<std::optional<QJsonObject>> m_rows;
    mutable QList<QByteArray> m_initialRowTexts;
};

std::shared_ptr<const MemberSnapshot> buildSnapshot(const RequestContext &context, quint64 users,
                                                    quint64 branches)
{
    auto snapshot = std::make_shared<MemberSnapshot>();
    snapshot->users = users;
    snapshot->branches = branches;
    ListQuery query;
    query.limit = 10 * musteri::kMaxPage;
    QList<Record> all = context.store->list(context.accountNo, users::kClassName, query);
    QList<ListedMember> members;
    members.reserve(all.size());
    for (Record &user : all) {
        ListedMember entry;
        entry.subject = musteri::ListSubject::of(user);
        entry.deleted = musteri::isDeleted(user);
        entry.member = musteri::isMember(user);
        entry.listed = musteri::isListedCustomer(user);
        entry.prospect = musteri::isProspect(user);
        entry.staff = users::isStaff(user);
        entry.premium = flag(user, QStringLiteral("isPremium"));
        entry.initial = musteri::initialOf(shownName(user));
        entry.birthday = birthdayOf(user);
        entry.bloodGroup = user.fields.value(QStringLiteral("kanGrubu")).toString();
        entry.user = std::move(user);
        members.append(std::move(entry));
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const ListedMember &a, const ListedMember &b) {
                         return a.subject.registered != b.subject.registered
                                    ? a.subject.registered < b.subject.registered
                                    : a.user.objectId < b.user.objectId;
                     });
    for (qsizetype index = 0; index < members.size(); ++index) {
        snapshot->byInitial[members.at(index).initial].append(index);
        if (!members.at(index).deleted && members.at(index).member)
            snapshot->listed.append(index);
    }
    for (const ListedMember &entry : std::as_const(members)) {
        const QString &branchId = entry.subject.branchId;
        if (!snapshot->branchNames.contains(branchId))
            snapshot->branchNames.insert(
                branchId, musteri::branchName(*context.store, context.accountNo, branchId));
    }
    snapshot->members = std::move(members);
    return snapshot;
}

std::shared_ptr<const MemberSnapshot> snapshotOf(const RequestContext &context)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const MemberSnapshot>> snapshots;
    const QString key = QString::number(context.store->instanceId()) + u'/' + context.accountNo;
    const quint64 users = context.store->writeGeneration(users::kClassName);
    const quint64 branches = context.store->writeGeneration(QStringLiteral("Sube"));
    {
        QMutexLocker lock(&mutex);
        const std::shared_ptr<const MemberSnapshot> kept = snapshots.value(key);
        if (kept && kept->users == users && kept->branches == branches)
            return kept;
    }
    // Read outside the lock: a second reader may build the same snapshot meanwhile, which is
    // only wasted work.
    std::shared_ptr<const MemberSnapshot> built = buildSnapshot(context, users, branches);
    QMutexLocker lock(&mutex);
    // Stores of finished test cases leave nothing behind for long.
    if (snapshots.size() > 8)
        snapshots.clear();
    snapshots.insert(key, built);
    return built;
}

using MemberPredicate = std::function<bool(const ListedMember &, qsizetype index)>;

// Members of the club that are not deleted; staff too when the filters ask for them.
bool listedMember(const ListedMember &entry, bool withStaff)
{
    return entry.listed || (withStaff && !entry.deleted && entry.staff);
}

// The matching members, in registration order, one page of them as rows, and their count.
QJsonObject pageOf(const RequestContext &context, const MemberSnapshot &snapshot,
                   const MemberPredicate &matches,
                   const std::function<void(const Record &, QJsonObject &)> &extend = {},
                   const QList<qsizetype> *candidates = nullptr)
{
    const musteri::ListPaging paging = musteri::ListPaging::read(context.query);
    QList<qsizetype> matching;
    if (candidates) {
        for (const qsizetype index : *candidates) {
            if (matches(snapshot.members.at(index), index))
                matching.append(index);
        }
    } else {
        for (qsizetype index = 0; index < snapshot.members.size(); ++index) {
            if (matches(snapshot.members.at(index), index))
                matching.append(index);
        }
    }
    if (!paging.ascending)
        std::reverse(matching.begin(), matching.end());
    QJsonArray items;
    const qint64 end = paging.limit == 0
                           ? matching.size()
                           : std::min<qint64>(matching.size(), paging.skip + paging.limit);
    for (qint64 index = paging.skip; index < end; ++index) {
        const Record &user = snapshot.members.at(matching.at(index)).user;
        QJsonObject row = snapshot.row(context, matching.at(index));
        if (extend)
            extend(user, row);
        items.append(row);
    }
    return {{QStringLiteral("items"), items},
            {QStringLiteral("totalCount"), qint64(matching.size())}};
}

// ---------------------------------------------------------------------------------------------
// The lists

// All customers, by registration date too; the profession page asks the same list with a
// profession, under its own permission.
Reply allCustomers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    const QJsonObject &caller = context.caller.fields;
    const bool allowed = core::modulePermissionGranted(caller, musteri::kModule,
                                                       QStringLiteral("st_tum_aboneler")) ||
                         (!filters.professionId.isEmpty() &&
                          core::modulePermissionGranted(caller, musteri::kModule,
                                                        QStringLiteral("mesleklerMusteriler")));
    if (!allowed)
        return error(403, texts::customerListNotPermitted());
    const auto snapshot = snapshotOf(context);
    return ok(pageOf(context, *snapshot, [&filters](const ListedMember &entry, qsizetype) {
        return listedMember(entry, filters.withStaff) && filters.matches(entry.subject);
    }));
}

// Customers whose birthday falls in the range, whatever the year they were born.
Reply birthdays(const RequestContext &context)
{
    Filters filters = readFilters(context);
    if (!filters.start || !filters.end || *filters.end < *filters.start)
        return error(400,
                     QStringLiteral("Doğum günü listesi için bir tarih aralığı seçilmelidir."));
    const QDate from = filters.start->date();
    const QDate to = filters.end->date();
    filters.start.reset();
    filters.end.reset();
    const auto snapshot = snapshotOf(context);
    return ok(pageOf(context, *snapshot, [&](const ListedMember &entry, qsizetype) {
        return listedMember(entry, filters.withStaff) && filters.matches(entry.subject) &&
               entry.birthday && musteri::birthdayIn(*entry.birthday, from, to);
    }));
}

Reply groupCustomers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    const auto snapshot = snapshotOf(context);
    return ok(pageOf(context, *snapshot, [&filters](const ListedMember &entry, qsizetype) {
        return listedMember(entry, filters.withStaff) && filters.matches(entry.subject);
    }));
}

Reply prospects(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    const auto snapshot = snapshotOf(context);
    return ok(pageOf(context, *snapshot, [&filters](const ListedMember &entry, qsizetype) {
        return listedMember(entry, false) && entry.prospect && filters.matches(entry.subject);
    }));
}

// The whole letter in one answer, written from the rows' texts: byte for byte what
// ok({items, totalCount}) writes, without writing thousands of rows again on every request.
Reply byInitial(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    const QString letter = musteri::initialOf(queryText(context, QStringLiteral("str")));
    if (letter.isEmpty())
        return error(400, QStringLiteral("Bir harf seçilmelidir."));
    const auto snapshot = snapshotOf(context);
    QList<QByteArray> rows;
    qsizetype size = 0;
    for (const qsizetype index : snapshot->byInitial.value(letter)) {
        if (listedMember(snapshot->members.at(index), false) &&
            filters.matches(snapshot->members.at(index).subject)) {
            rows.append(snapshot->initialRowText(context, index));
            size += rows.constLast().size() + 1;
        }
    }
    QByteArray body;
    body.reserve(size + 64);
    body += "{\"result\":{\"items\":[";
    for (qsizetype index = 0; index < rows.size(); ++index) {
        if (index > 0)
            body += ',';
        body += rows.at(index);
    }
    body += "],\"totalCount\":" + QByteArray::number(rows.size()) + "},\"success\":true}";
    Reply reply;
    reply.rawBody = std::move(body);
    reply.rawContentType = QByteArrayLiteral("application/json; charset=utf-8");
    return reply;
}

Reply deletedCustomers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    const auto snapshot = snapshotOf(context);
    return ok(pageOf(context, *snapshot, [&filters](const ListedMember &entry, qsizetype) {
        return entry.member && entry.deleted && filters.matches(entry.subject);
    }));
}

Reply cardUsers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    QSet<QString> holders;
    for (const Record &card :
         musteri::listAll(*context.store, context.accountNo, musteri::kCardClass)) {
        if (flag(card, QStringLiteral("active")))
            holders.insert(card.fields.value(QStringLiteral("userId")).toString());
    }
    const auto snapshot = snapshotOf(context);
    return ok(pageOf(context, *snapshot, [&](const ListedMember &entry, qsizetype) {
        return listedMember(entry, false) && holders.contains(entry.user.objectId) &&
               filters.matches(entry.subject);
    }));
}

// Members with the mobile application: the premium ones.
Reply mobileUsers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    const auto snapshot = snapshotOf(context);
    return ok(pageOf(context, *snapshot, [&filters](const ListedMember &entry, qsizetype) {
        return listedMember(entry, false) && entry.premium && filters.matches(entry.subject);
    }));
}

Reply bloodGroupCustomers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    const QString group = queryText(context, QStringLiteral("kanGrubu"));
    const auto snapshot = snapshotOf(context);
    return ok(pageOf(context, *snapshot, [&](const ListedMember &entry, qsizetype) {
        return listedMember(entry, false) && filters.matches(entry.subject) &&
               (group.isEmpty() || entry.bloodGroup == group);
    }));
}

Reply bloodGroupList(const RequestContext &context)
{
    QJsonArray results;
    for (const QString &name : musteri::bloodGroups(*context.store, context.accountNo)) {
        results.append(QJsonObject{{QStringLiteral("objectId"), name},
                                   {QStringLiteral("name"), name},
                                   {QStringLiteral("__className"), musteri::kBloodGroupWireClass}});
    }
    return okList(results);
}

// ---------------------------------------------------------------------------------------------
// The multi-criteria query

QJsonArray activeCustomFields(const RequestContext &context)
{
    return musteri::customFieldsJson(*context.store, context.accountNo, [](const Record &field) {
        return field.fields.value(QStringLiteral("isActive")).toBool(true);
    });
}

Reply queryOptions(const RequestContext &context)
{
    QJsonObject options = musteri::memberChoices(*context.store, context.accountNo);
    options.insert(QStringLiteral("customFields"), activeCustomFields(context));
    return ok(options);
}

QString nestedName(const QJsonObject &fields, const QString &key, const QString &display)
{
    return fields.value(key).toObject().value(display).toString();
}

Reply queryCustomers(const RequestContext &context)
{
    const Filters filters = readFilters(context);
    const QJsonObject criteria =
        musteri::readCriteria(queryText(context, QStringLiteral("customFields")));
    QHash<QString, QString> types;
    QHash<QString, musteri::CriterionField> defined;
    for (const Record &field :
         musteri::listAll(*context.store, context.accountNo, musteri::kCustomFieldClass)) {
        const QString key = field.fields.value(QStringLiteral("fieldKey")).toString();
        musteri::CriterionField criterion{
            field.fields.value(QStringLiteral("fieldType")).toString(),
            field.fields.value(QStringLiteral("fieldLabel")).toString(),
            {}};
        for (const QJsonValue option : field.fields.value(QStringLiteral("options")).toArray())
            criterion.options.append(option.toObject().value(QStringLiteral("value")).toString());
        types.insert(key, criterion.type);
        defined.insert(key, criterion);
    }
    for (auto it = criteria.begin(); it != criteria.end(); ++it) {
        const auto field = defined.constFind(it.key());
        musteri::checkCriterion(
            it.key(),
            field == defined.cend() ? std::nullopt : std::optional<musteri::CriterionField>(*field),
            it.value());
    }
    const auto snapshot = snapshotOf(context);
    // Each criterion read once, against the column of its field's values.
    QList<std::pair<musteri::PreparedCriterion, std::shared_ptr<const CriterionColumn>>> prepared;
    for (auto it = criteria.begin(); it != criteria.end(); ++it)
        prepared.append({musteri::PreparedCriterion::of(types.value(it.key()), it.value()),
                         snapshot->column(it.key())});
    const auto matchesCriteria = [&prepared](qsizetype index) {
        for (const auto &[criterion, column] : prepared) {
            if (!criterion.matches(column->at(index)))
                return false;
        }
        return true;
    };
    // The criteria first: their columns lie side by side, the members' records do not.
    QJsonObject result = pageOf(
        context, *snapshot,
        [&](const ListedMember &entry, qsizetype index) {
            return matchesCriteria(index) && filters.matches(entry.subject);
        },
        [](const Record &user, QJsonObject &row) {
            const QJsonObject &fields = user.fields;
            row.insert(QStringLiteral("meslek"),
                       nestedName(fields, QStringLiteral("meslek"), QStringLiteral("name")));
            row.insert(QStringLiteral("grup"),
                       nestedName(fields, QStringLiteral("group"), QStringLiteral("name")));
            row.insert(QStringLiteral("kanal"),
                       nestedName(fields, QStringLiteral("kanal"), QStringLiteral("name")));
            row.insert(QStringLiteral("temsilci"), nestedName(fields, QStringLiteral("temsilci"),
                                                              QStringLiteral("nameSurname")));
            row.insert(QStringLiteral("antrenor"), nestedName(fields, QStringLiteral("antrenor"),
                                                              QStringLiteral("nameSurname")));
        },
        &snapshot->listed);
    result.insert(QStringLiteral("columns"),
                  QJsonArray{QStringLiteral("uname"), QStringLiteral("branchname"),
                             QStringLiteral("gsmNo"), QStringLiteral("email"),
                             QStringLiteral("meslek"), QStringLiteral("grup"),
                             QStringLiteral("kanal"), QStringLiteral("temsilci"),
                             QStringLiteral("antrenor")});
    return ok(result);
}

// ---------------------------------------------------------------------------------------------
// Test mode: a big club

// {"accountNo", "count"} → how many were added: that many members over the two open branches,
// named from every letter of the A-Z bar, half of them women, most with a phone, every one with
// a height, a goal and the consent box of the club's custom fields, registered over the last
// three years. One transaction, so a client never sees half of them.
Reply controlSynthetic(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    const qint64 count = body.value(QStringLiteral("count")).toInteger(-1);
    if (count < 1 || count > musteri::kMaxPage)
        throw Refusal(400, QStringLiteral("count 1 ile 100000 arasında olmalıdır."));
    static const QStringList first{
        QStringLiteral("Ayşe"),    QStringLiteral("Burak"), QStringLiteral("Cem"),
        QStringLiteral("Çağla"),   QStringLiteral("Deniz"), QStringLiteral("Elif"),
        QStringLiteral("Fatih"),   QStringLiteral("Gizem"), QStringLiteral("Ğülşen"),
        QStringLiteral("Hakan"),   QStringLiteral("İrem"),  QStringLiteral("Işıl"),
        QStringLiteral("Jale"),    QStringLiteral("Kerem"), QStringLiteral("Leyla"),
        QStringLiteral("Mert"),    QStringLiteral("Nil"),   QStringLiteral("Oya"),
        QStringLiteral("Ömer"),    QStringLiteral("Pelin"), QStringLiteral("Rıza"),
        QStringLiteral("Selin"),   QStringLiteral("Şule"),  QStringLiteral("Tuna"),
        QStringLiteral("Umut"),    QStringLiteral("Ümit"),  QStringLiteral("Volkan"),
        QStringLiteral("Yasemin"), QStringLiteral("Zafer")};
    static const QStringList last{QStringLiteral("Yılmaz"), QStringLiteral("Kaya"),
                                  QStringLiteral("Demir"),  QStringLiteral("Şahin"),
                                  QStringLiteral("Çelik"),  QStringLiteral("Öztürk")};
    static const QStringList goals{QStringLiteral("kilo_verme"), QStringLiteral("kas_kazanimi"),
                                   QStringLiteral("kondisyon")};
    RecordStore &store = server.store();
    WriteTransaction transaction(store);
    for (qint64 i = 0; i < count; ++i) {
        const bool woman = i % 2 == 0;
        const QString name = first.at(i % first.size()) + u' ' + last.at((i / 7) % last.size());
        const QString branch =
            i % 3 == 0 ? QStringLiteral("subeAtashr") : QStringLiteral("subeMerkez");
        QJsonObject fields{
            {QStringLiteral("nameSurname"), name},
            {QStringLiteral("uname"), name},
            {QStringLiteral("tip"), QStringLiteral("musteri")},
            {QStringLiteral("isStaff"), false},
            {QStringLiteral("isCustomer"), true},
            {QStringLiteral("gender"), woman ? QStringLiteral("K") : QStringLiteral("E")},
            {QStringLiteral("isWoman"), woman},
            {QStringLiteral("branchId"), branch},
            {musteri::kDaysBeforeSeed, qint64(i % 1000) + 1},
            {QStringLiteral("customFields"),
             QJsonObject{{QStringLiteral("boy_cm"), qint64(150 + i % 50)},
                         {QStringLiteral("hedef_program"), goals.at(i % goals.size())},
                         {QStringLiteral("kvkk_onay"), i % 4 != 0}}},
        };
        if (i % 10 != 0)
            fields.insert(QStringLiteral("gsmNo"), QStringLiteral("+90 53%1 %2")
                                                       .arg(i % 10)
                                                       .arg(i % 10000000, 7, 10, QLatin1Char('0')));
        store.create(accountNo, users::kClassName, fields);
    }
    transaction.commit();
    return ok(QJsonObject{{QStringLiteral("added"), count}});
}

void registerMusteriListRoutes(RouteSetup &setup)
{
    setup.registerTestControlAction(QStringLiteral("musteri-synthetic"), "POST", controlSynthetic);
    Router &routes = setup.routes;
    const QString path = QStringLiteral("musteri/");
    // The all-customers list also serves the profession page, which checks its own key.
    routes.add("GET", path + QStringLiteral("tumu"), allCustomers, Guard::staff());
    routes.add("GET", path + QStringLiteral("dogumtarihinden"), birthdays,
               listGuard(QStringLiteral("dogumtarihindenMusteriler")));
    routes.add("GET", path + QStringLiteral("gruplardan-musteriler"), groupCustomers,
               listGuard(QStringLiteral("gruplarMusteriler")));
    routes.add("GET", path + QStringLiteral("potansiyel"), prospects,
               listGuard(QStringLiteral("potansiyelMusteriler")));
    routes.add("GET", path + QStringLiteral("a-z"), byInitial,
               listGuard(QStringLiteral("azmusteriler")));
    routes.add("GET", path + QStringLiteral("silinen-musteriler"), deletedCustomers,
               listGuard(QStringLiteral("silinenMusteriler")));
    routes.add("GET", path + QStringLiteral("rfid-kart-kullanicilari"), cardUsers,
               listGuard(QStringLiteral("rfidKartKullanicilari")));
    routes.add("GET", path + QStringLiteral("mobil-tanimli-kullanicilari"), mobileUsers,
               listGuard(QStringLiteral("mobilTanimliKullanicilar")));
    routes.add("GET", path + QStringLiteral("tumu-sorgula"), queryCustomers,
               listGuard(QStringLiteral("st_tum_aboneler")));
    routes.add("GET", path + QStringLiteral("get-user-list-query"), queryOptions,
               listGuard(QStringLiteral("st_tum_aboneler")));
    routes.add("GET", path + QStringLiteral("kan-grubundan-musteriler"), bloodGroupCustomers,
               listGuard(QStringLiteral("kanGrubundanMusteriler")));
    routes.add("GET", path + QStringLiteral("kan-gruplari"), bloodGroupList, Guard::staff());
}

const RouteFile registered{"musteri_lists", &registerMusteriListRoutes};

} // namespace
} // namespace standin
