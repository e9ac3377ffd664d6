/*
 * Builds four card inputs with one factory lambda, which ties a text controller, a line edit and a
 * hidden message label into a `Field`, and sets them on a two-column grid. `validate` runs the
 * checks and shows or hides the messages, while `entry` copies the controllers' texts as they are,
 * so a caller validates before it reads. `clear` returns the group to its blank state.
 */
#include "module/sanalPos/view/tekrarli/kart_alanlari.h"

#include "core/i18n/lang.h"
#include "module/sanalPos/model/tekrarli_rules.h"
#include "module/sanalPos/view/form_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace sanalPos {

using core::Lang;

KartAlanlari::KartAlanlari(const QString &prefix, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(prefix + QStringLiteral("Alanlari"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    // Fills `field` through the reference and returns the box that holds the input over its
    // message, so `field.edit` is already set when the lines after a call put a length limit on
    // it.
    const auto make = [this, &prefix](Field &field, const QString &name, const QString &hint,
                                      widget::STextInput::Options options) {
        field.text = new widget::TextController(QString(), this);
        options.inputDecoration = widget::InputDecoration{.hintText = hint};
        auto *input = new widget::STextInput(field.text, std::move(options));
        field.edit = input->lineEdit();
        field.edit->setObjectName(prefix + name);
        field.error = new QLabel(this);
        field.error->setObjectName(prefix + name + QStringLiteral("Hata"));
        field.error->setStyleSheet(QStringLiteral("color: #e53935;"));
        field.error->hide();
        auto *box = new QWidget(this);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(input);
        column->addWidget(field.error);
        return box;
    };
    QWidget *number =
        make(m_number, QStringLiteral("Number"), QStringLiteral("1234 5678 9012 3456"),
             {.inputFormatters = {new widget::card::CardNumberFormatter},
              .keyboardType = Qt::ImhDigitsOnly});
    // The limit counts the spaces as well: the hinted number has 16 digits and 3 spaces, 19
    // characters, which leaves 3 to spare.
    m_number.edit->setMaxLength(22);
    QWidget *expiry = make(m_expiry, QStringLiteral("Expiry"), QStringLiteral("AA/YY"),
                           {.inputFormatters = {new widget::card::CardExpiryFormatter},
                            .keyboardType = Qt::ImhDigitsOnly});
    m_expiry.edit->setMaxLength(5);
    QWidget *cvv = make(m_cvv, QStringLiteral("Cvv"), QStringLiteral("123"),
                        {.keyboardType = Qt::ImhDigitsOnly, .obscureText = true});
    m_cvv.edit->setMaxLength(3);
    // `ImhDigitsOnly` is just a hint to on-screen keyboards, so the validator is what refuses
    // letters from a hardware one. Its pattern also accepts no digits, which lets the user empty
    // the field.
    m_cvv.edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,3}")), m_cvv.edit));
    QWidget *holder =
        make(m_holder, QStringLiteral("Holder"), Lang::txt(QStringLiteral("ad_soyad")),
             {.keyboardType = Qt::ImhPreferUppercase});
    m_holder.edit->setMaxLength(64);
    grid->addWidget(titledInput(number, QStringLiteral("kart_numarasi"), true), 0, 0, 1, 2);
    grid->addWidget(titledInput(expiry, QStringLiteral("son_kullanma_tarihi"), true), 1, 0);
    // "CVV" reads the same in every language.
    widget::SInputContainer::Options cvvTitle;
    cvvTitle.title = QStringLiteral("CVV*");
    auto *cvvBox = new widget::SInputContainer(cvv, cvvTitle);
    grid->addWidget(cvvBox, 1, 1);
    grid->addWidget(titledInput(holder, QStringLiteral("kart_uzerindeki_isim"), true), 2, 0, 1, 2);
}

bool KartAlanlari::validate(const QDate &today)
{
    // An empty key means the field passed: its old message is wiped and hidden, and the result is
    // true.
    const auto show = [](Field &field, const QString &key) {
        field.error->setText(key.isEmpty() ? QString() : Lang::txt(key));
        field.error->setVisible(!key.isEmpty());
        return key.isEmpty();
    };
    const QString required = QStringLiteral("bu_alan_zorunludur");
    bool ok = show(m_number, m_number.text->text().isEmpty() ? required : QString());
    // `show` stands before `&& ok` so that it runs even after an earlier failure; the other way
    // round, the first bad field would keep the later messages from being refreshed.
    ok = show(m_expiry, tekrarli::sonKullanmaHatasi(m_expiry.text->text(), today)) && ok;
    ok = show(m_cvv, m_cvv.text->text().isEmpty() ? required : QString()) && ok;
    ok = show(m_holder, m_holder.text->text().isEmpty() ? required : QString()) && ok;
    return ok;
}

widget::card::CardEntry KartAlanlari::entry() const
{
    widget::card::CardEntry card;
    card.number = m_number.text->text();
    card.expiry = m_expiry.text->text();
    card.cvv = m_cvv.text->text();
    card.holder = m_holder.text->text();
    return card;
}

void KartAlanlari::clear()
{
    for (Field *field : {&m_number, &m_expiry, &m_cvv, &m_holder}) {
        field->text->clear();
        field->edit->clear();
        field->error->hide();
    }
}

QLineEdit *KartAlanlari::numberEdit() const
{
    return m_number.edit;
}
QLineEdit *KartAlanlari::expiryEdit() const
{
    return m_expiry.edit;
}
QLineEdit *KartAlanlari::cvvEdit() const
{
    return m_cvv.edit;
}
QLineEdit *KartAlanlari::holderEdit() const
{
    return m_holder.edit;
}
QString KartAlanlari::expiryError() const
{
    // `isHidden` follows the label's own hide, not its parents' visibility, so a message counts
    // even while the form is off screen. The text alone would not do, because `clear` hides the
    // label without emptying it.
    return m_expiry.error->isHidden() ? QString() : m_expiry.error->text();
}

} // namespace sanalPos
