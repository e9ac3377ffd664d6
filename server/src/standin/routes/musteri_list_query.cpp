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

QString queryText(const QUrlQuery &query, const QString &key)
{
    return query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

std::optional<QDateTime> readMoment(const QString &text)
{
    if (text.isEmpty() || text == QStringLiteral("null"))
        return std::nullopt;
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("Tarih filtresi geçerli değil."));
    return moment;
}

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

bool truthy(const QJsonValue &value)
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

bool ListFilters::matches(const Record &user) const
{
    const QJsonObject &fields = user.fields;
    if (branches && !branches->contains(referenceId(fields, QStringLiteral("branchId"))))
        return false;
    if (!gender.isEmpty() && genderOf(user) != gender)
        return false;
    const QDateTime registered = registeredAt(user);
    if ((start && registered < *start) || (end && registered > *end))
        return false;
    if (onlyWithPhone && phoneOf(user).isEmpty())
        return false;
    const auto is = [&fields](const QString &wanted, const QString &key) {
        return wanted.isEmpty() || referenceId(fields, key) == wanted;
    };
    return is(createdUserId, QStringLiteral("createdUserId")) &&
           is(professionId, QStringLiteral("meslek")) &&
           (groupId.isEmpty() || musteri::groupId(fields) == groupId) &&
           is(channelId, QStringLiteral("kanal")) &&
           is(representativeId, QStringLiteral("temsilci")) &&
           is(trainerId, QStringLiteral("antrenor"));
}

ListPaging ListPaging::read(const QUrlQuery &query)
{
    ListPaging paging;
    const IntRule rule{.min = 0, .max = kMaxPage, .refusal = texts::badPaging()};
    paging.limit = optionalInt(query, QStringLiteral("limit"), rule).value_or(0);
    paging.skip = optionalInt(query, QStringLiteral("skip"), rule).value_or(0);
    const QString order = queryText(query, QStringLiteral("orderBy")).toUpper();
    if (!order.isEmpty() && order != QStringLiteral("ASC") && order != QStringLiteral("DESC"))
        throw Refusal(400, QStringLiteral("Sıralama ASC veya DESC olmalıdır."));
    paging.ascending = order != QStringLiteral("DESC");
    return paging;
}

bool birthdayIn(const QDate &birthday, const QDate &from, const QDate &to)
{
    if (from.daysTo(to) >= 365)
        return true;
    for (int year = from.year(); year <= to.year(); ++year) {
        QDate day(year, birthday.month(), birthday.day());
        if (!day.isValid()) // 29 February in a common year
            day = QDate(year, 2, 28);
        if (day >= from && day <= to)
            return true;
    }
    return false;
}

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

void checkCriterion(const QString &key, const std::optional<CriterionField> &field,
                    const QJsonValue &wanted)
{
    if (!field)
        throw Refusal(400, QStringLiteral("Tanımlı olmayan bir özel alan sorgulandı: %1").arg(key));
    const QString name = field->label.isEmpty() ? key : field->label;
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
    if (!wanted.isString())
        refuse(QStringLiteral("bir metin girilmelidir."));
    if (field->type == QStringLiteral("dropdown") && !field->options.contains(wanted.toString()))
        refuse(QStringLiteral("listedeki seçeneklerden biri seçilmelidir."));
}

bool criterionMatches(const QString &type, const QJsonValue &wanted, const QJsonValue &stored)
{
    if (stored.isUndefined() || stored.isNull())
        return false;
    if (wanted.isBool())
        return truthy(stored) == wanted.toBool();
    if (wanted.isObject()) {
        const QJsonObject range = wanted.toObject();
        if (type == QStringLiteral("date")) {
            const std::optional<QDate> value = dateOf(stored);
            const std::optional<QDate> from = dateOf(range.value(QStringLiteral("start")));
            const std::optional<QDate> to = dateOf(range.value(QStringLiteral("end")));
            return value && (!from || *value >= *from) && (!to || *value <= *to);
        }
        const std::optional<double> value = numberOf(stored);
        const QJsonValue min = range.value(QStringLiteral("min"));
        const QJsonValue max = range.value(QStringLiteral("max"));
        return value && (min.isUndefined() || (numberOf(min) && *value >= *numberOf(min))) &&
               (max.isUndefined() || (numberOf(max) && *value <= *numberOf(max)));
    }
    if (type == QStringLiteral("number")) {
        const std::optional<double> value = numberOf(stored);
        const std::optional<double> asked = numberOf(wanted);
        return value && asked && *value == *asked;
    }
    if (type == QStringLiteral("date")) {
        const std::optional<QDate> value = dateOf(stored);
        const std::optional<QDate> asked = dateOf(wanted);
        return value && asked && *value == *asked;
    }
    if (type == QStringLiteral("dropdown"))
        return stored.toString() == wanted.toString();
    if (type == QStringLiteral("checkbox"))
        return truthy(stored) == truthy(wanted);
    return users::fold(stored.toVariant().toString()).contains(users::fold(wanted.toString()));
}

std::optional<QDate> readBirthday(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QDate today = QDate::currentDate();
    for (const QString &format :
         {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid() && date.year() >= 1900 && date <= today)
            return date;
    }
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (moment.isValid() && moment.date().year() >= 1900 && moment.date() <= today)
        return moment.date();
    throw Refusal(400, QStringLiteral("Doğum tarihi gg/aa/yyyy biçiminde geçerli bir tarih "
                                      "olmalıdır."));
}

} // namespace standin::musteri
