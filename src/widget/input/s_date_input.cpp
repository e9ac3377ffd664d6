#include "widget/input/s_date_input.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "template/template.h"
#include "widget/input/picker_trigger.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace widget {

namespace {

const QString typeDateTime = QStringLiteral("datetime");
const QString typeDate = QStringLiteral("date");
const QString typeTime = QStringLiteral("time");

std::function<QDateTime()> &pickerClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// A date or time edit in a right-to-left window would turn its sections round ("30:09" for
// 09:30, "2026.03.05" for 05.03.2026), while every field and card writes them left to right:
// the edit reads left to right, its format taken anew so the order is laid out again. One
// that chose a direction keeps it.
void keepSectionsInWrittenOrder(QDateTimeEdit *edit)
{
    if (edit->testAttribute(Qt::WA_SetLayoutDirection) || !edit->isRightToLeft())
        return;
    // Read while the edit is still right to left: it then gives the format as written, while a
    // left-to-right edit gives the turned one it laid out.
    const QString format = edit->displayFormat();
    edit->setLayoutDirection(Qt::LeftToRight);
    const QSignalBlocker quiet(edit);
    edit->setDisplayFormat(format + u' ');
    edit->setDisplayFormat(format);
}

// The calendar's own texts (month and day names) and its direction follow the locale.
void localise(QWidget *widget)
{
    const QLocale locale = datePickerLocale();
    widget->setLocale(locale);
    widget->setLayoutDirection(locale.textDirection());
}

// Forms a controller may hold: the standard text the report filters and forms store, the
// picker's result forms and the field's own display forms (which a pick writes back).
const QStringList &storedDateTimePatterns()
{
    static const QStringList patterns{
        QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
        QStringLiteral("yyyy-MM-dd HH:mm"),        QStringLiteral("yyyy-MM-dd"),
        QStringLiteral("dd/MM/yyyy HH:mm"),        QStringLiteral("dd/MM/yyyy"),
    };
    return patterns;
}

const QStringList &storedTimePatterns()
{
    static const QStringList patterns{QStringLiteral("HH:mm"), QStringLiteral("HH:mm:ss")};
    return patterns;
}

} // namespace

QPoint datePopupPosition(QWidget *field, QWidget *popup)
{
    QPoint at = field->mapToGlobal(QPoint(0, field->height()));
    const QScreen *screen = field->screen();
    if (!screen)
        return at;
    const QRect area = screen->availableGeometry();
    const QSize size = popup->sizeHint().expandedTo(popup->size());
    if (at.x() + size.width() > area.right() + 1)
        at.setX(std::max(area.left(), area.right() + 1 - size.width()));
    if (at.y() + size.height() > area.bottom() + 1)
        at.setY(std::max(area.top(), field->mapToGlobal(QPoint(0, 0)).y() - size.height()));
    return at;
}

QLocale datePickerLocale()
{
    return core::Lang::locale(core::AppContext::instance().translationsLanguage);
}

QDateTime datePickerNow()
{
    const auto &clock = pickerClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

void setDatePickerClock(std::function<QDateTime()> clock)
{
    pickerClock() = std::move(clock);
}

DatePickerBehaviour *DatePickerBehaviour::install(QObject *parent)
{
    auto *behaviour = new DatePickerBehaviour(parent);
    qApp->installEventFilter(behaviour);
    return behaviour;
}

bool DatePickerBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::Polish && type != QEvent::Show)
        return false;
    // An edit may be polished while it is still being made (then it is no QDateTimeEdit yet):
    // its first showing sets it right.
    if (auto *edit = qobject_cast<QDateTimeEdit *>(watched)) {
        keepSectionsInWrittenOrder(edit);
        return false;
    }
    auto *calendar = qobject_cast<QCalendarWidget *>(watched);
    if (!calendar)
        return false;
    // A date edit's calendar sits in a popup whose parent is the edit.
    QWidget *popup = calendar->parentWidget();
    auto *owner = popup ? qobject_cast<QDateTimeEdit *>(popup->parentWidget()) : nullptr;
    if (type == QEvent::Polish) {
        // A locale the owner chose stays; otherwise Qt names months in the system's language.
        // Only the calendar: an edit's own text keeps the digits it is typed in.
        const bool chosen = calendar->testAttribute(Qt::WA_SetLocale) ||
                            (owner && owner->testAttribute(Qt::WA_SetLocale));
        if (!chosen)
            localise(calendar);
        else if (!calendar->testAttribute(Qt::WA_SetLayoutDirection))
            // Its edit reads left to right (its sections in written order); the days keep the
            // direction of the calendar's language.
            calendar->setLayoutDirection(calendar->locale().textDirection());
        return false;
    }
    if (!owner || owner->specialValueText().isEmpty() || owner->date() != owner->minimumDate())
        return false;
    // The field shows "no date yet" through its least date; the calendar starts on today
    // instead of on that stand-in. Quietly: the popup would take the selection as a pick.
    const QDate today = datePickerNow().date();
    if (today >= calendar->minimumDate() && today <= calendar->maximumDate()) {
        const QSignalBlocker quiet(calendar);
        calendar->setSelectedDate(today);
        calendar->setCurrentPage(today.year(), today.month());
    }
    return false;
}

QDateTime SDateInput::defaultLastDate()
{
    // Once 1 January 2030: contract ends and payment plans run past it, so the picker now
    // reaches a century ahead.
    return QDateTime(QDate::currentDate().addYears(100), QTime(23, 59, 59), Qt::LocalTime);
}

QDateTime SDateInput::defaultFirstDate()
{
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::LocalTime);
}

SDateInput::SDateInput(OnChange onChange, Options options, QWidget *parent)
    : QWidget(parent)
    , m_onChange(std::move(onChange))
    , m_options(std::move(options))
    , m_controller(m_options.controller)
    , m_firstDate(m_options.firstDate.value_or(defaultFirstDate()))
    , m_lastDate(m_options.lastDate.value_or(defaultLastDate()))
{
    const int defaultWidth = m_options.type == typeDate   ? 140
                             : m_options.type == typeTime ? 70
                                                          : 165;
    setMaximumSize(m_options.width.value_or(defaultWidth), 45);
    if (!isKnownType())
        return;
    if (!m_controller)
        m_controller = new TextController({}, this);
    if (m_options.initalizedValue && m_options.initalizedValue->isValid()) {
        m_controller->setText(
            tmpl::Template::local(*m_options.initalizedValue).toString(displayPattern()));
    }
    m_edit = new QLineEdit(this);
    m_edit->setReadOnly(true);
    m_edit->setFont(style::font(14, 400));
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->setText(displayText(m_controller->text()));
    if (m_options.type == typeTime)
        m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setStyleSheet(hasBorder()
                              ? QStringLiteral("QLineEdit{border:1px solid black;border-radius:4px;"
                                               "padding:0 6px;background:transparent;}")
                              : QStringLiteral("QLineEdit{border:none;padding:0 6px;"
                                               "background:transparent;}"));
    // A style sheet keeps the text colour of the palette it was polished with; set anew, it
    // takes the new theme's.
    style::followTheme(m_edit, [edit = m_edit] {
        const QString sheet = edit->styleSheet();
        edit->setStyleSheet(QString());
        edit->setStyleSheet(sheet);
    });
    m_edit->installEventFilter(this);
    // The controller keeps whatever form its owner stores (the report filters keep the long
    // standard text the server is sent); only the shown text is re-written.
    connect(m_controller, &TextController::textChanged, m_edit,
            [this](const QString &stored) { m_edit->setText(displayText(stored)); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 0, m_options.type == typeTime ? Qt::AlignCenter : Qt::Alignment{});
}

bool SDateInput::isKnownType() const
{
    return m_options.type == typeDateTime || m_options.type == typeDate ||
           m_options.type == typeTime;
}

QString SDateInput::text() const
{
    return m_edit ? m_edit->text() : QString();
}

std::optional<QDateTime> SDateInput::readStored(const QString &stored) const
{
    const QString text = stored.trimmed();
    if (text.isEmpty() || !isKnownType())
        return std::nullopt;
    for (const QString &pattern : storedDateTimePatterns()) {
        QDateTime value = QDateTime::fromString(text, pattern);
        if (value.isValid()) {
            value.setTimeSpec(Qt::LocalTime);
            return value;
        }
    }
    // A server text with an offset ("...T10:00:00.000Z") is shown in local time.
    const QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (iso.isValid())
        return tmpl::Template::local(iso);
    if (m_options.type == typeTime) {
        for (const QString &pattern : storedTimePatterns()) {
            const QTime time = QTime::fromString(text, pattern);
            if (time.isValid())
                return QDateTime(QDate(1970, 1, 1), time, Qt::LocalTime);
        }
    }
    return std::nullopt;
}

QString SDateInput::displayText(const QString &stored) const
{
    const std::optional<QDateTime> value = readStored(stored);
    // A text that is no date at all is the owner's business: shown as it is, never dropped.
    return value ? value->toString(displayPattern()) : stored;
}

QString SDateInput::displayPattern() const
{
    if (m_options.type == typeDateTime)
        return QStringLiteral("dd/MM/yyyy HH:mm");
    if (m_options.type == typeDate)
        return QStringLiteral("dd/MM/yyyy");
    if (m_options.type == typeTime)
        return QStringLiteral("HH:mm");
    return {};
}

QString SDateInput::resultPattern() const
{
    if (m_options.type == typeDateTime)
        return QStringLiteral("yyyy-MM-dd HH:mm");
    if (m_options.type == typeDate)
        return QStringLiteral("yyyy-MM-dd");
    if (m_options.type == typeTime)
        return QStringLiteral("HH:mm");
    return {};
}

QString SDateInput::initialPickerText() const
{
    if (!m_options.initalizedValue || !m_options.initalizedValue->isValid() || !isKnownType())
        return {};
    const QDateTime local = tmpl::Template::local(*m_options.initalizedValue);
    if (m_options.type == typeTime)
        return local.toString(QStringLiteral("HH:mm"));
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

bool SDateInput::hasBorder() const
{
    return !(m_options.type == typeDate && m_options.noBorder);
}

bool SDateInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && opensPicker(event)) {
        openPicker();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SDateInput::buildPopup()
{
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setFrameShape(QFrame::StyledPanel);
    localise(m_popup);
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(4, 4, 4, 4);
    if (m_options.type != typeTime) {
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setGridVisible(false);
        layout->addWidget(m_calendar);
        auto onDate = [this](QDate date) {
            if (m_options.type == typeDate) {
                m_popup->hide();
                choose(date.toString(QStringLiteral("yyyy-MM-dd")));
                return;
            }
            m_pickedDate = date;
            showTimeStep();
        };
        connect(m_calendar, &QCalendarWidget::activated, this, onDate);
        connect(m_calendar, &QCalendarWidget::clicked, this, onDate);
    }
    if (m_options.type != typeDate) {
        m_timeRow = new QWidget(m_popup);
        auto *row = new QHBoxLayout(m_timeRow);
        row->setContentsMargins(0, 0, 0, 0);
        m_time = new QTimeEdit(m_timeRow);
        m_time->setDisplayFormat(QStringLiteral("HH:mm"));
        // The popup speaks the user's language, its hours in the field's Western digits.
        m_time->setLocale(datePickerLocale());
        m_timeOk = new QPushButton(core::Lang::txt(QStringLiteral("tamam")), m_timeRow);
        row->addWidget(m_time, 1);
        row->addWidget(m_timeOk);
        layout->addWidget(m_timeRow);
        connect(m_timeOk, &QPushButton::clicked, this, [this] {
            m_popup->hide();
            const QString time = m_time->time().toString(QStringLiteral("HH:mm"));
            if (m_options.type == typeTime)
                choose(time);
            else
                choose(m_pickedDate.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time);
        });
    }
}

void SDateInput::showTimeStep()
{
    m_calendar->hide();
    m_timeRow->show();
    m_popup->adjustSize();
    m_time->setFocus();
}

void SDateInput::openPicker()
{
    if (!isKnownType())
        return;
    if (!m_popup)
        buildPopup();
    // The language may have changed since the popup was built.
    localise(m_popup);
    if (m_calendar)
        localise(m_calendar);
    const QDateTime start = m_options.initalizedValue && m_options.initalizedValue->isValid()
                                ? tmpl::Template::local(*m_options.initalizedValue)
                            : m_options.pickerStart && m_options.pickerStart->isValid()
                                ? *m_options.pickerStart
                                : datePickerNow();
    const QDateTime current =
        readStored(m_controller ? m_controller->text() : QString()).value_or(start);
    if (m_calendar) {
        m_calendar->setDateRange(m_firstDate.date(), m_lastDate.date());
        m_calendar->setSelectedDate(current.date());
        m_calendar->show();
    }
    if (m_timeRow) {
        m_time->setTime(current.time());
        m_timeRow->setVisible(m_options.type == typeTime);
    }
    m_popup->adjustSize();
    m_popup->move(datePopupPosition(m_edit, m_popup));
    m_popup->show();
}

void SDateInput::choose(const QString &pickedText)
{
    if (!isKnownType())
        return;
    QDateTime value;
    if (m_options.type == typeTime) {
        const QTime time = QTime::fromString(pickedText, resultPattern());
        if (!time.isValid())
            return;
        value = QDateTime(QDate(1970, 1, 1), time, Qt::LocalTime);
    } else if (m_options.type == typeDate) {
        const QDate date = QDate::fromString(pickedText, resultPattern());
        if (!date.isValid())
            return;
        value = QDateTime(date, QTime(0, 0), Qt::LocalTime);
    } else {
        value = QDateTime::fromString(pickedText, resultPattern());
        if (!value.isValid())
            return;
        value.setTimeSpec(Qt::LocalTime);
    }
    m_controller->setText(value.toString(displayPattern()));
    if (m_onChange)
        m_onChange(value);
    emit picked(value);
}

FlatTextButton::FlatTextButton(const QString &text, const TextStyle &textStyle, QWidget *parent)
    : QAbstractButton(parent)
    , m_style(textStyle)
{
    setText(text);
    setFont(style::font(textStyle));
    setCursor(Qt::PointingHandCursor);
}

QSize FlatTextButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 16, std::max(36, metrics.height() + 8)};
}

void FlatTextButton::setTextColor(const QColor &color)
{
    m_style.color = color;
    update();
}

void FlatTextButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (isDown() || underMouse())
        p.fillRect(rect(),
                   style::withOpacity(m_style.color.isValid() ? m_style.color : Qt::black, 0.06));
    p.setFont(font());
    p.setPen(m_style.color.isValid() ? m_style.color : palette().color(QPalette::ButtonText));
    p.drawText(rect().adjusted(8, 0, -8, 0),
               int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter)),
               text());
}

TextStyle SCheckbox::defaultLabelStyle()
{
    return TextStyle{14, 300, style::scheme().textColor()};
}

SCheckbox::SCheckbox(std::function<void(bool)> onChange, bool value, Options options,
                     QWidget *parent)
    : QWidget(parent)
    , m_onChange(std::move(onChange))
    , m_value(value)
    , m_options(std::move(options))
    , m_box(new QCheckBox(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_box->setChecked(m_value);
    connect(m_box, &QCheckBox::clicked, this, [this](bool checked) {
        // The caller owns the value: show the old one until it sets the new one.
        m_box->setChecked(m_value);
        if (m_onChange)
            m_onChange(checked);
    });
    const Qt::Alignment horizontal = m_options.mainAxisAlignment & Qt::AlignHorizontal_Mask;
    if (horizontal & (Qt::AlignCenter | Qt::AlignHCenter | Qt::AlignTrailing | Qt::AlignRight))
        row->addStretch(1);
    row->addWidget(m_box);
    if (!m_options.hiddenLabel) {
        const TextStyle labelStyle = m_options.labelStyle.value_or(defaultLabelStyle());
        m_label = new FlatTextButton(m_options.label.value_or(QString()), labelStyle, this);
        connect(m_label, &QAbstractButton::clicked, this, [this] {
            if (m_onChange)
                m_onChange(!m_value);
        });
        if (m_options.expandLabel) {
            m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            row->addWidget(m_label, 1);
        } else {
            m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            row->addWidget(m_label);
        }
        refreshStateLabel();
        // The default label takes the theme's text colour, then and after a change of theme.
        if (!m_options.labelStyle) {
            style::followTheme(
                m_label, [label = m_label] { label->setTextColor(defaultLabelStyle().color); });
        }
    }
    if (!m_options.expandLabel || m_options.hiddenLabel) {
        if (horizontal & (Qt::AlignCenter | Qt::AlignHCenter))
            row->addStretch(1);
        else if (!(horizontal & (Qt::AlignTrailing | Qt::AlignRight)))
            row->addStretch(1);
    }
}

void SCheckbox::setValue(bool value)
{
    m_value = value;
    m_box->setChecked(value);
    refreshStateLabel();
}

void SCheckbox::refreshStateLabel()
{
    if (!m_label || m_options.label)
        return;
    m_label->setText(core::Lang::txt(m_value ? QStringLiteral("aktif") : QStringLiteral("pasif")));
    m_label->updateGeometry();
}

} // namespace widget
