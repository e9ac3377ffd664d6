#pragma once

// The page both status lists share (`KasaDurumlari`, `BankaHesapDurumlari`) and the small panels
// the register pages have in common: the thin progress bar, the empty state and the load error
// with its retry.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace core {
class PageAppBar;
} // namespace core

namespace widget {
class STextInput;
class TextController;
} // namespace widget

namespace finans {

class StatusListNotifier;

//! A thin indeterminate bar in the primary colour, hidden until the page shows it.
QProgressBar *finansBusyBar(const QString &objectName, QWidget *parent);
//! The empty state: a large faded outlined icon and the translated `textKey`.
QWidget *finansEmptyPanel(const QString &objectName, const QString &icon, const QString &textKey,
                          QWidget *parent);
//! The load error: heading, message label and a retry button.
struct FinansErrorPanel
{
    QWidget *panel = nullptr;
    QLabel *message = nullptr;
    QPushButton *retry = nullptr;
};
FinansErrorPanel finansErrorPanel(const QString &objectName, QWidget *parent);
//! Shows `text` as a toast on the window of `context`: red for a failure, primary otherwise.
void finansNotice(QWidget *context, const QString &text, bool isError);

//! What tells the two status pages apart.
struct StatusPageKind
{
    //! Prefix of the object names ("kasaDurum", "hesapDurum").
    QString topic;
    QString titleKey;
    int backWidth = 140;
    QString emptyKey;
    //! The search box over the cards (register statuses only).
    bool searchable = false;
    //! The progress bar above the app bar (register statuses) or under it.
    bool progressOnTop = false;
    //! While a load runs only the progress bar shows (bank account statuses).
    bool hideWhileLoading = false;
};

//! A status list page: app bar with back and refresh, progress, optional search box, one card
//! per record with its name and the three figures "durum_giris", "durum_cikis", "bakiye" as sent
//! them, the empty state, or the failed load with a retry.
class StatusListPage : public QWidget
{
    Q_OBJECT
public:
    //! Takes over `notifier`; nothing is loaded until `start`.
    StatusListPage(StatusListNotifier *notifier, StatusPageKind kind, QWidget *parent = nullptr);

    //! Starts the first load.
    void start();

    StatusListNotifier &notifier() const { return *m_notifier; }
    core::PageAppBar *appBar() const { return m_appBar; }
    QProgressBar *progressBar() const { return m_progress; }
    //! The search box and its text; null on pages without a search.
    QWidget *searchBox() const { return m_searchBox; }
    widget::TextController *searchController() const { return m_search; }
    widget::STextInput *searchInput() const { return m_searchInput; }
    //! The clear button inside the search field (shown only while it holds text).
    QWidget *clearButton() const { return m_clear; }
    //! The cards shown now, in order.
    const QList<QWidget *> &cards() const { return m_cards; }
    QWidget *emptyPanel() const { return m_empty; }
    QWidget *errorPanel() const { return m_error.panel; }
    QLabel *errorLabel() const { return m_error.message; }
    QPushButton *retryButton() const { return m_error.retry; }

    //! The texts of a card: name, in, out, balance.
    static QStringList cardTexts(const QWidget *card);

private:
    void rebuild();
    QWidget *buildSearchBox();
    QWidget *buildCard(const QJsonObject &record);

    StatusListNotifier *m_notifier;
    StatusPageKind m_kind;
    core::PageAppBar *m_appBar = nullptr;
    QProgressBar *m_progress = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_searchBox = nullptr;
    widget::TextController *m_search = nullptr;
    widget::STextInput *m_searchInput = nullptr;
    QWidget *m_clear = nullptr;
    QWidget *m_cardsHolder = nullptr;
    QVBoxLayout *m_cardsColumn = nullptr;
    QList<QWidget *> m_cards;
    QWidget *m_empty = nullptr;
    FinansErrorPanel m_error;
};

} // namespace finans
