#pragma once

// The new-card fields of the recurring payment forms (the plan form and the detail page's
// add-card dialog): the number in groups of four, the expiry as "MM/YY", the code (masked; it
// is checked, never sent) and the name on the card, each with its message under it. What is
// typed lives only in these fields; `clear` empties them.

#include "widget/input/card_input.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace widget {
class TextController;
}

namespace sanalPos {

class KartAlanlari final : public QWidget
{
    Q_OBJECT
public:
    //! `prefix` starts the fields' object names ("tekrarliKart" gives "tekrarliKartNumber").
    explicit KartAlanlari(const QString &prefix, QWidget *parent = nullptr);

    //! Runs every field's check at `today`; shows each message under its field.
    bool validate(const QDate &today);
    //! The card as typed (no saved card's token).
    widget::card::CardEntry entry() const;
    void clear();

    QLineEdit *numberEdit() const;
    QLineEdit *expiryEdit() const;
    QLineEdit *cvvEdit() const;
    QLineEdit *holderEdit() const;
    //! The message under the expiry; empty when none.
    QString expiryError() const;

private:
    struct Field
    {
        widget::TextController *text = nullptr;
        QLineEdit *edit = nullptr;
        QLabel *error = nullptr;
    };
    Field m_number, m_expiry, m_cvv, m_holder;
};

} // namespace sanalPos
