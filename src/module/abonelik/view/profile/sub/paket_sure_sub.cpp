/*
 * Shows how long a member package runs and changes its dates, either by picking a new start and
 * end or by adding days to the end. Two pairs of dates carry the state: the stored pair from the
 * last fetched record and the edited pair, which the pickers change. `recordFetched` makes them
 * equal, and `refreshFigures` redraws everything that depends on either. `addDays` and
 * `commitManualDates` each check the input, ask for confirmation and hand both dates to `commit`,
 * which sends them. Text typed as days only moves the preview until the add button is pressed.
 */
#include "module/abonelik/view/profile/sub/paket_sure_sub.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/package_detail_rules.h"
#include "module/abonelik/view/profile/sub/sub_ui.h"
#include "page/message_dialog.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace abonelik {

namespace pd = package_detail;
using core::Lang;

namespace {

// The day as people read it. It is kept apart from the pattern below, which is the form the date
// inputs' controllers are given.
const QString sureDayPattern = QStringLiteral("dd-MM-yyyy");
// What the date fields' controllers hold: the picked day.
const QString sureFieldPattern = QStringLiteral("yyyy-MM-dd");

QString sureDay(const QDateTime &moment)
{
    return moment.toString(sureDayPattern);
}

QString sureDaysText(qint64 days)
{
    return QString::number(days) + u' ' + Lang::txt(QStringLiteral("gun"));
}

void sureClearLayout(QLayout *layout)
{
    widget::clearLayout(layout);
}

//! One figure of the current state: an icon, a small muted label and a bold value.
QWidget *sureTile(const QString &icon, const QString &label, QLabel **value, const char *name)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *tile = new QFrame;
    // The name serves twice, as object name and as the selector of the style rule. That keeps the
    // border on the frame and off the labels inside it.
    tile->setObjectName(QLatin1String(name));
    tile->setStyleSheet(
        QStringLiteral("#%1 { background-color: %2; border: 1px solid %3; border-radius: 8px; }")
            .arg(QLatin1String(name),
                 widget::cssColor(widget::style::withOpacity(colors.primary, 0.05)),
                 widget::cssColor(widget::style::withOpacity(colors.primary, 0.2))));
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    auto *head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(widget::iconLabel(icon, colors.primary, 18, tile));
    auto *caption = new widget::ShrinkLabel(label, tile);
    caption->setFontSizeRange(9, 12);
    caption->setMaxLines(1);
    caption->setColor(sub_ui::mutedColor());
    caption->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    head->addWidget(caption, 1);
    column->addLayout(head);
    *value = widget::textLabel(QString(), 16, true, colors.onSurface, tile);
    (*value)->setObjectName(QLatin1String(name) + QStringLiteral("Value"));
    (*value)->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    (*value)->setWordWrap(true);
    // The label goes back to the caller through `value` while still empty. `refreshFigures` fills
    // it, so the section must be built before the first refresh.
    column->addWidget(*value);
    return tile;
}

//! `part` in a holder named `name`: the parts keep their own names, which their looks use.
QWidget *sureNamed(QWidget *part, const char *name)
{
    auto *holder = new QWidget;
    holder->setObjectName(QLatin1String(name));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(part);
    return holder;
}

//! The arrow from an old value to a new one, pointing along the reading direction.
QString sureArrow()
{
    return QGuiApplication::isRightToLeft() ? QStringLiteral("←") : QStringLiteral("→");
}

// The new sheet replaces the one the label was made with, so size and weight are repeated beside
// the colour. They match the 16 and bold given in `sureTile`; change both places together.
void sureSetValue(QLabel *label, const QString &text, const QColor &color)
{
    label->setText(text);
    label->setStyleSheet(
        QStringLiteral("font-size:16px;font-weight:700;color:%1;").arg(widget::cssColor(color)));
}

} // namespace

PaketSureSub::PaketSureSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Four equal dates give the figures something valid to show before a record arrives, and make
    // `datesChanged` false, so the changes box with its save button starts hidden.
    m_storedStart = m_storedEnd = m_editedStart = m_editedEnd = now;
    // The controllers must exist before `buildContent`, because the section builders pass them to
    // the inputs. The stack must exist too, since `buildContent` adds its view to it.
    m_startText = new widget::TextController({}, this);
    m_endText = new widget::TextController({}, this);
    m_daysText = new widget::TextController({}, this);

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // While the first fetch runs the busy layer's spinner stands over an empty page.
    m_loadingView = new QWidget(this);
    m_stack->addWidget(m_loadingView);
    m_missingView = sub_ui::notFoundLabel(QStringLiteral("sureNotFound"), this);
    m_stack->addWidget(m_missingView);
    buildContent();

    // One handler follows both loading and saving: it picks the view to show and replaces the save
    // button's text with dots while a save runs, putting the label back afterwards.
    connect(this, &PackageSubPage::stateChanged, this, [this] {
        refreshShownState();
        if (m_saveButton)
            m_saveButton->label()->setText(
                isSaving() ? QStringLiteral("...") : Lang::txt(QStringLiteral("tarihleri_kaydet")));
    });
    // Each edit of the days field redraws the preview of the new end. A programmatic change of the
    // text, such as the clearing in `commit`, takes the same path.
    connect(m_daysText, &widget::TextController::textChanged, this, [this] { refreshNewEnd(); });
    refreshFigures();
    refreshShownState();
}

PaketSureSub::~PaketSureSub() = default;

void PaketSureSub::buildContent()
{
    // The elements of a braced list are evaluated from left to right, so the sections are built in
    // the order they appear. Building them also sets the label and input members the refresh
    // methods write to.
    QScrollArea *scroll =
        sub_ui::pageScaffold({buildStatusSection(), buildEditSection(), buildAddSection()}, this);
    m_contentView = scroll;
    m_contentView->setObjectName(QStringLiteral("sureContent"));
    m_stack->addWidget(m_contentView);
}

QWidget *PaketSureSub::buildStatusSection()
{
    auto *tiles = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(tiles);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(8, 8);
    // Four side by side; two by two on the narrowest windows.
    const widget::GridSpan span{.xs = 6, .sm = 3};
    grid->addWidget(sureTile(QStringLiteral("event"), Lang::txt(QStringLiteral("baslama")),
                             &m_startValue, "sureStartTile"),
                    span);
    grid->addWidget(sureTile(QStringLiteral("event_busy"), Lang::txt(QStringLiteral("bitis")),
                             &m_endValue, "sureEndTile"),
                    span);
    grid->addWidget(sureTile(QStringLiteral("date_range"), Lang::txt(QStringLiteral("tanimli_gun")),
                             &m_definedValue, "sureDefinedTile"),
                    span);
    grid->addWidget(sureTile(QStringLiteral("hourglass_bottom"),
                             Lang::txt(QStringLiteral("kalan_gun")), &m_remainingValue,
                             "sureRemainingTile"),
                    span);
    return sub_ui::section(QStringLiteral("timer"), Lang::txt(QStringLiteral("mevcut_durum")),
                           tiles);
}

QWidget *PaketSureSub::buildEditSection()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // The callbacks hold a guarded pointer instead of `this`. It turns null when the page is
    // destroyed, and a callback that still fires afterwards then does nothing.
    QPointer<PaketSureSub> self(this);
    widget::SDateInputOptions startOptions;
    startOptions.type = QStringLiteral("date");
    startOptions.controller = m_startText;
    startOptions.width = 200;
    m_startInput = new widget::SDateInput(
        [self](QDateTime picked) {
            // Only the day is passed on; `pickStart` sets the time of day itself, as `pickEnd`
            // does for the other field.
            if (self)
                self->pickStart(picked.date());
        },
        startOptions);
    m_startInput->setObjectName(QStringLiteral("sureStartInput"));
    // Copies the type and width of the start field. The controller has to be replaced, or both
    // inputs would share one text.
    widget::SDateInputOptions endOptions = startOptions;
    endOptions.controller = m_endText;
    m_endInput = new widget::SDateInput(
        [self](QDateTime picked) {
            if (self)
                self->pickEnd(picked.date());
        },
        endOptions);
    m_endInput->setObjectName(QStringLiteral("sureEndInput"));

    auto *fields = new QHBoxLayout;
    fields->setSpacing(16);
    fields->addWidget(sub_ui::field(m_startInput, Lang::txt(QStringLiteral("baslama_tarihi"))), 1);
    fields->addWidget(sub_ui::field(m_endInput, Lang::txt(QStringLiteral("bitis_tarihi"))), 1);
    fields->addStretch(1);
    column->addLayout(fields);

    // Shown only while the editor differs from the stored dates.
    m_changesBox = new QWidget(content);
    m_changesBox->setObjectName(QStringLiteral("sureChanges"));
    auto *changes = new QVBoxLayout(m_changesBox);
    changes->setContentsMargins(0, 0, 0, 0);
    changes->setSpacing(8);
    // The summary has a layout of its own because `refreshChanges` empties it on every run. The
    // save button sits outside it and so survives.
    m_changesSummary = new QVBoxLayout;
    m_changesSummary->setSpacing(6);
    changes->addLayout(m_changesSummary);
    // The press starts a coroutine that nobody awaits here; `fireAndForget` takes it over under
    // the given name.
    m_saveButton = new widget::SButtonGrandient(
        Lang::txt(QStringLiteral("tarihleri_kaydet")),
        [self] {
            if (self)
                core::fireAndForget(self->commitManualDates(), "package dates save");
        },
        {.height = 45});
    m_saveButton->setObjectName(QStringLiteral("sureSaveButton"));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_saveButton);
    changes->addLayout(buttonRow);
    column->addWidget(m_changesBox);

    return sub_ui::section(QStringLiteral("edit_calendar"),
                           Lang::txt(QStringLiteral("tarihleri_duzenle")), content,
                           Lang::txt(QStringLiteral("tarihleri_duzenle_aciklama")));
}

QWidget *PaketSureSub::buildAddSection()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    QLabel *label = widget::textLabel(Lang::txt(QStringLiteral("eklenecek_gun")), 13, true,
                                      tmpl::getColors().onSurface, content);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    column->addWidget(label);

    QPointer<PaketSureSub> self(this);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_daysInput = new widget::STextInput(m_daysText,
                                         {.hintText = QStringLiteral("gun"), .numberInput = true});
    m_daysInput->setObjectName(QStringLiteral("sureDaysInput"));
    m_daysInput->setMaximumWidth(220);
    row->addWidget(m_daysInput, 1);
    widget::SButtonOptions addOptions;
    addOptions.onTab = [self] {
        if (self)
            core::fireAndForget(self->addDays(), "package days add");
    };
    addOptions.height = 45;
    addOptions.iconData = widget::Icons::add;
    m_addButton = new widget::SButton(Lang::txt(QStringLiteral("sure_ekle")), addOptions);
    m_addButton->setObjectName(QStringLiteral("sureAddButton"));
    row->addWidget(m_addButton);
    row->addStretch(1);
    column->addLayout(row);

    QLabel *hint = widget::textLabel(Lang::txt(QStringLiteral("eklenecek_gun_aciklama")), 12, false,
                                     sub_ui::mutedColor(), content);
    hint->setWordWrap(true);
    hint->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    column->addWidget(hint);

    // An empty place under the hint. `refreshNewEnd` puts at most one banner into it.
    m_newEndSlot = new QVBoxLayout;
    m_newEndSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_newEndSlot);

    return sub_ui::section(QStringLiteral("more_time"), Lang::txt(QStringLiteral("sure_ekle")),
                           content, Lang::txt(QStringLiteral("sure_ekle_aciklama")));
}

bool PaketSureSub::datesChanged() const
{
    // Whole moments are compared, not days. Two values that print as the same day still count as a
    // change when their times differ, and the save button then appears.
    return m_editedStart != m_storedStart || m_editedEnd != m_storedEnd;
}

void PaketSureSub::recordFetched()
{
    // A date the record lacks is shown as the moment of the fetch.
    const QDateTime now = QDateTime::currentDateTime();
    // `now` was read once, so a record lacking both dates gets the same moment twice, not two
    // moments slightly apart.
    m_storedStart = record()->startDate.value_or(now);
    m_storedEnd = record()->expiryDate.value_or(now);
    // Each fetched record resets the editor, so picks not yet saved are dropped here. The text of
    // the days field is left alone.
    m_editedStart = m_storedStart;
    m_editedEnd = m_storedEnd;
    m_startText->setText(m_editedStart.toString(sureFieldPattern));
    m_endText->setText(m_editedEnd.toString(sureFieldPattern));
    // Comes after all four dates are set, since the figures, the comparison and the preview are
    // drawn from them.
    refreshFigures();
}

// Changes the editor only; nothing is sent. An invalid day is ignored and leaves the former pick,
// its text and the figures as they were.
void PaketSureSub::pickStart(const QDate &day)
{
    if (!day.isValid())
        return;
    m_editedStart = pd::pickedStartOf(day);
    m_startText->setText(day.toString(sureFieldPattern));
    refreshFigures();
}

// Does not compare the end with the start. A pick may stand in the editor in any order, and
// `commitManualDates` asks `manualDatesRefusal` before anything is sent.
void PaketSureSub::pickEnd(const QDate &day)
{
    if (!day.isValid())
        return;
    m_editedEnd = pd::pickedEndOf(day);
    m_endText->setText(day.toString(sureFieldPattern));
    refreshFigures();
}

// A held record always wins, so a fetch that runs again leaves the content in place. Only without
// a record does loading decide between the empty view and the not-found label.
void PaketSureSub::refreshShownState()
{
    QWidget *shown = m_contentView;
    if (!record())
        shown = isLoading() ? m_loadingView : m_missingView;
    if (m_stack->currentWidget() != shown)
        m_stack->setCurrentWidget(shown);
    // The layer stays above whichever view is shown.
    if (busyLayer()->isBusy())
        busyLayer()->raise();
}

// The start, end and defined-days tiles show the stored dates, while the fourth follows the edited
// ones. After picking a later end, the remaining days grow although the end tile still shows the
// old date.
void PaketSureSub::refreshFigures()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    sureSetValue(m_startValue, sureDay(m_storedStart), colors.onSurface);
    sureSetValue(m_endValue, sureDay(m_storedEnd), colors.onSurface);
    sureSetValue(m_definedValue, sureDaysText(pd::calendarDaysBetween(m_storedStart, m_storedEnd)),
                 colors.onSurface);
    // The remaining days follow the editor, so a picked end shows its effect before saving.
    const pd::RemainingTile remaining =
        pd::remainingTile(m_editedStart, m_editedEnd, QDateTime::currentDateTime());
    switch (remaining.kind) {
    case pd::RemainingTileKind::NotStarted:
        sureSetValue(m_remainingValue, Lang::txt(QStringLiteral("baslamadi")), sub_ui::orange700());
        break;
    case pd::RemainingTileKind::Ended:
        sureSetValue(m_remainingValue, Lang::txt(QStringLiteral("suresi_bitti")),
                     tmpl::Template::colorRed());
        break;
    // The limit belongs to the red side: 10 days are red, 11 are green.
    case pd::RemainingTileKind::Days:
        sureSetValue(m_remainingValue, sureDaysText(remaining.days),
                     remaining.days <= 10 ? tmpl::Template::colorRed() : sub_ui::green700());
        break;
    }
    // Both of these depend on the edited dates. Calling them here means that whoever changes a
    // date needs one call to bring the whole page up to date.
    refreshChanges();
    refreshNewEnd();
}

// Rebuilds the summary from nothing. The old rows are cleared before the early return, so none
// remain when the editor is back at the stored dates and none are doubled by a second pick.
void PaketSureSub::refreshChanges()
{
    const bool changed = datesChanged();
    sureClearLayout(m_changesSummary);
    m_changesBox->setVisible(changed);
    if (!changed)
        return;
    const qint64 total = pd::calendarDaysBetween(m_editedStart, m_editedEnd);
    m_changesSummary->addWidget(
        sureNamed(sub_ui::infoBanner(QStringLiteral("info_outline"),
                                     Lang::txt(QStringLiteral("yeni_toplam_sure")) +
                                         QStringLiteral(": ") + sureDaysText(total)),
                  "sureTotalBanner"));
    // The row gets its texts by day but its changed flag by moment, so it can be flagged as
    // changed with the same day on both sides.
    QWidget *startRow =
        sub_ui::compareRow(Lang::txt(QStringLiteral("baslama")), sureDay(m_storedStart),
                           sureDay(m_editedStart), m_storedStart != m_editedStart);
    startRow->setObjectName(QStringLiteral("sureStartCompare"));
    m_changesSummary->addWidget(startRow);
    QWidget *endRow = sub_ui::compareRow(Lang::txt(QStringLiteral("bitis")), sureDay(m_storedEnd),
                                         sureDay(m_editedEnd), m_storedEnd != m_editedEnd);
    endRow->setObjectName(QStringLiteral("sureEndCompare"));
    m_changesSummary->addWidget(endRow);
}

// Previews what `addDays` would save. With an edited end of 10-03-2025 and 5 typed, the banner
// names 15-03-2025. Of the refusals, only the one for too many days is shown while typing; any
// other leaves the place empty and is reported when the button is pressed. It is empty as well
// when the number is accepted but `addCalendarDays` gives no date.
void PaketSureSub::refreshNewEnd()
{
    sureClearLayout(m_newEndSlot);
    const pd::DaysToAdd days = pd::readDaysToAdd(m_daysText->text());
    QWidget *banner = nullptr;
    if (days.days) {
        if (const std::optional<QDateTime> end = pd::addCalendarDays(m_editedEnd, *days.days))
            banner = sub_ui::infoBanner(QStringLiteral("event_available"),
                                        Lang::txt(QStringLiteral("yeni_bitis")) +
                                            QStringLiteral(": ") + sureDay(*end));
    } else if (days.refusalKey == QStringLiteral("eklenecek_gun_cok_fazla")) {
        // Too many days: said at once instead of a date out of range.
        banner = sub_ui::infoBanner(QStringLiteral("error_outline"), Lang::txt(days.refusalKey),
                                    tmpl::Template::colorRed());
    }
    if (banner)
        m_newEndSlot->addWidget(sureNamed(banner, "sureNewEndBanner"));
}

// Converts to local time first and writes milliseconds but no zone or offset, so the text stands
// for local time. The quoted T is a literal letter. Local 9 March 2025, 23:59:59 becomes
// "2025-03-09T23:59:59.000".
QString PaketSureSub::sentDateText(const QDateTime &moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

QCoro::Task<> PaketSureSub::addDays()
{
    // A press during a running save is dropped without a message.
    if (isSaving())
        co_return;
    // The field is read again instead of relying on the preview, and here every refusal is told to
    // the user.
    const pd::DaysToAdd days = pd::readDaysToAdd(m_daysText->text());
    if (!days.days) {
        core::MessageDialog::show(QVariant(Lang::txt(days.refusalKey)));
        co_return;
    }
    // Counts from the edited end, not the stored one. A picked but unsaved end is thus the base,
    // and the edited start is sent along with it.
    const std::optional<QDateTime> newEnd = pd::addCalendarDays(m_editedEnd, *days.days);
    if (!newEnd) {
        core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("eklenecek_gun_cok_fazla"))));
        co_return;
    }
    // A start picked after the end and not saved yet would still be refused by the server.
    if (!(*newEnd > m_editedStart)) {
        // The comparison is strict, so a new end equal to the start is refused as well.
        core::MessageDialog::show(
            QVariant(Lang::txt(QStringLiteral("paket_baslangic_bitis_tarihinden_sonra_olamaz"))));
        co_return;
    }
    // Copied before the dialog opens: the editor may change while the question stands, and what is
    // sent must be what the question described.
    const QDateTime start = m_editedStart;
    // Reads like "10-03-2025 → 15-03-2025 (+5 …)" with the translated word for day at the end; the
    // arrow turns round in right-to-left layouts.
    const QString description = sureDay(m_editedEnd) + u' ' + sureArrow() + u' ' +
                                sureDay(*newEnd) + QStringLiteral(" (+") +
                                QString::number(*days.days) + u' ' +
                                Lang::txt(QStringLiteral("gun")) + u')';
    const QDateTime end = *newEnd;
    QPointer<PaketSureSub> self(this);
    // Everything the awaited calls take is built beforehand: temporaries inside a co_await
    // expression are not safe with every compiler.
    widget::ConfirmOptions options;
    options.title = Lang::txt(QStringLiteral("paket_suresi_uzatilacak"));
    options.description = description;
    auto asking = widget::Template::confirmDialog(this, {}, std::move(options));
    const bool confirmed = co_await std::move(asking);
    // The page may be gone by the time the dialog is answered, so `self` is tested before any
    // member is used. Declining ends here with the editor unchanged.
    if (!self || !confirmed)
        co_return;
    // The result is not needed, as `commit` does what follows a success itself.
    auto saving = commit(start, end);
    co_await std::move(saving);
}

QCoro::Task<> PaketSureSub::commitManualDates()
{
    if (isSaving())
        co_return;
    // Judges the edited pair together with the stored one and returns the key of the message to
    // show. An empty key means the dates may be sent.
    const QString refusal =
        pd::manualDatesRefusal(m_storedStart, m_storedEnd, m_editedStart, m_editedEnd);
    if (!refusal.isEmpty()) {
        core::MessageDialog::show(QVariant(Lang::txt(refusal)));
        co_return;
    }
    // Taken before the question for the same reason as in `addDays`: later picks must not slip
    // into a confirmed change.
    const QDateTime start = m_editedStart;
    const QDateTime end = m_editedEnd;
    // Three lines: the stored range, the arrow, the new range.
    const QString description = sureDay(m_storedStart) + QStringLiteral(" – ") +
                                sureDay(m_storedEnd) + u'\n' + sureArrow() + u'\n' +
                                sureDay(start) + QStringLiteral(" – ") + sureDay(end);
    QPointer<PaketSureSub> self(this);
    widget::ConfirmOptions options;
    options.title = Lang::txt(QStringLiteral("paket_tarihleri_guncellenecek"));
    options.description = description;
    auto asking = widget::Template::confirmDialog(this, {}, std::move(options));
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    auto saving = commit(start, end);
    co_await std::move(saving);
}

// Both dates are taken by value, so the coroutine owns them while it is suspended; references
// could outlive what the caller held. Both ways of saving end here and always send both dates,
// even if only one changed.
QCoro::Task<bool> PaketSureSub::commit(QDateTime start, QDateTime end)
{
    const QString startText = sentDateText(start);
    const QString endText = sentDateText(end);
    const QString id = userPackId();
    QPointer<PaketSureSub> self(this);
    const QString sentValues = startText + u'|' + endText;
    // Captures the texts and the id by value and not the page, so the call does not depend on the
    // page still existing when it runs.
    std::function<QCoro::Task<core::RestResult>(AbonelikApi &)> send = [id, startText,
                                                                        endText](AbonelikApi &api) {
        return api.updateUserPackDate(id, startText, endText);
    };
    auto running =
        runChange(sentValues, std::move(send), QStringLiteral("paket_suresi_guncellendi"));
    // If the page was destroyed while waiting, the answer is false even when the server accepted
    // the change, because no member may be touched any more.
    const bool saved = co_await std::move(running);
    if (!self)
        co_return false;
    // The typed days are cleared only after a success, so a failed save can be tried again without
    // retyping. Leaving them after a success would preview the same extension on top of the new
    // end.
    if (saved)
        m_daysText->clear();
    co_return saved;
}

} // namespace abonelik
