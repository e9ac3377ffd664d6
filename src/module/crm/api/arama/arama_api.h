#pragma once

// The call request classes: `AramaGruplariApi` ("crm": the call groups), `AramaListesiApi`
// ("crm": one group's targets, adding and removing a target, a note on a target) and `AramaApi`
// ("crm/arama": the positive, negative and all-calls lists of the call reports). Each hands the
// request layer's result back as it comes; identifiers go into paths percent-encoded. The only
// call entry written here is a note, sent with an empty "status".

#include "core/api/api_request.h"
#include "core/api/wire_query.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <optional>

namespace crm {

class AramaGruplariApi : public core::ApiRequest
{
public:
    //! At most the first 100 groups, under "items".
    QCoro::Task<core::RestResult> loadAramaGruplari();
    QCoro::Task<core::RestResult> addGenelAramaListeGrubu(QString name);

private:
    const QString m_module = QStringLiteral("crm");
};

class AramaListesiApi : public core::ApiRequest
{
public:
    struct Options
    {
        std::optional<QString> branchId;
        std::optional<int> limit;
        std::optional<int> skip;
    };
    //! The group's entries under "items"; `limit`, `skip` and `branch` always go, bare when
    //! not given.
    QCoro::Task<core::RestResult> loadAramaListesi(QString groupId, Options options = Options());
    QCoro::Task<core::RestResult> hedefAramaEkle(QString memberId, QString groupId);
    QCoro::Task<core::RestResult> hedefAramaSil(QString listItemId);
    QCoro::Task<core::RestResult> aramaEkle(QString listItemId, QString note);

private:
    const QString m_module = QStringLiteral("crm");
};

//! The query of one group's entries.
core::WireQuery aramaListesiQuery(const AramaListesiApi::Options &options);

class AramaApi : public core::ApiRequest
{
public:
    QCoro::Task<core::RestResult> olumluAramalar(std::optional<QString> branch, int limit,
                                                 int skip);
    QCoro::Task<core::RestResult> olumsuzAramalar(std::optional<QString> branch, int limit,
                                                  int skip);
    //! Never narrowed by branch.
    QCoro::Task<core::RestResult> tumAramalar(int limit, int skip);

private:
    const QString m_module = QStringLiteral("crm/arama");
};

} // namespace crm
