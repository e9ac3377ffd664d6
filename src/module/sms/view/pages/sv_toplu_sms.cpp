/*
 * Runs the bulk SMS page from choosing an audience to sending. The page loads its choices behind a
 * spinner, then builds the filters, the message panel and a prepare button. Preparing turns the
 * filters and the message into a `TopluSmsFiltre` and opens a dialog, whose server reply supplies
 * the recipients and the SMS and credit figures. Body, button and coroutines of that dialog share
 * one `AliciDialogState`, so removals, the sending flag and the send key outlive each rebuild of
 * its widgets. Sending takes the numbers left in that state, asks for confirmation, and closes the
 * dialog on success or returns to the list on failure.
 */
#include "module/sms/view/pages/sv_toplu_sms.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/notification/public/bulk_filters.h"
#include "module/notification/public/recipient_list.h"
#include "module/sms/view/sms_counter_panel.h"
#include "module/sms/view/sms_pages.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sms {

using core::Lang;
using core::RestResult;
using core::ServerRecord;
using notification::filterHeading;
using notification::filterSection;

// Helpers of this file; named, as the module builds its files together in one unit.
namespace toplusms {

// The two `paketDurum` values that open a day section: this one the `azalan` section, the next one
// the `bitenGun` section.
const QString kAktif = QStringLiteral("aktif");
const QString kPasif = QStringLiteral("pasif");

QString tr(const char *key)
{
    return Lang::txt(QLatin1String(key));
}

//! A whole number of a reply, 0 when missing or not a number.
qint64 wholeOf(const QJsonValue &value)
{
    // `toInteger()` gives 0 for a number with a fraction, so 3 reads as 3 but 3.5 reads as 0.
    if (value.isDouble())
        return value.toInteger();
    bool ok = false;
    // Figures sent as text are accepted too: " 42 " reads as 42, while "42 SMS" fails to parse and
    // gives 0. Null, bool, array and object values become an empty string here and end as 0 the
    // same way.
    const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
    return ok ? parsed : 0;
}

//! The state of one recipients dialog, dropped with it: the preparation's answer, the members
//! still chosen, and the key of this prepared send, kept across its retries so that a send
//! whose answer was lost is answered, not sent, the second time.
struct AliciDialogState
{
    // The list view works on this model directly, so whoever shows it must hold the state as well;
    // `AliciView` does so with its shared pointer.
    notification::AliciListModel model;
    // SMS needed per recipient for this message, the factor behind the total to be used.
    qint64 smsCount = 0;
    qint64 creditCount = 0;
    // True from the confirmed send until its answer. It switches the body to the sending view,
    // hides the send button and turns away a second `send()`.
    bool sending = false;
    // Set only when the preparation fails, and never cleared: the dialog then shows the refusal
    // and offers no send. A failed send leaves it empty, so the list comes back.
    std::optional<QString> error;
    QString idempotencyKey = core::ApiRequest::newIdempotencyKey();
};

//! A figure with its caption, updated in place.
class Tile final : public QWidget
{
public:
    Tile(const QString &caption, const QString &iconName, const QString &objectName,
         QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(objectName);
        setAttribute(Qt::WA_StyledBackground);
        const widget::SchemeColors scheme = widget::style::scheme();
        // The `#name` selector limits the background to the tile; without it the child labels
        // would inherit the rule and paint their own rounded boxes. The object name must therefore
        // be a valid style sheet id.
        setStyleSheet(
            QStringLiteral("#%1{background:%2;border-radius:8px;}")
                .arg(objectName, scheme.primaryContainerOrPrimary().name(QColor::HexArgb)));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        auto *icon = new QLabel(this);
        icon->setPixmap(
            tmpl::MaterialIcon::pixmap(iconName, scheme.primary, 28, devicePixelRatioF()));
        row->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        m_figure = new QLabel(this);
        m_figure->setObjectName(objectName + QStringLiteral("Deger"));
        m_figure->setFont(widget::style::font(20, 700));
        // A number has no direction of its own: keep it at the start edge beside its caption.
        m_figure->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                               (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
        texts->addWidget(m_figure);
        auto *label = new QLabel(caption, this);
        label->setFont(widget::style::font(12));
        label->setWordWrap(true);
        texts->addWidget(label);
        row->addLayout(texts, 1);
    }

    void setFigure(qint64 figure) { m_figure->setText(QString::number(figure)); }

private:
    QLabel *m_figure;
};

//! The preparation's body: the four tiles over the list of recipients. The recipients and the
//! SMS to be used follow removals; the credit and the SMS per message stay as the server gave
//! them. A member without a number is marked in the list and left out of the send.
class AliciView final : public QWidget
{
public:
    explicit AliciView(std::shared_ptr<AliciDialogState> state, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_state(std::move(state))
    {
        setObjectName(QStringLiteral("topluSmsAliciListesi"));
        setMinimumWidth(640);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(10);
        auto *tiles = new QWidget(this);
        auto *grid = new widget::ResponsiveGridLayout(tiles);
        grid->setGutters(8, 8);
        m_credit = new Tile(toplusms::tr("sms_hakki"), QStringLiteral("account_balance_wallet"),
                            QStringLiteral("smsHakki"), tiles);
        m_size = new Tile(toplusms::tr("mesaj_boyutu"), QStringLiteral("sms"),
                          QStringLiteral("mesajBoyutu"), tiles);
        m_used = new Tile(toplusms::tr("kullanilacak_sms"), QStringLiteral("send"),
                          QStringLiteral("kullanilacakSms"), tiles);
        m_count = new Tile(toplusms::tr("alici_sayisi"), QStringLiteral("person"),
                           QStringLiteral("aliciSayisi"), tiles);
        for (Tile *tile : {m_credit, m_size, m_used, m_count})
            grid->addWidget(tile, {.xs = 6, .md = 3});
        column->addWidget(tiles);

        auto *delegate = new notification::AliciDelegate;
        delegate->setDetailLine(notification::AliciListModel::GsmNoRole,
                                toplusms::tr("telefon_numarasi_yok"));
        m_list = notification::recipientListView(&m_state->model, delegate,
                                                 QStringLiteral("topluSmsAlicilar"), this);
        column->addWidget(m_list, 1);

        // Removals change what will be sent, so the figures are recomputed from the model on each
        // one. The view is the receiver, so the connections end with it although the model lives
        // on in the state.
        connect(&m_state->model, &QAbstractItemModel::rowsRemoved, this, &AliciView::refresh);
        connect(&m_state->model, &QAbstractItemModel::modelReset, this, &AliciView::refresh);
        // The signals tell only of later changes; a model filled before this view was built needs
        // this first call.
        refresh();
    }

private:
    void refresh()
    {
        // Counts numbers, not rows, because the send takes the same `numbers()`. With 2 SMS per
        // message and 150 numbers the total is 300; removing one recipient who has a number makes
        // it 298.
        const qint64 recipients = m_state->model.numbers().size();
        m_credit->setFigure(m_state->creditCount);
        m_size->setFigure(m_state->smsCount);
        m_used->setFigure(m_state->smsCount * recipients);
        m_count->setFigure(recipients);
    }

    std::shared_ptr<AliciDialogState> m_state;
    Tile *m_credit;
    Tile *m_size;
    Tile *m_used;
    Tile *m_count;
    QListView *m_list;
};

// Fills the state from the server's reply, as the dialog's `onInit`. The call has no owner widget;
// the coroutine's own copy of the shared pointer keeps the state alive until the answer, even if
// the dialog is closed first.
QCoro::Task<> prepare(std::shared_ptr<AliciDialogState> state, TopluSmsFiltre filtre)
{
    auto api = std::make_shared<SvSmsApi>();
    QCoro::Task<core::CallOutcome> call =
        core::awaitCall(nullptr, [api, filtre] { return api->topluSmsGonderimHazirla(filtre); });
    const core::CallOutcome outcome = co_await std::move(call);
    if (outcome.ok()) {
        const QJsonObject result = outcome.result.result.toObject();
        state->smsCount = wholeOf(result.value(QLatin1String("smsCount")));
        state->creditCount = wholeOf(result.value(QLatin1String("creditCount")));
        state->model.setUsers(result.value(QLatin1String("users")).toArray());
        co_return;
    }
    // Kept in the state as well as shown, since the message box goes away while the dialog's body
    // goes on showing the reason in place of the list.
    state->error = outcome.failureNotice();
    core::MessageDialog::show(*state->error);
}

// Confirms, sends and reports one bulk send. Page and dialog are weak pointers because either can
// be destroyed during the two waits, so they are tested again after each wait before use.
QCoro::Task<> send(std::shared_ptr<AliciDialogState> state, QPointer<SvTopluSms> page,
                   QPointer<QWidget> dialog, core::DialogRefresh refresh)
{
    if (!page || !dialog || state->sending)
        co_return;
    // Asked with what the send takes, as the tiles show it now (after any removal).
    const qint64 recipients = state->model.numbers().size();
    widget::ConfirmOptions question =
        smsGonderimOnayi(recipients, state->smsCount * recipients, state->creditCount);
    QCoro::Task<bool> asked = widget::Template::confirmDialog(dialog, {}, std::move(question));
    const bool confirmed = co_await std::move(asked);
    // The first test no longer holds after the question: the page or dialog may have gone, or
    // another send may have started while it was open.
    if (!confirmed || !page || !dialog || state->sending)
        co_return;
    // Message and numbers are copied before the wait, so the request and the fallback count in the
    // report rest on the same list, whatever changes meanwhile.
    const QString message = page->messageController()->text().trimmed();
    const QStringList numbers = state->model.numbers();
    // The flag is set through the refresh so that the rebuilt dialog already sees it, showing the
    // sending view without a send button.
    refresh([state] { state->sending = true; });
    auto api = std::make_shared<SvSmsApi>();
    const QString key = state->idempotencyKey;
    QCoro::Task<core::CallOutcome> call = core::awaitCall(nullptr, [api, message, numbers, key] {
        return api->topluSmsGonder(message, numbers, key);
    });
    const core::CallOutcome outcome = co_await std::move(call);
    // Cleared before the outcome is looked at, so that the rebuild after a failure brings back the
    // list and the button, and a retry passes the guard at the top.
    state->sending = false;
    // The outcome is told even when the dialog was closed meanwhile: a send that went through
    // unannounced would be sent again.
    if (outcome.ok()) {
        core::MessageDialog::show(smsGonderimTamamlandiText(smsGonderimSonucu(
                                      outcome.result.result.toObject(), int(numbers.size()))),
                                  core::MessageDialogType::success);
        // `dialog` is a widget inside the overlay, hence the way through `window()`. If it has
        // been closed, the cast yields null and there is nothing left to close.
        if (auto *overlay =
                qobject_cast<core::OverlayDialog *>(dialog ? dialog->window() : nullptr))
            overlay->closeWith(true);
        co_return;
    }
    // The key stays: a send whose answer was lost may have gone out, and the same key has the
    // server answer it instead of sending it again. A refusal is not kept under the key, so the
    // same key serves the corrected send.
    core::MessageDialog::show(outcome.failureNotice());
    // An empty change is enough here: the flag is already down, and the rebuild only has to show
    // it. Recipients removed earlier stay removed, as the model is in the state.
    if (dialog)
        refresh({});
}

} // namespace toplusms

// Needs both the member panels and the `aktif` status. The two day sections exclude each other,
// and any other status shows neither.
bool TopluSmsSecim::azalanShown() const
{
    return memberPanelsShown() && paketDurum == toplusms::kAktif;
}

bool TopluSmsSecim::bitenGunShown() const
{
    return memberPanelsShown() && paketDurum == toplusms::kPasif;
}

// Builds the preparation's request from the choices and the message. `sentAudience()` is told
// whether the member panels are shown, the same condition by which `composeFilters()` adds the
// package and subscription sections. The message is trimmed as in `send()`, so outer blanks count
// in neither.
TopluSmsFiltre gonderimFiltresi(const TopluSmsSecim &secim, const QString &message)
{
    const notification::SentAudience sent =
        notification::sentAudience(secim, secim.memberPanelsShown());
    TopluSmsFiltre filtre;
    filtre.gender = sent.gender;
    filtre.sadecePotansiyel = sent.sadecePotansiyel;
    filtre.subeFiltre = sent.subeFiltre;
    filtre.paketFiltre = sent.paketFiltre;
    filtre.message = message.trimmed();
    filtre.meslek = sent.meslek;
    filtre.musteriGrubu = sent.musteriGrubu;
    filtre.paketDurum = sent.paketDurum;
    filtre.branchList = sent.branchList;
    filtre.paketIdList = sent.paketIdList;
    filtre.azalanFiltre = sent.azalanFiltre;
    filtre.bitenGunFiltre = sent.bitenGunFiltre;
    filtre.azalanGunSure = sent.azalanGunSure;
    filtre.bitenGunSure = sent.bitenGunSure;
    return filtre;
}

QString smsGonderimTamamlandiText(int count)
{
    return toplusms::tr("sms_gonderimi_tamamlandi") + u'\n' + QString::number(count) + u' ' +
           toplusms::tr("kisiye_gonderildi");
}

// Puts the three figures on a line each under the title. They are only displayed; this function
// does not compare the SMS to be used with the credit.
widget::ConfirmOptions smsGonderimOnayi(qint64 alici, qint64 kullanilacak, qint64 hak)
{
    const auto line = [](const char *caption, qint64 figure) -> QString {
        return toplusms::tr(caption) + QStringLiteral(": ") + QString::number(figure);
    };
    widget::ConfirmOptions options;
    options.title = toplusms::tr("toplu_sms_gonderilsin_mi");
    options.description =
        QStringList{line("alici_sayisi", alici), line("kullanilacak_sms", kullanilacak),
                    line("sms_hakki", hak)}
            .join(u'\n');
    return options;
}

// Reads the server's counts. A missing or null `aliciSayisi` falls back to the number asked for,
// while a real 0 stays 0. With 120 asked, a reply of 117 and 3 skipped gives 117 sent and 3
// blacklisted; a reply without either gives 120 and 0. `gecersiz` comes from the caller, not from
// the reply.
SmsGonderimSonucu smsGonderimSonucu(const QJsonObject &result, int istenen, int gecersiz)
{
    const QJsonValue sent = result.value(QLatin1String("aliciSayisi"));
    return {
        .gonderilen = sent.isUndefined() || sent.isNull() ? istenen : int(toplusms::wholeOf(sent)),
        .karaListede = int(toplusms::wholeOf(result.value(QLatin1String("karaListedeAtlanan")))),
        .gecersiz = gecersiz};
}

// Adds a line for skipped or invalid numbers only when there are some: 117 sent, 3 blacklisted and
// 0 invalid give the two basic lines and one more.
QString smsGonderimTamamlandiText(const SmsGonderimSonucu &sonuc)
{
    QString text = smsGonderimTamamlandiText(sonuc.gonderilen);
    if (sonuc.karaListede > 0)
        text += u'\n' + QString::number(sonuc.karaListede) + u' ' +
                toplusms::tr("sms_kara_listede_atlandi");
    if (sonuc.gecersiz > 0)
        text += u'\n' + QString::number(sonuc.gecersiz) + u' ' +
                toplusms::tr("sms_gecersiz_numara_alinmadi");
    return text;
}

SvTopluSms::SvTopluSms(QList<ServerRecord> branches, QWidget *parent)
    : QWidget(parent)
    , BulkAudienceEditor(std::move(branches))
    , m_message(new widget::TextController({}, this))
{
    setObjectName(QStringLiteral("svTopluSms"));
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_spinner = notification::bulkLoadingFace(this);
    m_root->addWidget(m_spinner);
    makeDayFields(this);

    // Started last, because the load ends in `buildEditor()`, which needs the root layout and
    // retires the spinner.
    core::fireAndForget(loadChoices(this), "bulk sms choices");
}

SvTopluSms::~SvTopluSms() = default;

// Works through a weak `self` instead of `this`, as the page may be closed while the request is
// under way.
QCoro::Task<> SvTopluSms::loadChoices(QPointer<SvTopluSms> self)
{
    auto api = std::make_shared<SvSmsApi>();
    QCoro::Task<core::CallOutcome> call =
        core::awaitCall(self, [api] { return api->topluSmsHazirla(); });
    const core::CallOutcome outcome = co_await std::move(call);
    // Comes before the test for a living page, so a failure is told even when the page has been
    // closed.
    if (!outcome.ok())
        core::MessageDialog::show(outcome.failureNotice());
    if (!outcome.ownerAlive || !self)
        co_return;
    if (outcome.ok()) {
        const QJsonObject choices = outcome.result.result.toObject();
        // The choices and opt-out values must be read before `buildEditor()`, which passes the
        // latter to the message panel.
        self->readChoices(choices);
        self->m_redSmsKod = choices.value(QLatin1String("redSmsKod")).toString();
        self->m_redSmsNumara = choices.value(QLatin1String("redSmsNumara")).toString();
    }
    // Reached after a failed load too: the page then opens its editor without the reply's choices
    // instead of staying on the spinner.
    self->m_loading = false;
    self->buildEditor();
}

void SvTopluSms::buildEditor()
{
    widget::retireWidget(m_spinner);
    m_spinner = nullptr;

    // An output of `bulkEditorScroll()`: the layout inside the scroll area, to which the sections
    // below are added from top to bottom.
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll =
        notification::bulkEditorScroll(this, QStringLiteral("topluSmsScroll"), &column);
    column->addWidget(filterHolder(scroll->widget(), QStringLiteral("topluSmsFiltreler")));

    // The message with its counter, built once.
    m_panel = new SmsCounterPanel(m_message);
    m_panel->setOptOut(m_redSmsKod, m_redSmsNumara);
    column->addWidget(filterSection(filterHeading(toplusms::tr("sms_icerigi")), m_panel,
                                    QStringLiteral("bolumSmsIcerigi")));

    column->addWidget(notification::bulkPrepareRow(
        [self = QPointer<SvTopluSms>(this)] {
            // The button's callback holds the page weakly, so a call after its destruction does
            // nothing.
            if (self)
                core::fireAndForget(self->openRecipients(), "bulk sms recipients");
        },
        QStringLiteral("topluSmsHazirla")));
    column->addStretch(1);

    m_root->addWidget(scroll);
    scroll->show();
}

void SvTopluSms::composeFilters(QVBoxLayout *column)
{
    addAudienceSections(column, this);
    if (m_secim.memberPanelsShown()) {
        column->addWidget(paketSection(this));
        column->addWidget(abonelikSection(this));
    }
}

QCoro::Task<> SvTopluSms::openRecipients()
{
    // A new state for each opening, and with it a new send key: retries within one dialog count as
    // the same send, a dialog opened again as another.
    auto state = std::make_shared<toplusms::AliciDialogState>();
    // The filters are taken once, before the dialog opens, so the preparation works on the choices
    // as they were at the click.
    const TopluSmsFiltre filtre = gonderimFiltresi(m_secim, m_message->text());
    QPointer<SvTopluSms> page = this;

    core::DialogOptions options;
    options.title = toplusms::tr("toplu_sms");
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("sms"), Qt::white, 24);
    // The recipient list is a scrolling view of its own, so the dialog does not wrap it in a
    // second scroll area.
    options.scrollable = false;
    // The send button is a filled one: a filled footer would swallow it.
    options.footerStyle = core::DialogHeaderStyle::minimal;
    options.onInit = [state, filtre] { return toplusms::prepare(state, filtre); };
    options.onBottomWidget = [state, page](core::Context context,
                                           core::DialogRefresh refresh) -> QWidget * {
        // No button during a send, nor after a failed preparation, when there are no recipients to
        // send to.
        if (state->sending || state->error)
            return nullptr;
        QPointer<QWidget> dialog = context;
        return notification::bulkSendRow(
            [state, page, dialog, refresh] {
                core::fireAndForget(toplusms::send(state, page, dialog, refresh), "bulk sms send");
            },
            QStringLiteral("topluSmsGonder"));
    };
    // Chooses the body anew at each rebuild: sending first, then the preparation's failure,
    // otherwise the list. A new `AliciView` takes its figures from the state, so nothing is lost
    // with the old one.
    core::DialogBodyBuilder body = [state](core::Context, core::DialogRefresh) -> QWidget * {
        if (state->sending) {
            QWidget *view = notification::bulkSendingView(QStringLiteral("topluSmsGonderiliyor"),
                                                          widget::style::font(14, 700));
            view->setMinimumSize(360, 160);
            return view;
        }
        if (state->error) {
            QLabel *label =
                notification::bulkRefusal(*state->error, QStringLiteral("topluSmsHata"));
            label->setMinimumSize(360, 120);
            return label;
        }
        return new toplusms::AliciView(state);
    };
    QCoro::Task<QVariant> shown = openDialog(std::move(body), this, std::move(options));
    // Waits for the dialog to close but does not use its value: the outcome has already been told
    // by `send()`, and the page keeps its filters and message.
    co_await std::move(shown);
}

QWidget *createTopluSmsPage(QWidget *parent)
{
    return new SvTopluSms(notification::bulkBranches(), parent);
}

QWidget *newSvTopluSms()
{
    return createTopluSmsPage();
}

} // namespace sms
