/*
 * Builds and runs the form that creates a recurring card payment plan in stages: first a member is
 * picked, then one of the pos records loaded for that member, and then the card and plan fields
 * appear. The choices live in m_member, m_pos, m_cards, m_saved and m_token, and refresh() turns
 * them into what is visible. Choosing a member runs prepare() and choosing a pos runs loadCards();
 * both show the busy page and take a number from m_steps, so a late reply is dropped. submit()
 * checks the input and sends it through OlusturCalls. After a successful save m_finished locks the
 * form, and the finished call closes it and opens the new plan's detail page.
 */
#include "module/sanalPos/view/tekrarli/tekrarli_odeme_olustur.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/sanalPos/api/sanal_pos_tekrarli_api.h"
#include "module/sanalPos/model/tekrarli_rules.h"
#include "module/sanalPos/view/form_parts.h"
#include "module/sanalPos/view/tekrarli/kart_alanlari.h"
#include "module/sanalPos/view/tekrarli/tekrarli_odeme_detay.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/theme/s_alert.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/card_input.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/form_pages.h"
#include "widget/model/text_controller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sanalPos {

using core::Lang;

OlusturCalls olusturCalls()
{
    // The three server lambdas share this one api object by value-captured shared_ptr, so it lives
    // as long as any copy of any of them, including the copies that pending requests take from
    // m_calls.
    auto api = std::make_shared<SanalPosTekrarliOdemeApi>();
    OlusturCalls calls;
    calls.hazirlik = [api](QString id) { return api->hazirlik(std::move(id)); };
    calls.kayitliKartlar = [api](QString member, QString pos) {
        return api->kayitliKartlar(std::move(member), std::move(pos));
    };
    calls.kaydet = [api](core::OrderedJsonObject body, QString pos, QString member, QString key) {
        // The key is set on the shared api object rather than passed to kaydet, so it has to be in
        // place before that call builds its request.
        api->setIdempotencyKey(std::move(key));
        return api->kaydet(std::move(body), std::move(pos), std::move(member));
    };
    calls.finished = [](QWidget *form, std::optional<QJsonObject> plan) {
        // The context is read before the pop because the new page needs a parent that is not the
        // form being closed. Without a plan, or without a context, the form still closes and
        // nothing is opened.
        QWidget *context = core::Manager::mainContext();
        core::Navigator::popFrom(form);
        if (!plan || !context)
            return;
        // The lambda captures nothing and gets its values as parameters: a coroutine keeps its
        // parameters in its own frame, while captures would die with the temporary lambda at the
        // end of this statement.
        core::fireAndForget(
            [](QPointer<QWidget> context, QJsonObject plan) -> QCoro::Task<> {
                if (!context)
                    co_return;
                QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
                    new TekrarliOdemeDetay(std::move(plan)), context, core::PageOptions());
                co_await std::move(opened);
            }(context, std::move(*plan)),
            "recurring payment created");
    };
    return calls;
}

// Creates every widget once, including those of later stages; nothing is built again when a choice
// changes, only shown, hidden or refilled. The recurrence count starts at 1, the other text fields
// start empty.
TekrarliOdemeOlustur::TekrarliOdemeOlustur(OlusturCalls calls, QWidget *parent)
    : QWidget(parent)
    , m_calls(std::move(calls))
    , m_email(new widget::TextController(QString(), this))
    , m_phone(new widget::TextController(QString(), this))
    , m_first(new widget::TextController(QString(), this))
    , m_recurring(new widget::TextController(QString(), this))
    , m_count(new widget::TextController(QStringLiteral("1"), this))
    , m_every(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("tekrarliOdemeOlustur"));
    const widget::FormPages pages = widget::formPages(this, QStringLiteral("tekrarliOlusturBusy"));
    m_stack = pages.stack;
    m_busy = pages.busy;

    const widget::FormColumn body = widget::formColumn(QString(), 900, 10);
    QScrollArea *scroll = body.scroll;
    QVBoxLayout *column = body.column;
    // The callbacks below hold this guarded pointer instead of a bare this, and each tests it
    // first, so one that fires after the form is destroyed does nothing.
    const QPointer<TekrarliOdemeOlustur> self(this);
    // Makes a text field and files its line edit in m_edits under its object name. The accessors
    // such as emailEdit() look it up by that same string, so a name changed here must be changed
    // there too.
    const auto input = [this](widget::TextController *text, const QString &name,
                              widget::STextInput::Options options = {}) {
        auto *field = new widget::STextInput(text, std::move(options));
        field->lineEdit()->setObjectName(name);
        m_edits.insert(name, field->lineEdit());
        return field;
    };
    // Puts a hidden error label under a field. submit() finds the label by this name and uses it
    // at once, so a name it reports ("email", "firstAmount", "recurringAmount", "count",
    // "frequency") must be created here.
    const auto withError = [this](QWidget *field, const QString &error) {
        auto *box = new QWidget;
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->addWidget(field);
        boxColumn->addWidget(errorLabel(error));
        return box;
    };

    // The member.
    auto *searchColumn = new QWidget;
    auto *searchLayout = new QVBoxLayout(searchColumn);
    auto *searchTitle = new QLabel(Lang::txt(QStringLiteral("musteri_secin")));
    searchTitle->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    searchLayout->addWidget(searchTitle, 0, Qt::AlignHCenter);
    auto *explanation = new QLabel(Lang::txt(QStringLiteral("tekrarli_odeme_musteri_aciklama")));
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignCenter);
    searchLayout->addWidget(explanation);
    QWidget *search =
        memberSearch(QStringLiteral("tekrarliMusteriSec"), [self](const core::ServerRecord &m) {
            if (self)
                self->chooseMember(m);
        });
    searchLayout->addWidget(search, 0, Qt::AlignHCenter);
    m_search = new widget::SContentPrimaryContainer(searchColumn);
    column->addWidget(m_search);

    m_chosen = new QWidget;
    auto *chosenColumn = new QVBoxLayout(m_chosen);
    chosenColumn->setContentsMargins(0, 0, 0, 0);
    auto *chosenTitle = new QLabel(Lang::txt(QStringLiteral("musteri_bilgileri")));
    chosenTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    chosenColumn->addWidget(chosenTitle);
    auto *chosenRow = new QHBoxLayout;
    m_memberName = new QLabel(m_chosen);
    m_memberName->setObjectName(QStringLiteral("tekrarliMusteri"));
    QPushButton *clear =
        memberClearButton(QStringLiteral("tekrarliMusteriTemizle"), m_chosen, [self] {
            if (self)
                self->clearMember();
        });
    chosenRow->addWidget(m_memberName, 1);
    chosenRow->addWidget(clear);
    chosenColumn->addLayout(chosenRow);
    chosenColumn->addWidget(
        titledInput(withError(input(m_email, QStringLiteral("tekrarliEposta"),
                                    {.keyboardType = Qt::ImhEmailCharactersOnly}),
                              QStringLiteral("email")),
                    QStringLiteral("eposta_adresi"), true));
    chosenColumn->addWidget(titledInput(
        input(m_phone, QStringLiteral("tekrarliTelefon"),
              {.inputDecoration =
                   widget::InputDecoration{.hintText = QStringLiteral("+90 5XX XXX XX XX")},
               .keyboardType = Qt::ImhDialableCharactersOnly}),
        QStringLiteral("telefon_numarasi"), false));
    column->addWidget(m_chosen);

    m_posBox = posDropDown(QStringLiteral("tekrarliSanalPos"),
                           [self](std::optional<core::ServerRecord> pos) {
                               if (self)
                                   self->choosePos(std::move(pos));
                           });
    m_posGroup = titledInput(m_posBox, QStringLiteral("sanal_pos"), false);
    column->addWidget(m_posGroup);

    // The card and the plan.
    m_details = new QWidget;
    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    auto *cardTitle = new QLabel(Lang::txt(QStringLiteral("kart_bilgileri")));
    cardTitle->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    details->addWidget(cardTitle);
    m_newMode = new QRadioButton(Lang::txt(QStringLiteral("yeni_kart_bilgileri")));
    m_newMode->setObjectName(QStringLiteral("tekrarliYeniKart"));
    m_savedModeButton = new QRadioButton;
    m_savedModeButton->setObjectName(QStringLiteral("tekrarliKayitliKart"));
    // clicked comes from the user's press and not from setChecked(), so refresh() can set both
    // radio buttons without running chooseSavedMode() again and wiping the card input.
    connect(m_newMode, &QRadioButton::clicked, this, [self] {
        if (self)
            self->chooseSavedMode(false);
    });
    connect(m_savedModeButton, &QRadioButton::clicked, this, [self] {
        if (self)
            self->chooseSavedMode(true);
    });
    details->addWidget(m_newMode);
    details->addWidget(m_savedModeButton);
    m_cardForms = new QStackedWidget;
    m_fields = new KartAlanlari(QStringLiteral("tekrarliKart"));
    // The order of the two pages matters: refresh() selects them by index, 0 for the new card
    // fields and 1 for the saved card panel.
    m_cardForms->addWidget(m_fields);
    auto *savedPanel = new QWidget;
    auto *savedColumn = new QVBoxLayout(savedPanel);
    auto *savedTitle = new QLabel(Lang::txt(QStringLiteral("kayitli_kartlar")));
    savedTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    savedColumn->addWidget(savedTitle);
    savedColumn->addWidget(new QLabel(Lang::txt(QStringLiteral("kayitli_kart_secim_aciklama"))));
    m_noSaved = new QLabel(Lang::txt(QStringLiteral("kayitli_kart_bulunamadi")));
    m_noSaved->setStyleSheet(QStringLiteral("color: #e53935;"));
    savedColumn->addWidget(m_noSaved);
    m_savedBox = new QComboBox;
    m_savedBox->setObjectName(QStringLiteral("tekrarliKayitliKartSec"));
    m_savedBox->setPlaceholderText(Lang::txt(QStringLiteral("kayitli_kart_secin")));
    // activated is sent for a choice made by the user, not for setCurrentIndex(). Filling the box
    // in loadCards() therefore picks no token, and the setCurrentIndex() in chooseSavedCard() does
    // not call back into it.
    connect(m_savedBox, &QComboBox::activated, this, [self](int index) {
        if (self)
            self->chooseSavedCard(index);
    });
    savedColumn->addWidget(m_savedBox);
    m_cardForms->addWidget(savedPanel);
    details->addWidget(m_cardForms);
    details->addWidget(
        new tmpl::SAlert(Lang::txt(QStringLiteral("kart_bilgileri_odeme_kurulusunda_saklanir")),
                         tmpl::AlertType::warning));

    auto *planTitle = new QLabel(Lang::txt(QStringLiteral("odeme_plani_bilgileri")));
    planTitle->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    details->addWidget(planTitle);
    // A comma or a point separates the decimals, two at most; the amount is read as money.
    const auto amountInput = [&](widget::TextController *text, const QString &name) {
        widget::STextInput *field =
            input(text, name,
                  {.inputDecoration = widget::InputDecoration{.hintText = QStringLiteral("0,00")},
                   .keyboardType = Qt::ImhFormattedNumbersOnly});
        // Allows up to nine digits, then optionally one separator with up to two digits: "1234,56"
        // and "12." can be typed, "1.234,56" cannot because it has two separators. Empty text
        // passes too, so the real check of the amount is left to planGovdesi() in submit().
        field->lineEdit()->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,9}([.,]\\d{0,2})?")), field->lineEdit()));
        return field;
    };
    auto *amounts = new QHBoxLayout;
    amounts->addWidget(
        titledInput(withError(amountInput(m_first, QStringLiteral("tekrarliIlkTutar")),
                              QStringLiteral("firstAmount")),
                    QStringLiteral("ilk_odeme_tutari"), false));
    amounts->addWidget(
        titledInput(withError(amountInput(m_recurring, QStringLiteral("tekrarliTekrarTutari")),
                              QStringLiteral("recurringAmount")),
                    QStringLiteral("tekrar_tutari"), true));
    details->addLayout(amounts);
    // Shared by the recurrence count and the frequency. Two digits at most can be typed, so 0 to
    // 99 or nothing; whether the number makes sense for a plan is decided in submit().
    const auto countInput = [&](widget::TextController *text, const QString &name) {
        widget::STextInput *field = input(text, name, {.keyboardType = Qt::ImhDigitsOnly});
        field->lineEdit()->setMaxLength(2);
        field->lineEdit()->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,2}")), field->lineEdit()));
        return field;
    };
    auto *counts = new QHBoxLayout;
    counts->addWidget(
        titledInput(withError(countInput(m_count, QStringLiteral("tekrarliTekrarSayisi")),
                              QStringLiteral("count")),
                    QStringLiteral("tekrar_sayisi"), true));
    auto *frequency = new QWidget;
    auto *frequencyRow = new QHBoxLayout(frequency);
    frequencyRow->setContentsMargins(0, 0, 0, 0);
    frequencyRow->addWidget(withError(countInput(m_every, QStringLiteral("tekrarliSiklik")),
                                      QStringLiteral("frequency")),
                            2);
    m_unit = new QComboBox;
    m_unit->setObjectName(QStringLiteral("tekrarliSiklikBirimi"));
    // The letter stored as item data is what submit() sends as the frequency unit; the visible
    // text is translated and must not be used for that. The entry at index 1, "M", is preselected
    // below.
    m_unit->addItem(Lang::txt(QStringLiteral("gun")), QStringLiteral("D"));
    m_unit->addItem(Lang::txt(QStringLiteral("ay")), QStringLiteral("M"));
    m_unit->addItem(Lang::txt(QStringLiteral("yil")), QStringLiteral("Y"));
    m_unit->setCurrentIndex(1);
    frequencyRow->addWidget(m_unit, 1, Qt::AlignTop);
    counts->addWidget(titledInput(frequency, QStringLiteral("siklik"), true));
    details->addLayout(counts);
    widget::SDateInput::Options dateOptions;
    dateOptions.type = QStringLiteral("date");
    // The lower bound is midnight today, so it carries no time of day that could count against
    // today itself. The upper bound adds 157680000 seconds, which is 1825 days of 86400 seconds,
    // to the current time.
    dateOptions.firstDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    dateOptions.lastDate = QDateTime::currentDateTime().addSecs(157680000);
    auto *date = new widget::SDateInput(
        [self](QDateTime picked) {
            if (self)
                self->chooseStart(picked.date());
        },
        dateOptions);
    date->setObjectName(QStringLiteral("tekrarliBaslangic"));
    details->addWidget(titledInput(date, QStringLiteral("baslangic_tarihi"), false));
    m_instant = new QCheckBox(Lang::txt(QStringLiteral("ilk_odemeyi_kayitta_cek")));
    m_instant->setObjectName(QStringLiteral("tekrarliHemenCek"));
    m_instant->setChecked(true);
    details->addWidget(m_instant);
    auto *button = new widget::SButton(
        QStringLiteral("✓ ") + Lang::txt(QStringLiteral("odeme_plani_olustur")),
        {.onTab =
             [self] {
                 // submit() is a coroutine and the button cannot wait for it, so it is started
                 // detached. Repeated presses are stopped by the guard at the top of submit(), not
                 // here.
                 if (self)
                     core::fireAndForget(self->submit(), "recurring plan create");
             },
         .width = widget::SButton::fill});
    button->setObjectName(QStringLiteral("tekrarliOlusturButton"));
    button->setMinimumHeight(56);
    details->addWidget(button);
    column->addWidget(m_details);
    column->addStretch(1);
    m_form = scroll;
    m_stack->addWidget(m_form);
    m_stack->setCurrentWidget(m_form);
    // Has to come last: it touches the search box, the pos group, the radio buttons and the card
    // forms, which must all exist by then. With no member chosen it leaves just the search
    // visible.
    refresh();
}

// The label starts hidden and is filed in m_errors, which is how submit() can clear all messages
// in one loop and errorOf() can read a single one.
QLabel *TekrarliOdemeOlustur::errorLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("tekrarliHata_") + name);
    label->setStyleSheet(QStringLiteral("color: #e53935;"));
    label->hide();
    m_errors.insert(name, label);
    return label;
}

// Returns the message now set for a field, or an empty string for an unknown name or a field
// without an error. A label keeps its old text after being hidden, hence the test. isHidden()
// reports the label's own state, so the answer also holds while the busy page covers the form,
// where isVisible() would be false.
QString TekrarliOdemeOlustur::errorOf(const QString &field) const
{
    const QLabel *label = m_errors.value(field);
    return label && !label->isHidden() ? label->text() : QString();
}

// This and the four accessors below give the line edits registered by the constructor, looked up
// by object name; a name that was not registered yields null.
QLineEdit *TekrarliOdemeOlustur::emailEdit() const
{
    return m_edits.value(QStringLiteral("tekrarliEposta"));
}
QLineEdit *TekrarliOdemeOlustur::firstAmountEdit() const
{
    return m_edits.value(QStringLiteral("tekrarliIlkTutar"));
}
QLineEdit *TekrarliOdemeOlustur::recurringAmountEdit() const
{
    return m_edits.value(QStringLiteral("tekrarliTekrarTutari"));
}
QLineEdit *TekrarliOdemeOlustur::countEdit() const
{
    return m_edits.value(QStringLiteral("tekrarliTekrarSayisi"));
}
QLineEdit *TekrarliOdemeOlustur::frequencyEdit() const
{
    return m_edits.value(QStringLiteral("tekrarliSiklik"));
}

// The page in front is the busy state itself; there is no separate flag that could disagree with
// it. submit() relies on this to refuse a second send while a request runs.
bool TekrarliOdemeOlustur::isBusy() const
{
    return m_stack->currentWidget() == m_busy;
}

void TekrarliOdemeOlustur::setBusy(bool busy)
{
    m_stack->setCurrentWidget(busy ? m_busy : m_form);
}

// Derives what is shown from the current choices and changes none of them, so it can be called at
// any time and must be called after a choice changes. The member's details and the pos box need a
// member; the card and plan part needs both a member and a pos.
void TekrarliOdemeOlustur::refresh()
{
    m_search->setVisible(!m_member);
    m_chosen->setVisible(m_member.has_value());
    if (m_member) {
        const QString gsm = m_member->get(QStringLiteral("gsmNo")).toString();
        // The phone number goes on a second line, and the line break is left out with it when the
        // member has none.
        m_memberName->setText(m_member->get(QStringLiteral("uname")).toString() +
                              (gsm.isEmpty() ? QString() : u'\n' + gsm));
    }
    m_posGroup->setVisible(m_member.has_value());
    m_details->setVisible(m_member && m_pos);
    m_savedModeButton->setVisible(!m_cards.isEmpty());
    m_savedModeButton->setText(Lang::txt(QStringLiteral("kayitli_kart_kullan")) +
                               QStringLiteral(" (%1)").arg(m_cards.size()));
    // The buttons share a parent and so exclude each other. Qt ignores unchecking the checked one
    // of such a pair; the switch happens through whichever call passes true, which is why both are
    // set.
    m_newMode->setChecked(!m_saved);
    m_savedModeButton->setChecked(m_saved);
    m_cardForms->setCurrentIndex(m_saved ? 1 : 0);
    m_noSaved->setVisible(m_cards.isEmpty());
    m_savedBox->setVisible(!m_cards.isEmpty());
}

// Copies the member's email and phone into editable fields, then loads the pos list. QCoro tasks
// start at once and keep running when the returned task is dropped, so it is not kept. prepare()
// calls refresh() or hands over to loadCards(), which does, once the reply is in.
void TekrarliOdemeOlustur::chooseMember(const core::ServerRecord &member)
{
    m_member = member;
    m_email->setText(member.get(QStringLiteral("email")).toString());
    m_phone->setText(member.get(QStringLiteral("gsmNo")).toString());
    prepare(this, member.objectId());
}

// Loads the pos list of a member. The form comes in as a QPointer because it can be destroyed
// while the reply is awaited, so it is tested again after the wait before a member is touched.
QCoro::Task<> TekrarliOdemeOlustur::prepare(QPointer<TekrarliOdemeOlustur> self, QString memberId)
{
    if (!self)
        co_return;
    // The earlier pos belongs to the earlier member and must go before the new request, or it
    // could stay paired with the new member if that request fails.
    self->m_poslar.clear();
    self->m_pos.reset();
    self->setBusy(true);
    // Each load takes the next number and compares it after the wait. If member A takes 1 and
    // clearMember() then raises the counter to 2, A's reply finds 1 != 2 and changes nothing, not
    // even the busy page, which belongs to the newer step.
    const quint64 step = ++self->m_steps;
    QCoro::Task<core::CallOutcome> pending_outcome =
        core::awaitCall(self, [call = self->m_calls.hazirlik, memberId] { return call(memberId); });
    const core::CallOutcome outcome = co_await std::move(pending_outcome);
    if (!outcome.ownerAlive || !self || step != self->m_steps)
        co_return;
    // A failed call is not reported here: the list just stays empty and the form comes back with
    // an empty pos box.
    if (outcome.ok()) {
        const QJsonArray poslar =
            outcome.result.result.toObject().value(QStringLiteral("poslar")).toArray();
        for (const QJsonObject &pos : core::resultObjects(poslar))
            self->m_poslar.append(core::ServerRecord::fromJson(pos));
    }
    self->m_posBox->rebuild(self->m_poslar, std::nullopt);
    // A single pos leaves nothing to choose, so it is selected and its cards are loaded directly.
    // The early return is right because loadCards() takes its own step and ends the busy state
    // itself. With none or several, the user is shown the form and choosePos() continues.
    if (self->m_poslar.size() == 1) {
        self->m_pos = self->m_poslar.first();
        self->m_posBox->rebuild(self->m_poslar, self->m_pos);
        QCoro::Task<> cards = loadCards(self);
        co_await std::move(cards);
        co_return;
    }
    self->setBusy(false);
    self->refresh();
}

// Loads the saved cards for the chosen member and pos, and does nothing unless both are set. It
// follows the same pattern as prepare(): busy page, new step, then a test after the wait.
QCoro::Task<> TekrarliOdemeOlustur::loadCards(QPointer<TekrarliOdemeOlustur> self)
{
    if (!self || !self->m_member || !self->m_pos)
        co_return;
    // Cards and token are tied to the member and pos they were loaded for. They are dropped before
    // the request so that a token of the earlier pair cannot be sent if this one fails.
    self->m_cards = {};
    self->m_savedBox->clear();
    self->m_token.clear();
    self->setBusy(true);
    const quint64 step = ++self->m_steps;
    QCoro::Task<core::CallOutcome> pending_outcome = core::awaitCall(
        self, [call = self->m_calls.kayitliKartlar, member = self->m_member->objectId(),
               pos = self->m_pos->objectId()] { return call(member, pos); });
    const core::CallOutcome outcome = co_await std::move(pending_outcome);
    if (!outcome.ownerAlive || !self || step != self->m_steps)
        co_return;
    if (outcome.ok()) {
        self->m_cards = outcome.result.results;
        // Adds exactly one entry for each element of m_cards, in the same order. chooseSavedCard()
        // uses the box index directly as the index into m_cards, so skipping or sorting entries
        // here would select the wrong token.
        for (const QJsonValue &value : std::as_const(self->m_cards)) {
            const widget::card::SavedCard card = widget::card::readSavedCard(value.toObject());
            self->m_savedBox->addItem(widget::card::savedCardShortLabel(card) +
                                      QStringLiteral("  ") + card.owner + u' ' + card.expiry);
            self->m_savedBox->setItemData(self->m_savedBox->count() - 1,
                                          widget::card::cardBrandColor(card.brand),
                                          Qt::DecorationRole);
        }
        // Leaves no card selected, to match the empty m_token: the user has to pick one, and
        // submit() refuses saved mode while the token is blank.
        self->m_savedBox->setCurrentIndex(-1);
        if (!self->m_cards.isEmpty())
            self->m_saved = true;
    }
    self->setBusy(false);
    self->refresh();
}

// Goes back to the member search and drops what was loaded for the member. Raising m_steps first
// makes any reply still on its way stale, so it cannot fill the pos or card lists again.
void TekrarliOdemeOlustur::clearMember()
{
    ++m_steps;
    m_member.reset();
    m_poslar.clear();
    m_pos.reset();
    m_cards = {};
    m_savedBox->clear();
    m_token.clear();
    m_email->clear();
    m_phone->clear();
    m_posBox->rebuild({}, std::nullopt);
    refresh();
}

// Takes the choice of the pos box; an empty value hides the card and plan part again. A set value
// first reveals that part, then loadCards() covers it with the busy page until the cards are in.
void TekrarliOdemeOlustur::choosePos(std::optional<core::ServerRecord> pos)
{
    m_pos = std::move(pos);
    refresh();
    if (m_pos)
        loadCards(this);
}

// Switches between a new and a saved card. Both the typed card and the chosen token are cleared,
// so data from one mode is not carried into the other.
void TekrarliOdemeOlustur::chooseSavedMode(bool saved)
{
    m_saved = saved;
    m_fields->clear();
    m_token.clear();
    if (!saved)
        m_savedBox->setCurrentIndex(-1);
    refresh();
}

// Takes the token from m_cards, not from the box. An index outside the list is ignored: with three
// cards 0 to 2 are accepted, while -1 and 3 leave the earlier choice as it was.
void TekrarliOdemeOlustur::chooseSavedCard(int index)
{
    if (index < 0 || index >= m_cards.size())
        return;
    m_savedBox->setCurrentIndex(index);
    m_token = widget::card::readSavedCard(m_cards.at(index).toObject()).token;
}

// Keeps the day without a time; submit() passes it on as the plan's start date.
void TekrarliOdemeOlustur::chooseStart(const QDate &day)
{
    m_start = day;
}

// Checks the form, shows what is wrong beside the fields, and sends the plan if nothing is. It can
// be called at any time: without a member or pos, during a request, or after a successful save it
// returns without effect.
QCoro::Task<> TekrarliOdemeOlustur::submit()
{
    if (!m_member || !m_pos || isBusy() || m_finished)
        co_return;
    for (QLabel *label : std::as_const(m_errors))
        label->hide();
    const std::function<void(const QString &, const QString &)> showError =
        [this](const QString &field, const QString &text) {
            QLabel *label = m_errors.value(field);
            label->setText(text);
            label->show();
        };
    // The checks do not stop at the first failure, so email, card and plan errors appear together.
    // planGovdesi() returns one error at a time, so of the plan fields at most one is marked per
    // attempt.
    bool valid = true;
    if (const QString email = tekrarli::epostaHatasi(m_email->text()); !email.isEmpty()) {
        showError(QStringLiteral("email"), Lang::txt(email));
        valid = false;
    }
    if (!m_saved && !m_fields->validate(QDate::currentDate()))
        valid = false;
    tekrarli::PlanGirdisi girdi;
    girdi.customerId = m_member->objectId();
    // The name is set only when the record holds a string; otherwise customerName keeps its
    // default instead of an empty text made from another type.
    const QJsonValue uname = m_member->get(QStringLiteral("uname"));
    if (uname.isString())
        girdi.customerName = uname.toString();
    girdi.email = m_email->text();
    girdi.phone = m_phone->text();
    girdi.instantPayment = m_instant->isChecked();
    girdi.firstAmount = m_first->text();
    girdi.recurringAmount = m_recurring->text();
    girdi.recurrenceCount = m_count->text();
    girdi.frequencyCount = m_every->text();
    girdi.frequencyUnit = m_unit->currentData().toString();
    girdi.startDate = m_start;
    girdi.sanalPosId = m_pos->objectId();
    // In saved mode the token alone goes into the card entry and the typed fields are not read; in
    // new mode the whole entry comes from the fields.
    if (m_saved)
        girdi.card.savedCardToken = m_token;
    else
        girdi.card = m_fields->entry();
    // The result is a variant holding either the request body or an error. An error clears valid
    // and ends the method below, so the later std::get for the body is reached only when a body is
    // there.
    const auto body = tekrarli::planGovdesi(girdi);
    if (const auto *error = std::get_if<tekrarli::PlanHatasi>(&body)) {
        using Alan = tekrarli::PlanHatasi::Alan;
        // Translates the failing field into the name of its label. Anything other than the two
        // amounts and the count falls through to "frequency".
        const QString field = error->alan == Alan::firstAmount ? QStringLiteral("firstAmount")
                              : error->alan == Alan::recurringAmount
                                  ? QStringLiteral("recurringAmount")
                              : error->alan == Alan::recurrenceCount ? QStringLiteral("count")
                                                                     : QStringLiteral("frequency");
        showError(field, error->text);
        valid = false;
    }
    if (!valid)
        co_return;
    // Comes after the field checks, so this dialog appears only when the rest is in order. The
    // token is trimmed, so one made of spaces counts as no choice.
    if (m_saved && m_token.trimmed().isEmpty()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("kayitli_kart_secin")));
        co_return;
    }
    // The key is made on the first send and kept until a save succeeds, so pressing the button
    // again after a failed save repeats the same key instead of starting with a new one.
    if (!m_idempotencyKey)
        m_idempotencyKey = core::ApiRequest::newIdempotencyKey();
    const QPointer<TekrarliOdemeOlustur> self(this);
    QCoro::Task<std::optional<core::RestResult>> pending_saved =
        core::awaitedSave(this,
                          {.set =
                               [self](bool busy) {
                                   if (self)
                                       self->setBusy(busy);
                               },
                           .keepOnSuccess = true},
                          [call = m_calls.kaydet, sent = std::get<core::OrderedJsonObject>(body),
                           pos = m_pos->objectId(), member = m_member->objectId(),
                           key = *m_idempotencyKey] { return call(sent, pos, member, key); });
    const std::optional<core::RestResult> saved = co_await std::move(pending_saved);
    // No value means the save did not go through: the form keeps its input and its key for another
    // try. The form itself may also be gone by now, so self is tested before any member is used.
    if (!self || !saved)
        co_return;
    // Whatever the answer carries, the form has made its plan: it never sends a second one.
    self->m_finished = true;
    self->m_idempotencyKey.reset();
    // Removes the typed card data from the fields as soon as the plan is made, before the message
    // and the page change.
    self->m_fields->clear();
    core::MessageDialog::show(Lang::txt(QStringLiteral("tekrarli_odeme_olusturuldu")),
                              core::MessageDialogType::success);
    // If the answer has no "data" object, finished gets no plan: the form still closes, but no
    // detail page is opened.
    const QJsonValue data = saved->result.toObject().value(QStringLiteral("data"));
    self->m_calls.finished(self, data.isObject() ? std::optional(data.toObject()) : std::nullopt);
}

} // namespace sanalPos
