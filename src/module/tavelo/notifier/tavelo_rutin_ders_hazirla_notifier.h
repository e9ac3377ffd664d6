#pragma once

// The state of the routine-class creation page (`RutinDersOlustur`): every choice of the form,
// the lists loaded for them, the trainer's weekly slots with the choice among them, the manual
// days, and the one request that creates the class on every chosen day.
//
// Each list loads for the choice it depends on, the latest request winning: a reply for an
// earlier branch, trainer, type or category never fills the form, and a choice that empties a
// list drops the replies still on their way. Only free slots can be chosen, and a reload of the
// slots keeps only the chosen ones still listed and free.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/tavelo/api/tavelo_api.h"
#include "module/tavelo/model/rutin_olustur_rules.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

namespace tavelo {

class TaveloRutinDersHazirlaNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls it makes; a test may put one of its own in place.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>(QString branchId)> antrenorler{};
        std::function<QCoro::Task<core::RestResult>(QString branchId)> odalar{};
        std::function<QCoro::Task<core::RestResult>(QString branchId, QString coachId, bool isPt)>
            hazirla{};
        std::function<QCoro::Task<core::RestResult>(QString kategoriId)> hizmetler{};
        std::function<QCoro::Task<core::RestResult>(RutinDersForm form)> olustur{};
    };

    explicit TaveloRutinDersHazirlaNotifier(QList<core::ServerRecord> subeler,
                                            QObject *parent = nullptr);
    TaveloRutinDersHazirlaNotifier(QList<core::ServerRecord> subeler, Calls calls,
                                   QObject *parent = nullptr);

    // The lists, as the server sent them.
    const QList<core::ServerRecord> &subeler() const { return m_subeler; }
    const QList<QJsonObject> &antrenorler() const { return m_antrenorler; }
    const QList<QJsonObject> &odalar() const { return m_odalar; }
    const QList<QJsonObject> &kategoriler() const { return m_kategoriler; }
    const QList<QJsonObject> &hizmetler() const { return m_hizmetler; }
    const QList<QJsonObject> &saatler() const { return m_saatler; }

    QList<widget::SDropDownModel> subeDropdownList() const;
    QList<widget::SDropDownModel> kategoriDropdownList() const;
    QList<widget::SDropDownModel> hizmetDropdownList() const;
    QList<widget::SDropDownModel> odaDropdownList() const;

    // The choices.
    const std::optional<QString> &selectedBranchId() const { return m_branchId; }
    const std::optional<QString> &selectedCoachId() const { return m_coachId; }
    const std::optional<QString> &selectedOdaId() const { return m_odaId; }
    const std::optional<QString> &selectedKategoriId() const { return m_kategoriId; }
    const std::optional<QString> &selectedHizmetId() const { return m_hizmetId; }
    const std::optional<core::ServerRecord> &selectedUser() const { return m_user; }
    bool isPt() const { return m_isPt; }
    bool isFree() const { return m_isFree; }
    int tabIndex() const { return m_tabIndex; }

    bool isLoadingAntrenorler() const { return m_loadingAntrenorler; }
    bool isLoadingOdalar() const { return m_loadingOdalar; }
    bool isLoadingKategoriler() const { return m_loadingKategoriler; }
    bool isLoadingHizmetler() const { return m_loadingHizmetler; }
    bool isLoadingSaatler() const { return m_loadingSaatler; }

    //! Each starts the loads its choice needs and empties what depends on it.
    void setSelectedBranchId(std::optional<QString> id);
    void setSelectedCoachId(std::optional<QString> id);
    void setIsPt(bool isPt);
    void setSelectedKategoriId(std::optional<QString> id);
    void setSelectedOdaId(std::optional<QString> id);
    void setSelectedHizmetId(std::optional<QString> id);
    void setIsFree(bool isFree);
    void setSelectedUser(std::optional<core::ServerRecord> user);

    // The texts as typed (the page's fields write them); a change does not notify.
    const QString &baslik() const { return m_baslik; }
    const QString &aciklama() const { return m_aciklama; }
    const QString &kapasite() const { return m_kapasite; }
    void setBaslik(QString text) { m_baslik = std::move(text); }
    void setAciklama(QString text) { m_aciklama = std::move(text); }
    void setKapasite(QString text) { m_kapasite = std::move(text); }

    // The trainer's slots (slot mode).
    QList<QJsonObject> getGunSaatleri(int dayNo) const { return slotsOfDay(m_saatler, dayNo); }
    bool isTimeSlotSelected(const QString &slotId, int dayNo) const;
    int getSelectedCountForDay(int dayNo) const { return chosenCount(m_slots, dayNo); }
    int getSelectedSlotsCount() const { return chosenCount(m_slots); }
    const SlotChoice &selectedTimeSlots() const { return m_slots; }
    void toggleTimeSlot(int dayNo, const QJsonObject &slot);
    void selectAllTimeSlotsForDay(int dayNo);
    void deselectAllTimeSlotsForDay(int dayNo);
    void clearAllSelections();

    // The manual days (manual mode), in the order ticked.
    const QList<int> &manuelDays() const { return m_manualDays; }
    bool isManuelDaySelected(int dayNo) const { return m_manualDays.contains(dayNo); }
    void toggleManuelDay(int dayNo);
    Saat getDayTime(int dayNo) const { return m_dayTimes.value(dayNo, Saat{9, 0}); }
    void setDayTime(int dayNo, Saat time);
    std::optional<int> getDaySure(int dayNo) const;
    void setDaySure(int dayNo, int minutes);

    //! 0: slots, else manual days; switching empties the other mode's choice.
    void setTabIndex(int index);

    //! The first refusal's key, shown; none when the form may be sent.
    std::optional<QString> validateForm();
    //! The body the creation would send.
    RutinDersForm form() const;
    //! Sends the creation; true when the class was created (the form is then cleared for the
    //! next one). Shows the refusal or the failure itself.
    QCoro::Task<bool> createRutinDers();

private:
    //! One list's load: its requests, flag and list, the call, and its console and failure
    //! texts.
    struct ListLoad
    {
        core::LatestRequest *requests;
        bool *loading;
        QList<QJsonObject> *list;
        std::function<QCoro::Task<core::RestResult>()> call;
        QString countLine;
        const char *failureKey;
        const char *errorLine;
    };
    QCoro::Task<> loadList(ListLoad load);
    QCoro::Task<> loadAntrenorler(QString branchId);
    QCoro::Task<> loadOdalar(QString branchId);
    QCoro::Task<> loadKategorilerVeMusaitSaatler();
    QCoro::Task<> loadHizmetler(QString kategoriId);
    //! Drops the replies of the category-and-slot and the service loads still on their way.
    void dropPreparation();
    void clearForm();

    TaveloApi m_api;
    Calls m_calls;
    core::LatestRequest m_trainerLoads, m_roomLoads, m_prepareLoads, m_serviceLoads;
    QList<core::ServerRecord> m_subeler;
    QList<QJsonObject> m_antrenorler, m_odalar, m_kategoriler, m_hizmetler, m_saatler;
    std::optional<QString> m_branchId, m_coachId, m_odaId, m_kategoriId, m_hizmetId;
    std::optional<core::ServerRecord> m_user;
    bool m_loadingAntrenorler = false;
    bool m_loadingOdalar = false;
    bool m_loadingKategoriler = false;
    bool m_loadingHizmetler = false;
    bool m_loadingSaatler = false;
    QString m_baslik, m_aciklama, m_kapasite;
    bool m_isPt = false;
    bool m_isFree = false;
    int m_tabIndex = 0;
    QList<int> m_manualDays;
    QHash<int, Saat> m_dayTimes;
    QHash<int, int> m_daySures;
    SlotChoice m_slots;
};

} // namespace tavelo
