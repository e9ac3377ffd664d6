#include "module/musteri/view/report/customer_list_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/text/turkish_text.h"
#include "module/branch/public/branch_state.h"
#include "module/musteri/musteri_constants.h"
#include "report/column/cell_builders.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "shell/option_list_failure.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/display_components.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace musteri {

using core::Lang;
using report::CellKind;
using report::CellView;
using report::TableSize;
using Column = CustomerListColumn;
using Output = CustomerListOutputColumn;

namespace {

QString rowText(const QJsonObject &row, const QString &key)
{
    return report::valueText(row.value(key));
}

// Numbers, dates and branch names in their narrow columns: 12 against the row's 14.
CellView smallTextCell(QString text)
{
    CellView view = report::textCell(std::move(text), true);
    view.pixelSize = 12;
    return view;
}

CellView branchCell(const QJsonObject &row, const QString &key = QStringLiteral("branchname"))
{
    return smallTextCell(rowText(row, key));
}

CellView avatarCell(const QJsonObject &row)
{
    CellView view;
    view.kind = CellKind::Avatar;
    view.centred = true;
    view.avatar.url = row.value(QStringLiteral("avatarUrl")).toString();
    view.avatar.isWoman = row.value(QStringLiteral("isWoman")).toBool(false);
    view.initials = widget::SAvatar::initialsOf(rowText(row, QStringLiteral("uname")));
    return view;
}

CellView phoneCell(const QJsonObject &row)
{
    const QString number = rowText(row, QStringLiteral("gsmNo"));
    CellView view = smallTextCell(number.isEmpty() ? QStringLiteral("-") : number);
    // A phone number reads left to right in every language: a right-to-left table must not
    // turn "+90 532 ..." into "... 532 90+".
    view.leftToRight = true;
    return view;
}

CellView nameCell(const QJsonObject &row, bool centred)
{
    return report::textCell(rowText(row, QStringLiteral("uname")), centred);
}

CellView dateCell(const QJsonObject &row, const QString &key)
{
    // "dd-MM-yyyy" whole in the 75 of the registration column.
    CellView view =
        smallTextCell(report::dateOrEmpty(row.value(key), QStringLiteral("dd-MM-yyyy")));
    view.pixelSize = 11;
    return view;
}

// The last contact: who recorded it and when, and its note below in orange; nothing while the
// switch is off.
CellView meetingCell(const CustomerListPage &page, const QJsonObject &row)
{
    CellView view;
    view.kind = CellKind::Text;
    if (!page.showMeetings())
        return view;
    const QJsonValue when = row.value(QStringLiteral("gorusmetarih"));
    if (!when.isUndefined() && !when.isNull() && !(when.isString() && when.toString().isEmpty())) {
        QStringList parts;
        const QString user = rowText(row, QStringLiteral("songorusmekayitusername"));
        if (!user.isEmpty())
            parts << user;
        parts << report::dateOrEmpty(when, QStringLiteral("dd-MM-yyyy"));
        view.text = parts.join(u' ');
        view.small = true;
        view.colour = tmpl::getColors().onPrimaryContainerOrOnPrimary();
    }
    view.detail = rowText(row, QStringLiteral("songorusmekayitmesaji"));
    view.detailColour = tmpl::Template::colorOrange();
    return view;
}

Output outputColumn(const char *key, int width, std::function<QString(const QJsonObject &)> value)
{
    return {QString::fromLatin1(key), TableSize(width), std::move(value)};
}

Output outputText(const char *key, int width, const char *rowKey)
{
    const QString name = QString::fromLatin1(rowKey);
    return outputColumn(key, width, [name](const QJsonObject &row) { return rowText(row, name); });
}

Output outputOr(const char *key, int width, const char *rowKey)
{
    const QString name = QString::fromLatin1(rowKey);
    return outputColumn(key, width, [name](const QJsonObject &row) {
        const QString text = rowText(row, name);
        return text.isEmpty() ? QStringLiteral("-") : text;
    });
}

// The columns the lists share, each declared once: a list names the ones it shows with their
// widths, and what it changes of them.

Column dateColumn(const char *heading, const char *rowKey, TableSize wide, TableSize narrow)
{
    const QString key = QString::fromLatin1(rowKey);
    return {QString::fromLatin1(heading), wide, narrow,
            [key](const CustomerListPage &, const QJsonObject &row) { return dateCell(row, key); }};
}

// The day the member was registered.
Column registeredColumn(TableSize wide, TableSize narrow, const char *heading = "kayit_tarih")
{
    return dateColumn(heading, "createdAt", wide, narrow);
}

Column branchColumn(TableSize wide, TableSize narrow, const char *rowKey = "branchname")
{
    const QString key = QString::fromLatin1(rowKey);
    return {
        QStringLiteral("sube"), wide, narrow,
        [key](const CustomerListPage &, const QJsonObject &row) { return branchCell(row, key); }};
}

Column photoColumn(TableSize wide, TableSize narrow)
{
    return {QStringLiteral("resim"), wide, narrow,
            [](const CustomerListPage &, const QJsonObject &row) { return avatarCell(row); }};
}

// The number, copied on a tap.
Column phoneColumn(TableSize wide, TableSize narrow, const char *heading = "gsmNo")
{
    return {QString::fromLatin1(heading),
            wide,
            narrow,
            [](const CustomerListPage &, const QJsonObject &row) { return phoneCell(row); },
            false,
            Column::Tap::CopyNumber};
}

// The member's name, which opens the profile: at the leading edge under a plain heading, or
// centred under a centred one.
Column nameColumn(TableSize wide, TableSize narrow, bool leading = true)
{
    return {QStringLiteral("musteri"),
            wide,
            narrow,
            [leading](const CustomerListPage &, const QJsonObject &row) {
                return nameCell(row, !leading);
            },
            leading,
            Column::Tap::OpenProfile};
}

Column meetingColumn(TableSize wide, TableSize narrow)
{
    return {QStringLiteral("gorusme"), wide, narrow, &meetingCell, true};
}

// The citizen number; `dashForNone` shows "-" for none.
Column idColumn(TableSize wide, TableSize narrow, bool dashForNone = false)
{
    return {QStringLiteral("tc"), wide, narrow,
            [dashForNone](const CustomerListPage &, const QJsonObject &row) {
                const QString id = rowText(row, QStringLiteral("vatandaslikNo"));
                return smallTextCell(dashForNone && id.isEmpty() ? QStringLiteral("-") : id);
            }};
}

using Widths = std::pair<TableSize, TableSize>;

// The eight columns of the all-customers list, with the widths of one list.
QList<Column> tumuColumns(const QList<Widths> &widths)
{
    const auto at = [&widths](qsizetype index) { return widths.value(index); };
    return {registeredColumn(at(0).first, at(0).second),
            branchColumn(at(1).first, at(1).second),
            photoColumn(at(2).first, at(2).second),
            phoneColumn(at(3).first, at(3).second),
            nameColumn(at(4).first, at(4).second),
            meetingColumn(at(5).first, at(5).second),
            dateColumn("dogum_tarih", "birthday", at(6).first, at(6).second),
            idColumn(at(7).first, at(7).second)};
}

// The output columns the lists share.
Output branchOutput(const char *rowKey = "branchname", int width = 120)
{
    return outputText("sube", width, rowKey);
}

Output phoneOutput()
{
    return outputText("gsmNo", 100, "gsmNo");
}

Output memberOutput(int width = 150)
{
    return outputText("musteri", width, "uname");
}

Output idOutput()
{
    return outputText("vatandaslik_no", 150, "vatandaslikNo");
}

Output dateOutput(const char *heading, int width, const char *rowKey)
{
    const QString key = QString::fromLatin1(rowKey);
    return outputColumn(heading, width, [key](const QJsonObject &row) {
        return report::dateOrEmpty(row.value(key), QStringLiteral("dd-MM-yyyy"));
    });
}

// The output of the lists that print four columns under the all-customers title.
QList<Output> fourColumnOutput()
{
    return {branchOutput(), phoneOutput(), memberOutput(), idOutput()};
}

// What every list states: its kind, key, name and permission; the all-customers output title,
// which a list may change.
CustomerListShape namedShape(CustomerListKind kind, const char *key, const char *reportNameKey,
                             const char *permission)
{
    CustomerListShape shape;
    shape.kind = kind;
    shape.key = QString::fromLatin1(key);
    shape.reportNameKey = QString::fromLatin1(reportNameKey);
    shape.permission = QString::fromLatin1(permission);
    shape.outputTitleKey = QStringLiteral("tum_musteriler");
    return shape;
}

report::CoreReportModel::Params undatedParams(const QString &reportNameKey)
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(reportNameKey);
    params.useStandartDate = false;
    params.disableTimeSelect = true;
    params.showMultiBranch = true;
    params.showGenderFilter = true;
    return params;
}

report::CoreReportModel::Params datedParams(const QString &reportNameKey)
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(reportNameKey);
    params.showBranch = true;
    params.showMultiBranch = true;
    params.useStandartDate = true;
    params.disableTimeSelect = false;
    params.gelecekTarihSecimi = false;
    params.showGenderFilter = true;
    return params;
}

CustomerListShape tumuShape()
{
    CustomerListShape shape =
        namedShape(CustomerListKind::Tumu, "tum_musteriler", "tum_musteriler", "st_tum_aboneler");
    shape.params = undatedParams(shape.reportNameKey);
    shape.gsmSwitch = true;
    shape.meetingsSwitch = true;
    shape.columns = tumuColumns(
        {{75, 75}, {120, 120}, {50, 50}, {130, 130}, {0, 0}, {0, 350}, {100, 100}, {100, 100}});
    shape.output = {
        dateOutput("createdAt", 120, "createdAt"),
        outputText("userId", 120, "objectId"),
        branchOutput(),
        phoneOutput(),
        memberOutput(),
        outputText("ad", 150, "name"),
        outputText("soyad", 150, "surname"),
        idOutput(),
        dateOutput("birthday", 150, "birthday"),
        outputColumn("cinsiyet", 100,
                     [](const QJsonObject &row) {
                         return row.value(QStringLiteral("isWoman")).toBool(false)
                                    ? QStringLiteral("KADIN")
                                    : QStringLiteral("ERKEK");
                     }),
        outputColumn("isCustomer", 100,
                     [](const QJsonObject &row) {
                         return row.value(QStringLiteral("isCustomer")).toBool(false)
                                    ? QStringLiteral("musteri")
                                    : QStringLiteral("potansiyel");
                     }),
        outputColumn("isPremium", 100,
                     [](const QJsonObject &row) {
                         return row.value(QStringLiteral("isPremium")).toBool(false)
                                    ? QStringLiteral("mobil_aktif")
                                    : QStringLiteral("mobil_pasif");
                     }),
        outputText("adres", 100, "adres"),
    };
    return shape;
}

CustomerListShape azShape()
{
    CustomerListShape shape =
        namedShape(CustomerListKind::AZ, "a_z_musteriler", "a_z_musteriler", "azmusteriler");
    shape.params.reportName = Lang::txt(shape.reportNameKey);
    shape.params.hiddenPaginate = true;
    shape.params.showBranch = true;
    shape.params.showMultiBranch = true;
    shape.columns = {branchColumn(120, 120), photoColumn(80, 80), phoneColumn(130, 130),
                     nameColumn(TableSize(0, 120), 150, false)};
    shape.output = {branchOutput(), phoneOutput(), memberOutput(0)};
    return shape;
}

CustomerListShape datedShape(CustomerListKind kind)
{
    const bool birthday = kind == CustomerListKind::DogumTarihi;
    CustomerListShape shape =
        namedShape(kind, birthday ? "dogum_tarihine_gore" : "kayit_tarihine_gore",
                   birthday ? "dogum_tarihine_gore_musteriler" : "kayit_tarihine_gore_musteriler",
                   birthday ? "dogumtarihindenMusteriler" : "st_tum_aboneler");
    shape.params = datedParams(shape.reportNameKey);
    shape.gsmSwitch = true;
    shape.meetingsSwitch = true;
    if (birthday) {
        shape.columns = tumuColumns({{75, 75},
                                     {120, 120},
                                     {50, 50},
                                     {130, 130},
                                     {0, 200},
                                     {0, 200},
                                     {100, 100},
                                     {100, 100}});
        // The meeting-record button: an icon that does nothing yet.
        shape.columns.append(
            {QStringLiteral("islem"), 100, 100, [](const CustomerListPage &, const QJsonObject &) {
                 return report::textCell(QStringLiteral("\u2709"), true);
             }});
    } else {
        shape.columns = tumuColumns({{75, 75},
                                     {120, 120},
                                     {50, 50},
                                     {130, 130},
                                     {TableSize(0, 300), 300},
                                     {100, 100},
                                     {100, 100},
                                     {100, 100}});
    }
    shape.output = fourColumnOutput();
    return shape;
}

CustomerListShape kanGrubuShape()
{
    CustomerListShape shape = namedShape(CustomerListKind::KanGrubu, "kangrubundan_musteriler",
                                         "kan_grubu_musteriler_raporu", "kanGrubundanMusteriler");
    shape.params.reportName = Lang::txt(shape.reportNameKey);
    shape.params.disableTimeSelect = true;
    shape.params.showMultiBranch = true;
    shape.params.showGenderFilter = true;
    shape.columns = {
        registeredColumn(75, 75),
        branchColumn(120, 120),
        photoColumn(50, 50),
        phoneColumn(160, 160, "telefon"),
        nameColumn(0, 350),
        idColumn(150, 150, true),
        {QStringLiteral("cinsiyet"), 100, 100,
         [](const CustomerListPage &, const QJsonObject &row) {
             const bool woman = row.value(QStringLiteral("isWoman")).toBool(false);
             return report::badgeCell(
                 Lang::txt(woman ? QStringLiteral("kadin") : QStringLiteral("erkek")),
                 woman ? QColor(0xd8, 0x1b, 0x60) : QColor(0x1e, 0x88, 0xe5));
         }},
        {QStringLiteral("durum"), 100, 100,
         [](const CustomerListPage &, const QJsonObject &row) {
             const bool member = row.value(QStringLiteral("isCustomer")).toBool(false);
             return member ? report::badgeCell(Lang::txt(QStringLiteral("musteri")),
                                               tmpl::Template::colorGreen())
                           : report::badgeCell(Lang::txt(QStringLiteral("potansiyel")),
                                               tmpl::Template::colorOrange());
         }},
    };
    shape.outputTitleKey = shape.reportNameKey;
    // Translated once here: the export reads the rows on a worker thread.
    const QString woman = Lang::txt(QStringLiteral("kadin"));
    const QString man = Lang::txt(QStringLiteral("erkek"));
    const QString member = Lang::txt(QStringLiteral("musteri"));
    const QString prospect = Lang::txt(QStringLiteral("potansiyel"));
    shape.output = {
        dateOutput("kayit_tarih", 120, "createdAt"),
        branchOutput(),
        outputOr("ad_soyad", 0, "uname"),
        outputOr("telefon", 150, "gsmNo"),
        outputOr("tc", 150, "vatandaslikNo"),
        outputColumn("cinsiyet", 100,
                     [woman, man](const QJsonObject &row) {
                         return row.value(QStringLiteral("isWoman")).toBool(false) ? woman : man;
                     }),
        outputColumn("musteri_tipi", 100,
                     [member, prospect](const QJsonObject &row) {
                         return row.value(QStringLiteral("isCustomer")).toBool(false) ? member
                                                                                      : prospect;
                     }),
    };
    return shape;
}

CustomerListShape silinenShape()
{
    CustomerListShape shape = namedShape(CustomerListKind::Silinen, "silinen_musteriler",
                                         "silinen_musteriler", "silinenMusteriler");
    shape.params = undatedParams(shape.reportNameKey);
    shape.columns = {branchColumn(120, 120), photoColumn(50, 50), phoneColumn(130, 130),
                     nameColumn(TableSize(0, 300), 350)};
    shape.output = {branchOutput(), phoneOutput(), memberOutput()};
    return shape;
}

CustomerListShape potansiyelShape()
{
    CustomerListShape shape = namedShape(CustomerListKind::Potansiyel, "potansiyel_musteriler",
                                         "potansiyel_musteriler", "potansiyelMusteriler");
    shape.params = undatedParams(shape.reportNameKey);
    shape.gsmSwitch = true;
    shape.meetingsSwitch = true;
    shape.meetingsAtStart = false;
    shape.columns = {branchColumn(120, 120), photoColumn(50, 50),
                     phoneColumn(130, 130),  nameColumn(0, 200),
                     meetingColumn(0, 350),  registeredColumn(100, 500, "tarih")};
    shape.extraWide = {75};
    shape.extraNarrow = {100, 75};
    shape.output = fourColumnOutput();
    return shape;
}

CustomerListShape choiceShape(CustomerListKind kind)
{
    const bool group = kind == CustomerListKind::Gruplardan;
    CustomerListShape shape =
        namedShape(kind, group ? "gruplardan_musteriler" : "mesleklerden_musteriler",
                   group ? "gruplardan_musteriler_raporu" : "mesleklerden_musteriler",
                   group ? "gruplarMusteriler" : "mesleklerMusteriler");
    shape.params = undatedParams(shape.reportNameKey);
    shape.gsmSwitch = true;
    shape.columns = {
        branchColumn(120, 120),
        photoColumn(50, 50),
        phoneColumn(130, group ? TableSize(200) : TableSize(130)),
        nameColumn(group ? TableSize(0, 150) : TableSize(0), group ? TableSize(200) : TableSize(0),
                   group),
        registeredColumn(group ? TableSize(100) : TableSize(0),
                         group ? TableSize(100) : TableSize(350), "tarih"),
    };
    if (!group) {
        shape.extraWide = {100};
        shape.extraNarrow = {500, 100};
    }
    shape.output = fourColumnOutput();
    return shape;
}

CustomerListShape appUsersShape(CustomerListKind kind)
{
    const bool mobile = kind == CustomerListKind::MobilTanimli;
    CustomerListShape shape =
        namedShape(kind, mobile ? "mobil_tanimli_kullanicilari" : "rfid_kart_kullanicilari",
                   mobile ? "mobil_tanimli_kullanicilari" : "rfid_kullanicilari_rapor",
                   mobile ? "mobilTanimliKullanicilar" : "rfidKartKullanicilari");
    shape.params = undatedParams(shape.reportNameKey);
    shape.narrowProfileTitle = false;
    // A row without a member record shows "-" for the name.
    Column name = nameColumn(TableSize(0, 300), 300);
    name.cell = [](const CustomerListPage &, const QJsonObject &row) {
        if (rowText(row, QStringLiteral("objectId")).isEmpty())
            return report::textCell(QStringLiteral("-"), false);
        return nameCell(row, false);
    };
    shape.columns = {branchColumn(100, 100, "branchName"), photoColumn(100, 100), name};
    shape.outputTitleKey = shape.reportNameKey;
    shape.output = {branchOutput("branchName", 100), memberOutput()};
    return shape;
}

// The dates of a range query: local time to the second, without a zone.
QString rangeText(const std::optional<QDateTime> &moment)
{
    if (!moment)
        return {};
    QDateTime local = moment->toLocalTime();
    local.setTime(QTime(local.time().hour(), local.time().minute(), local.time().second()));
    return report::CoreReportModel::isoText(local);
}

QCoro::Task<core::RestResult> refusedQuery(QString message)
{
    co_return core::RestResult::failure(std::move(message));
}

QCoro::Task<core::RestResult> emptyList()
{
    core::RestResult result;
    result.success = true;
    result.statusCode = 200;
    result.result =
        QJsonObject{{QStringLiteral("items"), QJsonArray()}, {QStringLiteral("totalCount"), 0}};
    co_return result;
}

QJsonValue optionalValue(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

CustomerListShape customerListShape(CustomerListKind kind)
{
    switch (kind) {
    case CustomerListKind::Tumu:
        return tumuShape();
    case CustomerListKind::AZ:
        return azShape();
    case CustomerListKind::DogumTarihi:
    case CustomerListKind::KayitTarihi:
        return datedShape(kind);
    case CustomerListKind::KanGrubu:
        return kanGrubuShape();
    case CustomerListKind::Silinen:
        return silinenShape();
    case CustomerListKind::Potansiyel:
        return potansiyelShape();
    case CustomerListKind::Gruplardan:
    case CustomerListKind::Meslekler:
        return choiceShape(kind);
    case CustomerListKind::MobilTanimli:
    case CustomerListKind::RfidKart:
        return appUsersShape(kind);
    }
    return tumuShape();
}

const QStringList &azLetters()
{
    static const QStringList letters{
        QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("Ç"),
        QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"),
        QStringLiteral("Ğ"), QStringLiteral("H"), QStringLiteral("İ"), QStringLiteral("I"),
        QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("M"),
        QStringLiteral("N"), QStringLiteral("O"), QStringLiteral("Ö"), QStringLiteral("P"),
        QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("Ş"), QStringLiteral("T"),
        QStringLiteral("U"), QStringLiteral("Ü"), QStringLiteral("V"), QStringLiteral("Y"),
        QStringLiteral("Z")};
    return letters;
}

QString azLetterOf(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString letter = core::TurkishText::toUpper(trimmed.left(1));
    return azLetters().contains(letter) ? letter : QString();
}

QString azTotalLine(const QString &total)
{
    return QStringLiteral("Toplam ") + total + QStringLiteral(" Adet Veri Bulundu");
}

CustomerListPage::CustomerListPage(CustomerListKind kind, widget::BranchNotifier *branches,
                                   QWidget *parent)
    : QWidget(parent)
    , m_shape(customerListShape(kind))
{
    setObjectName(QStringLiteral("customerList_") + m_shape.key);
    m_showMeetings = m_shape.meetingsAtStart;
    m_model = std::make_shared<report::CoreReportModel>(m_shape.params);
    m_model->setAutoPrinterData([this] { return printTitle(); }, [this] { return printWidths(); },
                                [this] { return printHeadings(); },
                                [this](const QJsonObject &row) { return printRow(row); });
    if (m_shape.kind == CustomerListKind::AZ) {
        auto *bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("azLetterBar"));
        bar->setFixedHeight(80);
        m_letterBar = bar;
        m_model->bottomWidget = bar;
        rebuildLetterBar();
    }
    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreReportPage *page = mount(this);
    page->onCellPressed(this, [this](const QJsonObject &row, int column) { press(row, column); });
}

// The filters stay across choices, so the control chosen in keeps the focus: a choice, made
// there or elsewhere, shows in the same control. Only a loaded choice list builds them anew.
void CustomerListPage::setOnlyWithGsm(bool on)
{
    m_onlyWithGsm = on;
    if (m_gsmBox && m_gsmBox->value() != on)
        m_gsmBox->setValue(on);
}

void CustomerListPage::setShowMeetings(bool on)
{
    m_showMeetings = on;
    if (m_meetingsBox && m_meetingsBox->value() != on)
        m_meetingsBox->setValue(on);
    // The cells read the switch when they are painted: no query.
    if (reportPage())
        reportPage()->table()->viewport()->update();
}

void CustomerListPage::choose(std::optional<core::ServerRecord> record)
{
    m_chosen = std::move(record);
    if (m_choiceDrop)
        m_choiceDrop->setSelected(m_chosen);
}

void CustomerListPage::chooseBloodGroup(const QString &name)
{
    m_bloodGroup = name;
    if (!m_bloodGroupDrop)
        return;
    const std::optional<widget::SDropDownModel> shown = m_bloodGroupDrop->currentEntry();
    if (!shown || shown->objectId != name)
        m_bloodGroupDrop->setSelected(QVariant(name));
}

void CustomerListPage::chooseLetter(const QString &letter)
{
    m_letter = letter;
    refresh();
}

QStringList CustomerListPage::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + m_shape.permission};
}

QList<report::ReportHeaderCell> CustomerListPage::sTableHeader()
{
    QList<report::ReportHeaderCell> cells;
    for (const Column &column : std::as_const(m_shape.columns)) {
        if (column.plainHeading)
            cells.append({.text = Lang::txt(column.headingKey)});
        else
            cells.append(
                {.text = Lang::txt(column.headingKey), .align = Qt::AlignCenter, .centred = true});
    }
    return cells;
}

QList<TableSize> CustomerListPage::sColumnWidths()
{
    QList<TableSize> widths;
    for (const Column &column : std::as_const(m_shape.columns))
        widths.append(column.wide);
    return widths + m_shape.extraWide;
}

QList<TableSize> CustomerListPage::sMobileColumnWidths()
{
    QList<TableSize> widths;
    for (const Column &column : std::as_const(m_shape.columns))
        widths.append(column.narrow);
    return widths + m_shape.extraNarrow;
}

QList<CellView> CustomerListPage::sItemCells(const QJsonObject &row)
{
    QList<CellView> cells;
    cells.reserve(m_shape.columns.size());
    for (const Column &column : std::as_const(m_shape.columns))
        cells.append(column.cell(*this, row));
    return cells;
}

QString CustomerListPage::printTitle() const
{
    return Lang::txt(m_shape.outputTitleKey);
}

QList<TableSize> CustomerListPage::printWidths() const
{
    QList<TableSize> widths;
    for (const Output &column : m_shape.output)
        widths.append(column.width);
    return widths;
}

QStringList CustomerListPage::printHeadings() const
{
    QStringList headings;
    for (const Output &column : m_shape.output)
        headings.append(Lang::txt(column.headingKey));
    return headings;
}

QStringList CustomerListPage::printRow(const QJsonObject &row) const
{
    QStringList texts;
    for (const Output &column : m_shape.output)
        texts.append(column.value(row));
    return texts;
}

void CustomerListPage::press(const QJsonObject &row, int column)
{
    if (column < 0 || column >= m_shape.columns.size())
        return;
    switch (m_shape.columns.at(column).tap) {
    case Column::Tap::None:
        return;
    case Column::Tap::CopyNumber: {
        const QString number = rowText(row, QStringLiteral("gsmNo"));
        if (!number.isEmpty())
            widget::Template::copy(this, number);
        return;
    }
    case Column::Tap::OpenProfile:
        break;
    }
    const QString id = rowText(row, QStringLiteral("objectId"));
    if (id.isEmpty())
        return;
    const bool narrow = tmpl::Template::isResponsiveSize(this, QStringLiteral("xs")) ||
                        tmpl::Template::isResponsiveSize(this, QStringLiteral("sm"));
    const QString title = narrow && m_shape.narrowProfileTitle
                              ? Lang::txt(QStringLiteral("profil_sayfasi"))
                              : rowText(row, QStringLiteral("uname"));
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
            co_await std::move(opened);
        }(this, id, title),
        "open a customer's profile");
}

QList<QWidget *> CustomerListPage::sExtraFilters(report::ReportNotifier &)
{
    QList<QWidget *> filters;
    const CustomerListKind kind = m_shape.kind;
    if (kind == CustomerListKind::Gruplardan || kind == CustomerListKind::Meslekler) {
        const bool group = kind == CustomerListKind::Gruplardan;
        widget::SParseDropDown::Options options;
        options.selectedItem = m_chosen;
        auto *dropDown = new widget::SParseDropDown(
            m_choices, QStringLiteral("name"),
            [this](std::optional<core::ServerRecord> record) { choose(std::move(record)); },
            options);
        dropDown->setObjectName(QStringLiteral("customerListChoice"));
        m_choiceDrop = dropDown;
        filters.append(new widget::SInputDecoration(
            dropDown, Lang::txt(group ? QStringLiteral("musteri_grubu") : QStringLiteral("meslek")),
            125));
    }
    if (kind == CustomerListKind::KanGrubu) {
        QList<widget::SDropDownModel> entries;
        for (const QString &name : std::as_const(m_bloodGroups))
            entries.append({name, name});
        widget::SDropDown::Options options;
        options.emptyLabel = Lang::txt(QStringLiteral("kan_grubu"));
        auto *dropDown = new widget::SDropDown(
            entries,
            [this](std::optional<widget::SDropDownModel> entry) {
                if (entry)
                    chooseBloodGroup(entry->objectId);
            },
            m_bloodGroup ? QVariant(*m_bloodGroup) : QVariant(), options);
        dropDown->setObjectName(QStringLiteral("customerListBloodGroup"));
        m_bloodGroupDrop = dropDown;
        filters.append(
            new widget::SInputDecoration(dropDown, Lang::txt(QStringLiteral("kan_grubu")), 150));
    }
    if (m_shape.gsmSwitch) {
        auto *gsm =
            new widget::SCheckbox([this](bool on) { setOnlyWithGsm(on); }, m_onlyWithGsm,
                                  {.label = Lang::txt(QStringLiteral("sadece_gsm_no_olanlar"))});
        gsm->setObjectName(QStringLiteral("onlyWithGsm"));
        m_gsmBox = gsm;
        // At least the list's width; the Turkish label needs more.
        gsm->setMinimumWidth(125);
        filters.append(gsm);
    }
    if (m_shape.meetingsSwitch) {
        auto *meetings =
            new widget::SCheckbox([this](bool on) { setShowMeetings(on); }, m_showMeetings,
                                  {.label = Lang::txt(QStringLiteral("son_gorusmeleri_goster"))});
        meetings->setObjectName(QStringLiteral("showMeetings"));
        m_meetingsBox = meetings;
        meetings->setMinimumWidth(145);
        filters.append(meetings);
    }
    return filters;
}

void CustomerListPage::redrawFilters()
{
    if (report::CoreReportPage *page = reportPage())
        page->filters()->setExtraFilters(sExtraFilters(page->engine()));
}

QCoro::Task<> CustomerListPage::sOnStart(report::ReportModelPtr model)
{
    switch (m_shape.kind) {
    case CustomerListKind::AZ:
        model->disableTimeSelect = true;
        rebuildLetterBar();
        co_return;
    case CustomerListKind::KanGrubu:
    case CustomerListKind::Gruplardan:
    case CustomerListKind::Meslekler: {
        QCoro::Task<> loaded = reloadChoices();
        co_await std::move(loaded);
        co_return;
    }
    default:
        co_return;
    }
}

QCoro::Task<> CustomerListPage::reloadChoices()
{
    QPointer<CustomerListPage> self(this);
    const std::shared_ptr<MusteriProvider> api = m_api;
    const std::shared_ptr<CustomerApi> customerApi = m_customerApi;
    core::RestResult result;
    if (m_shape.kind == CustomerListKind::KanGrubu) {
        QCoro::Task<core::RestResult> request = m_customerApi->getKanGrubuList();
        result = co_await std::move(request);
    } else if (m_shape.kind == CustomerListKind::Gruplardan) {
        QCoro::Task<core::RestResult> request = m_api->musteriGruplari();
        result = co_await std::move(request);
    } else {
        QCoro::Task<core::RestResult> request = m_api->meslekler();
        result = co_await std::move(request);
    }
    if (!self)
        co_return;
    if (!result.success) {
        showChoiceError(result);
        co_return;
    }
    if (m_shape.kind == CustomerListKind::KanGrubu) {
        m_bloodGroups.clear();
        for (const QJsonValue entry : std::as_const(result.results)) {
            const QJsonValue name = entry.toObject().value(QStringLiteral("name"));
            if (!entry.isObject() || name.isUndefined() || name.isNull())
                continue;
            m_bloodGroups.append(name.isDouble() ? QString::number(name.toDouble(), 'g', 15)
                                                 : name.toVariant().toString());
        }
    } else {
        m_choices = result.items;
    }
    m_choiceError.reset();
    m_model->setLeftFilterContent(nullptr);
    shell::retireOptionListFailure(m_choiceErrorView);
    redrawFilters();
}

// A failed choice list is said at the left of the report with a retry, instead of leaving an
// empty drop-down that can never be filled.
void CustomerListPage::showChoiceError(const core::RestResult &failure)
{
    const QString subject = m_shape.kind == CustomerListKind::KanGrubu
                                ? Lang::txt(QStringLiteral("kan_gruplari_yuklenemedi"))
                                : Lang::txt(QStringLiteral("secenekler_yuklenemedi"));
    m_choiceError = subject + u' ' + failure.message.value_or(QString());
    QPointer<CustomerListPage> self(this);
    QWidget *view = shell::optionListFailureView(
        m_choiceErrorView, failure, *m_choiceError, QStringLiteral("customerListChoiceError"),
        {.page = this,
         .reload = [self] { return self->reloadChoices(); },
         .reloaded =
             [self] {
                 if (self && !self->choiceError())
                     self->refresh();
             },
         .what = "reload a customer list's choices"});
    m_model->setLeftFilterContent(view);
    if (reportPage())
        reportPage()->repaintReport();
}

QCoro::Task<core::RestResult> CustomerListPage::sOnQuery(report::ReportModelPtr model)
{
    // The clients live until the reply, whatever becomes of the page.
    const std::shared_ptr<MusteriProvider> api = m_api;
    const std::shared_ptr<CustomerApi> customerApi = m_customerApi;
    QCoro::Task<core::RestResult> request = query(std::move(model));
    core::RestResult result = co_await std::move(request);
    co_return result;
}

QCoro::Task<core::RestResult> CustomerListPage::query(report::ReportModelPtr model)
{
    const ListPaging paging{int(model->limit), int(model->skip),
                            model->orderFilter == QLatin1String("az")};
    const std::optional<QString> branch = model->getBranch();
    const std::optional<QString> gender = model->getGender();
    CustomerListFilter filter;
    filter.paging = paging;
    filter.sadeceGsmNoIle = m_onlyWithGsm ? QStringLiteral("ok") : QStringLiteral("non");
    filter.gender = gender;
    filter.createdUserId = model->createdUserId;
    filter.branch = branch.value_or(QString());
    switch (m_shape.kind) {
    case CustomerListKind::Tumu:
        return m_api->tumMusterileriAl(filter);
    case CustomerListKind::KayitTarihi:
        if (model->startDate)
            filter.startDate = rangeText(model->startDate);
        if (model->endDate)
            filter.endDate = rangeText(model->endDate);
        return m_api->tumMusterileriAl(filter);
    case CustomerListKind::DogumTarihi:
        if (!model->startDate || !model->endDate)
            return refusedQuery(Lang::txt(QStringLiteral("dogum_gunu_araligi_secin")));
        filter.startDate = rangeText(model->startDate);
        filter.endDate = rangeText(model->endDate);
        return m_api->dogumTarihiSorgula(filter);
    case CustomerListKind::Potansiyel:
        return m_api->potansiyelMusteriAl(filter);
    case CustomerListKind::Gruplardan:
    case CustomerListKind::Meslekler: {
        const bool group = m_shape.kind == CustomerListKind::Gruplardan;
        // The load's failure and its retry stand at the left, beside an empty list.
        if (m_choiceError)
            return emptyList();
        if (!m_chosen)
            return refusedQuery(Lang::txt(group ? QStringLiteral("musteri_grubu_secin")
                                                : QStringLiteral("meslek_secimi_yapin")));
        const QString id = m_chosen->objectId();
        if (group)
            return m_api->gruplardanMusteriler(filter, id);
        filter.meslekId = id;
        return m_api->tumMusterileriAl(filter);
    }
    case CustomerListKind::AZ:
        // Never asked here: the letter is read through sOnCompactQuery.
        return emptyList();
    case CustomerListKind::Silinen:
        return m_api->getSilinenMusteriler(paging.limit, paging.skip, optionalValue(branch),
                                           optionalValue(gender));
    case CustomerListKind::MobilTanimli:
        return m_api->getMobilTanimliKullanicilar(paging.skip, paging.limit, optionalValue(branch),
                                                  optionalValue(gender));
    case CustomerListKind::RfidKart:
        return m_api->getRfidKullanicilari(paging.skip, paging.limit, optionalValue(branch),
                                           optionalValue(gender));
    case CustomerListKind::KanGrubu:
        return m_customerApi->getKanGrubundanMusteriler(paging, m_bloodGroup, optionalValue(gender),
                                                        branch);
    }
    return m_api->tumMusterileriAl(filter);
}

bool CustomerListPage::hasCompactQuery() const
{
    return m_shape.kind == CustomerListKind::AZ;
}

QCoro::Task<report::CompactReply> CustomerListPage::sOnCompactQuery(report::ReportModelPtr model)
{
    QPointer<CustomerListPage> self(this);
    const std::shared_ptr<MusteriProvider> api = m_api;
    QCoro::Task<report::CompactReply> request =
        api->azMusterileriAl(model->getBranch().value_or(QString()), m_letter);
    report::CompactReply reply = co_await std::move(request);
    if (!self)
        co_return reply;
    // A failed reply has no total: the bar says so rather than showing the last one.
    if (!reply.result.success)
        m_api->totalCount.clear();
    m_azLetterShown = m_letter;
    rebuildLetterBar();
    co_return reply;
}

void CustomerListPage::rebuildLetterBar()
{
    if (!m_letterBar)
        return;
    auto *layout = qobject_cast<QVBoxLayout *>(m_letterBar->layout());
    if (!layout) {
        layout = new QVBoxLayout(m_letterBar);
        layout->setContentsMargins(8, 4, 8, 4);
        layout->setSpacing(2);
        auto *first = new QHBoxLayout;
        auto *total = new QLabel(m_letterBar);
        total->setObjectName(QStringLiteral("azTotal"));
        auto *name = new QLabel(m_model->reportName.value_or(QString()), m_letterBar);
        name->setObjectName(QStringLiteral("azReportName"));
        // The Turkish total reads left to right, but stands at the start of the line in either
        // direction.
        const bool rtl = m_letterBar->isRightToLeft();
        total->setAlignment(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
        name->setAlignment(Qt::AlignVCenter | (rtl ? Qt::AlignLeft : Qt::AlignRight));
        first->addWidget(total, 1);
        first->addWidget(name);
        layout->addLayout(first);
        auto *scroll = new QScrollArea(m_letterBar);
        scroll->setObjectName(QStringLiteral("azLetters"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        auto *buttons = new QWidget(scroll);
        auto *row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        for (const QString &letter : azLetters()) {
            auto *button = new QPushButton(letter, buttons);
            button->setObjectName(QStringLiteral("azLetter_") + letter);
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setFixedSize(34, 28);
            connect(button, &QPushButton::clicked, this, [this, letter] { chooseLetter(letter); });
            row->addWidget(button);
        }
        row->addStretch(1);
        scroll->setWidget(buttons);
        layout->addWidget(scroll);
    }
    if (auto *total = m_letterBar->findChild<QLabel *>(QStringLiteral("azTotal")))
        total->setText(azTotalLine(m_api->totalCount));
    const QString orange = tmpl::Template::colorOrange().name();
    const QString textColour = tmpl::getColors().onSurface.name();
    for (const QString &letter : azLetters()) {
        auto *button = m_letterBar->findChild<QPushButton *>(QStringLiteral("azLetter_") + letter);
        if (!button)
            continue;
        const bool selected = letter == m_azLetterShown;
        const QString look =
            QStringLiteral("QPushButton { color: %1; font-weight: %2; border: none; "
                           "background: transparent; font-size: 14px; } "
                           "QPushButton:hover { background: rgba(0, 0, 0, 20); }")
                .arg(selected ? orange : textColour,
                     selected ? QStringLiteral("700") : QStringLiteral("500"));
        // A style sheet set again is parsed and polished again: only the letters that change.
        if (button->styleSheet() != look)
            button->setStyleSheet(look);
        button->setProperty("selectedLetter", selected);
    }
}

QWidget *createCustomerListPage(CustomerListKind kind, QWidget *parent)
{
    return new CustomerListPage(kind, nullptr, parent);
}

} // namespace musteri
