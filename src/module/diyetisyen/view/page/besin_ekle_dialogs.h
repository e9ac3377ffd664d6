#pragma once

// The three small dialogs of the food form: a portion (a unit the food does not have yet and
// the gram weight of one portion), a vitamin amount and a mineral amount (a code the food does
// not have yet and its milligrams per 100 g). Each writes one entry into the form state;
// nothing is sent until the form is saved. A missing choice or an amount that is not a
// positive number keeps the dialog open with the reason.

#include "page/overlay_dialog.h"

#include <QString>

class QLabel;
class QPushButton;

namespace widget {
class SDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace diyetisyen {

class BesinEkleNotifier;

class BesinEkleDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    enum class Kind { porsiyon, vitamin, mineral };

    BesinEkleDialog(QWidget *window, BesinEkleNotifier &state, Kind kind);

    Kind kind() const { return m_kind; }
    widget::SDropDown *choice() const { return m_choice; }
    widget::STextInput *amountInput() const { return m_amountInput; }
    //! The amount typed (for portions the form state's input, kept between openings).
    widget::TextController *amount() const { return m_amount; }
    QLabel *refusalLabel() const { return m_refusal; }
    QPushButton *saveButton() const { return m_save; }
    //! The identifiers offered, in order (portion units' "objectId", vitamin or mineral codes).
    QStringList offered() const;
    //! Chooses the offered entry `id`, as the drop-down would.
    void choose(const QString &id);
    //! What the footer button does.
    void save();

private:
    BesinEkleNotifier &m_state;
    Kind m_kind;
    QString m_chosen;
    widget::SDropDown *m_choice = nullptr;
    widget::TextController *m_amount = nullptr;
    widget::STextInput *m_amountInput = nullptr;
    QLabel *m_refusal = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace diyetisyen
