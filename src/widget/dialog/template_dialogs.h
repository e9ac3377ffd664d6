#pragma once

#include "widget/style/style.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QUrl>
#include <QVariant>
#include <exception>
#include <functional>
#include <optional>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace widget {

//! Hands addresses to the platform's launcher; tests replace the handler.
class UrlLauncher
{
public:
    using Handler = std::function<bool(const QUrl &)>;
    //! Opens `url`; false when it could not be opened. Only http and https are handed over.
    static bool open(const QUrl &url);
    static void setHandler(Handler handler);
    //! Back to the platform's launcher.
    static void reset();
};

//! The fixed colours of the client.
class ClientTemplate
{
public:
    //! "#256bff", the colour of the confirm button.
    static QColor colorPrimary() { return QColor(0x25, 0x6b, 0xff); }
};

//! Options of `Template::showToastAlert`.
struct ToastOptions
{
    QString type = QStringLiteral("alert");
    bool useTranslate = true;
};

//! Options of `Template::confirmDialog`.
struct ConfirmOptions
{
    QString title{};
    QString description{};
    std::function<void()> onCancel{};
    //! Confirming removes or ends something (a sign-out, a deletion): the confirm button then
    //! carries the warning colour and the cancel button is the plain one.
    bool destructive = false;
};

//! The feedback and dialog functions every page calls: toasts, the system-error toast, the
//! confirmation dialog, copying and opening addresses.
class Template
{
public:
    //! The colour of a toast kind: green "success", blue "info", deep purple "notify", red
    //! otherwise.
    static QColor toastColor(const QString &type);
    //! Shows a toast for 2 seconds and returns at once.
    static void showToastAlert(QWidget *context, const QString &text, ToastOptions options = {});
    //! Shows the text of an error as a red toast for 3 seconds; true in every case.
    static bool showSystemError(QWidget *context, const QVariant &error = {});
    static bool showSystemError(QWidget *context, const std::exception &error);
    //! Asks yes or no; true when the user confirmed. The default is value-initialised, not `{}`:
    //! GCC 12 destroys an aggregate braced inside a co_await expression twice.
    static QCoro::Task<bool> confirmDialog(QWidget *context, std::function<void()> onConfirm,
                                           ConfirmOptions options = ConfirmOptions());
    //! Puts `text` on the clipboard and confirms with a toast.
    static void copy(QWidget *context, const QString &text);
    //! Opens an address in the platform's browser; throws "Could not launch <url>" on failure.
    static QCoro::Task<> launchInWebViewOrVC(QString url);
};

//! The yes/no dialog of `Template::confirmDialog`: a card over a dark overlay.
class ConfirmDialog : public QDialog
{
    Q_OBJECT
public:
    ConfirmDialog(QWidget *window, const QString &title, const QString &description,
                  bool destructive = false);
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }
    QToolButton *closeButton() const { return m_close; }
    QWidget *card() const { return m_card; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_card;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
    QToolButton *m_close;
};

//! A single-line text field on a raised surface; with `numberInput` only a number can be typed.
class DefaultInput : public QFrame
{
    Q_OBJECT
public:
    explicit DefaultInput(bool numberInput = false, QWidget *parent = nullptr);
    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_edit;
};

//! A 40-high bar for the top of a page: leading at the left, action at the right and the
//! translated title centred over the whole width.
class DefaultAppBar : public QWidget
{
    Q_OBJECT
public:
    DefaultAppBar(const QColor &color, QWidget *leading, QWidget *action,
                  const TextStyle &titleStyle, const QString &title, QWidget *parent = nullptr);
    //! The title as shown; empty when the title was blank.
    QString shownTitle() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_color;
    QLabel *m_title;
};

//! The labelled frame around one report filter input.
class FilterInputDecoration : public QWidget
{
    Q_OBJECT
public:
    FilterInputDecoration(QWidget *child, const QString &label, QWidget *parent = nullptr);
    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

//! A date field that opens a calendar; shows the chosen date as "dd/MM/yyyy".
class DateTimeField : public QFrame
{
    Q_OBJECT
public:
    using OnChange = std::function<void(const QDateTime &)>;
    DateTimeField(const QString &hint, OnChange onChange, int fontSize = 14,
                  QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    static QDate firstDate() { return QDate(1900, 1, 1); }
    //! The last selectable date: a hundred years from today unless set.
    QDate lastDate() const;
    void setLastDate(const QDate &date) { m_lastDate = date; }
    //! Opens the calendar; returns it (it stays alive while the field does).
    QCalendarWidget *openPicker();
    //! Takes a date the picker reported as "yyyy-MM-dd".
    void choose(const QString &pickedIsoDate);

signals:
    void pickerClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit;
    OnChange m_onChange;
    std::optional<QDate> m_lastDate;
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
};

//! The second half of the page helpers, as free builders.
//! A text field bound to its own text; see `DefaultInput`.
DefaultInput *makeDefaultInput(bool numberInput = false);
//! The labelled frame of a report filter field.
FilterInputDecoration *getFilterInputDecoration(QWidget *child, const QString &label);
//! A date field with a calendar picker; `onChange` gets the chosen date at local midnight.
DateTimeField *getDateTimeWidget(const QString &hint, DateTimeField::OnChange onChange,
                                 std::optional<int> fontSize = {});

} // namespace widget
