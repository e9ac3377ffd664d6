#pragma once

#include "core/api/api_request.h"
#include "report/model/compact_rows.h"

namespace report {

//! A report reply whose rows were read straight into compact rows: `result` is the reply as
//! `ApiRequest::get` gives it with its "result"."items" emptied, `rows` the rows that list
//! held (none for a failed call).
struct CompactReply
{
    core::RestResult result;
    CompactRowsPtr rows = std::make_shared<const CompactRows>();
};

//! Report queries. Their answers can be large; the request layer reads a large answer on a
//! worker thread, so the interface thread never stalls on it, and gives its usual messages,
//! failover and HTTP status (`RestResult::httpStatus`) for whatever went wrong.
class ReportApi : public core::ApiRequest
{
public:
    //! GET on a module path and endpoint with query parameters; a null parameter is left out.
    QCoro::Task<core::RestResult> getReport(QString module, QString path, QJsonObject query = {});
    //! GET as `getReport`, the reply read while it arrives: its rows go into compact rows on
    //! worker threads piece by piece, so that neither the whole body nor a parsed tree of it is
    //! held (a million rows of a log). A request that fails before its answer opens fails as
    //! every verb does (messages, failover, status); an answer that breaks off, or is no
    //! envelope, fails with the connection message and no rows. `form` says how the rows are
    //! kept (as texts for a list read whole and shown a screen at a time).
    QCoro::Task<CompactReply> streamReport(QString module, QString path, QJsonObject query = {},
                                           RowForm form = RowForm::parsed);
    //! The server function `name` with `body`, sent as `ProviderController::function` sends it
    //! (once, never on the backup server) and its answer read as `streamReport` reads one: the
    //! rows of "result"."items" go into compact rows while it arrives. Its result is the one
    //! `function` gives (a refusal's body as its message), with that list emptied; an answer
    //! that breaks off, or is no envelope, fails without a message and without rows.
    QCoro::Task<CompactReply> streamFunction(QString name, QJsonObject body);
};

} // namespace report
