#pragma once

// `VucutOlcumleriNotifier`: the state of a member's body measurements page. It loads the
// member's measurements (of overlapping loads the latest wins) and deletes one, reloading
// afterwards. A failed load is kept as the page's error, so the page offers a retry instead of
// inviting a first measurement that may already exist.

#include "core/async/latest_request.h"
#include "core/page/base_notifier.h"
#include "module/diyetisyen/api/diyetisyen_plan_api.h"
#include "module/diyetisyen/model/olcum_model.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

class QWidget;

namespace diyetisyen {

class VucutOlcumleriNotifier final : public core::BaseNotifier
{
    Q_OBJECT
public:
    explicit VucutOlcumleriNotifier(QObject *parent = nullptr);

    //! The widget the toasts are shown over; none are shown before it is set.
    void setContext(QWidget *context);
    //! The measurements in the server's order (newest first).
    const QList<OlcumModel> &olcumlerList() const { return m_list; }
    //! The message of the last load when it failed; none after a successful one.
    const std::optional<QString> &loadError() const { return m_loadError; }

    QCoro::Task<> loadData(QString memberId);
    //! Takes a list reply's "results" as the member's measurements (what a successful load
    //! does with its reply).
    void setRecords(const QJsonArray &results);
    //! Deletes the measurement, shows the outcome and reloads the member's list either way.
    QCoro::Task<> deleteOlcum(QString olcumId, QString memberId);

private:
    void showMessage(const QString &key, bool success);

    VucutOlcumleriProvider m_api;
    core::LatestRequest m_loads;
    QPointer<QWidget> m_context;
    QList<OlcumModel> m_list;
    std::optional<QString> m_loadError;
};

} // namespace diyetisyen
