#pragma once

// The classic home page's block of the facility's occupancy and the latest turnstile passes of
// one branch: loaded once from entry control's "son-gecisler-25", then kept current from the
// passes pushed under "geciskontrol-update" (and loaded again when the WebSocket comes back,
// since pushes may have been missed meanwhile). A failed load shows its reason with
// "tekrar_dene", never zero occupancy or an empty list.

#include "core/async/latest_request.h"
#include "module/geciskontrol/public/entry_control.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QListView;
class QStackedWidget;

namespace widget {
class ColumnChart;
}

namespace stravon {

class SonTurnikeGecisHomeWidgetV1 : public QWidget
{
    Q_OBJECT
public:
    using Calls = geciskontrol::LastPassWidget::Calls;

    //! The app's WebSocket and entry control's "son-gecisler-25" for `branchId`.
    static Calls defaultCalls(std::optional<QString> branchId);

    explicit SonTurnikeGecisHomeWidgetV1(std::optional<QString> branchId,
                                         QWidget *parent = nullptr);
    SonTurnikeGecisHomeWidgetV1(Calls calls, QWidget *parent = nullptr);
    //! Removes its own listener, and only that.
    ~SonTurnikeGecisHomeWidgetV1() override;

    //! Loads again; a reply of an earlier load is dropped.
    void reload();
    //! What a pushed pass does here.
    void onPush(const QJsonValue &value);

    const QString &listenerId() const { return m_listenerId; }
    bool isSubscribed() const { return m_subscribed; }
    geciskontrol::PassFeedModel *model() const { return m_model; }
    QListView *listView() const { return m_list; }
    //! The panel shown now: loading, content or error.
    QWidget *shownPanel() const;
    QWidget *loadingPanel() const { return m_loading; }
    QWidget *contentPanel() const { return m_content; }
    QWidget *errorPanel() const { return m_error; }
    //! The card shown instead of the list while there is no pass.
    QWidget *emptyCard() const { return m_empty; }
    QString totalText() const;
    QString errorText() const;
    QWidget *retryButton() const { return m_retry; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    //! A load's reply was applied (success or failure).
    void loadFinished();

private:
    void build();
    void attach();
    void detach();
    void showOccupancy();
    void showPasses();
    void fitList();
    void openProfile(int row);
    void openAllPasses();
    QCoro::Task<> load();

    Calls m_calls;
    QString m_listenerId;
    bool m_subscribed = false;
    bool m_loaded = false;
    geciskontrol::ReconnectEdge m_edge;
    core::LatestRequest m_requests;

    geciskontrol::PassFeedModel *m_model = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_error = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_retry = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_maleCount = nullptr;
    QLabel *m_femaleCount = nullptr;
    QWidget *m_chartHolder = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_empty = nullptr;
    QListView *m_list = nullptr;
};

} // namespace stravon
