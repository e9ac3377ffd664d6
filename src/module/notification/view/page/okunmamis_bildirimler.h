#pragma once

#include "core/async/latest_request.h"
#include "module/notification/api/notification_api.h"
#include "module/notification/public/unread_panel.h"

#include <QPointer>
#include <QWidget>

class QDialog;
class QLabel;
class QStackedLayout;

namespace notification {

class UnreadDelegate;
class UnreadListView;
class UnreadModel;

//! The body of the bell's dialog (`OkunmamisBildirimler`): the signed-in user's unread
//! notifications, a page of 100 at a time as the user scrolls. Opening a card or swiping it
//! marks it read; the footer marks every listed one read. The bell's count follows what the
//! server reports and what is marked here.
class OkunmamisBildirimler : public QWidget
{
    Q_OBJECT
public:
    //! Room for a few cards and the footer; the dialog narrows it on small windows.
    QSize sizeHint() const override { return {480, 600}; }

    //! What the panel shows, by precedence.
    enum class View { loading, error, empty, list };

    explicit OkunmamisBildirimler(QWidget *parent = nullptr, UnreadSources sources = {});
    ~OkunmamisBildirimler() override;

    View shownView() const;
    bool isLoading() const { return m_loading; }
    bool isLoadingMore() const { return m_loadingMore; }
    int total() const { return m_total; }
    //! The offset the last page was asked from.
    int skip() const { return m_skip; }
    QString errorText() const { return m_error; }
    UnreadModel *model() const { return m_model; }
    UnreadListView *list() const { return m_list; }
    UnreadDelegate *delegate() const { return m_delegate; }
    //! The footer's text ("Toplam <n> okunmamış bildirim").
    QString footerText() const;

    //! Loads the first page afresh (also pull-to-refresh, "Tekrar Dene" and after mark-all).
    void reload();
    //! Loads the next page when the list is scrolled far enough and more are unread.
    void loadMoreIfDue();
    //! Marks the card of `row` read; with `openDetail` the detail dialog opens at once.
    void markRead(int row, bool openDetail);
    //! Asks, then marks every listed record read and loads afresh; completes when done.
    QCoro::Task<> markAllRead();

signals:
    //! A full load or a further page has ended, successfully or not.
    void loadEnded();
    //! A mark-read call has ended.
    void markEnded();

private:
    static QCoro::Task<> fullLoad(QPointer<OkunmamisBildirimler> self);
    static QCoro::Task<> loadMore(QPointer<OkunmamisBildirimler> self);
    static QCoro::Task<> markOne(QPointer<OkunmamisBildirimler> self, QString id,
                                 std::function<QCoro::Task<core::RestResult>(QStringList)> call);

    QCoro::Task<core::RestResult> fetchPage(int skip);
    QWidget *buildError();
    QWidget *buildEmpty();
    QWidget *buildList();
    void refresh();
    void openDetail(const QJsonObject &record);

    UnreadSources m_sources;
    NotificationApi m_api;
    core::LatestRequest m_generation;

    bool m_loading = false;
    bool m_loadingMore = false;
    int m_skip = 0;
    int m_total = 0;
    QString m_error;

    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_errorPage = nullptr;
    QWidget *m_emptyPage = nullptr;
    QWidget *m_listPage = nullptr;
    QLabel *m_errorLabel = nullptr;
    UnreadModel *m_model = nullptr;
    UnreadDelegate *m_delegate = nullptr;
    UnreadListView *m_list = nullptr;
    QWidget *m_moreSpinner = nullptr;
    QWidget *m_footer = nullptr;
    QLabel *m_footerLabel = nullptr;
};

//! The detail of a record: title (or "Bildirim"), message, "Tarih: " and the full date, and
//! "Tür: " with the stored type when the record has one; "Kapat" closes it.
QDialog *createBildirimDetayDialog(const QJsonObject &record, QWidget *parent);

} // namespace notification
