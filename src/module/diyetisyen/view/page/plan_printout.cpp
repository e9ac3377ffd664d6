/*
 * Turns a plan with its days, meals and foods into HTML and prints it from a coroutine. print()
 * claims a process-wide flag, loads the fonts, waits for the print seam to hand over a device,
 * then fills a text document from planPrintHtml() and asks the seam whether the job went through.
 * Each return after the claim clears the flag first, because a flag left set would turn down later
 * printouts. The font list is shared state as well, so replacing it affects the printouts that
 * start afterwards.
 */
#include "module/diyetisyen/view/page/plan_printout.h"

#include "core/i18n/lang.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "module/diyetisyen/model/plan_work.h"
#include "page/message_dialog.h"
#include "widget/print/document_printer.h"
#include "widget/print/print_seams.h"

#include <QFontDatabase>
#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QTextDocument>
#include <memory>

namespace diyetisyen {

namespace {

// A static inside a function is built on first use, so it does not depend on the initialisation
// order of other globals. The returned reference lets setFontFiles() replace the list for the
// whole process.
QStringList &ppFontFiles()
{
    static QStringList files{QStringLiteral(":/assets/fonts/Roboto-Regular.ttf"),
                             QStringLiteral(":/assets/fonts/Roboto-Bold.ttf")};
    return files;
}

// The flag has no lock, so print() and isPrinting() count on being called from one thread.
bool &ppPrinting()
{
    static bool printing = false;
    return printing;
}

// For stored text placed between tags: in a name such as "Yağ < %5" the "<" becomes an entity and
// prints as typed instead of opening a tag.
QString ppEscape(const QString &text)
{
    return text.toHtmlEscaped();
}

// Reads the name of a nested object, such as an item's "besin". A missing key or a value of
// another type reads as an empty object, so the result is an empty string and the row still
// prints.
QString ppName(const QJsonObject &record, const char *key)
{
    return record.value(QString::fromLatin1(key))
        .toObject()
        .value(QStringLiteral("name"))
        .toString();
}

// The font family of the files, or none when one of them does not load.
std::optional<QString> ppLoadFonts()
{
    QString family;
    for (const QString &file : std::as_const(ppFontFiles())) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0)
            return std::nullopt;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // The first family reported names the document font. Later files are still registered, so
        // bold text can find its face when it belongs to the same family.
        if (family.isEmpty() && !families.isEmpty())
            family = families.first();
    }
    return family;
}

void ppFail(const QString &reason)
{
    core::MessageDialog::show(QString(QStringLiteral("Yazdırma hatası: ") + reason));
}

} // namespace

// Sorts the items by day and meal, then walks the groups and, inside each, the meals, both in the
// order given. Each meal gets a heading under each day: two days and three meals give six
// headings, with "Besin yok" where no item matches. An item whose ids match no group or meal is
// not printed.
QString planPrintHtml(const QJsonObject &plan, const QList<QJsonObject> &groups,
                      const QList<QJsonObject> &meals, const QList<QJsonObject> &items)
{
    QString html = QStringLiteral(
        "<html><head><style>table{border-collapse:collapse;width:100%;}"
        "th,td{border:1px solid #888;padding:3px 5px;font-size:9pt;}th{background:#eeeeee;}"
        "h1{font-size:18pt;}h2{font-size:13pt;margin-top:12px;}h3{font-size:11pt;}</style></"
        "head><body>");
    html += QStringLiteral("<h1>Beslenme Planı</h1>");
    html += QStringLiteral("<p><b>") + ppEscape(plan.value(QStringLiteral("name")).toString()) +
            QStringLiteral("</b></p>");
    html += QStringLiteral("<p>Plan Hedefi: ") +
            ppEscape(PlanHelper::getGoalText(plan.value(QStringLiteral("goal")).toString())) +
            QStringLiteral("</p>");
    html +=
        QStringLiteral("<p>Toplam Gün: ") + QString::number(groups.size()) + QStringLiteral("</p>");
    const QString dates = planDateText(plan.value(QStringLiteral("startDate"))) +
                          QStringLiteral(" - ") +
                          planDateText(plan.value(QStringLiteral("expiryDate")));
    html += QStringLiteral("<p>Tarih: ") + ppEscape(dates) + QStringLiteral("</p>");
    // The items of each day and meal, in the plan's order, sorted out in one pass: a 90-day plan
    // has thousands of items and hundreds of day and meal tables.
    QHash<QString, QHash<QString, QList<QJsonObject>>> itemsByDay;
    // operator[] creates the day and meal entries on demand, and append keeps the order of the
    // incoming list. A missing id reads as an empty string and becomes a key like the others.
    for (const QJsonObject &item : items)
        itemsByDay[item.value(QStringLiteral("groupId")).toString()]
                  [item.value(QStringLiteral("repastId")).toString()]
                      .append(item);
    for (int i = 0; i < groups.size(); ++i) {
        const QJsonObject &group = groups.at(i);
        const QString groupId = group.value(QStringLiteral("objectId")).toString();
        html += QStringLiteral("<h2>") +
                ppEscape(dayLabel(group.value(QStringLiteral("name")).toString(),
                                  plan.value(QStringLiteral("startDate")), i)) +
                QStringLiteral("</h2>");
        // A day without items yields an empty hash here, so its meals all take the empty branch
        // below.
        const QHash<QString, QList<QJsonObject>> ofDay = itemsByDay.value(groupId);
        for (const QJsonObject &meal : meals) {
            const QList<QJsonObject> rows =
                ofDay.value(meal.value(QStringLiteral("objectId")).toString());
            html += QStringLiteral("<h3>") +
                    ppEscape(meal.value(QStringLiteral("name")).toString()) +
                    QStringLiteral("</h3>");
            if (rows.isEmpty()) {
                html += QStringLiteral("<p>Besin yok</p>");
                continue;
            }
            html += QStringLiteral(
                "<table><tr><th>Besin</th><th>Miktar</th><th>Gram</th><th>Kalori (kcal)</th>"
                "<th>Protein (g)</th><th>Karbonhidrat (g)</th><th>Yağ (g)</th></tr>");
            // The seven cells must stay in the order of the header row above. Grams and
            // kilocalories ask for no decimals, the three nutrients for one.
            for (const QJsonObject &item : rows) {
                // The amount with its decimals: 1.5 portions print as 1.5.
                html += QStringLiteral("<tr><td>") + ppEscape(ppName(item, "besin")) +
                        QStringLiteral("</td><td>") +
                        storedAmountText(item.value(QStringLiteral("amount"))) +
                        QStringLiteral(" × ") + ppEscape(ppName(item, "porsiyon")) +
                        QStringLiteral("</td><td>") + fixedText(itemGrams(item), 0) +
                        QStringLiteral("</td><td>") +
                        fixedText(planNumberOr0(item.value(QStringLiteral("calori"))), 0) +
                        QStringLiteral("</td><td>") +
                        fixedText(planNumberOr0(item.value(QStringLiteral("protein"))), 1) +
                        QStringLiteral("</td><td>") +
                        fixedText(planNumberOr0(item.value(QStringLiteral("carbohydrate"))), 1) +
                        QStringLiteral("</td><td>") +
                        fixedText(planNumberOr0(item.value(QStringLiteral("fat"))), 1) +
                        QStringLiteral("</td></tr>");
            }
            html += QStringLiteral("</table>");
        }
    }
    html += QStringLiteral("</body></html>");
    return html;
}

void PlanPrintout::setFontFiles(QStringList files)
{
    ppFontFiles() = std::move(files);
}

bool PlanPrintout::isPrinting()
{
    return ppPrinting();
}

// The arguments are taken by value because the coroutine is suspended while the device is opened,
// and references to the caller's objects could dangle by the time it resumes. The QPointer turns
// null if the widget is destroyed.
QCoro::Task<bool> PlanPrintout::print(QPointer<QWidget> context, QJsonObject plan,
                                      QList<QJsonObject> groups, QList<QJsonObject> meals,
                                      QList<QJsonObject> items)
{
    // No co_await stands between this check and the claim below, so a second call on the same
    // thread cannot slip in between.
    if (ppPrinting())
        co_return false;
    ppPrinting() = true;
    // The fonts come before the device, so a file that does not load ends the attempt before a
    // print dialog can open.
    const std::optional<QString> family = ppLoadFonts();
    if (!family) {
        ppPrinting() = false;
        ppFail(QStringLiteral("yazı tipi yüklenemedi"));
        co_return false;
    }
    widget::PrintJob job;
    job.name = QStringLiteral("beslenme_plani");
    job.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                 QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // job is a local of the coroutine, so it stays alive across the wait and its layout can be
    // used again below.
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> opening =
        widget::PrintSeams::printer().open(context, job);
    std::unique_ptr<QPagedPaintDevice> device = co_await std::move(opening);
    if (!device) {
        // Cancelled in the print dialog: nothing went out and nothing is said.
        ppPrinting() = false;
        co_return false;
    }
    device->setPageLayout(*job.pageLayout);
    QTextDocument document;
    QFont font(*family);
    font.setPointSize(10);
    // No ligatures: "fi" stays two letters, so the printed text can be searched and copied.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    document.setHtml(planPrintHtml(plan, groups, meals, items));
    // The document has no page size of its own, so print() lays out a temporary copy to fit the
    // device and breaks that into pages.
    document.print(device.get());
    // The seam needs the device for its answer, so it is asked before the device is released.
    const bool handedOver = widget::PrintSeams::printer().succeeded(*device);
    device.reset();
    // Cleared before either message is shown, so a message on screen does not hold up the next
    // printout.
    ppPrinting() = false;
    if (!handedOver) {
        ppFail(QStringLiteral("yazdırma tamamlanamadı"));
        co_return false;
    }
    core::MessageDialog::show(core::Lang::txt(QStringLiteral("plan_yazdirildi")),
                              core::MessageDialogType::success);
    co_return true;
}

} // namespace diyetisyen
