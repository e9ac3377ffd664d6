#pragma once

#include "widget/style/style.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QValidator;

namespace widget {

class FormatterChain;
class TextController;

//! The frame of a text field: hint, the parts around the text, fill, borders and shadow. An
//! invalid colour draws nothing.
struct InputDecoration
{
    QString hintText{}; //!< shown as given
    QWidget *prefixIcon = nullptr;
    QWidget *prefix = nullptr;
    QWidget *suffix = nullptr;
    QWidget *suffixIcon = nullptr;
    QColor fillColor{};
    QColor borderColor{};
    qreal borderWidth = 1;
    QColor focusedBorderColor{}; //!< invalid: `borderColor`
    qreal focusedBorderWidth = 1;
    QColor disabledBorderColor{}; //!< invalid: `borderColor`
    qreal radius = 0;
    QColor shadowColor{}; //!< a raised surface when valid
};

//! Options of `STextInput`; absent ones take the defaults the component documents.
struct STextInputOptions
{
    QString hintText{}; //!< translation key; a figure ("0") shows as given
    std::optional<InputDecoration> inputDecoration{};
    QWidget *prefix = nullptr;
    QWidget *prefixIcon = nullptr;
    QWidget *suffix = nullptr;
    QWidget *suffixIcon = nullptr;
    bool numberInput = false;
    bool moneyInput = false;
    //! The caller's own edit filters, in order; filters without a parent become the field's.
    QList<QValidator *> inputFormatters{};
    std::optional<Qt::InputMethodHints> keyboardType{};
    bool obscureText = false;
    bool readOnly = false;
    bool enabled = true;
    bool autoFocus = false;
    std::optional<int> minLine{};
    std::optional<int> maxLine{};
    std::optional<int> maxLength{};
    std::optional<TextStyle> style{};
    std::function<void(const QString &)> onChange{};
    std::function<void(const QString &)> onSubmit{};
};

//! The standard text field of every form: single or multi-line, outlined in the theme's colours,
//! with a number and a money mode that accept only a decimal number being typed.
class STextInput : public QWidget
{
    Q_OBJECT
public:
    using Options = STextInputOptions;
    //! `controller` stays the caller's; the field shows and edits its text.
    explicit STextInput(TextController *controller, Options options = {},
                        QWidget *parent = nullptr);

    //! The decoration drawn when the caller gives none.
    static InputDecoration themeDecoration(const Options &options);
    //! The hint shown for the hint key `hint`: its text; a figure ("0", "1440", a number's
    //! example) is no key and shows as given. Empty stays empty.
    static QString hintShown(const QString &hint);

    //! The single-line editor, or null for a multi-line field.
    QLineEdit *lineEdit() const { return m_line; }
    //! The multi-line editor, or null for a single-line field.
    QPlainTextEdit *textEdit() const { return m_multi; }
    //! The editor that has the text, whichever it is.
    QWidget *editor() const;
    QString text() const;
    //! The filters in force, in order.
    QList<QValidator *> formatters() const;
    Qt::InputMethodHints keyboardType() const { return m_keyboard; }
    const InputDecoration &decoration() const { return m_decoration; }
    //! The counter under a field with a greatest length, or null.
    QLabel *counter() const { return m_counter; }
    //! Lines the multi-line editor is high now.
    int visibleLines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildEditor();
    void onMultiLineEdited();
    void updateCounter();
    void fitLines();
    QRect frameRect() const;

    QPointer<TextController> m_controller;
    Options m_options;
    InputDecoration m_decoration;
    Qt::InputMethodHints m_keyboard = Qt::ImhNone;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    FormatterChain *m_chain = nullptr;
    QLabel *m_counter = nullptr;
    QWidget *m_frame = nullptr;
    QString m_multiText;
    int m_multiCursor = 0;
    bool m_applying = false;
    bool m_focused = false;
    bool m_autoFocusDone = false;
    int m_lines = 1;
};

//! One labelled setting edited in place and saved with an update button.
class STextEditInput : public QWidget
{
    Q_OBJECT
public:
    //! `label` is already translated (empty for none); `onSave` gets the current text.
    STextEditInput(const QString &value, const QString &label, std::function<void(QString)> onSave,
                   bool obscureText = false, QWidget *parent = nullptr);
    QString currentText() const { return m_current; }
    //! The label above the row, or null when there is none.
    QLabel *label() const { return m_label; }
    QLineEdit *lineEdit() const;
    QWidget *saveButton() const { return m_button; }

private:
    QString m_current;
    QLabel *m_label = nullptr;
    STextInput *m_field = nullptr;
    QWidget *m_button = nullptr;
};

//! A thin rounded frame with a tiny caption at its top end corner around any input.
class SInputDecoration : public QWidget
{
    Q_OBJECT
public:
    //! `label` is already translated.
    SInputDecoration(QWidget *child, const QString &label, std::optional<int> width = {},
                     std::optional<int> height = {}, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QWidget *child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QWidget *m_child;
};

} // namespace widget
