/*
 * Builds one JSON object about a member from fresh reads of the store. profileHomeReply drives it:
 * details, membership, visits and wireList each produce one section, and the money section is
 * added according to the flags that moneyVisibilityFor derives from a staff record. The member's
 * own records come through recordsOf, whose newest-first order lets lastInterview and visits take
 * the first element as the latest. One `now` is handed to the membership, visit and instalment
 * rules, so the sections agree on the current moment.
 */
#include "standin/routes/musteri_profile_reply.h"

#include "core/session/permission_rule.h"
#include "standin/body_readers.h"
#include "standin/ledger.h"
#include "standin/routes/abone_shared.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/routes/musteri_records.h"
#include "standin/users.h"
#include "standin/wallet_ledger.h"

#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace standin::musteri {

namespace {

const QString kUserKey = QStringLiteral("user");
const QString kNameSurname = QStringLiteral("nameSurname");
const QString kObjectId = QStringLiteral("objectId");
const QString kFinanceModule = QStringLiteral("finans");
// The visits chart shows at most this many days, the latest ones.
constexpr int kChartDays = 10;
constexpr int kRecentDays = 30;

// The club's records of `className` that belong to the member, newest first.
QList<Record> recordsOf(const RecordStore &store, const QString &accountNo,
                        const QString &className, const QString &userId)
{
    // The owner is compared through referenceId, so a record matches whether "user" is a plain id
    // or a nested record. userId must not be empty: a record without a user gives an empty id and
    // would match it.
    QList<Record> own;
    for (const Record &record : listAll(store, accountNo, className)) {
        if (referenceId(record.fields, kUserKey) == userId)
            own.append(record);
    }
    // Sorting by registeredAt, not by the stored creation moment, puts a backdated record at its
    // place in time. Records of the same moment keep store order.
    std::stable_sort(own.begin(), own.end(), [](const Record &a, const Record &b) {
        return registeredAt(a) > registeredAt(b);
    });
    return own;
}

// A person reference as {objectId, nameSurname}, the name read from the record as it is now;
// null when the reference names nobody.
QJsonValue personReference(const RecordStore &store, const QString &accountNo,
                           const QJsonObject &fields, const QString &key)
{
    const QString id = referenceId(fields, key);
    if (id.isEmpty())
        return QJsonValue();
    const std::optional<Record> person = store.get(accountNo, users::kClassName, id);
    // A person who is no longer in the store can still be shown when the field kept a nested
    // record; a bare id has nothing left to show and gives null.
    if (!person) {
        const QJsonValue stored = fields.value(key);
        return stored.isObject() ? stored : QJsonValue();
    }
    return QJsonObject{{kObjectId, id}, {kNameSurname, person->fields.value(kNameSurname)}};
}

// A named choice ({objectId, name}) kept as an id or as a nested record.
QJsonValue namedReference(const RecordStore &store, const QString &accountNo,
                          const QJsonObject &fields, const QString &key, const QString &className)
{
    // Unlike in personReference, a nested record is returned as stored, without a lookup, so a
    // later rename of the choice does not show. Only a bare id is resolved against the class.
    const QJsonValue stored = fields.value(key);
    if (stored.isObject())
        return stored;
    const QString id = stored.toString();
    if (id.isEmpty())
        return QJsonValue();
    const std::optional<Record> record = store.get(accountNo, className, id);
    if (!record)
        return QJsonValue();
    return QJsonObject{{kObjectId, id},
                       {QStringLiteral("name"), record->fields.value(QStringLiteral("name"))}};
}

// A custom-field value as the profile shows it: a choice by its label, a tick as "Evet" or
// "Hayır", a number as written.
QJsonValue customValueText(const QJsonValue &value, const QJsonObject &definition)
{
    if (value.isBool())
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    // Fifteen significant digits keep long whole numbers plain and hide binary rounding:
    // 12345678901 stays as it is, where the default six digits would give 1.23457e+10.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (!value.isString())
        return QJsonValue();
    // The match is by JSON type as well as content: the text "2" does not match an option whose
    // value is the number 2. Text without a matching labelled option, as in a free-text field, is
    // returned unchanged.
    for (const QJsonValue option : definition.value(QStringLiteral("options")).toArray()) {
        const QJsonObject entry = option.toObject();
        if (entry.value(QStringLiteral("value")) == value &&
            entry.contains(QStringLiteral("label")))
            return entry.value(QStringLiteral("label"));
    }
    return value;
}

// The stored custom-field values by the label of their field; a value whose field the club no
// longer defines keeps its key as the label.
QJsonObject customFieldsByLabel(const RecordStore &store, const QString &accountNo,
                                const QJsonObject &values)
{
    QHash<QString, QJsonObject> definitions;
    for (const Record &field : listAll(store, accountNo, kCustomFieldClass))
        definitions.insert(field.fields.value(QStringLiteral("fieldKey")).toString(), field.fields);
    QJsonObject shown;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // An unknown key yields an empty definition, which leads to both fallbacks: no label, so
        // the key is used, and no options, so text passes through as stored.
        const QJsonObject definition = definitions.value(it.key());
        const QString label = definition.value(QStringLiteral("fieldLabel")).toString();
        shown.insert(label.isEmpty() ? it.key() : label, customValueText(it.value(), definition));
    }
    return shown;
}

// Returns the newest interview, or an empty object when there is none. The staff user who held it
// goes into `details` under "guser" and not into the result, so the caller must pass the object it
// is going to send.
QJsonObject lastInterview(const RecordStore &store, const QString &accountNo, const QString &userId,
                          QJsonObject &details)
{
    const QList<Record> interviews = recordsOf(store, accountNo, kInterviewClass, userId);
    if (interviews.isEmpty())
        return {};
    const Record &last = interviews.first();
    const QJsonValue staff =
        personReference(store, accountNo, last.fields, QStringLiteral("guser"));
    if (staff.isObject())
        details.insert(QStringLiteral("guser"), staff);
    return {
        {kObjectId, last.objectId},
        {QStringLiteral("gorusmeTarihi"), registeredAt(last).toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("message"), last.fields.value(QStringLiteral("message"))}};
}

// Starts from the member's whole stored wire form and then replaces or removes keys, so a field
// not handled below reaches the reply as stored. References are resolved from user.fields, which
// the changes to `json` do not touch.
QJsonObject details(const RecordStore &store, const QString &accountNo, const Record &user)
{
    QJsonObject json = memberJson(user);
    json.remove(QStringLiteral("authorities"));
    const QJsonObject &fields = user.fields;
    // Each of these ends up as a person object or absent. Without the removal, an id that leads to
    // nobody would stay in the reply as the bare text memberJson copied.
    for (const QString &key :
         {QStringLiteral("temsilci"), QStringLiteral("antrenor"), QStringLiteral("referans")}) {
        const QJsonValue person = personReference(store, accountNo, fields, key);
        if (person.isObject())
            json.insert(key, person);
        else
            json.remove(key);
    }
    const QJsonValue profession =
        namedReference(store, accountNo, fields, QStringLiteral("meslek"), kProfessionClass);
    json.insert(QStringLiteral("meslek"), profession);
    QJsonValue group =
        namedReference(store, accountNo, fields, QStringLiteral("group"), kGroupClass);
    // The fallback asks for a resolved group, not for a filled field: an id in "group" that no
    // longer exists also leads to "musteriGrubu", whereas groupId falls back only when "group"
    // holds no id.
    if (!group.isObject())
        group =
            namedReference(store, accountNo, fields, QStringLiteral("musteriGrubu"), kGroupClass);
    json.insert(QStringLiteral("group"), group);
    // The first of "gsmNo", "phone" and "gsm" that has text wins. When "gsm" is missing too, its
    // undefined value makes insert remove the key instead of leaving an empty one.
    if (json.value(QStringLiteral("gsmNo")).toString().isEmpty()) {
        const QString phone = fields.value(QStringLiteral("phone")).toString();
        json.insert(QStringLiteral("gsmNo"),
                    phone.isEmpty() ? fields.value(QStringLiteral("gsm")) : QJsonValue(phone));
    }
    if (json.value(QStringLiteral("vatandaslikNo")).toString().isEmpty()) {
        const QString number = fields.value(QStringLiteral("tcNo")).toString();
        json.insert(QStringLiteral("vatandaslikNo"), number.isEmpty()
                                                         ? fields.value(QStringLiteral("vergiNo"))
                                                         : QJsonValue(number));
    }
    if (!json.contains(QStringLiteral("userOldId")) && json.contains(QStringLiteral("baglantiId")))
        json.insert(QStringLiteral("userOldId"), json.value(QStringLiteral("baglantiId")));
    if (fields.value(QStringLiteral("customFields")).isObject()) {
        json.insert(QStringLiteral("customFields"),
                    customFieldsByLabel(store, accountNo,
                                        fields.value(QStringLiteral("customFields")).toObject()));
    }
    const QJsonObject interview = lastInterview(store, accountNo, user.objectId, json);
    // No interview is an empty text: the tab then says that none was recorded.
    json.insert(QStringLiteral("gorusme"),
                interview.isEmpty() ? QJsonValue(QString()) : QJsonValue(interview));
    return json;
}

// The status is settled by strength: a running package ends the search at once, then comes a
// membership whose last day is not past, then "pasif" from what has ended, then "potansiyel" for a
// prospect with neither. When nothing applies, the object is empty and has no "status" key.
QJsonObject membership(const RecordStore &store, const QString &accountNo, const Record &user,
                       const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    const QList<Record> memberships = recordsOf(store, accountNo, kMembershipClass, user.objectId);
    QString status;
    // A member package sold at the desk makes its member as much a member as a membership
    // record does: running it is active, ended it is passive.
    for (const Record &record : listAll(store, accountNo, tahsilat::kUserPackClass)) {
        const QJsonObject pack = abone::presented(record);
        if (pack.value(QStringLiteral("userId")).toString() != user.objectId ||
            !abone::isCountedPack(pack))
            continue;
        if (abone::isRunningAt(pack, now))
            return {{QStringLiteral("status"), QStringLiteral("aktif")}};
        // This "pasif" is provisional: the loop goes on because another package may be running,
        // and a membership below can still raise it to "aktif". A package neither running nor past
        // its end leaves the status alone.
        const std::optional<QDateTime> end = abone::packMoment(pack, QStringLiteral("expiryDate"));
        if (end && *end < now)
            status = QStringLiteral("pasif");
    }
    for (const Record &entry : memberships) {
        // Ten characters cover yyyy-MM-dd, so a value with a time behind the date is read too. The
        // comparison is by local day and inclusive: a membership ending today is still active. A
        // missing or unreadable date counts as ended.
        const QDate last = QDate::fromString(
            entry.fields.value(QStringLiteral("bitisTarihi")).toString().left(10), Qt::ISODate);
        if (last.isValid() && last >= today) {
            status = QStringLiteral("aktif");
            break;
        }
        status = QStringLiteral("pasif");
    }
    if (status.isEmpty() && isProspect(user))
        status = QStringLiteral("potansiyel");
    if (status.isEmpty())
        return {};
    return {{QStringLiteral("status"), status}};
}

// `days` is a difference of calendar dates, not of 24-hour spans: a visit at 23:50 seen at 00:10
// gives 1 and reads "dün". A visit dated ahead gives a negative number and reads "bugün".
QString visitAgo(qint64 days)
{
    if (days <= 0)
        return QStringLiteral("bugün");
    if (days == 1)
        return QStringLiteral("dün");
    return QStringLiteral("%1 gün önce").arg(days);
}

QJsonObject visits(const RecordStore &store, const QString &accountNo, const QString &userId,
                   const QDateTime &now)
{
    const QList<Record> all = recordsOf(store, accountNo, kVisitClass, userId);
    if (all.isEmpty())
        return {};
    struct Day
    {
        double minutes = 0;
        bool estimated = false;
    };
    QMap<QDate, Day> days;
    const QDate today = now.toLocalTime().date();
    double recentMinutes = 0;
    QSet<QDate> recentDays;
    for (const Record &visit : all) {
        const QDate date = registeredAt(visit).toLocalTime().date();
        // A negative stay counts as zero, so it cannot reduce the other visits of its day.
        const double minutes =
            std::max(0.0, visit.fields.value(QStringLiteral("dakika")).toDouble());
        Day &day = days[date];
        day.minutes += minutes;
        // One estimated visit marks the whole day, because its minutes are part of the day's sum.
        day.estimated = day.estimated || flag(visit, QStringLiteral("tahmini"));
        // Today is the first day of the window: with kRecentDays at 30, a visit 29 days ago counts
        // and one 30 days ago does not. The second test keeps out dates after today, whose
        // negative difference would pass the first.
        if (date.daysTo(today) < kRecentDays && date <= today) {
            recentMinutes += minutes;
            recentDays.insert(date);
        }
    }
    QJsonArray pass;
    const QList<QDate> dates = days.keys();
    // QMap keeps its keys in ascending order, so the last kChartDays keys are the latest days with
    // a visit; days without one are not filled in. With 14 days the loop covers indexes 4 to 13,
    // with 6 it starts at 0.
    for (qsizetype i = std::max<qsizetype>(0, dates.size() - kChartDays); i < dates.size(); ++i) {
        // Minutes are rounded after summing: two visits of 20.4 minutes give 41, while rounding
        // each first would give 40.
        const Day day = days.value(dates.at(i));
        pass.append(QJsonObject{{QStringLiteral("date"), dates.at(i).toString(Qt::ISODate)},
                                {QStringLiteral("total_minutes"), std::round(day.minutes)},
                                {QStringLiteral("estimated"), day.estimated}});
    }
    const QDateTime last = registeredAt(all.first()).toLocalTime();
    const QString message = QStringLiteral("%1 (%2)").arg(
        last.toString(QStringLiteral("dd.MM.yyyy HH:mm")), visitAgo(last.date().daysTo(today)));
    // "30gunde" counts distinct days, not visits: two visits on one day add 1 to it, while both
    // add their minutes to "30gundedk".
    return {{QStringLiteral("pass"), pass},
            {QStringLiteral("mesaj"), message},
            {QStringLiteral("30gunde"), recentDays.size()},
            {QStringLiteral("30gundedk"), std::round(recentMinutes)}};
}

QJsonArray wireList(const RecordStore &store, const QString &accountNo, const QString &className,
                    const QString &userId)
{
    QJsonArray list;
    for (const Record &record : recordsOf(store, accountNo, className, userId)) {
        // A lifted blacklist entry stays on the server as history; the home tab warns only of
        // those in force.
        if (className == kBlacklistClass &&
            record.fields.value(QStringLiteral("remove")).toBool(false))
            continue;
        // The owner is dropped because the list already belongs to one member. A lead's category
        // is then replaced by its resolved form, or by null when its id leads to no record.
        QJsonObject json = memberJson(record);
        json.remove(kUserKey);
        if (className == kLeadClass) {
            const QJsonValue category = namedReference(
                store, accountNo, record.fields, QStringLiteral("category"), kLeadCategoryClass);
            json.insert(QStringLiteral("category"), category);
        }
        list.append(json);
    }
    return list;
}

} // namespace

MoneyVisibility moneyVisibilityFor(const Record &caller)
{
    const auto granted = [&caller](const char *key) {
        return core::modulePermissionGranted(caller.fields, kFinanceModule,
                                             QString::fromLatin1(key));
    };
    // The summary permission opens both figures, and each figure also has a key of its own, so a
    // caller may see one without the other.
    const bool summary = granted("profilFinansOzet");
    return {.balance = summary || granted("st_profile_report_page"),
            .wallet = summary || granted("st_cuzdan_page")};
}

QJsonObject profileHomeReply(const RecordStore &store, const QString &accountNo, const Record &user,
                             MoneyVisibility money, const QDateTime &now)
{
    QJsonObject result{
        {QStringLiteral("bilgiler"), details(store, accountNo, user)},
        {QStringLiteral("abonelik"), membership(store, accountNo, user, now)},
        {QStringLiteral("leads"), wireList(store, accountNo, kLeadClass, user.objectId)},
        {QStringLiteral("karaliste"), wireList(store, accountNo, kBlacklistClass, user.objectId)},
    };
    const QJsonObject visited = visits(store, accountNo, user.objectId, now);
    if (!visited.isEmpty())
        result.insert(QStringLiteral("ziyaret"), visited);
    // One permitted figure is enough to open the section, and the currency comes with it. A hidden
    // figure has no key at all, so it cannot be mistaken for a zero amount.
    if (money.balance || money.wallet) {
        QJsonObject finance{{QStringLiteral("currency"),
                             QJsonObject{{QStringLiteral("currencyIcon"), QStringLiteral("₺")},
                                         {QStringLiteral("code"), QStringLiteral("TRY")}}}};
        if (money.balance) {
            // The account's balance by the ledger on the club's side (a debt negative), as the
            // statement's "guncelBakiye" carries it; nothing stored counts.
            finance.insert(QStringLiteral("balance"),
                           moneyToWire(ledger::clubSideKurus(
                               ledger::memberDebtKurus(store, accountNo, user.objectId))));
            // What the instalments still owe, by the statement's own rule.
            finance.insert(
                QStringLiteral("vade"),
                moneyToWire(tahsilat::openInstalments(
                                tahsilat::memberInstalments(store, accountNo, user.objectId), now)
                                .openKurus));
        }
        if (money.wallet) {
            // The wallet's balance from its postings, as the statement reads it.
            finance.insert(QStringLiteral("credit"),
                           moneyToWire(wallet::balanceKurus(store, accountNo, user.objectId)));
        }
        result.insert(QStringLiteral("finans"), finance);
    }
    return result;
}

} // namespace standin::musteri
