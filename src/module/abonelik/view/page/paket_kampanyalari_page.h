#pragma once

// `PaketKampanyalari`: the club's package campaigns as cards under a summary panel with their
// count; users who hold "sistemPaketKampanyalariDuzenleme" of "abonelik" create, edit and delete
// them. Opened inside the frame's app bar.

#include "widget/display/record_cards.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace widget {
class ResponsiveGridLayout;
} // namespace widget

namespace abonelik {

class AbonelikKampanyalariNotifier;

//! One campaign: offer tag, name, description, period, discount and, for permitted users,
//! edit and delete.
class KampanyaCard : public QWidget
{
    Q_OBJECT
public:
    KampanyaCard(const QJsonObject &record, bool editable, QWidget *parent = nullptr);

    const QJsonObject &record() const { return m_record; }
    QLabel *nameLabel() const { return m_name; }
    //! Null when the campaign has no description.
    QLabel *descriptionLabel() const { return m_description; }
    QLabel *periodLabel() const { return m_period; }
    //! Null for a kind that is neither "yuzde" nor "sabit".
    QLabel *discountLabel() const { return m_discount; }
    //! Null for users without the permission.
    QWidget *editButton() const { return m_edit; }
    QWidget *deleteButton() const { return m_delete; }

signals:
    void editRequested(const QJsonObject &record);
    void deleteRequested(const QJsonObject &record);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void elideDescription();

    QJsonObject m_record;
    QLabel *m_name = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_period = nullptr;
    QLabel *m_discount = nullptr;
    QWidget *m_edit = nullptr;
    QWidget *m_delete = nullptr;
};

//! The campaigns page. Takes over its notifier; nothing loads until `start`.
class PaketKampanyalari : public QWidget
{
    Q_OBJECT
public:
    explicit PaketKampanyalari(AbonelikKampanyalariNotifier *notifier, QWidget *parent = nullptr);
    ~PaketKampanyalari() override;

    //! Starts the first load without waiting for it.
    void start();

    AbonelikKampanyalariNotifier &notifier() const { return *m_notifier; }
    bool canEdit() const { return m_canEdit; }
    //! "paket_kampanya_ekle"; null for users without the permission.
    QWidget *addButton() const { return m_canEdit ? m_add : nullptr; }
    QProgressBar *progressBar() const { return m_progress; }
    //! The number of campaigns in the summary panel.
    QLabel *countLabel() const { return m_count; }
    QWidget *emptyPanel() const { return m_empty; }
    QWidget *errorPanel() const { return m_error; }
    QLabel *errorLabel() const { return m_errorText; }
    QPushButton *retryButton() const { return m_retry; }
    QList<KampanyaCard *> cards() const;

    //! The form dialog: edits `record`, or creates a campaign when none is given.
    QCoro::Task<> showForm(std::optional<QJsonObject> record);
    //! Asks before deleting `record`.
    QCoro::Task<> confirmDelete(QJsonObject record);

private:
    void rebuild();
    void rebuildCards();
    QWidget *buildSummary();
    QWidget *buildEmptyPanel();
    QWidget *buildErrorPanel();

    AbonelikKampanyalariNotifier *m_notifier;
    bool m_canEdit = false;
    QWidget *m_add = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_cardsBox = nullptr;
    widget::ResponsiveGridLayout *m_grid = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QLabel *m_errorText = nullptr;
    QPushButton *m_retry = nullptr;
    widget::RecordCards<KampanyaCard> m_cards;
};

//! The page of the all-operations entry "paket_kampanyalari", opened inside the frame's app bar.
QWidget *createPaketKampanyalariPage();

} // namespace abonelik
