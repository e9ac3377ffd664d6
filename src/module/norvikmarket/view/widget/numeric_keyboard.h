#pragma once

// The till's on-screen keypad for amounts and quantities: a dialog (`NumericKeyboard`) and a
// panel to embed in a dialog (`NumericKeyboardWidget`), with the narrow-window test and the
// till's toast call that the sale screen's parts share.
//
// The keypad appends what it is told: "." twice gives a text that is no number, and the callers
// read the text with their own fallback. Typed input keeps only digits and "." and refuses an
// edit whose result is neither empty nor a number.

#include "core/money/money.h"
#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace widget {
class TextController;
class Toast;
} // namespace widget

namespace norvikmarket {

//! The till's window-size test.
class Responsive
{
public:
    //! True when the window is narrower than 768 logical pixels ("xs" or "sm").
    static bool isMobileView(const QWidget *context);
    static bool isMobileView(qreal width);
};

//! The till's toasts: a message for 3 seconds, green for "success", red otherwise.
class ToastController
{
public:
    //! Shows `message` (already translated); null when no window exists yet.
    static widget::Toast *showToastAlert(const QString &message, const QString &type = {});
};

//! The text a keypad starts with for `value`: a whole number without its ".0" (7.0 gives 7),
//! the empty text for a zero, anything else as it is.
QString keypadStartText(const QString &value);

//! The text a keypad starts with for an amount: "100.5" as "100.50", a whole amount without
//! decimals ("100"), zero as the empty text.
QString keypadAmountText(core::Money amount);

//! The keypad panel: the field over a grid of "1" to "9", ".", "0" and "DEL".
class NumericKeyboardWidget : public QWidget
{
    Q_OBJECT
public:
    //! How the panel behaves: embedded in a caller's dialog, or inside `NumericKeyboard`.
    enum class Mode { Panel, Dialog };

    //! `controller` belongs to the embedding dialog and must outlive the panel; the panel shows
    //! `value` in it at once. `flag` is carried for the callers and not used.
    NumericKeyboardWidget(QString value, bool flag, std::function<void(QString)> onChange,
                          widget::TextController *controller, QWidget *parent = nullptr,
                          Mode mode = Mode::Panel);

    //! Puts `value` into the controller again, as a rebuild of the panel does.
    void setValue(const QString &value);
    QString text() const;

    QLineEdit *lineEdit() const { return m_field; }
    //! The key of `key` ("0" to "9", ".", "DEL"); null for another text.
    QPushButton *keyButton(const QString &key) const;
    bool flag() const { return m_flag; }

    //! The key texts in the grid's order.
    static const QStringList &keys();

signals:
    //! Enter in the field (dialog mode only).
    void submitted();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void press(const QString &key);
    void typed(const QString &text);
    void applyWindowWidth();

    std::function<void(QString)> m_onChange;
    QPointer<widget::TextController> m_controller;
    QLineEdit *m_field = nullptr;
    QList<QPushButton *> m_keys;
    QPointer<QWidget> m_watchedWindow;
    bool m_flag = false;
    Mode m_mode;
};

//! The keypad as a dialog: a title with a close cross, the panel and an optional confirm button.
class NumericKeyboard
{
public:
    std::optional<QString> title;
    QString value;
    bool flag = false;
    //! The confirm button's text; no confirm button when none.
    std::optional<QString> confirmContent;
    //! Called with the text after every change.
    std::function<void(QString)> onChange;
    //! Called with the text when the entry is confirmed (Enter or the confirm button).
    std::function<void(QString)> onSubmit;

    //! The text shared by every keypad dialog of the program; `open` sets it first.
    static widget::TextController &valueController();

    //! Shows the dialog over `context`'s window and, once it closed (confirm, Enter or the
    //! cross), answers the text, or "0" when it is empty.
    QCoro::Task<QString> open(QWidget *context) const;
};

//! The dialog of `NumericKeyboard::open`; public so that tests can find and drive it.
class NumericKeyboardDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    NumericKeyboardDialog(QWidget *window, const NumericKeyboard &setup);

    NumericKeyboardWidget *panel() const { return m_panel; }
    QLabel *titleLabel() const { return m_title; }
    QToolButton *closeButton() const { return m_close; }
    //! Null without a confirm content.
    QPushButton *confirmButton() const { return m_confirm; }

private:
    void submit();

    std::function<void(QString)> m_onSubmit;
    NumericKeyboardWidget *m_panel = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_close = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace norvikmarket
