/*
 * Builds the form that creates a payment link and shows the resulting address. Choosing a member
 * starts prepare(), which fetches that member's POS accounts; choosing an account reveals the
 * details, and create() sends them. What is visible follows from m_member and m_pos, so code that
 * changes either must call refresh() afterwards. The stack switches between the form and a busy
 * page, and isBusy() reads the state from it. Server calls are coroutines and the page may be
 * destroyed while one is pending, so work resumes through a QPointer that is checked first.
 */
#include "module/sanalPos/view/link/odeme_link_olustur.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/sanalPos/public/sanal_pos_pages.h"
#include "module/sanalPos/view/form_parts.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/theme/s_alert.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/display_components.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/form_pages.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace sanalPos {

using core::Lang;

namespace {} // namespace

// The two server lambdas share one SanalPosLinkApi through the shared_ptr, so it lives as long as
// a copy of either lambda does.
LinkOlusturCalls linkOlusturCalls()
{
    auto api = std::make_shared<SanalPosLinkApi>();
    LinkOlusturCalls calls;
    calls.hazirlik = [api](QString id) { return api->hazirlik(std::move(id)); };
    calls.olustur = [api](core::OrderedJsonObject body, QString key) {
        // The key is set on the api object, not passed to linkOlustur(), so this has to come
        // before the request is started.
        api->setIdempotencyKey(std::move(key));
        return api->linkOlustur(std::move(body));
    };
    // The lambda captures nothing: the address is a parameter, which the coroutine frame keeps
    // while the dialog is open.
    calls.showAddress = [](QWidget *context, QString address) -> QCoro::Task<> {
        core::DialogOptions options;
        options.title = Lang::txt(QStringLiteral("odeme_linki"));
        QCoro::Task<QVariant> shown = core::Manager::openDialog(
            [address](core::Context, core::DialogRefresh) { return linkAdresiBody(address); },
            context, options);
        co_await std::move(shown);
    };
    return calls;
}

QWidget *linkAdresiBody(const QString &address)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("odemeLinkiAdresi"));
    auto *column = new QVBoxLayout(body);
    // Without an address there is nothing to copy or open, so the body ends at the warning and
    // neither button is made.
    if (address.isEmpty()) {
        column->addWidget(new tmpl::SAlert(Lang::txt(QStringLiteral("odeme_linki_adresi_yok")),
                                           tmpl::AlertType::warning));
        return body;
    }
    auto *text = new QLabel(address, body);
    text->setObjectName(QStringLiteral("odemeLinkiAdresiMetni"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setWordWrap(true);
    column->addWidget(new widget::SInputContainer(text));
    auto *row = new QHBoxLayout;
    auto *copy = new QPushButton(QStringLiteral("Kopyala"), body);
    copy->setObjectName(QStringLiteral("odemeLinkiKopyala"));
    // Qt drops both connections when their context object, body, is destroyed, so the captured
    // pointer is not used after that. The address is captured by value because the reference may
    // end once this function returns.
    QObject::connect(copy, &QPushButton::clicked, body,
                     [body, address] { widget::Template::copy(body, address); });
    auto *open = new QPushButton(QStringLiteral("Aç"), body);
    open->setObjectName(QStringLiteral("odemeLinkiAc"));
    // Only http and https addresses are handed over.
    QObject::connect(open, &QPushButton::clicked, body,
                     [address] { widget::UrlLauncher::open(QUrl(address)); });
    row->addWidget(copy, 1);
    row->addWidget(open, 1);
    column->addLayout(row);
    return body;
}

OdemeLinkOlustur::OdemeLinkOlustur(LinkOlusturCalls calls, QWidget *parent)
    : QWidget(parent)
    , m_calls(std::move(calls))
    , m_sonGun(QDate::currentDate())
    , m_amount(new widget::TextController(QString(), this))
    , m_name(new widget::TextController(QString(), this))
    , m_description(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("odemeLinkOlustur"));
    const widget::FormPages pages = widget::formPages(this, QStringLiteral("odemeLinkBusy"));
    m_stack = pages.stack;
    m_busy = pages.busy;

    const widget::FormColumn body = widget::formColumn(QString(), 0, 10);
    QScrollArea *scroll = body.scroll;
    QVBoxLayout *column = body.column;
    // The callbacks below hold this QPointer instead of a bare this; it turns null when the page
    // is destroyed, and a late callback then does nothing.
    const QPointer<OdemeLinkOlustur> self(this);

    // The member: the search, or the chosen member with its clear button.
    QWidget *search =
        memberSearch(QStringLiteral("odemeLinkMusteriSec"), [self](const core::ServerRecord &m) {
            if (self)
                self->chooseMember(m);
        });
    m_search = new widget::SContentPrimaryContainer(search);
    column->addWidget(m_search);
    m_chosen = new QWidget;
    auto *chosenRow = new QHBoxLayout(m_chosen);
    QPushButton *clear =
        memberClearButton(QStringLiteral("odemeLinkMusteriTemizle"), m_chosen, [self] {
            if (self)
                self->clearMember();
        });
    m_memberName = new QLabel(m_chosen);
    m_memberName->setObjectName(QStringLiteral("odemeLinkMusteri"));
    // The holder stays in the row while refresh() swaps the avatar inside it; 44 by 44 leaves room
    // for the 40 by 40 picture.
    m_avatarHolder = new QWidget(m_chosen);
    m_avatarHolder->setFixedSize(44, 44);
    (new QVBoxLayout(m_avatarHolder))->setContentsMargins(0, 0, 0, 0);
    chosenRow->addWidget(clear);
    chosenRow->addWidget(m_avatarHolder);
    chosenRow->addWidget(m_memberName, 1);
    column->addWidget(m_chosen);

    m_posBox = posDropDown(QStringLiteral("odemeLinkSanalPos"),
                           [self](std::optional<core::ServerRecord> pos) {
                               if (self)
                                   self->choosePos(std::move(pos));
                           });
    m_posGroup = titledInput(m_posBox, QStringLiteral("sanal_pos"), false);
    column->addWidget(m_posGroup);
    m_posWarning =
        new tmpl::SAlert(Lang::txt(QStringLiteral("sanal_pos_secin")), tmpl::AlertType::warning);
    column->addWidget(m_posWarning);

    m_details = new QWidget;
    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    auto *amount = new widget::STextInput(m_amount);
    amount->setObjectName(QStringLiteral("odemeLinkTutar"));
    details->addWidget(titledInput(amount, QStringLiteral("tutar"), true));
    m_amountError = new QLabel(m_details);
    m_amountError->setObjectName(QStringLiteral("odemeLinkTutarHata"));
    m_amountError->setStyleSheet(QStringLiteral("color: #e53935;"));
    m_amountError->hide();
    details->addWidget(m_amountError);
    auto *name = new widget::STextInput(m_name);
    name->setObjectName(QStringLiteral("odemeLinkCekimAdi"));
    details->addWidget(titledInput(name, QStringLiteral("extrede_gozukecek_cekim_adi"), true));
    widget::SDateInput::Options dateOptions;
    dateOptions.type = QStringLiteral("date");
    dateOptions.initalizedValue = QDateTime(m_sonGun, QTime(0, 0));
    dateOptions.firstDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    // 604800 seconds are 7 x 86400, so a form opened on the 10th offers days up to the 17th.
    dateOptions.lastDate = QDateTime::currentDateTime().addSecs(604800);
    auto *date = new widget::SDateInput(
        [self](QDateTime picked) {
            if (self)
                self->chooseDay(picked.date());
        },
        dateOptions);
    date->setObjectName(QStringLiteral("odemeLinkSonGun"));
    details->addWidget(titledInput(date, QStringLiteral("son_gecerlilik_tarihi"), true));
    auto *description = new widget::STextInput(m_description, {.minLine = 5, .maxLine = 5});
    description->setObjectName(QStringLiteral("odemeLinkAciklama"));
    details->addWidget(titledInput(description, QStringLiteral("aciklama"), false));
    auto *parcali = new widget::SCheckbox(
        [self](bool on) {
            if (self)
                self->m_parcali = on;
        },
        false);
    parcali->setObjectName(QStringLiteral("odemeLinkParcali"));
    details->addWidget(titledInput(parcali, QStringLiteral("parcali_odeme"), false));
    auto *taksit = new widget::SCheckbox(
        [self](bool on) {
            if (self)
                self->m_taksit = on;
        },
        false);
    taksit->setObjectName(QStringLiteral("odemeLinkTaksit"));
    details->addWidget(titledInput(taksit, QStringLiteral("taksit_yapabilir"), false));
    auto *button =
        new widget::SButton(Lang::txt(QStringLiteral("link_olustur")),
                            {.onTab =
                                 [self] {
                                     if (self)
                                         core::fireAndForget(self->create(), "payment link create");
                                 },
                             .width = widget::SButton::fill});
    button->setObjectName(QStringLiteral("odemeLinkOlusturButton"));
    details->addWidget(button);
    column->addWidget(m_details);
    column->addStretch(1);
    m_form = scroll;
    m_stack->addWidget(m_form);
    m_stack->setCurrentWidget(m_form);
    // Sets the starting state, with the search alone showing. It touches the widgets made above,
    // so it has to come after them.
    refresh();
}

// No separate flag is kept: prepare() and create() put up the busy page before they wait, and that
// page being current is the state.
bool OdemeLinkOlustur::isBusy() const
{
    return m_stack->currentWidget() == m_busy;
}

// isHidden() reads the label's own flag, where isVisible() would also be false while a parent is
// not shown. A refusal is thus reported even when the page is not on screen.
QString OdemeLinkOlustur::amountError() const
{
    return m_amountError->isHidden() ? QString() : m_amountError->text();
}

// Without a member only the search shows; with a member but no account, the member row, the
// dropdown and the warning; with both, the details take the warning's place. Inputs are hidden,
// not destroyed, so typed text survives a change of member or account.
void OdemeLinkOlustur::refresh()
{
    m_search->setVisible(!m_member);
    m_chosen->setVisible(m_member.has_value());
    // clearMember() leaves m_avatarFor alone, so choosing A, clearing and choosing A again keeps
    // the picture, while A and then B replaces it.
    if (m_member && m_avatarFor != m_member->objectId()) {
        // Another member: the picture is made anew (the old one goes on the next turn).
        m_avatarFor = m_member->objectId();
        // takeAt() returns null for the first member, when the layout is still empty. Later it
        // hands over the layout item, which has to be deleted here; the widget is not deleted with
        // it and needs its own call.
        if (QLayoutItem *old = m_avatarHolder->layout()->takeAt(0)) {
            old->widget()->deleteLater();
            delete old;
        }
        auto *avatar = new widget::SAvatar(m_member->get(QStringLiteral("avatarUrl")).toString(),
                                           m_member->get(QStringLiteral("uname")).toString(),
                                           m_member->get(QStringLiteral("isWoman")).toBool(), 40,
                                           40, m_avatarHolder);
        avatar->setObjectName(QStringLiteral("odemeLinkMusteriResmi"));
        m_avatarHolder->layout()->addWidget(avatar);
    }
    if (m_member) {
        const QString gsm = m_member->get(QStringLiteral("gsmNo")).toString();
        m_memberName->setText(m_member->get(QStringLiteral("uname")).toString() +
                              (gsm.isEmpty() ? QString() : u'\n' + gsm));
    }
    m_posGroup->setVisible(m_member.has_value());
    m_posWarning->setVisible(m_member && !m_pos);
    m_details->setVisible(m_member && m_pos);
}

// The old member's accounts are dropped before new ones are requested, so an account of one member
// is not sent with another. prepare() runs up to its first wait before control returns here, so
// the busy page is up at once.
void OdemeLinkOlustur::chooseMember(const core::ServerRecord &member)
{
    m_member = member;
    m_poslar.clear();
    m_pos.reset();
    refresh();
    prepare(this, member.objectId());
}

QCoro::Task<> OdemeLinkOlustur::prepare(QPointer<OdemeLinkOlustur> self, QString memberId)
{
    if (!self)
        co_return;
    self->m_stack->setCurrentWidget(self->m_busy);
    // Each request takes the next number. If A takes 1 and B then takes 2, A's reply finds 1 != 2
    // and is dropped without touching the accounts or the stack, whichever reply comes first.
    const quint64 number = ++self->m_prepares;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitCall(self, [call = self->m_calls.hazirlik, memberId] { return call(memberId); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.ownerAlive || !self || number != self->m_prepares)
        co_return;
    if (outcome.ok()) {
        const QJsonArray poslar =
            outcome.result.result.toObject().value(QStringLiteral("poslar")).toArray();
        for (const QJsonObject &pos : core::resultObjects(poslar))
            self->m_poslar.append(core::ServerRecord::fromJson(pos));
        // A single account is chosen without asking, which reveals the details right away; with
        // two or more, m_pos stays empty and the warning asks for a choice.
        if (self->m_poslar.size() == 1)
            self->m_pos = self->m_poslar.first();
    }
    self->m_posBox->rebuild(self->m_poslar, self->m_pos);
    self->m_stack->setCurrentWidget(self->m_form);
    self->refresh();
}

void OdemeLinkOlustur::clearMember()
{
    // Raising the number makes a reply still under way stale, so it cannot fill in accounts after
    // the member is gone.
    ++m_prepares;
    m_member.reset();
    m_poslar.clear();
    m_pos.reset();
    m_posBox->rebuild({}, std::nullopt);
    refresh();
}

void OdemeLinkOlustur::choosePos(std::optional<core::ServerRecord> pos)
{
    m_pos = std::move(pos);
    refresh();
}

// Stores the day as given; the limits belong to the date input.
void OdemeLinkOlustur::chooseDay(const QDate &day)
{
    m_sonGun = day;
}

// The body is built and checked before the busy page goes up, so a refused form stays on screen
// with its entries. A press during a running call is ignored.
QCoro::Task<> OdemeLinkOlustur::create()
{
    if (!m_member || !m_pos || isBusy())
        co_return;
    const auto body = linkGovdesi({.customerId = m_member->objectId(),
                                   .sanalPosId = m_pos->objectId(),
                                   .amountText = m_amount->text(),
                                   .name = m_name->text(),
                                   .aciklama = m_description->text(),
                                   .sonGun = m_sonGun,
                                   .parcaliOdeme = m_parcali,
                                   .taksitYapilabilir = m_taksit});
    // An earlier refusal is hidden before the new result is looked at, so it does not outlast a
    // corrected amount.
    m_amountError->hide();
    if (const LinkRet *ret = std::get_if<LinkRet>(&body)) {
        // An amount refusal carries text that is shown as it stands; other refusals carry a
        // language key, translated for the message dialog.
        if (ret->where == LinkRet::Where::amount) {
            m_amountError->setText(ret->text);
            m_amountError->show();
        } else {
            core::MessageDialog::show(Lang::txt(ret->text));
        }
        co_return;
    }
    // A failed attempt leaves the key set, so the next press sends the same one; a success resets
    // it, and a later create gets a new key.
    if (!m_idempotencyKey)
        m_idempotencyKey = core::ApiRequest::newIdempotencyKey();
    const QPointer<OdemeLinkOlustur> self(this);
    m_stack->setCurrentWidget(m_busy);
    // The lambda owns copies of the function, the body and the key, so it does not reach into the
    // page while the call runs.
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(
        this, [call = m_calls.olustur, sent = std::get<core::OrderedJsonObject>(body),
               key = *m_idempotencyKey] { return call(sent, key); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.ownerAlive || !self)
        co_return;
    // The form comes back on success and failure alike; after a failure its fields still hold what
    // was typed, ready for another try.
    self->m_stack->setCurrentWidget(self->m_form);
    if (!outcome.ok()) {
        core::MessageDialog::show(outcome.failureNotice());
        co_return;
    }
    self->m_idempotencyKey.reset();
    core::MessageDialog::show(Lang::txt(QStringLiteral("link_olsuturuldu")),
                              core::MessageDialogType::success);
    const QString address = linkAdresiOf(outcome.result.result.toObject());
    QCoro::Task<> shown = self->m_calls.showAddress(self, address);
    co_await std::move(shown);
    // The page may have been destroyed while the address dialog was open, so self is checked again
    // before the pop.
    if (self)
        core::Navigator::popFrom(self, true);
}

QWidget *createOdemeLinkOlustur()
{
    return new OdemeLinkOlustur;
}

} // namespace sanalPos
