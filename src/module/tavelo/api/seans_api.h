#pragma once

// The client of one session occurrence on module path "tavelo/seans": prepare and save a new
// session, prepare and save an edit, the detail with its participants, and the attendance,
// participant and approval operations. Every operation hands the request layer's result back
// as received: no log line, no error of its own; the caller reads the success flag.

#include "core/api/api_request.h"
#include "module/tavelo/model/seans_rules.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

namespace tavelo {

//! The edited values of `seansGuncelle`, after the occurrence's three keys.
struct SeansUpdate
{
    QString title{};
    QString description{};
    QString coachId{};
    QString studioId{};
    bool isFree = false;
    QString hizmetId{};
    int userLimit = 0;
    QString kategoriId{};
};

class SeansApi : public core::ApiRequest
{
public:
    SeansApi() = default;

    QCoro::Task<core::RestResult> getSeansDetay(SeansKimlik seans);
    QCoro::Task<core::RestResult> getYeniSeansHazirla(QString branchId, QString coachId, bool isPt);
    QCoro::Task<core::RestResult> seansOlustur(core::OrderedJsonObject body);
    QCoro::Task<core::RestResult> seansGuncellemeHazirla(SeansKimlik seans);
    QCoro::Task<core::RestResult> seansGuncelle(SeansKimlik seans, SeansUpdate values);
    QCoro::Task<core::RestResult> katilimciEkle(QString customerId, SeansKimlik seans);
    QCoro::Task<core::RestResult> demoKatilimciEkle(QString customerId, SeansKimlik seans);
    QCoro::Task<core::RestResult> katildiYap(QString customerId, SeansKimlik seans);
    QCoro::Task<core::RestResult> bugunYokSay(QString customerId, SeansKimlik seans);
    QCoro::Task<core::RestResult> hakYak(QString customerId, SeansKimlik seans);
    QCoro::Task<core::RestResult> mazeretEkle(QString customerId, SeansKimlik seans, QString mesaj);
    QCoro::Task<core::RestResult> derstenCikart(QString customerId, SeansKimlik seans);
    QCoro::Task<core::RestResult> dersOnayla(SeansKimlik seans);
    QCoro::Task<core::RestResult> dersCezaliOnayla(SeansKimlik seans);
    QCoro::Task<core::RestResult> dersIptal(SeansKimlik seans, QString message);
};

} // namespace tavelo
