/*
 * Shows the muscle groups read from the server and lets the user add, rename and delete them.
 * load() fills m_groups or m_failure, and rebuild() turns that state into widgets, so rows are
 * never edited in place. Saving through the dialog and deleting both end in reload(), which makes
 * the server's answer the source of what is shown. The work runs in coroutines that may outlive
 * their widget, so each checks a QPointer after waiting and before touching members again.
 */
#include "module/antreman/view/pages/ayar/kas_gruplari_page.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/antreman/api/antreman_api.h"
#include "page/page_shell.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/layout/retire_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace antreman {

using core::Lang;

namespace {

// `api` is a local of the coroutine, so it stays alive until the awaited request has finished.
QCoro::Task<core::RestResult> kgList()
{
    AntremanApi api;
    co_return co_await api.getKasGruplari();
}

// Takes the id by value so that the coroutine holds its own copy; a reference could dangle once
// the request suspends it.
QCoro::Task<core::RestResult> kgRemove(QString id)
{
    AntremanApi api;
    co_return co_await api.kasGrubuSil(std::move(id));
}

QProgressBar *kgProgress(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    // Equal minimum and maximum put the bar in Qt's busy mode, which shows activity without a
    // percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(3);
    return bar;
}

} // namespace

// Serves both adding and renaming: `renaming` picks the button's label, while what is sent depends
// wholly on `call`. The refusal label and the progress bar start hidden, and save() shows them
// when needed.
KasGrubuDialog::KasGrubuDialog(QWidget *window, const QString &name, bool renaming, SaveCall call)
    : core::OverlayDialog(window, true)
    , m_call(std::move(call))
    , m_renaming(renaming)
{
    setObjectName(QStringLiteral("kasGrubuDialog"));
    setCardMaximumSize(QSize(400, 300));
    card()->setMinimumWidth(320);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(10);
    column->addWidget(new QLabel(Lang::txt(QStringLiteral("kas_grubu_adi")), card()));
    m_name = new QLineEdit(name, card());
    m_name->setObjectName(QStringLiteral("kasGrubuAdi"));
    // Applies to the name handed in as well: Qt cuts a longer text to 100 characters when the
    // limit is set.
    m_name->setMaxLength(100);
    connect(m_name, &QLineEdit::returnPressed, this,
            [this] { core::fireAndForget(save(), "muscle group save"); });
    column->addWidget(m_name);
    m_refusal = new QLabel(card());
    m_refusal->setObjectName(QStringLiteral("kasGrubuRed"));
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(QStringLiteral("color:%1;").arg(tmpl::getColors().error.name()));
    m_refusal->hide();
    column->addWidget(m_refusal);
    m_progress = kgProgress(card());
    m_progress->hide();
    column->addWidget(m_progress);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_save = new QPushButton(
        tmpl::MaterialIcon::icon(QStringLiteral("save"), colors.onPrimary, 18),
        Lang::txt(renaming ? QStringLiteral("guncelle") : QStringLiteral("kaydet")), card());
    m_save->setObjectName(QStringLiteral("kasGrubuKaydet"));
    m_save->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border-radius:8px;"
                                         "padding:8px 18px;font-weight:700;}")
                              .arg(colors.primary.name(), colors.onPrimary.name()));
    connect(m_save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(save(), "muscle group save"); });
    column->addWidget(m_save, 0, Qt::AlignHCenter);
    cardLayout()->addLayout(column);
}

// Checks the name locally, then runs m_call and closes only when it succeeded. A refusal leaves
// the typed name in place and the button enabled for another try.
QCoro::Task<> KasGrubuDialog::save()
{
    // Enter in the name field reaches this method without the button, so disabling the button
    // alone would not stop a second request.
    if (m_busy)
        co_return;
    // Spaces at the ends are dropped before the check, so a name of spaces alone counts as empty
    // and sends nothing.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_refusal->setText(Lang::txt(QStringLiteral("kas_grubu_adi_bos")));
        m_refusal->show();
        co_return;
    }
    m_busy = true;
    m_save->setEnabled(false);
    m_progress->show();
    QPointer<KasGrubuDialog> self(this);
    // Call and name are copied into the lambda, so the request does not depend on members of a
    // dialog that may be gone before it ends.
    const SaveCall call = m_call;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [call, name] { return call(name); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // Nothing below may run once the dialog is destroyed; even resetting m_busy would write to
    // freed memory.
    if (!self)
        co_return;
    // Reset before the outcome is looked at, so a refused save can be repeated.
    m_busy = false;
    m_save->setEnabled(true);
    m_progress->hide();
    if (!outcome.ok()) {
        m_refusal->setText(outcome.failureNotice());
        m_refusal->show();
        co_return;
    }
    closeWith(true);
}

KasGruplariPage::KasGruplariPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kasGruplariPage"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    core::PageAppBarOptions bar;
    bar.showBack = true;
    bar.backTitle = Lang::txt(QStringLiteral("kas_gruplari"));
    bar.backWidth = 140;
    bar.position = core::AppBarPosition::center;
    auto *add =
        new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("add"), colors.onPrimary, 18),
                        Lang::txt(QStringLiteral("yeni_kas_grubu")));
    add->setObjectName(QStringLiteral("yeniKasGrubu"));
    add->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border-radius:8px;"
                                      "padding:8px 14px;font-weight:700;}")
                           .arg(colors.secondary.name(), colors.onSecondary.name()));
    connect(add, &QPushButton::clicked, this,
            [this] { core::fireAndForget(openDialog(-1), "new muscle group"); });
    bar.items.append(add);
    bar.onRefresh = [this] { reload(); };
    // The button and the refresh handler must be set before this point, because the options are
    // moved into the app bar.
    column->addWidget(new core::PageAppBar(std::move(bar), this));
    m_progress = kgProgress(this);
    m_progress->setObjectName(QStringLiteral("kasGruplariProgress"));
    column->addWidget(m_progress);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    m_rows = new QVBoxLayout(holder);
    m_rows->setContentsMargins(16, 12, 16, 12);
    m_rows->setSpacing(8);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    // Comes last because load() calls rebuild() before it first waits, and that needs m_progress
    // and m_rows to exist.
    reload();
}

KasGruplariPage::~KasGruplariPage() = default;

void KasGruplariPage::reload()
{
    core::fireAndForget(load(), "muscle groups load");
}

// Overlapping loads are told apart by the number from m_loads, and only the newest one may change
// the page. While it runs, the rows or the error of the previous load stay visible under the
// progress bar.
QCoro::Task<> KasGruplariPage::load()
{
    const quint64 request = m_loads.next();
    m_loading = true;
    rebuild();
    QPointer<KasGruplariPage> self(this);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, [] { return kgList(); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // An outdated answer leaves m_loading alone, since the newer load still needs the progress bar
    // and will switch it off itself.
    if (!self || !outcome.latest)
        co_return;
    m_loading = false;
    if (outcome.ok()) {
        m_failure.clear();
        m_groups = core::resultObjects(outcome.result.results);
    } else {
        // m_groups keeps its old content after a failure, but rebuild() shows the error in its
        // place until a load succeeds.
        m_failure = outcome.failureNotice();
    }
    rebuild();
}

// Discards all row widgets and builds them again from m_loading, m_failure and m_groups. Call it
// after changing any of these, otherwise the page keeps showing the earlier state.
void KasGruplariPage::rebuild()
{
    m_progress->setVisible(m_loading);
    // The retry button's own tap reloads, which rebuilds the rows holding it.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // takeAt() hands over only the layout item, so widget and item are disposed of separately.
        // For the closing stretch the widget is null.
        widget::retireWidget(item->widget());
        delete item;
    }
    // Both point at widgets just retired and must not outlive them; they are set again only if an
    // error is shown.
    m_errorView = nullptr;
    m_retry = nullptr;
    if (!m_failure.isEmpty()) {
        // The retry callback holds a guarded pointer, so a call after the page is gone does
        // nothing.
        QPointer<KasGruplariPage> self(this);
        auto *retry = shell::retryButton([self] {
            if (self)
                self->reload();
        });
        retry->setObjectName(QStringLiteral("kasGruplariRetry"));
        // The stored text is wrapped in a failed RestResult again because the error widget takes a
        // result rather than a string.
        auto *view = new shell::ApiErrorWidget(core::RestResult::failure(m_failure), retry);
        view->setObjectName(QStringLiteral("kasGruplariError"));
        m_rows->addWidget(view);
        m_errorView = view;
        m_retry = retry;
        m_rows->addStretch(1);
        return;
    }
    const tmpl::ColorScheme &colors = tmpl::getColors();
    for (int row = 0; row < m_groups.size(); ++row) {
        auto *card = new QWidget;
        card->setObjectName(QStringLiteral("kasGrubuSatir_") +
                            m_groups.at(row).value(QStringLiteral("objectId")).toString());
        card->setAttribute(Qt::WA_StyledBackground);
        // The selector names this one card, so the background and radius do not spread to the
        // label and buttons inside it.
        card->setStyleSheet(
            QStringLiteral("#%1{background:%2;border-radius:10px;}")
                .arg(card->objectName(), colors.primaryContainerOrPrimary().name()));
        auto *line = new QHBoxLayout(card);
        auto *name = new QLabel(m_groups.at(row).value(QStringLiteral("name")).toString());
        name->setStyleSheet(QStringLiteral("color:%1;font-weight:600;")
                                .arg(colors.onPrimaryContainerOrOnPrimary().name()));
        line->addWidget(name, 1);
        auto *edit = new QToolButton;
        edit->setObjectName(QStringLiteral("kasGrubuDuzenle"));
        edit->setAutoRaise(true);
        edit->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("edit"),
                                               colors.onPrimaryContainerOrOnPrimary(), 20));
        // The captured index fits m_groups because each load that replaces the list also rebuilds
        // the buttons right after it.
        connect(edit, &QToolButton::clicked, this,
                [this, row] { core::fireAndForget(openDialog(row), "rename muscle group"); });
        line->addWidget(edit);
        auto *remove = new QToolButton;
        remove->setObjectName(QStringLiteral("kasGrubuSil"));
        remove->setAutoRaise(true);
        remove->setIcon(
            tmpl::MaterialIcon::icon(QStringLiteral("delete"), QColor(0xf4, 0x43, 0x36), 20));
        // The local button variable `remove` hides the method of the same name, hence the explicit
        // `this->`.
        connect(remove, &QToolButton::clicked, this,
                [this, row] { core::fireAndForget(this->remove(row), "delete muscle group"); });
        line->addWidget(remove);
        m_rows->addWidget(card);
    }
    m_rows->addStretch(1);
}

// A row inside the list means renaming that group; any other value, such as -1, means adding one.
// A call made while m_dialog is set does nothing, so a double click does not stack two dialogs.
QCoro::Task<> KasGruplariPage::openDialog(int row)
{
    if (m_dialog)
        co_return;
    const bool renaming = row >= 0 && row < m_groups.size();
    // Id and name are copied before the dialog opens, because a refresh may replace m_groups while
    // it is up and the index could then mean another group.
    const QString id =
        renaming ? m_groups.at(row).value(QStringLiteral("objectId")).toString() : QString();
    const QString name =
        renaming ? m_groups.at(row).value(QStringLiteral("name")).toString() : QString();
    // Shared ownership lets the API object live as long as any copy of the save call, including
    // the copy a running request holds.
    auto api = std::make_shared<AntremanApi>();
    KasGrubuDialog::SaveCall call = [api, id, renaming](QString text) {
        return renaming ? api->kasGrubuGuncelle(id, std::move(text))
                        : api->kasGrubuEkle(std::move(text));
    };
    auto *dialog = new KasGrubuDialog(window(), name, renaming, std::move(call));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    QPointer<KasGruplariPage> self(this);
    dialog->open();
    QCoro::Task<int> finishing = widget::dialogFinished(dialog);
    co_await std::move(finishing);
    if (!self)
        co_return;
    const bool saved = dialog && dialog->value().toBool();
    if (saved) {
        m_lastNotice = renaming ? QStringLiteral("guncellendi") : QStringLiteral("grup_eklendi");
        widget::ToastOptions options;
        options.type = QStringLiteral("success");
        widget::Template::showToastAlert(this, m_lastNotice, options);
    }
    // Runs after a cancelled dialog too, so each closing brings the list up to date with the
    // server.
    reload();
}

// Asks first, then deletes, reports the outcome in a toast and loads the list again. A row outside
// the list is ignored without a question.
QCoro::Task<> KasGruplariPage::remove(int row)
{
    if (row < 0 || row >= m_groups.size())
        co_return;
    QPointer<KasGruplariPage> self(this);
    // Taken before the question is shown: the list may be reloaded while the user decides, and the
    // answer must still apply to the group that was clicked.
    const QString id = m_groups.at(row).value(QStringLiteral("objectId")).toString();
    widget::ConfirmOptions confirm;
    confirm.destructive = true;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {}, confirm);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    // Shows the progress bar over the unchanged rows. Nothing in this method switches it off
    // again; that is left to the load started at the end.
    m_loading = true;
    rebuild();
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, [id] { return kgRemove(id); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self)
        co_return;
    // Holds a fixed key after a success and the failure's own notice otherwise.
    m_lastNotice = outcome.ok() ? QStringLiteral("grup_silindi") : outcome.failureNotice();
    widget::ToastOptions options;
    options.type = outcome.ok() ? QStringLiteral("success") : QStringLiteral("alert");
    widget::Template::showToastAlert(this, m_lastNotice, options);
    // Needed after a refusal as well, both to clear m_loading and to show what the server still
    // holds.
    reload();
}

} // namespace antreman
