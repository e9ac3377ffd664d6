/*
 * Builds the page that adds a turnstile and the two-tab page that edits one, each around a
 * notifier of its own that holds the form data. Typing goes from a text controller into the
 * notifier's form; the notifier's `changed` signal comes back through `sync()`, which writes the
 * form into the widgets and sets what is visible and enabled. The two directions do not chase each
 * other, because texts and the branch are written only when they differ and check boxes are set
 * with their signals blocked. A save first checks its preconditions, then runs through
 * `core::awaitedSave` with a busy callback, and a successful add or basic-information update
 * closes the page. The settings tab is generated from one static table of rows, which `sync()`
 * walks again to refresh the same controls, and it stays closed until the notifier reports its
 * settings form as settled.
 */
#include "module/geciskontrol/view/setting/turnike_form_pages.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/geciskontrol/model/turnike_payloads.h"
#include "module/geciskontrol/notifier/turnike_notifier.h"
#include "page/awaited_save.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_bar.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/form_pages.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <vector>

namespace geciskontrol {

using core::Lang;

namespace {

constexpr int kTfToastMs = 3000;
// Forms read best at a form's width; on a wide window the cards stay centred at this width.
constexpr int kTfContentMaxWidth = 760;
constexpr widget::IconData kTfSaveIcon{0xe161};

// Both page factories take their branches here, once, when the page is created. Without a branch
// notifier the list is empty and the page still opens, but then the list offers no branch to
// choose.
QList<core::ServerRecord> tfBranchState()
{
    if (widget::BranchNotifier *state = branch::branchNotifier())
        return state->tesisler();
    return {};
}

// The thin bar across the top while the notifier (or a page's own call) is busy. It keeps its
// height when hidden so the page does not jump.
// A scrolling page with 16 px of margin whose column of cards is centred at a form's width.
QScrollArea *tfScrollPage(const QString &objectName, QVBoxLayout **column, QWidget *parent)
{
    // The caller gets two things back: the scroll area to place in its own layout, and through
    // `column` the layout to fill. The widget carrying that layout is reached with
    // `column->parentWidget()`, which the page builders use as parent for their cards.
    const widget::FormColumn body = widget::formColumn(objectName, kTfContentMaxWidth, 0, parent);
    *column = body.column;
    return body.scroll;
}

// Takes a translation key, while `tfFieldLabel` takes finished text, because one field label is
// put together from two translations.
QLabel *tfHeader(const QString &key, QWidget *parent)
{
    QLabel *header = widget::textLabel(Lang::txt(key), 16, true, tmpl::getColors().primary, parent);
    header->setAlignment(widget::lineStart());
    return header;
}

QLabel *tfFieldLabel(const QString &text, QWidget *parent)
{
    QLabel *label = widget::textLabel(text, 13, true, tmpl::getColors().onSurface, parent);
    label->setAlignment(widget::lineStart());
    label->setWordWrap(true);
    return label;
}

// The hint is passed on as a key, without `Lang::txt` here. `number` only sets an option of the
// input: the value still travels as text into the form, and a refused number comes back from the
// notifier at save time.
widget::STextInput *tfTextInput(widget::TextController *controller, const QString &hintKey,
                                const QString &objectName, bool number, QWidget *parent)
{
    widget::STextInput::Options options;
    options.hintText = hintKey;
    options.numberInput = number;
    auto *input = new widget::STextInput(controller, options, parent);
    input->setObjectName(objectName);
    return input;
}

// The button takes the full width its layout gives it. `onTab` is moved into the options, so the
// callback belongs to the button from then on; the pages pass lambdas that capture the page, which
// is an ancestor of the button.
widget::SButton *tfActionButton(const QString &key, widget::IconData icon,
                                const QString &objectName, std::function<void()> onTab,
                                QWidget *parent)
{
    widget::SButton::Options options;
    options.width = widget::SButton::fill;
    options.iconData = icon;
    options.onTab = std::move(onTab);
    auto *button = new widget::SButton(Lang::txt(key), options, parent);
    button->setObjectName(objectName);
    return button;
}

// A content card whose spacing the page's column sets (no outer margin of its own).
widget::SContentPrimaryContainer *tfCard(QWidget *content, QWidget *parent)
{
    widget::SContentPrimaryContainer::Options options;
    options.margin = QMargins();
    options.padding = QMargins(16, 16, 16, 16);
    return new widget::SContentPrimaryContainer(content, options, parent);
}

// The basic-information card of both pages: header, name, branch, token and update token.
TurnikeTemelInputs tfTemelCard(QVBoxLayout *column, QWidget *parent, widget::TextController *name,
                               widget::TextController *token, widget::TextController *updateToken,
                               QList<widget::SDropDownModel> branches, QVariant selected,
                               widget::SDropDown::OnChange onBranch)
{
    auto *body = new QWidget(parent);
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    rows->addWidget(tfHeader(QStringLiteral("temel_bilgiler"), body));
    rows->addSpacing(4);

    // Returned to the page because `sync()` needs the drop-down itself to show a changed branch.
    // The three text fields are refreshed through their controllers instead.
    TurnikeTemelInputs inputs;
    rows->addWidget(tfFieldLabel(Lang::txt(QStringLiteral("turnike_adi")), body));
    inputs.name = tfTextInput(name, QStringLiteral("turnike_adi_girin"),
                              QStringLiteral("turnikeNameInput"), false, body);
    rows->addWidget(inputs.name);

    rows->addWidget(tfFieldLabel(Lang::txt(QStringLiteral("sube")), body));
    widget::SDropDown::Options dropOptions;
    dropOptions.bosEkle = true;
    dropOptions.emptyLabel = Lang::txt(QStringLiteral("sube_secin"));
    dropOptions.useBorder = true;
    // The callback receives an optional entry. Both pages turn a missing entry into "no branch" in
    // the notifier, and `tfTemelRefusal` then stops the save with "sube_secilmeli".
    inputs.branch = new widget::SDropDown(std::move(branches), std::move(onBranch),
                                          std::move(selected), dropOptions, body);
    inputs.branch->setObjectName(QStringLiteral("turnikeBranchDropDown"));
    rows->addWidget(inputs.branch);

    rows->addWidget(tfFieldLabel(Lang::txt(QStringLiteral("token")), body));
    inputs.token = tfTextInput(token, QStringLiteral("token_girin"),
                               QStringLiteral("turnikeTokenInput"), false, body);
    rows->addWidget(inputs.token);

    // The only field marked as optional, in line with `tfTemelRefusal`, which checks name, branch
    // and token but not the update token. Change both together.
    rows->addWidget(tfFieldLabel(Lang::txt(QStringLiteral("guncelleme_token")) +
                                     QStringLiteral(" (") + Lang::txt(QStringLiteral("opsiyonel")) +
                                     QStringLiteral(")"),
                                 body));
    inputs.updateToken = tfTextInput(updateToken, QStringLiteral("guncelleme_token_girin"),
                                     QStringLiteral("turnikeUpdateTokenInput"), false, body);
    rows->addWidget(inputs.updateToken);

    auto *card = tfCard(body, parent);
    card->setObjectName(QStringLiteral("turnikeTemelCard"));
    column->addWidget(card);
    return inputs;
}

// Writes every edit of a field into the notifier's form.
void tfBindText(widget::TextController *controller, QObject *context,
                std::function<void(const QString &)> store)
{
    // `context` is the page, so the connection ends when the page is destroyed. That matters
    // because the `store` callbacks hold the page's notifier as a plain pointer.
    QObject::connect(controller, &widget::TextController::textChanged, context,
                     [store = std::move(store)](const QString &text) { store(text); });
}

// Shows what the form holds when the notifier changed it (a clear after a save).
void tfShowText(widget::TextController *controller, const QString &text)
{
    // After a keystroke the form already holds the typed text, so a following `sync()` finds both
    // equal and leaves the field alone. Without the comparison it would write into the field the
    // user is editing and raise another round of change signals.
    if (controller->text() != text)
        controller->setText(text);
}

// Shows the form's branch when the notifier changed it (a clear after a save); the drop-down
// is left alone while it shows that branch already, as it does right after the user's choice.
void tfShowBranch(widget::SDropDown *dropDown, const std::optional<QString> &branch)
{
    // Equal ids alone are not enough, since "nothing shown" and an empty id both read as an empty
    // string. Nothing shown and no branch returns early; "a1" shown with branch "a1" returns
    // early; "a1" shown with no branch clears the selection; nothing shown with a branch that is
    // set, even to an empty id, goes on to `setSelected`.
    const std::optional<widget::SDropDownModel> shown = dropDown->currentEntry();
    const QString shownId = shown ? shown->objectId : QString();
    if (shownId == branch.value_or(QString()) && (shown || !branch))
        return;
    dropDown->setSelected(branch ? QVariant(*branch) : QVariant());
}

// The checks of the add page and of the basic-information update, in their order: the key of
// the first that fails, or none.
std::optional<QString> tfTemelRefusal(const TurnikeTemelForm &form,
                                      const std::optional<QString> &branch)
{
    // Trimming serves the check only: a name of three spaces is refused, while " Gate " passes and
    // stays in the form with its spaces.
    if (form.name.trimmed().isEmpty())
        return QStringLiteral("turnike_adi_bos_olamaz");
    // No choice and a choice with an empty id are refused alike, so a save that gets past this
    // point has a non-empty branch id.
    if (!branch || branch->isEmpty())
        return QStringLiteral("sube_secilmeli");
    if (form.token.trimmed().isEmpty())
        return QStringLiteral("token_bos_olamaz");
    return std::nullopt;
}

// A button's flow runs on its own; its result has shown itself already.
QCoro::Task<> tfRun(QCoro::Task<bool> flow)
{
    // Drops the flow's bool so that a button can hand it to `fireAndForget`. `flow` is taken by
    // value, so the task lives in this coroutine's frame until it has finished.
    co_await std::move(flow);
}

void tfShowError(QWidget *context, const QString &text)
{
    widget::ToastLayer::of(context)->show(text, tmpl::getColors().error, kTfToastMs);
}

// One row of the settings page: a check box bound to a switch, or a number field shown only
// while its switch is on.
struct TfAyarRow
{
    // Decides which half of the row is filled. False means `setFlag` and `flag` are set; true
    // means `setText`, `text`, `shownBy` and `hintKey` are set. The other half stays null, and the
    // tab builder and `sync()` use the member pointers without testing them, so rows should be
    // made with `tfBox` or `tfNumber`.
    bool number = false;
    const char *labelKey = nullptr;
    // Identifies the row everywhere: in the object names, in the page's hashes and in the
    // comparison with the key of a refusal. It can differ from the label key, as with label
    // "gunde_1_gecis" and key "singlePass". Two rows of the same kind with one key would replace
    // each other in the hashes.
    const char *key = nullptr;
    void (TurnikeNotifier::*setFlag)(bool) = nullptr;
    bool TurnikeAyarForm::*flag = nullptr;
    void (TurnikeNotifier::*setText)(const QString &) = nullptr;
    QString TurnikeAyarForm::*text = nullptr;
    // The switch that shows this number row. `sync()` reads it for every number row, so it must
    // not be null there.
    bool TurnikeAyarForm::*shownBy = nullptr;
    const char *hintKey = nullptr;
};

// One card of the settings tab. The header key is translated for the title and also ends the
// card's object name, as in "ayarSection_genel_ayarlar".
struct TfAyarSection
{
    const char *headerKey;
    std::vector<TfAyarRow> rows;
};

// Fills only the switch half of a row; `number` stays false and the text members stay null. The
// setter and the form member must belong to the same setting, because the box writes through one
// and is refreshed from the other.
TfAyarRow tfBox(const char *labelKey, const char *key, void (TurnikeNotifier::*set)(bool),
                bool TurnikeAyarForm::*flag)
{
    TfAyarRow row;
    row.labelKey = labelKey;
    row.key = key;
    row.setFlag = set;
    row.flag = flag;
    return row;
}

// Fills only the number half of a row. `shownBy` names the form's switch directly, so the row
// follows that switch wherever its box stands in the section.
TfAyarRow tfNumber(const char *labelKey, const char *hintKey, const char *key,
                   void (TurnikeNotifier::*set)(const QString &), QString TurnikeAyarForm::*text,
                   bool TurnikeAyarForm::*shownBy)
{
    TfAyarRow row;
    row.number = true;
    row.labelKey = labelKey;
    row.hintKey = hintKey;
    row.key = key;
    row.setText = set;
    row.text = text;
    row.shownBy = shownBy;
    return row;
}

const std::vector<TfAyarSection> &tfAyarSections()
{
    using N = TurnikeNotifier;
    using F = TurnikeAyarForm;
    // Built on the first call and shared by both users of the table. The tab builder creates one
    // control per row and `sync()` looks the same keys up again, so a new setting needs a single
    // entry here and no further widget code. The order of the entries is the order on screen. For
    // example, "arkaArkayaGecisDakika" is shown while `arkaArkayaGecisEngel` is on, whereas the
    // exit box below it has no such condition.
    static const std::vector<TfAyarSection> sections{
        {"genel_ayarlar",
         {tfBox("gunde_1_gecis", "singlePass", &N::setGunde1Gecis, &F::singlePass),
          tfBox("kalan_uyelik_bilgisi_goster", "kalan_uyelik_bilgisi_goster",
                &N::setKalanUyelikBilgisiGoster, &F::kalanUyelikBilgisiGoster),
          tfBox("uye_borc_goster", "showPassUserSubs", &N::setUyeBorcGoster, &F::uyeBorcGoster),
          tfBox("uye_bakiye_goster", "uye_bakiye_goster", &N::setUyeBakiyeGoster,
                &F::uyeBakiyeGoster),
          tfBox("sifir_gun_engelle", "sifir_gun_engelle", &N::setSifirGunEngelle,
                &F::sifirGunEngelle)}},
        {"arka_arkaya_gecis_ayarlari",
         {tfBox("arka_arkaya_gecis_engelle", "arkaArkayaGecisEngel", &N::setArkaArkayaGecisEngelle,
                &F::arkaArkayaGecisEngel),
          tfNumber("arka_arkaya_gecis_dk", "dakika_girin", "arkaArkayaGecisDakika",
                   &N::setArkaArkayaGecisDakika, &F::arkaArkayaGecisDakika,
                   &F::arkaArkayaGecisEngel),
          tfBox("arka_arkaya_gecis_cikis_engelle", "arkaArkayaGecisCikisEngel",
                &N::setArkaArkayaGecisCikisEngelle, &F::arkaArkayaGecisCikisEngel)}},
        {"borc_gecis_kisitlamasi",
         {tfBox("borc_gecis_kisitlamasi_aktif", "borc_gecis_kisitlamasi",
                &N::setBorcGecisKisitlamasi, &F::borcGecisKisitlamasi),
          tfNumber("borc_gecis_giris_limit", "limit_girin", "borc_gecis_giris_limit",
                   &N::setBorcGecisGirisLimit, &F::borcGecisGirisLimit, &F::borcGecisKisitlamasi),
          tfNumber("borc_gecis_cikis_limit", "limit_girin", "borc_gecis_cikis_limit",
                   &N::setBorcGecisCikisLimit, &F::borcGecisCikisLimit, &F::borcGecisKisitlamasi),
          tfBox("borclu_personel_gecirme", "borclu_personel_gecirme", &N::setBorcluPersonelGecirme,
                &F::borcluPersonelGecirme)}},
        {"kredi_borc_gecis_kisitlamasi",
         {tfBox("kredi_borc_gecis_kisitlamasi_aktif", "kredi_borc_gecis_kisitlamasi",
                &N::setKrediBorcGecisKisitlamasi, &F::krediBorcGecisKisitlamasi),
          tfNumber("kredi_borc_gecis_giris_limit", "limit_girin", "kredi_borc_gecis_giris_limit",
                   &N::setKrediBorcGecisGirisLimit, &F::krediBorcGecisGirisLimit,
                   &F::krediBorcGecisKisitlamasi),
          tfNumber("kredi_borc_gecis_cikis_limit", "limit_girin", "kredi_borc_gecis_cikis_limit",
                   &N::setKrediBorcGecisCikisLimit, &F::krediBorcGecisCikisLimit,
                   &F::krediBorcGecisKisitlamasi),
          tfBox("kredi_borclu_personel_gecirme", "kredi_borclu_personel_gecirme",
                &N::setKrediBorcluPersonelGecirme, &F::krediBorcluPersonelGecirme)}},
    };
    return sections;
}

// The box gets no state here; `sync()` sets it from the form. Its object name uses the same
// "ayar_" prefix as the number inputs, so a control of either kind is found by its settings key.
QCheckBox *tfCheckBox(const QString &labelKey, const QString &key, QWidget *parent)
{
    auto *box = new QCheckBox(Lang::txt(labelKey), parent);
    box->setObjectName(QStringLiteral("ayar_") + key);
    box->setCursor(Qt::PointingHandCursor);
    box->setMinimumHeight(36);
    QPalette palette = box->palette();
    // The tick is drawn in the text colour; the label keeps the window-text colour.
    palette.setColor(QPalette::Text, tmpl::getColors().primary);
    palette.setColor(QPalette::Highlight, tmpl::getColors().primary);
    box->setPalette(palette);
    box->setStyleSheet(QStringLiteral("QCheckBox{spacing:10px;font-size:14px;}"
                                      "QCheckBox::indicator{width:18px;height:18px;}"));
    return box;
}

} // namespace

QWidget *createTurnikeEklemePage()
{
    return new TurnikeEklemePage(tfBranchState());
}

QWidget *createTurnikeDuzenlemePage(const QJsonObject &record)
{
    return new TurnikeDuzenlemePage(record, tfBranchState());
}

// ---- add page ----------------------------------------------------------------------------------

TurnikeEklemePage::TurnikeEklemePage(QList<core::ServerRecord> subeler, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new TurnikeNotifier(std::move(subeler), this))
{
    setObjectName(QStringLiteral("turnikeEklemePage"));
    m_notifier->setContext(this);
    // Nothing is loaded here: the page is ready at once.
    m_notifier->setLoadingStatus(false);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_progress = widget::busyBar(QStringLiteral("turnikeEklemeProgress"), this,
                                 widget::BusyBarLook().startingHidden());
    root->addWidget(m_progress);
    root->addSpacing(8);

    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = tfScrollPage(QStringLiteral("turnikeEklemeScroll"), &column, this);
    root->addWidget(scroll, 1);
    QWidget *inner = column->parentWidget();

    m_name = new widget::TextController({}, this);
    m_token = new widget::TextController({}, this);
    m_updateToken = new widget::TextController({}, this);
    // The lambdas capture this local pointer instead of the page. The notifier is a child of the
    // page, so it stays alive as long as the page's own widgets are in use.
    TurnikeNotifier *notifier = m_notifier;
    // Writes straight into the form member rather than through a setter, so the form is current
    // after each keystroke and `ekle()` needs no step that collects the texts.
    tfBindText(m_name, this, [notifier](const QString &t) { notifier->addForm().name = t; });
    tfBindText(m_token, this, [notifier](const QString &t) { notifier->addForm().token = t; });
    tfBindText(m_updateToken, this,
               [notifier](const QString &t) { notifier->addForm().updateToken = t; });
    // The empty `QVariant` starts the drop-down without a branch, so the user has to choose one
    // before the add can pass its checks.
    m_inputs =
        tfTemelCard(column, inner, m_name, m_token, m_updateToken, m_notifier->subeDropdownList(),
                    QVariant(), [notifier](std::optional<widget::SDropDownModel> entry) {
                        notifier->setSelectedBranchIdForm(
                            entry ? std::optional<QString>(entry->objectId) : std::nullopt);
                    });
    column->addSpacing(16);

    auto *actions = new QWidget(inner);
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_cancelButton = widget::flatButton(Lang::txt(QStringLiteral("iptal")),
                                        widget::style::withOpacity(colors.primary, 0.08),
                                        colors.primary, actions);
    m_cancelButton->setObjectName(QStringLiteral("turnikeEklemeCancel"));
    m_cancelButton->setMinimumHeight(50);
    connect(m_cancelButton, &QPushButton::clicked, this, &TurnikeEklemePage::requestClose);
    row->addWidget(m_cancelButton, 1);
    m_addButton = tfActionButton(
        QStringLiteral("turnike_ekle"), kTfSaveIcon, QStringLiteral("turnikeEkleButton"),
        [this] { core::fireAndForget(tfRun(ekle()), "turnstile add"); }, actions);
    row->addWidget(m_addButton, 2);
    auto *actionCard = tfCard(actions, inner);
    actionCard->setObjectName(QStringLiteral("turnikeEklemeActions"));
    column->addWidget(actionCard);
    column->addSpacing(24);
    column->addStretch(1);

    // Connected only now because `sync()` uses the progress bar, both buttons, the controllers and
    // the drop-down without null checks. A change raised earlier, for instance by
    // `setLoadingStatus`, must not reach it; the direct call below shows whatever state was
    // reached in the meantime.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &TurnikeEklemePage::sync);
    sync();
}

TurnikeEklemePage::~TurnikeEklemePage() = default;

void TurnikeEklemePage::sync()
{
    // Either source counts as busy: work of the notifier or the add started by this page. Cancel
    // is disabled as well, so that button cannot close the page in the middle of an add.
    const bool busy = m_notifier->isLoading() || m_adding;
    m_progress->setVisible(busy);
    m_cancelButton->setEnabled(!busy);
    m_addButton->setEnabled(!busy);
    const TurnikeTemelForm &form = m_notifier->addForm();
    tfShowText(m_name, form.name);
    tfShowText(m_token, form.token);
    tfShowText(m_updateToken, form.updateToken);
    tfShowBranch(m_inputs.branch, m_notifier->selectedBranchIdForm());
}

QCoro::Task<bool> TurnikeEklemePage::ekle()
{
    // Ends a second press quietly while the first add is still running; only a failed field check
    // shows a message.
    if (m_adding || m_notifier->isLoading())
        co_return false;
    // Checked before the busy callback exists, so a refusal leaves the buttons enabled and the
    // typed texts as they are.
    if (const auto refusal =
            tfTemelRefusal(m_notifier->addForm(), m_notifier->selectedBranchIdForm())) {
        tfShowError(this, Lang::txt(*refusal));
        co_return false;
    }
    // The flag has to change before `sync()`, which reads it. In the other order the bar and the
    // buttons would lag one step behind and stay disabled after the save.
    const core::SaveBusy busy{.set = [this](bool on) {
        m_adding = on;
        sync();
    }};
    auto adding =
        core::awaitedSave(this, busy, [notifier = m_notifier] { return notifier->turnikeEkle(); });
    // Three outcomes arrive here: no value, false and true. Only true closes the page; the other
    // two leave it open with the form as it stands. After the close only this local value is read,
    // not the page.
    const std::optional<bool> added = co_await std::move(adding);
    if (added.value_or(false))
        requestClose();
    co_return added.value_or(false);
}

void TurnikeEklemePage::requestClose()
{
    // Emitted before the route is popped, so listeners hear of the close while the page is still
    // in place. Keep the pop last, since the page should not be relied on after it.
    emit closeRequested();
    core::Navigator::popFrom(this);
}

// ---- edit page ---------------------------------------------------------------------------------

TurnikeDuzenlemePage::TurnikeDuzenlemePage(QJsonObject record, QList<core::ServerRecord> subeler,
                                           QWidget *parent)
    : QWidget(parent)
    , m_record(std::move(record))
    , m_objectId(m_record.value(QLatin1String("objectId")).toString())
    , m_notifier(new TurnikeNotifier(std::move(subeler), this))
{
    // The id was read from `m_record`, not from the `record` parameter, which had been moved from
    // by then. A record without an "objectId" gives an empty id: the page still opens, but both
    // saves end without a request.
    setObjectName(QStringLiteral("turnikeDuzenlemePage"));
    m_notifier->setContext(this);
    // The forms are filled from the record at once; the settings are filled again from the
    // server's copy when the list arrives (the settings page waits for it).
    m_notifier->initializeEditForm(m_record);
    // The task goes on after the constructor has returned, so nothing below may expect the
    // server's copy. The page learns of it through `changed`, when `sync()` asks
    // `isAyarFormSettled()`.
    core::fireAndForget(m_notifier->initWithTurnike(m_record), "turnstile settings copy");
    m_notifier->initializeAyarForm(m_record);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_progress = widget::busyBar(QStringLiteral("turnikeDuzenlemeProgress"), this,
                                 widget::BusyBarLook().startingHidden());
    root->addWidget(m_progress);
    root->addSpacing(8);

    // A desktop has no sideways drag between the two pages: a tab bar switches them, by mouse
    // or, once focused, by the arrow keys.
    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("turnikeDuzenlemeTabs"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    m_tabs->addTab(Lang::txt(QStringLiteral("temel_bilgiler")));
    m_tabs->addTab(Lang::txt(QStringLiteral("turnike_ayarlari")));
    // `%3` is used twice, for the selected tab's text and for its underline. Both states have a 3
    // px bottom border and differ only in colour, so selecting a tab does not shift the text.
    m_tabs->setStyleSheet(
        QStringLiteral("QTabBar::tab{padding:12px 16px;border:none;color:%1;font-weight:600;"
                       "border-bottom:3px solid %2;}"
                       "QTabBar::tab:selected{color:%3;border-bottom:3px solid %3;}"
                       "QTabBar:focus{background:%4;border-radius:6px;}")
            .arg(widget::cssColor(widget::style::withOpacity(colors.onSurface, 0.7)),
                 widget::cssColor(widget::style::withOpacity(colors.outlineOrFallback(), 0.25)),
                 colors.primary.name(),
                 widget::cssColor(widget::style::withOpacity(colors.primary, 0.08))));
    m_tabs->setMaximumWidth(kTfContentMaxWidth);
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(16, 0, 16, 0);
    tabRow->addWidget(m_tabs, 1);
    root->addLayout(tabRow);

    // Created before the tabs are built, because `buildTemelTab()` fills and binds them.
    m_name = new widget::TextController({}, this);
    m_token = new widget::TextController({}, this);
    m_updateToken = new widget::TextController({}, this);

    m_pages = new QStackedWidget(this);
    // The order must match the `addTab` calls above: index 0 is the basic information and index 1
    // the settings. The tab bar's index is passed to the stack unchanged, so swapping one list
    // alone would open the wrong page.
    m_pages->addWidget(buildTemelTab());
    m_pages->addWidget(buildAyarTab());
    root->addWidget(m_pages, 1);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    // Both tabs must exist by now, since `sync()` updates the controls of the hidden tab too.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &TurnikeDuzenlemePage::sync);
    sync();
}

TurnikeDuzenlemePage::~TurnikeDuzenlemePage() = default;

int TurnikeDuzenlemePage::currentTab() const
{
    return m_tabs->currentIndex();
}

// Goes through the tab bar, whose `currentChanged` then turns the stack. Setting the stack
// directly would leave the wrong tab highlighted.
void TurnikeDuzenlemePage::setCurrentTab(int tab)
{
    m_tabs->setCurrentIndex(tab);
}

QWidget *TurnikeDuzenlemePage::buildTemelTab()
{
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = tfScrollPage(QStringLiteral("turnikeTemelTab"), &column, m_pages);
    QWidget *inner = column->parentWidget();
    TurnikeNotifier *notifier = m_notifier;
    // The texts start as the record has them (the edit form was filled before this).
    const TurnikeTemelForm &form = m_notifier->editForm();
    // The controllers are filled before `tfBindText` connects them, so showing the record does not
    // count as an edit.
    m_name->setText(form.name);
    m_token->setText(form.token);
    m_updateToken->setText(form.updateToken);
    tfBindText(m_name, this, [notifier](const QString &t) { notifier->editForm().name = t; });
    tfBindText(m_token, this, [notifier](const QString &t) { notifier->editForm().token = t; });
    tfBindText(m_updateToken, this,
               [notifier](const QString &t) { notifier->editForm().updateToken = t; });
    const std::optional<QString> &branch = m_notifier->selectedBranchIdDuzenleme();
    // The drop-down opens on the record's branch. A missing branch becomes an empty `QVariant`,
    // the same "nothing selected" value that `tfShowBranch` uses.
    m_inputs = tfTemelCard(column, inner, m_name, m_token, m_updateToken,
                           m_notifier->subeDropdownList(), branch ? QVariant(*branch) : QVariant(),
                           [notifier](std::optional<widget::SDropDownModel> entry) {
                               notifier->setSelectedBranchIdDuzenleme(
                                   entry ? std::optional<QString>(entry->objectId) : std::nullopt);
                           });
    column->addSpacing(16);
    m_updateButton = tfActionButton(
        QStringLiteral("temel_bilgileri_guncelle"), kTfSaveIcon,
        QStringLiteral("temelBilgileriGuncelleButton"),
        [this] { core::fireAndForget(tfRun(temelBilgileriGuncelle()), "turnstile update"); },
        inner);
    auto *card = tfCard(m_updateButton, inner);
    column->addWidget(card);
    column->addSpacing(24);
    column->addStretch(1);
    return scroll;
}

QWidget *TurnikeDuzenlemePage::buildAyarTab()
{
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = tfScrollPage(QStringLiteral("turnikeAyarTab"), &column, m_pages);
    QWidget *inner = column->parentWidget();
    const tmpl::ColorScheme &colors = tmpl::getColors();

    // Until the server's copy of the turnstile is in, the settings are shown but closed.
    m_waitNote = new QWidget(inner);
    m_waitNote->setObjectName(QStringLiteral("turnikeAyarWaitNote"));
    auto *noteRow = new QHBoxLayout(m_waitNote);
    noteRow->setContentsMargins(4, 0, 4, 12);
    noteRow->setSpacing(10);
    noteRow->addWidget(new widget::BusySpinner(18, m_waitNote));
    QLabel *noteText =
        widget::textLabel(Lang::txt(QStringLiteral("turnike_ayarlari_bekleniyor")), 13, false,
                          widget::style::withOpacity(colors.onSurface, 0.75), m_waitNote);
    noteText->setWordWrap(true);
    noteText->setAlignment(widget::lineStart());
    noteRow->addWidget(noteText, 1);
    column->addWidget(m_waitNote);

    // Holds all the section cards and the save button, so `sync()` can close the whole tab with
    // one `setEnabled`. The wait note stands outside it and is not greyed out.
    m_settingsContent = new QWidget(inner);
    m_settingsContent->setObjectName(QStringLiteral("turnikeAyarContent"));
    auto *sections = new QVBoxLayout(m_settingsContent);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(16);
    TurnikeNotifier *notifier = m_notifier;
    for (const TfAyarSection &section : tfAyarSections()) {
        auto *body = new QWidget(m_settingsContent);
        auto *rows = new QVBoxLayout(body);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(4);
        rows->addWidget(tfHeader(QLatin1String(section.headerKey), body));
        rows->addSpacing(4);
        for (const TfAyarRow &ayarRow : section.rows) {
            const QString key = QLatin1String(ayarRow.key);
            if (!ayarRow.number) {
                QCheckBox *box = tfCheckBox(QLatin1String(ayarRow.labelKey), key, body);
                // Copied into a local so that the lambda keeps the member pointer by value and
                // does not depend on the loop's row reference.
                const auto setter = ayarRow.setFlag;
                connect(box, &QCheckBox::toggled, this,
                        [notifier, setter](bool on) { (notifier->*setter)(on); });
                m_boxes.insert(key, box);
                rows->addWidget(box);
                continue;
            }
            // Label, input and error line share this widget, so one `setVisible` in `sync()` shows
            // or hides them together.
            auto *field = new QWidget(body);
            field->setObjectName(QStringLiteral("ayarRow_") + key);
            auto *fieldRows = new QVBoxLayout(field);
            // Indented under the label of the box it belongs to, on the line's start side.
            const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
            // Left to right gives a left margin of 28 and a right margin of 0; right to left swaps
            // them. The direction is read once, while the tab is being built.
            fieldRows->setContentsMargins(rtl ? 0 : 28, 4, rtl ? 28 : 0, 8);
            fieldRows->setSpacing(6);
            fieldRows->addWidget(tfFieldLabel(Lang::txt(QLatin1String(ayarRow.labelKey)), field));
            auto *text = new widget::TextController({}, this);
            widget::STextInput *input = tfTextInput(text, QLatin1String(ayarRow.hintKey),
                                                    QStringLiteral("ayar_") + key, true, field);
            fieldRows->addWidget(input);
            QLabel *error = widget::textLabel(QString(), 12, false, tmpl::getColors().error, field);
            error->setObjectName(QStringLiteral("ayarError_") + key);
            error->setWordWrap(true);
            error->setAlignment(widget::lineStart());
            error->hide();
            fieldRows->addWidget(error);
            const auto setter = ayarRow.setText;
            // A refusal is dropped only when its error line is already showing. `sync()` writes
            // the field's text before it shows the error, and that write can arrive here too;
            // without the `isHidden()` test it would erase a new refusal before the user had seen
            // it.
            connect(text, &widget::TextController::textChanged, this,
                    [this, notifier, setter, key](const QString &typed) {
                        (notifier->*setter)(typed);
                        // A refused field that is being corrected no longer shows the refusal.
                        if (m_refusedKey == key && !m_numberErrors.value(key)->isHidden()) {
                            m_refusedKey.clear();
                            m_numberErrors.value(key)->hide();
                        }
                    });
            // All four hashes must get an entry for each number row. `sync()` looks up the
            // controller, the row and the error by key and uses them without a null check.
            m_numberTexts.insert(key, text);
            m_numbers.insert(key, input);
            m_numberRows.insert(key, field);
            m_numberErrors.insert(key, error);
            rows->addWidget(field);
        }
        auto *card = tfCard(body, m_settingsContent);
        card->setObjectName(QStringLiteral("ayarSection_") + QLatin1String(section.headerKey));
        sections->addWidget(card);
    }
    m_settingsButton = tfActionButton(
        QStringLiteral("ayarlari_guncelle"), widget::Icons::settings,
        QStringLiteral("ayarlariGuncelleButton"),
        [this] { core::fireAndForget(tfRun(ayarlariGuncelle()), "turnstile settings"); },
        m_settingsContent);
    sections->addWidget(tfCard(m_settingsButton, m_settingsContent));
    column->addWidget(m_settingsContent);
    column->addSpacing(24);
    column->addStretch(1);
    return scroll;
}

void TurnikeDuzenlemePage::sync()
{
    const bool loading = m_notifier->isLoading();
    m_progress->setVisible(loading || m_updating || m_saving);
    m_updateButton->setEnabled(!loading && !m_updating);

    const TurnikeTemelForm &form = m_notifier->editForm();
    tfShowText(m_name, form.name);
    tfShowText(m_token, form.token);
    tfShowText(m_updateToken, form.updateToken);
    tfShowBranch(m_inputs.branch, m_notifier->selectedBranchIdDuzenleme());

    // Until the form has settled, the note is visible and the settings are disabled. The save
    // button is tested separately because it also has to wait for loading and for a running save.
    const bool settled = m_notifier->isAyarFormSettled();
    m_waitNote->setVisible(!settled);
    m_settingsContent->setEnabled(settled);
    m_settingsButton->setEnabled(settled && !loading && !m_saving);

    const TurnikeAyarForm &ayar = m_notifier->ayarForm();
    for (const TfAyarSection &section : tfAyarSections()) {
        for (const TfAyarRow &ayarRow : section.rows) {
            const QString key = QLatin1String(ayarRow.key);
            if (!ayarRow.number) {
                QCheckBox *box = m_boxes.value(key);
                // Without the blocker, `setChecked` would emit `toggled` and call the notifier's
                // setter from inside the refresh, which could start another `sync()` within this
                // one.
                const QSignalBlocker quiet(box);
                box->setChecked(ayar.*(ayarRow.flag));
                continue;
            }
            tfShowText(m_numberTexts.value(key), ayar.*(ayarRow.text));
            // Only the display changes. With `borcGecisKisitlamasi` off, both limit rows disappear
            // while their texts stay in the form, and they return unchanged when the box is ticked
            // again.
            m_numberRows.value(key)->setVisible(ayar.*(ayarRow.shownBy));
            QLabel *error = m_numberErrors.value(key);
            // Evaluated after the text above was written, because that write can run the field's
            // change handler, which may clear `m_refusedKey`. At most one field shows a refusal at
            // a time.
            const bool refused = key == m_refusedKey;
            if (refused) {
                const std::optional<AyarPayloadRefusal> &refusal = m_notifier->ayarRefusal();
                error->setText(refusal ? refusal->message() : QString());
            }
            error->setVisible(refused);
        }
    }
}

QCoro::Task<bool> TurnikeDuzenlemePage::temelBilgileriGuncelle()
{
    if (m_updating || m_notifier->isLoading())
        co_return false;
    // Checks the edit form's own texts and branch, not the opened record, so a field the user has
    // emptied is refused even if the record had a value.
    if (const auto refusal =
            tfTemelRefusal(m_notifier->editForm(), m_notifier->selectedBranchIdDuzenleme())) {
        tfShowError(this, Lang::txt(*refusal));
        co_return false;
    }
    // Tested after the field checks, so a record without an id still shows their messages and then
    // ends without a request.
    if (m_objectId.isEmpty())
        co_return false;
    const core::SaveBusy busy{.set = [this](bool on) {
        m_updating = on;
        sync();
    }};
    // The callback owns a copy of the id and the notifier pointer, so it does not read the page's
    // members when it runs.
    auto updating = core::awaitedSave(this, busy, [notifier = m_notifier, id = m_objectId] {
        return notifier->turnikeGuncelle(id);
    });
    const std::optional<bool> updated = co_await std::move(updating);
    if (updated.value_or(false))
        requestClose();
    co_return updated.value_or(false);
}

QCoro::Task<bool> TurnikeDuzenlemePage::ayarlariGuncelle()
{
    // The unsettled case matters most here: until then the form holds what the opened record gave,
    // and saving it could overwrite newer settings on the server.
    if (m_saving || m_notifier->isLoading() || !m_notifier->isAyarFormSettled() ||
        m_objectId.isEmpty())
        co_return false;
    // Forgets the previous attempt's refusal. The `sync()` at the start of the save then hides its
    // error line, so an old message does not stand beside a running save.
    m_refusedKey.clear();
    // The refusal's field is read before the form shows again.
    const core::SaveBusy busy{.set = [this](bool on) {
        // The start of the save is shown at once, but the end only lowers the flag. The `sync()`
        // further down then shows the enabled button and the refused field in one step.
        m_saving = on;
        if (on)
            sync();
    }};
    auto saving = core::awaitedSave(this, busy, [notifier = m_notifier, id = m_objectId] {
        return notifier->turnikeAyarGuncelle(id);
    });
    const std::optional<bool> saved = co_await std::move(saving);
    // Without a result the flow ends here and touches neither the page nor the notifier again.
    if (!saved)
        co_return false;
    if (const std::optional<AyarPayloadRefusal> &refusal = m_notifier->ayarRefusal())
        m_refusedKey = refusal->key;
    // Must come after `m_refusedKey` is set, because it picks the error line by that key and takes
    // the message from the notifier's refusal.
    sync();
    if (!m_refusedKey.isEmpty()) {
        // `value()` gives null for a key that has no number field on this page, in which case the
        // focus stays where it was.
        if (widget::STextInput *input = m_numbers.value(m_refusedKey); input && input->lineEdit())
            input->lineEdit()->setFocus(Qt::OtherFocusReason);
    }
    // Unlike the basic-information update, a successful settings save leaves the page open. The
    // dereference is valid because the empty case has already returned.
    co_return *saved;
}

void TurnikeDuzenlemePage::requestClose()
{
    // Within this page only a successful `temelBilgileriGuncelle()` leads here. The signal again
    // goes out before the route is popped.
    emit closeRequested();
    core::Navigator::popFrom(this);
}

} // namespace geciskontrol
