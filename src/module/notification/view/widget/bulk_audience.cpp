/*
 * Holds the audience filters of a bulk notification as editable state and draws them as sections.
 * A control calls a setter, the setter changes the page's audience() and rebuildFilters() draws
 * all sections anew from it, so the widgets keep no state that must be copied back. Hidden choices
 * stay in the audience, and sentAudience() masks them when the request is formed. A page calls
 * makeDayFields() and filterHolder() once, feeds readChoices() when its lists arrive, and lays out
 * the sections in composeFilters(). The free functions at the end build the plain parts around the
 * filters.
 */
#include "module/notification/public/bulk_audience.h"

#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/notification/public/bulk_filters.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/s_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QFont>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace notification {

using core::ServerRecord;

// Helpers of this file; named, as the module builds its files together in one unit.
namespace bulkaudience {

// The choice rows store these values in the audience, and sentAudience() and abonelikSection()
// compare with the last two. Setting and testing go through the same constants, so a changed value
// stays consistent here.
const QString kKadin = QStringLiteral("kadin");
const QString kErkek = QStringLiteral("erkek");
const QString kAktif = QStringLiteral("aktif");
const QString kPasif = QStringLiteral("pasif");

QString tr(const char *key)
{
    return core::Lang::txt(QLatin1String(key));
}

// A missing key or a value that is not an array gives an empty list, and entries that are not
// objects are skipped: [{...}, null, "x"] yields one record.
QList<ServerRecord> recordsOf(const QJsonObject &result, const QString &key)
{
    QList<ServerRecord> records;
    for (const QJsonValue &value : result.value(key).toArray()) {
        if (value.isObject())
            records.append(ServerRecord::fromJson(value.toObject()));
    }
    return records;
}

QWidget *numberField(widget::TextController *controller, const QString &objectName)
{
    auto *field = new widget::STextInput(controller, {.numberInput = true});
    field->setObjectName(objectName);
    field->setFixedWidth(140);
    return field;
}

QWidget *dropDown(const QList<ServerRecord> &items, const std::optional<ServerRecord> &selected,
                  widget::SParseOnChange onChange, const QString &name)
{
    auto *drop = new widget::SParseDropDown(
        items, QStringLiteral("name"), std::move(onChange),
        {.emptyLabel = QStringLiteral("hepsi"), .selectedItem = selected});
    drop->setObjectName(name);
    return drop;
}

QStringList idsOf(const QList<ServerRecord> &records)
{
    QStringList ids;
    for (const ServerRecord &record : records)
        ids.append(record.objectId());
    return ids;
}

// Keeps "nothing chosen" apart from an id: no record gives nullopt, not an empty string.
std::optional<QString> idOf(const std::optional<ServerRecord> &record)
{
    return record ? std::optional<QString>(record->objectId()) : std::nullopt;
}

} // namespace bulkaudience

// Reduces the stored audience to what the user can see. With sadecePotansiyel on, a stored
// profession and paketDurum "aktif" come out as nullopt, azalanFiltre as false and azalanGunSure
// as empty text, while gender and branches pass through. packagesShown is the caller's word on
// whether the package section is on the page, so it must follow the same condition as the layout.
SentAudience sentAudience(const BulkAudience &audience, bool packagesShown)
{
    const bool members = !audience.sadecePotansiyel;
    // Worked out first because both day limits below depend on this masked status, not on the
    // stored one.
    const std::optional<QString> durum = members ? audience.paketDurum : std::nullopt;
    SentAudience sent;
    sent.gender = audience.gender;
    sent.sadecePotansiyel = audience.sadecePotansiyel;
    sent.subeFiltre = audience.subeFiltre;
    sent.paketFiltre = members && packagesShown && audience.paketFiltre;
    sent.meslek = members ? bulkaudience::idOf(audience.meslek) : std::nullopt;
    sent.musteriGrubu = members ? bulkaudience::idOf(audience.musteriGrubu) : std::nullopt;
    sent.paketDurum = durum;
    // The branch filter is not tied to members, so it also applies to potential customers. Records
    // ticked before the filter was switched off stay in the audience but are left out here.
    sent.branchList = audience.subeFiltre ? bulkaudience::idsOf(audience.subeler) : QStringList();
    // Tests the masked flag, so a package list cannot go out while its filter is reported as off.
    sent.paketIdList = sent.paketFiltre ? bulkaudience::idsOf(audience.paketler) : QStringList();
    // An empty optional equals no string, so both limits are off when no status is chosen. As the
    // status has one value at a time, at most one of the two can be on.
    sent.azalanFiltre = durum == bulkaudience::kAktif && audience.azalanFiltre;
    sent.bitenGunFiltre = durum == bulkaudience::kPasif && audience.bitenGunFiltre;
    // The day count stays text: " 7 " becomes "7", and an empty field stays empty even with the
    // limit ticked.
    sent.azalanGunSure = sent.azalanFiltre ? audience.azalanGunSure.trimmed() : QString();
    sent.bitenGunSure = sent.bitenGunFiltre ? audience.bitenGunSure.trimmed() : QString();
    return sent;
}

QList<ServerRecord> bulkBranches()
{
    // Without a notifier the page gets an empty list instead of a null dereference.
    if (widget::BranchNotifier *notifier = branch::branchNotifier())
        return notifier->tesisler();
    return {};
}

// Wraps a setter call so that a control can outlive the page without harm: once guard is
// destroyed, the callback does nothing. The editor itself is a raw pointer and is not checked, so
// guard must not live longer than the editor. The editor is passed to apply as its first argument,
// which lets the callers use lambdas without captures.
template <typename F> auto BulkAudienceEditor::onEditor(QObject *guard, F apply)
{
    return [editor = this, guard = QPointer<QObject>(guard), apply](auto &&...args) {
        if (guard)
            apply(editor, std::forward<decltype(args)>(args)...);
    };
}

BulkAudienceEditor::BulkAudienceEditor(QList<ServerRecord> branches)
    : m_subeler(std::move(branches))
{}

BulkAudienceEditor::~BulkAudienceEditor() = default;

// The controllers belong to owner, not to the input fields, so typed text survives each rebuild.
// Call this before abonelikSection() can show a day field, since the field is handed one of these
// controllers.
void BulkAudienceEditor::makeDayFields(QObject *owner)
{
    m_azalanGun = new widget::TextController({}, owner);
    m_bitenGun = new widget::TextController({}, owner);
    // Typing goes straight into the audience without rebuildFilters(). A rebuild on each key would
    // replace the field being typed in. With owner as the context, the connections end when owner
    // is destroyed.
    QObject::connect(m_azalanGun, &widget::TextController::textChanged, owner,
                     [this](const QString &text) { audience().azalanGunSure = text; });
    QObject::connect(m_bitenGun, &widget::TextController::textChanged, owner,
                     [this](const QString &text) { audience().bitenGunSure = text; });
}

// Replaces the offered lists only. The sections on screen and the choices already made stay as
// they are until the caller runs rebuildFilters().
void BulkAudienceEditor::readChoices(const QJsonObject &choices)
{
    m_meslekler = bulkaudience::recordsOf(choices, QStringLiteral("meslekler"));
    m_gruplar = bulkaudience::recordsOf(choices, QStringLiteral("gruplar"));
    m_paketler = bulkaudience::recordsOf(choices, QStringLiteral("paketler"));
}

// Creates a holder that stays in the page's layout while its content is swapped. The name is
// stored first because rebuildFilters() gives it to every new content widget, the first one
// included.
QWidget *BulkAudienceEditor::filterHolder(QWidget *parent, const QString &filtersName)
{
    m_filtersName = filtersName;
    m_filterHolder = new QWidget(parent);
    auto *filterColumn = new QVBoxLayout(m_filterHolder);
    filterColumn->setContentsMargins(0, 0, 0, 0);
    rebuildFilters();
    return m_filterHolder;
}

void BulkAudienceEditor::rebuildFilters()
{
    // Lets the setters be used before filterHolder() has run: the state changes, and the first
    // build picks it up.
    if (!m_filterHolder)
        return;
    // The control that asked for the change may be inside the old sections: hide them now and
    // let them go once its signal has returned.
    widget::retireWidget(m_filters);
    m_filters = new QWidget(m_filterHolder);
    m_filters->setObjectName(m_filtersName);
    auto *column = new QVBoxLayout(m_filters);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The page decides here which sections appear and in what order. It must read audience()
    // afresh, as this runs again after each change.
    composeFilters(column);
    m_filterHolder->layout()->addWidget(m_filters);
    // Shown now rather than on the layout's next turn, so that no frame lacks the sections.
    m_filters->show();
}

// Stores the flag without clearing the member filters it hides, so a profession chosen earlier is
// there again after unticking. As in the other setters, the rebuild comes after the change because
// the sections are drawn from audience().
void BulkAudienceEditor::setSadecePotansiyel(bool on)
{
    audience().sadecePotansiyel = on;
    rebuildFilters();
}

// nullopt stands for the "hepsi" choice, that is, no limit on gender.
void BulkAudienceEditor::setGender(std::optional<QString> gender)
{
    audience().gender = std::move(gender);
    rebuildFilters();
}

void BulkAudienceEditor::setMeslek(std::optional<ServerRecord> meslek)
{
    audience().meslek = std::move(meslek);
    rebuildFilters();
}

void BulkAudienceEditor::setMusteriGrubu(std::optional<ServerRecord> grup)
{
    audience().musteriGrubu = std::move(grup);
    rebuildFilters();
}

void BulkAudienceEditor::setSubeFiltre(bool on)
{
    audience().subeFiltre = on;
    rebuildFilters();
}

// Changes the ticked list in the audience. m_subeler remains the full offer from which the grid is
// drawn.
void BulkAudienceEditor::tickSube(const ServerRecord &sube, bool ticked)
{
    toggleRecord(audience().subeler, sube, ticked);
    rebuildFilters();
}

void BulkAudienceEditor::tickAllSubeler()
{
    audience().subeler = m_subeler;
    rebuildFilters();
}

void BulkAudienceEditor::clearSubeler()
{
    audience().subeler.clear();
    rebuildFilters();
}

void BulkAudienceEditor::setPaketFiltre(bool on)
{
    audience().paketFiltre = on;
    rebuildFilters();
}

void BulkAudienceEditor::tickPaket(const ServerRecord &paket, bool ticked)
{
    toggleRecord(audience().paketler, paket, ticked);
    rebuildFilters();
}

// Copies the packages offered at this moment. A later readChoices() replaces m_paketler but does
// not change what was ticked here.
void BulkAudienceEditor::tickAllPaketler()
{
    audience().paketler = m_paketler;
    rebuildFilters();
}

void BulkAudienceEditor::clearPaketler()
{
    audience().paketler.clear();
    rebuildFilters();
}

// The limits of the other status are left as they were. With "aktif" and azalanFiltre on, a switch
// to "pasif" hides that limit and sentAudience() reports it as off. Going back to "aktif" shows it
// ticked again with its day count.
void BulkAudienceEditor::setPaketDurum(std::optional<QString> durum)
{
    audience().paketDurum = std::move(durum);
    rebuildFilters();
}

void BulkAudienceEditor::setAzalanFiltre(bool on)
{
    audience().azalanFiltre = on;
    rebuildFilters();
}

void BulkAudienceEditor::setBitenGunFiltre(bool on)
{
    audience().bitenGunFiltre = on;
    rebuildFilters();
}

// Adds the sections that do not concern packages. paketSection() and abonelikSection() are left to
// the page, which places them under its own conditions.
void BulkAudienceEditor::addAudienceSections(QVBoxLayout *column, QObject *guard)
{
    column->addWidget(potansiyelSection(guard));
    column->addWidget(cinsiyetSection(guard));
    // The same flag masks profession and group in sentAudience(). If one of the two conditions
    // changes, the other must follow, or a filter out of sight would narrow the audience.
    if (!audience().sadecePotansiyel) {
        column->addWidget(meslekSection(guard));
        column->addWidget(grupSection(guard));
    }
    column->addWidget(subeSection(guard));
}

QWidget *BulkAudienceEditor::potansiyelSection(QObject *guard)
{
    return filterSection(
        nullptr,
        filterCheckbox(bulkaudience::tr("sadece_potansiyeller"), audience().sadecePotansiyel,
                       onEditor(guard, [](BulkAudienceEditor *editor,
                                          bool on) { editor->setSadecePotansiyel(on); }),
                       QStringLiteral("sadece_potansiyeller")),
        QStringLiteral("bolumPotansiyel"));
}

QWidget *BulkAudienceEditor::cinsiyetSection(QObject *guard)
{
    return filterSection(
        filterHeading(bulkaudience::tr("cinsiyet")),
        filterChoiceRow(audience().gender,
                        {{"hepsi", std::nullopt},
                         {"kadinlar", bulkaudience::kKadin},
                         {"erkekler", bulkaudience::kErkek}},
                        onEditor(guard,
                                 [](BulkAudienceEditor *editor, std::optional<QString> gender) {
                                     editor->setGender(std::move(gender));
                                 }),
                        QStringLiteral("cinsiyet_")),
        QStringLiteral("bolumCinsiyet"));
}

QWidget *BulkAudienceEditor::meslekSection(QObject *guard)
{
    return filterSection(filterHeading(bulkaudience::tr("meslek")),
                         bulkaudience::dropDown(m_meslekler, audience().meslek,
                                                onEditor(guard,
                                                         [](BulkAudienceEditor *editor,
                                                            std::optional<ServerRecord> record) {
                                                             editor->setMeslek(std::move(record));
                                                         }),
                                                QStringLiteral("meslekSecimi")),
                         QStringLiteral("bolumMeslek"));
}

QWidget *BulkAudienceEditor::grupSection(QObject *guard)
{
    return filterSection(
        filterHeading(bulkaudience::tr("musteri_grubu")),
        bulkaudience::dropDown(
            m_gruplar, audience().musteriGrubu,
            onEditor(guard,
                     [](BulkAudienceEditor *editor, std::optional<ServerRecord> record) {
                         editor->setMusteriGrubu(std::move(record));
                     }),
            QStringLiteral("grupSecimi")),
        QStringLiteral("bolumGrup"));
}

// With the filter off, body stays null and the section consists of the checkbox alone. Ticking it
// goes through setSubeFiltre(), whose rebuild brings in the grid.
QWidget *BulkAudienceEditor::subeSection(QObject *guard)
{
    const BulkAudience &state = audience();
    QWidget *body = nullptr;
    if (state.subeFiltre)
        body = recordGrid(
            m_subeler, QStringLiteral("branchName"), state.subeler,
            onEditor(guard, [](BulkAudienceEditor *editor, const ServerRecord &sube,
                               bool on) { editor->tickSube(sube, on); }),
            onEditor(guard, [](BulkAudienceEditor *editor) { editor->tickAllSubeler(); }),
            onEditor(guard, [](BulkAudienceEditor *editor) { editor->clearSubeler(); }),
            QStringLiteral("sube"));
    return filterSection(filterCheckbox(bulkaudience::tr("sube_filtresi"), state.subeFiltre,
                                        onEditor(guard, [](BulkAudienceEditor *editor,
                                                           bool on) { editor->setSubeFiltre(on); }),
                                        QStringLiteral("sube_filtresi")),
                         body, QStringLiteral("bolumSube"));
}

// Looks at paketFiltre only, not at sadecePotansiyel or the status. The page must decide whether
// to add this section and pass the same answer to sentAudience() as packagesShown.
QWidget *BulkAudienceEditor::paketSection(QObject *guard)
{
    const BulkAudience &state = audience();
    QWidget *body = nullptr;
    if (state.paketFiltre)
        body = recordGrid(
            m_paketler, QStringLiteral("name"), state.paketler,
            onEditor(guard, [](BulkAudienceEditor *editor, const ServerRecord &paket,
                               bool on) { editor->tickPaket(paket, on); }),
            onEditor(guard, [](BulkAudienceEditor *editor) { editor->tickAllPaketler(); }),
            onEditor(guard, [](BulkAudienceEditor *editor) { editor->clearPaketler(); }),
            QStringLiteral("paket"));
    return filterSection(
        filterCheckbox(bulkaudience::tr("paket_filtresi"), state.paketFiltre,
                       onEditor(guard, [](BulkAudienceEditor *editor,
                                          bool on) { editor->setPaketFiltre(on); }),
                       QStringLiteral("paket_filtresi")),
        body, QStringLiteral("bolumPaket"));
}

// Draws the status choice and, under it, the one limit that fits the status: ending soon for
// "aktif", ended a while ago for "pasif", none for "hepsi".
QWidget *BulkAudienceEditor::abonelikSection(QObject *guard)
{
    const BulkAudience &state = audience();
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addWidget(
        filterChoiceRow(state.paketDurum,
                        {{"hepsi", std::nullopt},
                         {"aktifler", bulkaudience::kAktif},
                         {"pasifler", bulkaudience::kPasif}},
                        onEditor(guard,
                                 [](BulkAudienceEditor *editor, std::optional<QString> durum) {
                                     editor->setPaketDurum(std::move(durum));
                                 }),
                        QStringLiteral("durum_")));
    // Adds a divider, a checkbox and, if ticked, a day field to the section. flagKey serves both
    // as the translation key and as the checkbox's name. Capturing by reference works because the
    // lambda is called only before this method returns.
    const auto limit = [&](const char *flagKey, bool flag, std::function<void(bool)> onFlag,
                           const char *textKey, widget::TextController *days,
                           const QString &fieldName) {
        bodyColumn->addWidget(new widget::SDivider);
        bodyColumn->addWidget(filterCheckbox(bulkaudience::tr(flagKey), flag, std::move(onFlag),
                                             QLatin1String(flagKey)));
        // The day field appears only once the limit is ticked. Text typed earlier is still in its
        // controller and shows again.
        if (!flag)
            return;
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(bulkaudience::tr(textKey) + u':'));
        row->addWidget(bulkaudience::numberField(days, fieldName));
        row->addStretch(1);
        bodyColumn->addLayout(row);
    };
    if (state.paketDurum == bulkaudience::kAktif)
        limit("azalan_filtresi", state.azalanFiltre,
              onEditor(guard,
                       [](BulkAudienceEditor *editor, bool on) { editor->setAzalanFiltre(on); }),
              "gun_icerisinde_bitecek", m_azalanGun, QStringLiteral("azalanGunSure"));
    if (state.paketDurum == bulkaudience::kPasif)
        limit("biten_gun_filtresi", state.bitenGunFiltre,
              onEditor(guard,
                       [](BulkAudienceEditor *editor, bool on) { editor->setBitenGunFiltre(on); }),
              "gun_once_bitenler", m_bitenGun, QStringLiteral("bitenGunSure"));
    return filterSection(filterHeading(bulkaudience::tr("abonelik_durumu")), body,
                         QStringLiteral("bolumAbonelik"));
}

// Returns the scroll area and, through column, the layout that the caller fills. column is written
// without a check, so it must not be null. The content widget passes to the scroll area with
// setWidget().
QScrollArea *bulkEditorScroll(QWidget *parent, const QString &objectName, QVBoxLayout **column)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(objectName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    *column = new QVBoxLayout(content);
    (*column)->setContentsMargins(10, 10, 10, 10);
    (*column)->setSpacing(0);
    // Set after the content has its layout, since a layout added to it later could leave the
    // content invisible.
    scroll->setWidget(content);
    return scroll;
}

QWidget *bulkSpinner(QWidget *parent)
{
    QProgressBar *bar = widget::busyBar(QString(), parent, widget::kNativeBusyBar);
    bar->setFixedSize(48, 6);
    return bar;
}

QWidget *bulkLoadingFace(QWidget *parent)
{
    auto *face = new QWidget(parent);
    auto *centre = new QVBoxLayout(face);
    centre->addWidget(bulkSpinner(face), 0, Qt::AlignCenter);
    return face;
}

// The row has no parent. The caller must put it in a layout or give it a parent, or nothing will
// delete it. The same holds for bulkSendRow(), bulkSendingView() and bulkRefusal().
QWidget *bulkPrepareRow(std::function<void()> onPress, const QString &objectName)
{
    auto *prepareRow = new QWidget;
    auto *prepareLayout = new QVBoxLayout(prepareRow);
    prepareLayout->setContentsMargins(10, 10, 10, 20);
    auto *prepareButton = new widget::SButton(
        bulkaudience::tr("hazirla"), {.onTab = std::move(onPress), .width = widget::SButton::fill});
    prepareButton->setObjectName(objectName);
    prepareLayout->addWidget(prepareButton);
    return prepareRow;
}

QWidget *bulkSendRow(std::function<void()> onPress, const QString &objectName)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new widget::SButton(bulkaudience::tr("gonder"), {.onTab = std::move(onPress)});
    button->setObjectName(objectName);
    // Equal stretches on both sides keep the button centred at its own width, unlike the prepare
    // button, which fills its row.
    layout->addStretch(1);
    layout->addWidget(button);
    layout->addStretch(1);
    return row;
}

QWidget *bulkSendingView(const QString &objectName, const std::optional<QFont> &titleFont)
{
    auto *view = new QWidget;
    view->setObjectName(objectName);
    auto *column = new QVBoxLayout(view);
    column->addStretch(1);
    column->addWidget(bulkSpinner(view), 0, Qt::AlignCenter);
    auto *label = new QLabel(bulkaudience::tr("gonderiliyor") + QStringLiteral("..."), view);
    // Without a titleFont the label keeps the font it inherits.
    if (titleFont)
        label->setFont(*titleFont);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    auto *small = new QLabel(bulkaudience::tr("lutfen_bekleyin") + QStringLiteral("..."), view);
    small->setFont(widget::style::font(11));
    small->setAlignment(Qt::AlignCenter);
    column->addWidget(small);
    column->addStretch(1);
    return view;
}

QLabel *bulkRefusal(const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    // Wrapping lets a long text grow in height instead of forcing the page wider.
    label->setWordWrap(true);
    return label;
}

} // namespace notification
