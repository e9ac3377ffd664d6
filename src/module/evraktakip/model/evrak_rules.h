#pragma once

// The plain rules of a member document as the profile page and the three document reports show
// it: the status and alert-status labels, colours and icons, dates as the server wrote them,
// whether an alert is past, how many days ago a document expired and the urgency colour of
// that, and the rows of the details dialogs. Every rule that depends on the time takes the
// current instant, so tests fix the clock.

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace evraktakip {

//! How a status or an alert status is shown: its label (already translated), colour and
//! Material icon.
struct StatusFace
{
    QString label;
    QColor colour;
    QString icon;
};

//! The document status of `row`: the translated label of a known value, an unknown non-empty
//! value as it came (grey, question mark), "bilinmiyor" for an empty or missing one.
StatusFace statusFace(const QJsonObject &row);
//! The alert status of `row`: "aktif" (green, ringing bell), "pasif" (grey, crossed-out bell),
//! an unknown value as it came or "yok" for none (grey, plain bell).
StatusFace alertStatusFace(const QJsonObject &row);

//! A server date-time text read as written: ISO 8601 with "Z", an offset or no zone (then local
//! time). None for a missing, empty or unreadable value; a value that is not a text is
//! unreadable.
std::optional<QDateTime> readWrittenDate(const QJsonValue &value);

//! `value` as "dd.MM.yyyy HH:mm", without conversion to local time; "-" when missing or
//! unreadable.
QString writtenDateTime(const QJsonValue &value);
//! `value` as "dd.MM.yyyy"; "-" when missing or unreadable.
QString writtenDate(const QJsonValue &value);
//! `value` as "HH:mm:ss"; "-" when missing or unreadable.
QString writtenTime(const QJsonValue &value);

//! Whether the row's alert date lies strictly before `now` (full date and time); false when it
//! is missing or unreadable. The alert status is not looked at.
bool alertIsPast(const QJsonObject &row, const QDateTime &now);
//! The colour of the row's alert: grey unless "alertStatus" is "active"; then red when the alert
//! is past, green otherwise.
QColor alertColour(const QJsonObject &row, const QDateTime &now);
//! Whether the details of the row offer the alert's confirmation: active and past.
bool alertNeedsConfirmation(const QJsonObject &row, const QDateTime &now);

//! Whole days from the row's "expiryDate" to `now`, truncated toward zero: positive after the
//! expiry, 0 within a day on either side, negative before it; 0 when missing or unreadable.
qint64 expiredDays(const QJsonObject &row, const QDateTime &now);
//! Whether the row's "expiryDate" lies strictly before `now`, the expired report's rule; false
//! when it is missing or unreadable.
bool isExpired(const QJsonObject &row, const QDateTime &now);
//! The printed form of the expired days: "-" without "expiryDate", else the days as text.
QString expiredDaysText(const QJsonObject &row, const QDateTime &now);
//! The urgency colour of `days`: red 800 from 30, red 500 from 14, orange 800 from 7, orange
//! 500 from 3, else red 400.
QColor urgencyColour(qint64 days);

//! The special code's name of the row ("ozelkod"."name"), "-" when none.
QString specialCodeName(const QJsonObject &row);
//! A text of the row, "-" when missing or empty.
QString textOrDash(const QJsonObject &row, const QString &key);
//! The member's name ("user"."nameSurname"), the translation of "bilinmiyor" when none.
QString memberName(const QJsonObject &row);
//! The file's kind as the reports draw it: "image", "pdf", "document" or an attachment.
QString fileIcon(const QJsonObject &file);

//! One row of a details dialog: its label (translated or literal) and value.
struct DetailRow
{
    QString label;
    QString value;
};

//! Which report's details dialog a row is for.
enum class EvrakReport { missingFile, alerts, expired };

//! The detail rows of `row` in the dialog of `report`, in order (the alert message box, the file
//! box and the ID line are the dialog's own).
QList<DetailRow> detailRows(EvrakReport report, const QJsonObject &row, const QDateTime &now);

//! The printed row of `row` in `report`.
QStringList printRow(EvrakReport report, const QJsonObject &row, const QDateTime &now);

} // namespace evraktakip
