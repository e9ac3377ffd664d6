#pragma once

// The weekly grid's dialogs: a member enrolled into several classes at once (each normally or
// pre-registered from a start date), the members without a package, and the participants of the
// week, one of whom can be removed from several classes at once. A batch sends one request after
// the other for as long as the grid is open, whether or not its dialog still is: a dialog closed
// meanwhile gets its results nowhere, so the grid reloads again when the batch ends and tells
// the summary in a toast.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/tavelo/model/rutin_rules.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tavelo {

class RutinDerslerPage;

//! One request of a batch as its result card shows it.
struct BatchResult
{
    QString dersId;
    QString dersName;
    QString gunAdi;
    QString saat;
    //! "normal" or "onkayit" for an enrolment, empty for a removal.
    QString tip;
    bool success = false;
    QString message;
};

//! One request of a batch: what its card shows and the call.
struct BatchStep
{
    BatchResult shown;
    std::function<QCoro::Task<core::RestResult>()> call;
    //! The message of a success.
    QString successKey;
};

//! Sends the steps one after the other while `owner` exists; a refusal or an error becomes its
//! card's message and the next step goes on. None when the owner went away meanwhile (nothing
//! more was sent).
QCoro::Task<std::optional<QList<BatchResult>>> runBatch(QPointer<QObject> owner,
                                                        QList<BatchStep> steps);
//! The counts of a batch's results.
BatchSummary summaryOf(const QList<BatchResult> &results);

//! One class chosen in the enrolment dialog.
struct EnrolmentChoice
{
    QString dersId;
    bool onKayit = false;
    //! The picked start of a pre-registration.
    std::optional<QDate> start{};
};
//! Why the enrolment cannot be sent ("on_kayit_tarih_giriniz": a pre-registration without a
//! picked date), or none.
std::optional<QString> enrolmentRefusal(const QList<EnrolmentChoice> &choices);

//! The enrolment dialog of `member`; completes when it closed and the grid reloaded.
QCoro::Task<> rutinEnrolmentDialog(QPointer<RutinDerslerPage> page, core::ServerRecord member);
//! The participants dialog; completes when it closed and the grid reloaded.
QCoro::Task<> rutinParticipantsDialog(QPointer<RutinDerslerPage> page);
//! The package-less members' dialog; returns at once.
void rutinPackagelessDialog(QWidget *context, QList<PaketsizKayit> entries);

} // namespace tavelo
