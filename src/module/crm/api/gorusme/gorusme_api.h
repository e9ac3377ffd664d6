#pragma once

// Meeting notes and reminders on a member: `GorusmeApi` ("crm/gorusme": a note, a reminder),
// `GorusmeKayitlariProvider` ("crm": one member's notes, every note), `HatirlatmaApi`
// ("crm/hatirlatma": the signed-in user's own reminders) and `CrmHatirlatmalarApi` ("crm": the
// reminders of the chosen branches).
//
// A reminder is a note sent with a reminder date, without "hatirlamaEkle". Dates go as local
// wall-clock texts without a zone. A refused save hands back the server's result, message
// included, so the form shows why; an error on the way is logged and becomes a failed result.
// Only `getHatirlatmalar` throws (ApiException with the server's message), for the report
// framework to end its query with.

#include "core/api/api_request.h"
#include "core/api/wire_query.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QDateTime>
#include <optional>

namespace crm {

//! A local date-time as the server reads it: "2024-05-06T10:00:00.000", no zone.
QString gorusmeDateText(const QDateTime &moment);

//! What the reminder dialog collects beside the message and the date.
struct HatirlatmaChoices
{
    bool tumEkibeHatirlat = false;
    bool musteriyeHatirlat = false;
    //! Sent only while `musteriyeHatirlat` is set.
    QString musteriMesaji;
};

//! The note's body: "message", "tarih", "aktifHatirlatmaIptal", "hatirlamaEkle",
//! "hatirlatmaTarih" (null without a date). `now` is the moment of sending.
core::OrderedJsonObject gorusmeNoteBody(const QString &message, bool cancelActive, bool addReminder,
                                        const std::optional<QDateTime> &at, const QDateTime &now);
//! The reminder's body: "message", "tarih", "aktifHatirlatmaIptal" (always true),
//! "hatirlatmaTarih", then the dialog's choices.
core::OrderedJsonObject hatirlatmaBody(const QString &message, const std::optional<QDateTime> &at,
                                       const HatirlatmaChoices &choices, const QDateTime &now);

//! The all-notes query: "limit", "skip", "branch", "createdUserId", "startDate", "expiryDate".
core::WireQuery gorusmeKayitlariQuery(std::optional<QString> branch, QString createdUserId,
                                      QDateTime endDate, int limit, int skip, QDateTime startDate);
//! The own-reminders query: "limit", "skip", "startDate", "expiryDate" (bare without a date).
core::WireQuery hatirlatmalarimQuery(std::optional<QString> endDate, int limit, int skip,
                                     std::optional<QString> startDate);

class GorusmeApi : public core::ApiRequest
{
public:
    //! POST crm/gorusme/kayit-ekle/<member>. `message` is sent as given (callers trim).
    QCoro::Task<core::RestResult> addGorusmeKaydi(QString memberId, QString message,
                                                  bool cancelActive, bool addReminder,
                                                  std::optional<QDateTime> at);
    QCoro::Task<core::RestResult> hatirlatmaEkle(QString memberId, QString message,
                                                 std::optional<QDateTime> at,
                                                 HatirlatmaChoices choices = HatirlatmaChoices());

private:
    QCoro::Task<core::RestResult> send(QString memberId, core::OrderedJsonObject body);
    const QString m_module = QStringLiteral("crm/gorusme");
};

class GorusmeKayitlariProvider : public core::ApiRequest
{
public:
    //! The member's notes as records (`items`), newest first.
    QCoro::Task<core::RestResult> getGorusmeKayitlariProfile(QString memberId);
    //! A page of every note, for the report framework ("items", "totalCount").
    QCoro::Task<core::RestResult> getGorusmeKayitlari(std::optional<QString> branch,
                                                      QString createdUserId, QDateTime endDate,
                                                      int limit, int skip, QDateTime startDate);

private:
    const QString m_module = QStringLiteral("crm");
};

class HatirlatmaApi : public core::ApiRequest
{
public:
    //! The signed-in user's reminders; the request names no user.
    QCoro::Task<core::RestResult> hatirlatmalarim(std::optional<QString> endDate, int limit,
                                                  int skip, std::optional<QString> startDate);

private:
    const QString m_module = QStringLiteral("crm/hatirlatma");
};

class CrmHatirlatmalarApi : public core::ApiRequest
{
public:
    //! Every reminder of the branches, unpaged; a failure is thrown as ApiException.
    QCoro::Task<core::RestResult> getHatirlatmalar(std::optional<QString> branch);

private:
    const QString m_module = QStringLiteral("crm");
};

} // namespace crm
