/*
 * Draws a form as a column of numbered cards and replaces the whole column when its notifier
 * signals a change, so the cards shown follow the notifier's current switches, lists and texts.
 * Callbacks on the controls write back into the notifier; its changed signal is wired to rebuild,
 * which drops the old body, lets PackageFormBuilder fill a new one and then sets the card widths.
 * While m_loading or m_saving is set, rebuild shows the progress view instead and leaves the built
 * body alone. Code that resumes after an await checks a QPointer to the page before touching
 * members.
 */
#include "module/abonelik/view/page/paket_olustur_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/abonelik/model/package_numbers.h"
#include "module/abonelik/notifier/package_form_state.h"
#include "module/abonelik/view/page/package_form_parts.h"
#include "module/abonelik/view/page/package_time_windows.h"
#include "module/abonelik/view/widget/selection_grid.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_spinner.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace abonelik {

using core::Lang;

namespace {

// Used both as the side margin of the form's column and in cardWidth(), which subtracts it twice;
// the two uses must agree or the cards no longer fit beside the scroll bar.
constexpr int kPackageFormMargin = 15;
constexpr int kPackageFormSnackMs = 4000;

// A missing key and a stored JSON null both become an empty string here, before storedValueText is
// asked: for the key "name", {} and {"name": null} give the same result.
QString packageEntryText(const QJsonObject &entry, const QString &key)
{
    const QJsonValue value = entry.value(key);
    return value.isUndefined() || value.isNull() ? QString() : storedValueText(value);
}

// Pairs the entry's objectId, later read back as picked->objectId, with the text found under
// textKey. The key varies by list: branches are labelled from "branchName", the other lists from
// "name".
QList<widget::SDropDownModel> packageDropDownEntries(const QList<QJsonObject> &list,
                                                     const QString &textKey)
{
    QList<widget::SDropDownModel> entries;
    entries.reserve(list.size());
    for (const QJsonObject &entry : list)
        entries.append({packageEntryText(entry, QStringLiteral("objectId")),
                        packageEntryText(entry, textKey)});
    return entries;
}

// No choice becomes an invalid QVariant, which differs from a valid one holding an empty string,
// so an unset choice is not passed on as an empty id.
QVariant packageDropDownChoice(const std::optional<QString> &id)
{
    return id ? QVariant(*id) : QVariant();
}

// The caller supplies the label function because devices are not labelled from a fixed key as
// services and groups are. It is called once per entry, so it must not be an empty std::function;
// an empty list is fine and gives no entries.
QList<SelectionGridEntry>
packageGridEntries(const QList<QJsonObject> &list,
                   const std::function<QString(const QJsonObject &)> &text)
{
    QList<SelectionGridEntry> entries;
    entries.reserve(list.size());
    for (const QJsonObject &entry : list)
        entries.append({packageEntryText(entry, QStringLiteral("objectId")), text(entry)});
    return entries;
}

// Lays out the sections of one build of the form and records them by number.
class PackageFormBuilder
{
public:
    // The builder is a temporary that ends with the statement in buildBody(), while the controls
    // it creates live on. Their callbacks therefore capture QPointers and member pointers by
    // value; capturing this would leave them with a dangling builder.
    PackageFormBuilder(PaketOlusturPage *page, PaketOlusturNotifier *state, QWidget *body,
                       QVBoxLayout *column, QHash<int, QPointer<QWidget>> &sections)
        : m_page(page)
        , m_state(state)
        , m_body(body)
        , m_column(column)
        , m_sections(sections)
    {}

    void build();

private:
    PackageFormCard *card(int number, const QString &titleKey = {},
                          const QString &descriptionKey = {});
    std::function<void(bool)> switchSetter(bool PackageSwitches::*flag) const;
    PackageCheckRow *checkRow(PackageFormCard *on, const QString &captionKey,
                              bool PackageSwitches::*flag, bool warned);
    void numberField(PackageFormCard *on, QString PackageTexts::*field);
    void choiceSection(int number, const QString &titleKey, const QList<QJsonObject> &list,
                       const QString &textKey, std::optional<QString> PackageChoices::*choice,
                       const std::optional<QString> &firstEntry, const QString &objectName,
                       const QString &descriptionKey = {});

    void generalSections();
    void sessionSections();
    void serviceSection();
    void freezeSections();
    void groupSections();
    void familyAndDeviceSections();
    void saleSections();

    PaketOlusturPage *m_page;
    PaketOlusturNotifier *m_state;
    QWidget *m_body;
    QVBoxLayout *m_column;
    // The page's own map, not a copy: what is inserted here is what section(), shownSections() and
    // applyCardWidth() read afterwards. rebuild() empties it before a builder runs.
    QHash<int, QPointer<QWidget>> &m_sections;
    // Section numbers that the switches currently allow, filled at the start of build(). It is
    // consulted for 6 to 12, 16 and 22; cards 3 and 29 depend on isEditing() instead, and the
    // remaining sections are built unconditionally.
    QList<int> m_rules;
};

// Appends to the column, so the order of calls is the order on screen; the number has no influence
// on the position. An empty title or description key adds no label. Registering the card in
// m_sections is also what gives it its width later, so a section added to the column by other
// means has to be registered as well.
PackageFormCard *PackageFormBuilder::card(int number, const QString &titleKey,
                                          const QString &descriptionKey)
{
    auto *section = new PackageFormCard(m_body);
    section->setObjectName(QStringLiteral("section_%1").arg(number));
    if (!titleKey.isEmpty())
        section->column()->addWidget(formTitle(titleKey, section));
    if (!descriptionKey.isEmpty())
        section->column()->addWidget(formDescription(descriptionKey, section));
    m_column->addWidget(section, 0, Qt::AlignLeft);
    m_sections.insert(number, section);
    return section;
}

// Takes a pointer to member, so one function serves the different switches:
// &PackageSwitches::ailePaketi yields a setter for that flag alone. The QPointer matters because
// rebuild() detaches an old body from the page before its deferred deletion; a control in it can
// outlive the notifier, and its setter then does nothing.
std::function<void(bool)> PackageFormBuilder::switchSetter(bool PackageSwitches::*flag) const
{
    QPointer<PaketOlusturNotifier> state = m_state;
    return [state, flag](bool on) {
        if (state)
            state->setSwitch(flag, on);
    };
}

// The switch is read once, as the row's starting state; later changes travel through the setter
// into the notifier. The row is returned so that a caller can adjust it, as the indented row in
// card 12 needs.
PackageCheckRow *PackageFormBuilder::checkRow(PackageFormCard *on, const QString &captionKey,
                                              bool PackageSwitches::*flag, bool warned)
{
    auto *row =
        new PackageCheckRow(captionKey, m_state->switches.*flag, warned, switchSetter(flag), on);
    on->column()->addWidget(row);
    return row;
}

// The input is bound to a text object obtained from the notifier, the same source save() reads the
// name from. The text is thus not owned by the input widget, which is thrown away at the next
// rebuild.
void PackageFormBuilder::numberField(PackageFormCard *on, QString PackageTexts::*field)
{
    widget::DefaultInput *input = formInput(m_state->textInput(field), true, on);
    on->column()->addWidget(input);
}

// Builds a card with one drop-down bound to one member of PackageChoices. The starting selection
// is taken from the notifier during the build, and a pick is written straight back to the same
// member.
void PackageFormBuilder::choiceSection(int number, const QString &titleKey,
                                       const QList<QJsonObject> &list, const QString &textKey,
                                       std::optional<QString> PackageChoices::*choice,
                                       const std::optional<QString> &firstEntry,
                                       const QString &objectName, const QString &descriptionKey)
{
    PackageFormCard *section = card(number, titleKey, descriptionKey);
    QPointer<PaketOlusturNotifier> state = m_state;
    widget::SDropDown::Options options;
    // A given firstEntry switches on bosEkle and supplies its label, for example "Tümü" for the
    // branch. The category passes nullopt, so both options keep their defaults there.
    if (firstEntry) {
        options.bosEkle = true;
        options.emptyLabel = *firstEntry;
    }
    options.useBorder = true;
    auto *dropDown = new widget::SDropDown(
        packageDropDownEntries(list, textKey),
        [state, choice](std::optional<widget::SDropDownModel> picked) {
            if (!state)
                return;
            // A pick without a model clears the choice to nullopt rather than storing an empty id.
            // The value is written before listeners are told, so whoever reacts to the
            // notification already reads the new choice.
            state->choices.*choice = picked ? std::optional(picked->objectId) : std::nullopt;
            state->notifyListeners();
        },
        packageDropDownChoice(m_state->choices.*choice), options, section);
    dropDown->setObjectName(objectName);
    section->column()->addWidget(dropDown);
}

// Needs an empty m_sections and a fresh column. The section methods run in display order, and
// m_rules has to be set before the first of them because they look up their numbers in it.
void PackageFormBuilder::build()
{
    m_rules = shownFormSections(m_state->switches);
    generalSections();
    sessionSections();
    serviceSection();
    freezeSections();

    // Section 17 is placed between the freeze cards 15 and 16 and the group cards 18 and 19;
    // moving this block would move the card on screen while its number stayed the same.
    auto *timeWindows = card(17, QStringLiteral("giris_cikis_saat_kisitlamasi"));
    timeWindows->column()->addWidget(new PackageTimeWindowsSection(m_state, timeWindows));

    groupSections();
    familyAndDeviceSections();
    saleSections();

    // 31: the save button, as wide as a card.
    auto *saveRow = new QWidget(m_body);
    saveRow->setObjectName(QStringLiteral("section_31"));
    auto *saveLayout = new QVBoxLayout(saveRow);
    saveLayout->setContentsMargins(0, 4, 0, 0);
    // Guards the click handler in the same way as the notifier pointer elsewhere: a button in a
    // detached body may still exist after the page is gone. Repeated clicks are turned away inside
    // save() itself.
    QPointer<PaketOlusturPage> page = m_page;
    auto *saveButton =
        new widget::SButton(Lang::txt(QStringLiteral("kaydet")),
                            {.onTab =
                                 [page] {
                                     if (page)
                                         core::fireAndForget(page->save(), "package form save");
                                 },
                             .width = widget::SButton::fill},
                            saveRow);
    saveButton->setObjectName(QStringLiteral("kaydetButton"));
    saveLayout->addWidget(saveButton);
    m_column->addWidget(saveRow, 0, Qt::AlignLeft);
    m_sections.insert(31, saveRow);
}

// Sections 1 to 5, none of which depends on the switches. The price card is left out when a stored
// package is edited, so shownSections() then runs 1, 2, 4, 5 with a gap at 3.
void PackageFormBuilder::generalSections()
{
    choiceSection(1, QStringLiteral("paket_kategori"), m_state->lists.kategoriler,
                  QStringLiteral("name"), &PackageChoices::categoryId, std::nullopt,
                  QStringLiteral("kategoriDropDown"), QStringLiteral("paket_kategori_lbl"));

    PackageFormCard *name = card(2, QStringLiteral("paket_adi"), QStringLiteral("paket_adi_lbl"));
    widget::DefaultInput *nameInput =
        formInput(m_state->textInput(&PackageTexts::name), false, name);
    nameInput->setObjectName(QStringLiteral("input_name"));
    name->column()->addWidget(nameInput);

    if (!m_state->isEditing()) {
        PackageFormCard *price =
            card(3, QStringLiteral("paket_fiyat"), QStringLiteral("paket_fiyat_lbl"));
        numberField(price, &PackageTexts::price);
    }

    PackageFormCard *days =
        card(4, QStringLiteral("paket_kullanim_gunu"), QStringLiteral("paket_kullanim_gunu_lbl"));
    numberField(days, &PackageTexts::expiryDateLimit);

    PackageFormCard *monthEnd = card(5, QStringLiteral("paket_satista_sureyi_ay_sonuna_getir"));
    monthEnd->column()->addWidget(
        new widget::SCheckbox(switchSetter(&PackageSwitches::aySonuSinirla),
                              m_state->switches.aySonuSinirla, {}, monthEnd));
}

// Sections 6 to 12, each tested against m_rules separately, so the numbers shown need not be
// contiguous: if m_rules holds 6 and 9 from this range, card 9 directly follows card 6.
void PackageFormBuilder::sessionSections()
{
    const PackageSwitches &s = m_state->switches;
    if (m_rules.contains(6)) {
        PackageFormCard *credits =
            card(6, QStringLiteral("seans_hakki"), QStringLiteral("seans_hakki_lbl"));
        numberField(credits, &PackageTexts::seansCredit);
    }
    if (m_rules.contains(7)) {
        PackageFormCard *cancel =
            card(7, QStringLiteral("seans_iptal_hakki"), QStringLiteral("seans_iptal_hakki_lbl"));
        checkRow(cancel, QStringLiteral("seans_iptal_hakki_ver"),
                 &PackageSwitches::seanslariIptalEdilebilir, false);
    }
    if (m_rules.contains(8)) {
        PackageFormCard *count = card(8, QStringLiteral("paket_seans_iptal_sayisi"),
                                      QStringLiteral("paket_seans_iptal_sayisi_lbl"));
        numberField(count, &PackageTexts::maxSeansIptalHakki);
    }
    if (m_rules.contains(9)) {
        PackageFormCard *block = card(9, QStringLiteral("randevu_disinda_engelle"));
        checkRow(block, QStringLiteral("randevu_saatine_30dk_bitisten_30dk"),
                 &PackageSwitches::randevuSaatiDisindaEngelle, true);
    }
    if (m_rules.contains(10)) {
        PackageFormCard *freePass = card(10, QStringLiteral("kredili_serbest_gecir"),
                                         QStringLiteral("kredili_serbest_gecir_lbl"));
        checkRow(freePass, QStringLiteral("bu_paket_aktifken_turnikeden_serbest_gececek"),
                 &PackageSwitches::seansliAktifkenSerbestGecir, true);
    }
    if (m_rules.contains(11)) {
        PackageFormCard *afterCredits = card(11, QStringLiteral("kredi_bitince_gecir"),
                                             QStringLiteral("kredi_bitince_gecir_lbl"));
        checkRow(afterCredits, QStringLiteral("kredi_bitse_bile_sure_boyunca_gecir"),
                 &PackageSwitches::kredisizPaketSuresinceGecir, true);
    }
    if (m_rules.contains(12)) {
        PackageFormCard *deduct = card(12, QStringLiteral("turnikeden_seans_dus"),
                                       QStringLiteral("turnikeden_seans_dus_lbl"));
        checkRow(deduct, QStringLiteral("bu_paket_turnikeden_gecislerde_seans_hakki_dusecek"),
                 &PackageSwitches::decreaseCredit, true);
        // Being allowed to show card 12 is not enough for its extra rows. This row and the two
        // after it have tests of their own against the switches, so the card may hold between one
        // and four rows.
        if (isFormRowShown(FormRow::RandevuGunleriKredisizGec, s)) {
            // The margins are given as left, top, right, bottom, so the 28 pixels stand third for
            // right-to-left text and first otherwise.
            PackageCheckRow *indented =
                checkRow(deduct, QStringLiteral("randevu_gunleri_kredisiz_gecir"),
                         &PackageSwitches::randevuGunleriKredisizGec, true);
            // Further in than the others, from the start edge of the reading direction.
            if (indented->layoutDirection() == Qt::RightToLeft)
                indented->setContentsMargins(0, 0, 28, 0);
            else
                indented->setContentsMargins(28, 0, 0, 0);
        }
        if (isFormRowShown(FormRow::GunTekKullanim, s))
            checkRow(deduct, QStringLiteral("seans_tek_kullanim_lbl"),
                     &PackageSwitches::gunTekKullanim, true);
        if (isFormRowShown(FormRow::KullanimdanSonraSerbest, s))
            checkRow(deduct, QStringLiteral("1 Seans düşüldükten sonra o gün serbest geçir"),
                     &PackageSwitches::kullanimdanSonraSerbest, true);
    }
}

// Card 13 and its grid are built even when the service list is empty. The grid starts from the
// selected ids in the notifier, and its three callbacks change the selection there, so the next
// build starts from the updated ids.
void PackageFormBuilder::serviceSection()
{
    PackageFormCard *services = card(13, QStringLiteral("kullanilabilecek_hizmetler"));
    if (isFormRowShown(FormRow::SinirsizHizmetBasligi, m_state->switches))
        services->column()->addWidget(formTitle(
            QStringLiteral("bu_paket_ile_secilen_hizmetleri_sinirsiz_kullanir"), services));
    QPointer<PaketOlusturNotifier> state = m_state;
    auto *grid = new SelectionGrid(packageGridEntries(m_state->lists.hizmetler,
                                                      [](const QJsonObject &entry) {
                                                          return packageEntryText(
                                                              entry, QStringLiteral("name"));
                                                      }),
                                   m_state->hizmetIdList,
                                   {.toggle =
                                        [state](const QString &id) {
                                            if (state)
                                                state->toggleHizmet(id);
                                        },
                                    .selectAll =
                                        [state] {
                                            if (state)
                                                state->selectAllHizmetler();
                                        },
                                    .clearAll =
                                        [state] {
                                            if (state)
                                                state->clearAllHizmetler();
                                        }},
                                   services);
    services->column()->addWidget(grid);

    // 14: the heading of the settings that follow.
    QLabel *heading = formText(Lang::txt(QStringLiteral("paket_ayarlari")), 22, 500, m_body,
                               m_body->palette().color(QPalette::WindowText));
    heading->setObjectName(QStringLiteral("section_14"));
    heading->setContentsMargins(4, 10, 4, 0);
    m_column->addWidget(heading, 0, Qt::AlignLeft);
    m_sections.insert(14, heading);
}

void PackageFormBuilder::freezeSections()
{
    PackageFormCard *freeze =
        card(15, QStringLiteral("dondurlabilir_paket"), QStringLiteral("dondurlabilir_paket_lbl"));
    checkRow(freeze, QStringLiteral("bu_paket_dondurulabilir"), &PackageSwitches::dondurulabilir,
             false);
    // This return ends the method, not just one card: anything added below it appears only
    // together with section 16.
    if (!m_rules.contains(16))
        return;
    // Created without title or description keys, because the card carries two captions of its own,
    // one above each number field.
    PackageFormCard *counts = card(16);
    counts->column()->addWidget(
        formText(Lang::txt(QStringLiteral("dondurma_hakki_sayisi")) + QStringLiteral("(Defa):"), 15,
                 400, counts));
    numberField(counts, &PackageTexts::dondurmaHakki);
    counts->column()->addWidget(
        formText(Lang::txt(QStringLiteral("dondurma_hakki_gun_sayisi")) + QStringLiteral(" (Gün):"),
                 15, 400, counts));
    numberField(counts, &PackageTexts::dondurmaHakkiGunSayisi);
    checkRow(counts, QStringLiteral("abone_mobilden_dondurma_yapabilir"),
             &PackageSwitches::aboneDondurabilir, false);
    checkRow(counts, QStringLiteral("abone_mobilden_dondurmayi_bozabilir"),
             &PackageSwitches::mobilDondurmaBoz, false);
    checkRow(counts, QStringLiteral("dondurma_erken_boz_hak_iade"),
             &PackageSwitches::dondurmaBozHakIade, false);
}

void PackageFormBuilder::groupSections()
{
    // The title and the description carry the same key here.
    PackageFormCard *forced =
        card(18, QStringLiteral("zorunlu_paket_grubu"), QStringLiteral("zorunlu_paket_grubu"));
    checkRow(forced, QStringLiteral("bu_pakette_satista_grup_secmek_zorunlu"),
             &PackageSwitches::forcedPacketGroup, false);

    // Built whether or not choosing a group is compulsory; the switch in card 18 does not decide
    // whether this card shows. An empty group list still gives the card, with a grid that has no
    // entries.
    PackageFormCard *groups = card(19, QStringLiteral("secilebilecek_paket_gruplari"),
                                   QStringLiteral("secilebilecek_paket_gruplari_lbl"));
    QPointer<PaketOlusturNotifier> state = m_state;
    groups->column()->addWidget(new SelectionGrid(
        packageGridEntries(m_state->packetGroups,
                           [](const QJsonObject &entry) {
                               return packageEntryText(entry, QStringLiteral("name"));
                           }),
        m_state->selectedGroupIds,
        {.toggle =
             [state](const QString &id) {
                 if (state)
                     state->toggleGroup(id);
             },
         .selectAll =
             [state] {
                 if (state)
                     state->selectAllGroups();
             },
         .clearAll =
             [state] {
                 if (state)
                     state->clearAllGroups();
             }},
        groups));
}

void PackageFormBuilder::familyAndDeviceSections()
{
    PackageFormCard *family = card(20, QStringLiteral("aile_paketi_kullanabilir"));
    checkRow(family, QStringLiteral("bu_pakete_aile_aboneleri_eklenebilir"),
             &PackageSwitches::ailePaketi, false);
    // The count field belongs to card 20 but has its own condition. When the row is hidden its
    // input does not exist, yet the card and its check row stay.
    if (isFormRowShown(FormRow::AileKullaniciSayisi, m_state->switches)) {
        family->column()->addWidget(
            formDescription(QStringLiteral("eklenebilecek_abone_sayisi"), family));
        numberField(family, &PackageTexts::aileKullaniciSayisi);
    }

    PackageFormCard *control = card(21, QStringLiteral("cihaza_gore_gecis_sinirlamasi"));
    checkRow(control, QStringLiteral("bu_paket_cihaz_kontrolu_yapar"),
             &PackageSwitches::deviceSelectActive, false);

    // Leaves before the device list is gathered, so getAllDevices() is not called for a hidden
    // card. Code that must run regardless of section 22 has to go above this line.
    if (!m_rules.contains(22))
        return;
    PackageFormCard *devices = card(22, QStringLiteral("kullanabilecek_cihazlar"));
    devices->column()->addWidget(formWarning(devices));
    QPointer<PaketOlusturNotifier> state = m_state;
    devices->column()->addWidget(new SelectionGrid(
        packageGridEntries(m_state->getAllDevices(), &PaketOlusturNotifier::getDeviceName),
        m_state->deviceIdList,
        {.toggle =
             [state](const QString &id) {
                 if (state)
                     state->toggleDevice(id);
             },
         .selectAll =
             [state] {
                 if (state)
                     state->selectAllDevices();
             },
         .clearAll =
             [state] {
                 if (state)
                     state->clearAllDevices();
             }},
        devices));
}

void PackageFormBuilder::saleSections()
{
    // The empty first string skips the title, so this card and the next carry just a description
    // above their input.
    PackageFormCard *order = card(23, QString(), QStringLiteral("paket_gosterim_sirasi"));
    numberField(order, &PackageTexts::sira);
    PackageFormCard *floor = card(24, QString(), QStringLiteral("paket_dip_fiyat"));
    numberField(floor, &PackageTexts::dipFiyat);

    const PackageLists &lists = m_state->lists;
    choiceSection(25, QStringLiteral("paket_sube"), lists.subeler, QStringLiteral("branchName"),
                  &PackageChoices::branch, QStringLiteral("Tümü"), QStringLiteral("subeDropDown"));
    choiceSection(26, QStringLiteral("paket_sozlesme"), lists.sozlesmeler, QStringLiteral("name"),
                  &PackageChoices::sozlesmeId, QStringLiteral("Seçim Yapın"),
                  QStringLiteral("sozlesmeDropDown"));
    // Both gift choices draw on the same package list but write to separate members, so picking a
    // package in one leaves the other untouched. Nothing here stops the same package from being
    // picked twice.
    choiceSection(27, QStringLiteral("hediye_paket"), lists.allPackets, QStringLiteral("name"),
                  &PackageChoices::hediyePaket, QStringLiteral(" - "),
                  QStringLiteral("hediyePaketDropDown"));
    choiceSection(28, QStringLiteral("hediye_paket_2"), lists.allPackets, QStringLiteral("name"),
                  &PackageChoices::hediyePaket2, QStringLiteral(" - "),
                  QStringLiteral("hediyePaket2DropDown"));

    // Offered for a new package only, like the price in card 3; an edited package goes from
    // section 28 straight to 30.
    if (!m_state->isEditing()) {
        PackageFormCard *closed = card(29, QStringLiteral("satisa_kapat"));
        closed->column()->addWidget(new widget::SCheckbox(
            switchSetter(&PackageSwitches::blockSale), m_state->switches.blockSale,
            {.label = Lang::txt(QStringLiteral("bu_secenek_paketi_satisa_kapatir"))}, closed));
    }

    PackageFormCard *online = card(30, QStringLiteral("onlineSale"));
    online->column()->addWidget(new widget::SCheckbox(
        switchSetter(&PackageSwitches::onlineSale), m_state->switches.onlineSale,
        {.label = Lang::txt(QStringLiteral("onlineSale"))}, online));
    // The former price lives inside the online sale card instead of in a numbered section, so it
    // appears or disappears without changing what shownSections() returns.
    if (isFormRowShown(FormRow::KampanyasizFiyat, m_state->switches)) {
        online->column()->addWidget(formTitle(QStringLiteral("kampanyasiz_fiyat"), online));
        numberField(online, &PackageTexts::oldPrice);
    }
}

} // namespace

PaketOlusturPage::PaketOlusturPage(std::optional<QJsonObject> packet, bool isCreditable,
                                   std::function<void()> onSaved, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new PaketOlusturNotifier(this))
    , m_onSaved(std::move(onSaved))
{
    setObjectName(QStringLiteral("PaketOlusturPage"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_progress = new QWidget(this);
    auto *progressLayout = new QVBoxLayout(m_progress);
    progressLayout->addWidget(new widget::BusySpinner(40, m_progress), 0, Qt::AlignCenter);
    m_stack->addWidget(m_progress);

    // Created without a parent and handed to getPage(), which returns the page widget placed in
    // the stack. The host stays for the page's lifetime; rebuild() swaps the body inside its
    // layout.
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("paketFormHost"));
    m_host = new QVBoxLayout(host);
    m_host->setContentsMargins(0, 0, 0, 0);
    QWidget *page = core::Manager().getPage(this, host, false);
    // rebuild() later makes m_scroll the current widget of the stack, so the widget returned by
    // getPage() has to be a QScrollArea. Any other type would leave this pointer null.
    m_scroll = qobject_cast<QScrollArea *>(page);
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(m_progress);

    QPointer<PaketOlusturPage> self = this;
    m_notifier->setMessageCallback([self](const QString &text, bool isError) {
        if (!self)
            return;
        widget::ToastLayer::of(self)->show(
            text,
            isError ? widget::Template::toastColor(QStringLiteral("alert"))
                    : tmpl::getColors().primary,
            kPackageFormSnackMs);
    });
    // Connected before init() and the load so that changes raised by either are seen. Since
    // m_loading starts out true, rebuild() answers them with the progress view and builds no form
    // from half-loaded lists.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &PaketOlusturPage::rebuild);
    m_notifier->init(std::move(packet), isCreditable);
    core::fireAndForget(start(), "package form load");
}

// The notifier is a child object and is destroyed by the base class, after m_sections and m_body
// are already gone. Both links are cut here, while the members still exist, so that rebuild()
// cannot be called on a partly destroyed page.
PaketOlusturPage::~PaketOlusturPage()
{
    // The notifier goes with the page; nothing it raises from now on reaches the page.
    m_notifier->setMessageCallback({});
    disconnect(m_notifier, nullptr, this, nullptr);
}

// Waits for the first load, then shows the form. The page may be deleted during the wait, so self
// is tested before a member is used. m_loading has to be cleared before rebuild(), which would
// otherwise return with the progress view still up.
QCoro::Task<> PaketOlusturPage::start()
{
    QPointer<PaketOlusturPage> self = this;
    QCoro::Task<> loading = m_notifier->fetch();
    co_await std::move(loading);
    if (!self)
        co_return;
    m_loading = false;
    rebuild();
}

QWidget *PaketOlusturPage::section(int number) const
{
    // A number that is not in the map yields a default QPointer, so a section left out of this
    // build and a number outside the form both come back as null.
    return m_body ? m_sections.value(number).data() : nullptr;
}

QList<int> PaketOlusturPage::shownSections() const
{
    QList<int> shown;
    if (!m_body || m_loading || m_saving)
        return shown;
    // QHash iterates in no defined order, which is why the result is sorted: keys met as 17, 2, 30
    // are returned as 2, 17, 30. Entries whose widget has been deleted are skipped.
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        if (it.value())
            shown.append(it.key());
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

// Replaces the whole form instead of patching it. The values live in the notifier, so nothing has
// to be copied from the old widgets to the new ones.
void PaketOlusturPage::rebuild()
{
    // Returning here leaves m_body and m_sections as they were. The old form is just covered by
    // the progress view and is replaced at the next call that gets past this test.
    if (m_loading || m_saving || m_notifier->isLoading()) {
        m_stack->setCurrentWidget(m_progress);
        return;
    }
    if (QPointer<QWidget> old = m_body) {
        // A focused control of the old form would hand its focus on while hiding, and the scroll
        // view would jump to whichever field took it.
        if (QWidget *focused = QApplication::focusWidget(); focused && old->isAncestorOf(focused))
            focused->clearFocus();
        m_host->removeWidget(old);
        old->hide();
        // Out of the page at once (a control of it may still be running its handler).
        old->setParent(nullptr);
        // Deletion is deferred because the call may come from a control inside this very body;
        // deleting it directly would destroy the widget whose handler is still running.
        old->deleteLater();
    }
    m_sections.clear();
    m_body = buildBody();
    m_host->addWidget(m_body);
    // The new cards have no fixed width yet, even if the page has kept its size. cardWidth()
    // returns at least 200, so -1 cannot match and applyCardWidth() is bound to set them.
    m_appliedCardWidth = -1;
    applyCardWidth();
    m_stack->setCurrentWidget(m_scroll);
    // Laid out now rather than on the next turn of the event loop, so the new form never shows
    // a frame unarranged.
    m_body->show();
    m_host->activate();
}

QWidget *PaketOlusturPage::buildBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("paketFormBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(kPackageFormMargin, 16, kPackageFormMargin, 32);
    column->setSpacing(12);
    // The builder writes into m_sections through its reference, so this must run after rebuild()
    // has cleared the map. The stretch that follows takes up spare height below the save row and
    // keeps the cards at the top.
    PackageFormBuilder(this, m_notifier, body, column, m_sections).build();
    column->addStretch(1);
    return body;
}

// Takes the smaller of the responsive width and the room inside the margins, but at least 200.
// With a page width of 500, a scroll bar of 16 and a responsive width of 600, the room is 500 - 30
// - 16 = 454 and the result 454. At a page width of 180 the room is 134 and the result 200.
int PaketOlusturPage::cardWidth() const
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The scroll bar's extent is subtracted whether or not the bar is visible, so the card width
    // does not jump when the form grows long enough to need one.
    const int available = std::max(0, width() - 2 * kPackageFormMargin - scrollBar);
    const int responsive = int(tmpl::Template::getResponsiveWidth(this, 6));
    return std::max(200, std::min(responsive, available));
}

void PaketOlusturPage::applyCardWidth()
{
    const int cardsWidth = cardWidth();
    // Resize events that change only the height end here without touching the cards. A resize
    // before the first build records a width with no cards to apply it to, which is one more
    // reason for the reset in rebuild().
    if (cardsWidth == m_appliedCardWidth)
        return;
    m_appliedCardWidth = cardsWidth;
    for (const QPointer<QWidget> &section : std::as_const(m_sections)) {
        if (section)
            section->setFixedWidth(cardsWidth);
    }
}

void PaketOlusturPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyCardWidth();
}

QCoro::Task<> PaketOlusturPage::save()
{
    // m_confirming covers the time the question is open, when m_saving is not yet set; without it
    // a second call could open a second dialog.
    if (m_loading || m_saving || m_confirming)
        co_return;
    QPointer<PaketOlusturPage> self = this;
    // Trimmed first, so a name of three spaces counts as blank. The test comes before the
    // question, so a blank name is refused without asking for confirmation.
    if (m_notifier->textInput(&PackageTexts::name)->text().trimmed().isEmpty()) {
        widget::Template::showToastAlert(this, QStringLiteral("butun_alanlari_doldurun"));
        co_return;
    }
    QWidget *mainContext = core::Manager::mainContext();
    QWidget *confirmContext = mainContext ? mainContext : this;
    const std::optional<QJsonObject> &packet = m_notifier->packet();
    // Decides just the wording of the question. A packet without an objectId still counts as new:
    // {"name": "A"} asks about creating, {"objectId": "x1"} about updating.
    const bool creating = !packet || !packet->contains(QStringLiteral("objectId"));
    widget::ConfirmOptions options;
    options.title = Lang::txt(creating ? QStringLiteral("paket_olusturulacak")
                                       : QStringLiteral("paket_guncellenicek"));
    m_confirming = true;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(confirmContext, {}, options);
    const bool confirmed = co_await std::move(asking);
    // The page can disappear while the question is open, so this test must stay ahead of the write
    // to m_confirming. The flag is cleared before the answer is looked at, so a declined question
    // leaves the save button usable.
    if (!self)
        co_return;
    m_confirming = false;
    if (!confirmed)
        co_return;

    // Switching on rebuilds at once to bring up the progress view. Switching off just clears the
    // flag, because what follows depends on the outcome: the form returns after a failure, while
    // after a success the page tries to close without showing the form again.
    const core::SaveBusy busy{.set = [this](bool on) {
        m_saving = on;
        if (on)
            rebuild();
    }};
    auto saving =
        core::awaitedSave(this, busy, [notifier = m_notifier] { return notifier->savePacket(); });
    const std::optional<bool> saved = co_await std::move(saving);
    // Three outcomes are told apart: an empty optional ends here without touching the page, false
    // brings the form back, and true goes on to the message and closing.
    if (!saved)
        co_return;
    if (!*saved) {
        // Refused or failed: the form comes back with everything entered.
        rebuild();
        co_return;
    }
    // Asked for again rather than reusing mainContext, which was fetched before two awaits. The
    // toast goes on the main context or the window because this page is about to close.
    QWidget *toastContext = core::Manager::mainContext();
    widget::Template::showToastAlert(toastContext ? toastContext : window(),
                                     QStringLiteral("kayit_tamamlandi"),
                                     {.type = QStringLiteral("success")});
    if (m_onSaved)
        m_onSaved();
    // The callback is supplied by the caller and may remove the page, so its existence is checked
    // again before navigation uses it.
    if (!self)
        co_return;
    if (core::Navigator::popFrom(this))
        co_return;
    // Reached when popFrom() reports false. A page in its own window closes; one embedded in
    // another widget cannot, so it replaces the progress view with the form.
    if (isWindow())
        close();
    else
        rebuild();
}

} // namespace abonelik
