#pragma once

// The trainer-assistant client on module path "tavelo": the session calendar, trainers, rooms,
// trainers' weekly hours, service categories and services, package bonuses, routine classes and
// the three participant reports.
//
// Reads and writes (R, W) complete with a successful result or throw `core::ApiException`
// carrying the server's message, after two lines under "stravon.tavelo.api" (the operation's
// failure text, then its error text, each with the message); writes also log their success
// line. The remaining operations (P) hand the result back as received. No line carries reply
// data. A call in flight does not need the object to stay alive.

#include "core/api/api_request.h"
#include "core/async/latest_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

namespace tavelo {

//! The filters of the session calendar's load; an absent or empty value is not sent.
struct DerslerQuery
{
    std::optional<QString> branch{};
    std::optional<QString> coachId{};
    std::optional<QString> odaId{};
    QString startDate;
    QString endDate;
    QString gosterim;
};

//! The values of a service (add and change), sent in this order.
struct HizmetValues
{
    QString name;
    std::optional<QString> branch{};
    bool showOnline = false;
    bool anlikTekSeans = false;
    bool onlineMazeret = false;
    bool pesinDus = false;
    bool otomatikMazeret = false;
    int onlineBaslamaDk = 0;
    int onlineBitisDk = 0;
    std::optional<int> mazeretSaat{};
    std::optional<int> ucretsizMazeretSaatLimit{};
};

//! The edited values of a routine class (general update), sent in this order.
struct RutinDersUpdate
{
    QString title;
    QString description;
    QString coachId;
    QString studioId;
    bool isFree = false;
    QString hizmetId;
    int userLimit = 0;
    bool onPause = false;
    QString kategoriId;
};

//! The routine-class creation form's values.
struct RutinDersForm
{
    QString title;
    std::optional<QString> description{};
    QString coachId{};
    std::optional<QString> studioId{};
    bool isPt = false;
    bool isFree = false;
    QString hizmetId{};
    QString randevuKategoriId{};
    QString branch{};
    int userLimit = 0;
    QJsonArray rutinDays{};
    QJsonValue customerId{};
};

//! One page of a participant report and its date range.
struct ReportPage
{
    int limit = 0;
    int skip = 0;
    QString startDate;
    QString expiryDate;
    //! The report's branch choice (one id or a JSON list as text); sent after the dates.
    std::optional<QString> branch = {};
};

class TaveloApi : public core::ApiRequest
{
public:
    TaveloApi() = default;

    // Session calendar, trainers, rooms and branches
    QCoro::Task<core::RestResult> getDersler(DerslerQuery query);
    QCoro::Task<core::RestResult> getAntrenorler(std::optional<QString> branchId = {});
    QCoro::Task<core::RestResult> getOdalar(std::optional<QString> branchId = {});
    QCoro::Task<core::RestResult> getSubeler();

    // Trainers' weekly hours
    QCoro::Task<core::RestResult> getAntrenorSaatleri(QString coachId);
    QCoro::Task<core::RestResult> antrenorSaatiEkle(QString coachId, int dayNo, QString startHour,
                                                    QString startMinute, QString endHour,
                                                    QString endMinute);
    QCoro::Task<core::RestResult> antrenorSaatiGuncelle(QString slotId, QString coachId, int dayNo,
                                                        QString startHour, QString startMinute,
                                                        QString endHour, QString endMinute);
    QCoro::Task<core::RestResult> antrenorSaatiSil(QString slotId);

    // Rooms
    QCoro::Task<core::RestResult> odaEkle(QString odaAdi, QString branch, bool ayniAndaTekSeans);
    QCoro::Task<core::RestResult> odaGuncelle(QString odaId, QString odaAdi, QString branch,
                                              bool ayniAndaTekSeans);

    // Service categories
    QCoro::Task<core::RestResult> getKategoriler();
    QCoro::Task<core::RestResult> kategoriEkle(QString name, QString type, bool showOnline,
                                               std::optional<QString> branch);
    QCoro::Task<core::RestResult> kategoriGuncelle(QString kategoriId, QString name, QString type,
                                                   bool showOnline, std::optional<QString> branch);
    QCoro::Task<core::RestResult> kategoriSil(QString kategoriId);
    QCoro::Task<core::RestResult> getTipeGoreKategoriler(QString tip,
                                                         std::optional<QString> branchId);

    // Services
    QCoro::Task<core::RestResult> getHizmetler(QString kategoriId);
    QCoro::Task<core::RestResult> hizmetEkle(QString kategoriId, HizmetValues values);
    QCoro::Task<core::RestResult> hizmetGuncelle(QString hizmetId, HizmetValues values);
    QCoro::Task<core::RestResult> hizmetSil(QString hizmetId);

    // Package bonuses
    QCoro::Task<core::RestResult> getPrimListesi();
    QCoro::Task<core::RestResult> paketPrimGuncelle(QString paketId, QString type, double value);
    QCoro::Task<core::RestResult> primIstisnaGuncelle(QJsonArray istisnaData, QString paketId);
    QCoro::Task<core::RestResult> antrenorPrimHesapla(QString coachId, QDateTime startDate,
                                                      QDateTime expiryDate);

    // Routine classes
    QCoro::Task<core::RestResult> getRutinDersler(std::optional<QString> branch = {},
                                                  std::optional<QString> coachId = {},
                                                  std::optional<QString> odaId = {});
    QCoro::Task<core::RestResult> getRutinDersDetay(QString dersId);
    QCoro::Task<core::RestResult> getRutinDersHazirla(QString branchId, QString coachId, bool isPt);
    QCoro::Task<core::RestResult> rutinDersOlustur(RutinDersForm form);
    QCoro::Task<core::RestResult> rutinDersGuncellemeHazirla(QString dersId);
    QCoro::Task<core::RestResult> rutinDersGuncelle(QString dersId, RutinDersUpdate values);
    QCoro::Task<core::RestResult> rutinDersGunSaatGuncelle(QString dersId, QString gunNo,
                                                           QString startHour, QString startMinute,
                                                           QString endHour, QString endMinute);
    QCoro::Task<core::RestResult> rutinDersTipGuncelle(QString dersId, QString categoryId,
                                                       QString hizmetId, bool isPt);
    QCoro::Task<core::RestResult> rutinDersIptal(QString dersId);
    QCoro::Task<core::RestResult> rutinDersKatilimciEkle(QString dersId, QString customerId,
                                                         std::optional<QString> startDate = {});
    QCoro::Task<core::RestResult> rutinDersKatilimciSil(QString dersId, QString customerId);

    // Participant reports
    QCoro::Task<core::RestResult> getDemoKatilimciRaporu(ReportPage page);
    QCoro::Task<core::RestResult> getYokSayilanKullanicilarRaporu(ReportPage page);
    //! `dokumId` is the deployment preference "seansKatilimciDokumuId"; an empty one sends
    //! nothing and fails with "seans_katilimci_dokumu_ayarlanmamis".
    QCoro::Task<core::RestResult> getAntrenorSeansKatilimciRaporu(QString dokumId, ReportPage page);
};

//! The records of a list reply: its records, else its "results" read as records.
QList<core::ServerRecord> recordsOf(const core::RestResult &result);

//! A branch's trainer or room list (none: every branch).
using BranchListCall = std::function<QCoro::Task<core::RestResult>(std::optional<QString>)>;
//! Fills the list calls left empty with `api`'s own (which must outlive them).
void defaultListCalls(TaveloApi &api, BranchListCall &trainers, BranchListCall &rooms);

//! The trainers and rooms a page offers for a branch.
struct TrainersAndRooms
{
    QList<core::ServerRecord> trainers;
    QList<core::ServerRecord> rooms;
    //! The text of the first list that failed (that list is empty).
    std::optional<QString> failure{};
    //! False when the owner went or a later request started meanwhile: the lists are dropped.
    bool latest = true;
};
//! Both lists of `branch`, asked side by side under `request` of the owner's `requests`.
QCoro::Task<TrainersAndRooms>
loadTrainersAndRooms(QObject *owner, const core::LatestRequest &requests, quint64 request,
                     BranchListCall trainers, BranchListCall rooms, std::optional<QString> branch);

//! The deployment preference "deployment/seansKatilimciDokumuId", else the environment's
//! `STRAVON_SEANS_KATILIMCI_DOKUMU_ID`; empty when neither is set.
QString seansKatilimciDokumuId();

} // namespace tavelo
