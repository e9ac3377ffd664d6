#pragma once

// The customers module's server clients. Every request format of the module is fixed here;
// the pages and the customer report pages only call these operations.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "report/api/report_api.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace musteri {

//! Page size, records to skip and the order of a list query.
struct ListPaging
{
    int limit = 100;
    int skip = 0;
    //! "ASC" when true, else "DESC".
    bool ascending = false;
};

//! The filters shared by the customer list queries ("tumu" and its siblings).
struct CustomerListFilter
{
    ListPaging paging;
    //! Nothing: "" for "tumu" (null for "dogumtarihinden", which passes them unchanged).
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    //! "ok" lists only customers with a mobile number, "non" everyone.
    QString sadeceGsmNoIle = QStringLiteral("non");
    //! Nothing is sent as null.
    std::optional<QString> gender;
    std::optional<QString> createdUserId;
    QString branch;
    std::optional<QString> meslekId;
};

//! The criteria of the multi-criteria customer query.
struct CustomerQueryCriteria
{
    ListPaging paging;
    //! Nothing is sent as null (the query page has no gender filter).
    std::optional<QString> gender;
    QString branch;
    std::optional<QString> meslekId;
    std::optional<QString> grupId;
    std::optional<QString> kanalId;
    std::optional<QString> temsilciId;
    std::optional<QString> antrenorId;
    //! Sent as its JSON text when not empty, else as "".
    QJsonObject customFields;
};

//! Customer records, the create and edit forms, custom fields and rules, the customer lists.
//! A path id is percent-encoded; an empty id sends nothing and fails at once.
class MusteriProvider : public core::ApiRequest
{
public:
    //! The total count of the last A-Z list reply ("null" when it had none).
    QString totalCount;

    QCoro::Task<core::RestResult> getUserProfileHome(QString userId);
    //! "branch": the id, or null when no branch is chosen.
    QCoro::Task<core::RestResult> initCreateCustomer(std::optional<QString> branchId);
    QCoro::Task<core::RestResult> crmInitCreateCustomer(std::optional<QString> branchId);
    QCoro::Task<core::RestResult> initEditCustomer(std::optional<QString> branchId, QString userId);
    //! The bodies come from customer_bodies.h, keys in the order sent.
    QCoro::Task<core::RestResult> createUser(core::OrderedJsonObject body);
    QCoro::Task<core::RestResult> crmCreateUser(core::OrderedJsonObject body);
    QCoro::Task<core::RestResult> editUser(QString userId, core::OrderedJsonObject body);
    QCoro::Task<core::RestResult> musteriSil(QString userId);
    QCoro::Task<core::RestResult> pageMusteriler(std::optional<QString> branchId);

    //! The body from customFieldSaveBody (customer_bodies.h).
    QCoro::Task<core::RestResult> saveCustomField(core::OrderedJsonObject body);
    QCoro::Task<core::RestResult> deleteCustomField(QString fieldId);
    //! "branchId": the id, or null for all branches.
    QCoro::Task<core::RestResult> updateRequiredFieldConfig(std::optional<QString> branchId,
                                                            QString fieldKey, bool isRequired,
                                                            bool requiredForIndividual,
                                                            bool requiredForCompany);

    QCoro::Task<core::RestResult> tumMusterileriAl(CustomerListFilter filter);
    QCoro::Task<core::RestResult> dogumTarihiSorgula(CustomerListFilter filter);
    QCoro::Task<core::RestResult> gruplardanMusteriler(CustomerListFilter filter, QString grupId);
    QCoro::Task<core::RestResult> potansiyelMusteriAl(CustomerListFilter filter);
    //! The members under letter `str`, read while the reply arrives, each row kept as its text
    //! until it is read (a big club's letter is thousands of rows, of which a screen is shown).
    //! Stores the reply's "totalCount" text in `totalCount`, also from a failed reply.
    QCoro::Task<report::CompactReply> azMusterileriAl(QString branch, QString str);
    QCoro::Task<core::RestResult> getSilinenMusteriler(int limit, int skip, QJsonValue branch,
                                                       QJsonValue gender);
    QCoro::Task<core::RestResult> getRfidKullanicilari(int skip, int limit, QJsonValue branch,
                                                       QJsonValue gender);
    QCoro::Task<core::RestResult> getMobilTanimliKullanicilar(int skip, int limit,
                                                              QJsonValue branch, QJsonValue gender);
    QCoro::Task<core::RestResult> musteriGruplari();
    QCoro::Task<core::RestResult> meslekler();
    QCoro::Task<core::RestResult> tumMusterileriSorgula(CustomerQueryCriteria criteria);
    QCoro::Task<core::RestResult> getUserQuesyListItems();
};

//! Member warnings and the blood-group lists.
class CustomerApi : public core::ApiRequest
{
public:
    QString modulePath = QStringLiteral("musteri");

    QCoro::Task<core::RestResult> getUserUyari(QString userId);
    QCoro::Task<core::RestResult> updateUserUyari(QString userId, QString message);
    QCoro::Task<core::RestResult> getKanGrubundanMusteriler(ListPaging paging,
                                                            std::optional<QString> kanGrubu,
                                                            QJsonValue gender,
                                                            std::optional<QString> branch);
    QCoro::Task<core::RestResult> getKanGrubuList();
};

//! The customer groups.
class GruplarProvider : public core::ApiRequest
{
public:
    QCoro::Task<core::RestResult> getGruplarList();
    QCoro::Task<core::RestResult> addGrup(QString name);
    QCoro::Task<core::RestResult> updateGrup(QString grupId, QString name);
    QCoro::Task<core::RestResult> deleteGrup(QString grupId);
};

//! The professions.
class MesleklerProvider : public core::ApiRequest
{
public:
    QCoro::Task<core::RestResult> getMesleklerList();
    QCoro::Task<core::RestResult> addMeslek(QString name);
    QCoro::Task<core::RestResult> updateMeslek(QString name, QString meslekId);
    //! Throws core::ApiException with the server's message when the deletion failed.
    QCoro::Task<core::RestResult> deleteMeslek(QString meslekId);
};

} // namespace musteri
