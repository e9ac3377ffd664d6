/*
 * Turns the customer list's query into typed filters and paging, and decides which records fit.
 * ListFilters::read validates the URL's values, ListSubject::of pulls the comparable values out of
 * a record, and ListFilters::matches sets one against the other. Criteria on custom fields take a
 * second path: readCriteria parses the JSON, checkCriterion refuses what does not suit the field's
 * type, and PreparedCriterion::matches compares the wish with a CriterionValue. Both sides of that
 * comparison use the same number, date and yes/no readers, so a change to one of these readers
 * shifts what is accepted and what is found together.
 */
#include "standin/routes/musteri_list_query.h"

#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/routes/musteri_records.h"
#include "standin/users.h"

#include <QJsonDocument>
#include <QVariant>
#include <cmath>

namespace standin::musteri {

namespace {

// A missing parameter and a blank one both come back empty, so callers cannot tell them apart and
// treat both as not given.
QString queryText(const QUrlQuery &query, const QString &key)
{
    return query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

// An empty text or the word "null" means no bound; other text that is not a date is refused, so a
// mistyped bound cannot silently widen the list.
std::optional<QDateTime> readMoment(const QString &text)
{
    if (text.isEmpty() || text == QStringLiteral("null"))
        return std::nullopt;
    // A bare date of ten characters reads as the start of that day in local time.
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("Tarih filtresi geçerli değil."));
    return moment;
}

// Reads a JSON number or a typed one. Booleans, null and text that is not a number give none.
std::optional<double> numberOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double number = value.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    // "nan" and "inf" read as doubles but as no number a member could have.
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// Slashed dates are read day first, so "5/3/2024" is 5 March. Failing that, the first ten
// characters are tried as an ISO date, which accepts a stored timestamp by its date part.
std::optional<QDate> dateOf(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    for (const QString &format : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
    return iso.isValid() ? std::optional<QDate>(iso) : std::nullopt;
}

// Null, objects and arrays have no text here and so count as false, as does a word outside the
// list below.
bool truthyValue(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    const QString text = value.toString().trimmed().toLower();
    return text == QStringLiteral("true") || text == QStringLiteral("1") ||
           text == QStringLiteral("evet") || text == QStringLiteral("yes");
}

} // namespace

// The letter in "gender" outranks "isWoman", which counts only if it is a real boolean and the
// record is no company. An empty result means unknown, and such a record fails either gender
// filter.
QString genderOf(const Record &user)
{
    const QString gender = user.fields.value(QStringLiteral("gender")).toString();
    if (gender == QStringLiteral("K"))
        return QStringLiteral("kadin");
    if (gender == QStringLiteral("E"))
        return QStringLiteral("erkek");
    const QJsonValue woman = user.fields.value(QStringLiteral("isWoman"));
    if (woman.isBool() && !flag(user, QStringLiteral("isCompany")))
        return woman.toBool() ? QStringLiteral("kadin") : QStringLiteral("erkek");
    return {};
}

// The first field with something other than blanks wins, so a "gsmNo" of spaces falls through to
// "phone".
QString phoneOf(const Record &user)
{
    for (const QString &key :
         {QStringLiteral("gsmNo"), QStringLiteral("phone"), QStringLiteral("gsm")}) {
        const QString phone = user.fields.value(key).toString().trimmed();
        if (!phone.isEmpty())
            return phone;
    }
    return {};
}

// The first unusable value ends the reading with a 400. Filters that were not given stay empty,
// which matches takes as no restriction.
ListFilters ListFilters::read(const QUrlQuery &query)
{
    ListFilters filters;
    filters.branches = optionalBranchFilter(query);
    filters.gender = queryText(query, QStringLiteral("gender"));
    if (!filters.gender.isEmpty() && filters.gender != QStringLiteral("kadin") &&
        filters.gender != QStringLiteral("erkek"))
        throw Refusal(400, QStringLiteral("Cinsiyet filtresi geçerli değil."));
    filters.start = readMoment(queryText(query, QStringLiteral("startDate")));
    filters.end = readMoment(queryText(query, QStringLiteral("endDate")));
    filters.onlyWithPhone =
        queryText(query, QStringLiteral("sadeceGsmNoIle")) == QStringLiteral("ok");
    const QString staff = queryText(query, QStringLiteral("personeliDahilEt"));
    filters.withStaff = staff == QStringLiteral("ok") || staff == QStringLiteral("yes") ||
                        staff == QStringLiteral("evet");
    // Both an empty value and the word "null" end up as an empty id, meaning no filter. Other text
    // has to pass isPlainId before it is compared with record ids.
    const auto id = [&query](const QString &key) {
        const QString value = queryText(query, key);
        if (!value.isEmpty() && value != QStringLiteral("null") && !isPlainId(value))
            throw Refusal(400, texts::fieldNotId(key));
        return value == QStringLiteral("null") ? QString() : value;
    };
    filters.createdUserId = id(QStringLiteral("createdUserId"));
    filters.professionId = id(QStringLiteral("meslekId"));
    filters.groupId = id(QStringLiteral("grupId"));
    filters.channelId = id(QStringLiteral("kanalId"));
    filters.representativeId = id(QStringLiteral("temsilciId"));
    filters.trainerId = id(QStringLiteral("antrenorId"));
    return filters;
}

// Gathers what the filters compare in one place, so a subject can be tested again without reading
// the record's JSON anew. A new filter needs its value here as well as in read and matches.
ListSubject ListSubject::of(const Record &user)
{
    const QJsonObject &fields = user.fields;
    ListSubject subject;
    subject.branchId = referenceId(fields, QStringLiteral("branchId"));
    subject.gender = genderOf(user);
    subject.registered = registeredAt(user);
    subject.hasPhone = !phoneOf(user).isEmpty();
    subject.createdUserId = referenceId(fields, QStringLiteral("createdUserId"));
    subject.professionId = referenceId(fields, QStringLiteral("meslek"));
    // The namespace is spelled out because plain groupId would name the member here, not the
    // function.
    subject.groupId = musteri::groupId(fields);
    subject.channelId = referenceId(fields, QStringLiteral("kanal"));
    subject.representativeId = referenceId(fields, QStringLiteral("temsilci"));
    subject.trainerId = referenceId(fields, QStringLiteral("antrenor"));
    return subject;
}

bool ListFilters::matches(const Record &user) const
{
    return matches(ListSubject::of(user));
}

// The filters are joined by "and": one that fails settles the answer.
bool ListFilters::matches(const ListSubject &subject) const
{
    // A set that is present but empty refuses every record; only an absent set leaves the branch
    // open.
    if (branches && !branches->contains(subject.branchId))
        return false;
    if (!gender.isEmpty() && subject.gender != gender)
        return false;
    // Both bounds are inclusive and compare moments in time, so a bound and a registration written
    // in different time zones still compare correctly.
    if ((start && subject.registered < *start) || (end && subject.registered > *end))
        return false;
    if (onlyWithPhone && !subject.hasPhone)
        return false;
    // An empty wish passes everything, while a set one also refuses records that have no id in
    // that field.
    const auto is = [](const QString &wanted, const QString &id) {
        return wanted.isEmpty() || id == wanted;
    };
    return is(createdUserId, subject.createdUserId) && is(professionId, subject.professionId) &&
           is(groupId, subject.groupId) && is(channelId, subject.channelId) &&
           is(representativeId, subject.representativeId) && is(trainerId, subject.trainerId);
}

ListPaging ListPaging::read(const QUrlQuery &query)
{
    ListPaging paging;
    // The same ceiling holds for the page size and for the number of records skipped.
    const QueryPage page = queryPage(query, {.maxLimit = kMaxPage, .maxSkip = kMaxPage});
    paging.limit = page.limit;
    paging.skip = page.skip;
    const QString order = queryText(query, QStringLiteral("orderBy")).toUpper();
    if (!order.isEmpty() && order != QStringLiteral("ASC") && order != QStringLiteral("DESC"))
        throw Refusal(400, QStringLiteral("Sıralama ASC veya DESC olmalıdır."));
    // Ascending unless DESC is asked for, so a missing order is ascending. The text was
    // upper-cased above, so "desc" works too.
    paging.ascending = order != QStringLiteral("DESC");
    return paging;
}

// Whether the day and month of `birthday` fall between `from` and `to`, both included, whatever
// the year of birth. The birthday has to be a valid date, because an invalid day is taken for 29
// February below.
bool birthdayIn(const QDate &birthday, const QDate &from, const QDate &to)
{
    // 365 days from one end to the other cover 366 dates, so each day of the year occurs at least
    // once.
    if (from.daysTo(to) >= 365)
        return true;
    // Trying each year handles a range across New Year: for 20 December 2024 to 10 January 2025, a
    // birthday on 5 January misses in 2024 and fits in 2025. If `to` lies before `from`, no day
    // fits.
    for (int year = from.year(); year <= to.year(); ++year) {
        QDate day(year, birthday.month(), birthday.day());
        if (!day.isValid()) // 29 February in a common year
            day = QDate(year, 2, 28);
        if (day >= from && day <= to)
            return true;
    }
    return false;
}

// The Turkish letters are handled by hand because QChar::toUpper ignores the language and would
// turn "i" into "I": "izmir" belongs under "İ", "ışık" under "I". Blank text has no initial.
QString initialOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QChar first = trimmed.at(0);
    if (first == u'i')
        return QStringLiteral("İ");
    if (first == u'ı')
        return QStringLiteral("I");
    return QString(first.toUpper());
}

// An empty text means no criteria. Valid JSON that is not an object, such as a list, is refused
// like broken JSON.
QJsonObject readCriteria(const QString &text)
{
    if (text.isEmpty())
        return {};
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw Refusal(400, QStringLiteral("Özel alan ölçütleri bir JSON nesnesi olmalıdır."));
    return document.object();
}

// Returns quietly if the wish suits the field and throws otherwise. PreparedCriterion::of does not
// refuse anything itself, so a wish from a request has to pass here first.
void checkCriterion(const QString &key, const std::optional<CriterionField> &field,
                    const QJsonValue &wanted)
{
    if (!field)
        throw Refusal(400, QStringLiteral("Tanımlı olmayan bir özel alan sorgulandı: %1").arg(key));
    const QString name = field->label.isEmpty() ? key : field->label;
    // This throws on every call, and the checks below count on it: nothing after a refuse runs.
    const auto refuse = [&name](const QString &what) {
        throw Refusal(400, QStringLiteral("\"%1\" alanı için %2").arg(name, what));
    };
    const QString numberText = QStringLiteral("geçerli bir sayı girilmelidir.");
    const QString dateText = QStringLiteral("gg/aa/yyyy biçiminde geçerli bir tarih girilmelidir.");
    if (field->type == QStringLiteral("number") || field->type == QStringLiteral("date")) {
        const bool number = field->type == QStringLiteral("number");
        const auto readable = [number](const QJsonValue &part) {
            return number ? numberOf(part).has_value() : dateOf(part).has_value();
        };
        // An object asks for a range, and its keys must fit the type: {"min": 10} suits a number
        // field, while {"start": 10} is refused there. An open end is left out; null is not
        // readable and is refused.
        if (wanted.isObject()) {
            const QJsonObject range = wanted.toObject();
            const QStringList parts =
                number ? QStringList{QStringLiteral("min"), QStringLiteral("max")}
                       : QStringList{QStringLiteral("start"), QStringLiteral("end")};
            bool any = false;
            for (auto it = range.begin(); it != range.end(); ++it) {
                if (!parts.contains(it.key()) || !readable(it.value()))
                    refuse(number ? numberText : dateText);
                any = true;
            }
            // An empty object would otherwise be a range open at both ends, matching every record
            // with a readable value.
            if (!any)
                refuse(QStringLiteral("aralığın en az bir ucu girilmelidir."));
            return;
        }
        if (!readable(wanted))
            refuse(number ? numberText : dateText);
        return;
    }
    if (field->type == QStringLiteral("checkbox")) {
        if (!wanted.isBool())
            refuse(QStringLiteral("yalnızca işaretli ya da işaretsiz seçilebilir."));
        return;
    }
    // Types other than those above accept any string; a dropdown also requires one of its options,
    // spelled exactly.
    if (!wanted.isString())
        refuse(QStringLiteral("bir metin girilmelidir."));
    if (field->type == QStringLiteral("dropdown") && !field->options.contains(wanted.toString()))
        refuse(QStringLiteral("listedeki seçeneklerden biri seçilmelidir."));
}

// Works out every reading of a stored value up front, so that it can be tested against several
// criteria without parsing it again. Null and missing values leave `present` unset, which matches
// nothing.
CriterionValue CriterionValue::of(const QJsonValue &stored)
{
    CriterionValue value;
    if (stored.isUndefined() || stored.isNull())
        return value;
    value.present = true;
    value.isBool = stored.isBool();
    value.truthy = truthyValue(stored);
    value.number = numberOf(stored);
    value.date = dateOf(stored);
    // QJsonValue::toString is empty for anything but a string, so numbers and booleans go through
    // QVariant to get their text.
    value.text = stored.isString() ? stored.toString() : stored.toVariant().toString();
    value.folded = users::fold(stored.toVariant().toString());
    return value;
}

// The shape of the wish is looked at before the field's type: a boolean becomes a flag and an
// object a range, and only other values are sorted by type. A type not named below keeps the kind
// the struct starts with.
PreparedCriterion PreparedCriterion::of(const QString &type, const QJsonValue &wanted)
{
    PreparedCriterion criterion;
    criterion.type = type;
    criterion.wanted = wanted;
    if (wanted.isBool()) {
        criterion.kind = Kind::flag;
        criterion.truthy = wanted.toBool();
        return criterion;
    }
    if (wanted.isObject()) {
        criterion.isRange = true;
        criterion.kind = type == QStringLiteral("date") ? Kind::dateRange : Kind::numberRange;
        const QJsonObject range = wanted.toObject();
        criterion.from = dateOf(range.value(QStringLiteral("start")));
        criterion.to = dateOf(range.value(QStringLiteral("end")));
        const QJsonValue min = range.value(QStringLiteral("min"));
        const QJsonValue max = range.value(QStringLiteral("max"));
        // An end that is absent and one that cannot be read both give no number; these flags keep
        // them apart, so that matches treats the first as open and fails on the second.
        criterion.hasMin = !min.isUndefined();
        criterion.hasMax = !max.isUndefined();
        criterion.min = numberOf(min);
        criterion.max = numberOf(max);
        return criterion;
    }
    criterion.number = numberOf(wanted);
    criterion.date = dateOf(wanted);
    criterion.folded = users::fold(wanted.toString());
    if (type == QStringLiteral("number")) {
        criterion.kind = Kind::number;
    } else if (type == QStringLiteral("date")) {
        criterion.kind = Kind::date;
    } else if (type == QStringLiteral("dropdown")) {
        criterion.kind = Kind::option;
        criterion.text = wanted.toString();
    } else if (type == QStringLiteral("checkbox")) {
        criterion.kind = Kind::checkbox;
        criterion.truthy = truthyValue(wanted);
    }
    return criterion;
}

// A record without the field fails every criterion, so asking for an unticked box finds stored
// false values but not records that never had one.
bool PreparedCriterion::matches(const CriterionValue &stored) const
{
    if (!stored.present)
        return false;
    switch (kind) {
    case Kind::flag:
    case Kind::checkbox:
        return stored.truthy == truthy;
    case Kind::dateRange:
        return stored.date && (!from || *stored.date >= *from) && (!to || *stored.date <= *to);
    case Kind::numberRange:
        // With min 10 and no max, a stored "12,5" reads as 12.5 and fits, while a stored "abc" has
        // no number and fails even though one end is open.
        return stored.number && (!hasMin || (min && *stored.number >= *min)) &&
               (!hasMax || (max && *stored.number <= *max));
    case Kind::number:
        return stored.number && number && *stored.number == *number;
    case Kind::date:
        return stored.date && date && *stored.date == *date;
    case Kind::option:
        // Options compare exactly, case included. Booleans are kept out because their text, "true"
        // or "false", could equal an option's name.
        return !stored.isBool && stored.text == text;
    case Kind::text:
        break;
    }
    // Text search: both sides went through users::fold, and the wish may stand anywhere in the
    // value. An empty wish fits any value that is present.
    return stored.folded.contains(folded);
}

// Prepares both sides anew on each call. To test one wish against many records, build the
// PreparedCriterion once and reuse it.
bool criterionMatches(const QString &type, const QJsonValue &wanted, const QJsonValue &stored)
{
    return PreparedCriterion::of(type, wanted).matches(CriterionValue::of(stored));
}

// Empty text means no birthday; anything else must give a date from 1900 up to today or is
// refused. dateOf sets no such limits.
std::optional<QDate> readBirthday(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QDate today = QDate::currentDate();
    for (const QString &format :
         {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(text, format);
        // A date outside the limits is not refused at once; the remaining formats are tried and
        // the refusal comes at the end.
        if (date.isValid() && date.year() >= 1900 && date <= today)
            return date;
    }
    // The date is taken as the timestamp writes it, without converting to local time:
    // "1990-05-04T22:00:00.000Z" stays 4 May.
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (moment.isValid() && moment.date().year() >= 1900 && moment.date() <= today)
        return moment.date();
    throw Refusal(400, QStringLiteral("Doğum tarihi gg/aa/yyyy biçiminde geçerli bir tarih "
                                      "olmalıdır."));
}

} // namespace standin::musteri
