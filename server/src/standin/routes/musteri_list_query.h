#pragma once

// The readers of the customer lists' query (filters, paging, the query page's custom-field
// criteria) and of the customer form's birth date. Every reader of outside text throws Refusal
// (400, a Turkish text) for a value it cannot read, never a half-read value; the fuzz harness
// tests/fuzz/musteri_list_query/ holds them to that.

#include "standin/record_store.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <optional>

namespace standin::musteri {

//! The largest page size and skip a list takes.
constexpr qint64 kMaxPage = 100000;

//! "kadin", "erkek", or empty for a record that tells neither (a company).
QString genderOf(const Record &user);
//! The member's mobile number: "gsmNo", else "phone", else "gsm"; empty for none.
QString phoneOf(const Record &user);

//! What the list filters look at in a member record, read once (a list of many members keeps
//! these rather than reading every record again).
struct ListSubject
{
    QString branchId;
    QString gender;
    QDateTime registered;
    bool hasPhone = false;
    QString createdUserId;
    QString professionId;
    QString groupId;
    QString channelId;
    QString representativeId;
    QString trainerId;

    static ListSubject of(const Record &user);
};

//! The filters every list shares, and the ones only some send (empty when not sent).
struct ListFilters
{
    std::optional<QSet<QString>> branches;
    QString gender;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    bool onlyWithPhone = false;
    bool withStaff = false;
    QString createdUserId;
    QString professionId;
    QString groupId;
    QString channelId;
    QString representativeId;
    QString trainerId;

    //! "branch", "gender" ("kadin"/"erkek"), "startDate"/"endDate" (ISO-8601; local time
    //! without a zone), "sadeceGsmNoIle" ("ok"), "personeliDahilEt", and the ids "createdUserId",
    //! "meslekId", "grupId", "kanalId", "temsilciId", "antrenorId" (empty or "null": none).
    static ListFilters read(const QUrlQuery &query);
    //! Branch, gender, registration moment in [start, end], phone and the chosen references.
    bool matches(const Record &user) const;
    bool matches(const ListSubject &subject) const;
};

//! "limit" (0 or none: every record) and "skip", 0 to kMaxPage; "orderBy" "ASC" (default) or
//! "DESC".
struct ListPaging
{
    qint64 limit = 0;
    qint64 skip = 0;
    bool ascending = true;

    static ListPaging read(const QUrlQuery &query);
};

//! Whether the birthday's day of the year falls in [from, to] of a year the range touches
//! (29 February counts as 28 February in a common year); a range of a year or more holds all.
bool birthdayIn(const QDate &birthday, const QDate &from, const QDate &to);

//! The first letter as the A-Z bar shows it: Turkish capitals, "i" under "İ", "ı" under "I".
QString initialOf(const QString &text);

//! The query page's "customFields": empty for none, else a JSON object text (400 otherwise).
QJsonObject readCriteria(const QString &text);
//! A custom field as the criteria read it: its type and the label a refusal names.
struct CriterionField
{
    QString type;
    QString label;
    //! The values of a "dropdown" field's options.
    QStringList options;
};

//! Refuses (400, naming the field by its label) a criterion the query could not judge: a key no
//! field defines, a number or date that does not read ("abc", "12/0", "31/02/2024"), a range
//! with a part that does not, or none at all, a checkbox that is not true or false, an option
//! the field does not offer. Decimal commas read as points ("1,5"). Texts are only compared.
void checkCriterion(const QString &key, const std::optional<CriterionField> &field,
                    const QJsonValue &wanted);
//! A member's stored value of a custom field, read every way a criterion may compare it.
struct CriterionValue
{
    bool present = false;
    bool isBool = false;
    bool truthy = false;
    std::optional<double> number;
    std::optional<QDate> date;
    //! The value as text, and folded for a search.
    QString text;
    QString folded;

    static CriterionValue of(const QJsonValue &stored);
};

//! One criterion read once for comparing with many members.
struct PreparedCriterion
{
    //! How `matches` compares, told from the type and the wanted value once: a query compares
    //! every member of the club, and telling it again for each was most of a big club's query.
    enum class Kind { flag, dateRange, numberRange, number, date, option, checkbox, text };

    QString type;
    QJsonValue wanted;
    Kind kind = Kind::text;
    //! A flag's or a checkbox's wanted state; an option's wanted text.
    bool truthy = false;
    QString text;
    bool isRange = false;
    std::optional<double> number;
    std::optional<QDate> date;
    //! A range's ends; `hasMin`/`hasMax` tell an end that was sent (and may not read).
    bool hasMin = false;
    bool hasMax = false;
    std::optional<double> min;
    std::optional<double> max;
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString folded;

    static PreparedCriterion of(const QString &type, const QJsonValue &wanted);
    bool matches(const CriterionValue &stored) const;
};

//! One criterion against a member's stored value of a field of `type`. Texts are searched (case
//! and Turkish letters folded), numbers and dates ("dd/MM/yyyy" or ISO) compared as such, ranges
//! ("min"/"max", "start"/"end") inclusive, true matches a ticked checkbox; a stored value that
//! cannot be read that way does not match.
bool criterionMatches(const QString &type, const QJsonValue &wanted, const QJsonValue &stored);

//! A birth date as the form types it ("dd/MM/yyyy", also "d/M/yyyy", ISO "yyyy-MM-dd" or an
//! ISO moment), from 1900 to today; none for an empty text.
std::optional<QDate> readBirthday(const QString &text);

} // namespace standin::musteri
