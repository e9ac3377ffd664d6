/*
 * Shows one member's blacklist entries in a stack: a spinner at index 0, the scrolled page with
 * the lists at index 1 and, after a failed load, an error panel added behind them. The constructor
 * builds the first two and starts load(), which fetches the entries, splits them into those in
 * force and those lifted, and has showLists() draw the cards again. add() and remove() don't edit
 * the lists themselves; after a successful request they run load(), so what is shown comes from
 * the server. The coroutines hold a QPointer to the widget and check it after a wait before
 * touching members again, since the widget can be destroyed meanwhile.
 */
#include "module/crm/view/profile/sadakat/profil_karaliste.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/crm/crm_constants.h"
#include "module/crm/model/sadakat/sadakat_rules.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "report/model/value_text.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

namespace {

QLabel *pkLabel(const QString &text, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (bold) {
        // font() hands out the label's font read-only, so the change is made on a copy and takes
        // effect only through setFont().
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QWidget *pkHeader(const QString &icon, const QString &titleKey, int count, const QColor &tint,
                  QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *h = new QHBoxLayout(header);
    h->addWidget(widget::iconLabel(icon, tint, 20, header));
    h->addWidget(pkLabel(Lang::txt(titleKey), header, true));
    auto *badge = pkLabel(QString::number(count), header, true);
    // The name is built from the key, so `aktifler` gives `aktiflerSayisi` and the counts of the
    // two headers can be found apart.
    badge->setObjectName(titleKey + QStringLiteral("Sayisi"));
    h->addWidget(badge);
    h->addStretch(1);
    return header;
}

} // namespace

// The right to change the list is read once, here. Without it the add card is not built,
// m_addButton stays null and entryCard() leaves out the delete button, so code that uses
// m_addButton has to allow for null.
ProfilKaraliste::ProfilKaraliste(core::ServerRecord member, QWidget *parent)
    : QWidget(parent)
    , m_userId(member.objectId())
    , m_canChange(
          !core::AccountService::yetkiHatasi(kModuleName, QStringLiteral("karaListeDuzenle")))
    , m_stack(new QStackedWidget(this))
    , m_reason(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("profilKaraliste"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_stack);
    m_stack->addWidget(widget::loadingPanel(QString(), m_stack));

    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Has no parent until setWidget() below hands it to the scroll area, which then owns it. It
    // stays the parent of the cards that showLists() creates later.
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    if (m_canChange) {
        auto *card = new QWidget(m_content);
        card->setObjectName(QStringLiteral("karalisteEkleKart"));
        auto *v = new QVBoxLayout(card);
        auto *title = new QHBoxLayout;
        title->addWidget(
            widget::iconLabel(QStringLiteral("gpp_maybe"), tmpl::getColors().error, 22, card));
        title->addWidget(pkLabel(Lang::txt(QStringLiteral("karalisteye_ekle")), card, true), 1);
        v->addLayout(title);
        widget::STextInputOptions options;
        options.hintText = QStringLiteral("sebep");
        options.minLine = 3;
        options.maxLine = 3;
        options.maxLength = 1000;
        auto *input = new widget::STextInput(m_reason, options, card);
        input->setObjectName(QStringLiteral("karalisteSebep"));
        v->addWidget(input);
        widget::SButton::Options button;
        button.bgColor = tmpl::getColors().error;
        const QPointer<ProfilKaraliste> self(this);
        button.onTab = [self] {
            if (self)
                core::fireAndForget(self->add(), "blacklist add");
        };
        m_addButton = new widget::SButton(Lang::txt(QStringLiteral("ekle")), button, card);
        m_addButton->setObjectName(QStringLiteral("karalisteEkle"));
        v->addWidget(m_addButton);
        column->addWidget(card);
    }
    // A layout of its own for the entries, so showLists() can empty it completely without touching
    // the add card above or the stretch below.
    m_lists = new QVBoxLayout;
    column->addLayout(m_lists);
    column->addStretch(1);
    scroll->setWidget(m_content);
    m_stack->addWidget(scroll);
    setLoading(true);
    core::fireAndForget(load(), "blacklist profile load");
}

// Index 0 is the spinner and index 1 the lists, in the order the constructor added them. When
// loading ends while m_failure is set, the stack is left alone, because load() has already brought
// the error panel to the front.
void ProfilKaraliste::setLoading(bool loading)
{
    m_loading = loading;
    if (loading)
        m_stack->setCurrentIndex(0);
    else if (!m_failure)
        m_stack->setCurrentIndex(1);
}

QCoro::Task<> ProfilKaraliste::load()
{
    QPointer<ProfilKaraliste> self = this;
    setLoading(true);
    QCoro::Task<core::RestResult> call = m_api.getProfile(m_userId);
    const core::RestResult reply = co_await std::move(call);
    if (!self)
        co_return;
    // The panel of an earlier failure goes once a new reply is here, whatever that reply says.
    // Clearing the pointer matters: setLoading(false) would otherwise not switch back to the
    // lists. deleteLater() is used because the retry button that started this load may sit inside
    // the panel.
    if (m_failure) {
        m_stack->removeWidget(m_failure);
        m_failure->deleteLater();
        m_failure = nullptr;
    }
    if (reply.success) {
        const KaraListeSplit split =
            splitKaraListe(core::ApiRequest::toParseItemsList(reply.results));
        m_inForce = split.inForce;
        m_removed = split.removed;
        showLists();
    } else {
        core::MessageDialog::show(reply);
        // The lists keep what they showed; the failure stands over them with a retry.
        m_failure = new shell::ApiErrorWidget(
            reply, widget::retryButton([this] { core::fireAndForget(load(), "blacklist retry"); }));
        // The panel must be current and m_failure set before setLoading(false) runs; with
        // m_failure still null that call would switch to the lists and hide the failure.
        m_stack->addWidget(m_failure);
        m_stack->setCurrentWidget(m_failure);
    }
    setLoading(false);
}

// The button is disabled through `busy` while the save runs. The field is emptied only after a
// successful save, so an attempt that yields no result leaves the typed reason in place for
// another try.
QCoro::Task<> ProfilKaraliste::add()
{
    QPointer<ProfilKaraliste> self = this;
    const QString reason = m_reason->text().trimmed();
    if (reason.isEmpty()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("sebebi_yazin")));
        co_return;
    }
    const core::SaveBusy busy{.set = [this](bool on) {
        if (m_addButton)
            m_addButton->setEnabled(!on);
    }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, busy, [this, reason] { return m_api.listeyeEkle(reason, m_userId); });
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!self || !saved)
        co_return;
    core::MessageDialog::show(Lang::txt(QStringLiteral("listeye_eklendi")),
                              core::MessageDialogType::success);
    m_reason->setText(QString());
    co_await load();
}

// Takes the entry by value, so it outlives the card and the m_inForce list it came from, both of
// which a reload replaces while this coroutine waits.
QCoro::Task<> ProfilKaraliste::remove(core::ServerRecord entry)
{
    QPointer<ProfilKaraliste> self = this;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {});
    // The answer is awaited first and `self` tested second; the order counts, because the widget
    // may disappear while the dialog is open.
    if (!co_await std::move(asking) || !self)
        co_return;
    setLoading(true);
    QCoro::Task<core::RestResult> call = m_api.listedenSil(entry.objectId());
    const core::RestResult reply = co_await std::move(call);
    if (!self)
        co_return;
    if (!reply.success) {
        core::MessageDialog::show(reply);
        // Nothing was reloaded, so the spinner has to be taken down here. On success load() does
        // that itself when it finishes.
        setLoading(false);
        co_return;
    }
    core::MessageDialog::show(Lang::txt(QStringLiteral("listeden_cikartildi")),
                              core::MessageDialogType::success);
    co_await load();
}

// Builds the card for one entry. One in force gets a warning icon and, with the right to change, a
// delete button; a lifted one gets a struck-through reason and a second date line from
// `removeDate`. Creator and branch lines appear only when the entry carries them.
QWidget *ProfilKaraliste::entryCard(const core::ServerRecord &entry, bool inForce)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *card = new QWidget(m_content);
    card->setObjectName(inForce ? QStringLiteral("karalisteAktif")
                                : QStringLiteral("karalistePasif"));
    auto *v = new QVBoxLayout(card);
    auto *top = new QHBoxLayout;
    top->addWidget(
        widget::iconLabel(inForce ? QStringLiteral("warning") : QStringLiteral("check_circle"),
                          inForce ? colors.error : colors.outline, 22, card));
    QLabel *reason = pkLabel(entry.get(QStringLiteral("reason")).toString(), card, true);
    if (!inForce) {
        QFont struck = reason->font();
        struck.setStrikeOut(true);
        reason->setFont(struck);
    }
    top->addWidget(reason, 1);
    if (inForce && m_canChange) {
        auto *remove = new QToolButton(card);
        remove->setObjectName(QStringLiteral("karalisteSil"));
        remove->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("delete"), colors.error));
        remove->setToolTip(Lang::txt(QStringLiteral("sil")));
        // The entry is captured by value because the lists it is read from are replaced on each
        // successful load.
        connect(remove, &QToolButton::clicked, this,
                [this, entry] { core::fireAndForget(this->remove(entry), "blacklist remove"); });
        top->addWidget(remove);
    }
    v->addLayout(top);
    v->addWidget(pkLabel(QString(QChar(0x23F1)) + u' ' +
                             report::dateTimeOrEmpty(entry.get(QStringLiteral("createdAt"))),
                         card));
    if (!inForce)
        v->addWidget(pkLabel(QString(QChar(0x2713)) + u' ' +
                                 report::dateTimeOrEmpty(entry.get(QStringLiteral("removeDate"))),
                             card));
    const QString creator = entry.get(QStringLiteral("createdusername")).toString();
    if (!creator.isEmpty())
        v->addWidget(pkLabel(creator, card));
    // Only an expanded branch object has a name to show; a plain id or a missing value adds no
    // line.
    const QJsonValue branch = entry.get(QStringLiteral("branch"));
    if (branch.isObject())
        v->addWidget(
            pkLabel(branch.toObject().value(QStringLiteral("branchName")).toString(), card));
    return card;
}

// Rebuilds the whole section from m_inForce and m_removed, so both must be assigned before the
// call. A group without entries gets no header, and the empty text appears only when both are
// empty: with 0 in force and 2 lifted, the result is one header with the count 2 and two cards.
void ProfilKaraliste::showLists()
{
    // takeAt() passes the layout item to the caller but not its widget, so each is released
    // separately. The widget goes through deleteLater(), as a handler of one of its buttons may
    // still be running.
    while (QLayoutItem *item = m_lists->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const tmpl::ColorScheme &colors = tmpl::getColors();
    if (!m_inForce.isEmpty()) {
        m_lists->addWidget(pkHeader(QStringLiteral("gpp_bad"), QStringLiteral("aktifler"),
                                    int(m_inForce.size()), colors.error, m_content));
        for (const core::ServerRecord &entry : std::as_const(m_inForce))
            m_lists->addWidget(entryCard(entry, true));
    }
    if (!m_removed.isEmpty()) {
        m_lists->addWidget(pkHeader(QStringLiteral("gpp_good"), QStringLiteral("pasifler"),
                                    int(m_removed.size()), colors.outline, m_content));
        for (const core::ServerRecord &entry : std::as_const(m_removed))
            m_lists->addWidget(entryCard(entry, false));
    }
    if (m_inForce.isEmpty() && m_removed.isEmpty()) {
        auto *empty = pkLabel(Lang::txt(QStringLiteral("karaliste_bos")), m_content);
        empty->setObjectName(QStringLiteral("karalisteBos"));
        m_lists->addWidget(empty);
    }
}

} // namespace crm
