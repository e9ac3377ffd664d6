/*
 * Builds the dialogs opened over the weekly classes grid: enrolling one member into several
 * classes, browsing participants and removing one of them from several classes, and listing
 * members without a package. The first two each keep a state struct behind a shared pointer, which
 * the body and footer builders read on every rebuild, so choices outlive the widgets that show
 * them. Their server calls are gathered into BatchStep entries and sent one after the other by
 * runBatch. runDialogBatch then puts the results into the dialog if it is still open, or into a
 * toast if it has closed. showBatchDialog marks the state closed and reloads the grid.
 */
#include "module/tavelo/view/page/rutin/rutin_dialogs.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/tavelo/api/tavelo_api.h"
#include "module/tavelo/tavelo_constants.h"
#include "module/tavelo/view/page/rutin/rutin_ders_goruntule.h"
#include "module/tavelo/view/page/rutin/rutin_dersler.h"
#include "module/tavelo/view/page/rutin/rutin_parts.h"
#include "module/tavelo/view/widget/card_list.h"
#include "module/tavelo/view/widget/day_column.h"
#include "module/tavelo/view/widget/tavelo_colours.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/input/clear_button.h"
#include "widget/input/s_date_input.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace tavelo {

namespace rutin {

using core::Lang;

// The rule is bound to one object name (`#name`), so labels and boxes inside the frame do not
// inherit its background and border. The widget must carry the same object name, or the sheet has
// no effect. With the name kayitKarti and width 1.5 the result starts with `#kayitKarti{` and
// contains `border:1.5px solid`.
QString frameSheet(const QString &name, const QColor &fill, const QColor &border, double width = 1,
                   int radius = 8)
{
    return QStringLiteral("#%1{background:%2;border:%3px solid %4;border-radius:%5px;}")
        .arg(name, widget::cssColor(fill))
        .arg(width)
        .arg(widget::cssColor(border))
        .arg(radius);
}

// Sets the object name at creation because frameSheet selects by it; callers pass `objectName()`
// back into frameSheet, so the two cannot drift apart.
QFrame *frame(const QString &name, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    return box;
}

// The text may be empty at first: the enrolment header creates its counter badge this way and
// EnrolState::showChoice fills or hides it later.
QLabel *badge(const QString &text, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel{background:%1;color:white;border-radius:8px;"
                                        "padding:2px 8px;font-size:11px;font-weight:700;}")
                             .arg(widget::cssColor(colour)));
    return label;
}

// Shown in place of the footer buttons while a batch runs; see footerStack. The bar has a fixed
// size, and the stretch on both sides keeps it centred.
QWidget *spinnerRow(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(12, 8, 12, 8);
    auto *bar = widget::busyBar(QString(), holder, widget::kNativeBusyBar);
    bar->setFixedSize(120, 6);
    row->addStretch();
    row->addWidget(bar);
    row->addStretch();
    return holder;
}

// A frame that reports a left click released over it.
class TapFrame : public QFrame
{
public:
    using QFrame::QFrame;
    // May stay empty; the release handler tests it before calling.
    std::function<void()> onTap;

protected:
    // The press is the frame's own: passed on, the dialog around would read it as a tap
    // outside its card.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    // Qt sends the release to the widget that accepted the press, even when the pointer has left
    // it. The position test therefore lets a user cancel by dragging off the frame. The callback
    // runs last, so nothing of the frame is touched after it.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && onTap)
            onTap();
    }
};

// The result view of a batch: the banner, then one card per request in the order sent.
QWidget *resultsView(const QList<BatchResult> &results, bool enrolment)
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("sonucGorunumu"));
    view->setMinimumWidth(480);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->addWidget(rutin::batchBanner(summaryOf(results), view));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    for (const BatchResult &result : results) {
        // One tone carries the outcome through the whole card: frame, faint fill, icon and message
        // text.
        const QColor tone = result.success ? colour::green : errorColour();
        auto *card = frame(QStringLiteral("sonucKarti"), view);
        card->setProperty("dersId", result.dersId);
        card->setProperty("success", result.success);
        card->setStyleSheet(frameSheet(card->objectName(), withAlpha(tone, 0.08), tone));
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(10, 8, 10, 8);
        row->addWidget(widget::iconLabel(result.success ? QStringLiteral("check_circle")
                                                        : QStringLiteral("cancel"),
                                         tone, 22, card),
                       0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        auto *top = new QHBoxLayout;
        // A removal names the class with its day and time, as in "Yoga · Sal 10:00". An enrolment
        // shows just the class name here and puts the kind of enrolment in a badge beside it.
        QString title = result.dersName;
        if (!enrolment)
            title += QStringLiteral(" · ") + result.gunAdi + QLatin1Char(' ') + result.saat;
        top->addWidget(widget::textLabel(title, 13, true, colors.onSurface, card), 1);
        if (enrolment) {
            // The value compared here is the one enrol() writes into `tip`: "onkayit" or "normal".
            const bool onKayit = result.tip == QLatin1String("onkayit");
            top->addWidget(badge(T(onKayit ? "on_kayit" : "normal_kayit"),
                                 onKayit ? colour::blue : QColor(0x7b, 0x1f, 0xa2), card));
        }
        texts->addLayout(top);
        auto *message = widget::textLabel(result.message, 12, false, tone, card);
        message->setObjectName(QStringLiteral("sonucMesaji"));
        message->setWordWrap(true);
        texts->addWidget(message);
        row->addLayout(texts, 1);
        column->addWidget(card);
    }
    column->addStretch(1);
    return view;
}

// Runs a dialog's batch for as long as the grid is there: the results go into the dialog while it
// is open; a dialog closed meanwhile gets them told in a toast over the grid loaded again.
template <typename State>
QCoro::Task<> runDialogBatch(std::shared_ptr<State> state, QList<BatchStep> steps,
                             bool State::*busy, const char *what)
{
    // The page is the owner of the batch, not the dialog. Closing the dialog therefore leaves the
    // remaining calls running, while the end of the page stops the batch before its next step.
    QCoro::Task<std::optional<QList<BatchResult>>> running =
        runBatch(QPointer<QObject>(state->page.data()), std::move(steps));
    const std::optional<QList<BatchResult>> results = co_await std::move(running);
    if (!results || !state->page)
        co_return;
    (*state).*busy = false;
    // The results have to be stored before the refresh, since the body builder chooses the result
    // view, and the footer builder drops the buttons, by looking at `results`.
    state->results = *results;
    // Both are reset by showBatchDialog once the dialog has closed, which sends a batch that ends
    // later down the toast path below.
    if (state->open && state->refresh) {
        state->refresh({});
        co_return;
    }
    // The reload made when the dialog closed may have read the classes before the last calls of
    // this batch took effect, so the grid is loaded once more after the toast.
    rutin::toastBatch(summaryOf(*results));
    core::fireAndForget(state->page->reloadPage(), what);
}

// Shows a batch's dialog; once it closes, however it closes, its batch (if one runs) tells its
// results elsewhere and the grid loads again.
template <typename State>
QCoro::Task<> showBatchDialog(std::shared_ptr<State> state, QPointer<RutinDerslerPage> page,
                              core::DialogBodyBuilder body, core::DialogOptions options)
{
    // Completes when the dialog closes, by a button or otherwise. A batch started inside it runs
    // as a separate task and may still be going at that point.
    QCoro::Task<QVariant> shown = core::Manager::openDialog(body, page, std::move(options));
    co_await std::move(shown);
    // A batch still running checks these two when it ends. Dropping the callback also releases
    // whatever it captured and keeps a later choice from refreshing a closed dialog.
    state->open = false;
    state->refresh = {};
    // The page may have been destroyed while the dialog was open, so it is tested again after the
    // wait.
    if (!page)
        co_return;
    // Awaited rather than left to run, so a caller that waits for this dialog continues with the
    // grid already reloaded.
    QCoro::Task<> reload = page->reloadPage();
    co_await std::move(reload);
}

// ---------------------------------------------------------------------------------------------
// Enrolment

struct EnrolState;

// One class of the enrolment list: the tick box, the class and, while chosen, the type panel.
class EnrolCard final : public TapFrame
{
public:
    // Reads what it shows from `ders` once; later changes come from the shared state through
    // show().
    EnrolCard(std::shared_ptr<EnrolState> state, QJsonObject ders, QWidget *parent);
    // Hides QWidget::show(). Called on an EnrolCard it brings tick, frame and type panel in line
    // with the state; it does not make the widget visible.
    void show();
    const QString &id() const { return m_id; }

private:
    // A strong reference. The state refers back to its cards through QPointer, so the two do not
    // keep each other alive.
    std::shared_ptr<EnrolState> m_state;
    QString m_id;
    // Taken from the class at construction and fixed from then on. A full class can be seen but
    // not chosen.
    bool m_full;
    QLabel *m_tick = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_typePanel = nullptr;
    QPushButton *m_normal = nullptr;
    QPushButton *m_onKayit = nullptr;
    // Shown for the on_kayit type, the one that needs a start date.
    QWidget *m_dateBox = nullptr;
    // The reminder to pick a date, visible until the state holds one for this class.
    QLabel *m_dateNote = nullptr;
};

// The choices of one enrolment dialog, shared by its cards, its footer and the running batch.
// Widgets are held through QPointer because the dialog owns them and may replace them; the data
// fields survive such a rebuild.
struct EnrolState
{
    QPointer<RutinDerslerPage> page;
    QString memberId;
    QString memberName;
    //! The week's active classes as the grid had them at opening, by day.
    QList<std::pair<HaftaGunu, QList<QJsonObject>>> days;
    // Class ids in the order they were ticked. The batch sends them in this order, and the result
    // cards follow it.
    QStringList selected;
    // True for on_kayit, false for normal_kayit. toggle() adds an entry with each chosen class and
    // removes it when the class is dropped.
    QHash<QString, bool> onKayit;
    // The start date by class id. An entry appears when the date input reports a choice; the date
    // offered at first does not count as one, and enrolmentRefusal relies on that gap.
    QHash<QString, QDate> dates;
    // Set from the start of a batch until its results arrive. Meanwhile ticks and type changes are
    // ignored and the footer shows the busy row.
    bool saving = false;
    bool open = true;
    // Empty until a batch has ended. Once set, the dialog shows the outcome and accepts no further
    // choices or saving.
    std::optional<QList<BatchResult>> results;
    // Rebuilds the dialog's content. The body builder stores a new one at each build, and closing
    // the dialog empties it.
    core::DialogRefresh refresh;
    // The parts changed in place while choosing.
    QPointer<QLabel> selectedBadge;
    QPointer<widget::SButton> saveButton;
    QPointer<QStackedWidget> footer;
    // The cards of the current body, filled by enrolBody. A card destroyed since then reads as
    // null and is skipped.
    QList<QPointer<EnrolCard>> cards;

    // Joins the three containers into one list in ticking order. With A chosen as normal and B as
    // on_kayit with a picked date, it gives {A, false, none} and {B, true, that date}. An on_kayit
    // class without a date keeps an empty start, which enrolmentRefusal looks for.
    QList<EnrolmentChoice> choices() const
    {
        QList<EnrolmentChoice> chosen;
        for (const QString &id : selected) {
            const bool pre = onKayit.value(id);
            chosen.append(
                {id, pre,
                 pre && dates.contains(id) ? std::optional<QDate>(dates.value(id)) : std::nullopt});
        }
        return chosen;
    }

    // Updates the existing widgets instead of rebuilding the body, so the cards and their date
    // inputs stay in place while the user chooses. Each pointer is tested because body and footer
    // are built separately, and the footer is absent without the permission to enrol.
    void showChoice()
    {
        for (const QPointer<EnrolCard> &card : std::as_const(cards)) {
            if (card)
                card->show();
        }
        if (selectedBadge) {
            selectedBadge->setText(QString::number(selected.size()) + QLatin1Char(' ') +
                                   T("ders_secildi"));
            selectedBadge->setVisible(!selected.isEmpty());
        }
        if (saveButton)
            saveButton->label()->setText(countedLabel("kaydet", selected.size()));
        // Page 0 of the footer holds the buttons, page 1 the busy row, in the order footerStack
        // adds them.
        if (footer)
            footer->setCurrentIndex(saving ? 1 : 0);
    }

    // Choosing a class starts it as normal_kayit. Dropping it also forgets its type and date, so a
    // class ticked again begins as normal_kayit with no stored date. Ignored while a batch runs
    // and after it has ended, because the choices already belong to that batch.
    void toggle(const QString &id)
    {
        if (saving || results)
            return;
        if (selected.contains(id)) {
            selected.removeAll(id);
            onKayit.remove(id);
            dates.remove(id);
        } else {
            selected.append(id);
            onKayit.insert(id, false);
        }
        showChoice();
    }

    // Going back to normal_kayit discards the date, so switching to on_kayit again needs a new
    // pick. The buttons that lead here are visible only on a chosen card, so `id` is already in
    // `selected`.
    void setType(const QString &id, bool pre)
    {
        if (saving || results)
            return;
        onKayit.insert(id, pre);
        if (!pre)
            dates.remove(id);
        showChoice();
    }
};

// `key` serves both as the translation key and as the object name. The colour is kept in the
// "tone" property, where styleTypeChip finds it each time the selection changes.
QPushButton *typeChip(const QString &key, const QString &icon, const QColor &colour,
                      QWidget *parent)
{
    auto *chip = new QPushButton(T(key.toLatin1().constData()), parent);
    chip->setObjectName(key);
    chip->setIcon(tmpl::MaterialIcon::icon(icon, colour, 16));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setProperty("tone", colour);
    return chip;
}

// Expects a button made by typeChip, since it reads that button's "tone". The selected chip is
// tinted and outlined in its tone; the other stays grey and transparent.
void styleTypeChip(QPushButton *chip, bool selected)
{
    const QColor colour = chip->property("tone").value<QColor>();
    chip->setProperty("selected", selected);
    chip->setStyleSheet(
        selected
            ? QStringLiteral("QPushButton{background:%1;border:1.5px solid %2;color:%2;"
                             "border-radius:6px;padding:4px 10px;font-weight:700;}")
                  .arg(widget::cssColor(withAlpha(colour, 0.15)), widget::cssColor(colour))
            : QStringLiteral("QPushButton{background:transparent;border:1px solid %1;"
                             "color:%2;border-radius:6px;padding:4px 10px;}")
                  .arg(widget::cssColor(withAlpha(Qt::gray, 0.4)), widget::cssColor(Qt::gray)));
}

// Lays out everything the card can show, including the type panel and date box, and leaves their
// visibility to show() at the end. Choosing a class then needs no new widgets.
EnrolCard::EnrolCard(std::shared_ptr<EnrolState> state, QJsonObject ders, QWidget *parent)
    : TapFrame(parent)
    , m_state(std::move(state))
    , m_id(ders.value(QStringLiteral("objectId")).toString())
    , m_full(rutinFull(ders))
{
    setObjectName(QStringLiteral("kayitKarti"));
    setProperty("dersId", m_id);
    setProperty("full", m_full);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_tick = new QLabel(this);
    m_tick->setFixedSize(20, 20);
    row->addWidget(m_tick, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString service = ders.value(QStringLiteral("hizmetName")).toString();
    const QColor text = m_full ? QColor(Qt::gray) : colors.onSurface;
    if (!service.isEmpty())
        texts->addWidget(widget::textLabel(service, 13, true, text, this));
    const QString times = startClock(ders) + QStringLiteral(" - ") +
                          clockText(rutinInt(ders, QStringLiteral("endHour")),
                                    rutinInt(ders, QStringLiteral("endMinute")));
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(widget::iconLabel(QStringLiteral("schedule"), text, 14, this));
    line->addWidget(widget::textLabel(times, 12, false, text, this));
    line->addSpacing(10);
    line->addWidget(widget::iconLabel(QStringLiteral("people"), text, 14, this));
    // Count over limit, such as "5/8" in blue; a full class has the figures in the error colour.
    m_count = widget::textLabel(QString::number(rutinCount(ders)) + QLatin1Char('/') +
                                    QString::number(rutinLimit(ders)),
                                12, true, m_full ? errorColour() : colour::blue, this);
    m_count->setObjectName(QStringLiteral("kayitDoluluk"));
    line->addWidget(m_count);
    line->addStretch(1);
    texts->addLayout(line);
    const QString coach = ders.value(QStringLiteral("coachName")).toString();
    if (!coach.isEmpty()) {
        auto *coachLine = new QHBoxLayout;
        coachLine->setSpacing(4);
        coachLine->addWidget(widget::iconLabel(QStringLiteral("person"), text, 14, this));
        coachLine->addWidget(widget::textLabel(coach, 12, false, text, this), 1);
        texts->addLayout(coachLine);
    }
    row->addLayout(texts, 1);
    // Being full takes precedence: a full class with `isPt` set carries DOLU and no PT badge.
    if (m_full)
        row->addWidget(badge(QStringLiteral("DOLU"), errorColour(), this), 0, Qt::AlignTop);
    else if (rutinFlag(ders, QStringLiteral("isPt")))
        row->addWidget(badge(QStringLiteral("PT"), colour::orange, this), 0, Qt::AlignTop);
    column->addLayout(row);

    // The type of the enrolment, while the class is chosen.
    m_typePanel = frame(QStringLiteral("kayitTipi"), this);
    m_typePanel->setStyleSheet(frameSheet(m_typePanel->objectName(), Qt::transparent,
                                          withAlpha(colors.primary, 0.35), 1, 6));
    auto *panel = new QVBoxLayout(m_typePanel);
    panel->setContentsMargins(8, 8, 8, 8);
    auto *chips = new QHBoxLayout;
    m_normal = typeChip(QStringLiteral("normal_kayit"), QStringLiteral("person_add"),
                        QColor(0x7b, 0x1f, 0xa2), m_typePanel);
    m_onKayit = typeChip(QStringLiteral("on_kayit"), QStringLiteral("event_available"),
                         colour::blue, m_typePanel);
    chips->addWidget(m_normal);
    chips->addWidget(m_onKayit);
    chips->addStretch(1);
    panel->addLayout(chips);
    // `state` was moved into the member in the initialiser list and is empty by now, so the weak
    // handle comes from m_state. The handlers lock it on each use and do nothing once the state is
    // gone.
    const std::weak_ptr<EnrolState> weak = m_state;
    const QString id = m_id;
    connect(m_normal, &QPushButton::clicked, this, [weak, id] {
        if (auto held = weak.lock())
            held->setType(id, false);
    });
    connect(m_onKayit, &QPushButton::clicked, this, [weak, id] {
        if (auto held = weak.lock())
            held->setType(id, true);
    });
    m_dateBox = new QWidget(m_typePanel);
    auto *dateColumn = new QVBoxLayout(m_dateBox);
    dateColumn->setContentsMargins(0, 4, 0, 0);
    dateColumn->addWidget(
        widget::textLabel(T("baslama_tarihi"), 12, true, colors.onSurface, m_dateBox));
    // 24 hours ahead (86 400 seconds). The input gets this moment both as its initial value and as
    // its first date.
    const QDateTime tomorrow = QDateTime::currentDateTime().addSecs(86'400);
    auto *date = new widget::SDateInput(
        [weak, id](QDateTime picked) {
            // Just the calendar day is stored. showChoice() then hides this card's reminder to
            // pick a date.
            if (auto held = weak.lock()) {
                held->dates.insert(id, picked.date());
                held->showChoice();
            }
        },
        {.type = QStringLiteral("date"), .initalizedValue = tomorrow, .firstDate = tomorrow});
    date->setObjectName(QStringLiteral("baslamaTarihi"));
    dateColumn->addWidget(date, 0, Qt::AlignLeading);
    m_dateNote = widget::textLabel(T("tarih_seciniz"), 11, false, colour::orange, m_dateBox);
    m_dateNote->setObjectName(QStringLiteral("tarihSeciniz"));
    dateColumn->addWidget(m_dateNote);
    panel->addWidget(m_dateBox);
    column->addWidget(m_typePanel);

    // `full` is copied into the closure, so a tap on a full class ends here without reaching the
    // state. The hand cursor below is set under the same condition.
    onTap = [weak, id, full = m_full] {
        if (auto held = weak.lock(); held && !full)
            held->toggle(id);
    };
    if (!m_full)
        setCursor(Qt::PointingHandCursor);
    // Runs the card's own show(), which gives the new card its first look from choices already in
    // the state, as after a rebuilt body.
    show();
}

// Derives the whole look from the state, so it can be called at any time and repeated without
// harm. A full class keeps its own mark whatever the selection says.
void EnrolCard::show()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const bool chosen = m_state->selected.contains(m_id);
    const bool pre = m_state->onKayit.value(m_id);
    QString mark = QStringLiteral("check_box_outline_blank");
    QColor markColour = Qt::gray;
    if (m_full) {
        mark = QStringLiteral("do_not_disturb_on");
        markColour = errorColour();
    } else if (chosen) {
        mark = QStringLiteral("check_box");
        markColour = colors.primary;
    }
    // Drawn at the screen's pixel ratio so the 20-pixel mark stays sharp on scaled displays.
    m_tick->setPixmap(tmpl::MaterialIcon::pixmap(mark, markColour, 20, devicePixelRatioF()));
    setProperty("selected", chosen);
    setStyleSheet(frameSheet(objectName(),
                             m_full   ? withAlpha(Qt::gray, 0.10)
                             : chosen ? withAlpha(colors.primary, 0.08)
                                      : colors.surface,
                             chosen ? colors.primary : withAlpha(colors.outlineOrFallback(), 0.35),
                             chosen ? 1.5 : 1));
    m_typePanel->setVisible(chosen);
    styleTypeChip(m_normal, !pre);
    styleTypeChip(m_onKayit, pre);
    m_dateBox->setVisible(pre);
    // Visible for an on_kayit class that has no date yet, the same condition under which saving is
    // refused.
    m_dateNote->setVisible(pre && !m_state->dates.contains(m_id));
}

// Builds the member's header and one card per class, grouped by day in the order of `days`. The
// counter badge starts empty, so the caller has to run showChoice() afterwards.
QWidget *enrolBody(std::shared_ptr<EnrolState> state)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("kayitGovdesi"));
    body->setMinimumWidth(520);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto *header = frame(QStringLiteral("kayitUye"), body);
    header->setStyleSheet(frameSheet(header->objectName(), withAlpha(colors.primary, 0.08),
                                     withAlpha(colors.primary, 0.25)));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(10, 8, 10, 8);
    headerRow->addWidget(widget::iconLabel(QStringLiteral("person"), colors.primary, 22, header));
    headerRow->addWidget(widget::textLabel(state->memberName, 14, true, colors.onSurface, header),
                         1);
    auto *chosen = badge(QString(), colors.primary, header);
    chosen->setObjectName(QStringLiteral("secilenDersler"));
    headerRow->addWidget(chosen);
    state->selectedBadge = chosen;
    column->addWidget(header);
    // Drops the pointers to the cards of an earlier body before the new ones are added.
    state->cards.clear();
    for (const auto &[day, classes] : std::as_const(state->days)) {
        // A day without active classes gets no heading.
        if (classes.isEmpty())
            continue;
        auto *dayRow = new QHBoxLayout;
        dayRow->addWidget(badge(weekdayShortName(day.dayNo), colors.primary, body));
        dayRow->addWidget(
            widget::textLabel(QString::number(classes.size()) + QLatin1Char(' ') + T("ders"), 12,
                              false, colors.onSurface, body),
            1);
        column->addLayout(dayRow);
        for (const QJsonObject &ders : classes) {
            auto *card = new EnrolCard(state, ders, body);
            column->addWidget(card);
            state->cards.append(card);
        }
    }
    column->addStretch(1);
    return body;
}

// Turns each choice into a batch step and runs them. `state` and `choices` are taken by value so
// that they live in the coroutine for as long as it is suspended.
QCoro::Task<> enrol(std::shared_ptr<EnrolState> state, QList<EnrolmentChoice> choices)
{
    QList<BatchStep> steps;
    // Shared by the steps: each call captures the pointer, so the api object lasts as long as a
    // step that may use it.
    auto api = std::make_shared<TaveloApi>();
    for (const EnrolmentChoice &choice : std::as_const(choices)) {
        BatchStep step;
        step.shown.dersId = choice.dersId;
        step.shown.tip = choice.onKayit ? QStringLiteral("onkayit") : QStringLiteral("normal");
        for (const auto &[day, classes] : std::as_const(state->days)) {
            for (const QJsonObject &ders : classes) {
                // Finds the class among those listed at opening, to have its name, day and time
                // for the result card. The empty `gunAdi` test lets the first match win. This
                // affects display alone; the server call uses the id.
                if (ders.value(QStringLiteral("objectId")).toString() == choice.dersId &&
                    step.shown.gunAdi.isEmpty()) {
                    step.shown.dersName = ders.value(QStringLiteral("hizmetName")).toString();
                    step.shown.gunAdi = day.shortName;
                    step.shown.saat = startClock(ders);
                }
            }
        }
        // Stays empty for a normal enrolment. A set value is what marks the request as on_kayit
        // for the call below.
        const std::optional<QString> start =
            choice.onKayit && choice.start
                ? std::optional<QString>(onKayitBaslangici(*choice.start))
                : std::nullopt;
        // Captures copies, because the loop's variables are gone by the time runBatch makes the
        // call.
        step.call = [api, id = choice.dersId, member = state->memberId, start] {
            return api->rutinDersKatilimciEkle(id, member, start);
        };
        step.successKey =
            choice.onKayit ? QStringLiteral("on_kayit_yapildi") : QStringLiteral("kayit_basarili");
        steps.append(std::move(step));
    }
    // The pointer to member tells the shared helper which flag to clear: here `saving`, in the
    // participants' dialog `busy`.
    QCoro::Task<> running = runDialogBatch(state, std::move(steps), &EnrolState::saving,
                                           "reload after an enrolment batch");
    co_await std::move(running);
}

// Checks first, then locks, then sends. A second click during a batch, a click after the results
// and an empty selection are dropped without a message.
void startEnrolment(const std::shared_ptr<EnrolState> &state)
{
    if (state->saving || state->results || state->selected.isEmpty())
        return;
    const QList<EnrolmentChoice> choices = state->choices();
    // Tested before `saving` is set, so a refused attempt leaves every choice editable and the
    // user can add the missing date.
    if (const auto refusal = enrolmentRefusal(choices)) {
        core::MessageDialog::show(Lang::txt(*refusal));
        return;
    }
    // Set before the task starts, so the footer already shows the busy row and further clicks are
    // refused while the first call is on its way.
    state->saving = true;
    state->showChoice();
    core::fireAndForget(enrol(state, choices), "enrol a member into routine classes");
}

// ---------------------------------------------------------------------------------------------
// Participants

class MemberListModel final : public QAbstractListModel
{
public:
    // Starts above Qt::UserRole, clear of the roles Qt defines for itself.
    enum Role { IdRole = Qt::UserRole + 1, ClassesRole, CountRole };
    using QAbstractListModel::QAbstractListModel;

    // Replaces the whole list inside a model reset. The line of classes under each name is
    // composed here once per member, so painting a row merely reads it. m_lines and m_members must
    // keep the same length and order, as data() uses one row number for both.
    void setMembers(QList<RutinUye> members)
    {
        beginResetModel();
        m_members = std::move(members);
        m_lines.clear();
        m_lines.reserve(m_members.size());
        const auto dayName = [](int dayNo) { return weekdayShortName(dayNo); };
        for (const RutinUye &member : std::as_const(m_members))
            m_lines.append(uyeDersleriSatiri(member, dayName));
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat list: rows exist under the invalid root index, and an item has no children.
        return parent.isValid() ? 0 : int(m_members.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Keeps an invalid index, or a row beyond the current list, from reaching `at()`.
        if (!index.isValid() || index.row() >= m_members.size())
            return {};
        const RutinUye &member = m_members.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return member.name;
        case IdRole:
            return member.userId;
        case ClassesRole:
            return m_lines.at(index.row());
        case CountRole:
            return int(member.dersler.size());
        default:
            return {};
        }
    }

private:
    QList<RutinUye> m_members;
    QStringList m_lines;
};

// A member's row: an avatar, the name over the classes, a count badge and a chevron.
class MemberRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The full row height, including the 6 pixels left free under each card as the gap between
    // rows.
    static constexpr int kHeight = 58;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Falls back to a width of 300 when the option carries no width. The height is the same
        // for each row, which the view's uniform item sizes depend on.
        return {option.rect.width() > 0 ? option.rect.width() : 300, kHeight};
    }
    // Cuts the row from the outside in: avatar at the leading edge, chevron and badge at the
    // trailing edge, texts in what remains. The `rtl` flag mirrors each cut. For a row of 500 by
    // 58 the card is 500 by 52 and its inside 480 by 40. Taking 46 for the avatar leaves 434, and
    // 24 for the chevron leaves 410. A badge 60 wide then leaves 342 for the texts, with its gap
    // of 8.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        using namespace cardpaint;
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const bool rtl = option.direction == Qt::RightToLeft;
        painter->save();
        painter->setLayoutDirection(option.direction);
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect card = option.rect.adjusted(0, 0, 0, -6);
        // The half-pixel inset centres the 1-pixel outline on whole pixels, so it is not smeared
        // over two.
        QPainterPath path;
        path.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter->fillPath(path, colors.surface);
        painter->setPen(option.state & QStyle::State_MouseOver
                            ? colors.primary
                            : withAlpha(colors.outlineOrFallback(), 0.3));
        painter->drawPath(path);
        QRect inner = card.adjusted(10, 6, -10, -6);
        const QRect avatar = leadingPart(inner, 36, rtl).adjusted(0, 3, 0, -3);
        painter->setPen(Qt::NoPen);
        painter->setBrush(withAlpha(colors.primary, 0.15));
        painter->drawEllipse(avatar);
        painter->drawPixmap(avatar.adjusted(8, 8, -8, -8),
                            markPixmap(QStringLiteral("person"), colors.primary, 20,
                                       painter->device()->devicePixelRatio()));
        inner = afterLeading(inner, 46, rtl);
        const QRect chevron = trailingPart(inner, 18, rtl);
        drawMark(painter, chevron, rtl,
                 rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), Qt::gray,
                 18);
        inner = leadingPart(inner, inner.width() - 24, rtl);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        const QString count = QString::number(index.data(MemberListModel::CountRole).toInt()) +
                              QLatin1Char(' ') + m_ders;
        // Measured after the bold font is set, since the badge is drawn with it. The 14 extra
        // pixels are 7 of padding on either side.
        const int badgeWidth = fitWidth(painter->fontMetrics(), count) + 14;
        const QRect badgeBox = trailingPart(inner, badgeWidth, rtl).adjusted(0, 10, 0, -10);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.primary);
        painter->drawRoundedRect(badgeBox, 8, 8);
        painter->setPen(Qt::white);
        painter->drawText(badgeBox, Qt::AlignCenter, count);
        inner = leadingPart(inner, inner.width() - badgeWidth - 8, rtl);
        const QRect name(inner.left(), inner.top() + 2, inner.width(), inner.height() / 2);
        painter->setPen(colors.onSurface);
        painter->drawText(name, leadAlign(rtl),
                          painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                            name.width()));
        QFont small = option.font;
        // One and a half points below the row's font, but at least 7: a 10-point font gives 8.5,
        // an 8-point font gives 7. A font sized in pixels reports a point size of -1 and so also
        // ends at 7.
        small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1.5));
        painter->setFont(small);
        painter->setPen(Qt::gray);
        const QRect classes(inner.left(), name.bottom(), inner.width(), inner.height() / 2);
        painter->drawText(
            classes, leadAlign(rtl),
            painter->fontMetrics().elidedText(index.data(MemberListModel::ClassesRole).toString(),
                                              Qt::ElideRight, classes.width()));
        painter->restore();
    }

private:
    // Translated once when the delegate is created, not at each paint of a row.
    QString m_ders = T("ders");
};

struct MembersState;

// A class of the selected member: the removal mark, the class, and the eye that opens it.
class MarkRow final : public TapFrame
{
public:
    MarkRow(std::shared_ptr<MembersState> state, UyeDersi ders, QWidget *parent);
    // Sets the look of the removal mark. It hides QWidget::show(), so a call without an argument
    // on a MarkRow does not compile.
    void show(bool marked);

private:
    QLabel *m_mark = nullptr;
};

// The data behind the participants' dialog. The fields select one of three views: `results` wins,
// then a valid `selectedId` shows that member, and otherwise the searchable list appears.
struct MembersState
{
    QPointer<RutinDerslerPage> page;
    // Indexed once from the grid's classes when the dialog opens and left unchanged afterwards,
    // which keeps the pointers returned by selected() valid.
    QList<RutinUye> members;
    QString search;
    std::optional<QString> selectedId;
    // Ids of the classes to remove the selected member from, in the order they were marked.
    // Cleared whenever another member or the list is chosen.
    QStringList marks;
    bool busy = false;
    bool open = true;
    std::optional<QList<BatchResult>> results;
    core::DialogRefresh refresh;
    // The widget that further dialogs open over, renewed at each build of the body.
    QPointer<QWidget> context;
    QPointer<MemberListModel> model;
    QPointer<QLabel> countLine;
    QPointer<QStackedWidget> list;
    QPointer<widget::SButton> removeButton;
    QPointer<QStackedWidget> footer;
    // The rows of the member view by class id, so showMarks() can update each mark in place.
    QHash<QString, QPointer<MarkRow>> rows;

    // Null when no member is chosen or the id is not in the list; callers use that to fall back to
    // the list view. The pointer refers into `members`.
    const RutinUye *selected() const
    {
        for (const RutinUye &member : members) {
            if (selectedId && member.userId == *selectedId)
                return &member;
        }
        return nullptr;
    }

    // Filters by the current search text and fills the existing list, so the search field is not
    // rebuilt while typing. The counter reads like "3 / 40", matches before total. With no match
    // the stack turns to its second page, the "nothing found" notice.
    void showSearch()
    {
        const QList<RutinUye> shown = uyeAra(members, search);
        if (model)
            model->setMembers(shown);
        if (countLine)
            countLine->setText(QString::number(shown.size()) + QStringLiteral(" / ") +
                               QString::number(members.size()) + QLatin1Char(' ') + T("katilimci"));
        if (list)
            list->setCurrentIndex(shown.isEmpty() ? 1 : 0);
    }

    // Brings each row, the button's count and the footer page in line with the state. Pointers may
    // be null: the remove button is absent without the permission, and the list view has no
    // footer.
    void showMarks()
    {
        for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
            if (row.value())
                row.value()->show(marks.contains(row.key()));
        }
        if (removeButton)
            removeButton->label()->setText(countedLabel("dersten_cikar", marks.size()));
        if (footer)
            footer->setCurrentIndex(busy ? 1 : 0);
    }

    // Marks or unmarks one class. Refused during a batch and after it, as the marks have then been
    // turned into requests.
    void flip(const QString &dersId)
    {
        if (busy || results)
            return;
        if (marks.contains(dersId))
            marks.removeAll(dersId);
        else
            marks.append(dersId);
        showMarks();
    }

    // An id opens that member, an empty value goes back to the list. The marks refer to the
    // previous member's classes and must not carry over. Ignored during a batch, whose results
    // belong to the member on show.
    void choose(std::optional<QString> id)
    {
        if (busy)
            return;
        selectedId = std::move(id);
        marks.clear();
        if (refresh)
            refresh({});
    }
};

MarkRow::MarkRow(std::shared_ptr<MembersState> state, UyeDersi ders, QWidget *parent)
    : TapFrame(parent)
{
    setObjectName(QStringLiteral("uyeDersi"));
    setProperty("dersId", ders.dersId);
    setCursor(Qt::PointingHandCursor);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    setStyleSheet(
        frameSheet(objectName(), colors.surface, withAlpha(colors.outlineOrFallback(), 0.3)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    m_mark = new QLabel(this);
    m_mark->setFixedSize(20, 20);
    row->addWidget(m_mark, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(widget::textLabel(ders.dersName, 13, true, colors.onSurface, this));
    auto *when = new QHBoxLayout;
    when->setSpacing(4);
    when->addWidget(widget::iconLabel(QStringLiteral("calendar_today"), colors.primary, 13, this));
    when->addWidget(
        widget::textLabel(weekdayShortName(ders.dayNo) + QStringLiteral(" · ") + ders.saat, 12,
                          false, colors.primary, this),
        1);
    texts->addLayout(when);
    if (!ders.coachName.isEmpty()) {
        auto *coach = new QHBoxLayout;
        coach->setSpacing(4);
        coach->addWidget(widget::iconLabel(QStringLiteral("person"), colors.onSurface, 13, this));
        coach->addWidget(widget::textLabel(ders.coachName, 12, false, colors.onSurface, this), 1);
        texts->addLayout(coach);
    }
    if (!ders.branchName.isEmpty()) {
        auto *branch = new QHBoxLayout;
        branch->setSpacing(4);
        const QColor secondary = colors.secondary.isValid() ? colors.secondary : colors.primary;
        branch->addWidget(widget::iconLabel(QStringLiteral("business"), secondary, 13, this));
        branch->addWidget(widget::textLabel(ders.branchName, 12, false, secondary, this), 1);
        texts->addLayout(branch);
    }
    row->addLayout(texts, 1);
    // A button of its own inside the row: it takes its clicks itself, so opening the class does
    // not also flip the removal mark.
    auto *eye = new QToolButton(this);
    eye->setObjectName(QStringLiteral("dersiGor"));
    eye->setAutoRaise(true);
    eye->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("visibility"), colors.primary, 20));
    row->addWidget(eye, 0, Qt::AlignVCenter);
    const std::weak_ptr<MembersState> weak = state;
    const QString id = ders.dersId;
    connect(eye, &QToolButton::clicked, this, [weak, id] {
        auto held = weak.lock();
        // Without the dialog's widget there is nothing to open the class over, so the click is
        // dropped.
        if (!held || !held->context)
            return;
        // Over the dialog, which waits until the class is closed again.
        core::fireAndForget(
            [](QPointer<QWidget> context, QString dersId) -> QCoro::Task<> {
                // The lambda captures nothing on purpose: its closure is a temporary that is gone
                // once the task is suspended, while parameters are kept in the coroutine. Anything
                // this body needs has to be passed as an argument.
                QCoro::Task<QVariant> shown = rutin::openPageOrDialog(
                    new RutinDersGoruntule(dersId), context, QStringLiteral("rutin_ders"), true);
                co_await std::move(shown);
            }(held->context, id),
            "open a routine class from the participants");
    });
    onTap = [weak, id] {
        if (auto held = weak.lock())
            held->flip(id);
    };
}

void MarkRow::show(bool marked)
{
    const QColor error = errorColour();
    m_mark->setPixmap(tmpl::MaterialIcon::pixmap(
        marked ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
        marked ? error : QColor(Qt::gray), 20, devicePixelRatioF()));
    setProperty("marked", marked);
}

// Builds the search field, the counter and the list, registers the changing parts in the state and
// lets showSearch() fill them. The search text comes from the state, so going back from a member
// restores the earlier search.
QWidget *memberListView(const std::shared_ptr<MembersState> &state)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("katilimciListesi"));
    body->setMinimumSize(520, 520);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    auto *field = new QLineEdit(body);
    field->setObjectName(QStringLiteral("katilimciAra"));
    field->setPlaceholderText(T("katilimci_ara"));
    field->addAction(tmpl::MaterialIcon::icon(QStringLiteral("search"), Qt::gray, 18),
                     QLineEdit::LeadingPosition);
    widget::enableClearButton(field);
    // Set before textChanged is connected, so restoring the text does not run the search; the call
    // at the end does that once.
    field->setText(state->search);
    field->setMinimumHeight(36);
    column->addWidget(field);
    auto *count = widget::textLabel(QString(), 11, false, Qt::gray, body);
    count->setObjectName(QStringLiteral("katilimciSayisi"));
    column->addWidget(count);
    state->countLine = count;
    auto *stack = new QStackedWidget(body);
    auto *model = new MemberListModel(stack);
    auto *view = cardListView(stack);
    view->setObjectName(QStringLiteral("katilimciUyeler"));
    // Holds because MemberRowDelegate gives each row the same height. Rows of differing height
    // would be laid out wrongly with this on.
    view->setUniformItemSizes(true);
    view->setModel(model);
    // The view does not take ownership of a delegate, so the view is made its parent.
    view->setItemDelegate(new MemberRowDelegate(view));
    stack->addWidget(view);
    auto *none = new QWidget(stack);
    auto *noneColumn = new QVBoxLayout(none);
    noneColumn->addStretch(1);
    noneColumn->addWidget(widget::iconLabel(QStringLiteral("search_off"), Qt::gray, 40, none), 0,
                          Qt::AlignHCenter);
    auto *noneText = widget::textLabel(T("sonuc_bulunamadi"), 13, false, colors.onSurface, none);
    noneText->setObjectName(QStringLiteral("sonucYok"));
    noneColumn->addWidget(noneText, 0, Qt::AlignHCenter);
    noneColumn->addStretch(1);
    stack->addWidget(none);
    column->addWidget(stack, 1);
    state->model = model;
    state->list = stack;
    const std::weak_ptr<MembersState> weak = state;
    // The body is the context object, so the connection ends with it.
    QObject::connect(field, &QLineEdit::textChanged, body, [weak](const QString &text) {
        if (auto held = weak.lock()) {
            held->search = text;
            held->showSearch();
        }
    });
    QObject::connect(view, &QListView::clicked, body, [weak](const QModelIndex &index) {
        if (auto held = weak.lock())
            held->choose(index.data(MemberListModel::IdRole).toString());
    });
    state->showSearch();
    return body;
}

// Builds one row per class of the member. The marks are not applied here; the body builder calls
// showMarks() right after.
QWidget *memberDetailView(const std::shared_ptr<MembersState> &state, const RutinUye &member)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("katilimciDetayi"));
    body->setMinimumSize(520, 420);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto *header = frame(QStringLiteral("katilimciBaslik"), body);
    header->setStyleSheet(frameSheet(header->objectName(), withAlpha(colors.primary, 0.08),
                                     withAlpha(colors.primary, 0.25)));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(widget::iconLabel(QStringLiteral("person"), colors.primary, 22, header));
    row->addWidget(widget::textLabel(member.name, 14, true, colors.onSurface, header), 1);
    row->addWidget(badge(QString::number(member.dersler.size()) + QLatin1Char(' ') + T("ders"),
                         colors.primary, header));
    column->addWidget(header);
    // The member's classes scroll under the header, in a dialog that does not.
    auto *scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *rows = new QWidget;
    auto *rowsColumn = new QVBoxLayout(rows);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(8);
    // Rows of an earlier view are forgotten first, so showMarks() deals with the current ones.
    state->rows.clear();
    for (const UyeDersi &ders : member.dersler) {
        auto *line = new MarkRow(state, ders, rows);
        rowsColumn->addWidget(line);
        state->rows.insert(ders.dersId, line);
    }
    rowsColumn->addStretch(1);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
    return body;
}

// Collects the marked classes into steps, asks for confirmation and then runs the batch. The steps
// are complete before the question appears, so they hold what was marked when the button was
// clicked.
QCoro::Task<> removeFromClasses(std::shared_ptr<MembersState> state)
{
    const RutinUye *member = state->selected();
    if (!member || state->busy || state->results || state->marks.isEmpty())
        co_return;
    // Copied because the calls run later and should not depend on the pointer into the member
    // list.
    const QString userId = member->userId;
    QList<BatchStep> steps;
    auto api = std::make_shared<TaveloApi>();
    for (const QString &dersId : std::as_const(state->marks)) {
        BatchStep step;
        step.shown.dersId = dersId;
        for (const UyeDersi &ders : member->dersler) {
            if (ders.dersId == dersId) {
                step.shown.dersName = ders.dersName;
                step.shown.gunAdi = ders.gunAdi;
                step.shown.saat = ders.saat;
                break;
            }
        }
        step.call = [api, dersId, userId] { return api->rutinDersKatilimciSil(dersId, userId); };
        step.successKey = QStringLiteral("cikarma_basarili");
        steps.append(std::move(step));
    }
    widget::ConfirmOptions options;
    options.title = T("derslerden_cikilacak");
    options.destructive = true;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(state->context, {}, options);
    const bool confirmed = co_await std::move(asking);
    // State may have changed while the question was open: the page can be gone, or another removal
    // can have started. The earlier checks do not cover that, so both are tested again.
    if (!confirmed || !state->page || state->busy)
        co_return;
    // Set after the confirmation, so answering no leaves the marks and buttons usable.
    state->busy = true;
    state->showMarks();
    QCoro::Task<> running = runDialogBatch(state, std::move(steps), &MembersState::busy,
                                           "reload after a removal batch");
    co_await std::move(running);
}

// Puts the buttons on page 0 and the busy row on page 1, the numbers showChoice() and showMarks()
// switch between. The minimum height keeps the footer steady: a button row of 56 gives 64, and one
// below 40 still gives 48.
QWidget *footerStack(QWidget *buttons, QWidget *parent = nullptr)
{
    auto *stack = new QStackedWidget(parent);
    stack->addWidget(buttons);
    stack->addWidget(spinnerRow(stack));
    stack->setMinimumHeight(std::max(buttons->sizeHint().height(), 40) + 8);
    return stack;
}

} // namespace rutin

// ---------------------------------------------------------------------------------------------

QCoro::Task<std::optional<QList<BatchResult>>> runBatch(QPointer<QObject> owner,
                                                        QList<BatchStep> steps)
{
    // Sends the steps strictly in turn and adds one result for each, in order. A failed call is
    // recorded and the next step still runs, so a batch can succeed in part.
    QList<BatchResult> results;
    for (BatchStep &step : steps) {
        // Without the owner no further call is sent. The results so far are discarded with the
        // empty return, but calls already answered keep their effect on the server.
        if (!owner)
            co_return std::nullopt;
        QCoro::Task<core::CallOutcome> sending = core::awaitCall(owner.data(), step.call);
        const core::CallOutcome outcome = co_await std::move(sending);
        // The owner can vanish while a call is under way, so it is tested again before the outcome
        // is used.
        if (!outcome.ownerAlive || !owner)
            co_return std::nullopt;
        // Starts from the class details prepared by the caller and adds the outcome. On failure
        // the text comes from the outcome itself, not from the step.
        BatchResult result = step.shown;
        result.success = outcome.ok();
        result.message = result.success ? Lang::txt(step.successKey) : outcome.failureNotice();
        results.append(std::move(result));
    }
    co_return results;
}

// Each result adds to exactly one counter, so three results with one failure give 2 succeeded and
// 1 failed.
BatchSummary summaryOf(const QList<BatchResult> &results)
{
    BatchSummary summary;
    for (const BatchResult &result : results)
        result.success ? ++summary.succeeded : ++summary.failed;
    return summary;
}

// Returns the translation key of the reason, or nothing if the choices may be sent. One on_kayit
// choice without a date refuses the whole set, before any call is made. An empty list passes;
// startEnrolment checks for that itself.
std::optional<QString> enrolmentRefusal(const QList<EnrolmentChoice> &choices)
{
    for (const EnrolmentChoice &choice : choices) {
        if (choice.onKayit && !choice.start)
            return QStringLiteral("on_kayit_tarih_giriniz");
    }
    return std::nullopt;
}

QCoro::Task<> rutinEnrolmentDialog(QPointer<RutinDerslerPage> page, core::ServerRecord member)
{
    if (!page)
        co_return;
    auto state = std::make_shared<rutin::EnrolState>();
    state->page = page;
    state->memberId = member.objectId();
    state->memberName = member.get(QStringLiteral("nameSurname")).toString();
    // Falls back to the `name` field when `nameSurname` is missing or empty.
    if (state->memberName.isEmpty())
        state->memberName = member.get(QStringLiteral("name")).toString();
    // The classes are read once, at opening. A grid reload while the dialog is open changes
    // neither the cards nor the details the batch looks up.
    for (const HaftaGunu &day : haftaGunleri())
        state->days.append({day, page->getAktifGunDersleri(day.dayNo)});
    core::DialogOptions options;
    options.title = rutin::T("yeni_kayit");
    options.autoSize = true;
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("person_add"), Qt::white, 24);
    options.onBottomWidget = [state](core::Context, core::DialogRefresh) -> QWidget * {
        // No footer once results are shown, or for a user who may not enrol; showChoice() then
        // finds the footer pointers null.
        if (state->results || !rutin::may(perm::rutinKatilimciEkle))
            return nullptr;
        auto *save = new widget::SButton(
            QString(), {.onTab =
                            [weak = std::weak_ptr<rutin::EnrolState>(state)] {
                                if (auto held = weak.lock())
                                    rutin::startEnrolment(held);
                            },
                        .width = 180,
                        .height = 40,
                        .iconData = {tmpl::MaterialIcon::codePoint(QStringLiteral("save"))}});
        save->setObjectName(QStringLiteral("kayitKaydet"));
        auto *holder = new QWidget;
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(12, 8, 12, 8);
        row->addStretch();
        row->addWidget(save);
        auto *footer = rutin::footerStack(holder);
        state->saveButton = save;
        // The cast holds because footerStack creates a QStackedWidget and returns it as a plain
        // QWidget.
        state->footer = static_cast<QStackedWidget *>(footer);
        // A new button has no text and the stack starts on page 0, so the count and the busy state
        // are applied at once.
        state->showChoice();
        return footer;
    };
    core::DialogBodyBuilder body = [state](core::Context, core::DialogRefresh refresh) {
        // Stored first, so the newest callback is in place when a batch ends.
        state->refresh = std::move(refresh);
        if (state->results)
            return rutin::resultsView(*state->results, true);
        QWidget *built = rutin::enrolBody(state);
        state->showChoice();
        return built;
    };
    QCoro::Task<> shown = rutin::showBatchDialog(state, page, std::move(body), std::move(options));
    co_await std::move(shown);
}

QCoro::Task<> rutinParticipantsDialog(QPointer<RutinDerslerPage> page)
{
    if (!page)
        co_return;
    auto state = std::make_shared<rutin::MembersState>();
    state->page = page;
    // Built from the classes the grid already holds, so it covers what the current branch, trainer
    // and room choices have loaded.
    state->members = katilimciIndeksi(page->rutinDersler());
    core::DialogOptions options;
    options.title = rutin::T("katilimcilar");
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("group"), Qt::white, 24);
    // The list and the member's classes scroll by themselves, so the dialog must not add a second
    // scroll area around them.
    options.scrollable = false;
    options.onBottomWidget = [state](core::Context, core::DialogRefresh) -> QWidget * {
        // The member list and the results need no buttons; the footer belongs to the view of a
        // single member.
        if (state->results || !state->selected())
            return nullptr;
        auto *holder = new QWidget;
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(12, 8, 12, 8);
        const std::weak_ptr<rutin::MembersState> weak = state;
        auto *back = new widget::SButton(
            rutin::T("geri"),
            {.onTab =
                 [weak] {
                     if (auto held = weak.lock())
                         held->choose(std::nullopt);
                 },
             .width = 120,
             .height = 40,
             .iconData = {tmpl::MaterialIcon::codePoint(QStringLiteral("arrow_back"))}});
        back->setObjectName(QStringLiteral("geriDon"));
        row->addWidget(back);
        row->addStretch();
        // Cleared first, so that without the permission showMarks() does not reach for a button
        // from an earlier footer.
        state->removeButton = nullptr;
        if (rutin::may(perm::rutinKatilimciSil)) {
            auto *remove = new widget::SButton(
                QString(),
                {.onTab =
                     [weak] {
                         // With nothing marked the click ends here, before a task is started.
                         if (auto held = weak.lock(); held && !held->marks.isEmpty())
                             core::fireAndForget(rutin::removeFromClasses(held),
                                                 "remove a member from routine classes");
                     },
                 .bgColor = rutin::errorColour(),
                 .width = 200,
                 .height = 40,
                 .iconData = {tmpl::MaterialIcon::codePoint(QStringLiteral("person_remove"))}});
            remove->setObjectName(QStringLiteral("derstenCikar"));
            row->addWidget(remove);
            state->removeButton = remove;
        }
        auto *footer = rutin::footerStack(holder);
        state->footer = static_cast<QStackedWidget *>(footer);
        state->showMarks();
        return footer;
    };
    core::DialogBodyBuilder body = [state](core::Context context, core::DialogRefresh refresh) {
        state->refresh = std::move(refresh);
        state->context = context;
        QWidget *built = nullptr;
        // Results come first, because the member stays selected after a removal and would
        // otherwise be shown again. An id that matches no member leads to the list.
        if (state->results)
            built = rutin::resultsView(*state->results, false);
        else if (const RutinUye *member = state->selected())
            built = rutin::memberDetailView(state, *member);
        else
            built = rutin::memberListView(state);
        if (state->results) {
            // The result view scrolls on its own in a dialog that does not.
            auto *scroll = new QScrollArea;
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidget(built);
            return static_cast<QWidget *>(scroll);
        }
        // Applies the marks to the new rows; for the list view there is little to do, since it has
        // no marks of its own.
        state->showMarks();
        return built;
    };
    QCoro::Task<> shown = rutin::showBatchDialog(state, page, std::move(body), std::move(options));
    co_await std::move(shown);
}

void rutinPackagelessDialog(QWidget *context, QList<PaketsizKayit> entries)
{
    // Groups the entries by member, so someone lacking a package in three classes is one card with
    // three lines and counts once in the total below.
    const QList<PaketsizUye> members = paketsizUyeler(entries);
    core::DialogOptions options;
    options.title = rutin::T("paket_bulunmuyor");
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("warning"), Qt::white, 24);
    options.mode = core::DialogMode::danger;
    options.autoSize = true;
    // Takes just the number, while the body builder further down keeps its own copy of the list.
    // Neither depends on this function's locals after it has returned.
    options.onBottomWidget = [count = members.size()](core::Context,
                                                      core::DialogRefresh) -> QWidget * {
        auto *holder = new QWidget;
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(12, 10, 12, 10);
        row->addWidget(widget::iconLabel(QStringLiteral("info"), Qt::white, 18, holder));
        auto *text = widget::textLabel(QStringLiteral("Toplamda ") + QString::number(count) +
                                           QStringLiteral(" katilimcinin paketi bulunmuyor."),
                                       13, false, Qt::white, holder);
        text->setObjectName(QStringLiteral("paketsizToplam"));
        row->addWidget(text, 1);
        return holder;
    };
    core::DialogBodyBuilder body = [members](core::Context, core::DialogRefresh) -> QWidget * {
        const tmpl::ColorScheme &colors = tmpl::getColors();
        auto *list = new QWidget;
        list->setObjectName(QStringLiteral("paketsizListe"));
        list->setMinimumWidth(460);
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(12);
        for (const PaketsizUye &member : members) {
            auto *card = rutin::frame(QStringLiteral("paketsizUye"), list);
            card->setProperty("customerId", member.customerId);
            card->setStyleSheet(rutin::frameSheet(card->objectName(), colors.surface,
                                                  rutin::withAlpha(colors.outlineOrFallback(), 0.3),
                                                  1, 5));
            auto *cardColumn = new QVBoxLayout(card);
            cardColumn->setContentsMargins(0, 0, 0, 8);
            cardColumn->setSpacing(4);
            auto *band = rutin::frame(QStringLiteral("paketsizBant"), card);
            band->setStyleSheet(rutin::frameSheet(
                band->objectName(), rutin::withAlpha(colors.primaryContainerOrPrimary(), 0.3),
                Qt::transparent, 0, 5));
            auto *bandRow = new QHBoxLayout(band);
            bandRow->setContentsMargins(10, 6, 10, 6);
            bandRow->addWidget(
                widget::iconLabel(QStringLiteral("person"), colors.primary, 18, band));
            bandRow->addWidget(
                widget::textLabel(member.customerName, 13, true, colors.onSurface, band), 1);
            auto *classes =
                rutin::badge(QString::number(member.dersler.size()) + QStringLiteral(" ders"),
                             colour::red, band);
            classes->setObjectName(QStringLiteral("paketsizDersSayisi"));
            bandRow->addWidget(classes);
            cardColumn->addWidget(band);
            // One line per class concerned, with day and start time in bold before the name.
            for (const PaketsizKayit &entry : member.dersler) {
                auto *line = new QHBoxLayout;
                line->setContentsMargins(10, 0, 10, 0);
                line->setSpacing(6);
                line->addWidget(widget::iconLabel(QStringLiteral("schedule"), Qt::gray, 14, card));
                line->addWidget(widget::textLabel(weekdayShortName(entry.dayNo) +
                                                      QStringLiteral(" - ") + entry.saat,
                                                  12, true, colors.onSurface, card));
                auto *name = widget::textLabel(entry.dersName, 12, false, colors.onSurface, card);
                // The zero minimum and the ignored width hint let a long class name give way to
                // the space available instead of widening the dialog.
                name->setMinimumWidth(0);
                name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                line->addWidget(name, 1);
                cardColumn->addLayout(line);
            }
            column->addWidget(card);
        }
        column->addStretch(1);
        return list;
    };
    // The function returns without waiting for the dialog. Builder, context and options go in as
    // arguments because a suspended coroutine keeps its parameters, not the captures of a
    // temporary lambda.
    core::fireAndForget(
        [](core::DialogBodyBuilder built, QPointer<QWidget> at,
           core::DialogOptions shownWith) -> QCoro::Task<> {
            // A null or already destroyed context shows nothing.
            if (!at)
                co_return;
            QCoro::Task<QVariant> shown = core::Manager::openDialog(built, at, shownWith);
            co_await std::move(shown);
        }(body, context, options),
        "show the members without a package");
}

} // namespace tavelo
