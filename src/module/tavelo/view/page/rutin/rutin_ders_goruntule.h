#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/tavelo/api/tavelo_api.h"
#include "page/manager.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace tavelo {

//! One weekly routine class ("rutin_ders"): the trainer, the participants with their packages
//! and pre-registrations (added, pre-registered and removed here), and the class's schedule,
//! details and actions (edit, day and time, type, cancellation). Every action ends with a reload;
//! only the latest load is applied, and a load that fails before anything was shown shows the
//! failure with a retry, never made-up values.
class RutinDersGoruntule final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    //! The detail call; tests replace it to hold a reply back or fail it.
    using DetailCall = std::function<QCoro::Task<core::RestResult>(QString dersId)>;

    explicit RutinDersGoruntule(QString dersId, DetailCall detail = {}, QWidget *parent = nullptr);
    ~RutinDersGoruntule() override;

    //! The moment pre-registrations are compared with (now by default).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // State, for the tests.
    const QString &dersId() const { return m_dersId; }
    //! Until the first load ended.
    bool isLoading() const { return m_loading; }
    bool isReloading() const { return m_reloading; }
    const QJsonObject &ders() const { return m_ders; }
    const QJsonArray &customers() const { return m_customers; }
    //! The failed load shown in place of the class, if any.
    const std::optional<core::RestResult> &failure() const { return m_failure; }
    int dayNumber() const { return m_dayNo; }
    bool isPt() const { return m_isPt; }

    //! Loads the class again (a later load wins over an earlier one still on its way).
    QCoro::Task<> load();

    // The actions, as the controls start them; each completes after its reload.
    QCoro::Task<> showEditDialog();
    QCoro::Task<> showSaatDuzenleDialog();
    QCoro::Task<> showDersIptalDialog();
    QCoro::Task<> rutinTipDuzenle(bool toPt);
    QCoro::Task<> addParticipant(core::ServerRecord member);
    QCoro::Task<> preRegister(core::ServerRecord member);
    QCoro::Task<> removeParticipant(QString userId, QString name);
    QCoro::Task<> openProfile(QString userId, QString name);

signals:
    //! A load ended (applied, failed or dropped).
    void reloaded();
    //! The class was cancelled and the view closed itself.
    void cancelled();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *trainerPanel();
    QWidget *participantsPanel();
    QWidget *participantCard(const QJsonObject &participant);
    QWidget *sidePanel();
    void closeView();
    QDateTime now() const;

    QString m_dersId;
    DetailCall m_detail;
    TaveloApi m_api;
    std::function<QDateTime()> m_clock;
    core::LatestRequest m_loads;
    int m_running = 0;
    bool m_loading = true;
    bool m_reloading = false;
    std::optional<core::RestResult> m_failure;
    QJsonObject m_ders;
    QJsonArray m_customers;
    int m_dayNo = 1;
    bool m_isPt = false;
    bool m_free = false;
    bool m_active = true;
    int m_startHour = 9;
    int m_startMinute = 0;
    int m_endHour = 10;
    int m_endMinute = 0;
    bool m_narrow = false;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_loader = nullptr;
    QWidget *m_failureHolder = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPointer<QProgressBar> m_progress;
    QPointer<QScrollArea> m_participantScroll;
    int m_keptScroll = 0;
    int m_keptListScroll = 0;
};

//! The type change ("rutin_tip_duzenle"): a category of the target type for the class's branch
//! and a service of it. A failed category or service list says so instead of reading as empty.
class RutinTipDuzenle final : public QWidget
{
    Q_OBJECT
public:
    RutinTipDuzenle(bool toPt, QJsonObject ders, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<core::ServerRecord> &categories() const { return m_categories; }
    const QList<core::ServerRecord> &services() const { return m_services; }
    void pickCategory(std::optional<core::ServerRecord> category);
    void pickService(std::optional<core::ServerRecord> service);
    //! "guncelle": nothing without a category and a service.
    QCoro::Task<> save();

signals:
    void listsLoaded();
    void saved();

private:
    QCoro::Task<> loadCategories();
    QCoro::Task<> loadServices();
    void rebuild();

    bool m_toPt;
    QJsonObject m_ders;
    TaveloApi m_api;
    core::LatestRequest m_serviceLoads;
    bool m_loading = true;
    bool m_saving = false;
    QList<core::ServerRecord> m_categories;
    QList<core::ServerRecord> m_services;
    std::optional<core::ServerRecord> m_category;
    std::optional<core::ServerRecord> m_service;
    std::optional<core::RestResult> m_categoryFailure;
    std::optional<QString> m_serviceFailure;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_content = nullptr;
};

//! The page behind `pageFactories().rutinDersGoruntule`.
QWidget *createRutinDersGoruntulePage(const QString &dersId);

} // namespace tavelo
