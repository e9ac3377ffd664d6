#pragma once

// `PlanDuzenleNotifier`: what the plan editor shows and edits of one training plan (a member's
// plan or a template): the plan record with its working level, goal and gender, the days, the
// selected day and its rows, the dialogs' inputs, and the busy and error state. Every change the
// page must show ends with `changed`.
//
// Loads are latest-request-wins: a full load or a day reload started later makes every reply of
// an earlier one count for nothing, so the rows shown always belong to the selected day. Choosing
// a day empties the rows at once; a failed row load leaves no rows and `rowsError` set (the page
// offers a retry), never the rows of another day. Busy flags are cleared however a load ends.
// Drags go one at a time: a move is refused while a load or an earlier order is under way; an
// order the server refuses is reported through `notice` and the day is read again.

#include "core/async/awaited_call.h"
#include "core/async/latest_request.h"
#include "core/page/base_notifier.h"
#include "module/antreman/model/plan_document.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace antreman {

class AntremanDuzenlemeApi;

class PlanDuzenleNotifier final : public core::BaseNotifier
{
    Q_OBJECT
public:
    explicit PlanDuzenleNotifier(QObject *parent = nullptr);
    ~PlanDuzenleNotifier() override;

    //! Stores both and makes the client of the mode ("profil": member plans, else templates).
    void init(QString planId, QString type);
    //! The full load: plan record, days (the first becomes selected) and that day's rows.
    QCoro::Task<> firstRun();
    //! Reads the days again and the rows of `groupId`, else of the selected day.
    QCoro::Task<> load(std::optional<QString> groupId = std::nullopt);
    //! Makes `day` the selected day, drops the rows shown and loads the day's rows.
    QCoro::Task<> selectGroup(QJsonObject day);

    bool isProfile() const;
    bool isReadOnly() const;
    //! Empties the eight row inputs; the day name, plan name and days inputs stay.
    void clearControllers();
    void setLoasetSubLoading();

    // Writes. Each returns how the call ended; on success the state is read again as the
    // editor's flow asks, on a refusal nothing changes here and the caller shows the message.
    QCoro::Task<core::CallOutcome> createDay(QString name);
    QCoro::Task<core::CallOutcome> renameDay(QString name);
    QCoro::Task<core::CallOutcome> copyDay(QString name);
    QCoro::Task<core::CallOutcome> deleteDay();
    QCoro::Task<core::CallOutcome> deletePlan();
    QCoro::Task<core::CallOutcome> saveInfo(core::OrderedJsonObject body);
    //! Adds a row to the selected day (`rowId` empty) or changes the row `rowId`.
    QCoro::Task<core::CallOutcome> saveRow(QString rowId, core::OrderedJsonObject body);
    QCoro::Task<core::CallOutcome> deleteRow(QString rowId);
    //! The drag of the row at `from` to the gap before `to`; false when it was not taken (no
    //! move, or a load or an order still running).
    bool moveRow(int from, int to);
    //! The 1-based place a new row gets, and the place of the row `rowId` (its own).
    qint64 nextPlace() const;
    qint64 placeOf(const QString &rowId) const;
    bool canDrag() const;

    // Inputs of the dialogs.
    QString grupAdi;
    RowInputs rowInputs;
    QString name;
    QString haftadaKacGun;
    QString yas;

    const QList<PlanChoice> cinsiyetList = antreman::cinsiyetList();
    const QList<PlanChoice> seviyeList = antreman::seviyeList();
    const QList<PlanChoice> hedefList = antreman::hedefList();
    std::optional<PlanChoice> selectedCinsiyet;
    std::optional<PlanChoice> selectedSeviye;
    std::optional<PlanChoice> selectedHedef;

    const QString &type() const { return m_type; }
    const QString &planId() const { return m_planId; }
    AntremanDuzenlemeApi &api() const { return *m_api; }
    const QList<QJsonObject> &groups() const { return m_groups; }
    const std::optional<QJsonObject> &selectedGroup() const { return m_selectedGroup; }
    QString selectedGroupId() const;
    const QList<QJsonObject> &groupExercises() const { return m_groupExercises; }
    const std::optional<QJsonObject> &planInfo() const { return m_planInfo; }
    bool isRemoved() const { return m_removed; }
    bool subLoading() const { return m_subLoading; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    //! Why the selected day's rows could not be read; none while they could.
    const std::optional<QString> &rowsError() const { return m_rowsError; }
    bool orderPending() const { return m_orderPending; }

signals:
    //! A refusal or failure the page shows as a toast.
    void notice(const QString &text);
    //! A request for the rows of `dayId` went out.
    void rowsRequested(const QString &dayId);

private:
    QCoro::Task<> firstRunExec(quint64 request);
    //! Reads the rows of the selected day for `request`; false when a later load took over.
    QCoro::Task<bool> loadRows(quint64 request);
    QCoro::Task<> sendOrder(core::OrderedJsonObject body);
    //! Deletes (a day or the plan) and reads the plan again; a refusal is reported.
    QCoro::Task<core::CallOutcome> removal(std::function<QCoro::Task<core::RestResult>()> request,
                                           bool dropDay);
    QCoro::Task<core::CallOutcome> call(std::function<QCoro::Task<core::RestResult>()> call);
    void setSubLoading(bool on);
    void finish();

    QString m_type;
    QString m_planId;
    std::shared_ptr<AntremanDuzenlemeApi> m_api;
    QList<QJsonObject> m_groups;
    std::optional<QJsonObject> m_selectedGroup;
    QList<QJsonObject> m_groupExercises;
    std::optional<QJsonObject> m_planInfo;
    bool m_removed = false;
    bool m_subLoading = true;
    bool m_orderPending = false;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_rowsError;
    core::LatestRequest m_loads;
    //! Loads under way (a superseded one counts until its reply is in).
    int m_running = 0;
};

} // namespace antreman
