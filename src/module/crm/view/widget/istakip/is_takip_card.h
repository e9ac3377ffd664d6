#pragma once

// `IsTakipCard`: the dialog body in which one card is read and worked on: cover, completion,
// title, description, checklist, progress entries and archiving. Its state holder is
// `IsTakipCardNotifier`; an archived card is read-only. From the "sm" width down the progress
// panel goes below the detail pane, so that an entry can be written at any width.

#include <QWidget>

class QVBoxLayout;

namespace crm {

class IsTakipCardNotifier;
class IstakipPanoNotifier;

class IsTakipCard final : public QWidget
{
    Q_OBJECT
public:
    IsTakipCard(QString cardId, IstakipPanoNotifier *board, QWidget *parent = nullptr);
    ~IsTakipCard() override;

    IsTakipCardNotifier &notifier() const { return *m_notifier; }

    //! Opens the card dialog over `context`; completes when it closes.
    static void open(QWidget *context, QString cardId, IstakipPanoNotifier *board);

private:
    void rebuild();
    QWidget *detailPane();
    QWidget *checklist();
    QWidget *progressPanel();
    QWidget *bottomBar();

    IsTakipCardNotifier *m_notifier;
    QVBoxLayout *m_layout;
};

} // namespace crm
