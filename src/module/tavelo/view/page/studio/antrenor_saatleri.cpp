/*
 * Shows and edits the weekly hours of one trainer at a time, with day columns of hour cards and
 * dialogs to add, change, delete or copy hours. The page holds the state: chosen branch and
 * trainer, hours cached by trainer id, selected hour ids and a busy counter. Code changes that
 * state first and then calls showAll, which redraws from it. Dialogs and bulk runs are static
 * coroutines in HoursRun that hold the page in a QPointer and test it after an await. A bulk run
 * sends its requests one by one, reloads the hours and then shows a summary.
 */
#include "module/tavelo/view/page/studio/antrenor_saatleri.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/tavelo/tavelo_constants.h"
#include "module/tavelo/view/widget/tavelo_colours.h"
#include "page/awaited_save.h"
#include "page/framed_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

Q_LOGGING_CATEGORY(lcSaat, "stravon.tavelo.saatler")

namespace tavelo {

using core::Lang;

namespace {

// Looks up a text by a key given as a plain literal. The key is read as Latin-1, so keys have to
// stay within that range; the translated result may hold any character.
QString T(const char *key)
{
    return Lang::txt(QString::fromLatin1(key));
}

// A duration in the user's language ("1sa 30dk" in Turkish).
QString shownDuration(int minutes)
{
    return durationText(minutes, T("saat_birim_sa"), T("saat_birim_dk"));
}

// Goes through QVariant so that an id sent as a number and one sent as text both come out as text.
// A record without the field gives an empty string, which the request code below reads as "no id
// yet".
QString idOf(const QJsonObject &record)
{
    return record.value(QLatin1String("objectId")).toVariant().toString();
}

// Writes the colour as #AARRGGBB, the form in which a style sheet keeps the alpha: half
// transparent black becomes #80000000. The plain #RRGGBB form would turn the faint tints made with
// withOpacity into solid colours.
QString css(const QColor &colour)
{
    return colour.name(QColor::HexArgb);
}

// The failed tone leaves the switch and shares the last return, so a value outside the three named
// ones also shows as an error and the function returns on each path.
QColor toneColour(OzetTonu tone)
{
    switch (tone) {
    case OzetTonu::success:
        return widget::Template::toastColor(QStringLiteral("success"));
    case OzetTonu::partial:
        return colour::orange;
    case OzetTonu::failed:
        break;
    }
    return widget::Template::toastColor(QStringLiteral("error"));
}

void logTrainerCount(qsizetype count)
{
    qCInfo(lcSaat).noquote() << "Antrenörler yüklendi:" << count;
}

void logBranchFailure(const std::exception &error)
{
    qCWarning(lcSaat) << "Şube listesi yüklenemedi:" << error.what();
}

// An ApiException carries its own message, which is preferred here. Other exceptions have just
// what(), whose bytes are read as UTF-8 so that non-English letters survive.
QString failureText(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const core::ApiException *>(&error))
        return api->message();
    return QString::fromUtf8(error.what());
}

QToolButton *miniAction(const QColor &given, const QString &icon, const QString &label,
                        QWidget *parent)
{
    // On its own faint tint over the page: a dark primary is lightened there until it reads.
    const QColor colour =
        tmpl::legibleOn(given, tmpl::flattened(widget::style::withOpacity(given, 0.10),
                                               QGuiApplication::palette().color(QPalette::Window)));
    // The adapted colour, not the given one, feeds the icon, the text and the three tints below,
    // so they stay matched after the lightening. The button belongs to `parent`; the caller still
    // has to name and connect it.
    auto *button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(tmpl::MaterialIcon::icon(icon, colour, 16));
    button->setIconSize(QSize(16, 16));
    button->setText(label);
    button->setCursor(Qt::PointingHandCursor);
    // The fill is 10 %, the border 32 % and the disabled text 45 % of the same colour. The four
    // values go into one arg call in the order of %1 to %4.
    button->setStyleSheet(
        QStringLiteral("QToolButton{color:%1;background:%2;border:1px solid %3;border-radius:8px;"
                       "padding:6px 10px;font-size:12px;font-weight:700;}"
                       "QToolButton:disabled{color:%4;}")
            .arg(css(colour), css(widget::style::withOpacity(colour, 0.10)),
                 css(widget::style::withOpacity(colour, 0.32)),
                 css(widget::style::withOpacity(colour, 0.45))));
    return button;
}

// Gives the label its look only; the caller sets the text afterwards. Plain text format keeps a
// text with angle brackets from being read as markup. The icon name is stored as a property and
// not drawn here, whereas iconPill puts a real icon in front.
QLabel *pill(const QString &icon, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border-radius:10px;"
                                        "padding:4px 10px;font-size:12px;font-weight:700;}")
                             .arg(css(colour), css(widget::style::withOpacity(colour, 0.12))));
    label->setProperty("pillIcon", icon);
    return label;
}

// A pill with its icon in front.
QWidget *iconPill(const QString &icon, const QColor &colour, QLabel **text, QWidget *parent)
{
    // The text label is created empty and handed back through `text`, so the caller can fill it on
    // later redraws. The box owns it, so the pointer is valid just as long as the box lives.
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("statPill"));
    // Lets the plain widget paint the background of its style sheet. The sheet selects by object
    // name, which keeps the tint from spreading to the icon and text inside the box.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#statPill{background:%1;border-radius:12px;}")
                           .arg(css(widget::style::withOpacity(colour, 0.12))));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    row->addWidget(widget::iconLabel(icon, colour, 16, box));
    *text = widget::textLabel(QString(), 12, true, colour, box);
    row->addWidget(*text);
    return box;
}

// The small icon button of an hour card: a 14 px icon on a rounded background.
QToolButton *iconHoverButton(const QString &icon, const QColor &background, const QColor &colour,
                             QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(tmpl::MaterialIcon::icon(icon, colour, 14));
    button->setIconSize(QSize(14, 14));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QToolButton{background:%1;border:none;border-radius:6px;padding:5px 8px;}"
                       "QToolButton:hover{background:%2;}")
            .arg(css(background), css(widget::style::withOpacity(colour, 0.18))));
    return button;
}

// A flat button that looks like coloured text. An empty icon name leaves the icon out, as the
// cancel button does; the disabled state uses the same colour at 40 %.
QPushButton *textButton(const QString &text, const QString &icon, const QColor &colour,
                        QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    if (!icon.isEmpty())
        button->setIcon(tmpl::MaterialIcon::icon(icon, colour, 18));
    button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:6px 10px;"
                                         "font-size:13px;font-weight:600;}"
                                         "QPushButton:disabled{color:%2;}")
                              .arg(css(colour), css(widget::style::withOpacity(colour, 0.4))));
    return button;
}

// ---------------------------------------------------------------------------------------------
// The dialog kit: the framed dialog, the day chips and the time range.

core::FramedDialog *framedOf(core::Context context)
{
    // Starts with the context itself and climbs the QObject parents until a framed dialog is met.
    // A null context skips the loop and gives null, as does a widget that stands in no such
    // dialog.
    for (QObject *object = context; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::FramedDialog *>(object))
            return dialog;
    }
    return nullptr;
}

// Closes the dialog around `context` and hands `value` to whoever awaits openDialog. Without a
// dialog around it, nothing happens.
void closeDialog(core::Context context, QVariant value)
{
    if (core::FramedDialog *dialog = framedOf(context))
        dialog->closeWith(std::move(value));
}

// What differs between the dialogs here. Callers use named initialisers and leave out what they
// don't change, so a plain dialog is 460 wide and not in the danger style.
struct Frame
{
    QString title;
    QString icon;
    bool danger = false;
    int width = 460;
};

core::DialogOptions frameOptions(const Frame &frame)
{
    core::DialogOptions options;
    options.title = frame.title;
    options.titleIcon = tmpl::MaterialIcon::icon(frame.icon, Qt::white, 24);
    // The danger mode marks the two deletion dialogs; the add, edit and copy dialogs use the
    // standard one.
    options.mode = frame.danger ? core::DialogMode::danger : core::DialogMode::standard;
    options.constraints = QSize(frame.width, 720);
    options.autoSize = true;
    options.footerStyle = core::DialogHeaderStyle::minimal;
    return options;
}

// The footer: the actions right-aligned, 8 apart.
QWidget *footerRow(const QList<QWidget *> &actions, QWidget *parent = nullptr)
{
    auto *footer = new QWidget(parent);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(8);
    // The stretch comes first and takes up the spare width, which pushes the buttons to the
    // trailing edge.
    row->addStretch(1);
    for (QWidget *action : actions) {
        // cancelButton and actionButton build their buttons without a parent, so the footer takes
        // ownership here and they go away together with it.
        action->setParent(footer);
        row->addWidget(action);
    }
    return footer;
}

// Closes with false. The dialogs that wait for an answer go on only for a true value, so
// cancelling ends them without a request.
QPushButton *cancelButton(core::Context context)
{
    auto *cancel = textButton(T("iptal"), QString(), tmpl::getColors().onSurface, nullptr);
    cancel->setObjectName(QStringLiteral("saatIptal"));
    QObject::connect(cancel, &QPushButton::clicked, cancel,
                     [context] { closeDialog(context, false); });
    return cancel;
}

// Builds a footer button of fixed size, 150 by 42, without a parent; footerRow adopts it. `icon`
// is a code point of the icon font, and without a `colour` the button keeps its own default
// background.
widget::SButton *actionButton(const QString &text, char32_t icon, const char *name,
                              std::function<void()> onTap, std::optional<QColor> colour = {})
{
    widget::SButton::Options options;
    options.onTab = std::move(onTap);
    options.width = 150;
    options.height = 42;
    options.iconData = widget::IconData{icon};
    if (colour)
        options.bgColor = colour;
    auto *button = new widget::SButton(text, options);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The body of a dialog of at most `width`: it takes that width where the window has room.
QWidget *body(int width)
{
    auto *box = new QWidget;
    const QWidget *window = core::Manager::mainContext();
    // Works out the width from the window: with `width` 460 in a window 1200 wide the body asks
    // for 460 - 16 = 444, in a window 400 wide for 400 - 48 - 16 = 336. Without a main window the
    // wanted width stands.
    box->setMinimumWidth(std::min(width, window ? window->width() - 48 : width) - 16);
    // Has to stay a QVBoxLayout: the dialog builders fetch it back with a static_cast from
    // layout(), which would not notice another type.
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(10);
    column->setAlignment(Qt::AlignTop);
    return box;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    return widget::textLabel(text, 13, true, tmpl::getColors().onSurface, parent);
}

// A selected chip is filled with the primary colour even when `plain` is set; `plain` matters only
// for an unselected one, which then stays transparent. The state is also kept in the "selected"
// property.
QPushButton *chip(const QString &label, bool selected, bool plain, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("selected", selected);
    const QString fill = selected ? css(colors.primary)
                         : plain  ? QStringLiteral("transparent")
                                  : css(colors.surface);
    const QString border =
        selected ? css(colors.primary) : css(widget::style::withOpacity(colors.outline, 0.4));
    const QString text = selected ? css(colors.onPrimary) : css(colors.onSurface);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;border:1px solid %2;color:%3;"
                       "border-radius:14px;padding:6px 12px;font-size:12px;"
                       "font-weight:%4;}")
            .arg(fill, border, text, selected ? QStringLiteral("700") : QStringLiteral("500")));
    return button;
}

// The day chips: with multiple choice "Tümü", "Hafta İçi" and "Hafta Sonu" come first. A tap
// hands the new choice to `onChange`, which redraws the dialog.
QWidget *dayChips(const QList<HaftaGunu> &rows, const QList<int> &chosen, bool multiple,
                  std::function<void(QList<int>)> onChange, const QString &name)
{
    // The chips remember `chosen` as it was when they were built and work out the next choice from
    // that copy. The caller therefore has to redraw after a tap, or the next tap would start from
    // the old choice. An empty `onChange` would throw on the first tap.
    auto *box = new QWidget;
    box->setObjectName(name);
    auto *flow = new widget::FlowLayout(box, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    // The days on offer, which need not be the whole week: the copy dialog leaves out its source
    // day.
    QList<int> listed;
    for (const HaftaGunu &row : rows)
        listed.append(row.dayNo);
    // Used within this function only, so capturing by reference is fine here. The slot it connects
    // outlives the function and for that reason copies `onChange` and `next`.
    auto add = [&](const QString &label, bool selected, bool plain, const char *objectName,
                   std::function<QList<int>()> next) {
        QPushButton *button = chip(label, selected, plain, box);
        button->setObjectName(QLatin1String(objectName));
        QObject::connect(button, &QPushButton::clicked, box,
                         [onChange, next] { onChange(next()); });
        flow->addWidget(button);
    };
    if (multiple) {
        // Compares counts, not contents, so `chosen` must hold distinct days out of `rows`. In the
        // copy dialog with a source picked, six days are listed and the chip lights up once six
        // are chosen.
        add(T("saat_tumu"), chosen.size() == listed.size(), false, "gunTumu",
            [chosen, listed] { return tappedAll(chosen, listed); });
        add(T("saat_hafta_ici"), false, true, "gunHaftaIci",
            [chosen] { return tappedWeekdays(chosen); });
        add(T("saat_hafta_sonu"), false, true, "gunHaftaSonu",
            [chosen] { return tappedWeekend(chosen); });
    }
    for (const HaftaGunu &row : rows) {
        const int day = row.dayNo;
        QPushButton *button = chip(weekdayShortName(day), chosen.contains(day), false, box);
        button->setObjectName(QStringLiteral("gun_%1").arg(day));
        // `multiple` goes along to tappedDay, which decides there whether the tapped day joins the
        // choice or takes its place.
        QObject::connect(button, &QPushButton::clicked, box, [onChange, chosen, day, multiple] {
            onChange(tappedDay(chosen, day, multiple));
        });
        flow->addWidget(button);
    }
    return box;
}

// The time field works on a QDateTime, so the time is set on a fixed day. That day has no meaning:
// timeBox reads back just the hour and the minute.
QDateTime asDateTime(Saat time)
{
    return QDateTime(QDate(1970, 1, 1), QTime(time.hour, time.minute), Qt::LocalTime);
}

// One time box: its label, a clock and the 24-hour time field ("--:--" while unset), which
// opens on its time or at 09:00.
QWidget *timeBox(const QString &label, std::optional<Saat> time, std::function<void(Saat)> onPick,
                 const QString &name, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("timeBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#timeBox{background:%1;border:1px solid %2;"
                                      "border-radius:10px;}")
                           .arg(css(widget::style::withOpacity(colors.primary, 0.04)),
                                css(widget::style::withOpacity(colors.primary, 0.30))));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);
    column->addWidget(widget::textLabel(label, 11, false,
                                        widget::style::withOpacity(colors.onSurface, 0.6), box));
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(widget::iconLabel(QStringLiteral("schedule"), colors.primary, 16, box));
    widget::SDateInput::Options options;
    options.type = QStringLiteral("time");
    // Without a time the field gets no start value and shows its "--:--" placeholder, so an unset
    // time can't be mistaken for 00:00.
    if (time)
        options.initalizedValue = asDateTime(*time);
    options.pickerStart = asDateTime({9, 0});
    options.width = 110;
    auto *input = new widget::SDateInput(
        [onPick](QDateTime value) {
            // Drops the date and the seconds; the form keeps hours and minutes alone.
            onPick({value.time().hour(), value.time().minute()});
        },
        options, box);
    input->setObjectName(name);
    if (QLineEdit *edit = input->lineEdit()) {
        edit->setPlaceholderText(QStringLiteral("--:--"));
        edit->setFont(widget::style::font(16, 700));
        // Keeps the digits of a time in the order 09:30 when the rest of the window runs from
        // right to left.
        edit->setLayoutDirection(Qt::LeftToRight);
        edit->setStyleSheet(QStringLiteral("QLineEdit{border:none;background:transparent;"
                                           "color:%1;padding:0 2px;}")
                                .arg(css(colors.primary)));
    }
    row->addWidget(input, 1);
    column->addLayout(row);
    return box;
}

// Puts the start box, an arrow and the end box in a row, with the two boxes sharing the width
// equally. It does not compare the two times; that is left to the forms that use it.
QWidget *timeRange(std::optional<Saat> start, std::optional<Saat> end,
                   std::function<void(Saat)> onStart, std::function<void(Saat)> onEnd)
{
    auto *range = new QWidget;
    auto *row = new QHBoxLayout(range);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(timeBox(T("saat_baslangic"), start, std::move(onStart),
                           QStringLiteral("saatBaslangic"), range),
                   1);
    // In a right-to-left layout the row is mirrored and the start box stands on the right, so the
    // arrow has to point left to lead from start to end.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    row->addWidget(
        widget::iconLabel(rtl ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"),
                          tmpl::getColors().primary, 18, range));
    row->addWidget(
        timeBox(T("saat_bitis"), end, std::move(onEnd), QStringLiteral("saatBitis"), range), 1);
    return range;
}

// The id of a choice is its number as decimal text, -30 becoming "-30", which is the form
// parsedChoice reads back. The rows are copied out at once, as the initializer list does not
// outlive the call.
QList<widget::SDropDownModel> choicesOf(std::initializer_list<std::pair<int, const char *>> rows)
{
    QList<widget::SDropDownModel> choices;
    for (const auto &[value, key] : rows)
        choices.append({QString::number(value), T(key)});
    return choices;
}

// Turns the picked id back into its number, negative ones included. Nothing picked or an id that
// is no number gives `fallback`, so the form is left with a usable value.
int parsedChoice(const std::optional<widget::SDropDownModel> &chosen, int fallback)
{
    if (!chosen)
        return fallback;
    bool ok = false;
    const int value = chosen->objectId.toInt(&ok, 10);
    return ok ? value : fallback;
}

//! A drop-down of minute choices under `name`: `chosen` gets the value picked (`fallback` when
//! none is, or it cannot be read).
widget::SDropDown *minuteChoice(std::initializer_list<std::pair<int, const char *>> rows,
                                int current, const QString &emptyLabel, const QString &name,
                                int fallback, std::function<void(int)> chosen)
{
    widget::SDropDown::Options options;
    options.emptyLabel = emptyLabel;
    auto *drop = new widget::SDropDown(
        choicesOf(rows),
        [chosen = std::move(chosen), fallback](std::optional<widget::SDropDownModel> picked) {
            chosen(parsedChoice(picked, fallback));
        },
        QString::number(current), options);
    // The drop-down has no parent yet; labelled() puts it into its half of the row and thereby
    // gives it an owner.
    drop->setObjectName(name);
    return drop;
}

// One half of a row of two drop-downs: its caption over the drop-down.
QWidget *labelled(const QString &text, QWidget *field)
{
    auto *half = new QWidget;
    auto *column = new QVBoxLayout(half);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(caption(text, half));
    // The drop-downs arrive without a parent, so the half takes them over and deletes them with
    // itself.
    field->setParent(half);
    column->addWidget(field);
    return half;
}

QWidget *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:%1;")
                            .arg(css(widget::style::withOpacity(tmpl::getColors().outline, 0.3))));
    return line;
}

// Shows the text of a deletion dialog and nothing more; the answer comes from the footer buttons.
// The long text wraps beside the icon, which stays at the top.
QWidget *warningBox(const QString &text, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("silmeUyari"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#silmeUyari{background:%1;border-radius:10px;}")
                           .arg(css(widget::style::withOpacity(colour::red, 0.08))));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->addWidget(widget::iconLabel(QStringLiteral("warning"), colour::red, 22, box), 0,
                   Qt::AlignTop);
    auto *label = widget::textLabel(text, 14, false, tmpl::getColors().onSurface, box);
    label->setObjectName(QStringLiteral("silmeMetni"));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    return box;
}

// ---------------------------------------------------------------------------------------------
// The hour card and the trainer chip.

class HourCard final : public QFrame
{
public:
    // Builds the card for one of two modes. In selection mode it shows a check mark and reacts to
    // taps as a whole; otherwise it shows the edit and delete buttons when the user may edit. The
    // mode is fixed for the card's life, so a change of mode needs new cards, which setHours
    // builds.
    HourCard(QJsonObject hour, bool selectionMode, bool canEdit, QWidget *parent)
        : QFrame(parent)
        , m_hour(std::move(hour))
        , m_selectionMode(selectionMode)
    {
        setObjectName(QStringLiteral("saatKarti"));
        // The id is read from m_hour, because the `hour` parameter has been moved from by now.
        setProperty("saatId", idOf(m_hour));
        const tmpl::ColorScheme &colors = tmpl::getColors();
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 8, 0);
        row->setSpacing(8);
        auto *bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("saatKartiCizgi"));
        bar->setFixedWidth(4);
        bar->setAttribute(Qt::WA_StyledBackground);
        bar->setStyleSheet(QStringLiteral("#saatKartiCizgi{background:%1;border-radius:2px;}")
                               .arg(css(colors.primary)));
        row->addWidget(bar);
        auto *column = new QVBoxLayout;
        column->setContentsMargins(0, 8, 0, 8);
        column->setSpacing(3);
        auto *top = new QHBoxLayout;
        top->setSpacing(6);
        // Created in both modes and merely hidden outside selection, so the layout is the same and
        // setSelected has a label to draw on.
        m_mark = new QLabel(this);
        m_mark->setVisible(selectionMode);
        top->addWidget(m_mark);
        auto *start =
            widget::textLabel(fmtTime(hourStart(m_hour)), 18, true, colors.onSurface, this);
        start->setObjectName(QStringLiteral("saatBaslangicMetni"));
        // Times read from left to right in a right-to-left language too.
        start->setLayoutDirection(Qt::LeftToRight);
        top->addWidget(start);
        top->addStretch(1);
        column->addLayout(top);
        auto *endRow = new QHBoxLayout;
        endRow->setSpacing(4);
        const QColor dim = widget::style::withOpacity(colors.onSurface, 0.65);
        endRow->addWidget(
            widget::iconLabel(QStringLiteral("subdirectory_arrow_right"), dim, 14, this));
        endRow->addWidget(widget::textLabel(fmtTime(hourEnd(m_hour)), 13, false, dim, this));
        endRow->addStretch(1);
        column->addLayout(endRow);
        auto *duration = pill(QString(), colors.primary, this);
        duration->setObjectName(QStringLiteral("saatSuresi"));
        duration->setText(shownDuration(durationMinutes(m_hour)));
        column->addWidget(duration, 0, Qt::AlignLeading);
        // Outside this case both pointers stay null, and the column tests for that before
        // connecting them. In selection mode the buttons would compete with the tap that selects
        // the card.
        if (canEdit && !selectionMode) {
            auto *buttons = new QHBoxLayout;
            buttons->setSpacing(6);
            m_edit = iconHoverButton(QStringLiteral("edit"),
                                     widget::style::withOpacity(colors.primaryContainer, 0.5),
                                     colors.primary, this);
            m_edit->setObjectName(QStringLiteral("saatDuzenle"));
            m_remove =
                iconHoverButton(QStringLiteral("delete"),
                                widget::style::withOpacity(colour::red, 0.08), colour::red, this);
            m_remove->setObjectName(QStringLiteral("saatSil"));
            buttons->addWidget(m_edit);
            buttons->addWidget(m_remove);
            buttons->addStretch(1);
            column->addLayout(buttons);
        }
        row->addLayout(column, 1);
        if (selectionMode)
            setCursor(Qt::PointingHandCursor);
        // Gives the card its first style sheet. It must come after m_mark exists, because in
        // selection mode it draws the empty circle on it.
        setSelected(false);
    }

    QString id() const { return idOf(m_hour); }
    const QJsonObject &hour() const { return m_hour; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *removeButton() const { return m_remove; }
    bool isSelected() const { return m_selected; }

    // Restyles the existing card, so a tap needs no rebuild of the column. A selected card gets a
    // tint and a border of 2 px instead of 1, and in selection mode a filled check mark.
    void setSelected(bool selected)
    {
        m_selected = selected;
        const tmpl::ColorScheme &colors = tmpl::getColors();
        setStyleSheet(
            QStringLiteral("#saatKarti{background:%1;border:%2px solid %3;border-radius:10px;}")
                .arg(css(selected ? widget::style::withOpacity(colors.primary, 0.10)
                                  : colors.surface),
                     selected ? QStringLiteral("2") : QStringLiteral("1"),
                     css(selected ? colors.primary
                                  : widget::style::withOpacity(colors.outline, 0.35))));
        // The pixmap is drawn for the device pixel ratio of the screen so that it stays sharp on
        // high-density displays.
        if (m_selectionMode)
            m_mark->setPixmap(tmpl::MaterialIcon::pixmap(
                selected ? QStringLiteral("check_circle")
                         : QStringLiteral("radio_button_unchecked"),
                selected ? colors.primary : widget::style::withOpacity(colors.onSurface, 0.5), 18,
                devicePixelRatioF()));
    }

    // Set by the column after construction and left empty otherwise; it is called in selection
    // mode only.
    std::function<void()> onTap;

protected:
    // Counts as a tap when the left button is released while the pointer is still over the card,
    // so dragging off the card before letting go cancels it.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        if (m_selectionMode && event->button() == Qt::LeftButton && rect().contains(event->pos()) &&
            onTap)
            onTap();
    }

private:
    QJsonObject m_hour;
    bool m_selectionMode;
    bool m_selected = false;
    QLabel *m_mark = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_remove = nullptr;
};

} // namespace

// A trainer in the header strip, with a short name and the number of hours. It stands outside the
// unnamed namespace because the page keeps a list of these chips as a member. The page drives it:
// setSelected and setCount are called from showHeader, and a tap goes out through onTap.
class TrainerChip final : public QFrame
{
public:
    TrainerChip(const QJsonObject &trainer, QWidget *parent)
        : QFrame(parent)
        , m_id(idOf(trainer))
    {
        setObjectName(QStringLiteral("antrenorCipi"));
        setProperty("antrenorId", m_id);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 6, 10, 6);
        row->setSpacing(6);
        const bool woman = trainer.value(QLatin1String("isWoman")).toBool();
        row->addWidget(widget::iconLabel(woman ? QStringLiteral("woman") : QStringLiteral("man"),
                                         tmpl::getColors().primary, 22, this));
        const QString name = trainer.value(QLatin1String("nameSurname")).toString();
        // Created empty, because the name has to be measured with the label's own bold 13 px font
        // before it is cut. A name wider than 110 px ends in an ellipsis, and the tooltip holds it
        // in full.
        m_name = widget::textLabel(QString(), 13, true, tmpl::getColors().onSurface, this);
        m_name->setText(m_name->fontMetrics().elidedText(name, Qt::ElideRight, 110));
        m_name->setToolTip(name);
        m_name->setMaximumWidth(118);
        row->addWidget(m_name);
        m_badge = new QLabel(this);
        m_badge->setObjectName(QStringLiteral("antrenorRozeti"));
        m_badge->setAlignment(Qt::AlignCenter);
        m_badge->setMinimumWidth(20);
        m_badge->setStyleSheet(QStringLiteral("QLabel{background:%1;color:white;border-radius:9px;"
                                              "padding:1px 6px;font-size:11px;font-weight:700;}")
                                   .arg(css(tmpl::getColors().primary)));
        // Stays hidden until showHeader knows a count above zero.
        m_badge->hide();
        row->addWidget(m_badge);
        setSelected(false);
    }

    const QString &id() const { return m_id; }
    QLabel *badge() const { return m_badge; }

    void setSelected(bool selected)
    {
        const tmpl::ColorScheme &colors = tmpl::getColors();
        setStyleSheet(
            QStringLiteral("#antrenorCipi{background:%1;border:%2px solid %3;border-radius:18px;}")
                .arg(css(selected ? widget::style::withOpacity(colors.primary, 0.14)
                                  : colors.surface),
                     selected ? QStringLiteral("2") : QStringLiteral("1"),
                     css(selected ? colors.primary
                                  : widget::style::withOpacity(colors.outline, 0.4))));
    }

    // Zero hides the badge. That covers a trainer without hours as well as one whose hours have
    // not been loaded yet, since both give a count of 0.
    void setCount(int count)
    {
        m_badge->setVisible(count > 0);
        m_badge->setText(QString::number(count));
        // A set minimum wins over the label's own: a narrow strip would squeeze the badge down
        // to it and cut a two-digit count. Its minimum is the room its text and padding need.
        m_badge->setMinimumWidth(0);
        m_badge->setMinimumWidth(std::max(20, m_badge->sizeHint().width()));
    }

    std::function<void()> onTap;

protected:
    // The same tap rule as on an hour card, but without a mode: a chip reacts whenever onTap is
    // set.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && onTap)
            onTap();
    }

private:
    QString m_id;
    QLabel *m_name = nullptr;
    QLabel *m_badge = nullptr;
};

// ---------------------------------------------------------------------------------------------
// HourDayColumn

HourDayColumn::HourDayColumn(const HaftaGunu &day, QWidget *parent)
    : DayColumn({.emptyKey = QStringLiteral("saat_yok"), .emptyIcon = QStringLiteral("schedule")},
                {}, parent)
    , m_day(day.dayNo)
{
    // The name carries the day number and serves as the selector of the style sheet below, so it
    // has to be set before that. The frame then applies to this column and not to the widgets
    // inside it.
    setObjectName(QStringLiteral("gunSutunu_%1").arg(day.dayNo));
    setAttribute(Qt::WA_StyledBackground);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    setStyleSheet(QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:12px;}")
                      .arg(objectName(),
                           css(widget::style::withOpacity(colors.primaryContainer, 0.18)),
                           css(widget::style::withOpacity(colors.outline, 0.25))));
    columnLayout()->setContentsMargins(8, 10, 8, 10);
    columnLayout()->setSpacing(8);
    headerRow()->setContentsMargins(0, 0, 0, 0);
    headerRow()->setSpacing(6);
    m_check = new QToolButton(this);
    m_check->setObjectName(QStringLiteral("gunSecimKutusu"));
    m_check->setAutoRaise(true);
    m_check->setIconSize(QSize(20, 20));
    m_check->hide();
    // The callbacks are set by the page after construction, so they are looked up at the click and
    // not here. A column without the callback simply ignores the click.
    connect(m_check, &QToolButton::clicked, this, [this] {
        if (onToggleDay)
            onToggleDay();
    });
    addHeaderItem(m_check);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    // Day 0 is the column of hours stored with a day no column shows, kept for their repair.
    auto *title =
        widget::textLabel(day.dayNo == 0 ? T("saat_gun_okunamayan") : weekdayShortName(day.dayNo),
                          15, true, day.dayNo == 0 ? colors.error : colors.onSurface, this);
    title->setObjectName(QStringLiteral("gunAdi"));
    title->setWordWrap(day.dayNo == 0);
    names->addWidget(title);
    QLabel *count = countLabel();
    count->setObjectName(QStringLiteral("gunSaatSayisi"));
    names->addWidget(count, 0, Qt::AlignLeading);
    addHeaderLayout(names, 1);
    const QColor dim = widget::style::withOpacity(colors.onSurface, 0.45);
    emptyLabel()->setObjectName(QStringLiteral("saatYok"));
    emptyLabel()->setStyleSheet(QStringLiteral("QLabel{color:%1;font-size:12px;}").arg(css(dim)));
    // Asks for a new hour on this column's day through onAdd. setHours shows or hides it with the
    // user's permission.
    auto *add = textButton(T("saat_ekle"), QStringLiteral("add"), colors.primary, this);
    add->setObjectName(QStringLiteral("gunSaatEkle"));
    connect(add, &QPushButton::clicked, this, [this] {
        if (onAdd)
            onAdd();
    });
    m_footer = add;
    setFooter(add);
}

// The base class holds the list; this returns a reference to it, which the next setHours changes.
const QList<QJsonObject> &HourDayColumn::hours() const
{
    return lessons();
}

QLabel *HourDayColumn::countPill() const
{
    return countLabel();
}

// Replaces the cards of the column. The order matters: the old cards are retired first, the list
// goes to the base class, new cards are built from it, and showSelection then marks the selected
// ones. A change of selection alone goes through showSelection and keeps the cards.
void HourDayColumn::setHours(QList<QJsonObject> hours, bool selectionMode, bool canEdit,
                             const QStringList &selected)
{
    m_selectionMode = selectionMode;
    widget::retireWidgets(m_cards);
    m_cards.clear();
    setLessons(std::move(hours));
    // Read back from the base class because `hours` was moved into it one line above.
    const QList<QJsonObject> &shownHours = lessons();
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QLabel *count = countLabel();
    // An empty day gets a greyed text in place of the number; both looks share the same shape, so
    // the header does not jump.
    if (shownHours.isEmpty()) {
        count->setText(T("saat_bos"));
        count->setStyleSheet(
            QStringLiteral("QLabel{color:%1;background:%2;border-radius:10px;padding:4px 10px;"
                           "font-size:12px;font-weight:700;}")
                .arg(css(widget::style::withOpacity(colors.onSurface, 0.5)),
                     css(widget::style::withOpacity(colors.onSurface, 0.06))));
    } else {
        count->setText(Lang::txt(QStringLiteral("saat_adet")).arg(shownHours.size()));
        count->setStyleSheet(
            QStringLiteral("QLabel{color:%1;background:%2;border-radius:10px;padding:4px 10px;"
                           "font-size:12px;font-weight:700;}")
                .arg(css(colors.primary), css(widget::style::withOpacity(colors.primary, 0.12))));
    }
    for (const QJsonObject &hour : shownHours) {
        auto *card = new HourCard(hour, selectionMode, canEdit, this);
        // The callback keeps the id by value rather than the card, because cards are replaced on
        // the next redraw.
        const QString id = card->id();
        card->onTap = [this, id] {
            if (onToggle)
                onToggle(id);
        };
        // Null when the user may not edit or the column is in selection mode. The click passes on
        // a copy of the record, so the dialog opens with the values this card showed.
        if (QToolButton *edit = card->editButton())
            connect(edit, &QToolButton::clicked, this, [this, hour] {
                if (onEdit)
                    onEdit(hour);
            });
        if (QToolButton *remove = card->removeButton())
            connect(remove, &QToolButton::clicked, this, [this, hour] {
                if (onDelete)
                    onDelete(hour);
            });
        cardsLayout()->addWidget(card);
        m_cards.append(card);
    }
    // No hour is added to an unreadable day.
    m_footer->setVisible(canEdit && m_day != 0);
    // New cards start unselected, so the selection has to be put on them again after a rebuild.
    showSelection(selected);
}

void HourDayColumn::showSelection(const QStringList &selected)
{
    // Starts as false for an empty day, so a column without hours does not count as fully
    // selected. With three hours and two of them selected the result is false, with the third it
    // turns true.
    bool all = !hours().isEmpty();
    for (QWidget *widget : std::as_const(m_cards)) {
        // The list is typed as plain widgets, since the card class is known in this source alone.
        // The cast holds as long as setHours appends nothing but hour cards.
        auto *card = static_cast<HourCard *>(widget);
        const bool on = selected.contains(card->id());
        card->setSelected(on);
        all = all && on;
    }
    // The day's check box appears in selection mode for a day with hours; on an empty day it would
    // have nothing to select.
    m_check->setVisible(m_selectionMode && !hours().isEmpty());
    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_check->setIcon(tmpl::MaterialIcon::icon(
        all ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
        all ? colors.primary : widget::style::withOpacity(colors.onSurface, 0.6), 20));
    m_check->setProperty("fullySelected", all);
}

// ---------------------------------------------------------------------------------------------
// The request wrappers and the runs. Every one of them is a free coroutine holding the page
// through a guarded pointer: after each answer it goes on only while the page is still there.

struct HoursRun
{
    //! Sends one hour of a run (or of a dialog): an add, a move (`id` set) or a deletion
    //! (`deleteId` set) for `coach`; a refusal or error shows its toast and answers false.
    static QCoro::Task<bool> sendHour(QPointer<AntrenorSaatleriPage> page,
                                      std::shared_ptr<TaveloApi> api, QString coach,
                                      SaatIstegi request)
    {
        // A deletion is recognised first, by `deleteId`; after that an empty `id` means an add and
        // a filled one a change. The request below is chosen in the same order, so the toast names
        // what was really tried.
        const char *failureKey = !request.deleteId.isEmpty() ? "saat_silinirken_hata"
                                 : request.id.isEmpty()      ? "saat_eklenirken_hata"
                                                             : "saat_guncellenirken_hata";
        QString failure;
        bool ok = false;
        try {
            // Times go out as padded text parts, hour and minute apart. The call stands inside the
            // try, so an exception thrown while it is started is reported like one thrown while it
            // is awaited.
            QCoro::Task<core::RestResult> sending =
                !request.deleteId.isEmpty() ? api->antrenorSaatiSil(request.deleteId)
                : request.id.isEmpty()
                    ? api->antrenorSaatiEkle(coach, request.dayNo, pad2(request.start.hour),
                                             pad2(request.start.minute), pad2(request.end.hour),
                                             pad2(request.end.minute))
                    : api->antrenorSaatiGuncelle(request.id, coach, request.dayNo,
                                                 pad2(request.start.hour),
                                                 pad2(request.start.minute), pad2(request.end.hour),
                                                 pad2(request.end.minute));
            const core::RestResult result = co_await std::move(sending);
            ok = result.success;
            // The server's own message is used where there is one, otherwise a general text, so a
            // refusal does not end in an empty toast.
            if (!ok)
                failure = result.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
        } catch (const std::exception &error) {
            failure = failureText(error);
        }
        // The page may have gone during the request. The toast is then dropped, but the result is
        // still returned to the caller.
        if (!ok && page && !failure.isEmpty())
            page->toast(T(failureKey) + failure, OzetTonu::failed);
        co_return ok;
    }

    // The outcome of one run. `ok` and `failed` feed the summary text and its tone.
    struct RunCounts
    {
        int ok = 0;
        int failed = 0;
        //! The page went away during the run; nothing more was sent.
        bool gone = false;
    };

    //! Sends `plan` one request after the other for `coach`; deletions count only when
    //! `countDeletes`.
    static QCoro::Task<RunCounts> sendPlan(QPointer<AntrenorSaatleriPage> page,
                                           std::shared_ptr<TaveloApi> api, QString coach,
                                           QList<SaatIstegi> plan, bool countDeletes)
    {
        // The requests go out strictly one after another, and a failed one does not stop the rest:
        // it has shown its toast in sendHour and adds to `failed`.
        RunCounts counts;
        for (const SaatIstegi &request : std::as_const(plan)) {
            QCoro::Task<bool> sending = sendHour(page, api, coach, request);
            const bool done = co_await std::move(sending);
            // Checked after each answer: with the page gone, the remaining requests are not sent
            // and the answer just received is not counted. Callers have to look at `gone` before
            // they touch the page.
            if (!page) {
                counts.gone = true;
                co_return counts;
            }
            // In a copy, clearing the target days is a side step. Clearing 2 hours and adding 3 is
            // reported as 3, not 5; a failed deletion still shows its own toast.
            if (!request.deleteId.isEmpty() && !countDeletes)
                continue;
            done ? ++counts.ok : ++counts.failed;
        }
        co_return counts;
    }

    static QString counted(const char *key, const char *withFailuresKey, const RunCounts &counts)
    {
        // Without failures the short text needs a single number. Otherwise the second text takes
        // both: with 5 done and 2 failed, 5 goes to its first placeholder and 2 to the next.
        if (counts.failed == 0)
            return Lang::txt(QString::fromLatin1(key)).arg(counts.ok);
        return Lang::txt(QString::fromLatin1(withFailuresKey)).arg(counts.ok).arg(counts.failed);
    }

    //! The end of every run: the page's hours again (and the run's trainer's, when another
    //! trainer is chosen by now), then the summary.
    static QCoro::Task<> finish(QPointer<AntrenorSaatleriPage> page, QString coach,
                                RunSummary summary)
    {
        if (!page)
            co_return;
        // Also true when no trainer is chosen by now, since an empty optional differs from any id.
        // Loading the run's trainer keeps the cached hours right for the moment that trainer is
        // chosen again.
        if (page->m_selectedCoachId != coach) {
            QCoro::Task<> own = page->loadHours(coach);
            co_await std::move(own);
            if (!page)
                co_return;
        }
        // Reloads what the page shows now: the chosen trainer's hours, or the trainer list when
        // none is chosen.
        QCoro::Task<> reload = page->refresh();
        co_await std::move(reload);
        if (!page)
            co_return;
        // Matches the beginBusy at the start of the run. It comes after the reload, so the busy
        // bar covers the run and the reload without a gap.
        page->endBusy();
        page->showSummary(std::move(summary));
    }

    static QCoro::Task<> bulkAdd(QPointer<AntrenorSaatleriPage> page,
                                 std::shared_ptr<TaveloApi> api, std::optional<QString> coach,
                                 QList<int> days, int length, QList<Saat> starts)
    {
        // The trainer is handed over by value when the run starts, so choosing another one during
        // the run does not redirect the remaining requests. Without a trainer there is nobody to
        // add hours to.
        if (!page || !coach)
            co_return;
        page->beginBusy();
        // Deletions would count here, but an add plan is built from days and start times and
        // reports the additions.
        QCoro::Task<RunCounts> sending =
            sendPlan(page, api, *coach, bulkAddPlan(days, length, starts), true);
        const RunCounts counts = co_await std::move(sending);
        // Nothing is tidied up on this path, because the busy counter and the summary went away
        // with the page.
        if (counts.gone || !page)
            co_return;
        RunSummary summary{counted("saat_olusturuldu", "saat_basarili_hata", counts),
                           summaryTone(counts.ok, counts.failed)};
        QCoro::Task<> finishing = finish(page, *coach, std::move(summary));
        co_await std::move(finishing);
    }

    static QCoro::Task<> bulkEdit(QPointer<AntrenorSaatleriPage> page,
                                  std::shared_ptr<TaveloApi> api, std::optional<QString> coach,
                                  std::optional<int> targetDay, int shift, int extension)
    {
        // Ends quietly without a trainer or a selection; the dialog that leads here has already
        // made sure of the selection.
        if (!page || !coach || page->m_selectedSaatIds.isEmpty())
            co_return;
        // No target day is an empty optional, not a day number. Without a target, a shift or an
        // extension the run would send unchanged hours, so the user is told to choose something
        // instead; the page does not turn busy.
        if (!targetDay && shift == 0 && extension == 0) {
            page->toast(T("saat_bir_degisiklik_secin"), OzetTonu::failed);
            co_return;
        }
        page->beginBusy();
        // Planned from the cached hours and the selection as they stand now; taps made while the
        // requests are under way do not alter the plan.
        const TopluDuzenlemePlani plan =
            bulkEditPlan(page->m_saatlerByCoach.value(*coach), page->m_selectedSaatIds, targetDay,
                         shift, extension);
        QCoro::Task<RunCounts> sending = sendPlan(page, api, *coach, plan.updates, true);
        RunCounts counts = co_await std::move(sending);
        if (counts.gone || !page)
            co_return;
        // Changes the plan itself turned down were not sent at all. They join the failures, so the
        // summary accounts for them: 4 sent and accepted with 1 turned down reads as 4 done and 1
        // failed.
        counts.failed += plan.refused;
        // The selection ends even when some changes failed. This happens before the reload, and
        // showAll is needed because cards for selection mode are built differently.
        page->m_selectedSaatIds.clear();
        page->m_selectionMode = false;
        page->showAll();
        RunSummary summary{counted("saat_guncellendi_adet", "saat_guncellendi_hata", counts),
                           summaryTone(counts.ok, counts.failed)};
        QCoro::Task<> finishing = finish(page, *coach, std::move(summary));
        co_await std::move(finishing);
    }

    static QCoro::Task<> bulkDelete(QPointer<AntrenorSaatleriPage> page,
                                    std::shared_ptr<TaveloApi> api, std::optional<QString> coach)
    {
        if (!page || !coach || page->m_selectedSaatIds.isEmpty())
            co_return;
        page->beginBusy();
        QList<SaatIstegi> plan;
        // Copies the ids into a plan, so the selection may change while the deletions run. An
        // entry with just `deleteId` is what sendHour takes for a deletion.
        for (const QString &id : std::as_const(page->m_selectedSaatIds))
            plan.append({.deleteId = id});
        QCoro::Task<RunCounts> sending = sendPlan(page, api, *coach, plan, true);
        const RunCounts counts = co_await std::move(sending);
        if (counts.gone || !page)
            co_return;
        // Selected ids are cleared before the reload, as most likely they no longer belong to an
        // hour; leaving selection mode brings the edit buttons back.
        page->m_selectedSaatIds.clear();
        page->m_selectionMode = false;
        page->showAll();
        RunSummary summary{counted("saat_silindi_adet", "saat_silindi_hata", counts),
                           summaryTone(counts.ok, counts.failed)};
        QCoro::Task<> finishing = finish(page, *coach, std::move(summary));
        co_await std::move(finishing);
    }

    static QCoro::Task<> copyDay(QPointer<AntrenorSaatleriPage> page,
                                 std::shared_ptr<TaveloApi> api, std::optional<QString> coach,
                                 bool clear, int sourceDay, QList<int> targetDays)
    {
        if (!page || !coach)
            co_return;
        page->beginBusy();
        // Built from the cached hours of the trainer: the hours of the source day for the target
        // days, with deletions of what stands there when `clear` is set.
        const QList<SaatIstegi> plan =
            copyPlan(page->m_saatlerByCoach.value(*coach), sourceDay, targetDays, clear);
        // False keeps the deletions out of the totals, so the summary speaks of copied hours
        // alone.
        QCoro::Task<RunCounts> sending = sendPlan(page, api, *coach, plan, false);
        const RunCounts counts = co_await std::move(sending);
        if (counts.gone || !page)
            co_return;
        RunSummary summary{counted("saat_kopyalandi", "saat_kopyalandi_hata", counts),
                           summaryTone(counts.ok, counts.failed)};
        QCoro::Task<> finishing = finish(page, *coach, std::move(summary));
        co_await std::move(finishing);
    }

    // -----------------------------------------------------------------------------------------
    // The dialogs

    struct HourForm
    {
        // The dialog's entries, held in a shared_ptr because the body is rebuilt on each change
        // and the values have to outlive it. Day 1 is Monday. The times are optional so that "not
        // chosen" differs from midnight.
        int day = 1;
        std::optional<Saat> start;
        std::optional<Saat> end;
    };

    static QWidget *hourFormBody(std::shared_ptr<HourForm> form, core::DialogRefresh refresh)
    {
        QWidget *box = body(460);
        // Valid because body() lays its box out with a QVBoxLayout.
        auto *column = static_cast<QVBoxLayout *>(box->layout());
        column->addWidget(dayChips(
            haftaGunleri(), {form->day}, false,
            [form, refresh](QList<int> days) {
                // The change is made inside `refresh`, which then redraws the dialog with it. An
                // empty list keeps the present day, so an hour can't be left without one.
                refresh([form, days] { form->day = days.value(0, form->day); });
            },
            QStringLiteral("saatGunu")));
        column->addWidget(timeRange(
            form->start, form->end,
            [form, refresh](Saat time) { refresh([form, time] { form->start = time; }); },
            [form, refresh](Saat time) { refresh([form, time] { form->end = time; }); }));
        return box;
    }

    //! The add or edit request of a dialog that stays open until the server answered: a
    //! refusal keeps the dialog and what was entered; a success closes it and reloads.
    static QCoro::Task<> saveHour(QPointer<AntrenorSaatleriPage> page,
                                  QPointer<core::FramedDialog> dialog, HourForm form,
                                  std::shared_ptr<TaveloApi> api, QString coach, QString editId)
    {
        // The form arrives by value, so the request holds what was entered at the moment of
        // saving.
        const bool editing = !editId.isEmpty();
        core::SaveFailure failure;
        failure.show = [page, editing](const QString &text) {
            if (page)
                page->toast(T(editing ? "saat_guncellenirken_hata" : "saat_eklenirken_hata") + text,
                            OzetTonu::failed);
        };
        core::SaveBusy busy;
        // While the request runs the card takes no input and the dialog can't be dismissed, which
        // prevents a second save and keeps the entries there for a refusal. Both are undone when
        // the save reports it is no longer busy.
        busy.set = [dialog](bool on) {
            if (!dialog)
                return;
            dialog->card()->setEnabled(!on);
            dialog->setDismissible(!on);
        };
        const SaatIstegi request{.id = editId,
                                 .dayNo = form.day,
                                 .start = form.start.value_or(Saat()),
                                 .end = form.end.value_or(Saat())};
        // Holds the api, the trainer and the request by copy, because the call can run after the
        // dialog and its form are gone.
        auto call = [api, coach, request]() {
            if (request.id.isEmpty())
                return api->antrenorSaatiEkle(coach, request.dayNo, pad2(request.start.hour),
                                              pad2(request.start.minute), pad2(request.end.hour),
                                              pad2(request.end.minute));
            return api->antrenorSaatiGuncelle(request.id, coach, request.dayNo,
                                              pad2(request.start.hour), pad2(request.start.minute),
                                              pad2(request.end.hour), pad2(request.end.minute));
        };
        QCoro::Task<std::optional<core::RestResult>> saving =
            core::awaitedSave(dialog.data(), std::move(busy), call, std::move(failure));
        const std::optional<core::RestResult> saved = co_await std::move(saving);
        // An empty result stands for a refused or failed save, which the failure handler has
        // already shown; the dialog stays open with its entries.
        if (!saved)
            co_return;
        // The page and the dialog are guarded apart, since either can go away while the request is
        // under way. The dialog closes even when the page is gone.
        if (dialog)
            dialog->closeWith(true);
        if (!page)
            co_return;
        page->toast(T(editing ? "saat_guncellendi" : "saat_basariyla_eklendi"), OzetTonu::success);
        QCoro::Task<> reload = page->refresh();
        co_await std::move(reload);
    }

    static void submitHour(QPointer<AntrenorSaatleriPage> page, core::Context context,
                           std::shared_ptr<HourForm> form, QString editId)
    {
        if (!page)
            return;
        // Asked of a new hour alone, whose times start out unset; an edit begins with the times of
        // the record. It comes before the comparison, which would otherwise work on default times.
        if (editId.isEmpty() && (!form->start || !form->end)) {
            page->toast(T("saat_baslangic_bitis_secin"), OzetTonu::failed);
            return;
        }
        // Compares within one day and refuses equal times: 09:00 to 09:00 is 540 against 540, and
        // 22:00 to 01:00 is 1320 against 60. An hour running past midnight can't be entered this
        // way.
        if (form->start.value_or(Saat()).minutes() >= form->end.value_or(Saat()).minutes()) {
            page->toast(T("saat_bitis_buyuk_olmali"), OzetTonu::failed);
            return;
        }
        // The chosen trainer can be reset while the dialog is open, for example by a trainer list
        // that comes back empty. There would be nobody to save for.
        if (!page->m_selectedCoachId)
            return;
        // Runs detached, as the button's handler can't wait. The form is copied here, and the
        // dialog to close is looked up now from the button's context.
        core::fireAndForget(
            saveHour(page, framedOf(context), *form, page->m_api, *page->m_selectedCoachId, editId),
            "save a trainer hour");
    }

    static QCoro::Task<> hourDialog(QPointer<AntrenorSaatleriPage> page,
                                    std::shared_ptr<HourForm> form, QString editId)
    {
        // A new hour needs a trainer at this point. For an edit it is submitHour that checks, just
        // before sending.
        if (!page || (editId.isEmpty() && !page->m_selectedCoachId))
            co_return;
        const bool editing = !editId.isEmpty();
        core::DialogOptions options =
            frameOptions({.title = T(editing ? "saat_duzenle_baslik" : "saat_yeni_baslik"),
                          .icon = editing ? QStringLiteral("edit") : QStringLiteral("alarm_add"),
                          .width = 460});
        options.onBottomWidget = [page, form, editId](core::Context context,
                                                      core::DialogRefresh) -> QWidget * {
            const bool editing = !editId.isEmpty();
            // The action button does not close the dialog itself; saveHour does that once the
            // server has accepted the hour.
            return footerRow({cancelButton(context),
                              actionButton(T(editing ? "guncelle" : "ekle"),
                                           editing ? char32_t(0xe161) : char32_t(0xe145),
                                           editing ? "saatGuncelleDugme" : "saatEkleDugme",
                                           [page, context, form, editId] {
                                               submitHour(page, context, form, editId);
                                           })});
        };
        core::DialogBodyBuilder built = [form](core::Context, core::DialogRefresh refresh) {
            return hourFormBody(form, std::move(refresh));
        };
        QCoro::Task<QVariant> shown = core::Manager::openDialog(built, page, std::move(options));
        // The answer is not used: saving has been started from the footer, and this waits just for
        // the dialog to end.
        co_await std::move(shown);
    }

    static QCoro::Task<> deleteDialog(QPointer<AntrenorSaatleriPage> page, QJsonObject hour)
    {
        if (!page)
            co_return;
        core::DialogOptions options = frameOptions(
            {.title = T("saat_sil_baslik"), .icon = QStringLiteral("delete"), .danger = true});
        options.onBottomWidget = [](core::Context context, core::DialogRefresh) -> QWidget * {
            return footerRow({cancelButton(context),
                              actionButton(
                                  T("sil"), 0xe872, "saatSilDugme",
                                  [context] { closeDialog(context, true); }, colour::red)});
        };
        // The time range is wrapped to run from left to right, so start and end don't swap places
        // inside a right-to-left sentence.
        const QString text = weekdayName(dayOrMonday(hour)) + u' ' + leftToRight(saatStr(hour)) +
                             T("saat_silinecek_geri_alinamaz");
        core::DialogBodyBuilder built = [text](core::Context, core::DialogRefresh) {
            QWidget *box = body(460);
            box->layout()->addWidget(warningBox(text, box));
            return box;
        };
        QCoro::Task<QVariant> shown = core::Manager::openDialog(built, page, std::move(options));
        const QVariant answer = co_await std::move(shown);
        // Goes on for an explicit true alone. Cancelling gives false, and a dialog dismissed in
        // another way does not give true either.
        if (!page || answer != QVariant(true))
            co_return;
        // A copy of the shared pointer keeps the api alive until the answer is there, even if the
        // page is closed meanwhile.
        const std::shared_ptr<TaveloApi> api = page->m_api;
        // A deletion sends the hour's id and nothing else, so a trainer that is no longer chosen
        // does no harm here.
        QCoro::Task<bool> sending = sendHour(page, api, page->m_selectedCoachId.value_or(QString()),
                                             {.deleteId = idOf(hour)});
        const bool done = co_await std::move(sending);
        // A failed deletion has already been reported by sendHour, and the hours on the page are
        // still right, so no reload is needed.
        if (!page || !done)
            co_return;
        page->toast(T("saat_silindi"), OzetTonu::success);
        QCoro::Task<> reload = page->refresh();
        co_await std::move(reload);
    }

    struct BulkAddForm
    {
        // The form opens with a usable choice: Monday, 09:00 to 18:00, 60 minutes and no gap. It
        // is shared by the body and the footer of the dialog.
        QList<int> days{1};
        Saat from{9, 0};
        Saat to{18, 0};
        int length = 60;
        int gap = 0;

        // Worked out anew on each use and not stored, so the preview, the number on the button and
        // the hours sent come from the same values.
        QList<Saat> starts() const { return previewStarts(from, to, length, gap); }
    };

    static QWidget *bulkAddBody(std::shared_ptr<BulkAddForm> form, core::DialogRefresh refresh)
    {
        const tmpl::ColorScheme &colors = tmpl::getColors();
        QWidget *box = body(560);
        auto *column = static_cast<QVBoxLayout *>(box->layout());
        column->addWidget(caption(T("saat_gunler"), box));
        column->addWidget(dayChips(
            haftaGunleri(), form->days, true,
            [form, refresh](QList<int> days) { refresh([form, days] { form->days = days; }); },
            QStringLiteral("topluGunler")));
        column->addWidget(caption(T("saat_gun_araligi"), box));
        column->addWidget(timeRange(
            form->from, form->to,
            [form, refresh](Saat time) { refresh([form, time] { form->from = time; }); },
            [form, refresh](Saat time) { refresh([form, time] { form->to = time; }); }));
        auto *choices = new QHBoxLayout;
        choices->setSpacing(12);
        // The fallbacks, 60 here and 0 for the gap, equal the form's defaults, so clearing a
        // drop-down returns to the state the dialog opened with.
        auto *lengths = minuteChoice(
            {{30, "saat_sure_30"},
             {45, "saat_sure_45"},
             {60, "saat_sure_60"},
             {75, "saat_sure_75"},
             {90, "saat_sure_90"},
             {120, "saat_sure_120"}},
            form->length, T("saat_sure"), QStringLiteral("topluSure"), 60,
            [form, refresh](int length) { refresh([form, length] { form->length = length; }); });
        auto *gaps =
            minuteChoice({{0, "saat_bosluk_yok"},
                          {5, "saat_bosluk_5"},
                          {10, "saat_bosluk_10"},
                          {15, "saat_bosluk_15"}},
                         form->gap, T("saat_bosluk"), QStringLiteral("topluBosluk"), 0,
                         [form, refresh](int gap) { refresh([form, gap] { form->gap = gap; }); });
        choices->addWidget(labelled(T("saat_ders_suresi"), lengths), 1);
        choices->addWidget(labelled(T("saat_aradaki_bosluk"), gaps), 1);
        column->addLayout(choices);
        const QList<Saat> starts = form->starts();
        // The first number is the start times per day, the second the chosen days.
        auto *title = widget::textLabel(
            Lang::txt(QStringLiteral("saat_onizleme")).arg(starts.size()).arg(form->days.size()),
            14, true, colors.primary, box);
        title->setObjectName(QStringLiteral("topluOnizlemeBasligi"));
        column->addWidget(title);
        auto *preview = new QWidget(box);
        preview->setObjectName(QStringLiteral("topluOnizleme"));
        preview->setAttribute(Qt::WA_StyledBackground);
        preview->setStyleSheet(QStringLiteral("#topluOnizleme{background:%1;border-radius:10px;}")
                                   .arg(css(widget::style::withOpacity(colors.primary, 0.05))));
        auto *flow = new widget::FlowLayout(preview, 6, 6);
        flow->setContentsMargins(10, 10, 10, 10);
        // The range is too short for the length, or its end is not after its start: a hint takes
        // the place of the slots. The footer button refuses the same state.
        if (starts.isEmpty()) {
            auto *none =
                widget::textLabel(T("saat_gecerli_aralik_secin"), 13, false,
                                  widget::style::withOpacity(colors.onSurface, 0.6), preview);
            none->setObjectName(QStringLiteral("topluOnizlemeYok"));
            flow->addWidget(none);
        }
        for (Saat start : starts) {
            QLabel *slot = pill(QString(), colors.primary, preview);
            slot->setObjectName(QStringLiteral("topluOnizlemeSaati"));
            slot->setLayoutDirection(Qt::LeftToRight);
            // The end shown is the start plus the length: 09:00 with 45 minutes is 540 + 45 = 585,
            // shown as 09:45. The gap lies between two slots and is not part of either.
            slot->setText(leftToRight(fmtTime(start) + QStringLiteral(" - ") +
                                      fmtTime(fromMinutes(start.minutes() + form->length))));
            flow->addWidget(slot);
        }
        column->addWidget(preview);
        return box;
    }

    static QCoro::Task<> bulkAddDialog(QPointer<AntrenorSaatleriPage> page)
    {
        if (!page || !page->m_selectedCoachId)
            co_return;
        auto form = std::make_shared<BulkAddForm>();
        core::DialogOptions options = frameOptions(
            {.title = T("saat_toplu_baslik"), .icon = QStringLiteral("view_list"), .width = 560});
        options.onBottomWidget = [page, form](core::Context context,
                                              core::DialogRefresh) -> QWidget * {
            // The number on the button is hours, not start times: 9 starts on 2 days make 18. It
            // is 0 while no day is chosen or the range yields no slot.
            const int count = static_cast<int>(form->starts().size() * form->days.size());
            return footerRow(
                {cancelButton(context),
                 actionButton(Lang::txt(QStringLiteral("saat_olustur_adet")).arg(count), 0xe6b1,
                              "topluOlustur", [page, context, form] {
                                  if (!page)
                                      return;
                                  // A missing day and an unusable range get their own messages.
                                  // Both return before the dialog closes, so the user can go on
                                  // from the present entries.
                                  if (form->days.isEmpty()) {
                                      page->toast(T("saat_en_az_bir_gun"), OzetTonu::failed);
                                      return;
                                  }
                                  const QList<Saat> starts = form->starts();
                                  if (starts.isEmpty()) {
                                      page->toast(T("saat_gecerli_aralik_sure"), OzetTonu::failed);
                                      return;
                                  }
                                  // Here the dialog closes before the first request, unlike the
                                  // dialog for a single hour: the page shows the progress of the
                                  // run and its summary. The start times have been fixed above.
                                  closeDialog(context, true);
                                  core::fireAndForget(
                                      page->bulkAdd(form->days, form->length, starts),
                                      "add trainer hours in bulk");
                              })});
        };
        core::DialogBodyBuilder built = [form](core::Context, core::DialogRefresh refresh) {
            return bulkAddBody(form, std::move(refresh));
        };
        QCoro::Task<QVariant> shown = core::Manager::openDialog(built, page, std::move(options));
        co_await std::move(shown);
    }

    struct EditChoice
    {
        // An empty target leaves the hours on their days; the two numbers are minutes, and 0 means
        // unchanged.
        std::optional<int> target;
        int shift = 0;
        int extension = 0;
    };

    static QCoro::Task<> bulkEditDialog(QPointer<AntrenorSaatleriPage> page)
    {
        if (!page || page->m_selectedSaatIds.isEmpty())
            co_return;
        // Shared with the body builder, so the choice is still readable after the dialog has
        // closed and its widgets are gone.
        auto choice = std::make_shared<EditChoice>();
        core::DialogOptions options =
            frameOptions({.title = Lang::txt(QStringLiteral("saat_secilenleri_duzenle"))
                                       .arg(page->m_selectedSaatIds.size()),
                          .icon = QStringLiteral("edit_note"),
                          .width = 520});
        options.onBottomWidget = [](core::Context context, core::DialogRefresh) -> QWidget * {
            return footerRow(
                {cancelButton(context), actionButton(T("saat_uygula"), 0xe5ca, "topluUygula",
                                                     [context] { closeDialog(context, true); })});
        };
        core::DialogBodyBuilder built = [choice](core::Context, core::DialogRefresh refresh) {
            QWidget *box = body(520);
            auto *column = static_cast<QVBoxLayout *>(box->layout());
            column->addWidget(caption(T("saat_hedef_gune_tasi"), box));
            QList<int> chosen;
            if (choice->target)
                chosen.append(*choice->target);
            column->addWidget(dayChips(
                haftaGunleri(), chosen, false,
                [choice, refresh](QList<int> days) {
                    refresh([choice, days] { choice->target = days.value(0); });
                },
                QStringLiteral("hedefGun")));
            // Sets the target back to "none", which is a choice of its own: the hours then keep
            // their days while the shift and extension still apply.
            auto *clear = textButton(T("saat_temizle"), QStringLiteral("clear"),
                                     tmpl::getColors().primary, box);
            clear->setObjectName(QStringLiteral("hedefGunTemizle"));
            QObject::connect(clear, &QPushButton::clicked, box,
                             [choice, refresh] { refresh([choice] { choice->target.reset(); }); });
            column->addWidget(clear, 0, Qt::AlignLeading);
            column->addWidget(divider(box));
            auto *row = new QHBoxLayout;
            row->setSpacing(12);
            const QString unchanged = T("saat_degisiklik_yok");
            // Moves the whole hour by the chosen minutes, earlier for a negative value, whereas
            // the second drop-down changes its length. The ids are signed numbers as text, and
            // parsedChoice reads the sign back.
            auto *shifts = minuteChoice({{-60, "saat_dk_eksi_60"},
                                         {-30, "saat_dk_eksi_30"},
                                         {-15, "saat_dk_eksi_15"},
                                         {0, "saat_degisiklik_yok"},
                                         {15, "saat_dk_arti_15"},
                                         {30, "saat_dk_arti_30"},
                                         {60, "saat_dk_arti_60"}},
                                        choice->shift, unchanged, QStringLiteral("topluKaydir"), 0,
                                        [choice, refresh](int value) {
                                            refresh([choice, value] { choice->shift = value; });
                                        });
            auto *extensions =
                minuteChoice({{-30, "saat_dk_eksi_30"},
                              {-15, "saat_dk_eksi_15"},
                              {0, "saat_degisiklik_yok"},
                              {15, "saat_dk_arti_15"},
                              {30, "saat_dk_arti_30"},
                              {60, "saat_dk_arti_60"}},
                             choice->extension, unchanged, QStringLiteral("topluUzat"), 0,
                             [choice, refresh](int value) {
                                 refresh([choice, value] { choice->extension = value; });
                             });
            row->addWidget(labelled(T("saat_kaydir"), shifts), 1);
            row->addWidget(labelled(T("saat_uzat_kisalt"), extensions), 1);
            column->addLayout(row);
            return box;
        };
        QCoro::Task<QVariant> shown = core::Manager::openDialog(built, page, std::move(options));
        const QVariant answer = co_await std::move(shown);
        if (!page || answer != QVariant(true))
            co_return;
        // Awaited and not detached, so this dialog's task ends with the run. bulkEdit looks at the
        // page's selection as it is now.
        QCoro::Task<> run = page->bulkEdit(choice->target, choice->shift, choice->extension);
        co_await std::move(run);
    }

    static QCoro::Task<> bulkDeleteDialog(QPointer<AntrenorSaatleriPage> page)
    {
        if (!page || page->m_selectedSaatIds.isEmpty())
            co_return;
        core::DialogOptions options = frameOptions({.title = T("saat_secilenleri_sil"),
                                                    .icon = QStringLiteral("delete_sweep"),
                                                    .danger = true});
        options.onBottomWidget = [](core::Context context, core::DialogRefresh) -> QWidget * {
            return footerRow({cancelButton(context),
                              actionButton(
                                  T("saat_tumunu_sil"), 0xe92b, "topluSilDugme",
                                  [context] { closeDialog(context, true); }, colour::red)});
        };
        // The number is that of the moment the dialog opens and does not follow later changes.
        const QString text =
            Lang::txt(QStringLiteral("saat_adet_silinecek")).arg(page->m_selectedSaatIds.size());
        core::DialogBodyBuilder built = [text](core::Context, core::DialogRefresh) {
            QWidget *box = body(460);
            box->layout()->addWidget(warningBox(text, box));
            return box;
        };
        QCoro::Task<QVariant> shown = core::Manager::openDialog(built, page, std::move(options));
        const QVariant answer = co_await std::move(shown);
        if (!page || answer != QVariant(true))
            co_return;
        // Takes the selected ids from the page at this point and not from the dialog.
        QCoro::Task<> run = page->bulkDelete();
        co_await std::move(run);
    }

    struct CopyChoice
    {
        // The source is optional because the dialog opens without one; the footer insists on it
        // before copying.
        std::optional<int> source;
        QList<int> targets;
        bool clear = false;
    };

    static QCoro::Task<> copyDayDialog(QPointer<AntrenorSaatleriPage> page)
    {
        if (!page || !page->m_selectedCoachId)
            co_return;
        auto choice = std::make_shared<CopyChoice>();
        // The hours as they were when the dialog opened. They serve the count under the source day
        // and the check for an empty day; the copy itself plans from the page's hours at the time
        // it starts.
        const QList<QJsonObject> hours = page->currentHours();
        core::DialogOptions options = frameOptions({.title = T("saat_gunu_kopyala"),
                                                    .icon = QStringLiteral("content_copy"),
                                                    .width = 520});
        options.onBottomWidget = [page, choice, hours](core::Context context,
                                                       core::DialogRefresh) -> QWidget * {
            return footerRow(
                {cancelButton(context),
                 actionButton(T("saat_kopyala"), 0xe14d, "kopyalaDugme",
                              [page, context, choice, hours] {
                                  if (!page)
                                      return;
                                  // The checks follow the dialog from top to bottom: source,
                                  // targets, then whether the source has hours at all. Each one
                                  // returns with the dialog still open.
                                  if (!choice->source) {
                                      page->toast(T("saat_kaynak_gun_secin"), OzetTonu::failed);
                                      return;
                                  }
                                  if (choice->targets.isEmpty()) {
                                      page->toast(T("saat_hedef_gun_secin"), OzetTonu::failed);
                                      return;
                                  }
                                  // Copying an empty day together with the clearing option would
                                  // otherwise just delete the hours of the target days.
                                  if (dayHours(hours, *choice->source).isEmpty()) {
                                      page->toast(T("saat_kaynak_gunde_yok"), OzetTonu::failed);
                                      return;
                                  }
                                  // Closed first, then the run is started detached, as in the bulk
                                  // add; its progress shows on the page.
                                  closeDialog(context, true);
                                  core::fireAndForget(page->copyDay(choice->clear, *choice->source,
                                                                    choice->targets),
                                                      "copy a day of trainer hours");
                              })});
        };
        core::DialogBodyBuilder built = [choice, hours](core::Context,
                                                        core::DialogRefresh refresh) {
            const tmpl::ColorScheme &colors = tmpl::getColors();
            QWidget *box = body(520);
            auto *column = static_cast<QVBoxLayout *>(box->layout());
            column->addWidget(caption(T("saat_kaynak_gun"), box));
            QList<int> source;
            if (choice->source)
                source.append(*choice->source);
            column->addWidget(dayChips(
                haftaGunleri(), source, false,
                [choice, refresh](QList<int> days) {
                    // A day that becomes the source leaves the targets, so it isn't copied onto
                    // itself: with targets 2 and 3, choosing 3 as the source leaves 2.
                    refresh([choice, days] {
                        choice->source = days.value(0);
                        choice->targets.removeAll(*choice->source);
                    });
                },
                QStringLiteral("kaynakGun")));
            if (choice->source) {
                auto *count = widget::textLabel(
                    Lang::txt(QStringLiteral("saat_kopyalanacak"))
                        .arg(dayHours(hours, *choice->source).size()),
                    12, false, widget::style::withOpacity(colors.onSurface, 0.6), box);
                count->setObjectName(QStringLiteral("kopyalanacakSayisi"));
                column->addWidget(count);
            }
            column->addWidget(caption(T("saat_hedef_gunler"), box));
            QList<HaftaGunu> rows;
            // The source day is not on offer as a target. Without a source the comparison is with
            // 0, which is no day of the week, so the whole week is listed.
            for (const HaftaGunu &day : haftaGunleri()) {
                if (day.dayNo != choice->source.value_or(0))
                    rows.append(day);
            }
            column->addWidget(dayChips(
                rows, choice->targets, true,
                [choice, refresh](QList<int> days) {
                    refresh([choice, days] {
                        choice->targets = days;
                        // The weekday and weekend chips work from the chosen days and are not told
                        // which days are listed. The source is taken out again here, so it can't
                        // slip in through them.
                        if (choice->source)
                            choice->targets.removeAll(*choice->source);
                    });
                },
                QStringLiteral("hedefGunler")));
            auto *clearRow = new QHBoxLayout;
            auto *check = new QCheckBox(box);
            check->setObjectName(QStringLiteral("hedefTemizle"));
            check->setChecked(choice->clear);
            // Stores the value without a redraw, as the box shows its own state. The redraws
            // caused by the other controls build a new box, which reads the stored value.
            QObject::connect(check, &QCheckBox::toggled, box,
                             [choice](bool on) { choice->clear = on; });
            clearRow->addWidget(check, 0, Qt::AlignTop);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            texts->addWidget(
                widget::textLabel(T("saat_hedef_saatleri_sil"), 14, true, colors.onSurface, box));
            auto *note = widget::textLabel(T("saat_hedef_saatleri_sil_aciklama"), 12, false,
                                           widget::style::withOpacity(colors.onSurface, 0.6), box);
            note->setWordWrap(true);
            texts->addWidget(note);
            clearRow->addLayout(texts, 1);
            column->addLayout(clearRow);
            return box;
        };
        QCoro::Task<QVariant> shown = core::Manager::openDialog(built, page, std::move(options));
        co_await std::move(shown);
    }
};

// ---------------------------------------------------------------------------------------------
// AntrenorSaatleriPage

AntrenorSaatleriPage::AntrenorSaatleriPage(widget::BranchNotifier *branches, TrainerCall trainers,
                                           QWidget *parent)
    : QWidget(parent)
    , m_trainerCall(std::move(trainers))
    , m_api(std::make_shared<TaveloApi>())
    , m_branches(branches ? branches : branch::branchNotifier())
{
    setObjectName(QStringLiteral("antrenorSaatleriPage"));
    // The trainer list can come from a call given by the creator; without one the api is asked.
    // The lambda holds the api and not the page, so it stays usable when the page goes away during
    // a load.
    if (!m_trainerCall) {
        std::shared_ptr<TaveloApi> api = m_api;
        m_trainerCall = [api](std::optional<QString> branch) {
            return api->getAntrenorler(std::move(branch));
        };
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_progress = widget::busyBar(QStringLiteral("saatYukleniyor"), this, widget::kNativeBusyBar);
    m_progress->setFixedHeight(3);
    m_progress->hide();
    layout->addWidget(m_progress);
    // Two layers of switching: this stack shows the full loader or the content, and the stack
    // further down chooses within the content between the hint, a failure and the day columns.
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);
    m_loader = widget::loadingPanel(T("saat_antrenorler_yukleniyor"), m_stack);
    m_loader->setObjectName(QStringLiteral("antrenorlerYukleniyor"));
    m_stack->addWidget(m_loader);
    m_content = new QWidget(m_stack);
    m_stack->addWidget(m_content);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(12, 10, 12, 10);
    content->setSpacing(10);

    // Creates the wide and the narrow header together, both as children of m_content, so m_content
    // has to exist by now.
    buildHeader();
    content->addWidget(m_header);
    content->addWidget(m_miniHeader);
    buildStats();
    content->addWidget(m_stats);
    buildSelectionBar();
    content->addWidget(m_selectionBar);

    m_bodyStack = new QStackedWidget(m_content);
    content->addWidget(m_bodyStack, 1);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_emptyState = new QWidget(m_bodyStack);
    m_emptyState->setObjectName(QStringLiteral("antrenorSecinBos"));
    auto *empty = new QVBoxLayout(m_emptyState);
    empty->addStretch(1);
    empty->addWidget(widget::iconLabel(QStringLiteral("fitness_center"),
                                       widget::style::withOpacity(colors.primary, 0.6), 56,
                                       m_emptyState),
                     0, Qt::AlignHCenter);
    empty->addWidget(
        widget::textLabel(T("saat_antrenor_secin"), 18, true, colors.onSurface, m_emptyState), 0,
        Qt::AlignHCenter);
    auto *emptyNote =
        widget::textLabel(T("saat_antrenor_secin_aciklama"), 13, false,
                          widget::style::withOpacity(colors.onSurface, 0.6), m_emptyState);
    emptyNote->setWordWrap(true);
    emptyNote->setAlignment(Qt::AlignCenter);
    empty->addWidget(emptyNote);
    empty->addStretch(2);
    m_bodyStack->addWidget(m_emptyState);
    // Empty until a load fails; showFailure puts its view in here.
    m_failureHolder = new QWidget(m_bodyStack);
    m_failureLayout = new QVBoxLayout(m_failureHolder);
    m_bodyStack->addWidget(m_failureHolder);
    m_columnsArea = new QScrollArea(m_bodyStack);
    m_columnsArea->setObjectName(QStringLiteral("gunSutunlari"));
    m_columnsArea->setFrameShape(QFrame::NoFrame);
    m_columnsArea->setWidgetResizable(true);
    m_columnsRow = new QWidget;
    auto *row = new QHBoxLayout(m_columnsRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The dialogs are coroutines that can end long after the click, so their callbacks go through
    // a guarded pointer.
    QPointer<AntrenorSaatleriPage> self(this);
    // The columns are appended in the order of the week, and dayColumn relies on it: day 1 has to
    // be at position 0.
    for (const HaftaGunu &day : haftaGunleri()) {
        auto *column = new HourDayColumn(day, m_columnsRow);
        const int dayNo = day.dayNo;
        // Toggling is done at once on the page itself and starts no request, so plain `this` is
        // enough: the column is the page's own child.
        column->onToggle = [this](const QString &id) { toggleHour(id); };
        column->onToggleDay = [this, dayNo] { toggleDay(dayNo); };
        column->onEdit = [self](const QJsonObject &hour) {
            if (self)
                core::fireAndForget(self->showEditDialog(hour), "edit a trainer hour");
        };
        column->onDelete = [self](const QJsonObject &hour) {
            if (self)
                core::fireAndForget(self->showDeleteDialog(hour), "delete a trainer hour");
        };
        column->onAdd = [self, dayNo] {
            if (self)
                core::fireAndForget(self->showAddDialog(dayNo), "add a trainer hour");
        };
        row->addWidget(column, 0, Qt::AlignTop);
        m_columns.append(column);
    }
    // Editing such an hour starts on Monday, so saving it gives it a day the week shows.
    m_unreadable = new HourDayColumn(HaftaGunu{}, m_columnsRow);
    // Gets callbacks for editing and deleting alone. It has none for selecting or adding and is
    // not in m_columns, which keeps it out of the bulk runs.
    m_unreadable->onEdit = [self](const QJsonObject &hour) {
        if (self)
            core::fireAndForget(self->showEditDialog(hour), "mend a trainer hour's day");
    };
    m_unreadable->onDelete = [self](const QJsonObject &hour) {
        if (self)
            core::fireAndForget(self->showDeleteDialog(hour), "delete a trainer hour");
    };
    // showColumns brings it up when the trainer has such hours.
    m_unreadable->hide();
    row->addWidget(m_unreadable, 0, Qt::AlignTop);
    // Takes the spare width, so the columns keep their fixed width and stay together at the
    // leading edge.
    row->addStretch(1);
    m_columnsArea->setWidget(m_columnsRow);
    m_bodyStack->addWidget(m_columnsArea);

    auto *refreshKey = new QShortcut(QKeySequence::Refresh, this);
    connect(refreshKey, &QShortcut::activated, this,
            [this] { core::fireAndForget(refresh(), "refresh trainer hours"); });
    // The first drawing from the still empty state. It has to come last, because it touches the
    // widgets built above.
    showAll();
}

AntrenorSaatleriPage::~AntrenorSaatleriPage() = default;

void AntrenorSaatleriPage::buildHeader()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_header = new QWidget(m_content);
    m_header->setObjectName(QStringLiteral("saatBaslik"));
    m_header->setAttribute(Qt::WA_StyledBackground);
    m_header->setStyleSheet(
        QStringLiteral("#saatBaslik{background:%1;border-radius:14px;}")
            .arg(css(widget::style::withOpacity(colors.primaryContainer, 0.35))));
    auto *column = new QVBoxLayout(m_header);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(8);
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(widget::iconLabel(QStringLiteral("schedule"), colors.primary, 24, m_header));
    auto *titleText =
        widget::textLabel(T("antrenor_saatleri"), 18, true, colors.onSurface, m_header);
    titleText->setWordWrap(true);
    title->addWidget(titleText, 1);
    widget::SDropDown::Options branchOptions;
    // Adds an empty entry to the branches, shown as "tum_subeler": choosing it means no branch
    // filter.
    branchOptions.bosEkle = true;
    branchOptions.emptyLabel = T("tum_subeler");
    m_branchDrop = new widget::SDropDown(
        {},
        [this](std::optional<widget::SDropDownModel> chosen) {
            chooseBranch(chosen ? std::optional<QString>(chosen->objectId) : std::nullopt);
        },
        QString(), branchOptions, m_header);
    m_branchDrop->setObjectName(QStringLiteral("saatSube"));
    m_branchDrop->setFixedWidth(220);
    title->addWidget(m_branchDrop);
    auto *reload = new QToolButton(m_header);
    reload->setObjectName(QStringLiteral("saatYenile"));
    reload->setAutoRaise(true);
    reload->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colors.primary));
    reload->setToolTip(T("saat_yenile"));
    connect(reload, &QToolButton::clicked, this,
            [this] { core::fireAndForget(refresh(), "refresh trainer hours"); });
    title->addWidget(reload);
    auto *collapse = new QToolButton(m_header);
    collapse->setObjectName(QStringLiteral("saatBaslikKapat"));
    collapse->setAutoRaise(true);
    collapse->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("expand_less"), colors.primary));
    // Just swaps the two headers; the chosen trainer and the loaded hours stay as they are.
    connect(collapse, &QToolButton::clicked, this, [this] {
        m_headerExpanded = false;
        showHeader();
    });
    title->addWidget(collapse);
    column->addLayout(title);
    m_chipArea = new QScrollArea(m_header);
    m_chipArea->setObjectName(QStringLiteral("antrenorCipleri"));
    m_chipArea->setFrameShape(QFrame::NoFrame);
    m_chipArea->setWidgetResizable(true);
    // The chips stand in one row of fixed height and scroll sideways, so a vertical bar would only
    // take room.
    m_chipArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipArea->setFixedHeight(54);
    m_chipArea->setStyleSheet(
        QStringLiteral("QScrollArea{background:transparent;}"
                       "QScrollBar:horizontal{height:6px;background:transparent;}"
                       "QScrollBar::handle:horizontal{background:%1;border-radius:3px;}"
                       "QScrollBar::add-line,QScrollBar::sub-line{width:0;}")
            .arg(css(widget::style::withOpacity(colors.primary, 0.35))));
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("antrenorSeridi"));
    strip->setStyleSheet(QStringLiteral("#antrenorSeridi{background:transparent;}"));
    m_chipRow = new QHBoxLayout(strip);
    m_chipRow->setContentsMargins(0, 2, 0, 2);
    m_chipRow->setSpacing(8);
    // Stays the last item of the row; rebuildChips inserts the chips in front of it, which keeps
    // them at the leading edge.
    m_chipRow->addStretch(1);
    m_chipArea->setWidget(strip);
    column->addWidget(m_chipArea);

    m_miniHeader = new QWidget(m_content);
    m_miniHeader->setObjectName(QStringLiteral("saatKucukBaslik"));
    m_miniHeader->setAttribute(Qt::WA_StyledBackground);
    m_miniHeader->setStyleSheet(
        QStringLiteral("#saatKucukBaslik{background:%1;border-radius:12px;}")
            .arg(css(widget::style::withOpacity(colors.primaryContainer, 0.35))));
    m_miniRow = new QHBoxLayout(m_miniHeader);
    m_miniRow->setContentsMargins(12, 6, 8, 6);
    m_miniRow->setSpacing(8);
    // The row starts with the stretch and the button. showHeader inserts the icon and the text
    // before them at positions 0 and 1.
    m_miniRow->addStretch(1);
    auto *expand = new QToolButton(m_miniHeader);
    expand->setObjectName(QStringLiteral("saatBaslikAc"));
    expand->setAutoRaise(true);
    expand->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("expand_more"), colors.primary));
    connect(expand, &QToolButton::clicked, this, [this] {
        m_headerExpanded = true;
        showHeader();
    });
    m_miniRow->addWidget(expand);
}

void AntrenorSaatleriPage::buildStats()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_stats = new QWidget(m_content);
    m_stats->setObjectName(QStringLiteral("saatIstatistik"));
    auto *flow = new widget::FlowLayout(m_stats, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // iconPill hands the text label back into m_totalPill, which showStats fills on each redraw.
    // The same goes for the trainer count.
    flow->addWidget(iconPill(QStringLiteral("schedule"), colors.primary, &m_totalPill, m_stats));
    m_totalPill->setObjectName(QStringLiteral("saatToplam"));
    flow->addWidget(
        iconPill(QStringLiteral("fitness_center"), colour::green, &m_trainerPill, m_stats));
    m_trainerPill->setObjectName(QStringLiteral("antrenorSayisi"));

    // One holder for the editing buttons, so showStats can show or hide them together by
    // permission.
    m_actions = new QWidget(m_stats);
    m_actions->setObjectName(QStringLiteral("saatAksiyonlar"));
    auto *row = new QHBoxLayout(m_actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QPointer<AntrenorSaatleriPage> self(this);
    widget::SButton::Options addOptions;
    // This button belongs to no day column, so its dialog opens on Monday; the buttons under the
    // columns open on their own day.
    addOptions.onTab = [self] {
        if (self)
            core::fireAndForget(self->showAddDialog(1), "add a trainer hour");
    };
    addOptions.width = 130;
    addOptions.height = 36;
    addOptions.iconData = widget::IconData{0xe145};
    auto *add = new widget::SButton(T("saat_ekle"), addOptions, m_actions);
    add->setObjectName(QStringLiteral("saatEkleAksiyon"));
    row->addWidget(add);
    auto *bulk =
        miniAction(colors.primary, QStringLiteral("view_list"), T("saat_toplu_ekle"), m_actions);
    bulk->setObjectName(QStringLiteral("topluEkleAksiyon"));
    connect(bulk, &QToolButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->showBulkAddDialog(), "open the bulk add");
    });
    row->addWidget(bulk);
    auto *copy = miniAction(colors.primary, QStringLiteral("content_copy"),
                            T("saat_gun_kopyala_aksiyon"), m_actions);
    copy->setObjectName(QStringLiteral("gunKopyalaAksiyon"));
    connect(copy, &QToolButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->showCopyDayDialog(), "open the day copy");
    });
    row->addWidget(copy);
    m_selectToggle =
        miniAction(colour::deepOrange, QStringLiteral("checklist"), T("saat_sec"), m_actions);
    m_selectToggle->setObjectName(QStringLiteral("secimAc"));
    // One button for both directions: showStats gives it the cancel text and a cross while the
    // selection mode is on.
    connect(m_selectToggle, &QToolButton::clicked, this,
            [this] { setSelectionMode(!m_selectionMode); });
    row->addWidget(m_selectToggle);
    flow->addWidget(m_actions);
}

void AntrenorSaatleriPage::buildSelectionBar()
{
    const QColor orange = colour::deepOrange;
    m_selectionBar = new QWidget(m_content);
    m_selectionBar->setObjectName(QStringLiteral("secimCubugu"));
    m_selectionBar->setAttribute(Qt::WA_StyledBackground);
    m_selectionBar->setStyleSheet(
        QStringLiteral("#secimCubugu{background:%1;border:1px solid %2;border-radius:12px;}")
            .arg(css(widget::style::withOpacity(colour::orange, 0.08)),
                 css(widget::style::withOpacity(colour::orange, 0.30))));
    auto *row = new QHBoxLayout(m_selectionBar);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    row->addWidget(widget::iconLabel(QStringLiteral("checklist"), orange, 20, m_selectionBar));
    // Created empty; showSelection writes the number of selected hours into it.
    m_selectionLabel = widget::textLabel(QString(), 14, true, orange, m_selectionBar);
    m_selectionLabel->setObjectName(QStringLiteral("seciliSayisi"));
    row->addWidget(m_selectionLabel, 1);
    m_clearSelection = new QToolButton(m_selectionBar);
    m_clearSelection->setObjectName(QStringLiteral("secimTemizle"));
    m_clearSelection->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_clearSelection->setAutoRaise(true);
    m_clearSelection->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("clear_all"), orange, 18));
    m_clearSelection->setText(T("saat_temizle"));
    m_clearSelection->setStyleSheet(
        QStringLiteral("QToolButton{color:%1;font-size:13px;font-weight:600;border:none;"
                       "padding:4px 8px;}"
                       "QToolButton:disabled{color:%2;}")
            .arg(css(orange), css(widget::style::withOpacity(orange, 0.4))));
    connect(m_clearSelection, &QToolButton::clicked, this, [this] { clearSelection(); });
    row->addWidget(m_clearSelection);
    QPointer<AntrenorSaatleriPage> self(this);
    auto *edit = miniAction(colour::blue, QStringLiteral("edit_note"), T("saat_toplu_duzenle"),
                            m_selectionBar);
    edit->setObjectName(QStringLiteral("topluDuzenleAksiyon"));
    connect(edit, &QToolButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->showBulkEditDialog(), "open the bulk edit");
    });
    row->addWidget(edit);
    auto *remove = miniAction(colour::red, QStringLiteral("delete_sweep"), T("saat_toplu_sil"),
                              m_selectionBar);
    remove->setObjectName(QStringLiteral("topluSilAksiyon"));
    connect(remove, &QToolButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->showBulkDeleteDialog(), "open the bulk delete");
    });
    row->addWidget(remove);
}

// Permission to edit is the absence of a permission error. It is asked again on each redraw and
// not stored, so a change takes effect with the next showAll.
bool AntrenorSaatleriPage::canEdit() const
{
    return !core::AccountService::yetkiHatasi(QString(kModuleName),
                                              QString(perm::antrenorSaatleriGuncelle));
}

// An empty list can mean no trainer, hours not loaded yet or a trainer without hours. Code that
// needs the difference has to look into m_saatlerByCoach, as showColumns does.
QList<QJsonObject> AntrenorSaatleriPage::currentHours() const
{
    if (!m_selectedCoachId)
        return {};
    return m_saatlerByCoach.value(*m_selectedCoachId);
}

// Day numbers start at 1, positions at 0. A number outside the week gives null, and so does 0, the
// column of unreadable days.
HourDayColumn *AntrenorSaatleriPage::dayColumn(int dayNo) const
{
    return dayNo >= 1 && dayNo <= m_columns.size() ? m_columns.at(dayNo - 1) : nullptr;
}

void AntrenorSaatleriPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A page is shown again whenever the user returns to it; the first load must run just once.
    if (m_started)
        return;
    m_started = true;
    // After the first frame: the branches as the app holds them (asked for once when it holds
    // none yet), then the trainers.
    QPointer<AntrenorSaatleriPage> self(this);
    // The timer is tied to the page, so it does not fire after the page is destroyed.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        // The guarded pointer is passed as a parameter and not captured. The lambda object is gone
        // once this statement ends, while the coroutine may still be suspended; captures would go
        // with the lambda, but a parameter lives in the coroutine's own frame.
        core::fireAndForget(
            [](QPointer<AntrenorSaatleriPage> self) -> QCoro::Task<> {
                QPointer<widget::BranchNotifier> branches = self->m_branches;
                // With branches already held by the app, no request is made here.
                if (branches && branches->tesisler().isEmpty()) {
                    try {
                        QCoro::Task<bool> loading = branches->loadBranches();
                        co_await std::move(loading);
                    } catch (const std::exception &error) {
                        // A failed branch list is logged and does not stop the start: the
                        // drop-down then has no branches, but the trainers are still loaded.
                        logBranchFailure(error);
                    }
                    if (!self)
                        co_return;
                }
                // Tested again, as the notifier could have gone away during the wait,
                // independently of the page.
                if (branches)
                    self->m_subeler = branches->tesisler();
                QList<widget::SDropDownModel> items;
                for (const core::ServerRecord &branch : std::as_const(self->m_subeler)) {
                    const QString name = branch.get(QStringLiteral("branchName")).toString();
                    items.append({branch.objectId(), name.isEmpty() ? QStringLiteral("-") : name});
                }
                // Filling the list anew keeps the branch chosen so far; an empty id stands for no
                // branch.
                self->m_branchDrop->rebuild(items, self->m_selectedBranchId.value_or(QString()));
                // Waits for the trainers and, through them, for the first trainer's hours.
                QCoro::Task<> loading = self->loadTrainers();
                co_await std::move(loading);
            }(self),
            "start the trainer hours page");
    });
}

void AntrenorSaatleriPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeColumns();
}

void AntrenorSaatleriPage::placeColumns()
{
    // Fits the eighth column into the week's width by sharing it. With a width of 150 the week
    // takes 7 * 150 + 6 * 10 = 1110; with the eighth column shown, (150 + 10) * 7 / 8 - 10 = 130,
    // and 8 * 130 + 7 * 10 is 1110 again. Below a page width of 900 the columns keep their width
    // and the row scrolls.
    const ColumnWidths widths = columnWidths(width());
    // isVisibleTo tells whether the column is meant to be shown within its row. isVisible would be
    // false as long as the page itself is not on screen and would give the wrong number of
    // columns.
    const int shown = m_unreadable->isVisibleTo(m_columnsRow) ? 8 : 7;
    // Where the week fits the page, the column to mend shares its width rather than hiding
    // off its edge.
    const int column =
        static_cast<int>(width() >= 900 ? (widths.column + 10) * 7 / shown - 10 : widths.column);
    for (HourDayColumn *day : std::as_const(m_columns))
        day->setFixedWidth(column);
    m_unreadable->setFixedWidth(column);
    // The columns and the 10 px gaps between them: seven columns of 150 need 1050 + 60 = 1110.
    const int needed = shown * column + (shown - 1) * 10;
    // Wider than the page's room, the row scrolls sideways.
    m_columnsRow->setMinimumWidth(std::max(static_cast<int>(widths.row), needed));
}

void AntrenorSaatleriPage::beginBusy()
{
    // A counter and not a flag, because loads overlap: a run is still busy while its reload starts
    // and ends. Whoever calls this has to call endBusy once on each path on which the page still
    // exists.
    ++m_busy;
    m_progress->show();
    showAll();
}

void AntrenorSaatleriPage::endBusy()
{
    // Stops at 0, so a surplus call can't make the next load look finished. The redraw shows what
    // was stored before this call, which is why loads store their result first.
    m_busy = std::max(0, m_busy - 1);
    m_progress->setVisible(m_busy > 0);
    showAll();
}

QCoro::Task<> AntrenorSaatleriPage::loadTrainers()
{
    // Takes a new number for this load, which makes earlier trainer loads outdated. The branch
    // goes along by value, so number and branch belong together.
    return trainersLoad(QPointer<AntrenorSaatleriPage>(this), m_trainerCall, m_selectedBranchId,
                        m_trainerLoads.next());
}

QCoro::Task<> AntrenorSaatleriPage::loadHours(QString coachId)
{
    // Takes the present branch number without raising it. Hours of several trainers may load side
    // by side, each stored under its trainer's id; just a change of branch makes them outdated.
    return hoursLoad(QPointer<AntrenorSaatleriPage>(this), m_api, std::move(coachId),
                     m_branchGeneration.current());
}

QCoro::Task<> AntrenorSaatleriPage::trainersLoad(QPointer<AntrenorSaatleriPage> self,
                                                 TrainerCall call, std::optional<QString> branch,
                                                 quint64 generation)
{
    // This is static and gets what it needs as parameters, which live in the coroutine's frame.
    // Members are reached through `self` alone, after a check.
    if (!self)
        co_return;
    self->beginBusy();
    core::RestResult result;
    try {
        QCoro::Task<core::RestResult> loading = call(branch);
        result = co_await std::move(loading);
    } catch (const std::exception &error) {
        // An exception becomes a failed result, so the code below has one path for a refusal and a
        // lost connection.
        result = core::RestResult::failure(failureText(error));
    }
    if (!self)
        co_return;
    // A reply of an earlier branch choice is dropped: the latest choice's list shows.
    if (!self->m_trainerLoads.isCurrent(generation)) {
        // The outdated load still has to give back its own count, or the busy bar would stay. It
        // ends without loadEnded, as the newer load will report its own end.
        self->endBusy();
        co_return;
    }
    if (!result.success) {
        self->toast(T("saat_antrenorler_yuklenirken_hata") +
                        result.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu"))),
                    OzetTonu::failed);
        // The trainers listed before stay. showColumns shows this failure in place of the content
        // only when there is no list to show.
        self->m_trainerFailure = result;
        // Part of the key of the failure view: a second failure of the same kind gets a new key
        // and so a new view with its own message.
        ++self->m_failureSerial;
        self->endBusy();
        emit self->loadEnded();
        co_return;
    }
    self->m_trainerFailure.reset();
    self->m_antrenorler.clear();
    for (const QJsonValue &value : std::as_const(result.results))
        self->m_antrenorler.append(value.toObject());
    // A fresh list starts with its first trainer; the earlier choice may not be in it. An empty
    // list leaves no trainer chosen, and the page shows its hint.
    self->m_selectedCoachId.reset();
    if (!self->m_antrenorler.isEmpty())
        self->m_selectedCoachId = idOf(self->m_antrenorler.first());
    logTrainerCount(self->m_antrenorler.size());
    // The chips have to exist before showAll, which marks the chosen one and writes the counts.
    self->rebuildChips();
    self->showAll();
    // Loads the hours while this load still counts as busy, so the bar does not flicker between
    // the two. loadEnded is then emitted twice, once by the hours and once here.
    if (self->m_selectedCoachId) {
        QCoro::Task<> hours = self->loadHours(*self->m_selectedCoachId);
        co_await std::move(hours);
        if (!self)
            co_return;
    }
    self->endBusy();
    emit self->loadEnded();
}

QCoro::Task<> AntrenorSaatleriPage::hoursLoad(QPointer<AntrenorSaatleriPage> self,
                                              std::shared_ptr<TaveloApi> api, QString coachId,
                                              quint64 branchGeneration)
{
    if (!self)
        co_return;
    self->beginBusy();
    core::RestResult result;
    try {
        QCoro::Task<core::RestResult> loading = api->getAntrenorSaatleri(coachId);
        result = co_await std::move(loading);
    } catch (const std::exception &error) {
        result = core::RestResult::failure(failureText(error));
    }
    if (!self)
        co_return;
    // Loaded for a branch choice that is gone: its trainers are no longer listed.
    if (!self->m_branchGeneration.isCurrent(branchGeneration)) {
        // The count is given back, but nothing is stored: chooseBranch has emptied the cache, and
        // this reply would put a trainer of the old branch back into it.
        self->endBusy();
        co_return;
    }
    if (!result.success) {
        self->toast(T("saat_saatler_yuklenirken_hata") +
                        result.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu"))),
                    OzetTonu::failed);
        // Hours loaded earlier for this trainer are kept, so a failed reload leaves them on the
        // page with a toast. The stored failure matters when there are none.
        self->m_hourFailures.insert(coachId, result);
        ++self->m_failureSerial;
    } else {
        QList<QJsonObject> hours;
        for (const QJsonValue &value : std::as_const(result.results))
            hours.append(value.toObject());
        // A success removes the failure of an earlier try, which would otherwise be kept for this
        // trainer.
        self->m_hourFailures.remove(coachId);
        self->m_saatlerByCoach.insert(coachId, std::move(hours));
    }
    // Redraws the page with the hours stored above, so it has to follow them.
    self->endBusy();
    emit self->loadEnded();
}

// Passes on the task of the fitting load. Without a trainer there are no hours to ask for, so the
// trainer list is loaded, which also lets a failed first load be tried again.
QCoro::Task<> AntrenorSaatleriPage::refresh()
{
    if (!m_selectedCoachId)
        return loadTrainers();
    return loadHours(*m_selectedCoachId);
}

void AntrenorSaatleriPage::chooseBranch(std::optional<QString> branchId)
{
    // The empty entry of the drop-down can arrive as an empty id; it is turned into "no branch",
    // so the rest of the code has one form for it.
    if (branchId && branchId->isEmpty())
        branchId.reset();
    m_selectedBranchId = branchId;
    // Brings the drop-down in line when the branch is chosen by code and not by the user.
    m_branchDrop->setSelected(branchId.value_or(QString()));
    m_selectedCoachId.reset();
    m_antrenorler.clear();
    // Goes together with the list: hours are cached by trainer id, and the new branch starts
    // without any.
    m_saatlerByCoach.clear();
    m_hourFailures.clear();
    m_trainerFailure.reset();
    m_selectedSaatIds.clear();
    m_selectionMode = false;
    // Makes replies for hours still under way outdated. It has to stand before loadTrainers, whose
    // own load of hours takes the number valid by then.
    m_branchGeneration.invalidate();
    rebuildChips();
    showAll();
    // Starts after the redraw, so the page has dropped the old branch's trainers before the
    // request goes out.
    core::fireAndForget(loadTrainers(), "load the trainers of a branch");
}

void AntrenorSaatleriPage::chooseTrainer(const QString &coachId)
{
    m_selectedCoachId = coachId;
    // The selected ids belong to the trainer shown so far and would mean nothing among the hours
    // of another.
    m_selectedSaatIds.clear();
    m_selectionMode = false;
    // Shows cached hours of this trainer at once; the load started next brings them up to date.
    showAll();
    core::fireAndForget(loadHours(coachId), "load a trainer's hours");
}

// Entering and leaving both start with an empty selection. A full redraw is needed, since the
// cards are built for one mode: with a check mark or with buttons.
void AntrenorSaatleriPage::setSelectionMode(bool on)
{
    m_selectionMode = on;
    m_selectedSaatIds.clear();
    showAll();
}

void AntrenorSaatleriPage::toggleHour(const QString &id)
{
    if (!m_selectionMode)
        return;
    // removeOne tells whether the id was there: if so the tap has taken it out, otherwise it is
    // added. An id is thus in the list at most once.
    if (!m_selectedSaatIds.removeOne(id))
        m_selectedSaatIds.append(id);
    // The mode has not changed, so restyling the cards is enough and none is rebuilt under the
    // pointer.
    showSelection();
}

void AntrenorSaatleriPage::toggleDay(int dayNo)
{
    const QList<QJsonObject> hours = dayHours(currentHours(), dayNo);
    if (hours.isEmpty())
        return;
    // Looks at the whole day first, then acts. With two of three hours selected the third joins;
    // with three selected they are all taken out. Selected hours of other days are left alone.
    bool all = true;
    for (const QJsonObject &hour : hours)
        all = all && m_selectedSaatIds.contains(idOf(hour));
    for (const QJsonObject &hour : hours) {
        const QString id = idOf(hour);
        if (all)
            m_selectedSaatIds.removeAll(id);
        else if (!m_selectedSaatIds.contains(id))
            m_selectedSaatIds.append(id);
    }
    showSelection();
}

// Empties the selection but stays in selection mode, so the user can go on choosing.
void AntrenorSaatleriPage::clearSelection()
{
    m_selectedSaatIds.clear();
    showSelection();
}

void AntrenorSaatleriPage::toast(const QString &text, OzetTonu tone)
{
    widget::ToastLayer::of(this)->show(text, toneColour(tone), 3000);
}

void AntrenorSaatleriPage::showSummary(RunSummary summary)
{
    // Shown before the summary is moved into the page, because its text is empty afterwards.
    // runEnded comes last, so a listener finds the new summary in place.
    toast(summary.text, summary.tone);
    m_lastSummary = std::move(summary);
    emit runEnded();
}

void AntrenorSaatleriPage::rebuildChips()
{
    // Builds the chips without marking the chosen one or setting a count; showHeader does both, so
    // callers follow up with showAll.
    widget::retireWidgets(m_chips);
    m_chips.clear();
    for (const QJsonObject &trainer : std::as_const(m_antrenorler)) {
        auto *chip = new TrainerChip(trainer, m_chipArea->widget());
        const QString id = chip->id();
        chip->onTap = [this, id] { chooseTrainer(id); };
        // One before the end, which is the stretch: the chips keep the order of the trainer list.
        m_chipRow->insertWidget(m_chipRow->count() - 1, chip);
        m_chips.append(chip);
    }
}

void AntrenorSaatleriPage::showAll()
{
    // The full loader is for a page with nothing to show yet. With trainers on the page, or with a
    // failure view while its retry runs, the content stays and the thin bar alone tells of the
    // load.
    const bool fullLoader = isLoading() && m_antrenorler.isEmpty() && !m_trainerFailure;
    m_stack->setCurrentWidget(fullLoader ? m_loader : m_content);
    showHeader();
    showStats();
    showColumns();
    showSelection();
}

void AntrenorSaatleriPage::showHeader()
{
    m_header->setVisible(m_headerExpanded);
    m_miniHeader->setVisible(!m_headerExpanded);
    m_chipArea->setVisible(!m_antrenorler.isEmpty());
    for (TrainerChip *chip : std::as_const(m_chips)) {
        // Compares an optional with an id, so without a chosen trainer no chip is marked.
        chip->setSelected(m_selectedCoachId == chip->id());
        // A trainer whose hours are not cached gives an empty list and a count of 0, which hides
        // the badge.
        chip->setCount(weekSummary(m_saatlerByCoach.value(chip->id())).count);
    }
    // The narrow header is hidden in this case, so its parts are not built; collapsing calls this
    // method again and fills them.
    if (m_headerExpanded)
        return;
    // The icon and the text depend on the chosen trainer, so both are made anew; the stretch and
    // the button behind them stay.
    widget::retireWidgets(m_miniParts);
    m_miniParts.clear();
    const tmpl::ColorScheme &colors = tmpl::getColors();
    std::optional<QJsonObject> trainer;
    for (const QJsonObject &candidate : std::as_const(m_antrenorler)) {
        if (m_selectedCoachId && idOf(candidate) == *m_selectedCoachId)
            trainer = candidate;
    }
    QLabel *icon = nullptr;
    QLabel *text = nullptr;
    if (trainer) {
        icon = widget::iconLabel(trainer->value(QLatin1String("isWoman")).toBool()
                                     ? QStringLiteral("woman")
                                     : QStringLiteral("man"),
                                 colors.primary, 22, m_miniHeader);
        text = widget::textLabel(trainer->value(QLatin1String("nameSurname")).toString(), 15, true,
                                 colors.onSurface, m_miniHeader);
    } else {
        icon = widget::iconLabel(QStringLiteral("schedule"), colors.primary, 22, m_miniHeader);
        text = widget::textLabel(T("antrenor_saatleri"), 15, true, colors.onSurface, m_miniHeader);
    }
    text->setObjectName(QStringLiteral("kucukBaslikMetni"));
    // The positions keep the text after its icon and both ahead of the stretch and the button.
    m_miniRow->insertWidget(0, icon);
    m_miniRow->insertWidget(1, text);
    m_miniParts = {icon, text};
}

void AntrenorSaatleriPage::showStats()
{
    // The figures are about one trainer, so they and the action buttons inside disappear while
    // none is chosen.
    m_stats->setVisible(m_selectedCoachId.has_value());
    const HaftaOzeti summary = weekSummary(currentHours());
    m_totalPill->setText(Lang::txt(QStringLiteral("saat_ozet"))
                             .arg(summary.count)
                             .arg(shownDuration(summary.minutes)));
    m_trainerPill->setText(
        Lang::txt(QStringLiteral("saat_antrenor_adet")).arg(m_antrenorler.size()));
    const bool edit = canEdit();
    m_actions->setVisible(edit);
    const QColor orange = colour::deepOrange;
    m_selectToggle->setText(T(m_selectionMode ? "iptal" : "saat_sec"));
    m_selectToggle->setIcon(tmpl::MaterialIcon::icon(
        m_selectionMode ? QStringLiteral("close") : QStringLiteral("checklist"), orange, 16));
}

void AntrenorSaatleriPage::showFailure(const core::RestResult &failure, const QString &key,
                                       std::function<void()> retry)
{
    // The page is redrawn often, and a new view each time would replace the retry button under the
    // user's pointer. The view is rebuilt only when the key differs; `failure` and `retry` are
    // ignored as long as it is the same.
    if (!m_failureView || m_failureView->property("failureKey").toString() != key) {
        if (m_failureView)
            widget::retireWidget(m_failureView);
        m_failureView = new shell::ApiErrorWidget(failure, shell::retryButton(std::move(retry)),
                                                  m_failureHolder);
        m_failureView->setObjectName(QStringLiteral("saatYuklemeHatasi"));
        m_failureView->setProperty("failureKey", key);
        m_failureLayout->addWidget(m_failureView);
    }
    m_bodyStack->setCurrentWidget(m_failureHolder);
}

// Picks what the lower part shows: the failure of the trainer list, the hint to choose a trainer,
// the failure of this trainer's hours, or the day columns. Each of the first three returns before
// a column is touched.
void AntrenorSaatleriPage::showColumns()
{
    QPointer<AntrenorSaatleriPage> self(this);
    if (!m_selectedCoachId) {
        // A failed trainer list with nothing to show: the failure and its retry.
        if (m_trainerFailure && m_antrenorler.isEmpty()) {
            // The number in the key changes with each failed load, so the view shows the latest
            // failure.
            showFailure(
                *m_trainerFailure, QStringLiteral("antrenorler:%1").arg(m_failureSerial), [self] {
                    if (self)
                        core::fireAndForget(self->loadTrainers(), "load the trainers again");
                });
            return;
        }
        m_bodyStack->setCurrentWidget(m_emptyState);
        return;
    }
    const QString coach = *m_selectedCoachId;
    // Hours never loaded for this trainer and the last try failed: the failure and its retry.
    if (!m_saatlerByCoach.contains(coach) && m_hourFailures.contains(coach)) {
        // The trainer's id is in the key as well, so switching between two trainers whose hours
        // failed shows the right one.
        showFailure(m_hourFailures.value(coach),
                    QStringLiteral("saatler:%1:%2").arg(coach).arg(m_failureSerial), [self, coach] {
                        if (self)
                            core::fireAndForget(self->loadHours(coach), "load the hours again");
                    });
        return;
    }
    m_bodyStack->setCurrentWidget(m_columnsArea);
    const QList<QJsonObject> hours = currentHours();
    // Asked once and used for the whole week, so the columns agree with each other.
    const bool edit = canEdit();
    for (HourDayColumn *column : std::as_const(m_columns))
        column->setHours(dayHours(hours, column->dayNo()), m_selectionMode, edit,
                         m_selectedSaatIds);
    // Outside the selection: a bulk run works on the days the week shows.
    const QList<QJsonObject> unreadable = unreadableDayHours(hours);
    // Drawn as outside selection mode even while it is on, so these cards keep their edit and
    // delete buttons for a user who may edit.
    m_unreadable->setHours(unreadable, false, edit, {});
    // Has to come before placeColumns, which counts seven or eight columns by this visibility.
    m_unreadable->setVisible(!unreadable.isEmpty());
    placeColumns();
}

void AntrenorSaatleriPage::showSelection()
{
    // Selection mode alone is not enough: without a trainer there are no hours to act on.
    const bool bar = m_selectionMode && m_selectedCoachId.has_value();
    m_selectionBar->setVisible(bar);
    m_selectionLabel->setText(
        Lang::txt(QStringLiteral("saat_secildi")).arg(m_selectedSaatIds.size()));
    // With nothing selected there is nothing to clear; the edit and delete buttons stay enabled,
    // and their dialogs decline to open.
    m_clearSelection->setEnabled(!m_selectedSaatIds.isEmpty());
    // Works on the seven days; the column of unreadable days takes no part in the selection.
    for (HourDayColumn *column : std::as_const(m_columns))
        column->showSelection(m_selectedSaatIds);
}

QCoro::Task<> AntrenorSaatleriPage::showAddDialog(int dayNo)
{
    // The times are left unset, so the dialog shows empty fields and submitHour can tell that
    // nothing was chosen.
    auto form = std::make_shared<HoursRun::HourForm>();
    form->day = dayNo;
    return HoursRun::hourDialog(QPointer<AntrenorSaatleriPage>(this), form, QString());
}

QCoro::Task<> AntrenorSaatleriPage::showEditDialog(QJsonObject hour)
{
    auto form = std::make_shared<HoursRun::HourForm>();
    // An hour with an unreadable day opens on Monday. Saving it sends that day, so the hour moves
    // into a column of the week.
    form->day = dayOrMonday(hour);
    form->start = hourStart(hour);
    form->end = hourEnd(hour);
    // The id passed on makes this an edit and not an add: it decides the title, the button and the
    // request.
    return HoursRun::hourDialog(QPointer<AntrenorSaatleriPage>(this), form, idOf(hour));
}

QCoro::Task<> AntrenorSaatleriPage::showDeleteDialog(QJsonObject hour)
{
    // Like its neighbours, this is no coroutine itself: it passes a guarded pointer on and returns
    // the task, so no member function is suspended on a page that might be deleted.
    return HoursRun::deleteDialog(QPointer<AntrenorSaatleriPage>(this), std::move(hour));
}

QCoro::Task<> AntrenorSaatleriPage::showBulkAddDialog()
{
    return HoursRun::bulkAddDialog(QPointer<AntrenorSaatleriPage>(this));
}

QCoro::Task<> AntrenorSaatleriPage::showBulkEditDialog()
{
    return HoursRun::bulkEditDialog(QPointer<AntrenorSaatleriPage>(this));
}

QCoro::Task<> AntrenorSaatleriPage::showBulkDeleteDialog()
{
    return HoursRun::bulkDeleteDialog(QPointer<AntrenorSaatleriPage>(this));
}

QCoro::Task<> AntrenorSaatleriPage::showCopyDayDialog()
{
    return HoursRun::copyDayDialog(QPointer<AntrenorSaatleriPage>(this));
}

QCoro::Task<> AntrenorSaatleriPage::bulkAdd(QList<int> days, int length, QList<Saat> starts)
{
    // Hands over the api as a shared pointer and the chosen trainer as a copy, so the run keeps
    // both whatever happens on the page.
    return HoursRun::bulkAdd(QPointer<AntrenorSaatleriPage>(this), m_api, m_selectedCoachId,
                             std::move(days), length, std::move(starts));
}

QCoro::Task<> AntrenorSaatleriPage::bulkEdit(std::optional<int> targetDay, int shift, int extension)
{
    return HoursRun::bulkEdit(QPointer<AntrenorSaatleriPage>(this), m_api, m_selectedCoachId,
                              targetDay, shift, extension);
}

QCoro::Task<> AntrenorSaatleriPage::bulkDelete()
{
    return HoursRun::bulkDelete(QPointer<AntrenorSaatleriPage>(this), m_api, m_selectedCoachId);
}

QCoro::Task<> AntrenorSaatleriPage::copyDay(bool clear, int sourceDay, QList<int> targetDays)
{
    // `clear` asks for the hours of the target days to be deleted before the copy; the source day
    // keeps its hours.
    return HoursRun::copyDay(QPointer<AntrenorSaatleriPage>(this), m_api, m_selectedCoachId, clear,
                             sourceDay, std::move(targetDays));
}

QWidget *createAntrenorSaatleriPage()
{
    // Created without a parent, so the caller takes it over. Trainers come from the api and
    // branches from the shared notifier.
    return new AntrenorSaatleriPage;
}

} // namespace tavelo
