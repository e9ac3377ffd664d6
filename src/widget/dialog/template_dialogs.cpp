/*
 * Gives pages their toasts, confirmation dialog, clipboard and address helpers, and a few small
 * form widgets that paint their own frames. Messages end in the `ToastLayer` of the calling
 * widget's window context, with the colour picked by kind. The confirmation is a coroutine: it
 * opens a `ConfirmDialog`, waits for its result through `dialogFinished`, then runs one of the
 * caller's callbacks. Addresses pass through a single process-wide handler that can be swapped
 * out. The date field routes calendar picks through `choose`, which updates the shown text before
 * telling anyone.
 */
#include "widget/dialog/template_dialogs.h"

#include "core/i18n/lang.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/toast.h"
#include "widget/input/picker_trigger.h"
#include "widget/input/s_date_input.h"
#include "widget/style/icons.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QCoroSignal>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <QVariantAnimation>

Q_LOGGING_CATEGORY(lcWidget, "stravon.widget")

namespace widget {

namespace {

// Returns a reference to one shared object, built on first use, so that setting, resetting and
// opening all work on the same handler. An empty handler stands for the platform's launcher.
UrlLauncher::Handler &launcherHandler()
{
    static UrlLauncher::Handler handler;
    return handler;
}

// A JSON value is unwrapped to its plain variant first, so text or a number inside it gives its
// own text. A nested object or array has no text form and gives an empty string.
QString textForm(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QJsonValue)
        return value.toJsonValue().toVariant().toString();
    return value.toString();
}

// Number input: digits and "." only, and only texts that read as a number (or nothing).
class NumberValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Never answers Intermediate, so every keystroke must leave a complete number or an empty
    // field. "1.5" passes; "1.2.3" has only permitted characters but fails the conversion; "-5"
    // and "1e3" already fail the character test.
    State validate(QString &input, int &) const override
    {
        for (const QChar c : input) {
            // isDigit() also accepts digits of other scripts; the bound of 128 keeps only 0 to 9.
            if (!(c.isDigit() && c.unicode() < 128) && c != u'.')
                return Invalid;
        }
        // Tested before the conversion, which reports failure for an empty text and would keep the
        // user from clearing the field.
        if (input.isEmpty())
            return Acceptable;
        bool ok = false;
        input.toDouble(&ok);
        return ok ? Acceptable : Invalid;
    }
};

} // namespace

// The scheme is checked before the handler is consulted, so a replaced handler sees the same
// restricted set of addresses as the platform does. Text without a scheme is refused too.
bool UrlLauncher::open(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return false;
    if (launcherHandler())
        return launcherHandler()(url);
    return QDesktopServices::openUrl(url);
}

// Setting an empty handler has the same effect as `reset`.
void UrlLauncher::setHandler(Handler handler)
{
    launcherHandler() = std::move(handler);
}

void UrlLauncher::reset()
{
    launcherHandler() = nullptr;
}

// "alert" has no branch of its own: it gets its red from the final return, as does an unknown or
// empty kind.
QColor Template::toastColor(const QString &type)
{
    if (type == u"success")
        return QColor(0x4C, 0xAF, 0x50);
    if (type == u"info")
        return QColor(0x21, 0x96, 0xF3);
    if (type == u"notify")
        return QColor(0x67, 0x3A, 0xB7);
    return QColor(0xF4, 0x43, 0x36);
}

void Template::showToastAlert(QWidget *context, const QString &text, ToastOptions options)
{
    // With `useTranslate` the text is a translation key; callers holding text that is ready to
    // show must switch it off.
    const QString shown = options.useTranslate ? core::Lang::txt(text) : text;
    ToastLayer::of(context)->show(shown, toastColor(options.type), 2000);
}

// Tries the forms of an error from least to most structured: no value gives a translated general
// message, a string is shown untranslated, and anything else is read as a map.
bool Template::showSystemError(QWidget *context, const QVariant &error)
{
    qCInfo(lcWidget).noquote() << "showSystemError: " + textForm(error);
    const QColor red = toastColor(QStringLiteral("alert"));
    if (!error.isValid() || error.isNull()) {
        ToastLayer::of(context)->show(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")), red,
                                      3000);
        return true;
    }
    if (error.metaType().id() == QMetaType::QString) {
        ToastLayer::of(context)->show(error.toString(), red, 3000);
        return true;
    }
    QVariantMap map;
    if (error.metaType().id() == QMetaType::QJsonObject)
        map = error.toJsonObject().toVariantMap();
    else if (error.canConvert<QVariantMap>())
        map = error.toMap();
    // The order is the priority, and the first entry that is not null wins: with "message" null
    // and "error" set to "x", the toast reads "x" and "result" is not looked at.
    for (const char *key : {"message", "error", "result"}) {
        const QVariant entry = map.value(QString::fromLatin1(key));
        if (entry.isValid() && !entry.isNull()) {
            ToastLayer::of(context)->show(textForm(entry), red, 3000);
            break;
        }
    }
    return true;
}

// Reads what() as UTF-8 and passes it on as a string, so the text is logged and shown as it
// stands.
bool Template::showSystemError(QWidget *context, const std::exception &error)
{
    return showSystemError(context, QVariant(QString::fromUtf8(error.what())));
}

// `context` is used only before the wait, so it may be gone by the time the dialog ends. The
// callbacks and options are taken by value and live in the coroutine's frame across the
// suspension. A callback must not assume that the page which asked still exists.
QCoro::Task<bool> Template::confirmDialog(QWidget *context, std::function<void()> onConfirm,
                                          ConfirmOptions options)
{
    // The dialog is a child of the window and can be destroyed with it during the wait; the
    // QPointer then reads null and the cleanup below is skipped.
    QPointer<ConfirmDialog> dialog = new ConfirmDialog(context->window(), options.title,
                                                       options.description, options.destructive);
    // open() returns at once, unlike exec(), so no nested event loop runs while the coroutine
    // waits.
    dialog->open();
    const int result = co_await widget::dialogFinished(dialog.data());
    // The coroutine is normally resumed from inside the dialog's own `finished` signal. Deleting
    // it directly would destroy the sender while it is still emitting.
    if (dialog)
        dialog->deleteLater();
    // The cancel button, the close button, a click beside the card and the destruction of the
    // dialog all arrive as Rejected, so `onCancel` runs for each of them.
    const bool confirmed = result == QDialog::Accepted;
    if (confirmed) {
        if (onConfirm)
            onConfirm();
    } else if (options.onCancel) {
        options.onCancel();
    }
    co_return confirmed;
}

void Template::copy(QWidget *context, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    // The text is a translation key, which `showToastAlert` resolves.
    showToastAlert(context, QStringLiteral("kopyalandi"), {.type = QStringLiteral("success")});
}

QCoro::Task<> Template::launchInWebViewOrVC(QString url)
{
    // The exception is kept in the returned task and reaches the caller when it awaits that task.
    // A refused scheme ends here just like a failed launch.
    if (!UrlLauncher::open(QUrl(url)))
        throw std::runtime_error(QString(u"Could not launch " + url).toStdString());
    co_return;
}

// `m_card` is declared before the buttons and therefore initialised first, which lets them take it
// as their parent. Colours are read once here, so an open dialog keeps the look it was built with.
ConfirmDialog::ConfirmDialog(QWidget *window, const QString &title, const QString &description,
                             bool destructive)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint)
    , m_card(new QWidget(this))
    , m_confirm(new QPushButton(core::Lang::txt(QStringLiteral("onayla")), m_card))
    , m_cancel(new QPushButton(core::Lang::txt(QStringLiteral("iptal")), m_card))
    , m_close(new QToolButton(m_card))
{
    // Needed for the half-transparent overlay of `paintEvent` to let the window behind show
    // through.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    // The dialog is a window of its own, so the position is converted to screen coordinates to
    // cover the parent window exactly.
    if (window)
        setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
    const bool dark = style::isDarkMode();
    const QColor textColor = dark ? Qt::white : Qt::black;
    m_card->setObjectName(QStringLiteral("confirmCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    const SchemeColors s = style::scheme();
    // The selector names the card, which keeps its background and rounding from spreading to the
    // labels and buttons inside it.
    m_card->setStyleSheet(QStringLiteral("#confirmCard{background:%1;border-radius:16px;}")
                              .arg(s.surface.name(QColor::HexArgb)));
    // Relies on the geometry set above. A window 1000 wide gives 420, one of 400 gives 360, and
    // one of 300 gives the minimum of 280.
    m_card->setFixedWidth(std::min(420, std::max(280, width() - 40)));

    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(20, 12, 20, 20);
    layout->setSpacing(10);
    m_close->setText(QStringLiteral("\u2715"));
    m_close->setAutoRaise(true);
    m_close->setObjectName(QStringLiteral("confirmClose"));
    m_close->setCursor(Qt::PointingHandCursor);
    // In the text colour of the card: the style's default faded it into the card in both modes.
    QColor closeHover = textColor;
    closeHover.setAlphaF(0.12);
    m_close->setStyleSheet(
        QStringLiteral("QToolButton{color:%1;border:none;font-size:18px;padding:2px 6px;}"
                       "QToolButton:hover{background:%2;border-radius:6px;}")
            .arg(textColor.name(), closeHover.name(QColor::HexArgb)));
    layout->addWidget(m_close, 0, Qt::AlignRight);
    auto *icon = new QLabel(m_card);
    QPixmap pm(56, 56);
    pm.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter p(&pm);
        style::paintIcon(p, pm.rect(), Icons::warningAmberRounded, QColor(0xF8, 0xBB, 0x86), 56);
    }
    icon->setPixmap(pm);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    // An empty text adds no label at all, so it leaves no gap of layout spacing behind.
    const auto addText = [&](const QString &text, int size, int weight) {
        if (text.isEmpty())
            return;
        auto *label = new QLabel(text, m_card);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(style::font(size, weight));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, textColor);
        label->setPalette(pal);
        layout->addWidget(label);
    };
    addText(title, 20, 700);
    addText(description, 16, 300);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    const auto styleButton = [](QPushButton *b, const QColor &color) {
        b->setMinimumHeight(40);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                        "border-radius:6px;font-size:18px;padding:0 16px;}")
                             .arg(color.name()));
    };
    if (destructive) {
        // The choice that removes something is the one in the warning colour; backing out is
        // the quiet one.
        // Deepened just enough for its white label to read (plain material red falls short).
        styleButton(m_confirm,
                    tmpl::legibleOn(Template::toastColor(QStringLiteral("alert")), Qt::white));
        m_cancel->setMinimumHeight(40);
        m_cancel->setCursor(Qt::PointingHandCursor);
        QColor outline = textColor;
        outline.setAlphaF(0.45);
        m_cancel->setStyleSheet(
            QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;"
                           "border-radius:6px;font-size:18px;padding:0 16px;}")
                .arg(textColor.name(), outline.name(QColor::HexArgb)));
    } else {
        // Without `destructive` the roles of the colours turn round: confirming is blue and
        // cancelling is red.
        styleButton(m_confirm, ClientTemplate::colorPrimary());
        styleButton(m_cancel, Template::toastColor(QStringLiteral("alert")));
    }
    row->addWidget(m_confirm);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    // Each button ends the dialog through accept or reject; both emit `finished`, which the
    // waiting coroutine depends on.
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    m_card->adjustSize();
}

// The card is sized first because its centred target depends on that size. In a dialog 800 high, a
// card of 300 travels from y 800 to y 250.
void ConfirmDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_card->adjustSize();
    const QPoint target((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
    // The card enters from the bottom.
    auto *enter = new QVariantAnimation(this);
    enter->setDuration(200);
    enter->setStartValue(QPoint(target.x(), height()));
    enter->setEndValue(target);
    enter->setEasingCurve(QEasingCurve::OutCubic);
    connect(enter, &QVariantAnimation::valueChanged, m_card,
            [this](const QVariant &v) { m_card->move(v.toPoint()); });
    // Puts the card below the lower edge right away, so it is not seen at its previous place
    // before the animation moves it.
    m_card->move(target.x(), height());
    // Each showing creates a new animation, which deletes itself when it stops.
    enter->start(QAbstractAnimation::DeleteWhenStopped);
}

void ConfirmDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 222));
}

// Presses on the card that no child handles travel up to the dialog as well; the geometry test
// keeps them from dismissing it.
void ConfirmDialog::mousePressEvent(QMouseEvent *event)
{
    if (!m_card->geometry().contains(event->position().toPoint()))
        reject();
}

DefaultInput::DefaultInput(bool numberInput, QWidget *parent)
    : QFrame(parent)
    , m_edit(new QLineEdit(this))
{
    m_edit->setPlaceholderText(QString());
    m_edit->setStyleSheet(QStringLiteral(
        "QLineEdit{border:1px solid black;border-radius:4px;padding:6px;background:transparent;}"));
    if (numberInput) {
        m_edit->setValidator(new NumberValidator(m_edit));
        m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    auto *layout = new QVBoxLayout(this);
    // Matches the box painted in `paintEvent`, which is inset by 1, 1, 1 and 2: the edit sits one
    // pixel inside it on every side.
    layout->setContentsMargins(2, 2, 2, 3);
    layout->addWidget(m_edit);
}

QString DefaultInput::text() const
{
    return m_edit->text();
}

void DefaultInput::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the shadow, with one more pixel below because the shadow is
    // shifted down by 1. The shadow is painted first so that the fill covers its inner part.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
    style::paintShadow(p, box, 6, QColor(0, 0, 0, 115), 1, 2);
    QPainterPath path;
    path.addRoundedRect(box, 6, 6);
    p.fillPath(path, style::scheme().primaryContainerOrPrimary());
}

// The title is deliberately not part of the row: `resizeEvent` stretches it over the whole bar, so
// its centre does not move with the widths of `leading` and `action`. Either of those may be null.
DefaultAppBar::DefaultAppBar(const QColor &color, QWidget *leading, QWidget *action,
                             const TextStyle &titleStyle, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_title(new QLabel(this))
{
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QString trimmed = title.trimmed();
    if (!trimmed.isEmpty())
        m_title->setText(core::Lang::txt(trimmed));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(style::font(titleStyle));
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, titleStyle.color.isValid() ? titleStyle.color : Qt::white);
    m_title->setPalette(pal);
    // The label spans the entire bar and would otherwise take clicks meant for what lies beneath
    // it.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    if (leading)
        row->addWidget(leading, 0, Qt::AlignVCenter);
    // Keeps the action at the right edge even when there is no leading widget.
    row->addStretch(1);
    if (action)
        row->addWidget(action, 0, Qt::AlignVCenter);
}

QString DefaultAppBar::shownTitle() const
{
    return m_title->text();
}

void DefaultAppBar::resizeEvent(QResizeEvent *event)
{
    m_title->setGeometry(rect());
    // Keeps the title behind the leading and action widgets where they overlap.
    m_title->lower();
    QWidget::resizeEvent(event);
}

void DefaultAppBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
}

FilterInputDecoration::FilterInputDecoration(QWidget *child, const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    setFixedSize(120, 50);
    auto *layout = new QVBoxLayout(this);
    // Leaves the child 36 of the 50 pixels, from y 7 to 43, inside the painted frame that runs
    // from 5 to 45.
    layout->setContentsMargins(2, 7, 2, 7);
    if (child)
        layout->addWidget(child);
}

void FilterInputDecoration::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset is half the pen width of 0.5, so the stroke stays within the frame's area and is
    // not cut off at the widget's sides.
    const QRectF frame = QRectF(0, 5, width(), 40).adjusted(0.25, 0.25, -0.25, -0.25);
    p.setPen(QPen(Qt::black, 0.5));
    p.drawRoundedRect(frame, 5, 5);
    p.setFont(style::font(7));
    p.setPen(style::scheme().onSurface.isValid() ? style::scheme().onSurface : Qt::black);
    p.drawText(QRectF(0, frame.top() + 1, width() - 7, 10), Qt::AlignRight | Qt::AlignTop, m_label);
}

DateTimeField::DateTimeField(const QString &hint, OnChange onChange, int fontSize, QWidget *parent)
    : QFrame(parent)
    , m_edit(new QLineEdit(this))
    , m_onChange(std::move(onChange))
{
    setMaximumWidth(120);
    // The text changes only through `choose`, so it is either empty or a date that `openPicker`
    // can read back.
    m_edit->setReadOnly(true);
    m_edit->setPlaceholderText(hint);
    m_edit->setFont(style::font(fontSize, 400));
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid black;border-radius:4px;"
                                         "padding-left:10px;background:transparent;}"));
    // The line edit receives its own mouse and key events; the filter lets the field see them
    // first.
    m_edit->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
}

QString DateTimeField::text() const
{
    return m_edit->text();
}

// An unset limit is worked out anew on each call, and `openPicker` applies the result at every
// opening, so a later `setLastDate` counts from the next opening on.
QDate DateTimeField::lastDate() const
{
    // The picker once ended on 1 January 2030; dates beyond it (contract ends, birthdays of
    // the far future) must stay choosable, so the default runs a century ahead.
    return m_lastDate.value_or(QDate::currentDate().addYears(100));
}

bool DateTimeField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && opensPicker(event)) {
        openPicker();
        // Consumes the event, so the line edit does not act on it too.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

QCalendarWidget *DateTimeField::openPicker()
{
    // The popup is built at the first opening and reused afterwards; everything that can change in
    // between is set again below.
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(2, 2, 2, 2);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setGridVisible(false);
        layout->addWidget(m_calendar);
        // `activated` covers choosing with the Return key, `clicked` the mouse. Both hide the
        // popup first and then pass the date on in the form `choose` expects.
        connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate date) {
            m_popup->hide();
            choose(date.toString(QStringLiteral("yyyy-MM-dd")));
        });
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate date) {
            m_popup->hide();
            choose(date.toString(QStringLiteral("yyyy-MM-dd")));
        });
    }
    // The user's language, also after a change since the popup was built.
    const QLocale locale = datePickerLocale();
    m_calendar->setLocale(locale);
    m_calendar->setLayoutDirection(locale.textDirection());
    // Set before the selection, because the calendar keeps its selected date within this range.
    m_calendar->setDateRange(firstDate(), lastDate());
    // Parses the shown format, day first. An empty field gives an invalid date, and the calendar
    // then opens on the current day.
    const QDate current = QDate::fromString(m_edit->text(), QStringLiteral("dd/MM/yyyy"));
    m_calendar->setSelectedDate(current.isValid() ? current : datePickerNow().date());
    // Sized before the position is worked out, since that calculation is given the popup.
    m_popup->adjustSize();
    m_popup->move(datePopupPosition(m_edit, m_popup));
    m_popup->show();
    return m_calendar;
}

// Turns the picker's year-first text into the day-first form: day 5 of month 3 is shown starting
// with "05/03/". An invalid text changes nothing and notifies nobody.
void DateTimeField::choose(const QString &pickedIsoDate)
{
    const QDate date = QDate::fromString(pickedIsoDate, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return;
    m_edit->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
    if (m_onChange)
        m_onChange(QDateTime(date, QTime(0, 0), Qt::LocalTime));
    // Emitted last, so a listener finds the new text in place and `m_onChange` already run.
    emit pickerClosed();
}

// This and the builders below return widgets without a parent; the caller owns them until a layout
// or parent takes them over.
DefaultInput *makeDefaultInput(bool numberInput)
{
    return new DefaultInput(numberInput);
}

FilterInputDecoration *getFilterInputDecoration(QWidget *child, const QString &label)
{
    return new FilterInputDecoration(child, label);
}

DateTimeField *getDateTimeWidget(const QString &hint, DateTimeField::OnChange onChange,
                                 std::optional<int> fontSize)
{
    return new DateTimeField(hint, std::move(onChange), fontSize.value_or(14));
}

} // namespace widget
