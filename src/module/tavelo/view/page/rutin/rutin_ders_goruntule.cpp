/*
 * Shows one routine class in three panels and runs the dialogs that change it.
 * RutinDersGoruntule::load fetches the record into members, rebuild makes the panels from them
 * anew, and the actions hand their dialog to thenReload or call load themselves, so the page shows
 * the server's state and not a local edit. Dialog state sits in shared form structs, because the
 * dialog's widgets are built again on a refresh. RutinTipDuzenle is the page of the type dialog;
 * it loads categories, then the services of the chosen one, and saves both. Coroutines check a
 * weak pointer after waiting, before they touch their widget.
 */
#include "module/tavelo/view/page/rutin/rutin_ders_goruntule.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/tavelo/model/rutin_rules.h"
#include "module/tavelo/tavelo_constants.h"
#include "module/tavelo/view/page/rutin/rutin_ders_duzenle.h"
#include "module/tavelo/view/page/rutin/rutin_parts.h"
#include "module/tavelo/view/widget/day_column.h"
#include "module/tavelo/view/widget/tavelo_colours.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace tavelo {

namespace rutin {

using core::Lang;

// The stylesheet selects by object name, so background and border stay on the box and do not
// spread to its children; the name must therefore be usable as a selector. Callers cast layout()
// to QVBoxLayout, so the layout's type is part of the contract.
QFrame *panelBox(const QString &name, QWidget *parent = nullptr)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    box->setStyleSheet(QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:8px;}")
                           .arg(name, widget::cssColor(colors.surface),
                                widget::cssColor(withAlpha(colors.outlineOrFallback(), 0.25))));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    return box;
}

// Unlike panelBox this sets no layout: the caller installs a row or a column of its own. The fill
// is the tone at a tenth of its strength, and a border of 0 leaves just the fill.
QFrame *tintedBox(const QString &name, const QColor &tone, QWidget *parent = nullptr,
                  double border = 1)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    box->setStyleSheet(QStringLiteral("#%1{background:%2;border:%3px solid %4;border-radius:8px;}")
                           .arg(name, widget::cssColor(withAlpha(tone, 0.10)))
                           .arg(border)
                           .arg(widget::cssColor(tone)));
    return box;
}

// Wraps long texts, which suits headings and sentences in the narrow side panels. The name is for
// finding the label and is set only when given.
QLabel *text(const QString &value, int size, bool bold, const QColor &colour,
             QWidget *parent = nullptr, const QString &name = {})
{
    QLabel *label = widget::textLabel(value, size, bold, colour, parent);
    label->setWordWrap(true);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// A missing, empty or non-text field gives the translation of the fallback key, so a panel does
// not show a blank line.
QString textOr(const QJsonObject &record, const char *key, const char *fallbackKey)
{
    const QString value = record.value(QLatin1String(key)).toString();
    return value.isEmpty() ? T(fallbackKey) : value;
}

// The translation key doubles as the object name, so changing a key also changes how the button is
// found.
QWidget *fullButton(const char *key, const QString &icon, const QColor &colour,
                    std::function<void()> onTap)
{
    auto *button = new widget::SButton(T(key), {.onTab = std::move(onTap),
                                                .bgColor = colour,
                                                .width = widget::SButton::fill,
                                                .height = 44,
                                                .iconData = {tmpl::MaterialIcon::codePoint(icon)}});
    button->setObjectName(QString::fromLatin1(key));
    return button;
}

// The entry's id is the plain number and its label the padded one: 5 becomes id "5" and label
// "05". The ids run from 0 to count - 1 and are turned back with toInt when picked.
QList<widget::SDropDownModel> numbers(int count)
{
    QList<widget::SDropDownModel> entries;
    for (int value = 0; value < count; ++value)
        entries.append({QString::number(value), pad2(value)});
    return entries;
}

// The day and the four times of the day-and-time dialog.
struct SaatForm
{
    QString dersId;
    // Counted from 1, in the numbering of haftaGunleri and weekdayName.
    int day = 1;
    int startHour = 0;
    int startMinute = 0;
    int endHour = 0;
    int endMinute = 0;
    // Set while the call runs; the body then shows a loading panel and saveSaat refuses a second
    // start.
    bool saving = false;
    // Set by the dialog's builders. It turns null when the dialog is destroyed, which is how
    // saveSaat notices that there is nothing left to close.
    QPointer<QWidget> dialog;
};

// Builds the whole body from the form's current values. Nothing is kept in the widgets, so a
// refresh can throw them away without losing a choice; the form itself lives on in the shared
// pointer.
QWidget *saatFormBody(const std::shared_ptr<SaatForm> &form, core::DialogRefresh refresh)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("saatFormu"));
    body->setMinimumWidth(420);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    if (form->saving) {
        column->addWidget(widget::loadingPanel(QString(), body));
        return body;
    }
    // Makes the handler of one dropdown; the member pointer says which number of the form it
    // writes. A cleared selection is ignored, so the field keeps its last value. The write goes
    // through refresh, as the summary above and the button bar below both depend on it.
    const auto change = [refresh, form](int SaatForm::*field) {
        return [refresh, form, field](std::optional<widget::SDropDownModel> entry) {
            if (!entry)
                return;
            refresh([form, field, value = entry->objectId.toInt()] { (*form).*field = value; });
        };
    };
    auto *summary = panelBox(QStringLiteral("saatOzeti"), body);
    summary->layout()->addWidget(text(weekdayName(form->day), 16, true, colors.onSurface, summary,
                                      QStringLiteral("saatGun")));
    summary->layout()->addWidget(
        text(clockText(form->startHour, form->startMinute) + QStringLiteral(" - ") +
                 clockText(form->endHour, form->endMinute),
             14, false, colors.primary, summary, QStringLiteral("saatAraligi")));
    column->addWidget(summary);
    auto *dayBox = panelBox(QStringLiteral("saatGunKutusu"), body);
    dayBox->layout()->addWidget(text(T("gun"), 12, true, colors.onSurface, dayBox));
    // The entries follow the order of haftaGunleri, and the id is the day's number, which change
    // writes straight into the form.
    QList<widget::SDropDownModel> days;
    for (const HaftaGunu &day : haftaGunleri())
        days.append({QString::number(day.dayNo), weekdayName(day.dayNo)});
    auto *day = new widget::SDropDown(days, change(&SaatForm::day), QString::number(form->day));
    day->setObjectName(QStringLiteral("gunSecimi"));
    dayBox->layout()->addWidget(day);
    column->addWidget(dayBox);
    // One box with an hour and a minute dropdown, for the start and again for the end. The name is
    // the stem of the object names: "baslangic" gives "baslangicSaat" and "baslangicDakika". The
    // captures by reference are fine as long as the lambda is used inside this function alone.
    const auto timeBox = [&](const char *key, const QString &icon, const QColor &tone,
                             int SaatForm::*hour, int SaatForm::*minute, const QString &name) {
        auto *box = panelBox(name, body);
        auto *head = new QHBoxLayout;
        head->addWidget(widget::iconLabel(icon, tone, 18, box));
        head->addWidget(text(T(key), 12, true, colors.onSurface, box), 1);
        static_cast<QVBoxLayout *>(box->layout())->addLayout(head);
        auto *row = new QHBoxLayout;
        auto *hours =
            new widget::SDropDown(numbers(24), change(hour), QString::number((*form).*hour));
        hours->setObjectName(name + QStringLiteral("Saat"));
        hours->setToolTip(T("saat"));
        auto *minutes =
            new widget::SDropDown(numbers(60), change(minute), QString::number((*form).*minute));
        minutes->setObjectName(name + QStringLiteral("Dakika"));
        minutes->setToolTip(T("dakika"));
        row->addWidget(hours, 1);
        row->addWidget(minutes, 1);
        static_cast<QVBoxLayout *>(box->layout())->addLayout(row);
        column->addWidget(box);
    };
    timeBox("baslangic_saati", QStringLiteral("play_arrow"), colors.primary, &SaatForm::startHour,
            &SaatForm::startMinute, QStringLiteral("baslangic"));
    timeBox("bitis_saati", QStringLiteral("stop"),
            colors.error.isValid() ? colors.error : colour::red, &SaatForm::endHour,
            &SaatForm::endMinute, QStringLiteral("bitis"));
    return body;
}

// Sends the day and times and closes the dialog on success. The form and the refresh are taken by
// value, so the coroutine keeps its own hold on them while it waits.
QCoro::Task<> saveSaat(std::shared_ptr<SaatForm> form, core::DialogRefresh refresh)
{
    // A second press during a save, or a dialog already gone, ends here without a call.
    if (form->saving || !form->dialog)
        co_return;
    QPointer<QWidget> dialog = form->dialog;
    // Shared with the call, so the api object exists for as long as the call can be run.
    auto api = std::make_shared<TaveloApi>();
    // The form is read when the call runs, not here. The numbers go out as plain text without
    // padding, so 9:05 is sent as "9" and "5".
    std::function<QCoro::Task<core::RestResult>()> call = [api, form] {
        return api->rutinDersGunSaatGuncelle(
            form->dersId, QString::number(form->day), QString::number(form->startHour),
            QString::number(form->startMinute), QString::number(form->endHour),
            QString::number(form->endMinute));
    };
    // The dialog shows its progress and its button goes until the server answered.
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        dialog.data(),
        {.set = [form, refresh](bool busy) { refresh([form, busy] { form->saving = busy; }); },
         .keepOnSuccess = true},
        call);
    // Without a result, or with the dialog closed in the meantime, nothing more happens: no
    // success message and no second closing.
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!saved || !dialog)
        co_return;
    core::MessageDialog::show(T("ders_zamani_guncellendi"), core::MessageDialogType::success);
    // Closes with true, the sign for whoever opened the dialog that something was saved.
    rutin::closeHost(dialog, true);
}

// The pre-registration of one member.
struct OnKayitForm
{
    // Empty until the date input's callback reports a date. The save button only asks for a date
    // while it is empty.
    std::optional<QDate> day;
    // Takes the button away and turns the body into a loading panel while the call runs.
    bool saving = false;
    QPointer<QWidget> dialog;
};

// A change asked about first: the question, then on a yes the call in the loader dialog.
struct AskedChange
{
    // The answer to the question, not the outcome of the change.
    bool confirmed = false;
    //! The loader closed itself after the server accepted.
    bool done = false;
};

// Gives three outcomes to tell apart: a "no" leaves both flags false, an accepted change sets
// both, and a refused or abandoned one has confirmed set with done false. If the context goes away
// after a "yes", the call is not made and confirmed is still true, so callers have to check their
// own pointer as well.
QCoro::Task<AskedChange> askThenRun(QPointer<QWidget> context, QString title, QString description,
                                    std::function<QCoro::Task<core::RestResult>()> call)
{
    widget::ConfirmOptions options;
    options.title = std::move(title);
    options.description = std::move(description);
    options.destructive = true;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(context, {}, options);
    AskedChange change;
    change.confirmed = co_await std::move(asking);
    // The question can outlast the widget it was asked for; the loader needs that widget as its
    // context.
    if (!context || !change.confirmed)
        co_return change;
    QCoro::Task<std::optional<bool>> running = core::Manager::openDialogLoader(
        {}, context, [call](core::Context, QVariant) { return call(); });
    // A loader closed without a value counts as not done.
    change.done = (co_await std::move(running)).value_or(false);
    co_return change;
}

} // namespace rutin

// ---------------------------------------------------------------------------------------------
// RutinDersGoruntule

RutinDersGoruntule::RutinDersGoruntule(QString dersId, DetailCall detail, QWidget *parent)
    : QWidget(parent)
    , m_dersId(std::move(dersId))
    , m_detail(std::move(detail))
{
    setObjectName(QStringLiteral("rutinDersGoruntule"));
    // Without a call from outside the page asks its own api. A given one replaces the fetch alone;
    // the changes still go to the api.
    if (!m_detail)
        m_detail = [this](QString id) { return m_api.getRutinDersDetay(std::move(id)); };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Three pages share the stack: the loader, the failure and the scrolling content. load and
    // rebuild just switch between them.
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_loader = widget::loadingPanel(rutin::T("yukleniyor"), m_stack);
    m_stack->addWidget(m_loader);
    m_failureHolder = new QWidget(m_stack);
    // An empty layout for now; a failed load replaces it along with its contents.
    new QVBoxLayout(m_failureHolder);
    m_stack->addWidget(m_failureHolder);
    m_scroll = new QScrollArea(m_stack);
    m_scroll->setObjectName(QStringLiteral("rutinDersIcerik"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_stack->addWidget(m_scroll);
    m_stack->setCurrentWidget(m_loader);
    // Last, because load and the rebuild after it work with the stack, the scroll area and the
    // failure holder made above.
    core::fireAndForget(load(), "load a routine class");
}

RutinDersGoruntule::~RutinDersGoruntule() = default;

// The time against which a participant's start counts as future. A set m_clock replaces the
// system's clock, which allows a fixed moment.
QDateTime RutinDersGoruntule::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// Builds the panels again only when the window crosses 600 pixels: going from 640 to 590 rebuilds
// once, from 590 to 580 not at all. The width is the window's, not this widget's, to match the
// test in rebuild.
void RutinDersGoruntule::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool narrow = window()->width() < 600;
    // While loading or failed there are no panels to lay out again; the new width is just noted,
    // and the next rebuild measures it afresh.
    if (narrow != m_narrow && !m_loading && !m_failure) {
        m_narrow = narrow;
        rebuild();
    }
    m_narrow = narrow;
}

// Fetches the class and shows it. Loads may overlap, after a refresh press or a closed dialog, and
// the last one started wins. reloaded is emitted at the end of each load whose page is still
// there, whether it succeeded, failed or was overtaken.
QCoro::Task<> RutinDersGoruntule::load()
{
    // Makes this the latest request; an earlier one still waiting is then reported as not latest.
    const quint64 request = m_loads.next();
    // Kept in a member because the busy bar belongs to the panels: a rebuild during the load makes
    // a new bar and has to know whether to show it.
    m_reloading = true;
    // Null until the participants' panel has been built for the first time.
    if (m_progress)
        m_progress->show();
    // The call works on copies of the function and the id and does not read them through the page
    // later.
    auto call = m_detail;
    const QString id = m_dersId;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(this, m_loads, request, [call, id] { return call(id); });
    const core::CallOutcome outcome = co_await std::move(pending);
    // Has to stay the first test: with the page gone, no member may be read and no signal sent.
    if (!outcome.ownerAlive)
        co_return;
    // Overtaken by a newer load, which still needs the flag and the busy bar, so both are left as
    // they are.
    if (!outcome.latest) {
        emit reloaded();
        co_return;
    }
    m_reloading = false;
    // Read before the flag is cleared; it decides below whether there is older content to keep.
    const bool first = m_loading;
    m_loading = false;
    const core::RestResult reply = outcome.reply();
    // The record comes either as the reply's result or as the first of its items; the items count
    // only when the result holds no object.
    QJsonObject record = reply.result.toObject();
    if (record.isEmpty() && !reply.items.isEmpty())
        record = reply.items.first().toJson();
    // An answer without a record is treated like a failure. Which way it shows depends on the
    // page: with nothing on it yet, or an earlier failure, the failure takes the page; otherwise
    // the old panels stay and only a message appears.
    if (!outcome.ok() || record.isEmpty()) {
        if (first || m_failure) {
            // Nothing real to show: the failure with its retry, never a made-up class.
            m_failure =
                outcome.ok() ? core::RestResult::failure(rutin::T("rutin_ders_bulunamadi")) : reply;
            // A widget can have just one layout in Qt, so the old one must be gone before the next
            // line installs another.
            widget::clearChildren(m_failureHolder);
            auto *column = new QVBoxLayout(m_failureHolder);
            // The retry button's handler may run late, so it holds a weak pointer and does nothing
            // once the page is gone.
            QPointer<RutinDersGoruntule> self(this);
            auto *retry = shell::retryButton([self] {
                if (self)
                    core::fireAndForget(self->load(), "load a routine class again");
            });
            column->addWidget(new shell::ApiErrorWidget(*m_failure, retry, m_failureHolder));
            column->addStretch(1);
            m_stack->setCurrentWidget(m_failureHolder);
        } else {
            if (m_progress)
                m_progress->hide();
            core::MessageDialog::show(outcome.failureNotice());
        }
        emit reloaded();
        co_return;
    }
    // From here on the page has content: a later failed reload keeps it, and a resize may rebuild
    // it again.
    m_failure.reset();
    m_ders = record;
    m_customers = record.value(QStringLiteral("customers")).toArray();
    // Can fall outside 1 to 7 when the name is not understood; sidePanel tests the range before it
    // asks for a weekday's name.
    m_dayNo = viewDayNumber(record.value(QStringLiteral("dayName")));
    m_isPt = rutinFlag(record, QStringLiteral("isPt"));
    m_free = rutinFlag(record, QStringLiteral("ucretsizSeans"));
    m_active = !rutinFlag(record, QStringLiteral("onPause"));
    m_startHour = rutinInt(record, QStringLiteral("startHour"), 9);
    m_startMinute = rutinInt(record, QStringLiteral("startMinute"));
    m_endHour = rutinInt(record, QStringLiteral("endHour"), 10);
    m_endMinute = rutinInt(record, QStringLiteral("endMinute"));
    // Before the signal, so that a listener finds the new panels in place.
    rebuild();
    emit reloaded();
}

// Replaces all three panels from the members; nothing is updated in place. The parts kept across a
// rebuild are the two scroll positions, which are read from the old widgets and set on the new
// ones.
void RutinDersGoruntule::rebuild()
{
    // A reload keeps where the page and the participant list were scrolled.
    if (m_scroll->widget()) {
        // On the first build the scroll area is empty and the kept positions stay at their
        // starting values.
        m_keptScroll = m_scroll->verticalScrollBar()->value();
        if (m_participantScroll)
            m_keptListScroll = m_participantScroll->verticalScrollBar()->value();
    }
    m_narrow = window()->width() < 600;
    // The old list disappears with the old content, so the pointer must not survive it.
    // participantsPanel sets it again if there is a list.
    m_participantScroll = nullptr;
    auto *content = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(content);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setGutters(12, 12);
    // The grid has twelve columns: 3 + 6 + 3 fill one row in a large window, while 12 each puts
    // the panels below one another in a small one.
    grid->addWidget(trainerPanel(), {.xs = 12, .lg = 3});
    grid->addWidget(participantsPanel(), {.xs = 12, .lg = 6});
    grid->addWidget(sidePanel(), {.xs = 12, .lg = 3});
    widget::replaceScrollContent(m_scroll, content);
    m_stack->setCurrentWidget(m_scroll);
    // Only after the new content is in the scroll area; the bar limits the value to its range, so
    // a shorter page ends up at its end.
    m_scroll->verticalScrollBar()->setValue(m_keptScroll);
    if (m_participantScroll)
        m_participantScroll->verticalScrollBar()->setValue(m_keptListScroll);
}

// Trainer, active state and numbers. Everything is read from the loaded record, so this needs a
// finished load.
QWidget *RutinDersGoruntule::trainerPanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = rutin::panelBox(QStringLiteral("antrenorPaneli"));
    auto *column = static_cast<QVBoxLayout *>(panel->layout());
    // The icon is half this size and the corner radius as well, which makes the square label a
    // circle: 120 gives a radius of 60.
    const int size = m_narrow ? 80 : 120;
    auto *avatar = new QLabel(panel);
    avatar->setObjectName(QStringLiteral("antrenorAvatar"));
    avatar->setFixedSize(size, size);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("person"), colors.primary, size / 2,
                                                 devicePixelRatioF()));
    avatar->setStyleSheet(
        QStringLiteral("QLabel{background:%1;border:3px solid %2;"
                       "border-radius:%3px;}")
            .arg(widget::cssColor(rutin::withAlpha(colors.primaryContainerOrPrimary(), 0.3)),
                 widget::cssColor(colors.primary))
            .arg(size / 2));
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    auto *name = rutin::text(rutin::textOr(m_ders, "coachName", "bilinmeyen_antrenor"), 16, true,
                             colors.onSurface, panel, QStringLiteral("antrenorAdi"));
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    // One tone for the box, its icon and its text: green for an active class, orange for a paused
    // one.
    const QColor tone = m_active ? colour::green : colour::orange;
    auto *status = rutin::tintedBox(QStringLiteral("dersDurumu"), tone, panel);
    auto *statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(10, 6, 10, 6);
    statusRow->addStretch();
    statusRow->addWidget(widget::iconLabel(m_active ? QStringLiteral("play_circle_outline")
                                                    : QStringLiteral("pause_circle_outline"),
                                           tone, 18, status));
    statusRow->addWidget(rutin::text(rutin::T(m_active ? "aktif_ders" : "pasif_ders"), 13, true,
                                     tone, status, QStringLiteral("dersDurumuYazi")));
    statusRow->addStretch();
    column->addWidget(status);
    auto *stats = rutin::tintedBox(QStringLiteral("dersSayilari"), colors.primary, panel);
    auto *statsColumn = new QVBoxLayout(stats);
    statsColumn->setContentsMargins(10, 8, 10, 8);
    // One row with a label that takes the free width and a bold number at its end; the name makes
    // the number findable.
    const auto stat = [&](const char *key, int value, const QString &name) {
        auto *row = new QHBoxLayout;
        row->addWidget(rutin::text(rutin::T(key), 12, false, colors.onSurface, stats), 1);
        row->addWidget(rutin::text(QString::number(value), 14, true, colors.primary, stats, name));
        statsColumn->addLayout(row);
    };
    stat("katilimci_limiti", rutinLimit(m_ders), QStringLiteral("katilimciLimiti"));
    stat("toplam_katilimci", rutinCount(m_ders), QStringLiteral("toplamKatilimci"));
    column->addWidget(stats);
    column->addStretch(1);
    return panel;
}

// Header with the adds and warnings, then the busy bar, then the list or a note that nobody is
// enrolled. It also sets m_progress and m_participantScroll, which load and rebuild use
// afterwards.
QWidget *RutinDersGoruntule::participantsPanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("katilimciPaneli"));
    // Beside the other panels the list scrolls in a box of the window's height; in one column
    // (a narrow window) the page scrolls and the list shows whole.
    const bool narrow = Manager::isNarrowWindow(this);
    // The window's height less 100, but at least 360: a window of 800 gives 700, one of 400 gives
    // 360 and not 300.
    if (!narrow)
        panel->setFixedHeight(std::max(360, window()->height() - 100));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *header = rutin::panelBox(QStringLiteral("katilimciBasligi"), panel);
    auto *headerColumn = static_cast<QVBoxLayout *>(header->layout());
    // Both numbers come from the rules helpers, while the cards below come from m_customers; the
    // warnings compare the helpers' numbers.
    const int limit = rutinLimit(m_ders);
    const int count = rutinCount(m_ders);
    auto *titleRow = new QHBoxLayout;
    // The limit stands first here, so 10 places with 3 enrolled read "(10 / 3)"; the grid's card
    // writes the same class as "3/10". leftToRight keeps the pair in this order in a right-to-left
    // language.
    titleRow->addWidget(rutin::text(rutin::T("katilimcilar") + QStringLiteral(" (") +
                                        leftToRight(QString::number(limit) + QStringLiteral(" / ") +
                                                    QString::number(count)) +
                                        QLatin1Char(')'),
                                    15, true, colors.onSurface, header,
                                    QStringLiteral("katilimciBaslik")),
                        1);
    auto *refresh = new QToolButton(header);
    refresh->setObjectName(QStringLiteral("katilimciYenile"));
    refresh->setToolTip(rutin::T("yenile"));
    refresh->setAutoRaise(true);
    refresh->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colors.primary, 20));
    QPointer<RutinDersGoruntule> self(this);
    connect(refresh, &QToolButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->load(), "reload a routine class");
    });
    titleRow->addWidget(refresh);
    headerColumn->addLayout(titleRow);
    // A PT class offers the adds only while it is empty. A group class offers them whatever its
    // count, also when it is full, and without the permission neither kind does.
    if ((!m_isPt || count == 0) && rutin::may(perm::rutinKatilimciEkle)) {
        auto *adds = new QHBoxLayout;
        // Makes a button that opens the member search. The action is a pointer to a method of this
        // class, copied into the handler together with the weak pointer, because the handler runs
        // long after this function has returned.
        const auto picker = [&](const char *key, const QString &icon, auto action) {
            auto *face = new widget::SButtonContent(
                rutin::T(key), {.width = widget::SButton::fill,
                                .height = 40,
                                .iconData = {tmpl::MaterialIcon::codePoint(icon)}});
            auto *popup = new usersearch::UserSelectPopup(
                face, [self, action](const core::ServerRecord &member) {
                    if (self)
                        core::fireAndForget(((*self).*action)(member),
                                            "change a routine class's participants");
                });
            popup->setObjectName(QString::fromLatin1(key));
            adds->addWidget(popup, 1);
        };
        picker("katilimci_ekle", QStringLiteral("add"), &RutinDersGoruntule::addParticipant);
        picker("on_kayit", QStringLiteral("event_available"), &RutinDersGoruntule::preRegister);
        headerColumn->addLayout(adds);
    }
    // With 10 places, 11 enrolled give this warning and exactly 10 give the note below; the two
    // cannot appear together.
    if (limit < count)
        headerColumn->addWidget(new tmpl::SAlert(rutin::T("katilimci_sayisi_kontenjandan_fazla"),
                                                 tmpl::AlertType::danger, header));
    // A PT class is left out, as one participant in one place is its normal state and not worth a
    // note.
    if (!m_isPt && limit == count)
        headerColumn->addWidget(
            new tmpl::SAlert(rutin::T("sinif_dolu"), tmpl::AlertType::info, header));
    column->addWidget(header);
    // A new bar for each build; load reaches it through m_progress, so the pointer has to be
    // replaced together with the panel.
    m_progress = widget::busyBar(QString(), panel, widget::kNativeBusyBar);
    m_progress->setFixedHeight(3);
    // When a resize rebuilds the panels in the middle of a reload, the new bar shows at once.
    // After a finished load the flag is already false.
    m_progress->setVisible(m_reloading);
    column->addWidget(m_progress);
    // With nobody enrolled there is no scroll area, and the null pointer tells rebuild that no
    // list position needs restoring.
    if (m_customers.isEmpty()) {
        auto *empty = rutin::panelBox(QStringLiteral("katilimciYok"), panel);
        empty->layout()->addWidget(
            widget::iconLabel(QStringLiteral("people_outline"), Qt::gray, 64, empty));
        auto *none = rutin::text(rutin::T("katilimci_bulunamadi"), 14, false, colors.onSurface,
                                 empty, QStringLiteral("katilimciBulunamadi"));
        none->setAlignment(Qt::AlignCenter);
        empty->layout()->addWidget(none);
        column->addWidget(empty);
        column->addStretch(1);
        m_participantScroll = nullptr;
        return panel;
    }
    m_participantScroll = new QScrollArea(panel);
    m_participantScroll->setObjectName(QStringLiteral("katilimciListesi"));
    m_participantScroll->setWidgetResizable(true);
    m_participantScroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(8);
    for (const QJsonValue &value : std::as_const(m_customers))
        cards->addWidget(participantCard(value.toObject()));
    // Takes up the spare height, so that a few cards keep their own height at the top of the list.
    cards->addStretch(1);
    m_participantScroll->setWidget(list);
    column->addWidget(m_participantScroll, 1);
    if (narrow) {
        // In one column the page scrolls: the list shows whole rather than in a tall box.
        m_participantScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Measured after the cards are in the layout, since the hint grows with them; taken
        // earlier it would cut the list short.
        m_participantScroll->setMinimumHeight(list->sizeHint().height());
    }
    return panel;
}

// One participant: avatar and name with the remove button, then what applies to them. A start
// still to come shows its date, a running one its packages, and in a free class a running one
// shows nothing further.
QWidget *RutinDersGoruntule::participantCard(const QJsonObject &participant)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QString name = participant.value(QStringLiteral("nameSurname")).toString().isEmpty()
                             ? rutin::T("bilinmeyen_katilimci")
                             : participant.value(QStringLiteral("nameSurname")).toString();
    // Goes through a variant, so an id sent as a number works as well: 42 becomes "42", where
    // toString on the JSON value would give an empty text.
    const QString userId = participant.value(QStringLiteral("userId")).toVariant().toString();
    const bool woman = rutinFlag(participant, QStringLiteral("isWoman"));
    // Uses the page's own clock, so the cards follow m_clock when that is set.
    const bool later = startsAfter(participant, now());
    auto *card = rutin::panelBox(QStringLiteral("katilimciKarti"));
    // All cards share one object name; this property tells whose card it is.
    card->setProperty("userId", userId);
    auto *column = static_cast<QVBoxLayout *>(card->layout());
    auto *top = new QWidget(card);
    auto *grid = new widget::ResponsiveGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(8, 8);
    auto *member = new QWidget(top);
    auto *memberRow = new QHBoxLayout(member);
    memberRow->setContentsMargins(0, 0, 0, 0);
    const QColor tone = woman ? colour::pink : colour::blue;
    auto *avatar = new QLabel(member);
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setPixmap(tmpl::MaterialIcon::pixmap(
        woman ? QStringLiteral("woman") : QStringLiteral("man"), tone, 22, devicePixelRatioF()));
    avatar->setStyleSheet(QStringLiteral("QLabel{background:%1;border-radius:20px;}")
                              .arg(widget::cssColor(rutin::withAlpha(tone, 0.2))));
    memberRow->addWidget(avatar, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *nameButton = new QPushButton(name, member);
    nameButton->setObjectName(QStringLiteral("katilimciAdi"));
    nameButton->setFlat(true);
    nameButton->setCursor(Qt::PointingHandCursor);
    nameButton->setStyleSheet(QStringLiteral("QPushButton{text-align:left;font-weight:700;"
                                             "color:%1;border:none;padding:0;}")
                                  .arg(widget::cssColor(colors.primary)));
    QPointer<RutinDersGoruntule> self(this);
    // The id and the name are copied into the handler, because the JSON object they came from is
    // not kept by the card.
    connect(nameButton, &QPushButton::clicked, this, [self, userId, name] {
        if (self)
            core::fireAndForget(self->openProfile(userId, name), "open a participant's profile");
    });
    names->addWidget(nameButton);
    // The enrolment time in local time: a "Z" time would otherwise read three hours off.
    const QString enrolled =
        katilimTarihi(participant.value(QStringLiteral("createdAt")).toString());
    if (!enrolled.isEmpty())
        names->addWidget(
            rutin::text(rutin::T("katilim_tarihi") + QStringLiteral(": ") + leftToRight(enrolled),
                        11, false, Qt::gray, member, QStringLiteral("katilimTarihi")));
    memberRow->addLayout(names, 1);
    grid->addWidget(member, {.xs = 12, .sm = 8});
    auto *actions = new QWidget(top);
    auto *actionRow = new QHBoxLayout(actions);
    // In a wide row name and buttons stand side by side (8 + 4 = 12 columns). Stacked in a small
    // window, the buttons get 8 pixels of space above them.
    actionRow->setContentsMargins(0, window()->width() < 576 ? 8 : 0, 0, 0);
    actionRow->addStretch(1);
    // Without the permission the cell stays, empty, so the name keeps its place in the grid.
    if (rutin::may(perm::rutinKatilimciSil)) {
        auto *remove = new QToolButton(actions);
        remove->setObjectName(QStringLiteral("katilimciyiSil"));
        remove->setToolTip(rutin::T("katilimciyi_sil"));
        remove->setAutoRaise(true);
        remove->setIcon(
            tmpl::MaterialIcon::icon(QStringLiteral("remove_circle_outline"),
                                     colors.error.isValid() ? colors.error : colour::red, 22));
        connect(remove, &QToolButton::clicked, this, [self, userId, name] {
            if (self)
                core::fireAndForget(self->removeParticipant(userId, name), "remove a participant");
        });
        actionRow->addWidget(remove);
    }
    grid->addWidget(actions, {.xs = 12, .sm = 4});
    column->addWidget(top);
    // Packages are left out before the start, in line with blockOf, which makes the same decision
    // for the grid's card.
    if (later) {
        // An unreadable start leaves the date out and the label alone in the alert.
        const auto start = readMoment(participant.value(QStringLiteral("startDate")));
        column->addWidget(new tmpl::SAlert(
            rutin::T("on_kayit") + QLatin1Char(' ') +
                (start ? start->toString(QStringLiteral("dd-MM-yyyy")) : QString()),
            tmpl::AlertType::warning, card));
    } else if (!m_free) {
        const QJsonArray packages = availablePackages(participant);
        auto *line = new QFrame(card);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(
            QStringLiteral("color:%1;")
                .arg(widget::cssColor(rutin::withAlpha(colors.outlineOrFallback(), 0.3))));
        column->addWidget(line);
        // Said in words, since an empty space under the line could pass for a card still loading.
        if (packages.isEmpty()) {
            column->addWidget(rutin::text(rutin::T("paket_bulunmuyor"), 12, true,
                                          colors.error.isValid() ? colors.error : colour::red, card,
                                          QStringLiteral("paketBulunmuyor")));
        }
        for (const QJsonValue &value : packages) {
            const QJsonObject pack = value.toObject();
            // A border of 0 leaves a plain tinted box, so several packages do not become a stack
            // of frames.
            auto *box = rutin::tintedBox(QStringLiteral("paketKutusu"), colors.primary, card, 0);
            auto *boxColumn = new QVBoxLayout(box);
            boxColumn->setContentsMargins(8, 6, 8, 6);
            boxColumn->setSpacing(2);
            const QString packetName = pack.value(QStringLiteral("packetName")).toString();
            boxColumn->addWidget(
                rutin::text(packetName.isEmpty() ? rutin::T("bilinmeyen_paket") : packetName, 12,
                            true, colors.onSurface, box));
            // Only a JSON number is shown as such, up to ten digits and without trailing zeros
            // (8.0 gives "8"); a missing credit reads "0".
            const QJsonValue credit = pack.value(QStringLiteral("remainingCredit"));
            boxColumn->addWidget(
                rutin::text(rutin::T("kalan_kredi") + QStringLiteral(": ") +
                                (credit.isDouble() ? QString::number(credit.toDouble(), 'g', 10)
                                                   : QStringLiteral("0")),
                            11, false, colors.onSurface, box));
            // A package without this value gets no line at all, unlike the credit: absent days are
            // not the same as 0 days left.
            const QJsonValue days = pack.value(QStringLiteral("remainingDays"));
            if (!days.isUndefined() && !days.isNull())
                boxColumn->addWidget(rutin::text(rutin::T("kalan_gun") + QStringLiteral(": ") +
                                                     QString::number(days.toDouble(), 'g', 10) +
                                                     QLatin1Char(' ') + rutin::T("gun"),
                                                 11, false, colors.onSurface, box));
            column->addWidget(box);
        }
    }
    return card;
}

// Type, day and time, branch and details, then the actions the user may take. The permissions are
// asked on each build, so a change in them shows after the next rebuild.
QWidget *RutinDersGoruntule::sidePanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = rutin::panelBox(QStringLiteral("dersPaneli"));
    auto *column = static_cast<QVBoxLayout *>(panel->layout());
    // A PT class takes the secondary colour where the theme has a valid one and otherwise looks
    // like a group class, told apart by icon and text.
    const QColor typeTone =
        m_isPt ? (colors.secondary.isValid() ? colors.secondary : colors.primary) : colors.primary;
    auto *type = new QFrame(panel);
    type->setObjectName(QStringLiteral("dersTipi"));
    type->setFixedHeight(100);
    type->setStyleSheet(
        QStringLiteral("#dersTipi{background:%1;border:2px solid %2;"
                       "border-radius:8px;}")
            .arg(widget::cssColor(rutin::withAlpha(colors.primaryContainerOrPrimary(), 0.35)),
                 widget::cssColor(typeTone)));
    auto *typeColumn = new QVBoxLayout(type);
    typeColumn->addWidget(
        widget::iconLabel(m_isPt ? QStringLiteral("person") : QStringLiteral("group"), typeTone, 40,
                          type),
        0, Qt::AlignHCenter);
    auto *typeText = rutin::text(rutin::T(m_isPt ? "pt_dersi" : "grup_dersi"), 14, true, typeTone,
                                 type, QStringLiteral("dersTipiYazi"));
    typeText->setAlignment(Qt::AlignCenter);
    typeColumn->addWidget(typeText);
    column->addWidget(type);

    auto *schedule = rutin::tintedBox(QStringLiteral("dersZamani"), colors.primary, panel);
    auto *scheduleColumn = new QVBoxLayout(schedule);
    scheduleColumn->setContentsMargins(10, 8, 10, 8);
    // A number outside 1 to 7 has no weekday name and gets the "unknown day" text instead.
    const QString day =
        m_dayNo >= 1 && m_dayNo <= 7 ? weekdayName(m_dayNo) : rutin::T("rutin_gun_bilinmeyen");
    scheduleColumn->addWidget(rutin::text(rutin::T("her_gun_onu").arg(day), 18, true,
                                          colors.onSurface, schedule, QStringLiteral("dersGunu")));
    // Built from the members and so with load's fallback hours. It is forced left to right, so
    // that start and end do not trade places in a right-to-left language.
    const QString times = leftToRight(clockText(m_startHour, m_startMinute) +
                                      QStringLiteral(" / ") + clockText(m_endHour, m_endMinute));
    QPointer<RutinDersGoruntule> self(this);
    // With the permission the times are a button that opens the dialog, without it a plain label.
    // Both carry the same object name, so a search by name finds whichever is there.
    if (rutin::may(perm::rutinDersDuzenle)) {
        auto *line = new QPushButton(
            tmpl::MaterialIcon::icon(QStringLiteral("edit"), colors.primary, 16), times, schedule);
        line->setObjectName(QStringLiteral("dersSaati"));
        line->setFlat(true);
        line->setCursor(Qt::PointingHandCursor);
        // A button puts its icon before the text in layout direction; turning the direction round
        // moves the pencil behind the times.
        line->setLayoutDirection(Qt::RightToLeft);
        line->setStyleSheet(QStringLiteral("QPushButton{font-size:15px;font-weight:700;color:%1;"
                                           "border:none;text-align:left;}")
                                .arg(widget::cssColor(colors.primary)));
        connect(line, &QPushButton::clicked, this, [self] {
            if (self)
                core::fireAndForget(self->showSaatDuzenleDialog(), "change a class's times");
        });
        scheduleColumn->addWidget(line, 0, Qt::AlignLeading);
    } else {
        scheduleColumn->addWidget(
            rutin::text(times, 15, true, colors.primary, schedule, QStringLiteral("dersSaati")));
    }
    column->addWidget(schedule);

    auto *branch = rutin::tintedBox(QStringLiteral("dersSubesi"), colors.primary, panel, 0);
    auto *branchRow = new QHBoxLayout(branch);
    branchRow->setContentsMargins(10, 8, 10, 8);
    branchRow->addWidget(widget::iconLabel(QStringLiteral("business"), colors.primary, 18, branch));
    branchRow->addWidget(rutin::text(rutin::textOr(m_ders, "branchName", "bilinmeyen_sube"), 13,
                                     true, colors.onSurface, branch, QStringLiteral("dersSubeAdi")),
                         1);
    column->addWidget(branch);
    if (m_free)
        column->addWidget(
            new tmpl::SAlert(rutin::T("ucretsiz_seans"), tmpl::AlertType::warning, panel));
    // One tinted row with an icon, a small caption and the value. The caption's key also names the
    // box, as in "bilgi_oda"; an empty field reads as "not selected".
    const auto info = [&](const char *key, const char *field, const QString &icon) {
        auto *card = rutin::tintedBox(QStringLiteral("bilgi_") + QString::fromLatin1(key),
                                      colors.primary, panel, 0);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(10, 6, 10, 6);
        row->addWidget(widget::iconLabel(icon, colors.primary, 18, card));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(rutin::text(rutin::T(key), 10, false, Qt::gray, card));
        // Taken from the widget helper directly and not through text, so this label is not set to
        // wrap.
        auto *value = widget::textLabel(rutin::textOr(m_ders, field, "secilmedi"), 13, true,
                                        colors.primary, card);
        value->setObjectName(QStringLiteral("bilgiDegeri"));
        // The text's own width is ignored by the layout, so a long category or service name cannot
        // push the panel wider.
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(value);
        row->addLayout(texts, 1);
        column->addWidget(card);
    };
    info("kategori", "kategoriAdi", QStringLiteral("class"));
    info("hizmet", "hizmetName", QStringLiteral("fitness_center"));
    info("oda", "studioName", QStringLiteral("meeting_room"));
    if (rutin::may(perm::rutinDersDuzenle)) {
        column->addWidget(
            rutin::fullButton("ders_duzenle", QStringLiteral("edit"), colors.primary, [self] {
                if (self)
                    core::fireAndForget(self->showEditDialog(), "edit a routine class");
            }));
        // Fixed when the panel is built and copied into the handler, so the press asks for the
        // type the button named.
        const bool toPt = !m_isPt;
        column->addWidget(rutin::fullButton(
            toPt ? "pt_dersine_cevir" : "grup_dersine_devir", QStringLiteral("swap_horiz"),
            colors.secondary.isValid() ? colors.secondary : colors.primary, [self, toPt] {
                if (self)
                    core::fireAndForget(self->rutinTipDuzenle(toPt), "change a class's type");
            }));
    }
    if (rutin::may(perm::rutinDersIptal))
        column->addWidget(rutin::fullButton(
            "sinif_kapat", QStringLiteral("cancel"),
            colors.error.isValid() ? colors.error : colour::red, [self] {
                if (self)
                    core::fireAndForget(self->showDersIptalDialog(), "cancel a routine class");
            }));
    column->addStretch(1);
    return panel;
}

// Opens the edit form and hands the running dialog to thenReload, with load as the step that
// follows. The other dialog actions of this page use the same pattern.
QCoro::Task<> RutinDersGoruntule::showEditDialog()
{
    QPointer<RutinDersGoruntule> self(this);
    QCoro::Task<QVariant> shown = openRutinDersDuzenleDialog(this, m_dersId);
    QCoro::Task<> reloaded = rutin::thenReload(self, std::move(shown), &RutinDersGoruntule::load);
    co_await std::move(reloaded);
}

// Lets the user change day and times in a dialog made of two builders, one for the body and one
// for the button bar. They share nothing but the form, which both read anew on each refresh.
QCoro::Task<> RutinDersGoruntule::showSaatDuzenleDialog()
{
    auto form = std::make_shared<rutin::SaatForm>();
    // The record's own values: a class without times opens at 00:00 and 00:00.
    form->dersId = m_ders.value(QStringLiteral("objectId")).toString();
    // A record without its own id falls back to the id this page was opened with.
    if (form->dersId.isEmpty())
        form->dersId = m_dersId;
    form->day = viewDayNumber(m_ders.value(QStringLiteral("dayName")));
    form->startHour = rutinInt(m_ders, QStringLiteral("startHour"));
    form->startMinute = rutinInt(m_ders, QStringLiteral("startMinute"));
    form->endHour = rutinInt(m_ders, QStringLiteral("endHour"));
    form->endMinute = rutinInt(m_ders, QStringLiteral("endMinute"));
    core::DialogOptions options;
    options.title = rutin::T("ders_saati_duzenle");
    options.autoSize = true;
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("schedule"), Qt::white, 24);
    // Asked for again after a change in the form, so the bar switches between the button and the
    // warning as the times become valid or not: 09:00 to 10:00 has the button, 10:00 to 09:00 the
    // warning.
    options.onBottomWidget = [form](core::Context context,
                                    core::DialogRefresh refresh) -> QWidget * {
        // Both builders store the dialog, so the form knows it whichever of them runs first.
        form->dialog = context;
        auto *holder = new QWidget;
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(12, 8, 12, 8);
        if (saatAraligiGecerli(form->startHour, form->startMinute, form->endHour,
                               form->endMinute)) {
            row->addStretch();
            auto *save = new widget::SButton(
                rutin::T("guncelle"), {.onTab =
                                           [form, refresh] {
                                               core::fireAndForget(rutin::saveSaat(form, refresh),
                                                                   "save a class's day and times");
                                           },
                                       .width = 160,
                                       .height = 40});
            save->setObjectName(QStringLiteral("saatGuncelle"));
            // Not pressed twice: the save is on its way.
            save->setEnabled(!form->saving);
            row->addWidget(save);
        } else {
            auto *alert = new tmpl::SAlert(rutin::T("bitis_baslangictan_buyuk"),
                                           tmpl::AlertType::warning, holder);
            alert->setObjectName(QStringLiteral("bitisUyarisi"));
            row->addWidget(alert, 1);
        }
        return holder;
    };
    core::DialogBodyBuilder body = [form](core::Context context, core::DialogRefresh refresh) {
        // saveSaat does nothing without this pointer.
        form->dialog = context;
        return rutin::saatFormBody(form, std::move(refresh));
    };
    QPointer<RutinDersGoruntule> self(this);
    QCoro::Task<QVariant> shown = core::Manager::openDialog(body, this, std::move(options));
    QCoro::Task<> reloaded = rutin::thenReload(self, std::move(shown), &RutinDersGoruntule::load);
    co_await std::move(reloaded);
}

// Cancels the whole class after a question. A "no" ends it; an accepted cancellation reports and
// closes the page; a refused one loads the class again, because the page stays open.
QCoro::Task<> RutinDersGoruntule::showDersIptalDialog()
{
    QPointer<RutinDersGoruntule> self(this);
    const QString id = m_dersId;
    QCoro::Task<rutin::AskedChange> asking =
        rutin::askThenRun(this, rutin::T("ders_iptal"), rutin::T("ders_iptal_edilsin_mi"),
                          [id]() -> QCoro::Task<core::RestResult> {
                              TaveloApi api;
                              return api.rutinDersIptal(id);
                          });
    const rutin::AskedChange change = co_await std::move(asking);
    // The pointer is tested along with the answer: confirmed can be true even though this page is
    // gone.
    if (!self || !change.confirmed)
        co_return;
    if (change.done) {
        core::MessageDialog::show(rutin::T("rutin_ders_ipta_edildi"),
                                  core::MessageDialogType::success);
        // Sent while the page is certainly still there; closing it may be the end of this object.
        emit cancelled();
        closeView();
        co_return;
    }
    QCoro::Task<> reload = load();
    co_await std::move(reload);
}

void RutinDersGoruntule::closeView()
{
    rutin::closeHost(this, true);
}

// Checks the number of participants against the wanted type first. If they do not fit, the user
// gets a message and the dialog does not open, so there is nothing to load afterwards.
QCoro::Task<> RutinDersGoruntule::rutinTipDuzenle(bool toPt)
{
    if (!tipDegisimiMumkun(toPt, rutinCount(m_ders))) {
        core::MessageDialog::show(rutin::T("katilimci_sayisini_1_e_dusurun"));
        co_return;
    }
    QPointer<RutinDersGoruntule> self(this);
    core::DialogOptions options;
    options.title = rutin::T("rutin_tip_duzenle");
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("edit"), Qt::white, 24);
    options.scrollable = false;
    // The dialog gets a copy of the record, which stays as it is even if a reload replaces m_ders
    // while the dialog is open.
    const QJsonObject ders = m_ders;
    QCoro::Task<QVariant> shown = core::Manager::openDialog(
        [toPt, ders](core::Context, core::DialogRefresh) -> QWidget * {
            return new RutinTipDuzenle(toPt, ders);
        },
        this, std::move(options));
    QCoro::Task<> reloaded = rutin::thenReload(self, std::move(shown), &RutinDersGoruntule::load);
    co_await std::move(reloaded);
}

// Enrols a member picked in the search, behind the loader dialog. The start is passed as nullopt,
// which is what sets this apart from preRegister: the same api method is called there with a date.
QCoro::Task<> RutinDersGoruntule::addParticipant(core::ServerRecord member)
{
    QPointer<RutinDersGoruntule> self(this);
    const QString id = m_dersId;
    // The id is all that is needed of the picked record, so only that goes into the call.
    const QString memberId = member.objectId();
    QCoro::Task<std::optional<bool>> running = core::Manager::openDialogLoader(
        {}, this, [id, memberId](core::Context, QVariant) -> QCoro::Task<core::RestResult> {
            TaveloApi api;
            return api.rutinDersKatilimciEkle(id, memberId, std::nullopt);
        });
    QCoro::Task<> reloaded = rutin::thenReload(self, std::move(running), &RutinDersGoruntule::load);
    co_await std::move(reloaded);
}

// Enrols a member from a chosen day on. As in the time dialog, body and button bar are separate
// builders around a shared form, and the saving flag changes both.
QCoro::Task<> RutinDersGoruntule::preRegister(core::ServerRecord member)
{
    QPointer<RutinDersGoruntule> self(this);
    auto form = std::make_shared<rutin::OnKayitForm>();
    const QString id = m_dersId;
    const QString memberId = member.objectId();
    core::DialogOptions options;
    options.title = rutin::T("on_kayit");
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("event_available"), Qt::white, 24);
    options.autoSize = true;
    options.onBottomWidget = [form, id, memberId](core::Context context,
                                                  core::DialogRefresh refresh) -> QWidget * {
        form->dialog = context;
        // No button bar at all during the save, so there is nothing to press twice.
        if (form->saving)
            return nullptr;
        auto *holder = new QWidget;
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(12, 8, 12, 8);
        row->addStretch();
        auto *save = new widget::SButton(
            rutin::T("kaydet"),
            {.onTab =
                 [form, id, memberId, refresh] {
                     // Checked again at the press, since a button made before the save began can
                     // still deliver a click.
                     if (form->saving)
                         return;
                     // Without a day there is no call; the dialog stays open with its message.
                     if (!form->day) {
                         core::MessageDialog::show(rutin::T("baslama_tarihi_secin"));
                         return;
                     }
                     // A coroutine lambda called on the spot. It takes everything as parameters
                     // and captures nothing: parameters are copied into the coroutine's frame,
                     // while captures would belong to the lambda object, which is gone once this
                     // statement ends.
                     core::fireAndForget(
                         [](std::shared_ptr<rutin::OnKayitForm> form, QString id, QString memberId,
                            core::DialogRefresh refresh) -> QCoro::Task<> {
                             // Taken before the wait, so the test after it concerns the dialog
                             // this save was started from.
                             QPointer<QWidget> dialog = form->dialog;
                             const QString start = onKayitBaslangici(*form->day);
                             QCoro::Task<std::optional<core::RestResult>> saving =
                                 core::awaitedSave(
                                     dialog.data(),
                                     {.set =
                                          [form, refresh](bool busy) {
                                              refresh([form, busy] { form->saving = busy; });
                                          },
                                      .keepOnSuccess = true},
                                     [id, memberId, start]() -> QCoro::Task<core::RestResult> {
                                         TaveloApi api;
                                         return api.rutinDersKatilimciEkle(id, memberId, start);
                                     });
                             const auto saved = co_await std::move(saving);
                             // No result or a closed dialog ends it quietly; the success message
                             // and the closing are for a completed save.
                             if (!saved || !dialog)
                                 co_return;
                             core::MessageDialog::show(rutin::T("on_kayit_yapildi"),
                                                       core::MessageDialogType::success);
                             rutin::closeHost(dialog, true);
                         }(form, id, memberId, refresh),
                         "pre-register a member");
                 },
             .width = 140,
             .height = 40});
        save->setObjectName(QStringLiteral("onKayitKaydet"));
        row->addWidget(save);
        return holder;
    };
    core::DialogBodyBuilder body = [form](core::Context context, core::DialogRefresh) {
        form->dialog = context;
        const tmpl::ColorScheme &colors = tmpl::getColors();
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(16, 16, 16, 16);
        // The date box is replaced during the save; the picked day is in the form and not in the
        // input, so it is not lost.
        if (form->saving) {
            column->addWidget(widget::loadingPanel(QString(), holder));
            return holder;
        }
        auto *box = rutin::panelBox(QStringLiteral("onKayitTarihi"), holder);
        box->layout()->addWidget(
            rutin::text(rutin::T("baslama_tarihi"), 12, true, colors.onSurface, box));
        // Exactly 24 hours from now, so Monday 14:00 gives Tuesday 14:00. It is both the value
        // shown at first and the earliest date allowed, which keeps today out: starting today is
        // an ordinary enrolment.
        const QDateTime tomorrow = QDateTime::currentDateTime().addSecs(86'400);
        auto *date = new widget::SDateInput(
            [form](QDateTime picked) { form->day = picked.date(); },
            {.type = QStringLiteral("date"),
             .initalizedValue = form->day ? QDateTime(*form->day, QTime(0, 0)) : tomorrow,
             .firstDate = tomorrow});
        date->setObjectName(QStringLiteral("baslamaTarihi"));
        box->layout()->addWidget(date);
        column->addWidget(box);
        return holder;
    };
    QCoro::Task<QVariant> shown = core::Manager::openDialog(body, this, std::move(options));
    QCoro::Task<> reloaded = rutin::thenReload(self, std::move(shown), &RutinDersGoruntule::load);
    co_await std::move(reloaded);
}

// Asks with the participant's name in the question, then removes them by id. Names may be alike,
// so the id alone decides who goes.
QCoro::Task<> RutinDersGoruntule::removeParticipant(QString userId, QString name)
{
    QPointer<RutinDersGoruntule> self(this);
    const QString id = m_dersId;
    QCoro::Task<rutin::AskedChange> asking = rutin::askThenRun(
        this, rutin::T("katilimci_sil"),
        name + QLatin1Char(' ') + rutin::T("katilimci_silinsin_mi") + QLatin1Char('?'),
        [id, userId]() -> QCoro::Task<core::RestResult> {
            TaveloApi api;
            return api.rutinDersKatilimciSil(id, userId);
        });
    const rutin::AskedChange change = co_await std::move(asking);
    // A "no" changes nothing and loads nothing; a removal, refused or not, loads the class again.
    if (!self || !change.confirmed)
        co_return;
    QCoro::Task<> reload = load();
    co_await std::move(reload);
}

// The profile is a place where a member's data can change, and the cards here show name and
// packages as last loaded, so the class is loaded again through thenReload.
QCoro::Task<> RutinDersGoruntule::openProfile(QString userId, QString name)
{
    QPointer<RutinDersGoruntule> self(this);
    QCoro::Task<QVariant> shown = core::Manager::openProfilePage(this, userId, name);
    QCoro::Task<> reloaded = rutin::thenReload(self, std::move(shown), &RutinDersGoruntule::load);
    co_await std::move(reloaded);
}

// ---------------------------------------------------------------------------------------------
// RutinTipDuzenle

RutinTipDuzenle::RutinTipDuzenle(bool toPt, QJsonObject ders, QWidget *parent)
    : QWidget(parent)
    , m_toPt(toPt)
    , m_ders(std::move(ders))
{
    setObjectName(QStringLiteral("rutinTipDuzenle"));
    setMinimumSize(440, 360);
    // Has to exist before the first rebuild, which adds the content to it.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(16, 16, 16, 16);
    rebuild();
    core::fireAndForget(loadCategories(), "load the categories of a type");
}

// Fetches the categories that fit the wanted type and the class's branch. A single category is
// chosen without asking and leads straight on to its services.
QCoro::Task<> RutinTipDuzenle::loadCategories()
{
    QPointer<RutinTipDuzenle> self(this);
    // Turns the form into a loading panel through the rebuild below, and clears an earlier
    // failure, so a retry does not show the old one.
    m_loading = true;
    m_categoryFailure.reset();
    rebuild();
    const QString tip = m_toPt ? QStringLiteral("pt") : QStringLiteral("grup");
    const QString branch = m_ders.value(QStringLiteral("branchId")).toString();
    TaveloApi *api = &m_api;
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(
        this, [api, tip, branch] { return api->getTipeGoreKategoriler(tip, branch); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!self)
        co_return;
    // The failure is stored as a reply, so that rebuild can show it with its retry button in place
    // of the form.
    if (!outcome.ok()) {
        // Said as a failure with a retry, not shown as a type without categories.
        m_categories.clear();
        m_categoryFailure = outcome.reply();
        m_loading = false;
        rebuild();
        emit listsLoaded();
        co_return;
    }
    // The list comes from the reply's items; when those are empty, the objects in its results are
    // turned into records instead.
    m_categories = outcome.result.items;
    if (m_categories.isEmpty()) {
        for (const QJsonObject &object : core::resultObjects(outcome.result.results))
            m_categories.append(core::ServerRecord::fromJson(object));
    }
    // The loading flag stays set and listsLoaded is left to loadServices, so the form appears
    // once, with both lists ready.
    if (m_categories.size() == 1) {
        m_category = m_categories.first();
        QCoro::Task<> services = loadServices();
        co_await std::move(services);
        co_return;
    }
    m_loading = false;
    rebuild();
    emit listsLoaded();
}

// Fetches the services of the chosen category. Only the latest request may change the form, so the
// answer for a category picked earlier cannot fill the list of the present one.
QCoro::Task<> RutinTipDuzenle::loadServices()
{
    QPointer<RutinTipDuzenle> self(this);
    const quint64 request = m_serviceLoads.next();
    // A service belongs to the category it was picked under. Cleared here, it cannot be saved
    // together with another category.
    m_service.reset();
    m_serviceFailure.reset();
    m_loading = true;
    rebuild();
    const QString category = m_category ? m_category->objectId() : QString();
    TaveloApi *api = &m_api;
    QCoro::Task<core::CallOutcome> pending = core::awaitLatestCall(
        this, m_serviceLoads, request, [api, category] { return api->getHizmetler(category); });
    const core::CallOutcome outcome = co_await std::move(pending);
    // An overtaken request leaves the loading flag alone, because the newer one still needs it,
    // and does not emit listsLoaded.
    if (!self || !outcome.latest)
        co_return;
    m_loading = false;
    if (outcome.ok()) {
        m_services = outcome.result.items;
        // A single service is chosen at once, as with a single category; with both the form opens
        // ready to save.
        if (m_services.size() == 1)
            m_service = m_services.first();
    } else {
        m_services.clear();
        // Kept apart from m_categoryFailure: this one shows as an alert inside the form, where
        // another category can still be picked.
        m_serviceFailure = outcome.failureNotice();
    }
    rebuild();
    emit listsLoaded();
}

// Clearing the category empties the services without asking the server. Any other choice goes
// through loadServices, which drops the old service and rebuilds the form itself.
void RutinTipDuzenle::pickCategory(std::optional<core::ServerRecord> category)
{
    m_category = std::move(category);
    if (!m_category) {
        m_services.clear();
        m_service.reset();
        rebuild();
        return;
    }
    core::fireAndForget(loadServices(), "load the services of a category");
}

void RutinTipDuzenle::pickService(std::optional<core::ServerRecord> service)
{
    // No rebuild here: nothing else in the form depends on the service, and save reads it when
    // pressed.
    m_service = std::move(service);
}

// Sends category, service and type, then closes the dialog. Until both are chosen a press does
// nothing, as it does during a running save.
QCoro::Task<> RutinTipDuzenle::save()
{
    if (m_saving || !m_category || !m_service)
        co_return;
    QPointer<RutinTipDuzenle> self(this);
    // The ids are copied before the wait, so the call does not depend on what the form holds
    // later.
    const QString dersId = m_ders.value(QStringLiteral("objectId")).toString();
    const QString categoryId = m_category->objectId();
    const QString serviceId = m_service->objectId();
    const bool toPt = m_toPt;
    TaveloApi *api = &m_api;
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this,
                          {.set =
                               [self](bool busy) {
                                   if (!self)
                                       return;
                                   // The flag swaps the form for a loading panel. When it goes
                                   // back to false after a refusal, the form is rebuilt from
                                   // m_category and m_service, so both choices are still there.
                                   self->m_saving = busy;
                                   self->rebuild();
                               },
                           .keepOnSuccess = true},
                          [api, dersId, categoryId, serviceId, toPt] {
                              return api->rutinDersTipGuncelle(dersId, categoryId, serviceId, toPt);
                          });
    const std::optional<core::RestResult> done = co_await std::move(saving);
    if (!done || !self)
        co_return;
    core::MessageDialog::show(rutin::T("rutin_ders_tip_guncellendi"),
                              core::MessageDialogType::success);
    // Before closeHost, which may bring this widget to its end.
    emit saved();
    rutin::closeHost(this, true);
}

// Replaces the whole content by one of three states, tested in this order: loading or saving, a
// failed category list with its retry, or the form with its two choices.
void RutinTipDuzenle::rebuild()
{
    // A rebuild can come from a signal of a widget inside the old content, such as a dropdown
    // pick, so that content is retired and not deleted on the spot.
    widget::retireWidget(m_content);
    m_content = new QWidget(this);
    m_layout->addWidget(m_content);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    if (m_loading || m_saving) {
        column->addWidget(widget::loadingPanel(QString(), m_content));
        return;
    }
    if (m_categoryFailure) {
        QPointer<RutinTipDuzenle> self(this);
        auto *retry = shell::retryButton([self] {
            if (self)
                core::fireAndForget(self->loadCategories(), "load the categories again");
        });
        column->addWidget(new shell::ApiErrorWidget(*m_categoryFailure, retry, m_content));
        return;
    }
    column->addWidget(rutin::text(rutin::T(m_toPt ? "pt_dersine_cevir" : "grup_dersine_cevir"), 22,
                                  true, colors.onSurface, m_content, QStringLiteral("tipBasligi")));
    // A titled box with a dropdown over records, used for both lists. It returns the box, so that
    // a message can be added under the dropdown later.
    const auto choice = [&](const char *key, const QList<core::ServerRecord> &records,
                            const std::optional<core::ServerRecord> &selected, auto onChange,
                            const QString &name) {
        auto *box = rutin::panelBox(name + QStringLiteral("Kutusu"), m_content);
        box->layout()->addWidget(
            rutin::text(rutin::T(key) + QStringLiteral(" *"), 12, true, colors.onSurface, box));
        // The stored choice is handed in each time, because the dropdown is new after a rebuild
        // and would otherwise look unselected.
        auto *drop = new widget::SParseDropDown(
            records, QStringLiteral("name"), onChange,
            {.emptyLabel = QStringLiteral(" "), .selectedItem = selected});
        drop->setObjectName(name);
        box->layout()->addWidget(drop);
        column->addWidget(box);
        return box;
    };
    choice(
        "kategori", m_categories, m_category,
        [this](std::optional<core::ServerRecord> record) { pickCategory(std::move(record)); },
        QStringLiteral("tipKategori"));
    QWidget *services = choice(
        "hizmet", m_services, m_service,
        [this](std::optional<core::ServerRecord> record) { pickService(std::move(record)); },
        QStringLiteral("tipHizmet"));
    // Goes into the services' own box: the categories did load, and the form stays usable for
    // another pick.
    if (m_serviceFailure) {
        services->layout()->addWidget(new tmpl::SAlert(rutin::T("hizmetler_yuklenemedi") +
                                                           QStringLiteral(": ") + *m_serviceFailure,
                                                       tmpl::AlertType::danger, services));
    }
    QPointer<RutinTipDuzenle> self(this);
    // The button is there even with a choice missing; save itself turns such a press away.
    auto *save =
        new widget::SButton(rutin::T("guncelle"),
                            {.onTab =
                                 [self] {
                                     if (self)
                                         core::fireAndForget(self->save(), "change a class's type");
                                 },
                             .width = widget::SButton::fill,
                             .height = 44});
    save->setObjectName(QStringLiteral("tipGuncelle"));
    column->addWidget(save);
    column->addStretch(1);
}

// Gives the page just the class's id; the page starts its first load by itself in the constructor.
QWidget *createRutinDersGoruntulePage(const QString &dersId)
{
    return new RutinDersGoruntule(dersId);
}

} // namespace tavelo
