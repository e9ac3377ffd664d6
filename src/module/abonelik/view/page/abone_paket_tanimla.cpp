/*
 * Shows the sale of a membership package as a form over a notifier that holds the figures and
 * choices. Input goes to the notifier's setters or fields; its change signal comes back through
 * scheduleSync() to sync(), which either builds the body anew or lets syncForm() refresh the
 * widgets in place. Which of the two happens depends on the mode and on a signature of the data
 * the form is built from. Widgets are found again by object name, so the names given while
 * building are the link to syncForm(). save() checks the lead choices, sends through a replaceable
 * saver and closes the page with true.
 */
#include "module/abonelik/view/page/abone_paket_tanimla.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "module/abonelik/model/sale_defaults.h"
#include "module/abonelik/model/sale_plan.h"
#include "module/abonelik/model/sale_pricing.h"
#include "module/abonelik/view/page/sale_card_plan_section.h"
#include "module/abonelik/view/page/sale_payments_section.h"
#include "module/branch/public/branch_state.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace abonelik {

using core::Lang;
using core::ServerRecord;

namespace {

// The text form in which the bound dates reach the date inputs, for example "2024-03-05
// 14:30:00.000". The order, start and end dates share it.
const QString aptDatePattern = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// Joins the ids with commas, so two records "a1" and "b2" give "a1,b2" and an empty list gives an
// empty text. The order counts: the same records in another order make another signature and so a
// new form.
QString aptIds(const QList<ServerRecord> &records)
{
    QStringList ids;
    for (const ServerRecord &record : records)
        ids.append(record.objectId());
    return ids.join(u',');
}

QString aptStarred(const QString &key)
{
    return Lang::txt(key) + u'*';
}

QLabel *aptIcon(const QString &name, const QColor &color, int size, QWidget *parent)
{
    // The box is four pixels larger than the glyph: size 18 gives a box of 22. aptRowLabel()
    // counts on that width for its indent.
    auto *label = widget::iconLabel(name, color, size, parent);
    label->setFixedSize(size + 4, size + 4);
    return label;
}

//! The label block of a form row: an icon and the caption, with an optional bold line under it.
QWidget *aptRowLabel(const QString &icon, const QString &caption, QWidget *parent,
                     const QString &under = QString(), const char *underName = nullptr)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(aptIcon(icon, colors.primary, 18, box));
    auto *text = widget::textLabel(caption, 14, false, colors.onSurface, box);
    text->setWordWrap(true);
    text->setAlignment(widget::lineStart());
    line->addWidget(text, 1);
    column->addLayout(line);
    // The name decides whether the bold line exists, not its text. The price row passes an empty
    // text with a name, and syncForm() fills the label later.
    if (underName) {
        auto *bold = widget::textLabel(under, 13, true, colors.onSurface, box);
        bold->setObjectName(QString::fromLatin1(underName));
        bold->setAlignment(widget::lineStart());
        // The indent of 28 is the icon box of 22 plus the spacing of 6, which puts this line right
        // under the caption.
        bold->setContentsMargins(28, 0, 0, 0);
        column->addWidget(bold);
    }
    return box;
}

//! A form row: the label block at the start and the control beside it; stacked when narrow.
QWidget *aptRow(const char *objectName, QWidget *label, QWidget *control, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(objectName));
    auto *grid = new widget::ResponsiveGridLayout(row);
    grid->setGutters(12, 6);
    grid->setContentsMargins(0, 4, 0, 4);
    // Label and control often arrive without a parent. From here the row owns them, and a name
    // search from the form can reach them.
    label->setParent(row);
    control->setParent(row);
    // The spans add up to twelve: 4 and 8, then 3 and 9 on wider layouts. At the smallest size
    // both take 12 and so fall under each other.
    grid->addWidget(label, widget::GridSpan{.xs = 12, .sm = 4, .md = 3});
    grid->addWidget(control, widget::GridSpan{.xs = 12, .sm = 8, .md = 9});
    return row;
}

//! A control with its refusal line under it.
QWidget *aptWithError(QWidget *control, QLabel *error, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    control->setParent(box);
    column->addWidget(control);
    // The error label must end up inside the form's widget tree, because setError() finds it there
    // by name. While it is hidden the layout gives it no room.
    error->setParent(box);
    column->addWidget(error);
    return box;
}

//! A caption over a control (the inputs that share one row).
QWidget *aptCaptioned(const QString &caption, QWidget *control, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *label = widget::textLabel(
        caption, 12, false, widget::style::withOpacity(tmpl::getColors().onSurface, 0.8), box);
    label->setAlignment(widget::lineStart());
    column->addWidget(label);
    control->setParent(box);
    column->addWidget(control);
    return box;
}

QWidget *aptCard(QWidget *content, const char *objectName, QWidget *parent)
{
    auto *card = new widget::SContentPrimaryContainer(content, {}, parent);
    card->setObjectName(QString::fromLatin1(objectName));
    return card;
}

QLabel *aptSuffix(const QString &text)
{
    auto *label = new QLabel(text);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

void aptToast(QWidget *context, const QString &text, bool success)
{
    widget::ToastOptions options;
    options.type = success ? QStringLiteral("success") : QStringLiteral("error");
    // The texts passed in are already translated or come from the state as finished messages, so
    // the toast must not treat them as keys.
    options.useTranslate = false;
    widget::Template::showToastAlert(context, text, options);
}

//! The name of a record's "gymPacket" (the package a member package was sold from).
QString aptPackName(const QJsonObject &memberPackage)
{
    // A missing or non-object "gymPacket" needs no check of its own: toObject() then gives an
    // empty object, and the chain ends in an empty string.
    return memberPackage.value(QLatin1String("gymPacket"))
        .toObject()
        .value(QLatin1String("name"))
        .toString();
}

} // namespace

AbonePaketTanimla::AbonePaketTanimla(SaleEntry entry, AbonePaketTanimlaNotifier *state,
                                     QWidget *parent)
    : QWidget(parent)
    , m_state(state ? state : new AbonePaketTanimlaNotifier)
    , m_entry(std::move(entry))
{
    // The page takes ownership of the state, including one passed in by the caller, so a caller
    // must not delete it or share it with a second page.
    m_state->setParent(this);
    setObjectName(QStringLiteral("AbonePaketTanimla"));
    m_state->init(m_entry.customer, m_entry.eskiPaket, m_entry.packet, m_entry.yukseltme);
    // The app's branches, read once; a caller that gave its own keeps them.
    if (m_state->branches.isEmpty()) {
        if (widget::BranchNotifier *branches = branch::branchNotifier()) {
            m_state->branches = branches->tesisler();
            // A sole branch is chosen at once, since buildBranchRow() offers no choice for it.
            // With several, the app's current branch is taken; with none, the selection stays as
            // it was.
            if (m_state->branches.size() == 1)
                m_state->selectedBranch = m_state->branches.constFirst();
            else if (m_state->branches.size() > 1)
                m_state->selectedBranch = branches->tesis();
        }
    } else if (m_state->branches.size() == 1 && !m_state->selectedBranch) {
        m_state->selectedBranch = m_state->branches.constFirst();
    }
    QPointer<AbonePaketTanimlaNotifier> guard = m_state;
    // save() sends through m_saver and not straight through kaydet(), so the sending can be
    // exchanged without touching the save flow.
    m_saver = [guard]() -> QCoro::Task<AbonePaketTanimlaNotifier::SaveOutcome> {
        return guard->kaydet();
    };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("saleScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);
    m_bodyHost = new QWidget;
    m_bodyHost->setObjectName(QStringLiteral("saleBody"));
    m_bodyColumn = new QVBoxLayout(m_bodyHost);
    m_bodyColumn->setContentsMargins(12, 12, 12, 12);
    m_bodyColumn->setSpacing(12);
    // The stretch stays last: rebuildBody() inserts each new body at index 0, above it, so a short
    // body sits at the top instead of being spread over the height.
    m_bodyColumn->addStretch(1);
    m_scroll->setWidget(m_bodyHost);

    // While the state loads, a dim layer with a spinner covers the page and takes every tap.
    m_loadingLayer = new QWidget(this);
    // The layer belongs to no layout, since it has to lie over the scroll area. Its geometry is
    // therefore set by hand in resizeEvent() and sync(). The alpha of 31 out of 255 dims the page
    // by about 12 percent.
    m_loadingLayer->setObjectName(QStringLiteral("saleLoadingLayer"));
    m_loadingLayer->setAttribute(Qt::WA_StyledBackground);
    m_loadingLayer->setStyleSheet(
        QStringLiteral("#saleLoadingLayer { background-color: rgba(0, 0, 0, 31); }"));
    auto *layerColumn = new QVBoxLayout(m_loadingLayer);
    layerColumn->addWidget(new widget::BusySpinner(40, m_loadingLayer), 0, Qt::AlignCenter);
    m_loadingLayer->hide();

    // Changes take the deferred way through scheduleSync(), while the constructor itself calls
    // sync() directly so that the page has a body before it is first shown.
    connect(m_state, &core::ChangeNotifier::changed, this, &AbonePaketTanimla::scheduleSync);
    connect(m_state, &AbonePaketTanimlaNotifier::messageRaised, this,
            [this](const QString &text, bool isError) { aptToast(this, text, !isError); });
    sync();
}

// QObject deletes its children in the order they were added, and the state became a child before
// the scroll area. Left to that order, the controls would outlive the state they refer to.
AbonePaketTanimla::~AbonePaketTanimla()
{
    // The form's controls go before the state they show.
    delete m_scroll;
    m_scroll = nullptr;
}

// The constructor does not call this, so whoever creates the page decides when the first query
// runs. open() and createAbonePaketTanimlaPage() both call it right after construction.
void AbonePaketTanimla::start()
{
    core::fireAndForget(m_state->fetch(), "sale page first load");
}

// Waits until the page is closed and tells whether a sale was saved. save() closes it with a true
// value; closing it without a result gives false.
QCoro::Task<bool> AbonePaketTanimla::open(QWidget *context, SaleEntry entry)
{
    auto *page = new AbonePaketTanimla(std::move(entry));
    page->start();
    core::PageOptions options;
    options.title = Lang::txt(QStringLiteral("abonelik_paket_tanimla"));
    options.noAppBar = false;
    QCoro::Task<QVariant> shown = core::Manager::openExtrenalPage(page, context, options);
    const QVariant result = co_await std::move(shown);
    // The type is tested first because QVariant converts other types too: a non-empty text such as
    // "x" would also read as true.
    co_return result.typeId() == QMetaType::Bool &&result.toBool();
}

void AbonePaketTanimla::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_loadingLayer->setGeometry(rect());
}

// ---- state to screen --------------------------------------------------------------------------

void AbonePaketTanimla::scheduleSync()
{
    // A change may come from inside a control that the sync replaces: sync afterwards.
    if (m_syncPending)
        return;
    // The flag merges changes: three notifications in a row within one event pass lead to a single
    // sync.
    m_syncPending = true;
    // With the page as the timer's context object, a pending call is dropped when the page is
    // deleted first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the sync and not after it, so that a change raised during the sync can
        // schedule the next one.
        m_syncPending = false;
        sync();
    });
}

// The order of the tests is the rule. A missing branch comes before an error, and an error before
// a ready form, so a state with both hataVar and hazir set shows the error panel. What is left
// over is the spinner.
AbonePaketTanimla::Mode AbonePaketTanimla::currentMode() const
{
    if (!m_state->selectedBranch)
        return Mode::BranchOnly;
    if (m_state->hataVar)
        return Mode::Error;
    if (m_state->hazir)
        return Mode::Form;
    return Mode::Spinner;
}

// Collects what the form's structure depends on: the branch, the lists behind the drop-downs, the
// previous packages, the price lock and the error text. If one of them differs, sync() builds the
// body anew. Prices, dates and selections are left out on purpose of keeping the form: they change
// while the user types, and syncForm() brings them in without replacing the field being used. A
// new control whose items or read-only flag are fixed at build time needs its source added here.
QString AbonePaketTanimla::formSignature() const
{
    const AbonePaketTanimlaNotifier &s = *m_state;
    QStringList previous;
    for (const QJsonObject &pack : s.sonPaketler)
        previous.append(pack.value(QLatin1String("objectId")).toString());
    return QStringList{s.selectedBranch ? s.selectedBranch->objectId() : QString(),
                       s.hataMesaji,
                       s.packet.value(QLatin1String("objectId")).toString(),
                       aptIds(s.currencyItems),
                       aptIds(s.kampanyalar),
                       aptIds(s.paketGruplari),
                       aptIds(s.satisTemsilcileri),
                       aptIds(s.activeLeads),
                       aptIds(s.leadKategorileri),
                       previous.join(u','),
                       QString::number(int(s.fiyatKilitli))}
        .join(u'|');
}

void AbonePaketTanimla::sync()
{
    // Loading and mode are separate: the layer can cover a form that stays in place underneath.
    const bool loading = m_state->isLoading();
    m_loadingLayer->setGeometry(rect());
    m_loadingLayer->setVisible(loading);
    if (loading)
        m_loadingLayer->raise();

    const Mode mode = currentMode();
    // While a branch query runs the shown form stays; it is built anew when the reply is in.
    const bool holdForm = loading && m_mode == Mode::Form && mode == Mode::Form;
    // While the form is held, m_signature keeps its old value as well. After a change from branch
    // A to B it still describes A when loading ends, so the comparison then finds the difference
    // and builds the form once, with the complete data.
    if (!holdForm) {
        const QString signature = formSignature();
        if (mode != m_mode || signature != m_signature) {
            m_signature = signature;
            rebuildBody(mode);
        }
    }
    // Runs after a rebuild too, because several labels, such as the totals and the currency icons,
    // are created empty and get their text only in syncForm().
    if (m_mode == Mode::Form && m_form)
        syncForm();
}

// Replaces the whole body. The old one is retired first, then everything that pointed into it is
// forgotten, and only then is the new one filled, since the builders register their inputs in the
// same lists.
void AbonePaketTanimla::rebuildBody(Mode mode)
{
    m_mode = mode;
    widget::retireWidget(m_body);
    // These entries refer to widgets and controllers of the old body. Left in place, syncForm()
    // would go on handling them beside the new ones.
    m_texts.clear();
    m_drops.clear();
    // A leftover name would make syncForm() skip the new field of that name, as if the user were
    // still typing in it.
    m_typing.clear();
    // The new session field starts from the count in the state, so a refusal of the old text no
    // longer applies. Keeping it would hide the save button for no visible reason.
    m_sessionError.clear();
    m_form = nullptr;
    m_left = nullptr;
    m_right = nullptr;
    m_errorPanel = nullptr;
    m_retry = nullptr;
    m_branchDrop = nullptr;
    m_payments = nullptr;

    auto *body = new QWidget(m_bodyHost);
    body->setObjectName(QStringLiteral("saleBodyContent"));
    // The bound texts of the new body belong to it.
    m_body = body;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    switch (mode) {
    case Mode::None:
        break;
    case Mode::BranchOnly:
        // The row is null only with exactly one branch. With an empty list the drop-down is still
        // built, without entries.
        if (QWidget *row = buildBranchRow(body))
            column->addWidget(row);
        else
            column->addWidget(
                aptCard(widget::textLabel(Lang::txt(QStringLiteral("sube_secimi_yapin")), 14, false,
                                          tmpl::getColors().onSurface, nullptr),
                        "saleNoBranch", body));
        break;
    case Mode::Error:
        // The branch stays selectable beside the error, so the user can move to another branch
        // instead of only retrying this one.
        if (QWidget *row = buildBranchRow(body))
            column->addWidget(row);
        column->addWidget(buildErrorPanel(body));
        break;
    case Mode::Spinner:
        column->addWidget(widget::loadingPanel(QString(), body));
        break;
    case Mode::Form:
        column->addWidget(buildForm(body));
        break;
    }
    m_bodyColumn->insertWidget(0, body);
    m_body = body;
}

// ---- branch, error ----------------------------------------------------------------------------

QWidget *AbonePaketTanimla::buildBranchRow(QWidget *parent)
{
    // A sole branch is not offered as a choice.
    if (m_state->branches.size() == 1)
        return nullptr;
    // The callbacks can run after the page has begun to go away, so they hold the state weakly and
    // test it before use.
    QPointer<AbonePaketTanimlaNotifier> state = m_state;
    widget::SParseDropDown::Options options;
    options.emptyLabel = QStringLiteral("sube_secimi_yapin");
    options.hepsiEkle = false;
    options.selectedItem = m_state->selectedBranch;
    auto *drop = new widget::SParseDropDown(
        m_state->branches, QStringLiteral("branchName"),
        [state](std::optional<ServerRecord> chosen) {
            // An empty choice is ignored: once a branch is selected it can be exchanged here but
            // not taken back.
            if (state && chosen)
                core::fireAndForget(state->setSelectedBranch(std::move(*chosen)),
                                    "sale branch change");
        },
        options);
    drop->setObjectName(QStringLiteral("saleBranchDrop"));
    m_branchDrop = drop;
    // Each entry of m_drops holds the control, a way to read its items, a way to read the
    // selection, and the id it shows now. syncForm() compares that id with the state's selection,
    // so it must start with what the control was built with.
    m_drops.append(
        {drop, [state] { return state ? state->branches : QList<ServerRecord>(); },
         [state] { return state ? state->selectedBranch : std::optional<ServerRecord>(); },
         m_state->selectedBranch ? m_state->selectedBranch->objectId() : QString()});

    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(
        aptRow("saleBranchRow",
               aptRowLabel(QStringLiteral("store"), aptStarred(QStringLiteral("sube")), nullptr),
               drop, inner));
    // What a branch change cleared is said where the branch is chosen.
    auto *notice = new QWidget(inner);
    notice->setObjectName(QStringLiteral("saleBranchNotice"));
    auto *noticeColumn = new QVBoxLayout(notice);
    noticeColumn->setContentsMargins(0, 0, 0, 0);
    if (m_state->branchNotice)
        noticeColumn->addWidget(new tmpl::SAlert(*m_state->branchNotice, tmpl::AlertType::info));
    // The notice is read only here, while the row is built. A branch change alters the signature,
    // so the row, and the notice with it, is built anew.
    notice->setVisible(m_state->branchNotice.has_value());
    column->addWidget(notice);
    return aptCard(inner, "saleBranchCard", parent);
}

// The message is set once and not synced later. That is enough because the error text is part of
// formSignature(): another message leads to another panel.
QWidget *AbonePaketTanimla::buildErrorPanel(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("bir_hata_oldu")), 22, false,
                                    colors.error, inner);
    title->setObjectName(QStringLiteral("saleErrorTitle"));
    title->setAlignment(widget::lineStart());
    column->addWidget(title);
    auto *message = widget::textLabel(m_state->hataMesaji, 14, false, colors.onSurface, inner);
    message->setObjectName(QStringLiteral("saleErrorMessage"));
    message->setWordWrap(true);
    message->setAlignment(widget::lineStart());
    column->addWidget(message);
    QPointer<AbonePaketTanimla> self = this;
    auto *retry = shell::retryButton([self] {
        if (self)
            self->retryQuery();
    });
    retry->setObjectName(QStringLiteral("saleRetry"));
    column->addWidget(retry, 0, widget::lineStart());
    m_retry = retry;
    QWidget *card = aptCard(inner, "saleErrorPanel", parent);
    m_errorPanel = card;
    return card;
}

// Retrying means setting the branch that is already selected once more. The call does nothing
// while the state loads, so a second tap during a running query adds no other one.
void AbonePaketTanimla::retryQuery()
{
    if (m_state->isLoading() || !m_state->selectedBranch)
        return;
    core::fireAndForget(m_state->setSelectedBranch(*m_state->selectedBranch), "sale page retry");
}

// ---- bound inputs -----------------------------------------------------------------------------

widget::TextController *AbonePaketTanimla::bindText(const QString &name,
                                                    std::function<QString()> value,
                                                    std::function<bool()> refused)
{
    // The controller belongs to the body, so it goes when the body is replaced; the page is its
    // parent only if no body exists yet. The start text is read here, before the function is moved
    // into the map on the next line.
    auto *text = new widget::TextController(value(), m_body ? m_body.data() : this);
    // The name is the key, so two inputs of one form must not share it: the later one would
    // replace the earlier entry. The editor stays null until the caller sets it, and refused may
    // be empty, which syncForm() allows for.
    m_texts.insert(name, BoundText{text, nullptr, std::move(value), std::move(refused)});
    return text;
}

// Marks the one field whose text syncForm() must leave alone. Typing in another field moves the
// mark there, and the first field then gets the state's text again at the next sync.
void AbonePaketTanimla::typedInto(const QString &name)
{
    m_typing = name;
}

// Starts hidden and empty. setError() finds it by its object name and shows it as soon as there is
// a text.
QLabel *AbonePaketTanimla::errorLine(const QString &objectName, QWidget *parent)
{
    auto *label = widget::textLabel(QString(), 12, false, tmpl::getColors().error, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setAlignment(widget::lineStart());
    label->hide();
    return label;
}

// An empty text hides the line, so callers can pass the current error on every sync without asking
// whether it changed. A name that is not in the form is ignored, as with the session error of a
// package without sessions.
void AbonePaketTanimla::setError(const QString &objectName, const QString &text)
{
    if (!m_form)
        return;
    if (auto *label = m_form->findChild<QLabel *>(objectName)) {
        label->setText(text);
        label->setVisible(!text.isEmpty());
    }
}

// ---- the form ---------------------------------------------------------------------------------

QWidget *AbonePaketTanimla::buildForm(QWidget *parent)
{
    auto *form = new QWidget(parent);
    form->setObjectName(QStringLiteral("saleForm"));
    // Set before the rows are built, and needed by setError() and syncForm(), which do their
    // lookups from here.
    m_form = form;
    auto *grid = new widget::ResponsiveGridLayout(form);
    grid->setGutters(16, 16);

    auto *left = new QWidget(form);
    left->setObjectName(QStringLiteral("saleLeftColumn"));
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(12);
    if (QWidget *branchRow = buildBranchRow(left))
        leftColumn->addWidget(branchRow);
    leftColumn->addWidget(buildPackageCard(left));
    // This section and the card plan below get the state itself. They are not registered in
    // m_texts or m_drops, so syncForm() does not write to their inputs.
    m_payments = new SalePaymentsSection(m_state, left);
    leftColumn->addWidget(m_payments);
    auto *cardPlan = new SaleCardPlanSection(m_state, left);
    cardPlan->setObjectName(QStringLiteral("saleCardPlan"));
    leftColumn->addWidget(cardPlan);
    leftColumn->addWidget(buildSettingsCard(left));
    leftColumn->addStretch(1);
    m_left = left;

    QWidget *right = buildRightColumn(form);
    m_right = right;

    // The columns share twelve units as 9 and 3. Below that width both take the full 12, and the
    // right column with the save button comes under the left one.
    grid->addWidget(left, widget::GridSpan{.xs = 12, .md = 9});
    grid->addWidget(right, widget::GridSpan{.xs = 12, .md = 3});
    return form;
}

// Builds the rows for date, currency, price, campaign, discount, length and sessions. Rows that
// depend on the current selection, such as the exchange rate, are always built and shown or hidden
// by syncForm(). Rows that depend on the package or its history are left out when they do not
// apply, which is possible because a change there builds a new form.
QWidget *AbonePaketTanimla::buildPackageCard(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPointer<AbonePaketTanimla> self = this;
    QPointer<AbonePaketTanimlaNotifier> state = m_state;
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    // A text input bound to the state, handing what is typed to `onTyped`.
    const auto boundInput = [&](const QString &name, std::function<QString()> value,
                                std::function<bool()> refused, bool money, bool readOnly,
                                QWidget *suffix, std::function<void(const QString &)> onTyped) {
        // Must come first: it creates the map entry whose editor is filled in below.
        widget::TextController *text = bindText(name, std::move(value), std::move(refused));
        widget::STextInput::Options options;
        // Money texts are read by the state (Money::parse), which refuses what does not read
        // beside the field; the shown "1.500,00" stays editable.
        options.numberInput = !money;
        if (money)
            options.keyboardType = Qt::ImhFormattedNumbersOnly;
        options.readOnly = readOnly;
        options.suffix = suffix;
        options.onChange = [self, name, onTyped = std::move(onTyped)](const QString &typed) {
            if (!self)
                return;
            // The mark is set before the state changes. The sync that follows would otherwise
            // replace a half-typed text such as "12," with the state's own form of it and disturb
            // the cursor.
            self->typedInto(name);
            onTyped(typed);
        };
        auto *input = new widget::STextInput(text, options);
        input->setObjectName(name);
        if (QLineEdit *edit = input->lineEdit()) {
            m_texts[name].editor = edit;
            // Leaving the field or pressing Enter ends the typing: the mark is released and the
            // next sync writes the state's own form of the value. A refused text stays as typed,
            // since syncForm() skips it.
            connect(edit, &QLineEdit::editingFinished, this, [self, name] {
                // Leaving a field in which nothing was typed changes nothing, and it does not
                // release a mark that belongs to another field.
                if (self && self->m_typing == name) {
                    self->m_typing.clear();
                    self->scheduleSync();
                }
            });
        }
        return input;
    };
    // The price and the discount amount both get a label of this same name. syncForm() therefore
    // updates them with findChildren() and not by a single lookup.
    const auto currencySuffix = [&] {
        QLabel *label = aptSuffix(m_state->getCurrencyIcon());
        label->setObjectName(QStringLiteral("saleCurrencySuffix"));
        return label;
    };

    // Order date.
    QWidget *orderControl = nullptr;
    // A true result means the right is missing. The date then becomes a plain label, read once
    // here and not bound, so it changes only with a new form.
    if (core::AccountService::yetkiHatasi(QStringLiteral("abonelik"),
                                          QStringLiteral("siparisTarihDuzenler"))) {
        auto *fixed =
            widget::textLabel(m_state->siparisTarihi.toString(QStringLiteral("dd-MM-yyyy HH:mm")),
                              14, false, colors.onSurface, nullptr);
        fixed->setObjectName(QStringLiteral("saleOrderDateText"));
        fixed->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        orderControl = fixed;
    } else {
        widget::SDateInput::Options options;
        options.controller = bindText(QStringLiteral("saleOrderDate"), [state] {
            return state ? state->siparisTarihi.toString(aptDatePattern) : QString();
        });
        // The upper limit is the moment the form is built, so a later order date is not offered.
        // The lower limit is the customer's creation; without a readable "createdAt" there is
        // none.
        options.lastDate = QDateTime::currentDateTime();
        if (m_state->customer) {
            if (const std::optional<QDateTime> created =
                    tmpl::Template::toDate(m_state->customer->get(QStringLiteral("createdAt"))))
                options.firstDate = tmpl::Template::local(*created);
        }
        auto *date = new widget::SDateInput(
            [state](QDateTime picked) {
                if (!state)
                    return;
                // The field is written directly, not through a setter, so the listeners have to be
                // told here. Without that call no sync would follow.
                state->siparisTarihi = picked;
                state->notifyListeners();
            },
            options);
        date->setObjectName(QStringLiteral("saleOrderDate"));
        orderControl = date;
    }
    column->addWidget(aptRow(
        "saleOrderDateRow",
        aptRowLabel(QStringLiteral("event"), aptStarred(QStringLiteral("siparis_tarih")), nullptr),
        orderControl, inner));

    // Currency, only with a choice of currencies.
    {
        // The row is built even for a single currency, and syncForm() hides it unless there are at
        // least two. The icon label starts empty and is filled there as well.
        auto *label = new QWidget;
        auto *line = new QHBoxLayout(label);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        auto *icon = widget::textLabel(QString(), 22, true, colors.primary, label);
        icon->setObjectName(QStringLiteral("saleCurrencyIcon"));
        line->addWidget(icon);
        auto *caption = widget::textLabel(Lang::txt(QStringLiteral("doviz")), 14, false,
                                          colors.onSurface, label);
        caption->setAlignment(widget::lineStart());
        line->addWidget(caption, 1);
        widget::SParseDropDown::Options options;
        options.emptyLabel = QStringLiteral("kur");
        options.hepsiEkle = false;
        options.selectedItem = m_state->currency;
        auto *drop = new widget::SParseDropDown(
            m_state->currencyItems, QStringLiteral("currencyName"),
            [state](std::optional<ServerRecord> chosen) {
                if (state && chosen)
                    state->selectCurrency(std::move(*chosen));
            },
            options);
        drop->setObjectName(QStringLiteral("saleCurrencyDrop"));
        m_drops.append({drop, [state] { return state->currencyItems; },
                        [state] { return state->currency; },
                        m_state->currency ? m_state->currency->objectId() : QString()});
        column->addWidget(aptRow("saleCurrencyRow", label, drop, inner));
    }

    // Exchange rate of a foreign currency: the buying or the selling rate, shown as it is used.
    {
        auto *control = new QWidget;
        auto *line = new QHBoxLayout(control);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        // The two boxes work as a pair. Their callbacks ignore the tick value and name their own
        // kind, and syncForm() then sets both from rateKind, so at most one of them is ticked.
        m_buyingBox = new widget::SCheckbox(
            [state](bool) {
                if (state)
                    state->setRateKind(sale::RateKind::Buying);
            },
            m_state->rateKind == sale::RateKind::Buying,
            {.label = Lang::txt(QStringLiteral("alis_kuru")), .expandLabel = false}, control);
        m_buyingBox->setObjectName(QStringLiteral("saleBuyingRate"));
        m_sellingBox = new widget::SCheckbox(
            [state](bool) {
                if (state)
                    state->setRateKind(sale::RateKind::Selling);
            },
            m_state->rateKind == sale::RateKind::Selling,
            {.label = Lang::txt(QStringLiteral("satis_kuru")), .expandLabel = false}, control);
        m_sellingBox->setObjectName(QStringLiteral("saleSellingRate"));
        line->addWidget(m_buyingBox);
        line->addWidget(m_sellingBox);
        QLabel *rateSuffix = aptSuffix(QString());
        rateSuffix->setObjectName(QStringLiteral("saleRateSuffix"));
        // The rate comes from the currency record; a typed rate would be used by nothing.
        auto *rate = boundInput(
            QStringLiteral("saleRate"),
            [state] { return state ? sale::rateText(state->rate) : QString(); }, {}, false, true,
            rateSuffix, [](const QString &) {});
        line->addWidget(rate, 1);
        // The error line sits under the whole control, below both boxes and the rate, because the
        // rate itself is read-only and depends on the chosen currency and kind.
        auto *withError =
            aptWithError(control, errorLine(QStringLiteral("saleRateError"), nullptr), nullptr);
        column->addWidget(aptRow("saleRateRow",
                                 aptRowLabel(QStringLiteral("currency_exchange"),
                                             aptStarred(QStringLiteral("kur")), nullptr),
                                 withError, inner));
    }

    // Price.
    {
        // The second function tells syncForm() that the state refused the text. The field then
        // keeps what was typed, with the error under it, instead of falling back to the last
        // accepted price. The lock is read at build time, which is why fiyatKilitli is part of the
        // signature.
        auto *price = boundInput(
            QStringLiteral("salePrice"),
            [state] { return state ? state->price.price.toString() : QString(); },
            [state] { return state && !state->inputError(SaleInput::Price).isEmpty(); }, true,
            m_state->fiyatKilitli, currencySuffix(),
            [state](const QString &typed) {
                if (state)
                    state->setPriceText(typed);
            });
        column->addWidget(aptRow(
            "salePriceRow",
            aptRowLabel(QStringLiteral("sell"), aptStarred(QStringLiteral("paket_ucreti")), nullptr,
                        QString(), "saleListPrice"),
            aptWithError(price, errorLine(QStringLiteral("salePriceError"), nullptr), nullptr),
            inner));
    }

    // Campaign; "uygula" applies the chosen campaign again after the price was edited by hand.
    {
        auto *control = new QWidget;
        auto *line = new QHBoxLayout(control);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        widget::SParseDropDown::Options options;
        options.emptyLabel = QStringLiteral("kampanya_secimi");
        options.hepsiEkle = true;
        options.selectedItem = m_state->kampanya;
        auto *drop = new widget::SParseDropDown(
            m_state->kampanyalar, QStringLiteral("name"),
            [self, state](std::optional<ServerRecord> chosen) {
                if (!state)
                    return;
                // Dropping the mark lets syncForm() write into the field typed in last as well. A
                // price still marked as being typed would otherwise keep showing its old text
                // after the campaign was applied.
                if (self)
                    self->m_typing.clear();
                // An empty choice is passed on, so a campaign can be taken back. The branch and
                // currency lists ignore one instead.
                state->selectCampaign(std::move(chosen));
            },
            options, control);
        drop->setObjectName(QStringLiteral("saleCampaignDrop"));
        m_drops.append({drop, [state] { return state->kampanyalar; },
                        [state] { return state->kampanya; },
                        m_state->kampanya ? m_state->kampanya->objectId() : QString()});
        line->addWidget(drop, 1);
        QPushButton *apply = widget::flatButton(Lang::txt(QStringLiteral("uygula")),
                                                widget::style::withOpacity(colors.primary, 0.1),
                                                colors.primary, control, QStringLiteral("add"));
        apply->setObjectName(QStringLiteral("saleCampaignApply"));
        connect(apply, &QPushButton::clicked, this, [self, state] {
            // Without a chosen campaign the button does nothing; it does not clear the discount.
            if (!state || !state->kampanya)
                return;
            if (self)
                self->m_typing.clear();
            state->selectCampaign(state->kampanya);
        });
        line->addWidget(apply);
        column->addWidget(aptRow("saleCampaignRow",
                                 aptRowLabel(QStringLiteral("local_offer"),
                                             Lang::txt(QStringLiteral("kampanya")), nullptr),
                                 control, inner));
    }

    // Discount: amount and rate, each following the other.
    {
        auto *control = new QWidget;
        auto *line = new QHBoxLayout(control);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        // Only the field being typed in carries the mark. With 100 typed as the amount, that text
        // stays as it is while the rate field beside it is rewritten from the state, and the other
        // way round. Each has its own error line, so a refusal appears under the field that caused
        // it.
        auto *amount = boundInput(
            QStringLiteral("saleDiscountAmount"),
            [state] { return state ? state->price.discountAmount.toString() : QString(); },
            [state] { return state && !state->inputError(SaleInput::DiscountAmount).isEmpty(); },
            true, m_state->fiyatKilitli, currencySuffix(),
            [state](const QString &typed) {
                if (state)
                    state->setDiscountAmountText(typed);
            });
        auto *rate = boundInput(
            QStringLiteral("saleDiscountRate"),
            [state] { return state ? state->price.discountRate.toString() : QString(); },
            [state] { return state && !state->inputError(SaleInput::DiscountRate).isEmpty(); },
            true, m_state->fiyatKilitli, aptSuffix(QStringLiteral("%")),
            [state](const QString &typed) {
                if (state)
                    state->setDiscountRateText(typed);
            });
        line->addWidget(aptWithError(amount,
                                     errorLine(QStringLiteral("saleDiscountAmountError"), nullptr),
                                     control),
                        1);
        line->addWidget(aptWithError(rate,
                                     errorLine(QStringLiteral("saleDiscountRateError"), nullptr),
                                     control),
                        1);
        column->addWidget(aptRow(
            "saleDiscountRow",
            aptRowLabel(QStringLiteral("percent"), Lang::txt(QStringLiteral("indirim")), nullptr),
            control, inner));
    }

    // Length: start, end and days.
    {
        auto *control = new QWidget;
        auto *line = new QHBoxLayout(control);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        // The controller works on full date texts, while a pick hands on the day alone. The time
        // of day is left to the state's setters.
        const auto dateInput = [&](const QString &name, std::function<QString()> value,
                                   std::function<void(QDate)> onPicked) {
            widget::SDateInput::Options options;
            options.type = QStringLiteral("date");
            options.controller = bindText(name, std::move(value));
            auto *date = new widget::SDateInput(
                [onPicked = std::move(onPicked)](QDateTime picked) { onPicked(picked.date()); },
                options);
            date->setObjectName(name);
            return date;
        };
        // Start, end and day count are three inputs over values the state keeps together. Each
        // callback passes its own value only; the next sync shows in the other two whatever the
        // state made of it.
        auto *start = dateInput(
            QStringLiteral("saleStartDate"),
            [state] { return state ? state->startDate.toString(aptDatePattern) : QString(); },
            [state](QDate day) {
                if (state)
                    state->setStartDay(day);
            });
        auto *end = dateInput(
            QStringLiteral("saleEndDate"),
            [state] { return state ? state->expiryDate.toString(aptDatePattern) : QString(); },
            [state](QDate day) {
                if (state)
                    state->setExpiryDay(day);
            });
        // A refused day count has its own line here, while a wrong order of the two dates is
        // reported under the whole row, since it belongs to neither date alone.
        auto *days = boundInput(
            QStringLiteral("saleDayCount"),
            [state] { return state ? QString::number(state->dayCount) : QString(); },
            [state] { return state && !state->inputError(SaleInput::DayCount).isEmpty(); }, false,
            false, aptSuffix(Lang::txt(QStringLiteral("gun"))),
            [state](const QString &typed) {
                if (state)
                    state->setDayCountText(typed);
            });
        // The stretch factors 2, 2 and 1 give each date twice the width of the day count.
        line->addWidget(aptCaptioned(aptStarred(QStringLiteral("baslama_tarih")), start, control),
                        2);
        line->addWidget(aptCaptioned(aptStarred(QStringLiteral("bitis_tarih")), end, control), 2);
        line->addWidget(
            aptCaptioned(aptStarred(QStringLiteral("sure")),
                         aptWithError(days, errorLine(QStringLiteral("saleDayCountError"), nullptr),
                                      nullptr),
                         control),
            1);
        auto *withError =
            aptWithError(control, errorLine(QStringLiteral("saleDatesError"), nullptr), nullptr);
        // The bold line under the caption shows the package's own length, for example 30 followed
        // by the word for days. It is read once and does not follow an edited day count, so the
        // two can be compared.
        const QString limit =
            QString::number(sale::recordInt(m_state->packet, QStringLiteral("expiryDateLimit"))) +
            u' ' + Lang::txt(QStringLiteral("gun"));
        column->addWidget(aptRow("saleLengthRow",
                                 aptRowLabel(QStringLiteral("date_range"),
                                             aptStarred(QStringLiteral("paket_suresi")), nullptr,
                                             limit, "salePackageDays"),
                                 withError, inner));
    }

    // The member's previous packages: a sale may start where one of them ends.
    if (!m_state->sonPaketler.isEmpty())
        column->addWidget(buildPreviousPackages(inner));

    // Credit count of a session package.
    if (m_state->packet.value(QLatin1String("isCreditable")).toBool(false)) {
        // The refusal of this field is kept by the page in m_sessionError and not by the state.
        // syncForm() shows it, and both syncForm() and save() hold the sale back while it is set.
        auto *sessions = boundInput(
            QStringLiteral("saleSessions"),
            [state] { return state ? QString::number(state->sessionCount) : QString(); },
            [self] { return self && !self->m_sessionError.isEmpty(); }, false, false, nullptr,
            [self, state](const QString &typed) {
                if (!self || !state)
                    return;
                // A text such as "abc" gives no number: the state then keeps the count read last,
                // and the error is set. With "12" the error is cleared and the count becomes 12.
                const std::optional<int> count = sale::wholeNumber(typed);
                self->m_sessionError =
                    count ? QString() : core::amountErrorMessage(core::AmountError::NotANumber);
                if (count)
                    state->sessionCount = *count;
                // The count is written without notifying the state's listeners, so the sync that
                // updates the error line and the save button has to be asked for here.
                self->scheduleSync();
            });
        column->addWidget(
            aptRow("saleCreditRow",
                   aptRowLabel(QStringLiteral("confirmation_number"),
                               aptStarred(QStringLiteral("seans_sayisi")), nullptr),
                   aptWithError(sessions, errorLine(QStringLiteral("saleSessionsError"), nullptr),
                                nullptr),
                   inner));
    }
    return aptCard(inner, "salePackageCard", parent);
}

// Lists the member's earlier packages, each with a button that places the new sale after it. The
// table is filled once; a changed list of ids alters the signature and brings a new table.
QWidget *AbonePaketTanimla::buildPreviousPackages(QWidget *parent)
{
    const QColor red = tmpl::Template::colorRed();
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("salePreviousPackages"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 4);
    column->setSpacing(6);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(aptIcon(QStringLiteral("warning"), red, 18, box));
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("eski_paketler")), 14, true, red, box);
    title->setAlignment(widget::lineStart());
    heading->addWidget(title, 1);
    column->addLayout(heading);

    const auto header = [](const QString &key) {
        return widget::TableCell{
            Lang::txt(key), widget::TextStyle{13, 700, QColor()}, Qt::AlignCenter, {}};
    };
    QPointer<AbonePaketTanimla> self = this;
    QPointer<AbonePaketTanimlaNotifier> state = m_state;
    auto *table = new widget::ResponsiveTable(
        {widget::TableSize(0, 200), widget::TableSize(100), widget::TableSize(100),
         widget::TableSize(75), widget::TableSize(75)},
        {header(QStringLiteral("eski_paket")), header(QStringLiteral("eski_baslama_tarih")),
         header(QStringLiteral("eski_bitis_tarih")), header(QStringLiteral("eski_seans")),
         header(QStringLiteral("islem"))},
        {},
        {widget::TableSize(200), widget::TableSize(100), widget::TableSize(100),
         widget::TableSize(75), widget::TableSize(75)},
        [self, state](QWidget *, const QVariant &item, int) -> QList<widget::TableCell> {
            // The table's items are only positions in sonPaketler; the record is looked up when a
            // row is drawn. The bound is tested because the list in the state may have become
            // shorter before the form is rebuilt.
            const int index = item.toInt();
            if (!self || !state || index >= state->sonPaketler.size())
                return {};
            const QJsonObject pack = state->sonPaketler.at(index);
            const Qt::Alignment centre = Qt::AlignCenter;
            const widget::TextStyle small{11, 400, QColor()};
            const QString pattern = QStringLiteral("dd-MM-yyyy");
            QList<widget::TableCell> cells;
            cells.append({aptPackName(pack), {}, Qt::AlignLeading | Qt::AlignVCenter, {}});
            cells.append({tmpl::Template::getDate(pack.value(QLatin1String("startDate")), pattern),
                          small,
                          centre,
                          {}});
            cells.append({tmpl::Template::getDate(pack.value(QLatin1String("expiryDate")), pattern),
                          small,
                          centre,
                          {}});
            cells.append(
                {core::jsonValueText(pack.value(QLatin1String("creditCount"))), {}, centre, {}});
            widget::TableCell action{QStringLiteral("after"), {}, centre, {}};
            // The package is captured by value, so the button keeps acting on the one its row was
            // drawn for, even if the positions in the list have changed since.
            action.widget = [self, state, pack]() -> QWidget * {
                auto *button = new QToolButton;
                button->setObjectName(QStringLiteral("saleAfterPackage"));
                button->setAutoRaise(true);
                button->setCursor(Qt::PointingHandCursor);
                button->setToolTip(Lang::txt(QStringLiteral("paketin_sonuna_ekle")));
                button->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("schedule"),
                                                         tmpl::getColors().primary, 22));
                button->setIconSize(QSize(22, 22));
                // The button is the context of its own connection, so the handler goes away with
                // it when the table replaces its cells.
                QObject::connect(button, &QToolButton::clicked, button, [self, state, pack] {
                    if (!self || !state)
                        return;
                    // The start date, end date and day count must be free to change, including a
                    // day count that was just being typed.
                    self->m_typing.clear();
                    // The state decides whether the package can be followed and returns false if
                    // not. The page only reports the result; the dates reach the inputs with the
                    // sync.
                    if (state->eskiPaketSonunaEkle(pack))
                        aptToast(self, Lang::txt(QStringLiteral("paketin_sonuna_eklendi")), true);
                    else
                        aptToast(self, Lang::txt(QStringLiteral("islem_basarisiz_oldu")), false);
                });
                return button;
            };
            cells.append(action);
            return cells;
        },
        {}, box);
    table->setObjectName(QStringLiteral("salePreviousTable"));
    QList<QVariant> items;
    // One position per package: three packages give the items 0, 1 and 2.
    for (int i = 0; i < m_state->sonPaketler.size(); ++i)
        items.append(i);
    table->setItems(items);
    column->addWidget(table);
    return box;
}

QWidget *AbonePaketTanimla::buildSettingsCard(QWidget *parent)
{
    QPointer<AbonePaketTanimlaNotifier> state = m_state;
    QPointer<AbonePaketTanimla> self = this;
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    widget::SParseDropDown::Options options;
    options.emptyLabel = QStringLiteral("grup_secimi");
    options.hepsiEkle = true;
    options.selectedItem = m_state->paketGrubu;
    auto *group = new widget::SParseDropDown(
        m_state->paketGruplari, QStringLiteral("name"),
        [state](std::optional<ServerRecord> chosen) {
            // An empty choice is passed on, so the group can be removed again.
            if (state)
                state->selectPaketGrubu(std::move(chosen));
        },
        options);
    group->setObjectName(QStringLiteral("saleGroupDrop"));
    m_drops.append({group, [state] { return state->paketGruplari; },
                    [state] { return state->paketGrubu; },
                    m_state->paketGrubu ? m_state->paketGrubu->objectId() : QString()});
    column->addWidget(aptRow("saleGroupRow",
                             aptRowLabel(QStringLiteral("group_work"),
                                         Lang::txt(QStringLiteral("paket_grubu")), nullptr),
                             group, inner));

    // Takes a pointer to the member to edit, so both freeze fields share one definition. In use,
    // (*state).*field reads or writes the member that was named in the call.
    const auto freezeInput = [&](const QString &name, QString AbonePaketTanimlaNotifier::*field) {
        widget::TextController *text =
            bindText(name, [state, field] { return state ? (*state).*field : QString(); });
        widget::STextInput::Options inputOptions;
        inputOptions.numberInput = true;
        // The text goes into the state as typed, with no parsing and no notification, because
        // nothing else on this form is worked out from it here.
        inputOptions.onChange = [self, state, name, field](const QString &typed) {
            if (!self || !state)
                return;
            self->typedInto(name);
            (*state).*field = typed;
        };
        auto *input = new widget::STextInput(text, inputOptions);
        input->setObjectName(name);
        // Unlike boundInput(), no handler for the end of editing is connected. The state holds
        // exactly the typed text, so there is no other form of it to write back when the field is
        // left.
        m_texts[name].editor = input->lineEdit();
        return input;
    };
    column->addWidget(aptRow(
        "saleFreezeRightsRow",
        aptRowLabel(QStringLiteral("ac_unit"), Lang::txt(QStringLiteral("dondurma_hakki")),
                    nullptr),
        freezeInput(QStringLiteral("saleFreezeRights"), &AbonePaketTanimlaNotifier::dondurmaHakki),
        inner));
    column->addWidget(aptRow(
        "saleFreezeDaysRow",
        aptRowLabel(QStringLiteral("calendar_today"), Lang::txt(QStringLiteral("dondurma_gun")),
                    nullptr),
        freezeInput(QStringLiteral("saleFreezeDays"), &AbonePaketTanimlaNotifier::dondurmaGun),
        inner));
    return aptCard(inner, "saleSettingsCard", parent);
}

QWidget *AbonePaketTanimla::buildRightColumn(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPointer<AbonePaketTanimlaNotifier> state = m_state;
    QPointer<AbonePaketTanimla> self = this;
    // The reference is used only while this method runs. Callbacks that live longer must not
    // capture it, since the state can exchange its package.
    const QJsonObject &packet = m_state->packet;
    auto *right = new QWidget(parent);
    right->setObjectName(QStringLiteral("saleRightColumn"));
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    if (packet.value(QLatin1String("ailePaketi")).toBool(false)) {
        // The alert text carries markup, so names and numbers from the record are escaped. A "<"
        // in a name then appears as a character and does not start a tag.
        const QString text =
            QStringLiteral("<b>") + Lang::txt(QStringLiteral("aile_paketi")).toHtmlEscaped() +
            QStringLiteral("</b><br><b>") +
            core::jsonValueText(packet.value(QLatin1String("aileKullaniciSayisi")))
                .toHtmlEscaped() +
            QStringLiteral("</b> ") +
            Lang::txt(QStringLiteral("aile_kullanicisi_kullanabilir")).toHtmlEscaped();
        auto *alert = new tmpl::SAlert(text, tmpl::AlertType::info, right);
        alert->setObjectName(QStringLiteral("saleFamilyNotice"));
        column->addWidget(alert);
    }
    const auto giftName = [&packet](const char *key) {
        return packet.value(QLatin1String(key)).toObject().value(QLatin1String("name")).toString();
    };
    // Only an expanded object counts as a gift, because its name is needed; a missing value or a
    // bare id shows nothing. With gifts A and B the names stand on two lines above one common
    // sentence.
    const bool gift1 = packet.value(QLatin1String("hediyepaket")).isObject();
    const bool gift2 = packet.value(QLatin1String("hediyepaket2")).isObject();
    if (gift1 || gift2) {
        QString text;
        if (gift1)
            text += QStringLiteral("<b>") + giftName("hediyepaket").toHtmlEscaped() +
                    QStringLiteral("</b> <br>");
        if (gift2)
            text += QStringLiteral("<b>") + giftName("hediyepaket2").toHtmlEscaped() +
                    QStringLiteral("</b>  <br>");
        text += Lang::txt(QStringLiteral("hediye_edilecektir")).toHtmlEscaped();
        auto *alert = new tmpl::SAlert(text, tmpl::AlertType::info, right);
        alert->setObjectName(QStringLiteral("saleGiftNotice"));
        column->addWidget(alert);
    }

    // Totals and the open amount.
    {
        auto *inner = new QWidget;
        auto *totals = new QVBoxLayout(inner);
        totals->setContentsMargins(0, 0, 0, 0);
        totals->setSpacing(4);
        // Creates the caption and an empty value label. syncForm() fills the value by the name
        // given here, so the names must match there. The open amount is set apart by size and
        // error colour.
        const auto figure = [&](const QString &key, const char *name, bool open) {
            const QColor color = open ? colors.error : colors.onSurface;
            auto *caption = widget::textLabel(Lang::txt(key), open ? 18 : 13, open, color, inner);
            caption->setAlignment(widget::lineStart());
            totals->addWidget(caption);
            auto *value = widget::textLabel(QString(), open ? 18 : 15, true, color, inner);
            value->setObjectName(QString::fromLatin1(name));
            value->setAlignment(widget::lineStart());
            totals->addWidget(value);
        };
        figure(QStringLiteral("tahsil_edilen"), "saleCollectedTotal", false);
        figure(QStringLiteral("vade_toplami"), "saleScheduledTotal", false);
        figure(QStringLiteral("kalan"), "saleOpenAmount", true);
        column->addWidget(aptCard(inner, "saleTotals", right));
    }

    // Lead and representative.
    {
        auto *inner = new QWidget;
        auto *lead = new QVBoxLayout(inner);
        lead->setContentsMargins(0, 0, 0, 0);
        lead->setSpacing(4);
        // Puts title, drop-down and optional error line into one named box, so that syncForm() can
        // hide them together. The active lead passes no error name, since save() does not ask for
        // it.
        const auto block = [&](const char *name, const QString &header,
                               widget::SParseDropDown *drop, const char *errorName = nullptr) {
            auto *box = new QWidget(inner);
            box->setObjectName(QString::fromLatin1(name));
            auto *boxColumn = new QVBoxLayout(box);
            boxColumn->setContentsMargins(0, 4, 0, 4);
            boxColumn->setSpacing(4);
            auto *title = widget::textLabel(header, 13, true, colors.onSurface, box);
            title->setAlignment(widget::lineStart());
            boxColumn->addWidget(title);
            drop->setParent(box);
            boxColumn->addWidget(drop);
            // A refused save says here, beside the choice it needs, what is missing.
            if (errorName)
                boxColumn->addWidget(errorLine(QString::fromLatin1(errorName), box));
            lead->addWidget(box);
        };
        {
            widget::SParseDropDown::Options options;
            options.emptyLabel = QStringLiteral(" ");
            options.hepsiEkle = true;
            options.extraVal =
                QStringList{QStringLiteral("ownerPerson"), QStringLiteral("nameSurname")};
            options.selectedItem = m_state->aktifLead;
            auto *drop = new widget::SParseDropDown(
                m_state->activeLeads, QStringLiteral("kategoriAdi"),
                [state](std::optional<ServerRecord> chosen) {
                    if (state)
                        state->selectAktifLead(std::move(chosen));
                },
                options);
            drop->setObjectName(QStringLiteral("saleActiveLeadDrop"));
            m_drops.append({drop, [state] { return state->activeLeads; },
                            [state] { return state->aktifLead; },
                            m_state->aktifLead ? m_state->aktifLead->objectId() : QString()});
            block("saleActiveLeadBlock",
                  Lang::txt(QStringLiteral("aktif_lead")) + QStringLiteral("  *"), drop);
        }
        {
            widget::SParseDropDown::Options options;
            options.emptyLabel = QStringLiteral("temsilci_secimi");
            options.hepsiEkle = true;
            options.selectedItem = m_state->satisTemsilcisi;
            auto *drop = new widget::SParseDropDown(
                m_state->satisTemsilcileri, QStringLiteral("nameSurname"),
                [state](std::optional<ServerRecord> chosen) {
                    if (state)
                        state->selectSatisTemsilcisi(std::move(chosen));
                },
                options);
            drop->setObjectName(QStringLiteral("saleRepresentativeDrop"));
            m_drops.append(
                {drop, [state] { return state->satisTemsilcileri; },
                 [state] { return state->satisTemsilcisi; },
                 m_state->satisTemsilcisi ? m_state->satisTemsilcisi->objectId() : QString()});
            block("saleRepresentativeBlock",
                  Lang::txt(QStringLiteral("satis_temsilcisi")) + u' ' +
                      (m_state->satisTemsilcileri.isEmpty() ? QString() : QStringLiteral("*")),
                  drop, "saleRepresentativeError");
        }
        {
            widget::SParseDropDown::Options options;
            options.emptyLabel = QStringLiteral("kategori_secin");
            options.hepsiEkle = true;
            options.selectedItem = m_state->leadKategori;
            auto *drop = new widget::SParseDropDown(
                m_state->leadKategorileri, QStringLiteral("name"),
                [state](std::optional<ServerRecord> chosen) {
                    if (state)
                        state->selectLeadKategori(std::move(chosen));
                },
                options);
            drop->setObjectName(QStringLiteral("saleLeadCategoryDrop"));
            m_drops.append({drop, [state] { return state->leadKategorileri; },
                            [state] { return state->leadKategori; },
                            m_state->leadKategori ? m_state->leadKategori->objectId() : QString()});
            block("saleLeadCategoryBlock",
                  Lang::txt(QStringLiteral("yeni_lead")) + u' ' +
                      (m_state->leadKategorileri.isEmpty() ? QString() : QStringLiteral("*")),
                  drop, "saleLeadCategoryError");
        }
        auto *noteTitle = widget::textLabel(Lang::txt(QStringLiteral("siparis_notu")), 13, true,
                                            colors.onSurface, inner);
        noteTitle->setAlignment(widget::lineStart());
        lead->addWidget(noteTitle);
        widget::TextController *noteText = bindText(
            QStringLiteral("saleNote"), [state] { return state ? state->siparisNotu : QString(); });
        widget::STextInput::Options noteOptions;
        noteOptions.minLine = 5;
        noteOptions.maxLine = 5;
        // Each keystroke is stored at once but not announced, since no other widget shows the
        // note. The mark keeps a sync set off elsewhere from touching the text meanwhile.
        noteOptions.onChange = [self, state](const QString &typed) {
            if (!self || !state)
                return;
            self->typedInto(QStringLiteral("saleNote"));
            state->siparisNotu = typed;
        };
        auto *note = new widget::STextInput(noteText, noteOptions, inner);
        note->setObjectName(QStringLiteral("saleNote"));
        lead->addWidget(note);
        column->addWidget(aptCard(inner, "saleLeadCard", right));
    }

    // The floor-price warning and the save.
    auto *floor = new QWidget(right);
    // An empty holder that keeps the place above the save button. syncForm() puts the alert in and
    // takes it out, so the column's order does not change.
    floor->setObjectName(QStringLiteral("saleFloorWarning"));
    auto *floorColumn = new QVBoxLayout(floor);
    floorColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(floor);

    auto *save = new widget::SButton(
        Lang::txt(QStringLiteral("kaydet")),
        {.onTab =
             [self] {
                 // The button may still deliver a tap while the page is being replaced, so the
                 // page is tested before the save is started.
                 if (self)
                     core::fireAndForget(self->save(), "sale save");
             },
         .bgColor = colors.primary,
         .width = widget::SButton::fill,
         .height = 50,
         .iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("save"))}},
        right);
    save->setObjectName(QStringLiteral("saleSaveButton"));
    column->addWidget(save);
    column->addStretch(1);
    return right;
}

// Writes the state into the existing widgets and may be called as often as needed, since unchanged
// values give the same picture. It needs a built form: sync() and save() test m_form before they
// call it.
void AbonePaketTanimla::syncForm()
{
    AbonePaketTanimlaNotifier &s = *m_state;
    const QString icon = s.getCurrencyIcon();

    // Texts: the state's values, except in the field being typed in and a refused field.
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it) {
        BoundText &bound = it.value();
        // Three entries are left alone: one whose controller is gone, the field being typed in,
        // and a field whose text the state refused. Overwriting the last would remove the very
        // text the error line speaks about.
        if (!bound.text || it.key() == m_typing || (bound.refused && bound.refused()))
            continue;
        bound.text->setText(bound.value());
    }
    // Choices.
    for (BoundDrop &bound : m_drops) {
        if (!bound.drop)
            continue;
        const std::optional<ServerRecord> selected = bound.selected();
        const QString id = selected ? selected->objectId() : QString();
        // Only the selection is compared, so an unchanged drop-down is not rebuilt on every
        // keystroke elsewhere. Apart from the branches, a changed item list leads to a new form
        // through formSignature() anyway.
        if (id != bound.shownId) {
            bound.shownId = id;
            bound.drop->rebuild(bound.items(), selected);
        }
    }

    // A name without a widget is skipped here and in the helper below, so rows that were not built
    // need no test of their own.
    const auto setText = [this](const char *name, const QString &text) {
        if (auto *label = m_form->findChild<QLabel *>(QString::fromLatin1(name)))
            label->setText(text);
    };
    const auto show = [this](const char *name, bool visible) {
        if (QWidget *widget = m_form->findChild<QWidget *>(QString::fromLatin1(name)))
            widget->setVisible(visible);
    };

    // Currency and rate.
    show("saleCurrencyRow", s.currencyItems.size() > 1);
    // Without an icon from the state the lira sign stands in, so the row does not lose its symbol.
    setText("saleCurrencyIcon", icon.isEmpty() ? QStringLiteral("₺") : icon);
    // A currency counts as foreign unless its record marks it as the main one. A record without
    // that field is therefore foreign, while no currency at all is not, and the rate row stays
    // hidden.
    const bool foreign =
        s.currency && !s.currency->get(QStringLiteral("mainCurrency")).toBool(false);
    show("saleRateRow", foreign);
    if (m_buyingBox)
        m_buyingBox->setValue(s.rateKind == sale::RateKind::Buying);
    if (m_sellingBox)
        m_sellingBox->setValue(s.rateKind == sale::RateKind::Selling);
    // With ₺ as the main currency and $ as the chosen one, the suffix reads "₺ / $ ".
    setText(
        "saleRateSuffix",
        s.getMainCurrencyIcon() + QStringLiteral(" / ") +
            (s.currency ? s.currency->get(QStringLiteral("currencyIcon")).toString() : QString()) +
            u' ');
    for (QLabel *suffix : m_form->findChildren<QLabel *>(QStringLiteral("saleCurrencySuffix")))
        suffix->setText(icon);
    setText("saleListPrice", s.listPrice().toString() + u' ' + icon);

    // Refusals beside their fields.
    setError(QStringLiteral("saleRateError"), s.inputError(SaleInput::Rate));
    setError(QStringLiteral("salePriceError"), s.inputError(SaleInput::Price));
    setError(QStringLiteral("saleDiscountAmountError"), s.inputError(SaleInput::DiscountAmount));
    setError(QStringLiteral("saleDiscountRateError"), s.inputError(SaleInput::DiscountRate));
    setError(QStringLiteral("saleDayCountError"), s.inputError(SaleInput::DayCount));
    setError(QStringLiteral("saleSessionsError"), m_sessionError);
    setError(QStringLiteral("saleDatesError"),
             s.datesValid() ? QString()
                            : Lang::txt(QStringLiteral("bitis_tarihi_baslangictan_once_olamaz")));

    // Totals.
    const sale::SaleTotals totals = s.totals();
    setText("saleCollectedTotal", totals.collected.toString() + u' ' + icon);
    setText("saleScheduledTotal", totals.scheduled.toString() + u' ' + icon);
    setText("saleOpenAmount", totals.open.toString() + u' ' + icon);

    // Lead card: a chosen lead brings its owner; a chosen category is a new lead.
    show("saleActiveLeadBlock", !s.activeLeads.isEmpty() && !s.leadKategori);
    show("saleRepresentativeBlock", !s.aktifLead);
    show("saleLeadCategoryBlock", !s.aktifLead);
    // The refusal is remembered from a failed save until both choices are made. Until a save was
    // tried, the missing choices are not shown as errors; once both are there, the memory is
    // cleared.
    if (m_leadRefused && !s.needsRepresentative() && !s.needsLeadCategory())
        m_leadRefused = false;
    setError(QStringLiteral("saleRepresentativeError"),
             m_leadRefused && s.needsRepresentative() ? Lang::txt(QStringLiteral("temsilci_secin"))
                                                      : QString());
    setError(QStringLiteral("saleLeadCategoryError"),
             m_leadRefused && s.needsLeadCategory()
                 ? Lang::txt(QStringLiteral("lead_kategori_secin"))
                 : QString());

    // The floor warning and the save button.
    if (QWidget *floor = m_form->findChild<QWidget *>(QStringLiteral("saleFloorWarning"))) {
        // Below the floor the text names the floor price; otherwise it is empty, and the empty
        // text is what removes the warning.
        const QString text = s.belowFloor() ? Lang::txt(QStringLiteral("dip_fiyatin_altinda")) +
                                                  u' ' + s.floorPrice().toString()
                                            : QString();
        auto *alert = floor->findChild<tmpl::SAlert *>();
        // An alert with the same text is kept, so typing does not create a new one at every sync.
        // A changed text hides the old alert at once and leaves its deletion to the event loop.
        if (!alert || alert->message() != text) {
            if (alert) {
                alert->hide();
                alert->deleteLater();
            }
            if (!text.isEmpty())
                floor->layout()->addWidget(new tmpl::SAlert(text, tmpl::AlertType::warning, floor));
        }
        floor->setVisible(!text.isEmpty());
    }
    // An unreadable session count keeps the save away: the count last read would go instead.
    show("saleSaveButton", s.canSave() && m_sessionError.isEmpty() && !m_saving);
}

// ---- save -------------------------------------------------------------------------------------

QCoro::Task<> AbonePaketTanimla::save()
{
    // Tested here although the save button is hidden in these cases: hiding waits for the next
    // sync, and a second tap can arrive before it.
    if (m_saving || m_state->isLoading() || !m_sessionError.isEmpty())
        co_return;
    // The representative and the lead category are chosen beside the save: a missing one is
    // said under its drop-down, where it stays until chosen, and the card is brought into view.
    if (m_state->needsRepresentative() || m_state->needsLeadCategory()) {
        m_leadRefused = true;
        // Called directly and not scheduled, so that the error lines are already visible when the
        // scroll position is worked out below.
        if (m_form)
            syncForm();
        // If both are missing, the view goes to the representative, though both error lines are
        // shown.
        const char *missing =
            m_state->needsRepresentative() ? "saleRepresentativeBlock" : "saleLeadCategoryBlock";
        if (QWidget *block = part(QString::fromLatin1(missing))) {
            m_scroll->ensureWidgetVisible(block);
            if (auto *drop = block->findChild<widget::SParseDropDown *>())
                drop->setFocus(Qt::OtherFocusReason);
        }
        co_return;
    }
    // The page can be closed while the sale is being sent, so what runs after the wait must go
    // through a pointer that notices.
    QPointer<AbonePaketTanimla> self = this;
    // The state sends the sale; its outcome comes back here as the reply, a refusal's text as
    // the failure's message.
    const Saver saver = m_saver;
    std::function<QCoro::Task<core::RestResult>()> send =
        [saver]() -> QCoro::Task<core::RestResult> {
        QCoro::Task<AbonePaketTanimlaNotifier::SaveOutcome> sending = saver();
        const AbonePaketTanimlaNotifier::SaveOutcome outcome = co_await std::move(sending);
        co_return outcome.saved ? core::RestResult::ok()
                                : core::RestResult::failure(outcome.message);
    };
    // While the sale is being sent m_saving keeps the save button hidden; when it is switched off,
    // the next sync may bring the button back for another try.
    const core::SaveBusy busy{.set = [self](bool on) {
        self->m_saving = on;
        self->scheduleSync();
    }};
    // Everything typed stays after a refusal.
    const core::SaveFailure failure{
        .show = [self](const QString &text) { aptToast(self, text, false); }};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, busy, std::move(send), failure);
    // Two cases end here: the saving returned no reply, or the page is gone. In neither does a
    // success message, the signal or the closing follow, and after the second no member may be
    // touched.
    if (!(co_await std::move(saving)) || !self)
        co_return;
    aptToast(this, Lang::txt(QStringLiteral("paket_tanimlandi")), true);
    // The signal goes out before the page is closed, so receivers still find the page in place.
    emit saved();
    // This value is what open() turns into its true result, so its type must stay bool.
    core::Navigator::popFrom(this, QVariant(true));
}

// ---- for tests --------------------------------------------------------------------------------

QWidget *AbonePaketTanimla::part(const QString &objectName) const
{
    return m_body ? m_body->findChild<QWidget *>(objectName) : nullptr;
}

// Gives the editor inside the named input, or null when the body has no such input, for example
// the order date shown as a plain label.
QLineEdit *AbonePaketTanimla::input(const QString &objectName) const
{
    auto *field = m_body ? m_body->findChild<widget::STextInput *>(objectName) : nullptr;
    return field ? field->lineEdit() : nullptr;
}

QString AbonePaketTanimla::shownError(const QString &objectName) const
{
    auto *label = m_body ? m_body->findChild<QLabel *>(objectName) : nullptr;
    // isHidden() asks for the label's own state. isVisible() would also be false whenever the page
    // itself is not on screen, and would then hide an error that is set.
    return label && !label->isHidden() ? label->text() : QString();
}

// A widget counts as shown if neither it nor a parent below the body is hidden. The
// representative's drop-down is not hidden itself when a lead is chosen, but its block is, so the
// answer is false. Whether the page is on screen plays no part.
bool AbonePaketTanimla::isShown(const QString &objectName) const
{
    QWidget *widget = part(objectName);
    if (!widget)
        return false;
    for (QWidget *w = widget; w && w != m_body; w = w->parentWidget()) {
        if (w->isHidden())
            return false;
    }
    return true;
}

// Starts a plain sale with yukseltme false and no eskiPaket. The page comes back without a parent
// and with its first load already begun; showing it is up to the caller, who gets no result of the
// sale as open() would give.
QWidget *createAbonePaketTanimlaPage(const ServerRecord &member, const QJsonObject &packet)
{
    auto *page = new AbonePaketTanimla(SaleEntry{packet, member, false, std::nullopt});
    page->start();
    return page;
}

} // namespace abonelik
