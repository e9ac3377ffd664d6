// The stand-in's readers of the customer lists' query and of the customer form's birth date
// (standin/routes/musteri_list_query.h). Properties:
//   - the list filters and the paging either read or refuse with 400 and a text, never another
//     failure; what they read stays in range (page size and skip 0 to kMaxPage, the gender one of
//     its two values or empty, every id a plain id or empty), and the filters judge any record;
//   - the query page's criteria either read as a JSON object or are refused the same way; each
//     criterion is judged or refused with a text for any field; a number that passes matches
//     itself; a criterion never matches a missing value and gives the same answer twice;
//   - a birth date is none only for an empty text, else a day from 1900 to today that reads back
//     from its own "dd/MM/yyyy" form, or a 400 refusal;
//   - the A-Z initial is empty only for a blank text and one letter otherwise;
//   - a birthday falls in a range that starts on its own day of the year.
// Input: the first byte chooses the reader, the rest is its text (for the birthday range: three
// dates from the next bytes).

#include "fuzz_support.h"
#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/routes/musteri_list_query.h"

#include <QJsonArray>
#include <QStringList>
#include <QUrlQuery>

namespace {

using namespace standin;

template <typename Read> bool readsOrRefuses(Read read)
{
    try {
        read();
        return true;
    } catch (const Refusal &refusal) {
        FUZZ_CHECK(refusal.status() == 400);
        FUZZ_CHECK(!refusal.text().isEmpty());
        return false;
    }
}

QList<Record> sampleRecords()
{
    Record member;
    member.objectId = QStringLiteral("musteri001");
    member.createdAt = QDateTime::currentDateTimeUtc();
    member.fields = {{"branchId", "subeMerkez"},
                     {"gender", "K"},
                     {"gsmNo", "+90 532 000 00 00"},
                     {"meslek", QJsonObject{{"objectId", "m1"}, {"name", "Doktor"}}},
                     {"musteriGrubu", "g1"},
                     {"createdDaysBeforeSeed", 20}};
    Record company;
    company.objectId = QStringLiteral("firma1");
    company.createdAt = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    company.fields = {{"isCompany", true}, {"isWoman", true}, {"branchId", QJsonArray{1}}};
    return {member, company, Record()};
}

void checkListQuery(const QString &text)
{
    const QUrlQuery query(text);
    readsOrRefuses([&] {
        const musteri::ListPaging paging = musteri::ListPaging::read(query);
        FUZZ_CHECK(paging.limit >= 0 && paging.limit <= musteri::kMaxPage);
        FUZZ_CHECK(paging.skip >= 0 && paging.skip <= musteri::kMaxPage);
    });
    readsOrRefuses([&] {
        const musteri::ListFilters filters = musteri::ListFilters::read(query);
        FUZZ_CHECK(filters.gender.isEmpty() || filters.gender == QStringLiteral("kadin") ||
                   filters.gender == QStringLiteral("erkek"));
        for (const QString &id : {filters.createdUserId, filters.professionId, filters.groupId,
                                  filters.channelId, filters.representativeId, filters.trainerId})
            FUZZ_CHECK(id.isEmpty() || isPlainId(id));
        if (filters.branches) {
            FUZZ_CHECK(!filters.branches->isEmpty());
            for (const QString &id : *filters.branches)
                FUZZ_CHECK(isPlainId(id));
        }
        for (const Record &record : sampleRecords())
            FUZZ_CHECK(filters.matches(record) == filters.matches(record));
    });
}

void checkCriteria(const QString &text)
{
    QJsonObject criteria;
    if (!readsOrRefuses([&] { criteria = musteri::readCriteria(text); }))
        return;
    FUZZ_CHECK(!text.isEmpty() || criteria.isEmpty());
    const QJsonValue stored[] = {QJsonValue(QStringLiteral("12/04/1990")), QJsonValue(178),
                                 QJsonValue(true), QJsonValue(QStringLiteral("kondisyon")),
                                 QJsonValue(QStringLiteral("Şişli İstanbul"))};
    const QString types[] = {QStringLiteral("text"),     QStringLiteral("number"),
                             QStringLiteral("dropdown"), QStringLiteral("checkbox"),
                             QStringLiteral("date"),     QStringLiteral("phone"),
                             QStringLiteral("email"),    QString()};
    for (auto it = criteria.begin(); it != criteria.end(); ++it) {
        // Judged or refused with a text, for an undefined key and for every kind of field.
        readsOrRefuses([&] { musteri::checkCriterion(it.key(), std::nullopt, it.value()); });
        for (const QString &type : types) {
            const musteri::CriterionField field{
                type, QStringLiteral("Alan"), {QStringLiteral("kondisyon")}};
            const bool judged =
                readsOrRefuses([&] { musteri::checkCriterion(it.key(), field, it.value()); });
            // A number or date criterion the check let through reads as one.
            if (judged && type == QStringLiteral("number") && it.value().isString())
                FUZZ_CHECK(musteri::criterionMatches(type, it.value(), it.value()));
        }
        for (const QString &type : types) {
            FUZZ_CHECK(!musteri::criterionMatches(type, it.value(), QJsonValue()));
            FUZZ_CHECK(
                !musteri::criterionMatches(type, it.value(), QJsonValue(QJsonValue::Undefined)));
            for (const QJsonValue &value : stored) {
                FUZZ_CHECK(musteri::criterionMatches(type, it.value(), value) ==
                           musteri::criterionMatches(type, it.value(), value));
            }
        }
    }
}

void checkBirthday(const QString &text)
{
    std::optional<QDate> date;
    if (!readsOrRefuses([&] { date = musteri::readBirthday(text); }))
        return;
    FUZZ_CHECK(date.has_value() == !text.isEmpty());
    if (!date)
        return;
    FUZZ_CHECK(date->isValid() && date->year() >= 1900 && *date <= QDate::currentDate());
    FUZZ_CHECK(musteri::readBirthday(date->toString(QStringLiteral("dd/MM/yyyy"))) == date);
}

void checkInitial(const QString &text)
{
    const QString initial = musteri::initialOf(text);
    FUZZ_CHECK(initial.isEmpty() == text.trimmed().isEmpty());
    FUZZ_CHECK(initial.size() <= 1);
}

QDate dateFrom(fuzz::Input &input)
{
    const int days = int(input.uint64() % (200 * 366));
    return QDate(1900, 1, 1).addDays(days);
}

void checkBirthdayRange(fuzz::Input &input)
{
    const QDate birthday = dateFrom(input);
    const QDate to = dateFrom(input);
    QDate from(to.year(), birthday.month(), birthday.day());
    if (!from.isValid())
        from = QDate(to.year(), 2, 28);
    if (from > to)
        return;
    FUZZ_CHECK(musteri::birthdayIn(birthday, from, to));
    FUZZ_CHECK(!musteri::birthdayIn(birthday, to.addDays(1), to));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const uint8_t mode = input.byte() % 5;
    if (mode == 4) {
        checkBirthdayRange(input);
        return 0;
    }
    const QString text = QString::fromUtf8(input.rest());
    switch (mode) {
    case 0:
        checkListQuery(text);
        break;
    case 1:
        checkCriteria(text);
        break;
    case 2:
        checkBirthday(text);
        break;
    default:
        checkInitial(text);
        break;
    }
    return 0;
}
