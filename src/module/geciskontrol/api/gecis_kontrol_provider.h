#pragma once

// The entry-control data access, module path "stravon-gecis-kontrol": the pass logs (all passes,
// a member's own, and with extra filters), the latest passes with the facility's occupancy, the
// day statistics, the home page's figures, guest passes, the members with a pass block and a
// member's facility visit summary.
//
// The pass logs complete with a `PassLogResult`: the page of pass records, or the failed request
// itself, so that a list shows a failure with its retry and never an empty log with a total of
// 0. The other operations complete with the request layer's result, failed or not. Nothing here
// throws; a call in flight does not need the object to stay alive.

#include "core/api/api_request.h"
#include "core/api/http_stream.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "widget/model/shared_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <optional>

namespace geciskontrol {

//! The filters and the page of a pass log.
struct PassLogQuery
{
    //! The branch identifier; empty: every branch.
    QString branch;
    //! The staff user under whom the passes were created; none sends the bare key.
    std::optional<QString> createdUserId;
    //! "in", "out" or empty for both.
    QString direction;
    QDateTime startDate;
    QDateTime endDate;
    int limit = 20;
    int skip = 0;
    //! Leave staff passes out.
    bool personelHaric = false;
    //! The turnstile identifier; empty: every turnstile.
    QString turnstileId;
};

//! The extra filters of the filtered pass log; none sends the empty text.
struct PassLogExtraFilter
{
    std::optional<QString> meslekId;
    std::optional<QString> grupId;
    std::optional<QString> sadecePersonel;
    std::optional<QString> sadeceBasarizi;
};

//! The filters of the streamed pass log. Every value goes as a text, or null where said.
struct PassStreamQuery
{
    //! The staff user under whom the passes were created; the empty text for anyone.
    QString createdUserId;
    bool personelHaric = true;
    //! The turnstile identifier; none (null) for every turnstile.
    std::optional<QString> turnstileId;
    //! Invalid: the empty text (the server refuses the stream then).
    QDateTime startDate;
    QDateTime endDate;
    //! "in", "out" or empty for both.
    QString direction;
    //! One branch identifier or the JSON list text of the chosen ones; empty for every branch.
    QString branch;
};

//! One page of a pass log, or why there is none.
struct PassLogResult
{
    //! The server's total and this page's pass records (class "GymTurnstilePass").
    widget::ParseListModel page;
    //! The failed request; none on success. Shown with "tekrar_dene", never as an empty log.
    std::optional<core::RestResult> failure;

    bool failed() const { return failure.has_value(); }
};

//! The entry-control data access. Pages create their own.
class GecisKontrolProvider : public core::ApiRequest
{
public:
    GecisKontrolProvider() = default;

    // Pass logs. The query goes out in the order skip, limit, createdUserId, personelHaric,
    // turnstileId, direction, startDate, expiryDate, branch; every value is text.

    //! GET "get-turnstile-pass-log"; total from "total".
    QCoro::Task<PassLogResult> turnikeGecisler(PassLogQuery query);
    //! GET "get-profile-turnstile-pass-log/<userId>": the member's own passes; "personelHaric" is
    //! always "1"; total from "totalCount" (a "total" is not read).
    QCoro::Task<PassLogResult> prodfilTurnikeGecisler(PassLogQuery query, QString userId);
    //! GET "get-turnstile-pass-log-extra-filter": the nine keys, then "meslekId", "groupId"
    //! (from `grupId`), "sadecePersonel", "sadeceBasarizi"; total from "total". The default is
    //! value-initialised, not `{}`: GCC 12 destroys an aggregate braced inside a co_await
    //! expression twice.
    QCoro::Task<PassLogResult>
    turnikeGecislerExtraFiltre(PassLogQuery query, PassLogExtraFilter extra = PassLogExtraFilter());

    // Other reads

    //! GET "son-gecisler" ?branch= (always the empty text): "tesisYogunluk" and "sonGecisler".
    QCoro::Task<core::RestResult> sonGecisler();
    //! GET "son-gecisler-25" ?branch=<branch>: the same shape for one branch.
    QCoro::Task<core::RestResult> sonGecisler25(QString branch);
    //! GET "gun-istatistik" ?branch&startDate&expiryDate; `branch` none or its "objectId".
    QCoro::Task<core::RestResult> gunIstatistik(std::optional<core::ServerRecord> branch,
                                                QDateTime startDate, QDateTime expiryDate);
    //! GET "home-page" ?branch: the dashboard's figures; `branch` none or its "objectId".
    QCoro::Task<core::RestResult> getHomePage(std::optional<core::ServerRecord> branch);

    // Guest passes

    //! POST "misafir-gecisi-ekle" {"userId", "referansUserId", "branchId", "startDate"}: a guest
    //! pass on the member `userId` for the person `referansUserId`.
    QCoro::Task<core::RestResult> misafirGecisEkle(QString branchId, QString referansUserId,
                                                   QDateTime startDate, QString userId);
    //! GET "misafir-gecisleri/<userId>": the member's guest passes.
    QCoro::Task<core::RestResult> misafirGecisleri(QString userId);
    //! DELETE "misafir-gecisi-iptal/<id>".
    QCoro::Task<core::RestResult> misafirGecisIptal(QString id);

    // Pass blocks and visits

    //! GET "gecis-engellemesi-olanlar" ?limit&skip&branch: the report engine's list reply.
    //! `branch` goes unchanged (a text, or the JSON list of chosen branches).
    QCoro::Task<core::RestResult> getGecisEngeliOlanlar(QJsonValue branch, int limit, int skip);
    //! GET "tesis-ziyaret-ozet/<userId>" ?startDate: result map key "days".
    QCoro::Task<core::RestResult> tesisZiyaretOzet(QDateTime startDate, QString userId);

    // The streamed log

    //! POST "get-turnstile-pass-log-with-stream" {"createdUserId", "personelHaric",
    //! "turnstileId", "startDate", "expiryDate", "direction", "branch"}: every matching pass,
    //! one JSON object a line, handed over as it arrives. Sent once, with the account's headers,
    //! never on the backup server; the caller owns the stream (destroying it cancels it).
    core::HttpStream *openPassLogStream(const PassStreamQuery &query, QObject *parent) const;
    //! The body `openPassLogStream` sends, in its key order.
    static QByteArray passLogStreamBody(const PassStreamQuery &query);

private:
    QCoro::Task<PassLogResult> passLog(QString endpoint, QString totalKey);
};

} // namespace geciskontrol
