#pragma once

#include "core/api/api_request.h"

#include <QByteArray>
#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>
#include <QUrl>
#include <optional>

namespace media {

//! The PDF page: failures by kind only; the document's address never enters a log line, as it
//! may carry access information of the server.
Q_DECLARE_LOGGING_CATEGORY(lcPdf)

//! The bytes of one download of a document, or the text that tells why there are none.
struct PdfDownload
{
    QByteArray bytes;
    //! Set when the download failed: shown in place of the pages.
    std::optional<QString> error;
};

//! Downloads `url` as it is: a plain GET of its own HTTP client, without session headers,
//! cookies, a base address or a cache, so every call fetches the file again. A transport error,
//! a status outside 200..299 or an empty body fail it; the failure's text never names the
//! address.
QCoro::Task<PdfDownload> downloadPdf(QUrl url);

//! The bytes of a PDF the application server answers, or the text that tells why there are none.
struct PdfBytes
{
    QByteArray bytes;
    std::optional<QString> error;
};

//! A PDF of the application server (an invoice, an approved contract) through the request
//! layer's transport, with `headers` (the session's, ApiRequest::getHeaders) and on `network`;
//! the token travels in the headers, never in the address. The error's text ("pdf_indirilemedi")
//! when the fetch failed or the answer is not a PDF.
QCoro::Task<PdfBytes> fetchPdf(QUrl url, core::HeaderList headers, QNetworkAccessManager *network);

//! `text` with every spelling of `url` (with and without its query) taken out.
QString withoutAddress(QString text, const QUrl &url);

} // namespace media
