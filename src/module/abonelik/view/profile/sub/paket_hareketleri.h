#pragma once

// `PaketHareketleri`: the movements of one member package as the server records them, newest
// as the server orders them; each entry shows its direction (in green down, out red up, any
// other an information sign), the message, the time and the staff user. It changes nothing. The
// entries are painted by `PackageMovementDelegate` over `PackageMovementsModel`, so a package
// with a long history opens as quickly as one with a short one. A failed load shows the error
// with "tekrar_dene"; only the latest load is shown.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QHash>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace abonelik {

class AbonelikApi;
class PackageMovementsModel;

//! Paints one movement: the direction's icon in a circle at the start edge with a thin line down
//! to the next entry (none under the last), and beside it a card with up to two lines of the
//! message and a line with the time and, when known, the staff user. Every entry is equally
//! tall, so the view lays out only what it shows. Mirrored for right-to-left layouts.
class PackageMovementDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    //! The icon an entry of `direction` (`PackageMovement::Direction` as int) shows.
    static QString iconName(int direction);
    //! Its colour in the current theme.
    static QColor iconColor(int direction);
    //! The lines of the message a card of `width` shows: at most two, the second elided.
    static QStringList messageLines(const QString &message, int width);

private:
    const QPixmap &icon(const QString &name, const QColor &color, int size, qreal ratio) const;

    mutable QHash<QString, QPixmap> m_icons;
};

class PaketHareketleri : public QWidget
{
    Q_OBJECT
public:
    //! The server call; the page's own `AbonelikApi` unless a test replaces it.
    struct Calls
    {
        //! GET "paket-hareketleri/<userPackId>".
        std::function<QCoro::Task<core::RestResult>(QString userPackId)> movements{};
    };

    //! Loads the movements of the member package `userPackId` at once.
    explicit PaketHareketleri(QString userPackId, QWidget *parent = nullptr);
    //! The same with `calls` in place of the server.
    PaketHareketleri(QString userPackId, Calls calls, QWidget *parent = nullptr);
    ~PaketHareketleri() override;

    //! Loads again, showing the progress meanwhile; a reply of an earlier load is dropped.
    void reload();

    const QString &userPackId() const { return m_userPackId; }
    PackageMovementsModel *model() const { return m_model; }
    QListView *listView() const { return m_list; }
    //! The panel shown now: loading, list, empty or error.
    QWidget *shownPanel() const;
    QWidget *loadingPanel() const { return m_loading; }
    QWidget *errorPanel() const { return m_error; }
    QLabel *emptyLabel() const { return m_empty; }
    //! The "tekrar_dene" button of the error view; none while no error is shown.
    QWidget *retryButton() const { return m_retry; }
    //! How many loads have been applied (a dropped reply does not count).
    int finishedLoads() const { return m_finishedLoads; }

private:
    void build();
    QCoro::Task<> load();
    void showError(const core::RestResult &reply);

    QString m_userPackId;
    std::unique_ptr<AbonelikApi> m_api;
    Calls m_calls;
    core::LatestRequest m_requests;
    int m_finishedLoads = 0;

    PackageMovementsModel *m_model = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QVBoxLayout *m_errorColumn = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
};

} // namespace abonelik
