// A document's date texts as the server sends them, read by the member documents' row rules.
// Properties, for any text:
//   - nothing throws; the three shown forms are "-" together or none of them is;
//   - a text that reads is shown as written: its date and time are those of the parsed value in
//     its own zone, never moved to local time;
//   - a text that does not read is never a past alert, and 0 expired days in the lowest band;
//   - the expired days are the whole days between the text and the fixed clock, truncated
//     toward zero, and their urgency colour is the band of that number;
//   - the printed row of every report has its fixed width.
// Input: the whole input is the date text (UTF-8), used as "alertDate" and "expiryDate".

#include "fuzz_support.h"
#include "module/evraktakip/model/evrak_rules.h"

#include <QJsonObject>

using namespace evraktakip;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QDateTime now(QDate(2026, 12, 29), QTime(12, 0));
    const QJsonValue value(text);
    const std::optional<QDateTime> read = readWrittenDate(value);
    const QString dateTime = writtenDateTime(value);
    const QString date = writtenDate(value);
    const QString time = writtenTime(value);
    FUZZ_CHECK((dateTime == u"-") == (date == u"-") && (date == u"-") == (time == u"-"));
    FUZZ_CHECK(read.has_value() == (date != u"-"));
    const QJsonObject row{{"alertStatus", "active"}, {"alertDate", text}, {"expiryDate", text}};
    if (read) {
        FUZZ_CHECK(read->isValid());
        FUZZ_CHECK(date == read->toString(QStringLiteral("dd.MM.yyyy")));
        FUZZ_CHECK(time == read->toString(QStringLiteral("HH:mm:ss")));
        FUZZ_CHECK(alertIsPast(row, now) == (*read < now));
        FUZZ_CHECK(expiredDays(row, now) == read->msecsTo(now) / 86'400'000);
    } else {
        FUZZ_CHECK(!alertIsPast(row, now));
        FUZZ_CHECK(expiredDays(row, now) == 0);
        FUZZ_CHECK(expiredDaysText(row, now) == u"0");
    }
    const qint64 days = expiredDays(row, now);
    const QColor colour = urgencyColour(days);
    FUZZ_CHECK(colour == urgencyColour(days >= 30   ? 30
                                       : days >= 14 ? 14
                                       : days >= 7  ? 7
                                       : days >= 3  ? 3
                                                    : 0));
    FUZZ_CHECK(printRow(EvrakReport::missingFile, row, now).size() == 7);
    FUZZ_CHECK(printRow(EvrakReport::alerts, row, now).size() == 8);
    FUZZ_CHECK(printRow(EvrakReport::expired, row, now).size() == 8);
    FUZZ_CHECK(!detailRows(EvrakReport::expired, row, now).isEmpty());
    return 0;
}
