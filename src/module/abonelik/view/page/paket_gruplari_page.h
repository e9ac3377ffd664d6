#pragma once

// The package groups page: search and filters, the figures, one card per group, a group's
// details, the editor and the delete confirmation.

#include "widget/display/record_cards.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace widget {
class SDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace abonelik {

class PacketGroupCard;
class PacketGroupNotifier;

//! The page of the all-operations entry "paket_gruplari", opened inside the frame's app bar.
QWidget *createPaketGruplariPage();

//! `PaketGruplari`: owns its notifier (made its child) and redraws on each of its changes.
class PaketGruplariPage : public QWidget
{
    Q_OBJECT
public:
    explicit PaketGruplariPage(PacketGroupNotifier *notifier, QWidget *parent = nullptr);
    ~PaketGruplariPage() override;

    //! Starts the first load without waiting for it.
    void start();

    PacketGroupNotifier &notifier() const { return *m_notifier; }
    QWidget *shownPanel() const;
    QWidget *loadingPanel() const { return m_loadingPanel; }
    QWidget *errorPanel() const { return m_errorPanel; }
    QWidget *contentPanel() const { return m_contentPanel; }
    QLabel *errorLabel() const { return m_errorText; }
    QPushButton *retryButton() const { return m_retry; }
    QProgressBar *progressBar() const { return m_progress; }
    widget::STextInput *searchInput() const { return m_searchInput; }
    QToolButton *searchClearButton() const { return m_searchClear; }
    widget::SDropDown *genderFilter() const { return m_genderFilter; }
    widget::SDropDown *timeLimitFilter() const { return m_timeFilter; }
    QPushButton *clearFiltersButton() const { return m_clearFilters; }
    //! Null without the editing permission.
    QPushButton *addButton() const { return m_add; }
    //! The number shown by a figure: "toplam_grup", "gosterilen", "kadin_gruplari",
    //! "zaman_limitli".
    QLabel *statValue(const QString &key) const;
    QWidget *emptyPanel() const { return m_empty; }
    QLabel *emptyTitle() const { return m_emptyTitle; }
    QLabel *emptyText() const { return m_emptyText; }
    QList<PacketGroupCard *> cards() const;

    // The page's dialogs; each completes when its dialog has closed.
    QCoro::Task<> showAddGroupDialog();
    QCoro::Task<> showEditGroupDialog(QJsonObject record);
    QCoro::Task<> showGroupDetailsDialog(QJsonObject record);
    QCoro::Task<> showDeleteGroupDialog(QJsonObject record);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildLoadingPanel();
    QWidget *buildErrorPanel();
    QWidget *buildSearchPanel(QWidget *parent);
    QWidget *buildStatsPanel(QWidget *parent);
    QWidget *buildEmptyPanel(QWidget *parent);
    QCoro::Task<> showGroupForm(std::optional<QJsonObject> record);
    void rebuild();
    void rebuildCards();
    void showSnackbar(const QString &text, bool isError);

    PacketGroupNotifier *m_notifier;
    bool m_canEdit = false;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loadingPanel = nullptr;
    QWidget *m_errorPanel = nullptr;
    QWidget *m_contentPanel = nullptr;
    QLabel *m_errorText = nullptr;
    QPushButton *m_retry = nullptr;
    widget::TextController *m_search = nullptr;
    widget::STextInput *m_searchInput = nullptr;
    QToolButton *m_searchClear = nullptr;
    widget::SDropDown *m_genderFilter = nullptr;
    widget::SDropDown *m_timeFilter = nullptr;
    QPushButton *m_clearFilters = nullptr;
    QPushButton *m_add = nullptr;
    QBoxLayout *m_statsLayout = nullptr;
    QList<std::pair<QString, QLabel *>> m_stats;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyText = nullptr;
    QVBoxLayout *m_cardColumn = nullptr;
    widget::RecordCards<PacketGroupCard> m_cards;
};

} // namespace abonelik
