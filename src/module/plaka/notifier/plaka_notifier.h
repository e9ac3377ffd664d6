#pragma once

// `PlakaNotifier`: adds, looks up and deletes plates, and holds loaded pages of the plate list
// (20 a page). An addition or a deletion the server stored is told as stored even when the
// reload after it fails: that failure is told as the list's problem, so nobody repeats the
// write. Its toasts show only while a context is attached.

#include "core/async/latest_request.h"
#include "core/page/base_notifier.h"
#include "module/plaka/api/plaka_api.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

class QWidget;

namespace plaka {

class PlakaNotifier final : public core::BaseNotifier
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    explicit PlakaNotifier(QObject *parent = nullptr);

    //! The widget the toasts are shown over; none are shown before it is set.
    void setContext(QWidget *context);

    const QList<QJsonObject> &rows() const { return m_rows; }
    int pagesLoaded() const { return m_pages; }
    //! Loads the next page (the first replaces the rows); false when it failed, which is told.
    QCoro::Task<bool> init();
    //! Forgets the rows and loads the first page again.
    QCoro::Task<bool> refresh();
    //! Adds `plaka` (as typed, trimmed and upper-cased by the page) for member `userId` (none:
    //! empty), then reloads the list.
    QCoro::Task<bool> plakaEkle(QString plaka, QString userId);
    //! Looks `plaka` up (lower-cased on the wire); none when nothing is found or the call fails.
    QCoro::Task<std::optional<QJsonObject>> plakaSorgula(QString plaka);
    //! Deletes plate record `id`, then reloads the list.
    QCoro::Task<bool> plakaSil(QString id);

private:
    void showMessage(const QString &text, bool success);
    void showFailure(const char *key, const QString &failure);

    PlakaApi m_api;
    core::LatestRequest m_loads;
    QPointer<QWidget> m_context;
    QList<QJsonObject> m_rows;
    int m_pages = 0;
};

} // namespace plaka
