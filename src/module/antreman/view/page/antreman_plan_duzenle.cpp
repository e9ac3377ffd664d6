/*
 * Shows one training plan and lets the user edit its days and exercise rows. The notifier holds
 * the plan, and its changed signal runs rebuild(), which picks the face to show: error, deleted,
 * loading or editor, and inside the editor the panel for the chosen day. Buttons do not alter the
 * widgets themselves: they open a dialog on the notifier or start a coroutine that asks first and
 * then calls it, and the page follows through the next signal. Dialogs and coroutines can outlast
 * a click, so they work with guarded pointers.
 */
#include "module/antreman/view/page/antreman_plan_duzenle.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/antreman/api/antreman_plan_api.h"
#include "module/antreman/notifier/plan_duzenle_notifier.h"
#include "module/antreman/view/page/plan/plan_dialogs.h"
#include "module/antreman/view/page/plan/plan_row_list.h"
#include "module/antreman/view/widget/hareket_secim_widget.h"
#include "page/page_shell.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

namespace antreman {

using core::Lang;

namespace {

// Page width in pixels below which the side column moves above the rows.
constexpr int kPdNarrow = 768;

// Builds a page with one centred message. The stretches of 1 above and 2 below leave a third of
// the spare height on top, so the text sits a little above the middle. The label pointer is for
// callers that change the text later and may be null.
QWidget *pdFace(const QString &text, QLabel **label, const QString &objectName)
{
    auto *panel = new QWidget;
    panel->setObjectName(objectName);
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    auto *message = widget::textLabel(text, 22, true, tmpl::getColors().onSurface, panel);
    message->setObjectName(objectName + QStringLiteral("Text"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    column->addWidget(message);
    column->addStretch(2);
    if (label)
        *label = message;
    return panel;
}

// Makes a button of the side column's look. The key gives both the translated label and the object
// name "side_" + key, so sideButton() finds it in any language. An invalid colour, which callers
// pass as {}, means the primary colour.
QPushButton *pdSideButton(const QString &key, const QString &icon, const QColor &color,
                          QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *button = widget::flatButton(Lang::txt(key), color.isValid() ? color : colors.primary,
                                      Qt::white, parent, icon);
    button->setObjectName(QStringLiteral("side_") + key);
    button->setMinimumHeight(38);
    return button;
}

} // namespace

// Builds the fixed widgets once; the app bar and the side column's buttons are filled in later by
// rebuild(). The notifier is a child of the page and lives as long as it does.
AntremanPlanDuzenle::AntremanPlanDuzenle(QString planId, QString mode, QWidget *parent)
    : QWidget(parent)
    , m_state(new PlanDuzenleNotifier(this))
{
    setObjectName(QStringLiteral("antremanPlanDuzenle"));
    // The id and the mode have to be in place before firstRun(), which takes no arguments.
    m_state->init(std::move(planId), std::move(mode));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_barHolder = new QWidget(this);
    auto *barLayout = new QVBoxLayout(m_barHolder);
    barLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_barHolder);

    m_progress =
        widget::busyBar(QStringLiteral("planProgress"), this, widget::BusyBarLook().withoutSpace());
    column->addWidget(m_progress);

    // The error, deleted and editor faces are addressed by pointer, the loading face by its
    // position at the end.
    m_faces = new QStackedWidget(this);
    m_errorFace = pdFace(QString(), &m_errorText, QStringLiteral("planErrorFace"));
    m_deletedFace = pdFace(Lang::txt(QStringLiteral("plan_silinmis")), nullptr,
                           QStringLiteral("planDeletedFace"));
    m_faces->addWidget(m_errorFace);
    m_faces->addWidget(m_deletedFace);

    m_editor = new QWidget(m_faces);
    m_editor->setObjectName(QStringLiteral("planEditorFace"));
    auto *editor = new QVBoxLayout(m_editor);
    editor->setContentsMargins(12, 12, 12, 12);
    editor->setSpacing(10);

    // The read-only banner: the plan lacks what it needs to be edited.
    m_banner = new QWidget(m_editor);
    m_banner->setObjectName(QStringLiteral("planReadOnlyBanner"));
    auto *banner = new QHBoxLayout(m_banner);
    banner->addWidget(widget::iconLabel(QStringLiteral("lock"), colors.error, 40, m_banner));
    auto *warning =
        widget::textLabel(Lang::txt(QStringLiteral("plani_duzenlemek_icin_bilgileri_guncelleyin")),
                          14, true, QColor(0xe6, 0x51, 0x00), m_banner);
    warning->setWordWrap(true);
    warning->setMaximumWidth(400);
    banner->addWidget(warning, 1);
    auto *update = widget::flatButton(Lang::txt(QStringLiteral("guncelle")), colors.error,
                                      Qt::white, m_banner);
    update->setObjectName(QStringLiteral("bannerGuncelle"));
    connect(update, &QPushButton::clicked, this, [this] { openInfoDialog(); });
    banner->addWidget(update);
    editor->addWidget(m_banner);

    m_grid = new QBoxLayout(QBoxLayout::LeftToRight);
    m_grid->setSpacing(12);
    auto *sideScroll = new QScrollArea(m_editor);
    sideScroll->setWidgetResizable(true);
    sideScroll->setFrameShape(QFrame::NoFrame);
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_side = sideScroll;
    m_sideContent = new QWidget(sideScroll);
    m_sideContent->setObjectName(QStringLiteral("planSide"));
    // buildSide() casts this layout to QVBoxLayout, so it has to stay one.
    new QVBoxLayout(m_sideContent);
    sideScroll->setWidget(m_sideContent);
    // Stretch 3 here and 9 for the content give the side column about a quarter of the width,
    // roughly 300 of 1200 pixels, when the two stand side by side.
    m_grid->addWidget(sideScroll, 3);

    m_content = new QStackedWidget(m_editor);
    m_noDay = new QWidget(m_content);
    m_noDay->setObjectName(QStringLiteral("planNoDay"));
    auto *noDay = new QVBoxLayout(m_noDay);
    noDay->addStretch(1);
    m_noDayText = widget::textLabel(QString(), 22, true, colors.onSurface, m_noDay);
    m_noDayText->setObjectName(QStringLiteral("planNoDayText"));
    m_noDayText->setAlignment(Qt::AlignCenter);
    noDay->addWidget(m_noDayText);
    auto *newDay = pdSideButton(QStringLiteral("grup_ekle"), QStringLiteral("add"), {}, m_noDay);
    // Replaces the "side_" name set by the helper. rebuild() looks the button up under this name
    // to hide it in a read-only plan.
    newDay->setObjectName(QStringLiteral("contentGrupEkle"));
    connect(newDay, &QPushButton::clicked, this, [this] { openDayDialog(0); });
    noDay->addWidget(newDay, 0, Qt::AlignCenter);
    noDay->addStretch(2);
    m_content->addWidget(m_noDay);

    m_noRows = new QWidget(m_content);
    m_noRows->setObjectName(QStringLiteral("planNoRows"));
    auto *noRows = new QVBoxLayout(m_noRows);
    noRows->addStretch(1);
    auto *none = widget::textLabel(Lang::txt(QStringLiteral("hareket_bulunmuyor")), 22, true,
                                   colors.onSurface, m_noRows);
    none->setAlignment(Qt::AlignCenter);
    noRows->addWidget(none);
    auto *hint = widget::textLabel(Lang::txt(QStringLiteral("hareket_ekleyin")), 13, false,
                                   colors.onSurfaceVariant, m_noRows);
    hint->setAlignment(Qt::AlignCenter);
    noRows->addWidget(hint);
    noRows->addStretch(2);
    m_content->addWidget(m_noRows);

    m_rowsPanel = new QWidget(m_content);
    m_rowsPanel->setObjectName(QStringLiteral("planRowsPanel"));
    auto *rows = new QVBoxLayout(m_rowsPanel);
    rows->setContentsMargins(0, 0, 0, 0);
    m_list = new PlanRowList(m_rowsPanel);
    m_list->setObjectName(QStringLiteral("planRowList"));
    m_model = new PlanRowModel(m_list);
    m_list->setModel(m_model);
    m_delegate = new PlanRowDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    QPointer<PlanDuzenleNotifier> state(m_state);
    // A drag in the list is handed to the notifier, whose answer tells the model whether the move
    // took place. With the notifier gone the answer is false.
    m_model->setMoveHandler(
        [state](int from, int to) { return state && state->moveRow(from, to); });
    connect(m_delegate, &PlanRowDelegate::editRequested, this, [this](int row) {
        // The row is looked up when the signal arrives, so an index past the end of a list that
        // has become shorter is ignored.
        if (row < m_state->groupExercises().size()) {
            const QJsonObject &data = m_state->groupExercises().at(row);
            openRowDialog(this, data.value(QStringLiteral("hareket")).toObject(), data);
        }
    });
    connect(m_delegate, &PlanRowDelegate::deleteRequested, this,
            [this](int row) { core::fireAndForget(deleteRow(row), "row delete"); });
    // Pictures arrive after the rows were painted, so each arrival asks the viewport to repaint.
    // qOverload<>() picks the update() without arguments among its overloads.
    connect(m_delegate->thumbs(), &HareketThumbs::arrived, m_list->viewport(),
            qOverload<>(&QWidget::update));
    rows->addWidget(m_list, 1);
    // This second add button is made once and only shown or hidden, unlike the one in the side
    // column, which is remade at each rebuild.
    auto *bottomAdd = new HareketSecimWidget(
        Lang::txt(QStringLiteral("hareket_sec_ekle")),
        [this](QWidget *picker, const QJsonObject &exercise) { openRowDialog(picker, exercise); },
        m_rowsPanel);
    bottomAdd->setObjectName(QStringLiteral("bottomHareketSecEkle"));
    m_bottomAdd = bottomAdd;
    rows->addWidget(m_bottomAdd, 0, Qt::AlignHCenter);
    m_content->addWidget(m_rowsPanel);
    m_grid->addWidget(m_content, 9);
    editor->addLayout(m_grid, 1);
    m_faces->addWidget(m_editor);
    // Has to be the last face added: rebuild() reaches it as index count() - 1, so a face added
    // after it would be shown while loading instead.
    auto *loadingFace = new QWidget(m_faces);
    loadingFace->setObjectName(QStringLiteral("planLoadingFace"));
    m_faces->addWidget(loadingFace);
    column->addWidget(m_faces, 1);

    // Connected before the load starts, so that no change or notice of the first run is missed.
    connect(m_state, &PlanDuzenleNotifier::changed, this, &AntremanPlanDuzenle::rebuild);
    connect(m_state, &PlanDuzenleNotifier::notice, this, [this](const QString &text) {
        widget::Template::showToastAlert(this, text, {.useTranslate = false});
    });
    // Gives the page its bar and a face at once, without waiting for the first signal.
    rebuild();
    core::fireAndForget(m_state->firstRun(), "plan editor load");
}

AntremanPlanDuzenle::~AntremanPlanDuzenle() = default;

// Names the face on show. Only the error and deleted faces have names of their own; the loading
// face is reported as "editor" too.
QString AntremanPlanDuzenle::face() const
{
    if (m_faces->currentWidget() == m_errorFace)
        return QStringLiteral("error");
    if (m_faces->currentWidget() == m_deletedFace)
        return QStringLiteral("deleted");
    return QStringLiteral("editor");
}

QWidget *AntremanPlanDuzenle::contentPanel() const
{
    return m_content->currentWidget();
}

// Searches the side column only, and gives null when it holds no such button. buildSide() replaces
// the buttons, so the pointer should not be kept across a rebuild.
QPushButton *AntremanPlanDuzenle::sideButton(const QString &key) const
{
    return m_sideContent->findChild<QPushButton *>(QStringLiteral("side_") + key);
}

// Visibility is judged relative to this page, so the answer is right even while the page itself is
// not on screen. Buttons on a panel that is not the current one are left out.
QList<HareketSecimWidget *> AntremanPlanDuzenle::addButtons() const
{
    QList<HareketSecimWidget *> out;
    for (HareketSecimWidget *button : findChildren<HareketSecimWidget *>()) {
        if (button->isVisibleTo(this))
            out.append(button);
    }
    return out;
}

// Switches between the two arrangements at kPdNarrow: at 767 pixels the side column lies above the
// rows, at 768 beside them.
void AntremanPlanDuzenle::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Side column first, above the rows, on narrow windows.
    m_grid->setDirection(width() < kPdNarrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Stacked, the side column gets no share of the spare height, and the limits below hold it
    // between 200 and 240 pixels. Side by side, the share of 3 returns and the limits are lifted.
    m_grid->setStretch(0, width() < kPdNarrow ? 0 : 3);
    m_side->setMaximumHeight(width() < kPdNarrow ? 240 : QWIDGETSIZE_MAX);
    m_side->setMinimumHeight(width() < kPdNarrow ? 200 : 0);
}

// Remakes the app bar with one button per day, but only if something it shows has changed. On the
// error and deleted faces it carries just the back block.
void AntremanPlanDuzenle::buildBar()
{
    const bool editing = !m_state->errorMessage() && !m_state->isRemoved();
    // The key is the selected day's id followed by each day's id and name: "d1|d1:A|d2:B" with d1
    // selected. Selecting d2, renaming a day, or adding, removing or reordering days changes it; a
    // change to the rows does not, so the bar then stays.
    QString key = editing ? m_state->selectedGroupId() : QStringLiteral("-");
    if (editing) {
        for (const QJsonObject &day : m_state->groups())
            key += u'|' + day.value(QStringLiteral("objectId")).toString() + u':' +
                   day.value(QStringLiteral("name")).toString();
    }
    if (m_bar && key == m_builtBarKey)
        return;
    m_builtBarKey = key;
    if (m_bar) {
        // Out of the layout at once: deleted later, it would still take its place meanwhile.
        m_barHolder->layout()->removeWidget(m_bar);
        widget::retireWidget(m_bar);
    }
    // The old buttons belong to the bar being retired, so their pointers must not stay in the
    // list.
    m_dayButtons.clear();
    const tmpl::ColorScheme &colors = tmpl::getColors();
    core::PageAppBarOptions options;
    options.showBack = true;
    options.backTitle = Lang::txt(QStringLiteral("antreman_plani"));
    options.backWidth = 160;
    options.position = core::AppBarPosition::center;
    if (editing) {
        for (const QJsonObject &day : m_state->groups()) {
            const QString id = day.value(QStringLiteral("objectId")).toString();
            const bool selected = id == m_state->selectedGroupId();
            auto *button = new QPushButton(day.value(QStringLiteral("name")).toString());
            button->setObjectName(QStringLiteral("planDay_") + id);
            button->setFixedHeight(32);
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(
                QStringLiteral(
                    "QPushButton{background:%1;color:white;border:none;border-radius:6px;"
                    "padding:4px 14px;font-weight:700;}")
                    .arg(selected ? QStringLiteral("#2e7d32") : colors.secondary.name()));
            QPointer<PlanDuzenleNotifier> state(m_state);
            // The day is captured by value, because the list in the notifier may be replaced
            // before the click.
            connect(button, &QPushButton::clicked, this, [state, day] {
                if (state)
                    core::fireAndForget(state->selectGroup(day), "plan day");
            });
            m_dayButtons.append(button);
            options.items.append(button);
        }
    }
    m_bar = new core::PageAppBar(std::move(options), m_barHolder);
    m_barHolder->layout()->addWidget(m_bar);
    // A widget added to a shown parent appears only on a later turn of the event loop.
    m_bar->show();
}

// Empties the side column and fills it again for the present state. The day's buttons need a
// selected day. A read-only plan loses the buttons for adding and for the plan's details, and
// keeps copying, renaming and deleting.
void AntremanPlanDuzenle::buildSide()
{
    auto *side = static_cast<QVBoxLayout *>(m_sideContent->layout());
    widget::clearLayout(side);
    const auto divider = [this, side] {
        side->addWidget(widget::divider(
            m_sideContent,
            widget::DividerLook().withColour(QColor(0xe0, 0xe0, 0xe0)).framedLine()));
    };
    const bool readOnly = m_state->isReadOnly();
    const QColor red(0xd3, 0x2f, 0x2f);
    if (m_state->selectedGroup()) {
        if (!readOnly) {
            auto *add = new HareketSecimWidget(
                Lang::txt(QStringLiteral("hareket_sec_ekle")),
                [this](QWidget *picker, const QJsonObject &exercise) {
                    openRowDialog(picker, exercise);
                },
                m_sideContent);
            side->addWidget(add);
            divider();
            auto *newDay =
                pdSideButton(QStringLiteral("grup_ekle"), QStringLiteral("add"), {}, m_sideContent);
            connect(newDay, &QPushButton::clicked, this, [this] { openDayDialog(0); });
            side->addWidget(newDay);
        }
        auto *copy = pdSideButton(QStringLiteral("grubu_kopyala"), QStringLiteral("content_copy"),
                                  {}, m_sideContent);
        connect(copy, &QPushButton::clicked, this, [this] { openDayDialog(2); });
        side->addWidget(copy);
        auto *rename = pdSideButton(QStringLiteral("grup_adini_guncelle"), QStringLiteral("edit"),
                                    {}, m_sideContent);
        connect(rename, &QPushButton::clicked, this, [this] { openDayDialog(1); });
        side->addWidget(rename);
        auto *remove =
            pdSideButton(QStringLiteral("grubu_sil"), QStringLiteral("delete"), {}, m_sideContent);
        connect(remove, &QPushButton::clicked, this,
                [this] { core::fireAndForget(deleteDay(), "day delete"); });
        side->addWidget(remove);
        divider();
    }
    if (!readOnly) {
        auto *info = pdSideButton(QStringLiteral("plan_bilgileri_guncelle"), QStringLiteral("info"),
                                  {}, m_sideContent);
        connect(info, &QPushButton::clicked, this, [this] { openInfoDialog(); });
        side->addWidget(info);
    }
    divider();
    auto *removePlan = pdSideButton(QStringLiteral("plani_sil"), QStringLiteral("delete_forever"),
                                    red, m_sideContent);
    connect(removePlan, &QPushButton::clicked, this,
            [this] { core::fireAndForget(deletePlan(), "plan delete"); });
    side->addWidget(removePlan);
    side->addStretch(1);
    // As with the bar, widgets added to a column already on screen are shown explicitly, so that
    // they appear in the same turn. The stretch at the end has no widget and is skipped.
    for (int i = 0; i < side->count(); ++i) {
        if (QWidget *widget = side->itemAt(i)->widget())
            widget->show();
    }
}

// Brings every part of the page in line with the notifier. The order of the tests is a ranking: an
// error hides the deleted state, that hides loading, and the editor comes last. Each branch sets
// its face or panel before it returns.
void AntremanPlanDuzenle::rebuild()
{
    const PlanDuzenleNotifier &state = *m_state;
    // Set ahead of the early returns, so the bar also stops when a load ends in an error or a
    // deleted plan.
    m_progress->setVisible(state.isLoading() || state.subLoading());
    buildBar();
    if (state.errorMessage()) {
        m_errorText->setText(*state.errorMessage());
        m_faces->setCurrentWidget(m_errorFace);
        return;
    }
    if (state.isRemoved()) {
        m_faces->setCurrentWidget(m_deletedFace);
        return;
    }
    if (state.isLoading()) {
        m_faces->setCurrentIndex(m_faces->count() - 1);
        return;
    }
    m_faces->setCurrentWidget(m_editor);
    const bool readOnly = state.isReadOnly();
    m_banner->setVisible(readOnly);
    buildSide();

    // The panel of an earlier failure goes first, whichever branch follows; a new one is made
    // below if the error still stands. Left in, a panel would pile up with each failed retry.
    if (m_rowsError) {
        m_content->removeWidget(m_rowsError);
        widget::retireWidget(m_rowsError);
    }
    if (!state.selectedGroup()) {
        // A plan without days asks for a first one; a plan with days but none selected asks for a
        // choice.
        m_noDayText->setText(Lang::txt(state.groups().isEmpty()
                                           ? QStringLiteral("grup_ekleyin")
                                           : QStringLiteral("grup_secimi_yapin")));
        m_content->setCurrentWidget(m_noDay);
        m_noDay->findChild<QPushButton *>(QStringLiteral("contentGrupEkle"))->setVisible(!readOnly);
        return;
    }
    if (state.rowsError()) {
        QPointer<PlanDuzenleNotifier> notifier(m_state);
        // The button lives in a panel that is retired separately, so it holds the notifier through
        // a guarded pointer.
        auto *retry = shell::retryButton([notifier] {
            if (notifier)
                core::fireAndForget(notifier->load(), "rows retry");
        });
        retry->setObjectName(QStringLiteral("planRowsRetry"));
        auto *view =
            new shell::ApiErrorWidget(core::RestResult::failure(*state.rowsError()), retry);
        view->setObjectName(QStringLiteral("planRowsError"));
        m_content->addWidget(view);
        m_content->setCurrentWidget(view);
        m_rowsError = view;
        m_retry = retry;
        return;
    }
    const QList<QJsonObject> &rows = state.groupExercises();
    // While the day's rows are still loading, an empty list is no proof that there are none, so
    // the empty rows panel is shown and not the "no exercises" text.
    if (rows.isEmpty() && !state.subLoading()) {
        m_content->setCurrentWidget(m_noRows);
        return;
    }
    // Only a changed list resets the model: a reset costs the view its scroll position.
    if (m_model->rows() != rows || m_model->isReadOnly() != readOnly)
        m_model->setRows(rows, readOnly);
    m_list->setDragEnabled(!readOnly);
    // Only from the fifth row on does the list get a second add button below it; up to four rows
    // the one in the side column has to do.
    m_bottomAdd->setVisible(!readOnly && rows.size() > 4);
    m_content->setCurrentWidget(m_rowsPanel);
}

// Opens the dialog without blocking and returns it at once. A coroutine waits for it to finish and
// then deletes it, so callers must not keep the pointer or delete the dialog themselves.
QDialog *AntremanPlanDuzenle::showDialog(QDialog *dialog)
{
    QPointer<QDialog> shown(dialog);
    dialog->open();
    // The guarded pointer is a parameter, and so kept in the coroutine's frame, because the lambda
    // itself is gone after this statement. It turns null if the parent window destroys the dialog
    // first.
    core::fireAndForget(
        [](QPointer<QDialog> dialog) -> QCoro::Task<> {
            co_await widget::dialogFinished(dialog.data());
            if (dialog)
                dialog->deleteLater();
        }(shown),
        "plan dialog");
    return dialog;
}

// The number is cast straight to PlanDayDialog::Kind: the buttons pass 0 for a new day, 1 for
// renaming and 2 for copying, so the values of that enum must keep this order.
QDialog *AntremanPlanDuzenle::openDayDialog(int kind)
{
    return showDialog(new PlanDayDialog(window(), *m_state, PlanDayDialog::Kind(kind)));
}

QDialog *AntremanPlanDuzenle::openInfoDialog()
{
    return showDialog(new PlanInfoDialog(window(), *m_state));
}

// Serves adding and editing. The pickers pass the chosen exercise without a row; the pencil of a
// row passes the row's data as well. The dialog lies over the window of the widget given, so one
// opened from a picker comes up above that picker; with a null widget it is the page's own window.
QDialog *AntremanPlanDuzenle::openRowDialog(QWidget *over, const QJsonObject &exercise,
                                            const QJsonObject &row)
{
    return showDialog(new PlanRowDialog(over ? over->window() : window(), *m_state, exercise, row));
}

// Asks first and then has the notifier delete the selected day. The outcome is not used here; the
// page follows the notifier's signals.
QCoro::Task<> AntremanPlanDuzenle::deleteDay()
{
    QPointer<AntremanPlanDuzenle> self(this);
    QCoro::Task<bool> asking = widget::Template::confirmDialog(
        this, {},
        {.title = Lang::txt(QStringLiteral("grup_kalici_silinecek")), .destructive = true});
    const bool confirmed = co_await std::move(asking);
    // The page may have been closed while the question was open, and the notifier goes with it, so
    // the guard is tested before m_state is touched.
    if (!self || !confirmed)
        co_return;
    QCoro::Task<core::CallOutcome> removing = m_state->deleteDay();
    co_await std::move(removing);
}

// Same course as deleteDay(), for the whole plan. Once the notifier reports the plan as removed,
// rebuild() switches to the deleted face.
QCoro::Task<> AntremanPlanDuzenle::deletePlan()
{
    QPointer<AntremanPlanDuzenle> self(this);
    QCoro::Task<bool> asking = widget::Template::confirmDialog(
        this, {},
        {.title = Lang::txt(QStringLiteral("plan_kalici_sililnecek")), .destructive = true});
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    QCoro::Task<core::CallOutcome> removing = m_state->deletePlan();
    co_await std::move(removing);
}

// Deletes the row at a list position after a confirmation; a position outside the list ends it
// without a question.
QCoro::Task<> AntremanPlanDuzenle::deleteRow(int row)
{
    if (row < 0 || row >= m_state->groupExercises().size())
        co_return;
    // The id is read before the question, because positions can shift while it is open. If the row
    // at index 0 went away meanwhile, index 2 would mean the next exercise, but the id still names
    // the one the user chose.
    const QString rowId =
        m_state->groupExercises().at(row).value(QStringLiteral("objectId")).toString();
    QPointer<AntremanPlanDuzenle> self(this);
    QCoro::Task<bool> asking = widget::Template::confirmDialog(
        this, {},
        {.title = Lang::txt(QStringLiteral("hareket_plandan_silinecek")), .destructive = true});
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    QCoro::Task<core::CallOutcome> removing = m_state->deleteRow(rowId);
    co_await std::move(removing);
}

// Opens the same editor in profile mode; the widget has no parent, so the caller takes it over.
QWidget *ProfilPlanDuzenle(const QString &planId)
{
    return new AntremanPlanDuzenle(planId, QString(kModeProfil));
}

// The template counterpart, differing only in the mode handed to the notifier.
QWidget *SablonPlanDuzenle(const QString &planId)
{
    return new AntremanPlanDuzenle(planId, QString(kModeSablon));
}

} // namespace antreman
