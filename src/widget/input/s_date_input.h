#pragma once

#include "widget/style/style.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLocale>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QCalendarWidget;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace widget {

class TextController;

//! The locale every date picker speaks: the user's language (the catalogue `core::Lang` has
//! loaded, Arabic included), Turkish before any is loaded.
QLocale datePickerLocale();
//! Now, as the date pickers see it: the app's clock, which tests replace.
QDateTime datePickerNow();
//! Replaces the pickers' clock; an empty function restores the system clock.
void setDatePickerClock(std::function<QDateTime()> clock);
//! Where a picker popup opens under `field`: below its start, moved left or above the field where
//! it would run off the screen.
QPoint datePopupPosition(QWidget *field, QWidget *popup);

//! The one rule for the calendars Qt builds itself (a `QDateEdit`'s popup, a bare
//! `QCalendarWidget`): they take `datePickerLocale()` unless their owner set a locale, and a
//! date field that shows no date yet (its special value) opens its calendar on today. And for
//! Qt's date and time edits: in a right-to-left window they keep their sections in written
//! order ("09:30", "05.03.2026"), as every field and card writes them. Their digits are the
//! default locale's, which `core::Lang::locale` gives Western figures in every language.
class DatePickerBehaviour : public QObject
{
    Q_OBJECT
public:
    //! Installs the rule on the whole application.
    static DatePickerBehaviour *install(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

//! Options of `SDateInput`; absent ones take the documented defaults.
struct SDateInputOptions
{
    QString type = QStringLiteral("datetime"); //!< "datetime", "date" or "time"
    TextController *controller = nullptr;      //!< absent: the field's own
    std::optional<QDateTime> initalizedValue{};
    std::optional<QDateTime> firstDate{};
    std::optional<QDateTime> lastDate{};
    //! Where the picker opens while the field shows no value; absent: now.
    std::optional<QDateTime> pickerStart{};
    std::optional<int> width{};
    bool noBorder = false; //!< "date" only
};

//! The date, date-and-time or time field of forms and report filters: shows the value day first
//! and opens a picker in the user's language, limited to the first and last dates, on the
//! field's date or, while it has none, on today.
class SDateInput : public QWidget
{
    Q_OBJECT
public:
    using Options = SDateInputOptions;
    using OnChange = std::function<void(QDateTime)>;

    explicit SDateInput(OnChange onChange, Options options = {}, QWidget *parent = nullptr);

    //! The default last date: a hundred years from today.
    static QDateTime defaultLastDate();
    //! The default first date: 1 January 1900, local time.
    static QDateTime defaultFirstDate();

    QString type() const { return m_options.type; }
    bool isKnownType() const;
    //! The displayed text's field, or null for an unknown type.
    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    QDateTime firstDate() const { return m_firstDate; }
    QDateTime lastDate() const { return m_lastDate; }
    //! The shown form of a controller text: a readable date-time in the display pattern, any
    //! other text unchanged.
    QString displayText(const QString &stored) const;
    //! The display pattern of the type ("dd/MM/yyyy", ...); empty for an unknown type.
    QString displayPattern() const;
    //! The pattern the picker's result is read with ("yyyy-MM-dd", ...).
    QString resultPattern() const;
    //! The text handed to the picker as its start value; empty without an initial value.
    QString initialPickerText() const;
    bool hasBorder() const;

    //! Opens the picker: the calendar for dates, the time row for times.
    void openPicker();
    //! The picker's calendar, or null before it opened or for times.
    QCalendarWidget *calendar() const { return m_calendar; }
    //! The picker's time row, or null before it opened or for dates.
    QTimeEdit *timeEdit() const { return m_time; }
    QPushButton *timeConfirmButton() const { return m_timeOk; }
    QFrame *popup() const { return m_popup; }
    //! Takes a picked value as text in the result pattern; an unreadable text is ignored.
    void choose(const QString &pickedText);

signals:
    //! A value was picked and handed to the callback.
    void picked(const QDateTime &value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    //! The moment a controller text names, in local time; none for empty or unreadable text.
    std::optional<QDateTime> readStored(const QString &stored) const;
    void buildPopup();
    void showTimeStep();

    OnChange m_onChange;
    Options m_options;
    QPointer<TextController> m_controller;
    QDateTime m_firstDate;
    QDateTime m_lastDate;
    QLineEdit *m_edit = nullptr;
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QWidget *m_timeRow = nullptr;
    QTimeEdit *m_time = nullptr;
    QPushButton *m_timeOk = nullptr;
    QDate m_pickedDate;
};

//! Options of `SCheckbox`.
struct SCheckboxOptions
{
    std::optional<QString> label{}; //!< already translated
    std::optional<TextStyle> labelStyle{};
    Qt::Alignment mainAxisAlignment = Qt::AlignLeading;
    bool expandLabel = true;
    bool hiddenLabel = false;
};

//! A flat text button whose text sits at the start edge.
class FlatTextButton : public QAbstractButton
{
    Q_OBJECT
public:
    FlatTextButton(const QString &text, const TextStyle &textStyle, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    //! Paints the text in `color` from now on.
    void setTextColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle m_style;
};

//! The labelled checkbox of the forms; without a label it names its state active or passive.
//! It keeps no state: the caller holds the value and sets it back with `setValue`.
class SCheckbox : public QWidget
{
    Q_OBJECT
public:
    using Options = SCheckboxOptions;
    SCheckbox(std::function<void(bool)> onChange, bool value, Options options = {},
              QWidget *parent = nullptr);

    bool value() const { return m_value; }
    //! Shows a new value, as the caller's rebuild would.
    void setValue(bool value);
    QCheckBox *box() const { return m_box; }
    //! The text button beside the box, or null when the label is hidden.
    FlatTextButton *labelButton() const { return m_label; }
    //! The label's text style, defaults applied.
    static TextStyle defaultLabelStyle();

private:
    void refreshStateLabel();

    std::function<void(bool)> m_onChange;
    bool m_value;
    Options m_options;
    QCheckBox *m_box;
    FlatTextButton *m_label = nullptr;
};

} // namespace widget
