#pragma once

// `LastPassWidget`: the right-bar tab "last_pass". It loads the facility's occupancy and the
// latest passes from the server, then keeps both current from the passes pushed under
// "geciskontrol-update"; when the WebSocket comes back after a loss it loads again, as pushes
// may have been missed meanwhile. The passes are painted by `PassDelegate` over
// `PassFeedModel`. A failed load is shown as a failure with "tekrar_dene", never as an empty
// list or zero occupancy.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/websocket/websocket_notifier.h"
#include "module/geciskontrol/model/pass_feed.h"

#include <QCoroTask>
#include <QHash>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace core {
class ChangeNotifier;
}

namespace geciskontrol {

//! Paints one pass: the picture (initials on a tinted square) at the start edge, the name in
//! semi-bold with the package, the reason of a refused attempt in red and the turnstile's name
//! below it, and at the end edge the arrow (forward for an entry, backward otherwise; red for a
//! refused attempt, green for an entry, red for an exit) over the time. A record without
//! "data" is an empty box. Mirrored for right-to-left layouts.
class PassDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    //! The arrow's colour for a pass.
    static QColor arrowColor(bool refused, int direction);
    //! The least height `sizeHint` gives the entry at `index`, whatever its texts and width.
    static int minimumHeight(const QModelIndex &index);
    //! The name's place in an entry painted into `rect`; a press there opens the profile.
    static QRect nameRect(const QRect &rect, const QModelIndex &index, bool rightToLeft);
    //! What the pointer resting on an entry shows: its whole texts, one a line, when the card
    //! cuts one of them short (a long name, a refusal's reason); empty when all read whole.
    static QString toolTipAt(const QStyleOptionViewItem &option, const QModelIndex &index);
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    //! The name of the entry at `row` was pressed.
    void nameClicked(int row);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    const QPixmap &icon(const QString &name, const QColor &color, int size, qreal ratio) const;

    mutable QHash<QString, QPixmap> m_icons;
};

//! A list of pass cards. A card's height follows the width its texts wrap to, and QListView lays
//! its rows out again only when its height changes: a narrower list (a scroll bar that came,
//! the right bar built afresh after a language switch) kept the old heights and the cards ran
//! into each other. A new width, text direction or font lays the rows out again.
class PassListView final : public QListView
{
    Q_OBJECT
public:
    using QListView::QListView;

    //! With a bar shown as needed: shows it before the rows are laid out whenever they surely
    //! overflow the viewport (by `PassDelegate::minimumHeight`), so that a long list wraps its
    //! texts once, at the width they are shown at, instead of once without the bar and once
    //! more when the bar comes.
    void setBarBeforeOverflow(bool on) { m_barBeforeOverflow = on; }

    void doItemsLayout() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool rowsOverflow() const;

    bool m_barBeforeOverflow = false;
};

//! The occupancy card's ring: women and men as two slices, the people inside in its centre,
//! a legend below. Painted; mirrored for right-to-left layouts.
class OccupancyRing final : public QWidget
{
    Q_OBJECT
public:
    explicit OccupancyRing(QWidget *parent = nullptr);

    void setOccupancy(const Occupancy &occupancy);
    const Occupancy &occupancy() const { return m_occupancy; }
    //! The legend as shown, in the interface language: "Kadın 2", "Erkek 1" in Turkish.
    QStringList legendEntries() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Occupancy m_occupancy;
};

class LastPassWidget : public QWidget
{
    Q_OBJECT
public:
    //! What the widget talks to; the server and the app's WebSocket unless a test replaces them.
    struct Calls
    {
        //! GET "son-gecisler" of the entry-control data provider.
        std::function<QCoro::Task<core::RestResult>()> sonGecisler{};
        //! Adds or replaces the listener `id` under "geciskontrol-update".
        std::function<void(const QString &id, core::WebSocketNotifier::Callback callback)>
            subscribe{};
        //! Removes the listener `id`.
        std::function<void(const QString &id)> unsubscribe{};
        //! The connected flag of the WebSocket.
        std::function<bool()> isConnected{};
        //! Notifies each change of the connection.
        QPointer<core::ChangeNotifier> connection{};
    };

    //! The app's WebSocket; `sonGecisler` is the data provider's call once it is wired.
    static Calls defaultCalls();

    explicit LastPassWidget(QWidget *parent = nullptr);
    explicit LastPassWidget(Calls calls, QWidget *parent = nullptr);
    //! Removes its own listener, and only that.
    ~LastPassWidget() override;

    //! Loads the occupancy and the passes again; a reply of an earlier load is dropped.
    void reload();
    //! What a pushed value does here (the WebSocket listener).
    void onPush(const QJsonValue &value);

    //! The id of this widget's listener under "geciskontrol-update".
    const QString &listenerId() const { return m_listenerId; }
    bool isSubscribed() const { return m_subscribed; }
    PassFeedModel *model() const { return m_model; }
    QListView *listView() const { return m_list; }
    OccupancyRing *occupancyRing() const { return m_ring; }
    //! The panel shown now: loading, content, empty or error.
    QWidget *shownPanel() const;
    QWidget *loadingPanel() const { return m_loading; }
    QWidget *contentPanel() const { return m_content; }
    //! Null until the panel is first shown; the same for the error panel and its retry.
    QWidget *emptyPanel() const { return m_empty; }
    QWidget *errorPanel() const { return m_error; }
    //! The error's text; empty while no error is shown.
    QString errorText() const;
    //! The "tekrar_dene" button of the error panel.
    QWidget *retryButton() const { return m_retry; }
    //! Loads whose reply was applied (success or failure; a dropped reply does not count).
    int finishedLoads() const { return m_finishedLoads; }

private:
    void build();
    QWidget *emptyView();
    QWidget *errorView();
    void attach();
    void detach();
    void onConnectionChanged();
    void showFeed();
    QCoro::Task<> load();
    void openProfile(int row);

    Calls m_calls;
    QString m_listenerId;
    bool m_subscribed = false;
    ReconnectEdge m_edge;
    core::LatestRequest m_requests;
    int m_finishedLoads = 0;
    bool m_loaded = false;

    PassFeedModel *m_model = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_content = nullptr;
    OccupancyRing *m_ring = nullptr;
    QListView *m_list = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_retry = nullptr;
};

} // namespace geciskontrol
