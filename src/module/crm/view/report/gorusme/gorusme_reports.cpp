/*
 * Builds three report pages over meeting notes and reminders. Each constructor makes a model with
 * grModel, gives it four callbacks for the printed title, widths, headings and row texts, and
 * calls mountOn last, which mounts the page and routes cell presses to the page's own press(). A
 * run then goes through sOnQuery, and each row that comes back becomes cells in sItemCells. Screen
 * and print columns are defined apart, so a change to one does not reach the other. A press opens
 * the member's profile or shows the message, chosen by the column's position in sItemCells.
 */
#include "module/crm/view/report/gorusme/gorusme_reports.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/model/gorusme/gorusme_rules.h"
#include "module/crm/model/takip/takip_rules.h"
#include "module/crm/view/report/takip/takip_report_cells.h"
#include "report/model/core_report_model.h"
#include "report/model/value_text.h"
#include "widget/display/display_components.h"

#include <QPointer>

namespace crm {

namespace {

using core::Lang;
using report::CellKind;
using report::CellView;
using report::TableSize;

// Fills gaps mainly in printed rows; on screen only the message cell of HatirlatmalarRapor uses
// it.
const QString kGrDash = QStringLiteral("-");

// The settings the three reports share: branch choice on, future dates off. The name is translated
// here, once, when the page is constructed.
std::shared_ptr<report::CoreReportModel> grModel(const char *nameKey, bool dates)
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QString::fromLatin1(nameKey));
    params.showBranch = true;
    params.showMultiBranch = true;
    params.useStandartDate = true;
    // The flag is the reverse of the parameter: dates = false switches the time selection off.
    params.disableTimeSelect = !dates;
    params.gelecekTarihSecimi = false;
    return std::make_shared<report::CoreReportModel>(params);
}

// Translates at the moment of the call. The printer callbacks call it from inside a lambda, so
// their headings are looked up anew each time they are asked for.
QStringList grKeys(std::initializer_list<const char *> keys)
{
    QStringList texts;
    for (const char *key : keys)
        texts.append(Lang::txt(QString::fromLatin1(key)));
    return texts;
}

// Unlike grKeys this passes the keys on untranslated to trHeader, so the output of grKeys must not
// be fed into it. startAligned holds column positions counted from zero.
QList<report::ReportHeaderCell> grHeader(std::initializer_list<const char *> keys,
                                         QList<int> startAligned = {})
{
    QStringList names;
    for (const char *key : keys)
        names.append(QString::fromLatin1(key));
    return trHeader(names, std::move(startAligned));
}

//! The member's profile, titled with the row's name.
void grOpenProfile(QWidget *context, const QJsonObject &row)
{
    // customerId comes first and userId is the fallback: a row with only userId "u1" opens u1.
    // With neither there is no profile to open and the press does nothing.
    const QString userId =
        report::valueText(row.value(QStringLiteral("customerId")),
                          report::valueText(row.value(QStringLiteral("userId"))));
    if (userId.isEmpty())
        return;
    // Context, id and title go in as parameters, not captures, so they live in the coroutine's
    // frame after the temporary lambda is gone. The guarded pointer is checked before the widget
    // is used.
    core::fireAndForget(
        [](QPointer<QWidget> where, QString id, QString title) -> QCoro::Task<> {
            if (!where)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(where, id, title);
            co_await std::move(opened);
        }(QPointer<QWidget>(context), userId, rowText(row, "nameSurname")),
        "crm note report profile");
}

// Text made of blanks alone counts as missing and is replaced, in the cell and its tooltip alike.
// Other text is shown as it came, with its outer blanks.
CellView grLines(const QString &text, const QString &missing = {})
{
    const QString shown = text.trimmed().isEmpty() ? missing : text;
    CellView view = report::textCell(shown, true);
    view.toolTip = shown;
    return view;
}

} // namespace

GorusmeReportBase::GorusmeReportBase(const char *objectName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(objectName));
}

// Kept apart from the constructor because virtual calls made while the base is being constructed
// would not reach the derived page. Derived constructors call it last, when their model is
// complete.
void GorusmeReportBase::mountOn(widget::BranchNotifier *branches)
{
    trMount(this, *this, branches);
    // The lambda calls press() at the time of the tap, so it reaches the override of the actual
    // page.
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

// ---- every meeting note -------------------------------------------------------------------------

TumGorusmeKayitlari::TumGorusmeKayitlari(widget::BranchNotifier *branches, QWidget *parent)
    : GorusmeReportBase("tumGorusmeKayitlari", parent)
{
    m_model = grModel("tum_kullanici_notlari", true);
    // The four callbacks give title, widths, headings and row texts. The last three must agree in
    // number and order, here four columns, as they are matched by position.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("tum_gorusme_kayitlari_raporu")); },
        [] {
            return QList<TableSize>{TableSize(130), TableSize(150), TableSize(150), TableSize(200)};
        },
        [] {
            return grKeys({"gorusmeTarihi", "staffname", "customername", "message"});
        },
        [](const QJsonObject &row) {
            return QStringList{hatirlatmaDayText(row.value(QStringLiteral("createdAt"))),
                               rowText(row, "staffname", kGrDash),
                               rowText(row, "customername", kGrDash),
                               rowText(row, "message", kGrDash)};
        });
    mountOn(branches);
}

QStringList TumGorusmeKayitlari::sAuthorities()
{
    return {QStringLiteral("crm-full"), QStringLiteral("crm-tumGorusmeKayitlari")};
}

// A missing date falls back to the current moment, taken once so that both ends get the same value
// when neither is set. loadData takes the end date before the paging values and the start date
// last.
QCoro::Task<core::RestResult> TumGorusmeKayitlari::sOnQuery(report::ReportModelPtr model)
{
    const QDateTime now = QDateTime::currentDateTime();
    return m_notifier->loadData(model->getBranch(), model->createdUserId,
                                model->endDate.value_or(now), int(model->limit), int(model->skip),
                                model->startDate.value_or(now));
}

QList<report::ReportHeaderCell> TumGorusmeKayitlari::sTableHeader()
{
    // The staff column is headed yetkili here and staffname in print, though both show the row's
    // staffname field.
    return grHeader({"gorusmeTarihi", "yetkili", "customername", "message"});
}

QList<TableSize> TumGorusmeKayitlari::sColumnWidths()
{
    return {TableSize(130), TableSize(150), TableSize(200), TableSize(0, 300)};
}

QList<TableSize> TumGorusmeKayitlari::sMobileColumnWidths()
{
    return {TableSize(130), TableSize(150), TableSize(150), TableSize(200)};
}

QList<CellView> TumGorusmeKayitlari::sItemCells(const QJsonObject &row)
{
    CellView date =
        report::textCell(hatirlatmaDayText(row.value(QStringLiteral("createdAt"))), true);
    date.pixelSize = 12;
    return {date, report::textCell(rowText(row, "staffname"), true),
            report::linkCell(rowText(row, "customername")), grLines(rowText(row, "message"))};
}

// Column 2 is the linked member and column 3 the message, counted from zero; presses on the date
// or the staff name do nothing.
void TumGorusmeKayitlari::press(const QJsonObject &row, int column)
{
    if (column == 2)
        grOpenProfile(this, row);
    else if (column == 3)
        trShowText(this, rowText(row, "message"));
}

// ---- the reminders of the chosen days -----------------------------------------------------------

HatirlatmalarRapor::HatirlatmalarRapor(widget::BranchNotifier *branches, QWidget *parent)
    : GorusmeReportBase("hatirlatmalarRapor", parent)
{
    m_model = grModel("hatirlatmalar", true);
    // Print has the same six columns in the same order as the screen, but puts date and time into
    // one text and writes the all-day flag as a translated yes or no.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("hatirlatmalar")); },
        [] {
            return QList<TableSize>{TableSize(120), TableSize(120), TableSize(80),
                                    TableSize(150), TableSize(250), TableSize(60)};
        },
        [] {
            return grKeys(
                {"baslangic_tarihi", "bitis_tarihi", "tur", "musteri_adi", "mesaj", "tum_gun"});
        },
        [](const QJsonObject &row) {
            // The row texts follow the order of the headings above.
            return QStringList{
                report::dateTimeOrEmpty(row.value(QStringLiteral("startDate"))),
                report::dateTimeOrEmpty(row.value(QStringLiteral("expiryDate"))),
                hatirlatmaTypeText(row.value(QStringLiteral("type"))),
                rowText(row, "csName", kGrDash),
                rowText(row, "message").trimmed().isEmpty() ? kGrDash : rowText(row, "message"),
                Lang::txt(row.value(QStringLiteral("tumGun")).toBool(false)
                              ? QStringLiteral("evet")
                              : QStringLiteral("hayir"))};
        });
    mountOn(branches);
}

QStringList HatirlatmalarRapor::sAuthorities()
{
    return {QStringLiteral("crm-full"), QStringLiteral("crm-hatirlatmalar")};
}

QCoro::Task<core::RestResult> HatirlatmalarRapor::sOnQuery(report::ReportModelPtr model)
{
    // The server is asked by calendar day, so the moment is turned to local time before the clock
    // part is cut off: 22:30 UTC on 1 March at UTC+3 gives a text ending in 03-02. A missing or
    // invalid moment sends no day.
    const auto day = [](const std::optional<QDateTime> &moment) -> std::optional<QString> {
        if (!moment || !moment->isValid())
            return std::nullopt;
        return moment->toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
    };
    // The end day goes in before the paging values and the start day after them; both are the same
    // type, so a swap would still compile.
    return m_api->loadHatirlatmalar(model->getBranch(), day(model->endDate), int(model->limit),
                                    int(model->skip), day(model->startDate));
}

QList<report::ReportHeaderCell> HatirlatmalarRapor::sTableHeader()
{
    // Position 4 is the message column, counted from zero; it has to move with that column.
    return grHeader({"baslangic_tarihi", "bitis_tarihi", "tur", "musteri_adi", "mesaj", "tum_gun"},
                    {4});
}

QList<TableSize> HatirlatmalarRapor::sColumnWidths()
{
    return {TableSize(150), TableSize(150),    TableSize(120),
            TableSize(200), TableSize(0, 300), TableSize(100)};
}

QList<TableSize> HatirlatmalarRapor::sMobileColumnWidths()
{
    return {TableSize(130), TableSize(130), TableSize(100),
            TableSize(180), TableSize(250), TableSize(80)};
}

QList<CellView> HatirlatmalarRapor::sItemCells(const QJsonObject &row)
{
    const QJsonValue type = row.value(QStringLiteral("type"));
    // Text and colour of the badge both come from the same type value, so they cannot disagree.
    CellView chip = report::textCell(hatirlatmaTypeText(type), true);
    chip.badge = true;
    chip.bordered = true;
    chip.colour = hatirlatmaTypeColour(type);
    CellView customer;
    customer.kind = CellKind::Avatar;
    customer.avatar.url = rowText(row, "csAvatar");
    // The translated fallback keeps a name beside the picture when the row has none.
    customer.avatar.nameSurname = rowText(row, "csName", Lang::txt(QStringLiteral("bilinmiyor")));
    CellView allDay;
    allDay.kind = CellKind::Boolean;
    // A missing value, or one that is not a JSON boolean, reads as false: the text "true" also
    // shows as not all-day.
    allDay.flag = row.value(QStringLiteral("tumGun")).toBool(false);
    allDay.centred = true;
    const QJsonValue start = row.value(QStringLiteral("startDate"));
    const QJsonValue expiry = row.value(QStringLiteral("expiryDate"));
    return {report::detailCell(hatirlatmaDayText(start), hatirlatmaTimeText(start)),
            report::detailCell(hatirlatmaDayText(expiry), hatirlatmaTimeText(expiry)),
            chip,
            customer,
            grLines(rowText(row, "message"), kGrDash),
            allDay};
}

void HatirlatmalarRapor::press(const QJsonObject &row, int column)
{
    // Only customerId is handed on, so a row without it opens nothing, even if it holds a userId.
    if (column == 3)
        grOpenProfile(this, QJsonObject{{QStringLiteral("customerId"),
                                         row.value(QStringLiteral("customerId"))}});
}

// ---- the CRM reminders --------------------------------------------------------------------------

CrmHatirlatmalarRapor::CrmHatirlatmalarRapor(widget::BranchNotifier *branches, QWidget *parent)
    : GorusmeReportBase("crmHatirlatmalarRapor", parent)
{
    // The list is asked for by branch only: date controls would filter nothing.
    m_model = grModel("crm_hatirlatmalar_raporu", false);
    // Print has four columns against six on screen, and puts the message before the customer; the
    // start and end dates appear on screen only.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("crm_hatirlatmalar_raporu")); },
        [] {
            return QList<TableSize>{TableSize(130), TableSize(150), TableSize(150), TableSize(200)};
        },
        [] {
            return grKeys({"tarih", "message", "tip", "musteri"});
        },
        [](const QJsonObject &row) {
            return QStringList{hatirlatmaDayText(row.value(QStringLiteral("createdAt"))),
                               rowText(row, "message", kGrDash), rowText(row, "type", kGrDash),
                               rowText(row, "csName")};
        });
    mountOn(branches);
}

QStringList CrmHatirlatmalarRapor::sAuthorities()
{
    return {QStringLiteral("crm-full")};
}

QCoro::Task<core::RestResult> CrmHatirlatmalarRapor::sOnQuery(report::ReportModelPtr model)
{
    // Neither paging nor dates are passed on, so limit and skip in the model have no effect on
    // this list.
    return m_notifier->hatirlatmalariYukle(model->getBranch());
}

QList<report::ReportHeaderCell> CrmHatirlatmalarRapor::sTableHeader()
{
    return grHeader({"tarih", "musteri", "message", "type", "baslangic_tarihi", "bitis_tarihi"});
}

QList<TableSize> CrmHatirlatmalarRapor::sColumnWidths()
{
    return {TableSize(80),  TableSize(200), TableSize(0, 130),
            TableSize(300), TableSize(150), TableSize(150)};
}

QList<TableSize> CrmHatirlatmalarRapor::sMobileColumnWidths()
{
    return {TableSize(80),  TableSize(150), TableSize(150),
            TableSize(200), TableSize(150), TableSize(150)};
}

QList<CellView> CrmHatirlatmalarRapor::sItemCells(const QJsonObject &row)
{
    CellView avatar;
    avatar.kind = CellKind::Avatar;
    avatar.avatar.nameSurname = rowText(row, "csName");
    // The initials are worked out from the same name the avatar carries; no picture address is set
    // in this report.
    avatar.initials = widget::SAvatar::initialsOf(avatar.avatar.nameSurname);
    return {
        avatar,
        report::linkCell(rowText(row, "csName")),
        grLines(rowText(row, "message")),
        report::textCell(rowText(row, "type"), true),
        report::textCell(report::dateTimeOrEmpty(row.value(QStringLiteral("startDate"))), true),
        report::textCell(report::dateTimeOrEmpty(row.value(QStringLiteral("expiryDate"))), true)};
}

// Column 1 is the linked name and column 2 the message. The avatar in column 0 does not react,
// though it stands for the same person.
void CrmHatirlatmalarRapor::press(const QJsonObject &row, int column)
{
    if (column == 1)
        grOpenProfile(this, row);
    else if (column == 2)
        trShowText(this, rowText(row, "message"));
}

} // namespace crm
