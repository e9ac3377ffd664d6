/*
 * Turns server invoice rows into table cells, export values, status labels and a summary panel for
 * two report widgets. Each widget's constructor fills in a report model and then mounts itself;
 * the overrides supply the columns and run the query with the model's limit and skip. A column
 * holds one text function that serves both the cell on screen and the export, which first rebuilds
 * the row through rowFields(). Presses come back as a row and a column name, and cellPressed()
 * matches that name against the ones given in sColumns(), so the two must change together. The
 * pages and dialogs a press opens run as coroutines that nobody waits for, which is why their
 * widget may be gone when they resume.
 */
#include "module/muhasebe/view/report/fatura_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/muhasebe/view/page/fatura/fatura_goruntule.h"
#include "page/overlay_dialog.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/notifier/report_notifier.h"
#include "report/view/report_table_view.h"
#include "widget/dialog/template_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace muhasebe {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

// The result is a plain string, so a title or label built with it keeps the text it had at that
// moment.
QString raporTxt(const QString &key)
{
    return core::Lang::txt(key);
}

const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kOrange(0xEF, 0x6C, 0x00);
const QColor kRed(0xC6, 0x28, 0x28);
const QColor kBlue(0x15, 0x65, 0xC0);
const QColor kGrey(0x75, 0x75, 0x75);

} // namespace

// An export offers only a reader by key, while the cell texts want an object, so the object is
// rebuilt here from a fixed list. A column whose text reads a new key needs that key in the list
// too; otherwise the cell shows the value and the export sees it as missing.
QJsonObject rowFields(const report::RowReader &row)
{
    static const char *const keys[] = {
        "objectId",     "branch",        "documentType",  "eInvoiceNumber", "faturaNo",
        "uname",        "userId",        "status",        "eFaturaStatus",  "matrah",
        "kdvToplam",    "faturaToplami", "invoiceDate",   "createdAt",      "invoiceId",
        "customerName", "company",       "executionDate", "invoiceNumber",  "type",
        "tipType",      "targetTitle",   "targetVknTckn", "orderId",        "totalAmount",
        "currency"};
    QJsonObject fields;
    for (const char *key : keys) {
        const QJsonValue value = row(QString::fromLatin1(key));
        // Only undefined values are left out, so contains() on the result still tells an absent
        // key from one that is present but null.
        if (!value.isUndefined())
            fields.insert(QString::fromLatin1(key), value);
    }
    return fields;
}

namespace {

// Builds a column whose cell and export value come from the same text function. Both builders keep
// their own copy of it and run it after this call has returned, so the function must capture by
// value. An empty title key marks an action column and gives it a single space as title.
AutoReportColumn textColumn(const QString &name, const QString &titleKey, TableSize wide,
                            TableSize narrow, std::function<QString(const QJsonObject &row)> text)
{
    AutoReportColumn column = AutoReportColumn::named(name);
    column.title = titleKey.isEmpty() ? QStringLiteral(" ") : raporTxt(titleKey);
    column.width = wide;
    column.mobileWidth = narrow;
    column.viewBuilder = [text](const QJsonObject &row, const QJsonValue &) {
        return report::textCell(text(row));
    };
    // The spreadsheet and the printout carry what the cell shows; an action cell carries nothing.
    const bool action = titleKey.isEmpty() || name == QLatin1String("detay");
    // The flag is worked out once, when the column is built. "detay" has to be named because it
    // has a real title, so the empty title test alone would let its button text into the export.
    column.valueBuilder = [text, action](const report::RowReader &row, const QJsonValue &) {
        return action ? QString() : text(rowFields(row));
    };
    return column;
}

// Reads one field as text, whether the server sent a string or a number. A number 42 gives "42",
// and 0 gives "0" rather than the fallback. A missing key, a null, a boolean or an empty string
// all end in the fallback, because toString() yields an empty text for them.
QString field(const QJsonObject &row, const char *key, const QString &fallback = {})
{
    const QJsonValue value = row.value(QString::fromLatin1(key));
    if (value.isDouble())
        return QString::number(value.toDouble());
    const QString text = value.toString();
    return text.isEmpty() ? fallback : text;
}

// The match is exact, including case, unlike the status texts below, which are lowered first. Any
// other or missing type counts as a paper document, which changes the number, the status and the
// eFaturaStatus cell in the sales list.
bool isEDocument(const QJsonObject &row)
{
    const QString type = row.value(QStringLiteral("documentType")).toString();
    return type == QLatin1String("eInvoice") || type == QLatin1String("eArchive");
}

// Puts the local date above the local time. With a local zone of UTC+3, "2024-03-05T22:30:00Z" and
// the pattern "HH:mm" give "06.03.2024" over "01:30": the date shifts as well, since both halves
// go through localTimeText().
QString twoLines(const QJsonValue &value, const QString &timePattern)
{
    const QString date = localTimeText(value, QStringLiteral("dd.MM.yyyy"));
    // The date half already tells whether the value could be read, so an unreadable one gives a
    // single "-" instead of two stacked ones.
    if (date == QLatin1String("-"))
        return date;
    return date + QLatin1Char('\n') + localTimeText(value, timePattern);
}

} // namespace

QString localTimeText(const QJsonValue &value, const QString &pattern)
{
    // A value that is not a string becomes an empty text here, fails both parses and ends as "-".
    // A text without a zone is taken by Qt as local time, so toLocalTime() leaves it unchanged.
    QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!moment.isValid())
        return QStringLiteral("-");
    return moment.toLocalTime().toString(pattern);
}

QString liraText(const QJsonValue &value)
{
    // Only a JSON number is converted. A missing key, a null or an amount sent as text leaves the
    // optional empty, as does a number fromDouble() gives no Money for, and value_or() then turns
    // that into zero.
    const std::optional<core::Money> amount =
        value.isDouble() ? core::Money::fromDouble(value.toDouble()) : std::optional<core::Money>();
    return amount.value_or(core::Money{}).toString() + QStringLiteral(" ₺");
}

// Compares in lower case, so "Approved" and "approved" get the same chip. An unknown status is
// shown as it came, with its own capitals, in grey; only an empty one gets the "bilinmiyor" text.
StatusChip saleStatusChip(const QString &status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("draft"))
        return {raporTxt(QStringLiteral("taslak")), kOrange};
    if (s == QLatin1String("pending"))
        return {raporTxt(QStringLiteral("beklemede")), kBlue};
    if (s == QLatin1String("approved"))
        return {raporTxt(QStringLiteral("onaylandi")), kGreen};
    if (s == QLatin1String("rejected"))
        return {raporTxt(QStringLiteral("reddedildi")), kRed};
    if (s == QLatin1String("cancelled"))
        return {raporTxt(QStringLiteral("iptal_edildi")), kGrey};
    return {status.isEmpty() ? raporTxt(QStringLiteral("bilinmiyor")) : status, kGrey};
}

// Kept apart from saleStatusChip() because the same word has another colour here: "pending" is
// orange instead of blue, and "draft" grey instead of orange. An empty status gives an empty
// label, not "bilinmiyor".
StatusChip memberStatusChip(const QString &status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("paid"))
        return {raporTxt(QStringLiteral("odendi")), kGreen};
    if (s == QLatin1String("pending"))
        return {raporTxt(QStringLiteral("bekliyor")), kOrange};
    if (s == QLatin1String("overdue"))
        return {raporTxt(QStringLiteral("gecikti")), kRed};
    if (s == QLatin1String("draft"))
        return {raporTxt(QStringLiteral("taslak")), kGrey};
    return {status, kGrey};
}

// Adds the rows up in one pass. Rows of "paid" 100, "pending" 50 and "PAID" 20 give two groups,
// the first with count 2 and 120, the second with count 1 and 50, and totals of 3 and 170.
MemberInvoiceSummary memberInvoiceSummary(const QList<QJsonObject> &rows)
{
    MemberInvoiceSummary summary;
    for (const QJsonObject &row : rows) {
        const StatusChip chip = memberStatusChip(row.value(QStringLiteral("status")).toString());
        const QJsonValue total = row.value(QStringLiteral("faturaToplami"));
        // A row without a usable amount adds zero but is still counted, so the counts match the
        // number of rows even when the sums miss something.
        const core::Money amount =
            (total.isDouble() ? core::Money::fromDouble(total.toDouble()) : std::nullopt)
                .value_or(core::Money{});
        // Groups are matched by the translated label, not by the status code. Spellings that
        // differ only in case therefore fall together, two codes with the same translation would
        // too, and each unknown status text forms a group of its own.
        auto group = std::find_if(
            summary.groups.begin(), summary.groups.end(),
            [&](const MemberInvoiceSummary::Group &g) { return g.label == chip.label; });
        if (group == summary.groups.end()) {
            summary.groups.append({chip.label, chip.color, 0, core::Money{}});
            // append() may move the list's storage, which makes the earlier iterator invalid, so
            // it is taken again before the group is updated.
            group = summary.groups.end() - 1;
        }
        ++group->count;
        group->amount += amount;
        ++summary.count;
        summary.total += amount;
    }
    return summary;
}

// ---- sales and draft invoices ----------------------------------------------------------------

SatisFaturaRaporu::SatisFaturaRaporu(Mode mode, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
{
    setObjectName(mode == Mode::satis ? QStringLiteral("satisFaturaRaporu")
                                      : QStringLiteral("taslakFaturaRaporu"));
    report::CoreReportModel::Params params;
    params.reportName = raporTxt(mode == Mode::satis ? QStringLiteral("satis_faturalari")
                                                     : QStringLiteral("taslak_faturalar"));
    params.disableTimeSelect = true;
    params.showMultiBranch = mode == Mode::satis;
    // model() hands out this pointer, so it is set before mount() receives the report.
    m_model = std::make_shared<report::CoreReportModel>(params);
    // The default opener captures nothing. A coroutine lambda reads its captures through the
    // lambda object, and setOpenInvoice() may replace that object while the page is still open;
    // the parameters live in the coroutine's own frame instead. The value the page closes with is
    // dropped, as callers only need to know that it closed.
    m_openInvoice = [](QWidget *context, QString id) -> QCoro::Task<> {
        core::PageOptions options;
        options.title = raporTxt(QStringLiteral("fatura"));
        QCoro::Task<QVariant> opened =
            core::Manager::openExtrenalPage(new FaturaGoruntule(id), context, options);
        co_await std::move(opened);
    };
    report::CoreAutoReportPage *page = mount(this);
    page->onColumnPressed(
        this, [this](const QJsonObject &row, const QString &column) { cellPressed(row, column); });
}

// The mode decides both the set and the order of the columns. Sales rows show type, number, both
// statuses and one date near the end; drafts show the creation and invoice dates right after the
// branch, and no number or status.
QList<AutoReportColumn> SatisFaturaRaporu::sColumns()
{
    // The branch is a nested object in the row. When it is missing, toObject() gives an empty
    // object and the cell stays blank.
    const auto branchName = [](const QJsonObject &row) {
        return row.value(QStringLiteral("branch"))
            .toObject()
            .value(QStringLiteral("branchName"))
            .toString();
    };
    QList<AutoReportColumn> columns{
        textColumn(QStringLiteral("branch"), QStringLiteral("sube"), 120, 120, branchName)};
    if (m_mode == Mode::satis) {
        columns.append(textColumn(QStringLiteral("documentType"), QStringLiteral("evrak_tipi"), 100,
                                  100, [](const QJsonObject &row) {
                                      // The type becomes part of a translation key, so "eInvoice"
                                      // looks up "ev_eInvoice". A new document type needs its own
                                      // "ev_" entry.
                                      return raporTxt(
                                          QStringLiteral("ev_") +
                                          row.value(QStringLiteral("documentType")).toString());
                                  }));
        // "evrakNo" names the column only; the number is read from one of two other fields,
        // depending on the document type.
        columns.append(textColumn(QStringLiteral("evrakNo"), QStringLiteral("evrak_no"), 150, 150,
                                  [](const QJsonObject &row) {
                                      return isEDocument(row) ? field(row, "eInvoiceNumber")
                                                              : field(row, "faturaNo");
                                  }));
    } else {
        columns.append(textColumn(QStringLiteral("createdAt"), QStringLiteral("olusturma_tarih"),
                                  120, 120, [](const QJsonObject &row) {
                                      return twoLines(row.value(QStringLiteral("createdAt")),
                                                      QStringLiteral("HH:mm:ss"));
                                  }));
        columns.append(textColumn(QStringLiteral("invoiceDate"), QStringLiteral("fatura_tarih"),
                                  120, 120, [](const QJsonObject &row) {
                                      return twoLines(row.value(QStringLiteral("invoiceDate")),
                                                      QStringLiteral("HH:mm:ss"));
                                  }));
    }
    columns.append(
        textColumn(QStringLiteral("uname"), QStringLiteral("musteri_adi"), TableSize(0, 180), 150,
                   [draft = m_mode == Mode::taslak](const QJsonObject &row) {
                       // A draft may have no customer yet and shows a blank, while a sales row
                       // shows " - ". The flag is copied into the lambda, so the text does not
                       // depend on the widget when it runs.
                       return field(row, "uname", draft ? QString() : QStringLiteral(" - "));
                   }));
    if (m_mode == Mode::satis) {
        columns.append(textColumn(
            QStringLiteral("status"), QStringLiteral("islem_durum"), 120, 120,
            [](const QJsonObject &row) {
                // Only e-documents show their own status. Any other row reads "tamamlandi",
                // whatever its status field holds.
                return isEDocument(row)
                           ? saleStatusChip(row.value(QStringLiteral("status")).toString()).label
                           : raporTxt(QStringLiteral("tamamlandi"));
            }));
        columns.append(textColumn(QStringLiteral("eFaturaStatus"), QStringLiteral("gib_durum"), 100,
                                  100, [](const QJsonObject &row) {
                                      return isEDocument(row) ? field(row, "eFaturaStatus",
                                                                      QStringLiteral(" - "))
                                                              : QStringLiteral(" - ");
                                  }));
    } else {
        // Drafts show the type as the server sent it, without the "ev_" translation used in the
        // sales list.
        columns.append(
            textColumn(QStringLiteral("documentType"), QStringLiteral("evrak_tipi"), 100, 100,
                       [](const QJsonObject &row) { return field(row, "documentType"); }));
    }
    columns.append(textColumn(
        QStringLiteral("matrah"), QStringLiteral("ara_toplam"), 120, 100,
        [](const QJsonObject &row) { return liraText(row.value(QStringLiteral("matrah"))); }));
    columns.append(textColumn(
        QStringLiteral("kdvToplam"), QStringLiteral("kdv"), 100, 80,
        [](const QJsonObject &row) { return liraText(row.value(QStringLiteral("kdvToplam"))); }));
    columns.append(textColumn(QStringLiteral("faturaToplami"), QStringLiteral("toplam"), 120, 100,
                              [](const QJsonObject &row) {
                                  return liraText(row.value(QStringLiteral("faturaToplami")));
                              }));
    if (m_mode == Mode::satis)
        columns.append(textColumn(QStringLiteral("invoiceDate"), QStringLiteral("tarih"), 120, 100,
                                  [](const QJsonObject &row) {
                                      return twoLines(row.value(QStringLiteral("invoiceDate")),
                                                      QStringLiteral("HH:mm:ss"));
                                  }));
    // The empty title key makes this an action column, so its text stays out of the export.
    // cellPressed() relies on the name "ac".
    columns.append(textColumn(QStringLiteral("ac"), QString(), 80, 80, [](const QJsonObject &) {
        return raporTxt(QStringLiteral("goruntule"));
    }));
    return columns;
}

QCoro::Task<core::RestResult> SatisFaturaRaporu::sOnQuery(report::ReportModelPtr model)
{
    // When no branch is chosen, the API gets an empty string. Both modes page through the list
    // with the model's limit and skip.
    const QString branch = model->getBranch().value_or(QString());
    if (m_mode == Mode::satis)
        return m_api.getSatisFaturalari(branch, int(model->limit), int(model->skip));
    return m_api.getTaslakSatisFaturalari(branch, int(model->limit), int(model->skip));
}

// Only the action cell and the customer name react; a press on any other column does nothing.
void SatisFaturaRaporu::cellPressed(const QJsonObject &row, const QString &name)
{
    if (name == QLatin1String("ac"))
        openInvoice(row);
    else if (name == QLatin1String("uname"))
        openCustomer(row);
}

void SatisFaturaRaporu::openInvoice(const QJsonObject &row)
{
    // The widget and the id are passed as parameters, not captured, because the lambda is a
    // temporary that is destroyed at the end of this statement while its coroutine may still be
    // waiting. The QPointer turns null if the report is deleted meanwhile, hence the second check
    // before refresh().
    core::fireAndForget(
        [](QPointer<SatisFaturaRaporu> self, QString id) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<> opened = self->m_openInvoice(self.data(), id);
            co_await std::move(opened);
            // Completed, corrected or deleted there: the list shows it as it is now.
            if (self)
                self->refresh();
        }(this, row.value(QStringLiteral("objectId")).toString()),
        "open invoice");
}

void SatisFaturaRaporu::openCustomer(const QJsonObject &row)
{
    const QString id = row.value(QStringLiteral("userId")).toString();
    // A row without a customer id has no profile to open, so the press is ignored.
    if (id.isEmpty())
        return;
    // Works like openInvoice(), with the id and name copied into the coroutine. There is no
    // refresh afterwards, so the list keeps the customer name it had loaded.
    core::fireAndForget(
        [](QPointer<SatisFaturaRaporu> self, QString id, QString name) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(self.data(), id, name);
            co_await std::move(opened);
        }(this, id, row.value(QStringLiteral("uname")).toString()),
        "open customer");
}

// ---- member invoices -------------------------------------------------------------------------

ProfilFaturalari::ProfilFaturalari(QJsonObject member, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
{
    setObjectName(QStringLiteral("profilFaturalari"));
    report::CoreReportModel::Params params;
    params.reportName = raporTxt(QStringLiteral("profil_faturalar"));
    // The member's invoices are asked for by member alone: a date or branch filter would
    // narrow nothing, so the panel does not offer one.
    params.disableTimeSelect = true;
    params.showBranch = false;
    m_model = std::make_shared<report::CoreReportModel>(params);
    report::CoreAutoReportPage *page = mount(this);
    page->onColumnPressed(
        this, [this](const QJsonObject &row, const QString &column) { cellPressed(row, column); });
}

// The "status" and "faturaToplami" cells use the same helpers as the summary and the detail
// dialog, so a status reads the same in all three.
QList<AutoReportColumn> ProfilFaturalari::sColumns()
{
    return {textColumn(QStringLiteral("invoiceId"), QStringLiteral("fatura_no"), TableSize(0, 120),
                       100,
                       [](const QJsonObject &row) {
                           return field(row, "invoiceId", QStringLiteral("-"));
                       }),
            textColumn(QStringLiteral("customerName"), QStringLiteral("musteri_adi"),
                       TableSize(0, 180), 150,
                       [](const QJsonObject &row) {
                           QString text =
                               field(row, "customerName", raporTxt(QStringLiteral("bilinmiyor")));
                           const QString company = field(row, "company");
                           // The company goes on a second line under the name, and only when it
                           // has text, so a private customer's cell has no empty line.
                           if (!company.isEmpty())
                               text += QLatin1Char('\n') + company;
                           return text;
                       }),
            textColumn(
                QStringLiteral("status"), QStringLiteral("durum"), 120, 100,
                [](const QJsonObject &row) {
                    return memberStatusChip(row.value(QStringLiteral("status")).toString()).label;
                }),
            textColumn(QStringLiteral("faturaToplami"), QStringLiteral("tutar"), 120, 100,
                       [](const QJsonObject &row) {
                           return liraText(row.value(QStringLiteral("faturaToplami")));
                       }),
            textColumn(QStringLiteral("invoiceDate"), QStringLiteral("tarih"), 120, 100,
                       [](const QJsonObject &row) {
                           return twoLines(row.value(QStringLiteral("invoiceDate")),
                                           QStringLiteral("HH:mm"));
                       }),
            textColumn(
                QStringLiteral("detay"), QStringLiteral("detay"), 80, 60,
                [](const QJsonObject &) { return raporTxt(QStringLiteral("detaylari_goster")); })};
}

// The member object given to the constructor must carry "objectId"; nothing else of it is read for
// the query.
QCoro::Task<core::RestResult> ProfilFaturalari::sOnQuery(report::ReportModelPtr model)
{
    return m_api.getFaturalar(m_member.value(QStringLiteral("objectId")).toString(),
                              int(model->limit), int(model->skip));
}

// Builds the summary from the rows the engine holds at this moment. These were fetched with a
// limit and a skip, so the totals cover the loaded rows and not necessarily every invoice of the
// member. The panel is created without a parent and is handed over to the caller.
QWidget *ProfilFaturalari::sGetChartView(report::ReportNotifier &engine)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("faturaOzeti"));
    const MemberInvoiceSummary summary = memberInvoiceSummary(engine.items);
    // With no rows the caller still gets a widget, but one without a layout and without the 250
    // pixel minimum height.
    if (summary.count == 0)
        return panel;
    panel->setMinimumHeight(250);
    auto *row = new QHBoxLayout(panel);
    const auto dot = [](const QColor &color) {
        auto *label = new QLabel(QStringLiteral("●"));
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 14pt;").arg(color.name()));
        return label;
    };
    auto *left = new QGridLayout;
    auto *right = new QGridLayout;
    left->addWidget(
        new QLabel(
            QStringLiteral("<b>%1</b>").arg(raporTxt(QStringLiteral("fatura_durum_dagilimi")))),
        0, 0, 1, 2);
    right->addWidget(
        new QLabel(QStringLiteral("<b>%1</b>").arg(raporTxt(QStringLiteral("tutar_dagilimi")))), 0,
        0, 1, 2);
    // Row 0 holds the headings. One counter serves both grids, so a group's count on the left and
    // its amount on the right have the same row number. Two groups fill rows 1 and 2, and the
    // totals box lands in row 3 of the left grid.
    int r = 1;
    for (const MemberInvoiceSummary::Group &group : summary.groups) {
        left->addWidget(dot(group.color), r, 0);
        left->addWidget(new QLabel(QStringLiteral("%1: %2 %3")
                                       .arg(group.label)
                                       .arg(group.count)
                                       .arg(raporTxt(QStringLiteral("adet")))),
                        r, 1);
        right->addWidget(dot(group.color), r, 0);
        // The unit is added by hand, because Money::toString() gives only the figure, as in
        // liraText().
        auto *amount =
            new QLabel(QStringLiteral("%1: %2 TL").arg(group.label, group.amount.toString()));
        amount->setObjectName(QStringLiteral("tutarGrubu"));
        right->addWidget(amount, r, 1);
        ++r;
    }
    auto *totals =
        new QLabel(QStringLiteral("<b>%1: %2</b><br><b>%3: %4 TL</b>")
                       .arg(raporTxt(QStringLiteral("toplam_fatura")))
                       .arg(summary.count)
                       .arg(raporTxt(QStringLiteral("toplam_tutar")), summary.total.toString()));
    totals->setObjectName(QStringLiteral("ozetToplam"));
    totals->setStyleSheet(QStringLiteral("background: #E3F2FD; padding: 8px; border-radius: 6px;"));
    left->addWidget(totals, r, 0, 1, 2);
    // Both grids are built without a parent. Adding them to the panel's layout is what makes the
    // panel the parent of their labels, so without these two calls the labels would neither show
    // nor be deleted with the panel.
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    return panel;
}

void ProfilFaturalari::cellPressed(const QJsonObject &row, const QString &column)
{
    if (column == QLatin1String("detay"))
        core::fireAndForget(showDetails(row), "invoice details");
}

namespace {

// The invoice's detail lines, with a button that copies its number.
QWidget *invoiceDetails(const QJsonObject &row)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("faturaDetayi"));
    auto *grid = new QGridLayout(content);
    int r = 0;
    // Adds one row and moves the counter on. The key has two uses: its translation is the caption,
    // and the key itself is the object name of the value label, by which that label can be found.
    // The references to the grid and the counter hold only while this function runs.
    const auto line = [&](const char *key, const QString &value) {
        grid->addWidget(new QLabel(raporTxt(QString::fromLatin1(key)) + QStringLiteral(":")), r, 0);
        auto *shown = new QLabel(value);
        shown->setObjectName(QString::fromLatin1(key));
        grid->addWidget(shown, r++, 1);
    };
    line("fatura_no", field(row, "invoiceId", QStringLiteral("-")));
    line("musteri_adi", field(row, "customerName", QStringLiteral("-")));
    // Tests whether the key is present, not whether it has text, so an empty company still gets
    // its row here, unlike in the list.
    if (row.contains(QStringLiteral("company")))
        line("sirket", field(row, "company"));
    line("durum", memberStatusChip(row.value(QStringLiteral("status")).toString()).label);
    line("tutar", liraText(row.value(QStringLiteral("faturaToplami"))));
    line("tarih", localTimeText(row.value(QStringLiteral("invoiceDate")),
                                QStringLiteral("dd.MM.yyyy HH:mm")));
    // Read again without the "-" fallback: the first row may show "-", but a dash must not be
    // offered for copying. The ID row comes last, in row 6 when the company row is there and in
    // row 5 when it is not.
    const QString id = field(row, "invoiceId");
    if (!id.isEmpty()) {
        grid->addWidget(new QLabel(QStringLiteral("ID: ") + id), r, 0);
        auto *copy = new QPushButton(raporTxt(QStringLiteral("kopyala")));
        copy->setObjectName(QStringLiteral("idKopyala"));
        // The click comes long after this function has returned, so the id is captured by value.
        // The button pointer stays valid because the button itself sends the signal.
        QObject::connect(copy, &QPushButton::clicked, content, [id, copy] {
            QApplication::clipboard()->setText(id);
            widget::Template::showToastAlert(copy, QStringLiteral("kopyalandi"));
        });
        grid->addWidget(copy, r++, 1);
    }
    return content;
}

} // namespace

// The row is taken by value because the coroutine may outlive the caller's reference to it. No
// member is read after the wait, so this needs no QPointer check like the one in openInvoice().
QCoro::Task<> ProfilFaturalari::showDetails(QJsonObject row)
{
    QWidget *content = invoiceDetails(row);
    QCoro::Task<QVariant> shown =
        core::Manager::openPopupPage(content, this, raporTxt(QStringLiteral("fatura_detayi")));
    co_await std::move(shown);
}

} // namespace muhasebe
