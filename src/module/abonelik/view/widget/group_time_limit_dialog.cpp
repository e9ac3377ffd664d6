/*
 * Builds two overlay dialogs: a settings dialog for a group's daily time windows, and a small time
 * picker that its time boxes open. The settings dialog holds no copy of the values. Its switches,
 * checkboxes and picked times go straight to the notifier, and the notifier's change signal runs
 * refresh(), which reads formData again and sets the widgets from it. The widgets must all be
 * built before the first refresh(), since it uses them without null checks. Both dialogs open
 * without blocking, so results arrive through callbacks and not as return values.
 */
#include "module/abonelik/view/widget/group_time_limit_dialog.h"

#include "core/i18n/lang.h"
#include "module/abonelik/model/group_time_limits.h"
#include "module/abonelik/notifier/packet_group_notifier.h"
#include "module/abonelik/view/widget/on_off_switch.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;

namespace timelimitdialog {

// Where the picker opens when a window has no time key at all (a default object has the empty
// text instead, which opens it at the current time of day).
const QString kDefaultStart = QStringLiteral("08:00");
const QString kDefaultExpiry = QStringLiteral("22:00");

// The #AARRGGBB form puts alpha first and is accepted by Qt style sheets; the plain name() would
// drop the alpha. Black at 0.55 opacity becomes "#8c000000".
QString css(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

// A scheme whose onSurface is not valid gives black, so callers can count on a valid colour.
QColor textColor()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    return colors.onSurface.isValid() ? colors.onSurface : QColor(Qt::black);
}

// Derived from textColor(), so it follows the theme and shares the black fallback; only the
// opacity differs.
QColor mutedColor()
{
    QColor color = textColor();
    color.setAlphaF(0.55);
    return color;
}

// The colour goes in through the style sheet and the transparent background lets a tinted card
// show through. Wrapping is on for every label made here, so a caller that needs a single line
// must turn it off afterwards.
QLabel *textLabel(const QString &text, int pixelSize, int weight, const QColor &color,
                  QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(widget::style::font(pixelSize, weight));
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(css(color)));
    label->setWordWrap(true);
    return label;
}

// The parent must not be null: its device pixel ratio decides the pixmap's resolution, which keeps
// the icon sharp on scaled screens. The label is 4 pixels larger than the icon each way, so a 26
// pixel icon takes a fixed 30 by 30 box.
QLabel *iconLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setFixedSize(size + 4, size + 4);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

//! A rounded, outlined card; `tinted` fills it with a light shade of the primary colour.
QFrame *cardFrame(const QString &name, bool tinted, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *frame = new QFrame(parent);
    // The name is also the selector in the style sheet below. QLabel derives from QFrame, so
    // without "#name" the border and fill would also be drawn around the labels inside the card.
    frame->setObjectName(name);
    QColor fill = colors.primary;
    fill.setAlphaF(0.06);
    QColor border = colors.outlineOrFallback();
    border.setAlphaF(0.25);
    frame->setStyleSheet(
        QStringLiteral("QFrame#%1{border:1px solid %2;border-radius:12px;"
                       "background:%3;}")
            .arg(name, css(border), tinted ? css(fill) : QStringLiteral("transparent")));
    return frame;
}

//! The text of a key of `object`; the empty text when absent or not a text.
QString textOf(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString();
}

//! The stored time a picker starts from: the key's text, or `fallback` when the key is absent.
QString storedTimeOr(const QJsonObject &object, const QString &key, const QString &fallback)
{
    // The test is for presence, not for content. A key that holds the empty text returns the empty
    // text and not the fallback, which leaves the choice of opening time to the caller's second
    // fallback in askTime().
    return object.contains(key) ? textOf(object, key) : fallback;
}

//! The window the dialogs are measured against: the application window under any dialogs.
QWidget *measureWindow(QWidget *parent)
{
    QWidget *window = parent ? parent->window() : nullptr;
    // Climbs one dialog per turn, so a dialog opened from another dialog still ends at the window
    // beneath both. It stops at a dialog that has no parent and returns that dialog; a null parent
    // gives null.
    while (window && qobject_cast<QDialog *>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

} // namespace timelimitdialog

// ---- time picker ------------------------------------------------------------------------------

TimePickerDialog::TimePickerDialog(QWidget *window, const QTime &start)
    : core::OverlayDialog(window, true)
    , m_time(new QTimeEdit(card()))
    , m_confirm(new QPushButton(Lang::txt(QStringLiteral("tamam")), card()))
    , m_cancel(new QPushButton(Lang::txt(QStringLiteral("iptal")), card()))
{
    setObjectName(QStringLiteral("groupTimePicker"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *content = new QWidget(card());
    content->setMinimumWidth(260);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    column->addWidget(timelimitdialog::textLabel(Lang::txt(QStringLiteral("saat_secin")), 16, 600,
                                                 timelimitdialog::textColor(), content));
    // The display format fixes the 24-hour clock; the locale would otherwise decide.
    m_time->setParent(content);
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    // Set after the format, and only the starting value: the time handed on is read from the
    // editor when the dialog is accepted.
    m_time->setTime(start);
    m_time->setFont(widget::style::font(28, 500));
    m_time->setAlignment(Qt::AlignCenter);
    m_time->setMinimumHeight(56);
    // With wrapping, stepping up from the last hour goes on to 00 instead of stopping at 23.
    m_time->setWrapping(true);
    // Keeps the hours to the left of the minutes when the rest of the interface runs right to
    // left.
    m_time->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(m_time);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // The initialiser list made both buttons children of the card; they move to the content
    // widget, whose layout places them.
    m_cancel->setParent(content);
    m_confirm->setParent(content);
    m_cancel->setObjectName(QStringLiteral("timePickerCancel"));
    m_confirm->setObjectName(QStringLiteral("timePickerConfirm"));
    m_cancel->setMinimumHeight(38);
    m_confirm->setMinimumHeight(38);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_confirm->setCursor(Qt::PointingHandCursor);
    m_confirm->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                       "border-radius:8px;padding:0 18px;font-weight:600;}")
            .arg(timelimitdialog::css(colors.primary),
                 timelimitdialog::css(colors.onPrimary.isValid() ? colors.onPrimary
                                                                 : QColor(Qt::white))));
    // The pattern uses %1 twice, and a single arg() replaces both, so text and border share the
    // primary colour.
    m_cancel->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;"
                                           "border:1px solid %1;border-radius:8px;"
                                           "padding:0 18px;}")
                                .arg(timelimitdialog::css(colors.primary)));
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    cardLayout()->addWidget(content);
    setCardMaximumSize(QSize(320, 260));
    // accept() emits the accepted signal that pick() listens to. reject() does not, so cancelling
    // never reaches the caller's callback.
    connect(m_confirm, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Lets the user type or step the time at once, without clicking into the field first.
    m_time->setFocus();
}

// Opens a picker and returns at once. `onChosen` gets the formatted time only if the user
// confirms, and may be empty. The picker deletes itself when closed, so a caller must not use the
// returned pointer after that unless it is guarded.
TimePickerDialog *TimePickerDialog::pick(QWidget *window, const QTime &start,
                                         std::function<void(const QString &)> onChosen)
{
    auto *picker = new TimePickerDialog(window, start);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // The callback is moved into the connection because this function has returned long before the
    // user confirms. The picker is still alive when it emits accepted, so its editor can be read
    // here.
    connect(picker, &QDialog::accepted, picker, [picker, onChosen = std::move(onChosen)] {
        if (onChosen)
            onChosen(formatPickerTime(picker->timeEdit()->time()));
    });
    picker->open();
    return picker;
}

// ---- settings dialog --------------------------------------------------------------------------

GroupTimeLimitDialog::GroupTimeLimitDialog(QWidget *window, PacketGroupNotifier *notifier)
    : core::OverlayDialog(window, true)
    , m_notifier(notifier)
    , m_window(timelimitdialog::measureWindow(window))
{
    setObjectName(QStringLiteral("groupTimeLimitDialog"));
    // When opened from another dialog, this one takes the place of the whole application window,
    // not just the area of the dialog under it. The position is mapped to global coordinates
    // because a top-level widget is placed on the screen.
    if (m_window && m_window != window)
        setGeometry(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));

    // Header: timer icon, title, close button.
    auto *header = new QWidget(card());
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 14, 12, 14);
    headerRow->setSpacing(10);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    headerRow->addWidget(
        timelimitdialog::iconLabel(QStringLiteral("timer"), colors.primary, 26, header));
    auto *title = timelimitdialog::textLabel(Lang::txt(QStringLiteral("zaman_limiti_ayarlari")), 18,
                                             600, timelimitdialog::textColor(), header);
    // Undoes the wrapping that textLabel() turns on, so the title stays on one line beside the
    // close button.
    title->setWordWrap(false);
    headerRow->addWidget(title, 1);
    m_close = new QToolButton(header);
    m_close->setObjectName(QStringLiteral("timeLimitClose"));
    m_close->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("close"), timelimitdialog::textColor(), 22));
    m_close->setIconSize(QSize(22, 22));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    // The button shows only an icon, so assistive tools need a name set by hand.
    m_close->setAccessibleName(Lang::txt(QStringLiteral("tamam")));
    headerRow->addWidget(m_close);
    cardLayout()->addWidget(header);
    auto *line = new QFrame(card());
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(
        QStringLiteral("color:%1;").arg(timelimitdialog::css(colors.outlineOrFallback())));
    cardLayout()->addWidget(line);

    // Body: the master switch, the every-day card and the seven day cards.
    auto *scroll = new QScrollArea(card());
    scroll->setObjectName(QStringLiteral("timeLimitScroll"));
    // The body follows the viewport's width, which lets the day grid choose its columns again when
    // the window changes. Sideways scrolling is therefore switched off and only the height
    // scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("timeLimitBody"));
    // Selected by object name so that the rule stays on the body and does not pass down to the
    // cards and buttons inside it.
    body->setStyleSheet(QStringLiteral("#timeLimitBody{background:transparent;}"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    column->addWidget(buildMasterRow(body));
    auto *heading = timelimitdialog::textLabel(Lang::txt(QStringLiteral("gunluk_zaman_ayarlari")),
                                               16, 600, timelimitdialog::textColor(), body);
    column->addSpacing(4);
    column->addWidget(heading);
    column->addWidget(buildAllDaysCard(body));
    auto *days = new QWidget(body);
    auto *grid = new widget::ResponsiveGridLayout(days);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(12, 12);
    // The index picks the day's key and its slot in m_days alike. Spans are out of twelve columns:
    // 12 puts one card in a row, 6 puts two, and 4 puts three, so at the widest setting the seven
    // cards fall into rows of 3, 3 and 1.
    for (int index = 0; index < 7; ++index)
        grid->addWidget(buildDayCard(index, days), widget::GridSpan{.xs = 12, .md = 6, .xl = 4});
    column->addWidget(days);
    // Takes up spare height, so short content stays at the top instead of being spread out.
    column->addStretch(1);
    scroll->setWidget(body);
    // Only the scroll area has a stretch factor, so it absorbs the free height while header and
    // footer keep theirs.
    cardLayout()->addWidget(scroll, 1);

    // Footer: "tamam" closes; the changes are in the form already.
    auto *footer = new QWidget(card());
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(20, 10, 20, 16);
    footerRow->addStretch(1);
    m_done = new QPushButton(Lang::txt(QStringLiteral("tamam")), footer);
    m_done->setObjectName(QStringLiteral("timeLimitDone"));
    m_done->setMinimumSize(140, 42);
    m_done->setCursor(Qt::PointingHandCursor);
    m_done->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                       "border-radius:8px;padding:0 24px;font-weight:600;}")
            .arg(timelimitdialog::css(colors.primary),
                 timelimitdialog::css(colors.onPrimary.isValid() ? colors.onPrimary
                                                                 : QColor(Qt::white))));
    footerRow->addWidget(m_done);
    cardLayout()->addWidget(footer);

    // Both buttons accept, as there is nothing to discard: each edit has already been handed to
    // the notifier.
    connect(m_done, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_close, &QToolButton::clicked, this, [this] { accept(); });
    if (m_notifier)
        connect(m_notifier, &core::ChangeNotifier::changed, this, [this] { refresh(); });
    // The order matters: the card gets its size first, then refresh() fills widgets that the build
    // methods above must already have created. Without this call the switches would show their
    // construction defaults until the first change signal.
    fitToWindow();
    refresh();
}

QWidget *GroupTimeLimitDialog::buildMasterRow(QWidget *parent)
{
    QFrame *row = timelimitdialog::cardFrame(QStringLiteral("timeLimitMaster"), true, parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(timelimitdialog::iconLabel(QStringLiteral("toggle_on"),
                                                 tmpl::getColors().primary, 28, row));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(timelimitdialog::textLabel(Lang::txt(QStringLiteral("zaman_limiti_aktif")), 15,
                                                600, timelimitdialog::textColor(), row));
    texts->addWidget(
        timelimitdialog::textLabel(Lang::txt(QStringLiteral("zaman_limiti_master_aciklama")), 13,
                                   400, timelimitdialog::mutedColor(), row));
    layout->addLayout(texts, 1);
    // The starting state is a placeholder that refresh() replaces before the constructor ends.
    m_master = new OnOffSwitch(
        true,
        [this](bool on) {
            // Only the notifier is told. The form's other widgets follow when its change signal
            // runs refresh().
            if (m_notifier)
                m_notifier->setPasslimitEnable(on);
        },
        row);
    m_master->setObjectName(QStringLiteral("timeLimitMasterSwitch"));
    layout->addWidget(m_master, 0, Qt::AlignVCenter);
    return row;
}

// Makes the button without text or border style; refresh() sets both, as they depend on whether a
// time is stored.
QPushButton *GroupTimeLimitDialog::timeBox(const QString &iconName, QWidget *parent)
{
    auto *box = new QPushButton(parent);
    box->setIcon(tmpl::MaterialIcon::icon(iconName, tmpl::getColors().primary, 20));
    box->setIconSize(QSize(20, 20));
    box->setMinimumHeight(40);
    box->setMinimumWidth(110);
    box->setCursor(Qt::PointingHandCursor);
    // Equal expanding policies let the start and expiry boxes share the width of their row.
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setFont(widget::style::font(15, 500));
    return box;
}

QWidget *GroupTimeLimitDialog::buildAllDaysCard(QWidget *parent)
{
    QFrame *frame = timelimitdialog::cardFrame(QStringLiteral("timeLimitAllDays"), false, parent);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(timelimitdialog::iconLabel(QStringLiteral("calendar_today"),
                                              tmpl::getColors().primary, 22, frame));
    top->addWidget(timelimitdialog::textLabel(Lang::txt(QStringLiteral("her_gun")), 15, 600,
                                              timelimitdialog::textColor(), frame),
                   1);
    m_allDays = new OnOffSwitch(
        false,
        [this](bool on) {
            if (m_notifier)
                m_notifier->setAllDaysActive(on);
        },
        frame);
    m_allDays->setObjectName(QStringLiteral("timeLimitAllDaysSwitch"));
    top->addWidget(m_allDays);
    column->addLayout(top);

    // Everything below the heading row lives in this one widget, so refresh() can show or hide it
    // with a single call.
    m_allDetails = new QWidget(frame);
    auto *details = new QVBoxLayout(m_allDetails);
    details->setContentsMargins(0, 4, 0, 0);
    details->setSpacing(8);
    details->addWidget(timelimitdialog::textLabel(
        Lang::txt(QStringLiteral("tum_gunlere_uygulanacak_zaman_araligi")), 13, 500,
        timelimitdialog::textColor(), m_allDetails));
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(10);
    m_allStart = timeBox(QStringLiteral("access_time"), m_allDetails);
    m_allStart->setObjectName(QStringLiteral("timeLimitAllStart"));
    m_allExpiry = timeBox(QStringLiteral("access_time_filled"), m_allDetails);
    m_allExpiry->setObjectName(QStringLiteral("timeLimitAllExpiry"));
    boxes->addWidget(m_allStart);
    boxes->addWidget(m_allExpiry);
    details->addLayout(boxes);
    details->addWidget(timelimitdialog::textLabel(
        Lang::txt(QStringLiteral("her_gun_secenegi_tum_gunleri_ayni_saatlere_ayarlar")), 12, 400,
        timelimitdialog::mutedColor(), m_allDetails));
    column->addWidget(m_allDetails);

    // Reads the notifier's form anew at each call, so a handler sees the values of that moment and
    // not those from when the card was built. A missing level turns into an empty object, as does
    // a missing notifier, so callers need no checks.
    const auto all = [this] {
        return m_notifier ? m_notifier->formData.value(grouplimit::kPasslimit)
                                .toObject()
                                .value(grouplimit::kAll)
                                .toObject()
                          : QJsonObject();
    };
    // The default time only sets where the picker opens; it is not stored unless the user confirms
    // it.
    connect(m_allStart, &QPushButton::clicked, this, [this, all] {
        askTime(timelimitdialog::storedTimeOr(all(), grouplimit::kStart,
                                              timelimitdialog::kDefaultStart),
                QTime::currentTime(), [this, all](const QString &chosen) {
                    // Start and expiry are applied as a pair, so the untouched one is read back
                    // from the form. With 09:00 to 18:00 stored, choosing 10:00 passes "10:00" and
                    // "18:00". If no expiry is stored, the empty text is passed and not the 22:00
                    // default.
                    if (m_notifier)
                        m_notifier->applyTimeToAllDays(
                            chosen, timelimitdialog::textOf(all(), grouplimit::kExpiry));
                });
    });
    // Mirror of the start box: the chosen text goes second and the stored start is kept as the
    // first argument.
    connect(m_allExpiry, &QPushButton::clicked, this, [this, all] {
        askTime(timelimitdialog::storedTimeOr(all(), grouplimit::kExpiry,
                                              timelimitdialog::kDefaultExpiry),
                QTime::currentTime(), [this, all](const QString &chosen) {
                    if (m_notifier)
                        m_notifier->applyTimeToAllDays(
                            timelimitdialog::textOf(all(), grouplimit::kStart), chosen);
                });
    });
    return frame;
}

QWidget *GroupTimeLimitDialog::buildDayCard(int index, QWidget *parent)
{
    // `index` must lie within both the list of day keys and m_days, and refresh() relies on the
    // same pairing to find the day's values.
    const QString dayKey = groupDayKeys().at(index);
    // A reference, so the widgets made below are recorded in the member itself for refresh() to
    // use.
    DayCard &day = m_days[index];
    // The day key makes the object name distinct, and with it the card's style selector.
    QFrame *frame =
        timelimitdialog::cardFrame(QStringLiteral("timeLimitDay_") + dayKey, false, parent);
    day.card = frame;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *badge = new QLabel(Lang::txt(getDayShort(dayKey)), frame);
    badge->setAlignment(Qt::AlignCenter);
    badge->setMinimumSize(42, 28);
    badge->setFont(widget::style::font(12, 700));
    badge->setStyleSheet(
        QStringLiteral("background:%1;color:%2;border-radius:6px;padding:0 6px;")
            .arg(timelimitdialog::css(colors.primary),
                 timelimitdialog::css(colors.onPrimary.isValid() ? colors.onPrimary
                                                                 : QColor(Qt::white))));
    top->addWidget(badge);
    top->addWidget(timelimitdialog::textLabel(Lang::txt(getDayName(dayKey)), 15, 600,
                                              timelimitdialog::textColor(), frame),
                   1);
    // The day's counterpart of the reader in the every-day card. It captures the key by value,
    // since the handlers holding it outlive this method.
    const auto stored = [this, dayKey] {
        return m_notifier ? m_notifier->formData.value(grouplimit::kPasslimit)
                                .toObject()
                                .value(dayKey)
                                .toObject()
                          : QJsonObject();
    };
    day.status = new OnOffSwitch(
        false,
        [this, dayKey, stored](bool on) {
            if (!m_notifier)
                return;
            // updateDayTimeLimit() takes the whole day at once, so each handler of this card reads
            // the stored values and changes just its own. Switching on a day with nothing stored
            // passes two empty times, on, and not blocked.
            const QJsonObject values = stored();
            m_notifier->updateDayTimeLimit(dayKey,
                                           timelimitdialog::textOf(values, grouplimit::kStart),
                                           timelimitdialog::textOf(values, grouplimit::kExpiry), on,
                                           values.value(grouplimit::kBlock).toBool(false));
        },
        frame);
    day.status->setObjectName(QStringLiteral("timeLimitDaySwitch_") + dayKey);
    top->addWidget(day.status);
    column->addLayout(top);

    // Holds what a switched-off day hides: both time boxes and the checkbox.
    day.details = new QWidget(frame);
    auto *details = new QVBoxLayout(day.details);
    details->setContentsMargins(0, 2, 0, 0);
    details->setSpacing(6);
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(10);
    day.start = timeBox(QStringLiteral("access_time"), day.details);
    day.expiry = timeBox(QStringLiteral("access_time_filled"), day.details);
    boxes->addWidget(day.start);
    boxes->addWidget(day.expiry);
    details->addLayout(boxes);
    // Changes the block flag alone; the day's status and times are passed back as stored.
    day.block = new widget::SCheckbox(
        [this, dayKey, stored](bool on) {
            if (!m_notifier)
                return;
            const QJsonObject values = stored();
            m_notifier->updateDayTimeLimit(dayKey,
                                           timelimitdialog::textOf(values, grouplimit::kStart),
                                           timelimitdialog::textOf(values, grouplimit::kExpiry),
                                           values.value(grouplimit::kStatus).toBool(false), on);
        },
        false, {.label = Lang::txt(QStringLiteral("bu_gun_erisimi_engelle")), .expandLabel = true},
        day.details);
    details->addWidget(day.block);
    column->addWidget(day.details);
    // Cards of a grid row share its height; a closed day keeps its heading at the top.
    column->addStretch(1);

    connect(day.start, &QPushButton::clicked, this, [this, dayKey, stored] {
        askTime(timelimitdialog::storedTimeOr(stored(), grouplimit::kStart,
                                              timelimitdialog::kDefaultStart),
                QTime::currentTime(), [this, dayKey, stored](const QString &chosen) {
                    if (!m_notifier)
                        return;
                    // Read again after the choice, not when the picker opened, so a change made to
                    // the form in the meantime is not overwritten with old values.
                    const QJsonObject values = stored();
                    m_notifier->updateDayTimeLimit(
                        dayKey, chosen, timelimitdialog::textOf(values, grouplimit::kExpiry),
                        values.value(grouplimit::kStatus).toBool(false),
                        values.value(grouplimit::kBlock).toBool(false));
                });
    });
    // As for the start box, but the stored start is kept and the chosen text replaces the expiry.
    connect(day.expiry, &QPushButton::clicked, this, [this, dayKey, stored] {
        askTime(timelimitdialog::storedTimeOr(stored(), grouplimit::kExpiry,
                                              timelimitdialog::kDefaultExpiry),
                QTime::currentTime(), [this, dayKey, stored](const QString &chosen) {
                    if (!m_notifier)
                        return;
                    const QJsonObject values = stored();
                    m_notifier->updateDayTimeLimit(
                        dayKey, timelimitdialog::textOf(values, grouplimit::kStart), chosen,
                        values.value(grouplimit::kStatus).toBool(false),
                        values.value(grouplimit::kBlock).toBool(false));
                });
    });
    return frame;
}

void GroupTimeLimitDialog::askTime(const QString &stored, const QTime &fallback,
                                   std::function<void(const QString &)> onChosen)
{
    // One picker at a time; a closed one may still wait for its deletion.
    if (m_picker && m_picker->isVisible())
        return;
    // `stored` may be empty, which is why the caller also supplies a time to fall back on.
    const QTime start = pickerStartTime(stored, fallback);
    // Rebuilding the time from hour and minute drops the seconds, so 14:37:52 opens as 14:37:00.
    // Passing this dialog as the window puts the picker over it.
    m_picker =
        TimePickerDialog::pick(this, QTime(start.hour(), start.minute()), std::move(onChosen));
}

// The one place where stored values reach the widgets. It runs once at construction and again on
// every change signal, and it sets everything anew, so it does not matter which value changed.
void GroupTimeLimitDialog::refresh()
{
    const QJsonObject passlimit =
        m_notifier ? m_notifier->formData.value(grouplimit::kPasslimit).toObject() : QJsonObject();
    // Without an object the master switch shows on and everything else off.
    m_master->setOn(passlimit.value(grouplimit::kEnable).toBool(true));
    // Asked of the notifier and not worked out from the object above; it drives both the switch
    // and the visibility of the shared time boxes.
    const bool allOn = m_notifier && m_notifier->isAllDaysActive();
    m_allDays->setOn(allOn);
    m_allDetails->setVisible(allOn);
    // An empty time shows the translated placeholder at 0.45 opacity, while "08:00" shows as it is
    // in the full text colour. The style is set on each call because the colour has to change back
    // once a time is stored.
    const auto showTime = [](QPushButton *box, const QString &time, const QString &placeholderKey) {
        const bool empty = time.isEmpty();
        box->setText(empty ? Lang::txt(placeholderKey) : time);
        QColor color = timelimitdialog::textColor();
        if (empty)
            color.setAlphaF(0.45);
        box->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:8px;"
                                          "padding:0 10px;color:%2;background:transparent;"
                                          "text-align:center;}")
                               .arg(timelimitdialog::css(tmpl::getColors().outlineOrFallback()),
                                    timelimitdialog::css(color)));
    };
    const QJsonObject all = passlimit.value(grouplimit::kAll).toObject();
    showTime(m_allStart, timelimitdialog::textOf(all, grouplimit::kStart),
             QStringLiteral("baslangic"));
    showTime(m_allExpiry, timelimitdialog::textOf(all, grouplimit::kExpiry),
             QStringLiteral("bitis"));
    // A day missing from the form gives an empty object, so it shows as off, unblocked and with
    // placeholders. Only the day's own status opens its details here; the master and every-day
    // switches neither hide nor disable the day cards.
    for (int index = 0; index < 7; ++index) {
        const QJsonObject values = passlimit.value(groupDayKeys().at(index)).toObject();
        const DayCard &day = m_days.at(index);
        const bool on = values.value(grouplimit::kStatus).toBool(false);
        day.status->setOn(on);
        day.details->setVisible(on);
        showTime(day.start, timelimitdialog::textOf(values, grouplimit::kStart),
                 QStringLiteral("baslangic"));
        showTime(day.expiry, timelimitdialog::textOf(values, grouplimit::kExpiry),
                 QStringLiteral("bitis"));
        // Set even while the details are hidden, so the checkbox is already right when the day is
        // switched on.
        day.block->setValue(values.value(grouplimit::kBlock).toBool(false));
    }
}

// Gives the card 90% of the window's width and 80% of its height, whatever it contains; longer
// content scrolls. A 1280 by 800 window gives a card of 1152 by 640. Without a window to measure,
// the dialog's own size is used.
void GroupTimeLimitDialog::fitToWindow()
{
    const QSize windowSize = m_window ? m_window->size() : size();
    const QSize target(int(windowSize.width() * 0.9), int(windowSize.height() * 0.8));
    setCardMaximumSize(target);
    // Minimum and maximum are now the same size, which keeps the layout from shrinking or growing
    // the card to fit its content.
    card()->setMinimumSize(target);
    card()->resize(target);
    // Centred in the dialog itself, not in the measured window. In a 1280 by 800 dialog the card
    // above lands at 64, 80.
    card()->move((width() - target.width()) / 2, (height() - target.height()) / 2);
}

void GroupTimeLimitDialog::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first, so the card size and position set afterwards are the
    // ones that remain.
    core::OverlayDialog::resizeEvent(event);
    fitToWindow();
}

// Does nothing without a notifier. Otherwise it returns as soon as the dialog is open, and edits
// show up in the notifier's form while the user works.
void showTimeLimitSettingsDialog(PacketGroupNotifier *notifier, QWidget *parent)
{
    if (!notifier)
        return;
    // A null parent is allowed and gives a dialog without a window, which then measures against
    // its own size.
    QWidget *window = parent ? parent->window() : nullptr;
    auto *dialog = new GroupTimeLimitDialog(window, notifier);
    // Nobody keeps the pointer, so the dialog has to free itself when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace abonelik
