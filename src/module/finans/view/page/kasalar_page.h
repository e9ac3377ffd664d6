#pragma once

// `KasalarPage`: the club's cash registers as cards, and for users who hold "kasaDuzenleme" the
// add, edit (name and branch) and make-main dialogs.

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace core {
class PageAppBar;
} // namespace core

namespace finans {

class KasalarPageNotifier;

//! The cash registers page. Dialog buttons wait for the server: a refused add or change keeps
//! its dialog open with what was typed and chosen; an accepted one closes it.
class KasalarPage : public QWidget
{
    Q_OBJECT
public:
    //! Takes over `notifier` (a new one holding the app's branch list when none is given);
    //! nothing loads until `start`.
    explicit KasalarPage(KasalarPageNotifier *notifier = nullptr, QWidget *parent = nullptr);
    ~KasalarPage() override;

    //! Starts the first load.
    void start();

    KasalarPageNotifier &notifier() const { return *m_notifier; }
    core::PageAppBar *appBar() const { return m_appBar; }
    //! The add button; null for users without "kasaDuzenleme".
    QWidget *addButton() const { return m_addButton; }
    QProgressBar *progressBar() const { return m_progress; }
    //! The register cards shown now, in order; each carries its register id as "kasaId".
    const QList<QWidget *> &cards() const { return m_cards; }
    QWidget *emptyPanel() const { return m_empty; }
    QWidget *errorPanel() const { return m_errorPanel; }
    QPushButton *retryButton() const { return m_retry; }
    bool canEdit() const { return m_canEdit; }

    //! The add dialog; ends when it closes.
    QCoro::Task<> showAddDialog();
    //! The edit dialog of `record` (name and branch); ends when it closes.
    QCoro::Task<> showEditDialog(QJsonObject record);
    //! Asks before making `record` the main register; ends when the dialog closes.
    QCoro::Task<> showAnaKasaDialog(QJsonObject record);

private:
    void rebuild();
    QWidget *buildKasaCard(const QJsonObject &record);
    QCoro::Task<> showKasaDialog(std::optional<QJsonObject> record);

    KasalarPageNotifier *m_notifier;
    bool m_canEdit = false;
    core::PageAppBar *m_appBar = nullptr;
    QWidget *m_addButton = nullptr;
    QProgressBar *m_progress = nullptr;
    QWidget *m_cardsHolder = nullptr;
    QVBoxLayout *m_cardsColumn = nullptr;
    QList<QWidget *> m_cards;
    QWidget *m_empty = nullptr;
    QWidget *m_errorPanel = nullptr;
    QLabel *m_errorText = nullptr;
    QPushButton *m_retry = nullptr;
};

} // namespace finans
