/*
 * Turns order records into table cells, printed lines and summary figures, and connects them to
 * the report framework. The free functions at the top read an order's JSON and hold the shared
 * rules for status, department, colour and money text, so the table, the printout and the summary
 * describe an order in the same words. The widget sets up its model and branch source, then mounts
 * the report page. From then on the framework calls back through the overrides to query orders,
 * lay out rows and build the filter and summary. The chosen department is the state that links the
 * filter to the query, and both a new choice and an order changed in its detail page lead to a
 * refresh.
 */
#include "module/muhasebe/view/siparis/siparis_raporu.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/muhasebe/model/siparis_degerleri.h"
#include "module/muhasebe/notifier/siparis_detay_notifier.h"
#include "module/muhasebe/public/muhasebe_pages.h"
#include "report/column/cell_builders.h"
#include "report/model/value_text.h"
#include "template/template.h"
#include "widget/dropdown/s_drop_down.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace muhasebe {

using core::Lang;

namespace siparis_raporu {

namespace {

// A money value that is missing or cannot be read counts as zero, so one bad field neither stops a
// row nor spoils a sum.
qint64 raporKurus(const QJsonValue &value)
{
    return SiparisDetayNotifier::moneyOf(value).value_or(core::Money()).kurus();
}

// QJsonValue::toString gives an empty text for anything that is not a string, so a missing or
// numeric value also ends as "-".
QString firstEight(const QJsonValue &value)
{
    const QString text = value.toString();
    return text.isEmpty() ? QStringLiteral("-") : text.left(8);
}

// Adds to the entry with this label, or appends a new one, which keeps first-met order. Adding 1
// for "Gym", "Restaurant" and "Gym" leaves Gym 2, Restaurant 1. T is deduced from both the list
// and the amount, so the amount must have exactly the list's value type: an int for the counts, a
// qint64 for kuruş.
template <typename T> void raporAdd(QList<QPair<QString, T>> &list, const QString &label, T amount)
{
    for (auto &entry : list)
        if (entry.first == label) {
            entry.second += amount;
            return;
        }
    list.append({label, amount});
}

} // namespace

// The tests run from strongest to weakest and the first match wins, so the remainder matters only
// for an order that is neither cancelled nor closed. A missing remainder reads as zero and
// therefore gives "odendi", not "acik".
QString statusKey(const QJsonObject &order)
{
    if (order.value(QStringLiteral("cancel")).toBool(false))
        return QStringLiteral("iptal_edildi");
    if (order.value(QStringLiteral("closed")).toBool(false))
        return QStringLiteral("kapali");
    if (raporKurus(order.value(QStringLiteral("remainder"))) <= 0)
        return QStringLiteral("odendi");
    return QStringLiteral("acik");
}

QString departmentLabel(const QJsonObject &order)
{
    const QString type = order.value(QStringLiteral("type")).toString();
    if (type.isEmpty())
        return Lang::txt(QStringLiteral("bilinmiyor"));
    return SiparisDetayNotifier::getTypeLabel(type);
}

namespace {
// A label names its value when it contains the Turkish word or is the value's text in the
// interface language, so the colours hold in every language.
bool raporNames(const QString &label, const QString &turkish, const core::ValueKeys &keys,
                const char *value)
{
    return label.contains(turkish) || label == keys.text(QString::fromLatin1(value));
}
} // namespace

// Works from the shown label, not the stored type, because the summary's lists keep labels only.
// "Gym Paketi" already matches on "Gym"; the separate "gympack" test catches its translation in
// other languages. Any other label, including the one for an unknown type, gets the blue at the
// end.
QColor departmentColor(const QString &label)
{
    const core::ValueKeys keys = siparisDepartmaniKeys();
    if (raporNames(label, QStringLiteral("Gym"), keys, "gym") ||
        raporNames(label, QStringLiteral("Gym"), keys, "gympack"))
        return QColor(0xFF, 0x98, 0x00);
    if (raporNames(label, QStringLiteral("Restaurant"), keys, "restaurant"))
        return QColor(0x4C, 0xAF, 0x50);
    return QColor(0x21, 0x96, 0xF3);
}

// Expects the translated label that summarize stores, not a status key: "iptal_edildi" itself does
// not contain "İptal", and the match is case-sensitive. A label that fits no status gets grey.
QColor statusColor(const QString &label)
{
    const core::ValueKeys keys = siparisDurumuKeys();
    if (raporNames(label, QStringLiteral("İptal"), keys, "iptal_edildi"))
        return QColor(0xF4, 0x43, 0x36);
    if (raporNames(label, QStringLiteral("Kapalı"), keys, "kapali"))
        return QColor(0x4C, 0xAF, 0x50);
    if (raporNames(label, QStringLiteral("Ödendi"), keys, "odendi"))
        return QColor(0x21, 0x96, 0xF3);
    if (raporNames(label, QStringLiteral("Açık"), keys, "acik"))
        return QColor(0xFF, 0x98, 0x00);
    return QColor(0x9E, 0x9E, 0x9E);
}

QString moneyText(const QJsonValue &value)
{
    return tmpl::Template::toMoney(core::Money::fromKurus(raporKurus(value))) +
           QStringLiteral(" ₺");
}

// One pass over the orders, summed as whole kuruş so that nothing is rounded: 150,00 and 49,90 are
// added as 15000 + 4990 = 19990 and shown as 199,90 ₺. An empty list gives a summary of zeros with
// empty distributions.
Summary summarize(const QList<QJsonObject> &orders)
{
    Summary summary;
    for (const QJsonObject &order : orders) {
        ++summary.count;
        const QString department = departmentLabel(order);
        const QString status = siparisDurumuKeys().text(statusKey(order));
        const qint64 total = raporKurus(order.value(QStringLiteral("orderTotal")));
        raporAdd(summary.byDepartment, department, 1);
        raporAdd(summary.byStatus, status, 1);
        raporAdd(summary.amountByDepartment, department, total);
        // Each order raises exactly one of the three counters, so together they equal count. The
        // counters look at the two flags only, so a fully paid order that is not closed counts as
        // open here, although byStatus lists it under "odendi".
        if (order.value(QStringLiteral("closed")).toBool(false))
            ++summary.closed;
        else if (order.value(QStringLiteral("cancel")).toBool(false))
            ++summary.cancelled;
        else
            ++summary.open;
        summary.totalKurus += total;
        summary.paidKurus += raporKurus(order.value(QStringLiteral("paidTotal")));
        summary.remainingKurus += raporKurus(order.value(QStringLiteral("remainder")));
    }
    return summary;
}

// The nine texts must stay in the order of the nine widths and nine headings given to
// setAutoPrinterData in the constructor, since position is all that ties them together. The
// customer's name comes from the nested "customer" object, whereas the table on screen reads
// "uname".
QStringList printRow(const QJsonObject &order)
{
    const QString name = order.value(QStringLiteral("customer"))
                             .toObject()
                             .value(QStringLiteral("nameSurname"))
                             .toString();
    // Printed in local time, as the screen shows it.
    const QString created = report::dateOrEmpty(order.value(QStringLiteral("createdAt")),
                                                QStringLiteral("dd.MM.yyyy HH:mm"));
    return {firstEight(order.value(QStringLiteral("objectId"))),
            firstEight(order.value(QStringLiteral("orderKey"))),
            name.isEmpty() ? QStringLiteral("-") : name,
            departmentLabel(order),
            siparisDurumuKeys().text(statusKey(order)),
            moneyText(order.value(QStringLiteral("orderTotal"))),
            moneyText(order.value(QStringLiteral("paidTotal"))),
            moneyText(order.value(QStringLiteral("remainder"))),
            created.isEmpty() ? QStringLiteral("-") : created};
}

} // namespace siparis_raporu

namespace sr = siparis_raporu;

// The model is created and filled before mount, because model() hands out m_model and would return
// an empty pointer until then.
SiparisRaporu::SiparisRaporu(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("siparisRaporu"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("siparis_raporu"));
    params.gelecekTarihSecimi = false;
    params.showMultiBranch = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // The title and headings are translated inside the callbacks, so they follow the language in
    // use when they are called. A new printed column needs an entry in the sizes, in the headings
    // and in printRow.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("siparis_raporu")); },
        [] {
            return QList<report::TableSize>{{60},  {80},  {0, 150}, {80}, {100},
                                            {100}, {100}, {100},    {120}};
        },
        [] {
            QStringList heads{QStringLiteral("id")};
            for (const char *key : {"siparis_no", "musteri_adi", "tip", "durum", "siparis_tutari",
                                    "odenen", "kalan", "tarih"})
                heads.append(Lang::txt(QString::fromLatin1(key)));
            return heads;
        },
        [](const QJsonObject &row) { return sr::printRow(row); });
    setBranchSource(branch::branchNotifier());
    report::CoreReportPage *page = mount(this);
    // Column 7, counted from zero, is the "islemler" column whose cell shows the eye icon. Moving
    // or adding a column before it means changing this number too, or another cell will open the
    // order.
    page->onCellPressed(this, [this](const QJsonObject &row, int column) {
        if (column == 7)
            openOrder(row);
    });
}

// No value means all departments. The member is set before refresh because sOnQuery reads it when
// it builds the request.
void SiparisRaporu::setDepartment(std::optional<QString> department)
{
    m_department = std::move(department);
    refresh();
}

// Sets the column order that sItemCells, both width lists and the column number in the
// constructor's click handler rely on.
QList<report::ReportHeaderCell> SiparisRaporu::sTableHeader()
{
    QList<report::ReportHeaderCell> cells;
    int index = 0;
    for (const char *key : {"siparis_tarih", "resim", "musteri_adi", "departman", "siparis_tutari",
                            "odenen", "kalan", "islemler"}) {
        // Columns 2 and 3, customer and department, hold text and align to the leading edge; their
        // cells are likewise left uncentred in sItemCells.
        const bool leading = index == 2 || index == 3;
        cells.append({.text = Lang::txt(QString::fromLatin1(key)),
                      .align = leading ? Qt::AlignLeading : Qt::AlignCenter,
                      .centred = !leading});
        ++index;
    }
    return cells;
}

// One entry per heading of sTableHeader, in the same order; the mobile list below must keep the
// same count.
QList<report::TableSize> SiparisRaporu::sColumnWidths()
{
    return {{120}, {60}, {0, 180}, {100}, {120}, {120}, {120}, {80}};
}

QList<report::TableSize> SiparisRaporu::sMobileColumnWidths()
{
    return {{100}, {50}, {150}, {80}, {100}, {100}, {100}, {60}};
}

// Builds the eight cells in heading order. Every cell is appended even when it has nothing to
// show, because leaving one out would shift the later ones under the wrong headings.
QList<report::CellView> SiparisRaporu::sItemCells(const QJsonObject &row)
{
    QList<report::CellView> cells;
    // The choice depends on whether the key is present, not on its value: a "tarih" that is
    // present but null is still used, and "createdAt" is read only when the key is absent.
    const QJsonValue when = row.contains(QStringLiteral("tarih"))
                                ? row.value(QStringLiteral("tarih"))
                                : row.value(QStringLiteral("createdAt"));
    const QString day = SiparisDetayNotifier::formatPattern(when, QStringLiteral("dd-MM-yyyy"));
    report::CellView date = report::textCell(day);
    // A day of "-" stands for no date, so no time is put under it.
    if (day != QLatin1String("-"))
        date.detail = SiparisDetayNotifier::formatPattern(when, QStringLiteral("HH:mm:ss"));
    date.detailColour = QColor(Qt::gray);
    date.centred = true;
    cells.append(date);
    report::CellView avatar;
    const QJsonObject picture = row.value(QStringLiteral("avatar")).toObject();
    if (!picture.isEmpty()) {
        avatar.kind = report::CellKind::Avatar;
        avatar.avatar = {picture.value(QStringLiteral("avatarUrl")).toString(),
                         picture.value(QStringLiteral("uname")).toString(),
                         picture.value(QStringLiteral("isWoman")).toBool(false)};
    }
    cells.append(avatar);
    const QString name = row.value(QStringLiteral("uname")).toString();
    cells.append(
        report::textCell(name.isEmpty() ? Lang::txt(QStringLiteral("musteri_yok")) : name));
    const QString department = sr::departmentLabel(row);
    report::CellView badge = report::textCell(department);
    badge.badge = true;
    badge.colour = sr::departmentColor(department);
    cells.append(badge);
    // Captures the row by reference, which holds because the lambda is used only within this call.
    const auto money = [&row](const char *key, QColor colour) {
        report::CellView cell =
            report::textCell(sr::moneyText(row.value(QString::fromLatin1(key))));
        cell.colour = colour;
        cell.centred = true;
        return cell;
    };
    cells.append(money("orderTotal", QColor(0x21, 0x96, 0xF3)));
    cells.append(money("paidTotal", QColor(0x4C, 0xAF, 0x50)));
    // Only an amount above zero is shown in red. A missing, zero or negative remainder stays grey.
    const bool owes = SiparisDetayNotifier::moneyOf(row.value(QStringLiteral("remainder")))
                          .value_or(core::Money()) > core::Money();
    cells.append(money("remainder", owes ? QColor(0xF4, 0x43, 0x36) : QColor(Qt::gray)));
    report::CellView open = report::textCell(QString());
    open.icon = QStringLiteral("visibility");
    open.toolTip = Lang::txt(QStringLiteral("detay_goruntule"));
    open.centred = true;
    cells.append(open);
    return cells;
}

// The box is returned without a parent, so the caller has to take ownership of it; the label, the
// drop-down and the layout belong to the box and go with it.
QList<QWidget *> SiparisRaporu::sExtraFilters(report::ReportNotifier &)
{
    // The entry with an empty id stands for "all departments"; the callback below turns it back
    // into no value.
    QList<widget::SDropDownModel> entries{{QString(), Lang::txt(QStringLiteral("tumu"))}};
    const core::ValueKeys choices = siparisDepartmanFiltresiKeys();
    for (const auto &[value, key] : choices.keys)
        entries.append({value, choices.text(value)});
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(Lang::txt(QStringLiteral("departman")), box));
    // The drop-down's callback holds a guarded pointer, so a choice that arrives after the report
    // is destroyed does nothing.
    const QPointer<SiparisRaporu> self(this);
    // The current department is passed as the initial value, or the empty id when there is none,
    // so a filter that is built again still shows the choice in force.
    auto *drop = new widget::SDropDown(
        entries,
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (self)
                self->setDepartment(chosen && !chosen->objectId.isEmpty()
                                        ? std::optional<QString>(chosen->objectId)
                                        : std::nullopt);
        },
        m_department ? QVariant(*m_department) : QVariant(QString()), {}, box);
    drop->setObjectName(QStringLiteral("departmanFiltresi"));
    drop->setFixedWidth(150);
    column->addWidget(drop);
    return {box};
}

// The model is taken by value, so the coroutine's frame keeps it alive while the request is
// awaited.
QCoro::Task<core::RestResult> SiparisRaporu::sOnQuery(report::ReportModelPtr model)
{
    QCoro::Task<core::RestResult> sent =
        m_api.getSiparisListe(model->getBranch(), m_department, model->endDate, int(model->limit),
                              int(model->skip), model->startDate);
    co_return co_await std::move(sent);
}

// Summarizes engine.items, the orders currently loaded, and not all orders that match the filter.
// With no orders it returns an empty but named widget, never null.
QWidget *SiparisRaporu::sGetChartView(report::ReportNotifier &engine)
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("siparisOzeti"));
    if (engine.items.isEmpty())
        return view;
    const sr::Summary summary = sr::summarize(engine.items);
    view->setMinimumHeight(400);
    auto *column = new QVBoxLayout(view);
    auto *figures = new QGridLayout;
    const auto money = [](qint64 kurus) -> QString {
        return tmpl::Template::toMoney(core::Money::fromKurus(kurus)) + QStringLiteral(" ₺");
    };
    const QList<QPair<const char *, QString>> shown{
        {"toplam_siparis", QString::number(summary.count)},
        {"toplam_tutar", money(summary.totalKurus)},
        {"toplam_odenen", money(summary.paidKurus)},
        {"kalan_tutar", money(summary.remainingKurus)},
        {"acik_siparisler", QString::number(summary.open)},
        {"kapali_siparisler", QString::number(summary.closed)},
        {"iptal_siparisler", QString::number(summary.cancelled)}};
    // Four figures to a row: the seven fill columns 0 to 3 of row 0 and 0 to 2 of row 1, so i = 5
    // lands in row 1, column 1.
    for (int i = 0; i < shown.size(); ++i) {
        auto *label = new QLabel(Lang::txt(QString::fromLatin1(shown.at(i).first)) +
                                     QStringLiteral("\n") + shown.at(i).second,
                                 view);
        // The translation key doubles as the object name, so a figure can be found by the same
        // name in every language.
        label->setObjectName(QString::fromLatin1(shown.at(i).first));
        label->setStyleSheet(QStringLiteral("font-weight: 600;"));
        figures->addWidget(label, i / 4, i % 4);
    }
    column->addLayout(figures);
    auto *lists = new QHBoxLayout;
    // Joins the lines as rich text without escaping them, since they carry the markup of the
    // coloured dots. The callers must therefore escape any label they put in.
    const auto list = [view](const char *title, const QStringList &lines) {
        auto *text = new QLabel(u"<b>" + Lang::txt(QString::fromLatin1(title)).toHtmlEscaped() +
                                    u"</b><br>" + lines.join(QStringLiteral("<br>")),
                                view);
        text->setObjectName(QString::fromLatin1(title));
        text->setAlignment(Qt::AlignTop | Qt::AlignLeading);
        return text;
    };
    const auto dot = [](const QColor &colour) {
        return QStringLiteral("<span style=\"color:%1\">●</span> ").arg(colour.name());
    };
    QStringList types;
    // The colour is looked up with the plain label and only the displayed copy is escaped. A
    // department label can be an order's own type text, so without escaping, a "<" in it would be
    // read as markup.
    for (const auto &[label, count] : summary.byDepartment)
        types.append(dot(sr::departmentColor(label)) + label.toHtmlEscaped() +
                     QStringLiteral(": ") + QString::number(count) + QStringLiteral(" adet"));
    QStringList statuses;
    for (const auto &[label, count] : summary.byStatus)
        statuses.append(dot(sr::statusColor(label)) + label.toHtmlEscaped() + QStringLiteral(": ") +
                        QString::number(count) + QStringLiteral(" adet"));
    QStringList amounts;
    for (const auto &[label, kurus] : summary.amountByDepartment)
        amounts.append(dot(sr::departmentColor(label)) + label.toHtmlEscaped() +
                       QStringLiteral(": ") + money(kurus));
    lists->addWidget(list("tip_dagilimi", types));
    lists->addWidget(list("durum_dagilimi", statuses));
    lists->addWidget(list("tutar_dagilimi", amounts));
    column->addLayout(lists);
    column->addStretch();
    return view;
}

// A row without an id has nothing to open and is ignored.
void SiparisRaporu::openOrder(const QJsonObject &row)
{
    const QString id = row.value(QStringLiteral("objectId")).toString();
    if (id.isEmpty())
        return;
    core::PageOptions options;
    options.title = Lang::txt(QStringLiteral("siparis_duzenle"));
    const QPointer<SiparisRaporu> self(this);
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine's frame, while captures would live in the temporary lambda object and be gone
    // once the coroutine resumes after its wait.
    core::fireAndForget(
        [](QPointer<SiparisRaporu> page, QString orderId,
           core::PageOptions opened) -> QCoro::Task<> {
            const QVariant changed = co_await core::Manager::openExtrenalPage(
                createSiparisGoruntulePage(orderId), page.data(), opened);
            // The report may have been destroyed while the detail page was open, so the pointer is
            // tested again after the wait. The list is loaded anew only when the page reports a
            // change; an empty result converts to false and leaves it as it is.
            if (page && changed.toBool())
                page->refresh();
        }(self, id, options),
        "order list detail");
}

} // namespace muhasebe
