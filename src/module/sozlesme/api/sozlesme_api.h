#pragma once

// The contracts module's server client ("sozlesme"): the templates and the approval lists.
// Every call gives the request layer's result as it comes, failed results included. An id in a
// path is one percent-encoded segment (core::withId).

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"
#include "media/pdf/pdf_download.h"

#include <QCoroTask>
#include <QString>

namespace sozlesme {

//! A template as written: the body of "ekle" and "guncelle/<id>", in the order sent.
struct SozlesmeYazimi
{
    bool smsOnay = false;
    bool mobilOnayZorunlu = false;
    QString type;
    QString name;
    QString description;
    QString content;
    //! The branch's record identifier; empty for every branch.
    QString branch;

    core::OrderedJsonObject body() const;
};

class SozlesmeApi : public core::ApiRequest
{
public:
    static inline const QString kModulePath = QStringLiteral("sozlesme");

    //! GET "liste": "results", the templates.
    QCoro::Task<core::RestResult> getSozlesmeler();
    //! POST "ekle".
    QCoro::Task<core::RestResult> createSozlesme(SozlesmeYazimi yazim);
    //! PATCH "guncelle/<id>".
    QCoro::Task<core::RestResult> updateSozlesme(QString id, SozlesmeYazimi yazim);
    //! DELETE "sil/<id>".
    QCoro::Task<core::RestResult> deleteSozlesme(QString id);
    //! GET "onaylanan-sozlesmeler" {"limit", "skip"}.
    QCoro::Task<core::RestResult> onaylananSozlesmeler(qint64 limit, qint64 skip);
    //! GET "onaylamamis-aktifler-sozlesmeler" {"limit", "skip"}.
    QCoro::Task<core::RestResult> onaylanmamisSozlesmeler(qint64 limit, qint64 skip);
    //! GET "onaylamamis-aktifler-paket-sozlesmeler" {"limit", "skip"}.
    QCoro::Task<core::RestResult> onaylanmamisPaketSozlesmeler(qint64 limit, qint64 skip);
    //! GET "profil-onaylanan-sozlesmeler/<memberId>".
    QCoro::Task<core::RestResult> profileOnaylananSozlesmeler(QString memberId);
    //! GET "sozlesme-goruntule/<approvalId>", the approved text as a PDF, with the session's
    //! headers: the token never goes into the address.
    QCoro::Task<media::PdfBytes> sozlesmePdf(QString approvalId);
    //! The address "sozlesme-goruntule/<approvalId>" of the server (no session in it).
    QString sozlesmePdfUrl(const QString &approvalId) const;
};

} // namespace sozlesme
