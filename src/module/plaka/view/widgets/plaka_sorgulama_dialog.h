#pragma once

// `PlakaSorgulamaDialog`: the desk looks a plate up. The user types a plate and presses
// "sorgula"; while the answer is on its way a spinner shows and the button is inactive (a second
// tap is ignored); the answer is a card coloured by the plate's status (green: active, red:
// deleted) with the plate, its member and a status chip, or no card when nothing was found.

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;

namespace widget {
class BusySpinner;
class SButton;
} // namespace widget

namespace plaka {

class PlakaNotifier;

//! The dialog's body: the plate field, the result card, the spinner and the hint.
class PlakaSorgulamaDialog final : public QWidget
{
    Q_OBJECT
public:
    //! `notifier` runs the lookups; the dialog does not own it.
    explicit PlakaSorgulamaDialog(PlakaNotifier *notifier, QWidget *parent = nullptr);

    //! Opens the dialog over `context` with a fresh notifier (loading flag cleared).
    static QCoro::Task<> show(QPointer<QWidget> context);

    //! What the footer's button does: nothing while a lookup runs.
    void query();
    //! The footer's button (set by the dialog's footer builder).
    void setQueryButton(widget::SButton *button);

    QLineEdit *plateField() const { return m_plate; }
    const std::optional<QJsonObject> &result() const { return m_result; }
    QFrame *resultCard() const { return m_card; }

private:
    //! The body and the footer's button, linked in whichever order the dialog builds them.
    struct DialogParts
    {
        QPointer<PlakaSorgulamaDialog> body;
        QPointer<widget::SButton> button;
    };

    static QCoro::Task<> runQuery(QPointer<PlakaSorgulamaDialog> self, QString plate);
    void follow();
    void showResult();

    QPointer<PlakaNotifier> m_notifier;
    QLineEdit *m_plate;
    QFrame *m_card;
    QLabel *m_activeIcon;
    QLabel *m_removedIcon;
    QLabel *m_headline;
    QLabel *m_plateLine;
    QLabel *m_memberLine;
    QLabel *m_chip;
    widget::BusySpinner *m_spinner;
    QPointer<widget::SButton> m_button;
    std::optional<QJsonObject> m_result;
    bool m_asking = false;
};

} // namespace plaka
