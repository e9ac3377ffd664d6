/*
 * Turns a document row of raw JSON into the labels, colours, dates and row lists that the pages,
 * dialogs and printouts show. Small readers at the top treat a value of the wrong type like a
 * missing one, and the rules above them fall back to "-" or a translated word, so a bad row still
 * displays. Dates are parsed by readWrittenDate alone, so a date it rejects is neither past nor
 * expired. detailRows and printRow assemble their output from the other rules. Callers should pass
 * one `now` for a whole row, or its colour, day count and confirmation may disagree.
 */
#include "module/evraktakip/model/evrak_rules.h"

#include "core/i18n/lang.h"
#include "module/evraktakip/model/evrak_value_keys.h"

namespace evraktakip {

namespace {

using core::Lang;

const QColor kRuleGreen(0x4C, 0xAF, 0x50);
const QColor kRuleOrange(0xFF, 0x98, 0x00);
const QColor kRuleRed(0xF4, 0x43, 0x36);
const QColor kRuleGrey(0x9E, 0x9E, 0x9E);

// 24 × 60 × 60 × 1000: a day of fixed length, so expiredDays counts spans of 24 hours and not
// calendar dates.
constexpr qint64 kMsPerDay = 86'400'000;

QString rowText(const QJsonObject &row, const char *key)
{
    // A number or an object gives the same empty text as a missing key, so callers need only one
    // test for emptiness.
    const QJsonValue value = row.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

QString yesNo(const QJsonObject &row, const char *key)
{
    // Only a JSON true gives "evet"; the text "true", the number 1 and a missing key all give
    // "hayir".
    return Lang::txt(row.value(QLatin1String(key)).toBool(false) ? QStringLiteral("evet")
                                                                 : QStringLiteral("hayir"));
}

DetailRow detailRow(const char *key, QString value)
{
    return {Lang::txt(QString::fromLatin1(key)), std::move(value)};
}

bool rowHas(const QJsonObject &row, const char *key)
{
    // Tests presence, not content: an empty or unreadable text counts as present, and its row is
    // then shown with "-".
    const QJsonValue value = row.value(QLatin1String(key));
    return !value.isUndefined() && !value.isNull();
}

} // namespace

namespace {

//! The tables the module declares, read once.
const core::ValueKeys &statusKeys()
{
    // Built on the first call rather than at program start, and kept until the program ends, so
    // the returned reference stays valid.
    static const core::ValueKeys keys = evrakStatusKeys();
    return keys;
}

const core::ValueKeys &alertKeys()
{
    static const core::ValueKeys keys = alertStatusKeys();
    return keys;
}

} // namespace

StatusFace statusFace(const QJsonObject &row)
{
    // The comparisons below are exact and case-sensitive: "Waiting" would miss its branch and get
    // the grey question mark.
    const QString status = rowText(row, "status");
    if (status.isEmpty())
        return {Lang::txt(QStringLiteral("bilinmiyor")), kRuleGrey, QStringLiteral("help_outline")};
    const QString label = statusKeys().text(status);
    if (status == u"waiting")
        return {label, kRuleOrange, QStringLiteral("hourglass_empty")};
    if (status == u"completed")
        return {label, kRuleGreen, QStringLiteral("check_circle")};
    if (status == u"cancelled")
        return {label, kRuleRed, QStringLiteral("cancel")};
    if (status == u"archived")
        return {label, kRuleGrey, QStringLiteral("archive")};
    // A value the table does not know yet comes as it is.
    return {label, kRuleGrey, QStringLiteral("help_outline")};
}

StatusFace alertStatusFace(const QJsonObject &row)
{
    const QString status = rowText(row, "alertStatus");
    if (status.isEmpty())
        return {Lang::txt(QStringLiteral("yok")), kRuleGrey, QStringLiteral("notifications_none")};
    if (status == u"active")
        return {alertKeys().text(status), kRuleGreen, QStringLiteral("notifications_active")};
    if (status == u"disable")
        return {alertKeys().text(status), kRuleGrey, QStringLiteral("notifications_off")};
    // An unknown value skips the table and is shown raw; the two known ones are looked up inside
    // their own branches.
    return {status, kRuleGrey, QStringLiteral("notifications_none")};
}

std::optional<QDateTime> readWrittenDate(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString written = value.toString().trimmed();
    // A date-time needs at least its day; Qt reads a few shorter texts as dates of their own.
    if (written.size() < 10 || written.size() > 40)
        return std::nullopt;
    // The parsed moment keeps the zone it was written with. Formatting it therefore shows the
    // written clock time ("2024-05-01T10:00:00Z" gives 10:00 in every time zone), while comparing
    // it with another moment still compares true instants.
    QDateTime moment = QDateTime::fromString(written, Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

QString writtenDateTime(const QJsonValue &value)
{
    // No toLocalTime here or in the two functions below: converting would change the hour shown
    // and, near midnight, the day as well.
    const std::optional<QDateTime> moment = readWrittenDate(value);
    return moment ? moment->toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QStringLiteral("-");
}

QString writtenDate(const QJsonValue &value)
{
    const std::optional<QDateTime> moment = readWrittenDate(value);
    return moment ? moment->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-");
}

QString writtenTime(const QJsonValue &value)
{
    const std::optional<QDateTime> moment = readWrittenDate(value);
    return moment ? moment->toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("-");
}

bool alertIsPast(const QJsonObject &row, const QDateTime &now)
{
    const std::optional<QDateTime> at = readWrittenDate(row.value(QLatin1String("alertDate")));
    // The optional is tested before it is read, so a row without a usable date is never past. An
    // alert due exactly at `now` is not past yet.
    return at && *at < now;
}

QColor alertColour(const QJsonObject &row, const QDateTime &now)
{
    // The status is checked before the date, so a disabled alert stays grey however old it is.
    if (rowText(row, "alertStatus") != u"active")
        return kRuleGrey;
    return alertIsPast(row, now) ? kRuleRed : kRuleGreen;
}

bool alertNeedsConfirmation(const QJsonObject &row, const QDateTime &now)
{
    // The same two conditions that make alertColour red, so for the same `now` a red alert is
    // exactly one that offers confirmation.
    return rowText(row, "alertStatus") == u"active" && alertIsPast(row, now);
}

qint64 expiredDays(const QJsonObject &row, const QDateTime &now)
{
    // An expiry 36 hours before `now` gives 129,600,000 / 86,400,000 = 1, and one 36 hours ahead
    // gives -1. A result of 0 is ambiguous: expired less than a day ago, due within a day, or no
    // readable date. Use isExpired to tell whether the document has expired.
    const std::optional<QDateTime> expiry = readWrittenDate(row.value(QLatin1String("expiryDate")));
    if (!expiry)
        return 0;
    // Integer division truncates toward zero, on either side of the expiry.
    return expiry->msecsTo(now) / kMsPerDay;
}

bool isExpired(const QJsonObject &row, const QDateTime &now)
{
    const std::optional<QDateTime> expiry = readWrittenDate(row.value(QLatin1String("expiryDate")));
    // Compares instants instead of testing expiredDays for a positive result, so a document that
    // expired an hour ago counts as expired although its day count is still 0.
    return expiry && *expiry < now;
}

QString expiredDaysText(const QJsonObject &row, const QDateTime &now)
{
    // Only an absent or null date prints "-"; a date that is present but unreadable goes on to
    // expiredDays and prints "0".
    if (!rowHas(row, "expiryDate"))
        return QStringLiteral("-");
    return QString::number(expiredDays(row, now));
}

QColor urgencyColour(qint64 days)
{
    // The limits must stay in descending order because the first match wins: 20 days fails the
    // test for 30 and stops at 14. Anything below 3, including 0 and negative counts, reaches the
    // last colour.
    if (days >= 30)
        return QColor(0xC6, 0x28, 0x28);
    if (days >= 14)
        return QColor(0xF4, 0x43, 0x36);
    if (days >= 7)
        return QColor(0xEF, 0x6C, 0x00);
    if (days >= 3)
        return QColor(0xFF, 0x98, 0x00);
    return QColor(0xEF, 0x53, 0x50);
}

QString specialCodeName(const QJsonObject &row)
{
    const QJsonValue code = row.value(QLatin1String("ozelkod"));
    // A code given as a plain id instead of an object has no name to show, so it also gives "-".
    if (!code.isObject())
        return QStringLiteral("-");
    const QString name = rowText(code.toObject(), "name");
    return name.isEmpty() ? QStringLiteral("-") : name;
}

QString textOrDash(const QJsonObject &row, const QString &key)
{
    // A number is not converted to text: a value of 5 gives "-", just like a missing one.
    const QJsonValue value = row.value(key);
    const QString written = value.isString() ? value.toString() : QString();
    return written.isEmpty() ? QStringLiteral("-") : written;
}

QString memberName(const QJsonObject &row)
{
    // toObject gives an empty object when "user" is missing or of another type, so the chain needs
    // no check of its own.
    const QString name = rowText(row.value(QLatin1String("user")).toObject(), "nameSurname");
    return name.isEmpty() ? Lang::txt(QStringLiteral("bilinmiyor")) : name;
}

QString fileIcon(const QJsonObject &file)
{
    const QString type = rowText(file, "type");
    if (type == u"image")
        return QStringLiteral("image");
    if (type == u"pdf")
        return QStringLiteral("picture_as_pdf");
    if (type == u"document")
        return QStringLiteral("description");
    return QStringLiteral("attach_file");
}

QList<DetailRow> detailRows(EvrakReport report, const QJsonObject &row, const QDateTime &now)
{
    // These values are the same in all three reports and are worked out once; the branches differ
    // in which rows they add and in what order.
    const QString name = textOrDash(row, QStringLiteral("name"));
    const QString user = textOrDash(row, QStringLiteral("userName"));
    const QString description = textOrDash(row, QStringLiteral("description"));
    const QString status = statusFace(row).label;
    const QString alert = alertStatusFace(row).label;
    // Captures the row by reference, which is fine because the lambda is used only within this
    // call.
    const auto when = [&row](const char *key) {
        return writtenDateTime(row.value(QLatin1String(key)));
    };
    QList<DetailRow> rows;
    switch (report) {
    case EvrakReport::missingFile:
        rows = {detailRow("evrak_adi", name),
                detailRow("kullanici", user),
                detailRow("durum", status),
                detailRow("alarm_durumu", alert),
                detailRow("aciklama", description),
                detailRow("olusturma_tarihi", when("createdAt")),
                detailRow("guncelleme_tarihi", when("updatedAt")),
                detailRow("alarm_tarihi", when("alertDate"))};
        // The rows above always appear, with "-" for a missing date; the start and end dates are
        // left out altogether when the row has none.
        if (rowHas(row, "startDate"))
            rows << detailRow("baslangic_tarihi", when("startDate"));
        if (rowHas(row, "expiryDate"))
            rows << detailRow("bitis_tarihi", when("expiryDate"));
        break;
    case EvrakReport::alerts:
        // The alert message box stands after the first six rows.
        rows = {detailRow("evrak_adi", name),
                detailRow("kullanici", user),
                detailRow("durum", status),
                detailRow("alarm_tarihi", when("alertDate")),
                detailRow("alarm_durumu", alert),
                detailRow("ozel_kod", specialCodeName(row)),
                detailRow("aciklama", description),
                detailRow("olusturma_tarihi", when("createdAt")),
                detailRow("guncelleme_tarihi", when("updatedAt"))};
        if (rowHas(row, "startDate"))
            rows << detailRow("baslangic_tarihi", when("startDate"));
        if (rowHas(row, "expiryDate"))
            rows << detailRow("bitis_tarihi", when("expiryDate"));
        break;
    case EvrakReport::expired: {
        // This dialog always shows the number with its unit, so a row with no readable expiry date
        // reads 0 days here, whereas the printout can show "-".
        const qint64 days = expiredDays(row, now);
        rows = {detailRow("evrak_adi", name),
                detailRow("kullanici", user),
                detailRow("durum", status),
                detailRow("bitis_tarihi", when("expiryDate")),
                detailRow("gecen_gun_sayisi",
                          QString::number(days) + u' ' + Lang::txt(QStringLiteral("gun"))),
                detailRow("alarm_durumu", alert),
                detailRow("ozel_kod", specialCodeName(row)),
                detailRow("aciklama", description),
                detailRow("olusturma_tarihi", when("createdAt")),
                detailRow("guncelleme_tarihi", when("updatedAt"))};
        if (rowHas(row, "startDate"))
            rows << detailRow("baslangic_tarihi", when("startDate"));
        // The alert date is optional in this report only; the other two always list it.
        if (rowHas(row, "alertDate"))
            rows << detailRow("alarm_tarihi", when("alertDate"));
        break;
    }
    }
    // Added after the switch so that every report ends with these two rows, behind any optional
    // dates.
    rows << detailRow("arsivlenmis", yesNo(row, "archived"))
         << detailRow("kaldirildi", yesNo(row, "remove"));
    return rows;
}

QStringList printRow(EvrakReport report, const QJsonObject &row, const QDateTime &now)
{
    // Cells are told apart by position only, so each rule supplies a text even when the value is
    // missing, and no later column shifts. With these four, the missing-file report has 7 cells
    // and the other two have 8 each.
    const QStringList head{textOrDash(row, QStringLiteral("objectId")),
                           textOrDash(row, QStringLiteral("userName")),
                           textOrDash(row, QStringLiteral("name")), statusFace(row).label};
    switch (report) {
    case EvrakReport::missingFile:
        return head + QStringList{alertStatusFace(row).label,
                                  writtenDateTime(row.value(QLatin1String("createdAt"))),
                                  writtenDateTime(row.value(QLatin1String("alertDate")))};
    case EvrakReport::alerts: {
        const QJsonValue message = row.value(QLatin1String("alertMessage"));
        // Only a missing message prints "-"; an empty one prints empty.
        const QString printed = message.isString() ? message.toString() : QStringLiteral("-");
        return head + QStringList{writtenDateTime(row.value(QLatin1String("alertDate"))),
                                  alertStatusFace(row).label, printed, specialCodeName(row)};
    }
    case EvrakReport::expired:
        // The day count is printed as a bare number, without the unit that the details dialog
        // adds.
        return head + QStringList{writtenDateTime(row.value(QLatin1String("expiryDate"))),
                                  expiredDaysText(row, now), alertStatusFace(row).label,
                                  specialCodeName(row)};
    }
    // Reached only if `report` holds a value outside the enum; every named report has returned by
    // then.
    return head;
}

} // namespace evraktakip
