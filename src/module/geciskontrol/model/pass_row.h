#pragma once

// What the pass reports read of one pass record: the cells of the pass row on screen, the
// printed row, and the pass records of the streamed log built from its lines. Pure: no server
// call, no widget.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace geciskontrol {

//! What the cells of one pass show (a report row as `passRecord` or `streamPassRecord` built
//! it). A text that is missing is empty.
struct PassRowView
{
    //! The pass has a direction; without one the direction cell is empty.
    bool hasDirection = false;
    //! "in" for an entry; anything else is shown as an exit.
    bool entry = false;
    //! The turnstile refused the pass.
    bool refused = false;
    //! The pass has a turnstile record; without one the turnstile cell is empty.
    bool hasTurnstile = false;
    QString turnstileName;
    //! The pass has a member record; without one the member cell is empty.
    bool hasMember = false;
    QString memberId;
    QString memberName;
    //! The stored image path of the member's avatar ("data"."avatar").
    QString avatar;
    //! The name of the package the pass used: the last entry of "data"."packets" whose "packId"
    //! is the pass's "userPackId".
    QString packageName;
    //! Why a refused pass was refused ("data"."error_message"); empty for any other pass.
    QString errorText;
    //! The pass's own "branchName".
    QString branchName;
    //! The moment of the pass; invalid when the pass has none (its cell is then empty, never
    //! the present time).
    QDateTime createdAt;
};

PassRowView readPassRow(const QJsonObject &record);

//! The package cell: the `name` of the last entry of "data"."packets" whose "packId" equals
//! the record's "userPackId"; empty without a match or without "data".
QString passPackageName(const QJsonObject &record);

//! "dd-MM-yyyy HH:mm" in local time; empty for an invalid moment.
QString passDateText(const QDateTime &moment);

//! The branch cell of the printed layout.
enum class PassPrintBranch {
    //! The pass's own "branchName", when the pass has a non-empty "branch" (the pass log and
    //! the member's history).
    OwnName,
    //! The "branchName" of the pass's "branch" object (the refused, occupation, group and staff
    //! reports).
    BranchObject,
};

//! The printed layout's six headers (translation keys) and widths: "yon" 100, "turnike" 130,
//! "sube" 0 (the rest), "musteri" 130, "tarih" 70, "hata" 130; title key "turnike_gecisleri".
QStringList passPrintHeaderKeys();
QList<double> passPrintWidths();

//! The printed row of a pass: direction ("in" or "out", already translated by `translate`),
//! turnstile, branch, member, date, the pass's own "error_message".
QStringList passPrintRow(const QJsonObject &record, PassPrintBranch branch,
                         const std::function<QString(const QString &)> &translate);

//! A pass record of the streamed log from one decoded line: every key of the object, with
//! "person", "turnstile", "device" and "createdUser" each replaced by a "_User" record built
//! from "personData", "turnsitledata", "deviceData" and "createdUserData", or null when the key
//! is missing or null or its companion object has no "objectId". None (the line is
//! unreadable) when a key is set and its companion object is missing.
std::optional<QJsonObject> streamPassRecord(const QJsonObject &line);

//! The pass records of a batch of streamed lines, in order, and how many lines could not be
//! read (not JSON, not an object, a companion object missing). Blank lines are skipped.
struct PassLineBatch
{
    QList<QJsonObject> records;
    int unreadable = 0;
};
PassLineBatch parsePassLines(const QList<QByteArray> &lines);

} // namespace geciskontrol
