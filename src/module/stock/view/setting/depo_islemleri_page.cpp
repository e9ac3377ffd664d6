/*
 * Shows the warehouses as cards and lets a user with the edit right add, change and delete them.
 * The page, its dialog and its confirm question start calls on the notifier, which holds the rows,
 * the loading state and the last failure. A write reports its outcome through the message callback
 * and then loads the whole list again, so the cards come from the server's answer and not from
 * what was typed. The page listens to the notifier's change signal and rebuilds its panels from
 * that state. Constructing the page loads nothing: `start()` has to follow, as
 * `createDepoIslemleriPage` does.
 */
#include "module/stock/view/setting/depo_islemleri_page.h"

#include "core/async/coroutine_log.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "core/text/turkish_text.h"
#include "module/stock/api/stock_api.h"
#include "module/stock/stock_constants.h"
#include "module/stock/view/page/stock_pages.h"
#include "page/page_shell.h"
#include "shell/api_error_widget.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/icon_view.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace stock {

namespace {

Q_LOGGING_CATEGORY(dpLog, "stravon.stock.depo")

using core::Lang;

constexpr int dpSnackMs = 1500;
constexpr int dpContentWidth = 960;

// A missing key, a null or a value that is not a string all give an empty string, so callers test
// for empty and not for presence. A number such as 5 is not converted and reads as empty too.
QString dpText(const QJsonObject &row, const char *key)
{
    return row.value(QLatin1String(key)).toString();
}

QColor dpRed()
{
    return tmpl::Template::colorRed();
}

// A call that throws is a failed result with the exception's text.
QCoro::Task<core::RestResult> dpGuarded(QCoro::Task<core::RestResult> call)
{
    // An exception thrown inside the called coroutine surfaces at the co_await, so the await
    // itself has to stand within the try. Only exceptions derived from std::exception become a
    // failed result; others pass on to the caller.
    try {
        core::RestResult result = co_await std::move(call);
        co_return result;
    } catch (const std::exception &e) {
        co_return core::RestResult::failure(QString::fromUtf8(e.what()));
    }
}

} // namespace

// ---- notifier ---------------------------------------------------------------------------------

DepoIslemleriNotifier::DepoIslemleriNotifier(QObject *parent)
    : core::BaseNotifier(parent)
{}

// Each call left empty falls back to `DepoIslemleriApi`. The choice is made anew whenever a method
// runs, so a replacement counts from the next call on and does not touch one already sent.
void DepoIslemleriNotifier::setCalls(Calls calls)
{
    m_calls = std::move(calls);
}

// Sorts in place by name without regard to case, using Turkish lower-casing, under which "I" pairs
// with "ı" and "İ" with "i". The sort is stable: equal names keep the order the server sent. A row
// without a name compares as empty and comes first.
void DepoIslemleriNotifier::sortDepolar(QList<QJsonObject> &rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return core::TurkishText::toLower(dpText(a, "depoAdi")) <
               core::TurkishText::toLower(dpText(b, "depoAdi"));
    });
}

QCoro::Task<> DepoIslemleriNotifier::loadDepolar()
{
    // Numbers the loads so that only the newest may store its answer. If load 1 is still waiting
    // when load 2 starts, the counter stands at 2, and the answer to load 1 is dropped because 1
    // is not 2, whichever arrives first.
    const quint64 generation = ++m_loadGeneration;
    QPointer<DepoIslemleriNotifier> self = this;
    // The old rows go before the request is sent, so a failed load leaves an empty list beside its
    // failure and never outdated rows.
    m_depolar.clear();
    setLoadingStatus(true);
    // The fallback lambda captures nothing on purpose of lifetime: the closure object is gone at
    // the end of this statement, while the coroutine it started lives on until the reply.
    QCoro::Task<core::RestResult> call =
        m_calls.list ? m_calls.list() : []() -> QCoro::Task<core::RestResult> {
        DepoIslemleriApi api;
        co_return co_await api.getDepolarList();
    }();
    const core::RestResult result = co_await dpGuarded(std::move(call));
    // A closed page, or a load a later one replaced, changes nothing.
    if (!self || generation != m_loadGeneration)
        co_return;
    if (result.success) {
        // The rows are gathered and sorted in a local list and moved over in one step, so
        // `m_depolar` is never seen half filled.
        QList<QJsonObject> rows;
        for (const QJsonValue &entry : result.results)
            rows.append(entry.toObject());
        sortDepolar(rows);
        m_depolar = std::move(rows);
        // Only a successful load clears an earlier failure. While a retry runs the old failure is
        // still stored, which is why the page looks at it only when nothing is loading.
        m_loadFailure.reset();
    } else {
        core::logWarning(dpLog).noquote()
            << "[Depo] list failed:" << result.message.value_or(QString());
        // Keeps the whole result and not just its text, because the page's error panel is built
        // from it.
        m_loadFailure = result;
    }
    // Comes after the rows or the failure are stored, so that whoever reads the notifier once
    // loading has ended finds the new state.
    setLoadingStatus(false);
}

// Without a callback the text is dropped; `lastWriteError()` still holds the reason of a refused
// write. No colour means the receiver picks its default.
void DepoIslemleriNotifier::message(const QString &text, std::optional<QColor> color)
{
    if (m_message)
        m_message(text, std::move(color));
}

// Common end of add, update and delete: waits for the call, reports it, reloads the list and
// returns whether the server accepted. The texts are taken by value because the coroutine needs
// them after the caller has returned.
QCoro::Task<bool> DepoIslemleriNotifier::write(QCoro::Task<core::RestResult> call, QString success,
                                               QString failurePrefix)
{
    // The notifier belongs to the page and can be destroyed while the call is under way. The check
    // after the await must come before any member is touched; the server's answer is still
    // returned.
    QPointer<DepoIslemleriNotifier> self = this;
    setLoadingStatus(true);
    const core::RestResult result = co_await dpGuarded(std::move(call));
    if (!self)
        co_return result.success;
    // Cleared on every finished write, so the dialog cannot show the reason of an earlier refusal.
    m_lastWriteError.clear();
    if (result.success) {
        message(success, std::nullopt);
    } else {
        // The prefix and the server's message are simply joined: a refused add with the message
        // "X" gives "Depo Eklenirken Hata: X". Without a message only the prefix remains.
        m_lastWriteError = failurePrefix + result.message.value_or(QString());
        message(m_lastWriteError, dpRed());
    }
    setLoadingStatus(false);
    // The list is reloaded after a refused write as well. Callers get their answer only once this
    // load has ended, so the dialog shows its progress until then. A failing reload does not
    // change the returned value, which speaks for the write alone.
    co_await loadDepolar();
    co_return result.success;
}

// Not a coroutine itself: it picks the replaced call or the API and hands the task to `write()`,
// whose task it returns. The fallback takes its arguments by value, so they live in its own frame
// while the request runs.
QCoro::Task<bool> DepoIslemleriNotifier::addDepo(QString branch, QString name)
{
    QCoro::Task<core::RestResult> call =
        m_calls.add ? m_calls.add(branch, name)
                    : [](QString branch, QString name) -> QCoro::Task<core::RestResult> {
        DepoIslemleriApi api;
        co_return co_await api.addDepo(std::move(branch), std::move(name));
    }(branch, name);
    return write(std::move(call), QStringLiteral("Depo Eklendi"),
                 QStringLiteral("Depo Eklenirken Hata: "));
}

// Sends the branch and the name together, whichever of them was changed; the id tells which
// warehouse is meant.
QCoro::Task<bool> DepoIslemleriNotifier::updateDepo(QString branch, QString id, QString name)
{
    QCoro::Task<core::RestResult> call =
        m_calls.update
            ? m_calls.update(branch, id, name)
            : [](QString branch, QString id, QString name) -> QCoro::Task<core::RestResult> {
        DepoIslemleriApi api;
        co_return co_await api.updateDepo(std::move(branch), std::move(id), std::move(name));
    }(branch, id, name);
    return write(std::move(call), QStringLiteral("Depo Güncellendi"),
                 QStringLiteral("Depo Güncellenirken Hata: "));
}

// Asks nothing back: the confirmation is the page's part, in `showDeleteDialog`.
QCoro::Task<bool> DepoIslemleriNotifier::deleteDepo(QString id)
{
    QCoro::Task<core::RestResult> call =
        m_calls.remove ? m_calls.remove(id) : [](QString id) -> QCoro::Task<core::RestResult> {
        DepoIslemleriApi api;
        co_return co_await api.deleteDepo(std::move(id));
    }(id);
    return write(std::move(call), QStringLiteral("Depo Silindi"),
                 QStringLiteral("Depo Silinirken Hata: "));
}

// ---- dialog -----------------------------------------------------------------------------------

DepoDialog::DepoDialog(QWidget *window, DepoIslemleriNotifier *notifier,
                       QList<core::ServerRecord> branches, std::optional<QJsonObject> depo)
    : core::OverlayDialog(window, true)
    , m_notifier(notifier)
    , m_depo(std::move(depo))
{
    setObjectName(QStringLiteral("depoDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // A given row means editing and fills in its name; without one the dialog adds a warehouse.
    // `save()` makes the same distinction on `m_depo`.
    m_name = new widget::TextController(m_depo ? dpText(*m_depo, "depoAdi") : QString(), this);
    if (m_depo && m_depo->contains(QLatin1String("branchId")))
        m_selectedBranch = dpText(*m_depo, "branchId");

    auto *column = new QVBoxLayout;
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(0);
    m_title = widget::textLabel(
        Lang::txt(m_depo ? QStringLiteral("depo_duzenle") : QStringLiteral("depo_ekle")), 18, true,
        colors.onSurface, card());
    m_title->setObjectName(QStringLiteral("depoDialogTitle"));
    m_title->setAlignment(widget::lineStart());
    column->addWidget(m_title);
    column->addSpacing(16);

    // Stands in the column directly above the form and starts hidden; `setSaving` shows one of the
    // two at a time.
    m_progress = widget::loadingPanel(QString(), card());
    m_progress->setFixedHeight(80);
    m_progress->hide();
    column->addWidget(m_progress);

    m_form = new QWidget(card());
    m_form->setFixedWidth(300);
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(4);
    auto *branchCaption =
        widget::textLabel(Lang::txt(QStringLiteral("sube")), 13, false,
                          widget::style::withOpacity(colors.onSurface, 0.75), m_form);
    branchCaption->setAlignment(widget::lineStart());
    form->addWidget(branchCaption);
    QList<widget::SDropDownModel> choices;
    for (const core::ServerRecord &branch : branches)
        choices.append({branch.objectId(), branch.get(QStringLiteral("branchName")).toString()});
    widget::SDropDownOptions dropOptions;
    dropOptions.isExpanded = true;
    dropOptions.emptyLabel = Lang::txt(QStringLiteral("sube_secin"));
    // The callbacks below are held by other widgets and can start coroutines, so they reach the
    // dialog through a guarded pointer.
    QPointer<DepoDialog> self = this;
    m_branch = new widget::SDropDown(
        choices,
        [self](std::optional<widget::SDropDownModel> entry) {
            if (self)
                self->selectBranch(entry ? std::optional<QString>(entry->objectId) : std::nullopt);
        },
        m_selectedBranch ? QVariant(*m_selectedBranch) : QVariant(), dropOptions, m_form);
    m_branch->setObjectName(QStringLiteral("depoBranch"));
    form->addWidget(m_branch);
    form->addSpacing(12);
    widget::STextInput::Options nameOptions;
    nameOptions.autoFocus = true;
    nameOptions.hintText = QStringLiteral("depo_adi_girin");
    // Submitting the name field takes the same way as the save button. Doing both in quick
    // succession sends one write, since `save()` returns at once while one is running.
    nameOptions.onSubmit = [self](const QString &) {
        if (self)
            core::fireAndForget(self->save(), "warehouse save");
    };
    m_nameInput = new widget::STextInput(m_name, nameOptions, m_form);
    m_nameInput->setObjectName(QStringLiteral("depoNameInput"));
    form->addWidget(m_nameInput);
    form->addSpacing(8);
    m_formError = widget::textLabel(QString(), 13, false, dpRed(), m_form);
    m_formError->setObjectName(QStringLiteral("depoFormError"));
    m_formError->setAlignment(widget::lineStart());
    m_formError->setWordWrap(true);
    m_formError->hide();
    form->addWidget(m_formError);
    column->addWidget(m_form);
    column->addSpacing(14);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")), QColor(0xee, 0xee, 0xee),
                                  QColor(0x42, 0x42, 0x42), card());
    m_cancel->setObjectName(QStringLiteral("depoCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_save = widget::flatButton(Lang::txt(QStringLiteral("kaydet")), colors.primary,
                                colors.onPrimary, card());
    m_save->setObjectName(QStringLiteral("depoSave"));
    connect(m_save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(save(), "warehouse save"); });
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

void DepoDialog::selectBranch(const std::optional<QString> &branchId)
{
    // An entry with an empty id counts as no branch. `save()` therefore refuses it with the same
    // test it uses when nothing was chosen.
    m_selectedBranch = branchId && !branchId->isEmpty() ? branchId : std::nullopt;
    // Writes the choice back to the drop-down, so a branch set from code is displayed as well and
    // field and member stay alike.
    m_branch->setSelected(m_selectedBranch ? QVariant(*m_selectedBranch) : QVariant());
}

void DepoDialog::setSaving(bool saving)
{
    m_saving = saving;
    // While the write runs the dialog is only its progress indicator, without buttons.
    m_form->setVisible(!saving);
    m_progress->setVisible(saving);
    m_save->setVisible(!saving);
    m_cancel->setVisible(!saving);
    // Last, because the card is fitted to what is visible now: the form and its buttons or only
    // the progress panel.
    fitCard(false);
}

// Checks the input, sends the write and closes the dialog only when the server accepted it. Runs
// as a coroutine, so the dialog may disappear in the middle.
QCoro::Task<> DepoDialog::save()
{
    if (m_saving || !m_notifier)
        co_return;
    // Spaces at both ends are cut before the check and the sending: "  Ana Depo " goes out as "Ana
    // Depo", and a name of spaces alone is refused as empty.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty() || !m_selectedBranch) {
        m_formError->setText(Lang::txt(QStringLiteral("sube_ve_depo_giriniz")));
        m_formError->show();
        fitCard(false);
        co_return;
    }
    QPointer<DepoDialog> self = this;
    // Kept in a local so that starting the write does not depend on a member of the dialog; after
    // the wait `m_notifier` is tested again.
    DepoIslemleriNotifier *notifier = m_notifier;
    m_formError->hide();
    setSaving(true);
    const QString branch = *m_selectedBranch;
    bool accepted = false;
    if (m_depo) {
        QCoro::Task<bool> sent = notifier->updateDepo(branch, dpText(*m_depo, "objectId"), name);
        accepted = co_await std::move(sent);
    } else {
        QCoro::Task<bool> sent = notifier->addDepo(branch, name);
        accepted = co_await std::move(sent);
    }
    // Tested before the first member is used again. The write itself is not undone by a dialog
    // that has gone.
    if (!self)
        co_return;
    // Brings the form back first, so that on a refusal its error line is visible together with the
    // entries.
    setSaving(false);
    if (accepted) {
        closeWith(true);
        co_return;
    }
    // Refused: the branch and the name stay as chosen; the notifier has told why, and so does
    // the form.
    m_formError->setText(m_notifier ? m_notifier->lastWriteError() : QString());
    m_formError->show();
    fitCard(false);
}

// ---- card -------------------------------------------------------------------------------------

DepoCard::DepoCard(const QJsonObject &row, bool editable, QWidget *parent)
    : QWidget(parent)
    , m_row(row)
{
    setObjectName(QStringLiteral("depoCard"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *content = new QWidget;
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(4, 4, 4, 4);
    line->setSpacing(14);
    auto *icon = widget::iconLabel(QStringLiteral("inventory"), colors.primary, 28, content);
    // Half of the 60 pixels is the 30 pixel radius of the style below, which makes the tinted box
    // a circle; change both together.
    icon->setFixedSize(60, 60);
    // The colour is written with its alpha (#AARRGGBB). The plain name of a QColor leaves the
    // alpha out and would give a solid disc.
    icon->setStyleSheet(
        QStringLiteral("background:%1;border-radius:30px;")
            .arg(widget::style::withOpacity(colors.primary, 0.1).name(QColor::HexArgb)));
    line->addWidget(icon);
    auto *info = new QVBoxLayout;
    info->setSpacing(6);
    m_name = widget::textLabel(dpText(row, "depoAdi"), 16, true, colors.primary, content);
    m_name->setObjectName(QStringLiteral("depoName"));
    m_name->setAlignment(widget::lineStart());
    m_name->setWordWrap(true);
    info->addWidget(m_name);
    // A row without a branch name gets no badge at all, not an empty box.
    const QString branch = dpText(row, "subeadi");
    if (!branch.isEmpty()) {
        m_badge = new QLabel(branch, content);
        m_badge->setObjectName(QStringLiteral("depoBranchBadge"));
        m_badge->setStyleSheet(QStringLiteral("QLabel{color:#1b5e20;background:#e8f5e9;border:1px "
                                              "solid #66bb6a;border-radius:6px;padding:2px 8px;"
                                              "font-size:12px;}"));
        auto *badgeRow = new QHBoxLayout;
        badgeRow->addWidget(m_badge);
        // The stretch takes the remaining width, so the badge is only as wide as its text.
        badgeRow->addStretch(1);
        info->addLayout(badgeRow);
    }
    line->addLayout(info, 1);
    // Without the right the buttons are not created, so `m_edit` and `m_delete` are not set here.
    if (editable) {
        QPointer<DepoCard> self = this;
        const widget::CardActions actions = widget::cardActionButtons(
            content,
            [self] {
                // Emits the complete row: the page needs the id, the name and the branch to fill
                // the dialog, and keeps no link to the card.
                if (self)
                    emit self->editRequested(self->m_row);
            },
            [self] {
                if (self)
                    emit self->deleteRequested(self->m_row);
            });
        actions.edit->setObjectName(QStringLiteral("depoEdit"));
        actions.edit->setToolTip(Lang::txt(QStringLiteral("duzenle")));
        actions.remove->setObjectName(QStringLiteral("depoDelete"));
        actions.remove->setToolTip(Lang::txt(QStringLiteral("sil")));
        line->addWidget(actions.edit);
        line->addSpacing(8);
        line->addWidget(actions.remove);
        m_edit = actions.edit;
        m_delete = actions.remove;
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new widget::SPrimaryContainer(content, {}, this));
}

// ---- page -------------------------------------------------------------------------------------

DepoIslemleriPage::DepoIslemleriPage(DepoIslemleriNotifier *notifier,
                                     widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier ? notifier : new DepoIslemleriNotifier)
    , m_branches(branches)
{
    // The page takes over a notifier passed in as well, and deletes it as its child. The caller
    // must not delete it or share it with a page that lives longer.
    m_notifier->setParent(this);
    setObjectName(QStringLiteral("depoIslemleriPage"));
    // The branches come from the argument, else from the window, else from a notifier the page
    // creates and loads itself.
    if (!m_branches)
        m_branches = branchState();
    if (!m_branches) {
        // No window branch state (a page opened on its own): the club's whole list.
        auto *own = new widget::BranchNotifier(this);
        m_branches = own;
        // The pointer is passed as a parameter and not captured, so it lies in the coroutine's
        // frame and outlasts the temporary lambda.
        core::fireAndForget(
            [](QPointer<widget::BranchNotifier> own) -> QCoro::Task<> {
                if (own)
                    co_await own->loadBranches();
            }(own),
            "warehouse page branches");
    }
    // `yetkiHatasi` reports a missing right, hence the negation. It is asked once, here: a right
    // that changes later does not affect a page already open.
    m_canEdit =
        !core::AccountService::yetkiHatasi(QString(kModuleName), QString(perm::depoDuzenleme));
    const tmpl::ColorScheme &colors = tmpl::getColors();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    core::PageAppBarOptions bar;
    bar.showBack = true;
    bar.backTitle = Lang::txt(QStringLiteral("depolar"));
    bar.backWidth = 180;
    bar.position = core::AppBarPosition::center;
    if (m_canEdit) {
        widget::SButton::Options add;
        add.icon = new widget::IconView(widget::Icons::add, 22, colors.onPrimary);
        add.height = 40;
        add.width = 160;
        QPointer<DepoIslemleriPage> self = this;
        add.onTab = [self] {
            if (self)
                core::fireAndForget(self->showDepoDialog(std::nullopt), "warehouse add");
        };
        auto *button = new widget::SButton(Lang::txt(QStringLiteral("depo_ekle")), add);
        button->setObjectName(QStringLiteral("depoAdd"));
        bar.rightWidget = button;
        bar.framedRight = true;
        m_add = button;
    }
    m_appBar = new core::PageAppBar(std::move(bar), this);
    column->addWidget(m_appBar);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("depoProgress"));
    // Equal minimum and maximum make Qt show a busy bar without a percentage, as the length of a
    // request is unknown.
    m_progressBar->setRange(0, 0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(4);
    column->addWidget(m_progressBar);

    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("depoList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 14, 16, 24);
    auto *box = new QWidget(holder);
    box->setMaximumWidth(dpContentWidth);
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(10);
    // The cards have a column of their own inside the box. Cards appended on a rebuild thus stay
    // above the stretch that pushes them to the top.
    m_cardColumn = new QVBoxLayout;
    m_cardColumn->setContentsMargins(0, 0, 0, 0);
    m_cardColumn->setSpacing(10);
    boxColumn->addLayout(m_cardColumn);
    boxColumn->addStretch(1);
    centre->addWidget(box, 1);
    scroll->setWidget(holder);
    m_list = scroll;
    m_stack->addWidget(m_list);

    auto *emptyHolder = new QWidget(m_stack);
    auto *emptyCentre = new QVBoxLayout(emptyHolder);
    auto *emptyBody = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyBody);
    emptyColumn->setContentsMargins(24, 28, 24, 28);
    emptyColumn->addWidget(widget::iconLabel(
        QStringLiteral("work"), widget::style::withOpacity(colors.onSurface, 0.3), 64, emptyBody));
    auto *emptyText =
        widget::textLabel(Lang::txt(QStringLiteral("depo_bulunamadi")), 16, false,
                          widget::style::withOpacity(colors.onSurface, 0.7), emptyBody);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setWordWrap(true);
    emptyColumn->addWidget(emptyText);
    auto *emptyPanel = new widget::SContentPrimaryContainer(emptyBody, {}, emptyHolder);
    // One part of the free height goes above the panel and two below, so it sits over the middle:
    // of 300 free pixels, 100 are above and 200 below.
    emptyCentre->addStretch(1);
    emptyCentre->addWidget(emptyPanel, 0, Qt::AlignHCenter);
    emptyCentre->addStretch(2);
    m_empty = emptyHolder;
    m_empty->setObjectName(QStringLiteral("depoEmpty"));
    m_stack->addWidget(m_empty);

    m_error = new QWidget(m_stack);
    m_error->setObjectName(QStringLiteral("depoError"));
    m_errorColumn = new QVBoxLayout(m_error);
    m_errorColumn->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_error);

    QPointer<DepoIslemleriPage> self = this;
    m_notifier->setMessageCallback([self](const QString &text, std::optional<QColor> color) {
        if (self)
            self->showSnackbar(text, std::move(color));
    });
    connect(m_notifier, &core::ChangeNotifier::changed, this, &DepoIslemleriPage::rebuild);
    // Shows the right panel at once, also for a notifier that was passed in with rows already
    // loaded.
    rebuild();
}

DepoIslemleriPage::~DepoIslemleriPage()
{
    // The notifier is a child and is destroyed only after this body, by the base class. Until then
    // it must not call back into a page that is being taken apart.
    m_notifier->setMessageCallback({});
}

// Loads the list, at first and again for the retry button. Replacement calls have to be set on the
// notifier before this to serve the first load.
void DepoIslemleriPage::start()
{
    core::fireAndForget(m_notifier->loadDepolar(), "warehouse list");
}

QWidget *DepoIslemleriPage::shownPanel() const
{
    return m_stack->currentWidget();
}

// Read when a dialog opens, so branches that arrive later appear in the next dialog and not in one
// already open. Empty while no branches are loaded.
QList<core::ServerRecord> DepoIslemleriPage::branchList() const
{
    return m_branches ? m_branches->tesisler() : QList<core::ServerRecord>();
}

void DepoIslemleriPage::showSnackbar(const QString &text, std::optional<QColor> color)
{
    // A page that is hidden, or lies in a hidden parent, shows no message, and the text is not
    // kept for later.
    if (!isVisible())
        return;
    widget::ToastLayer::of(this)->show(text, color.value_or(tmpl::getColors().primary), dpSnackMs);
}

// Derives the visible panel from the notifier alone, in this order: a failure when nothing is
// loading, the empty state when nothing is loading and there are no rows, otherwise the list.
void DepoIslemleriPage::rebuild()
{
    const bool loading = m_notifier->isLoading();
    m_progressBar->setVisible(loading);
    if (!loading && m_notifier->loadFailure()) {
        rebuildError();
        m_stack->setCurrentWidget(m_error);
        return;
    }
    rebuildCards();
    // While a load runs the list area stays (empty or with the cards), never the empty state.
    m_stack->setCurrentWidget(m_notifier->depolarList().isEmpty() && !loading ? m_empty : m_list);
}

// Needs a stored failure, which `rebuild()` has checked before calling.
void DepoIslemleriPage::rebuildError()
{
    if (m_errorView) {
        // deleteLater removes the old view only when control is back in the event loop; hidden
        // now, it does not stand beside the new one until then.
        m_errorView->hide();
        m_errorView->deleteLater();
    }
    QPointer<DepoIslemleriPage> self = this;
    auto *retry = shell::retryButton([self] {
        if (self)
            self->start();
    });
    retry->setObjectName(QStringLiteral("depoRetry"));
    auto *view = new shell::ApiErrorWidget(*m_notifier->loadFailure(), retry, m_error);
    m_errorColumn->addWidget(view);
    m_errorView = view;
    m_retry = retry;
}

// Replaces all cards on every change instead of comparing rows, so a pointer to a card is good
// only until the next change.
void DepoIslemleriPage::rebuildCards()
{
    qDeleteAll(m_cards);
    m_cards.clear();
    QPointer<DepoIslemleriPage> self = this;
    for (const QJsonObject &row : m_notifier->depolarList()) {
        // Created without a parent; adding it to the column below gives it one.
        auto *card = new DepoCard(row, m_canEdit);
        connect(card, &DepoCard::editRequested, this, [self](const QJsonObject &chosen) {
            if (self)
                core::fireAndForget(self->showDepoDialog(chosen), "warehouse edit");
        });
        connect(card, &DepoCard::deleteRequested, this, [self](const QJsonObject &chosen) {
            if (self)
                core::fireAndForget(self->showDeleteDialog(chosen), "warehouse delete");
        });
        m_cardColumn->addWidget(card);
        m_cards.append(card);
    }
}

QCoro::Task<> DepoIslemleriPage::showDepoDialog(std::optional<QJsonObject> row)
{
    if (!m_canEdit)
        co_return;
    // The dialog belongs to the window and can be destroyed with it during the wait, hence the
    // guarded pointer. The branch list is a snapshot taken now.
    QPointer<DepoDialog> dialog =
        new DepoDialog(window(), m_notifier, branchList(), std::move(row));
    dialog->open();
    // The answer is not used: when a save has closed the dialog, the notifier has already reported
    // it and reloaded the list.
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

// Takes the row by value, because the card that sent it can be deleted by a reload while the
// question is open.
QCoro::Task<> DepoIslemleriPage::showDeleteDialog(QJsonObject row)
{
    if (!m_canEdit)
        co_return;
    QPointer<DepoIslemleriPage> self = this;
    const QString id = dpText(row, "objectId");
    QPointer<widget::ConfirmDialog> dialog =
        new widget::ConfirmDialog(window(), Lang::txt(QStringLiteral("depo_silinecek")),
                                  QStringLiteral("\"%1\" ").arg(dpText(row, "depoAdi")) +
                                      Lang::txt(QStringLiteral("silinecek_onay")),
                                  true);
    dialog->setObjectName(QStringLiteral("depoDeleteConfirm"));
    dialog->cancelButton()->setText(Lang::txt(QStringLiteral("iptal")));
    dialog->confirmButton()->setText(Lang::txt(QStringLiteral("sil")));
    dialog->open();
    const int answer = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    // Any ending other than the confirm button leaves the warehouse alone. The page is tested too,
    // since the notifier is reached through it.
    if (!self || answer != QDialog::Accepted)
        co_return;
    // The question has closed; the delete, its message and the reload follow by themselves.
    core::fireAndForget(
        [](QPointer<DepoIslemleriNotifier> notifier, QString id) -> QCoro::Task<> {
            // The result is ignored here because `write()` has already told the user and reloaded
            // the list.
            if (notifier)
                co_await notifier->deleteDepo(std::move(id));
        }(self->m_notifier, id),
        "warehouse delete");
}

// Returns a page without a parent, already loading; whoever places it takes it over.
QWidget *createDepoIslemleriPage()
{
    auto *page = new DepoIslemleriPage;
    page->start();
    return page;
}

} // namespace stock
