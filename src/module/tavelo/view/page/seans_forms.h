#pragma once

// The session forms: the creation wizard (`SeansOlustur`), the details edit form of a session
// and of a routine class (`DetailsEditForm`, `DersDuzenle`) and the text form of the excuse and
// cancellation dialogs. Choice lists load with the latest request
// winning, so a slow reply for an earlier branch, trainer or category never fills the form.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/tavelo/api/seans_api.h"
#include "module/tavelo/api/tavelo_api.h"
#include "module/tavelo/model/seans_rules.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace tavelo {

//! The body of the excuse and cancellation dialogs: a five-line text and the save button. A
//! blank text is refused with "iptal_sebebi_yazin" unless `allowEmpty`; a refused save keeps the
//! text and the dialog.
class TextReasonForm final : public QWidget
{
    Q_OBJECT
public:
    using Send = std::function<QCoro::Task<core::RestResult>(QString)>;
    TextReasonForm(const QString &titleKey, const QString &buttonKey, bool allowEmpty, Send send,
                   QWidget *parent = nullptr);
    QPlainTextEdit *editor() const { return m_text; }
    void save();
    bool isBusy() const { return m_busy; }

signals:
    void accepted();

private:
    QCoro::Task<> runSave();
    QPlainTextEdit *m_text = nullptr;
    QWidget *m_button = nullptr;
    bool m_allowEmpty = false;
    bool m_busy = false;
    Send m_send;
};

//! What the session forms share: fields that outlive rebuilds of the content, a busy view while
//! they load or save, and a save that gives the form back with every value kept on refusal and
//! closes the dialog it stands in on success.
class SessionForm : public QWidget
{
    Q_OBJECT
public:
    bool isLoading() const { return m_loading; }

signals:
    void saved();

protected:
    SessionForm(const QString &objectName, bool loading, QWidget *parent);
    //! Fields kept across rebuilds, named `name`; the text field `lines` lines high.
    QLineEdit *keptLine(const QString &name);
    QPlainTextEdit *keptText(const QString &name, int lines);
    //! Starts the content anew with the kept fields parked; null when the busy view stands in
    //! its place.
    QVBoxLayout *restartContent(bool margins);
    //! Sends `call` behind the busy view; a success shows `successKey` and tells `saved`.
    QCoro::Task<> runSave(std::function<QCoro::Task<core::RestResult>()> call, QString successKey);
    virtual void rebuild() = 0;

    bool m_loading = false;
    QWidget *m_content = nullptr;

private:
    QVBoxLayout *m_layout = nullptr;
    QList<QWidget *> m_kept;
};

//! The edit form of a class's details, the session's ("ders_duzenle") and the routine class's
//! ("rutin_ders_duzenle") alike: trainer, capacity (group classes), category, service, room,
//! title, description, free. One preparation call fills the values and the choices; "guncelle"
//! sends them together. A group capacity must be a whole number of at least 1; personal
//! training keeps its loaded capacity. A failed load shows the failure with a retry.
class DetailsEditForm : public SessionForm
{
    Q_OBJECT
public:
    bool hasSession() const { return m_session.has_value(); }
    QLineEdit *capacityField() const { return m_capacity; }
    QLineEdit *titleField() const { return m_title; }
    void pickCategory(std::optional<core::ServerRecord> category);
    void pickRoom(std::optional<core::ServerRecord> room) { m_room = std::move(room); }
    std::optional<core::ServerRecord> selectedService() const { return m_service; }
    //! "guncelle"; returns the refusal key shown, if any.
    std::optional<QString> save();
    //! Loads the values and choices again (the failure view's retry).
    void prepare();

signals:
    void ready();

protected:
    //! The values "guncelle" sends, a session's as much as a routine class's.
    using Values = SeansUpdate;
    //! The loaded record's keys of the capacity and of the free flag.
    DetailsEditForm(const QString &objectName, QString capacityKey, QString freeKey,
                    QWidget *parent);
    //! Shows the busy view and starts the first load; the subclass calls it once constructed.
    void start();
    //! The preparation call: its "ders" record and the "odalar", "antrenorler", "kategoriler"
    //! and "hizmetler" lists.
    virtual std::function<QCoro::Task<core::RestResult>()> prepareCall() = 0;
    virtual std::function<QCoro::Task<core::RestResult>()> saveCall(const Values &values) = 0;
    virtual QString successKey() const = 0;
    //! What only the subclass reads of the loaded record.
    virtual void readRecord(const QJsonObject &) {}
    //! The subclass's own controls, above the free flag.
    virtual void addLeadingControls(QVBoxLayout *, QWidget *) {}

private:
    QCoro::Task<> runPrepare();
    QCoro::Task<> runServices(QString categoryId);
    void rebuild() override;

    QString m_capacityKey;
    QString m_freeKey;
    TaveloApi m_tavelo;
    core::LatestRequest m_prepares;
    core::LatestRequest m_serviceLoads;
    bool m_servicesLoading = false;
    std::optional<core::RestResult> m_failure;
    std::optional<QJsonObject> m_session;
    bool m_isPt = false;
    bool m_free = false;
    int m_loadedCapacity = 0;
    QList<core::ServerRecord> m_rooms, m_trainers, m_categories, m_services;
    std::optional<core::ServerRecord> m_room, m_trainer, m_category, m_service;
    QLineEdit *m_capacity = nullptr;
    QLineEdit *m_title = nullptr;
    QPlainTextEdit *m_description = nullptr;
};

//! The edit form of one occurrence ("ders_duzenle").
class DersDuzenle final : public DetailsEditForm
{
    Q_OBJECT
public:
    explicit DersDuzenle(SeansKimlik kimlik, QWidget *parent = nullptr);

private:
    std::function<QCoro::Task<core::RestResult>()> prepareCall() override;
    std::function<QCoro::Task<core::RestResult>()> saveCall(const Values &values) override;
    QString successKey() const override { return QStringLiteral("ders_guncellendi"); }

    SeansKimlik m_kimlik;
    SeansApi m_seans;
};

//! The creation wizard ("yeni_seans"): choices, room and dates, participants; one call saves the
//! session on every date.
class SeansOlustur final : public SessionForm
{
    Q_OBJECT
public:
    explicit SeansOlustur(QWidget *parent = nullptr);

    int step() const { return m_step; }
    int steps() const { return m_isPt ? 2 : 3; }
    const QList<core::ServerRecord> &trainers() const { return m_trainers; }
    const QList<core::ServerRecord> &categories() const { return m_categories; }
    const QList<core::ServerRecord> &services() const { return m_services; }
    const QList<core::ServerRecord> &rooms() const { return m_roomList; }
    const QList<SeansZaman> &times() const { return m_times; }
    QLineEdit *capacityField() const { return m_capacityField; }
    QLineEdit *titleField() const { return m_titleField; }
    //! The body the save would send.
    SeansOlusturInput input() const;

    // The controls, as the user works them.
    void pickBranch(const core::ServerRecord &branch);
    void setPt(bool pt);
    void setFree(bool free) { m_free = free; }
    void pickTrainer(const core::ServerRecord &trainer);
    void pickCategory(const core::ServerRecord &category);
    void pickService(const core::ServerRecord &service)
    {
        m_service = service;
        rebuild();
    }
    void pickRoom(const core::ServerRecord &room)
    {
        m_room = room;
        rebuild();
    }
    void setCustomer(std::optional<core::ServerRecord> customer);
    void addParticipant(const core::ServerRecord &member);
    bool addDate(QDate day);
    void setTime(int index, QTime start, int minutes);
    //! The footer's forward button; returns the refusal key shown, if any.
    std::optional<QString> next();
    void back();

signals:
    void listsLoaded();

private:
    QCoro::Task<> runTrainers(QString branchId);
    QCoro::Task<> runPrepare();
    QCoro::Task<> runServices(QString categoryId);
    std::optional<QString> save();
    void rebuild() override;
    QWidget *step1();
    QWidget *step2();
    QWidget *step3();

    TaveloApi m_tavelo;
    SeansApi m_seans;
    core::LatestRequest m_trainerLoads, m_prepareLoads, m_serviceLoads;
    int m_step = 1;
    bool m_isPt = false;
    bool m_free = false;
    QList<core::ServerRecord> m_branches, m_trainers, m_categories, m_services, m_roomList;
    std::optional<core::ServerRecord> m_branch, m_trainer, m_category, m_service, m_room,
        m_customer;
    QList<core::ServerRecord> m_participants;
    QList<SeansZaman> m_times;
    QTime m_defaultStart{9, 0};
    int m_defaultDuration = 60;
    QLineEdit *m_capacityField = nullptr;
    QLineEdit *m_titleField = nullptr;
    QPlainTextEdit *m_descriptionField = nullptr;
};

} // namespace tavelo
