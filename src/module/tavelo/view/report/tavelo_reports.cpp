/*
 * Describes each report as a ReportLayout, a bundle of columns and closures, and runs it through
 * one page class, TaveloReportPage. Column helpers decide how a JSON field is shown, printed and
 * linked to a profile; the layout functions put the columns in order and choose the API call. On a
 * query the page checks the date range, then the layout's notReady, and only then calls its query.
 * The bonus report also shares a PrimFilters object among its closures, loads trainers at start
 * and filters the returned rows locally.
 */
#include "module/tavelo/view/report/tavelo_reports.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/tavelo/model/prim_rules.h"
#include "module/tavelo/model/seans_rules.h"
#include "module/tavelo/public/prim_ayarlari.h"
#include "module/tavelo/public/tavelo_pages.h"
#include "module/tavelo/tavelo_constants.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcTaveloReports, "stravon.tavelo.reports")

namespace tavelo {

namespace {

using core::Lang;
using report::CellKind;
using report::CellView;
using report::TableSize;

QString txt(const char *key)
{
    return Lang::txt(QString::fromLatin1(key));
}

// A value as the row's text: a text as it is, a number without trailing zeros, "-" when missing.
QString valueText(const QJsonObject &row, const char *key, const QString &missing)
{
    const QJsonValue value = row.value(QLatin1String(key));
    // Booleans are spelled out here; other kinds go to report::valueText, and missing is passed
    // along as the text for an absent value.
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return report::valueText(value, missing);
}

QString dateText(const QJsonObject &row, const char *key, const char *pattern)
{
    // A value that readMoment cannot read gives an empty text. A caller that wants a dash has to
    // put it in, as the bonus report's date cell does.
    const auto moment = readMoment(row.value(QLatin1String(key)));
    return moment ? moment->toString(QString::fromLatin1(pattern)) : QString();
}

// Only the boolean true sets a flag.
bool isSet(const QJsonObject &row, const char *key)
{
    return flagSet(row, QString::fromLatin1(key));
}

// No print function is set, so the print widths, headings and rows all leave this column out.
ReportColumn avatarColumn(TableSize width)
{
    ReportColumn c;
    c.headingKey = QStringLiteral("resim");
    c.wide = c.narrow = width;
    c.cell = [](const QJsonObject &row) {
        CellView view;
        view.kind = CellKind::Avatar;
        view.avatar.url = row.value(QStringLiteral("avatarUrl")).toString();
        view.avatar.nameSurname = row.value(QStringLiteral("nameSurname")).toString();
        view.avatar.isWoman = isSet(row, "isWoman");
        return view;
    };
    return c;
}

// Screen and paper differ for a missing name: the cell shows "-", the print stays empty. Setting
// profileId is what makes the cell react to a press; press reads the id from that field and the
// title from the one in profileName.
ReportColumn nameColumn(TableSize narrow, TableSize print)
{
    ReportColumn c;
    c.headingKey = QStringLiteral("katilimci_adi");
    c.wide = TableSize(0, 150);
    c.narrow = narrow;
    c.cell = [](const QJsonObject &row) {
        return report::textCell(valueText(row, "nameSurname", QStringLiteral("-")));
    };
    c.print = [](const QJsonObject &row) { return valueText(row, "nameSurname", QString()); };
    c.printWidth = print;
    c.profileId = QStringLiteral("userId");
    c.profileName = QStringLiteral("nameSurname");
    return c;
}

// Gives screen and print the same text function and one width for all three settings. Callers that
// need a difference overwrite fields of the returned column afterwards. No profile fields are set,
// so a press on such a column does nothing.
ReportColumn plainColumn(const char *heading, TableSize width,
                         std::function<QString(const QJsonObject &)> text)
{
    ReportColumn c;
    c.headingKey = QString::fromLatin1(heading);
    c.wide = c.narrow = c.printWidth = width;
    c.cell = [text](const QJsonObject &row) { return report::textCell(text(row)); };
    c.print = text;
    return c;
}

// A yes/no badge: the translated word the colour stood for.
ReportColumn badgeColumn(const char *heading, const char *key, TableSize width,
                         const char *on = "evet", const char *off = "hayir")
{
    // Both words are translated once, when the layout is built, and kept in the closure. In the
    // last column of the demo report, a row whose isDemo is true shows the word for "demo",
    // otherwise the word for "normal".
    const QString yes = txt(on);
    const QString no = txt(off);
    // The key is copied into a string because the closure outlives this call; a bare pointer would
    // depend on the caller's storage.
    const std::string field(key);
    return plainColumn(heading, width, [yes, no, field](const QJsonObject &row) {
        return isSet(row, field.c_str()) ? yes : no;
    });
}

ReportColumn dateColumn(const char *heading, const char *key, const char *pattern, TableSize width)
{
    const std::string field(key);
    const std::string format(pattern);
    return plainColumn(heading, width, [field, format](const QJsonObject &row) {
        return dateText(row, field.c_str(), format.c_str());
    });
}

ReportColumn genderColumn()
{
    const QString woman = txt("kadin");
    const QString man = txt("erkek");
    return plainColumn("cinsiyet", TableSize(80), [woman, man](const QJsonObject &row) {
        return isSet(row, "isWoman") ? woman : man;
    });
}

// The text given to plainColumn leaves a missing value empty, and print keeps that. The cell is
// then replaced, so that the screen shows "-" instead.
ReportColumn breakdownText(const char *heading, const char *key, double width)
{
    const std::string field(key);
    ReportColumn c = plainColumn(heading, TableSize(width), [field](const QJsonObject &row) {
        return valueText(row, field.c_str(), QString());
    });
    c.cell = [field](const QJsonObject &row) {
        return report::textCell(valueText(row, field.c_str(), QStringLiteral("-")));
    };
    return c;
}

// Replaces only the cell of breakdownText, so the argument missing decides the screen text while
// print stays empty for an absent name. The arguments name and id are field names in the row, not
// values; press looks them up when the cell is pressed.
ReportColumn breakdownLink(const char *heading, const char *name, const char *id, double width,
                           const QString &missing)
{
    ReportColumn c = breakdownText(heading, name, width);
    const std::string field(name);
    c.cell = [field, missing](const QJsonObject &row) {
        return report::textCell(valueText(row, field.c_str(), missing));
    };
    c.profileId = QString::fromLatin1(id);
    c.profileName = QString::fromLatin1(name);
    return c;
}

} // namespace

ReportLayout demoKatilimcilarLayout()
{
    ReportLayout shape;
    shape.reportNameKey = QStringLiteral("demo_katilimcilar");
    shape.printTitleKey = QStringLiteral("demo_katilimcilar_raporu");
    shape.gelecekTarihSecimi = false;
    shape.authorities = {QStringLiteral("tavelo-full"), QStringLiteral("tavelo-demoKatilimcilar")};
    shape.columns = {
        avatarColumn(TableSize(80)),
        nameColumn(TableSize(150), TableSize(150)),
        genderColumn(),
        dateColumn("seans_baslama", "seansbaslama", "dd-MM-yyyy HH:mm", TableSize(130)),
        dateColumn("seans_bitis", "seansbitis", "dd-MM-yyyy HH:mm", TableSize(130)),
        badgeColumn("katildi", "katildi", TableSize(80)),
        badgeColumn("ucretsiz", "isFree", TableSize(80)),
        dateColumn("kayit_tarihi", "createdAt", "dd-MM-yyyy", TableSize(100)),
        badgeColumn("demo_durum", "isDemo", TableSize(80), "demo", "normal")};
    shape.query = [](TaveloApi &api, ReportPage page) {
        return api.getDemoKatilimciRaporu(std::move(page));
    };
    return shape;
}

ReportLayout yokSayilanKullanicilarLayout()
{
    ReportLayout shape;
    shape.reportNameKey = QStringLiteral("yok_sayilan_katilimcilar");
    shape.printTitleKey = QStringLiteral("yok_sayilan_kullanicilar_raporu");
    shape.gelecekTarihSecimi = false;
    shape.authorities = {QStringLiteral("tavelo-full"),
                         QStringLiteral("tavelo-yokSayilanKatilimcilar")};
    ReportColumn gender = genderColumn();
    // Changes the print width alone; on screen the column keeps the 80 set by genderColumn.
    gender.printWidth = TableSize(110);
    shape.columns = {
        avatarColumn(TableSize(50)),
        nameColumn(TableSize(110), TableSize(150)),
        gender,
        dateColumn("seans_baslama", "seansbaslama", "dd-MM-yyyy HH:mm", TableSize(130)),
        dateColumn("seans_bitis", "seansbitis", "dd-MM-yyyy HH:mm", TableSize(130)),
        badgeColumn("yok_sayildi", "bugunYokSay", TableSize(100)),
        badgeColumn("mazeret_durumu", "mazeretli", TableSize(100)),
        badgeColumn("kredi_kullanildi", "usedCreditStatus", TableSize(100)),
        dateColumn("kayit_tarihi", "createdAt", "dd-MM-yyyy", TableSize(100))};
    shape.query = [](TaveloApi &api, ReportPage page) {
        return api.getYokSayilanKullanicilarRaporu(std::move(page));
    };
    return shape;
}

// The id is copied into the query closure, so a page asks with the same id for its whole life. The
// two date columns come from dateColumn, so a missing date is blank on screen where the
// breakdownText columns show "-".
ReportLayout antrenorSeansKatilimciLayout(QString dokumId)
{
    ReportLayout shape;
    shape.reportNameKey = QStringLiteral("seans_katilimci_raporu");
    shape.printTitleKey = QStringLiteral("antrenor_ders_listesi_raporu");
    // Managers and administrators only.
    shape.authorities = {};
    // Each heading over the field it names; the order total has a heading of its own.
    shape.columns = {
        breakdownText("kapalimi", "kapalimi", 120),
        breakdownLink("antrenor_adi", "antrenoradi", "antrenorid", 100, QStringLiteral("-")),
        breakdownLink("musteri_adi", "musteriadi", "musteriid", 150, QString()),
        breakdownText("cezali_dusuldu", "cezaliDusuldu", 150),
        breakdownText("kredi_durum", "kredidurum", 120),
        breakdownText("katildi", "katildi", 120),
        breakdownText("hizmet_adi", "hizmetadi", 120),
        breakdownText("paket_fiyati", "paketfiyati", 120),
        breakdownText("siparis_toplami", "ordertotal", 120),
        breakdownText("seans_birim", "seansbirim", 120),
        breakdownText("paket_adi", "packname", 120),
        breakdownText("kalan_kredi", "creditCount", 120),
        dateColumn("baslangic_tarihi", "startDate", "dd-MM-yyyy", TableSize(120)),
        dateColumn("bitis_tarihi", "expiryDate", "dd-MM-yyyy", TableSize(120))};
    shape.query = [dokumId](TaveloApi &api, ReportPage page) {
        return api.getAntrenorSeansKatilimciRaporu(dokumId, std::move(page));
    };
    return shape;
}

namespace {

// The bonus report's choices, shared by its filters, its start and its query.
struct PrimFilters
{
    // Trainer records as last loaded. The dropdown entries are made from them, and the chosen
    // record is a copy of one of them.
    QList<QJsonObject> antrenorler;
    // Empty until a trainer is chosen; as long as it is, notReady holds the query back.
    std::optional<QJsonObject> selectedAntrenor;
    bool sadecePrimliSeanslar = false;
    bool katilimSarti = false;
    // Does not own the dropdown. It turns null when the widget is destroyed, so the filters can
    // outlive the widget.
    QPointer<widget::SDropDown> trainers;
};

// Reduces each record to its id and name. The id comes back in the dropdown's callback, where it
// is matched against the same records.
QList<widget::SDropDownModel> trainerEntries(const QList<QJsonObject> &trainers)
{
    QList<widget::SDropDownModel> entries;
    for (const QJsonObject &trainer : trainers)
        entries.append({trainer.value(QLatin1String("objectId")).toString(),
                        trainer.value(QLatin1String("nameSurname")).toString()});
    return entries;
}

// Works whichever comes first, the answer or the filter widgets. An existing dropdown is rebuilt
// with the new list; if there is none yet, extraFilters later creates it from
// filters->antrenorler.
QCoro::Task<> loadPrimTrainers(QCoro::Task<core::RestResult> loading,
                               std::shared_ptr<PrimFilters> filters)
{
    try {
        const core::RestResult result = co_await std::move(loading);
        // Cleared only once the answer has arrived, so a request that throws leaves the earlier
        // list in place.
        filters->antrenorler.clear();
        for (const QJsonValue &value : result.results)
            filters->antrenorler.append(value.toObject());
    } catch (const std::exception &error) {
        // The error is logged and not passed on, so sOnStart still goes on to its repaint.
        qCDebug(lcTaveloReports).noquote() << QStringLiteral("Antrenör listesi yükleme hatası: ") +
                                                  QString::fromUtf8(error.what());
    }
    // Reached after a caught error too. The current choice is handed over with the new entries, or
    // an invalid QVariant when nothing is chosen.
    if (filters->trainers)
        filters->trainers->rebuild(
            trainerEntries(filters->antrenorler),
            filters->selectedAntrenor
                ? QVariant(filters->selectedAntrenor->value(QLatin1String("objectId")).toString())
                : QVariant());
}

QString amountText(const QJsonObject &row)
{
    const auto money = core::Money::fromDouble(row.value(QLatin1String("primtutar")).toDouble());
    return (money ? money->toString() : QStringLiteral("0,00")) + QStringLiteral(" ₺");
}

// breakdownText uses one width for screen and print; this sets the print width apart. With 80 and
// 60, the prim_tipi column is 80 on screen and 60 in print.
ReportColumn primColumn(const char *heading, const char *key, double wide, double print)
{
    ReportColumn c = breakdownText(heading, key, wide);
    c.printWidth = TableSize(print);
    return c;
}

} // namespace

ReportLayout primHesaplamaLayout()
{
    ReportLayout shape;
    shape.reportNameKey = QStringLiteral("antrenor_prim_hesapla");
    shape.printTitleKey = QStringLiteral("antrenor_prim_hesaplama");
    shape.gelecekTarihSecimi = false;
    // Managers and administrators only.
    shape.authorities = {};
    // One object per layout, held through shared_ptr by onStart, extraFilters, notReady and query.
    // Each page therefore has its own choices, and they last as long as one of those closures or
    // the loading coroutine does.
    auto filters = std::make_shared<PrimFilters>();

    ReportColumn date = dateColumn("seans_tarihi", "startDate", "dd-MM-yyyy HH:mm", TableSize(80));
    // dateColumn put 80 into all three widths; only the screen widths are raised, so print stays
    // at 80. The print function is kept as well, so paper has date and time on one line while the
    // cell below breaks them into two.
    date.wide = date.narrow = TableSize(120);
    date.cell = [](const QJsonObject &row) {
        // Date over time; a row without a start shows "-".
        const QString text = dateText(row, "startDate", "dd-MM-yyyy\nHH:mm");
        return report::textCell(text.isEmpty() ? QStringLiteral("-") : text);
    };
    ReportColumn coach = breakdownLink("antrenor", "antrenoradi", "antrenorid", 150, QString());
    coach.printWidth = TableSize(100);
    ReportColumn member = breakdownLink("musteri", "musteriadi", "musteriid", 150, QString());
    member.printWidth = TableSize(100);
    ReportColumn attended;
    attended.headingKey = QStringLiteral("katilim");
    // printHeadings prefers this key to headingKey, so the heading on paper differs from the one
    // on screen.
    attended.printHeadingKey = QStringLiteral("katilim_durumu");
    attended.wide = attended.narrow = TableSize(80);
    attended.printWidth = TableSize(60);
    attended.cell = [](const QJsonObject &row) {
        // Translated each time the cell is built, unlike the words of badgeColumn, which are fixed
        // when the layout is made.
        CellView view = report::textCell(txt(isSet(row, "katildi") ? "katildi" : "katilmadi"));
        view.badge = true;
        view.colour = isSet(row, "katildi") ? QColor(0x1b, 0x5e, 0x20) : QColor(0xb7, 0x1c, 0x1c);
        return view;
    };
    attended.print = [](const QJsonObject &row) {
        return txt(isSet(row, "katildi") ? "katildi" : "katilmadi");
    };
    ReportColumn type = primColumn("prim_tipi", "primtype", 80, 60);
    ReportColumn amount;
    amount.headingKey = QStringLiteral("prim_tutari");
    amount.wide = amount.narrow = TableSize(100);
    amount.printWidth = TableSize(60);
    amount.cell = [](const QJsonObject &row) {
        // Zero, a missing value and a non-number all read as 0 and show "-". A positive amount is
        // green, and a negative one is shown as an amount without a colour of its own. Print calls
        // amountText without this test, so there a 0 appears as money.
        const double value = row.value(QLatin1String("primtutar")).toDouble();
        CellView view = report::textCell(value == 0 ? QStringLiteral("-") : amountText(row));
        if (value > 0)
            view.colour = QColor(0x1b, 0x5e, 0x20);
        return view;
    };
    amount.print = [](const QJsonObject &row) { return amountText(row); };
    shape.columns = {date,
                     coach,
                     member,
                     primColumn("hizmet", "hizmetadi", 120, 80),
                     primColumn("paket", "packname", 120, 80),
                     attended,
                     type,
                     amount};

    // The closure lives in the page and may go with it while the trainers load: the loading
    // coroutine takes its own share of the filters.
    shape.onStart = [filters](TaveloApi &api) {
        return loadPrimTrainers(api.getAntrenorler(), filters);
    };
    shape.extraFilters = [filters]() -> QList<QWidget *> {
        widget::SDropDown::Options options;
        options.emptyLabel = txt("antrenor");
        // The choice lives in filters and not in the widget, so a dropdown created again starts
        // from the trainer chosen before.
        const QVariant chosen =
            filters->selectedAntrenor
                ? QVariant(filters->selectedAntrenor->value(QLatin1String("objectId")).toString())
                : QVariant();
        auto *trainers = new widget::SDropDown(
            trainerEntries(filters->antrenorler),
            [filters](std::optional<widget::SDropDownModel> entry) {
                // Clearing first means that an empty entry, or an id that is not in the list,
                // leaves nothing chosen. With trainers A and B and an entry for B, the loop passes
                // over A and stores B's record.
                filters->selectedAntrenor.reset();
                for (const QJsonObject &trainer : std::as_const(filters->antrenorler)) {
                    if (entry &&
                        trainer.value(QLatin1String("objectId")).toString() == entry->objectId)
                        filters->selectedAntrenor = trainer;
                }
                if (filters->trainers)
                    filters->trainers->setSelected(entry ? QVariant(entry->objectId) : QVariant());
            },
            chosen, options);
        trainers->setObjectName(QStringLiteral("primRaporAntrenor"));
        trainers->setFixedSize(200, 50);
        // The callback above is made before the dropdown exists and cannot capture it, so both the
        // callback and loadPrimTrainers reach the widget through this pointer. Leave it unset and
        // neither would update the dropdown.
        filters->trainers = trainers;
        // Both checkbox callbacks only store their state; the query closure reads it the next time
        // it runs.
        auto *bonus = new widget::SCheckbox(
            [filters](bool on) { filters->sadecePrimliSeanslar = on; },
            filters->sadecePrimliSeanslar, {.label = txt("sadece_primli_seanslar")});
        bonus->setObjectName(QStringLiteral("sadecePrimliSeanslar"));
        bonus->setFixedSize(180, 50);
        auto *attendance =
            new widget::SCheckbox([filters](bool on) { filters->katilimSarti = on; },
                                  filters->katilimSarti, {.label = txt("katilim_sarti")});
        attendance->setObjectName(QStringLiteral("katilimSarti"));
        attendance->setFixedSize(150, 50);
        return {trainers, bonus, attendance};
    };
    // sOnQuery calls this before each request and turns a returned text into the failure message,
    // so nothing is sent until a trainer is chosen.
    shape.notReady = [filters]() -> std::optional<QString> {
        if (!filters->selectedAntrenor)
            return txt("lutfen_antrenor_secin");
        return std::nullopt;
    };
    shape.query = [filters](TaveloApi &api, ReportPage page) -> QCoro::Task<core::RestResult> {
        // Everything needed from filters is copied to locals before the first suspension. While
        // the request runs the choices may change, or the closure may go with its page; the rows
        // are still filtered by the settings the request started with.
        const QString coachId =
            filters->selectedAntrenor
                ? filters->selectedAntrenor->value(QLatin1String("objectId")).toString()
                : QString();
        // The page carries its dates as text written by isoLocal, while this API call takes
        // QDateTime, so they are parsed back. A text that cannot be read becomes an invalid
        // QDateTime.
        const auto from = readMoment(QJsonValue(page.startDate));
        const auto to = readMoment(QJsonValue(page.expiryDate));
        const bool primli = filters->sadecePrimliSeanslar;
        const bool attended = filters->katilimSarti;
        QCoro::Task<core::RestResult> asked =
            api.antrenorPrimHesapla(coachId, from.value_or(QDateTime()), to.value_or(QDateTime()));
        core::RestResult result = co_await std::move(asked);
        // A failure goes back as it came, before the result is read as rows.
        if (!result.success)
            co_return result;
        QList<QJsonObject> rows;
        for (const QJsonValue &value :
             result.result.toObject().value(QLatin1String("items")).toArray())
            rows.append(value.toObject());
        // The two checkbox values are not part of the request; they act on the answer here,
        // through primReportRows.
        rows = primReportRows(std::move(rows), primli, attended);
        QJsonArray items;
        for (const QJsonObject &row : std::as_const(rows))
            items.append(row);
        // Replaces the answer with the filtered rows and counts them again, so that the total
        // agrees with the list. If 10 rows arrive and 4 are kept, totalCount is 4.
        result.result = QJsonObject{{QStringLiteral("items"), items},
                                    {QStringLiteral("totalCount"), items.size()}};
        co_return result;
    };
    return shape;
}

TaveloReportPage::TaveloReportPage(ReportLayout shape, widget::BranchNotifier *branches,
                                   QWidget *parent)
    : QWidget(parent)
    , m_shape(std::move(shape))
{
    // The parameter shape has been moved from by now, so the code from here on has to read
    // m_shape.
    setObjectName(QStringLiteral("taveloReport_") + m_shape.reportNameKey);
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(m_shape.reportNameKey);
    params.showBranch = true;
    params.showMultiBranch = true;
    params.gelecekTarihSecimi = m_shape.gelecekTarihSecimi;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // The printer data is given as functions, so title, headings and row texts are worked out from
    // m_shape when they are asked for.
    m_model->setAutoPrinterData([this] { return printTitle(); }, [this] { return printWidths(); },
                                [this] { return printHeadings(); },
                                [this](const QJsonObject &row) { return printRow(row); });
    // A notifier passed by the caller takes the place of the one from branch::branchNotifier().
    setBranchSource(branches ? branches : branch::branchNotifier());
    // Mounted once the layout, the model and the branch source are in place. In this constructor's
    // body virtual calls already reach the overrides below, which they would not do from a base
    // constructor.
    report::CoreReportPage *page = mount(this);
    page->onCellPressed(this, [this](const QJsonObject &row, int column) { press(row, column); });
}

// The header, width and cell lists all walk m_shape.columns in the same order, so an index means
// the same column in each of them and in press. Add or move a column in the layout, not in one of
// these lists.
QList<report::ReportHeaderCell> TaveloReportPage::sTableHeader()
{
    QList<report::ReportHeaderCell> cells;
    for (const ReportColumn &column : std::as_const(m_shape.columns))
        cells.append(
            {.text = Lang::txt(column.headingKey), .align = Qt::AlignCenter, .centred = true});
    return cells;
}

QList<report::TableSize> TaveloReportPage::sColumnWidths()
{
    QList<report::TableSize> widths;
    for (const ReportColumn &column : std::as_const(m_shape.columns))
        widths.append(column.wide);
    return widths;
}

QList<report::TableSize> TaveloReportPage::sMobileColumnWidths()
{
    QList<report::TableSize> widths;
    for (const ReportColumn &column : std::as_const(m_shape.columns))
        widths.append(column.narrow);
    return widths;
}

QList<report::CellView> TaveloReportPage::sItemCells(const QJsonObject &row)
{
    QList<report::CellView> cells;
    // The cell function is called without a test, so each column of a layout must have one; print,
    // in contrast, is optional.
    for (const ReportColumn &column : std::as_const(m_shape.columns))
        cells.append(column.cell(row));
    return cells;
}

QString TaveloReportPage::printTitle() const
{
    return Lang::txt(m_shape.printTitleKey);
}

// Widths, headings and row texts skip columns by the same test on print, which keeps the three
// lists equal in length and order. In the demo report the avatar has no print function, so its
// nine columns give eight entries in each list.
QList<report::TableSize> TaveloReportPage::printWidths() const
{
    QList<report::TableSize> widths;
    for (const ReportColumn &column : m_shape.columns) {
        if (column.print)
            widths.append(column.printWidth);
    }
    return widths;
}

QStringList TaveloReportPage::printHeadings() const
{
    QStringList headings;
    for (const ReportColumn &column : m_shape.columns) {
        if (column.print)
            headings.append(Lang::txt(column.printHeadingKey.isEmpty() ? column.headingKey
                                                                       : column.printHeadingKey));
    }
    return headings;
}

QStringList TaveloReportPage::printRow(const QJsonObject &row) const
{
    QStringList texts;
    for (const ReportColumn &column : m_shape.columns) {
        if (column.print)
            texts.append(column.print(row));
    }
    return texts;
}

QCoro::Task<core::RestResult> TaveloReportPage::sOnQuery(report::ReportModelPtr model)
{
    // "All dates" leaves both dates empty: the reports need a range, so nothing is asked.
    if (!model->startDate || !model->endDate)
        co_return core::RestResult::failure(Lang::txt(QStringLiteral("tarih_araligi_secin")));
    // Optional in a layout; of those built here, only the bonus report sets it. It is asked after
    // the dates, so a missing range is reported first.
    if (m_shape.notReady) {
        if (const std::optional<QString> missing = m_shape.notReady())
            co_return core::RestResult::failure(*missing);
    }
    // Limit, skip and dates are copied out of the model, so changing them later does not alter a
    // query already under way. The model's endDate fills the field that the bonus query reads as
    // expiryDate.
    ReportPage page{int(model->limit), int(model->skip), isoLocal(*model->startDate),
                    isoLocal(*model->endDate), model->getBranch()};
    // Counts only the queries that passed both checks above.
    ++m_sent;
    QCoro::Task<core::RestResult> sent = m_shape.query(m_api, std::move(page));
    co_return co_await std::move(sent);
}

QCoro::Task<> TaveloReportPage::sOnStart(report::ReportModelPtr)
{
    if (!m_shape.onStart)
        co_return;
    // The page can be destroyed while the start task is suspended. The guard is null then, and
    // rePaint is not called on a dead object.
    QPointer<TaveloReportPage> self(this);
    QCoro::Task<> started = m_shape.onStart(m_api);
    co_await std::move(started);
    if (self)
        rePaint();
}

QList<QWidget *> TaveloReportPage::sExtraFilters(report::ReportNotifier &)
{
    return m_shape.extraFilters ? m_shape.extraFilters() : QList<QWidget *>();
}

// Opens the profile behind a cell. The index refers to m_shape.columns; one outside that range, a
// column without profileId and a row whose id is missing, empty or not a string are all ignored.
void TaveloReportPage::press(const QJsonObject &row, int column)
{
    if (column < 0 || column >= m_shape.columns.size())
        return;
    const ReportColumn &shape = m_shape.columns.at(column);
    if (shape.profileId.isEmpty())
        return;
    const QString id = row.value(shape.profileId).toString();
    if (id.isEmpty())
        return;
    // A window narrower than 768 gets the general title: at 767 it is the text for
    // "profil_sayfasi", at 768 the name from the row.
    const bool small = window() && window()->width() < 768;
    const QString title = small ? Lang::txt(QStringLiteral("profil_sayfasi"))
                                : row.value(shape.profileName).toString();
    // The coroutine can outlive both this call and the temporary closure, so its values are
    // parameters, copied into its frame. The QPointer turns null if the page goes first, and the
    // body then ends without opening anything.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
            co_await std::move(opened);
        }(this, id, title),
        "open a participant's profile");
}

// Each call builds a new layout with its own PrimFilters, so two bonus pages do not share their
// choices.
QWidget *createPrimHesaplamaRaporPage()
{
    return new TaveloReportPage(primHesaplamaLayout());
}

// Two names are compared, and any other name ends in the last report, whose id is looked up at the
// time of the call. A further report route needs its own test before that return.
QWidget *createReportPage(QLatin1StringView routeName)
{
    if (routeName == route::demoKatilimcilar)
        return new DemoKatilimcilarRaporu;
    if (routeName == route::yokSayilanKatilimcilar)
        return new YokSayilanKullanicilarRaporu;
    return new AntrenorSeansKatilimciRaporu(seansKatilimciDokumuId());
}

} // namespace tavelo
