/*
 * Turns an already summed GelirGiderOzeti into widgets: the full summary page, a dialog around
 * that page, and a small column chart of income by kind. The helpers in the unnamed namespace each
 * build one piece, and gelirGiderOzetContent stacks those pieces top to bottom in one column. No
 * query runs here and no state is shared between calls; what is shown is the summary as it was
 * passed in. The tables and the dialog take copies of their data, so the caller's summary may
 * change or go away once the call returns.
 */
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/public/gelir_gider_ozet.h"
#include "page/manager.h"
#include "template/template.h"
#include "widget/chart/column_chart.h"
#include "widget/container/containers.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace finans {

namespace {

using core::Lang;

// Indigo marks headings and the transfer and POS box, green the income total and orange the
// expense total.
const QColor kIndigo(0x3f, 0x51, 0xb5);
const QColor kGreen(0x2e, 0x7d, 0x32);
const QColor kOrange(0xef, 0x6c, 0x00);

QString moneyText(core::Money amount)
{
    return core::Manager::toMoney(amount);
}

// An amount in a table cell, kept left to right: "-2.500,00" keeps its sign in front in Arabic.
QString cellMoney(core::Money amount)
{
    // U+2066 opens a left-to-right isolate and U+2069 closes it, so the two must stay paired or
    // the direction would run on into later text. labelled() adds the same pair itself, which is
    // why its callers hand it moneyText() or plainText() and not this.
    return QChar(0x2066) + moneyText(amount) + QChar(0x2069);
}

// "bankalar_toplam" and the transfer and POS box show plain fixed-point figures.
QString plainText(core::Money amount)
{
    return moneyWireText(amount);
}

// The key serves twice, as the translation key of the text and as the object name. The widget can
// therefore be found by the same name in every language, and renaming a key also changes what a
// lookup by name must ask for.
QLabel *heading(const QString &key, QWidget *parent)
{
    auto *label = new QLabel(Lang::txt(key), parent);
    label->setObjectName(key);
    label->setFont(widget::style::font(18, 700));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kIndigo);
    label->setPalette(palette);
    return label;
}

// Same double use of the key as in heading(), but smaller and in the page's own text colour, so a
// caller may recolour it through the palette as the unreadable amounts section does.
QLabel *subHeading(const QString &key, QWidget *parent)
{
    auto *label = new QLabel(Lang::txt(key), parent);
    label->setObjectName(key);
    label->setFont(widget::style::font(14, 700));
    return label;
}

// "key: value", the value in its own label so that it keeps its order in a right-to-left page.
QWidget *labelled(const QString &key, const QString &value, QWidget *parent,
                  std::optional<QColor> colour = std::nullopt, bool bold = false)
{
    // The row is named after the key and the figure after the key plus "Value": for "kalan" the
    // row is "kalan" and the number's label is "kalanValue". Code that looks for the number has to
    // use the longer name.
    auto *line = new QWidget(parent);
    line->setObjectName(key);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 2, 0, 2);
    auto *name = new QLabel(Lang::txt(key) + QStringLiteral(":"), line);
    auto *figure = new QLabel(value, line);
    figure->setObjectName(key + QStringLiteral("Value"));
    // Figures read left to right in every language: "-1.250,00" keeps its sign in front.
    figure->setText(QChar(0x2066) + value + QChar(0x2069));
    // A colour without bold also enters here and sets the weight to not bold explicitly. With
    // neither given, both labels keep the font they inherited.
    if (bold || colour) {
        QFont font = figure->font();
        font.setBold(bold);
        figure->setFont(font);
        name->setFont(font);
    }
    // The palette is copied from the figure and given to both labels, so name and number share one
    // colour. Without a colour they follow the page's palette.
    if (colour) {
        QPalette palette = figure->palette();
        palette.setColor(QPalette::WindowText, *colour);
        figure->setPalette(palette);
        name->setPalette(palette);
    }
    row->addWidget(name);
    row->addWidget(figure);
    row->addStretch(1);
    return line;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

widget::TableCell centred(const QString &text)
{
    widget::TableCell cell;
    cell.text = text;
    cell.alignment = Qt::AlignCenter;
    return cell;
}

// The table of account lines: name, income, expense and what is left.
widget::ResponsiveTable *accountTable(const QList<GelirGiderRaporModel> &lines, bool cash,
                                      const QString &objectName, QWidget *parent)
{
    // The table's items are row numbers, not the lines themselves. The row builder below uses the
    // number to look up its line, so three accounts give the items 0, 1 and 2.
    QList<QVariant> items;
    for (int i = 0; i < lines.size(); ++i)
        items.append(i);
    // Headers, wide sizes, narrow sizes and the cells made per row are four parallel lists of four
    // entries. A column added to one has to be added to all of them at the same position.
    const QList<widget::TableCell> headers{widget::TableCell{Lang::txt(QStringLiteral("kaynak"))},
                                           centred(Lang::txt(QStringLiteral("gelir"))),
                                           centred(Lang::txt(QStringLiteral("gider"))),
                                           centred(Lang::txt(QStringLiteral("toplam")))};
    const QList<widget::TableSize> wide{cash ? widget::TableSize(180, 100) : widget::TableSize(180),
                                        widget::TableSize(180), widget::TableSize(180),
                                        widget::TableSize(180)};
    const QList<widget::TableSize> narrow{widget::TableSize(180), widget::TableSize(180),
                                          widget::TableSize(180), widget::TableSize(180)};
    // The row builder captures `lines` by value because it can be called after this function has
    // returned, when the caller's list may be gone. The item numbers stay valid since the captured
    // copy does not change.
    auto *table = new widget::ResponsiveTable(
        wide, headers, items, narrow,
        [lines](QWidget *, const QVariant &item, int) {
            const GelirGiderRaporModel &line = lines.at(item.toInt());
            return QList<widget::TableCell>{
                widget::TableCell{line.name}, centred(cellMoney(line.gelir)),
                centred(cellMoney(line.gider)), centred(cellMoney(line.net()))};
        },
        {.staticRowHeight = true}, parent);
    table->setObjectName(objectName);
    return table;
}

// The income table: one line per kind, the amounts by channel and their sum.
widget::ResponsiveTable *incomeTable(const QList<OzetRaporModel> &lines, QWidget *parent)
{
    // Row numbers again stand in for the lines, as in accountTable().
    QList<QVariant> items;
    for (int i = 0; i < lines.size(); ++i)
        items.append(i);
    // The first header is empty because that column holds the kind's name. Here the name is a
    // translation key and goes through Lang::txt, whereas an account's name in accountTable() is
    // shown as it is.
    const QList<widget::TableCell> headers{widget::TableCell{QString()},
                                           centred(Lang::txt(QStringLiteral("nakit"))),
                                           centred(Lang::txt(QStringLiteral("havale_eft"))),
                                           centred(Lang::txt(QStringLiteral("kredi_karti"))),
                                           centred(Lang::txt(QStringLiteral("sanal_pos"))),
                                           centred(Lang::txt(QStringLiteral("toplam")))};
    QList<widget::TableSize> wide{widget::TableSize(0, 150)};
    QList<widget::TableSize> narrow{widget::TableSize(200)};
    // Five amount columns follow the name: four channels and their sum. The count has to match the
    // centred headers above and the centred cells in the row builder below.
    for (int i = 0; i < 5; ++i) {
        wide.append(widget::TableSize(180));
        narrow.append(widget::TableSize(180));
    }
    auto *table = new widget::ResponsiveTable(
        wide, headers, items, narrow,
        [lines](QWidget *, const QVariant &item, int) {
            const OzetRaporModel &line = lines.at(item.toInt());
            return QList<widget::TableCell>{
                widget::TableCell{Lang::txt(line.name)}, centred(cellMoney(line.nakit)),
                centred(cellMoney(line.havale)),         centred(cellMoney(line.pos)),
                centred(cellMoney(line.sanalPos)),       centred(cellMoney(line.toplam()))};
        },
        {.staticRowHeight = true}, parent);
    table->setObjectName(QStringLiteral("gelirOzetTable"));
    return table;
}

} // namespace

// Builds the whole page in reading order: totals, income by kind, cash accounts, bank accounts,
// then two sections that appear under a condition. The empty stretch at the end takes the spare
// height, so a short summary stays at the top instead of spreading out.
QWidget *gelirGiderOzetContent(const GelirGiderOzeti &ozet, QWidget *parent)
{
    auto *content = new QWidget(parent);
    content->setObjectName(QStringLiteral("gelirGiderOzet"));
    auto *column = new QVBoxLayout(content);
    column->setSpacing(8);

    column->addWidget(heading(QStringLiteral("gelir_ozet"), content));
    column->addWidget(labelled(QStringLiteral("toplam_gelir"), moneyText(ozet.toplamGelir()),
                               content, kGreen, true));
    column->addWidget(labelled(QStringLiteral("toplam_gider"), moneyText(ozet.toplamGider()),
                               content, kOrange, true));
    // What is left is read from the summary as it stands, while the cash and bank balances further
    // down are subtracted here. With 5000 in and 1200 out of the cash accounts, the cash line
    // shows 3800.
    column->addWidget(labelled(QStringLiteral("kalan"), moneyText(ozet.kalan), content));
    column->addWidget(incomeTable(ozet.gelirOzetleri, content));

    column->addWidget(heading(QStringLiteral("hesap_ozetleri"), content));
    column->addWidget(subHeading(QStringLiteral("nakit"), content));
    column->addWidget(accountTable(ozet.hesaplar(QStringLiteral("cash")), true,
                                   QStringLiteral("kasaHesaplari"), content));
    column->addWidget(labelled(QStringLiteral("kasalar_toplam"),
                               moneyText(ozet.kasaGelir - ozet.kasaGider), content));
    column->addWidget(divider(content));
    column->addWidget(subHeading(QStringLiteral("banka_hesaplari"), content));
    // The bank table lists the accounts of source "bank" together; the box below shows bank
    // accounts again, split in two by the flag given to bankaHesaplari().
    column->addWidget(accountTable(ozet.hesaplar(QStringLiteral("bank")), false,
                                   QStringLiteral("bankaHesaplariTable"), content));
    column->addWidget(labelled(QStringLiteral("bankalar_toplam"),
                               plainText(ozet.bankaGelir - ozet.bankaGider), content));

    // Income and expense are tested one by one and not by their difference. An account set with
    // 500 in and 500 out nets to zero but still has movements to show, so the box appears; with
    // both at zero it is left out.
    if (ozet.bankaGelir.kurus() > 0 || ozet.bankaGider.kurus() > 0) {
        auto *box = new QFrame(content);
        box->setObjectName(QStringLiteral("havalePosBox"));
        // The accent is the border's alone; the texts inside keep the page's colours.
        box->setStyleSheet(QStringLiteral("QFrame#havalePosBox { border: 1px solid %1; "
                                          "border-radius: 6px; }")
                               .arg(kIndigo.name()));
        // This is a copy that goes to the arrow label alone. The box's own palette is not changed,
        // so the texts inside do not inherit the indigo.
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, kIndigo);
        auto *inside = new QVBoxLayout(box);
        auto *title = new QHBoxLayout;
        auto *arrow = new QLabel(QStringLiteral("➜"), box);
        arrow->setPalette(palette);
        title->addWidget(arrow);
        title->addWidget(subHeading(QStringLiteral("havale_eftler"), box));
        title->addStretch(1);
        inside->addLayout(title);
        inside->addWidget(accountTable(ozet.bankaHesaplari(false), false,
                                       QStringLiteral("havaleHesaplari"), box));
        inside->addWidget(
            labelled(QStringLiteral("havale_eft_toplam"), plainText(ozet.havaleGelir), box));
        inside->addWidget(labelled(QStringLiteral("havale_eft_kalan"),
                                   plainText(ozet.havaleGelir - ozet.havaleGider), box));
        inside->addWidget(divider(box));
        inside->addWidget(subHeading(QStringLiteral("pos_kk"), box));
        inside->addWidget(
            accountTable(ozet.bankaHesaplari(true), false, QStringLiteral("posHesaplari"), box));
        inside->addWidget(
            labelled(QStringLiteral("poslar"), plainText(ozet.posGelir - ozet.posGider), box));
        inside->addWidget(divider(box));
        column->addWidget(box);
    }

    // The section exists only when at least one amount was unreadable, so a summary without such
    // movements shows no empty heading.
    if (!ozet.okunamayanlar.isEmpty()) {
        // A movement whose amount could not be read counts in no figure above; it is named here.
        auto *box = new QWidget(content);
        box->setObjectName(QStringLiteral("okunamayanTutarlar"));
        auto *list = new QVBoxLayout(box);
        list->setContentsMargins(0, 8, 0, 0);
        auto *title = subHeading(QStringLiteral("okunamayan_tutarlar"), box);
        // Taken from the title, changed to the error colour and reused for each line below, so
        // heading and entries match.
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, widget::style::scheme().error);
        title->setPalette(palette);
        list->addWidget(title);
        for (const OkunamayanTutar &bad : ozet.okunamayanlar) {
            // Starts as the raw text and is replaced only when formatting succeeds. If getDate
            // throws, the assignment does not happen and the raw date stays; an empty date is not
            // sent to the formatter at all.
            QString when = bad.date;
            try {
                if (!when.isEmpty())
                    when = tmpl::Template::getDate(QJsonValue(bad.date),
                                                   QStringLiteral("dd-MM-yyyy HH:mm"));
            } catch (const std::exception &) {
                // The date as it came.
            }
            // The total is raw server text, isolated left to right like other figures. An empty
            // one becomes a dash so that the entry still has something in the amount's place.
            auto *line =
                new QLabel(QStringList{when, bad.name,
                                       QChar(0x2066) +
                                           (bad.total.isEmpty() ? QStringLiteral("—") : bad.total) +
                                           QChar(0x2069)}
                               .join(QStringLiteral("  ·  ")),
                           box);
            line->setPalette(palette);
            list->addWidget(line);
        }
        column->addWidget(box);
    }
    column->addStretch(1);
    return content;
}

void openGelirGiderOzetDialog(QWidget *context, const GelirGiderOzeti &ozet)
{
    if (!context)
        return;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("ozet"));
    // The dialog may grow to the size of the window it opens over; 1200 by 800 is the fallback
    // when there is no window to measure.
    options.constraints = context->window() ? context->window()->size() : QSize(1200, 800);
    options.scrollable = true;
    // The lambda captures nothing and receives its data as parameters, because parameters are
    // copied into the coroutine's frame while captures live in the temporary lambda, which is gone
    // once this statement ends. Turning them into captures would leave the suspended coroutine
    // reading destroyed objects.
    core::fireAndForget(
        [](QPointer<QWidget> context, GelirGiderOzeti ozet,
           core::DialogOptions options) -> QCoro::Task<> {
            // The pointer is a QPointer, so it reads as null if the widget was destroyed before
            // this point, and then no dialog is opened.
            if (!context)
                co_return;
            QCoro::Task<QVariant> shown = core::Manager::openDialog(
                [ozet](core::Context, core::DialogRefresh) { return gelirGiderOzetContent(ozet); },
                context, options);
            co_await std::move(shown);
        }(context, ozet, options),
        "show the income and expense summary");
}

QWidget *gelirGiderChart(const GelirGiderOzeti &ozet, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("gelirGiderChart"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);

    auto *inner = new QWidget;
    auto *innerColumn = new QVBoxLayout(inner);
    auto *title = new QLabel(Lang::txt(QStringLiteral("gelir_dagilimi")), inner);
    title->setObjectName(QStringLiteral("gelirDagilimiTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(widget::style::font(widget::style::titleMedium()));
    innerColumn->addWidget(title);

    // Kinds whose labels read the same in this language share one column.
    QStringList labels;
    // Runs parallel to `labels`: the amount at an index belongs to the label at that index, so
    // both lists must grow together. If two kinds both read "Other", with 100 and 50, the second
    // finds the first's index and one column of 150 results.
    QList<double> values;
    for (const GelirAnalizi &kind : ozet.gelirAnalizi) {
        const QString label = Lang::txt(kind.key);
        const qsizetype at = labels.indexOf(label);
        if (at >= 0) {
            values[at] += kind.amount.toDouble();
        } else {
            labels.append(label);
            values.append(kind.amount.toDouble());
        }
    }
    auto *chart = new widget::ColumnChart(inner);
    chart->setObjectName(QStringLiteral("gelirDagilimiChart"));
    chart->setCategories(labels);
    widget::ChartSeries series;
    series.values = values;
    series.color = widget::style::scheme().primary;
    chart->setSeries({series});
    chart->setLegendVisible(false);
    chart->setValueLabelsVisible(true);
    // The chart works with doubles, so each value is turned back into Money to be written like the
    // other amounts. A value that cannot be converted is shown as zero money.
    chart->setValueText([](double value) {
        return core::Manager::toMoney(core::Money::fromDouble(value).value_or(core::Money()));
    });
    innerColumn->addWidget(chart, 1);

    auto *container = new widget::SContentPrimaryContainer(inner);
    // The height is fixed and the stretch below takes the rest, so the chart keeps its proportions
    // and stays at the top of a taller holder.
    container->setFixedHeight(300);
    column->addWidget(container);
    column->addStretch(1);
    return holder;
}

} // namespace finans
