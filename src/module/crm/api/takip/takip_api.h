#pragma once

// The follow-up request classes (module path "crm"): `TakipSistemiApi` (followed customers,
// follow and release, one customer's follow-up, a follow-up's state, the staff list, the won,
// lost and cancelled follow-ups, the target pool and the reminders list), `CrmTakipDurumuApi`
// (the catalogue of follow-up states) and `DilekOneriProvider` (wishes and suggestions).
//
// Follow, release and the detail address the customer; only a state change addresses the
// follow-up itself. Identifiers go into paths percent-encoded (`core::withId`), queries keep
// their key order. Nothing throws: a call that fails in any way yields a failed result
// (`takipDetayAl` alone lets an error reach its caller), and the pages say what the user sees.

#include "core/api/api_request.h"
#include "core/api/wire_query.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QDateTime>
#include <optional>

namespace crm {

//! The three outcome lists of ended follow-ups.
enum class TakipOutcome { kazanilan, kaybedilen, iptal };

//! The query of the followed-customers list: `staffId` always goes, bare without a filter.
core::WireQuery takipListQuery(std::optional<QString> branch, int limit, int skip,
                               std::optional<QString> staffId);
//! The query of an outcome list: `staffId` only for a non-empty filter, the dates only when
//! given; the cancelled list sends `branch` after the start date, and always.
core::WireQuery takipOutcomeQuery(TakipOutcome outcome, std::optional<QString> branch,
                                  std::optional<QDateTime> endDate, int limit, int skip,
                                  std::optional<QDateTime> startDate,
                                  std::optional<QString> staffId);
//! The query of the reminders list: the date texts go as the caller wrote them.
core::WireQuery hatirlatmaQuery(std::optional<QString> branch, std::optional<QString> endDate,
                                int limit, int skip, std::optional<QString> startDate);

class TakipSistemiApi : public core::ApiRequest
{
public:
    QCoro::Task<core::RestResult> loadData(std::optional<QString> branch, int limit, int skip,
                                           std::optional<QString> staffId);
    QCoro::Task<core::RestResult> follow(QString followerId, QString customerId);
    QCoro::Task<core::RestResult> unfollow(QString customerId);
    //! `result`: "takip" (the current follow-up, absent or empty when none) and "temsilciler".
    //! Unguarded: an error while it runs reaches the caller.
    QCoro::Task<core::RestResult> takipDetayAl(QString customerId);
    //! The states as server records (`items`, from "results").
    QCoro::Task<core::RestResult> takipDurumlari();
    QCoro::Task<core::RestResult> takibinDurumunuGuncelle(QString takipId, QString durumId);
    //! The staff rows, raw, under "results".
    QCoro::Task<core::RestResult> loadStaff();
    QCoro::Task<core::RestResult> loadOutcome(TakipOutcome outcome, std::optional<QString> branch,
                                              std::optional<QDateTime> endDate, int limit, int skip,
                                              std::optional<QDateTime> startDate,
                                              std::optional<QString> staffId);
    QCoro::Task<core::RestResult> loadKazanilanMusteriler(std::optional<QString> branch,
                                                          std::optional<QDateTime> endDate,
                                                          int limit, int skip,
                                                          std::optional<QDateTime> startDate,
                                                          std::optional<QString> staffId);
    QCoro::Task<core::RestResult> loadKaybedilenMusteriler(std::optional<QString> branch,
                                                           std::optional<QDateTime> endDate,
                                                           int limit, int skip,
                                                           std::optional<QDateTime> startDate,
                                                           std::optional<QString> staffId);
    QCoro::Task<core::RestResult> loadIptalEdilenTakipler(std::optional<QString> branch,
                                                          std::optional<QDateTime> endDate,
                                                          int limit, int skip,
                                                          std::optional<QDateTime> startDate,
                                                          std::optional<QString> staffId);
    QCoro::Task<core::RestResult> loadMusteriHavuzu(std::optional<QString> branch, int limit,
                                                    int skip);
    //! GET crm/hatirlatma/liste; the reminders report sends "yyyy-MM-dd" texts.
    QCoro::Task<core::RestResult> loadHatirlatmalar(std::optional<QString> branch,
                                                    std::optional<QString> endDate, int limit,
                                                    int skip, std::optional<QString> startDate);

private:
    const QString m_module = QStringLiteral("crm");
};

class CrmTakipDurumuApi : public core::ApiRequest
{
public:
    //! The states, raw, under "results".
    QCoro::Task<core::RestResult> loadData();
    QCoro::Task<core::RestResult> postTakipDurumu(QString name);
    QCoro::Task<core::RestResult> updateTakipDurumu(QString durumId, QString name);
    QCoro::Task<core::RestResult> deleteTakipDurumu(QString durumId);

private:
    const QString m_module = QStringLiteral("crm");
};

class DilekOneriProvider : public core::ApiRequest
{
public:
    //! Logs how many records came, never the records themselves (names and messages).
    QCoro::Task<core::RestResult> loadData(std::optional<QString> branch, int limit, int skip);

private:
    const QString m_module = QStringLiteral("crm");
};

} // namespace crm
