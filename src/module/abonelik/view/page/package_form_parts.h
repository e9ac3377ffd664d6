#pragma once

// The pieces the package form is built of: the raised section card, its title and description
// lines, the red line of settings that also reach packages sold before, the check-box row with
// a wrapping caption, and the text fields bound to the form state's text inputs.

#include <QLabel>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace widget {
class DefaultInput;
class SCheckbox;
class TextController;
} // namespace widget

namespace abonelik {

//! A raised card with rounded corners in the theme's container colour; its controls go into
//! `column()`.
class PackageFormCard : public QWidget
{
    Q_OBJECT
public:
    explicit PackageFormCard(QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};

//! The colour of texts on a card.
QColor formCardTextColor();

//! A wrapping label of `pixelSize` and `weight` in `color` (the card's text colour if invalid).
QLabel *formText(const QString &text, int pixelSize, int weight, QWidget *parent,
                 const QColor &color = {});
//! A section title: the translation of `key` followed by ":", in a larger regular type.
QLabel *formTitle(const QString &key, QWidget *parent);
//! A description line: the translation of `key`, in a smaller light type.
QLabel *formDescription(const QString &key, QWidget *parent);
//! The small red line "bu_ayar_daha_once_satilan_paketlerede_etki_eder".
QLabel *formWarning(QWidget *parent);

//! A `widget::DefaultInput` showing and editing `input`'s text. With `numberInput` it takes
//! only digits and a point and refuses an edit that does not read as a number.
widget::DefaultInput *formInput(widget::TextController *input, bool numberInput, QWidget *parent);

//! One check-box row of the rule sections: the box, the translated caption (pressing it
//! changes the value too) and, when `warned`, the red line under the caption.
class PackageCheckRow : public QWidget
{
    Q_OBJECT
public:
    PackageCheckRow(const QString &captionKey, bool value, bool warned,
                    std::function<void(bool)> onChange, QWidget *parent = nullptr);
    widget::SCheckbox *checkbox() const { return m_box; }
    QLabel *caption() const { return m_caption; }
    //! The red line, or null.
    QLabel *warning() const { return m_warning; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(bool)> m_onChange;
    bool m_value;
    widget::SCheckbox *m_box;
    QLabel *m_caption;
    QLabel *m_warning = nullptr;
};

} // namespace abonelik
